// A line of tens of thousands of characters: what an edit in it tells, how
// its positions map, which formats its layout holds, and how it wraps.
#include "platform/BgrColor.h"
#include "platform/Cp932.h"
#include "platform/RichEdit.h"
#include "tests/support/EditorTestUtil.h"
#include "tests/support/PaintMeter.h"

#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

TEST(RichEditLongLine, AKeyTellsTheBytesItTouchedAndPositionsStayExact)
{
    // Kanji, kana, half-width kana, ASCII and an invalid byte, one line.
    std::string line;
    while (line.size() < 20000) line += "\\ref{\x93\xfa\x96\x7b} \x82\xa0\xb1 text\x80 ";
    TRichEdit e;
    int reports = 0;
    TRichEdit::ChangedSpan span;
    e.OnChange = [&] {
        ++reports;
        span = e.LastChange();
    };
    e.SetText(line);
    reports = 0;
    // The bytes of every character, and where each begins.
    auto starts = [&] {
        std::vector<int> at;
        const std::string text = e.Text();
        for (int i = 0; i < int(text.size()); i += cp932::charLength(text, size_t(i))) at.push_back(i);
        at.push_back(int(text.size()));
        return at;
    };
    for (const int offset : {10001, 3, 19000}) {
        const std::vector<int> before = starts();
        const int at = *std::lower_bound(before.begin(), before.end(), offset);
        e.SetSelStart(at);
        edtest::typeText(&e, "k");
        // Not the whole line: undo reads what the change names.
        EXPECT_EQ(span.start, at);
        EXPECT_EQ(span.tail, e.GetTextLen() - at - 1);
        const std::vector<int> after = starts();
        for (size_t i = 0; i < after.size(); i += 7) {
            ASSERT_EQ(e.toQtPosition(after[i]), int(i)) << after[i];
            ASSERT_EQ(e.fromQtPosition(int(i)), after[i]) << i;
        }
        // A position inside a character snaps to its start.
        size_t k = 0;
        while (k + 1 < after.size() && (after[k] <= at || after[k + 1] - after[k] != 2)) ++k;
        ASSERT_LT(k + 1, after.size());
        e.Select(after[k] + 1, 0);
        EXPECT_EQ(e.SelStart(), after[k]);
    }
    EXPECT_EQ(reports, 3);
}

// A line of thousands of tokens, each a full-width block (solid, so that
// the inside of its glyph takes the token's colour exactly) between words.
struct RichEditLongLineView : ::testing::Test {
    static constexpr CharFormat kCommand{0x000080};
    static constexpr CharFormat kHeading{0x000080, true};
    static constexpr CharFormat kMath{0x4080FF, false, true};
    static constexpr CharFormat kMark{0x0000FF, false, false, true};
    TRichEdit e;
    std::vector<FormatSpan> spans;  // in bytes
    void SetUp() override
    {
        edtest::showForPainting(e);
        // "■■ words ■ plain ■ ": the first two a command (every tenth one
        // a bold heading), the third maths in italic or a mark, the last
        // plain text.
        const std::string block = "\x81\xa1";
        std::string line;
        for (int i = 0; i < 3000; ++i) {
            const int at = int(line.size());
            spans.push_back({at, 4, i % 10 == 0 ? kHeading : kCommand});
            spans.push_back({at + 11, 2, i % 3 == 0 ? kMath : kMark});
            line += block + block + " words " + block + " plain " + block + " ";
        }
        e.SetText(line);
        e.SetFormats(spans);
        paint::settle();
    }
    QTextLayout* layout() { return e.document()->firstBlock().layout(); }
    // The characters on the lines in view.
    std::pair<int, int> charsInView()
    {
        const int first = e.cursorForPosition(QPoint(0, 0)).position();
        const int last = e.cursorForPosition(QPoint(e.viewport()->width(), e.viewport()->height())).position();
        return {first, last};
    }
    // Where the characters [from, to) of one line stand in the viewport;
    // empty when they are not all on one line in view.
    QRect rectOf(int from, int to)
    {
        QTextCursor c(e.document());
        c.setPosition(from);
        const QRect a = e.cursorRect(c);
        c.setPosition(to);
        const QRect b = e.cursorRect(c);
        if (a.top() != b.top() || b.left() <= a.left()) return {};
        const QRect shown = QRect(a.left(), a.top(), b.left() - a.left(), a.height()).adjusted(1, 1, -1, -1);
        return e.viewport()->rect().contains(shown) ? shown : QRect();
    }
    static int pixelsOf(const QImage& image, const QRect& r, QRgb colour)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    static QRgb rgbOf(const CharFormat& f) { return bgrColor(f.color).rgb(); }
    QImage fresh() { return paint::freshPaint(e.viewport()); }
    bool screenIsFresh() { return paint::screenIsFresh(e, e.viewport()); }
    // The layout holds the bold and italic spans in view and nothing far
    // from it; every span in view shows its colour, plain text none.
    void expectViewRight(const char* where)
    {
        SCOPED_TRACE(where);
        paint::settle();
        EXPECT_TRUE(screenIsFresh());
        const auto [first, last] = charsInView();
        ASSERT_LT(first, last);
        const QList<QTextLayout::FormatRange> handed = layout()->formats();
        // Qt's layout costs the product of its formats and its script runs.
        EXPECT_LT(handed.size(), qsizetype(spans.size() / 20));
        for (const QTextLayout::FormatRange& r : handed) {
            EXPECT_GT(r.start + r.length, first - 8192) << r.start;
            EXPECT_LT(r.start, last + 8192) << r.start;
        }
        const QImage image = fresh();
        int checked = 0;
        for (const FormatSpan& s : spans) {
            const int from = e.toQtPosition(s.start), to = e.toQtPosition(s.start + s.length);
            if (to <= first || from >= last) continue;
            if (s.format.bold || s.format.italic) {
                const bool laidOut = std::any_of(handed.begin(), handed.end(), [&](const QTextLayout::FormatRange& r) {
                    return r.start <= from && r.start + r.length >= to &&
                           r.format.fontWeight() == (s.format.bold ? QFont::Bold : QFont::Normal) &&
                           r.format.fontItalic() == s.format.italic;
                });
                EXPECT_TRUE(laidOut) << from;
            }
            const QRect r = rectOf(from, to);
            if (r.isEmpty()) continue;
            EXPECT_GT(pixelsOf(image, r, rgbOf(s.format)), 10) << from;
            // The plain block after the next word.
            const QRect plain = rectOf(to + (s.length == 4 ? 15 : 7), to + (s.length == 4 ? 16 : 8));
            if (!plain.isEmpty()) {
                EXPECT_GT(pixelsOf(image, plain, qRgb(0, 0, 0)), 10) << from;
                EXPECT_EQ(pixelsOf(image, plain, rgbOf(s.format)), 0) << from;
            }
            ++checked;
        }
        EXPECT_GT(checked, 20);
    }
};

TEST_F(RichEditLongLineView, TheViewShowsItsColoursAndTheLayoutHoldsOnlyWhatItNeeds)
{
    expectViewRight("top");
    e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum() / 2);
    expectViewRight("scrolled to the middle");

    // Typed into the middle of the view, with the line coloured again the
    // way the colouring does it: the spans after the key move on.
    const int middle = e.fromQtPosition((charsInView().first + charsInView().second) / 2);
    const auto next = std::find_if(spans.begin(), spans.end(),
                                   [&](const FormatSpan& s) { return s.start >= middle && s.format == kCommand; });
    ASSERT_NE(next, spans.end());
    e.SetSelStart(next->start);
    edtest::typeText(&e, "ab");
    for (auto s = next; s != spans.end(); ++s) s->start += 2;
    e.SetFormats(spans);
    expectViewRight("typed into the middle");

    // A token in view changes colour alone, then one becomes bold.
    next->format = CharFormat{0x008000};
    e.SetFormats(spans);
    expectViewRight("recoloured");
    (next + 1)->format = kHeading;
    e.SetFormats(spans);
    expectViewRight("made bold");

    // Composing before the token: the colours after the preedit move past
    // it, and come back when it goes.
    e.SetSelStart(next->start);
    const QRect before = rectOf(e.toQtPosition(next->start), e.toQtPosition(next->start + 4));
    QInputMethodEvent preedit(QString::fromUtf8("かなかな"), {});
    QApplication::sendEvent(&e, &preedit);
    paint::settle();
    {
        // Where the token stands now, past the preedit.
        const QRect r = rectOf(e.toQtPosition(next->start), e.toQtPosition(next->start + 4));
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GT(r.left(), before.left());
        const QImage image = fresh();
        EXPECT_GT(pixelsOf(image, r, qRgb(0, 0x80, 0)), 10);
        EXPECT_EQ(pixelsOf(image, before, qRgb(0, 0x80, 0)), 0);
        EXPECT_TRUE(screenIsFresh());
    }
    QInputMethodEvent cancel;
    QApplication::sendEvent(&e, &cancel);
    expectViewRight("composed and cancelled");

    // A selection over coloured tokens shows as the selection.
    e.Select(next->start, 40);
    paint::settle();
    EXPECT_TRUE(screenIsFresh());
    const QRect selected = rectOf(e.toQtPosition(next->start), e.toQtPosition(next->start + 4));
    ASSERT_FALSE(selected.isEmpty());
    const QImage image = fresh();
    EXPECT_GT(pixelsOf(image, selected, e.palette().color(QPalette::Active, QPalette::Highlight).rgb()) +
                  pixelsOf(image, selected, e.palette().color(QPalette::Active, QPalette::HighlightedText).rgb()),
              10);
    EXPECT_EQ(pixelsOf(image, selected, qRgb(0, 0x80, 0)), 0);

    // The end of the line, typed at.
    e.SetSelStart(e.GetTextLen());
    e.ScrollCaret();
    edtest::typeText(&e, "z");
    expectViewRight("typed at the end");
}

TEST(RichEditLongLine, ARunNoLineCanBreakWrapsAnywhere)
{
    TRichEdit e;
    e.resize(520, 320);
    e.SetWordWrap(true);
    e.show();
    const auto mode = [&] {
        paint::settle();
        return e.wordWrapMode();
    };
    e.SetText("words \\and $x$\r\n" + std::string(30000, 'x') + "\r\nmore words");
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    e.SetText("words \\and $x$\r\nmore words");
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Pasted, then broken by blanks typed into it, then gone.
    e.SetSelStart(6);
    e.SetSelText(std::string(20000, 'y'));
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    for (const int at : {15000, 10000, 5000}) {
        e.SetSelStart(6 + at);
        edtest::typeText(&e, " ");
    }
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    e.SelectAllText();
    e.SetSelText(std::string(9000, 'z') + "\r\nshort");
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    e.Select(0, 9000);
    e.SetSelText("");
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

}  // namespace
