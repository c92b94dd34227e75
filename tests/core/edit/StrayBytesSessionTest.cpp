// Random editing sessions on documents that hold stray bytes and lines
// ending in CR LF, a lone CR or a lone LF, on the main window as the user
// drives it (keys, the input method, the Edit commands, drags, Replace All
// with and without line breaks, wraps, a user command, the text tools, Undo
// and Redo, saving, and opening again), some at the size limit, checked
// against a model of the bytes that holds the one rule: a stray lead byte
// that an edit puts right before a byte completing it becomes "?".
//
// After every step the editor holds the model's bytes, the screen shows what
// those bytes say, and the user was told exactly when an invalid byte had to
// change.  Every Undo and Redo lands on a text of the session, in its order:
// a command (a paste, a cut, a drag, a Replace All, a wrap, a user command, a
// text tool, or any edit that changed a stray byte) is one step that merges
// with nothing.  Every save reads back as the lines on the screen, and a
// text saved before is saved with the same bytes again whatever Undo, Redo
// and saves came between; undoing everything gives back the opened bytes.
// A failure names the seed and the step; QUILL_STRAY_SEED=n runs that seed
// alone, and with QUILL_STRAY_DEBUG set each step and the text after it are
// printed.
#include <QClipboard>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <random>

#include "assist/Assist.h"
#include "core/files/DocumentFile.h"
#include "core/search/SearchForms.h"
#include "core/settings/Keys.h"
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
    // One edit of the editor: len bytes at `at` become ins.  The stray lead
    // byte before the edit, and the last character put in when it is one,
    // cannot join the byte that now follows it.
    void edit(int at, int len, const std::string& ins)
    {
        const bool strayBefore = strayLeadAt(at - 1);
        bytes.replace(size_t(at), size_t(len), ins);
        if (strayBefore && size_t(at) < bytes.size() && pairs(bytes[size_t(at) - 1], bytes[size_t(at)])) {
            bytes[size_t(at) - 1] = '?';
            ++changed;
        }
        if (ins.empty()) return;
        const auto c = cells(ins);
        const size_t last = size_t(c[c.size() - 2]), end = size_t(at) + ins.size();
        if (c.back() - int(last) == 1 && cp932::isLeadByte(ins[last]) && end < bytes.size() &&
            pairs(bytes[end - 1], bytes[end])) {
            bytes[end - 1] = '?';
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
    std::vector<int> lineStarts() const
    {
        std::vector<int> out{0};
        for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
            out.push_back(int(at) + 2);
        return out;
    }
};

const char kWrapDefinition[] = "\\QmComIfSelected\r\n\\fbox{\r\n\\QmComInsertSelected\r\n}\r\n\\QmComElseSelected\r\n"
                               "\\fbox{}\r\n\\QmComBackCursor{1}\r\n\\QmComElseSelectedEnd\r\n";

class StrayBytesSession : public FormFixture {
protected:
    QTemporaryDir dir;
    std::mt19937 rng;
    ByteModel model;
    std::string clipboard;  // the bytes a paste brings, raw
    bool clipboardFromEditor = false;
    std::vector<std::string> states;  // the session's texts, oldest first
    std::vector<char> commands;       // whether a command made each of them
    size_t at = 0;                    // the one the editor holds
    std::map<size_t, std::string> savedAt;  // the bytes a state was saved with
    int limit = 512000;

    void SetUp() override
    {
        FormFixture::SetUp();
        form->AutoCommand = false;
        TRegistry reg;
        reg.OpenKey(form->RegKey, true);
        reg.WriteBool("AutoIndent", false);
        reg.CloseKey();
        if (!form->Item("MenuUser1")) assist::buildUserCommands(*form);
        form->Settings().write(key::UserDefineText, 1, QString::fromLatin1(kWrapDefinition));
    }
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
    bool fits(size_t removed, size_t added) const
    {
        return (long long)model.bytes.size() - (long long)removed + (long long)added <= limit;
    }
    // An edit that changes nothing leaves the history, its redo range too;
    // a command that says it changed something is a step all the same.
    void reached(const std::string& text, bool command, bool step = false)
    {
        if (states[at] == text && !step) return;
        states.resize(at + 1);
        commands.resize(at + 1);
        savedAt.erase(savedAt.upper_bound(at), savedAt.end());
        states.push_back(text);
        commands.push_back(command);
        at = states.size() - 1;
    }
    void reached(bool command = false) { reached(model.bytes, command || model.changed > 0); }
    void open(const std::string& file)
    {
        const QString path = dir.filePath("doc.tex");
        filestest::writeBytes(path, file);
        ASSERT_TRUE(form->LoadFile(path));
        ed->SetMaxLength(limit);
        model.bytes = docfile::fromFileBytes(file).text;
        states = {model.bytes};
        commands = {1};
        at = 0;
        savedAt = {{0, file}};
    }

    void typeAt(const std::string& chars)
    {
        const int a = anywhere(), b = pick(3) ? a : anywhere();
        place(a, b);
        int caret = std::min(a, b), length = std::abs(a - b);
        for (int i = 0; i < int(chars.size()); i += cp932::charLength(chars, size_t(i))) {
            const std::string one = chars.substr(size_t(i), size_t(cp932::charLength(chars, size_t(i))));
            type(one);
            if (!fits(size_t(length), one.size())) continue;
            model.edit(caret, length, one);
            reached();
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
        if (!fits(0, composed.size())) return;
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
        reached(true);
    }
    void paste()
    {
        static const char* const outside[] = {"a", "@x", "\x95\x5c", "z\r\ny", "q\n", "\r"};
        if (pick(3) == 0 || clipboard.empty()) {
            clipboard = outside[pick(6)];
            clipboardFromEditor = false;
            QGuiApplication::clipboard()->setText(cp932::decode(clipboard));
        }
        const int a = anywhere(), b = pick(3) ? a : anywhere();
        place(a, b);
        key(Qt::Key_V, Qt::ControlModifier);
        // The insertion primitive: the text in place of the selection, one
        // edit; the invalid bytes it carried are told only when it went in.
        const int s = std::min(a, b), e = std::max(a, b);
        ByteModel carrier{TextDocument::withCrLf(clipboard)};
        const std::string text =
            clipboardFromEditor ? carrier.carried(0, int(carrier.bytes.size())) : carrier.bytes;
        if (!fits(size_t(e - s), text.size())) return;
        model.changed += carrier.changed;
        model.edit(s, e - s, text);
        reached(true);
    }
    void drag(bool copy)
    {
        const int a = anywhere(), b = anywhere();
        if (a == b) return;
        const int s = std::min(a, b), e = std::max(a, b), to = anywhere();
        place(s, e);
        dropSelection(to, copy);
        if (!copy && to >= s && to <= e) return;  // onto itself: nothing moves
        ByteModel carrier{model.bytes.substr(size_t(s), size_t(e - s))};
        const std::string moved = carrier.carried(0, e - s);
        if (copy) {
            if (!fits(0, moved.size())) return;
            model.changed += carrier.changed;
            model.edit(to, 0, moved);
            reached(true);
            return;
        }
        // A move is one step: the text taken out and put in again.
        model.changed += carrier.changed;
        model.edit(s, e - s, "");
        model.edit(to > s ? to - (e - s) : to, 0, moved);
        reached(true);
    }
    void breakLine()
    {
        const int a = anywhere();
        place(a, a);
        key(Qt::Key_Return, Qt::ControlModifier);
        if (!fits(0, 2)) return;
        model.edit(a, 0, "\r\n");
        reached();
    }
    void replaceAll()
    {
        static const char* const finds[] = {" ", "a", "@", "ab", "x", "\n", "x\n", " \r\n"};
        static const char* const replacements[] = {"", "a", "?", "Q", "@@", "\n", "\r\n", "\x95\x5c", "b\nc"};
        const std::string find = finds[pick(8)], by = replacements[pick(9)];
        const std::string s = TextDocument::withCrLf(find), r = TextDocument::withCrLf(by);
        const int from = anywhere();
        place(from, from);
        // The hits from the caret on, each search going on behind the
        // previous replacement, each on a character's start; the first that
        // would pass the size limit ends the run.
        int count = 0;
        bool refused = false;
        for (int p = from;;) {
            const auto c = model.cells();
            auto it = std::lower_bound(c.begin(), c.end(), p);
            while (it != c.end() && model.bytes.compare(size_t(*it), s.size(), s) != 0) ++it;
            if (it == c.end() || *it + int(s.size()) > int(model.bytes.size())) break;
            if (!fits(s.size(), r.size())) {
                refused = true;
                break;
            }
            model.edit(*it, int(s.size()), r);
            p = *it + int(r.size());
            ++count;
        }
        form->MenuSearchReplaceClick();
        FormReplace->ui.EditFind->setText(cp932::decode(find));
        FormReplace->ui.EditReplace->setText(cp932::decode(by));
        FormReplace->ui.cbMatchCase->setChecked(true);
        const QString over = QString::fromUtf8("置換すると文書の大きさが上限の %1 バイトを超えるので、実行しませんでした。").arg(limit);
        const QString made = QString::number(count) + QString::fromUtf8(" 個置換しました。");
        if (refused)
            script().expectMessage(count ? made + QString::fromUtf8("\r\n残りは、") + over : over,
                                   QString::fromUtf8("置換"), MB_OK | MB_ICONEXCLAMATION, IDOK);
        else
            script().expectMessage(count ? made : QString::fromUtf8("置換する文字列が見つかりませんでした。"),
                                   QString::fromUtf8("置換"), MB_OK | MB_ICONINFORMATION, IDOK);
        FormReplace->BtnReplaceAllClick();
        FormReplace->hide();
        if (count) reached(model.bytes, true, true);
    }
    void wrap()
    {
        const int a = anywhere(), b = pick(2) ? a : anywhere();
        place(a, b);
        form->Item("MenuFormatUnderline")->trigger();
        const int s = std::min(a, b), e = std::max(a, b);
        std::string selected = model.bytes.substr(size_t(s), size_t(e - s));
        const std::string text = "\\underline{" + selected + "}";
        if (!fits(size_t(e - s), text.size())) return;
        // A selection ending in a stray lead byte: the closing brace would
        // complete it, so it becomes "?".
        if (e > s && model.strayLeadAt(e - 1) && ByteModel::pairs(selected.back(), '}')) {
            selected.back() = '?';
            ++model.changed;
        }
        model.edit(s, e - s, "\\underline{" + selected + "}");
        reached(true);
    }
    void userCommand()
    {
        const int a = anywhere(), b = pick(3) ? anywhere() : a;
        place(a, b);
        const int s = std::min(a, b), e = std::max(a, b);
        const std::string selected = model.bytes.substr(size_t(s), size_t(e - s));
        const size_t adds = e > s ? 7 + selected.size() : 7;
        if (!fits(selected.size(), adds))
            script().expectMessage(
                QString::fromUtf8("挿入すると文書が%1バイトを超えるため、ユーザー定義命令を実行できませんでした。").arg(limit),
                QString::fromUtf8("ユーザー定義命令"), MB_ICONEXCLAMATION, IDOK);
        form->Item("MenuUser1")->trigger();
        if (!fits(selected.size(), adds)) return;
        // Each line of the definition goes in through the insertion
        // primitive, all of it one step.
        if (e > s) {
            model.edit(s, e - s, "\\fbox{");
            model.edit(s + 6, 0, selected);
            model.edit(s + 6 + int(selected.size()), 0, "}");
        } else {
            model.edit(s, 0, "\\fbox{}");
        }
        reached(true);
    }
    void textTool()
    {
        if (model.bytes.empty()) return;
        if (pick(2)) {
            // Trailing blanks of every line.
            script().onDialog([](QDialog&) { return int(mrOk); });
            form->MenuEditEndSpaceCutClick();
            std::string out;
            const std::vector<int> starts = model.lineStarts();
            for (size_t k = 0; k < starts.size(); ++k) {
                const size_t from = size_t(starts[k]);
                const size_t to = k + 1 < starts.size() ? size_t(starts[k + 1]) - 2 : model.bytes.size();
                size_t end = to;
                while (end > from && static_cast<unsigned char>(model.bytes[end - 1]) <= 32) --end;
                out += model.bytes.substr(from, end - from);
                if (k + 1 < starts.size()) out += "\r\n";
            }
            model.bytes = out;
            reached(true);
            return;
        }
        // Line numbers on the selected lines.
        const int a = anywhere(), b = anywhere();
        place(a, b);
        const int s = std::min(a, b), e = std::max(a, b);
        if (s == e) {
            script().expectMessage(QString::fromUtf8("行番号を付加したい範囲を選択してから、\r\nこのメニューを実行して下さい。"),
                                   QString::fromUtf8("行番号付加"), MB_OK | MB_ICONINFORMATION, IDOK);
            form->MenuEditLineNumClick();
            return;
        }
        const std::vector<int> starts = model.lineStarts();
        const int first = int(std::upper_bound(starts.begin(), starts.end(), s) - starts.begin()) - 1;
        int last = int(std::upper_bound(starts.begin(), starts.end(), e) - starts.begin()) - 1;
        if (last > first && starts[size_t(last)] == e) --last;
        const int count = last - first + 1, width = count >= 10 ? 2 : 1;
        if (!fits(0, size_t(count * (width + 1)))) {
            script().expectMessage(
                QString::fromUtf8("行番号を付加すると文書の大きさが上限の %1 バイトを超えるので、実行しませんでした。").arg(limit),
                QString::fromUtf8("行番号付加"), MB_OK | MB_ICONEXCLAMATION, IDOK);
            form->MenuEditLineNumClick();
            return;
        }
        form->MenuEditLineNumClick();
        for (int line = last; line >= first; --line) {
            std::string number = std::to_string(line - first + 1);
            number.insert(0, size_t(width) - number.size(), ' ');
            model.edit(starts[size_t(line)], 0, number + " ");
        }
        reached(true);
    }
    // Undo lands on an earlier text of the session, Redo on a later one;
    // never across a command, and a command's step exactly.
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
            size_t last = at;
            while (last > 0 && !commands[last]) --last;
            if (commands[at])
                ASSERT_EQ(j, at - 1) << "one undo took back more than the command";
            else
                ASSERT_GE(j, last) << "one undo took back a command with the typing after it";
        } else {
            while (j + 1 < states.size() && states[++j] != text()) {
            }
            ASSERT_EQ(states[j], text()) << "redo to a text the session never held";
            ASSERT_GT(j, at);
            size_t next = at + 1;
            while (next < states.size() && !commands[next]) ++next;
            if (at + 1 < states.size() && commands[at + 1])
                ASSERT_EQ(j, at + 1) << "one redo put back more than the command";
            else
                ASSERT_LT(j, next) << "one redo put back typing with the command after it";
        }
        at = j;
        model.bytes = text();
    }
    // Saved bytes read back as the lines on the screen, and a text saved
    // before is saved as it was.
    std::string save()
    {
        form->RichEdit->SetModified(true);
        form->MenuFileSaveClick();
        const std::string saved = filestest::readBytes(form->FileName);
        EXPECT_EQ(docfile::fromFileBytes(saved).text, text()) << "the file reads back as other lines";
        if (savedAt.count(at)) EXPECT_EQ(saved, savedAt[at]) << "saved again, the text has other breaks";
        savedAt[at] = saved;
        return saved;
    }
    void saveAndOpen()
    {
        const std::string saved = save();
        const std::string shown = screen();
        ASSERT_TRUE(form->LoadFile(form->FileName));
        ASSERT_EQ(screen(), shown) << "read back, the file shows other characters";
        states = {model.bytes};
        commands = {1};
        at = 0;
        savedAt = {{0, saved}};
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
            case 13: save(); break;
            case 14: saveAndOpen(); break;
            case 15: wrap(); break;
            case 16: userCommand(); break;
            default: textTool(); break;
        }
    }
};

const char* const kOpName[] = {"type",        "type", "input method", "Delete",        "Backspace",   "copy or cut",
                               "paste",       "drag", "Ctrl+Enter",   "Replace All",   "undo",        "undo",
                               "redo",        "save", "save and open", "wrap",          "user command", "text tool"};

}  // namespace

TEST_F(StrayBytesSession, RandomEditsKeepStrayBytesApartAndUndoExactly)
{
    const std::string files[] = {
        "\x82\r\nz",
        "\x95\x5c\x81 a",
        "\xe9 x\r\n\x81",
        "a\x81\r\n\x81 \x82\r\n@b",
        "\x93\xfa\x96\x7b\x81\r\n\xe0 \x9f",
        "\x81\x7f\x80\xa0\xfd\x81",
        "a\rb x\n\x83 c\n\nx\r",
        "\x81 x,\n\x81 x,\r\n\x83 \rab\n",
        "\n\r\n\r z\x81",
        "x \t\r\n\x95\x5c  \n\x81\r",
    };
    const char* only = std::getenv("QUILL_STRAY_SEED");
    const unsigned first = only ? unsigned(std::atoi(only)) : 1, last = only ? first : 48;
    const QString told = QString::fromUtf8("個を「?」に置き換えました。");
    int steps = 0;
    for (unsigned seed = first; seed <= last; ++seed) {
        rng.seed(seed);
        const std::string& file = files[seed % std::size(files)];
        // Every third session runs at the size limit.
        limit = seed % 3 == 0 ? int(docfile::fromFileBytes(file).text.size()) + 8 : 512000;
        open(file);
        if (HasFatalFailure()) return;
        const std::string opened = model.bytes;
        for (int i = 0; i < 60; ++i, ++steps) {
            // Saves are rarer than edits: each one goes to the disk.
            static const int kOps[] = {0,  0,  1,  1,  1,  2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  6,  7,  7,
                                       8,  8,  9,  9,  9,  10, 10, 10, 11, 11, 12, 12, 12, 13, 14, 15, 15, 16, 16, 17};
            const int op = kOps[pick(int(std::size(kOps)))];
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
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", the walk back to the start and forth again");
        const size_t newest = states.size() - 1;
        for (int guard = 0; form->UndoManager->CanUndo() && guard < 300; ++guard) form->MenuEditUndoClick();
        ASSERT_EQ(text(), states.front());
        ASSERT_EQ(screen(), shows(text()));
        at = 0;
        save();
        for (int guard = 0; form->UndoManager->CanRedo() && guard < 300; ++guard) form->MenuEditRedoClick();
        ASSERT_EQ(text(), states[newest]);
        at = newest;
        save();
        if (states.front() == opened) {
            for (int guard = 0; form->UndoManager->CanUndo() && guard < 300; ++guard) form->MenuEditUndoClick();
            ASSERT_EQ(text(), opened);
        }
        if (HasFailure()) return;
    }
    if (!only) EXPECT_GE(steps, 2000);
}
