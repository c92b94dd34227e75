/*
 * Moves the 48 user-defined commands between the dialog's tabbed fields, the settings store and
 * ".qmd" definition files. The fields hold Unicode text with LF breaks: SlotsFromFields and
 * SetFields turn them into CP932 slots with CR LF breaks and back, which is the form
 * userdef::writeFile and userdef::readFile work on. SetStoredFields and WriteStoredFields exchange
 * the same fields with the settings store as QString. Both OK and Save first run
 * WholeValueWritable over every field. Import reads over the current fields, so slots the file
 * lacks keep what is on screen.
 */
#include "assist/UserDefineDialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/exchange/ExchangeReasons.h"
#include "core/files/DocumentFile.h"
#include "core/files/FileErrors.h"
#include "core/settings/Keys.h"
#include "core/settings/Settings.h"
#include "platform/Ask.h"
#include "platform/Cp932.h"
#include "platform/WholeFile.h"

namespace {

const QString kFilter = QStringLiteral("Quillmark定義ファイル(*.qmd)");
const QString kAllFilter = QStringLiteral("全てのファイル(*.*)");
const QString kCaption = QStringLiteral("ユーザー定義命令");

// The editor fields hold LF; the table keep CR LF as the document does.
std::string fieldToBytes(const QString& text)
{
    QString crlf = text;
    // QPlainTextEdit gives LF breaks, so "a\nb" becomes "a\r\nb" before it is encoded to CP932.
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return cp932::encode(crlf);
}

QString bytesToField(const std::string& bytes)
{
    QString text = cp932::decode(bytes);
    // CR LF is turned into LF before a lone CR is. Done the other way round, a CR LF would become
    // two LFs. Example: "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

}  // namespace

TFormUserDefine::TFormUserDefine(QWidget* owner) : TDialogForm(owner)
{
    ui.setupUi(this);
    HelpContext = 5170;
    WireButtons();
    ask::onClick(ui.BitBtn4, this, [this] { sbUserDefExportClick(); });
    ask::onClick(ui.BitBtn5, this, [this] { sbUserDefImportClick(); });
    // With auto-default off, these buttons do not become the button that Enter presses when they
    // have focus, so Enter cannot start an export or import by accident.
    for (QPushButton* b : {ui.BitBtn4, ui.BitBtn5}) b->setAutoDefault(false);
    // OK is accepted only when every title and definition can be written. Otherwise the warning
    // asks the user to fix the character and press OK again.
    AcceptCheck = [this] {
        return WholeValueWritable(windowTitle(),
                                  QStringLiteral("その文字を直すか消してから、もう一度 OK を押して下さい。"));
    };
}

void TFormUserDefine::showEvent(QShowEvent* event)
{
    TDialogForm::showEvent(event);
    FormShow();
}

void TFormUserDefine::FormShow()
{
    // The OK button is found by its object name. If no such child exists, focus is left as it is.
    if (auto* ok = findChild<QPushButton*>("BitBtn1")) ok->setFocus();
}

userdef::Slots TFormUserDefine::SlotsFromFields() const
{
    userdef::Slots table;
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].title = cp932::encode(ui.Edit[i]->text());
        table[i].definition = fieldToBytes(ui.Memo[i]->toPlainText());
    }
    return table;
}

void TFormUserDefine::SetFields(const userdef::Slots& table)
{
    for (size_t i = 0; i < table.size(); ++i) {
        // An imported title is not cut to the field's typing limit.
        const QString title = cp932::decode(table[i].title);
        // The limit is 48 characters or the title's own length, whichever is larger. A
        // 60-character title from a file therefore sets the limit to 60.
        ui.Edit[i]->setMaxLength(std::max(48, int(title.size())));
        ui.Edit[i]->setText(title);
        ui.Memo[i]->setPlainText(bytesToField(table[i].definition));
    }
}

void TFormUserDefine::SetStoredFields(const settings::Store& store)
{
    for (int n = 1; n <= userdef::kSlotCount; ++n) {
        const QString title = store.read(key::UserDefineTitle, n);
        QLineEdit* edit = ui.Edit[size_t(n - 1)];
        // Takes the same length rule as SetFields, for titles from the store that are longer than
        // 48 characters.
        edit->setMaxLength(std::max(48, int(title.size())));
        edit->setText(title);
        // Lines end at CR LF, CR or LF; the break after the last one is
        // the store's, not a line of the definition.
        QString definition = store.read(key::UserDefineText, n);
        definition.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        definition.replace(QChar('\r'), QChar('\n'));
        // Only one trailing break is dropped. "a\r\nb\r\n" becomes "a\nb\n" and then "a\nb".
        if (definition.endsWith('\n')) definition.chop(1);
        ui.Memo[size_t(n - 1)]->setPlainText(definition);
    }
}

void TFormUserDefine::WriteStoredFields(const settings::Store& store) const
{
    settings::Batch batch;
    for (int n = 1; n <= userdef::kSlotCount; ++n) store.write(key::UserDefineTitle, n, ui.Edit[size_t(n - 1)]->text());
    for (int n = 1; n <= userdef::kSlotCount; ++n) {
        QString definition = ui.Memo[size_t(n - 1)]->toPlainText();
        // Gives every line its own terminator, as the store keeps it. "a\nb" becomes "a\nb\n" and
        // then "a\r\nb\r\n". An empty field stays "", meaning no lines.
        if (!definition.isEmpty() && !definition.endsWith('\n')) definition += '\n';
        definition.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        store.write(key::UserDefineText, n, definition);
    }
    batch.commit();
}

std::vector<writable::Field> TFormUserDefine::WrittenFields() const
{
    std::vector<writable::Field> fields;
    for (int i = 0; i < userdef::kSlotCount; ++i) {
        // Each tab gives two fields, its title and then its definition. They are labelled with the
        // tab's text, so a warning can say which tab holds the character.
        const QString tab = ui.PageControl1->tabText(i);
        fields.push_back({tab + QStringLiteral(" のタイトル"), ui.Edit[size_t(i)]->text()});
        fields.push_back({tab + QStringLiteral(" の定義内容"), ui.Memo[size_t(i)]->toPlainText()});
    }
    return fields;
}

bool TFormUserDefine::WholeValueWritable(const QString& caption, const QString& remedy)
{
    return writable::fieldsWritableOrWarn(WrittenFields(), caption, remedy);
}

void TFormUserDefine::sbUserDefExportClick()
{
    // The check runs before anything is built or asked, so no file is written while a field holds
    // a character that cannot be written.
    if (!WholeValueWritable(QStringLiteral("ユーザー定義命令Save"),
                            QStringLiteral("その文字を直すか消してから、もう一度保存して下さい。")))
        return;
    const std::string bytes = userdef::writeFile(SlotsFromFields());
    ask::FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("ユーザー定義命令Save");
    request.directory = DefinitionDir;
    request.fileName = QStringLiteral("*.qmd");
    request.filters = {kFilter};
    const ask::FileAnswer answer = ask::fileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return;
    // The extension is set before the existence check, so the overwrite question is about the path
    // that is actually written.
    const QString path = docfile::changeFileExt(answer.fileName, QStringLiteral(".qmd"));
    // Any answer other than Yes leaves the existing file alone.
    if (QFileInfo::exists(path) &&
        ask::messageBox(QStringLiteral("同名のファイルが存在します。\n上書き保存しますか。"),
                        QStringLiteral("ユーザー定義命令Export"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // A save that fails is reported by the button's boundary, with the
    // file's name and the reason.
    docfile::write(path, bytes, false);
    ask::messageBox(QStringLiteral("保存完了！"), QStringLiteral("ユーザー定義命令Save"), MB_ICONINFORMATION);
}

void TFormUserDefine::sbUserDefImportClick()
{
    ask::FileRequest request;
    request.caption = QStringLiteral("ユーザー定義命令Load");
    request.directory = DefinitionDir;
    request.filters = {kFilter, kAllFilter};
    const ask::FileAnswer answer = ask::fileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return;
    QString path = answer.fileName;
    if (answer.filterIndex == 1) path = docfile::changeFileExt(path, QStringLiteral(".qmd"));
    if (!QFileInfo::exists(path)) {
        ask::messageBox(path + QStringLiteral("\nこのファイルが存在しませんので、読み込みできませんでした。"), kCaption,
                        MB_ICONERROR);
        return;
    }
    // The size cap is applied while reading, so an oversized file is refused before it is parsed.
    const wholefile::Contents file = wholefile::read(path, qint64(userdef::kMaxFileBytes));
    if (file.status == wholefile::Status::TooLarge) {
        ask::messageBox(path + QStringLiteral("\nこのファイルは大きすぎるため、読み込みできませんでした。"), kCaption,
                        MB_ICONERROR);
        return;
    }
    if (file.status != wholefile::Status::Ok) {
        ask::errorMessage(docfile::fileErrorText(docfile::FileAction::Read, path, file.error));
        return;
    }
    const QByteArray& data = file.bytes;
    // The table starts from the current fields. readFile leaves it untouched on any failure, and
    // on success it replaces only the slots whose markers are present, so a failed import changes
    // no field.
    userdef::Slots table = SlotsFromFields();
    const userdef::ReadResult result = userdef::readFile(std::string(data.constData(), size_t(data.size())), table);
    // Statuses tied to a line (InvalidBytes, TooShort, BadVersion) report result.line, counted
    // from 1. The other statuses give a fixed message.
    switch (result.status) {
        case userdef::ReadStatus::Ok:
            SetFields(table);
            ask::messageBox(QStringLiteral("インポート完了！"), QStringLiteral("ユーザー定義命令Load"),
                            MB_ICONINFORMATION);
            return;
        case userdef::ReadStatus::NotQuillmark:
            ask::messageBox(QStringLiteral("このファイルはQuillmarkのファイルではありません"), kCaption, MB_ICONERROR);
            return;
        case userdef::ReadStatus::NotDefinitionFile:
            ask::messageBox(QStringLiteral("このファイルはユーザー定義命令設定ファイルではありません。"), kCaption,
                            MB_ICONERROR);
            return;
        case userdef::ReadStatus::NewerVersion:
            ask::messageBox(QStringLiteral("このバージョンのユーザー定義命令設定ファイルは読み込めません。"), kCaption,
                            MB_ICONERROR);
            return;
        // readFile enforces the same size limit on its own, so this message matches the one given
        // at read time.
        case userdef::ReadStatus::TooLarge:
            ask::messageBox(path + QStringLiteral("\nこのファイルは大きすぎるため、読み込みできませんでした。"),
                            kCaption, MB_ICONERROR);
            return;
        case userdef::ReadStatus::InvalidBytes:
            ask::errorMessage(exchange::notRead(path, exchange::notShiftJis(result.line)));
            return;
        case userdef::ReadStatus::TooShort:
            ask::errorMessage(exchange::notRead(path, exchange::lineMissing(result.line)));
            return;
        case userdef::ReadStatus::BadVersion:
            ask::errorMessage(
                exchange::notRead(path, exchange::notANumber(result.line, cp932::decode(result.lineText))));
            return;
    }
}
