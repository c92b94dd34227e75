/*
 * Tests for the settings store, which is reached through TRegistry and TRegIniFile and kept in a
 * text file named by QUILLMARK_SETTINGS. The SettingsStore fixture gives each test a new temporary
 * folder, points the variable at a file there, and restores the old value afterwards. Tests write
 * through TRegistry and often switch the store to a copy of the file, so that the checks see only
 * what reached disk. Other tests rewrite the file directly, or start a second process, to act as
 * another instance. They also check the scopes settings::Batch, OneReading and Exclusive.
 */
#include "platform/Registry.h"
#include "platform/SettingsFailures.h"
#include "tests/support/ChildTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Root key of every test; the file keeps this spelling as a section header such as
// "[\Software\Kestrelwood\Quillmark]", which writeFile reproduces by hand.
const QString kKey = QStringLiteral("\\Software\\Kestrelwood\\Quillmark");

// Each test gets a store file of its own in a fresh folder.
class SettingsStore : public testing::Test {
protected:
    // The store file is only named here, not created, so a test can check that nothing appears on
    // disk until a key is created.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        saved_ = qgetenv("QUILLMARK_SETTINGS");
        path_ = dir_.filePath(QStringLiteral("settings.ini"));
        qputenv("QUILLMARK_SETTINGS", path_.toLocal8Bit());
    }
    void TearDown() override { qputenv("QUILLMARK_SETTINGS", saved_); }

    // Truncates first, so the file holds exactly the given bytes, as if another instance had just
    // saved them or the file had been damaged.
    void writeFile(const QByteArray& contents)
    {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }
    // A missing or unopenable file gives an empty array, so a comparison taken before the first
    // write compares against empty.
    QByteArray fileContents() const
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Points the store at a copy of the file, so that what follows reads
    // only what was written to disk.
    void rereadFromCopy()
    {
        // Any earlier copy is removed first because QFile::copy refuses to overwrite an existing
        // file; path_ still names the original, so a later writeFile changes the original and not
        // the copy.
        QString copy = dir_.filePath(QStringLiteral("copy.ini"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path_, copy));
        qputenv("QUILLMARK_SETTINGS", copy.toLocal8Bit());
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed, so no
    // store outlives its test.
    QTemporaryDir dir_;
    QString path_;
    QByteArray saved_;
};

TEST_F(SettingsStore, ValuesKeepTheirTypeAndTextThroughTheFile)
{
    // The texts cover an empty string, full-width characters, CR/LF breaks, trailing backslashes,
    // INI punctuation with a literal "\n", control characters, a surrogate pair followed by a lone
    // low surrogate, and edge blanks.
    const QString texts[] = {
        QString(),
        QStringLiteral("ＭＳ ゴシック"),
        QStringLiteral("line one\r\nline two\n"),
        QStringLiteral("C:\\path\\with\\backslashes\\"),
        QStringLiteral("a=b; [c] \t tab \\n not an escape"),
        QStringLiteral("\x01\x1f\x7f") + QString::fromUcs4(U"\U0001F600") + QChar(0xDC00),
        QStringLiteral("  leading and trailing blanks  "),
    };
    {
        // This writer is destroyed before the reread, so the reading TRegistry below holds no
        // state in common with it beyond the file.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger(QStringLiteral("FontSize"), 12);
        reg.WriteInteger(QStringLiteral("ColMaxSize"), -1);
        reg.WriteInteger(QStringLiteral("BackColor"), 0xFFFFFF);
        reg.WriteBool(QStringLiteral("AutoColor"), true);
        reg.WriteBool(QStringLiteral("adDVI"), false);
        reg.WriteInteger(QStringLiteral("NonZero"), 5);
        for (int i = 0; i < int(std::size(texts)); ++i) reg.WriteString(QStringLiteral("Text%1").arg(i), texts[i]);
        // A value name made of "=", ";", "[", a backslash and CR/LF must survive the file syntax
        // as well.
        reg.WriteString(QStringLiteral("=odd;[name\\\r\n"), QStringLiteral("x"));
        reg.CloseKey();
    }
    rereadFromCopy();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("FontSize")), 12);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("ColMaxSize")), -1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("BackColor")), 0xFFFFFF);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("AutoColor")));
    // A bool written as true reads back as the integer 1, and the integer 5 below reads as true,
    // so any nonzero integer counts as true.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("AutoColor")), 1);
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("adDVI")));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("NonZero")));
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(reg.ReadString(QStringLiteral("Text%1").arg(i)), texts[i]) << i;
    EXPECT_EQ(reg.ReadString(QStringLiteral("=odd;[name\\\r\n")), QStringLiteral("x"));
}

TEST_F(SettingsStore, MissingOrWrongTypedValuesThrow)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\TeXSetting"), true));
    reg.WriteString(QStringLiteral("TeXFile"), QStringLiteral("platex"));
    reg.WriteInteger(QStringLiteral("HowTex"), 2);
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("TeXFile")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("DviFile")));
    // A read of a missing value throws rather than returning a default; defaults are given only by
    // TRegIniFile.
    EXPECT_THROW(reg.ReadString(QStringLiteral("DviFile")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("TeXFile")), ERegistryException);
    EXPECT_THROW(reg.ReadBool(QStringLiteral("TeXFile")), ERegistryException);
    EXPECT_THROW(reg.ReadString(QStringLiteral("HowTex")), ERegistryException);
    // A value is replaced whole, type included.
    reg.WriteString(QStringLiteral("HowTex"), QStringLiteral("2"));
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("HowTex")), ERegistryException);
}

TEST_F(SettingsStore, KeysAreCreatedOnlyWhenAsked)
{
    TRegistry reg;
    // Opening without create fails on a missing key and leaves no file behind.
    EXPECT_FALSE(reg.OpenKey(kKey + QStringLiteral("\\Recent"), false));
    EXPECT_FALSE(reg.KeyExists(kKey));
    EXPECT_FALSE(QFile::exists(path_));
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Recent"), true));
    EXPECT_EQ(reg.CurrentPath(), kKey + QStringLiteral("\\Recent"));
    EXPECT_TRUE(reg.KeyExists(kKey));  // a parent exists with its subkey
    // Key paths match regardless of case, while "Rec" shows that a prefix of a key name does not
    // match.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\software\\kestrelwood\\QUILLMARK\\recent")));
    EXPECT_FALSE(reg.KeyExists(kKey + QStringLiteral("\\Rec")));
    reg.WriteString(QStringLiteral("RecentFile1"), QStringLiteral("/tmp/a.tex"));
    // Value names also match regardless of case.
    EXPECT_EQ(reg.ReadString(QStringLiteral("recentfile1")), QStringLiteral("/tmp/a.tex"));
    reg.CloseKey();
    EXPECT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Recent"), false));
}

TEST_F(SettingsStore, IniSectionsFallBackToTheirDefaults)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\View"), true));
        reg.WriteString(QStringLiteral("DocuExpWidth"), QStringLiteral("wide"));
        reg.WriteString(QStringLiteral("Edit"), QStringLiteral("0"));
        reg.WriteString(QStringLiteral("TeXSho"), QStringLiteral(""));
    }
    // TRegIniFile reads each section as a subkey of its root and returns the default whenever a
    // value is missing or will not parse as the asked type.
    TRegIniFile ini(kKey);
    // "wide" is not an integer, so the default 130 comes back; at 460 the text "0" reads as false,
    // while the empty text at 461 gives the default true.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("DocuExpWidth"), 130), 130);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("View"), QStringLiteral("Edit"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("View"), QStringLiteral("TeXSho"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("View"), QStringLiteral("StatusBar"), true));
    EXPECT_EQ(ini.ReadString(QStringLiteral("View"), QStringLiteral("None"), QStringLiteral("d")), QStringLiteral("d"));

    // Reading a section never creates it; writing stores text.
    ini.OpenKey(kKey + QStringLiteral("\\Parent"));
    // The read of a missing section returns its default and, as the next check shows, creates no
    // key.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Execute"), QStringLiteral("0"), false));
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists(kKey + QStringLiteral("\\Parent")));
    ini.WriteBool(QStringLiteral("Execute"), QStringLiteral("0"), true);
    ini.WriteInteger(QStringLiteral("Execute"), QStringLiteral("1"), 250);
    ini.WriteString(QStringLiteral("Child"), QStringLiteral("0"), QStringLiteral("/doc/ch1.tex"));
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Parent\\Execute"), false));
    // The ini writes store text: true becomes "1" and 250 becomes "250", both readable by
    // TRegistry as strings.
    EXPECT_EQ(reg.ReadString(QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("1")), QStringLiteral("250"));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Execute"), QStringLiteral("0"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Execute"), QStringLiteral("1"), 0), 250);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Child"), QStringLiteral("0"), {}), QStringLiteral("/doc/ch1.tex"));
}

TEST_F(SettingsStore, WritesLeaveOnlyTheStoreAndItsLock)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    for (int i = 0; i < 50; ++i) reg.WriteInteger(QStringLiteral("V%1").arg(i), i);
    QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    // After 50 writes the folder holds only the store and its lock file, so each write leaves no
    // temporary file behind.
    EXPECT_EQ(names, QStringList({QStringLiteral("settings.ini"), QStringLiteral("settings.ini.lock")}));
}

TEST_F(SettingsStore, SeesChangesMadeToTheFileByOthers)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteInteger(QStringLiteral("Tab"), 24);
    reg.CloseKey();
    // Values are typed by a prefix, "dword:" or "sz:", and "\xe6" in text decodes to U+00E6; the
    // reopen picks up the edited file instead of the 24 written before.
    writeFile("[\\Software\\Kestrelwood\\Quillmark]\nTab=dword:8\nCurrentDir=sz:/home/u/\\xe6\n");
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 8);
    EXPECT_EQ(reg.ReadString(QStringLiteral("CurrentDir")), QStringLiteral("/home/u/\u00e6"));
    // A write merges into what is on disk now, not into an older copy.
    writeFile("[\\Software\\Kestrelwood\\Quillmark]\nTab=dword:8\nOther=dword:3\n");
    // This write must merge with the rewritten file, so Other=3, which this process never wrote,
    // has to survive it.
    reg.WriteInteger(QStringLiteral("TabSpaceNo"), 4);
    rereadFromCopy();
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Other")), 3);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("TabSpaceNo")), 4);
}

TEST_F(SettingsStore, CorruptFileIsMovedAsideAndNeverOverwritten)
{
    const QByteArray garbage = "[\\Software\\Kestrelwood\\Quillmark]\nFontSize=twelve\n";
    writeFile(garbage);
    // checkAtStart finds that FontSize is not an integer, so it renames the file to one starting
    // with path_ + ".corrupt-", keeping its bytes, and reports SetAside.
    const settings::StartCheck check = settings::checkAtStart();
    const QString movedTo = check.movedTo;
    EXPECT_EQ(check.outcome, settings::StartCheck::SetAside);
    EXPECT_FALSE(QFile::exists(path_));
    QFile moved(movedTo);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), garbage);
    EXPECT_TRUE(movedTo.startsWith(path_ + QStringLiteral(".corrupt-")));

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    // After the move the store starts empty, and a good write makes the next check report Fine.
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("FontSize")));
    reg.WriteInteger(QStringLiteral("FontSize"), 12);
    EXPECT_EQ(settings::checkAtStart().outcome, settings::StartCheck::Fine);

    // Corrupted while running: the next write keeps the damaged file aside too.
    writeFile("not a settings file\n");
    reg.WriteInteger(QStringLiteral("Tab"), 24);
    // One file was set aside at start and one by the write after the damage at 529, so two remain.
    int asides = QDir(dir_.path()).entryList({QStringLiteral("settings.ini.corrupt-*")}, QDir::Files).size();
    EXPECT_EQ(asides, 2);
}

TEST_F(SettingsStore, BatchWritesOnceAndMergesWithTheFile)
{
    TRegistry reg;
    {
        // Inside a Batch writes stay in memory: reads see them, but the file is not created until
        // the batch ends.
        settings::Batch batch;
        ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\UserDefine"), true));
        for (int n = 1; n <= 48; ++n) {
            reg.WriteString(QStringLiteral("Title%1").arg(n), QStringLiteral("Not Defined"));
            reg.WriteString(QStringLiteral("Define%1").arg(n), QString());
        }
        EXPECT_EQ(reg.ReadString(QStringLiteral("Title48")), QStringLiteral("Not Defined"));
        EXPECT_FALSE(QFile::exists(path_));
        // Another instance writes meanwhile; a re-read keeps the batch's values.
        writeFile("[\\Software\\Kestrelwood\\Quillmark]\nTab=dword:8\n");
        // Reopening after another writer changed the file still shows the batch's pending values;
        // on close the batch merges them with that file, so Tab=8 is kept.
        ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\UserDefine"), false));
        EXPECT_EQ(reg.ReadString(QStringLiteral("Title1")), QStringLiteral("Not Defined"));
    }
    rereadFromCopy();
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\UserDefine"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Title48")), QStringLiteral("Not Defined"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Define1")), QString());
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 8);
}

TEST_F(SettingsStore, OneReadingKeepsItsCopyButNotPastItsEnd)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteInteger(QStringLiteral("Tab"), 24);
    {
        // Within a OneReading, reads use one copy of the file, so the outside change to Tab=8 is
        // not seen, yet a write merges with the current disk contents and updates that copy.
        settings::OneReading reading;
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 24);
        writeFile("[\\Software\\Kestrelwood\\Quillmark]\nTab=dword:8\nOther=dword:3\n");
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 24);
        // A write inside the reading still merges with what is on disk now
        // and is seen at once.
        reg.WriteInteger(QStringLiteral("TabSpaceNo"), 4);
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("TabSpaceNo")), 4);
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Other")), 3);
    }
    writeFile("[\\Software\\Kestrelwood\\Quillmark]\nTab=dword:9\n");
    // Once the reading has ended, reads go back to disk and see 9.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 9);
    // A reading begun after another store is named reads that store, not the
    // copy of the one read before (each window of a test has its own store).
    writeFile("[\\Software\\Kestrelwood\\Quillmark]\nTab=dword:10\n");
    rereadFromCopy();
    settings::OneReading reading;
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 10);
}

TEST_F(SettingsStore, KeysAndNamesMatchWhateverTheirCaseAndBackslashes)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Kestrelwood\\Quillmark\\Color"), true));
    reg.WriteInteger(QStringLiteral("TeXCommand"), 5);
    reg.WriteString(QStringLiteral("\u00c4rger"), QStringLiteral("umlaut"));
    reg.CloseKey();
    // Each spelling differs from the written key in case, in doubled or missing leading
    // backslashes, or in a trailing backslash; all three must open the same key.
    for (const char* spelling : {"\\SOFTWARE\\kestrelwood\\QuillMark\\color", "Software\\Kestrelwood\\\\Quillmark\\Color\\",
                                 "\\\\Software\\Kestrelwood\\Quillmark\\COLOR"}) {
        SCOPED_TRACE(spelling);
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(spelling), false));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("texcommand")), 5);
        // Case folding also covers non-ASCII letters: "Ärger" is found as "äRGER".
        EXPECT_EQ(reg.ReadString(QStringLiteral("\u00e4RGER")), QStringLiteral("umlaut"));
        reg.CloseKey();
    }
    // The spelling first written is the one kept in the file.
    EXPECT_TRUE(fileContents().contains("[\\Software\\Kestrelwood\\Quillmark\\Color]\nTeXCommand="));
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\Software\\Kestrelwood\\Quillmark\\Colour"), false));
}

TEST_F(SettingsStore, StorePathFollowsTheEnvironment)
{
    // The store path is chosen in order: QUILLMARK_SETTINGS, then
    // $XDG_CONFIG_HOME/quillmark/settings.ini, then ~/.config/quillmark/settings.ini.
    EXPECT_EQ(settings::storePath(), path_);
    QByteArray home = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("QUILLMARK_SETTINGS");
    qputenv("XDG_CONFIG_HOME", "/config/elsewhere");
    EXPECT_EQ(settings::storePath(), QStringLiteral("/config/elsewhere/quillmark/settings.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settings::storePath(), QDir::homePath() + QStringLiteral("/.config/quillmark/settings.ini"));
    // XDG_CONFIG_HOME is restored only if it was set before; QUILLMARK_SETTINGS is put back by
    // TearDown.
    if (!home.isNull()) qputenv("XDG_CONFIG_HOME", home);
}

// Run only as the second instance started by the test below.
TEST(SettingsStoreSecondInstance, DISABLED_WriteValues)
{
    // The DISABLED_ prefix keeps gtest from running this in a normal run; it runs only when
    // started by name as a child process, inheriting the parent's store path.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Shared"), true));
    for (int i = 0; i < 40; ++i) reg.WriteInteger(QStringLiteral("Child%1").arg(i), i);
}

TEST_F(SettingsStore, TwoInstancesWritingAtOnceLoseNothing)
{
    QProcess child;
    // It inherits QUILLMARK_SETTINGS: the same store.
    testsupport::startChildTest(child, QStringLiteral("SettingsStoreSecondInstance.DISABLED_WriteValues"));
    ASSERT_TRUE(child.waitForStarted());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Shared"), true));
    // Both processes write 40 values each to the same key at once; since each write merges with
    // the file under the lock, all 80 must be there afterwards.
    for (int i = 0; i < 40; ++i) reg.WriteInteger(QStringLiteral("Parent%1").arg(i), i);
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Shared"), false));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Parent%1").arg(i)), i);
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Child%1").arg(i)), i);
    }
}

// A read, merge and write back inside an Exclusive is never interleaved
// with another instance's write: the other's waits for its end, and a
// write of this process inside it does not wait for itself.
TEST_F(SettingsStore, AnExclusiveStretchKeepsOtherInstancesWritesOut)
{
    QProcess child;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\Shared"), true));
    {
        // While Exclusive is held, the child's first write waits, so the child cannot finish
        // within 1.5 s and none of its values appear.
        settings::Exclusive alone;
        testsupport::startChildTest(child, QStringLiteral("SettingsStoreSecondInstance.DISABLED_WriteValues"));
        ASSERT_TRUE(child.waitForStarted());
        EXPECT_FALSE(child.waitForFinished(1500));
        EXPECT_FALSE(reg.ValueExists(QStringLiteral("Child0")));
        settings::Batch batch;
        reg.WriteInteger(QStringLiteral("Parent"), 1);
        // This commit, made inside the Exclusive, must not wait on the lock its own process holds.
        batch.commit();
        EXPECT_FALSE(fileContents().contains("Child0"));
    }
    // Leaving the scope releases the lock; the child then writes, and its values sit beside
    // Parent.
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Parent")), 1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Child39")), 39);
}

}  // namespace

TEST_F(SettingsStore, AValueThatWouldOutgrowTheStoreIsKeptForTheSessionOnly)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteInteger(QStringLiteral("Tab"), 24);
    const QByteArray before = fileContents();
    QStringList reasons;
    settings::setWriteFailureReporter([&](const QString& reason) { reasons << reason; });
    // A string of kMaxStoreBytes characters makes the saved store larger than the limit, so the
    // write is refused for disk.
    const QString big(int(settings::kMaxStoreBytes), QChar(u'x'));
    reg.WriteString(QStringLiteral("Package"), big);
    reg.WriteInteger(QStringLiteral("Tab"), 32);
    // The reporter is cleared before any check can fail, so later tests never call a lambda that
    // captures this test's locals.
    settings::setWriteFailureReporter({});
    // The next start could not read such a store, so none is written.
    EXPECT_EQ(fileContents(), before);
    // Both refused writes, Package and then Tab=32, leave the file as it was but report only one
    // reason, while both values stay readable for the session.
    EXPECT_EQ(reasons.size(), 1);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Package")).size(), big.size());
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Tab")), 32);
}
