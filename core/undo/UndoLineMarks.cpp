// The marks of lines (the break a save writes after each) that the undo
// history keeps beside its entries and puts back with the lines.
#include "core/undo/MultiUndo.h"

// The cache is rebuilt from the new accessors at once.
void MultiUndo::SetLineMarks(LineMarks lineMarks)
{
    marks = std::move(lineMarks);
    refreshMarks();
}

void MultiUndo::refreshMarks()
{
    prevMarks.clear();
    if (!marks.get) return;
    prevMarks = marks.get(0, 1 + breaksIn(prevText));
}

// Splices the cache after an edit: the oldLines cached marks from line are swapped for newLines
// marks read fresh, so only the touched lines are read again. A range the cache doesn't cover
// falls back to a full rebuild.
void MultiUndo::followMarks(int line, int oldLines, int newLines)
{
    if (line < 0 || line + oldLines > int(prevMarks.size())) {
        refreshMarks();
        return;
    }
    prevMarks.replace(size_t(line), size_t(oldLines), marks.get(line, newLines));
}

// before holds the queue counters from before the recording. If recordings is unchanged, nothing
// was recorded and only the cache moves. If taken changed, the edit started a new entry; otherwise
// it merged into the newest one.
void MultiUndo::markChange(const Recorded& before, int start, int removedBreaks, int addedBreaks)
{
    if (!marks.get) return;
    const int line = edit->LineOf(start);
    const int oldLines = 1 + removedBreaks, newLines = 1 + addedBreaks;
    UndoQueue::undoData* e = queue->Newest();
    // Only lines inside the cache have marks from before the edit to read.
    const bool known = line >= 0 && line + oldLines <= int(prevMarks.size());
    if (e && queue->recordings != before.recordings) {
        if (!known) {
            // The entry gets no marks, since those of lines outside the cache can't be taken back.
            e->markLine = -1;
        } else if (queue->taken != before.taken) {
            e->markLine = line;
            e->marksBefore = prevMarks.substr(size_t(line), size_t(oldLines));
            e->marksAfter = marks.get(line, newLines);
        } else if (e->markLine >= 0 && e->markLine + int(e->marksAfter.size()) <= int(prevMarks.size())) {
            // The change went on into the entry: the lines of both, the
            // entry's own before it, the others' as they stood.
            const int from = e->markLine, to = from + int(e->marksAfter.size());
            const int first = std::min(from, line), last = std::max(to, line + oldLines);
            std::string marksBefore;
            // Cached lines ahead of the entry were not changed by it, so they also stand for the
            // text before it.
            if (line < from) marksBefore = prevMarks.substr(size_t(line), size_t(from - line));
            marksBefore += e->marksBefore;
            if (line + oldLines > to) marksBefore += prevMarks.substr(size_t(to), size_t(line + oldLines - to));
            e->markLine = first;
            e->marksBefore = std::move(marksBefore);
            // The merged span covered last - first lines before this edit and grows by newLines -
            // oldLines.
            e->marksAfter = marks.get(first, last - first + newLines - oldLines);
        } else {
            // The entry's marks are unknown or lie outside the cache, so the merge can't be
            // traced.
            e->markLine = -1;
        }
    }
    if (known)
        followMarks(line, oldLines, newLines);
    else
        refreshMarks();
}

void MultiUndo::markStretches(const std::vector<Stretch>& stretches, bool entryMade)
{
    // Only a new entry (entryMade) is given marks; this path never writes into an entry that
    // already existed.
    if (!marks.get || stretches.empty()) return;
    // prevText is the text after them: the text between two stretches is
    // read there.
    int beforeBreaks = 0, afterBreaks = 0, shift = 0;
    // Sums the breaks over the whole span from the first stretch to the end of the last, counting
    // each unchanged gap on both sides.
    for (size_t k = 0; k < stretches.size(); ++k) {
        const Stretch& st = stretches[k];
        beforeBreaks += breaksIn(st.removed);
        afterBreaks += breaksIn(st.inserted);
        shift += int(st.inserted.size()) - int(st.removed.size());
        if (k + 1 < stretches.size()) {
            // shift is the net growth through stretch k, which maps before-text offsets into
            // prevText. Example: a stretch at 2 turning 3 bytes into 1, with the next one at 10,
            // gives shift -2 and a gap from 3 to 8.
            const int from = st.start + int(st.removed.size()) + shift, to = stretches[k + 1].start + shift;
            const int between = breaksIn(std::string_view(prevText).substr(size_t(from), size_t(to - from)));
            beforeBreaks += between;
            afterBreaks += between;
        }
    }
    const int line = edit->LineOf(stretches.front().start);
    const int oldLines = 1 + beforeBreaks, newLines = 1 + afterBreaks;
    // A span the cache doesn't cover can't be recorded, so a new entry is marked unknown and the
    // cache is rebuilt.
    if (line < 0 || line + oldLines > int(prevMarks.size())) {
        if (UndoQueue::undoData* e = entryMade ? queue->Newest() : nullptr) e->markLine = -1;
        refreshMarks();
        return;
    }
    if (UndoQueue::undoData* e = entryMade ? queue->Newest() : nullptr) {
        e->markLine = line;
        e->marksBefore = prevMarks.substr(size_t(line), size_t(oldLines));
        e->marksAfter = marks.get(line, newLines);
    }
    followMarks(line, oldLines, newLines);
}

void MultiUndo::putMarksBack(int k, bool undoing)
{
    const UndoQueue::undoData* e = queue->Entry(k);
    // An entry with markLine -1 restores nothing. Either way the cache is then reread in full from
    // the getter.
    if (marks.set && e && e->markLine >= 0) marks.set(e->markLine, undoing ? e->marksBefore : e->marksAfter);
    refreshMarks();
}
