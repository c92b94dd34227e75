/*
 * Tests user-defined commands from the pure functions up to the main window. userdef::run replays
 * a definition into a RunTarget, here FakeEditor, and the result is compared as text with "|" at
 * the caret. writeFile, readFile and extractDefinition are checked for round trips, versions and
 * refusals that must leave the slot table as it was. The UserCommandWindow fixture then drives a
 * real TForm1: store() seeds the registry slots the commands read, load() resets text, selection
 * and undo, and ScriptedAsk answers dialogs, message boxes and file pickers so each test can
 * script replies and inspect what was shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/Form1.h"
#include "assist/Assist.h"
#include "assist/UserDefine.h"
#include "assist/UserDefineDialog.h"
#include "core/undo/MultiUndo.h"
#include "platform/Cp932.h"
#include "platform/Registry.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/OwnStore.h"
#include "tests/support/ScriptedAsk.h"

namespace {

using testsupport::sjis;

// A definition written one line per element.
std::string lines(std::initializer_list<const char*> ls)
{
    std::string text;
    bool first = true;
    for (const char* l : ls) {
        // CRLF goes only between elements, so {"x", "y"} gives "x\r\ny" with no trailing break;
        // the expected strings of the plain cases rely on that.
        if (!first) text += "\r\n";
        // Each element goes through sjis, so Japanese literals reach run() in the same bytes the
        // expected strings are built from.
        text += sjis(l);
        first = false;
    }
    return text;
}

// An editor that behaves as the insertion primitive does: the first insert
// replaces the selection, every insert leaves the caret after its text.
class FakeEditor : public userdef::RunTarget {
public:
    // The caret starts at the selection start; selLength 0 means a bare caret.
    FakeEditor(std::string text, int selStart, int selLength)
        : text_(std::move(text)), caret_(selStart), sel_(selLength)
    {
    }
    void insert(const std::string& bytes) override
    {
        // Replacing sel_ bytes at the caret covers both cases: a selection is overwritten, and
        // with sel_ 0 this is a plain insertion.
        text_.replace(size_t(caret_), size_t(sel_), bytes);
        // Clearing the selection here is what makes only the first insert replace it; later
        // inserts only add text.
        sel_ = 0;
        // The caret moves by bytes, so every position in these tests is a byte offset, with a
        // double-byte character counting as two.
        caret_ += int(bytes.size());
    }
    int caret() const override { return caret_; }
    // pos is an absolute byte offset, not a distance back.
    void moveCaretBack(int pos) override
    {
        caret_ = pos;
        // The selection is dropped so the next insert adds at pos instead of overwriting text.
        sel_ = 0;
    }
    // The text with "|" at the caret.
    std::string marked() const { return text_.substr(0, size_t(caret_)) + "|" + text_.substr(size_t(caret_)); }

private:
    // Raw bytes of the document, in the same encoding as the definitions.
    std::string text_;
    // Byte offset of the caret, which is also the start of any pending selection.
    int caret_;
    // Length in bytes of the selection that the next insert replaces; 0 after any insert or caret
    // move.
    int sel_;
};

// One run scenario: its expected value is FakeEditor::marked() after the run.
struct RunCase {
    const char* name;
    std::string definition;
    std::string text;  // "[" and "]" mark the selection, "|" a bare caret
    std::string expected;
};

// Strips the markers, runs the definition and returns the text with "|" at the caret; status, when
// given, receives the run's result code.
std::string runOn(const RunCase& c, userdef::RunStatus* status = nullptr)
{
    std::string text = c.text;
    int start = 0, length = 0;
    // Brackets take precedence over a bar. For "a[xy]b": open is 1, close is 4, so start 1 and
    // length 4 - 1 - 1 = 2.
    if (const size_t open = text.find('['); open != std::string::npos) {
        const size_t close = text.find(']');
        start = int(open);
        length = int(close - open - 1);
        // The closing bracket is erased first, so the index of the opening one is still right when
        // it is erased next.
        text.erase(close, 1);
        text.erase(open, 1);
    } else {
        // Without brackets the case text must hold a "|"; the caret goes where it stood.
        const size_t bar = text.find('|');
        start = int(bar);
        text.erase(bar, 1);
    }
    FakeEditor ed(text, start, length);
    // The selected text is taken after the markers are gone, so it is exactly the bytes the first
    // insert replaces.
    const std::string selected = text.substr(size_t(start), size_t(length));
    // Whether anything is selected is passed separately, so an empty selection takes the else
    // branch of an if-selected block.
    const userdef::RunResult r = userdef::run(c.definition, length > 0, selected, ed);
    if (status) *status = r.status;
    return ed.marked();
}

// With a selection this wraps it as \fbox{...}; without one it inserts \fbox{} and moves the caret
// back one byte, between the braces.
const std::string kWrap = lines({"\\QmComIfSelected", "\\fbox{", "\\QmComInsertSelected", "}", "\\QmComElseSelected",
                                 "\\fbox{}", "\\QmComBackCursor{1}", "\\QmComElseSelectedEnd"});

}  // namespace

TEST(UserDefineRun, DefinitionsInExactBytesAndCaretOut)
{
    const std::string word = sjis("表ソ能");  // trail bytes 0x5C and 0x5C-like
    // The back-cursor rows show the caret moves only when the count is positive and below the
    // caret offset: with the caret at 2, both {2} and {99} leave it where it is.
    const std::vector<RunCase> cases = {
        {"plain lines with breaks between", lines({"\\begin{itemize}", "\\item ", "\\end{itemize}"}), "a[xy]b",
         "a\\begin{itemize}\r\n\\item \r\n\\end{itemize}|b"},
        {"plain, nothing selected", lines({"x", "y"}), "ab|", "abx\r\ny|"},
        {"empty definition leaves the selection", "", "a[xy]b", "a|xyb"},
        {"directive lines joined",
         lines({"\\begin{itemize}", "\\QmComReturn", "\\item ", "\\QmComReturn", "\\end{itemize}"}), "|",
         "\\begin{itemize}\r\n\\item \r\n\\end{itemize}|"},
        {"directives without returns run together", lines({"\\QmComNothing", "a", "b"}), "|", "ab|"},
        {"wrap with a selection", kWrap, "a[" + word + "]b", "a\\fbox{" + word + "}|b"},
        {"wrap without a selection", kWrap, "a|b", "a\\fbox{|}b"},
        {"two blocks with a selection", kWrap + "\r\n" + kWrap, "[s]", "\\fbox{s}\\fbox{s}|"},
        {"if without else still inserts", lines({"\\QmComIfSelected", "x", "y"}), "|", "xy|"},
        // Directives are whole names: the end of the else part is no else.
        {"else end is no else", lines({"\\QmComIfSelected", "A", "\\QmComElseSelectedEnd", "B"}), "|", "AB|"},
        {"a longer name is another directive", lines({"a", "\\QmComReturnTwice", "\\QmComReturn{}", "b"}), "|",
         "a\r\nb|"},
        {"back cursor 0 keeps the caret", lines({"ab", "\\QmComBackCursor{0}"}), "|", "ab|"},
        {"back cursor equal to the caret keeps it", lines({"ab", "\\QmComBackCursor{2}"}), "|", "ab|"},
        {"back cursor past the start keeps it", lines({"ab", "\\QmComBackCursor{99}"}), "|", "ab|"},
        {"negative back cursor moves nothing", lines({"ab", "\\QmComBackCursor{-1}"}), "x|", "xab|"},
        {"back cursor moves the insertion point", lines({"()", "\\QmComBackCursor{1}", "z"}), "x|", "x(z|)"},
        {"insert selected without a selection", lines({"[", "\\QmComInsertSelected", "]"}), "|", "[]|"},
        {"unknown directive dropped", lines({"a", "\\QmComSomething else", "b"}), "|", "ab|"},
        {"text before a directive is dropped", lines({"a", "text\\QmComReturn"}), "|", "a\r\n|"},
        {"Japanese text around directives", lines({"「", "\\QmComInsertSelected", "」"}), "[" + word + "]",
         sjis("「") + word + sjis("」") + "|"},
    };
    // The case name is printed on failure so a failing row can be found in the table.
    for (const RunCase& c : cases) EXPECT_EQ(runOn(c), c.expected) << c.name;
    // The length check counts what a run puts in, whatever the caret does.
    EXPECT_EQ(userdef::insertedBytes(kWrap, true, "abc"), 10u);
    EXPECT_EQ(userdef::insertedBytes(kWrap, false, ""), 7u);
}

// Each case inserts "a", then the malformed directive ends the run so "b" never goes in; the
// status tells a bad directive shape from a bad count.
TEST(UserDefineRun, MalformedBackCursorStopsTheRest)
{
    userdef::RunStatus status;
    EXPECT_EQ(runOn({"empty braces", lines({"a", "\\QmComBackCursor{}", "b"}), "|", ""}, &status), "a|");
    EXPECT_EQ(status, userdef::RunStatus::BadBackCursor);
    EXPECT_EQ(runOn({"no braces", lines({"a", "\\QmComBackCursor", "b"}), "|", ""}, &status), "a|");
    EXPECT_EQ(status, userdef::RunStatus::BadBackCursor);
    EXPECT_EQ(runOn({"reversed", lines({"a", "\\QmComBackCursor}1{", "b"}), "|", ""}, &status), "a|");
    EXPECT_EQ(status, userdef::RunStatus::BadBackCursor);
    // Well-formed braces around something that is not a number give BadCount, not BadBackCursor.
    EXPECT_EQ(runOn({"not a number", lines({"a", "\\QmComBackCursor{x1}", "b"}), "|", ""}, &status), "a|");
    EXPECT_EQ(status, userdef::RunStatus::BadCount);
}

TEST(UserDefineRun, DirectiveMatchNeverStartsInsideADoubleByteCharacter)
{
    // 0x95 0x5C is one character: its trail byte is not a backslash.
    const std::string fake = std::string("\x95") + "\\QmComReturn";
    // A match has to begin on a character boundary; here the backslash is the second byte of a
    // character, so it does not start a directive.
    EXPECT_FALSE(userdef::containsDirective(fake, "\\QmComReturn"));
    EXPECT_TRUE(userdef::containsDirective("x\\QmComReturn", "\\QmComReturn"));
    // So such a definition is plain text, inserted as it is.
    FakeEditor ed("", 0, 0);
    // With no directive found, the whole definition is inserted byte for byte, including the lead
    // byte.
    userdef::run(fake, false, "", ed);
    EXPECT_EQ(ed.marked(), fake + "|");
}

namespace {
// Every slot gets a numbered title and a two-line definition with a tab, so each slot differs and
// a misplaced one is caught by the table comparison.
userdef::Slots sampleSlots()
{
    userdef::Slots table;
    // Slots are numbered from 1, the table from 0, hence n - 1.
    for (int n = 1; n <= userdef::kSlotCount; ++n)
        table[size_t(n - 1)] = {sjis("題") + std::to_string(n), "line1\r\n\tline2 " + std::to_string(n)};
    // Slot 5 holds a backslash between double-byte text and ends in a break, which the round trip
    // must keep.
    table[4].definition = sjis("表\\ソ能") + "\r\n";  // trailing break kept
    // Slot 8 is all empty, so empty fields must survive writing and reading too.
    table[7] = {"", ""};
    return table;
}
// Rewrites the version line, the first "\r\n2\r\n" in a written file, to the given text; 5 is the
// length of that match.
std::string withVersion(std::string file, const char* version)
{
    const size_t at = file.find("\r\n2\r\n");
    file.replace(at, 5, std::string("\r\n") + version + "\r\n");
    return file;
}
}  // namespace

TEST(UserDefineFile, RoundTripAndHeader)
{
    const userdef::Slots table = sampleSlots();
    const std::string file = userdef::writeFile(table);
    // The first 39 bytes are the three header lines and the start of the first title marker.
    EXPECT_EQ(file.substr(0, 39), "Quillmark\r\nUser Definition File\r\n2\r\n%Ti");
    // Slot numbers are written as two digits, field text sits directly between its start and end
    // markers, and each end marker is followed by CRLF.
    EXPECT_NE(file.find("%Title01Start" + sjis("題") + "1%Title01End\r\n%Def01Startline1\r\n\tline2 1%Def01End\r\n"),
              std::string::npos);
    userdef::Slots read;
    ASSERT_EQ(userdef::readFile(file, read).status, userdef::ReadStatus::Ok);
    EXPECT_EQ(read, table);
    // Writing what was read gives back the same bytes, so nothing is normalised on the way.
    EXPECT_EQ(userdef::writeFile(read), file);
}

TEST(UserDefineFile, VersionsAndBadFilesChangeNothingOrOnlyWhatTheyHold)
{
    const userdef::Slots old = sampleSlots();
    userdef::Slots fresh;
    // Every slot reads "new"/"def", so any slot a read replaces is plain to see against the
    // sample.
    for (auto& s : fresh) s = {"new", "def"};
    const std::string file = userdef::writeFile(fresh);

    userdef::Slots table = old;
    // Version 1 replaces slots 1 to 24 only; index 24 is slot 25.
    ASSERT_EQ(userdef::readFile(withVersion(file, "1"), table).status, userdef::ReadStatus::Ok);
    EXPECT_EQ(table[23].title, "new");
    EXPECT_EQ(table[24], old[24]);  // a version 1 file holds table 1 to 24 only
    table = old;
    // Version 0 is read the same way: slot 25 stays as it was.
    ASSERT_EQ(userdef::readFile(withVersion(file, "0"), table).status, userdef::ReadStatus::Ok);
    EXPECT_EQ(table[24], old[24]);

    // Each bad file must give its own status and leave the table untouched.
    const std::pair<std::string, userdef::ReadStatus> bad[] = {
        {withVersion(file, "3"), userdef::ReadStatus::NewerVersion},
        {withVersion(file, "two"), userdef::ReadStatus::BadVersion},
        {"Quillmark\r\nUser Definition File\r\n", userdef::ReadStatus::TooShort},
        {"Quillmark\r\n", userdef::ReadStatus::TooShort},
        {"", userdef::ReadStatus::TooShort},
        {"Other\r\nUser Definition File\r\n2\r\n", userdef::ReadStatus::NotQuillmark},
        {"Quillmark\r\nColor Struct File\r\n2\r\n", userdef::ReadStatus::NotDefinitionFile},
        {file + "\x81\r\n", userdef::ReadStatus::InvalidBytes},
        {std::string(userdef::kMaxFileBytes + 1, 'a'), userdef::ReadStatus::TooLarge},
    };
    for (const auto& [bytes, status] : bad) {
        table = old;
        EXPECT_EQ(userdef::readFile(bytes, table).status, status) << bytes.substr(0, 40);
        EXPECT_EQ(table, old);
    }
    // Which line is wrong, for the message.
    EXPECT_EQ(userdef::readFile(file + "x\r\n\x81\r\n", table).line, 101);
    EXPECT_EQ(userdef::readFile("Quillmark\r\n", table).line, 2);
    const userdef::ReadResult version = userdef::readFile(withVersion(file, "two"), table);
    EXPECT_EQ(version.line, 3);
    EXPECT_EQ(version.lineText, "two");

    // A file cut inside slot 30 replaces the table it holds whole.
    table = old;
    const std::string cut = file.substr(0, file.find("%Def30End"));
    ASSERT_EQ(userdef::readFile(cut, table).status, userdef::ReadStatus::Ok);
    EXPECT_EQ(table[28].title, "new");
    EXPECT_EQ(table[29], old[29]);
    EXPECT_EQ(table[47], old[47]);
}

TEST(UserDefineFile, ExtractNeedsAllFourMarkers)
{
    std::string title, def;
    // The slot number 3 is looked up as "03" in all four markers.
    EXPECT_TRUE(userdef::extractDefinition(3, title, "%Title03StartT%Title03End\r\n%Def03StartD%Def03End\r\n", def));
    EXPECT_EQ(title, "T");
    EXPECT_EQ(def, "D");
    // Without "%Def03End" the extraction fails.
    EXPECT_FALSE(userdef::extractDefinition(3, title, "%Title03StartT%Title03End\r\n%Def03StartD\r\n", def));
    // An end marker before its start gives an empty field.
    EXPECT_TRUE(userdef::extractDefinition(3, title, "%Title03End%Title03Start\r\n%Def03StartD%Def03End\r\n", def));
    EXPECT_EQ(title, "");
}

namespace {

// Registry key holding the TitleN and DefineN values the user commands read.
const QString kKey = "\\Software\\Kestrelwood\\Quillmark\\UserDefine";

// Each test gets a new main window whose program folder is the store's own folder.
struct UserCommandWindow : ::testing::Test, testsupport::OwnStore {
    void SetUp() override
    {
        ASSERT_TRUE(storeReady());
        form = std::make_unique<TForm1>();
        form->ProgramDir = folder();
        // The user menus are built only when absent, so they are not added twice.
        if (!form->Item("MenuUser1")) assist::buildUserCommands(*form);
        form->resize(800, 600);
        form->show();
        // Focus on the editor is needed for the key shortcuts below to reach it.
        form->RichEdit->setFocus();
    }
    void TearDown() override { form.reset(); }
    // Seeds slot n, counted from 1, straight into the registry as its Title and Define values.
    void store(int n, const QString& title, const QString& define)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(QStringLiteral("Title%1").arg(n), title);
        reg.WriteString(QStringLiteral("Define%1").arg(n), define);
    }
    // "<missing>" tells a value that was never written from one written empty.
    QString stored(const QString& name)
    {
        TRegistry reg;
        reg.OpenKey(kKey, true);
        return reg.ValueExists(name) ? reg.ReadString(name) : QStringLiteral("<missing>");
    }
    void load(const std::string& text, int start, int length)
    {
        form->RichEdit->SetText(text);
        form->RichEdit->Select(start, length);
        // Clearing the modified flag and the undo history means the undo loop later stops at
        // exactly this text.
        form->RichEdit->SetModified(false);
        if (form->UndoManager) form->UndoManager->Reset();
    }
    // Through the shortcut map, as a real key press goes.
    void press(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        // Shortcuts fire only for the active window, so it is made active before each key press.
        QApplication::setActiveWindow(form.get());
        form->RichEdit->setFocus();
        QTest::keyClick(form->RichEdit, key, mods);
    }
    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(UserCommandWindow, DefinedInTheDialogRunByItsKeyAndUndoneStepByStep)
{
    // Lines are typed with LF as in the editor widget; the stored value uses CRLF.
    const QString def = QString::fromUtf8(
        "\\QmComIfSelected\n\\textbf{\n\\QmComInsertSelected\n}\n"
        "\\QmComElseSelected\n\\textbf{}\n\\QmComBackCursor{1}\n\\QmComElseSelectedEnd");
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<TFormUserDefine&>(d);
            dialog.ui.Edit[0]->setText(QString::fromUtf8("太字"));
            dialog.ui.Memo[0]->setPlainText(def);
            dialog.ui.Memo[1]->setPlainText("a\nb");
            return int(mrOk);
        });
        form->Item("MenuInsertUserSetting")->trigger();
    }
    EXPECT_EQ(stored("Title1"), QString::fromUtf8("太字"));
    // Each line is stored with a CRLF after it, the last one included.
    EXPECT_EQ(stored("Define2"), "a\r\nb\r\n");
    // Eight lines typed give eight CRLFs.
    EXPECT_EQ(stored("Define1").count("\r\n"), 8);

    const std::string word = sjis("表示");
    const std::string original = "x" + word + "y";
    load(original, 1, int(word.size()));
    // Ctrl+F1 is slot 1's shortcut.
    press(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(form->RichEdit->Text(), "x\\textbf{" + word + "}y");
    // The caret ends after the closing brace: 1 for "x", 8 for "\textbf{", the word's bytes, then
    // 1 for "}".
    EXPECT_EQ(form->RichEdit->SelStart(), int(1 + 8 + word.size() + 1));

    // Each insertion is a step of its own; undoing them all gives back the
    // original text, never anything outside it.
    std::string before = form->RichEdit->Text();
    // The loop is bounded at 10 undos, so a chain that never gets back to the original fails
    // instead of hanging.
    for (int i = 0; i < 10 && form->RichEdit->Text() != original; ++i) {
        form->MenuEditUndoClick();
        // Every undo must change the text; one that changes nothing would mean an empty step.
        ASSERT_NE(form->RichEdit->Text(), before) << "an undo that changed nothing";
        before = form->RichEdit->Text();
    }
    EXPECT_EQ(form->RichEdit->Text(), original);

    load("ab", 1, 0);
    press(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(form->RichEdit->Text(), "a\\textbf{}b");
    // 1 for "a" plus 8 for "\textbf{" puts the caret at 9, between the braces.
    EXPECT_EQ(form->RichEdit->SelStart(), 9);

    // The menus show the new title when they open.
    emit form->part<assist::UserMenus>().menu->aboutToShow();
    EXPECT_EQ(form->Item("MenuUser1")->text(), QString::fromUtf8("1 太字"));
    emit form->part<assist::UserMenus>().popup->aboutToShow();
    // An empty slot shows as "Not Defined", followed by a tab and the key text.
    EXPECT_TRUE(form->Item("PMenuUser2")->text().startsWith("2 Not Defined\t"))
        << form->Item("PMenuUser2")->text().toStdString();
}

TEST_F(UserCommandWindow, CancelWritesNothingAndTheKeysAreAssigned)
{
    // Stored first so the test can see that cancelling the dialog leaves it as it was.
    store(1, "T", "D\r\n");
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            dynamic_cast<TFormUserDefine&>(d).ui.Edit[0]->setText("changed");
            return int(mrCancel);
        });
        form->Item("MenuUserDefine")->trigger();
    }
    EXPECT_EQ(stored("Title1"), "T");
    // Ctrl with a function key runs the slots from 1; Shift+Ctrl covers slots from 13 to 24.
    EXPECT_EQ(form->Item("MenuUser1")->shortcut(), QKeySequence("Ctrl+F1"));
    EXPECT_EQ(form->Item("MenuUser13")->shortcut(), QKeySequence("Shift+Ctrl+F1"));
    EXPECT_EQ(form->Item("MenuUser24")->shortcut(), QKeySequence("Shift+Ctrl+F12"));
    EXPECT_TRUE(form->Item("MenuUser12")->shortcut().isEmpty());  // Ctrl+F12 runs the PostScript command
    EXPECT_TRUE(form->Item("MenuUser25")->shortcut().isEmpty());
    EXPECT_TRUE(form->Item("PMenuUser1")->shortcut().isEmpty());  // shown as text only
}

TEST_F(UserCommandWindow, RefusedWholeAtTheLengthLimitAndBadCountsReported)
{
    // A 600-byte definition replacing a 5-byte selection in this 511500-byte text has to be
    // refused.
    store(3, "big", QString(600, 'x'));
    std::string big;
    while (big.size() < 511500) big += std::string(98, 'a') + "\r\n";
    big.resize(511500);
    load(big, 10, 5);
    {
        testsupport::ScriptedAsk ask;
        ask.answerNextMessage(IDOK);
        form->Item("MenuUser3")->trigger();
        ASSERT_EQ(ask.messages().size(), 1u);
        EXPECT_EQ(ask.messages()[0].caption, QString::fromUtf8("ユーザー定義命令"));
    }
    // Length and selection are unchanged: the insertion was refused whole, not cut short.
    EXPECT_EQ(form->RichEdit->GetTextLen(), 511500);
    EXPECT_EQ(form->RichEdit->SelLength(), 5);

    // Slots 4 and 5 each insert "a" before their bad directive stops them, which leaves "aa".
    store(4, "bad", "a\r\n\\QmComBackCursor{}\r\nb\r\n");
    store(5, "count", "a\r\n\\QmComBackCursor{one}\r\nb\r\n");
    load("", 0, 0);
    {
        testsupport::ScriptedAsk ask;
        ask.expectMessage(QString::fromUtf8("\\QmComBackCursorの指定が間違えています"), QString::fromUtf8("エラー"),
                          MB_ICONERROR, IDOK);
        form->Item("MenuUser4")->trigger();
        // The count error is shown under a different caption from the brace error.
        ask.expectMessage({std::nullopt, QStringLiteral("Error Message"), std::nullopt, IDOK});
        form->Item("MenuUser5")->trigger();
    }
    EXPECT_EQ(form->RichEdit->Text(), "aa");
}

TEST_F(UserCommandWindow, DialogSavesAndLoadsDefinitionFiles)
{
    const QString path = tempPath("mine.qmd");
    // The definitions folder is created so the file picker starts in it.
    QDir(folder()).mkdir("QuillUserDef");
    store(2, QString::fromUtf8("見出し"), "\\section{}\r\n\\QmComBackCursor{1}\r\n");
    testsupport::ScriptedAsk ask;
    ask.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFormUserDefine&>(d);
        // A save that fails says which file and why, and the dialog stays.
        ask.onFile(ask::FileAnswer{true, tempPath("gone/mine.qmd"), 1});
        ask.expectMessage({std::nullopt, QStringLiteral("Error Message"), MB_OK | MB_ICONERROR, IDOK});
        dialog.ui.BitBtn4->click();
        // The failure message names the path it could not write.
        EXPECT_TRUE(ask.messages().back().text.contains(tempPath("gone/mine.qmd")));
        ask.onFile(ask::FileAnswer{true, tempPath("mine.txt"), 1});
        ask.expectMessage(QString::fromUtf8("保存完了！"), QString::fromUtf8("ユーザー定義命令Save"),
                          MB_ICONINFORMATION, IDOK);
        // The file is written as mine.qmd, the path read back at the end.
        dialog.sbUserDefExportClick();  // the extension is forced to .qmd
        // The title is changed so the import can be seen restoring it.
        dialog.ui.Edit[1]->setText("gone");
        ask.onFile(ask::FileAnswer{true, tempPath("mine"), 1});
        ask.expectMessage(QString::fromUtf8("インポート完了！"), QString::fromUtf8("ユーザー定義命令Load"),
                          MB_ICONINFORMATION, IDOK);
        dialog.sbUserDefImportClick();
        EXPECT_EQ(dialog.ui.Edit[1]->text(), QString::fromUtf8("見出し"));
        // The definition appears with LF and no trailing break, although the stored value ended in
        // CRLF.
        EXPECT_EQ(dialog.ui.Memo[1]->toPlainText(), "\\section{}\n\\QmComBackCursor{1}");
        return int(mrCancel);
    });
    form->Item("MenuUserDefine")->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Quillmark\r\nUser Definition File\r\n2\r\n"));
    // In the file, the definition keeps its inner CRLF but not the trailing one.
    EXPECT_TRUE(bytes.contains("%Def02Start\\section{}\r\n\\QmComBackCursor{1}%Def02End"));
    EXPECT_EQ(ask.fileRequests().at(0).directory, folder() + "/QuillUserDef");
}

TEST_F(UserCommandWindow, TextTheDocumentCannotTakeIsRefusedNamingIt)
{
    // A stored definition (the settings file edited by hand, say) holding a
    // character Shift-JIS lacks goes in as nothing rather than as "?".
    store(6, "t", QString::fromUtf8("caf\u00e9\r\n"));
    // The slot holds é, which the document cannot take.
    load("ab", 1, 0);
    {
        testsupport::ScriptedAsk ask;
        ask.expectMessage({std::nullopt, QString::fromUtf8("ユーザー定義命令"), MB_OK | MB_ICONEXCLAMATION, IDOK});
        form->Item("MenuUser6")->trigger();
        ASSERT_EQ(ask.messages().size(), 1u);
        // The message names the character after the colon.
        EXPECT_TRUE(ask.messages()[0].text.contains(QString::fromUtf8("：\u00e9")));
    }
    // Nothing was inserted, not even the text around the character.
    EXPECT_EQ(form->RichEdit->Text(), "ab");

    // Typed into the settings dialog, it is not stored as "?" either.
    store(1, "T", "D\r\n");
    {
        testsupport::ScriptedAsk ask;
        ask.onDialog([](QDialog& d) {
            dynamic_cast<TFormUserDefine&>(d).ui.Memo[0]->setPlainText(QString::fromUtf8("na\u00efve"));
            return int(mrOk);
        });
        ask.answerNextMessage(IDOK);
        form->Item("MenuInsertUserSetting")->trigger();
        ASSERT_EQ(ask.messages().size(), 1u);
        EXPECT_TRUE(ask.messages()[0].text.contains(QString::fromUtf8("定義１ の定義内容：\u00ef")));
    }
    // The refused OK left the stored value as it was.
    EXPECT_EQ(stored("Define1"), "D\r\n");
}

// OK and Save look at all 48 tabs, not the one on screen: a character the
// document cannot take, stored or typed, is named with its tab and nothing
// is written.
TEST_F(UserCommandWindow, EveryTabIsCheckedBeforeAnythingIsWritten)
{
    store(1, "T", "D\r\n");
    // Slot 13 is stored with é, a character the document cannot take.
    store(13, "sz", QString::fromUtf8("caf\u00e9\r\n"));
    // Edits the dialog, switches to its second tab and presses OK; exactly one message is
    // expected, and its text is returned.
    const auto okOnTab2 = [this](const std::function<void(TFormUserDefine&)>& edit) {
        testsupport::ScriptedAsk ask;
        ask.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<TFormUserDefine&>(d);
            if (edit) edit(dialog);
            dialog.ui.PageControl1->setCurrentIndex(1);
            return int(mrOk);
        });
        ask.answerNextMessage(IDOK);
        form->Item("MenuInsertUserSetting")->trigger();
        EXPECT_EQ(ask.messages().size(), 1u);
        return ask.messages().empty() ? QString() : ask.messages()[0].text;
    };
    // The stored slot 13 is caught though tab 2 is on screen.
    EXPECT_TRUE(okOnTab2({}).contains(QString::fromUtf8("定義13 の定義内容：\u00e9")));
    EXPECT_EQ(stored("Define13"), QString::fromUtf8("caf\u00e9\r\n"));

    // Slot 13 is made valid, so the typed title on slot 1 is the only fault.
    store(13, "sz", "x\r\n");
    const QString typed = okOnTab2([](TFormUserDefine& d) {
        d.ui.Edit[0]->setText(QString::fromUtf8("caf\u00e9"));
        d.ui.Edit[47]->setText("changed");
    });
    EXPECT_TRUE(typed.contains(QString::fromUtf8("定義１ のタイトル：\u00e9"))) << typed.toStdString();
    EXPECT_EQ(stored("Title1"), "T");
    // The valid edit to slot 48 was not written either: its title is still the default.
    EXPECT_EQ(stored("Title48"), "Not Defined");

    // Save refuses before it asks for a file, and says nothing was saved.
    testsupport::ScriptedAsk ask;
    ask.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFormUserDefine&>(d);
        // Edit[2] is slot 3's title.
        dialog.ui.Edit[2]->setText(QString::fromUtf8("na\u00efve"));
        ask.expectMessage({std::nullopt, QString::fromUtf8("ユーザー定義命令Save"), MB_OK | MB_ICONEXCLAMATION, IDOK});
        dialog.ui.BitBtn4->click();
        return int(mrCancel);
    });
    form->Item("MenuUserDefine")->trigger();
    ASSERT_EQ(ask.messages().size(), 1u);
    EXPECT_TRUE(ask.messages()[0].text.contains(QString::fromUtf8("定義３ のタイトル：\u00ef")));
    // No file picker was opened.
    EXPECT_TRUE(ask.fileRequests().empty());
}
