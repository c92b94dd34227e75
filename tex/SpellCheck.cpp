// The spell-check command: the checker edits a copy of the saved document
// while the editor waits, then the editor takes the checked text back.
#include "tex/SpellCheck.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>
#include <langinfo.h>
#include <memory>
#include <thread>

#include "core/files/FileErrors.h"
#include "core/files/FilesState.h"
#include "core/insertion/DialogRoad.h"
#include "core/insertion/Writable.h"
#include "core/session/Session.h"
#include "core/undo/MultiUndo.h"
#include "core/settings/Keys.h"
#include "platform/Ask.h"
#include "platform/Cp932.h"
#include "platform/Thread.h"
#include "platform/WholeFile.h"
#include "tex/SpellDialog.h"
#include "tex/SpellWords.h"

namespace spell {

proc::Launch checkerLaunch(const QString& program, const QString& options, const QString& documentPath)
{
    const QFileInfo document(documentPath);
    proc::Launch launch;
    // A bare program name is looked up on PATH, as a command line would.
    launch.program = program;
    if (!program.contains('/')) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty()) launch.program = found;
    }
    launch.arguments = proc::splitArguments(options);
    launch.arguments.append(document.absoluteFilePath());
    launch.workingDirectory = document.absolutePath();
    return launch;
}

QString terminalEmulator()
{
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

proc::Launch inTerminal(const QString& terminal, const proc::Launch& checker)
{
    // "-T title" and "-e program arguments..." are what every terminal
    // emulator Debian offers as x-terminal-emulator understands.
    proc::Launch launch;
    launch.program = terminal;
    launch.arguments =
        QStringList{"-T", QString::fromUtf8("スペルチェック"), "-e", checker.program} + checker.arguments;
    launch.workingDirectory = checker.workingDirectory;
    launch.environment = checker.environment;
    return launch;
}

QStringList utf8Environment()
{
    // The terminal inherits the editor's environment, so the editor's own
    // character set is the terminal's unless it is told otherwise.
    if (QByteArray(nl_langinfo(CODESET)) == "UTF-8") return {};
    QStringList entries{"LC_CTYPE=C.UTF-8"};
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) entries << "LC_ALL=C.UTF-8";
    return entries;
}

std::string checkerCopy(std::string_view bytes)
{
    const QString text = cp932::decode(bytes);
    if (cp932::encode(text) == bytes) return text.toUtf8().toStdString();
    QString copy;
    copy.reserve(text.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const std::string_view one = bytes.substr(pos, size_t(cp932::charLength(bytes, pos)));
        QString character = cp932::decode(one);
        if (cp932::encode(character) != one) {
            character.clear();
            for (const char b : one) character += QChar(char16_t(cp932::kRawByteBase + static_cast<unsigned char>(b)));
        }
        copy += character;
        pos += one.size();
    }
    return copy.toUtf8().toStdString();
}

CheckedText fromCheckerCopy(std::string_view copyBytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(copyBytes.data(), qsizetype(copyBytes.size())));
    if (utf8.hasError()) return {CheckedText::NotUtf8, {}, {}};
    const QString missing = writable::missingCharacters(text);
    if (!missing.isEmpty()) return {CheckedText::Missing, {}, missing};
    return {CheckedText::Ok, cp932::encode(text), {}};
}

std::optional<LineChange> changedLines(std::string_view before, std::string_view after)
{
    if (before == after) return std::nullopt;
    const size_t common = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < common && before[head] == after[head]) ++head;
    // Whole lines: CR and LF are never part of a double-byte character, so
    // the change starts and ends on characters of both texts.
    while (head > 0 && before[head - 1] != '\n') --head;
    size_t tail = 0;
    while (tail < common - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    while (tail > 0 && before[before.size() - tail] != '\r') --tail;
    return LineChange{int(head), int(before.size() - head - tail),
                      std::string(after.substr(head, after.size() - head - tail))};
}

QString wordListPath(const QString& programDir) { return programDir + "/Quillmark.QWD"; }

}  // namespace spell

namespace {

struct CheckerSetting {
    QString program, options;
};

CheckerSetting readChecker(const Session& form, const CheckerValues& values)
{
    const settings::Store store = form.Settings();
    return {store.read(*values.program), store.read(*values.options)};
}

// Shown while the checker has the document.  Being modal to the whole
// application, it keeps the editor's windows from taking any input (typing,
// menus, keys, closing) while they go on painting; it has no button and
// goes only when the check ends.
class CheckerWait : public QDialog {
public:
    explicit CheckerWait(QWidget* owner) : QDialog(owner)
    {
        setWindowTitle(QString::fromUtf8("スペルチェック"));
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                       ~(Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QString::fromUtf8("端末のウィンドウでスペルチェックをしています。\n"
                                                       "スペルチェックが終わると、直した文書を取り込みます。"),
                                     this));
    }
    void end()
    {
        ending_ = true;
        close();
    }

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override
    {
        if (!ending_) event->ignore();
    }

private:
    bool ending_ = false;
};

// One check while it is out: the copy's folder, what the document was, and
// the worker that waits for the terminal.
struct CheckerRun {
    QTemporaryDir folder;  // made by mkdtemp: only the user may enter it
    QString copy;
    QString fileName;
    std::string before;
    int caret = 0;
    std::atomic<bool> cancel{false};
    std::thread worker;
    proc::Result result;
    std::exception_ptr error;
    QPointer<CheckerWait> wait;
};

// The session's check.  A session that goes while a check is out ends the
// terminal and waits for the worker; the checked text is then dropped.
struct ExternalCheck {
    std::shared_ptr<CheckerRun> run;
    ExternalCheck() = default;
    ExternalCheck(const ExternalCheck&) = delete;
    ExternalCheck& operator=(const ExternalCheck&) = delete;
    ~ExternalCheck()
    {
        if (!run) return;
        run->cancel = true;
        if (run->worker.joinable()) run->worker.join();
        delete run->wait;
    }
};

const QString& tooLargeMessage()
{
    static const QString text =
        QString::fromUtf8("スペルチェックした文書が大きさの上限を超えるので、文書に取り込みませんでした。");
    return text;
}

// Puts what the checker left into the document.  What the document cannot
// take leaves it as it is.
void takeBack(Session& form, const CheckerRun& run)
{
    auto& RichEdit = form.RichEdit;
    const QString& AppTitle = form.AppTitle;
    // The copy in UTF-8 is at most three bytes for each byte of the text.
    const wholefile::Contents file = wholefile::read(run.copy, qint64(3 * docfile::kMaxTextBytes + 3));
    if (file.status == wholefile::Status::TooLarge) {
        ask::messageBox(tooLargeMessage(), AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    if (file.status != wholefile::Status::Ok) {
        ask::errorMessage(docfile::fileErrorText(docfile::FileAction::Read, run.copy, file.error));
        return;
    }
    const spell::CheckedText back = spell::fromCheckerCopy({file.bytes.constData(), size_t(file.bytes.size())});
    if (back.status == spell::CheckedText::NotUtf8) {
        ask::messageBox(QString::fromUtf8("スペルチェック・ソフトウェアが UTF-8 でない文字を書き込んだので、"
                                          "直した文書を取り込みませんでした。文書は元のままです。"),
                        AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    if (back.status == spell::CheckedText::Missing) {
        ask::messageBox(
            QString::fromUtf8("スペルチェックで書き込まれた文字に、文書に書けない文字（Shift-JIS にない文字）が"
                              "あるので、直した文書を取り込みませんでした：%1\r\n文書は元のままです。")
                .arg(back.missing),
            AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    const docfile::EditorText checked = docfile::fromFileBytes(back.bytes);
    if (checked.text.size() > docfile::kMaxTextBytes) {
        ask::messageBox(tooLargeMessage(), AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    const std::string& before = run.before;
    if (form.FileName != run.fileName || RichEdit->Text() != before) {
        ask::messageBox(QString::fromUtf8("スペルチェックの間に文書が変わったので、直した文書を取り込みませんでした。"),
                        AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    if (const std::optional<spell::LineChange> change = spell::changedLines(before, checked.text)) {
        bool written;
        {
            // The checked lines come back as one step of the history.
            UndoStep step(form.UndoManager);
            RichEdit->Select(change->start, change->length);
            written = RichEdit->SetSelText(change->text);
        }
        if (!written) {
            ask::messageBox(tooLargeMessage(), AppTitle, MB_OK | MB_ICONERROR);
        } else {
            form.ColorizeLines(change->start, change->start + int(change->text.size()));
            form.MenuFileSaveClick();
        }
    }
    RichEdit->SetSelStart(std::clamp(run.caret, 0, RichEdit->GetTextLen()));
    RichEdit->ScrollCaret();
}

// In the main thread, once the terminal has ended.
void endCheck(Session& form, const std::shared_ptr<CheckerRun>& run)
{
    run->worker.join();
    form.part<ExternalCheck>().run.reset();
    if (run->wait) {
        run->wait->end();
        run->wait->deleteLater();
    }
    Session::Guard([&] {
        if (run->error) std::rethrow_exception(run->error);
        if (!run->result.started) {
            ask::messageBox(spell::terminalEmulator() + "\r\n\r\n端末エミュレータを起動できませんでした。",
                            form.AppTitle, MB_OK | MB_ICONERROR);
            return;
        }
        takeBack(form, *run);
    });
}

}  // namespace

void tex::MenuTeXSpellClick(Session& s) { runExternalChecker(s, {&key::SpellFile, &key::SpellOption}); }

bool externalCheckRunning(Session& s) { return s.part<ExternalCheck>().run != nullptr; }

void runExternalChecker(Session& form, const CheckerValues& values)
{
    if (form.Busy || externalCheckRunning(form)) return;
    auto& RichEdit = form.RichEdit;
    const QString& AppTitle = form.AppTitle;
    if (readChecker(form, values).program.isEmpty()) {
        ask::messageBox("起動するスペルチェック・ソフトウェアが指定されていません。", AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    const int caret = RichEdit->SelStart();
    form.MenuFileSaveClick();
    if (!form.HasFileName || form.FileName.isEmpty() || RichEdit->Modified()) return;

    auto run = std::make_shared<CheckerRun>();
    run->copy = run->folder.filePath(QFileInfo(form.FileName).fileName());
    run->fileName = form.FileName;
    run->before = RichEdit->Text();
    run->caret = caret;
    {
        QFile file(run->copy);
        const std::string bytes = spell::checkerCopy(docfile::toFileBytes(run->before, form.documentState().layout));
        if (!run->folder.isValid() || !file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
            ask::messageBox(QString::fromUtf8("作業用の写しを作れないので、スペルチェックできませんでした。"),
                            AppTitle, MB_OK | MB_ICONERROR);
            return;
        }
    }

    const CheckerSetting checker = readChecker(form, values);
    proc::Launch launch = spell::checkerLaunch(checker.program, checker.options, run->copy);
    // The checker still starts in the document's folder, where it finds the
    // user's personal word list for the document.
    launch.workingDirectory = QFileInfo(form.FileName).absolutePath();
    launch.environment = spell::utf8Environment();
    // The checker asks the user about each word, so it runs in a terminal
    // window where the user can answer it.
    const QString terminal = spell::terminalEmulator();
    const QFileInfo program(launch.program);
    if (!program.isFile() || !program.isExecutable()) {
        ask::messageBox(checker.program + "\r\n\r\nスペルチェック・ソフトウェアを起動できませんでした。", AppTitle,
                        MB_OK | MB_ICONERROR);
        return;
    }
    if (terminal.isEmpty()) {
        ask::messageBox(
            QString::fromUtf8("スペルチェック・ソフトウェアを実行する端末エミュレータ（x-terminal-emulator）が"
                              "見つかりません。"),
            AppTitle, MB_OK | MB_ICONERROR);
        return;
    }

    CheckerRun* worker = run.get();
    const std::weak_ptr<CheckerRun> owner = run;
    run->worker = std::thread([worker, owner, &form, launch = spell::inTerminal(terminal, launch)] {
        try {
            worker->result = proc::runAndWait(launch, {}, &worker->cancel);
        } catch (...) {
            worker->error = std::current_exception();
        }
        // A session that went meanwhile has dropped the run, and with it
        // this call's only way to the session.
        postToMainThread([owner, &form] {
            if (const std::shared_ptr<CheckerRun> run = owner.lock()) endCheck(form, run);
        });
    });
    // The worker's end reaches the session through the event loop, so the
    // run is in place before it can.
    form.part<ExternalCheck>().run = run;
    run->wait = new CheckerWait(form.mainWindow);
    if (form.mainWindow) road::centreOver(*run->wait, *form.mainWindow);
    run->wait->show();
}

void runWordListCheck(Session& form)
{
    if (form.Busy) return;
    spell::WordList list;
    const QString path = spell::wordListPath(form.ProgramDir);
    if (!list.load(path)) {
        ask::messageBox(path + "\r\n\r\nが読み込めません。", form.AppTitle, MB_OK | MB_ICONERROR);
        return;
    }
    runBuiltInCheck(form, list);
}
