// The save before a TeX run, with Debian's real pLaTeX: TeX compiles the
// text the window shows, or nothing runs.
#include "tests/tex/TeXWorkerSupport.h"

#include <QFile>
#include <QThread>

#include "tests/support/RealTeX.h"

namespace {

QByteArray documentSaying(const char* word)
{
    return QByteArray("\\documentclass{jarticle}\r\n\\typeout{") + word +
           "}\r\n\\begin{document}\r\nx\r\n\\end{document}\r\n";
}

class FilesBeforeTeX : public TeXWorkerTest {
protected:
    void SetUp() override
    {
        TeXWorkerTest::SetUp();
        if (!realtex::installed({"/usr/bin/platex"})) GTEST_SKIP() << "pLaTeX is not installed";
        setting("TeXFile", "/usr/bin/platex");
    }
    // F10 to the end of its run (when one starts); the questions answered.
    void processAnswering(int answer)
    {
        asked.clear();
        ask::setMessageAnswerer([this, answer](const ask::MessageRequest& r) {
            asked.push_back(r.text);
            return answer;
        });
        form->MenuTexExeClick();
        EXPECT_TRUE(textest::waitUntil([&] { return !form->TeXBusy && !tex::runState(*form).TeXThread; }, 60000));
    }
    std::vector<QString> asked;
};

}  // namespace

TEST_F(FilesBeforeTeX, AFileChangedOnDiskIsCompiledOnlyWithTheWindowsText)
{
    const QString doc = document("paper.tex", documentSaying("WINDOWTEXT"));
    const QString log = folder + "/paper.log";
    ASSERT_TRUE(form->LoadFile(doc));
    // Another program writes the file; the window still shows its text and
    // has nothing unsaved.
    QThread::msleep(20);
    textest::writeFile(doc, documentSaying("DISKTEXT"));
    ASSERT_FALSE(form->RichEdit->Modified());

    processAnswering(IDNO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].contains(QString::fromUtf8("他のプログラムによって変更されています"))) << asked[0].toStdString();
    EXPECT_FALSE(QFile::exists(log)) << "nothing runs on text the window does not show";
    EXPECT_EQ(textest::readFile(doc), documentSaying("DISKTEXT"));

    processAnswering(IDYES);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(textest::readFile(doc), documentSaying("WINDOWTEXT"));
    const QByteArray written = textest::readFile(log);
    EXPECT_TRUE(written.contains("WINDOWTEXT")) << written.toStdString();
    EXPECT_FALSE(written.contains("DISKTEXT"));

    // Unchanged since: no question.
    processAnswering(IDNO);
    EXPECT_TRUE(asked.empty());
}
