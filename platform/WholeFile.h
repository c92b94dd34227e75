#pragma once
// Reading a file whole, within a bound that suits the file.  Only a regular
// file, or a link to one, is read: a named pipe, a device, a socket or a
// folder is refused before it is opened for reading, and the file is opened
// without waiting, so a pipe never stalls the editor and a device such as
// /dev/zero never fills its memory.  A file over the bound is refused, also
// one that grows past it while it is read.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace wholefile {

enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };

struct Contents {
    Status status = Status::Unreadable;
    QByteArray bytes;  // Ok: the file
    // Not Ok: the system's error number, as openRegular sets it (EFBIG past
    // the bound), and the reason in the window's language.
    int error = 0;
    QString reason;
};

// The whole file, at most `limit` bytes.
Contents read(const QString& path, qint64 limit);

// Opens a regular file for reading, never waiting, for code that reads it
// its own way; otherwise -1 with errno set as open() would, EISDIR for a
// folder and EINVAL for a file of another kind.
int openRegular(const QString& path);

// The reason for a file that is not a regular one: what stands at the path.
QString notRegularReason(const QString& path);

// ---- writing whole files ----
// Paths here are the system's own bytes (QFile::encodeName).

// The name a write to `path` replaces: the path itself, or, through every
// symbolic link on the way, the name the last one points at, which need
// not exist yet (a link whose file has gone gets the file back).  Empty,
// with errno set, when no file can be named so (a loop of links, a link
// that is empty or cannot be read).
std::string writeTarget(const std::string& path);

// Writes all of `bytes` at the descriptor's position; false, with errno
// set, when a write fails.
bool writeAll(int fd, std::string_view bytes);

// The one way a file is written whole before it takes its name: a new
// file beside `target`, in its folder and named after it (".name.XXXXXX",
// the name cut so that the whole stays within what the file system
// allows), written through fd(), made to reach the disk (finish) and then
// renamed over the target (replace).  Removed again unless it was renamed,
// so a failure at any step leaves nothing behind.
class Temporary {
public:
    // fd() < 0, with errno set, when none could be made.
    explicit Temporary(const std::string& target);
    ~Temporary();
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    int fd() const { return fd_; }
    // Makes what was written reach the disk and closes the file: 0, or the
    // system's error number.
    int finish();
    // Renames the finished file over `target`: 0, or the error number.
    int replace(const std::string& target);

private:
    int fd_ = -1;
    std::string name_;
    bool placed_ = false;
};

// Makes a change of the folder that holds `path` (a new name) reach the disk.
void syncFolderOf(const std::string& path);

// Replaces the file `path` leads to with `bytes`, atomically: the bytes go
// to a temporary file beside it, reach the disk, and are renamed over it,
// so a failure or a crash at any step leaves the old file whole.  A link
// stays a link and its file is the one replaced; a file keeps its mode.
// 0, or the system's error number.
int replaceWhole(const std::string& path, const QByteArray& bytes);

}  // namespace wholefile
