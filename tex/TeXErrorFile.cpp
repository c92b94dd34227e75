#include "tex/TeXErrorFile.h"

#include <vector>

#include "platform/Cp932.h"
#include "tex/DdeProtocol.h"

namespace {

// Lines before the one with the line number that a broken name may start on.
constexpr int kMaxNameLines = 8;
constexpr qsizetype kMaxName = 4096;

}  // namespace

std::optional<QString> errorFileOf(QByteArrayView output, int line, const std::function<bool(const QString&)>& isFile)
{
    if (line < 1) return std::nullopt;
    const QByteArray mark = ":" + QByteArray::number(line) + ": ";
    std::vector<QByteArrayView> lines;
    for (qsizetype start = 0; start <= output.size();) {
        qsizetype end = output.indexOf('\n', start);
        if (end < 0) end = output.size();
        QByteArrayView text = output.sliced(start, end - start);
        if (text.endsWith('\r')) text.chop(1);
        lines.push_back(text);
        start = end + 1;
    }
    for (size_t i = lines.size(); i-- > 0;) {
        const QByteArrayView text = lines[i];
        // The name holds no ":N: " of its own, so the first mark in the line
        // ends it; a name with one goes on to the next mark.
        for (qsizetype at = text.indexOf(mark); at > 0; at = text.indexOf(mark, at + 1)) {
            QByteArray name = text.first(at).toByteArray();
            for (size_t back = 0; back <= size_t(kMaxNameLines) && back <= i && name.size() <= kMaxName; ++back) {
                if (back > 0) name.prepend(lines[i - back].toByteArray());
                // TeX prints the names it opens in UTF-8, but the one of an
                // error in EUC-JP.
                const QString candidate = QString::fromUtf8(name);
                if (isFile(candidate)) return candidate;
                const std::string cp932 = eucJpToCp932(name.toStdString());
                if (cp932 == name.toStdString()) continue;
                const QString japanese = cp932::decode(cp932);
                if (isFile(japanese)) return japanese;
            }
        }
    }
    return std::nullopt;
}

void OutputTail::clear()
{
    std::lock_guard lock(mutex_);
    bytes_.clear();
}

void OutputTail::add(QByteArrayView bytes)
{
    std::lock_guard lock(mutex_);
    if (bytes.size() >= kBound) {
        bytes_ = bytes.last(kBound).toByteArray();
        return;
    }
    bytes_.append(bytes);
    if (bytes_.size() > 2 * kBound) bytes_.remove(0, bytes_.size() - kBound);
}

QByteArray OutputTail::bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}
