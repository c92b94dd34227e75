/*
 * Builds the \label, \ref and \pageref text for the reference commands and collects the label
 * names a document already holds. A reference is wrapped in the prefix and suffix of a chosen
 * style. These are converted from the UTF-8 tables to CP932 so they match the document's bytes. An
 * empty name leaves the caret between the braces.
 */
#include "insert/ReferencesBuilder.h"

#include <QString>

#include "core/insertion/CommandSearch.h"
#include "platform/Cp932.h"

namespace refs {

namespace {

std::string sjis(const char* utf8) { return cp932::encode(QString::fromUtf8(utf8)); }

wrap::Insertion wrapped(const char* command, const std::string& name, const Style* style)
{
    const std::string prefix = style ? sjis(style->prefix) : std::string();
    const std::string suffix = style ? sjis(style->suffix) : std::string();
    const std::string text = prefix + command + name + "}" + suffix;
    // With an empty name, the caret goes back over the suffix and the closing brace; e.g. style
    // 第…章 gives 第\ref{}章, whose suffix is 2 CP932 bytes, so caretBack is 3.
    return {text, name.empty() ? int(suffix.size()) + 1 : 0};
}

const Style* at(const std::vector<Style>& styles, int index)
{
    // An index outside the table falls back to the first, plain style.
    return index >= 0 && size_t(index) < styles.size() ? &styles[size_t(index)] : &styles[0];
}

}  // namespace

std::vector<std::string> labelNames(const std::string& text)
{
    std::vector<std::string> names;
    commandsearch::Scanner scanner(text);
    size_t scan = 0;
    for (;;) {
        const int found = scanner.find("\\label", int(scan), true);
        if (found < 0) break;
        const size_t match = size_t(found);
        const size_t open = cp932::findChar(text, '{', match + 2);
        if (open == std::string::npos) break;
        const size_t close = cp932::findChar(text, '}', open + 1);
        if (close == std::string::npos) break;
        // Scanning resumes after the closing brace, so each brace pair is read once.
        scan = close + 1;
        // Characters, not bytes, make up the name's length.
        size_t chars = 0;
        for (size_t pos = open + 1; pos < close; pos = cp932::nextChar(text, pos)) ++chars;
        // A name longer than 255 characters ends the scan, so the labels after it are not listed.
        if (chars > 255) break;
        // Names are kept as raw CP932 bytes, and duplicates are kept.
        names.push_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

bool contains(const std::string& text, const std::string& needle) { return commandsearch::contains(text, needle); }

wrap::Insertion label(const std::string& name) { return {"\\label{" + name + "}", name.empty() ? 1 : 0}; }

const std::vector<Style>& refStyles()
{
    // Each row holds the caption shown in the dialog, then the prefix and the suffix; row 0 is the
    // plain form used for selections.
    static const std::vector<Style> styles = {
        {"参照番号のみ　（\\ref{...}）", "", ""},
        {"第３部　　　　　　（第\\ref{...}部）", "第", "部"},
        {"第３章　　　　　　（第\\ref{...}章）", "第", "章"},
        {"第３節　　　　　　（第\\ref{...}節）", "第", "節"},
        {"式（3.10)　　　　　（式(\\ref{...})）", "式(", ")"},
        {"図（3.10)　　　　　（図\\ref{...}）", "図", ""},
        {"Figure 3.10 　　　(Figure \\ref{...})", "Figure ", ""},
        {"Fig.3.10　　　　　(Fig.\\ref{...})", "Fig.", ""},
        {"表（3.10）　　　　 （表\\ref{...}）", "表", ""},
        {"Table 3.10　　　　(Table \\ref{...])", "Table ", ""},
    };
    return styles;
}

const std::vector<Style>& pageRefStyles()
{
    static const std::vector<Style> styles = {
        {"ページ番号のみ　（\\pageref{...}）", "", ""},
        {"P.35　　　　（P.\\pageref{...}）", "P.", ""},
        {"35ページ　（\\pageref{...}ページ）", "", "ページ"},
        {"35頁　　　　(\\pageref{...}頁)", "", "頁"},
    };
    return styles;
}

wrap::Insertion reference(const std::string& name, int style)
{
    return wrapped("\\ref{", name, at(refStyles(), style));
}

wrap::Insertion pageReference(const std::string& name, int style)
{
    return wrapped("\\pageref{", name, at(pageRefStyles(), style));
}

}  // namespace refs
