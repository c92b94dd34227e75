// The TeX log window and deletion of TeX by-products.
#include "tex/LogDisp.h"

#include "core/session/Session.h"
#include "core/files/FileErrors.h"
#include "core/files/FilesState.h"
#include "core/settings/Keys.h"
#include "platform/Ask.h"
#include "platform/BgrColor.h"
#include "platform/Cp932.h"
#include "tex/TeXCommands.h"
#include "tex/TeXRunState.h"
#include "platform/WholeFile.h"

#include <QDialogButtonBox>
#include <QFile>
#include <cerrno>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

// ---- the log window ----

TFormLogDisp::TFormLogDisp(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormLogDisp");
    setWindowTitle(QStringLiteral("Logファイル表示"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo1);
    auto* buttons = new QDialogButtonBox(this);
    ButtonOK = buttons->addButton(QDialogButtonBox::Ok);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setDefault(true);
    ask::onSignal(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    // The OK button is the default button, so Enter in the read-only Memo1 closes the dialog
    // through accepted and accept().
    layout->addWidget(buttons);
}

void TFormLogDisp::SetLog(const std::string& bytes)
{
    // The log's bytes are decoded as CP932, then CRLF pairs become LF before lone CRs do; in the
    // other order "a\r\nb" would become "a\n\nb" with an extra empty line.
    QString text = cp932::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    Memo1->clear();
    Memo1->setPlainText(text);
}

void TFormLogDisp::SetColors(unsigned backBgr, unsigned textBgr)
{
    // Both colours arrive as BGR numbers and are turned into colours by bgrColor; Base paints the
    // background and Text the letters.
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, bgrColor(backBgr));
    palette.setColor(QPalette::Text, bgrColor(textBgr));
    Memo1->setPalette(palette);
}

// ---- by-products ----

namespace byproducts {

// ".AUX" is written in capitals, but candidates compares only the base name with case, so
// "paper.aux" is matched as well.
const std::array<Kind, 11> Kinds{{
    {&key::adDVI, ".dvi"},
    {&key::adLOG, ".log"},
    {&key::adAUX, ".AUX"},
    {&key::adTOC, ".toc"},
    {&key::adLOF, ".lof"},
    {&key::adLOT, ".lot"},
    {&key::adIDX, ".idx"},
    {&key::adIND, ".ind"},
    {&key::adILG, ".ilg"},
    {&key::adBBL, ".bbl"},
    {&key::adBLG, ".blg"},
}};

namespace {

struct Beside {
    QString folder;  // "" for the current folder
    QString base;    // the document's name without its extension
    QString name;    // the document's own name
};

Beside split(const QString& documentPath)
{
    Beside b;
    b.folder = docfile::extractFileDir(documentPath);
    b.name = docfile::extractFileName(documentPath);
    b.base = b.name.left(b.name.size() - docfile::extractFileExt(b.name).size());
    return b;
}

QString join(const QString& folder, const QString& name)
{
    // An empty folder leaves the name relative to the current folder, and the root folder gets one
    // slash rather than "//name".
    return folder.isEmpty() ? name : folder == "/" ? "/" + name : folder + "/" + name;
}

// Device and inode together identify a file, so another name or a hard link of the document counts
// as the document.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Names in the folder that are the base name plus the extension in any case.
QStringList candidates(const Beside& b, const QString& ext)
{
    QStringList out;
    // An empty folder is read as the current folder.
    const QDir dir(b.folder.isEmpty() ? QStringLiteral(".") : b.folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // For example, with base "paper" and ext ".aux": "paper.AUX" passes, "Paper.aux" fails the
        // case-sensitive prefix test, and "paper2.aux" fails the length test (10 characters, not
        // 9).
        if (entry.size() != b.base.size() + ext.size() || !entry.startsWith(b.base, Qt::CaseSensitive)) continue;
        if (entry.mid(b.base.size()).compare(ext, Qt::CaseInsensitive) != 0) continue;
        out << entry;
    }
    return out;
}

}  // namespace

QString findBeside(const QString& documentPath, const QString& ext)
{
    const Beside b = split(documentPath);
    const QString exact = join(b.folder, b.base + ext);
    // An existing exact name wins; otherwise the first name from the folder listing that differs
    // from it only in the extension's case is used.
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList names = candidates(b, ext);
    return names.isEmpty() ? QString() : join(b.folder, names.front());
}

QStringList deleteBeside(const QString& documentPath, const QStringList& exts)
{
    QStringList deleted;
    const Beside b = split(documentPath);
    struct stat doc {};
    // When the document cannot be stat'ed, the same-file test below is skipped and only the name
    // test guards it.
    const bool docExists = ::stat(QFile::encodeName(documentPath).constData(), &doc) == 0;
    for (const QString& ext : exts) {
        for (const QString& name : candidates(b, ext)) {
            // This guards a document whose own extension is one of those listed, such as "a.log"
            // when ".log" is being deleted.
            if (name == b.name) continue;
            const QString path = join(b.folder, name);
            const QByteArray native = QFile::encodeName(path);
            struct stat st {};
            // lstat does not follow links, so symbolic links, folders and other non-regular
            // entries are passed over and no link target is deleted.
            if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (docExists && sameFile(st, doc)) continue;
            // Only files that unlink really removed are reported.
            if (::unlink(native.constData()) == 0) deleted << path;
        }
    }
    return deleted;
}

}  // namespace byproducts

namespace tex {

void AutoDeleteTeXFiles(Session& s, const QString& fileName)
{
    if (!s.HasFileName || fileName.isEmpty()) return;
    try {
        QStringList exts;
        {
            const settings::Store store = s.Settings();
            // With the master switch off, no per-kind setting is read.
            if (!store.read(key::adAutoDelete)) return;
            for (const byproducts::Kind& kind : byproducts::Kinds)
                if (store.read(*kind.setting)) exts << QString::fromLatin1(kind.ext);
        }
        if (exts.isEmpty()) return;
        // TeX keeps its .aux and .log open while it runs and reads the .aux
        // back at \end{document}: deleted under it, the run stops at "I can't
        // find file" and waits in its console.  The run (of the document, or
        // of its parent, which writes the document's .aux) is ended first, as
        // when the editor closes.
        if (runState(s).TeXThread) StopTeXWorker(s);
        byproducts::deleteBeside(fileName, exts);
    } catch (...) {
        // Deleting by-products is a courtesy; it never interrupts what the
        // user asked for.
    }
}

wholefile::Contents readLog(const QString& path)
{
    // 16 << 20 is 16,777,216 bytes, which is 16 MiB.
    constexpr qint64 kMaxLogBytes = 16 << 20;
    return wholefile::read(path, kMaxLogBytes);
}

void MenuTexLogDispClick(Session& s)
{
    // When the parent is processed, its log is the one TeX wrote, so the parent's path is used.
    const QString source = s.ParentExecute ? s.ParentFile : s.FileName;
    const QString caption = QStringLiteral("Logファイル表示");
    if (!s.HasFileName) {
        ask::messageBox(QStringLiteral("まだTeX処理していないので、Logファイルを表示できません。"), caption,
                        MB_OK | MB_ICONERROR);
        return;
    }
    const QString logPath = byproducts::findBeside(source, QStringLiteral(".log"));
    if (logPath.isEmpty()) {
        ask::messageBox(QStringLiteral("Logファイルが存在しません。"), caption, MB_OK | MB_ICONERROR);
        return;
    }
    TFormLogDisp form(s.mainWindow);
    form.setProperty("HelpContext", s.HelpContextOf("MenuTexLog"));
    // The dialog opens where the session places it for its size, and its position is stored back
    // after it closes.
    form.move(s.DialogLeft(form.width()), s.DialogTop(form.height()));
    const wholefile::Contents log = readLog(logPath);
    // A log past the bound only gets a message, while any other read failure is thrown as a file
    // error text.
    if (log.status == wholefile::Status::TooLarge) {
        ask::messageBox(logPath + QStringLiteral("\r\n") + log.reason + QStringLiteral("\r\nLogファイルを表示できません。"),
                        caption, MB_OK | MB_ICONERROR);
        return;
    }
    if (log.status != wholefile::Status::Ok)
        throw std::runtime_error(docfile::fileErrorText(docfile::FileAction::Read, logPath, log.error).toStdString());
    form.SetLog(log.bytes.toStdString());
    form.SetColors(s.BackColor, s.FontColor);
    ask::execModal(form);
    s.StoreDialogTop(form.y(), form.height());
    s.StoreDialogLeft(form.x(), form.width());
}

void buildLogCommands(Session& s)
{
    // The menu item and the toolbar button run the same handler.
    s.AddItem(s.MenuTex, "MenuTexLog", QStringLiteral("Logファイルを表示する(&L)"), [&s] { MenuTexLogDispClick(s); });
    s.AddToolButton(s.ToolBarFile, "ToolButtonTeXLogDisp", QStringLiteral("Logファイルを表示する"),
                    QStringLiteral("Log"), [&s] { MenuTexLogDispClick(s); });
}

}  // namespace tex
