#pragma once
// Finding a command in the document as TeX reads it, for every feature that
// reads a command, rewrites it or puts text beside it: a command inside a
// comment is no command.  A "%" starts a comment unless a backslash takes it
// as its own character ("\%"); after "\\" (a backslash taken by a backslash)
// a "%" starts one again.  Verbatim text is no comment and holds no
// command: what \verb or \verb* encloses in its delimiter, and the address
// in \url{...} and in the first argument of \href{...}{...}, each ending at
// the latest with its line.  The text is walked a character at a time as
// cp932::charLength defines it, so a 0x5C trail byte of a double-byte
// character is never a backslash and a "%" right after such a character
// still starts a comment.
#include <string_view>

namespace commandsearch {

// One forward walk over a text for a scan that looks for command after
// command: each search goes on from where the last one stopped, carrying
// whether the walk stands in a comment or in verbatim text, so a scan of
// the whole text costs one walk over it however long its lines are.  A
// search that starts before that place starts its line again.  The text
// must outlive the scanner.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The first place at or after from (a character boundary) where needle
    // starts outside a comment and verbatim text and not as a character a
    // backslash escapes.  A needle that ends in a letter is a command name:
    // a letter right after the match makes it a longer command, so "\title"
    // does not find \titlepage.  ignoreCase folds ASCII letters; with
    // wholeName false a longer command that begins with the needle is found
    // too.  -1 when there is none.
    int find(std::string_view needle, int from = 0, bool ignoreCase = false, bool wholeName = true);

    // Whether the character at pos (a character boundary) stands in a
    // comment.
    bool inComment(size_t pos);

private:
    // Moves the walk to a place at or before pos where a character starts
    // outside a comment and verbatim text.
    void rewindTo(size_t pos);

    std::string_view text_;
    // Where the walk stands: a character start outside comments and
    // verbatim text; npos before the first search.
    size_t at_ = std::string_view::npos;
};

// The one step of every walk that reads text as TeX does: where the next
// place a command can start lies after the character at i (a character
// start outside comments and verbatim text).  A "%" comment runs to the
// next line, a backslash takes the character it escapes along, or the
// verbatim text its command opens; any other character is passed alone.
size_t tokenEnd(std::string_view text, size_t i);

// One search on its own.
bool inComment(std::string_view text, size_t pos);
int find(std::string_view text, std::string_view needle, int from = 0, bool ignoreCase = false, bool wholeName = true);

// Whether find would find the needle anywhere.
inline bool contains(std::string_view text, std::string_view needle, bool ignoreCase = false, bool wholeName = true)
{
    return find(text, needle, 0, ignoreCase, wholeName) >= 0;
}

}  // namespace commandsearch
