// Instances on one settings store: what each writes back when it closes.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <iostream>
#include <string>

#include "tests/app/AppFixture.h"
#include "tex/ParentFilesForm.h"
#include "tests/support/ChildTest.h"

using namespace apptest;

namespace {

void trigger(TForm1& f, const char* name)
{
    QAction* item = f.Item(name);
    ASSERT_TRUE(item) << name;
    item->trigger();
}

class SharedStoreTest : public AppTest {
protected:
    // The store's bytes with this test's folder written as "<dir>".
    QByteArray storeBytes() const
    {
        QFile file(storeFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().replace(folder().toUtf8(), "<dir>");
    }
    static QByteArray sha256(const QByteArray& bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }

    // An instance of the editor in a process of its own, on this test's
    // store: it starts, makes its changes, says so, and closes when told.
    struct Instance {
        QProcess process;
        void start(const char* role, const QString& document, const QString& more = {})
        {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QUILLMARK_INSTANCE_DOCUMENT", document);
            env.insert("QUILLMARK_INSTANCE_MORE", more);
            // QUILLMARK_SETTINGS among the environment: this test's store.
            testsupport::startChildTest(process, QStringLiteral("SharedStoreInstance.DISABLED_%1").arg(role), env);
        }
        bool ready()
        {
            while (!output.contains("instance ready"))
                if (!process.waitForReadyRead(60000))
                    return false;
                else
                    output += process.readAll();
            return true;
        }
        bool quit()
        {
            process.write("quit\n");
            const bool ended = process.waitForFinished(60000);
            output += process.readAll();
            return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        }
        QByteArray output;
    };

    struct Role {
        const char* name;
        QString document;
        QString more = {};
    };
    // Two instances side by side on this test's store: the first is ready
    // before the second starts; the second quits first when asked to.
    static void runTwo(const Role& first, const Role& second, bool secondQuitsFirst = false)
    {
        Instance a, b;
        a.start(first.name, first.document, first.more);
        ASSERT_TRUE(a.ready()) << a.output.toStdString();
        b.start(second.name, second.document, second.more);
        ASSERT_TRUE(b.ready()) << b.output.toStdString();
        if (secondQuitsFirst) ASSERT_TRUE(b.quit()) << b.output.toStdString();
        ASSERT_TRUE(a.quit()) << a.output.toStdString();
        if (!secondQuitsFirst) ASSERT_TRUE(b.quit()) << b.output.toStdString();
    }
};

// The instances themselves, run only as child processes of the test above.
class SharedStoreInstance : public testing::Test {
protected:
    void run(const std::function<void(TForm1&)>& change)
    {
        testsupport::ScriptedAsk script;
        TForm1 f;
        f.FormShow();
        ASSERT_TRUE(f.LoadFile(qEnvironmentVariable("QUILLMARK_INSTANCE_DOCUMENT")));
        change(f);
        std::cout << "instance ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        f.close();
    }
};

}  // namespace

TEST_F(SharedStoreInstance, DISABLED_First)
{
    run([](TForm1& f) {
        trigger(f, "ToolButtonColorStructure");
        trigger(f, "MenuViewStatusBar");
    });
}

TEST_F(SharedStoreInstance, DISABLED_Second)
{
    run([](TForm1& f) { trigger(f, "ToolButtonCommandAssist"); });
}

// Switches on processing through the document's registered parent.
TEST_F(SharedStoreInstance, DISABLED_ParentExecute)
{
    run([](TForm1& f) {
        ASSERT_TRUE(f.HasParent);
        trigger(f, "MenuTexParentExe");
        ASSERT_TRUE(f.ParentExecute);
    });
}

// Registers the parent file named in QUILLMARK_INSTANCE_MORE.
TEST_F(SharedStoreInstance, DISABLED_ParentRegister)
{
    run([](TForm1& f) {
        testsupport::ScriptedAsk script;
        script.onDialog([](QDialog& d) {
            dynamic_cast<TFormParent&>(d).SetParentText(qEnvironmentVariable("QUILLMARK_INSTANCE_MORE"));
            return int(mrOk);
        });
        trigger(f, "MenuTexParent");
        ASSERT_TRUE(f.HasParent);
    });
}

// Opens, after the document, the files of QUILLMARK_INSTANCE_MORE in turn.
TEST_F(SharedStoreInstance, DISABLED_OpenFiles)
{
    run([](TForm1& f) {
        for (const QString& path : qEnvironmentVariable("QUILLMARK_INSTANCE_MORE").split('\n', Qt::SkipEmptyParts))
            ASSERT_TRUE(f.LoadFile(path));
    });
}

TEST_F(SharedStoreTest, EachOfTwoInstancesKeepsWhatTheOtherChanged)
{
    // A store both have run on before.
    start();
    ASSERT_TRUE(closeForm());
    form.reset();

    ASSERT_NO_FATAL_FAILURE(runTwo({"First", document("first.tex")}, {"Second", document("second.tex")}));

    EXPECT_EQ(readInt("", "AutoColor"), 0);
    EXPECT_EQ(readString("\\View", "StatusBar"), "0");
    EXPECT_EQ(readInt("", "AutoCommand"), 0);
    EXPECT_EQ(readString("\\Recent", "RecentFile1"), tempPath("second.tex"));
    EXPECT_EQ(readString("\\Recent", "RecentFile2"), tempPath("first.tex"));
}

TEST_F(SharedStoreTest, OneInstanceAloneWritesWhatItAlwaysWrote)
{
    TForm1& f = start();
    f.resize(700, 500);
    f.FormShow();
    ASSERT_TRUE(f.LoadFile(document("first.tex")));
    trigger(f, "ToolButtonColorStructure");
    trigger(f, "MenuEditWordWrap");
    trigger(f, "MenuViewStatusBar");
    trigger(f, "ToolButtonCommandAssist");
    f.ParentTable[3] = {"/a/child.tex", "/a/main.tex", true};
    ASSERT_TRUE(closeForm());
    const QByteArray first = storeBytes();

    // A second session puts some back.  Opening a TeX file switches colour
    // on, which writes word wrap on at once; the close takes that back.
    TForm1& g = start();
    g.resize(700, 500);
    g.FormShow();
    script().answerNextMessage(IDOK);
    ASSERT_TRUE(g.LoadFile(document("second.tex")));
    trigger(g, "ToolButtonColorStructure");
    trigger(g, "MenuEditWordWrap");
    trigger(g, "MenuViewStatusBar");
    g.ParentTable[3] = {};
    ASSERT_TRUE(closeForm());
    const QByteArray second = storeBytes();

    // The bytes a lone instance wrote before instances kept each other's changes.
    EXPECT_EQ(sha256(first), "771b7d9e43880f1f4763521cbc547edf9d44781855174b9b5433a780347ade00") << first.toStdString();
    EXPECT_EQ(sha256(second), "4133877ec3efaab52e5f60e2ce583a3209bcc9742935ce3aa52f43a18294cf13")
        << second.toStdString();
}

// The parent table is merged record by record, a record being one value
// found by its child: one instance's switch and another's registration
// never make a record neither wrote, and both registrations are kept.
TEST_F(SharedStoreTest, ParentRecordsOfTwoInstancesStayWhole)
{
    const QString c1 = document("c1.tex"), p1 = document("p1.tex");
    const QString cb = document("cb.tex"), pb = document("pb.tex");
    const QString ca = document("ca.tex"), pa = document("pa.tex");
    TForm1& f = start();
    f.ParentTable[0] = {c1, p1, false};
    ASSERT_TRUE(closeForm());
    form.reset();
    const auto record = [&](int i) {
        const QString n = QString::number(i);
        return readString("\\Parent\\Child", n) + " -> " + readString("\\Parent\\Parent", n) + " " +
               readString("\\Parent\\Execute", n);
    };

    ASSERT_NO_FATAL_FAILURE(runTwo({"ParentExecute", c1}, {"ParentRegister", cb, pb}));
    EXPECT_EQ(record(0), cb + " -> " + pb + " 0");
    EXPECT_EQ(record(1), c1 + " -> " + p1 + " 1");
    EXPECT_EQ(record(2), " ->  0");

    ASSERT_NO_FATAL_FAILURE(runTwo({"ParentRegister", ca, pa}, {"ParentRegister", c1, pb}));
    EXPECT_EQ(record(0), ca + " -> " + pa + " 0");
    EXPECT_EQ(record(1), cb + " -> " + pb + " 0");
    EXPECT_EQ(record(2), c1 + " -> " + pb + " 1");

    // The next start processes each child through its own parent.
    TForm1& g = start();
    ASSERT_TRUE(g.LoadFile(cb));
    EXPECT_EQ(g.ParentFile, pb);
    EXPECT_FALSE(g.ParentExecute);
    ASSERT_TRUE(g.LoadFile(c1));
    EXPECT_EQ(g.ParentFile, pb);
    EXPECT_TRUE(g.ParentExecute);
}

// Files an instance opened go on top of the stored list, also when its own
// list shows them where they were.
TEST_F(SharedStoreTest, RecentFilesOpenedByEachInstanceAreKept)
{
    QStringList names = {"a", "b", "c", "d", "e", "p", "q", "r", "s", "t"};
    QHash<QString, QString> file;
    for (const QString& n : names) file[n] = document(n + ".tex");
    TForm1& f = start();
    for (const char* n : {"e", "d", "c", "b", "a"}) ASSERT_TRUE(f.LoadFile(file[n]));
    ASSERT_TRUE(closeForm());
    form.reset();

    ASSERT_NO_FATAL_FAILURE(runTwo({"OpenFiles", file["b"], file["a"]},
                                   {"OpenFiles", file["p"], QStringList({file["q"], file["r"], file["s"], file["t"]}).join('\n')},
                                   true));

    QStringList stored;
    for (int i = 1; i <= 5; ++i) stored << readString("\\Recent", "RecentFile" + QString::number(i));
    EXPECT_EQ(stored, QStringList({file["a"], file["b"], file["t"], file["s"], file["r"]}));
}
