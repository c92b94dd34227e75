// The command-assist settings dialog: the list's edits, command-assist files,
// the options, and what OK and Cancel do to the store and the pop-up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "forms/MathSpaceForms.h"
#include "tests/assist/CmdAssistFixture.h"

namespace {

using cmdassist::Settings;

// The helpers queue scripted answers with script() before running the code that shows a dialog.
// Each answer therefore has to be queued before its dialog opens.
class SettingTest : public assisttest::PopupTest {
protected:
    // Runs the settings dialog; body plays the user on it and returns the
    // button that ends it.
    void runDialog(const std::function<int(TFormCmdAssistSetting&)>& body)
    {
        // The handler is queued before the menu click because the click is what opens the settings
        // dialog, and the script then answers it with body's result.
        script().onDialog([body](QDialog& d) {
            auto* dialog = qobject_cast<TFormCmdAssistSetting*>(&d);
            EXPECT_NE(dialog, nullptr);
            // If the dialog that opens is not the settings dialog, a failure is recorded and the
            // dialog is cancelled instead of dereferencing null.
            return dialog ? body(*dialog) : int(mrCancel);
        });
        form->MenuOptionCmdAssistSetClick();
    }
    // Answers the command editor with a text.
    void answerEdit(const QString& text, int result = mrOk)
    {
        // text and result are captured by value because the handler runs later, when an Add or
        // Change click opens the editor, after this helper has returned.
        script().onDialog([text, result](QDialog& d) {
            auto* edit = qobject_cast<TFormCmdEdit*>(&d);
            EXPECT_NE(edit, nullptr);
            if (edit) {
                EXPECT_EQ(edit->Label1->text(), QString::fromUtf8("TeX命令(&C):"));
                edit->Edit1->setText(text);
            }
            return result;
        });
    }
    // Returns -1 unless the current item is also selected, because a list can have a current row
    // with nothing selected. For example, after the only item is deleted, count is 0 and this
    // gives -1.
    static int row(TFormCmdAssistSetting& d)
    {
        const QListWidgetItem* it = d.ListBox1->currentItem();
        return it && it->isSelected() ? d.ListBox1->currentRow() : -1;
    }
    // Writes the bytes to a file under tempPath and returns its path. QFile closes when f goes out
    // of scope, so the bytes are on disk before the caller uses the path.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};

TEST_F(SettingTest, ShowsTheStoredSettingsAndInstallsThemOnOk)
{
    // The Settings fields go in the order commands, Space, Kigou, Kakutei, List, Gakusyuu. The
    // checks below show it: 1, 0, 1, 0 and false reach rgSpace, rgKigou, rgKakutei, rgList and
    // cbGakusyuu in turn.
    Settings s{{"\\a", "\\b"}, 1, 0, 1, 0, false};
    open(&s);
    runDialog([](TFormCmdAssistSetting& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("コマンド入力支援設定"));
        EXPECT_EQ(d.HelpContext, 10100);
        EXPECT_EQ(d.Commands(), QStringList({"\\a", "\\b"}));
        EXPECT_EQ(row(d), 0);
        EXPECT_EQ(d.rgSpace.ItemIndex(), 1);
        EXPECT_EQ(d.rgKigou.ItemIndex(), 0);
        EXPECT_EQ(d.rgKakutei.ItemIndex(), 1);
        EXPECT_EQ(d.rgList.ItemIndex(), 0);
        EXPECT_FALSE(d.cbGakusyuu->isChecked());
        // The empty middle command is kept. The check below shows it stored as an empty line
        // between the two CR LF endings.
        d.SetCommands({"\\x", "", "\\y"});
        d.rgSpace.SetItemIndex(0);
        d.rgKigou.SetItemIndex(1);
        d.rgList.SetItemIndex(1);
        d.cbGakusyuu->setChecked(true);
        return int(mrOk);
    });
    // Kakutei stays 1 because the body never touched rgKakutei. The other three indices and the
    // checkbox take the values set above.
    const Settings want{{"\\x", "", "\\y"}, 0, 1, 1, 1, true};
    EXPECT_EQ(cmdassist::readSettings(HKEY_CURRENT_USER_ROOT, apptest::kRoot), want);
    EXPECT_EQ(readString("\\CmdAssist", "Command"), "\\x\r\n\r\n\\y\r\n");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->Items(), want.commands);
    EXPECT_EQ(popup()->Space, 0);
    EXPECT_EQ(popup()->Kigou, 1);
    EXPECT_EQ(popup()->Kakutei, 1);
    EXPECT_EQ(popup()->List, 1);
    EXPECT_TRUE(popup()->Gakusyuu);

    // Cancel after editing changes nothing.
    runDialog([](TFormCmdAssistSetting& d) {
        d.SetCommands({"\\gone"});
        d.rgSpace.SetItemIndex(1);
        return int(mrCancel);
    });
    // Both the store and the pop-up still match want, so the edits made before Cancel reached
    // neither.
    EXPECT_EQ(cmdassist::readSettings(HKEY_CURRENT_USER_ROOT, apptest::kRoot), want);
    EXPECT_EQ(popup()->Items(), want.commands);
}

TEST_F(SettingTest, OkReplacesWhatLearningDidInThePopup)
{
    Settings s{{"\\", "\\s1", "\\s2"}, 0, 1, 0, 0, true};
    open(&s);
    // Types \s, moves down one item and accepts. With learning on, the accepted \s2 moves above
    // \s1, as the assertion below shows.
    backslash();
    type("s");
    key(Qt::Key_Down);
    enter();
    ASSERT_EQ(popup()->Items(), QStringList({"\\", "\\s2", "\\s1"}));
    runDialog([](TFormCmdAssistSetting&) { return int(mrOk); });
    // OK with no edits still installs the dialog's list, which holds the stored order, so the
    // learned move is undone.
    EXPECT_EQ(popup()->Items(), QStringList({"\\", "\\s1", "\\s2"}));
}

TEST_F(SettingTest, AddPutsTheCommandAfterItsRelatives)
{
    open();
    runDialog([this](TFormCmdAssistSetting& d) {
        d.SetCommands({"\\a", "\\sec", "\\section", "\\see", "\\z"});
        // Inserted at the greatest index found for any of its beginnings.
        d.ListBox1->setCurrentRow(0);
        answerEdit("\\sectionmark");
        d.BtnAddClick();
        EXPECT_EQ(d.Commands(), QStringList({"\\a", "\\sec", "\\sectionmark", "\\section", "\\see", "\\z"}));
        EXPECT_EQ(row(d), 2);
        // ... or at the selection when that lies further down.
        d.ListBox1->setCurrentRow(5);
        answerEdit("\\b");
        d.BtnAddClick();
        EXPECT_EQ(d.Commands().indexOf("\\b"), 5);
        EXPECT_EQ(row(d), 5);
        // Nothing matching and nothing selected: the top.
        d.SetCommands({"\\x"});
        answerEdit("\\q");
        d.BtnAddClick();
        EXPECT_EQ(d.Commands(), QStringList({"\\q", "\\x"}));
        // Refused: no backslash, or already there (case counts).
        answerEdit("section");
        // The message is queued before the click that should raise it. Its text and caption are
        // checked exactly, and IDOK dismisses it.
        script().expectMessage(QString::fromUtf8("\\で始まる命令しか定義できません。"),
                               QString::fromUtf8("コマンド入力支援"), MB_ICONERROR, IDOK);
        d.BtnAddClick();
        answerEdit("\\x");
        script().expectMessage(QString::fromUtf8("\\x\r\nすでに同じ命令が定義されていますので\r\n追加できません。"),
                               QString::fromUtf8("追加"), MB_ICONERROR, IDOK);
        d.BtnAddClick();
        // \X is added because the duplicate check compares case. The cancelled \never adds
        // nothing, which leaves three items.
        answerEdit("\\X");
        d.BtnAddClick();
        answerEdit("\\never", mrCancel);
        d.BtnAddClick();
        EXPECT_EQ(d.Commands(), QStringList({"\\q", "\\X", "\\x"}));
        return int(mrCancel);
    });
}

TEST_F(SettingTest, ChangeAndDelete)
{
    open();
    runDialog([this](TFormCmdAssistSetting& d) {
        d.SetCommands({"\\a", "\\b", "\\c"});
        d.ListBox1->setCurrentRow(1);
        // A change takes any text, even a duplicate without a backslash.
        script().onDialog([](QDialog& e) {
            auto* edit = qobject_cast<TFormCmdEdit*>(&e);
            // The editor opens holding the selected command's text.
            EXPECT_EQ(edit->Edit1->text(), "\\b");
            edit->Edit1->setText("c");
            return int(mrOk);
        });
        d.BtnChangeClick();
        EXPECT_EQ(d.Commands(), QStringList({"\\a", "c", "\\c"}));
        EXPECT_EQ(row(d), 1);

        d.ListBox1->setCurrentRow(2);
        script().expectMessage(QString::fromUtf8("\\c\r\nこの命令を削除しますか。"), QString::fromUtf8("削除"),
                               MB_YESNO | MB_ICONEXCLAMATION, IDNO);
        // Answering IDNO to the confirmation keeps all three items.
        d.BtnDelClick();
        EXPECT_EQ(d.Commands().size(), 3);
        script().answerNextMessage(IDYES);
        d.BtnDelClick();
        EXPECT_EQ(d.Commands(), QStringList({"\\a", "c"}));
        // Deleting the last row selects the row that has become last.
        EXPECT_EQ(row(d), 1) << "the new last item";
        d.SetCommands({"\\only"});
        d.ListBox1->setCurrentRow(0);
        script().answerNextMessage(IDYES);
        d.BtnDelClick();
        EXPECT_EQ(d.ListBox1->count(), 0);
        EXPECT_EQ(row(d), -1);
        d.BtnDelClick();  // an empty list: nothing asked
        d.BtnChangeClick();
        return int(mrCancel);
    });
}

TEST_F(SettingTest, SaveAndLoadFilesWithTheirExtensionForced)
{
    open();
    const QString saved = tempPath("list.qma");
    runDialog([&](TFormCmdAssistSetting& d) {
        // ProgramDir points at the test folder. The save dialog starts in its Command subfolder,
        // which is created here first.
        d.ProgramDir = folder();
        QDir(folder()).mkdir("Command");
        d.SetCommands({"\\x", QString::fromUtf8("\\日本"), "", "\\y"});
        script().onFile([&](const ask::FileRequest& r) {
            EXPECT_TRUE(r.save);
            EXPECT_EQ(r.caption, QString::fromUtf8("コマンド入力支援設定保存"));
            EXPECT_EQ(r.directory, folder() + "/Command");
            // The user answers list.txt, yet the file is expected at list.qma. The extension is
            // replaced.
            return ask::FileAnswer{true, tempPath("list.txt"), 1};
        });
        script().expectMessage(QString::fromUtf8("保存完了！"), QString::fromUtf8("コマンド入力支援"),
                               MB_ICONINFORMATION, IDOK);
        d.BtnSaveClick();

        d.SetCommands({"\\other"});
        // Loading list, with no extension, reads the list.qma saved above. Afterwards the first
        // row is selected.
        script().onFile(ask::FileAnswer{true, tempPath("list"), 1});
        script().expectMessage(QString::fromUtf8("読み込み完了！"), QString::fromUtf8("コマンド入力支援"),
                               MB_ICONINFORMATION, IDOK);
        d.BtnLoadClick();
        EXPECT_EQ(d.Commands(), QStringList({"\\x", QString::fromUtf8("\\日本"), "", "\\y"}));
        EXPECT_EQ(row(d), 0);
        return int(mrCancel);
    });
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every command, including the empty one, ends with CR LF. The non-ASCII command is written in
    // the file's own byte encoding, not as UTF-8.
    EXPECT_EQ(f.readAll(), QByteArray("\\x\r\n\\\x93\xfa\x96\x7b\r\n\r\n\\y\r\n"));
}

TEST_F(SettingTest, BadFilesLeaveTheListAsItWas)
{
    open();
    const QString missing = tempPath("missing.qma");
    // The explicit length of 14 keeps the bytes after the embedded NUL. Without it, the const
    // char* constructor would stop at the NUL.
    const QString binary = file("binary.qma", QByteArray("\\a\r\n\0\x01\x02garbage", 14));
    // The file is 10 bytes over kMaxBytes, so the size limit refuses it.
    const QString big = file("big.qma", QByteArray(int(cmdassist::qma::kMaxBytes) + 10, 'x'));
    const QString empty = file("empty.qma", "");
    runDialog([&](TFormCmdAssistSetting& d) {
        const QStringList before = {"\\keep", "\\me"};
        d.SetCommands(before);
        script().onFile(ask::FileAnswer{true, missing, 1});
        script().expectMessage(
            missing + QString::fromUtf8("\r\nこのファイルが存在しませんので、読み込みできませんでした。"),
            QString::fromUtf8("コマンド入力支援"), MB_ICONERROR, IDOK);
        d.BtnLoad->click();
        for (const QString& path : {binary, big, empty}) {
            script().onFile(ask::FileAnswer{true, path, 1});
            // The text is left open here, since it starts with the path. The reason words are
            // checked afterwards through messages().
            script().expectMessage({std::nullopt, QString("Error Message"), MB_ICONERROR, IDOK});
            d.BtnLoad->click();
            // After each refused load, the list still holds what it had before.
            EXPECT_EQ(d.Commands(), before) << path.toStdString();
        }
        script().onFile(ask::FileAnswer{true, tempPath("no/folder/x.qma"), 1});
        script().expectMessage({std::nullopt, QString("Error Message"), MB_ICONERROR, IDOK});
        // Saving into a folder that does not exist shows the same error caption.
        d.BtnSave->click();
        // Cancelled file dialogs do nothing.
        script().onFile(ask::FileAnswer{false, {}, 1});
        d.BtnLoad->click();
        EXPECT_EQ(d.Commands(), before);
        return int(mrCancel);
    });
    const std::vector<ask::MessageRequest> shown = messages();
    // Five messages were shown: missing, binary, big, empty and the failed save. The cancelled
    // load adds none, so indices 1 to 3 belong to the three bad files.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(shown[1].text.contains(QString::fromUtf8("コマンド入力支援ファイルではない")));
    EXPECT_TRUE(shown[2].text.contains(QString::fromUtf8("大きすぎる")));
    EXPECT_TRUE(shown[3].text.contains(QString::fromUtf8("コマンド（\\で始まる行）がない")));
}

// The whole list goes into the store and into files only when every command
// can go into the document; a row that cannot is named and nothing written.
TEST_F(SettingTest, ACommandTheDocumentCannotTakeIsNeitherStoredNorSaved)
{
    Settings s{{"\\a", "\\b"}, 0, 0, 0, 0, true};
    open(&s);
    // The é in this command is what the document cannot take. The expected message names the row
    // as the second one and quotes that character.
    const QString cafe = QString::fromUtf8("\\caf\u00e9");
    runDialog([&](TFormCmdAssistSetting& d) {
        d.ProgramDir = folder();
        d.SetCommands({"\\a", cafe});
        // Save stops at this warning. No file request is made, as the check below confirms.
        script().expectMessage({std::nullopt, QString::fromUtf8("コマンド入力支援"), MB_OK | MB_ICONEXCLAMATION, IDOK});
        d.BtnSave->click();
        // Pressing OK meets the same warning under the settings caption. The body's mrOk still
        // leaves the store as s.
        script().expectMessage(
            {std::nullopt, QString::fromUtf8("コマンド入力支援設定"), MB_OK | MB_ICONEXCLAMATION, IDOK});
        return int(mrOk);
    });
    const std::vector<ask::MessageRequest> shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const ask::MessageRequest& m : shown)
        EXPECT_TRUE(m.text.contains(QString::fromUtf8("2 番目の命令 ") + cafe + QString::fromUtf8("：\u00e9")))
            << m.text.toStdString();
    EXPECT_TRUE(script().fileRequests().empty()) << "refused before a file is asked for";
    EXPECT_EQ(cmdassist::readSettings(HKEY_CURRENT_USER_ROOT, apptest::kRoot), s);
    // Either no pop-up was created, or it still offers the stored list.
    EXPECT_TRUE(!popup() || popup()->Items() == s.commands) << "nothing installed";
}

TEST_F(SettingTest, MenuItemOpensTheDialog)
{
    TForm1& f = open();
    QAction* item = f.Item("MenuOptionCmdAssistSet");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8("コマンド入力支援設定(&B)..."));
    // The menu item and the dialog share help context 10100.
    EXPECT_EQ(f.HelpContextOf("MenuOptionCmdAssistSet"), 10100);
    script().onDialog([](QDialog& d) {
        EXPECT_NE(qobject_cast<TFormCmdAssistSetting*>(&d), nullptr);
        return int(mrCancel);
    });
    item->trigger();
    // Triggering the item opened exactly one dialog.
    EXPECT_EQ(script().dialogs().size(), 1u);
}

}  // namespace
