// Ctrl+F12 on the new-document template with real pLaTeX, dvips and
// Ghostscript: the template sets graphicx for dvipdfmx (the F12 road).  A
// PNG figure leaves a PostScript that Ghostscript cannot show at all, which
// the user is told instead of being shown an error and an empty page; an
// EPS figure dvips draws; scaling is lost, which is said.
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QTimer>

#include "app/Form1.h"
#include "platform/Registry.h"
#include "tests/app/AppFixture.h"
#include "tests/support/RealTeX.h"
#include "tests/tex/TeXTestSupport.h"
#include "tex/TeXCommands.h"
#include "tex/TeXConsole.h"
#include "tex/TeXRunState.h"
#include "tex/PostScriptCheck.h"
#include "tex/TeXWorker.h"

class PostScriptRoad : public apptest::AppTest {
protected:
    void setting(TForm1& f, const QString& name, const QString& value)
    {
        TRegistry reg;
        reg.OpenKey(f.RegKey + "\\TeXSetting", true);
        reg.WriteString(name, value);
    }
    // Shows the PostScript on the open document and waits for the run; an
    // error prompt of TeX is answered with "x".
    void showPostScript(TForm1& f)
    {
        const textest::AnswerFirstError stopAtAnError([&f] { return tex::TeXConsoleView(f); });
        f.MenuFileSaveClick();
        f.MenuTexDVIClick(2);
        ASSERT_TRUE(textest::waitUntil([&] { return !f.TeXBusy && !tex::runState(f).TeXThread; }, 120000))
            << tex::TeXConsoleView(f)->text().toStdString();
        EXPECT_FALSE(stopAtAnError.answered()) << tex::TeXConsoleView(f)->text().toStdString();
    }
    void putBeforeEnd(TForm1& f, const std::string& text)
    {
        const std::string body = f.RichEdit->Text();
        f.RichEdit->Select(int(body.rfind("\\end{document}")), 0);
        f.InsertText(text);
    }
};

namespace {

// Whether Ghostscript draws every page of the PostScript without an error;
// nothing when it is not installed.
std::optional<bool> ghostscriptDraws(const QString& ps)
{
    if (!QFileInfo::exists("/usr/bin/gs")) return std::nullopt;
    const realtex::Finished gs = realtex::run(QFileInfo(ps).absolutePath(), "/usr/bin/gs",
                                              {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=nullpage", ps});
    return gs.exitCode == 0 && !gs.output.contains("Error:");
}

}  // namespace

TEST_F(PostScriptRoad, FiguresSetForDvipdfmxAreExplainedAndThoseDvipsDrawsAreNot)
{
    if (!realtex::installed({"/usr/bin/platex", "/usr/bin/dvips"})) GTEST_SKIP() << "pLaTeX or dvips is not installed";
    const QString folder = QFileInfo(document("report.tex", "")).absolutePath();
    ASSERT_TRUE(realtex::writeBitmap(folder + "/photo.png", QColor(0, 200, 0), "png"));
    ASSERT_TRUE(realtex::writeFile(folder + "/plot.eps", realtex::epsPicture(QColor(255, 0, 255))));

    TForm1& f = start();
    setting(f, "TeXFile", "/usr/bin/platex");
    setting(f, "DvipsFile", "/usr/bin/dvips");
    const QString shown = tempPath("shown.txt");
    setting(f, "PSViewerFile", textest::writeScript(tempPath("gv.sh"), "echo \"$@\" > '" + shown.toLocal8Bit() + "'\n"));
    ASSERT_TRUE(f.LoadFile(folder + "/report.tex"));
    script().onDialog([](QDialog&) { return int(mrOk); });
    f.MenuFormatClassClick();
    ASSERT_NE(f.RichEdit->Text().find("\\usepackage[dvipdfmx]{graphicx}"), std::string::npos);
    const QString ps = folder + "/report.ps";

    // A picture only dvipdfmx can place: the PostScript cannot be shown,
    // which is said, and no viewer is started on it.
    putBeforeEnd(f, "\\includegraphics[width=30mm]{photo.png}\r\n");
    script().answerNextMessage(IDOK);
    showPostScript(f);
    ASSERT_EQ(messages().size(), 1u) << tex::TeXConsoleView(f)->text().toStdString();
    const ask::MessageRequest said = messages()[0];
    EXPECT_EQ(said.caption, "Quillmark");
    EXPECT_TRUE(said.text.contains("dvipdfmx オプション")) << said.text.toStdString();
    EXPECT_TRUE(said.text.contains("PostScript は表示できません")) << said.text.toStdString();
    EXPECT_TRUE(said.text.contains("本文も")) << said.text.toStdString();
    EXPECT_TRUE(said.text.contains("F12")) << said.text.toStdString();
    textest::waitUntil([] { return false; }, 300);
    EXPECT_FALSE(QFileInfo::exists(shown));
    EXPECT_EQ(ghostscriptDraws(ps).value_or(false), false);

    // An EPS picture alone, which dvips draws from the same template: no word.
    std::string text = f.RichEdit->Text();
    const std::string png = "\\includegraphics[width=30mm]{photo.png}";
    f.RichEdit->Select(int(text.find(png)), int(png.size()));
    f.InsertText("\\includegraphics{plot.eps}");
    showPostScript(f);
    EXPECT_EQ(messages().size(), 1u);
    // The viewer starts on its own: its line may come a moment after the run.
    EXPECT_TRUE(textest::waitUntil([&] { return textest::readFile(shown).endsWith('\n'); }, 10000));
    EXPECT_EQ(QString::fromLocal8Bit(textest::readFile(shown)).trimmed(), ps);
    EXPECT_EQ(ghostscriptDraws(ps).value_or(true), true);

    // Scaled text: shown, and the user hears that the scaling is lost.
    QFile::remove(shown);
    text = f.RichEdit->Text();
    const std::string eps = "\\includegraphics{plot.eps}";
    f.RichEdit->Select(int(text.find(eps)), int(eps.size()));
    f.InsertText("\\scalebox{2}{x}");
    script().answerNextMessage(IDOK);
    showPostScript(f);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[1].text.contains("拡大・縮小")) << messages()[1].text.toStdString();
    EXPECT_TRUE(textest::waitUntil([&] { return QFileInfo::exists(shown); }, 5000));
    EXPECT_EQ(ghostscriptDraws(ps).value_or(true), true);
}

TEST(PostScriptNotice, NamesTheDriverAndWhetherThePostScriptCanBeShown)
{
    const std::string dvipdfmxLog = "Package graphics Info: Driver file: dvipdfmx.def on input line 107.\n";
    const QByteArray ignored = "[1\n/usr/bin/dvips: Unknown keyword (pdf:btrans) in \\special will be ignored\n] \n";
    const PostScriptNotice broken = postScriptNotice(dvipdfmxLog, ignored, true);
    EXPECT_TRUE(broken.cannotShow);
    EXPECT_TRUE(broken.text.contains("dvipdfmx") && broken.text.contains("表示できません"));
    EXPECT_TRUE(postScriptNotice(dvipdfmxLog, ignored, false).text.contains("dvipdfmx"));
    EXPECT_FALSE(postScriptNotice(dvipdfmxLog, ignored, false).cannotShow);
    EXPECT_EQ(postScriptNotice(dvipdfmxLog, "[1] \n", false).text, QString());
    const std::string dvipsLog = "Package graphics Info: Driver file: dvips.def on input line 107.\n";
    EXPECT_EQ(postScriptNotice(dvipsLog, ignored, false).text, QString());
    EXPECT_EQ(postScriptNotice("no graphics here\n", ignored, false).text, QString());
    // A picture no interpreter can draw is said whatever the driver.
    EXPECT_TRUE(postScriptNotice("no graphics here\n", "", true).cannotShow);
}

TEST(PostScriptNotice, APictureClippedWithoutABoundingBoxIsFound)
{
    QTemporaryDir dir;
    const QString ps = dir.path() + "/a.ps";
    const auto check = [&](const QByteArray& bytes) {
        realtex::writeFile(ps, bytes);
        return postScriptHasUnboundedClip(ps);
    };
    EXPECT_EQ(check("%!PS\n@beginspecial 0 @llx 0 @lly 100 @urx 50 @ury 850 @rwi @clip\n@setspecial\n"), false);
    EXPECT_EQ(check("%!PS\n@beginspecial @setspecial\n@endspecial\n"), false);
    EXPECT_EQ(check("%!PS\n@beginspecial\n@clip @setspecial @endspecial 1851 5637\n"), true);
    // Across the pieces it is read in.
    EXPECT_EQ(check(QByteArray(64 * 1024 - 5, ' ') + "@beginspecial @clip @setspecial"), true);
    EXPECT_EQ(postScriptHasUnboundedClip(dir.path() + "/missing.ps"), std::nullopt);
}
