#include "core/files/DocumentFile.h"
#include "core/files/FileErrors.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/WholeFile.h"

namespace docfile {

// ---- line breaks ----

EditorText fromFileBytes(std::string_view bytes)
{
    EditorText out;
    out.text.reserve(bytes.size() + bytes.size() / 32);
    std::array<size_t, 3> count{};
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t at = bytes.find_first_of("\r\n", i);
        if (at == std::string_view::npos) {
            out.text.append(bytes.substr(i));
            break;
        }
        out.text.append(bytes.substr(i, at - i));
        Break b = Break::LF;
        i = at + 1;
        if (bytes[at] == '\r') {
            if (i < bytes.size() && bytes[i] == '\n') {
                b = Break::CRLF;
                ++i;
            } else {
                b = Break::CR;
            }
        }
        out.text += "\r\n";
        out.layout.breaks.push_back(b);
        ++count[size_t(b)];
    }
    // Ties go to CR LF, the form a new document is written in.
    Break dominant = Break::CRLF;
    if (count[size_t(Break::LF)] > count[size_t(dominant)]) dominant = Break::LF;
    if (count[size_t(Break::CR)] > count[size_t(dominant)]) dominant = Break::CR;
    out.layout.dominant = dominant;
    out.layout.baseline = out.text;
    out.layout.origin.resize(out.layout.breaks.size() + 1);
    for (size_t k = 0; k < out.layout.origin.size(); ++k) out.layout.origin[k] = int(k);
    return out;
}

namespace {

const char* breakBytes(Break b)
{
    switch (b) {
        case Break::LF: return "\n";
        case Break::CR: return "\r";
        case Break::CRLF: break;
    }
    return "\r\n";
}

// The lines of a CR LF text, without their breaks.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", from)) {
        out.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    out.push_back(text.substr(from));
    return out;
}

// Lines without an origin that stand between two lines with one may still
// be lines of the file that lay between those two.  They are matched from
// both ends of the stretch, line by line, as long as the texts agree.
void matchStretches(std::vector<int>& origin, const std::vector<std::string_view>& lines,
                    const std::vector<std::string_view>& base)
{
    const int n = int(lines.size());
    const int baseCount = int(base.size());
    int j = 0;
    while (j < n) {
        if (origin[size_t(j)] != -1) {
            ++j;
            continue;
        }
        const int j0 = j;
        while (j < n && origin[size_t(j)] == -1) ++j;
        const int j1 = j;
        // A neighbour with a break of its own has no place in the file.
        if ((j0 > 0 && origin[size_t(j0 - 1)] < 0) || (j1 < n && origin[size_t(j1)] < 0)) continue;
        // The file's lines strictly between the known neighbours.
        const int b0 = j0 > 0 ? origin[size_t(j0 - 1)] + 1 : 0;
        const int b1 = j1 < n ? origin[size_t(j1)] : baseCount;
        int front = 0;
        while (j0 + front < j1 && b0 + front < b1 && lines[size_t(j0 + front)] == base[size_t(b0 + front)]) {
            origin[size_t(j0 + front)] = b0 + front;
            ++front;
        }
        for (int back = 1; j1 - back >= j0 + front && b1 - back >= b0 + front; ++back) {
            if (lines[size_t(j1 - back)] != base[size_t(b1 - back)]) break;
            origin[size_t(j1 - back)] = b1 - back;
        }
    }
}

Break breakOf(const Layout& layout, int origin)
{
    if (origin >= 0 && size_t(origin) < layout.breaks.size()) return layout.breaks[size_t(origin)];
    if (origin <= -2 && origin >= -4) return Break(-2 - origin);
    // The file's last line had no break: one given to it now is new.
    return layout.dominant;
}

// A lone CR right before an empty line's lone LF would read back as one
// CR LF, and the line would be gone: such a line's break is CR LF.
Break writtenAfter(Break previous, Break own, bool empty)
{
    return previous == Break::CR && own == Break::LF && empty ? Break::CRLF : own;
}

}  // namespace

std::string toFileBytes(std::string_view text, const Layout& layout)
{
    const std::vector<std::string_view> lines = linesOf(text);
    std::vector<int> origin = layout.origin;
    // A text the layout did not follow line by line is matched as a whole.
    // In one it followed, a line without an origin is one the edits made:
    // the lines an Undo parts again get their own breaks back from it.
    if (origin.size() != lines.size()) {
        origin.assign(lines.size(), -1);
        bool uniform = true;
        for (Break b : layout.breaks) uniform = uniform && b == layout.dominant;
        if (!uniform) matchStretches(origin, lines, linesOf(layout.baseline));
    }

    std::string out;
    out.reserve(text.size());
    Break previous = Break::CRLF;
    for (size_t k = 0; k < lines.size(); ++k) {
        out.append(lines[k]);
        if (k + 1 == lines.size()) break;
        previous = writtenAfter(previous, breakOf(layout, origin[k]), lines[k].empty());
        out += breakBytes(previous);
    }
    return out;
}

std::string breaksOfLines(const Layout& layout, const TextDocument& doc, int first, int count)
{
    const bool followed = int(layout.origin.size()) == doc.lineCount();
    auto own = [&](int line) { return breakOf(layout, followed ? layout.origin[size_t(line)] : -1); };
    first = std::clamp(first, 0, doc.lineCount());
    count = std::clamp(count, 0, doc.lineCount() - first);
    std::string out;
    out.reserve(size_t(count));
    Break previous = first > 0 ? own(first - 1) : Break::CRLF;
    for (int line = first; line < first + count; ++line) {
        previous = writtenAfter(previous, own(line), doc.lineLength(line) == 0);
        out += char(previous);
    }
    return out;
}

void setBreaksOfLines(Layout& layout, int first, std::string_view breaks)
{
    for (size_t k = 0; k < breaks.size(); ++k) {
        const size_t line = size_t(first) + k;
        if (first < 0 || line >= layout.origin.size() || (unsigned char)breaks[k] > char(Break::CR)) continue;
        layout.origin[line] = -2 - int(breaks[k]);
    }
}

namespace {

// Follows one stretch of lines made again: `oldCount` lines from `oldFirst`
// of the layout became the lines holding the bytes [start, end) of the text
// now.  False when the layout cannot hold such a stretch.
bool followStretch(std::vector<int>& origin, const TextDocument& now, int oldFirst, int oldCount, int start, int end)
{
    const int first = now.lineOfPosition(start);
    const int last = now.lineOfPosition(end);
    const int fresh = last - first + 1;
    if (start < 0 || end < start || oldCount < 1 || oldFirst < 0 || oldFirst + oldCount > int(origin.size()))
        return false;
    // The same number of lines: each is still the line it was (a key, a
    // replacement inside the lines).
    if (fresh == oldCount) return true;

    // Lines were split or joined.  A line that stayed whole at the front
    // (the change begins at its end) or at the back (the change ends at its
    // start) is the line it was; otherwise the last line keeps the break
    // that still ends the stretch, and the lines between are new.
    const int lastOld = origin[size_t(oldFirst + oldCount - 1)];
    const int firstOld = origin[size_t(oldFirst)];
    const bool frontWhole = now.lineLength(first) > 0 && start >= now.lineStart(first) + now.lineLength(first);
    const bool backWhole = now.lineLength(last) > 0 && end <= now.lineStart(last);
    const bool single = oldCount == 1 || fresh == 1;  // the front and the back are one line
    std::vector<int> made(size_t(fresh), -1);
    if (frontWhole && !(backWhole && single)) made.front() = firstOld;
    if (backWhole || !(frontWhole && single)) made.back() = lastOld;
    origin.erase(origin.begin() + oldFirst, origin.begin() + oldFirst + oldCount);
    origin.insert(origin.begin() + oldFirst, made.begin(), made.end());
    return true;
}

}  // namespace

void followChange(Layout& layout, const TextDocument& now, const TextDocument::Change& change)
{
    std::vector<int>& origin = layout.origin;
    const int newCount = now.lineCount();
    bool followed = true;
    if (change.stretches.empty()) {
        const int delta = newCount - int(origin.size());
        const int first = now.lineOfPosition(change.start);
        const int fresh = now.lineOfPosition(now.length() - change.tail) - first + 1;
        followed = change.tail >= 0 && followStretch(origin, now, first, fresh - delta, change.start,
                                                     now.length() - change.tail);
    } else {
        // From the back, so that each stretch's old line numbers still hold
        // in the lines before it.
        for (auto s = change.stretches.rbegin(); followed && s != change.stretches.rend(); ++s)
            followed = followStretch(origin, now, s->oldFirst, s->oldCount, s->start, s->end);
        followed = followed && int(origin.size()) == newCount;
    }
    // Nothing known to follow from: every line counts as new.
    if (!followed) origin.assign(size_t(newCount), -1);
}

// ---- file names ----

QString extractFileName(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

QString extractFileDir(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QString();
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

QString extractFileExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf('.');
    if (dot < 0 || dot < path.lastIndexOf('/')) return QString();
    return path.mid(dot);
}

QString changeFileExt(const QString& path, const QString& ext)
{
    const QString old = extractFileExt(path);
    return path.left(path.size() - old.size()) + ext;
}

QString backupPathFor(const QString& path) { return changeFileExt(path, QStringLiteral(".BAK")); }

// ---- reading ----

namespace {

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString fromNative(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    int release()
    {
        int f = fd;
        fd = -1;
        return f;
    }
};

// The stamp of the file `fd` is open on, or else of the one `path` leads
// to.  The file's birth time, where the file system keeps one, tells a new
// file that was given a freed inode number from the file that had it.
DiskStamp statStamp(int fd, const std::string& path)
{
    struct statx sx {};
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    const int r = fd >= 0 ? ::statx(fd, "", AT_EMPTY_PATH, mask, &sx) : ::statx(AT_FDCWD, path.c_str(), 0, mask, &sx);
    if (r != 0) return {};
    DiskStamp s;
    s.known = true;
    s.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    s.inode = sx.stx_ino;
    s.size = (long long)sx.stx_size;
    s.modifiedSec = sx.stx_mtime.tv_sec;
    s.modifiedNsec = sx.stx_mtime.tv_nsec;
    if (sx.stx_mask & STATX_BTIME) {
        s.bornSec = sx.stx_btime.tv_sec;
        s.bornNsec = sx.stx_btime.tv_nsec;
    }
    return s;
}

// Adds whether the path itself is a link, and where it leads.
void addLinkOf(DiskStamp& s, const QString& path)
{
    struct stat st {};
    if (::lstat(native(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        s.link = true;
        s.linkTarget = writeTargetOf(path);
    }
}

}  // namespace

DiskStamp stampOf(const QString& path)
{
    DiskStamp s = statStamp(-1, native(path));
    addLinkOf(s, path);
    return s;
}

DiskChange changeSince(const DiskStamp& known, const QString& path)
{
    if (!known.known) return DiskChange::None;
    const DiskStamp now = stampOf(path);
    if (now.link != known.link || now.linkTarget != known.linkTarget) return DiskChange::Replaced;
    if (!now.known) return DiskChange::Gone;
    if (now.device != known.device || now.inode != known.inode || now.bornSec != known.bornSec ||
        now.bornNsec != known.bornNsec)
        return DiskChange::Replaced;
    return now == known ? DiskChange::None : DiskChange::Written;
}

QString writeTargetOf(const QString& path)
{
    const std::string target = wholefile::writeTarget(native(path));
    return target.empty() ? QString() : fromNative(target);
}

ReadResult read(const QString& path, size_t limit)
{
    ReadResult r;
    const auto fail = [&](int err) {
        r.status = ReadStatus::Failed;
        r.error = fileErrorText(FileAction::Read, path, err);
        return r;
    };
    Fd f;
    // Only a regular file is opened: a named pipe or a terminal would wait.
    f.fd = wholefile::openRegular(path);
    if (f.fd < 0) return fail(errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    r.stamp = statStamp(f.fd, {});
    addLinkOf(r.stamp, path);
    if (S_ISREG(st.st_mode) && size_t(st.st_size) > limit) {
        r.status = ReadStatus::TooLarge;
        r.fileSize = size_t(st.st_size);
        return r;
    }
    // Read one byte past the limit so a file that grew since fstat (or a
    // pipe) is still caught rather than cut.
    std::string bytes;
    bytes.resize(limit + 1);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(f.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > limit) {
        r.status = ReadStatus::TooLarge;
        r.fileSize = got;
        return r;
    }
    bytes.resize(got);
    r.content = fromFileBytes(bytes);
    r.fileSize = got;
    r.textSize = r.content.text.size();
    if (r.content.text.size() > limit) {
        r.status = ReadStatus::TooLarge;
        r.content = {};
        return r;
    }
    r.status = ReadStatus::Ok;
    return r;
}

// ---- writing ----

namespace {

[[noreturn]] void throwCreate(const std::string& path, int err)
{
    throw FileError(fileErrorText(FileAction::Save, fromNative(path), err), err);
}

void writeAll(int fd, std::string_view bytes, const std::string& path)
{
    if (!wholefile::writeAll(fd, bytes)) throwCreate(path, errno);
}

// A temporary file beside `path` (wholefile::Temporary), whose failures
// are told as a save of `forPath`.
struct TempFile {
    wholefile::Temporary file;
    explicit TempFile(const std::string& path) : file(path)
    {
        if (file.fd() < 0) throwCreate(path, errno);
    }
    void finish(const std::string& forPath)
    {
        if (const int error = file.finish()) throwCreate(forPath, error);
    }
    void replace(const std::string& target)
    {
        if (const int error = file.replace(target)) throwCreate(target, error);
    }
};

// A copy of `bytes` with the mode `mode`, safely on disk under a temporary
// name beside `path` (for `forPath`'s messages).
void writeCopy(TempFile& tmp, std::string_view bytes, mode_t mode, const std::string& forPath)
{
    ::fchmod(tmp.file.fd(), mode & 07777);
    writeAll(tmp.file.fd(), bytes, forPath);
    tmp.finish(forPath);
}

// Puts `old`, the current contents of the document, under `bak`, replacing
// an older backup only once the new one is whole.  Always a copy of its
// own: a second name of the document's file would, should the save be cut
// short there, stay behind as one more name of the document.
void copyToBackup(std::string_view old, mode_t mode, const std::string& bak)
{
    TempFile tmp(bak);
    writeCopy(tmp, old, mode, bak);
    tmp.replace(bak);
}

// A backup that cannot be made stops the save, and says so.
void makeBackup(std::string_view old, mode_t mode, const std::string& bak)
{
    try {
        copyToBackup(old, mode, bak);
    } catch (const FileError& e) {
        throw FileError(fileErrorText(FileAction::Backup, fromNative(bak), e.error()), e.error());
    }
}

mode_t currentUmask()
{
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

void writeAt(int fd, std::string_view bytes, const std::string& path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwCreate(path, errno);
        }
        done += size_t(n);
    }
}

std::string readWhole(int fd, const std::string& path)
{
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwCreate(path, errno);
        }
        if (n == 0) return bytes;
        bytes.append(buffer, size_t(n));
        at += n;
    }
}

// A file with other names (hard links) is rewritten in its own place, so
// that every name keeps showing the same file.  Until the new contents are
// on disk the old ones are kept in a file of their own: the backup when
// one is made, else a temporary copy beside the document, removed once the
// write is complete; a process ended part way leaves that copy behind.  A
// write that fails part way puts the old contents back, with the old
// modification time, so the file is as it was.
bool writeInPlace(const std::string& target, const struct stat& st, std::string_view bytes, bool backup,
                  const std::string& bak)
{
    Fd f;
    f.fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (f.fd < 0) throwCreate(target, errno);
    struct stat now {};
    if (::fstat(f.fd, &now) != 0) throwCreate(target, errno);
    if (now.st_dev != st.st_dev || now.st_ino != st.st_ino) throwCreate(target, EAGAIN);
    const std::string old = readWhole(f.fd, target);

    const bool backedUp = backup && bak != target;
    std::optional<TempFile> held;
    if (backedUp) {
        makeBackup(old, now.st_mode, bak);
    } else {
        held.emplace(target);
        writeCopy(*held, old, now.st_mode, target);
    }
    wholefile::syncFolderOf(target);
    // Room for the new contents first, where the file system can promise it.
    if (bytes.size() > old.size() && ::fallocate(f.fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        throwCreate(target, errno);
    try {
        writeAt(f.fd, bytes, target);
        if (::ftruncate(f.fd, off_t(bytes.size())) != 0) throwCreate(target, errno);
        if (::fsync(f.fd) != 0) throwCreate(target, errno);
    } catch (const FileError&) {
        try {
            writeAt(f.fd, old, target);
        } catch (const FileError&) {
        }
        if (::ftruncate(f.fd, off_t(old.size())) == 0) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, now.st_mtim};
            ::futimens(f.fd, times);
        }
        ::fsync(f.fd);
        throw;
    }
    if (::close(f.release()) != 0) throwCreate(target, errno);
    return backedUp;
}

}  // namespace

bool write(const QString& path, std::string_view bytes, bool backup)
{
    const std::string target = wholefile::writeTarget(native(path));
    if (target.empty()) throwCreate(native(path), errno);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) throwCreate(target, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // The rename below would replace a file that may not be written, since
    // it needs only the folder's permission.
    if (exists && ::access(target.c_str(), W_OK) != 0) throwCreate(target, errno);
    if (exists && (st.st_mode & 0222) == 0) throwCreate(target, EACCES);

    // The backup is the file's: beside it and named after it, also when a
    // symbolic link from another folder led here.
    const std::string bak = native(backupPathFor(fromNative(target)));
    if (exists && st.st_nlink > 1) return writeInPlace(target, st, bytes, backup, bak);

    TempFile tmp(target);
    const int fd = tmp.file.fd();
    writeAll(fd, bytes, target);
    if (exists) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* keeps our own ownership */
        }
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        ::fchmod(fd, 0666 & ~currentUmask());
    }
    tmp.finish(target);

    bool backedUp = false;
    if (backup && exists) {
        struct stat bst {};
        const bool sameFile =
            bak == target || (::stat(bak.c_str(), &bst) == 0 && bst.st_dev == st.st_dev && bst.st_ino == st.st_ino);
        if (!sameFile) {
            Fd src;
            src.fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            if (src.fd < 0) throwCreate(target, errno);
            makeBackup(readWhole(src.fd, target), st.st_mode, bak);
            backedUp = true;
        }
    }
    tmp.replace(target);
    wholefile::syncFolderOf(target);
    return backedUp;
}

}  // namespace docfile
