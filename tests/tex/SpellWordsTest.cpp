/*
 * Tests the spell-check word scanner, the forms it looks words up by, a word list loaded from a
 * file, and the built-in check run through the editor window. wordsOf collects each span nextWord
 * returns, starting every search where the last word ended, until a span of length zero. The list
 * test writes a CR LF file into a temporary folder and loads it. The check test queues one dialog
 * handler per dialog to be shown, in order, and then checks the text, the undo history and the
 * message for a replacement that is refused.
 */
#include <QComboBox>
#include <QLineEdit>

#include "tests/app/AppFixture.h"
#include "tests/support/EditorTestUtil.h"
#include "tex/SpellDialog.h"
#include "tex/SpellWords.h"

namespace {

// Spans never overlap because each search starts at s.start + s.length: in "abc e" the first span
// is (0, 3) and the next search begins at 3 and finds "e".
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    for (spell::WordSpan s = spell::nextWord(text, 0); s.length; s = spell::nextWord(text, s.start + s.length))
        words.push_back(text.substr(size_t(s.start), size_t(s.length)));
    return words;
}

}  // namespace

TEST(SpellWords, ScannerStepsOverDoubleByteCharactersAndDigits)
{
    // "表" is 95 5C: its trail byte is a backslash that must not start a word.
    EXPECT_EQ(wordsOf("\\section*{Cat's 2nd} \x95\x5C"
                      "abc e-mail @x 'tis"),
              (std::vector<std::string>{"\\section*", "Cat's", "nd", "abc", "e", "mail", "@x", "'tis"}));
    // Digits never start a word, so "123 " gives a zero-length span at once, just as "2nd" above
    // gives only "nd".
    EXPECT_EQ(spell::nextWord("123 ", 0).length, 0);
}

TEST(SpellWords, LookupForms)
{
    struct Case {
        const char* word;
        const char* form;
    } cases[] = {
        {"\\section", ""}, {"make@title", ""}, {"it''s", ""},      {"Cat's", "Cat"},
        {"dogs'", "dogs"}, {"'tis", "'tis"},   {"plain", "plain"}, {"s'", "s"},
    };
    // An empty form means the word is not looked up at all (a command, an "@" inside, a doubled
    // quote). A trailing "'s" or "'" is dropped, while a leading quote is kept.
    for (const Case& c : cases) EXPECT_EQ(spell::lookupForm(c.word), c.form) << c.word;
}

TEST(SpellWords, ListIgnoresCaseAndOffersOneByteNeighbours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.QWD");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("cat\r\nCot\r\ndog\r\ncats\r\na\r\n");
    f.close();
    spell::WordList list;
    ASSERT_TRUE(list.load(path));
    // The count includes the one-letter "a". contains ignores case, but "ca" is no match because
    // it is only a prefix of "cat".
    EXPECT_EQ(list.size(), 5);
    EXPECT_TRUE(list.contains("CAT"));
    EXPECT_FALSE(list.contains("ca"));
    // Neighbours are counted byte by byte with case: "Cot" differs from "cxt" in both the "C" and
    // the "o", so only "cat" is offered. "b" gets none even though the list holds "a".
    EXPECT_EQ(list.candidates("cxt"), (std::vector<std::string>{"cat"}));
    EXPECT_EQ(list.candidates("Cat"), (std::vector<std::string>{"cat", "Cot"}));
    EXPECT_TRUE(list.candidates("b").empty());
    // A missing file makes load fail.
    EXPECT_FALSE(list.load(dir.filePath("missing.QWD")));
}

class BuiltInCheckTest : public apptest::AppTest {};

TEST_F(BuiltInCheckTest, ReplaceIgnoreAndCancel)
{
    TForm1& f = start();
    f.RichEdit->SetText("teh dox \\emph{teh} zzz cat\r\n");
    spell::WordList list;
    list.setWords({"the", "dog", "cat", "emph"});
    std::vector<QString> shown;
    // The handlers answer the dialogs in the order they were queued: this one replaces the first
    // "teh".
    script().onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFormSpellCheck2&>(d);
        shown.push_back(dialog.ui.Edit1->text());
        dialog.ui.ComboBox1->setEditText("the");
        return int(TFormSpellCheck2::Replace);
    });
    script().onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFormSpellCheck2&>(d);
        shown.push_back(dialog.ui.Edit1->text());
        EXPECT_EQ(f.RichEdit->SelText(), "dox");
        // "dog" is the only listed word of the same length that differs from "dox" in one byte.
        EXPECT_EQ(dialog.ui.ComboBox1->currentText(), "dog");  // the one candidate
        return int(TFormSpellCheck2::Ignore);
    });
    script().onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFormSpellCheck2&>(d);
        shown.push_back(dialog.ui.Edit1->text());
        // "the" differs from "teh" in two bytes, so the box falls back to the word itself. This
        // "teh" is the one inside \emph, whose command name is skipped.
        EXPECT_EQ(dialog.ui.ComboBox1->currentText(), "teh");  // no candidate: the word itself
        return int(mrCancel);
    });
    runBuiltInCheck(f, list);
    EXPECT_EQ(shown, (std::vector<QString>{"teh", "dox", "teh"}));
    // Cancel ends the check, so the second "teh", "zzz" and "cat" stay as they were.
    EXPECT_EQ(f.RichEdit->Text(), "the dox \\emph{teh} zzz cat\r\n");

    // The check is one step of the history of its own: typing right after
    // a replaced word is taken back first, then every replacement at once.
    f.RichEdit->SetText("teh dox teh\r\n");
    // The history starts empty here, so the two undos below reach exactly the typing and then the
    // check.
    f.UndoManager->Reset();
    auto replaceByThe = [](QDialog& d) {
        dynamic_cast<TFormSpellCheck2&>(d).ui.ComboBox1->setEditText("the");
        return int(TFormSpellCheck2::Replace);
    };
    script().onDialog(replaceByThe);
    script().onDialog([&](QDialog&) { return int(TFormSpellCheck2::Ignore); });
    script().onDialog(replaceByThe);
    runBuiltInCheck(f, list);
    EXPECT_EQ(f.RichEdit->Text(), "the dox the\r\n");
    f.RichEdit->setFocus();
    // Offset 11 is just after the second "the" in "the dox the".
    f.RichEdit->Select(11, 0);
    f.UndoManager->SyncSelection();
    edtest::typeText(f.RichEdit, "x");
    EXPECT_EQ(f.RichEdit->Text(), "the dox thex\r\n");
    f.MenuEditUndoClick();
    EXPECT_EQ(f.RichEdit->Text(), "the dox the\r\n");
    f.MenuEditUndoClick();
    EXPECT_EQ(f.RichEdit->Text(), "teh dox teh\r\n");
    f.MenuEditRedoClick();
    EXPECT_EQ(f.RichEdit->Text(), "the dox the\r\n");

    // A replacement the document cannot take is refused, naming it, and the
    // check goes on with the next word.
    f.RichEdit->SetText("teh dox\r\n");
    script().onDialog([&](QDialog& d) {
        // Replacing with "thé" is refused, and the message must name "é".
        dynamic_cast<TFormSpellCheck2&>(d).ui.ComboBox1->setEditText(QString::fromUtf8("th\u00e9"));
        return int(TFormSpellCheck2::Replace);
    });
    script().expectMessage({std::nullopt, std::nullopt, MB_OK | MB_ICONEXCLAMATION, IDOK});
    script().onDialog([&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TFormSpellCheck2&>(d).ui.Edit1->text(), "dox");
        return int(mrCancel);
    });
    runBuiltInCheck(f, list);
    // The refused replacement leaves the text as it was, and the check went on to "dox".
    EXPECT_EQ(f.RichEdit->Text(), "teh dox\r\n");
    ASSERT_FALSE(script().messages().empty());
    EXPECT_TRUE(script().messages().back().text.contains(QString::fromUtf8("：\u00e9")));
}
