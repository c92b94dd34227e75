/*
 * Reads and writes the user definition file and runs one slot's definition into an editing target.
 * The file is CP932 text in CR LF lines: a magic line, a kind line, a version, then for each slot
 * a title and a definition, each wrapped in numbered start and end markers. writeFile builds that
 * text through appendDefinition and joinLinesTerminated; readFile checks the header and pulls each
 * slot back with extractDefinition. run walks a definition line by line, treating lines with
 * \QmCom directives as control and sending all other text to a RunTarget. insertedBytes replays
 * run on a CountingTarget, so a caller learns the size before anything is inserted.
 */
#include "assist/UserDefine.h"

#include <charconv>

#include "platform/Cp932.h"

namespace userdef {

namespace {

const std::string kCrLf = "\r\n";

// A whole-number text as a count or a version: blanks around it and a sign
// are allowed, nothing else.
bool parseInteger(std::string_view text, int& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a leading '-' but not '+', so the plus is stripped here: " +12 "
    // gives 12, while "12a", "", "+" and a value that overflows int all fail.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr == end refuses trailing text such as "3x" that from_chars would otherwise stop
    // short of.
    return ec == std::errc() && ptr == end;
}

// Inserts nothing; counts what would go in.
class CountingTarget : public RunTarget {
public:
    void insert(const std::string& bytes) override { count += bytes.size(); }
    // A caret of 0 makes every \QmComBackCursor a no-op while counting, which is right because
    // moving the caret adds no bytes.
    int caret() const override { return 0; }
    void moveCaretBack(int) override {}
    size_t count = 0;
};

}  // namespace

// Two digits at least, so slot 5 becomes "05" and slot 12 stays "12"; the markers depend on this
// width.
std::string slotNumber(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::string joinLinesTerminated(const std::vector<std::string>& lines)
{
    std::string text;
    // Every line gets a CR LF, the last one too, so splitting the result gives back the same
    // lines.
    for (const std::string& line : lines) text += line + kCrLf;
    return text;
}

// ---- the definition file ----

void appendDefinition(int n, const std::string& title, std::vector<std::string>& list, const std::string& definition)
{
    const std::string nn = slotNumber(n);
    list.push_back("%Title" + nn + "Start" + title + "%Title" + nn + "End");
    // A definition may itself hold CR LF, so this list item can span several lines of the file;
    // the markers, not the line breaks, bound it.
    list.push_back("%Def" + nn + "Start" + definition + "%Def" + nn + "End");
}

std::string writeFile(const Slots& table)
{
    // Three header lines, then a title and a definition line pair for every slot, kSlotCount pairs
    // in slot order.
    std::vector<std::string> list{"Quillmark", "User Definition File", std::to_string(kCurrentVersion)};
    for (int n = 1; n <= kSlotCount; ++n) {
        const Slot& slot = table[size_t(n - 1)];
        appendDefinition(n, slot.title, list, slot.definition);
    }
    return joinLinesTerminated(list);
}

namespace {
// The text between a start and an end marker; false unless both are there.
bool between(const std::string& text, const std::string& startMarker, const std::string& endMarker, std::string& out)
{
    out.clear();
    const size_t start = text.find(startMarker);
    // Each marker is looked up as its first occurrence anywhere in the text. When the end marker
    // sits at or before the end of the start marker, out stays empty and the call still succeeds.
    const size_t end = text.find(endMarker);
    if (start == std::string::npos || end == std::string::npos) return false;
    const size_t from = start + startMarker.size();
    if (end > from) out = text.substr(from, end - from);
    return true;
}
}  // namespace

bool extractDefinition(int n, std::string& title, const std::string& text, std::string& definition)
{
    title.clear();
    definition.clear();
    const std::string nn = slotNumber(n);
    // The title is read first; when the definition markers are missing the call fails, even though
    // title may already hold text.
    if (!between(text, "%Title" + nn + "Start", "%Title" + nn + "End", title)) return false;
    return between(text, "%Def" + nn + "Start", "%Def" + nn + "End", definition);
}

ReadResult readFile(const std::string& bytes, Slots& table)
{
    ReadResult result;
    const auto refused = [](ReadStatus status, int version = 0, int line = 0, std::string lineText = {}) {
        return ReadResult{status, version, line, std::move(lineText)};
    };
    // The size check comes before any splitting, so an oversized file costs no further work.
    if (bytes.size() > kMaxFileBytes) return refused(ReadStatus::TooLarge);
    const std::vector<std::string> list = splitLines(bytes);
    if (!cp932::isValid(bytes)) {
        // A line break is never part of a character, so some line holds them.
        size_t bad = 0;
        while (bad < list.size() && cp932::isValid(list[bad])) ++bad;
        // The line number is 1-based: a fault on the second line reports 2.
        return refused(ReadStatus::InvalidBytes, 0, int(bad) + 1);
    }
    if (!list.empty() && list[0] != "Quillmark") return refused(ReadStatus::NotQuillmark);
    if (list.size() > 1 && list[1] != "User Definition File") return refused(ReadStatus::NotDefinitionFile);
    if (list.size() < 3) return refused(ReadStatus::TooShort, 0, int(list.size()) + 1);
    if (!parseInteger(list[2], result.version)) return refused(ReadStatus::BadVersion, 0, 3, list[2]);
    if (result.version > kCurrentVersion) return refused(ReadStatus::NewerVersion, result.version);

    // Rejoining the lines turns every break into CR LF, so definitions come back with CR LF
    // whatever breaks the file used.
    const std::string text = joinLinesTerminated(list);
    // Version 1 files hold only kVersion1Slots slots; later versions hold all of them.
    const int last = result.version >= 2 ? kSlotCount : kVersion1Slots;
    Slots read = table;
    for (int n = 1; n <= last; ++n) {
        Slot found;
        // A slot lacking either marker pair keeps its current entry, and the caller's table is
        // replaced only after every slot has been tried.
        if (extractDefinition(n, found.title, text, found.definition)) read[size_t(n - 1)] = std::move(found);
    }
    table = std::move(read);
    result.status = ReadStatus::Ok;
    return result;
}

// ---- running a definition ----

namespace {

bool holds(std::string_view line, std::string_view directive, bool wholeName)
{
    if (directive.empty() || line.size() < directive.size()) return false;
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // Steps one CP932 character at a time, so a match never begins on the trail byte of a
    // double-byte character.
    for (size_t pos = 0; pos + directive.size() <= line.size(); pos += size_t(cp932::charLength(line, pos))) {
        if (line.compare(pos, directive.size(), directive) != 0) continue;
        const size_t after = pos + directive.size();
        // With wholeName, a letter right after the match rejects it: "\QmComReturn" is not found
        // in "\QmComReturnX", but it is in "\QmComReturn1" or "\QmComReturn{".
        if (!wholeName || after == line.size() || !isLetter(line[after])) return true;
    }
    return false;
}

}  // namespace

bool containsDirective(std::string_view line, std::string_view directive) { return holds(line, directive, true); }

bool holdsDirectivePrefix(std::string_view text) { return holds(text, "\\QmCom", false); }

RunResult run(const std::string& definition, bool hasSelection, const std::string& selectedText, RunTarget& target)
{
    const std::vector<std::string> lines = splitLines(definition);
    const int count = int(lines.size());
    // Without any \QmCom, the lines go in joined by CR LF with no break after the last. With
    // directives, plain lines go in with no break at all, and only \QmComReturn adds one.
    if (!holdsDirectivePrefix(definition)) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) target.insert(kCrLf);
            target.insert(lines[size_t(i)]);
        }
        return {};
    }

    // The first later line holding the directive, or -1.
    auto findFrom = [&](int from, std::string_view directive) {
        for (int j = from; j < count; ++j)
            if (containsDirective(lines[size_t(j)], directive)) return j;
        return -1;
    };

    for (int i = 0; i < count; ++i) {
        const std::string& line = lines[size_t(i)];
        // A line holding a directive inserts none of its own text. It acts only on the first
        // directive matched in this order, so a line holding an unknown \QmCom name does nothing.
        if (!holdsDirectivePrefix(line)) {
            target.insert(line);
        } else if (containsDirective(line, "\\QmComIfSelected")) {
            if (!hasSelection) {
                const int j = findFrom(i + 1, "\\QmComElseSelected");
                // With no selection, the lines up to the else line are skipped. If no else line
                // follows, nothing is skipped and the if-branch lines run.
                if (j >= 0) i = j;  // the else line itself does nothing
            }
        } else if (containsDirective(line, "\\QmComElseSelected")) {
            // The else line itself does nothing. With a selection, the lines up to
            // \QmComElseSelectedEnd are skipped; a line that also names that end marker skips
            // nothing.
            if (hasSelection && !containsDirective(line, "\\QmComElseSelectedEnd")) {
                const int j = findFrom(i + 1, "\\QmComElseSelectedEnd");
                if (j >= 0) i = j;
            }
        } else if (containsDirective(line, "\\QmComBackCursor")) {
            const size_t a = line.find('{');
            const size_t b = line.find('}');
            // Only the first '{' and the first '}' are used; "{}" or a missing brace stops the
            // run, leaving earlier lines inserted.
            if (a == std::string::npos || b == std::string::npos || b <= a + 1) return {RunStatus::BadBackCursor, {}};
            const std::string countText = line.substr(a + 1, b - a - 1);
            int back = 0;
            if (!parseInteger(countText, back)) return {RunStatus::BadCount, countText};
            // A count of zero or less moves nothing, and the caret never
            // goes back to or past the start of the text.
            const int caret = target.caret();
            // Example: caret 10 and "{3}" move it to 7, while caret 3 and "{3}" leave it where it
            // is.
            if (back > 0 && caret - back > 0) target.moveCaretBack(caret - back);
        } else if (containsDirective(line, "\\QmComInsertSelected")) {
            if (hasSelection) target.insert(selectedText);
        } else if (containsDirective(line, "\\QmComReturn")) {
            target.insert(kCrLf);
        }
    }
    return {};
}

size_t insertedBytes(const std::string& definition, bool hasSelection, const std::string& selectedText)
{
    CountingTarget counter;
    // The same path as run, so the count matches the bytes run would insert, including stopping at
    // a bad directive.
    run(definition, hasSelection, selectedText, counter);
    return counter.count;
}

}  // namespace userdef
