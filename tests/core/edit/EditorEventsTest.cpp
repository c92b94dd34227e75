#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QCheckBox>
#include <QLineEdit>

#include "core/search/SearchForms.h"
#include "forms/SearchToolForms.h"
#include "platform/Registry.h"
#include "tests/core/FormFixture.h"

using EditorEvents = FormFixture;

TEST_F(EditorEvents, RunsOfTypingAndDeletingAreOneStepEach)
{
    type("ab");
    key(Qt::Key_Return);
    type("cd");
    EXPECT_EQ(text(), "ab\r\ncd");
    EXPECT_EQ(form->StatusPanelText(0), " 2: 3");
    EXPECT_EQ(form->StatusPanelText(1), QStringLiteral("変更あり"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "ab");  // the break and what followed it
    EXPECT_EQ(undo(), "");
    EXPECT_EQ(redo(), "ab");
    EXPECT_EQ(undo(), "");  // undoes again what the redo reapplied
    EXPECT_EQ(redo(), "ab");
    EXPECT_EQ(redo(), "ab\r\ncd");
    EXPECT_FALSE(form->UndoManager->CanRedo());
    EXPECT_EQ(redo(), "ab\r\ncd");  // nothing past the newest entry

    load("\x93\xfa\x96\x7b\x8c\xea\r\nabc", 6);  // 日本語 / abc
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);  // the break
    key(Qt::Key_Delete);
    EXPECT_EQ(text(),
              "\x93\xfa"
              "bc");
    EXPECT_EQ(undo(), "\x93\xfa\x96\x7b\x8c\xea\r\nabc");
    EXPECT_FALSE(form->UndoManager->CanUndo());
}

TEST_F(EditorEvents, EnterReadsAutoIndentAndCtrlEnterIsABareBreak)
{
    TRegistry reg;
    reg.OpenKey(form->RegKey, true);
    reg.WriteBool("AutoIndent", false);
    load("  \\item a");
    key(Qt::Key_Return);
    EXPECT_EQ(text(), "  \\item a\r\n");

    reg.WriteBool("AutoIndent", true);
    reg.CloseKey();
    key(Qt::Key_Return, Qt::ControlModifier);
    key(Qt::Key_Insert);  // never into overwrite mode
    // A typed backslash would open the command-assist pop-up.
    form->InsertText("\\item x");
    key(Qt::Key_Return);
    EXPECT_EQ(text(), "  \\item a\r\n\r\n\\item x\r\n\\item ");
    EXPECT_EQ(ed->SelStart(), int(text().size()));
}

// Replacing a selection is one step: Undo never lands on the text without
// the selection, which the screen never showed.
TEST_F(EditorEvents, ReplacingASelectionIsOneStep)
{
    load("hello world");
    ed->Select(0, 5);
    form->InsertText("X\r\nY");
    EXPECT_EQ(text(), "X\r\nY world");
    EXPECT_EQ(ed->SelStart(), 4);
    EXPECT_TRUE(form->CaretNotAtLineStart());
    EXPECT_EQ(undo(), "hello world");
    EXPECT_EQ(redo(), "X\r\nY world");

    // Typed over a selection, and typing on: one step.
    load("abc");
    ed->Select(0, 1);
    type("xy");
    EXPECT_EQ(text(), "xybc");
    EXPECT_EQ(undo(), "abc");

    // A wrap of the selection.
    load("word");
    ed->Select(0, 4);
    form->Item("MenuFormatUnderline")->trigger();
    EXPECT_EQ(text(), "\\underline{word}");
    EXPECT_EQ(undo(), "word");
    EXPECT_EQ(redo(), "\\underline{word}");

    // At the length limit nothing is deleted for an insertion that cannot follow.
    load("hello world");
    ed->SetMaxLength(12);
    ed->Select(0, 1);
    form->InsertText("long text");
    EXPECT_EQ(text(), "hello world");
    ed->SetMaxLength(512000);

    // A selection made before the history was reset (a jump to a line).
    load("line1\r\nline2\r\nline3");
    ed->Select(7, 5);
    form->UndoManager->Reset();
    type("Z");
    EXPECT_EQ(undo(), "line1\r\nline2\r\nline3");
}

// Typing merges only with typing: a command, a paste, a cut, a Replace All
// and a change of a stray byte are each a step of their own, and a command
// that says it changed something is a step even where the text came out the
// same.
TEST_F(EditorEvents, EachCommandIsAStepOfItsOwn)
{
    const auto replaceAll = [&](const char* find, const char* by) {
        form->MenuSearchReplaceClick();
        FormReplace->ui.EditFind->setText(find);
        FormReplace->ui.EditReplace->setText(by);
        script().expectMessage(QString::fromUtf8("1 個置換しました。"), QString::fromUtf8("置換"),
                               MB_OK | MB_ICONINFORMATION, IDOK);
        FormReplace->BtnReplaceAllClick();
        FormReplace->hide();
        ed->setFocus();
    };
    load("abc", 0);
    replaceAll("b", "X");
    ed->Select(2, 0);
    type("y");
    EXPECT_EQ(text(), "aXyc");
    EXPECT_EQ(undo(), "aXc");
    EXPECT_EQ(undo(), "abc");

    load("abc");
    type("z");
    ed->Select(0, 0);
    replaceAll("b", "b");
    EXPECT_EQ(undo(), "abcz");
    EXPECT_EQ(undo(), "abc");

    // Delete beside a stray byte changes the stray byte too.
    load("\x81 a", 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "?a");
    type("x");
    EXPECT_EQ(undo(), "?a");
    EXPECT_EQ(undo(), "\x81 a");

    QGuiApplication::clipboard()->setText("P");
    load("ab");
    key(Qt::Key_Return);
    form->MenuEditPasteClick();
    EXPECT_EQ(text(), "ab\r\nP");
    EXPECT_EQ(undo(), "ab\r\n");
    load("ab");
    type("c");
    form->MenuEditPasteClick();
    EXPECT_EQ(undo(), "abc");
    EXPECT_EQ(undo(), "ab");

    load("abcdef");
    ed->Select(1, 1);
    key(Qt::Key_X, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "adef");
    EXPECT_EQ(undo(), "acdef");
    EXPECT_EQ(undo(), "abcdef");
    EXPECT_EQ(script().pending(), 0);
}

TEST_F(EditorEvents, InputMethodCommitIsOneStepAndBlanksGoInAfresh)
{
    int changes = 0;
    auto handler = ed->OnChange;
    ed->OnChange = [&] { ++changes, handler(); };
    load("ab", 1);
    changes = 0;
    commitIme("\x93\xfa\x96\x7b");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(undo(), "ab");

    changes = 0;
    commitIme("\x93\xfa\x81\x40\x96\x7b");  // 日　本: inserted again for the blank's mark
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(text(),
              "a\x93\xfa\x81\x40\x96\x7b"
              "b");
    EXPECT_EQ(ed->SelStart(), 7);
    EXPECT_EQ(undo(), "ab");
    EXPECT_FALSE(form->UndoManager->CanUndo());
}

TEST_F(EditorEvents, BusyKeepsInputOutAndItsSelectionChangesAreCaughtUp)
{
    load("abcdefgh");
    ed->Select(2, 3);
    form->Busy = true;
    type("x");
    key(Qt::Key_Backspace);
    commitIme("\x93\xfa");
    form->MenuEditPasteClick();
    form->MenuEditDeleteClick();
    ed->Select(8, 0);  // as recolouring puts the caret back
    form->Busy = false;
    EXPECT_EQ(text(), "abcdefgh");
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(form->UndoManager->Queue().top, 1);
    EXPECT_EQ(undo(), "abcdefgh");
}

TEST_F(EditorEvents, CutAndPasteKeepCodesButNotInvalidBytes)
{
    // A stray lead byte before an NEC-selected IBM code, then NEC row 13.
    load("\xee\xed\x40\x87\x90|");
    form->AutoColor = false;
    ed->Select(0, 5);
    form->MenuEditCutClick();
    EXPECT_EQ(text(), "|");
    ed->Select(1, 0);
    form->MenuEditPasteClick();
    EXPECT_EQ(text(), "|?\xed\x40\x87\x90");
    ed->Select(1, 5);
    form->MenuEditCopyClick();
    ed->Select(0, 0);
    form->MenuEditPasteClick();
    EXPECT_EQ(text(), "?\xed\x40\x87\x90|?\xed\x40\x87\x90");
    EXPECT_EQ(undo(), "|?\xed\x40\x87\x90");
}

TEST_F(EditorEvents, ClipboardCommandsAndTheirMenus)
{
    load("\x93\xfa\x96\x7b abc");
    form->AutoColor = false;
    QGuiApplication::clipboard()->clear();
    form->MenuEditClick();
    form->PopupMenu1Popup();
    EXPECT_FALSE(form->Item("MenuEditUndo")->isEnabled());
    EXPECT_FALSE(form->Item("PopupUndo")->isEnabled());
    EXPECT_FALSE(form->Item("MenuEditCut")->isEnabled());
    EXPECT_FALSE(form->Item("PopupPaste")->isEnabled());

    ed->Select(0, 4);
    form->MenuEditCopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("日本"));
    form->MenuEditCutClick();
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny〜"));
    ed->Select(int(text().size()), 0);
    form->MenuEditPasteClick();
    EXPECT_EQ(text(), " abcx\r\ny\x81\x60");
    EXPECT_EQ(ed->SelStart(), int(text().size()));

    ed->Select(0, 1);
    form->MenuEditClick();
    form->PopupMenu1Popup();
    EXPECT_TRUE(form->Item("MenuEditUndo")->isEnabled());
    EXPECT_TRUE(form->Item("PopupUndo")->isEnabled());  // the recorder's, not the control's
    EXPECT_FALSE(form->Item("MenuEditRedo")->isEnabled());
    EXPECT_TRUE(form->Item("PopupDelete")->isEnabled());
    EXPECT_TRUE(form->Item("MenuEditPaste")->isEnabled());
    EXPECT_EQ(undo(), " abc");
    EXPECT_EQ(undo(), "\x93\xfa\x96\x7b abc");
    form->MenuEditClick();
    EXPECT_TRUE(form->Item("MenuEditRedo")->isEnabled());
}

TEST_F(EditorEvents, FontDialogWritesTheSettingsAndKeepsTheHistoryInStep)
{
    load("abcdef");
    type("g");
    ed->Select(1, 2);
    form->AutoColor = true;
    ask::setFontAnswerer([](const QFont&) { return ask::FontAnswer{true, QFont("IPAexGothic", 15)}; });
    form->MenuOptionFontClick();
    ask::setFontAnswerer({});
    EXPECT_FALSE(form->Busy);
    EXPECT_EQ(ed->font().pointSize(), 15);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(form->RegKey, false));
    EXPECT_EQ(reg.ReadInteger("FontSize"), 15);
    EXPECT_EQ(reg.ReadString("FontName"), ed->font().family());
    EXPECT_FALSE(reg.ReadBool("FontStyleBold"));
    reg.CloseKey();
    // The selection collapsed to the caret while the recorder was not told.
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "bcdefg");
    EXPECT_EQ(undo(), "abcdefg");
    EXPECT_EQ(undo(), "abcdef");
}

TEST_F(EditorEvents, DropsMoveOrCopy)
{
    load("abc def ghi");
    ed->Select(0, 3);
    dropSelection(8, false);  // before "ghi"
    EXPECT_EQ(text(), " def abcghi");
    EXPECT_EQ(undo(), "abc def ghi");

    ed->Select(0, 3);
    dropSelection(11, true);
    EXPECT_EQ(text(), "abc def ghiabc");
    ASSERT_EQ(form->UndoManager->Queue().top, 1);
    EXPECT_EQ(form->UndoManager->Queue().Entry(1)->mode, UndoQueue::ModeAdd);
    // What is typed right behind a drop is a step of its own.
    ed->Select(14, 0);
    type("x");
    EXPECT_EQ(undo(), "abc def ghiabc");
    EXPECT_EQ(undo(), "abc def ghi");
}

TEST_F(EditorEvents, EveryInsertionTheLimitRefusesIsSaidInTheStatusBar)
{
    const QString said =
        QStringLiteral("入力すると文書の大きさが上限の 512000 バイトを超えるので、実行しませんでした。");
    std::string full;
    while (full.size() + 12 <= 511999) full += "0123456789\r\n";
    full.append(511999 - full.size(), 'a');
    load(full);
    type("b");  // the last byte that fits
    full += "b";
    ASSERT_EQ(text(), full);
    EXPECT_EQ(form->StatusPanelText(3), "");

    QGuiApplication::clipboard()->setText("pasted");
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"key", [&] { type("c"); }},
        {"Enter", [&] { key(Qt::Key_Return); }},
        {"input method", [&] { commitIme("\x93\xfa"); }},
        {"paste", [&] { form->MenuEditPasteClick(); }},
        {"menu command", [&] { form->Item("MenuFormatFbox")->trigger(); }},
        {"drop copying a selection",
         [&] {
             ed->Select(0, 3);
             dropSelection(100, true);
         }},
    };
    for (const auto& [name, act] : roads) {
        SCOPED_TRACE(name);
        form->SetStatusPanel(3, "");
        ed->Select(10, 0);
        act();
        EXPECT_EQ(text(), full);
        EXPECT_EQ(form->StatusPanelText(3), said);
    }

    // Copied text carrying an invalid byte, refused: the refusal is what the
    // user reads, not that the byte became "?".
    auto* copied = new QMimeData;
    copied->setData("application/x-quillmark-cp932", QByteArray("x\x81 y"));
    copied->setText("x y");
    QGuiApplication::clipboard()->setMimeData(copied);
    form->SetStatusPanel(3, "");
    form->MenuEditPasteClick();
    EXPECT_EQ(text(), full);
    EXPECT_EQ(form->StatusPanelText(3), said);
}

// The "?" notice tells what went in: a copy refused at the size limit tells
// none, and the next real change of a stray byte is told.
TEST_F(EditorEvents, StrayNoticeIsGivenOnlyForWhatWentIn)
{
    const QString told = QString::fromUtf8("不正なバイト 1 個を「?」に置き換えました。");
    load("\x81 \x40\x80x", 0);
    ed->SetMaxLength(6);
    ed->Select(3, 2);
    dropSelection(1, true);
    EXPECT_EQ(text(), "\x81 \x40\x80x");
    EXPECT_NE(form->StatusPanelText(3), told);
    ASSERT_EQ(ed->SelStart(), 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "?\x40\x80x");
    EXPECT_EQ(form->StatusPanelText(3), told);
    ed->SetMaxLength(512000);
}
