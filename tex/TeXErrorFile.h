#pragma once
// Which file TeX stopped in at an error, from its terminal output.  TeX is
// run with file_line_error_style, so the first line of each error it shows
// names the file as TeX opened it, then ":", the line and ": " before the
// message ("./chap/intro.tex:12: Undefined control sequence.").  The line
// comes from TeX itself (the error jump's TEXEDIT hands it over), so only
// a line of that form with that number counts.  A document prints what it
// likes before its error, "(./doc.tex" or a whole line of that form among
// it, but nothing after the error's first line: the last such line is
// TeX's own.  TeX breaks its lines at 79 columns, inside a long name too,
// so a name may begin on the lines before.  pTeX writes a Japanese name
// there in EUC-JP.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

// The name as TeX printed it (relative names count from the folder TeX runs
// in), or nothing when the output shows no error at that line in a file
// that `isFile` accepts.
std::optional<QString> errorFileOf(QByteArrayView output, int line, const std::function<bool(const QString&)>& isFile);

// The newest part of a program's output, kept for errorFileOf: bytes are
// added as they come, from the thread that reads them, at the cost of a
// copy; the oldest go once it holds twice its bound.
class OutputTail {
public:
    static constexpr qsizetype kBound = 64 * 1024;
    void clear();
    void add(QByteArrayView bytes);
    QByteArray bytes() const;

private:
    mutable std::mutex mutex_;
    QByteArray bytes_;
};
