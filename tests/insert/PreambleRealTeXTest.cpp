// Documents whose preamble the class and package commands wrote go through
// Debian's real pLaTeX without an error.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/Form1.h"
#include "insert/ClassBuilder.h"
#include "insert/InsertCommands.h"
#include "insert/PreambleDialogs.h"
#include "platform/Cp932.h"
#include "tests/support/RealTeX.h"
#include "tests/support/ScriptedAsk.h"

// The class dialog is answered by setting each class control to its second entry. The final text
// must begin with the exact option list those choices produce, and pLaTeX must then make a
// non-empty DVI file from it.
TEST(PreambleRealTeX, NewDocumentFromTheDialogsRunsThroughPlatex)
{
    // Skipped rather than failed where the pLaTeX binary is absent, so the suite still passes on a
    // machine without TeX.
    if (!realtex::installed({"/usr/bin/platex"})) GTEST_SKIP() << "pLaTeX is not installed";
    TForm1 form;
    // Registers the preamble menu items on the form; without it Item("MenuFormatClass") has
    // nothing to trigger.
    insert::buildPreambleCommands(form);
    testsupport::ScriptedAsk ask;
    // The scripted answer runs when the class dialog opens. The dynamic_cast to a reference throws
    // if some other dialog comes first.
    ask.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFormTexClass&>(dialog);
        d.ui.ComboBox1->setCurrentIndex(1);  // jreport
        // setCurrentIndex does not emit activated, the signal a user's pick sends, so it is
        // emitted by hand to let the dialog react to the new class as it would on a click.
        emit d.ui.ComboBox1->activated(1);
        d.ui.RadioGroupPaperSize.SetItemIndex(1);
        d.ui.RadioGroupCharSize.SetItemIndex(1);
        d.ui.RadioGroupSide.SetItemIndex(1);
        d.ui.RadioGroupHyoudai.SetItemIndex(1);
        d.ui.RadioGroupMathPos.SetItemIndex(1);
        d.ui.RadioGroupMathNoPos.SetItemIndex(1);
        d.ui.RadioGroupBunken.SetItemIndex(1);
        d.ui.rbOddPage->setChecked(true);
        return int(mrOk);
    });
    form.Item("MenuFormatClass")->trigger();
    // The body is encoded to CP932 because the editor holds the document in that encoding. It
    // carries Japanese text and math, so the compile checks more than the preamble.
    form.InsertText(
        cp932::encode(QString::fromUtf8("日本語の本文 $\\alpha$ と式 \\begin{equation}a=b\\end{equation}")));
    // Each round scripts the package dialog for one group and file. Both packages must then appear
    // in this order just before \begin{document}.
    for (const auto& [group, file] : {std::pair{1, "amsmath.sty"}, std::pair{3, "color.sty"}}) {
        ask.onDialog([group, file](QDialog& dialog) {
            auto& d = dynamic_cast<TFormUsepackage&>(dialog);
            d.SetGroup(group);
            // If the file is not in the group, findItems returns an empty list and value(0) yields
            // a null item. Nothing is then selected, and the text check below catches it.
            d.ui.ListBox->setCurrentItem(d.ui.ListBox->findItems(file, Qt::MatchExactly).value(0));
            return int(mrOk);
        });
        form.Item("MenuTexPreUsepackage")->trigger();
    }
    const std::string text = form.RichEdit->Text();
    ASSERT_NE(text.find("\\usepackage{amsmath}\r\n\\usepackage{color}\r\n\\begin{document}"), std::string::npos);
    // rfind from position 0 can only match at the very start, so this checks that the document
    // begins with the class line, not merely that it contains it.
    ASSERT_EQ(text.rfind("\\documentclass[a5j,11pt,onecolumn,twoside,titlepage,fleqn,leqno,openbib,openright,final]"
                         "{jreport}",
                         0),
              0u);

    // QTemporaryDir removes the folder, with the .tex and .dvi files, when it goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(realtex::writeFile(dir.filePath("new.tex"), QByteArray::fromStdString(text)));
    const realtex::Finished tex = realtex::platex(dir.path(), "new.tex");
    // On failure the TeX output is printed, so a broken preamble shows the error pLaTeX reported.
    EXPECT_EQ(tex.exitCode, 0) << tex.output.toStdString();
    EXPECT_GT(QFileInfo(dir.filePath("new.dvi")).size(), 0);
}

// The class line holds a comment inside its options and a dvipdfmx option the dialog has no
// control for. Only the column setting changes. The comment and the unknown option must survive,
// and the document must still pass through pLaTeX and dvipdfmx.
TEST(PreambleRealTeX, RewrittenClassLineKeepsADocumentCompiling)
{
    // Both binaries are required because the DVI is also converted to PDF.
    if (!realtex::installed({"/usr/bin/platex", "/usr/bin/dvipdfmx"})) GTEST_SKIP() << "pLaTeX is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The picture is written before the editor is filled, so the \includegraphics in the document
    // finds it in the folder the run uses.
    ASSERT_TRUE(realtex::writeBitmap(dir.filePath("fig.png"), Qt::green, "png"));
    // A comment inside the options, and a driver the dialog has no control
    // for: the PNG has a size only through it.
    TForm1 form;
    insert::buildPreambleCommands(form);
    form.RichEdit->SetText(cp932::encode(
        QString::fromUtf8("\\documentclass[a4j,% 用紙\r\n  12pt,dvipdfmx]{jarticle}\r\n\\usepackage{graphicx}\r\n"
                          "\\begin{document}\r\n日本語\\includegraphics[width=20mm]{fig.png}\r\n\\end{document}\r\n")));
    testsupport::ScriptedAsk ask;
    ask.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFormTexClass&>(dialog);
        // The dialog reads 12pt from the existing options; in its size choices that is index 2.
        EXPECT_EQ(d.Choices().charSize, 2);
        // Only the column choice changes; every other option written back comes from what the
        // dialog read.
        d.ui.RadioGroupColumn.SetItemIndex(1);
        return int(mrOk);
    });
    form.Item("MenuFormatClass")->trigger();
    const std::string text = form.RichEdit->Text();
    // The expected line keeps the comment and its line break but drops the indentation of the next
    // line. It writes the options in the dialog's order, with dvipdfmx moved to the end.
    ASSERT_EQ(text.rfind(cp932::encode(QString::fromUtf8(
                             "\\documentclass[a4j,% 用紙\r\n12pt,twocolumn,oneside,notitlepage,final,dvipdfmx]{jarticle}"
                             "\r\n\\usepackage{graphicx}")),
                         0),
              0u)
        << text;

    ASSERT_TRUE(realtex::writeFile(dir.filePath("kept.tex"), QByteArray::fromStdString(text)));
    const realtex::Finished tex = realtex::platex(dir.path(), "kept.tex");
    EXPECT_EQ(tex.exitCode, 0) << tex.output.toStdString();
    // dvipdfmx runs on the DVI that pLaTeX left in the folder; a failure here means the driver
    // option or the figure was lost.
    const realtex::Finished pdf = realtex::run(dir.path(), "/usr/bin/dvipdfmx", {"kept.dvi"});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.output.toStdString();
}

// A commented class line stands ahead of the real one. Choosing jbook must rewrite the real line
// and leave the comment as it is, and \chapter in the body compiles only if the change took
// effect.
TEST(PreambleRealTeX, ClassChosenOverACommentedClassLineTakesEffect)
{
    if (!realtex::installed({"/usr/bin/platex"})) GTEST_SKIP() << "pLaTeX is not installed";
    // \chapter exists only once the real line names a book.
    TForm1 form;
    insert::buildPreambleCommands(form);
    form.RichEdit->SetText(
        cp932::encode(QString::fromUtf8("%\\documentclass{jbook}\r\n\\documentclass[a4j]{jarticle}\r\n"
                                        "\\begin{document}\r\n\\chapter{序論}\r\n本文\r\n\\end{document}\r\n")));
    testsupport::ScriptedAsk ask;
    ask.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFormTexClass&>(dialog);
        // Index 2 of the class list; the expected text below shows that it is jbook.
        d.ui.ComboBox1->setCurrentIndex(2);
        emit d.ui.ComboBox1->activated(2);
        return int(mrOk);
    });
    form.Item("MenuFormatClass")->trigger();
    const std::string text = form.RichEdit->Text();
    ASSERT_EQ(text.rfind("%\\documentclass{jbook}\r\n\\documentclass[a4j,10pt,onecolumn,twoside,titlepage,openright,"
                         "final]{jbook}\r\n",
                         0),
              0u)
        << text;
    // platexErrors gives the errors pLaTeX reports for the text; an empty string means none.
    EXPECT_EQ(realtex::platexErrors(text), "");
}

namespace {

// A DVI file without the comment of its preamble, which holds the time of
// the run.
QByteArray dviPages(const QString& path)
{
    // An unreadable file gives an empty array, so two missing files would compare equal. The
    // exit-code checks before each call catch that case first.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray dvi = f.readAll();
    // In a DVI preamble, byte 14 holds the length k of the comment, and the comment starts at byte
    // 15. Skipping 15 + k bytes keeps everything after it. A file of 15 bytes or fewer gives an
    // empty array.
    return dvi.size() > 15 ? dvi.mid(15 + static_cast<unsigned char>(dvi[14])) : QByteArray();
}

}  // namespace

// Each class line is compiled twice: once as written, and once after OK is pressed on the class
// dialog with nothing changed. The two DVI files must match past their preambles, so the full
// option list the dialog writes must mean the same as what was there before.
TEST(PreambleRealTeX, ClassDialogLeftAsItOpensChangesNothingPlatexMakes)
{
    if (!realtex::installed({"/usr/bin/platex"})) GTEST_SKIP() << "pLaTeX is not installed";
    // Every class the dialog offers, once with the options a user writes by
    // hand and once with none; a title page, chapters and running heads show
    // the sides, the title page and where chapters open.
    std::vector<std::string> lines;
    // Each class gets two lines, one with a4j and 12pt and one with no options. One last line then
    // has a comment inside its options.
    for (int k = 0; k < docclass::kClassCount; ++k) {
        lines.push_back(std::string("\\documentclass[a4j,12pt]{") + docclass::className(k) + "}");
        lines.push_back(std::string("\\documentclass{") + docclass::className(k) + "}");
    }
    lines.push_back("\\documentclass[a4j,% was jarticle\r\n 12pt]{jbook}");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const std::string& line : lines) {
        // Classes whose name contains "article" have no \chapter, so their headings use \section
        // instead.
        const bool chapters = line.find("article") == std::string::npos;
        std::string body = "\r\n\\title{T}\\author{A}\\date{D}\\pagestyle{headings}\r\n\\begin{document}\r\n\\maketitle\r\n";
        for (const char* heading : {"One", "Two", "Three"}) {
            body += std::string(chapters ? "\\chapter{" : "\\section{") + heading + "}\r\n";
            body += cp932::encode(QString::fromUtf8("本文。")) + "\r\n\\newpage\r\n";
        }
        body += "\\end{document}\r\n";
        const std::string before = line + body;
        ASSERT_TRUE(realtex::writeFile(dir.filePath("before.tex"), QByteArray::fromStdString(before)));
        const realtex::Finished first = realtex::platex(dir.path(), "before.tex");
        // If the original does not compile there is nothing to compare, so the test stops here.
        ASSERT_EQ(first.exitCode, 0) << line << first.output.toStdString();

        TForm1 form;
        insert::buildPreambleCommands(form);
        // The text goes in as it was compiled, already as CP932 bytes.
        form.RichEdit->SetText(before);
        testsupport::ScriptedAsk ask;
        // OK as the dialog opens, with no control changed.
        ask.onDialog([](QDialog&) { return int(mrOk); });
        form.Item("MenuFormatClass")->trigger();
        const std::string after = form.RichEdit->Text();
        // The dialog always writes the whole option list, so an unchanged text would mean nothing
        // was written.
        ASSERT_NE(after, before) << "the line is written in full";
        ASSERT_TRUE(realtex::writeFile(dir.filePath("after.tex"), QByteArray::fromStdString(after)));
        const realtex::Finished second = realtex::platex(dir.path(), "after.tex");
        ASSERT_EQ(second.exitCode, 0) << after << second.output.toStdString();
        // The preamble comment holds the time of the run and differs between the two runs, so only
        // the bytes after it are compared.
        EXPECT_EQ(dviPages(dir.filePath("after.dvi")), dviPages(dir.filePath("before.dvi")))
            << line << "\nbecame\n" << after.substr(0, after.find("\r\n\\title"));
        // Only the last line carries a comment, and that comment must survive the rewrite.
        if (line.find('%') != std::string::npos) EXPECT_NE(after.find("% was jarticle\r\n"), std::string::npos);
    }
}
