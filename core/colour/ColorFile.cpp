// The ".qmc" colour file and the checks on new table rows.
#include "core/colour/ColorFile.h"

#include "core/exchange/ExchangeReasons.h"
#include "core/files/FileErrors.h"
#include "platform/Cp932.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <cerrno>
#include <QSaveFile>

#include <unistd.h>

namespace colorfile {

namespace {

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Splits on CR LF; a bare LF also ends a line, so files passed through a
// tool that dropped the CRs still read.
std::vector<QString> splitLines(const std::string& bytes)
{
    // Each line is cut at LF and loses one CR just before it, then is decoded from CP932. For
    // example, "a\r\nb\n" gives "a" and "b" with no empty third line, because the loop stops once
    // start reaches the end. Empty input gives no lines.
    std::vector<QString> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = bytes.size();
        size_t stop = end;
        // The CR is dropped only when it is the last byte before the LF, or before the end of the
        // last line, so a CR inside a line is kept.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(cp932::decode(std::string_view(bytes).substr(start, stop - start)));
        start = last ? end : end + 1;
    }
    return lines;
}

// Each getter returns false on failure, and only fail() sets error, so read() can chain calls with
// || and stop at the first bad line with that line's message ready.
class LineReader {
public:
    explicit LineReader(const std::vector<QString>& lines) : lines_(lines) {}
    // Lines are counted from 0 here and from 1 where the user is told.
    bool text(size_t index, QString& out)
    {
        if (index >= lines_.size()) return fail(exchange::lineMissing(int(index) + 1));
        out = lines_[index];
        return true;
    }
    bool number(size_t index, int& out)
    {
        QString t;
        if (!text(index, t)) return false;
        // A text that parseInt refuses is reported with its 1-based line number and the text
        // itself.
        if (!parseInt(t, out)) return fail(exchange::notANumber(int(index) + 1, t));
        return true;
    }
    bool color(size_t index, unsigned& out)
    {
        int v = 0;
        if (!number(index, v)) return false;
        // The int goes back to its 32-bit pattern. For example, "0xFF000000" parses to a negative
        // int and comes back here as 0xFF000000; a negative decimal written by write() round-trips
        // the same way.
        out = unsigned(v);
        return true;
    }
    bool flag(size_t index, bool& out)
    {
        QString t;
        if (!text(index, t)) return false;
        // Anything other than exactly "true" reads as false without an error, so flags never make
        // a file malformed.
        out = t == QLatin1String("true");
        return true;
    }
    bool fail(const QString& message)
    {
        error = message;
        return false;
    }
    QString error;

private:
    const std::vector<QString>& lines_;
};

}  // namespace

QString colorHex(unsigned color)
{
    // There are at least six hex digits after "0x0". For example, 255 gives "0x00000FF" and
    // 0x80000005 gives "0x080000005"; parseInt reads both back through the 0x prefix.
    return QStringLiteral("0x0") + QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}

bool parseInt(const QString& text, int& value)
{
    // One sign is accepted, then "0x" in either case or "$" selects base 16. For example, "-$10"
    // gives -16. A sign or prefix with nothing after it is refused.
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith('$')) {
        base = 16;
        t.remove(0, 1);
    }
    if (t.isEmpty()) return false;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok) return false;
    // Hexadecimal may spell a negative value as its 32-bit pattern, as the
    // system colours are written; decimal must fit the signed range.
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull) return false;
        const int v = int(unsigned(magnitude));
        value = negative ? -v : v;
        return true;
    }
    // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" is
    // refused.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
    // The negation is done in 64 bits so that the smallest int does not overflow.
    value = negative ? int(-qlonglong(magnitude)) : int(magnitude);
    return true;
}

std::string write(const ColorSettings& s)
{
    QStringList lines;
    const ColorClassSettings& c = s.classes;
    // The first five colours go out as signed decimal, so a value above 0x7FFFFFFF is written
    // negative; LineReader::color turns it back into the same bits.
    lines << "Quillmark"
          << "Color Struct File" << QString::number(kCurrentVersion) << QString::number(int(s.FontColor))
          << QString::number(int(s.BackColor)) << QString::number(int(c.RemColor)) << boolText(c.RemItalic)
          << QString::number(int(c.DollerColor)) << boolText(c.DollerItalic) << QString::number(int(c.AndColor))
          << boolText(c.AndItalic) << QString::number(int(c.ZenColor)) << boolText(c.ZenOn);
    // Rows past kMaxColorCommands are dropped, so read() never refuses this output as TooManyRows.
    const size_t count = std::min(s.rows.size(), size_t(kMaxColorCommands));
    lines << QString::number(count);
    for (size_t i = 0; i < count; ++i) {
        const ColorCommandRow& r = s.rows[i];
        lines << r.name << colorHex(r.color) << boolText(r.ast) << boolText(r.bold) << boolText(r.italic);
    }
    lines << colorHex(c.GenTeXColor);
    std::string bytes;
    for (const QString& line : lines) {
        bytes += cp932::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

ReadResult read(const std::string& bytes, ColorSettings& settings)
{
    ReadResult result;
    const std::vector<QString> lines = splitLines(bytes);
    LineReader in(lines);
    QString t;
    // A file too short for its first header line is reported as NotQuillmark rather than
    // Malformed.
    if (!in.text(0, t) || t != QLatin1String("Quillmark")) {
        result.status = ReadStatus::NotQuillmark;
        return result;
    }
    if (!in.text(1, t) || t != QLatin1String("Color Struct File")) {
        result.status = ReadStatus::NotColorFile;
        return result;
    }
    auto malformed = [&] {
        result.status = ReadStatus::Malformed;
        result.error = in.error;
        return result;
    };
    if (!in.number(2, result.version)) return malformed();
    if (result.version >= 4 || result.version <= 0) {
        result.status = ReadStatus::UnsupportedVersion;
        return result;
    }

    // Everything goes into a copy first so a bad line leaves the caller's
    // settings as they were.
    ColorSettings next = settings;
    ColorClassSettings& c = next.classes;
    // In a version 1 file, the class fields from DollerColor on are not in the file, and keep the
    // caller's values through the copy.
    if (!in.color(3, next.FontColor) || !in.color(4, next.BackColor) || !in.color(5, c.RemColor) ||
        !in.flag(6, c.RemItalic))
        return malformed();
    int count = 0;
    size_t first = 0;
    const size_t countLine = result.version >= 2 ? 13 : 7;
    if (result.version >= 2) {
        if (!in.color(7, c.DollerColor) || !in.flag(8, c.DollerItalic) || !in.color(9, c.AndColor) ||
            !in.flag(10, c.AndItalic) || !in.color(11, c.ZenColor) || !in.flag(12, c.ZenOn) || !in.number(13, count))
            return malformed();
        first = 14;
    } else {
        if (!in.number(7, count)) return malformed();
        first = 8;
    }
    if (count < 0) {
        // Indexing is in range here, because number() has already read this line.
        in.fail(exchange::badCount(int(countLine) + 1, lines[countLine]));
        return malformed();
    }
    if (count > kMaxColorCommands) {
        result.status = ReadStatus::TooManyRows;
        return result;
    }
    // The count must be backed by lines before anything is allocated for it.
    const size_t needed = first + 5 * size_t(count) + (result.version >= 3 ? 1 : 0);
    if (lines.size() < needed) {
        in.fail(exchange::lineMissing(int(lines.size()) + 1));
        return malformed();
    }
    // The file's rows replace the caller's rather than adding to them.
    next.rows.clear();
    for (int i = 0; i < count; ++i) {
        const size_t at = first + 5 * size_t(i);
        ColorCommandRow row;
        if (!in.text(at, row.name) || !in.color(at + 1, row.color) || !in.flag(at + 2, row.ast) ||
            !in.flag(at + 3, row.bold) || !in.flag(at + 4, row.italic))
            return malformed();
        // Each row is checked against the rows read before it, so a name repeated within the file
        // is refused as BadRow.
        const QString refusal = refuseNewName(next.rows, row.name);
        if (!refusal.isEmpty()) {
            result.status = ReadStatus::BadRow;
            result.error = refusal;
            return result;
        }
        next.rows.push_back(row);
    }
    if (result.version >= 3 && !in.color(first + 5 * size_t(count), c.GenTeXColor)) return malformed();

    // The caller's settings change only on this path; every earlier return leaves them untouched.
    settings = std::move(next);
    result.status = ReadStatus::Ok;
    return result;
}

bool saveFile(const QString& path, const ColorSettings& settings)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string bytes = write(settings);
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// One header line as read() sees it: without its LF and a CR before that.
QByteArray headerLine(QFile& file)
{
    // Header lines are short, so a bounded read is enough; a longer line cannot equal either
    // header anyway.
    QByteArray line = file.readLine(64);
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

}  // namespace

ReadResult loadFileBytes(const QString& path, std::string& bytes)
{
    ReadResult result;
    QFile file;
    // The reason is read from errno as the failing call left it.
    auto unreadable = [&] {
        result.status = ReadStatus::Unreadable;
        result.error = docfile::fileErrorReason(docfile::FileAction::Read, path, errno);
        return result;
    };
    // Opened only when it is a regular file: a named pipe would wait.
    const int fd = wholefile::openRegular(path);
    if (fd < 0) return unreadable();
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // errno is saved because close() may change it before unreadable() reads it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return unreadable();
    }
    // The headers are checked before the size, so a large file of another kind is reported as not
    // a colour file rather than TooLarge.
    if (headerLine(file) != "Quillmark") {
        result.status = ReadStatus::NotQuillmark;
        return result;
    }
    if (headerLine(file) != "Color Struct File") {
        result.status = ReadStatus::NotColorFile;
        return result;
    }
    if (file.error() != QFileDevice::NoError) return unreadable();
    // The status is set ahead of time so that the size checks at 848 and 854 return it as it
    // stands.
    result.status = ReadStatus::TooLarge;
    if (file.size() > kMaxFileBytes) return result;
    // Reading the header lines moved the position, and the whole file is read from its start.
    if (!file.seek(0)) return unreadable();
    // Read one byte past the limit: a file that grew since its size was
    // taken is refused the same way.
    const QByteArray data = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return unreadable();
    if (data.size() > kMaxFileBytes) return result;
    // bytes is filled only on success; on every other return it keeps what the caller passed.
    bytes.assign(data.constData(), size_t(data.size()));
    result.status = ReadStatus::Ok;
    return result;
}

QString refuseNewName(const std::vector<ColorCommandRow>& rows, const QString& name)
{
    // An empty result means the name is accepted. The checks run in order: empty, no leading
    // backslash, a lone backslash, then an exact, case-sensitive match against an existing row.
    if (name.isEmpty()) return QStringLiteral("命令が指定されていません。");
    if (!name.startsWith('\\'))
        return name + QStringLiteral("\r\nカラー構文用の命令は、必ず\r\n\\で始まる命令を指定してください。");
    if (name == QLatin1String("\\")) return QStringLiteral("\\だけでは命令として追加できません。");
    for (const ColorCommandRow& r : rows)
        if (r.name == name)
            return name + QStringLiteral("\r\nすでに同じ命令が定義されていますので\r\n追加できません。");
    return {};
}

}  // namespace colorfile
