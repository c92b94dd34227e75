// Heading, label and line navigation.
#include "core/navigation/Navigation.h"
#include "forms/NavigationForms.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>
#include <QValidator>

#include "core/session/Session.h"
#include "core/commands/ResidentForms.h"
#include "forms/UpDown.h"
#include "platform/Ask.h"
#include "platform/Cp932.h"
#include "platform/Help.h"

// These globals are set by the resident-form factories or by the menu handlers below. Each
// destructor clears its global only while it still points at the form being destroyed.
TFormMidasiSearch* FormMidasiSearch = nullptr;
TFormLabelSearch* FormLabelSearch = nullptr;

TSearchListForm::TSearchListForm(Session* owner, const QString& caption, const QString& hint, int helpContext)
    : QDialog(owner ? owner->mainWindow : nullptr),
      layout_(std::make_unique<FormSearchListUi>()),
      ui(*layout_),
      HelpContext(helpContext),
      owner_(owner)
{
    // The list stays above the main window and is not modal, so the user can go on editing while
    // it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    ui.setupUi(this, caption, hint);
    ask::onSignal(ui.ListBox, &QListWidget::itemDoubleClicked, this, [this] { ListBoxDblClick(); });
    ask::onClick(ui.BitBtn1, this, [this] { close(); });
    ask::onClick(ui.HelpButton, this, [this] { help::showContext(HelpContext); });
}

TSearchListForm::~TSearchListForm() = default;

void TSearchListForm::ShowForm()
{
    // A form already on screen is only brought forward, with no rescan. The entries are rescanned
    // on the next show after a close, because closing clears them.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    FormShow();
    show();
}

void TSearchListForm::FormShow()
{
    ui.ListBox->clear();
    // The text is the editor's Shift-JIS bytes, so entry positions are byte offsets into it. Only
    // the captions are decoded for display.
    const std::string text = owner_->RichEdit->Text();
    // The flag starts true because the label form's Scan never sets it, so the label list never
    // shows the limit notice; only the heading scan can report a cut.
    bool complete = true;
    entries_ = Scan(text, complete);
    for (const navigation::NavEntry& e : entries_)
        ui.ListBox->addItem(cp932::decode(navigation::EntryCaption(text, e)));
    // The count shown is the number of entries kept, which is what the list holds.
    if (!complete)
        ui.LabelLimit->setText(
            QString::fromUtf8("見出しが多いため、最初の %1 個だけを表示しています。").arg(entries_.size()));
    ui.LabelLimit->setVisible(!complete);
    if (!entries_.empty()) ui.ListBox->setCurrentRow(0);
}

void TSearchListForm::FormClose()
{
    ui.ListBox->clear();
    entries_.clear();
}

void TSearchListForm::closeEvent(QCloseEvent* event)
{
    // Clearing on close releases the entries, and a later ShowForm finds the form hidden and scans
    // afresh.
    FormClose();
    QDialog::closeEvent(event);
}

void TSearchListForm::ListBoxDblClick()
{
    const int row = ui.ListBox->currentRow();
    // The row is -1 when nothing is selected, and entries_ is empty after a close, so either case
    // jumps nowhere.
    if (row < 0 || row >= int(entries_.size())) return;
    const navigation::NavEntry& e = entries_[row];
    TRichEdit* editor = owner_->RichEdit;
    // The caret goes to the entry before the scroll, because ScrollCaretLineToTop reads SelStart.
    // The selection that follows then highlights the whole command.
    editor->SetSelStart(e.position);
    owner_->ScrollCaretLineToTop();
    editor->Select(e.position, e.length);
}

TFormMidasiSearch::TFormMidasiSearch(Session* owner)
    : TSearchListForm(owner, QString::fromUtf8("見出し検索"),
                      QString::fromUtf8("　上の項目をダブルクリックすると、その見出しのポイントへジャンプします。"),
                      3060)
{
    setObjectName("FormMidasiSearch");
}
TFormMidasiSearch::~TFormMidasiSearch()
{
    if (FormMidasiSearch == this) FormMidasiSearch = nullptr;
}
std::vector<navigation::NavEntry> TFormMidasiSearch::Scan(const std::string& text, bool& complete) const
{
    return navigation::ScanHeadingList(text, &complete);
}

TFormLabelSearch::TFormLabelSearch(Session* owner)
    : TSearchListForm(owner, QString::fromUtf8("ラベル検索"),
                      QString::fromUtf8("　上の項目をダブルクリックすると、そのラベルのポイントへジャンプします。"),
                      3070)
{
    setObjectName("FormLabelSearch");
}
TFormLabelSearch::~TFormLabelSearch()
{
    if (FormLabelSearch == this) FormLabelSearch = nullptr;
}
std::vector<navigation::NavEntry> TFormLabelSearch::Scan(const std::string& text, bool&) const
{
    return navigation::FindLabels(text);
}

namespace {

// U+FF10..U+FF19 are the full-width digits. Subtracting 0xFF10 gives the digit's value, so U+FF15
// becomes '5'.
bool isFullWidthDigit(QChar c) { return c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19; }

// Takes every digit typed, full-width ones (as an input method gives them)
// turned into their half-width forms, and refuses only what is no digit.
// Nothing is bounded here: a number outside the document is told on OK
// instead of losing a digit as it is typed.
class LineNumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is rewritten in place, so "１２" becomes "12" and is Acceptable. Half-width and
    // ideographic spaces pass. Blanks alone are Intermediate, which keeps an empty box from being
    // acceptable.
    State validate(QString& input, int&) const override
    {
        for (QChar& c : input) {
            if (isFullWidthDigit(c)) c = QChar(u'0' + (c.unicode() - 0xFF10));
            if (!c.isDigit() && c != u' ' && c != QChar(0x3000)) return Invalid;
        }
        return input.trimmed().isEmpty() ? Intermediate : Acceptable;
    }
};

// Up and Down in the box step the number, as the arrows beside it do.
class StepKeys : public QObject {
public:
    StepKeys(TUpDown& upDown, QObject* parent) : QObject(parent), upDown_(upDown) {}
    // Returning true consumes Up and Down, so the line edit never sees them as cursor moves.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                upDown_.Step(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TUpDown& upDown_;
};

}  // namespace

std::optional<int> navigation::typedLine(const QString& text, int lineCount)
{
    // Full-width digits are mapped first, so the blanks trimmed next and the toInt below see only
    // half-width digits.
    QString digits;
    for (const QChar c : text)
        digits += isFullWidthDigit(c) ? QChar(u'0' + (c.unicode() - 0xFF10)) : c;
    digits = digits.trimmed();
    while (digits.endsWith(QChar(0x3000))) digits.chop(1);
    while (digits.startsWith(QChar(0x3000))) digits.remove(0, 1);
    // Nine digits always fit in an int, so toInt cannot overflow. Longer text, leading zeros
    // included, counts as out of range.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    bool ok = false;
    const int line = digits.toInt(&ok);
    // Blanks inside the digits make toInt fail. With lineCount 100, "１０１" gives 101 > 100 and "０"
    // gives 0 < 1, so both return none.
    if (!ok || line < 1 || line > lineCount) return std::nullopt;
    return line;
}

TFormLineJump::TFormLineJump(QWidget* owner) : QDialog(owner), layout_(std::make_unique<FormLineJumpUi>()), ui(*layout_)
{
    setObjectName("FormLineJump");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui.setupUi(this);
    // The validator and the key filter are parented to the edit, so they are deleted with it.
    ui.Edit1->setValidator(new LineNumberValidator(ui.Edit1));
    ui.Edit1->installEventFilter(new StepKeys(*ui.UpDown1, ui.Edit1));
    ask::onClick(ui.OkButton, this, [this] { OkClick(); });
    ask::onClick(ui.CancelButton, this, [this] { reject(); });
    ask::onClick(ui.HelpButton, this, [this] { help::showContext(HelpContext); });
}

TFormLineJump::~TFormLineJump() = default;

void TFormLineJump::SetLines(int lineCount, int line)
{
    // A document reporting 0 lines still gets the range 1..1, so the bound is never empty.
    lineCount_ = std::max(1, lineCount);
    // Max is set before the position, so the position is set against this document's bound.
    ui.UpDown1->Max = lineCount_;
    ui.UpDown1->SetPosition(line);
}

// Typed text that is empty or out of range falls back to the arrows' position.
int TFormLineJump::Line() const { return navigation::typedLine(ui.Edit1->text(), lineCount_).value_or(ui.UpDown1->Position()); }

void TFormLineJump::OkClick()
{
    // Only an in-range number closes the dialog. Anything else keeps it open with a message.
    if (navigation::typedLine(ui.Edit1->text(), lineCount_)) {
        accept();
        return;
    }
    ask::messageBox(QString::fromUtf8("行番号は 1 から %1 までの数で指定して下さい。").arg(lineCount_),
                    QString::fromUtf8("指定行に移動"), MB_OK | MB_ICONEXCLAMATION);
    ui.Edit1->setFocus();
    ui.Edit1->selectAll();
}

void TFormLineJump::showEvent(QShowEvent* event)
{
    // Focus and select-all come after the base showEvent, so typing replaces the number shown.
    QDialog::showEvent(event);
    ui.Edit1->setFocus();
    ui.Edit1->selectAll();
}

void Session::BuildSearchNavigationCommands()
{
    // A separator is added only when the menu already has items, so it never leads an empty menu.
    if (!MenuSearch->isEmpty()) MenuSearch->addSeparator();
    AddItem(
        MenuSearch, "MenuSearchMidasi", QString::fromUtf8("見出し検索(&M)..."), [this] { MenuSearchMidasiClick(); }, {},
        3060);
    AddItem(
        MenuSearch, "MenuSearchLabel", QString::fromUtf8("ラベル検索(&L)..."), [this] { MenuSearchLabelClick(); }, {},
        3070);
    AddItem(
        MenuSearch, "MenuSearchLineJump", QString::fromUtf8("指定行に移動(&G)..."),
        [this] { MenuSearchLineJumpClick(); }, {}, 3050);
    // Registered factories build the resident forms, owned by the session, and fill the globals.
    registerResidentForm(ResidentForm::LabelSearch,
                         [](Session& main) { FormLabelSearch = new TFormLabelSearch(&main); });
    registerResidentForm(ResidentForm::MidasiSearch,
                         [](Session& main) { FormMidasiSearch = new TFormMidasiSearch(&main); });
}

void Session::MenuSearchMidasiClick()
{
    if (Busy) return;
    // A window started without the resident forms (tests) makes its own.
    if (!FormMidasiSearch || FormMidasiSearch->parent() != mainWindow) FormMidasiSearch = new TFormMidasiSearch(this);
    // A nonzero help context of the menu item replaces the default given by the form's
    // constructor.
    if (const int context = HelpContextOf("MenuSearchMidasi")) FormMidasiSearch->HelpContext = context;
    FormMidasiSearch->ShowForm();
}

void Session::MenuSearchLabelClick()
{
    if (Busy) return;
    if (!FormLabelSearch || FormLabelSearch->parent() != mainWindow) FormLabelSearch = new TFormLabelSearch(this);
    if (const int context = HelpContextOf("MenuSearchLabel")) FormLabelSearch->HelpContext = context;
    FormLabelSearch->ShowForm();
}

void Session::MenuSearchLineJumpClick()
{
    if (Busy) return;
    // The dialog lives on the stack and is destroyed when the handler returns.
    TFormLineJump dialog(mainWindow);
    if (const int context = HelpContextOf("MenuSearchLineJump")) dialog.HelpContext = context;
    dialog.SetLines(RichEdit->LineCount(), LastJumpLine);
    if (ask::execModal(dialog) == mrOk) {
        const int line = dialog.Line();
        int start = RichEdit->LineIndex(line - 1);
        // Past the last line the caret goes to the last line's start.
        if (start < 0) start = RichEdit->LineIndex(RichEdit->LineCount() - 1);
        // When even the last line has no index, the caret stays where it was.
        if (start >= 0) {
            RichEdit->SetSelStart(start);
            RichEdit->ScrollCaret();
        }
    }
    // This also runs on Cancel, so the next dialog opens at the number last shown there.
    LastJumpLine = dialog.Line();
}
