/*
 * Dialogs of the TeX settings: the settings form, which shows and stores each program's file and
 * options, the automatic setup and the wizard that fill it, and prompts for a program file. The
 * form walks tex::kProgramRows, whose member pointers name each row's line edits and its fields in
 * TeXSettings, so ShowValues and Values mirror each other. The form loads stored settings when
 * shown and writes them once when closed with OK. The automatic setup and the wizard only fill
 * fields, probe the PostScript and PDF viewers, and may close the form with OK.
 */
#include "tex/Init.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/insertion/DialogRoad.h"
#include "core/session/Session.h"
#include "platform/Ask.h"
#include "platform/Help.h"
#include "platform/Scope.h"
#include "core/settings/Keys.h"

namespace {

// Default for the replaceable fileExists check that the form and the first prompt hold.
bool realFileExists(const QString& path) { return QFileInfo::exists(path); }

// The field pair of a program's page.
QLineEdit* fileField(FormInitUi& ui, const tex::ProgramRow& row) { return ui.*row.page.file; }
// row.page holds member pointers into FormInitUi, so one row table reaches every program page's
// fields.
QLineEdit* optionField(FormInitUi& ui, const tex::ProgramRow& row) { return ui.*row.page.option; }

// Executables on Linux carry no extension, so the filters go by name.
const QStringList kProgramFilters = {"実行可能ファイル (*)", "シェルスクリプト (*.sh)", "全てのファイル (*)"};

// Each dialog is placed as it shows, once what its caller filled in (the
// prompt's and the wizard page's texts) has given it its size.
void centreOnOwner(QDialog& dialog)
{
    // A dialog with no owner is left where it is.
    if (QWidget* owner = dialog.parentWidget()) road::centreOver(dialog, *owner);
}

void centreOnOwnersScreen(QDialog& dialog)
{
    // Without a parent the dialog is centred on the screen it is on itself.
    road::centreOnScreen(dialog, dialog.parentWidget() ? *dialog.parentWidget() : dialog);
}

}  // namespace

// ---- TFormAutoSetting ----

TFormAutoSetting::TFormAutoSetting(QWidget* owner) : QDialog(owner)
{
    ui.setupUi(this);
    // HelpContext is read at click time, so callers may set it after construction.
    ask::onClick(ui.HelpButton, this, [this] { help::showContext(HelpContext); });
}

void TFormAutoSetting::showEvent(QShowEvent* event)
{
    // Spontaneous show events, such as a restore from the window system, do not move the dialog
    // again.
    if (!event->spontaneous()) centreOnOwner(*this);
    QDialog::showEvent(event);
}

// ---- TFormFileSitei ----

TFormFileSitei::TFormFileSitei(QWidget* owner) : QDialog(owner), fileExists(realFileExists)
{
    ui.setupUi(this);
    ask::onClick(ui.SpeedButton1, this, [this] {
        ask::FileRequest request;
        request.filters = {"実行ファイル (*)"};
        ask::FileAnswer answer = ask::fileDialog(request);
        if (answer.accepted) ui.Edit1->setText(answer.fileName);
    });
}

void TFormFileSitei::showEvent(QShowEvent* event)
{
    // The texts come from MissingPath at show time, so MissingPath must be set before the prompt
    // is shown.
    ExpectedName = expectedNameOf(MissingPath);
    ui.Label1->setText("ファイル " + MissingPath + " が存在しません。");
    ui.Label2->setText("ファイル " + shownProgramName(ExpectedName) + " をフルパスで指定してください。");
    if (!event->spontaneous()) centreOnOwnersScreen(*this);
    QDialog::showEvent(event);
}

void TFormFileSitei::accept()
{
    // An empty answer from fileSiteiError means the entry is acceptable; otherwise the prompt
    // stays open with the field cleared for another try.
    QString error = fileSiteiError(ui.Edit1->text(), ExpectedName, fileExists);
    if (!error.isEmpty()) {
        ask::messageBox(error, "エラー", MB_OK | MB_ICONERROR);
        ui.Edit1->clear();
        return;
    }
    QDialog::accept();
}

// ---- TFormFileSitei2 ----

TFormFileSitei2::TFormFileSitei2(QWidget* owner) : QDialog(owner)
{
    ui.setupUi(this);
    ask::onClick(ui.SpeedButton1, this, [this] {
        ask::FileRequest request;
        request.filters = kProgramFilters;
        ask::FileAnswer answer = ask::fileDialog(request);
        if (answer.accepted) ui.Edit1->setText(answer.fileName);
    });
}

void TFormFileSitei2::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) centreOnOwnersScreen(*this);
    QDialog::showEvent(event);
}

// ---- TFormInit ----

TFormInit::TFormInit(QWidget* owner) : QDialog(owner), fileExists(realFileExists)
{
    ui.setupUi(this, tex::programPages());
    ask::onClick(ui.BitBtn4, this, [this] { BitBtn4Click(); });
    ask::onClick(ui.BitBtnSettingWizard, this, [this] { BitBtnSettingWizardClick(); });
    ask::onClick(ui.HelpButton, this, [this] { help::showContext(HelpContext); });
    for (const tex::ProgramRow& row : tex::kProgramRows) {
        QLineEdit* field = fileField(ui, row);
        // Each lambda captures its own row's field, so a browse button fills only its page.
        ask::onClick(ui.*row.page.browse, this, [this, field] { browseInto(field); });
    }
}

void TFormInit::ShowValues(const TeXSettings& values, bool setupFilledOnly)
{
    for (const tex::ProgramRow& row : tex::kProgramRows) {
        // With setupFilledOnly, rows the automatic setup does not fill keep what the form already
        // shows.
        if (setupFilledOnly && !row.setupFills) continue;
        fileField(ui, row)->setText(values.*row.file);
        optionField(ui, row)->setText(values.*row.option);
    }
    ui.rgDVIExe.SetItemIndex(values.DviDde);
}

TeXSettings TFormInit::Values()
{
    TeXSettings values;
    for (const tex::ProgramRow& row : tex::kProgramRows) {
        values.*row.file = fileField(ui, row)->text();
        values.*row.option = optionField(ui, row)->text();
    }
    values.DviDde = ui.rgDVIExe.ItemIndex();
    return values;
}

void TFormInit::browseInto(QLineEdit* field)
{
    ask::FileRequest request;
    request.filters = kProgramFilters;
    // The file dialog starts from the file the field currently names.
    request.fileName = field->text();
    ask::FileAnswer answer = ask::fileDialog(request);
    if (answer.accepted) field->setText(answer.fileName);
}

void TFormInit::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Centred on the main window, which owns it.
        if (QWidget* owner = parentWidget()) road::centreOver(*this, *owner->window());
    }
    QDialog::showEvent(event);
    // Stored values are loaded only on a non-spontaneous show, so a restore from minimised keeps
    // unsaved edits.
    if (!event->spontaneous()) FormShow();
}

void TFormInit::FormShow()
{
    // Cleared on each showing so that this showing can store once.
    stored_ = false;
    ShowValues(readTeXSettings(settings::Store(RegKey)), false);
}

void TFormInit::FormClose(int modalResult)
{
    // Only OK stores; stored_ keeps a second done() in the same showing from writing again.
    if (modalResult != mrOk || stored_) return;
    stored_ = true;
    settings::Batch batch;
    writeTeXSettings(settings::Store(RegKey), Values());
    batch.commit();
}

void TFormInit::done(int result)
{
    FormClose(result);
    QDialog::done(result);
}

void TFormInit::runViewerProbes()
{
    ProbeResult ps = detectPSViewer(fileExists);
    ui.EditPSViewer->setText(ps.file);
    ui.EditPSViewerOption->setText(ps.option);
    ProbeResult pdf = detectPDFReader(fileExists);
    ui.EditPDFReader->setText(pdf.file);
    ui.EditPDFReaderOption->setText(pdf.option);
    // The fields still take what the probe returned when the preferred reader is missing.
    if (!pdf.preferredFound) ask::messageBox(QString::fromUtf8(kNoPreferredPdfReader), "Warning", MB_OK);
}

void TFormInit::BitBtn4Click()
{
    TeXSettings v;
    {
        // The scope closes the automatic-setting dialog before the probes and prompts run.
        TFormAutoSetting setting(this);
        if (ask::execModal(setting) != mrOk) return;
        v = autoSetupValues(setting.ui.RadioGroup1.ItemIndex(), setting.ui.EditDrive->text());
    }
    runViewerProbes();

    bool failed = false;
    for (const tex::ProgramRow& row : tex::kProgramRows) {
        QString& file = v.*row.file;
        // Rows not asked about, or whose file exists, are skipped; cancelling any prompt ends the
        // loop as failed.
        if (!row.setupAsks || fileExists(file)) continue;
        QApplication::beep();
        TFormFileSitei prompt(this);
        prompt.fileExists = fileExists;
        prompt.MissingPath = file;
        if (ask::execModal(prompt) == mrOk) {
            // The prompt's accept has already checked this file.
            file = prompt.ui.Edit1->text();
        } else {
            failed = true;
            break;
        }
    }
    if (!failed) {
        ShowValues(v, true);
        // TeXBAT is written here at once, apart from the store made on closing.
        settings::Store(RegKey).write(key::TeXBAT, 1);
        ask::messageBox("Quillmarkの初期設定が完了しました。", "確認", MB_OK | MB_ICONINFORMATION);
    } else {
        ask::messageBox(QString::fromUtf8(kSetupFailed), "自動初期設定エラー", MB_OK | MB_ICONERROR);
    }
    // The form closes with OK on failure too; since ShowValues was then skipped, FormClose stores
    // the fields as they were before the setup.
    done(mrOk);
}

void TFormInit::BitBtnSettingWizardClick()
{
    bool completed = true;
    {
        // One page is reused for every row that has a wizard request.
        TFormFileSitei2 page(this);
        for (const tex::ProgramRow& row : tex::kProgramRows) {
            if (!row.wizardRequest) continue;
            page.ui.Label1->setText(QString::fromUtf8(row.wizardRequest));
            page.ui.Label2->setText(QString::fromUtf8(row.wizardExample));
            page.ui.Edit1->setText(fileField(ui, row)->text());
            page.ui.Edit2->setText(optionField(ui, row)->text());
            // Cancelling keeps the answers already given for earlier rows in the form's fields.
            if (ask::execModal(page) != mrOk) {
                completed = false;
                break;
            }
            fileField(ui, row)->setText(page.ui.Edit1->text());
            optionField(ui, row)->setText(page.ui.Edit2->text());
        }
    }
    // The probes run even after a cancel and overwrite the viewer fields.
    runViewerProbes();
    // After a cancel the form stays open for editing.
    if (completed) {
        ask::messageBox("TeXやDVIドライバ、MakeIndex等の設定が終了しました。", "確認", MB_OK | MB_ICONINFORMATION);
        done(mrOk);
    }
}

// ---- the menu command ----

void tex::MenuOptionInitClick(Session& s)
{
    scope::CurrentFolder folder;
    TFormInit form(s.mainWindow);
    form.HelpContext = s.HelpContextOf("MenuOptionInit");
    form.SetRegKey(s.RegKey);
    // Changed settings mean the next run does not skip TeX as for a processed document.
    if (ask::execModal(form) == mrOk) s.TeXProcessed = false;
}
