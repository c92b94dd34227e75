/*
 * Builds and parses the texts of the error-jump conversation: the service name an editor serves
 * under, the poke the companion sends, and the line and file fields inside it. The editor's poke
 * handler applies the parsers in turn: firstLineOf cuts the received data, isTeXErrorPoke checks
 * its kind, pokeFields splits it, and pokeLineNumber turns the line field into a number.
 * eucJpToCp932 converts file names with iconv and returns its input unchanged whenever conversion
 * cannot be done.
 */
#include "tex/DdeProtocol.h"

#include <QFileInfo>

#include <iconv.h>

QString ddeServiceOf(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // "quillmark.bin" gives "quillmark", "a.b.c" gives "a", and a name with no dot is kept whole.
    return name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
}

std::string eucJpToCp932(const std::string& name)
{
    bool ascii = true;
    for (unsigned char c : name) ascii = ascii && c < 0x80;
    // Plain ASCII reads the same in both encodings, so iconv is not opened at all.
    if (ascii) return name;
    iconv_t cd = iconv_open("CP932", "EUC-JP");
    if (cd == iconv_t(-1)) return name;
    std::string in = name;
    // A single iconv call converts everything, so the buffer has to hold the whole result at once.
    std::string out(name.size() * 2 + 8, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // An invalid or incomplete sequence, or a character CP932 lacks, stops iconv; the original
    // bytes are then returned.
    if (done == size_t(-1) || inLeft != 0) return name;
    out.resize(out.size() - outLeft);
    return out;
}

std::string errorPokeText(const std::string& line, const std::string& file)
{
    // Line "12" and file "a.tex" give #TeXError(12,"a.tex"); quotes inside the file name are not
    // escaped.
    return "#TeXError(" + line + ",\"" + file + "\")";
}

std::string_view firstLineOf(std::string_view text)
{
    // Stopping at either CR or LF means a CRLF line also ends before its CR.
    size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The first byte is not checked; errorPokeText puts '#' there.
bool isTeXErrorPoke(std::string_view text) { return text.size() >= 9 && text.substr(1, 8) == "TeXError"; }

std::optional<PokeFields> pokeFields(std::string_view text)
{
    size_t paren = text.find('(');
    size_t quote = text.find('"');
    size_t comma = text.find(',');
    if (paren == std::string_view::npos || quote == std::string_view::npos || comma == std::string_view::npos ||
        comma < paren)
        return std::nullopt;
    // For #TeXError(12,"a.tex") the line is "12" and the file "a.tex"; without a closing quote the
    // file runs to the end of the text.
    size_t quote2 = text.find('"', quote + 1);
    PokeFields fields;
    fields.line = std::string(text.substr(paren + 1, comma - paren - 1));
    fields.file = std::string(
        text.substr(quote + 1, quote2 == std::string_view::npos ? std::string_view::npos : quote2 - quote - 1));
    return fields;
}

std::optional<int> pokeLineNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // At most nine digits keeps the value below 10^9, so it cannot overflow an int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Zero, written as "0" or "000", is rejected because lines count from 1.
    if (value < 1) return std::nullopt;
    return value;
}
