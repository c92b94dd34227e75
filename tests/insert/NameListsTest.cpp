// The name lists the insertion dialogs offer walk the document once: a text
// of many commands on one line is read as fast as the same commands one per
// line (a walk per command would take minutes here, past the suite's
// timeout).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "insert/BibBuilder.h"
#include "insert/FiguresBuilder.h"
#include "insert/IndexBoxBuilder.h"
#include "insert/PackageBuilder.h"
#include "insert/ReferencesBuilder.h"

namespace {

constexpr int kCount = 100000;

// kCount commands on one line, "<command>{aN}<rest> ", with a comment at the
// end of the line that hides one more.
std::string oneLine(const std::string& command, const std::string& rest)
{
    std::string t;
    for (int i = 0; i < kCount; ++i) t += command + "{a" + std::to_string(i) + "}" + rest + " ";
    return t + "% " + command + "{hidden}" + rest + "\r\n";
}

void expectAll(const std::vector<std::string>& names, const char* what)
{
    ASSERT_EQ(names.size(), size_t(kCount)) << what;
    EXPECT_EQ(names.front(), "a0") << what;
    EXPECT_EQ(names.back(), "a" + std::to_string(kCount - 1)) << what;
}

}  // namespace

TEST(NameLists, ALongLineOfCommandsIsWalkedOnce)
{
    expectAll(refs::labelNames(oneLine("\\label", "")), "labels");
    expectAll(bib::bibitemNames(oneLine("\\bibitem", "")), "bibliography items");
    expectAll(indexbox::anchorNames(oneLine("\\name", "{x}")), "anchors");
    expectAll(package::loadedPackages(oneLine("\\usepackage", "")), "packages");
    EXPECT_EQ(figures::loadedPackage(oneLine("\\usepackage", "") + "\\usepackage{graphicx}"),
              figures::Package::Graphicx);
}
