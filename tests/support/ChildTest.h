#pragma once
// Another run of this test program that does one disabled test alone
// ("Suite.DISABLED_Name"): a second instance of the editor, or a process to
// stop at a chosen moment.  Its output and errors are read as one; it runs
// in the temporary folder, since a test before may have left this process
// in a folder since removed; it has this process's environment (the
// settings store among it) unless given another.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

inline void startChildTest(QProcess& child, const QString& test,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    child.setProcessEnvironment(environment);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(QDir::tempPath());
    child.start();
}

}  // namespace testsupport
