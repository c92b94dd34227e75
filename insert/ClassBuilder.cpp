#include "insert/ClassBuilder.h"

#include <QString>
#include <algorithm>
#include <tuple>

#include "core/insertion/CommandSearch.h"
#include "core/search/Search.h"
#include "platform/Cp932.h"

namespace docclass {

namespace {

// Each class of the list with what its class file does by default (its
// \ExecuteOptions and the switches it starts with).  jsarticle has no
// chapters and knows no openright or openany.
struct ClassRow {
    const char* name;
    bool twoside;
    bool titlepage;
    bool chapters;
    bool openright;
    bool tate;
};
constexpr ClassRow kClasses[kClassCount] = {
    {"jarticle", false, false, false, false, false}, {"jreport", false, true, true, false, false},
    {"jbook", true, true, true, true, false},         {"tarticle", false, false, false, false, true},
    {"treport", false, true, true, false, true},      {"tbook", true, true, true, true, true},
    {"jsarticle", false, false, false, false, false}, {"jsbook", true, true, true, true, false},
};
constexpr const char* kPapers[] = {"a4", "a5", "b4", "b5"};
// Every option word the dialog reads and writes.
constexpr const char* kOwnedOptions[] = {
    "a4j",   "a5j",   "b4j",       "b5j",       "a4paper",   "a5paper", "b4paper", "b5paper",     "10pt",
    "11pt",  "12pt",  "landscape", "onecolumn", "twocolumn", "oneside", "twoside", "notitlepage", "titlepage",
    "fleqn", "leqno", "tate",      "openbib",   "openright", "openany", "final",   "draft",
};

bool isBook(int k) { return k == 2 || k == 5; }
bool isReport(int k) { return k == 1 || k == 4; }
const ClassRow& row(int k) { return kClasses[k >= 0 && k < kClassCount ? k : 0]; }

int find(const std::string& text, const std::string& pattern, int from, int end)
{
    return textsearch::findDown(text, pattern, from, end, {false, true});
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

using cp932::nextChar;
// The command is read as every command of the document is: a "%" comments
// out the rest of its line, a backslash takes the character it escapes.
using commandsearch::tokenEnd;

// Blanks, line breaks and comments, which TeX passes over between the parts
// of the command.
size_t skipFiller(const std::string& text, size_t i)
{
    while (i < text.size()) {
        if (isBlank(text[i]))
            ++i;
        else if (text[i] == '%')
            i = tokenEnd(text, i);
        else
            break;
    }
    return i;
}

// The closing byte of the part that opens at pos, walked as TeX reads an
// argument: braces nest, a backslash takes the next character with it, a
// "%" hides the rest of its line.  -1 when the part never closes or a
// brace closes that never opened.
int partEnd(const std::string& text, size_t pos, char close)
{
    int depth = 0;
    for (size_t i = pos + 1; i < text.size(); i = tokenEnd(text, i)) {
        const char c = text[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0) return close == '}' ? int(i) : -1;
            --depth;
        } else if (c == close && depth == 0) {
            return int(i);
        }
    }
    return -1;
}

// Where the option list of the command at start opens, or npos when the
// command has none.
size_t optionsOpen(const std::string& text, int start, const std::string& command)
{
    const size_t i = skipFiller(text, size_t(start) + command.size());
    return i < text.size() && text[i] == '[' ? i : std::string::npos;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The closing brace of \command[options]{class}, or -1.
int commandEnd(const std::string& text, int start, const std::string& command)
{
    size_t i = size_t(start) + command.size();
    if (i < text.size() && isLetter(text[i])) return -1;  // a longer command name
    const size_t open = optionsOpen(text, start, command);
    if (open != std::string::npos) {
        const int close = partEnd(text, open, ']');
        if (close < 0) return -1;
        i = size_t(close) + 1;
    }
    i = skipFiller(text, i);
    if (i >= text.size() || text[i] != '{') return -1;
    return partEnd(text, i, '}');
}

const char* commandName(const ClassLine& line) { return line.oldStyle ? "\\documentstyle" : "\\documentclass"; }

// One option word: comments dropped with their line end and the blanks that
// open the next line, as TeX drops them, and the line breaks left read as
// blanks.
std::string cleanWord(const std::string& text, size_t from, size_t to)
{
    std::string word;
    for (size_t i = from; i < to;) {
        const char c = text[i];
        if (c == '\\' && i + 1 < to) {
            const size_t next = nextChar(text, i + 1);
            word.append(text, i, next - i);
            i = next;
        } else if (c == '%') {
            i = std::min(to, tokenEnd(text, i));
            while (i < to && (text[i] == ' ' || text[i] == '\t')) ++i;
        } else if (isBlank(c)) {
            if (!word.empty() && word.back() != ' ') word += ' ';
            ++i;
        } else {
            const size_t next = nextChar(text, i);
            word.append(text, i, next - i);
            i = next;
        }
    }
    if (!word.empty() && word.back() == ' ') word.pop_back();
    return word;
}

size_t lineStartOf(const std::string& text, size_t pos)
{
    while (pos > 0 && text[pos - 1] != '\n') --pos;
    return pos;
}

// One option word of the list and where its first character stands.
struct Word {
    std::string text;
    size_t start = 0;
};

// The option list of the line: where it opens and closes, and its words.
// A list that never closes is read up to the end the line was given.
struct OptionList {
    size_t open = std::string::npos;
    size_t close = std::string::npos;
    std::vector<Word> words;
};

OptionList readOptionList(const std::string& text, const ClassLine& line)
{
    OptionList list;
    list.open = optionsOpen(text, line.start, commandName(line));
    if (list.open == std::string::npos || int(list.open) > line.end) {
        list.open = std::string::npos;
        return list;
    }
    const int close = partEnd(text, list.open, ']');
    list.close = close >= 0 ? size_t(close) : std::min(text.size(), size_t(line.end) + 1);
    const size_t to = list.close;
    auto take = [&](size_t from, size_t until) {
        std::string word = cleanWord(text, from, until);
        if (word.empty()) return;
        size_t first = from;
        while (first < until && (isBlank(text[first]) || text[first] == '%'))
            first = text[first] == '%' ? tokenEnd(text, first) : first + 1;
        list.words.push_back({std::move(word), first});
    };
    int depth = 0;
    size_t from = list.open + 1;
    for (size_t i = from; i < to; i = std::min(to, tokenEnd(text, i))) {
        const char c = text[i];
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            take(from, i);
            from = i + 1;
        }
    }
    take(from, to);
    return list;
}

// The comments of the command from..to, each from its "%" up to and with its
// line end, with where it starts.
std::vector<std::pair<size_t, std::string>> commentsIn(const std::string& text, size_t from, size_t to)
{
    std::vector<std::pair<size_t, std::string>> comments;
    for (size_t i = from; i < to && i < text.size(); i = tokenEnd(text, i))
        if (text[i] == '%') comments.emplace_back(i, text.substr(i, tokenEnd(text, i) - i));
    return comments;
}

// The class the line names, read from its class argument as TeX reads it;
// -1 when it is none of the list's.  A line whose argument cannot be read
// whole is searched for the first name the list holds, comments left out.
int classOf(const std::string& text, const ClassLine& line)
{
    const int s = line.start + 7;
    const int e = std::max(s, line.end);
    if (line.rewritable) {
        const OptionList list = readOptionList(text, line);
        const size_t afterOptions = list.open != std::string::npos
                                        ? list.close + 1
                                        : size_t(line.start) + std::string(commandName(line)).size();
        const size_t brace = skipFiller(text, afterOptions);
        const std::string name = cleanWord(text, brace + 1, size_t(line.end));
        for (int k = 0; k < kClassCount; ++k)
            if (name == kClasses[k].name) return k;
        return -1;
    }
    const std::string readable = cleanWord(text, size_t(s), std::min(text.size(), size_t(e) + 1));
    for (int k = 0; k < kClassCount; ++k)
        if (readable.find(kClasses[k].name) != std::string::npos) return k;
    return -1;
}

// The paper the words name, tried a4, a5, b4, b5 and the first found
// winning, and the word that named it; paper 0 and "" when none does.
std::pair<int, std::string> paperOf(const std::vector<std::string>& words)
{
    for (int p = 0; p < 4; ++p) {
        const std::string size = kPapers[p];
        for (const std::string& word : words)
            if (word == size + "paper" || word == size + "j") return {p, word};
    }
    return {0, {}};
}

}  // namespace

const char* className(int index) { return row(index).name; }

Choices classDefaults(int classIndex)
{
    Choices c;
    const ClassRow& r = row(classIndex);
    c.classIndex = classIndex >= 0 && classIndex < kClassCount ? classIndex : 0;
    c.side = r.twoside ? 1 : 0;
    c.title = r.titlepage ? 1 : 0;
    c.oddPage = r.openright;
    c.kumi = r.tate ? 1 : 0;
    return c;
}

void applyClassPresets(Choices& choices)
{
    const Choices own = classDefaults(choices.classIndex);
    choices.side = own.side;
    choices.title = own.title;
    choices.oddPage = own.oddPage;
    choices.kumi = own.kumi;
}

bool chapterStartApplies(int classIndex) { return row(classIndex).chapters; }

std::string classLine(const Choices& c, const Settings& settings, const Kept& kept)
{
    const bool d = settings.defOption != 0;
    const int k = c.classIndex >= 0 && c.classIndex < kClassCount ? c.classIndex : 0;
    const Choices own = classDefaults(k);
    const int paper = c.paper >= 0 && c.paper < 4 ? c.paper : 0;
    std::vector<std::string> words;
    if (kept.paper >= 0 && paper == kept.paper)
        words.push_back(kept.paperWord.empty() ? std::string(kPapers[paper]) + "paper" : kept.paperWord);
    else
        words.push_back(std::string(kPapers[paper]) + (settings.jPaper == 0 ? "j" : "paper"));
    // With defaults left out, an option is still written where it differs
    // from what the class does by itself: leaving it out would turn the
    // user's choice around.
    struct Option {
        const char* text;
        bool written;
    };
    const bool chapters = chapterStartApplies(k);
    const Option options[] = {
        {"10pt", c.charSize == 0 && !d},
        {"11pt", c.charSize == 1},
        {"12pt", c.charSize == 2},
        {"landscape", c.direction == 1},
        {"onecolumn", c.columns == 0 && !d},
        {"twocolumn", c.columns == 1},
        {"oneside", c.side == 0 && (!d || isBook(k) || own.side != 0)},
        {"twoside", c.side == 1 && (!d || !isBook(k) || own.side != 1)},
        {"notitlepage", c.title == 0 && (!d || isBook(k) || own.title != 0)},
        {"titlepage", c.title == 1 && (!d || !isBook(k) || own.title != 1)},
        {"fleqn", c.mathPos == 1},
        {"leqno", c.mathNoPos == 1},
        {"tate", c.kumi == 1 && (!d || k < 3 || own.kumi != 1)},
        {"openbib", c.bunken == 1},
        {"openright", chapters && c.oddPage && (!d || isBook(k) || !own.oddPage)},
        {"openany", chapters && !c.oddPage && (!d || isReport(k) || own.oddPage)},
        {"final", c.test == 0 && !d},
        {"draft", c.test == 1},
    };
    for (const Option& o : options)
        if (o.written) words.emplace_back(o.text);
    words.insert(words.end(), kept.options.begin(), kept.options.end());

    std::string line = "\\documentclass[";
    auto commentsAfter = [&](const std::string& word) {
        std::string out;
        for (const Kept::Comment& comment : kept.comments)
            if (comment.after == word) out += comment.text;
        return out;
    };
    // Comments whose word is no longer written open the list.
    for (const Kept::Comment& comment : kept.comments)
        if (comment.after.empty() || std::find(words.begin(), words.end(), comment.after) == words.end())
            line += comment.text;
    for (size_t i = 0; i < words.size(); ++i) {
        line += words[i];
        if (i + 1 < words.size()) line += ",";
        // A word written twice carries its comments once.
        if (std::find(words.begin(), words.begin() + long(i), words[i]) == words.begin() + long(i))
            line += commentsAfter(words[i]);
    }
    line += "]";
    line += kept.outside;
    line += "{";
    line += kClasses[k].name;
    line += "}";
    return line;
}

// graphicx takes its driver from the distribution's graphics.cfg, which is
// dvips: PDF, PNG and JPEG figures then have no size for pLaTeX.  The PDF is
// made by dvipdfmx, so the driver is named.
constexpr const char* kGraphicsLine = "\\usepackage[dvipdfmx]{graphicx}\r\n\r\n";

wrap::Insertion newDocument(const Choices& choices, const Settings& settings, int year, int month, int day)
{
    const QString date = QString::fromUtf8("\\date{%1年%2月%3日}\r\n").arg(year).arg(month).arg(day);
    wrap::Insertion out;
    out.text = classLine(choices, settings) + "\r\n%Preamble\r\n\r\n" + "\\title{}\r\n" + "\\author{}\r\n" +
               cp932::encode(date) + "\\pagestyle{plain}\r\n" + kGraphicsLine + "\\begin{document}\r\n" + "\r\n" +
               "\\end{document}\r\n";
    // Back to the empty line of the body, where the user starts writing.
    out.caretBack = 17;
    out.side = BreakSide::BeforeCR;
    return out;
}

std::optional<ClassLine> findClassLine(const std::string& text)
{
    const int size = int(text.size());
    ClassLine line;
    std::string command = "\\documentclass";
    line.start = commandsearch::find(text, command);
    if (line.start < 0) {
        command = "\\documentstyle";
        line.start = commandsearch::find(text, command);
        if (line.start < 0) return std::nullopt;
        line.oldStyle = true;
    }
    // The options and the class end at the later of the first "]" and the
    // first "}" that come before the next command.
    const int s = line.start + 7;
    const int backslash = find(text, "\\", s, size);
    const int bracket = find(text, "]", s, size);
    const int brace = find(text, "}", s, size);
    auto counts = [backslash](int at) { return at >= 0 && (backslash < 0 || at < backslash); };
    line.end = s;
    if (counts(bracket)) line.end = bracket;
    if (counts(brace)) line.end = std::max(line.end, brace);
    // A command that TeX reads as a whole is replaced up to its own closing
    // brace: a "]" or "}" further on (in a comment, say) is the user's text.
    const int close = commandEnd(text, line.start, command);
    if (close >= 0) {
        line.end = close;
        line.rewritable = true;
    }
    return line;
}

std::vector<std::string> optionWords(const std::string& text, const ClassLine& line)
{
    std::vector<std::string> words;
    for (Word& word : readOptionList(text, line).words) words.push_back(std::move(word.text));
    return words;
}

bool ownedOption(const std::string& word)
{
    return std::any_of(std::begin(kOwnedOptions), std::end(kOwnedOptions),
                       [&](const char* owned) { return word == owned; });
}

Kept kept(const std::string& text, const ClassLine& line)
{
    Kept k;
    if (!line.rewritable) return k;
    const OptionList list = readOptionList(text, line);
    for (const auto& [at, comment] : commentsIn(text, size_t(line.start), size_t(line.end))) {
        if (list.open == std::string::npos || at < list.open || at > list.close) {
            k.outside += comment;
            continue;
        }
        std::string after;
        for (const Word& word : list.words)
            if (word.start < at) after = word.text;
        k.comments.push_back({after, comment});
    }
    if (line.oldStyle) return k;
    std::vector<std::string> words;
    for (const Word& word : list.words) {
        words.push_back(word.text);
        if (!ownedOption(word.text)) k.options.push_back(word.text);
    }
    std::tie(k.paper, k.paperWord) = paperOf(words);
    return k;
}

Choices detect(const std::string& text, const ClassLine& line)
{
    Choices c = classDefaults(std::max(0, classOf(text, line)));
    const std::vector<std::string> words = optionWords(text, line);
    auto has = [&](const std::string& option) { return std::find(words.begin(), words.end(), option) != words.end(); };
    c.paper = paperOf(words).first;
    const char* sizes[] = {"10pt", "11pt", "12pt"};
    for (int i = 0; i < 3; ++i) {
        if (has(sizes[i])) {
            c.charSize = i;
            break;
        }
    }
    if (has("landscape")) c.direction = 1;
    if (has("twocolumn")) c.columns = 1;
    if (has("oneside"))
        c.side = 0;
    else if (has("twoside"))
        c.side = 1;
    if (has("notitlepage"))
        c.title = 0;
    else if (has("titlepage"))
        c.title = 1;
    if (has("fleqn")) c.mathPos = 1;
    if (has("leqno")) c.mathNoPos = 1;
    if (has("draft")) c.test = 1;
    if (has("tate")) c.kumi = 1;
    if (has("openbib")) c.bunken = 1;
    if (has("openright"))
        c.oddPage = true;
    else if (has("openany"))
        c.oddPage = false;
    return c;
}

Replacement rewrite(const std::string& text, const ClassLine& line, const std::string& newLine, int caret)
{
    Replacement r;
    const int newLength = int(newLine.size());
    if (!line.rewritable) {
        r.start = int(lineStartOf(text, size_t(std::min<int>(line.start, int(text.size())))));
        r.text = newLine + "\r\n";
        r.caretAfter = caret >= r.start ? caret + int(r.text.size()) : caret;
        return r;
    }
    r.start = line.start;
    r.length = line.end - line.start + 1;
    r.text = newLine;
    if (caret <= line.start)
        r.caretAfter = caret;
    else if (caret > line.end)
        r.caretAfter = caret + newLength - r.length;
    else
        r.caretAfter = line.start + newLength;
    return r;
}

}  // namespace docclass
