// The command-assist settings dialog: editing the list, command-assist files,
// the five options, and installing them into the resident pop-up.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <stdexcept>

#include "assist/Assist.h"
#include "assist/CommandList.h"
#include "core/files/DocumentFile.h"
#include "core/insertion/DialogRoad.h"
#include "core/insertion/Writable.h"
#include "core/session/Session.h"
#include "assist/CmdAssistForms.h"
#include "platform/Ask.h"
#include "platform/Registry.h"

namespace {

const QString kCaption = QStringLiteral("コマンド入力支援");
const QString kFilter = QStringLiteral("Quillmarkコマンド入力支援ファイル(*.Qma) (*.qma)");
const QString kEditLabel = QStringLiteral("TeX命令(&C):");

// The same "current and selected" rule the pop-up's ItemIndex uses; otherwise -1.
int selectedRow(const QListWidget& list)
{
    const QListWidgetItem* current = list.currentItem();
    return current && current->isSelected() ? list.currentRow() : -1;
}

void selectRow(QListWidget& list, int row)
{
    // Any out-of-range row, including -1 after the last row has been deleted, clears both the
    // selection and the current row.
    if (row < 0 || row >= list.count()) {
        list.clearSelection();
        list.setCurrentRow(-1);
    } else {
        list.setCurrentRow(row);
    }
}

// The command editor, run through the dialog seam; empty when not confirmed.
bool editCommand(QWidget* owner, const QString& text, QString& result)
{
    // Runs the one-line editor modally. On anything but OK, result is left untouched and false is
    // returned.
    TFormCmdEdit edit(owner);
    edit.Edit1->setText(text);
    edit.Label1->setText(kEditLabel);
    if (ask::execModal(edit) != mrOk) return false;
    result = edit.Edit1->text();
    return true;
}

// The list and the options as the dialog shows them.
cmdassist::Settings chosenSettings(const TFormCmdAssistSetting& d)
{
    cmdassist::Settings s;
    s.commands = d.Commands();
    // A group with nothing chosen (-1) is stored as option 0.
    const auto index = [](const RadioGroup& g) { return std::max(g.ItemIndex(), 0); };
    s.space = index(d.rgSpace);
    s.kigou = index(d.rgKigou);
    s.kakutei = index(d.rgKakutei);
    s.list = index(d.rgList);
    s.gakusyuu = d.cbGakusyuu->isChecked();
    return s;
}

// The command-list file to read or write, in the program's Command folder;
// with the list's own filter chosen the name takes its extension.  Empty
// when the user cancelled.
QString askCommandFile(const QString& programDir, bool save, const QString& caption)
{
    ask::FileRequest request;
    request.save = save;
    request.caption = caption;
    // The dialog opens in the Command folder under the program directory, with the list files'
    // filter.
    request.directory = programDir + QStringLiteral("/Command");
    request.filters = {kFilter};
    const ask::FileAnswer answer = ask::fileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return {};
    // When filterIndex is 1, the extension is replaced by ".qma".
    if (answer.filterIndex == 1) return docfile::changeFileExt(answer.fileName, QStringLiteral(".qma"));
    return answer.fileName;
}

}  // namespace

// Must run before FormShow and FormClose, which read and write the store named by RootKey and
// RegKey.
void TFormCmdAssistSetting::SetRegInfo(const QString& programDir, unsigned long rootKey, const QString& regKey)
{
    ProgramDir = programDir;
    RootKey = rootKey;
    RegKey = regKey;
}

QStringList TFormCmdAssistSetting::Commands() const
{
    QStringList list;
    list.reserve(ListBox1->count());
    // The commands in the order the rows show them; this order is what gets stored.
    for (int i = 0; i < ListBox1->count(); ++i) list << ListBox1->item(i)->text();
    return list;
}

void TFormCmdAssistSetting::SetCommands(const QStringList& commands)
{
    ListBox1->clear();
    ListBox1->addItems(commands);
}

bool TFormCmdAssistSetting::CommandsWritable(const QString& caption, const QString& remedy) const
{
    // Checks every command in the list, in its current order.
    return writable::fieldsWritableOrWarn(writable::commandFields(Commands()), caption, remedy);
}

void TFormCmdAssistSetting::FormShow()
{
    const cmdassist::Settings s = cmdassist::readSettings(RootKey, RegKey);
    SetCommands(s.commands);
    // The first row starts selected; with an empty list, selectRow clears the selection instead.
    selectRow(*ListBox1, 0);
    rgSpace.SetItemIndex(s.space);
    rgKigou.SetItemIndex(s.kigou);
    rgKakutei.SetItemIndex(s.kakutei);
    rgList.SetItemIndex(s.list);
    cbGakusyuu->setChecked(s.gakusyuu);
}

// Stores exactly what the dialog shows; chosenSettings maps unchosen groups to 0.
void TFormCmdAssistSetting::FormClose() { cmdassist::writeSettings(RootKey, RegKey, chosenSettings(*this)); }

void TFormCmdAssistSetting::BtnAddClick()
{
    // The selection is read before the editor runs; an unselected list gives -1.
    int i = selectedRow(*ListBox1);
    QString s;
    if (!editCommand(this, QStringLiteral("\\"), s)) return;
    // A command that does not begin with a backslash, or one already in the list, is refused with
    // a message and nothing is added.
    if (!s.startsWith(u'\\')) {
        ask::messageBox(QStringLiteral("\\で始まる命令しか定義できません。"), kCaption, MB_ICONERROR);
        return;
    }
    const QStringList commands = Commands();
    if (commands.contains(s)) {
        ask::messageBox(s + QStringLiteral("\r\nすでに同じ命令が定義されていますので\r\n追加できません。"),
                        QStringLiteral("追加"), MB_ICONERROR);
        return;
    }
    // It goes where the longest of its beginnings that the list holds was
    // found last, unless the selection lies further down.
    int best = 0;
    selectRow(*ListBox1, 0);
    // best keeps the largest index that findString returns for any leading part of the new
    // command, from 1 character up to all of it. If the parts hit rows 0, 4 and 6 and row 2 is
    // selected, the command goes in at 6 and the old row 6 moves down to 7. With no selection and
    // no hit past 0, it goes in at row 0.
    for (int k = 1; k <= s.size(); ++k) {
        const int hit = cmdassist::findString(commands, 0, s.left(k));
        if (hit > best) best = hit;
    }
    if (best > i) i = best;
    ListBox1->insertItem(i, s);
    selectRow(*ListBox1, i);
}

void TFormCmdAssistSetting::BtnChangeClick()
{
    if (ListBox1->count() == 0) return;
    const int i = selectedRow(*ListBox1);
    if (i < 0) return;
    QString s;
    if (!editCommand(this, ListBox1->item(i)->text(), s)) return;
    // The edited text replaces the row at the same index and stays selected.
    delete ListBox1->takeItem(i);
    ListBox1->insertItem(i, s);
    selectRow(*ListBox1, i);
}

void TFormCmdAssistSetting::BtnDelClick()
{
    if (ListBox1->count() == 0) return;
    const int i = selectedRow(*ListBox1);
    if (i < 0) return;
    const QString s = ListBox1->item(i)->text();
    if (ask::messageBox(s + QStringLiteral("\r\nこの命令を削除しますか。"), QStringLiteral("削除"),
                        MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    delete ListBox1->takeItem(i);
    // The row that moved into the deleted one's place is selected, or the new last row. With 5
    // rows, deleting row 4 selects row 3; deleting the only row gives -1, which clears the
    // selection.
    selectRow(*ListBox1, i < ListBox1->count() ? i : ListBox1->count() - 1);
}

void TFormCmdAssistSetting::BtnLoadClick()
{
    const QString path = askCommandFile(ProgramDir, false, QStringLiteral("コマンド入力支援設定読み込み"));
    if (path.isEmpty()) return;
    // A name that does not exist is reported, and the list is kept.
    if (!QFileInfo::exists(path)) {
        ask::messageBox(path + QStringLiteral("\r\nこのファイルが存在しませんので、読み込みできませんでした。"),
                        kCaption, MB_ICONERROR);
        return;
    }
    // Read whole before the list is touched, so a file that fails leaves
    // the list as it was.
    const QStringList commands = cmdassist::qma::load(path);
    SetCommands(commands);
    // A successful load replaces the whole list and selects its first row.
    selectRow(*ListBox1, 0);
    ask::messageBox(QStringLiteral("読み込み完了！"), kCaption, MB_ICONINFORMATION);
}

void TFormCmdAssistSetting::BtnSaveClick()
{
    // The check runs before the file dialog, so no file is written while a command in the list
    // cannot be written.
    if (!CommandsWritable(kCaption, QStringLiteral("その命令を直すか消してから、もう一度保存して下さい。"))) return;
    const QString path = askCommandFile(ProgramDir, true, QStringLiteral("コマンド入力支援設定保存"));
    if (path.isEmpty()) return;
    cmdassist::qma::save(path, Commands());
    ask::messageBox(QStringLiteral("保存完了！"), kCaption, MB_ICONINFORMATION);
}

void assist::MenuOptionCmdAssistSetClick(Session& s)
{
    road::Steps steps;
    steps.helpItem = "MenuOptionCmdAssistSet";
    steps.placement = road::Placement::ScreenCentre;
    // The dialog checks its whole list itself.
    steps.fields = road::FieldUse::Other;
    road::ask<TFormCmdAssistSetting>(
        s, steps,
        [&s](TFormCmdAssistSetting& d) {
            // SetRegInfo must come before FormShow, which reads the store those values name.
            d.SetRegInfo(s.ProgramDir, HKEY_CURRENT_USER_ROOT, s.RegKey);
            d.FormShow();
        },
        [&s](TFormCmdAssistSetting& d) {
            // Stored first: a store that cannot be written leaves the pop-up
            // as it was too.
            d.FormClose();
            // The same values that were just stored are applied to the pop-up, with the list
            // joined into lines that SetSetting splits again.
            const cmdassist::Settings c = chosenSettings(d);
            residentCmdAssist(s).SetSetting(cmdassist::joinLines(c.commands), c.space, c.kigou, c.kakutei, c.list,
                                            c.gakusyuu);
        },
        nullptr);
}
