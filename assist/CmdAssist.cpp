// The command-assist pop-up: what its keys, list and options do, and how the
// main window opens it on a typed backslash and inserts what it returns.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>

#include "assist/Assist.h"
#include "assist/CommandList.h"
#include "core/commands/ResidentForms.h"
#include "core/insertion/Writable.h"
#include "core/session/Session.h"
#include "assist/CmdAssistForms.h"
#include "platform/Cp932.h"
#include "platform/Registry.h"

namespace {

// The key codes the pop-up's rules name; other keys are only typed.
int keyCode(int qtKey)
{
    // Maps the Qt keys that MemoCmdKeyDown has rules for onto the key codes those rules test.
    // Space becomes its own character code, and both Return and keypad Enter become VK_RETURN. Any
    // other key gives 0, and HandleMemoKey then skips the key-down step for it.
    switch (qtKey) {
        case Qt::Key_Space: return ' ';
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Down: return VK_DOWN;
        default: return 0;
    }
}

// Builds the shift-state bit set that MemoCmdKeyDown tests; Ctrl+Shift, for example, gives ssShift
// | ssCtrl. Modifiers other than Shift, Alt and Ctrl are dropped.
int shiftOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

}  // namespace

// ---- the pop-up ----

TFormCmdAssist::~TFormCmdAssist() = default;

void TFormCmdAssist::FormCreate(unsigned long rootKey, const QString& regKey)
{
    // items_ is filled before fillList copies it into lbCmd, so the searches over items_ and the
    // rows shown stay index for index the same.
    const cmdassist::Settings s = cmdassist::readSettings(rootKey, regKey);
    items_ = s.commands;
    fillList();
    Space = s.space;
    Kigou = s.kigou;
    Kakutei = s.kakutei;
    List = s.list;
    Gakusyuu = s.gakusyuu;
    // Watching the owner lets eventFilter end the pop-up when the main window closes, hides or is
    // deactivated.
    if (QWidget* owner = parentWidget()) owner->installEventFilter(this);
    // Leaving the active state ends an open pop-up through Dismiss, which reports a cancel result
    // through the stored callback.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) Dismiss();
    });
}

// Applies the settings dialog's choices to the live pop-up; the list arrives as one string and is
// split into lines before it replaces both items_ and the rows.
void TFormCmdAssist::SetSetting(const QString& commandList, int space, int kigou, int kakutei, int list, bool gakusyuu)
{
    items_ = cmdassist::splitLines(commandList);
    fillList();
    Space = space;
    Kigou = kigou;
    Kakutei = kakutei;
    List = list;
    Gakusyuu = gakusyuu;
}

void TFormCmdAssist::fillList()
{
    // Clearing the widget also drops its selection and current row, so callers reselect
    // afterwards.
    lbCmd->clear();
    lbCmd->addItems(items_);
}

int TFormCmdAssist::ItemIndex() const
{
    // A current row whose selection has been cleared counts as no selection (-1). SetItemIndex(-1)
    // leaves exactly that state.
    const QListWidgetItem* current = lbCmd->currentItem();
    return current && current->isSelected() ? lbCmd->currentRow() : -1;
}

void TFormCmdAssist::SetItemIndex(int index)
{
    // Any index outside the rows, including -1 and count(), means "no selection": both the
    // selection and the current row are cleared.
    if (index < 0 || index >= lbCmd->count()) {
        lbCmd->clearSelection();
        lbCmd->setCurrentRow(-1);
        return;
    }
    lbCmd->setCurrentRow(index);
}

int TFormCmdAssist::TopIndex() const
{
    // Rows are of one height and scrolled by whole items, so the scroll
    // position is the index of the top row.
    return lbCmd->verticalScrollBar()->value();
}

void TFormCmdAssist::SetTopIndex(int index)
{
    // An index with no row gets a null item, so the list does not scroll.
    if (QListWidgetItem* item = lbCmd->item(index)) lbCmd->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TFormCmdAssist::setMemoText(const QString& text)
{
    // A text equal to the present one is no change.
    if (MemoCmd->text() != text) MemoCmd->setText(text);
}

// Only the result is set. Settle or finish hides the window later, so a handler running inside a
// key event never hides the pop-up under itself.
void TFormCmdAssist::Close() { ModalResult = mrCancel; }

void TFormCmdAssist::FormShow()
{
    // Clears each opening's leftover state. With List == 1 the opening shows no selected row, so a
    // row is only chosen once Space or an arrow key is pressed; otherwise row 0 starts selected.
    FirstMatch = -1;
    followHidden_ = false;
    SetItemIndex(List == 1 ? -1 : 0);
    SetTopIndex(0);
    // The line starts as a single backslash, the one that opened the pop-up, with the cursor after
    // it. This change already runs MemoCmdChange.
    setMemoText("\\");
    MemoCmd->setFocus(Qt::PopupFocusReason);
    MemoCmd->setCursorPosition(1);
}

void TFormCmdAssist::MemoCmdChange()
{
    // Updating is set while moveSelection writes a list entry into the line, so that text is not
    // searched again.
    if (Updating) return;
    const QString text = MemoCmd->text();
    // Deleting the opening backslash, which leaves the line empty, or typing a second backslash
    // closes the pop-up.
    if (text.isEmpty() || text == QLatin1String("\\\\")) {
        Close();
        return;
    }
    // The match's index and the text it was found for are kept; acceptSelected hands both to
    // learn.
    const int found = cmdassist::findString(items_, -1, text);
    FirstMatch = found;
    MatchedText = text;
    if (found < 0) {
        // No command begins with what was typed: none may stay highlighted,
        // or Enter would put that other command in place of the text.
        if (ItemIndex() >= 0) {
            followHidden_ = true;
            SetItemIndex(-1);
        }
        return;
    }
    // The selection only follows the match when a row was already selected, or had been hidden by
    // a text that matched nothing. Otherwise the list only scrolls. For a match at row 7 the top
    // row becomes 5, so two rows above the match stay in view. Matches at rows 0 to 2 leave the
    // scroll position alone.
    if (ItemIndex() >= 0 || followHidden_) SetItemIndex(found);
    followHidden_ = false;
    if (found - 2 > 0) SetTopIndex(found - 2);
}

void TFormCmdAssist::selectNear(int limit)
{
    // Selects the row cmdassist::prefixSearch returns for the typed text and the given limit,
    // scrolled as MemoCmdChange does. When it returns -1, nothing changes.
    const int found = cmdassist::prefixSearch(items_, MemoCmd->text(), limit);
    if (found < 0) return;
    SetItemIndex(found);
    if (found - 2 > 0) SetTopIndex(found - 2);
}

void TFormCmdAssist::moveSelection(int delta)
{
    const int count = int(items_.size());
    const int i = ItemIndex();
    // An empty list, or a move up from row 0 or from no selection (i is -1), does nothing. A move
    // down from no selection lands on row 0, since -1 + 1 is 0.
    if (count == 0 || (delta < 0 && i <= 0)) return;
    // Moving down stops at the last row: with 5 rows and row 4 selected, next stays 4.
    const int next = delta > 0 ? std::min(i + 1, count - 1) : i - 1;
    // Updating keeps the copied text from running MemoCmdChange's search, which could move the
    // selection again. The cursor then goes to the end of the copied command.
    Updating = true;
    SetItemIndex(next);
    setMemoText(items_[next]);
    MemoCmd->setCursorPosition(int(MemoCmd->text().size()));
    Updating = false;
}

void TFormCmdAssist::acceptSelected()
{
    const int i = ItemIndex();
    if (i < 0) return;
    // The command is copied out before learn gets items_, so the text inserted is the one chosen.
    const QString s = items_[i];
    if (Gakusyuu && cmdassist::learn(items_, i, FirstMatch, MatchedText))
        lbCmd->insertItem(FirstMatch, lbCmd->takeItem(i));
    setMemoText(s);
    ModalResult = mrOk;
}

void TFormCmdAssist::MemoCmdKeyDown(int& key, int shift)
{
    // Every case that is handled falls through to key = 0 at the end, which tells HandleMemoKey
    // the key was used up. The default case returns with key unchanged, so the line still gets
    // that key.
    const bool ctrl = shift & ssCtrl;
    const bool shifted = shift & ssShift;
    const int length = int(MemoCmd->text().size());
    switch (key) {
        case ' ':
            // Space == 1 adds a space and accepts what was typed. Otherwise Space moves the
            // selection down, or picks a near row when the list is scrolled and nothing is
            // selected, and Shift+Space moves up only from row 1 or below.
            if (Space == 1) {
                setMemoText(MemoCmd->text() + ' ');
                ModalResult = mrOk;
            } else if (!shifted) {
                if (TopIndex() != 0 && ItemIndex() < 0)
                    selectNear(length);
                else
                    moveSelection(+1);
            } else if (ItemIndex() > 0) {
                moveSelection(-1);
            }
            break;
        case VK_ESCAPE:
            // The line is emptied before the cancel result is set, so the text reported at the end
            // is empty.
            setMemoText(QString());
            Close();
            break;
        case VK_RETURN: {
            // With Kakutei 0, Enter inserts the selected command and Ctrl+Enter the typed text;
            // Kakutei 1 swaps the two. For example, Kakutei 0, a plain Enter and row 3 selected
            // give typed == false, so row 3 is accepted. With nothing selected, either key accepts
            // the typed text.
            const bool typed = Kakutei == 1 ? !ctrl : ctrl;
            if (typed || ItemIndex() < 0)
                ModalResult = mrOk;
            else
                acceptSelected();
            break;
        }
        case VK_DOWN:
            // With no row selected, Down looks for a near row using a limit one below the text's
            // length instead of stepping.
            if (ItemIndex() < 0)
                selectNear(length - 1);
            else
                moveSelection(+1);
            break;
        case VK_UP:
            // Up with no selection searches the same way Down does; with a selection it steps up
            // one row.
            if (ItemIndex() < 0)
                selectNear(length - 1);
            else
                moveSelection(-1);
            break;
        default: return;
    }
    key = 0;
}

void TFormCmdAssist::MemoCmdKeyPress(char& key)
{
    // A space never reaches the line as a typed character; its key-down rules already decided what
    // it does.
    if (key == ' ') {
        key = 0;
        return;
    }
    // With Kigou 0, a sign character ends the pop-up but is not swallowed. TCmdMemo types it into
    // the line first, and Settle then reports the text with the sign included.
    if (Kigou == 0 && cmdassist::isKigouChar(key)) ModalResult = mrOk;
}

void TFormCmdAssist::lbCmdClick(int index)
{
    // lbCmd->row gives -1 for an item that is not in the list, so that index is rejected.
    if (index < 0 || index >= items_.size()) return;
    // The text change also runs MemoCmdChange, which may select the first match instead of the
    // clicked row.
    setMemoText(items_[index]);
    MemoCmd->setFocus(Qt::PopupFocusReason);
    MemoCmd->setCursorPosition(int(MemoCmd->text().size()));
}

void TFormCmdAssist::lbCmdDblClick(int index)
{
    // Accepts the double-clicked command; the caller runs Settle to end the pop-up.
    if (index < 0 || index >= items_.size()) return;
    setMemoText(items_[index]);
    MemoCmd->setFocus(Qt::PopupFocusReason);
    ModalResult = mrOk;
}

bool TFormCmdAssist::HandleMemoKey(QKeyEvent* event)
{
    // Once the pop-up has ended, every key still delivered to the line is swallowed.
    if (!open_) return true;
    int key = keyCode(event->key());
    if (key) {
        MemoCmdKeyDown(key, shiftOf(event->modifiers()));
        if (key == 0) return true;
    }
    // Only printable ASCII typed without Ctrl or Alt goes through the key-press rules. For
    // example, Shift+1 types "!": keyCode gives 0, so the key-down step is skipped, and with Kigou
    // 0 the key press sets mrOk. The line still types it because c stays nonzero.
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        char c = char(text[0].unicode());
        MemoCmdKeyPress(c);
        if (c == 0) return true;
    }
    return false;
}

void TFormCmdAssist::Popup(const QPoint& topLeft, std::function<void(int, const QString&)> onClosed)
{
    // The callback is stored and ModalResult reset before the window shows, since FormShow's text
    // change can already set a result.
    if (open_) return;
    onClosed_ = std::move(onClosed);
    ModalResult = mrNone;
    open_ = true;
    move(topLeft);
    show();
    FormShow();
    // A handler of the opening itself (a list whose first item is "\\")
    // may already have closed it.
    Settle();
}

void TFormCmdAssist::Settle()
{
    // Acts only on a result that was set while the pop-up is open; mrNone means it is still in
    // use.
    if (open_ && ModalResult != mrNone) finish();
}

void TFormCmdAssist::Dismiss()
{
    // Dismiss sets the cancel result before finish, so finish reports mrCancel.
    if (!open_) return;
    Close();
    finish();
}

void TFormCmdAssist::finish()
{
    // finishing_ keeps a close event raised while finishing from running finish a second time.
    if (!open_ || finishing_) return;
    finishing_ = true;
    open_ = false;
    // The text is read before hide(), and an unset result is reported as cancel.
    const int result = ModalResult == mrNone ? mrCancel : ModalResult;
    const QString text = MemoCmd->text();
    hide();
    // The callback is moved out and open_ is already false, so a callback that calls Popup again
    // stores its own callback without this one overwriting it.
    auto report = std::move(onClosed_);
    onClosed_ = nullptr;
    finishing_ = false;
    // A main window being destroyed has no editor left to insert into.
    if (report && ownerAlive()) report(result, text);
}

bool TFormCmdAssist::ownerAlive() const
{
    // While the window's destructors run its dynamic type is no longer the
    // main window's.
    return parentWidget() && parentWidget()->inherits("TForm1");
}

void TFormCmdAssist::closeEvent(QCloseEvent* event)
{
    // Closed from outside (a click beside it): as Close, what the line holds
    // is still inserted.
    if (open_ && !finishing_) {
        if (ModalResult == mrNone) Close();
        finish();
    }
    // The base handler lets the window close as usual.
    QWidget::closeEvent(event);
}

bool TFormCmdAssist::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is always consumed, so the list's own double-click handling never runs. The
    // selected row wins over the row under the pointer; the pointer's row is used only when
    // nothing is selected.
    if (watched == lbCmd->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (!open_) return true;
        int i = ItemIndex();
        if (i < 0) i = lbCmd->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
        if (i >= 0) {
            lbCmdDblClick(i);
            Settle();
        }
        return true;
    }
    // Closing, hiding or deactivating the owner ends an open pop-up. ownerAlive excludes an owner
    // that is being destroyed.
    if (open_ && watched == parentWidget() && ownerAlive()) {
        switch (event->type()) {
            case QEvent::Close:
            case QEvent::Hide:
            case QEvent::WindowDeactivate: Dismiss(); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the session's side ----

namespace assist {

TFormCmdAssist& residentCmdAssist(Session& s)
{
    // FormCmdAssist is a QPointer and reads null once the pop-up is deleted. A pop-up parented to
    // a different main window is replaced by a new one for this session's window.
    if (!FormCmdAssist || FormCmdAssist->parentWidget() != s.mainWindow) {
        FormCmdAssist = new TFormCmdAssist(s.mainWindow);
        FormCmdAssist->FormCreate(HKEY_CURRENT_USER_ROOT, s.RegKey);
    }
    return *FormCmdAssist;
}

// Returns true when the backslash key is used up, either by opening the pop-up or because it is
// already open. The pop-up's line starts with that backslash, so the editor does not type it.
// false lets the editor type it as usual.
bool HandleBackslashKey(Session& s)
{
    TRichEdit* edit = s.RichEdit;
    if (!s.AutoCommand || !edit) return false;
    // A character coming through the input method is the method's; only a
    // plain key opens the pop-up.
    if (s.ImeComposing || edit->Composing()) return false;
    TFormCmdAssist& popup = residentCmdAssist(s);
    if (popup.IsOpen()) return true;
    // The pop-up is placed against the caret's top-left corner in screen coordinates. Without a
    // screen under that point, the main window's screen is used, and without either a fixed 1280
    // by 800 area is used.
    const QPoint anchor = edit->mapToGlobal(edit->CaretRect().topLeft());
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen && s.mainWindow) screen = s.mainWindow->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    // The callback does not read the result: whatever the line held is inserted, which after
    // Escape is empty.
    popup.Popup(cmdAssistPosition(anchor, popup.size(), area), [&s](int, const QString& text) {
        Session::Guard([&] {
            // The list comes from the settings or a list file.
            if (!writable::writableOrWarn(text, QStringLiteral("コマンド入力支援"),
                                          QStringLiteral("「コマンド入力支援設定」で命令を直して下さい。")))
                return;
            // The text is encoded to CP932 bytes before insertion. When cmdassist::caretStepsBack
            // says so, the caret is moved back one position after inserting.
            const std::string bytes = cp932::encode(text);
            s.InsertText(bytes);
            if (cmdassist::caretStepsBack(bytes)) s.RichEdit->SetSelStart(s.RichEdit->SelStart() - 1);
        });
    });
    return true;
}

void sbAutoCommandClick(Session& s)
{
    // Flips the option and sets both checkable actions, the toolbar button and the menu item, to
    // the new state.
    s.AutoCommand = !s.AutoCommand;
    if (QAction* button = s.Item("ToolButtonCommandAssist")) button->setChecked(s.AutoCommand);
    if (QAction* item = s.Item("MenuOptionAutoCommand")) item->setChecked(s.AutoCommand);
}

void MenuAutoClick(Session& s)
{
    // Runs each time the menu is about to show, so the checks reflect options that may have been
    // changed elsewhere.
    if (QAction* item = s.Item("MenuOptionAutoColor")) item->setChecked(s.AutoColor);
    if (QAction* item = s.Item("MenuOptionAutoCommand")) item->setChecked(s.AutoCommand);
}

void buildCmdAssistCommands(Session& s)
{
    // Installs the backslash hook and registers the pop-up so that it can be created as a resident
    // form.
    s.backslashKey = [&s] { return HandleBackslashKey(s); };
    registerResidentForm(ResidentForm::CmdAssist, [](Session& session) { residentCmdAssist(session); });

    QMenu* autoMenu = nullptr;
    // An existing "MenuAuto" submenu is reused; only when there is none, and an option menu
    // exists, is a new one built and attached.
    if (QAction* existing = s.Item("MenuAuto")) autoMenu = existing->menu();
    if (!autoMenu && s.MenuOption) {
        autoMenu = new QMenu("入力アシスト(&A)", s.MenuOption);
        autoMenu->setObjectName("MenuAuto");
        QAction* sub = s.AddItem(s.MenuOption, "MenuAuto", "入力アシスト(&A)", nullptr);
        sub->setMenu(autoMenu);
    }
    QAction* item = s.AddItem(
        autoMenu, "MenuOptionAutoCommand", "コマンド入力支援(&A)", [&s] { sbAutoCommandClick(s); },
        QKeySequence(Qt::Key_F7));
    item->setCheckable(true);
    item->setChecked(s.AutoCommand);
    if (autoMenu)
        QObject::connect(autoMenu, &QMenu::aboutToShow, autoMenu, [&s] { Session::Guard([&s] { MenuAutoClick(s); }); });

    QToolBar* bar = s.ToolBarFile;
    QAction* button = s.AddToolButton(
        bar, "ToolButtonCommandAssist", "コマンド入力支援機能のオン／オフを設定します  F7", "コマンド入力支援",
        [&s] { sbAutoCommandClick(s); }, true);
    button->setChecked(s.AutoCommand);
    // Beside the colour-syntax switch, the other on/off button of the bar.
    if (QAction* colour = s.Item("ToolButtonColorStructure"); colour && bar) {
        const QList<QAction*> actions = bar->actions();
        const qsizetype at = actions.indexOf(colour);
        // The button is moved only when it is not already next to the colour button. With actions
        // [A, colour, B, button], for instance, at is 1 and the button is inserted before B, right
        // after colour.
        if (at >= 0 && at + 1 < actions.size() && actions[at + 1] != button) {
            bar->removeAction(button);
            bar->insertAction(actions[at + 1], button);
        }
    }

    s.AddItem(
        s.MenuOption, "MenuOptionCmdAssistSet", "コマンド入力支援設定(&B)...", [&s] { MenuOptionCmdAssistSetClick(s); },
        {}, 10100);
    if (QAction* set = s.Item("MenuOptionCmdAssistSet")) set->setStatusTip("コマンド入力支援の動作を設定します");
}

}  // namespace assist
