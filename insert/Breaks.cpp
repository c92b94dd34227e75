// Breaks and text-mode spaces: the break chooser (dialog and pop-up), the
// fixed spaces and the three space dialogs, with their menu items and tool
// buttons, and the menu items of footnotes and marginal notes.
#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>

#include "core/insertion/DialogRoad.h"
#include "core/insertion/PickerFamily.h"
#include "core/session/Session.h"
#include "core/undo/MultiUndo.h"
#include "insert/BreaksBuilder.h"
#include "insert/BreaksDialogs.h"
#include "insert/InsertCommands.h"
#include "insert/InsertMenus.h"
#include "insert/LastUsed.h"
#include "platform/Utf8.h"

namespace {

void insertText(Session& s, const std::string& text) { road::apply(s, wrap::Insertion{text}); }

// The three space dialogs, in the sub-menu and in the pop-up.
struct SpaceDialog {
    // menuItem and popupItem name the two actions made for each dialog, one in the submenu and one
    // in the pop-up, and both show caption.
    const char *menuItem, *caption, *popupItem;
    // Passed as the last argument when the submenu item is added; the pop-up item is added without
    // it.
    int help;
    // One handler serves both actions of the entry.
    void (*handler)(Session&);
};
// The table's order is the order of the dialog items in both the submenu and the pop-up.
const SpaceDialog kSpaceDialogs[] = {
    {"MenuInsSpcMeiji", "明示的な空白(&M)...", "PopupMeijiSpace", 5052, &insert::MenuInsSpcMeijiClick},
    {"MenuInsSpcFill", "可変長の空白(&F)...", "PopupKahenSpace", 5054, &insert::MenuInsSpcFillClick},
    {"MenuInsSpcDanraku", "段落間の空白(&D)...", "PopupDanrakuSpace", 5056, &insert::MenuInsSpcDanrakuClick},
};

}  // namespace

namespace insert {

void MenuInsertDanrakuClick(Session& s)
{
    // LastBreakIndex is also the index whose address is handed to the break family in
    // buildBreakCommands, so the dialog and the pop-up share it.
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormDanraku>(
        s, {"MenuInsertDanraku"}, [&](TFormDanraku& d) { d.RadioGroup1.SetItemIndex(last.LastBreakIndex); },
        [&s](TFormDanraku& d) { insertText(s, d.MakeCommand()); },
        [&](TFormDanraku& d) {
            // An index of -1 means no button is chosen, and the remembered break then stays as it
            // was.
            if (d.RadioGroup1.ItemIndex() >= 0) last.LastBreakIndex = d.RadioGroup1.ItemIndex();
        });
}

// tag is the position of the break in breaks::breakTable(); a tag whose command is empty inserts
// nothing and opens no undo step.
void PMDanrakuClick(Session& s, int tag)
{
    const std::string command = breaks::breakCommand(tag);
    if (command.empty()) return;
    // The command and the line break after it are one step of the history.
    UndoStep step(s.UndoManager);
    s.InsertText(command);
    const std::string tail = breaks::popupBreakTail(tag);
    // The tail goes in only when the break has one, so breaks without a tail add just the command.
    if (!tail.empty()) s.InsertText(tail);
}

void PopupMenuDanrakuPopup(Session& s)
{
    // The family is null until buildBreakCommands has made it, and the pop-up then opens without
    // its about-to-show step.
    if (PickerFamily* family = s.part<InsertMenus>().BreakFamily) family->AboutToShow();
}

// The sender's tag is the index into breaks::fixedSpaces() that buildBreakCommands set on both the
// submenu action and the pop-up action.
void PopupHankakuSpaceClick(Session& s, QObject* sender) { insertText(s, breaks::fixedSpace(tagOf(sender))); }

// Same pattern as the bibliography button: every one of pop-up, toolbar and button must exist
// before the menu drops down.
void sbSpaceClick(Session& s)
{
    QMenu* popup = s.part<InsertMenus>().PopupMenuSpace;
    QAction* button = s.Item("ToolButtonTeXInSpace");
    if (popup && s.ToolBarTeXShosiki && button) dropDown(*popup, *s.ToolBarTeXShosiki, *button);
}

void MenuInsSpcMeijiClick(Session& s)
{
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormMeijiSpace>(
        s, {"MenuInsSpcMeiji"},
        [&](TFormMeijiSpace& d) {
            d.rgSpaceKind.SetItemIndex(last.LastExplicitSpaceKind);
            d.ui.UpDown->setValue(last.LastExplicitSpaceAmount);
        },
        [&s](TFormMeijiSpace& d) { insertText(s, d.GetCommand()); },
        [&](TFormMeijiSpace& d) {
            if (d.rgSpaceKind.ItemIndex() >= 0) last.LastExplicitSpaceKind = d.rgSpaceKind.ItemIndex();
            // Parses any text still being typed in the spin box, so value() returns what the user
            // sees and not the last committed number.
            d.ui.UpDown->interpretText();
            // The spin box value is narrowed to int16_t for storage.
            last.LastExplicitSpaceAmount = int16_t(d.ui.UpDown->value());
        });
}

void MenuInsSpcFillClick(Session& s)
{
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormSpaceFill>(
        s, {"MenuInsSpcFill"},
        [&](TFormSpaceFill& d) {
            d.rgSpaceKind.SetItemIndex(last.LastFillKind);
            d.rgMusi.SetItemIndex(last.LastFillIgnored);
        },
        [&s](TFormSpaceFill& d) {
            // Uses road::apply directly rather than insertText, because its result decides whether
            // anything follows; on false the line break is not added either.
            if (!road::apply(s, wrap::Insertion{d.GetCommand()})) return;
            // A vertical fill gets its own line break after the command.
            if (breaks::fillIsVertical(d.rgSpaceKind.ItemIndex())) s.InsertText("\r\n");
        },
        [&](TFormSpaceFill& d) {
            if (d.rgSpaceKind.ItemIndex() >= 0) last.LastFillKind = d.rgSpaceKind.ItemIndex();
            if (d.rgMusi.ItemIndex() >= 0) last.LastFillIgnored = d.rgMusi.ItemIndex();
        });
}

void MenuInsSpcDanrakuClick(Session& s)
{
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormDanrakuSpace>(
        s, {"MenuInsSpcDanraku"},
        [&](TFormDanrakuSpace& d) { d.rgDanrakuSpace.SetItemIndex(last.LastParagraphSpace); },
        [&s](TFormDanrakuSpace& d) {
            const std::string skip = d.MakeCommand();
            // An empty command inserts nothing; otherwise the skip is followed by CR LF so that it
            // stands on a line of its own.
            if (!skip.empty()) insertText(s, skip + "\r\n");
        },
        [&](TFormDanrakuSpace& d) {
            if (d.rgDanrakuSpace.ItemIndex() >= 0) last.LastParagraphSpace = d.rgDanrakuSpace.ItemIndex();
        });
}

void buildBreakCommands(Session& s)
{
    InsertMenus& menus = s.part<InsertMenus>();

    // ---- break chooser: dialog in the insert menu, family on the tool button ----
    s.AddItem(
        s.MenuInsert, "MenuInsertDanraku", utf8("段落・改行・改ページ(&D)..."), [&s] { MenuInsertDanrakuClick(s); },
        QKeySequence("Ctrl+P"), 5120);
    PickerFamily::Options breakOptions;
    breakOptions.popupName = "PopupMenuDanraku";
    breakOptions.repeatItemName = "PMDanrakuPrev";
    // Item names and captions are taken in breaks::breakTable() order, so an item's position in
    // the pop-up follows the table.
    for (const breaks::Break& b : breaks::breakTable()) {
        breakOptions.itemNames << b.popupItem;
        breakOptions.captions << utf8(b.caption);
    }
    // The family gets the address of LastBreakIndex, shared with the dialog; the callback passes
    // the picked tag on to PMDanrakuClick.
    menus.BreakFamily = new PickerFamily(s, breakOptions, &s.part<LastUsed>().LastBreakIndex,
                                         [&s](int tag) { PMDanrakuClick(s, tag); });
    // This pop-up is stored before the tool button at the end is built with it as its drop-down.
    menus.PopupMenuDanraku = menus.BreakFamily->Popup();

    // ---- spaces: the submenu and the tool button's pop-up ----
    auto* spaces = new QMenu(utf8("空白(&S)"), s.mainWindow);
    spaces->setObjectName("MenuInsSpace");
    // The submenu item has no handler of its own; setMenu makes it open the spaces submenu.
    QAction* spaceItem = s.AddItem(s.MenuInsert, "MenuInsSpace", spaces->title(), nullptr, {}, 5080);
    spaceItem->setMenu(spaces);
    menus.PopupMenuSpace = new QMenu(s.mainWindow);
    menus.PopupMenuSpace->setObjectName("PopupMenuSpace");
    // Each fixed space gets two actions with the same tag, one in the submenu and one in the
    // pop-up, so both insert the same space.
    for (int tag = 0; tag < breaks::kFixedSpaceCount; ++tag) {
        const breaks::FixedSpace& fixed = breaks::fixedSpaces()[size_t(tag)];
        QAction* menuItem = s.AddItem(spaces, fixed.menuItem, utf8(fixed.menuCaption), nullptr, {}, 5080);
        QAction* popupItem =
            s.InsertItem(menus.PopupMenuSpace, nullptr, fixed.popupItem, utf8(fixed.popupCaption), nullptr);
        for (QAction* item : {menuItem, popupItem}) {
            setTag(item, tag);
            // item is captured by value and passed on as the sender, which is how
            // PopupHankakuSpaceClick reads the tag; the call runs inside Session::Guard.
            QObject::connect(item, &QAction::triggered, s.mainWindow,
                             [&s, item] { Session::Guard([&] { PopupHankakuSpaceClick(s, item); }); });
        }
    }
    // The separators divide the fixed spaces from the three dialog items in both menus.
    spaces->addSeparator();
    menus.PopupMenuSpace->addSeparator();
    for (const SpaceDialog& d : kSpaceDialogs) {
        // The function pointer is copied out of the loop entry so that each lambda holds the
        // pointer itself and not a reference to d.
        auto handler = d.handler;
        s.AddItem(
            spaces, d.menuItem, utf8(d.caption), [&s, handler] { handler(s); }, {}, d.help);
        s.InsertItem(menus.PopupMenuSpace, nullptr, d.popupItem, utf8(d.caption), [&s, handler] { handler(s); });
    }

    // ---- footnotes and marginal notes ----
    s.AddItem(
        s.MenuInsert, "MenuInsertFootnote", utf8("脚注(&K)... / \\footnote"), [&s] { MenuInsertFootnoteClick(s); },
        {}, 5070);
    s.AddItem(
        s.MenuInsert, "MenuInsertMarginpar", utf8("傍注(&C)... / \\marginpar"),
        [&s] { MenuInsertMarginparClick(s); }, {}, 5075);

    // ---- tool buttons ----
    addDropDownButton(
        s, s.ToolBarTeXShosiki, "ToolButtonTeXInKaigyou", utf8("段落･改行･改ﾍﾟｰｼﾞ関連の命令を挿入します  Ctrl+P"),
        utf8("改"), [&s] { MenuInsertDanrakuClick(s); }, menus.PopupMenuDanraku);
    // Clicking this button runs sbSpaceClick, which finds it by the name "ToolButtonTeXInSpace"
    // and drops the same PopupMenuSpace under it.
    addDropDownButton(
        s, s.ToolBarTeXShosiki, "ToolButtonTeXInSpace", utf8("空白を挿入する"), utf8("空"),
        [&s] { sbSpaceClick(s); }, menus.PopupMenuSpace);
}

}  // namespace insert
