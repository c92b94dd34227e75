/*
 * Checks the text tools twice: first as plain functions over Shift_JIS byte strings, then as
 * main-window commands. The functions cover finding and replacing full-width blanks, turning tabs
 * into spaces, trimming trailing blanks and building line-number prefixes. In the command tests, a
 * dialog answer and the expected message box are scripted before the menu item is triggered,
 * because both open inside that call. Each command test then checks the text, the caret and the
 * undo history.
 */
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "core/undo/MultiUndo.h"
#include "core/tools/TextTools.h"
#include "tests/app/AppFixture.h"

namespace {

const std::string kZen = "\x81\x40";  // full-width blank
// kEq followed by "@" gives the bytes 81 81 40. Read one byte at a time from the second byte, that
// would look like a full-width blank, so kEq probes that blanks are only taken at character
// starts.
const std::string kEq = "\x81\x81";   // ＝: second byte 0x81
const std::string kA = "\x82\xA0";    // あ

TEST(TextToolsTest, FullWidthBlanksAreFoundOnlyAsWholeCharacters)
{
    // ＝ followed by "@" forms the bytes 81 81 40: no blank there.
    EXPECT_TRUE(texttools::fullWidthBlankPositions(kEq + "@").empty());
    // Positions are byte offsets: あ takes bytes 0 and 1, so the blanks sit at 2 and, after "a" at
    // 4, at 5.
    EXPECT_EQ(texttools::fullWidthBlankPositions(kA + kZen + "a" + kZen), (std::vector<int>{2, 5}));

    // item picks the replacement: 0 gives one space, 1 two spaces, 2 "\qquad " and 3 nothing; the
    // count is 2 for every kind, even when the blank is only removed.
    const struct {
        int item;
        std::string expected;
    } kinds[] = {{0, kA + " x "}, {1, kA + "  x  "}, {2, kA + "\\qquad x\\qquad "}, {3, kA + "x"}};
    for (const auto& k : kinds) {
        int count = 0;
        EXPECT_EQ(
            texttools::replaceFullWidthBlanks(kA + kZen + "x" + kZen, texttools::fullWidthReplacement(k.item), &count),
            k.expected)
            << k.item;
        EXPECT_EQ(count, 2);
    }
    int count = 0;
    // Adjacent blanks are each found on a character boundary, so three in a row give three
    // replacements.
    EXPECT_EQ(texttools::replaceFullWidthBlanks(kZen + kZen + kZen, "\\qquad ", &count), "\\qquad \\qquad \\qquad ");
    EXPECT_EQ(count, 3);
}

TEST(TextToolsTest, TabsTrailingBlanksAndNumbers)
{
    int count = 0;
    // With width 4, each of the three tabs becomes four spaces: 3 × 4 = 12.
    EXPECT_EQ(texttools::replaceTabs("\t\t\t", 4, &count), std::string(12, ' '));
    EXPECT_EQ(count, 3);
    // A tab after "a" still becomes the full width of 2 spaces, so tabs are not padded to a column
    // stop.
    EXPECT_EQ(texttools::replaceTabs("a\tb" + kA, 2, &count), "a  b" + kA);

    // Spaces, tabs and the control byte 0x01 at the end are all cut, leaving the 2 bytes of "ab".
    EXPECT_EQ(texttools::trimmedLength("ab \t\x01 "), 2);
    EXPECT_EQ(texttools::trimmedLength("ab" + kZen), 4);  // a full-width blank stays
    EXPECT_EQ(texttools::trimmedLength("   "), 0);

    EXPECT_EQ(texttools::digitCount(9), 1);
    EXPECT_EQ(texttools::digitCount(10), 2);
    // The number is right-aligned in the given width and followed by one space: 1 in width 2 gives
    // " 1 ".
    EXPECT_EQ(texttools::lineNumberPrefix(1, 2), " 1 ");
    EXPECT_EQ(texttools::lineNumberPrefix(10, 2), "10 ");
}

// Picks item `index` of the radio group named `group` in a dialog.
void pick(QDialog& dialog, const char* group, int index)
{
    auto* box = dialog.findChild<QGroupBox*>(group);
    // A failed ASSERT returns only from pick, and the caller's test goes on with the radio left
    // unchecked.
    ASSERT_NE(box, nullptr) << group;
    // index counts radios in the order findChildren returns them.
    const QList<QRadioButton*> radios = box->findChildren<QRadioButton*>();
    ASSERT_LT(index, radios.size());
    radios[index]->setChecked(true);
}

class TextToolsCommandTest : public apptest::AppTest {
protected:
    TForm1& open(const std::string& text) { return startOn(text); }
    static QString u(const char* text) { return QString::fromUtf8(text); }
};

TEST_F(TextToolsCommandTest, FullWidthBlankCommandReplacesThroughTheEditor)
{
    // The leading ＝@ checks that the command also skips the bytes 81 40 inside it, so only 2
    // blanks are reported.
    TForm1& f = open(kEq + "@" + kZen + "x" + kZen);
    script().onDialog([](QDialog& d) {
        pick(d, "rgKind", 2);
        return mrOk;
    });
    script().expectMessage(u("2個の全角空白を置換しました。"), u("全角空白置換"), MB_OK | MB_ICONINFORMATION, IDOK);
    f.MenuSearchZenSpaceClick();
    EXPECT_EQ(f.RichEdit->Text(), kEq + "@\\qquad x\\qquad ");
}

TEST_F(TextToolsCommandTest, TabCommandPutsTheCaretBack)
{
    TForm1& f = open("\t\t\tx");
    f.RichEdit->SetSelStart(3);
    script().onDialog([](QDialog& d) {
        EXPECT_EQ(d.findChild<QSpinBox*>("UpDown1")->value(), 4);
        return mrOk;
    });
    script().expectMessage(u("3個のタブを半角空白に置換しました。"), u("タブ→空白変換"), MB_OK | MB_ICONINFORMATION,
                           IDOK);
    f.MenuEditTabSpaceClick();
    EXPECT_EQ(f.RichEdit->Text(), std::string(12, ' ') + "x");
    // The caret stays at byte 3, the offset it had before, even though the three tabs before it
    // are now 12 spaces.
    EXPECT_EQ(f.RichEdit->SelStart(), 3);
    // One step of the history, back and forth.
    f.MenuEditUndoClick();
    EXPECT_EQ(f.RichEdit->Text(), "\t\t\tx");
    f.MenuEditRedoClick();
    EXPECT_EQ(f.RichEdit->Text(), std::string(12, ' ') + "x");
}

// A rewrite of the whole text that would pass the length limit is refused
// before anything changes, and the undo history is kept.
TEST_F(TextToolsCommandTest, RewritesPastTheLengthLimitChangeNothing)
{
    const std::string text = kZen + "\t" + kZen + "\t\r\nab";
    TForm1& f = open(text);
    // The limit leaves 5 bytes over the original text; after "x" is inserted, only 4 bytes of
    // growth remain for each command below.
    f.RichEdit->SetMaxLength(static_cast<int>(text.size()) + 5);
    f.RichEdit->Select(0, 0);
    f.InsertText("");
    f.RichEdit->Select(0, 0);
    f.InsertText("x");  // something to undo
    const std::string before = f.RichEdit->Text();
    const QString tail = u("文書の大きさが上限の %1 バイトを超えるので、実行しませんでした。").arg(text.size() + 5);

    script().onDialog([](QDialog& d) {
        // Each 2-byte blank becomes 7 bytes, so two blanks grow the text by 10, past the 4 that
        // remain.
        pick(d, "rgKind", 2);  // "\qquad " for each: 10 bytes more
        return mrOk;
    });
    script().expectMessage(u("置換すると") + tail, u("全角空白置換"), MB_OK | MB_ICONEXCLAMATION, IDOK);
    f.MenuSearchZenSpaceClick();

    script().onDialog([](QDialog& d) {
        // Width 5 turns each one-byte tab into 5 bytes, so two tabs grow the text by 8.
        d.findChild<QSpinBox*>("UpDown1")->setValue(5);  // 8 bytes more
        return mrOk;
    });
    script().expectMessage(u("置換すると") + tail, u("タブ→空白変換"), MB_OK | MB_ICONEXCLAMATION, IDOK);
    f.MenuEditTabSpaceClick();

    // Two lines get a one-digit prefix "1 " or "2 ", 2 bytes each, and the limit set next allows
    // only 3 more.
    f.RichEdit->Select(0, static_cast<int>(before.size()));  // two lines: 4 bytes more
    f.RichEdit->SetMaxLength(static_cast<int>(before.size()) + 3);
    script().expectMessage(
        u("行番号を付加すると") +
            u("文書の大きさが上限の %1 バイトを超えるので、実行しませんでした。").arg(before.size() + 3),
        u("行番号付加"), MB_OK | MB_ICONEXCLAMATION, IDOK);
    f.MenuEditLineNumClick();

    EXPECT_EQ(f.RichEdit->Text(), before);
    ASSERT_NE(f.UndoManager, nullptr);
    // The refused commands left the "x" step on the history, so it can still be undone.
    EXPECT_TRUE(f.UndoManager->CanUndo());
}

TEST_F(TextToolsCommandTest, TrailingBlanksGoFromTheChosenLines)
{
    const std::string text = "a \r\n" + kA + " \t\r\nc  \r\nd ";
    {
        TForm1& f = open(text);
        f.RichEdit->SetWordWrap(true);
        script().onDialog([](QDialog&) { return mrOk; });
        f.MenuEditEndSpaceCutClick();
        EXPECT_EQ(f.RichEdit->Text(), "a\r\n" + kA + "\r\nc\r\nd");
        f.MenuEditUndoClick();
        EXPECT_EQ(f.RichEdit->Text(), text);
    }
    {
        TForm1& f = open(text);
        f.RichEdit->Select(5, 8);  // from line 1 into line 2
        script().onDialog([](QDialog& d) {
            auto* box = d.findChild<QGroupBox*>("RadioGroup1");
            // With text selected, the dialog opens with its third choice checked, and OK keeps
            // that choice.
            EXPECT_TRUE(box->findChildren<QRadioButton*>()[2]->isChecked());
            return mrOk;
        });
        f.MenuEditEndSpaceCutClick();
        EXPECT_EQ(f.RichEdit->Text(), "a \r\n" + kA + "\r\nc\r\nd ");
    }
    {
        // A selection that ends at the start of a line leaves that line.
        TForm1& f = open(text);
        f.RichEdit->Select(0, f.RichEdit->LineIndex(2));
        script().onDialog([](QDialog&) { return mrOk; });
        f.MenuEditEndSpaceCutClick();
        EXPECT_EQ(f.RichEdit->Text(), "a\r\n" + kA + "\r\nc  \r\nd ");
    }
}

// The selected lines are numbered, a line the selection ends in front of
// is not; the numbers are one step of the history, and a command refused
// for want of a selection leaves the history as it was.
TEST_F(TextToolsCommandTest, LineNumbersLineUpAndLeaveTheLineTheSelectionEndsBefore)
{
    std::string text;
    for (int i = 0; i < 11; ++i) text += "L\r\n";
    TForm1& f = open(text);
    // Ten lines are numbered, so the prefixes are two digits wide.
    f.RichEdit->Select(0, f.RichEdit->LineIndex(10));  // ends at the start of line 11 (index 10)
    f.MenuEditLineNumClick();
    EXPECT_EQ(f.RichEdit->Line(0), " 1 L");
    EXPECT_EQ(f.RichEdit->Line(8), " 9 L");
    EXPECT_EQ(f.RichEdit->Line(9), "10 L");
    EXPECT_EQ(f.RichEdit->Line(10), "L");
    f.RichEdit->Select(0, f.RichEdit->LineIndex(2));
    f.MenuEditLineNumClick();
    EXPECT_EQ(f.RichEdit->Line(0), "1  1 L");
    EXPECT_EQ(f.RichEdit->Line(2), " 3 L");
    f.MenuEditUndoClick();
    EXPECT_EQ(f.RichEdit->Line(0), " 1 L");
    f.MenuEditUndoClick();
    EXPECT_EQ(f.RichEdit->Text(), text);

    TForm1& g = open("a\r\nb");
    // A zero-length selection makes InsertText a plain insertion, and afterwards nothing is
    // selected, so the line-number command below is refused.
    g.RichEdit->Select(1, 0);
    g.InsertText("x");
    script().expectMessage(u("行番号を付加したい範囲を選択してから、\r\nこのメニューを実行して下さい。"),
                           u("行番号付加"), MB_OK | MB_ICONINFORMATION, IDOK);
    g.MenuEditLineNumClick();
    EXPECT_EQ(g.RichEdit->Text(), "ax\r\nb");
    g.MenuEditUndoClick();
    EXPECT_EQ(g.RichEdit->Text(), "a\r\nb");
}

}  // namespace
