// The colour settings dialog and the main window's handler, driven through
// scripted answers: table edits, colour files, OK and Cancel.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/Form1.h"
#include "core/colour/ColorSettings.h"
#include "forms/ColorStructForms.h"
#include "platform/Registry.h"
#include "tests/support/ScriptedAsk.h"

using testsupport::ScriptedAsk;

namespace {

// Expected captions of the load and save message boxes; the import and export tests compare each
// message's caption against these.
const QString kLoadCaption = QString::fromUtf8("カラー構文設定Load");
const QString kSaveCaption = QString::fromUtf8("カラー構文設定Save");

// Each test gets a fresh dialog holding two rows, with its program directory set to a temporary
// directory, so any colour files written stay inside that directory.
class ColorSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The export test expects the save dialog to open in this directory plus "/QuillColor", so
        // the program directory must be the temporary one.
        dialog.ProgramDir = dir.path();
        // Each row is a name, a colour and three flags; the first flag is bold, as the add test
        // shows through cbBold. The later tests expect "\\section" at index 0 and "\\verb" at
        // index 1.
        dialog.Data.rows = {{"\\section", 0x80, true, false, true}, {"\\verb", 0x800080, false, false, false}};
        dialog.Data.classes.ZenOn = true;
        // SetFlagBoxes runs before FormShow so the check boxes start from Data. For example, with
        // ZenOn true, cbZen->click() later turns it false.
        dialog.SetFlagBoxes();
        dialog.FormShow();
    }
    // Answers the row dialog with a name, a colour and the bold flag.
    static std::function<int(QDialog&)> rowAnswer(const QString& name, unsigned color, bool bold)
    {
        // Captures by value because the returned function is called later, inside the scripted
        // dialog. Edit1 is read-only when a row is being changed, so the name is only written when
        // a row is being added.
        return [=](QDialog& d) {
            auto& set = dynamic_cast<TFormColorSet&>(d);
            if (!set.ui.Edit1->isReadOnly()) set.ui.Edit1->setText(name);
            set.SetColor(color);
            set.ui.cbBold->setChecked(bold);
            return int(mrOk);
        };
    }
    // Reads the list box top to bottom, so the tests compare what the user sees with Data.rows.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < dialog.ui.ListBox1->count(); ++i) names << dialog.ui.ListBox1->item(i)->text();
        return names;
    }

    QTemporaryDir dir;
    TFormColorStruct dialog;
};

// Three adds in turn: a duplicate name is refused with an error, a new name is appended and
// selected, and Cancel adds nothing.
TEST_F(ColorSettingsDialog, AddingChecksTheNameAndAppendsSelected)
{
    {
        ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            auto& set = dynamic_cast<TFormColorSet&>(d);
            // The add dialog opens holding a lone backslash with the caret after it, at position
            // 1.
            EXPECT_EQ(set.ui.Edit1->text(), "\\");
            EXPECT_EQ(set.ui.Edit1->cursorPosition(), 1);
            set.ui.Edit1->setText("\\section");
            return int(mrOk);
        });
        ask.expectMessage(QString::fromUtf8("\\section\r\nすでに同じ命令が定義されていますので\r\n追加できません。"),
                          QString::fromUtf8("追加"), MB_ICONERROR, IDOK);
        dialog.BtnAddClick();
    }
    EXPECT_EQ(dialog.Data.rows.size(), 2u);
    {
        ScriptedAsk ask;
        ask.onDialog(rowAnswer("\\label", 0x008080, true));
        dialog.BtnAddClick();
    }
    ASSERT_EQ(dialog.Data.rows.size(), 3u);
    EXPECT_EQ(dialog.Data.rows[2].name, "\\label");
    EXPECT_EQ(dialog.Data.rows[2].color, 0x008080u);
    EXPECT_TRUE(dialog.Data.rows[2].bold);
    EXPECT_EQ(listed(), (QStringList{"\\section", "\\verb", "\\label"}));
    EXPECT_EQ(dialog.ui.ListBox1->currentRow(), 2);
    {
        ScriptedAsk ask;
        ask.onDialog([](QDialog&) { return int(mrCancel); });
        dialog.BtnAddClick();
    }
    EXPECT_EQ(dialog.Data.rows.size(), 3u);
}

// A table already holding kMaxColorCommands rows must refuse before any row dialog opens.
TEST_F(ColorSettingsDialog, AFullTableOnlyShowsTheLimit)
{
    dialog.Data.rows.resize(kMaxColorCommands, {"\\x", 0, false, false, false});
    ScriptedAsk ask;  // no row dialog scripted: opening one would fail
    ask.expectMessage(QString::fromUtf8("カラー構文では、２０４８個以上命令を設定できません。"),
                      QString::fromUtf8("追加"), MB_ICONERROR, IDOK);
    dialog.BtnAddClick();
    EXPECT_EQ(dialog.Data.rows.size(), size_t(kMaxColorCommands));
}

TEST_F(ColorSettingsDialog, ChangingKeepsTheNameAndDeletingAsksFirst)
{
    // Row 1 is "\\verb", so the change dialog must show that name read-only, together with its
    // colour 0x800080.
    dialog.ui.ListBox1->setCurrentRow(1);
    {
        ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            auto& set = dynamic_cast<TFormColorSet&>(d);
            EXPECT_TRUE(set.ui.Edit1->isReadOnly());
            EXPECT_EQ(set.ui.Edit1->text(), "\\verb");
            EXPECT_EQ(set.Color, 0x800080u);
            set.SetColor(0x123456);
            set.ui.cbItalic->setChecked(true);
            return int(mrOk);
        });
        dialog.BtnChangeClick();
    }
    EXPECT_EQ(dialog.Data.rows[1].name, "\\verb");
    EXPECT_EQ(dialog.Data.rows[1].color, 0x123456u);
    EXPECT_TRUE(dialog.Data.rows[1].italic);
    EXPECT_EQ(dialog.ui.ListBox1->currentRow(), 1);

    // Deleting row 0 asks first. Answering IDNO keeps both rows, and answering IDYES removes
    // "\\section", leaving only "\\verb".
    dialog.ui.ListBox1->setCurrentRow(0);
    {
        ScriptedAsk ask;
        ask.expectMessage(QString::fromUtf8("\\section\r\nこの命令を削除しますか。"), QString::fromUtf8("削除"),
                          MB_YESNO | MB_ICONEXCLAMATION, IDNO);
        dialog.BtnDeleteClick();
    }
    EXPECT_EQ(dialog.Data.rows.size(), 2u);
    {
        ScriptedAsk ask;
        ask.answerNextMessage(IDYES);
        dialog.BtnDeleteClick();
    }
    ASSERT_EQ(dialog.Data.rows.size(), 1u);
    EXPECT_EQ(dialog.Data.rows[0].name, "\\verb");
    EXPECT_EQ(listed(), QStringList{"\\verb"});
}

TEST_F(ColorSettingsDialog, ColourButtonsAndCheckBoxesEditTheCopy)
{
    {
        ScriptedAsk ask;
        // Colour answers are used in order: the first is accepted and sets GenTeXColor, the second
        // is cancelled, so BackColor keeps its starting 0xFFFFFF.
        ask.onColor({true, 0x010203});
        ask.onColor({false, 0x999999});
        dialog.BitBtn1Click();
        dialog.BtnBackColorClick();
    }
    EXPECT_EQ(dialog.Data.classes.GenTeXColor, 0x010203u);
    EXPECT_EQ(dialog.Data.BackColor, 0xFFFFFFu);
    // The check boxes write into Data as soon as they change; no OK is needed.
    dialog.ui.cbZen->click();
    EXPECT_FALSE(dialog.Data.classes.ZenOn);
    dialog.ui.cbRemItalic->setChecked(!dialog.Data.classes.RemItalic);
    EXPECT_EQ(dialog.Data.classes.RemItalic, dialog.ui.cbRemItalic->isChecked());
}

TEST_F(ColorSettingsDialog, SavedFileLoadsBackAndOverwritingAsks)
{
    // The file chosen is named "mine.txt", yet "mine.qmc" is expected to exist: with filter index
    // 1 the extension is replaced by .qmc.
    const QString chosen = dir.filePath("mine.txt");
    const QString path = dir.filePath("mine.qmc");
    // Creates the QuillColor folder that the save dialog is expected to start in.
    QDir(dir.path()).mkdir("QuillColor");
    {
        ScriptedAsk ask;
        ask.onFile([&](const ask::FileRequest& r) {
            EXPECT_TRUE(r.save);
            EXPECT_EQ(r.caption, kSaveCaption);
            EXPECT_EQ(r.directory, dir.path() + "/QuillColor");
            return ask::FileAnswer{true, chosen, 1};
        });
        ask.expectMessage(QString::fromUtf8("保存完了！"), kSaveCaption, MB_ICONINFORMATION, IDOK);
        dialog.BtnExportClick();
    }
    ASSERT_TRUE(QFile::exists(path));
    // The size is recorded, then a row is added, so an overwrite refused with IDNO shows up as an
    // unchanged size.
    const qint64 size = QFileInfo(path).size();
    dialog.Data.rows.push_back({"\\extra", 1, false, false, false});
    {
        ScriptedAsk ask;
        ask.onFile(ask::FileAnswer{true, path, 1});
        ask.expectMessage(QString::fromUtf8("同名のファイルが存在します。\r\n上書き保存しますか。"), kSaveCaption,
                          MB_YESNO | MB_ICONEXCLAMATION, IDNO);
        dialog.BtnExportClick();
    }
    EXPECT_EQ(QFileInfo(path).size(), size) << "No writes nothing";

    {
        ScriptedAsk ask;
        // Given "mine" without an extension, the import loads mine.qmc. That file holds the two
        // saved rows, so the unsaved "\\extra" row is dropped and row 0 is selected.
        ask.onFile(ask::FileAnswer{true, dir.filePath("mine"), 1});
        ask.expectMessage(QString::fromUtf8("ロード完了！"), kLoadCaption, MB_ICONINFORMATION, IDOK);
        dialog.BtnImportClick();
    }
    EXPECT_EQ(listed(), (QStringList{"\\section", "\\verb"}));
    EXPECT_EQ(dialog.ui.ListBox1->currentRow(), 0);
}

TEST_F(ColorSettingsDialog, RefusedLoadsChangeNothing)
{
    const QString caption = QString::fromUtf8("カラー構文");
    // Writes raw bytes to a file in the temporary directory and returns its path, so malformed
    // colour files can be made.
    auto file = [&](const char* name, const std::string& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
        return f.fileName();
    };
    ColorSettings other;
    other.rows = {{"\\other", 5, false, false, false}};
    std::string truncated = colorfile::write(other);
    truncated.resize(truncated.size() - 12);
    const QString missing = dir.filePath("none.qmc");
    // A sound file padded past the size limit with lines the reader ignores.
    std::string padded = colorfile::write(other);
    // Newline padding to two bytes past kMaxFileBytes keeps the content valid, so only the size
    // can cause the refusal.
    padded.resize(size_t(colorfile::kMaxFileBytes) + 2, '\n');
    const QString large = file("large.qmc", padded);
    // When text is nullopt, neither the text nor the caption is fixed in advance; the truncated
    // case checks its full text after the call instead.
    struct Case {
        QString path;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {missing, missing + QString::fromUtf8("\r\nこのファイルが存在しませんので、読み込みできませんでした。")},
        {file("v4.qmc", "Quillmark\r\nColor Struct File\r\n4\r\n"),
         QString::fromUtf8("このバージョンのカラー構文設定ファイルは読み込めません。")},
        {file("cut.qmc", truncated), std::nullopt},  // said in an "Error Message" box, below
        {large, large + QString::fromUtf8("\r\nこのファイルは大きすぎるため、読み込みできませんでした。")},
        {file("text.qmc", "plain text\r\n"), QString::fromUtf8("このファイルはQuillmarkのファイルではありません")},
    };
    for (const Case& c : cases) {
        ScriptedAsk ask;
        ask.onFile(ask::FileAnswer{true, c.path, 1});
        ask.expectMessage({c.text, c.text ? std::optional<QString>(caption) : std::nullopt, std::nullopt, IDOK});
        dialog.BtnImportClick();
        // Every refused load must leave both the list and Data.rows as they were.
        EXPECT_EQ(listed(), (QStringList{"\\section", "\\verb"})) << c.path.toStdString();
        EXPECT_EQ(dialog.Data.rows.size(), 2u);
        if (!c.text) {
            ASSERT_EQ(ask.messages().size(), 1u);
            EXPECT_EQ(ask.messages()[0].text,
                      c.path + QString::fromUtf8("\r\nファイルが途中で切れています（20 行目が"
                                                 "ありません）。\r\n読み込みできませんでした。"));
        }
    }
}

// A name the document cannot hold (from the store, say) is neither saved to
// a colour file nor stored: the row is named and nothing is written.
TEST_F(ColorSettingsDialog, SaveRefusesANameTheDocumentCannotTake)
{
    // The unsupported name is the third row (index 2), so the message must name position 3 and the
    // offending character.
    dialog.Data.rows.push_back({QString::fromUtf8("\\caf\u00e9"), 1, false, false, false});
    ScriptedAsk ask;
    // The text is left open here and checked by substring afterwards, because only part of it is
    // fixed.
    ask.expectMessage({std::nullopt, kSaveCaption, MB_OK | MB_ICONEXCLAMATION, IDOK});
    dialog.BtnExportClick();
    ASSERT_EQ(ask.messages().size(), 1u);
    EXPECT_TRUE(ask.messages()[0].text.contains(QString::fromUtf8("3 番目の命令 \\caf\u00e9：\u00e9")))
        << ask.messages()[0].text.toStdString();
    // The name check runs before the file dialog, so no file request is recorded.
    EXPECT_TRUE(ask.fileRequests().empty()) << "refused before a file is asked for";
}

// The main window's handler: OK stores and recolours, Cancel discards.
class ColorSettingsMenu : public ::testing::Test {
protected:
    // Points the settings store at a temporary ini file, and TearDown restores the old variable.
    // Registry reads and writes therefore hit only this file.
    void SetUp() override
    {
        saved = qgetenv("QUILLMARK_SETTINGS");
        qputenv("QUILLMARK_SETTINGS", (store.path() + "/settings.ini").toUtf8());
        form = std::make_unique<TForm1>();
        form->ProgramDir = store.path();
        form->LoadColorSettings();
        // The commands are built only if loading did not already create them, so no item is added
        // twice.
        if (!form->Item("ToolButtonColorStructure")) form->BuildColorCommands();
        if (!form->Item("MenuOptionColorStruct")) form->BuildColorSettingsCommands();
        // AutoColor must be on for OK to recolour the document, which the font check at position 0
        // relies on.
        form->AutoColor = true;
    }
    void TearDown() override
    {
        form.reset();
        qputenv("QUILLMARK_SETTINGS", saved);
    }
    QTemporaryDir store;
    QByteArray saved;
    std::unique_ptr<TForm1> form;
};

TEST_F(ColorSettingsMenu, OkStoresTheTableAndColoursAnewKeepingTheDocumentState)
{
    ASSERT_NE(form->Item("MenuOptionColorStruct"), nullptr);
    TRichEdit* ed = form->RichEdit;
    // Text, modified flag and caret at 2 are set up beforehand; all three must survive the
    // recolouring.
    ed->SetText("\\foo x");
    ed->SetModified(true);
    ed->Select(2, 0);
    const QString before = QDir::currentPath();
    {
        ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            auto& dlg = dynamic_cast<TFormColorStruct&>(d);
            // The dialog edits a copy that starts with the built-in table.
            EXPECT_EQ(int(dlg.Data.rows.size()), kBuiltInColorCommands);
            dlg.Data.rows = {{"\\foo", 0x0000FF, true, false, false}};
            dlg.Data.FontColor = 0x222222;
            dlg.ui.cbZen->setChecked(false);
            // The dialog changes the current directory; the handler is expected to put it back,
            // which is checked right after.
            QDir::setCurrent(QDir::tempPath());
            return int(mrOk);
        });
        form->MenuOptionColorStructClick();
    }
    EXPECT_EQ(QDir::currentPath(), before);
    ASSERT_EQ(form->ColorRows.size(), 1u);
    EXPECT_EQ(form->ColorRows[0].name, "\\foo");
    EXPECT_FALSE(form->ColorClasses.ZenOn);
    EXPECT_EQ(form->FontColor, 0x222222u);
    EXPECT_TRUE(ed->Modified());
    EXPECT_EQ(ed->SelStart(), 2);
    EXPECT_FALSE(form->Busy);
    // The new row "\\foo" is blue and bold, so the first character must come out in exactly that
    // format.
    const CharFormat f = ed->FormatAt(0);
    EXPECT_EQ(f.color, 0x0000FFu);
    EXPECT_TRUE(f.bold);

    // Row data lives under the Color subkey, with ComNum as the row count and Command1 as the
    // first name; FontColor is stored under the main key.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(form->RegKey + "\\Color", false));
    EXPECT_EQ(reg.ReadInteger("ComNum"), 1);
    EXPECT_EQ(reg.ReadString("Command1"), "\\foo");
    EXPECT_FALSE(reg.ReadBool("ZenOn"));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(form->RegKey, false));
    EXPECT_EQ(reg.ReadInteger("FontColor"), 0x222222);
}

TEST_F(ColorSettingsMenu, OkWithANameTheDocumentCannotTakeStoresNothing)
{
    {
        ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            auto& dlg = dynamic_cast<TFormColorStruct&>(d);
            // The unsupported name is appended after the built-in rows, so the whole OK is
            // refused. Neither the rows nor the font colour reach the form or the registry.
            dlg.Data.rows.push_back({QString::fromUtf8("\\caf\u00e9"), 1, false, false, false});
            dlg.Data.FontColor = 0x222222;
            return int(mrOk);
        });
        ask.expectMessage({std::nullopt, QString::fromUtf8("カラー構文設定"), MB_OK | MB_ICONEXCLAMATION, IDOK});
        form->MenuOptionColorStructClick();
        ASSERT_EQ(ask.messages().size(), 1u);
        EXPECT_TRUE(ask.messages()[0].text.contains(QString::fromUtf8("\\caf\u00e9：\u00e9")));
    }
    EXPECT_EQ(int(form->ColorRows.size()), kBuiltInColorCommands);
    EXPECT_EQ(form->FontColor, 0u);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(form->RegKey + "\\Color", false));
    EXPECT_EQ(reg.ReadInteger("ComNum"), kBuiltInColorCommands);
}

TEST_F(ColorSettingsMenu, CancelDiscardsEverything)
{
    {
        ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            auto& dlg = dynamic_cast<TFormColorStruct&>(d);
            // Both a cleared table and an unchecked box are discarded on Cancel; the form keeps
            // the built-in rows and ZenOn stays true.
            dlg.Data.rows.clear();
            dlg.ui.cbZen->setChecked(false);
            return int(mrCancel);
        });
        form->MenuOptionColorStructClick();
    }
    EXPECT_EQ(int(form->ColorRows.size()), kBuiltInColorCommands);
    EXPECT_TRUE(form->ColorClasses.ZenOn);
}

}  // namespace
