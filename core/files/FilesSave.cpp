// Save and Save As, with the optional ".BAK" backup.
#include "core/files/FilesLogic.h"
#include "core/files/FilesState.h"
#include "core/settings/Keys.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Writes the editor's text with the line breaks of the file it came from,
// and makes what was written the layout later saves compare against.
void writeDocument(Session& form, const QString& path, bool backup)
{
    Session::DocumentState& state = form.documentState();
    const std::string bytes = docfile::toFileBytes(form.RichEdit->Text(), state.layout);
    docfile::write(path, bytes, backup);
    adoptLayout(form, docfile::fromFileBytes(bytes).layout);
    state.stamp = docfile::stampOf(path);
}

// Whether the window's text may go over the file at the document's path.
// A file another program wrote since it was loaded or last saved here is
// overwritten only when the user says so; one that is no longer the file
// that was opened (another file, or a link now) is named for what it is,
// and Return keeps it.  A file that has gone is simply written again.
bool mayWriteOver(Session& form, const QString& path)
{
    const docfile::DiskChange change = docfile::changeSince(form.documentState().stamp, path);
    if (change == docfile::DiskChange::None || change == docfile::DiskChange::Gone) return true;
    if (change == docfile::DiskChange::Written)
        return ask::messageBox(QStringLiteral("このファイルは、開いた後（または最後に保存した後）に"
                                              "他のプログラムによって変更されています。\r\n上書き保存しますか。"),
                               form.AppTitle, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    QString text = QStringLiteral("ファイル \"%1\" は、開いた後（または最後に保存した後）に、"
                                  "他のプログラムによって別のファイルに置き換えられています。\r\n")
                       .arg(path);
    const docfile::DiskStamp now = docfile::stampOf(path);
    if (now.link) {
        const QString target = QDir::cleanPath(now.linkTarget);
        text += QStringLiteral("今は \"%1\" を指すリンクなので、上書き保存するとそのファイルに書き込みます。\r\n")
                    .arg(target.isEmpty() ? QStringLiteral("（読めない場所）") : target);
    }
    text += QStringLiteral("上書き保存しますか。");
    return ask::messageBox(text, form.AppTitle, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool backupWanted(Session& form) { return form.Settings().read(key::Backup) == 0; }

}  // namespace

void Session::MenuFileSaveClick()
{
    if (Busy) return;
    if (HasFileName) {
        // An unmodified document is not written, so no backup either.
        if (RichEdit->Modified()) {
            if (!mayWriteOver(*this, FileName)) {
                UpdateModifiedPanel();
                return;
            }
            writeDocument(*this, FileName, backupWanted(*this));
            RichEdit->SetModified(false);
            TeXProcessed = false;
            CurrentDir = docfile::extractFileDir(FileName);
        }
    } else {
        MenuFileSaveAsClick();
    }
    UpdateModifiedPanel();
}

void Session::MenuFileSaveAsClick()
{
    if (Busy) return;
    QString name;
    {
        CurrentFolderGuard folder;
        ask::FileRequest request;
        request.save = true;
        request.caption = QStringLiteral("名前を付けて保存");
        request.directory = CurrentDir;
        // A document without a name starts with an empty name field: a
        // pattern there would be taken, as typed, for the file's name.
        request.fileName = HasFileName ? FileName : QString();
        request.filters = files::dialogFilters();
        request.filterIndex = FilterIndex;
        for (;;) {
            const ask::FileAnswer answer = ask::fileDialog(request);
            if (!answer.accepted) return;
            FilterIndex = answer.filterIndex;
            name = files::forceExtension(answer.fileName, FilterIndex);
            // A symbolic link whose file has gone still takes the name; the
            // save would write through it.
            const QFileInfo taken(name);
            if (!taken.exists() && !taken.isSymLink()) break;
            const int overwrite =
                ask::messageBox(QStringLiteral("同名のファイルが存在します。\r\n上書き保存しますか。"),
                                QStringLiteral("ファイル名を付けて保存"), MB_YESNO | MB_ICONEXCLAMATION);
            if (overwrite == IDYES) break;
            request.fileName = answer.fileName;
            request.filterIndex = FilterIndex;
        }
    }
    name = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    const bool backup = name == FileName && backupWanted(*this);
    writeDocument(*this, name, backup);
    AddRecentFile(name);
    FileName = name;
    RichEdit->SetModified(false);
    mainWindow->setWindowTitle(FileName + CaptionSuffix);
    mainWindow->setWindowIconText(docfile::extractFileName(FileName) + CaptionSuffix);
    HasFileName = true;
    TeXProcessed = false;
    CurrentDir = docfile::extractFileDir(FileName);
    UpdateModifiedPanel();
}

bool Session::SaveForProcessing()
{
    MenuFileSaveClick();
    if (!HasFileName || RichEdit->Modified()) return false;
    // An unmodified document is its file's text unless another program
    // changed the file since; TeX is never run on text the window does not
    // show, so such a file is first written with the window's text, after
    // the same question a save asks, or nothing runs.
    const docfile::DiskChange change = docfile::changeSince(documentState().stamp, FileName);
    if (change == docfile::DiskChange::None) return true;
    if (!mayWriteOver(*this, FileName)) return false;
    writeDocument(*this, FileName, backupWanted(*this));
    TeXProcessed = false;
    return true;
}
