// Placing labels and referring to them.  Each command wraps a selection at
// once; without one it asks for the name, the references offering every
// label name the document holds.
#include <QAction>
#include <QMenu>

#include "core/insertion/DialogRoad.h"
#include "core/session/Session.h"
#include "insert/EditDialog.h"
#include "insert/InsertCommands.h"
#include "insert/LastUsed.h"
#include "insert/ReferencesBuilder.h"
#include "insert/ReferencesDialogs.h"
#include "platform/Cp932.h"
#include "platform/RichEdit.h"
#include "platform/Utf8.h"

namespace insert {

void MenuInsertLabelClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    // A selection becomes the label name as it is, without the duplicate check that typed names
    // get.
    if (editor.hasSelection()) {
        road::apply(s, refs::label(editor.selText));
        return;
    }
    const QString caption = utf8("ラベル貼り付け");
    const std::optional<std::string> name =
        road::askOneLine(s, caption, utf8("ラベル(&L)："), s.HelpContextOf("MenuInsertLabel"));
    // A cancelled prompt gives no value, and nothing is inserted.
    if (!name) return;
    // An empty typed name still yields \label{} with caretBack 1, which leaves the caret inside
    // the braces.
    const wrap::Insertion insertion = refs::label(*name);
    // Two equal labels would leave LaTeX's references ambiguous.
    if (refs::contains(s.RichEdit->Text(), insertion.text)) {
        ask::messageBox(cp932::decode(insertion.text) +
                            utf8("\r\n同名のラベルがすでに文書中に存在していますので、貼り付けできません。\r\n"
                                 "違うラベル名を指定してください。"),
                        caption, MB_ICONERROR | MB_OK);
        return;
    }
    road::apply(s, insertion);
}

void MenuInsertRefClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    if (editor.hasSelection()) {
        // A selected name is referred to in style 0, the plain \ref{...}, without opening the
        // dialog.
        road::apply(s, refs::reference(editor.selText, 0));
        return;
    }
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormLabelRef>(
        s, {"MenuInsertRef"},
        [&](TFormLabelRef& d) {
            // The dialog starts on the last kind used and lists every label name found in the
            // current text.
            d.SetKindIndex(last.LastRefKind);
            d.SetNames(refs::labelNames(s.RichEdit->Text()));
        },
        [&s](TFormLabelRef& d) { road::apply(s, refs::reference(d.NameText(), d.KindIndex())); },
        [&](TFormLabelRef& d) {
            // Only a kind of 0 or more is remembered; a negative index keeps the previous one.
            if (d.KindIndex() >= 0) last.LastRefKind = d.KindIndex();
        });
}

void MenuInsertPageRefClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    if (editor.hasSelection()) {
        // As with \ref, a selection goes straight in as the plain \pageref{...} of style 0.
        road::apply(s, refs::pageReference(editor.selText, 0));
        return;
    }
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormPageRef>(
        s, {"MenuInsertPageRef"},
        [&](TFormPageRef& d) {
            d.SetKindIndex(last.LastPageRefKind);
            d.SetNames(refs::labelNames(s.RichEdit->Text()));
        },
        [&s](TFormPageRef& d) { road::apply(s, refs::pageReference(d.NameText(), d.KindIndex())); },
        [&](TFormPageRef& d) {
            if (d.KindIndex() >= 0) last.LastPageRefKind = d.KindIndex();
        });
}

void buildReferenceCommands(Session& s)
{
    // The \setcounter and \renewcommand items are registered here along with the label commands.
    s.AddItem(
        s.MenuFormat, "MenuFormatSetcounter", utf8("カウンタ設定(&N)... / \\setcounter"),
        [&s] { MenuFormatSetcounterClick(s); }, {}, 6280);
    s.AddItem(
        s.MenuFormat, "MenuFormatRenewcommand", utf8("定義済文字列変更(&T)... / \\renewcommand"),
        [&s] { MenuFormatRenewcommandClick(s); }, {}, 6300);
    s.AddItem(
        s.MenuInsert, "MenuInsertLabel", utf8("ラベル貼付(&L)... / \\label"), [&s] { MenuInsertLabelClick(s); }, {},
        5118);
    s.AddItem(
        s.MenuInsert, "MenuInsertRef", utf8("ラベル参照(&R)... / \\ref"), [&s] { MenuInsertRefClick(s); }, {}, 5120);
    s.AddItem(
        s.MenuInsert, "MenuInsertPageRef", utf8("ページ参照(&P)... / \\pageref"), [&s] { MenuInsertPageRefClick(s); },
        {}, 5122);
    // The label and reference tool buttons call the same handlers as the menu items, so they too
    // wrap a selection at once.
    s.AddToolButton(s.ToolBarTeXShosiki, "ToolButtonTeXInLabel", utf8("ラベルを貼り付ける"), utf8("ラ"),
                    [&s] { MenuInsertLabelClick(s); });
    s.AddToolButton(s.ToolBarTeXShosiki, "ToolButtonTeXInLabelRef", utf8("ラベルを参照する"), utf8("参"),
                    [&s] { MenuInsertRefClick(s); });
}

}  // namespace insert
