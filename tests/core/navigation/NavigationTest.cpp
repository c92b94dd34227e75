// Heading and label lists and the go-to-line dialog.
#include "core/navigation/Navigation.h"

#include <QLabel>
#include <QListWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "forms/NavigationForms.h"
#include "forms/UpDown.h"
#include "platform/Cp932.h"
#include "tests/app/AppFixture.h"

namespace {

using navigation::NavEntry;

// Turns a UTF-8 literal into the CP932 bytes the scanners take, so a character such as 表 reaches
// them as two bytes whose second can be 0x5C.
std::string sj(const char* utf8) { return cp932::encode(QString::fromUtf8(utf8)); }

// Keeps only each entry's text, so a whole list can be compared in order with one EXPECT_EQ.
std::vector<std::string> textsOf(const std::vector<NavEntry>& entries)
{
    std::vector<std::string> texts;
    for (const NavEntry& e : entries) texts.push_back(e.text);
    return texts;
}

// Measured from the backslash at 0, "\section" is 8 bytes, so 23 spaces put "{" at 31, one past
// the reach, and 22 put it at 30; with "\section{" taking 9 bytes, 502 x's put "}" at 511, too
// far, and 501 at 510.
TEST(NavigationScan, HeadingReach)
{
    const std::string far = "\\section" + std::string(23, ' ') + "{A}";        // "{" 31 after the backslash
    const std::string near = "\\section" + std::string(22, ' ') + "{A}";       // 30 after it
    const std::string longTitle = "\\section{" + std::string(502, 'x') + "}";  // "}" at 511
    const std::string fitting = "\\section{" + std::string(501, 'x') + "}";    // "}" at 510
    EXPECT_TRUE(navigation::FindHeadings(far, "\\section").empty());
    EXPECT_EQ(navigation::FindHeadings(near, "\\section").size(), 1u);
    EXPECT_TRUE(navigation::FindHeadings(longTitle, "\\section").empty());
    EXPECT_EQ(navigation::FindHeadings(fitting, "\\section").size(), 1u);
}

TEST(NavigationScan, HeadingListInTextOrder)
{
    // The line starting with 表 has no heading, because its 0x5C trail byte must not be read as a
    // backslash; "b{c}d" checks that nested braces stay inside one heading.
    const std::string text =
        sj("\\subsection{a}\r\n\\chapter{b{c}d}\r\n\\section*{ソ}\r\n"
           "表section{x}\r\n\\part{e}");
    const auto entries = navigation::ScanHeadingList(text);
    EXPECT_EQ(textsOf(entries),
              (std::vector<std::string>{"\\subsection{a}", "\\chapter{b{c}d}", sj("\\section*{ソ}"), "\\part{e}"}));
    // The last heading closes on the text's last byte.
    EXPECT_EQ(entries.back().position + entries.back().length, int(text.size()));
    // The caption gives the entry's 1-based line, here 3 for the third line, followed by the
    // heading text.
    EXPECT_EQ(navigation::EntryCaption(text, entries[2]), sj("3行 : \\section*{ソ}"));
}

TEST(NavigationScan, PastTheLimitsTheListEndsBeforeTheFirstHeadingLeftOut)
{
    std::string text;
    for (int i = 0; i < navigation::kMaxScanHits; ++i) text += "\\section{s}\r\n";
    text += "\\chapter{before}\r\n\\section{left out}\r\n\\chapter{after}\r\n";
    bool complete = true;
    const std::vector<NavEntry> list = navigation::ScanHeadingList(text, &complete);
    EXPECT_FALSE(complete);
    // The kMaxScanHits sections, then "\chapter{before}"; "\chapter{after}" is dropped even though
    // chapters were not cut, because it comes after the section that was left out.
    ASSERT_EQ(list.size(), size_t(navigation::kMaxScanHits) + 1);
    EXPECT_EQ(list.back().text, "\\chapter{before}");

    std::string all;
    // 1000 rounds of five headings make 5000, more than the list may hold, so it is cut to
    // kMaxListEntries and reported incomplete.
    for (int i = 0; i < 1000; ++i) all += "\\part{a}\\chapter{b}\\section{c}\\subsection{d}\\paragraph{e}";
    EXPECT_EQ(navigation::ScanHeadingList(all, &complete).size(), size_t(navigation::kMaxListEntries));
    EXPECT_FALSE(complete);
    EXPECT_EQ(navigation::ScanHeadingList("\\section{a}", &complete).size(), 1u);
    EXPECT_TRUE(complete);
}

TEST(NavigationScan, Labels)
{
    EXPECT_EQ(textsOf(navigation::FindLabels("\\label{a} \\label{b:c}")), (std::vector<std::string>{"a", "b:c"}));
    // The length covers "\label{ab}" only, 6 + 1 + 2 + 1 = 10 bytes, not the "x" before it.
    EXPECT_EQ(navigation::FindLabels("x\\label{ab}")[0].length, 10);
    // A name runs to the first "}", so an unclosed brace swallows the next \label.
    EXPECT_EQ(textsOf(navigation::FindLabels("\\label{a} \\label{b \\label{c}")),
              (std::vector<std::string>{"a", "b \\label{c"}));
    // A label left open at the end of the text is not listed.
    EXPECT_EQ(textsOf(navigation::FindLabels("\\label{a} \\label{b")), std::vector<std::string>{"a"});
    // A 128-character name is not listed, and neither is "\label{z}" after it.
    const std::string tooLong = "\\label{a}\\label{" + std::string(128, 'n') + "}\\label{z}";
    EXPECT_EQ(textsOf(navigation::FindLabels(tooLong)), std::vector<std::string>{"a"});
}

class NavigationForms : public apptest::AppTest {};

TEST_F(NavigationForms, DoubleClickSelectsTheCommandAndPutsItsLineOnTop)
{
    TForm1& f = start();
    f.resize(600, 300);
    std::string text;
    for (int i = 0; i < 80; ++i) text += "line\r\n";
    text += "\\section{Far}\r\n\\label{far}\r\n";
    for (int i = 0; i < 80; ++i) text += "line\r\n";
    f.RichEdit->SetText(text);

    f.MenuSearchMidasiClick();
    ASSERT_TRUE(FormMidasiSearch);
    ASSERT_EQ(FormMidasiSearch->ui.ListBox->count(), 1);
    EXPECT_EQ(FormMidasiSearch->ui.ListBox->item(0)->text(), QString::fromUtf8("81行 : \\section{Far}"));
    FormMidasiSearch->ListBoxDblClick();
    EXPECT_EQ(f.RichEdit->SelText(), "\\section{Far}");
    EXPECT_EQ(f.RichEdit->FirstVisibleLine(), 80);
    FormMidasiSearch->close();
    // Closing the form empties its list.
    EXPECT_EQ(FormMidasiSearch->ui.ListBox->count(), 0);

    f.MenuSearchLabelClick();
    ASSERT_TRUE(FormLabelSearch);
    FormLabelSearch->ListBoxDblClick();
    EXPECT_EQ(f.RichEdit->SelText(), "\\label{far}");
    EXPECT_EQ(f.RichEdit->FirstVisibleLine(), 81);
    FormLabelSearch->close();
}

TEST_F(NavigationForms, HeadingListSaysWhenItShowsOnlyTheFirstHeadings)
{
    TForm1& f = start();
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "\\section{s}\r\n";
    f.RichEdit->SetText(text);
    f.MenuSearchMidasiClick();
    ASSERT_TRUE(FormMidasiSearch);
    EXPECT_EQ(FormMidasiSearch->ui.ListBox->count(), navigation::kMaxScanHits);
    EXPECT_TRUE(FormMidasiSearch->ui.LabelLimit->isVisibleTo(FormMidasiSearch));
    EXPECT_EQ(FormMidasiSearch->ui.LabelLimit->text(),
              QString::fromUtf8("見出しが多いため、最初の 1000 個だけを表示しています。"));
    FormMidasiSearch->close();

    // With a short text the notice is hidden again, so every opening sets it anew.
    f.RichEdit->SetText("\\section{a}\r\n");
    f.MenuSearchMidasiClick();
    EXPECT_EQ(FormMidasiSearch->ui.ListBox->count(), 1);
    EXPECT_FALSE(FormMidasiSearch->ui.LabelLimit->isVisibleTo(FormMidasiSearch));
    FormMidasiSearch->close();
}

TEST_F(NavigationForms, GoToLineRemembersTheLineWhetherOkOrCancel)
{
    TForm1& f = start();
    f.RichEdit->SetText("one\r\ntwo\r\nthree");
    // LastJumpLine starts at 1 and is what the dialog shows first.
    EXPECT_EQ(f.LastJumpLine, 1);
    QString shown;
    script().onDialog([&](QDialog& d) {
        auto& jump = static_cast<TFormLineJump&>(d);
        shown = jump.ui.Edit1->text();
        jump.ui.Edit1->setText("3");
        return mrOk;
    });
    f.MenuSearchLineJumpClick();
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(f.RichEdit->SelStart(), 10);
    EXPECT_EQ(f.LastJumpLine, 3);

    script().onDialog([](QDialog& d) {
        // Stepping down from the remembered 3 gives 2, which is kept even though Cancel leaves the
        // caret where it is.
        static_cast<TFormLineJump&>(d).ui.UpDown1->Step(-1);
        return mrCancel;
    });
    f.MenuSearchLineJumpClick();
    EXPECT_EQ(f.RichEdit->SelStart(), 10);
    EXPECT_EQ(f.LastJumpLine, 2);
}

TEST_F(NavigationForms, GoToLineReachesEveryLineAndTellsANumberOutOfRange)
{
    TForm1& f = start();
    std::string text;
    for (int i = 1; i <= 60000; ++i) text += "line " + std::to_string(i) + "\r\n";
    f.RichEdit->SetText(text);
    const int lines = f.RichEdit->LineCount();
    const QString outOfRange = QString::fromUtf8("行番号は 1 から %1 までの数で指定して下さい。").arg(lines);
    // Typed as the user types, then OK pressed as the user presses it.
    auto typeAndOk = [](TFormLineJump& d, const QString& typed) {
        // Selecting all first makes the commits replace the text left by the previous try.
        d.ui.Edit1->selectAll();
        for (const QChar c : typed) {
            QInputMethodEvent commit;
            commit.setCommitString(c);
            QCoreApplication::sendEvent(d.ui.Edit1, &commit);
        }
        d.ui.OkButton->click();
    };

    script().onDialog([&](QDialog& dialog) {
        auto& d = static_cast<TFormLineJump&>(dialog);
        // The arrow control's maximum follows the document's line count.
        EXPECT_EQ(d.ui.UpDown1->Max, lines);  // the arrows reach the last line
        QTest::keyClicks(d.ui.Edit1, "50000");
        EXPECT_EQ(d.ui.Edit1->text(), "50000");  // no digit dropped
        d.ui.OkButton->click();
        return d.result();
    });
    f.MenuSearchLineJumpClick();
    EXPECT_EQ(f.RichEdit->LineFromChar(f.RichEdit->SelStart()), 49999);
    EXPECT_EQ(f.RichEdit->SelStart(), f.RichEdit->LineIndex(49999));
    EXPECT_EQ(f.LastJumpLine, 50000);

    // Out of range, in either direction: told, and the dialog stays open
    // until a line of the document is given; full-width digits count.
    script().onDialog([&](QDialog& dialog) {
        auto& d = static_cast<TFormLineJump&>(dialog);
        // One number above the range, one below it, and one too large for 32 bits; each is
        // answered with IDOK, keeps the typed text and leaves result at 0, so the dialog is still
        // open.
        for (const char* typed : {"999999", "0", "99999999999"}) {
            script().expectMessage(outOfRange, QString::fromUtf8("指定行に移動"), MB_OK | MB_ICONEXCLAMATION, IDOK);
            typeAndOk(d, QString::fromUtf8(typed));
            EXPECT_EQ(d.ui.Edit1->text(), QString::fromUtf8(typed));
            EXPECT_EQ(d.result(), 0) << typed;
        }
        // The full-width digits are shown as "12" and lead to line index 11.
        typeAndOk(d, QString::fromUtf8("１２"));
        EXPECT_EQ(d.ui.Edit1->text(), "12");
        return d.result();
    });
    f.MenuSearchLineJumpClick();
    EXPECT_EQ(f.RichEdit->SelStart(), f.RichEdit->LineIndex(11));
    EXPECT_EQ(f.LastJumpLine, 12);
}

TEST(NavigationScan, TypedLineNumbers)
{
    // Surrounding spaces are ignored, and any number from 1 up to the given maximum, 20 here, is
    // accepted.
    EXPECT_EQ(navigation::typedLine(" 12 ", 20), 12);
    EXPECT_EQ(navigation::typedLine(QString::fromUtf8("２０"), 20), 20);
    EXPECT_EQ(navigation::typedLine("21", 20), std::nullopt);
    EXPECT_EQ(navigation::typedLine("0", 20), std::nullopt);
    EXPECT_EQ(navigation::typedLine("", 20), std::nullopt);
    EXPECT_EQ(navigation::typedLine("4294967297", 20), std::nullopt);  // wraps to 1 in 32 bits
}

}  // namespace
