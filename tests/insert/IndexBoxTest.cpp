/*
 * Tests the index, box, \verb and hypertext insertions. The pure string builders of indexbox are
 * checked on their own, and the menu commands are checked as a user drives them. Each fixture test
 * sets the editor text with a caret and an optional selection, triggers a command by its action
 * name, then compares the resulting text. Where a command opens a dialog or a message, a
 * ScriptedAsk made beforehand answers it by filling fields and returning mrOk or mrCancel.
 * Japanese text goes through sjis, so byte-level checks see CP932, whose trail bytes can be a
 * backslash, a brace or a bar.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "app/Form1.h"
#include "insert/IndexBoxBuilder.h"
#include "insert/IndexBoxDialogs.h"
#include "insert/InsertCommands.h"
#include "insert/LastUsed.h"
#include "platform/Cp932.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/RealTeX.h"
#include "tests/support/ScriptedAsk.h"

namespace {

using testsupport::sjis;

struct IndexBoxFixture : testsupport::CommandFixture {
    // Each test starts with the commands from insert::buildIndexBoxCommands built under the name
    // MenuTexSakuin.
    IndexBoxFixture() { build("MenuTexSakuin", &insert::buildIndexBoxCommands); }
};

}  // namespace

TEST(IndexBoxBuilder, NestedEntryParts)
{
    using indexbox::NestedEntry;
    struct Case {
        NestedEntry entry;
        const char* expected;
    } cases[] = {
        {{"p", "", "", "", "c", ""}, "\\index{p!c}"},  {{"p", "P", "q", "Q", "c", "C"}, "\\index{P@p!Q@q!C@c}"},
        {{"p", "", "", "Q", "c", ""}, "\\index{p!c}"},  // reading without its word
        {{"", "P", "q", "", "c", ""}, "\\index{q!c}"}, {{"", "", "", "", "", ""}, "\\index{}"},
    };
    // Each level is a word then its reading; with both, the reading comes first, joined by @ (p, P
    // gives P@p). A reading without its word, or a level with no word, drops out, so
    // {"",P,q,"",c,""} gives q!c, and all empty still gives an empty \index{}.
    for (const Case& c : cases) EXPECT_EQ(indexbox::nestedIndexEntry("", c.entry), c.expected);
    // The first argument stays in front of the entry, and an empty reading leaves the bare word:
    // (w,w,r) gives w\index{r@w}, and ("",w,"") gives \index{w}.
    EXPECT_EQ(indexbox::indexEntry("w", "w", "r"), "w\\index{r@w}");
    EXPECT_EQ(indexbox::indexEntry("", "w", ""), "\\index{w}");
}

TEST(IndexBoxBuilder, AnchorScan)
{
    const std::string hyou = sjis("表");  // its second byte is a backslash
    // \NAME counts as well, but the backslash that is 表's trail byte does not start a \name, so x
    // is skipped.
    const std::string text = "\\name{a}{A} \\NAME{b}{B}" + hyou + "name{x} \\name{c}";
    EXPECT_EQ(indexbox::anchorNames(text), (std::vector<std::string>{"a", "b", "c"}));
    // A missing brace ends the scan; so does an over-long name.
    EXPECT_EQ(indexbox::anchorNames("\\name{a} \\name{b"), (std::vector<std::string>{"a"}));
    // A name of 255 bytes is kept and the scan goes on to z; at 256 bytes the scan yields no names
    // at all, z included.
    EXPECT_EQ(indexbox::anchorNames("\\name{" + std::string(255, 'n') + "} \\name{z}").size(), 2u);
    EXPECT_EQ(indexbox::anchorNames("\\name{" + std::string(256, 'n') + "} \\name{z}").size(), 0u);
    // Brace bytes inside double-byte characters are no braces: マ is 83 7D,
    // ボ is 83 7B.
    const std::string theme = sjis("テーマ"), bo = sjis("ボ");
    // マ's trail byte does not close the first name, and after ボ the {x} is still read as a name.
    EXPECT_EQ(indexbox::anchorNames("\\name{" + theme + "}{t} \\name" + bo + "{x}"),
              (std::vector<std::string>{theme, "x"}));
    // Braces nest, so the name runs to the matching close and keeps {b} inside.
    EXPECT_EQ(indexbox::anchorNames("\\name{a{b}c}"), (std::vector<std::string>{"a{b}c"}));
    // A \name after % is skipped; scanning picks up again on the next line.
    EXPECT_EQ(indexbox::anchorNames("%\\name{old}{x}\r\n\\name{a}{A}"), (std::vector<std::string>{"a"}));
}

TEST_F(IndexBoxFixture, FixedTextsBoxAndVerb)
{
    setText("ab", 1);
    trigger("MenuTexPreIndex");
    // With the caret after a, the inserted block both starts and ends with CRLF.
    EXPECT_EQ(text(), "a\r\n\\usepackage{makeidx}\r\n\\makeindex\r\nb");
    setText("", 0);
    trigger("MenuTexPrtIdx");
    EXPECT_EQ(text(), "\\printindex\r\n");

    setText("xy", 1);
    trigger("PopupVerb");
    EXPECT_EQ(text(), "x\\verb||y");
    // The caret lands between the empty bars: x is 1 byte and \verb is 5 more, so 6, and the first
    // bar brings it to 7.
    EXPECT_EQ(caret(), 7);
    setText("xwy", 1, 1);
    trigger("MenuFormatFbox");
    EXPECT_EQ(text(), "x\\fbox{w}y");
    setText("xwy", 1, 1);
    trigger("MenuFormatVerbVerb");
    EXPECT_EQ(text(), "x\\verb|w|y");
}

TEST_F(IndexBoxFixture, VerbTakesADelimiterTheSelectionDoesNotHold)
{
    const std::string hyphen = sjis("－");  // 81 7C: its second byte is "|"
    ASSERT_EQ(hyphen[1], '|');
    struct Case {
        std::string selection, result;
    } cases[] = {
        {"a|b", "\\verb+a|b+"},
        {"a|b+c!", "\\verb/a|b+c!/"},
        {"x" + hyphen + "y", "\\verb|x" + hyphen + "y|"},
    };
    // The delimiter is the first mark in the order | + ! / ... that the selection lacks: a|b+c!
    // holds |, + and !, so / is used. The bar inside － is a trail byte and does not count.
    for (const Case& c : cases) {
        setText(c.selection, 0, int(c.selection.size()));
        trigger("MenuFormatVerbVerb");
        EXPECT_EQ(text(), c.result) << c.selection;
    }
    // Every mark taken: nothing changes, and the user is told.
    const std::string all = "|+!/=\":;@#^~-.,?'`<>()[]";
    setText("a" + all, 1, int(all.size()));
    testsupport::ScriptedAsk ask;
    // Only the caption and the button style are checked; the message text is left open.
    ask.expectMessage({std::nullopt, "\\verb", MB_OK | MB_ICONEXCLAMATION, IDOK});
    trigger("MenuFormatVerbVerb");
    EXPECT_EQ(text(), "a" + all);
}

TEST_F(IndexBoxFixture, VerbOverALineBreakIsRefusedAsTeXRefusesIt)
{
    const std::string wrapped = "\\verb|ab\r\ncd|";
    const std::string oneLine = "\\verb|ab|";
    // The pLaTeX cross-check runs only where it is installed; the refusal checks below always run.
    if (realtex::installed({"/usr/bin/platex"})) {
        auto document = [](const std::string& body) {
            return "\\documentclass{jarticle}\r\n\\begin{document}\r\n" + body + "\r\n\\end{document}\r\n";
        };
        // pLaTeX itself rejects a \verb broken by a line end, while the one-line form that the
        // command makes compiles cleanly of errors.
        EXPECT_NE(realtex::platexErrors(document(wrapped)).find("\\verb ended by end of line"), std::string::npos);
        setText("xaby", 1, 2);
        trigger("MenuFormatVerbVerb");
        ASSERT_EQ(text(), "x" + oneLine + "y");
        EXPECT_EQ(realtex::platexErrors(document(text())), "");
    }
    // A CRLF anywhere in the selection, whether in the middle, at the end or at the start, refuses
    // the \verb and leaves the text unchanged.
    for (const std::string& selection : {std::string("ab\r\ncd"), std::string("ab\r\n"), std::string("\r\na")}) {
        setText("x" + selection + "y", 1, int(selection.size()));
        testsupport::ScriptedAsk ask;
        ask.expectMessage({QString::fromUtf8("選択範囲に改行が含まれているため、\\verb を作成できませんでした。\r\n"
                                             "verbatim 環境を使うか、選択範囲を分けて下さい。"),
                           "\\verb", MB_OK | MB_ICONEXCLAMATION, IDOK});
        trigger("MenuFormatVerbVerb");
        EXPECT_EQ(text(), "x" + selection + "y");
    }
}

TEST_F(IndexBoxFixture, SelectedWordKeepsItsPlaceBeforeTheEntry)
{
    const std::string word = sjis("漢字");
    setText("a" + word + "b", 1, int(word.size()));
    testsupport::ScriptedAsk ask;
    ask.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFormSakuin&>(dialog);
        EXPECT_EQ(d.HelpContext, 5124);
        // The dialog opens with the selected word already filled in, so only the reading is typed.
        EXPECT_EQ(d.ui.EditSakuin->text(), QString::fromUtf8("漢字"));
        d.ui.EditYomi->setText(QString::fromUtf8("かんじ"));
        return int(mrOk);
    });
    trigger("MenuTexSakuin");
    EXPECT_EQ(text(), "a" + word + "\\index{" + sjis("かんじ") + "@" + word + "}b");
}

TEST_F(IndexBoxFixture, NestedParentsAreOfferedAgainAfterCancel)
{
    setText("", 0);
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<TFormSakuin2&>(dialog);
            EXPECT_TRUE(d.ui.EditPS1->text().isEmpty());
            d.ui.EditPS1->setText(QString::fromUtf8("親"));
            d.ui.EditPK2->setText("r2");
            // Cancelling inserts nothing, but what was typed is still kept.
            return int(mrCancel);
        });
        trigger("MenuTexSakuin2");
    }
    EXPECT_EQ(text(), "");
    // The first parent's word is remembered, and r2 in EditPK2 comes back in the next dialog too.
    EXPECT_EQ(form.part<insert::LastUsed>().LastIndexParent1, QString::fromUtf8("親"));
    testsupport::ScriptedAsk ask;
    ask.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFormSakuin2&>(dialog);
        EXPECT_EQ(d.ui.EditPS1->text(), QString::fromUtf8("親"));
        EXPECT_EQ(d.ui.EditPK2->text(), "r2");
        d.ui.EditCS->setText("c");
        return int(mrOk);
    });
    trigger("MenuTexSakuin2");
    // Only the first parent and the child make the entry; r2 has no word at its level, so it drops
    // out, as in NestedEntryParts.
    EXPECT_EQ(text(), "\\index{" + sjis("親") + "!c}");
}

TEST_F(IndexBoxFixture, HypertextDialogs)
{
    // Caret 15 is the end of the text: \name{one}{1} is 13 bytes, plus 2 for CRLF.
    setText("\\name{one}{1}\r\n", 15);
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<TFormHyperTexName&>(dialog);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("HyperTex URL参照"));
            EXPECT_EQ(d.HelpContext, 5128);
            d.ui.EditLabel->setText("http://x");
            return int(mrOk);
        });
        trigger("MenuTexinHypRefURL");
    }
    // The URL goes in as the target, and the title is left empty.
    EXPECT_EQ(text(), "\\name{one}{1}\r\n\\href{http://x}{}");
    {
        testsupport::ScriptedAsk ask;  // empty fields go in as they are
        ask.onDialog([](QDialog&) { return int(mrOk); });
        trigger("MenuTexinHyperName");
    }
    EXPECT_EQ(text(), "\\name{one}{1}\r\n\\href{http://x}{}\\name{}{}");
    const std::string theme = sjis("テーマ");  // マ is 83 7D
    setText("\\name{" + theme + "}{1}\r\n", 19);
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<TFormHyperHref&>(dialog);
            // The combo lists the single anchor found in the text, with テーマ read whole despite its
            // 7D trail byte.
            EXPECT_EQ(d.ui.cbLabel->count(), 1);
            d.ui.cbLabel->setEditText(d.ui.cbLabel->itemText(0));
            d.ui.EditTitle->setText("t");
            return int(mrOk);
        });
        trigger("MenuTexinHyperRef");
    }
    // A reference to an anchor takes a # before the name.
    EXPECT_EQ(text(), "\\name{" + theme + "}{1}\r\n\\href{#" + theme + "}{t}");
    setText("xsely", 1, 3);
    testsupport::ScriptedAsk ask;  // a selection needs no dialog
    trigger("MenuTexinHyperRef");
    // The selected bytes sel become the target directly, with an empty title and no #.
    EXPECT_EQ(text(), "x\\href{sel}{}y");
    EXPECT_TRUE(ask.dialogs().empty());
}
