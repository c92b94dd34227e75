/*
 * Tests decidePasses, which reads a document's text to choose one or three TeX passes and whether
 * mendex and BibTeX run, and teXTargetError, which returns an empty string for a file name it
 * accepts and a message otherwise.
 */
#include <gtest/gtest.h>

#include "tex/TeXCommands.h"

TEST(TeXCommands, PassDecisionFromTheText)
{
    struct Case {
        const char* text;
        bool ignoreCase;
        int passes;
        bool mendex, bibtex;
    } cases[] = {
        {"\\section{a}", false, 1, false, false},
        {"\\makeindex \\bibliography{x}", false, 3, true, true},
        {"\\makeindex", false, 3, true, false},
        {"\\bibliographystyle{x}", false, 3, false, true},
        {"\\label{a}", false, 3, false, false},
        {"\\refstepcounter", false, 3, false, false},
        {"\\citep{x}", false, 3, false, false},
        {"\\begin{thebibliography}", false, 3, false, false},
        {"\\tableofcontents", false, 3, false, false},
        {"\\pageref{a}", false, 3, false, false},
        {"\\Label{a}", false, 1, false, false},
        {"\\Label{a}", true, 3, false, false},
        {"\\MakeIndex", true, 1, false, false},  // only the triggers ignore case
        {"\\Bibliography{x}", true, 1, false, false},
        // What a comment holds asks for nothing.
        {"%\\bibliography{x}\r\n% \\makeindex \\label{a}", true, 1, false, false},
        {"\\% \\makeindex", false, 3, true, false},
        // Nor does a "%" that is no comment hide what follows it.
        {"\\url{http://example.com/a%20b} \\cite{key}", false, 3, false, false},
        {"\\verb|%| \\bibliography{x}", false, 3, false, true},
        // A trail byte that is an ASCII letter does not start a match.
        {"\x83\x5c"
         "label",
         true, 1, false, false},
    };
    for (const Case& c : cases) {
        PassDecision d = decidePasses(c.text, c.ignoreCase);
        EXPECT_EQ(d.passes, c.passes) << c.text;
        EXPECT_EQ(d.runMendex, c.mendex) << c.text;
        EXPECT_EQ(d.runBibTeX, c.bibtex) << c.text;
    }
}

TEST(TeXCommands, OnlyTeXSourcesWithoutBlanksInTheirNames)
{
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"/home/u/doc.tex", true},    {"/home/u/DOC.TEX", true},     {"/home/u/a.INS", true},
        {"/home/u/a.dtx", true},      {"/home/u/a.txt", false},      {"/home/u/a", false},
        {"/home/u/a.tex.bak", false}, {"/home/u/my doc.tex", false}, {"/home/my folder/doc.tex", true},
    };
    // Extensions tex, dtx and ins are accepted in any case, and only the last extension counts, so
    // "a.tex.bak" is refused. A blank is refused in the file name but allowed in the folder.
    for (const Case& c : cases) EXPECT_EQ(teXTargetError(c.name).isEmpty(), c.accepted) << c.name;
    // The message is the path, a blank line, and then the reason, all separated by CR LF.
    EXPECT_EQ(teXTargetError("/a/b.txt"),
              "/a/b.txt\r\n\r\n拡張子が tex, dtx, ins 以外のファイルは、TeX処理できません。");
    EXPECT_TRUE(teXTargetError("/a/b c.tex").startsWith("/a/b c.tex\r\n\r\nファイル名が半角空白を含んでいるので"));
}
