// The token scanner of the syntax colouring.
#include "core/colour/ColorScanner.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace colour {
namespace {

// The scan works on CP932 bytes, so a line ends at a CR or LF byte and never at a Unicode line
// separator.
constexpr unsigned char kCR = 0x0D;
constexpr unsigned char kLF = 0x0A;

// Reads byte i as unsigned, so comparisons with lead-byte values such as 0x81 behave the same
// whether char is signed or not.
inline unsigned char at(std::string_view s, int i) { return static_cast<unsigned char>(s[size_t(i)]); }

inline bool isLetterOrDigit(unsigned char c)
{
    // Only ASCII letters and digits count here, so any byte from 0x80 up, a CP932 lead byte
    // included, ends a command name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// '@' continues a command name just as a letter does, so "\@ifnextchar" scans as one command of 12
// bytes.
inline bool isCommandLetter(unsigned char c) { return isLetterOrDigit(c) || c == '@'; }

// Either byte alone counts as a break, so the math and comment scans stop at a lone CR or a lone
// LF as well as at CR LF.
inline bool isBreak(unsigned char c) { return c == kCR || c == kLF; }

// Length of the character at i, never reaching past `end`.
inline int step(std::string_view text, int i, int end) { return i + 1 < end ? cp932::charLength(text, size_t(i)) : 1; }

// A name whose last byte is a lead byte would leave the scan on the trail
// byte that follows it in the text.
bool endsInsideCharacter(std::string_view name)
{
    // True only when the final byte is a lead byte that cp932::charStart places at the start of
    // its own character, not the second byte of a pair. For example, "\" followed by 0x81 gives
    // true, so assign leaves that row out of every bucket.
    return !name.empty() && cp932::isLeadByte(name.back()) &&
           cp932::charStart(name, 0, name.size() - 1) == name.size() - 1;
}

}  // namespace

// Rebuilds the lookup from scratch. rows_ keeps every row in its given order, lengths_ caches each
// name's byte length, and byNext_ groups the usable rows by the byte after the backslash, so a
// scan tests only rows that can match there. Rows are pushed in table order, so the first matching
// row in the table wins in FindNextColoredToken.
void ColorCommandTable::assign(std::vector<ColorCommand> rows)
{
    rows_ = std::move(rows);
    lengths_.assign(rows_.size(), 0);
    // The buckets are cleared rather than replaced, so a second assign keeps nothing from the
    // first.
    for (auto& bucket : byNext_) bucket.clear();
    shortRows_.clear();
    int longest = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const std::string& name = rows_[i].name;
        lengths_[i] = int(name.size());
        // Rows skipped here keep their index in rows_ and lengths_, but they sit in no bucket and
        // are never matched.
        if (name.empty() || name[0] != '\\' || endsInsideCharacter(name)) continue;
        longest = std::max(longest, int(name.size()));
        if (name.size() == 1) {
            shortRows_.push_back(int(i));
            // A lone "\" matches whatever follows it. It therefore joins every bucket, and also
            // the list used when the backslash is the last byte of the text.
            for (auto& bucket : byNext_) bucket.push_back(int(i));
        } else {
            byNext_[static_cast<unsigned char>(name[1])].push_back(int(i));
        }
    }
    // One byte more than the longest name, so MatchColorCommand can see the byte after a full
    // name. For example, a longest name "\section" of 8 bytes gives a window of 9.
    window_ = longest + 1;
}

// Converts the dialog's rows to CP932 names for the scanner. Rows past kMaxColorCommands are
// dropped, and the first ones are kept.
std::vector<ColorCommand> scannerRows(const std::vector<ColorCommandRow>& rows)
{
    std::vector<ColorCommand> out;
    out.reserve(std::min(rows.size(), size_t(kMaxColorCommands)));
    for (const ColorCommandRow& r : rows) {
        if (out.size() >= size_t(kMaxColorCommands)) break;
        out.push_back({cp932::encode(r.name), r.color, r.bold, r.italic, r.ast});
    }
    return out;
}

const std::vector<int>& ColorCommandTable::candidates(int next) const
{
    // next is -1 when the backslash is the last byte of the text, and only one-byte names can
    // match there. Otherwise the low byte picks the bucket.
    return next < 0 ? shortRows_ : byNext_[size_t(next & 0xFF)];
}

// Returns the offset of the next token start in [from, to) and sets kind, or returns -1 when there
// is none. Lead bytes are stepped over together with their trail byte, so a trail byte equal to
// '\', '$' or '%' never starts a token.
int FindNextTokenStart(std::string_view text, int from, int to, bool zenOn, int& kind)
{
    to = std::min(to, int(text.size()));
    int pos = std::max(from, 0);
    while (pos < to) {
        const unsigned char c = at(text, pos);
        const bool pair = pos + 1 < to;
        if (cp932::isLeadByte(c)) {
            // The full-width blank is the pair 0x81 0x40. It needs both bytes before `to` and is
            // reported only when zenOn is set.
            if (zenOn && pair && c == 0x81 && at(text, pos + 1) == 0x40) {
                kind = kFullWidthBlank;
                return pos;
            }
            // A stray lead byte is a character of its own: what follows it
            // may start a token.
            pos += step(text, pos, to);
            continue;
        }
        // Checked before the switch so that "$$" is one display-math token, not two inline ones.
        if (c == '$' && pair && at(text, pos + 1) == '$') {
            kind = kDisplayMath;
            return pos;
        }
        switch (c) {
            case '%': kind = kComment; return pos;
            case '\\': kind = kCommand; return pos;
            case '$': kind = kInlineMath; return pos;
            case '&': kind = kAmpersand; return pos;
            default: ++pos;
        }
    }
    return -1;
}

// w starts at a backslash. The function sets length and returns true for a backslash followed by
// one accent or special character (2 bytes), or by a run of letters, digits and '@'. Otherwise it
// returns false with length 1, as for "\," or a backslash at the end of w. The run is bounded by
// w, so the caller's window caps its length.
bool TeXCommandLength(int& length, std::string_view w)
{
    length = 1;
    if (w.size() < 2) return false;
    const unsigned char second = static_cast<unsigned char>(w[1]);
    if (std::string_view("`'^~=.\"").find(char(second)) != std::string_view::npos) {
        // An accent over a double-byte character is not a command of its own.
        if (cp932::charLength(w, 2) == 2) return false;
        length = 2;
        return true;
    }
    if (std::string_view("#$%&_{}").find(char(second)) != std::string_view::npos) {
        length = 2;
        return true;
    }
    size_t n = 1;
    while (n < w.size() && isCommandLetter(static_cast<unsigned char>(w[n]))) ++n;
    if (n == 1) return false;
    length = int(n);
    return true;
}

// Tests one row's name at the start of window; remaining is the number of text bytes from that
// point on. On a match, length is the name's length, plus one for a following '*' when ast is set.
// A name followed by a letter or digit is only the prefix of a longer command and is refused, as
// "\sec" is against "\section". The names "\\", "\[" and "\]" are exempt from this.
bool MatchColorCommand(int& length, int nameLength, std::string_view window, int remaining, bool ast,
                       std::string_view name)
{
    const size_t n = size_t(nameLength);
    if (nameLength <= 0 || remaining < nameLength || window.size() < n || window.substr(0, n) != name) return false;
    length = nameLength;
    // At the end of the text or of the window nothing follows, so the match stands.
    if (name == "\\\\" || remaining == nameLength || window.size() == n) return true;
    const unsigned char next = static_cast<unsigned char>(window[n]);
    if (ast && next == '*') length = nameLength + 1;
    if (isLetterOrDigit(next)) return name == "\\[" || name == "\\]";
    return true;
}

// Finds the next token at or after `from` together with its colour. A token that is not a command
// returns at once, and the caller colours it by its kind. For a backslash, the rows in the bucket
// for the next byte are tried first, then a generic TeX command in GenTeXColor. If neither
// matches, the scan resumes past the backslash. Returns -1 when nothing is left before `to`.
int FindNextColoredToken(std::string_view text, int from, int to, const ColorCommandTable& table,
                         const ColorClassSettings& classes, int& kind, bool& italic, bool& bold, unsigned& color,
                         int& length)
{
    const int textLength = int(text.size());
    to = std::min(to, textLength);
    int p = from;
    for (;;) {
        p = FindNextTokenStart(text, p, to, classes.ZenOn, kind);
        if (p < 0) return -1;
        if (kind != kCommand) return p;

        // substr shortens the window near the end of the text, and MatchColorCommand checks for
        // that through window.size().
        const std::string_view window = text.substr(size_t(p), size_t(table.window()));
        const int next = p + 1 < textLength ? at(text, p + 1) : -1;
        for (int row : table.candidates(next)) {
            const ColorCommand& c = table.rows()[size_t(row)];
            if (MatchColorCommand(length, table.nameLength(row), window, textLength - p, c.ast, c.name)) {
                color = c.color;
                bold = c.bold;
                italic = c.italic;
                return p;
            }
        }
        // Only the first kCommandWindow bytes are examined. A longer letter run is coloured up to
        // that length, and the rest is scanned again as text.
        if (TeXCommandLength(length, text.substr(size_t(p), kCommandWindow))) {
            color = classes.GenTeXColor;
            bold = false;
            italic = false;
            return p;
        }
        // The backslash starts nothing: skip it and the character after it,
        // whole, so the scan never resumes on a trail byte (which may be
        // 0x5C and would look like another backslash).
        p += 1;
        if (p < textLength) p += step(text, p, textLength);
        // Nothing is left to scan before `to`.
        if (p > to - 1) return -1;
    }
}

// Splits [from, to) into runs that cover it without gaps: plain text in fontColor between tokens,
// and each token in its row's or class's format. Math and comments stop at a line break, so an
// unclosed "$" colours only to the end of its line. Example: "a $x$ %c" from 0 to 8 gives [0,2)
// plain, [2,5) math, [5,6) plain and [6,8) comment.
std::vector<FormatRun> ColorizeRuns(std::string_view text, int from, int to, const ColorCommandTable& table,
                                    const ColorClassSettings& c, unsigned fontColor)
{
    std::vector<FormatRun> runs;
    const int textLength = int(text.size());
    to = std::min(to, textLength);
    from = std::max(from, 0);
    if (from >= to) return runs;
    // A LaTeX text has a run every few bytes; growing the list by doubling
    // would copy it over and over.
    runs.reserve(size_t(to - from) / 4 + 8);

    // A token that runs past `to` is coloured only up to it: the caller
    // asked for [from, to).
    auto add = [&](int start, int end, const CharFormat& format) {
        end = std::min(end, to);
        if (end > start) runs.push_back({start, end - start, format});
    };
    const CharFormat plain{fontColor};
    const CharFormat math{c.DollerColor, false, c.DollerItalic};

    int cur = from;
    // Every token ends past its start, because a command is at least one byte long, so cur rises
    // on each pass and the loop ends.
    while (cur <= to - 1) {
        int kind = 0, length = 0;
        bool italic = false, bold = false;
        unsigned color = 0;
        const int p = FindNextColoredToken(text, cur, to, table, c, kind, italic, bold, color, length);
        if (p < 0) break;
        add(cur, p, plain);
        int q = p;
        switch (kind) {
            case kCommand:
                q = p + length;
                add(p, q, CharFormat{color, bold, italic});
                break;
            case kInlineMath:
                q = p + 1;
                // The scan steps over whole characters, so a '$' byte inside a double-byte
                // character is never taken as the closing one.
                while (q < to && !isBreak(at(text, q))) {
                    if (at(text, q) == '$') {
                        ++q;
                        break;
                    }
                    q += step(text, q, to);
                }
                add(p, q, math);
                break;
            case kDisplayMath:
                q = p + 2;
                while (q < to && !isBreak(at(text, q))) {
                    if (at(text, q) == '$' && q + 1 < to && at(text, q + 1) == '$') {
                        q += 2;
                        break;
                    }
                    q += step(text, q, to);
                }
                add(p, q, math);
                break;
            case kComment:
                q = p + 1;
                while (q < to && !isBreak(at(text, q))) q += step(text, q, to);
                add(p, q, CharFormat{c.RemColor, false, c.RemItalic});
                break;
            case kAmpersand:
                q = p + 1;
                add(p, q, CharFormat{c.AndColor, false, c.AndItalic});
                break;
            case kFullWidthBlank:
                q = p + 2;
                add(p, q, CharFormat{c.ZenColor, false, false, true});
                break;
        }
        cur = q;
    }
    // The text after the last token, up to `to`, is plain.
    add(cur, to, plain);
    return runs;
}

// Walks back from q to the start of its line: the offset just after the nearest CR LF before q, or
// 0. When the byte two back is a lead byte, that pair is stepped over whole, so its trail byte is
// never tested as CR or LF. For example, in "ab\r\ncd" q 6 returns 4, and q 4 also returns 4.
int LineStartOf(std::string_view text, int q)
{
    q = std::clamp(q, 0, int(text.size()));
    while (q >= 2) {
        if (cp932::isLeadByte(at(text, q - 2))) {
            q -= 2;
        } else if (at(text, q - 2) == kCR && at(text, q - 1) == kLF) {
            return q;
        } else {
            q -= 1;
        }
    }
    return 0;
}

// Returns the offset of the CR of the next CR LF at or after e, or the text length when there is
// none. A CR in the last byte is not a break. For example, in "ab\r\ncd" e 0 returns 2.
int LineEndOf(std::string_view text, int e)
{
    const int length = int(text.size());
    e = std::max(e, 0);
    while (e <= length) {
        if (e >= length - 1) return length;
        if (at(text, e) == kCR && at(text, e + 1) == kLF) return e;
        e = int(cp932::nextChar(text, size_t(e)));
    }
    return length;
}

}  // namespace colour
