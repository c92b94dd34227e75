/*
 * Tests the TeX program setup. It covers the fixed layouts that autoSetupValues returns per
 * installation kind and folder letter, the viewer probes, the name check on a file the user points
 * to, and the TFormInit dialog. InitDialogTest points QUILLMARK_SETTINGS at an ini file in a
 * temporary folder, so every TRegistry read and write lands there. It answers each message box
 * with IDOK and records it as "caption|text". It hands each dialog to the test's `dialogs`
 * function, or cancels it. Dialog tests call prepare before touching the form, because the fields
 * hold the stored values only after FormShow has run.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>

#include "platform/Ask.h"
#include "platform/Registry.h"
#include "core/settings/Settings.h"
#include "tex/Init.h"

namespace {

// Matches exact strings only, so a path spelled with other letter case counts as missing.
FileExists existsIn(QSet<QString> files)
{
    return [files](const QString& path) { return files.contains(path); };
}

// Program values live under the TeXSetting subkey, while TeXBAT is kept at this key itself.
const QString kKey = "\\Software\\Kestrelwood\\QuillmarkInitTest";

// A fresh settings store and the scripted answers of one test.
class InitDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved so TearDown can put the variable back for the tests that follow.
        old_ = qgetenv("QUILLMARK_SETTINGS");
        // Must be set before any TRegistry is opened in the test.
        qputenv("QUILLMARK_SETTINGS", (dir_.path() + "/settings.ini").toUtf8());
        ask::setMessageAnswerer([this](const ask::MessageRequest& r) {
            messages.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        // Any dialog the test does not expect is cancelled instead of waiting for a user.
        ask::setDialogAnswerer([this](QDialog& d) { return dialogs ? dialogs(d) : int(mrCancel); });
    }
    void TearDown() override
    {
        // Cleared because both answerers capture this fixture, which is destroyed after TearDown.
        ask::setMessageAnswerer({});
        ask::setDialogAnswerer({});
        qputenv("QUILLMARK_SETTINGS", old_);
    }
    QString stored(const QString& name, const QString& key = kKey + "\\TeXSetting")
    {
        TRegistry reg;
        reg.OpenKey(key, true);
        return reg.ValueExists(name) ? reg.ReadString(name) : QString("<none>");
    }
    // Returns -1 for an absent value.
    int storedInt(const QString& name, const QString& key)
    {
        TRegistry reg;
        reg.OpenKey(key, true);
        return reg.ValueExists(name) ? reg.ReadInteger(name) : -1;
    }
    void prepare(TFormInit& form)
    {
        form.SetRegKey(kKey);
        form.FormShow();
    }
    QTemporaryDir dir_;
    QByteArray old_;
    std::vector<QString> messages;
    std::function<int(QDialog&)> dialogs;
};

}  // namespace

TEST(AutoSetup, FolderLayoutsPerKind)
{
    // Kind 0 on folder letter "c" puts every program under /usr/bin, with xdvi as the DVI viewer
    // and DviDde 1.
    TeXSettings k0 = autoSetupValues(0, "c");
    EXPECT_EQ(QStringList({k0.TeXFile, k0.DviFile, k0.MendexFile, k0.BibTeXFile, k0.DvipsFile, k0.DvipdfFile}),
              QStringList({"/usr/bin/platex", "/usr/bin/xdvi", "/usr/bin/mendex", "/usr/bin/pbibtex", "/usr/bin/dvips",
                           "/usr/bin/dvipdfmx"}));
    EXPECT_EQ(k0.SpellFile + " " + k0.SpellOption, "/usr/bin/ispell -t");
    EXPECT_EQ(k0.DviDde, 1);
    // Any other letter becomes a leading folder: "d" gives /d/usr/bin/platex.
    EXPECT_EQ(autoSetupValues(0, "d").TeXFile, "/d/usr/bin/platex");
    // Only some kinds set a spell checker: kind 2 leaves it empty, and kind 4 also leaves out
    // dvipdf.
    EXPECT_TRUE(autoSetupValues(2, "c").SpellFile.isEmpty());
    EXPECT_EQ(autoSetupValues(3, "e").DviFile, "/e/tex/dviout/xdvi");
    TeXSettings k4 = autoSetupValues(4, "c");
    EXPECT_EQ(k4.TeXFile, "/ptex/bin/platex");
    EXPECT_TRUE(k4.DvipdfFile.isEmpty() && k4.SpellFile.isEmpty());
    TeXSettings k5 = autoSetupValues(5, "c");
    // Kind 5 runs eptex with the "&platex" format as its option.
    EXPECT_EQ(k5.TeXFile + " " + k5.TeXOption, "/ptex/bin/eptex \"&platex\"");
}

TEST(AutoSetup, ViewerProbesTakeTheFirstFound)
{
    // Finding nothing gives an empty file and preferredFound false.
    EXPECT_EQ(detectPSViewer(existsIn({})).file, "");
    ProbeResult none = detectPDFReader(existsIn({}));
    EXPECT_TRUE(none.file.isEmpty() && !none.preferredFound);
    // The first program found in probe order wins, so gv beats evince.
    EXPECT_EQ(detectPSViewer(existsIn({"/usr/bin/gv", "/usr/bin/evince"})).file, "/usr/bin/gv");
    // With only gv present, the PDF reader falls back to it and is marked as not preferred. xpdf
    // is picked over qpdfview and marks a preferred find.
    ProbeResult fallback = detectPDFReader(existsIn({"/usr/bin/gv"}));
    EXPECT_EQ(fallback.file, "/usr/bin/gv");
    EXPECT_FALSE(fallback.preferredFound);
    ProbeResult preferred = detectPDFReader(existsIn({"/usr/bin/qpdfview", "/usr/bin/xpdf", "/usr/bin/gv"}));
    EXPECT_EQ(preferred.file, "/usr/bin/xpdf");
    EXPECT_TRUE(preferred.preferredFound);
}

TEST(AutoSetup, MissingFilePromptWantsTheExactName)
{
    // Keeps the last path part with its leading slash, which is the name the prompt demands.
    EXPECT_EQ(expectedNameOf("/usr/bin/platex"), "/platex");
    FileExists exists = existsIn({"/opt/tl/bin/platex", "/opt/tl/bin/PLATEX"});
    // An empty result means accepted. A file that exists under other letter case gets the "not
    // platex" text, and a missing one gets the "does not exist" text.
    EXPECT_EQ(fileSiteiError("/opt/tl/bin/platex", "/platex", exists), "");
    EXPECT_EQ(fileSiteiError("/opt/tl/bin/PLATEX", "/platex", exists),
              "指定したファイルは platex ではありません。\r\nもう一度正しく指定してください。");
    EXPECT_EQ(fileSiteiError("/nowhere/platex", "/platex", exists),
              "指定したファイルは存在しません。\r\nもう一度正しく指定してください。");
}

TEST_F(InitDialogTest, FieldsLoadAndStoreOnlyOnOk)
{
    {
        TRegistry reg;
        reg.OpenKey(kKey + "\\TeXSetting", true);
        reg.WriteString("TeXFile", "/usr/bin/platex");
        reg.WriteString("PSViewerOption", "-a");
        reg.WriteInteger("DviDde", 1);
    }
    {
        TFormInit form;
        prepare(form);
        EXPECT_EQ(form.ui.TeXExeFileName->text(), "/usr/bin/platex");
        EXPECT_EQ(form.ui.EditPSViewerOption->text(), "-a");
        EXPECT_EQ(form.ui.EditSpellProg->text(), "");
        // DviDde 1 selects item 1 of the radio group.
        EXPECT_EQ(form.ui.rgDVIExe.ItemIndex(), 1);
        form.ui.EditBibFile->setText("/usr/bin/pbibtex");
        form.done(mrCancel);
    }
    // Reading the missing value wrote its default; the edit itself is not kept.
    EXPECT_EQ(stored("BibTeXFile"), "");
    {
        TFormInit form;
        prepare(form);
        form.ui.EditBibFile->setText("/usr/bin/pbibtex");
        // The item index is stored as DviDde as it stands, so item 0 stores 0.
        form.ui.rgDVIExe.SetItemIndex(0);
        form.done(mrOk);
    }
    EXPECT_EQ(stored("BibTeXFile"), "/usr/bin/pbibtex");
    EXPECT_EQ(stored("TeXFile"), "/usr/bin/platex");
    EXPECT_EQ(stored("SpellOption"), "");
    EXPECT_EQ(storedInt("DviDde", kKey + "\\TeXSetting"), 0);
}

TEST_F(InitDialogTest, EveryProgramPageKeepsItsOwnValues)
{
    // Each page's fields go to the values of its own program, in the store
    // and in what a run reads: a distinct text per value shows any two
    // crossed.
    const QStringList names = {"TeX",       "Dvi",       "Mendex",   "BibTeX", "Dvips",
                               "Dvipdf",    "PDFReader", "PSViewer", "Spell"};
    {
        TRegistry reg;
        reg.OpenKey(kKey + "\\TeXSetting", true);
        for (const QString& name : names) {
            reg.WriteString(name + "File", "/in/" + name);
            reg.WriteString(name + "Option", "-in-" + name);
        }
    }
    // The run-side reader is checked on the same distinct values before the dialog is.
    const TeXSettings read = readTeXSettings(settings::Store(kKey));
    EXPECT_EQ(QStringList({read.TeXFile, read.DviFile, read.MendexFile, read.BibTeXFile, read.DvipsFile,
                           read.DvipdfFile, read.PDFReaderFile, read.PSViewerFile, read.SpellFile}),
              QStringList({"/in/TeX", "/in/Dvi", "/in/Mendex", "/in/BibTeX", "/in/Dvips", "/in/Dvipdf",
                           "/in/PDFReader", "/in/PSViewer", "/in/Spell"}));
    EXPECT_EQ(read.DvipdfOption + read.PSViewerOption + read.SpellOption, "-in-Dvipdf-in-PSViewer-in-Spell");
    {
        TFormInit form;
        prepare(form);
        const QList<QLineEdit*> fields = form.findChildren<QLineEdit*>();
        // Two line edits per program page. The count proves no field is missed when every one is
        // rewritten below.
        ASSERT_EQ(fields.size(), 2 * names.size());
        for (QLineEdit* field : fields) {
            const QString text = field->text();
            ASSERT_TRUE(text.startsWith("/in/") || text.startsWith("-in-")) << field->objectName().toStdString();
            // "/in/" and "-in-" are both four characters long, so mid(4) keeps the program name:
            // "-in-Spell" becomes "-out-Spell".
            field->setText(text.startsWith("/") ? "/out/" + text.mid(4) : "-out-" + text.mid(4));
        }
        EXPECT_EQ(form.ui.EditDVIPDF->text(), "/out/Dvipdf");
        EXPECT_EQ(form.ui.EditSpellOpt->text(), "-out-Spell");
        form.done(mrOk);
    }
    for (const QString& name : names) {
        EXPECT_EQ(stored(name + "File"), "/out/" + name);
        EXPECT_EQ(stored(name + "Option"), "-out-" + name);
    }
}

TEST_F(InitDialogTest, AutomaticSetupWithEverythingPresent)
{
    TFormInit form;
    prepare(form);
    // With xpdf and evince absent, the probes settle on okular for PDF and gv for PostScript.
    form.fileExists = [](const QString& p) { return p != "/usr/bin/xpdf" && p != "/usr/bin/evince"; };
    dialogs = [](QDialog& d) {
        auto& setting = static_cast<TFormAutoSetting&>(d);
        EXPECT_EQ(d.objectName(), "FormAutoSetting");
        // The automatic setting dialog opens on kind 0 with folder letter "c".
        EXPECT_EQ(setting.ui.RadioGroup1.ItemIndex(), 0);
        EXPECT_EQ(setting.ui.EditDrive->text(), "c");
        return int(mrOk);
    };
    // Automatic setup stores its values and closes the settings dialog with mrOk. It also writes
    // TeXBAT 1 at the root key.
    form.BitBtn4Click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(stored("TeXFile"), "/usr/bin/platex");
    EXPECT_EQ(stored("SpellFile"), "/usr/bin/ispell");
    EXPECT_EQ(stored("SpellOption"), "-t");
    EXPECT_EQ(stored("PDFReaderFile"), "/usr/bin/okular");
    EXPECT_EQ(stored("PSViewerFile"), "/usr/bin/gv");
    EXPECT_EQ(storedInt("DviDde", kKey + "\\TeXSetting"), 1);
    EXPECT_EQ(storedInt("TeXBAT", kKey), 1);
    // Only the completion message appears, since every program exists.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "確認|Quillmarkの初期設定が完了しました。");
}

TEST_F(InitDialogTest, AutomaticSetupOnThisMachineFindsBothViewers)
{
    // The machine as the set-up script leaves it: every program of the
    // first installation kind and a viewer for each output the TeX menu
    // shows.
    TFormInit form;
    prepare(form);
    // Runs against the real file system, so the result depends on the machine having the programs
    // installed.
    dialogs = [](QDialog& d) { return d.objectName() == "FormAutoSetting" ? int(mrOk) : int(mrCancel); };
    form.BitBtn4Click();
    ASSERT_EQ(messages, std::vector<QString>{"確認|Quillmarkの初期設定が完了しました。"});
    for (const char* viewer : {"PDFReaderFile", "PSViewerFile"}) {
        const QString file = stored(viewer);
        EXPECT_FALSE(file.isEmpty()) << viewer;
        EXPECT_TRUE(QFileInfo(file).isExecutable()) << viewer << " " << file.toStdString();
    }
}

TEST_F(InitDialogTest, AutomaticSetupCancelledAtAMissingProgram)
{
    TFormInit form;
    prepare(form);
    // A hand edit made before setup, expected to survive the failed setup.
    form.ui.EditMendexFile->setText("/kept/mendex");
    // Only gv and /opt/PLATEX exist, so the first missing program, /usr/bin/platex, brings up the
    // prompt.
    form.fileExists = existsIn({"/usr/bin/gv", "/opt/PLATEX"});
    int prompts = 0;
    dialogs = [&](QDialog& d) {
        if (d.objectName() == "FormAutoSetting") return int(mrOk);
        EXPECT_EQ(d.objectName(), "FormFileSitei");
        ++prompts;
        auto& prompt = static_cast<TFormFileSitei&>(d);
        EXPECT_EQ(prompt.ui.Label1->text(), "ファイル /usr/bin/platex が存在しません。");
        EXPECT_EQ(prompt.ui.Label2->text(), "ファイル platex をフルパスで指定してください。");
        prompt.ui.Edit1->setText("/opt/PLATEX");
        // The prompt refuses the name without closing: it records the error message, clears the
        // edit and leaves its result at mrNone. The test then cancels, which abandons the setup.
        prompt.accept();  // refused: the name test is case-sensitive
        EXPECT_EQ(prompt.ui.Edit1->text(), "");
        EXPECT_EQ(prompt.result(), mrNone);
        return int(mrCancel);
    };
    form.BitBtn4Click();
    EXPECT_EQ(prompts, 1);
    // The settings dialog still closes with mrOk after the failed setup.
    EXPECT_EQ(form.result(), mrOk);
    // The messages come in order: the warning about no preferred PDF reader (the probes run
    // first), the refused name, then the failure.
    ASSERT_EQ(messages.size(), 3u);
    // No preferred PDF reader, and the failure: both name the Debian packages
    // that hold what is missing, and neither sends the user to a CD or to a
    // reader Debian does not have.
    EXPECT_TRUE(messages[0].startsWith("Warning|"));
    EXPECT_TRUE(messages[0].contains("apt-get install xpdf"));
    EXPECT_EQ(messages[1], "エラー|指定したファイルは platex ではありません。\r\nもう一度正しく指定してください。");
    EXPECT_TRUE(messages[2].startsWith("自動初期設定エラー|TeXプログラム等が見つかりませんでした。"));
    EXPECT_TRUE(messages[2].contains("texlive-lang-japanese") && messages[2].contains("xdvik-ja"));
    for (const QString& m : messages) EXPECT_FALSE(m.contains("Adobe") || m.contains("CD")) << m.toStdString();
    EXPECT_EQ(stored("MendexFile"), "/kept/mendex");
    // The viewers that were probed are stored even though setup failed, while TeXBAT is never
    // written.
    EXPECT_EQ(stored("PSViewerFile"), "/usr/bin/gv");
    EXPECT_EQ(stored("PDFReaderFile"), "/usr/bin/gv");
    EXPECT_EQ(storedInt("TeXBAT", kKey), -1);
}

TEST_F(InitDialogTest, WizardCancelledOnThePageTwoKeepsPageOne)
{
    TFormInit form;
    prepare(form);
    // xpdf and evince exist, so the wizard fills both viewer fields whichever page is cancelled.
    form.fileExists = existsIn({"/usr/bin/xpdf", "/usr/bin/evince"});
    int page = 0;
    // Page 1 is the TeX program and is accepted. Page 2 is the DVI viewer and is cancelled, so its
    // edit is never taken into the form.
    dialogs = [&](QDialog& d) {
        auto& w = static_cast<TFormFileSitei2&>(d);
        ++page;
        if (page == 1) {
            EXPECT_TRUE(w.ui.Label1->text().startsWith("TeXを処理するプログラム・ファイル"));
            w.ui.Edit1->setText("/usr/bin/platex");
            w.ui.Edit2->setText("-kanji=sjis");
            return int(mrOk);
        }
        EXPECT_TRUE(w.ui.Label1->text().startsWith("DVI Reader"));
        w.ui.Edit1->setText("/not/taken");
        return int(mrCancel);
    };
    form.BitBtnSettingWizardClick();
    EXPECT_EQ(page, 2);
    EXPECT_EQ(form.ui.TeXExeFileName->text(), "/usr/bin/platex");
    EXPECT_EQ(form.ui.EditTeXCommand->text(), "-kanji=sjis");
    EXPECT_EQ(form.ui.TeXDVIFileName->text(), "");
    EXPECT_EQ(form.ui.EditPDFReader->text(), "/usr/bin/xpdf");
    EXPECT_EQ(form.ui.EditPSViewer->text(), "/usr/bin/evince");
    EXPECT_TRUE(messages.empty());
    // The wizard only fills fields. Nothing reaches the store until the settings dialog closes
    // with OK.
    EXPECT_EQ(form.result(), mrNone);  // the dialog stays open
    EXPECT_EQ(stored("TeXFile"), "") << "only the default the dialog read is stored";
}
