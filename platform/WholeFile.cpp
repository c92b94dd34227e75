#include "platform/WholeFile.h"

#include "platform/FileErrors.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace wholefile {

namespace {

Contents failed(const QString& path, int error, const QString& reason = {})
{
    Contents c;
    c.status = error == ENOENT || error == ENOTDIR ? Status::Missing
               : error == EINVAL || error == EISDIR ? Status::NotRegular
               : error == EFBIG                     ? Status::TooLarge
                                                    : Status::Unreadable;
    c.error = error;
    c.reason = !reason.isEmpty() ? reason : fileerrors::reason(false, path, error);
    return c;
}

Contents tooLarge(const QString& path, qint64 limit)
{
    return failed(path, EFBIG, QStringLiteral("ファイルが大きすぎます（%1 KB まで）。").arg(limit / 1024));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `most` bytes, starting with room for `expected` (the size
// the file had); false with errno on a failed read.
bool readUpTo(int fd, QByteArray& bytes, qint64 expected, qint64 most)
{
    bytes.resize(std::min(expected + 1, most));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got == most) break;
            bytes.resize(std::min(most, std::max<qint64>(got * 2, 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

QString notRegularReason(const QString& path) { return fileerrors::reason(false, path, EINVAL); }

int openRegular(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const auto refuse = [](int error) {
        errno = error;
        return -1;
    };
    if (native.isEmpty()) return refuse(ENOENT);
    // The kind is checked before the file is opened: opening a named pipe
    // waits for a writer, and opening a device may do something.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return -1;
    if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
    if (!S_ISREG(st.st_mode)) return refuse(EINVAL);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    // The name may have been given to something else in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(EINVAL);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

Contents read(const QString& path, qint64 limit)
{
    Descriptor fd(openRegular(path));
    if (fd.get() < 0) return failed(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failed(path, errno);
    if (st.st_size > limit) return tooLarge(path, limit);
    // One byte past the bound: a file that grew since its size was taken is
    // refused rather than cut.
    Contents c;
    if (!readUpTo(fd.get(), c.bytes, st.st_size, limit + 1)) return failed(path, errno);
    if (c.bytes.size() > limit) return tooLarge(path, limit);
    c.status = Status::Ok;
    return c;
}

namespace {

// The folder part of a path with its slash ("" for a bare name).
std::string folderPrefixOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The longest name a folder takes, in bytes.
size_t nameLimitIn(const std::string& folderPrefix)
{
    const long limit = ::pathconf(folderPrefix.empty() ? "." : folderPrefix.c_str(), _PC_NAME_MAX);
    return limit > 0 ? size_t(limit) : size_t(NAME_MAX);
}

// A name cut to at most `most` bytes, never inside a UTF-8 character.
std::string cutName(const std::string& name, size_t most)
{
    if (name.size() <= most) return name;
    size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// A new, empty temporary file beside `target`, in its folder and named
// after it (".name.XXXXXX", the name cut so that the whole stays within
// what the file system allows).  The descriptor, with `name` set; -1 with
// errno set when none can be made.
int makeTemporaryBeside(const std::string& target, std::string& name)
{
    const std::string folder = folderPrefixOf(target);
    const std::string suffix = ".XXXXXX";
    // A name near the limit would pass it with the dot and the suffix.
    const size_t room = nameLimitIn(folder) - 1 - suffix.size();
    std::string pattern = folder + "." + cutName(target.substr(folder.size()), room) + suffix;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) name = pattern;
    return fd;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += size_t(n);
    }
    return true;
}

Temporary::Temporary(const std::string& target) { fd_ = makeTemporaryBeside(target, name_); }

Temporary::~Temporary()
{
    if (fd_ >= 0) ::close(fd_);
    if (!placed_ && !name_.empty()) ::unlink(name_.c_str());
}

int Temporary::finish()
{
    if (::fsync(fd_) != 0) return errno;
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) != 0 ? errno : 0;
}

int Temporary::replace(const std::string& target)
{
    if (::rename(name_.c_str(), target.c_str()) != 0) return errno;
    placed_ = true;
    return 0;
}

void syncFolderOf(const std::string& path)
{
    const std::string prefix = folderPrefixOf(path);
    const std::string folder = prefix.empty() ? "." : prefix;
    Descriptor d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.get() >= 0) ::fsync(d.get());
}

std::string writeTarget(const std::string& path)
{
    std::string at = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        if (hops == 40) {
            errno = ELOOP;
            return {};
        }
        std::string target(size_t(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        for (;;) {
            const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
            if (n < 0) return {};
            if (size_t(n) < target.size()) {
                target.resize(size_t(n));
                break;
            }
            target.resize(target.size() * 2);
        }
        if (target.empty()) {
            errno = ENOENT;
            return {};
        }
        // A relative link names a file of the link's own folder.
        at = target.front() == '/' ? target : folderPrefixOf(at) + target;
    }
}

int replaceWhole(const std::string& path, const QByteArray& bytes)
{
    const std::string target = writeTarget(path);
    if (target.empty()) return errno;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    Temporary temporary(target);
    if (temporary.fd() < 0) return errno;
    if (exists) ::fchmod(temporary.fd(), old.st_mode & 07777);
    int error = writeAll(temporary.fd(), std::string_view(bytes.constData(), size_t(bytes.size()))) ? 0 : errno;
    if (error == 0) error = temporary.finish();
    if (error == 0) error = temporary.replace(target);
    if (error != 0) return error;
    syncFolderOf(target);
    return 0;
}

}  // namespace wholefile
