// The file of TeX's error from its output, and the tail of output it is
// read from.
#include <gtest/gtest.h>

#include <set>

#include "tex/TeXErrorFile.h"

namespace {

// The line TeX breaks at column 79 inside this name.
const QByteArray kLongName =
    "./sub/a_very_long_file_name_that_goes_past_the_edge_of_the_terminal_line_xxxxxxxxxxxxxxx.tex";

std::optional<QString> fileOf(const QByteArray& output, int line)
{
    static const std::set<QString> files{"./main.tex", "./sub.tex", "./a:3: b.tex", QString::fromUtf8("./日本.tex"),
                                         QString::fromUtf8(kLongName)};
    return errorFileOf(output, line, [](const QString& name) { return files.count(name) > 0; });
}

}  // namespace

TEST(TeXErrorFile, TheLastErrorLineOfTheLineTeXGaveNamesTheFile)
{
    const QByteArray start = "(./main.tex\nLaTeX2e <2022-11-01>\n(./sub.tex\n";
    const QByteArray error = "./sub.tex:3: Undefined control sequence.\nl.3 \\undefinedcs\n                \n? ";
    EXPECT_EQ(fileOf(start + error, 3), "./sub.tex");
    // Only a line of TeX's line counts, and only a file that is there.
    EXPECT_EQ(fileOf(start + error, 4), std::nullopt);
    EXPECT_EQ(fileOf(start + "./gone.tex:3: Undefined control sequence.\n? ", 3), std::nullopt);
    EXPECT_EQ(fileOf("", 1), std::nullopt);
    // Printed before the error: openings, closings and lines of the error's
    // own form name other files; the error's line comes last.
    EXPECT_EQ(fileOf(start + "(./main.tex ) ) ./main.tex:3: fake\n./main.tex:3: fake\n" + error, 3), "./sub.tex");
    // After a first error the user went past, the second decides.
    EXPECT_EQ(fileOf(start + error + "\n./main.tex:9: Missing $ inserted.\n? ", 9), "./main.tex");
    // CR LF line ends, and a name that holds a ":3: " of its own.
    EXPECT_EQ(fileOf("./main.tex:3: x\r\n? ", 3), "./main.tex");
    EXPECT_EQ(fileOf("./a:3: b.tex:3: Undefined control sequence.\n? ", 3), "./a:3: b.tex");
}

TEST(TeXErrorFile, BrokenAndJapaneseNames)
{
    // TeX broke the long name at column 79.
    const QByteArray broken = kLongName.first(79) + "\n" + kLongName.mid(79) + ":12: Undefined control sequence.\n? ";
    EXPECT_EQ(fileOf("(./main.tex\n" + broken, 12), QString::fromUtf8(kLongName));
    // pTeX names the file of an error in EUC-JP ("日本" here), the files it
    // opens in UTF-8.
    EXPECT_EQ(fileOf("(./\xe6\x97\xa5\xe6\x9c\xac.tex\n./\xc6\xfc\xcb\xdc.tex:2: Undefined control sequence.\n? ", 2),
              QString::fromUtf8("./日本.tex"));
}

TEST(TeXErrorFile, TheTailKeepsTheNewestOutputWithinItsBound)
{
    OutputTail tail;
    const QByteArray piece(1000, 'x');
    for (int i = 0; i < 1000; ++i) tail.add(piece);
    tail.add("./main.tex:3: end");
    const QByteArray kept = tail.bytes();
    EXPECT_LE(kept.size(), 2 * OutputTail::kBound);
    EXPECT_GE(kept.size(), OutputTail::kBound);
    EXPECT_TRUE(kept.endsWith("x./main.tex:3: end"));
    tail.add(QByteArray(3 * OutputTail::kBound, 'y') + "z");
    EXPECT_EQ(tail.bytes().size(), OutputTail::kBound);
    EXPECT_TRUE(tail.bytes().endsWith("yz"));
    tail.clear();
    EXPECT_TRUE(tail.bytes().isEmpty());
}
