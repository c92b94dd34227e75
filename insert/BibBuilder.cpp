/*
 * Builds the text inserted for a bibliography: a thebibliography template, the list of \bibitem
 * keys found in a document, and a \cite command in one of five wordings. Text is held as CP932
 * bytes in std::string, and the Japanese literals are converted from UTF-8 with cp932::encode.
 */
#include "insert/BibBuilder.h"

#include <QString>

#include "core/insertion/CommandSearch.h"
#include "platform/Cp932.h"

namespace bib {

std::string templateText()
{
    const char* lines[] = {
        "%参考文献",
        "\\begin{thebibliography}{99}%参考文献の数が1桁なら9,3桁なら999にする",
        "",
        "  \\bibitem {ラベル名を半角英数で書く}",
        "    表示する参考文献情報をココに書く。",
        "    以下に記入例を記す。",
        "",
        "  \\bibitem {PAPER1}",
        "    山田一郎, 佐藤花子, 田中次郎:",
        "    ``縦書きと横書きが混在する日本語文書の組版について,\"",
        "    組版\\&文書処理シンポジウム講演論文集 2001,",
        "    pp.~45--52, 2001年10月.",
        "",
        "  \\bibitem {BOOK1}",
        "    山田一郎: 『日本語LaTeX文書作成の手引き』",
        "    (文書工房出版, 1999).",
        "",
        "\\end{thebibliography}",
    };
    std::string text;
    // Each of the 18 lines is encoded and ended with CRLF, so an empty line becomes just \r\n.
    for (const char* line : lines) text += cp932::encode(QString::fromUtf8(line)) + "\r\n";
    return text;
}

std::vector<std::string> bibitemNames(const std::string& text)
{
    std::vector<std::string> names;
    commandsearch::Scanner scanner(text);
    int scan = 0;
    for (;;) {
        const int b = scanner.find("\\bibitem", scan, true);
        if (b < 0) break;
        // A key's brace stands within 32 bytes of the command and closes
        // within 256 of it, or the command gives no key.  Looking no further
        // keeps a long line without keys from being walked once per command.
        const size_t o = cp932::findChar(text, '{', size_t(b) + 2, size_t(b) + 33);
        const size_t c = o == std::string::npos ? o : cp932::findChar(text, '}', o + 1, o + 257);
        if (c == std::string::npos) {
            // When there is no key, the search resumes past the eight characters of \bibitem.
            scan = b + 8;
            continue;
        }
        // Example: \bibitem {PAPER1} at b = 0 gives o = 9 and c = 16, so the name is PAPER1 and
        // scan moves to 17. Empty braces add an empty name.
        names.push_back(text.substr(o + 1, c - o - 1));
        scan = int(c) + 1;
    }
    return names;
}

const std::vector<Style>& citeStyles()
{
    // Built once on the first call and shared by every later caller.
    static const std::vector<Style> styles = {
        {"[5]", "", ""},
        {"文献[5]", "文献", ""},
        {"（文献[5]）", "（文献", "）"},
        {"参考文献[5]", "参考文献", ""},
        {"（参考文献[5]）", "（参考文献", "）"},
    };
    return styles;
}

wrap::Insertion citation(const std::string& name, int style)
{
    const std::vector<Style>& styles = citeStyles();
    // An index outside 0..4 falls back to the first style, a bare \cite. For example, style 2 with
    // PAPER1 gives （文献\cite{PAPER1}）.
    const Style& s = style >= 0 && size_t(style) < styles.size() ? styles[size_t(style)] : styles[0];
    wrap::Insertion out;
    // name is appended with no conversion, so it must already be in the CP932 bytes used for the
    // rest of the text.
    out.text = cp932::encode(QString::fromUtf8(s.prefix)) + "\\cite{" + name + "}" +
               cp932::encode(QString::fromUtf8(s.suffix));
    return out;
}

}  // namespace bib
