#pragma once
// Multi-level undo: watches the editor's events, works out what text was
// inserted or deleted where, and keeps the edits in a bounded history.
//
// The recorder infers each edit from the key that caused it and the
// selection before it, because that is what lets a run of typing or of
// Backspaces become one undo step.  Every inference is checked against the
// real old and new texts; an edit the events do not explain (a missed
// selection change, a programmatic replacement, a drop) is recorded as the
// true difference instead, so the history always replays onto the text it
// was recorded from.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/undo/UndoQueue.h"
#include "platform/TextDocument.h"

class TRichEdit;

// What the recorder needs from an editor.  Positions are byte offsets into
// Text().  Select and SetSelText are expected to raise the editor's events
// as a user's edit would.
struct UndoEditor {
    virtual ~UndoEditor() = default;
    virtual std::string Text() const = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void Select(int start, int length) = 0;
    // False, changing nothing, when the editor refuses the text.
    virtual bool SetSelText(const std::string& text) = 0;

    // An editor that knows where its text changed saves the recorder from
    // copying and comparing the whole text on every change.  Revision()
    // counts the text's changes (-1: not counted).  LastChange, asked from
    // the change event, gives the revision `base` since which only the bytes
    // between the first `start` and the last `tail` ones have changed.
    virtual long Revision() const { return -1; }
    virtual bool LastChange(long& base, int& start, int& tail) const { return false; }
    // Whether the change being reported was typed (keys, the input method)
    // rather than dropped or pasted by the editor itself.
    virtual bool LastChangeTyped() const { return true; }
    virtual int TextLength() const { return int(Text().size()); }
    // The line (between CR LF) that holds the position.
    virtual int LineOf(int pos) const
    {
        const std::string t = Text();
        return int(std::count(t.begin(), t.begin() + std::clamp(pos, 0, int(t.size())), '\n'));
    }
    virtual std::string TextRange(int start, int end) const
    {
        return Text().substr(size_t(start), size_t(end - start));
    }
    // Makes the replacements (ascending, apart, positions in the current
    // text) as one edit where the editor can; here one after another from
    // the back, so that the positions before each stay true.  False when the
    // editor refused one.
    virtual bool ReplaceSpans(const std::vector<TextDocument::Replacement>& spans)
    {
        for (auto r = spans.rbegin(); r != spans.rend(); ++r) {
            Select(r->start, r->length);
            if (!SetSelText(r->text)) return false;
        }
        return true;
    }
};

class MultiUndo {
public:
    explicit MultiUndo(TRichEdit* edit);
    explicit MultiUndo(UndoEditor* edit);  // not owned
    ~MultiUndo();
    MultiUndo(const MultiUndo&) = delete;
    MultiUndo& operator=(const MultiUndo&) = delete;

    void Reset();
    void OnKeyDown(int key);
    void OnSelectionChange();
    void OnChange();
    bool CanUndo() const;
    bool CanRedo() const;
    std::pair<int, int> Undo();
    std::pair<int, int> Redo();

    // Takes the editor's selection as the one last reported.  Called where no
    // edit is under way (before a key or mouse press, after a period in which
    // selection events were not passed on) so that a selection change the
    // recorder did not see cannot be mistaken for the next edit's.
    void SyncSelection();

    // A batch of replacements edits the text in one go with the events
    // masked.  Before it, CatchUp brings the recorder up to the editor's
    // text; after it, RecordReplacements records it as one entry: the
    // replacements as the editor made them (positions in the text before).
    // The editor must already hold the text after.  One Undo takes it all
    // back, one Redo puts it all back.
    void CatchUp() { catchUp(); }
    void RecordReplacements(const std::vector<TextDocument::Replacement>& made);
    // Every edit made between the two is one entry of the history, however
    // many edits a command makes and wherever they fall: one Undo gives back
    // the text before it, one Redo the text after it.  The entry merges with
    // nothing, typing included.  Groups nest; the outermost one makes the
    // entry.  Use UndoStep rather than calling these.
    void BeginGroup();
    void EndGroup();

    const UndoQueue& Queue() const { return *queue; }

    // What each line carries beside its bytes that Undo and Redo put back
    // with them: the break a save writes after it, one byte per line.  Its
    // owner hands the marks of `count` lines from `first` and takes marks
    // given back.  The history keeps, for each entry, the marks of the lines
    // it touches before and after it, so that an undone or redone edit gives
    // its lines the breaks they had, whatever came between.  Given anew
    // whenever the owner's marks change without an edit (a file read or
    // saved).
    struct LineMarks {
        std::function<std::string(int first, int count)> get;
        std::function<void(int first, std::string_view marks)> set;
    };
    void SetLineMarks(LineMarks lineMarks);

private:
    enum : int { KeyOther = 0, KeyDelete = 1, KeyBack = 2, KeyEnter = 3 };

    // The new text, told as what replaced which bytes of prevText: the
    // `removed` bytes at `start` became `added`.  The whole text is the case
    // start 0, removed all.
    struct Edited {
        const std::string& before;
        int start = 0;
        int removed = 0;
        std::string added;
        int size() const { return int(before.size()) - removed + int(added.size()); }
        // Whether the n bytes of s are those of the new text at pos.
        bool holds(int pos, const char* s, int n) const;
        std::string substr(int pos, int n) const;
        std::string whole() const;
    };
    // Records the change from prevText to text; false when nothing changed.
    bool record(const Edited& text);
    bool recordInferred(const Edited& text);
    void recordDifference(const std::string& text);
    // Records the change (unless Undo or Redo is making it) and marks it.
    void recordChange(const Edited& text);
    // Whether replacing del bytes of prevText at pos by ins bytes of text at
    // pos turns prevText into text.
    bool explains(const Edited& text, int pos, int del, int ins) const;
    // Brings the baseline up to the editor's text, recording any change that
    // arrived without a change event.
    void catchUp();
    bool replay(int k, bool undoing, std::pair<int, int>& range);
    bool replayPieces(int k, bool undoing, std::pair<int, int>& range);
    // Runs a replayed edit with the recorder held off and takes the text as
    // it then stands; a refused one puts the history's place back.
    bool replayed(const std::function<bool()>& step);

    // Where recordings go: the history, or the group being gathered.
    void breakGroup();
    void addInsert(int start, int end, const std::string& text, bool typed);
    void addDelete(int start, int end, const std::string& text, bool typed);
    void addBackDelete(int start, int end, const std::string& text);
    void addReplace(int start, const std::string& removed, const std::string& inserted, bool typed);
    // A stretch of a replacement while it is gathered: positions in the text
    // before the first of its edits.
    struct Stretch {
        int start = 0;
        std::string removed, inserted;
    };
    struct Gathered {
        std::vector<Stretch> stretches;  // ascending, apart
        int shift = 0;                   // what they add to the text's length
    };
    // Adds the edit (at pos of the text of this moment, removed bytes
    // replaced by inserted ones) to the stretches, merging those it touches.
    static void compose(Gathered& gathered, int pos, const std::string& removed, const std::string& inserted);
    static UndoQueue::undoData entryOf(const std::vector<Stretch>& stretches);
    // One entry (not typed) of the stretches that change something; false
    // when none does.  With keepOne, stretches that all came out as they went
    // in still make an entry: the command said it replaced them.
    bool addStretches(std::vector<Stretch>& stretches, bool keepOne);
    // The change told as the bytes between the common head and tail of
    // prevText and text, on character boundaries.
    struct Difference {
        int start = 0;
        std::string removed, inserted;
    };
    Difference differenceOf(const std::string& text) const;
    void recordDifference(const Difference& difference);
    // The same, and its lines marked, outside a command (a command's lines
    // are marked when it ends).
    void recordDifferenceMarked(const Difference& difference);
    int groupDepth = 0;
    Gathered group;

    // ---- line marks ----
    LineMarks marks;
    std::string prevMarks;  // the marks of prevText's lines
    void refreshMarks();
    // The entry the last recording went into gets the marks of the change
    // [start, start + removed bytes) of prevText becoming `added`: a new
    // entry those of the change's lines, an entry the change went on into
    // the lines of both.  Then the marks follow the change.
    struct Recorded {
        long recordings = 0, taken = 0;
    };
    Recorded recordedNow() const { return {queue->recordings, queue->taken}; }
    void markChange(const Recorded& before, int start, int removedBreaks, int addedBreaks);
    // The same for an entry of stretches (positions in the text before),
    // prevText already being the text after.
    void markStretches(const std::vector<Stretch>& stretches, bool entryMade);
    void followMarks(int line, int oldLines, int newLines);
    static int breaksIn(std::string_view bytes) { return int(std::count(bytes.begin(), bytes.end(), '\n')); }
    // After entry k was undone or redone: its lines get their marks back.
    void putMarksBack(int k, bool undoing);

    int dragMove = 0;
    int dragOldStart = 0, dragOldLength = 0;
    int dragNewStart = 0, dragNewLength = 0;
    int lastKey = KeyOther;
    std::string prevText;
    long prevRevision = -1;  // the editor's revision that prevText is
    int selStart = 0, selLength = 0;
    int prevSelStart = 0, prevSelLength = 0;
    bool lastWasUndo = false, lastWasRedo = false;
    int step = 0;
    std::unique_ptr<UndoQueue> queue;
    std::unique_ptr<UndoEditor> ownedEdit;
    UndoEditor* edit;
    bool busy = false;
};

// One command, one step of the history: every edit made while it lives is one
// entry (see MultiUndo::BeginGroup).  A null history is no history.
class UndoStep {
public:
    explicit UndoStep(MultiUndo* history) : history_(history)
    {
        if (history_) history_->BeginGroup();
    }
    ~UndoStep()
    {
        if (history_) history_->EndGroup();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    MultiUndo* history_;
};
