// Test entry: every test process runs under the offscreen platform, and
// every test with a settings store of its own that is removed when it ends.
#include "platform/Help.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Commands move the process's current folder (file dialogs, recent files,
// drops, TeX runs), and a test may delete the folder it moved into.  Each
// test gets back the folder it started in, so no test depends on which ran
// before it.
class CurrentFolderKeeper : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { saved_ = QDir::currentPath(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (QDir::currentPath() != saved_) QDir::setCurrent(saved_);
    }
    QString saved_;
};

// Settings a test changes (the backup switch, colour syntax, the recent
// files) would otherwise reach whichever test runs next in the same
// process: each test starts on an empty store file of its own.
// Between tests the process's own store is named, so nothing outside a
// test ever reaches the user's.
class OwnStorePerTest : public testing::EmptyTestEventListener {
public:
    explicit OwnStorePerTest(QString between) : between_(std::move(between)) {}

private:
    void OnTestStart(const testing::TestInfo&) override
    {
        dir_ = std::make_unique<QTemporaryDir>();
        if (dir_->isValid()) qputenv("QUILLMARK_SETTINGS", dir_->filePath(QStringLiteral("settings.ini")).toLocal8Bit());
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        qputenv("QUILLMARK_SETTINGS", between_.toLocal8Bit());
        dir_.reset();
    }
    QString between_;
    std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CurrentFolderKeeper);
    // A child process started by a test shares its parent's store on
    // purpose: it is named in the child's environment and kept.
    std::unique_ptr<QTemporaryDir> settingsDir;
    if (qEnvironmentVariableIsEmpty("QUILLMARK_SETTINGS")) {
        settingsDir = std::make_unique<QTemporaryDir>();
        if (!settingsDir->isValid()) return 2;
        const QString between = settingsDir->filePath(QStringLiteral("settings.ini"));
        qputenv("QUILLMARK_SETTINGS", between.toLocal8Bit());
        listeners.Append(new OwnStorePerTest(between));
    }
    QApplication app(argc, argv);
    help::setSilent(true);
    return RUN_ALL_TESTS();
}
