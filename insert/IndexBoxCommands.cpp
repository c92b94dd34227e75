// Index entries, hypertext anchors and links, framed boxes and inline
// verbatim.  The index dialogs take the usual road; the hypertext dialogs
// stand at the screen centre and remember nothing.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include "core/insertion/DialogRoad.h"
#include "core/insertion/FieldText.h"
#include "core/insertion/PickerFamily.h"
#include "core/session/Session.h"
#include "insert/IndexBoxBuilder.h"
#include "insert/IndexBoxDialogs.h"
#include "insert/InsertCommands.h"
#include "insert/InsertMenus.h"
#include "insert/LastUsed.h"
#include "platform/Cp932.h"
#include "platform/RichEdit.h"
#include "platform/Utf8.h"

using indexbox::fieldText;
using indexbox::setFieldText;

namespace {

// The anchor dialog under one of its two guises.
struct AnchorGuise {
    // The window title, the group box title, the text beside the first field, and the help context
    // of the dialog.
    const char* caption;
    const char* group;
    const char* label;
    int helpContext;
};
// Both guises share one dialog; their help numbers are the ones the matching menu items are given
// in buildIndexBoxCommands.
constexpr AnchorGuise kAnchor{"HyperTex ラベル貼り付け", "\\name{Label}{Title}", "ラベル名：", 5126};
constexpr AnchorGuise kUrl{"HyperTex URL参照", "\\href{URL}{Title}", "ＵＲＬ：", 5128};

// Shows the dialog with no steps name at the screen centre. The builder passed in decides the
// output: anchor gives \name{label}{title} and urlLink gives \href{url}{title]. The null last
// callback means nothing typed here is kept for the next time.
void askAnchor(Session& form, const AnchorGuise& guise, std::string (*build)(const std::string&, const std::string&))
{
    road::ask<TFormHyperTexName>(
        form, {QString(), road::Placement::ScreenCentre},
        [&](TFormHyperTexName& d) {
            d.setWindowTitle(utf8(guise.caption));
            d.ui.GroupBox1->setTitle(utf8(guise.group));
            d.ui.Label1->setText(utf8(guise.label));
            d.HelpContext = guise.helpContext;
        },
        [&](TFormHyperTexName& d) { form.InsertText(build(fieldText(d.ui.EditLabel), fieldText(d.ui.EditTitle))); },
        nullptr);
}

}  // namespace

namespace insert {

// The declaration is an Insertion and goes through road::apply. The \printindex line is plain text
// inserted where the caret stands.
void MenuTexPreIndexClick(Session& s) { road::apply(s, indexbox::indexDeclaration(road::editorState(s))); }
void MenuTexPrtIdxClick(Session& s) { s.InsertText(indexbox::printIndex()); }

void MenuTexSakuinClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    // The selection becomes the prefix, so the selected word stays in the text in front of its
    // \index entry. It also fills the entry field.
    const std::string prefix = editor.hasSelection() ? editor.selText : std::string();
    road::ask<TFormSakuin>(
        s, {"MenuTexSakuin"},
        [&](TFormSakuin& d) {
            // The reading is cleared on each opening. With the null last callback, nothing from
            // this dialog carries over.
            d.ui.EditYomi->clear();
            setFieldText(d.ui.EditSakuin, prefix);
        },
        [&](TFormSakuin& d) {
            s.InsertText(indexbox::indexEntry(prefix, fieldText(d.ui.EditSakuin), fieldText(d.ui.EditYomi)));
        },
        nullptr);
}

void MenuTexSakuin2Click(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    const std::string prefix = editor.hasSelection() ? editor.selText : std::string();
    // The parents and their readings come back from LastUsed. Several children under the same
    // parents then need only the child typed; the child's reading is cleared each time.
    LastUsed& last = s.part<LastUsed>();
    road::ask<TFormSakuin2>(
        s, {"MenuTexSakuin2"},
        [&](TFormSakuin2& d) {
            d.ui.EditCK->clear();
            d.ui.EditPS1->setText(last.LastIndexParent1);
            d.ui.EditPK1->setText(last.LastIndexReading1);
            d.ui.EditPS2->setText(last.LastIndexParent2);
            d.ui.EditPK2->setText(last.LastIndexReading2);
            setFieldText(d.ui.EditCS, prefix);
        },
        [&](TFormSakuin2& d) {
            // The fields are listed in NestedEntry's member order: parent1, reading1, parent2,
            // reading2, child, childReading.
            const indexbox::NestedEntry entry{fieldText(d.ui.EditPS1), fieldText(d.ui.EditPK1), fieldText(d.ui.EditPS2),
                                              fieldText(d.ui.EditPK2), fieldText(d.ui.EditCS),  fieldText(d.ui.EditCK)};
            s.InsertText(indexbox::nestedIndexEntry(prefix, entry));
        },
        [&](TFormSakuin2& d) {
            // Only the parent fields are saved, as the edits' QString text. The child word and
            // reading are not saved.
            last.LastIndexParent1 = d.ui.EditPS1->text();
            last.LastIndexReading1 = d.ui.EditPK1->text();
            last.LastIndexParent2 = d.ui.EditPS2->text();
            last.LastIndexReading2 = d.ui.EditPK2->text();
        });
}

void MenuTexinHyperNameClick(Session& s) { askAnchor(s, kAnchor, &indexbox::anchor); }
void MenuTexinHypRefURLClick(Session& s) { askAnchor(s, kUrl, &indexbox::urlLink); }

void MenuTexinHyperRefClick(Session& s)
{
    const wrap::EditorState editor = road::editorState(s);
    if (editor.hasSelection()) {
        s.InsertText(indexbox::selectedLink(editor.selText));
        return;
    }
    // The labels are gathered once from the whole document before the dialog opens. Clearing the
    // edit text leaves no label preselected.
    const std::vector<std::string> names = indexbox::anchorNames(s.RichEdit->Text());
    road::ask<TFormHyperHref>(
        s, {QString(), road::Placement::ScreenCentre},
        [&](TFormHyperHref& d) {
            for (const std::string& name : names) d.ui.cbLabel->addItem(fieldtext::shown(name));
            d.ui.cbLabel->setEditText(QString());
        },
        [&s, &names](TFormHyperHref& d) {
            // bytesOfChoice gets both the typed or picked text and the byte names the list was
            // filled from.
            s.InsertText(indexbox::anchorLink(fieldtext::bytesOfChoice(d.ui.cbLabel->currentText(), names),
                                              fieldText(d.ui.EditTitle)));
        },
        nullptr);
}

void MenuFormatFboxClick(Session& s) { road::apply(s, indexbox::fbox(road::editorState(s))); }
void MenuFormatVerbVerbClick(Session& s)
{
    // verb leaves the insertion empty only when it sets a refusal, so the else branch below
    // reached means NoDelimiter.
    const indexbox::Verb verb = indexbox::verb(road::editorState(s));
    if (verb.insertion) {
        road::apply(s, *verb.insertion);
        return;
    }
    const char* const reason = verb.refusal == indexbox::VerbRefusal::LineBreak
                                   ? "選択範囲に改行が含まれているため、"
                                   : "選択範囲に \\verb の区切りに使える記号（| + ! / = など）がすべて含まれているため、";
    ask::messageBox(utf8(reason) + utf8("\\verb を作成できませんでした。\r\n"
                                        "verbatim 環境を使うか、選択範囲を分けて下さい。"),
                    "\\verb", MB_OK | MB_ICONEXCLAMATION);
}

void sbVerbClick(Session& s)
{
    // The pop-up drops down under the tool button. If the menu, the toolbar or the button is
    // missing, the click does nothing.
    QMenu* popup = s.part<InsertMenus>().PopupMenuVerb;
    QAction* button = s.Item("ToolButtonShoVerb");
    if (popup && s.ToolBarTeXShosiki && button) dropDown(*popup, *s.ToolBarTeXShosiki, *button);
}

void buildIndexBoxCommands(Session& s)
{
    // The two menus built here are stored in InsertMenus; sbVerbClick later finds PopupMenuVerb
    // there.
    InsertMenus& menus = s.part<InsertMenus>();

    // ---- preamble and insert menus: the index ----
    s.AddItem(s.MenuPreamble, "MenuTexPreIndex", utf8("索引作成宣言(&I)"), [&s] { MenuTexPreIndexClick(s); });
    if (s.MenuInsert) s.MenuInsert->addSeparator();
    s.AddItem(s.MenuInsert, "MenuTexPrtIdx", utf8("索引を出力する(&O) / \\printindex"),
              [&s] { MenuTexPrtIdxClick(s); });
    s.AddItem(
        s.MenuInsert, "MenuTexSakuin", utf8("索引語を指定する(&N)... / \\index"), [&s] { MenuTexSakuinClick(s); }, {},
        5124);
    s.AddItem(
        s.MenuInsert, "MenuTexSakuin2", utf8("入れ子の索引語を指定する(&I)... / \\index"),
        [&s] { MenuTexSakuin2Click(s); }, {}, 5180);

    // ---- the HyperTeX sub-menu ----
    menus.MenuTexinHyper = new QMenu(utf8("HyperTeX(&X)"), s.mainWindow);
    menus.MenuTexinHyper->setObjectName("MenuTexinHyper");
    // The HyperTeX entry has no action of its own and becomes a sub-menu through setMenu. If
    // AddItem returns null, the sub-menu is never attached.
    QAction* hyper = s.AddItem(s.MenuInsert, "MenuTexinHyper", menus.MenuTexinHyper->title(), nullptr);
    if (hyper) hyper->setMenu(menus.MenuTexinHyper);
    s.AddItem(
        menus.MenuTexinHyper, "MenuTexinHyperName", utf8("ラベル貼付(&N)..."), [&s] { MenuTexinHyperNameClick(s); },
        {}, 5126);
    s.AddItem(
        menus.MenuTexinHyper, "MenuTexinHyperRef", utf8("ラベル参照(&R)..."), [&s] { MenuTexinHyperRefClick(s); }, {},
        5127);
    s.AddItem(
        menus.MenuTexinHyper, "MenuTexinHypRefURL", utf8("URL参照(&U)..."), [&s] { MenuTexinHypRefURLClick(s); }, {},
        5128);

    // ---- format menu: the box, and inline verbatim beside the verbatim environment ----
    s.AddItem(s.MenuFormat, "MenuFormatFbox", utf8("枠で囲む(&W) / \\fbox"), [&s] { MenuFormatFboxClick(s); });
    // The verbatim environment item is looked up by name at this point to place \verb beside it.
    s.InsertItem(s.MenuFormat, s.Item("MenuFormatVerbVerbatim"), "MenuFormatVerbVerb",
                 utf8("文中に挿入(&V) / \\verb"), [&s] { MenuFormatVerbVerbClick(s); });

    // ---- the verbatim pop-up and its tool button ----
    menus.PopupMenuVerb = new QMenu(s.mainWindow);
    menus.PopupMenuVerb->setObjectName("PopupMenuVerb");
    s.AddItem(menus.PopupMenuVerb, "PopupVerb", utf8("文中に挿入(&V) / \\verb"), [&s] { MenuFormatVerbVerbClick(s); });
    // The verbatim choice passes its own action to OnMenuTexHaiti.
    s.AddItem(menus.PopupMenuVerb, "PopupVerbatim", utf8("複数行出力(&M) / \\verbatim環境"),
              [&s] { OnMenuTexHaiti(s, s.Item("PopupVerbatim")); });
    // This button opens the pop-up through sbVerbClick rather than inserting \verb directly.
    s.AddToolButton(s.ToolBarTeXShosiki, "ToolButtonShoVerb", utf8("文中に挿入 / \\verb"), utf8("verb"),
                    [&s] { sbVerbClick(s); });
}

}  // namespace insert
