// The colour settings dialog: table editing, class colours, colour files.
#include "core/colour/ColorSettings.h"
#include "forms/ColorStructForms.h"

#include "core/exchange/ExchangeReasons.h"
#include "core/insertion/Writable.h"
#include "platform/Ask.h"
#include "platform/BgrColor.h"
#include "platform/Help.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The filter shared by the export and import file dialogs.
const QString kFilter = QStringLiteral("Quillmarkカラー構文設定ファイル(*.Qmc) (*.qmc)");
const QString kSaveCaption = QStringLiteral("カラー構文設定Save");
const QString kLoadCaption = QStringLiteral("カラー構文設定Load");
// The remedy text handed to NamesWritable when OK finds a row name that cannot be stored.
const QString kOkRemedy = QStringLiteral("その命令を削除してから、もう一度 OK を押して下さい。");

}  // namespace

// A null panel is ignored. The colour goes through bgrColor before painting. autoFillBackground
// makes the widget actually fill with its Window colour, which a child widget does not do by
// default.
void paintColorPanel(QWidget* panel, unsigned color)
{
    if (!panel) return;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, bgrColor(color));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

// Replaces the extension only when the last dot lies after the last '/', so a dot in a folder name
// is kept: "a.d/b" becomes "a.d/b.qmc", and "a/b.txt" becomes "a/b.qmc".
QString changeFileExt(const QString& path, const QString& extension)
{
    const int slash = path.lastIndexOf('/');
    const int dot = path.lastIndexOf('.');
    return (dot > slash ? path.left(dot) : path) + extension;
}

// ---- row dialog ----

TFormColorSet::TFormColorSet(QWidget* parent)
    : QDialog(parent), layout_(std::make_unique<FormColorSetUi>()), ui(*layout_)
{
    // setupUi creates the widgets, so it has to run before any connection to them.
    ui.setupUi(this);
    ask::onClick(ui.OkButton, this, [this] { accept(); });
    ask::onClick(ui.CancelButton, this, [this] { reject(); });
    ask::onClick(ui.BtnColChange, this, [this] { BtnColChangeClick(); });
}

TFormColorSet::~TFormColorSet() = default;

void TFormColorSet::SetColor(unsigned color)
{
    // Color is the value the caller reads after the dialog closes. Keeping it in step with the
    // panel here means the panel always shows the value that will be taken.
    Color = color;
    paintColorPanel(ui.CPanel2, color);
}

void TFormColorSet::BtnColChangeClick()
{
    // Cancelling leaves both Color and the panel as they were.
    const ask::ColorAnswer answer = ask::colorDialog(Color, this);
    if (answer.accepted) SetColor(answer.color);
}

// ---- settings dialog ----

TFormColorStruct::TFormColorStruct(QWidget* parent)
    : QDialog(parent), layout_(std::make_unique<FormColorStructUi>()), ui(*layout_)
{
    ui.setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Connects a button to a member handler through a pointer-to-member, which keeps each handler
    // line below short.
    auto on = [this](QPushButton* b, void (TFormColorStruct::*handler)()) {
        ask::onClick(b, this, [this, handler] { (this->*handler)(); });
    };
    ask::onClick(ui.OkButton, this, [this] {
        // OK closes the dialog only when every row name passes NamesWritable. Otherwise the dialog
        // stays open, so the offending command can be deleted.
        if (NamesWritable(windowTitle(), kOkRemedy)) accept();
    });
    ask::onClick(ui.CancelButton, this, [this] { reject(); });
    ask::onClick(ui.HelpButton, this, [this] { help::showContext(HelpContext); });
    // fillList blocks this signal while it rebuilds the list, and then updates the colour panel
    // itself.
    connect(ui.ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    ask::onSignal(ui.ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BtnChangeClick(); });
    on(ui.BtnAdd, &TFormColorStruct::BtnAddClick);
    on(ui.BtnChange, &TFormColorStruct::BtnChangeClick);
    on(ui.BtnDelete, &TFormColorStruct::BtnDeleteClick);
    on(ui.BtnExport, &TFormColorStruct::BtnExportClick);
    on(ui.BtnImport, &TFormColorStruct::BtnImportClick);
    on(ui.BtnRemCChange, &TFormColorStruct::BtnRemCChangeClick);
    on(ui.BtnFontColor, &TFormColorStruct::BtnFontColorClick);
    on(ui.BtnBackColor, &TFormColorStruct::BtnBackColorClick);
    on(ui.BtnDoller, &TFormColorStruct::BtnDollerClick);
    on(ui.BtnAnd, &TFormColorStruct::BtnAndClick);
    on(ui.BtnZenkaku, &TFormColorStruct::BtnZenkakuClick);
    on(ui.BitBtn1, &TFormColorStruct::BitBtn1Click);
    // The check boxes keep the dialog's flags, however they are changed.
    auto flag = [this](QCheckBox* box, bool ColorClassSettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) { Data.classes.*field = on; });
    };
    flag(ui.cbDollerItalic, &ColorClassSettings::DollerItalic);
    flag(ui.cbAndItalic, &ColorClassSettings::AndItalic);
    flag(ui.cbZen, &ColorClassSettings::ZenOn);
    flag(ui.cbRemItalic, &ColorClassSettings::RemItalic);
}

TFormColorStruct::~TFormColorStruct() = default;

void TFormColorStruct::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormColorStruct::SetFlagBoxes()
{
    const ColorClassSettings c = Data.classes;  // a copy: each toggle writes back
    ui.cbDollerItalic->setChecked(c.DollerItalic);
    ui.cbAndItalic->setChecked(c.AndItalic);
    ui.cbZen->setChecked(c.ZenOn);
    ui.cbRemItalic->setChecked(c.RemItalic);
}

void TFormColorStruct::fillList(int select)
{
    // Without this, clearing the list and reselecting a row would emit currentRowChanged at each
    // step.
    ui.ListBox1->blockSignals(true);
    ui.ListBox1->clear();
    for (const ColorCommandRow& r : Data.rows) ui.ListBox1->addItem(r.name);
    // The selection is clamped to the rows: after deleting the third and last of three rows,
    // select 2 becomes 1. With no rows, nothing is selected.
    ui.ListBox1->setCurrentRow(Data.rows.empty() ? -1 : std::clamp(select, 0, int(Data.rows.size()) - 1));
    ui.ListBox1->blockSignals(false);
    showSelectedColor();
}

void TFormColorStruct::showSelectedColor()
{
    const int i = ui.ListBox1->currentRow();
    // Nothing is painted when no row is selected, so CPanel keeps its last colour.
    if (i >= 0 && i < int(Data.rows.size())) paintColorPanel(ui.CPanel, Data.rows[size_t(i)].color);
}

void TFormColorStruct::paintPanels()
{
    const ColorClassSettings& c = Data.classes;
    paintColorPanel(ui.PanelFontColor, Data.FontColor);
    paintColorPanel(ui.PanelBackColor, Data.BackColor);
    paintColorPanel(ui.PanelRemColor, c.RemColor);
    paintColorPanel(ui.PanelDollerColor, c.DollerColor);
    paintColorPanel(ui.PanelAndColor, c.AndColor);
    paintColorPanel(ui.PanelZenColor, c.ZenColor);
    paintColorPanel(ui.PanelGenTeXColor, c.GenTeXColor);
}

// True when writable::fieldsWritableOrWarn accepts the names of all rows. The caption and remedy
// are handed to it for its message.
bool TFormColorStruct::NamesWritable(const QString& caption, const QString& remedy) const
{
    QStringList names;
    for (const auto& row : Data.rows) names << row.name;
    return writable::fieldsWritableOrWarn(writable::commandFields(names), caption, remedy);
}

// Runs on every show, so the widgets reflect whatever Data the caller set before showing. The
// first row is selected.
void TFormColorStruct::FormShow()
{
    fillList(0);
    paintPanels();
    SetFlagBoxes();
}

void TFormColorStruct::ListBox1Click() { showSelectedColor(); }

// Adds a row through the row dialog, which opens with "\" already typed and the cursor after it.
// The row limit is checked before the dialog opens, and the name after it closes. A refused name
// is reported and discarded, so the user has to open the dialog again. A new row goes to the end
// of the table and is selected.
void TFormColorStruct::BtnAddClick()
{
    const QString caption = QStringLiteral("追加");
    if (int(Data.rows.size()) >= kMaxColorCommands) {
        ask::messageBox(QStringLiteral("カラー構文では、２０４８個以上命令を設定できません。"), caption, MB_ICONERROR);
        return;
    }
    TFormColorSet set(this);
    set.ui.Edit1->setText(QStringLiteral("\\"));
    set.ui.Edit1->setCursorPosition(1);
    set.SetColor(0);
    if (ask::execModal(set) != mrOk) return;
    const QString name = set.ui.Edit1->text();
    const QString refusal = colorfile::refuseNewName(Data.rows, name);
    if (!refusal.isEmpty()) {
        ask::messageBox(refusal, caption, MB_ICONERROR);
        return;
    }
    Data.rows.push_back(
        {name, set.Color, set.ui.cbBold->isChecked(), set.ui.cbItalic->isChecked(), set.ui.cbAst->isChecked()});
    fillList(int(Data.rows.size()) - 1);
}

// The name is read-only here, so a change cannot produce a duplicate or refused name. Only the
// colour and flags change, and only when the user presses OK.
void TFormColorStruct::BtnChangeClick()
{
    const int i = ui.ListBox1->currentRow();
    if (i < 0 || i >= int(Data.rows.size())) return;
    ColorCommandRow& row = Data.rows[size_t(i)];
    TFormColorSet set(this);
    set.ui.Edit1->setText(row.name);
    set.ui.Edit1->setReadOnly(true);
    set.ui.LabelCom->setText(QStringLiteral("カラー構文用命令（変更できません）(&C):"));
    set.ui.cbAst->setChecked(row.ast);
    set.ui.cbBold->setChecked(row.bold);
    set.ui.cbItalic->setChecked(row.italic);
    set.SetColor(row.color);
    if (ask::execModal(set) != mrOk) return;
    row.color = set.Color;
    row.ast = set.ui.cbAst->isChecked();
    row.bold = set.ui.cbBold->isChecked();
    row.italic = set.ui.cbItalic->isChecked();
    fillList(i);
}

// After the row is erased, the row that moved into its place is selected, or the new last row when
// there is none.
void TFormColorStruct::BtnDeleteClick()
{
    const int i = ui.ListBox1->currentRow();
    if (i < 0 || i >= int(Data.rows.size())) return;
    if (ask::messageBox(Data.rows[size_t(i)].name + QStringLiteral("\r\nこの命令を削除しますか。"),
                        QStringLiteral("削除"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    Data.rows.erase(Data.rows.begin() + i);
    fillList(i);
}

// The colour and its panel change only when the colour dialog is accepted.
void TFormColorStruct::chooseColor(QWidget* panel, unsigned& color)
{
    const ask::ColorAnswer answer = ask::colorDialog(color, this);
    if (!answer.accepted) return;
    color = answer.color;
    paintColorPanel(panel, color);
}

void TFormColorStruct::BtnRemCChangeClick() { chooseColor(ui.PanelRemColor, Data.classes.RemColor); }
void TFormColorStruct::BtnFontColorClick() { chooseColor(ui.PanelFontColor, Data.FontColor); }
void TFormColorStruct::BtnBackColorClick() { chooseColor(ui.PanelBackColor, Data.BackColor); }
void TFormColorStruct::BtnDollerClick() { chooseColor(ui.PanelDollerColor, Data.classes.DollerColor); }
void TFormColorStruct::BtnAndClick() { chooseColor(ui.PanelAndColor, Data.classes.AndColor); }
void TFormColorStruct::BtnZenkakuClick() { chooseColor(ui.PanelZenColor, Data.classes.ZenColor); }
void TFormColorStruct::BitBtn1Click() { chooseColor(ui.PanelGenTeXColor, Data.classes.GenTeXColor); }

// The folder that both file dialogs open in.
QString TFormColorStruct::colorFolder() const { return ProgramDir + QStringLiteral("/QuillColor"); }

// Names are checked before the file dialog opens, so the user is not asked for a path when the
// table cannot be written anyway.
void TFormColorStruct::BtnExportClick()
{
    if (!NamesWritable(kSaveCaption, QStringLiteral("その命令を削除してから、もう一度保存して下さい。"))) return;
    ask::FileRequest request;
    request.save = true;
    request.caption = kSaveCaption;
    request.directory = colorFolder();
    request.filters = {kFilter};
    const ask::FileAnswer answer = ask::fileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return;
    const QString path = changeFileExt(answer.fileName, QStringLiteral(".qmc"));
    // The extension is replaced after the dialog closes, so the path written may differ from the
    // one chosen there. Whether it already exists is therefore asked here.
    if (QFileInfo::exists(path) &&
        ask::messageBox(QStringLiteral("同名のファイルが存在します。\r\n上書き保存しますか。"), kSaveCaption,
                        MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    if (!colorfile::saveFile(path, Data)) {
        ask::errorMessage(path + QStringLiteral("\r\nこのファイルに保存できませんでした。"));
        return;
    }
    ask::messageBox(QStringLiteral("保存完了！"), kSaveCaption, MB_ICONINFORMATION);
}

// A missing file gets its own message before any reading. loadFileBytes gets the bytes, then read
// parses them into Data. Every failure returns before the widgets are refreshed.
void TFormColorStruct::BtnImportClick()
{
    const QString caption = QStringLiteral("カラー構文");
    ask::FileRequest request;
    request.caption = kLoadCaption;
    request.directory = colorFolder();
    request.filters = {kFilter};
    const ask::FileAnswer answer = ask::fileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return;
    QString path = answer.fileName;
    if (answer.filterIndex == 1) path = changeFileExt(path, QStringLiteral(".qmc"));
    std::string bytes;
    if (!QFileInfo::exists(path)) {
        ask::messageBox(path + QStringLiteral("\r\nこのファイルが存在しませんので、読み込みできませんでした。"),
                        caption, MB_ICONERROR);
        return;
    }
    colorfile::ReadResult result = colorfile::loadFileBytes(path, bytes);
    // read runs only when loading succeeded, and its result replaces the Ok from loadFileBytes.
    if (result.status == colorfile::ReadStatus::Ok) result = colorfile::read(bytes, Data);
    switch (result.status) {
        case colorfile::ReadStatus::NotQuillmark:
            ask::messageBox(QStringLiteral("このファイルはQuillmarkのファイルではありません"), caption, MB_ICONERROR);
            return;
        case colorfile::ReadStatus::NotColorFile:
            ask::messageBox(QStringLiteral("このファイルはカラー構文設定ファイルではありません。"), caption,
                            MB_ICONERROR);
            return;
        case colorfile::ReadStatus::UnsupportedVersion:
            ask::messageBox(QStringLiteral("このバージョンのカラー構文設定ファイルは読み込めません。"), caption,
                            MB_ICONERROR);
            return;
        case colorfile::ReadStatus::TooManyRows:
            ask::messageBox(QStringLiteral("カラー構文では、２０４８個以上命令を設定できません。"), caption,
                            MB_ICONERROR);
            return;
        case colorfile::ReadStatus::BadRow: ask::messageBox(result.error, caption, MB_ICONERROR); return;
        // Malformed is reported through exchange::notRead, together with the line and reason that
        // read gave.
        case colorfile::ReadStatus::Malformed: ask::errorMessage(exchange::notRead(path, result.error)); return;
        case colorfile::ReadStatus::TooLarge:
            ask::messageBox(path + QStringLiteral("\r\nこのファイルは大きすぎるため、読み込みできませんでした。"),
                            caption, MB_ICONERROR);
            return;
        case colorfile::ReadStatus::Unreadable:
            // It is there but cannot be read: say so, not that it is missing.
            ask::messageBox(path + QStringLiteral("\r\nこのファイルを読み込めませんでした。\r\n") + result.error,
                            caption, MB_ICONERROR);
            return;
        case colorfile::ReadStatus::Ok: break;
    }
    // For a file older than version 2, the user is told that the "$", "&" and full-width blank
    // settings were left as they were.
    if (result.version < 2)
        ask::messageBox(
            QStringLiteral(
                "カラー構文設定ファイルのバージョンが古いので、\r\n＄、＆、全角空白の設定は変更されません。"),
            kLoadCaption, MB_ICONINFORMATION);
    // The widgets are refreshed from the new Data. The toggles caused by SetFlagBoxes write the
    // same values back.
    SetFlagBoxes();
    fillList(0);
    paintPanels();
    ask::messageBox(QStringLiteral("ロード完了！"), kLoadCaption, MB_ICONINFORMATION);
}
