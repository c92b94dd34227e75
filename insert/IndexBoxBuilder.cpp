/*
 * Builds the CP932 text of index entries, HyperTeX anchors and links, \fbox and \verb from what
 * the user typed or selected. The index builders join readings and levels with makeindex's "@" and
 * "!" marks. anchorNames reads the document for the labels of existing \name commands, and verb
 * chooses a delimiter from the selection's single-byte characters before wrapping it.
 */
#include "insert/IndexBoxBuilder.h"

#include "core/insertion/CommandSearch.h"
#include "core/search/Braces.h"
#include "platform/Cp932.h"

namespace indexbox {

namespace {

// word, preceded by reading + "@" when there is a reading.
std::string withReading(const std::string& word, const std::string& reading)
{
    // For word "Tree" with reading "tree" this gives "tree@Tree"; with an empty reading it gives
    // just "Tree".
    return reading.empty() ? word : reading + "@" + word;
}

std::string parentPart(const std::string& word, const std::string& reading)
{
    // An empty parent word drops its reading with it. Parent "A" with reading "a" gives "a@A!",
    // and the "!" opens the next level.
    return word.empty() ? std::string() : withReading(word, reading) + "!";
}

}  // namespace

wrap::Insertion indexDeclaration(const wrap::EditorState& editor)
{
    return {wrap::lineStartBreak(editor) + "\\usepackage{makeidx}\r\n\\makeindex\r\n", 0};
}

std::string printIndex() { return "\\printindex\r\n"; }

std::string indexEntry(const std::string& prefix, const std::string& word, const std::string& reading)
{
    return prefix + "\\index{" + withReading(word, reading) + "}";
}

std::string nestedIndexEntry(const std::string& prefix, const NestedEntry& e)
{
    // For parent1 "A" with reading "a", an empty parent2 and child "C" with no reading, this gives
    // prefix + "\index{a@A!C}".
    return prefix + "\\index{" + parentPart(e.parent1, e.reading1) + parentPart(e.parent2, e.reading2) +
           withReading(e.child, e.childReading) + "}";
}

std::string anchor(const std::string& label, const std::string& title)
{
    return "\\name{" + label + "}{" + title + "}";
}
std::string urlLink(const std::string& url, const std::string& title) { return "\\href{" + url + "}{" + title + "}"; }
std::string anchorLink(const std::string& label, const std::string& title)
{
    return "\\href{#" + label + "}{" + title + "}";
}
std::string selectedLink(const std::string& selection) { return "\\href{" + selection + "}{}"; }

std::vector<std::string> anchorNames(const std::string& text)
{
    std::vector<std::string> names;
    commandsearch::Scanner scanner(text);
    size_t pos = 0;
    for (;;) {
        const int command = scanner.find("\\name", int(pos), true);
        if (command < 0) break;
        // The name closes within 256 positions of its brace, or the scan ends.
        const int open = braces::findOpen(text, int(command) + 2, int(text.size()));
        if (open < 0) break;
        // The name ends at close - 1, so a close found by open + 256 leaves at most 255 bytes of
        // name. With open at 10, the search stops at 267.
        const int close = braces::findClose(text, open, open + 257);
        if (close < 0) break;
        names.push_back(text.substr(open + 1, close - open - 1));
        // The scan resumes after the name's closing brace, so the same \name is not found twice.
        pos = close + 1;
    }
    return names;
}

wrap::Insertion fbox(const wrap::EditorState& editor) { return wrap::inlineCommand(editor, "\\fbox{", "}"); }

std::optional<char> verbDelimiter(std::string_view selection)
{
    // Marks \verb takes as delimiters; a letter, a blank or "*" would be read
    // as part of the command.
    static constexpr std::string_view kMarks = "|+!/=\":;@#^~-.,?'`<>()[]";
    std::string held;
    for (size_t i = 0; i < selection.size();) {
        const int n = cp932::charLength(selection, i);
        // Only single-byte characters are kept. CP932 trail bytes overlap ASCII marks such as "@"
        // and "|", and counting them would rule a mark out needlessly.
        if (n == 1) held += selection[i];
        i += size_t(n);
    }
    for (const char mark : kMarks)
        if (held.find(mark) == std::string::npos) return mark;
    return std::nullopt;
}

Verb verb(const wrap::EditorState& editor)
{
    // With no selection the text is empty, so the delimiter is "|" and the result is \verb|| with
    // the caret inside.
    const std::string selection = editor.hasSelection() ? editor.selText : std::string();
    // CR and LF are never the second byte of a double-byte character.
    if (selection.find_first_of("\r\n") != std::string::npos) return {std::nullopt, VerbRefusal::LineBreak};
    const std::optional<char> mark = verbDelimiter(selection);
    if (!mark) return {std::nullopt, VerbRefusal::NoDelimiter};
    return {wrap::inlineCommand(editor, "\\verb" + std::string(1, *mark), std::string(1, *mark))};
}

}  // namespace indexbox
