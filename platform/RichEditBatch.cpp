// Many replacements made as a single edit.  Replace All and the undoing of it
// rely on it: one document edit per hit, each splicing the whole-text copy
// and the line table and raising events that copy the text again, costs time
// in proportion to hits times document size.  Here Qt's document is edited
// back to front inside one edit block, the text document takes all the
// replacements as one change, and every step walks the text once, however
// many lines the replacements part or join.
#include "platform/Cp932.h"
#include "platform/RichEditImpl.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

using richedit::InternalEdit;
using richedit::Span;
using Replacement = TextDocument::Replacement;

namespace {

// A replaced stretch of one line, in QChar offsets of the line before, and
// the characters that take its place.
struct Cut {
    int from = 0, to = 0;
    int inserted = 0;
};

// The line's spans once each cut has become its inserted characters: what
// lies outside the cuts keeps its format and moves with the text, the
// inserted characters have none until they are coloured.
std::vector<Span> spansAfterCuts(const std::vector<Span>& spans, const std::vector<Cut>& cuts)
{
    if (spans.empty()) return {};
    std::vector<Span> out;
    // The pieces of the line that survive, with the shift each gets.
    int kept = 0, shift = 0;
    auto keep = [&](int from, int to) {
        for (const Span& s : spans) {
            const int a = std::max(s.start, from), b = std::min(s.start + s.length, to);
            if (a >= b) continue;
            if (!out.empty() && out.back().format == s.format && out.back().start + out.back().length == a + shift) {
                out.back().length += b - a;
                continue;
            }
            Span t = s;
            t.start = a + shift;
            t.length = b - a;
            out.push_back(t);
        }
    };
    for (const Cut& c : cuts) {
        keep(kept, c.from);
        kept = c.to;
        shift += c.inserted - (c.to - c.from);
    }
    keep(kept, std::numeric_limits<int>::max());
    return out;
}

bool completes(char lead, char next)
{
    const char two[2] = {lead, next};
    return cp932::charLength(std::string_view(two, 2), 0) == 2;
}

bool strayLead(std::string_view bytes, size_t at, size_t length)
{
    return length == 1 && cp932::isLeadByte(bytes[at]);
}

// The stray-byte rule over a batch.  The new text is walked as the screen
// divides it into characters: the old text's characters between the
// replacements, each replacement's own (its text decoded alone).  A stray
// lead byte standing last before one of those seams, right before a byte
// that completes it, becomes "?": in a replacement's text, or, when it is
// a byte of the old text, as one byte more at the front of the replacement
// that follows it.  Returns how many became "?".
int keepStraysApart(const TextDocument& doc, std::vector<Replacement>& spans)
{
    const std::string_view old = doc.text();
    // The last character before the seam being reached, when it is a stray
    // lead byte: in the old text at `oldAt` (the replacement `before` follows
    // it), or in replacement `span`'s text at `textAt`.
    struct Pending {
        bool any = false;
        bool inText = false;
        size_t oldAt = 0, before = 0;
        size_t span = 0, textAt = 0;
    } pending;
    int fixed = 0;
    auto meet = [&](char next) {
        if (!pending.any) return;
        if (pending.inText) {
            std::string& t = spans[pending.span].text;
            if (completes(t[pending.textAt], next)) {
                t[pending.textAt] = '?';
                ++fixed;
            }
        } else if (completes(old[pending.oldAt], next)) {
            Replacement& r = spans[pending.before];
            r.text.insert(0, 1, '?');
            --r.start;
            ++r.length;
            ++fixed;
        }
        pending.any = false;
    };

    size_t from = size_t(doc.lineStart(doc.lineOfPosition(spans.front().start)));
    for (size_t k = 0; k < spans.size(); ++k) {
        const size_t start = size_t(spans[k].start);
        if (from < start) {
            meet(old[from]);
            // Characters start at every line start; the walk begins at the
            // last one in the stretch.
            size_t walk = from;
            for (size_t i = start; i > from; --i)
                if (old[i - 1] == '\n') {
                    walk = i;
                    break;
                }
            size_t last = walk, length = 0;
            while (walk < start) {
                length = std::min(size_t(cp932::charLength(old, walk)), start - walk);
                last = walk;
                walk += length;
            }
            pending = {strayLead(old, last, length), false, last, k, 0, 0};
        }
        const std::string& text = spans[k].text;
        if (!text.empty()) {
            meet(text.front());
            size_t last = 0, length = 0;
            for (size_t i = 0; i < text.size(); i += length) {
                length = size_t(cp932::charLength(text, i));
                last = i;
            }
            pending = {strayLead(text, last, length), true, 0, 0, k, last};
        }
        from = size_t(spans[k].start + spans[k].length);
    }
    if (from < old.size()) meet(old[from]);
    return fixed;
}

// Where a byte position of the text before the batch stands in Qt's
// document: its line, its character offset in the line and its position.
struct Where {
    int line = 0;
    int chars = 0;
    int qt = 0;
};

int breaksIn(const std::string& text)
{
    int n = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ++n;
    return n;
}

}  // namespace

std::vector<Replacement> TRichEdit::ReplaceRanges(const std::vector<int>& starts, int length, const std::string& text)
{
    std::vector<Replacement> spans;
    spans.reserve(starts.size());
    for (const int start : starts) spans.push_back({start, length, text});
    return ReplaceSpans(std::move(spans));
}

std::vector<Replacement> TRichEdit::ReplaceSpans(std::vector<Replacement> spans)
{
    if (spans.empty()) return spans;
    for (size_t k = 0; k < spans.size(); ++k) {
        if (k > 0 && spans[k].text == spans[k - 1].text) continue;
        if (spans[k].text.find_first_of("\r\n") != std::string::npos)
            spans[k].text = richedit::normaliseBreaks(spans[k].text);
    }
    d->straysReplaced += keepStraysApart(d->model, spans);

    // Most batches put one text everywhere: it is decoded once.
    std::vector<QString> replacements;
    replacements.reserve(spans.size());
    for (size_t k = 0; k < spans.size(); ++k)
        replacements.push_back(k > 0 && spans[k].text == spans[k - 1].text ? replacements.back()
                                                                             : cp932::decode(spans[k].text));

    // Where each range lies in Qt's terms, read before any of it changes.
    // Finds positions asked in ascending order, walking each line's characters
    // once however many positions lie in it.
    class Locator {
    public:
        explicit Locator(const Impl& d) : d_(d) {}
        Where at(int pos)
        {
            const int line = d_.model.lineOfPosition(pos);
            if (line != line_) enter(line);
            const int b = pos - lineStart_;
            if (plain_) return {line, b, blockPosition_ + b};
            if (b < bytes_) i_ = bytes_ = 0;
            while (i_ < int(chars_.size()) && bytes_ < b) bytes_ += richedit::charBytes(chars_[i_++].unicode());
            return {line, i_, blockPosition_ + i_};
        }

    private:
        void enter(int line)
        {
            // Near lines are reached by stepping, far ones by the document's index.
            if (line_ >= 0 && line > line_ && line - line_ <= 64) {
                while (line_ < line) {
                    block_ = block_.next();
                    ++line_;
                }
            } else {
                block_ = d_.doc->findBlockByNumber(line);
                line_ = line;
            }
            blockPosition_ = block_.position();
            lineStart_ = d_.model.lineStart(line);
            plain_ = d_.model.lineLength(line) == d_.lines[size_t(line)].chars;
            chars_ = plain_ ? QString() : block_.text();
            i_ = bytes_ = 0;
        }
        const Impl& d_;
        int line_ = -1;
        QTextBlock block_;
        int blockPosition_ = 0, lineStart_ = 0;
        bool plain_ = true;
        QString chars_;
        int i_ = 0, bytes_ = 0;
    };
    std::vector<Where> from(spans.size()), to(spans.size());
    bool multiline = false;
    {
        Locator locate(*d);
        for (size_t k = 0; k < spans.size(); ++k) {
            from[k] = locate.at(spans[k].start);
            to[k] = locate.at(spans[k].start + spans[k].length);
            multiline = multiline || from[k].line != to[k].line || spans[k].text.find('\n') != std::string::npos;
        }
    }

    if (!d->wrapAnywhere) {
        bool longRun = false;
        for (size_t k = 0; k < spans.size() && !longRun; ++k)
            if (k == 0 || spans[k].text != spans[k - 1].text) longRun = Impl::holdsLongRun(spans[k].text);
        if (longRun) d->setWrapAnywhere(true);
    }
    {
        InternalEdit scope(d->internalEdit);
        ++d->ignoreDocument;
        QTextCursor c(d->doc);
        c.beginEditBlock();
        for (size_t n = spans.size(); n-- > 0;) {
            c.setPosition(from[n].qt);
            c.setPosition(to[n].qt, QTextCursor::KeepAnchor);
            if (replacements[n].isEmpty())
                c.removeSelectedText();
            else
                c.insertText(replacements[n]);
        }
        c.endEditBlock();
        --d->ignoreDocument;
    }
    d->model.replaceSpans(spans);

    // The line entries follow the cuts.  Where no line parts or joins, each
    // touched line keeps the formats outside its cuts; otherwise the lines a
    // run of linked replacements makes keep those before its first cut and
    // after its last one.
    std::vector<int> touched;  // lines of the new text made afresh
    if (!multiline) {
        size_t k = 0;
        while (k < spans.size()) {
            const int line = from[k].line;
            std::vector<Cut> cuts;
            for (; k < spans.size() && from[k].line == line; ++k)
                cuts.push_back({from[k].chars, to[k].chars, int(replacements[k].size())});
            Impl::Line& l = d->lines[size_t(line)];
            d->unmarkRuns(l);
            for (const Cut& cut : cuts) l.chars += cut.inserted - (cut.to - cut.from);
            l.spans = spansAfterCuts(l.spans, cuts);
            touched.push_back(line);
        }
    } else {
        std::vector<Impl::Line> fresh;
        fresh.reserve(size_t(d->model.lineCount()));
        int next = 0;  // the first old line not yet carried over
        size_t k = 0;
        QTextBlock block;
        while (k < spans.size()) {
            // Replacements whose lines touch make one run.
            const int a = from[k].line;
            int b = to[k].line;
            int count = 1 + b - a + breaksIn(spans[k].text) - (to[k].line - from[k].line);
            size_t m = k + 1;
            for (; m < spans.size() && from[m].line <= b; ++m) {
                count += to[m].line - b + breaksIn(spans[m].text) - (to[m].line - from[m].line);
                b = to[m].line;
            }
            for (; next < a; ++next) fresh.push_back(std::move(d->lines[size_t(next)]));
            const int first = int(fresh.size());
            for (int line = a; line <= b; ++line) d->unmarkRuns(d->lines[size_t(line)]);
            block = block.isValid() && first - block.blockNumber() <= 64 ? block : d->doc->findBlockByNumber(first);
            while (block.blockNumber() < first) block = block.next();
            for (int j = 0; j < count; ++j, block = block.next()) {
                Impl::Line line;
                line.chars = block.length() - 1;
                fresh.push_back(std::move(line));
                touched.push_back(first + j);
            }
            const Impl::Line& oldA = d->lines[size_t(a)];
            const Impl::Line& oldB = d->lines[size_t(b)];
            if (a == b && count == 1) {
                std::vector<Cut> cuts;
                for (size_t j = k; j < m; ++j) cuts.push_back({from[j].chars, to[j].chars, int(replacements[j].size())});
                fresh.back().spans = spansAfterCuts(oldA.spans, cuts);
            } else {
                fresh[size_t(first)].spans = richedit::spansBefore(oldA.spans, from[k].chars);
                Impl::Line& last = fresh.back();
                const int kept = oldB.chars - to[m - 1].chars;
                auto moved = richedit::spansFrom(oldB.spans, to[m - 1].chars, last.chars - kept);
                last.spans.insert(last.spans.end(), moved.begin(), moved.end());
            }
            next = b + 1;
            k = m;
        }
        for (; next < int(d->lines.size()); ++next) fresh.push_back(std::move(d->lines[size_t(next)]));
        d->lines = std::move(fresh);
    }
    for (const int line : touched) {
        Impl::Line& l = d->lines[size_t(line)];
        d->markRuns(l, d->model.line(line));
        // Qt dropped the edited blocks' layouts with their formats.
        d->markStale(line);
    }
    d->followRuns(true);
    d->pendingChange = true;
    d->flush();
    return spans;
}
