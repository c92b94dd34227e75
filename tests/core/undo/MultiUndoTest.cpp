/*
 * Runs MultiUndo against FakeUndoEditor. The fake stands in for key presses, drops and changes no
 * key explains, and the undo manager records them. Each test edits through the fake, then walks
 * Undo and Redo while checking the text and the queue entries.
 */
#include <gtest/gtest.h>

#include "core/undo/MultiUndo.h"
#include "tests/core/undo/FakeUndoEditor.h"

namespace {

class MultiUndoTest : public ::testing::Test {
protected:
    FakeUndoEditor ed;
    MultiUndo mu{&ed};

    void load(const std::string& text, int caret = -1)
    {
        // The editor is detached while its text is set, so loading is not recorded; it is then
        // reattached and the history emptied. A caret of -1 means the end of the text.
        ed.undo = nullptr;
        ed.text = text;
        ed.selStart = caret < 0 ? int(text.size()) : caret;
        ed.selLength = 0;
        ed.undo = &mu;
        mu.Reset();
    }
    void SetUp() override { load(""); }
    std::string undo()
    {
        mu.Undo();
        return ed.text;
    }
    void undoAll()
    {
        for (int guard = 0; mu.CanUndo() && guard < 1000; ++guard) mu.Undo();
    }
};

}  // namespace

TEST_F(MultiUndoTest, OnlyTheNewest256EditsCanBeUndone)
{
    for (int i = 0; i < 300; ++i) {
        ed.Select(0, 0);
        ed.type("x");
    }
    int undone = 0;
    for (; mu.CanUndo() && undone < 1000; ++undone) mu.Undo();
    // 300 edits, but only 256 can be undone, so 300 - 256 = 44 x's stay.
    EXPECT_EQ(undone, 256);
    EXPECT_EQ(ed.text, std::string(44, 'x'));
    // Undo on an empty history returns (0, 0) and leaves the text as it is.
    EXPECT_EQ(mu.Undo(), std::make_pair(0, 0));
    EXPECT_EQ(ed.text, std::string(44, 'x'));
}

TEST_F(MultiUndoTest, ChangesNoKeyExplainsAreRecordedAsTheyHappened)
{
    load("hello world");
    ed.type("!");
    ed.replaceSilently(0, 6, "", 0);
    EXPECT_EQ(ed.text, "world!");
    EXPECT_EQ(undo(), "hello world!");
    EXPECT_EQ(undo(), "hello world");

    // The last key was Delete, but the deletion happened away from the caret.
    load("abcdef", 0);
    ed.del();
    // The Delete took "a" at the caret; erasing "e" from "bcdef" through changed() is recorded as
    // its own entry and undone first.
    ed.text.erase(3, 1);
    ed.changed();
    EXPECT_EQ(undo(), "bcdef");
    EXPECT_EQ(undo(), "abcdef");

    // A selection reported before a click elsewhere is not the Delete's.
    load("0123456789");
    ed.Select(0, 5);
    ed.Select(8, 0);
    ed.del();
    ASSERT_EQ(mu.Queue().top, 1);
    // The entry starts at 8, the later selection, not at the earlier 0..5 selection.
    EXPECT_EQ(mu.Queue().Entry(1)->start, 8);
    EXPECT_EQ(undo(), "0123456789");
}

TEST_F(MultiUndoTest, UnexplainedChangeAfterUndoIsNotUndoneTwice)
{
    ed.type("ab");
    ed.key(VK_RETURN);
    ed.SetSelText("\r\n");
    ed.type("cd");
    EXPECT_EQ(undo(), "ab");
    ed.replaceSilently(0, 1, "", 0);
    // The silent removal of "a" after the Undo is undone on its own, and the undone "\r\ncd" does
    // not come back.
    EXPECT_EQ(undo(), "ab");
    EXPECT_EQ(undo(), "");
    EXPECT_EQ(mu.Undo(), std::make_pair(0, 0));
    EXPECT_EQ(ed.text, "");
}

TEST_F(MultiUndoTest, DropMovesAndCtrlDropCopies)
{
    load("abc def");
    ed.Select(0, 3);
    ed.drop(4, false);
    // The move takes "abc" out and puts it at offset 4 of the original text, and the whole move is
    // one entry.
    EXPECT_EQ(ed.text, " defabc");
    EXPECT_EQ(mu.Queue().top, 1);
    EXPECT_EQ(undo(), "abc def");

    load("abc def");
    ed.Select(0, 3);
    ed.drop(4, true);
    EXPECT_EQ(ed.text, "abc abcdef");
    ASSERT_EQ(mu.Queue().top, 1);
    EXPECT_EQ(mu.Queue().Entry(1)->mode, UndoQueue::ModeAdd);
    EXPECT_EQ(undo(), "abc def");
}

TEST_F(MultiUndoTest, RefusedReplayLeavesTheWalkWhereItWas)
{
    load("abcdef");
    ed.backspace();
    ed.backspace();
    ed.backspace();
    ed.maxLength = 4;
    // The three backspaces form one entry that would restore 3 bytes and make the text 6 long,
    // past 4, so it is refused with (0, 0) and the entry stays to undo.
    EXPECT_EQ(mu.Undo(), std::make_pair(0, 0));
    EXPECT_EQ(ed.text, "abc");
    EXPECT_TRUE(mu.CanUndo());
    ed.maxLength = 512000;
    EXPECT_EQ(undo(), "abcdef");
}

TEST_F(MultiUndoTest, RecordedDifferenceNeverSplitsADoubleByteCharacter)
{
    load("\x82\xa0\x82\xa2");                 // あい
    ed.replaceSilently(0, 2, "\x82\xa2", 2);  // あ -> い: only the trail byte differs
    // Only the second byte of あ and い differs, yet every entry starts at 0, the lead byte.
    for (int k = 1; k <= mu.Queue().top; ++k) EXPECT_EQ(mu.Queue().Entry(k)->start, 0);
    undoAll();
    EXPECT_EQ(ed.text, "\x82\xa0\x82\xa2");
}

// A command's edits, however many and wherever they fall, are one entry that
// merges with nothing; typing merges only with typing.
TEST_F(MultiUndoTest, ACommandIsOneEntryAndTypingMergesOnlyWithTyping)
{
    load("abcdef");
    ed.type("x");
    {
        UndoStep outer(&mu);
        ed.Select(1, 1);
        ed.SetSelText("B");
        {
            UndoStep inner(&mu);
            ed.Select(5, 0);
            ed.SetSelText("\r\n");
        }
        ed.Select(0, 0);
        ed.SetSelText("<");
        ed.replaceSilently(3, 0, "!", 0);
    }
    // Every change inside outer, the nested step and the silent insert included, makes one entry
    // between typing "x" and typing "y".
    EXPECT_EQ(ed.text, "<aB!cde\r\nfx");
    ed.Select(int(ed.text.size()), 0);
    ed.type("y");
    EXPECT_EQ(undo(), "<aB!cde\r\nfx");
    EXPECT_EQ(undo(), "abcdefx");
    EXPECT_EQ(undo(), "abcdef");
    mu.Redo();
    EXPECT_EQ(ed.text, "abcdefx");
    mu.Redo();
    EXPECT_EQ(ed.text, "<aB!cde\r\nfx");

    // A step that changes nothing is no entry.
    load("abc");
    ed.type("d");
    { UndoStep nothing(&mu); }
    EXPECT_EQ(undo(), "abc");

    // A change no key explains stands alone; so does a drop.
    load("abc");
    ed.type("d");
    ed.replaceSilently(0, 1, "Z", 1);
    ed.type("e");
    EXPECT_EQ(ed.text, "Zebcd");
    // The typed "e" does not merge with the earlier "d" across the silent "Z".
    EXPECT_EQ(undo(), "Zbcd");
    EXPECT_EQ(undo(), "abcd");
    load("abc");
    ed.Select(0, 1);
    ed.drop(3, true);
    ed.Select(4, 0);
    ed.type("e");
    // Only the typed "e" is undone; it did not merge with the copied "a" from the drop.
    EXPECT_EQ(undo(), "abca");
}
