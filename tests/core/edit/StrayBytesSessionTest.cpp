// Random editing sessions on documents that hold stray bytes, on the main
// window as the user drives it (keys, the input method, the Edit commands,
// drags, Replace All, Undo and Redo, saving and opening again), checked
// against a model of the bytes that holds the one rule: a stray lead byte
// that an edit puts right before a byte completing it becomes "?".
//
// After every step the editor holds the model's bytes, the screen shows what
// those bytes say, and the user was told exactly when an invalid byte had to
// change.  Every Undo and Redo lands on a text of the session, in its order;
// undoing everything gives back the opened bytes.  A failure names the seed
// and the step; QUILL_STRAY_SEED=n runs that seed alone, and with
// QUILL_STRAY_DEBUG set each step and the text after it are printed.
#include <QClipboard>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <random>

#include "core/search/SearchForms.h"
#include "forms/SearchToolForms.h"
#include "platform/Registry.h"
#include "tests/core/FormFixture.h"
#include "tests/core/files/FilesTestSupport.h"

namespace {

// The document as bytes, and what the rule does to them.
struct ByteModel {
    std::string bytes;
    int changed = 0;  // invalid bytes that became "?" in the step

    static bool invalid(QChar c) { return c.unicode() >= cp932::kRawByteBase && c.unicode() <= cp932::kRawByteBase + 0xFF; }
    static bool pairs(char a, char b)
    {
        const char two[2] = {a, b};
        const QString d = cp932::decode(std::string_view(two, 2));
        return d.size() == 1 && !invalid(d[0]);
    }
    // The characters' starts (a line break is one character), and the end.
    static std::vector<int> cells(const std::string& t)
    {
        std::vector<int> out;
        for (size_t i = 0; i < t.size();) {
            out.push_back(int(i));
            if (t.compare(i, 2, "\r\n") == 0)
                i += 2;
            else if (i + 1 < t.size() && cp932::isLeadByte(t[i]) && pairs(t[i], t[i + 1]))
                i += 2;
            else
                ++i;
        }
        out.push_back(int(t.size()));
        return out;
    }
    std::vector<int> cells() const { return cells(bytes); }
    int cellAfter(int pos) const
    {
        const auto c = cells();
        return *std::upper_bound(c.begin(), c.end(), pos);
    }
    int cellBefore(int pos) const
    {
        const auto c = cells();
        return *(std::lower_bound(c.begin(), c.end(), pos) - 1);
    }
    // A lone lead byte standing as a character of its own at pos.
    bool strayLeadAt(int pos) const
    {
        if (pos < 0 || !cp932::isLeadByte(bytes[size_t(pos)])) return false;
        const auto c = cells();
        const auto it = std::lower_bound(c.begin(), c.end(), pos);
        return *it == pos && *(it + 1) == pos + 1;
    }
    // One edit of the editor: len bytes at `at` become ins.
    void edit(int at, int len, const std::string& ins)
    {
        const bool strayBefore = strayLeadAt(at - 1);
        bytes.replace(size_t(at), size_t(len), ins);
        if (strayBefore && size_t(at) < bytes.size() && pairs(bytes[size_t(at) - 1], bytes[size_t(at)])) {
            bytes[size_t(at) - 1] = '?';
            ++changed;
        }
    }
    // Bytes carried elsewhere: each invalid byte becomes "?".
    std::string carried(int from, int to)
    {
        std::string out = bytes.substr(size_t(from), size_t(to - from));
        const auto c = cells(out);
        for (size_t k = 0; k + 1 < c.size(); ++k)
            if (c[k + 1] - c[k] == 1 && invalid(cp932::decode(out.substr(size_t(c[k]), 1))[0])) {
                out[size_t(c[k])] = '?';
                ++changed;
            }
        return out;
    }
};

class StrayBytesSession : public FormFixture {
protected:
    QTemporaryDir dir;
    std::mt19937 rng;
    ByteModel model;
    std::string clipboard;          // the bytes a paste brings, raw
    bool clipboardFromEditor = false;
    std::vector<std::string> states;  // the session's texts, oldest first
    size_t at = 0;                    // the one the editor holds

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    int anywhere()
    {
        const auto c = model.cells();
        return c[size_t(pick(int(c.size())))];
    }
    void place(int a, int b)
    {
        form->RichEditMouseDown();
        ed->Select(std::min(a, b), std::abs(a - b));
    }
    // An edit that changes nothing leaves the history, its redo range too;
    // a command that says it changed something is a step all the same.
    void reached(const std::string& text, bool step = false)
    {
        if (states[at] == text && !step) return;
        states.resize(at + 1);
        states.push_back(text);
        at = states.size() - 1;
    }
    void reached() { reached(model.bytes); }
    // One edit putting ins in place of the selection [s, e): one step.
    void replaceSelection(int s, int e, const std::string& ins)
    {
        model.edit(s, e - s, ins);
        reached();
    }
    void open(const std::string& bytes)
    {
        const QString path = dir.filePath("doc.tex");
        filestest::writeBytes(path, bytes);
        ASSERT_TRUE(form->LoadFile(path));
        model.bytes = bytes;
        states = {bytes};
        at = 0;
    }

    void typeAt(const std::string& chars)
    {
        const int a = anywhere(), b = pick(3) ? a : anywhere();
        place(a, b);
        int caret = std::min(a, b), length = std::abs(a - b);
        for (int i = 0; i < int(chars.size()); i += cp932::charLength(chars, size_t(i))) {
            const std::string one = chars.substr(size_t(i), size_t(cp932::charLength(chars, size_t(i))));
            type(one);
            replaceSelection(caret, caret + length, one);
            caret += int(one.size());
            length = 0;
        }
    }
    void imeCommit(const std::string& composed)
    {
        const int a = anywhere(), b = pick(3) ? a : anywhere();
        place(a, b);
        commitIme(composed);
        // Composing over a selection takes the selection out first.
        const int s = std::min(a, b), e = std::max(a, b);
        if (e > s) {
            model.edit(s, e - s, "");
            reached();
        }
        model.edit(s, 0, composed);
        reached();
    }
    void deleteKey(bool back)
    {
        const int a = anywhere(), b = pick(4) ? a : anywhere();
        place(a, b);
        key(back ? Qt::Key_Backspace : Qt::Key_Delete);
        const int s = std::min(a, b), e = std::max(a, b);
        if (s != e)
            model.edit(s, e - s, "");
        else if (back && s > 0)
            model.edit(model.cellBefore(s), s - model.cellBefore(s), "");
        else if (!back && s < int(model.bytes.size()))
            model.edit(s, model.cellAfter(s) - s, "");
        reached();
    }
    void copyOrCut(bool cut)
    {
        const int a = anywhere(), b = anywhere();
        if (a == b) return;
        place(a, b);
        const int s = std::min(a, b), e = std::max(a, b);
        key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        clipboard = model.bytes.substr(size_t(s), size_t(e - s));
        clipboardFromEditor = true;
        if (!cut) return;
        model.edit(s, e - s, "");
        reached();
    }
    void paste()
    {
        static const char* const outside[] = {"a", "@x", "\x95\x5c", "z\r\ny"};
        if (pick(3) == 0 || clipboard.empty()) {
            clipboard = outside[pick(4)];
            clipboardFromEditor = false;
            QGuiApplication::clipboard()->setText(cp932::decode(clipboard));
        }
        const int a = anywhere(), b = pick(3) ? a : anywhere();
        place(a, b);
        key(Qt::Key_V, Qt::ControlModifier);
        // The insertion primitive: the text in place of the selection, one
        // edit.
        const int s = std::min(a, b), e = std::max(a, b);
        std::string text = clipboard;
        if (clipboardFromEditor) {
            ByteModel carrier{clipboard};
            text = carrier.carried(0, int(clipboard.size()));
            model.changed += carrier.changed;
        }
        if (e > s || !text.empty()) model.edit(s, e - s, text);
        reached();
    }
    void drag(bool copy)
    {
        const int a = anywhere(), b = anywhere();
        if (a == b) return;
        const int s = std::min(a, b), e = std::max(a, b), to = anywhere();
        place(s, e);
        dropSelection(to, copy);
        if (!copy && to >= s && to <= e) return;  // onto itself: nothing moves
        const int changed = model.changed;
        const std::string moved = model.carried(s, e);
        if (copy) {
            model.edit(to, 0, moved);
            reached();
            return;
        }
        // A move is one step: the text taken out and put in again.
        model.edit(s, e - s, "");
        model.edit(to > s ? to - (e - s) : to, 0, moved);
        reached();
    }
    void breakLine()
    {
        const int a = anywhere();
        place(a, a);
        key(Qt::Key_Return, Qt::ControlModifier);
        model.edit(a, 0, "\r\n");
        reached();
    }
    void replaceAll()
    {
        static const char* const finds[] = {" ", "a", "@", "ab", "x"};
        static const char* const replacements[] = {"", "a", "?", "Q", "@@", "\r\n"};
        const std::string s = finds[pick(5)], r = replacements[pick(6)];
        const int from = anywhere();
        place(from, from);
        // The hits from the caret on, each search going on behind the
        // previous replacement, each on a character's start.
        int count = 0;
        for (int p = from;;) {
            const auto c = model.cells();
            auto it = std::lower_bound(c.begin(), c.end(), p);
            while (it != c.end() && model.bytes.compare(size_t(*it), s.size(), s) != 0) ++it;
            if (it == c.end() || *it + int(s.size()) > int(model.bytes.size())) break;
            model.edit(*it, int(s.size()), r);
            p = *it + int(r.size());
            ++count;
        }
        form->MenuSearchReplaceClick();
        FormReplace->ui.EditFind->setText(cp932::decode(s));
        FormReplace->ui.EditReplace->setText(cp932::decode(r));
        FormReplace->ui.cbMatchCase->setChecked(true);
        script().expectMessage(count ? QString::number(count) + QString::fromUtf8(" 個置換しました。")
                                     : QString::fromUtf8("置換する文字列が見つかりませんでした。"),
                               QString::fromUtf8("置換"), MB_OK | MB_ICONINFORMATION, IDOK);
        FormReplace->BtnReplaceAllClick();
        FormReplace->hide();
        reached(model.bytes, count > 0);
    }
    // Undo lands on an earlier text of the session, Redo on a later one.
    void walk(bool back)
    {
        const bool can = back ? form->UndoManager->CanUndo() : form->UndoManager->CanRedo();
        if (back)
            key(Qt::Key_Z, Qt::ControlModifier);
        else
            form->MenuEditRedoClick();
        if (!can) {
            ASSERT_EQ(text(), states[at]) << (back ? "undo" : "redo") << " with nothing to take";
            return;
        }
        size_t j = at;
        if (back) {
            while (j > 0 && states[--j] != text()) {
            }
            ASSERT_EQ(states[j], text()) << "undo to a text the session never held";
            ASSERT_LT(j, at);
        } else {
            while (j + 1 < states.size() && states[++j] != text()) {
            }
            ASSERT_EQ(states[j], text()) << "redo to a text the session never held";
            ASSERT_GT(j, at);
        }
        at = j;
        model.bytes = text();
    }
    void saveAndOpen()
    {
        form->MenuFileSaveClick();
        ASSERT_EQ(filestest::readBytes(form->FileName), model.bytes);
        const std::string shown = screen();
        ASSERT_TRUE(form->LoadFile(form->FileName));
        ASSERT_EQ(screen(), shown) << "read back, the file shows other characters";
        states = {model.bytes};
        at = 0;
    }

    void step(int op)
    {
        static const char* const typed[] = {"a", "@", "0 ", "x\x95\x5c", "\x82\xa0", "\xb1", "ab"};
        static const char* const composed[] = {"\x95\x5c"
                                               "a",
                                               "ab", "\x81\x40", "@"};
        switch (op) {
            case 0:
            case 1: typeAt(typed[pick(7)]); break;
            case 2: imeCommit(composed[pick(4)]); break;
            case 3: deleteKey(false); break;
            case 4: deleteKey(true); break;
            case 5: copyOrCut(pick(2)); break;
            case 6: paste(); break;
            case 7: drag(pick(2)); break;
            case 8: breakLine(); break;
            case 9: replaceAll(); break;
            case 10:
            case 11: walk(true); break;
            case 12: walk(false); break;
            default: saveAndOpen(); break;
        }
    }
};

const char* const kOpName[] = {"type",  "type", "input method", "Delete", "Backspace", "copy or cut", "paste",
                               "drag", "Ctrl+Enter", "Replace All", "undo", "undo", "redo", "save and open"};

}  // namespace

TEST_F(StrayBytesSession, RandomEditsKeepStrayBytesApartAndUndoExactly)
{
    form->AutoCommand = false;
    {
        TRegistry reg;
        reg.OpenKey(form->RegKey, true);
        reg.WriteBool("AutoIndent", false);
        reg.CloseKey();
    }
    const std::string files[] = {
        "\x82\r\nz",
        "\x95\x5c\x81 a",
        "\xe9 x\r\n\x81",
        "a\x81\r\n\x81 \x82\r\n@b",
        "\x93\xfa\x96\x7b\x81\r\n\xe0 \x9f",
        "\x81\x7f\x80\xa0\xfd\x81",
    };
    const char* only = std::getenv("QUILL_STRAY_SEED");
    const unsigned first = only ? unsigned(std::atoi(only)) : 1, last = only ? first : 48;
    const QString told = QString::fromUtf8("個を「?」に置き換えました。");
    int steps = 0;
    for (unsigned seed = first; seed <= last; ++seed) {
        rng.seed(seed);
        open(files[seed % std::size(files)]);
        const std::string opened = model.bytes;
        for (int i = 0; i < 60; ++i, ++steps) {
            const int op = pick(14);
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << i << " (" << kOpName[op] << ")");
            form->SetStatusPanel(3, {});
            model.changed = 0;
            step(op);
            if (std::getenv("QUILL_STRAY_DEBUG"))
                std::fprintf(stderr, "%d %s %s\n", i, kOpName[op], testing::PrintToString(text()).c_str());
            if (HasFatalFailure()) return;
            ASSERT_EQ(text(), model.bytes);
            ASSERT_EQ(screen(), shows(text())) << "the bytes hold other characters than the screen shows";
            ASSERT_EQ(form->StatusPanelText(3).endsWith(told), model.changed > 0) << form->StatusPanelText(3).toStdString();
            ASSERT_EQ(script().pending(), 0);
        }
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", the walk back to the start");
        const std::string newest = states.back();
        for (int guard = 0; form->UndoManager->CanUndo() && guard < 300; ++guard) form->MenuEditUndoClick();
        ASSERT_EQ(text(), states.front());
        ASSERT_EQ(screen(), shows(text()));
        for (int guard = 0; form->UndoManager->CanRedo() && guard < 300; ++guard) form->MenuEditRedoClick();
        ASSERT_EQ(text(), newest);
        if (states.front() == opened) {
            for (int guard = 0; form->UndoManager->CanUndo() && guard < 300; ++guard) form->MenuEditUndoClick();
            ASSERT_EQ(text(), opened);
        }
    }
    if (!only) EXPECT_GE(steps, 2000);
}
