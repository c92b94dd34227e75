// The outline's heading scanner over CP932 bytes.
#include "core/outline/OutlineScan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/search/Braces.h"
#include "platform/Cp932.h"

namespace {

// Turns a UTF-8 literal into the CP932 bytes that the scanner reads, so cases with Japanese text
// show what the scanner really sees.
std::string sj(const char* utf8) { return cp932::encode(QString::fromUtf8(utf8)); }

// Keeps only the kind, depth and title of a scan result, so the cases compare the shape of the
// outline without byte positions; the defaulted equality lets EXPECT_EQ compare whole vectors.
struct Heading {
    int kind;
    int depth;
    std::string title;
    bool operator==(const Heading&) const = default;
};

std::vector<Heading> outlineOf(const std::string& text)
{
    std::vector<Heading> result;
    for (const FinalDataStruct& h : outline::ScanHeadings(text)) result.push_back({h.kind, h.depth, h.title});
    return result;
}

struct Case {
    const char* name;
    std::string text;
    std::vector<Heading> expected;
};

// In these cases the kind numbers part 0, chapter 1, section 2, subsection 3 and paragraph 5.
// Depth counts only the headings actually above a heading, so a skipped level takes no room: after
// part P, subsection X and chapter Y both sit at depth 1.
TEST(OutlineScan, HeadingsKindsAndLevels)
{
    // 256 bytes are refused as a title; substr(1) gives 255 bytes, which the next case shows is
    // still taken.
    const std::string longTitle(256, 'x');
    const Case cases[] = {
        {"siblings with a child",
         "\\section{A}\r\n\\subsection{B}\r\n\\section{C}\r\n",
         {{2, 0, "A"}, {3, 1, "B"}, {2, 0, "C"}}},
        {"skipped levels take no room",
         "\\subsection{X}\r\n\\chapter{Y}\r\n\\section{Z}\r\n",
         {{3, 0, "X"}, {1, 0, "Y"}, {2, 1, "Z"}}},
        {"a part keeps a later chapter below it",
         "\\part{P}\r\n\\subsection{X}\r\n\\chapter{Y}\r\n\\paragraph{Q}",
         {{0, 0, "P"}, {3, 1, "X"}, {1, 1, "Y"}, {5, 2, "Q"}}},
        {"starred form", "\\section*{S}\r\n", {{2, 0, "S"}}},
        {"longer command passed over", "\\sectionmark{M}\\section2{N}\r\n", {}},
        {"brace on the next line", "\\section\r\n{A}\r\n", {}},
        {"blanks before the brace", "\\section  {A}", {{2, 0, "A"}}},
        {"title of 256 bytes", "\\section{" + longTitle + "}\r\n", {}},
        {"title of 255 bytes", "\\section{" + longTitle.substr(1) + "}\r\n", {{2, 0, longTitle.substr(1)}}},
        {"unclosed title", "\\section{A\r\n", {}},
        {"nested braces", "\\section{a{\\bf b}c}", {{2, 0, "a{\\bf b}c"}}},
        // 0x83 0x7D is a whole character whose trail byte is "}".
        {"closing-brace trail byte", sj("\\section{マ}"), {{2, 0, sj("マ")}}},
        // 0x83 0x5C: the trail byte is no backslash.
        {"backslash trail byte", sj("ソsection{A}表section{B}"), {}},
        {"escaped double-byte character", sj("\\ソsection{B}"), {}},
        {"escaped backslash", "\\\\section{B}", {}},
        {"comments are not skipped", "%\\section{C}\r\n", {{2, 0, "C"}}},
        {"command at the very end", "\\section", {}},
    };
    // Streaming the case name makes a failure say which case broke.
    for (const Case& c : cases) EXPECT_EQ(outlineOf(c.text), c.expected) << c.name;
}

// The scan walks the text once for all seven commands; it must find exactly
// what a walk per command finds.  This is that walk, kept as the reference.
std::vector<FindDataStruct> findByOwnWalk(std::string_view text, std::string_view command)
{
    // Hits are collected in text order, each with the backslash position, the brace positions and
    // the bytes between the braces.
    std::vector<FindDataStruct> hits;
    const int length = int(text.size()), commandLength = int(command.size());
    int p = 0;
    while (p < length) {
        // Away from a backslash the walk steps a whole character, so a CP932 trail byte of 0x5C is
        // never taken for a backslash.
        if (text[p] != '\\') {
            p = int(cp932::nextChar(text, size_t(p)));
            continue;
        }
        // The command no longer fits in the remaining bytes, so no later hit can exist.
        if (p + commandLength > length) break;
        if (text.substr(p, commandLength) != command) {
            // A backslash that does not start the command also skips the character after it. This
            // way an escaped backslash or an escaped double-byte character cannot start the next
            // match, and a backslash as the last byte ends the walk.
            p = p + 1 < length ? int(cp932::nextChar(text, size_t(p) + 1)) : length;
            continue;
        }
        const int end = p + commandLength;
        // A command that is the last thing in the text has no room for a brace.
        if (end >= length) break;
        const char next = text[end];
        // A letter or digit after the name means a longer command such as \sectionmark or
        // \section2, which is not a hit.
        if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || (next >= '0' && next <= '9')) {
            p = end;
            continue;
        }
        const int brace = braces::findOpen(text, end, end + 128, true);
        // The closing brace is looked for within 257 bytes of the opening one. That limit matches
        // the cases above, where a 255-byte title is taken and a 256-byte one is not.
        const int close = brace < 0 ? -1 : braces::findClose(text, brace, brace + 257);
        // If the brace is missing or unclosed, the walk resumes right after the command name.
        if (close < 0) {
            p = end;
            continue;
        }
        hits.push_back({p, brace, close, std::string(text.substr(brace + 1, close - brace - 1))});
        // The walk resumes after the closing brace, so the same command inside a title is not
        // reported a second time.
        p = close + 1;
    }
    return hits;
}

TEST(OutlineScan, OneWalkFindsWhatAWalkPerCommandFinds)
{
    // Pieces that stress the walk: escapes, double-byte characters with a
    // 0x5C trail byte, titles holding other commands, unclosed braces.
    const std::vector<std::string> pieces = {"\\section{A}",
                                             "\\part{",
                                             "}",
                                             "\\\\",
                                             "\\",
                                             "\x95\\",
                                             "\x85",
                                             sj("表"),
                                             "\\subsection{\\part{x}}",
                                             "\\chapter*{",
                                             "\\sectionx",
                                             "{",
                                             " ",
                                             "\r\n",
                                             "\\paragraph{\x83\x7d}",
                                             "\\subparagraph",
                                             "a"};
    // A fixed seed and a linear congruential step make the 300 texts the same on every run. The
    // higher bits of the seed pick each piece, because the low bits of such a generator repeat
    // quickly.
    unsigned seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += pieces[(seed >> 16) % pieces.size()];
        }
        // Each command is compared by start positions alone, since the brace positions and the
        // title follow from the start.
        for (std::string_view command : outline::kOutlineCommands) {
            const auto walked = outline::FindCommand(text, command);
            std::vector<int> starts, ownStarts;
            for (const auto& h : walked) starts.push_back(h.start);
            for (const auto& h : findByOwnWalk(text, command)) ownStarts.push_back(h.start);
            ASSERT_EQ(starts, ownStarts) << command << " in " << text;
        }
    }
}

TEST(OutlineScan, PositionsAreByteOffsets)
{
    // "日本" takes 4 bytes and the line break 2, so \chapter starts at 6. "\chapter*" is 9 bytes,
    // which puts the brace at 15; "章" fills 16 and 17, and the closing brace is at 18.
    const std::string text = sj("日本\r\n\\chapter*{章}");
    const auto hits = outline::FindCommand(text, "\\chapter");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].start, 6);
    EXPECT_EQ(hits[0].bracePos, 15);
    EXPECT_EQ(hits[0].closePos, 18);
    EXPECT_EQ(hits[0].title, sj("章"));
}

TEST(OutlineScan, LimitsAndStop)
{
    std::string many;
    // 1100 copies are more than one command may yield, so the result is cut to kMaxCommandHits.
    for (int i = 0; i < 1100; ++i) many += "\\section{s}\r\n";
    EXPECT_EQ(outline::FindCommand(many, "\\section").size(), size_t(outline::kMaxCommandHits));

    std::string all;
    // Each of the five commands appears 1000 times, and the test expects the overall kMaxHeadings
    // limit to be what cuts the result.
    for (int i = 0; i < 1000; ++i) all += "\\part{a}\\chapter{b}\\section{c}\\subsection{d}\\paragraph{e}";
    bool complete = true;
    EXPECT_EQ(outline::ScanHeadings(all, {}, nullptr, &complete).size(), size_t(outline::kMaxHeadings));
    EXPECT_FALSE(complete);

    // Past one command's limit the outline ends in front of its first
    // heading left out: a later chapter would sit over a gap.
    std::string sections;
    for (int i = 0; i < outline::kMaxCommandHits; ++i) sections += "\\section{s}\r\n";
    sections += "\\chapter{before}\r\n\\section{left out}\r\n\\chapter{after}\r\n";
    const auto cut = outline::ScanHeadings(sections, {}, nullptr, &complete);
    EXPECT_FALSE(complete);
    // The outline holds every kept section plus the chapter "before". It stops at the first
    // section left out, so the chapter "after" does not appear.
    ASSERT_EQ(cut.size(), size_t(outline::kMaxCommandHits) + 1);
    EXPECT_EQ(cut.back().title, "before");
    // A short text must set complete back to true, which shows the flag is written on every scan
    // and not only on a cut.
    outline::ScanHeadings("\\section{a}", {}, nullptr, &complete);
    EXPECT_TRUE(complete);

    bool stopped = false;
    // A stop check that is true at once yields no headings and sets stopped.
    EXPECT_TRUE(outline::ScanHeadings(
                    many, [] { return true; }, &stopped)
                    .empty());
    EXPECT_TRUE(stopped);
}

TEST(OutlineScan, APartEndsAtTheNextHeadingOfItsLevelOrTheBackMatter)
{
    // The part of the first heading takes `before` and leaves `after`.
    struct EndCase {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"next heading of its level", "\\section{A}\r\na\r\n\\subsection{a}\r\n", "\\section{B}\r\n"},
        {"a higher one", "\\section{A}\r\n", "\\chapter{B}\r\n"},
        {"the end of the document", "\\section{A}\r\na\r\n", "\\end{document}\r\n"},
        {"the appendix", "\\section{A}\r\n", "\\appendix\r\n\\section{B}\r\n"},
        {"the bibliography", "\\section{A}\r\n", "\\bibliographystyle{jplain}\r\n\\bibliography{r}\r\n"},
        {"a bibliography of its own", "\\section{A}\r\n", "\\begin{thebibliography}{9}\r\n\\end{thebibliography}"},
        {"the index", "\\section{A}\r\n", "\\printindex\r\n\\end{document}"},
        {"a commented end ends nothing", "\\section{A}\r\n%\\end{document}\r\n\\appendixname\r\n", ""},
        {"an end after a later heading", "\\section{A}\r\n", "\\section{B}\r\n\\end{document}"},
    };
    for (const EndCase& c : cases) {
        // Prefixing \begin{document} gives each case a document body. The expected end is where
        // `after` begins, i.e. the text length minus its size.
        const std::string text = "\\begin{document}\r\n" + c.before + c.after;
        const auto headings = outline::ScanHeadings(text);
        ASSERT_FALSE(headings.empty()) << c.name;
        EXPECT_EQ(outline::PartEnd(text, headings, 0), int(text.size() - c.after.size())) << c.name;
    }
    // A part after the appendix runs to the end of the document.
    const std::string text = "\\section{A}\r\n\\appendix\r\n\\section{B}\r\nb\r\n\\end{document}\r\n";
    const auto headings = outline::ScanHeadings(text);
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(outline::PartEnd(text, headings, 1), int(text.find("\\end{document}")));
}

}  // namespace
