/*
 * Finds a preamble command already in CP932 text and builds the text that replaces it or goes in
 * new. It also gives the strings for the date and page-style dialogs. findBraced and
 * findFirstBrace both start from commandsearch::find and pass the brace positions to accept.
 * accept rejects missing, reversed or over-long spans, and any brace that does not follow the
 * command directly. argument then cuts out the bytes between the braces. commandEdit and
 * fromSelection build the insertion, with a caret offset counted back from its end.
 */
#include "insert/TitleBuilder.h"

#include <array>
#include <vector>

#include "core/insertion/CommandSearch.h"
#include "core/search/Braces.h"
#include "platform/Cp932.h"

namespace title {

namespace {

// CR and LF count as blanks, so the opening brace may stand on the line after the command.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only blanks and at most one bracketed option may stand between the command
// name and its opening brace.  Anything else means the brace belongs to
// something later, and rewriting from the command to that brace would delete
// whatever lies between.
bool braceFollowsCommand(std::string_view text, size_t afterName, size_t open)
{
    size_t i = afterName;
    while (i < open && isBlank(text[i])) ++i;
    // Example: "\title[short] {X}" has afterName 6 and "]" at 12. The blank at 13 is skipped, and
    // i reaches the brace at 14, so it is accepted.
    if (i < open && text[i] == '[') {
        const size_t close = text.find(']', i);
        // A "]" missing, or lying past the brace, as in "\title[a {b}]", means the brace is inside
        // the option and is rejected.
        if (close == std::string_view::npos || close > open) return false;
        i = close + 1;
        while (i < open && isBlank(text[i])) ++i;
    }
    return i == open;
}

std::optional<Found> accept(std::string_view text, std::string_view command, int start, int open, int close)
{
    // A negative position means no brace was found. close - open below 256 allows at most 254
    // bytes of argument.
    if (open < 0 || close < 0 || open >= close || close - open >= 256) return std::nullopt;
    if (!braceFollowsCommand(text, size_t(start) + command.size(), size_t(open))) return std::nullopt;
    return Found{start, open, close};
}

}  // namespace

std::optional<Found> findBraced(std::string_view text, std::string_view command)
{
    const int start = commandsearch::find(text, command);
    if (start < 0) return std::nullopt;
    // The brace stands within 30 bytes of the backslash; the closing brace,
    // which may be the text's last byte, within 510.
    const int from = start + int(std::min<size_t>(6, command.size()));
    const int open = braces::findOpen(text, from, start + 31);
    if (open < 0) return std::nullopt;
    // A negative result from findClose is turned into nullopt by accept.
    const int close = braces::findClose(text, open, start + 511);
    return accept(text, command, start, open, close);
}

std::optional<Found> findFirstBrace(std::string_view text, std::string_view command)
{
    const int start = commandsearch::find(text, command);
    if (start < 0) return std::nullopt;
    // A brace that is the second byte of a double-byte character does not count.
    const auto first = [&](char brace) {
        // The first "{" and the first "}" are found independently. A "}" standing before the "{"
        // gives open >= close, which accept rejects.
        const size_t at = cp932::findChar(text, brace, size_t(start));
        return at == std::string_view::npos ? -1 : int(at);
    };
    return accept(text, command, start, first('{'), first('}'));
}

std::string argument(std::string_view text, const Found& found)
{
    // Example: open 6 and close 10 give the three bytes at 7 to 9.
    return std::string(text.substr(size_t(found.open) + 1, size_t(found.close - found.open - 1)));
}

Edit commandEdit(std::string_view command, std::string_view argument, const std::optional<Found>& old,
                 bool caretNotAtLineStart, bool emptyCaretInside)
{
    std::string text = std::string(command) + "{" + std::string(argument) + "}";
    // Over an old command, the new text replaces the found span, and the caret is not moved back.
    if (old) return {old, {text, 0}};
    text = (caretNotAtLineStart ? "\r\n" : "") + text + "\r\n";
    // Offset 3 moves the caret back over "}\r\n". In "\title{}\r\n", that puts it between the
    // braces. This is done only when the argument is empty.
    return {std::nullopt, {text, emptyCaretInside && argument.empty() ? 3 : 0}};
}

wrap::Insertion fromSelection(std::string_view command, std::string_view selection)
{
    // The selection becomes the argument. Offset 0 leaves the caret after the closing CR LF.
    return {std::string(command) + "{" + std::string(selection) + "}\r\n", 0};
}

std::string MonthName(int month)
{
    static const std::array<const char*, 12> names = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
    if (month < 1 || month > 12) return {};
    return names[size_t(month - 1)];
}

std::string dateText(int format, int year, int month, int day)
{
    const std::string y = std::to_string(year), m = std::to_string(month), d = std::to_string(day);
    const std::string name = MonthName(month);
    switch (format) {
        // The three kanji are re-encoded to CP932 on each call, so the result is document bytes
        // like the other formats.
        case 0:
            return y + cp932::encode(QString::fromUtf8("年")) + m + cp932::encode(QString::fromUtf8("月")) + d +
                   cp932::encode(QString::fromUtf8("日"));
        case 1: return y + "/" + m + "/" + d;
        case 2: return d + " " + name + ", " + y;
        case 3: return d + " " + name + " " + y;
        case 4: return name + " " + d + ", " + y;
        // Example: 2024, 3, 5 gives "5-Mar-24". A year of fewer than four digits is used whole.
        case 5: return d + "-" + name.substr(0, 3) + "-" + (y.size() >= 4 ? y.substr(2, 2) : y);
        default: return {};
    }
}

std::string_view pageStyleName(int index)
{
    static const std::array<std::string_view, 4> names = {"plain", "empty", "headings", "myheadings"};
    // An index outside 0 to 3 gives an empty view.
    return index >= 0 && index < 4 ? names[size_t(index)] : std::string_view();
}

int pageStyleIndex(std::string_view argument)
{
    // "myheadings" holds "headings", so it is asked for first.
    if (argument.find("plain") != std::string_view::npos) return 0;
    if (argument.find("empty") != std::string_view::npos) return 1;
    if (argument.find("myheadings") != std::string_view::npos) return 3;
    if (argument.find("headings") != std::string_view::npos) return 2;
    // -1 means no style name occurs. The tests are substring matches, so blanks or other words
    // around the name do not matter.
    return -1;
}

}  // namespace title
