/*
 * Holds the text as lines of bytes joined by two-byte CR LF breaks, so a byte position counts each
 * break as two bytes. The total length is always kept exact, while line starts and the joined
 * whole text are caches, filled lazily and cut back by each edit. Edits arrive whole through
 * setText or setLines, as a region of lines through replaceLines, or as byte ranges through
 * replaceSpans, which either splices lines in place or falls back to replaceLines. Every edit ends
 * in changed(), which tells listeners the first changed byte and how many bytes at the end stayed
 * unchanged.
 */
#include "platform/TextDocument.h"

#include <algorithm>
#include <utility>

namespace {
// Out-of-range indexes get a reference to this static empty line, so callers may hold the returned
// reference.
const std::string kNoLine;
}

// An empty document is one empty line, so lineCount() is never zero and the length starts at 0.
TextDocument::TextDocument() : lines_(1) {}

const std::string& TextDocument::line(int i) const
{
    if (i < 0 || i >= lineCount()) return kNoLine;
    return lines_[size_t(i)];
}

// Extends the start cache only as far as line i. For the lines "ab", "" and "c", the starts are 0,
// 4 and 6.
int TextDocument::lineStart(int i) const
{
    if (i <= 0) return 0;
    // Past the last line, the start is the end of the text.
    if (i >= lineCount()) return length_;
    if (starts_.size() < lines_.size()) starts_.resize(lines_.size());
    if (startsValid_ == 0) {
        starts_[0] = 0;
        startsValid_ = 1;
    }
    // Each start is the previous line's start plus its bytes plus two for the break.
    for (size_t k = startsValid_; k <= size_t(i); ++k) starts_[k] = starts_[k - 1] + int(lines_[k - 1].size()) + 2;
    startsValid_ = std::max(startsValid_, size_t(i) + 1);
    return starts_[size_t(i)];
}

int TextDocument::lineOfPosition(int pos) const
{
    const int last = lineCount() - 1;
    if (pos <= 0 || last == 0) return 0;
    if (pos >= length_) return last;
    // The starts are made valid only as far as just past pos: after an edit
    // the caret's line is found without counting out the rest of the text.
    if (starts_.size() < lines_.size()) starts_.resize(lines_.size());
    if (startsValid_ == 0) {
        starts_[0] = 0;
        startsValid_ = 1;
    }
    // Stops once one start beyond pos is known, so that upper_bound below can find the line that
    // holds pos.
    while (startsValid_ < lines_.size() && starts_[startsValid_ - 1] <= pos) {
        starts_[startsValid_] = starts_[startsValid_ - 1] + int(lines_[startsValid_ - 1].size()) + 2;
        ++startsValid_;
    }
    auto it = std::upper_bound(starts_.begin(), starts_.begin() + std::ptrdiff_t(startsValid_), pos);
    return int(it - starts_.begin()) - 1;
}

const std::string& TextDocument::text() const
{
    // Built only after an edit that could not splice the cached copy.
    if (!wholeValid_) {
        whole_.clear();
        whole_.reserve(size_t(length_));
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (i) whole_ += "\r\n";
            whole_ += lines_[i];
        }
        wholeValid_ = true;
    }
    return whole_;
}

std::string TextDocument::range(int start, int end) const
{
    const std::string& all = text();
    // The end is clamped to at least the start, so a reversed range yields an empty string.
    start = std::clamp(start, 0, int(all.size()));
    end = std::clamp(end, start, int(all.size()));
    return all.substr(size_t(start), size_t(end - start));
}

// Each CR, LF or CR LF ends a line, but LF CR counts as two breaks. A trailing break leaves a
// trailing empty line, so "a\rb\r\n" gives "a", "b" and "". An empty text gives one empty line.
std::vector<std::string> TextDocument::splitLines(std::string_view text)
{
    std::vector<std::string> out;
    size_t from = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        out.emplace_back(text.substr(from, i - from));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    out.emplace_back(text.substr(from));
    return out;
}

std::string TextDocument::withCrLf(std::string_view text)
{
    // With no breaks, the text is returned as it is. Otherwise each lone CR or LF becomes CR LF.
    if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void TextDocument::setText(std::string text)
{
    std::vector<std::string> split = splitLines(text);
    size_t bytes = 2 * (split.size() - 1);
    for (const std::string& l : split) bytes += l.size();
    // Only texts whose breaks are all CR LF match, because a lone break is one byte but is counted
    // as two. For "a\nb", the count is 4 but the size is 3.
    const bool asGiven = bytes == text.size();
    setLines(std::move(split));
    // A text without lone breaks is already the whole text: no second copy
    // need be built from the lines.
    if (asGiven) {
        whole_ = std::move(text);
        wholeValid_ = true;
    }
}

void TextDocument::setLines(std::vector<std::string> lines)
{
    // An empty list becomes one empty line, which keeps the one-line minimum.
    if (lines.empty()) lines.emplace_back();
    lines_ = std::move(lines);
    length_ = 2 * (lineCount() - 1);
    for (const std::string& l : lines_) length_ += int(l.size());
    startsValid_ = 0;
    wholeValid_ = false;
    whole_.clear();
    // Start 0 with tail 0 reports the whole text as changed.
    changed(0, 0);
}

// keepFront and keepBack are byte counts at the head of the first line and the end of the last
// line that are the same before and after the edit. They let the cached whole text splice only the
// bytes in between.
void TextDocument::replaceLines(int first, int count, std::vector<std::string> fresh, int keepFront, int keepBack)
{
    // At least one existing line is always replaced, even when count is zero or out of range.
    first = std::clamp(first, 0, lineCount() - 1);
    count = std::clamp(count, 1, lineCount() - first);
    if (fresh.empty()) fresh.emplace_back();

    const int regionStart = lineStart(first);
    int oldSpan = 2 * (count - 1);
    for (int i = first; i < first + count; ++i) oldSpan += int(lines_[size_t(i)].size());
    // The bytes after the region, which the edit leaves alone.
    const int tail = length_ - regionStart - oldSpan;
    int newSpan = 2 * (int(fresh.size()) - 1);
    for (const std::string& l : fresh) newSpan += int(l.size());
    // What is kept lies in the first and the last line, old and new alike.
    keepFront = std::clamp(keepFront, 0, std::min(int(lines_[size_t(first)].size()), int(fresh.front().size())));
    keepBack =
        std::clamp(keepBack, 0, std::min(int(lines_[size_t(first + count - 1)].size()), int(fresh.back().size())));
    // Keeps the front and back from overlapping when the region shrinks or grows.
    keepBack = std::min(keepBack, std::min(oldSpan, newSpan) - keepFront);

    if (wholeValid_) {
        // Only the bytes between the kept ones are spliced, so that a key
        // in a long line moves the text after it but copies nothing else.
        const int from = keepFront, to = newSpan - keepBack;
        std::string middle;
        middle.reserve(size_t(to - from));
        int at = 0;
        for (size_t k = 0; k < fresh.size() && at < to; ++k) {
            if (k) {
                // Break bytes are counted as positions and copied only when they fall inside the
                // window.
                for (const char c : {'\r', '\n'}) {
                    if (at >= from && at < to) middle += c;
                    ++at;
                }
            }
            const int size = int(fresh[k].size());
            // Clamps the window to this line's own bytes.
            const int a = std::clamp(from - at, 0, size), b = std::clamp(to - at, 0, size);
            if (a < b) middle.append(fresh[k], size_t(a), size_t(b - a));
            at += size;
        }
        whole_.replace(size_t(regionStart + keepFront), size_t(oldSpan - keepFront - keepBack), middle);
    }
    length_ += newSpan - oldSpan;

    if (int(fresh.size()) == count) {
        // The usual keystroke: the lines after the region stay where they are.
        std::move(fresh.begin(), fresh.end(), lines_.begin() + first);
    } else {
        lines_.erase(lines_.begin() + first, lines_.begin() + first + count);
        lines_.insert(lines_.begin() + first, std::make_move_iterator(fresh.begin()),
                      std::make_move_iterator(fresh.end()));
    }
    // Starts up to the first line are unaffected, and later ones are recounted on demand.
    startsValid_ = std::min(startsValid_, size_t(first) + 1);
    // Reports the first changed byte and all unchanged bytes at the end, kept back bytes included.
    changed(regionStart + keepFront, tail + keepBack);
}

// The ranges are taken in ascending order without overlap, because each copy resumes where the
// previous range ended.
void TextDocument::replaceSpans(const std::vector<Replacement>& spans)
{
    if (spans.empty()) return;
    // Every range is placed before any line changes length.
    std::vector<int> lineOf(spans.size()), baseOf(spans.size());
    bool breaks = false;
    for (size_t k = 0; k < spans.size(); ++k) {
        const Replacement& r = spans[k];
        lineOf[k] = lineOfPosition(r.start);
        baseOf[k] = lineStart(lineOf[k]);
        // A range that runs past its line's end would consume a break, just as inserted text that
        // holds one would add one.
        breaks = breaks || r.text.find_first_of("\r\n") != std::string::npos ||
                 r.start + r.length > baseOf[k] + lineLength(lineOf[k]);
    }
    if (breaks) {
        // Lines part and join: the lines from the first range's to the last
        // range's are made again, in one pass.
        const Replacement& last = spans.back();
        const int firstLine = lineOf.front();
        const int lastLine = lineOfPosition(last.start + last.length);
        const int regionStart = baseOf.front();
        const int regionEnd = lineStart(lastLine) + lineLength(lastLine);
        const std::string& all = text();
        std::string region;
        long long size = regionEnd - regionStart;
        for (const Replacement& r : spans) size += (long long)r.text.size() - r.length;
        region.reserve(size_t(std::max(0LL, size)));
        size_t copied = size_t(regionStart);
        for (const Replacement& r : spans) {
            region.append(all, copied, size_t(r.start) - copied);
            region += r.text;
            copied = size_t(r.start + r.length);
        }
        region.append(all, copied, size_t(regionEnd) - copied);
        // The report says which lines each replacement made again, so that
        // those who follow the lines keep the ones between as they were.
        std::vector<Change::Stretch> stretches;
        int shift = 0;
        for (size_t k = 0; k < spans.size(); ++k) {
            const Replacement& r = spans[k];
            const int endLine = lineOfPosition(r.start + r.length);
            // Start and end are positions in the new text, shifted by the growth of the earlier
            // ranges.
            const int start = r.start + shift;
            shift += int(r.text.size()) - r.length;
            const int end = r.start + r.length + shift;
            // A range that begins within the previous stretch's old lines is merged into that
            // stretch.
            if (!stretches.empty() && lineOf[k] <= stretches.back().oldFirst + stretches.back().oldCount - 1) {
                Change::Stretch& joined = stretches.back();
                joined.oldCount = endLine - joined.oldFirst + 1;
                joined.end = end;
            } else {
                stretches.push_back({lineOf[k], endLine - lineOf[k] + 1, start, end});
            }
        }
        // A single stretch is left out, because start and tail already describe it. changed()
        // takes and clears the stored list.
        if (stretches.size() > 1) stretches_ = std::move(stretches);
        replaceLines(firstLine, lastLine - firstLine + 1, splitLines(region), spans.front().start - regionStart,
                     regionEnd - (last.start + last.length));
        return;
    }
    // Lines keep their count here, and each line is rebuilt once with all of its ranges.
    long long grown = 0;
    for (const Replacement& r : spans) grown += std::max<long long>(0, (long long)r.text.size() - r.length);
    const int firstLine = lineOf.front();
    size_t k = 0;
    while (k < spans.size()) {
        const int line = lineOf[k];
        const int base = baseOf[k];
        const std::string& old = lines_[size_t(line)];
        std::string bytes;
        bytes.reserve(old.size() + 16);
        size_t copied = 0;
        for (; k < spans.size() && lineOf[k] == line; ++k) {
            const size_t at = size_t(spans[k].start - base);
            bytes.append(old, copied, at - copied);
            bytes += spans[k].text;
            copied = at + size_t(spans[k].length);
        }
        bytes.append(old, std::min(copied, old.size()), std::string::npos);
        lines_[size_t(line)].swap(bytes);
    }
    int delta = 0;
    for (const Replacement& r : spans) delta += int(r.text.size()) - r.length;
    if (wholeValid_) {
        std::string whole;
        whole.reserve(size_t(length_ + grown));
        size_t copied = 0;
        for (const Replacement& r : spans) {
            whole.append(whole_, copied, size_t(r.start) - copied);
            whole += r.text;
            copied = size_t(r.start + r.length);
        }
        whole.append(whole_, copied, std::string::npos);
        whole_.swap(whole);
    }
    // Measured before length_ changes, so this is the byte count after the last range in the old
    // text.
    const int tail = length_ - spans.back().start - spans.back().length;
    length_ += delta;
    startsValid_ = std::min(startsValid_, size_t(firstLine) + 1);
    changed(spans.front().start, tail);
}

int TextDocument::subscribe(Listener listener) const
{
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Ids only increase, so an id is never reused after unsubscribe.
    return nextListener_++;
}

void TextDocument::unsubscribe(int id) const
{
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
}

void TextDocument::changed(int start, int tail)
{
    // The change carries the revision the edit started from, and the revision is then increased.
    const Change change{revision_, start, tail, std::exchange(stretches_, {})};
    ++revision_;
    // A listener may unsubscribe itself (or another) while being told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(change);
}
