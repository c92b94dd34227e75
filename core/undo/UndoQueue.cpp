/*
 * Records edits into a fixed array whose slot 0 is unused. current is the newest entry in effect
 * and top the newest recorded, so the slots between them form the redo range. Each Add call counts
 * a recording, then either extends entries[current], when a typed edit continues the typed entry
 * there and no break is pending, or calls take for a fresh slot. take counts into taken, drops the
 * redo range and, once kCapacity slots are used, shifts the oldest entry out. Comparing recordings
 * and taken before and after a call tells a merge from a new entry. Reads count back from top:
 * GetAdd and GetDelete also move current, while Entry leaves it.
 */
#include "core/undo/UndoQueue.h"

#include <utility>

// Only the positions reset. Entries keep their contents, and recordings and taken keep counting,
// so callers' before/after comparisons go on working.
void UndoQueue::Reset()
{
    current = 0;
    top = 0;
    breakFlag = false;
}

UndoQueue::undoData& UndoQueue::take()
{
    ++taken;
    ++current;
    // When full, slots 2..kCapacity slide down one and slot 1, the oldest, is dropped. The last
    // slot is then reused, so current 257 becomes 256.
    if (current > kCapacity) {
        for (int i = 1; i < kCapacity; ++i) entries[i] = std::move(entries[i + 1]);
        current = kCapacity;
    }
    top = current;
    return entries[current];
}

void UndoQueue::AddInsert(int start, int end, const std::string& text, bool typed)
{
    ++recordings;
    if (current != 0 && !breakFlag && typed && entries[current].typed) {
        undoData& e = entries[current];
        if (e.mode == ModeAdd && e.end == start) {
            e.end = end;
            e.text += text;
            top = current;
            return;
        }
        // Typing right after text typed over a selection: the insert must start where the
        // replacement's inserted bytes end.
        if (e.mode == ModeReplace && e.pieces.size() == 1 && e.start + e.pieces[0].inserted == start) {
            e.pieces[0].inserted += end - start;
            e.inserted += text;
            top = current;
            return;
        }
    }
    breakFlag = false;
    take() = {ModeAdd, start, end, text, {}, {}, typed, -1, {}, {}};
}

void UndoQueue::AddDelete(int start, int end, const std::string& text, bool typed)
{
    ++recordings;
    if (current != 0 && !breakFlag && typed && entries[current].typed) {
        undoData& e = entries[current];
        if (e.mode == ModeDelete && e.start == start) {
            e.text += text;
            e.end += end - start;
            top = current;
            return;
        }
    }
    breakFlag = false;
    take() = {ModeDelete, start, end, text, {}, {}, typed, -1, {}, {}};
}

void UndoQueue::AddBackDelete(int start, int end, const std::string& text, bool typed)
{
    ++recordings;
    if (current != 0 && !breakFlag && typed && entries[current].typed) {
        undoData& e = entries[current];
        // Backspace: the removed bytes end where the entry starts. An entry at 10 that takes a
        // Backspace over 9..10 becomes start 9, with end unchanged.
        if (e.mode == ModeDelete && e.start == start + int(text.size())) {
            e.text.insert(0, text);
            e.start = start;
            top = current;
            return;
        }
    }
    breakFlag = false;
    take() = {ModeDelete, start, end, text, {}, {}, typed, -1, {}, {}};
}

void UndoQueue::AddReplace(undoData entry, bool typed)
{
    if (entry.pieces.empty()) return;
    ++recordings;
    entry.mode = ModeReplace;
    entry.typed = typed;
    entry.start = entry.pieces.front().start;
    entry.end = entry.pieces.back().start + entry.pieces.back().removed;
    breakFlag = false;
    take() = std::move(entry);
}

int UndoQueue::indexOf(int k) const
{
    // k = 1 is top. With top 5, k = 2 gives slot 4, while k = 0 or k > top gives 0, meaning none.
    const int i = top + 1 - k;
    return i >= 1 && i <= top && i <= kCapacity ? i : 0;
}

int UndoQueue::GetMode(int k) const
{
    const int i = indexOf(k);
    return i ? entries[i].mode : ModeNone;
}

const UndoQueue::undoData* UndoQueue::Entry(int k) const
{
    const int i = indexOf(k);
    return i ? &entries[i] : nullptr;
}

bool UndoQueue::GetAdd(int k, bool undoing, int& start, int& end, std::string& text)
{
    const int i = indexOf(k);
    if (!i) return false;
    current = undoing ? i - 1 : i;
    start = entries[i].start;
    end = entries[i].end;
    text = entries[i].text;
    return true;
}

bool UndoQueue::GetDelete(int k, bool undoing, int& start, std::string& text)
{
    const int i = indexOf(k);
    if (!i) return false;
    current = undoing ? i - 1 : i;
    start = entries[i].start;
    text = entries[i].text;
    return true;
}
