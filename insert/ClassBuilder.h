#pragma once
// The \documentclass line and the new-document template: building them from
// the dialog's choices, and finding the class line the document already
// holds.  Texts are CP932 bytes with CR LF; positions are byte offsets.
#include <optional>
#include <string>
#include <vector>

#include "core/insertion/WrapBuilder.h"

namespace docclass {

// The classes of the dialog's list, in list order.
constexpr int kClassCount = 8;
const char* className(int index);

// What the dialog shows: one index per control, and whether chapters start
// on odd pages.
struct Choices {
    int classIndex = 0;
    int paper = 0;      // a4, a5, b4, b5
    int charSize = 0;   // 10pt, 11pt, 12pt
    int direction = 0;  // 1: landscape
    int columns = 0;    // 1: twocolumn
    int side = 0;       // 1: twoside
    int title = 0;      // 1: titlepage
    int mathPos = 0;    // 1: fleqn
    int mathNoPos = 0;  // 1: leqno
    int kumi = 0;       // 1: tate
    int bunken = 0;     // 1: openbib
    int test = 0;       // 1: draft
    bool oddPage = false;
    bool operator==(const Choices&) const = default;
};

// The two preferences that shape the line.
struct Settings {
    int jPaper = 0;     // 0: "a4j"; otherwise "a4paper"
    int defOption = 0;  // 0: every option; otherwise the class's defaults are left out
};

// What the class does where its line names no option, as the class files
// installed with pLaTeX set it: every class starts on a4paper at 10pt in
// one column, final; the books are two-sided and open chapters on odd
// pages, reports open them on any page, reports and books put the title on
// a page of its own, and the vertical classes set their text vertically.
Choices classDefaults(int classIndex);
// What the dialog does when the user picks another class: the sides, title
// page, chapter start and direction of text that class has of its own.
void applyClassPresets(Choices& choices);
// Whether the class has chapters, so that the chapter-start buttons mean
// anything for it.
bool chapterStartApplies(int classIndex);

// What a rewrite keeps of the line it replaces.
struct Kept {
    // Option words the dialog has no control for, in the line's order.
    std::vector<std::string> options;
    // A comment inside the option list ("%" up to and with its line end),
    // with the option word it followed: it stays after that word, or opens
    // the list when the word is gone or came later.
    struct Comment {
        std::string after;
        std::string text;
        bool operator==(const Comment&) const = default;
    };
    std::vector<Comment> comments;
    // Comments between the other parts of the command, written between the
    // option list and the class.
    std::string outside;
    // The paper as the dialog read it and as the line spelt it ("" when the
    // line named none, so the class's a4paper applied).  A paper the user
    // leaves as it was is written so again: a4j and a4paper set different
    // margins.  -1: nothing was read.
    int paper = -1;
    std::string paperWord;
    bool operator==(const Kept&) const = default;
};

// \documentclass[...]{class}, with no line break.
std::string classLine(const Choices& choices, const Settings& settings, const Kept& kept = {});
// The class line and the template of a new document, the caret on the empty
// line of the body.
wrap::Insertion newDocument(const Choices& choices, const Settings& settings, int year, int month, int day);

// A class line found in the document: the backslash and the last byte that a
// rewrite replaces.  The command is read as TeX reads it: blanks, line
// breaks and comments may stand between its parts, braces nest inside them
// and a "%" comments out the rest of its line.  rewritable is false when the
// command has no class argument or a part that never closes: such a line is
// left alone.
struct ClassLine {
    int start = 0;
    int end = 0;
    bool oldStyle = false;  // \documentstyle
    bool rewritable = false;
    bool operator==(const ClassLine&) const = default;
};
// The first \documentclass outside comments, or when there is none the first
// \documentstyle.
std::optional<ClassLine> findClassLine(const std::string& text);

// The words of the line's option list, as TeX takes them: split at the
// commas outside braces, comments dropped, blanks around each word trimmed
// and line breaks inside a word read as one blank.
std::vector<std::string> optionWords(const std::string& text, const ClassLine& line);
// Whether the dialog has a control for the option word.
bool ownedOption(const std::string& word);
// What a rewrite of the line keeps: the option words the dialog does not
// own (a driver such as dvipdfmx, an engine such as uplatex, a key=value
// option), the comments and the paper as written.  An old \documentstyle
// keeps only its comments: its options are style files.
Kept kept(const std::string& text, const ClassLine& line);

// The class and options that the line names, read as TeX reads them (a
// class name in a comment is no class), over the class's own defaults.  An
// option counts only as a whole word: "10ptj" is not "10pt".  A class that
// is none of the dialog's reads as jarticle.
Choices detect(const std::string& text, const ClassLine& line);

// An edit of the document: select start over length, insert text there,
// then put the caret at caretAfter.
struct Replacement {
    int start = 0;
    int length = 0;
    std::string text;
    int caretAfter = 0;
    bool operator==(const Replacement&) const = default;
};
// The new class line over the old one, the caret keeping its place in the
// text around it.  A line that cannot be rewritten safely stays as it is and
// the new line goes in on a line of its own above it.
Replacement rewrite(const std::string& text, const ClassLine& line, const std::string& newLine, int caret);

}  // namespace docclass
