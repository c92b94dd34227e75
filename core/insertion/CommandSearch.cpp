#include "core/insertion/CommandSearch.h"

#include <algorithm>

#include "platform/Cp932.h"

namespace commandsearch {

namespace {

constexpr size_t npos = std::string_view::npos;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBreak(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

char folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool matchesAt(std::string_view text, size_t pos, std::string_view needle, bool ignoreCase, bool wholeName)
{
    if (pos + needle.size() > text.size()) return false;
    for (size_t i = 0; i < needle.size(); ++i) {
        const char a = text[pos + i], b = needle[i];
        if (ignoreCase ? folded(a) != folded(b) : a != b) return false;
    }
    if (!wholeName || !isLetter(needle.back())) return true;
    const size_t after = pos + needle.size();
    return after >= text.size() || !isLetter(text[after]);
}

// A line feed is never the second byte of a double-byte character, so the
// byte after one is a character boundary.
size_t lineStartOf(std::string_view text, size_t pos)
{
    const size_t lf = pos == 0 ? npos : text.rfind('\n', pos - 1);
    return lf == npos ? 0 : lf + 1;
}

size_t nextLineStart(std::string_view text, size_t pos)
{
    const size_t lf = text.find('\n', pos);
    return lf == npos ? text.size() : lf + 1;
}

// The CR or LF that ends the line holding pos, or the text's end.  Neither
// is ever the second byte of a character.
size_t lineEndFrom(std::string_view text, size_t pos)
{
    const size_t end = text.find_first_of("\r\n", pos);
    return end == npos ? text.size() : end;
}

// Where the verbatim text that the command at i (a backslash) opens ends:
// behind the closing delimiter or brace, or at the end of the line when
// the line ends first.  npos when the command opens none.
size_t verbatimEnd(std::string_view text, size_t i)
{
    size_t j = i + 1;
    while (j < text.size() && isLetter(text[j])) ++j;
    const std::string_view name = text.substr(i + 1, j - i - 1);
    if (name == "verb") {
        // TeX passes the blanks after a command's name, but after the star
        // the next character is the delimiter whatever it is.
        if (j < text.size() && text[j] == '*')
            ++j;
        else
            while (j < text.size() && isBlank(text[j])) ++j;
        if (j >= text.size() || isBreak(text[j])) return npos;
        const std::string_view delimiter = text.substr(j, size_t(cp932::charLength(text, j)));
        for (size_t k = j + delimiter.size(); k < text.size() && !isBreak(text[k]); k = cp932::nextChar(text, k))
            if (text.compare(k, delimiter.size(), delimiter) == 0 &&
                size_t(cp932::charLength(text, k)) == delimiter.size())
                return k + delimiter.size();
        return lineEndFrom(text, j);
    }
    if (name == "url" || name == "href") {
        while (j < text.size() && isBlank(text[j])) ++j;
        if (j >= text.size() || text[j] != '{') return npos;
        int depth = 0;
        for (size_t k = j + 1; k < text.size() && !isBreak(text[k]); k = cp932::nextChar(text, k)) {
            if (text[k] == '{') {
                ++depth;
            } else if (text[k] == '}') {
                if (depth == 0) return k + 1;
                --depth;
            }
        }
        return lineEndFrom(text, j);
    }
    return npos;
}

}  // namespace

size_t tokenEnd(std::string_view text, size_t i)
{
    const char c = text[i];
    if (c == '%') return nextLineStart(text, i);
    const size_t next = cp932::nextChar(text, i);
    if (c != '\\' || next >= text.size()) return next;
    const size_t verbatim = verbatimEnd(text, i);
    return verbatim != npos ? verbatim : cp932::nextChar(text, next);
}

void Scanner::rewindTo(size_t pos)
{
    // Walked from the start of pos's line, which no comment and no verbatim
    // text crosses into.  A new scanner starts there too.
    if (at_ == npos || pos < at_) at_ = lineStartOf(text_, pos);
}

int Scanner::find(std::string_view needle, int from, bool ignoreCase, bool wholeName)
{
    if (needle.empty() || from < 0 || size_t(from) >= text_.size()) return -1;
    const size_t start = size_t(from);
    rewindTo(start);
    for (size_t i = at_; i < text_.size(); i = tokenEnd(text_, i)) {
        at_ = i;
        if (i >= start && matchesAt(text_, i, needle, ignoreCase, wholeName)) return int(i);
    }
    at_ = text_.size();
    return -1;
}

bool Scanner::inComment(size_t pos)
{
    pos = std::min(pos, text_.size());
    rewindTo(pos);
    for (size_t i = at_; i < pos;) {
        at_ = i;
        const size_t next = tokenEnd(text_, i);
        if (text_[i] == '%' && next > pos) return true;
        i = next;
    }
    return false;
}

bool inComment(std::string_view text, size_t pos) { return Scanner(text).inComment(pos); }

int find(std::string_view text, std::string_view needle, int from, bool ignoreCase, bool wholeName)
{
    return Scanner(text).find(needle, from, ignoreCase, wholeName);
}

}  // namespace commandsearch
