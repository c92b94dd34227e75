#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/insertion/CommandSearch.h"

namespace {

// 表 is 95 5C: its second byte is a backslash.
const std::string kHyou = "\x95\x5c";

}  // namespace

TEST(CommandSearch, CommentsHideCommandsAsTeXReadsThem)
{
    const std::string cls = "\\documentclass";
    struct Case {
        std::string text;
        int found;
    } cases[] = {
        {"%\\documentclass{jbook}\r\n\\documentclass{jarticle}", 24},
        {"a % b \\documentclass\r\n", -1},
        // An escaped "%" is a character; after "\\" it starts a comment again.
        {"50\\% \\documentclass", 5},
        {"\\\\% \\documentclass\r\n\\\\\\% \\documentclass", 25},
        // The "%" after 表 starts a comment, its 0x5C trail byte escapes nothing,
        // and it does not start a command either.
        {kHyou + "% \\documentclass\r\n" + kHyou + "documentclass \\documentclass", 36},
        // A longer command is another command.
        {"\\documentclassx \\documentclass*", 16},
    };
    for (const Case& c : cases) EXPECT_EQ(commandsearch::find(c.text, cls), c.found) << c.text;

    // A search from inside a commented line stays in the comment.
    const std::string text = "%\\label{a} \\label{b}\r\n\\label{c}";
    EXPECT_EQ(commandsearch::find(text, "\\label", 5), 22);
    EXPECT_EQ(commandsearch::find(text, "\\LABEL", 0, true), 22);
    EXPECT_EQ(commandsearch::find(text, "\\LABEL"), -1);
    // A needle that does not end in a letter may be followed by anything.
    EXPECT_EQ(commandsearch::find("\\begin{document}x", "\\begin{document}"), 0);

    EXPECT_TRUE(commandsearch::inComment("a % b", 4));
    EXPECT_FALSE(commandsearch::inComment("a % b", 2));
    EXPECT_FALSE(commandsearch::inComment("a \\% b", 5));
    EXPECT_TRUE(commandsearch::inComment("%\r\n" + kHyou + "%x", 6));
    EXPECT_FALSE(commandsearch::inComment("%\r\nx", 3));
}

TEST(CommandSearch, VerbatimTextHoldsNoCommentAndNoCommand)
{
    const std::string label = "\\label";
    struct Case {
        std::string text;
        int found;
    } cases[] = {
        // What \verb encloses in its delimiter is neither comment nor command.
        {"\\verb|%| \\label{after}", 9},
        {"\\verb*+%+ \\label{after}", 10},
        {"\\verb |%| \\label{after}", 10},
        {"\\verb|\\label{x}| \\label{y}", 17},
        {"\\verb" + kHyou + "%" + kHyou + " \\label{a}", 11},
        // Unclosed, it ends with its line.
        {"\\verb|% \\label{x}\r\n\\label{y}", 19},
        // \verbatim is another command: its "%" starts a comment.
        {"\\verbatim|%| \\label{x}\r\n", -1},
        // The address of \url and \href is verbatim, their text is not.
        {"\\url{http://example.com/a%20b} \\label{k}", 31},
        {"\\url {a{%}b} \\label{k}", 13},
        {"\\href{http://example.com/%41}{x} \\label{k}", 33},
        {"\\href{http://example.com/}{x % y} \\label{k}\r\n", -1},
        {"\\url{a%\r\n\\label{k}", 9},
        // A "%" escaped or in a comment stays what it was.
        {"\\% \\label{k}", 3},
        {"% \\verb|x| \\label{k}\r\n", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(commandsearch::find(c.text, label), c.found) << c.text;
    // The needle may be the command that opens verbatim text.
    EXPECT_EQ(commandsearch::find("a \\verb|x|", "\\verb"), 2);
    EXPECT_FALSE(commandsearch::inComment("\\verb|%|x", 8));
    EXPECT_FALSE(commandsearch::inComment("\\url{%}x", 7));
}

TEST(CommandSearch, AScannerGoesOnFromItsLastSearch)
{
    // Searches one after another, forwards and back, find what a search of
    // its own finds: the comment a search starts in counts, whatever the
    // scanner walked before.
    const std::string text = "\\label{a} \\verb|\\label{c}| % \\label{b}\r\n\\label{e} \\label{f}";
    commandsearch::Scanner scanner(text);
    for (int from : {0, 1, 16, 30, 3, 20, 40, 45, 50, 0, 56, int(text.size()) - 1, 5}) {
        EXPECT_EQ(scanner.find("\\label", from), commandsearch::find(text, "\\label", from)) << from;
        EXPECT_EQ(scanner.inComment(size_t(from)), commandsearch::inComment(text, size_t(from))) << from;
    }
    std::vector<int> found;
    for (int at = scanner.find("\\label"); at >= 0; at = scanner.find("\\label", at + 1)) found.push_back(at);
    EXPECT_EQ(found, (std::vector<int>{0, 40, 50}));
}
