/*
 * Covers the reference commands. refs::labelNames scans Shift-JIS text for \label names while
 * skipping comments, longer commands and backslashes that are half of a character. refs::reference
 * and pageReference build the inserted text and a caret offset for each style. The menu items are
 * driven through CommandFixture and ScriptedAsk: with a selection they wrap it at once. Otherwise
 * they open a dialog that lists the document's labels and stores the chosen style in the LastUsed
 * part of the form.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/Form1.h"
#include "insert/EditDialog.h"
#include "insert/InsertCommands.h"
#include "insert/LastUsed.h"
#include "insert/ReferencesBuilder.h"
#include "insert/ReferencesDialogs.h"
#include "platform/Cp932.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/ScriptedAsk.h"

namespace {

using testsupport::sjis;
using Names = std::vector<std::string>;

// Each test gets a form on which insert::buildReferenceCommands has registered the label,
// reference and page-reference items.
struct ReferencesFixture : testsupport::CommandFixture {
    ReferencesFixture() { build("MenuInsertRef", &insert::buildReferenceCommands); }
};

}  // namespace

TEST(ReferencesBuilder, LabelNameScan)
{
    // A 255-byte name is kept. With 256 bytes the scan gives an empty list for the whole text,
    // dropping the later \label{z} as well.
    const std::string longName(255, 'n');
    const std::string tooLong(256, 'n');
    // 表 and ソ end in a backslash byte; ボ (0x83 0x7B) ends in a "{" byte.
    const std::string hyo = sjis("表"), so = sjis("ソ"), en = sjis("ボ");
    // These asserts confirm the byte facts the cases below rely on, so a change in sjis fails here
    // rather than deep inside a case.
    ASSERT_EQ(hyo[1], '\\');
    ASSERT_EQ(en[1], '{');
    const struct {
        std::string text;
        Names names;
    } cases[] = {
        {"\\label{a} \\label{b}\\label{a}\\label{}", {"a", "b", "a", ""}},
        // A longer command is no label, and neither is one in a comment.
        {"\\labelsep=1pt \\textbf{x} \\LABEL{Up}", {"Up"}},
        {"%\\label{old}\r\n\\% \\label{a} \\\\% \\label{b}\r\n\\label{c}", {"a", "c"}},
        {"\\label{a} \\label{open \\label{c}", {"a", "open \\label{c"}},
        {"\\label{a} \\label{open", {"a"}},
        {"\\label{" + longName + "}\\label{z}", {longName, "z"}},
        {"\\label{" + tooLong + "}\\label{z}", {}},
        {hyo + "label{x}", {}},
        {"\\label" + en + "{" + so + "}", {so}},
        {"\\label{" + sjis("図マ") + "}", {sjis("図マ")}},  // マ ends in a "}" byte
        // A "%" that \verb encloses starts no comment.
        {"\\verb|%| \\label{after}", {"after"}},
        // A lead byte that makes no character with the "}" after it is a
        // byte of its own.
        {"\\label{a\x85}\\label{b}", {"a\x85", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(refs::labelNames(c.text), c.names) << c.text;
    // A Japanese name is counted in characters: 255 of them still make a name.
    std::string kanji;
    // 255 two-byte characters make 510 bytes, past the 255-byte limit above, yet the name is kept.
    for (int i = 0; i < 255; ++i) kanji += sjis("字");
    EXPECT_EQ(refs::labelNames("\\label{" + kanji + "}"), Names{kanji});
}

// Each style index gives fixed text before and after \ref; index 42, past the end, falls back to
// the bare \ref.
TEST(ReferencesBuilder, StylesWrapTheReference)
{
    const struct {
        int style;
        const char* text;
    } refCases[] = {{0, "\\ref{n}"},        {1, "第\\ref{n}部"},   {3, "第\\ref{n}節"}, {4, "式(\\ref{n})"},
                    {6, "Figure \\ref{n}"}, {9, "Table \\ref{n}"}, {42, "\\ref{n}"}};
    for (const auto& c : refCases)
        EXPECT_EQ(refs::reference("n", c.style), (wrap::Insertion{sjis(c.text), 0})) << c.style;
    EXPECT_EQ(refs::refStyles().size(), 10u);
    const char* pageTexts[] = {"\\pageref{n}", "P.\\pageref{n}", "\\pageref{n}ページ", "\\pageref{n}頁"};
    ASSERT_EQ(refs::pageRefStyles().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(refs::pageReference("n", i).text, sjis(pageTexts[i]));
    // Without a name the caret stands between the braces, before any suffix.
    EXPECT_EQ(refs::reference("", 1), (wrap::Insertion{sjis("第\\ref{}部"), 1 + 2}));
    EXPECT_EQ(refs::reference("", 4), (wrap::Insertion{sjis("式(\\ref{})"), 2}));
    // ページ is three two-byte characters, 6 bytes, plus 1 for "}".
    EXPECT_EQ(refs::pageReference("", 2), (wrap::Insertion{sjis("\\pageref{}ページ"), 1 + 6}));
    EXPECT_EQ(refs::label(""), (wrap::Insertion{"\\label{}", 1}));
}

// A selection is wrapped as plain \label, \ref or \pageref. The stored styles 3 and 2 are not
// applied and stay unchanged.
TEST_F(ReferencesFixture, SelectionIsWrappedWithoutADialog)
{
    form.part<insert::LastUsed>().LastRefKind = 3;
    form.part<insert::LastUsed>().LastPageRefKind = 2;
    testsupport::ScriptedAsk ask;  // any dialog would fail the test
    for (const auto& [item, wrapped] :
         {std::pair{"MenuInsertLabel", "x\\label{ab}y"}, std::pair{"MenuInsertRef", "x\\ref{ab}y"},
          std::pair{"MenuInsertPageRef", "x\\pageref{ab}y"}}) {
        // "xaby" with start 1 and length 2 selects "ab".
        setText("xaby", 1, 2);
        trigger(item);
        EXPECT_EQ(text(), wrapped);
    }
    EXPECT_EQ(form.part<insert::LastUsed>().LastRefKind, 3);
    EXPECT_EQ(form.part<insert::LastUsed>().LastPageRefKind, 2);
}

// A name already in the document is refused with an error and the text stays as it was. The
// comparison is case-sensitive, and an empty name goes in with the caret between the braces.
TEST_F(ReferencesFixture, LabelDialogRefusesAnExactDuplicate)
{
    // Returns a dialog handler that types the given name and answers OK.
    auto typeName = [](const char* name) {
        return [name](QDialog& dialog) {
            dynamic_cast<TFormEditDialog&>(dialog).Edit1->setText(name);
            return int(mrOk);
        };
    };
    const std::string doc = "\\label{fig}\r\n";
    // The caret at the end of the text makes each new label append there.
    setText(doc, int(doc.size()));
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog(typeName("fig"));
        // The message quotes the existing label, then the refusal; the scripted answer is IDOK.
        ask.expectMessage(
            QString::fromUtf8("\\label{fig}\r\n同名のラベルがすでに文書中に存在していますので、貼り付けできません。"
                              "\r\n違うラベル名を指定してください。"),
            QString::fromUtf8("ラベル貼り付け"), MB_ICONERROR | MB_OK, IDOK);
        trigger("MenuInsertLabel");
    }
    EXPECT_EQ(text(), doc);
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog(typeName("Fig"));
        trigger("MenuInsertLabel");
    }
    // "Fig" differs from "fig" only in case and is accepted.
    EXPECT_EQ(text(), doc + "\\label{Fig}");
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog(typeName(""));
        trigger("MenuInsertLabel");
    }
    EXPECT_EQ(text(), doc + "\\label{Fig}\\label{}");
    // One byte back from the end lies between the braces of \label{}.
    EXPECT_EQ(caret(), int(text().size()) - 1);

    // A label in a comment is no label.
    setMarked("%\\label{old}\r\n|");
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog(typeName("old"));
        // The scan skips the commented label, so "old" is no duplicate and goes in after it.
        trigger("MenuInsertLabel");
    }
    expectEditor("%\\label{old}\r\n\\label{old}|");
}

// The reference dialog lists the labels and opens on the stored style. It stores the style picked
// even when cancelled. The page-reference dialog keeps a separate stored style.
TEST_F(ReferencesFixture, RefDialogOffersNamesAndRemembersTheStyle)
{
    const std::string doc = "\\label{one}\\label{" + sjis("二") + "}\r\n";
    setText(doc, int(doc.size()));
    form.part<insert::LastUsed>().LastRefKind = 2;
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<TFormLabelRef&>(dialog);
            EXPECT_EQ(d.HelpContext, 5120);
            EXPECT_EQ(d.cbKind->currentIndex(), 2);
            EXPECT_EQ(d.cbKind->count(), 10);
            EXPECT_EQ(d.ComboBox1->Count(), 2);
            // The Shift-JIS label is listed decoded as Unicode.
            EXPECT_EQ(d.ComboBox1->ItemAt(1), QString::fromUtf8("二"));
            d.ComboBox1->List->setCurrentRow(1);
            d.cbKind->setCurrentIndex(5);
            // Cancel inserts nothing, but the next check shows that style 5 was stored anyway.
            return int(mrCancel);
        });
        trigger("MenuInsertRef");
    }
    EXPECT_EQ(text(), doc);
    EXPECT_EQ(form.part<insert::LastUsed>().LastRefKind, 5);

    // Enter in the name line is OK; an empty name leaves the caret in the braces.
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<TFormLabelRef&>(dialog);
            d.cbKind->setCurrentIndex(1);
            // Return in the name line closes the dialog with OK, as the result check confirms.
            QTest::keyClick(d.ComboBox1->Edit, Qt::Key_Return);
            EXPECT_EQ(d.result(), mrOk);
            return int(mrOk);
        });
        trigger("MenuInsertRef");
    }
    EXPECT_EQ(text(), doc + sjis("第\\ref{}部"));
    // Style 1 with an empty name gives 第\ref{}部, and 3 bytes back puts the caret between the
    // braces.
    EXPECT_EQ(caret(), int(text().size()) - 3);

    // Picking a name in the page-reference list fills the name line.
    form.RichEdit->Select(int(text().size()), 0);
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<TFormPageRef&>(dialog);
            EXPECT_EQ(d.HelpContext, 5122);
            EXPECT_EQ(d.cbKind->currentIndex(), 0);
            // Row 0 is "one", the first label in the document; picking it fills the name that is
            // inserted.
            d.ComboBox1->List->setCurrentRow(0);
            d.cbKind->setCurrentIndex(3);
            return int(mrOk);
        });
        trigger("MenuInsertPageRef");
    }
    EXPECT_EQ(text(), doc + sjis("第\\ref{}部") + sjis("\\pageref{one}頁"));
    // Style 3 is the 頁 suffix, and it is stored for the next time.
    EXPECT_EQ(form.part<insert::LastUsed>().LastPageRefKind, 3);
}
