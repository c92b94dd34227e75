#pragma once
// The dialog that edits the 48 user-defined commands and exchanges them with
// ".qmd" definition files.
#include <QString>
#include <vector>

#include "assist/UserDefine.h"
#include "core/insertion/DialogRoad.h"
#include "core/insertion/Writable.h"
#include "forms/UserDefineForms.h"

namespace settings {
class Store;
}

class TFormUserDefine : public TDialogForm {
    Q_OBJECT
public:
    explicit TFormUserDefine(QWidget* owner);
    FormUserDefineUi ui;
    // Folder the file dialogs open in.
    QString DefinitionDir;

    // The fields as slots (CP932, definitions with CR LF) and back.
    userdef::Slots SlotsFromFields() const;
    void SetFields(const userdef::Slots& slots);
    // The fields from the settings and back, as the settings keep them:
    // each title, and each definition with every line followed by CR LF.
    // The text goes as it is, so a character the document cannot take is
    // seen by the check rather than turned into "?" on the way in.
    void SetStoredFields(const settings::Store& store);
    void WriteStoredFields(const settings::Store& store) const;

    // Every title and definition of the 48 tabs, with the tab it is on.
    std::vector<writable::Field> WrittenFields() const;
    // Whether all of them can be written; otherwise says which characters
    // stand where, and nothing is written.  OK asks it, and so does Save.
    bool WholeValueWritable(const QString& caption, const QString& remedy);

    void FormShow();
    void sbUserDefExportClick();
    void sbUserDefImportClick();

protected:
    void showEvent(QShowEvent* event) override;
};
