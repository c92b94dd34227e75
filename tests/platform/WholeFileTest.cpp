/*
 * Tests wholefile::read and wholefile::readPieces. Each reads a path whole, or hands it to a
 * callback piece by piece, only when the path leads to a regular file within a byte bound.
 * Otherwise each returns a Status with an errno value and a reason. Every test works in the
 * fixture's temporary folder. In the tests that make a WatchedPipe, wasOpened() is checked last,
 * after every read, so it would show if any read had opened the pipe along the way.
 */
#include "platform/WholeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/WatchedPipe.h"

namespace {

class WholeFileTest : public testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. The QFile closes when it goes out of scope at return, so the bytes are on
    // disk before any read.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Each test gets a fresh folder, which is deleted with its contents when the fixture goes.
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(WholeFileTest, OnlyARegularFileIsReadAndAPipeIsNeverOpened)
{
    testsupport::WatchedPipe pipe(dir_.filePath("pipe"));
    ASSERT_TRUE(pipe.made());
    const QString linkToPipe = dir_.filePath("to-pipe");
    const QString linkToZero = dir_.filePath("to-zero");
    const QString linkToFile = dir_.filePath("to-file");
    ASSERT_TRUE(QFile::link(dir_.filePath("pipe"), linkToPipe));
    ASSERT_TRUE(QFile::link("/dev/zero", linkToZero));
    ASSERT_TRUE(QFile::link(file("plain", "text\n"), linkToFile));

    // The refused paths are a named pipe, a link to it, a link to a device, the device itself and
    // a directory. Because links are judged by their target, linking to a non-regular file does
    // not get past the check.
    for (const QString& path : {dir_.filePath("pipe"), linkToPipe, linkToZero, QString("/dev/zero"), dir_.path()}) {
        const wholefile::Contents c = wholefile::read(path, 1 << 20);
        EXPECT_EQ(c.status, wholefile::Status::NotRegular) << path.toStdString();
        // A directory is refused with EISDIR and every other non-regular kind with EINVAL.
        EXPECT_EQ(c.error, path == dir_.path() ? EISDIR : EINVAL);
        EXPECT_TRUE(c.bytes.isEmpty());
        EXPECT_FALSE(c.reason.isEmpty());
    }
    EXPECT_EQ(wholefile::read(dir_.filePath("none"), 10).status, wholefile::Status::Missing);
    const wholefile::Contents linked = wholefile::read(linkToFile, 10);
    EXPECT_EQ(linked.status, wholefile::Status::Ok);
    EXPECT_EQ(linked.bytes, "text\n");
    EXPECT_FALSE(pipe.wasOpened());
}

TEST_F(WholeFileTest, AFilePastItsBoundIsRefused)
{
    const QString path = file("list", QByteArray(10000, 'a'));
    // The bound is inclusive: a 10000-byte file is read with limit 10000 and refused with 9999.
    EXPECT_EQ(wholefile::read(path, 10000).bytes.size(), 10000);
    const wholefile::Contents over = wholefile::read(path, 9999);
    EXPECT_EQ(over.status, wholefile::Status::TooLarge);
    EXPECT_EQ(over.error, EFBIG);
    EXPECT_TRUE(over.bytes.isEmpty());
    // An empty file is Ok, not Missing, under any bound.
    EXPECT_EQ(wholefile::read(file("empty", ""), 4).status, wholefile::Status::Ok);
}

TEST_F(WholeFileTest, APieceAtATimeTheSameFileIsReadOnTheSameTerms)
{
    testsupport::WatchedPipe pipe(dir_.filePath("pipe"));
    ASSERT_TRUE(pipe.made());
    // Collects every piece handed to the callback. The callback returns false to stop the scan
    // once stopAfter bytes are gathered; the default of -1 never stops it. Contents.bytes stays
    // empty either way.
    const auto pieces = [](const QString& path, qint64 limit, qsizetype stopAfter = -1) {
        QByteArray all;
        const wholefile::Contents c = wholefile::readPieces(path, limit, [&](std::string_view piece) {
            all.append(piece.data(), qsizetype(piece.size()));
            return stopAfter < 0 || all.size() < stopAfter;
        });
        EXPECT_TRUE(c.bytes.isEmpty());
        return std::make_pair(c, all);
    };
    QByteArray bytes;
    // Builds "0 1 2 ..." to about 200000 bytes. Stopping after the first byte then yields less
    // than the whole file.
    for (int i = 0; bytes.size() < 200000; ++i) bytes += QByteArray::number(i) + ' ';
    const QString path = file("big", bytes);
    const auto [whole, read] = pieces(path, bytes.size());
    EXPECT_EQ(whole.status, wholefile::Status::Ok);
    EXPECT_EQ(read, bytes);
    // The scan may stop when it has what it looks for.
    const auto [stopped, begun] = pieces(path, bytes.size(), 1);
    EXPECT_EQ(stopped.status, wholefile::Status::Ok);
    EXPECT_LT(begun.size(), bytes.size());

    // A bound one byte short refuses the file before any piece reaches the callback.
    const auto [over, none] = pieces(path, bytes.size() - 1);
    EXPECT_EQ(over.status, wholefile::Status::TooLarge);
    EXPECT_EQ(over.error, EFBIG);
    EXPECT_TRUE(none.isEmpty());
    for (const QString& refused : {dir_.filePath("pipe"), QString("/dev/zero"), dir_.path()}) {
        const auto [c, nothing] = pieces(refused, 1 << 20);
        EXPECT_EQ(c.status, wholefile::Status::NotRegular) << refused.toStdString();
        EXPECT_FALSE(c.reason.isEmpty());
        EXPECT_TRUE(nothing.isEmpty());
    }
    EXPECT_EQ(pieces(dir_.filePath("none"), 10).first.status, wholefile::Status::Missing);
    EXPECT_FALSE(pipe.wasOpened());
}
