// Every scanner of the document walks its characters the same way, the way
// the editor shows them: a lead byte that makes no character with the byte
// after it is a character of its own, so the backslash, brace, "%" or line
// break after it is read.
#include <gtest/gtest.h>

#include <string>

#include "core/colour/ColorScanner.h"
#include "core/insertion/CommandSearch.h"
#include "core/navigation/NavigationScan.h"
#include "core/outline/OutlineScan.h"
#include "core/search/Braces.h"
#include "core/search/Search.h"
#include "insert/BibBuilder.h"
#include "insert/IndexBoxBuilder.h"
#include "insert/ReferencesBuilder.h"
#include "platform/Cp932.h"

namespace {
// 0x85 starts no character of the code page, whatever follows it; 0x81 0x25
// ("%" after a lead byte) is no character either.
const std::string kStray = "\x85";
}  // namespace

TEST(CharacterWalk, AStrayLeadByteIsACharacterOfItsOwnInEveryScanner)
{
    ASSERT_EQ(cp932::charLength(kStray + "}", 0), 1);
    ASSERT_EQ(cp932::charLength("\x81%", 0), 1);
    ASSERT_EQ(cp932::charLength("\x83\x7d", 0), 2);  // マ ends in a "}" byte

    const std::string text = kStray + "\\section{A" + kStray + "}\r\n" + kStray + "\\label{b" + kStray + "}\r\n" +
                             kStray + "\\bibitem{c" + kStray + "}\r\n" + kStray + "\\name{d" + kStray + "}{D}\r\n";
    const int section = 1, label = int(text.find("\\label"));

    EXPECT_EQ(braces::findClose("{A" + kStray + "}", 0, 100), 3);
    EXPECT_EQ(braces::findOpen(kStray + "{", 0, 100), 1);
    EXPECT_EQ(cp932::findChar(kStray + "}", '}', 0), 1u);

    const auto headings = outline::ScanHeadings(text);
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings[0].start, section);
    EXPECT_EQ(headings[0].title, "A" + kStray);

    const auto listed = navigation::ScanHeadingList(text);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].position, section);
    const auto labels = navigation::FindLabels(text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "b" + kStray);

    EXPECT_EQ(refs::labelNames(text), std::vector<std::string>{"b" + kStray});
    EXPECT_EQ(bib::bibitemNames(text), std::vector<std::string>{"c" + kStray});
    EXPECT_EQ(indexbox::anchorNames(text), std::vector<std::string>{"d" + kStray});
    EXPECT_EQ(commandsearch::find(text, "\\label"), label);
    EXPECT_EQ(textsearch::findDown(text, "\\label", 0, int(text.size()), {}), label);

    // The colour scanner starts a comment after such a byte and ends the
    // line at the line break after one.
    int kind = -1;
    EXPECT_EQ(colour::FindNextTokenStart("\x81%x", 0, 3, true, kind), 1);
    EXPECT_EQ(kind, colour::kComment);
    EXPECT_EQ(colour::FindNextTokenStart(kStray + "\\x", 0, 3, true, kind), 1);
    EXPECT_EQ(kind, colour::kCommand);
    EXPECT_EQ(colour::LineEndOf("ab" + kStray + "\r\ncd", 0), 3);
    EXPECT_EQ(colour::LineStartOf("ab" + kStray + "\r\ncd", 6), 5);
}
