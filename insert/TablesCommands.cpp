// The table commands: the table skeleton, the rules and merged cells used
// inside a tabular, the conversion of delimited text, the 表 sub-menu, its
// pop-up and tool button.  The dialogs take the usual road and remember
// their choices while the program runs.
#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>

#include "core/insertion/DialogRoad.h"
#include "core/insertion/PickerFamily.h"
#include "core/session/Session.h"
#include "insert/InsertCommands.h"
#include "insert/InsertMenus.h"
#include "insert/LastUsed.h"
#include "insert/TablesBuilder.h"
#include "insert/TablesDialogs.h"
#include "platform/Utf8.h"

namespace {

// Inserts over the selection when it fits the editor; the caret moves back
// as the insertion says.
void insertChecked(Session& s, const wrap::Insertion& insertion, const char* caption)
{
    // The length check uses the byte size of the whole insertion text. When fitsOrWarn returns
    // false, nothing is inserted.
    if (road::fitsOrWarn(s, insertion.text.size(), utf8(caption))) road::apply(s, insertion);
}

// The items of the 表 sub-menu and of its pop-up, side by side.
struct TableItem {
    const char* menuItem;
    const char* menuCaption;
    const char* popupItem;
    const char* popupCaption;
    // One handler serves both the sub-menu item and the pop-up item of the same row.
    void (*handler)(Session&);
    // This is 0 for the two rule rows, whose handlers insert their text at once and open no
    // dialog.
    int helpContext;
};
// Each row adds one item to the 表 sub-menu and one to its pop-up, in this order, so both menus
// list the commands alike.
const TableItem kTableItems[] = {
    {"MenuTexTable", "作表(&H)... / tabular環境", "PopupTabular", "作表(&H)... / tabular環境",
     &insert::MenuTexTableClick, 5130},
    {"hlineK2", "横罫線/\\hline(&K)", "PopupHline", "横罫線 / \\hline(&K)", &insert::PopupHlineClick, 0},
    {"clineB2", "横部分罫線/\\cline(&B)...", "PopupCline", "横部分罫線 / \\cline(&B)...", &insert::PopupClineClick,
     5220},
    {"vlineV2", "縦罫線/\\vline(&V)", "PopupVline", "縦罫線 / \\vline(&V)", &insert::PopupVlineClick, 0},
    {"MenuInsertMultiCol", "セル結合(&M)... / \\multicolumn", "PopupMulticolumn", "セル結合(&M)... / \\multicolumn",
     &insert::PopupMulticolumnClick, 5210},
    {"MenuTableChange", "表変換(&C)... / tabular環境", "PopupTableChange", "表変換(&C)... / tabular環境",
     &insert::MenuTableChangeClick, 5200},
};

}  // namespace

namespace insert {

void MenuTexTableClick(Session& s)
{
    // The editor state is taken before the dialog opens, so the skeleton is built against the
    // selection and caret as they were when the command started.
    const wrap::EditorState editor = road::editorState(s);
    LastUsed& last = s.part<LastUsed>();
    // The three callbacks fill the dialog from LastUsed, build and insert the skeleton, and copy
    // the dialog's choices back to LastUsed. When each of them runs is up to road::ask.
    road::ask<TFormTable>(
        s, {"MenuTexTable"}, [&](TFormTable& d) { d.SetChoices(last.Table); },
        [&](TFormTable& d) { insertChecked(s, tables::tableSkeleton(d.Choices(), editor), "作表"); },
        [&](TFormTable& d) { last.Table = d.Choices(); });
}

// The trailing blank keeps a letter typed next from running into the command name.
void PopupHlineClick(Session& s) { s.InsertText("\\hline "); }
void PopupVlineClick(Session& s) { s.InsertText("\\vline "); }

void PopupClineClick(Session& s)
{
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormCline>(
        s, {},
        [&](TFormCline& d) {
            // Both at once: the ordering rule must not act on a half-loaded range.
            const QSignalBlocker b1(d.ui.UpDown1), b2(d.ui.UpDown2);
            d.ui.UpDown1->setValue(last.ClineFrom);
            d.ui.UpDown2->setValue(last.ClineTo);
        },
        [&s](TFormCline& d) { s.InsertText(tables::cline(d.ui.UpDown1->value(), d.ui.UpDown2->value())); },
        [&](TFormCline& d) {
            // The range is remembered as the spin boxes show it, whatever the ordering rule did to
            // it.
            last.ClineFrom = d.ui.UpDown1->value();
            last.ClineTo = d.ui.UpDown2->value();
        });
}

void PopupMulticolumnClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormCell>(
        s, {"MenuInsertMultiCol"},
        [&](TFormCell& d) {
            tables::MergedCellChoices c;
            c.count = last.MultiColumnCount;
            c.align = last.MultiColumnAlign;
            // LastUsed keeps each rule as an int in which 0 means the rule is drawn. Any other
            // value reads as no rule.
            c.leftRule = last.MultiColumnLeftRule == 0;
            c.rightRule = last.MultiColumnRightRule == 0;
            // With a selection, the count and the heading come from the selected text, overriding
            // the remembered count. The alignment and rules stay as remembered.
            if (editor.hasSelection()) {
                const tables::MergedCellPreset preset = tables::mergedCellPreset(editor.selText);
                c.count = preset.count;
                c.heading = preset.heading;
            }
            d.SetChoices(c);
        },
        [&s](TFormCell& d) {
            // Unlike the skeleton, this text goes in through InsertText rather than road::apply,
            // so no caret offset from an insertion applies.
            const std::string text = tables::multicolumn(d.Choices());
            if (road::fitsOrWarn(s, text.size(), utf8("セル結合"))) s.InsertText(text);
        },
        [&](TFormCell& d) {
            const tables::MergedCellChoices c = d.Choices();
            last.MultiColumnCount = c.count;
            last.MultiColumnAlign = c.align;
            // The encoding read above is written back here: 0 for a drawn rule and 1 for none.
            last.MultiColumnLeftRule = c.leftRule ? 0 : 1;
            last.MultiColumnRightRule = c.rightRule ? 0 : 1;
        });
}

void MenuTableChangeClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    // Conversion works only on selected text. Without a selection, only an explanation is shown,
    // and no dialog opens.
    if (!editor.hasSelection()) {
        ask::messageBox(utf8("タブ文字等で区切られたテキストを元に、TeXの表を作成する機能です。\r\n"
                             "通常は、表計算ソフトからコピー＆ペーストして、\r\n"
                             "それをTeXの表にしたい時にこの機能を使用します。\r\n"
                             "表に変換したい部分を選択して、このコマンドを実行して下さい。"),
                        utf8("表変換"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormTableChange>(
        s, {}, [&](TFormTableChange& d) { d.SetChoices(last.TableChange); },
        [&](TFormTableChange& d) {
            // The converted table replaces the selection with caret offset 0, so the caret is not
            // moved back.
            insertChecked(s, {tables::convertedTable(editor.selText, d.Choices()), 0}, "表変換");
        },
        [&](TFormTableChange& d) { last.TableChange = d.Choices(); });
}

void sbTableClick(Session& s)
{
    QMenu* popup = s.part<InsertMenus>().PopupMenuTable;
    QAction* button = s.Item("ToolButtonTeXInTable");
    // Nothing drops down unless the pop-up, the formatting toolbar and the button all exist. The
    // pop-up is looked up at click time, so the button depends on buildTableCommands having run.
    if (popup && s.ToolBarTeXShosiki && button) dropDown(*popup, *s.ToolBarTeXShosiki, *button);
}

void buildTableCommands(Session& s)
{
    InsertMenus& menus = s.part<InsertMenus>();
    menus.MenuTexinHyou = new QMenu(utf8("表(&H)"), s.mainWindow);
    menus.MenuTexinHyou->setObjectName("MenuTexinHyou");
    // The separator and the sub-menu item go in only when the insert menu exists. When AddItem
    // yields no action, the sub-menu stays unattached.
    if (s.MenuInsert) s.MenuInsert->addSeparator();
    QAction* sub = s.AddItem(s.MenuInsert, "MenuTexinHyou", menus.MenuTexinHyou->title(), nullptr);
    if (sub) sub->setMenu(menus.MenuTexinHyou);
    menus.PopupMenuTable = new QMenu(s.mainWindow);
    menus.PopupMenuTable->setObjectName("PopupMenuTable");
    for (const TableItem& item : kTableItems) {
        // The lambda copies the function pointer and captures the session by reference, so the
        // session must outlive both menus.
        auto handler = [&s, h = item.handler] { h(s); };
        s.AddItem(menus.MenuTexinHyou, item.menuItem, utf8(item.menuCaption), handler, {}, item.helpContext);
        s.AddItem(menus.PopupMenuTable, item.popupItem, utf8(item.popupCaption), handler, {}, item.helpContext);
    }
    // The tool button opens the pop-up built above rather than running a command.
    s.AddToolButton(s.ToolBarTeXShosiki, "ToolButtonTeXInTable", utf8("表を挿入する"), utf8("表"),
                    [&s] { sbTableClick(s); });
}

}  // namespace insert
