// The main window's find and replace commands and the menu items of this
// corner of the editor: find and replace, the text tools, the editor options.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "core/session/Session.h"
#include "core/commands/ResidentForms.h"
#include "core/edit/Editing.h"
#include "core/insertion/Writable.h"
#include "core/search/Search.h"
#include "core/search/SearchForms.h"
#include "forms/SearchToolForms.h"
#include "platform/Ask.h"
#include "platform/Cp932.h"

namespace {

textsearch::Options optionsOf(const QCheckBox* wholeWord, const QCheckBox* matchCase)
{
    return {wholeWord->isChecked(), matchCase->isChecked()};
}

void notFound(const QString& text)
{
    ask::messageBox(QString::fromUtf8("検索文字列 '") + text + QString::fromUtf8("' は見つかりませんでした。"),
                    QString::fromUtf8("検索"), MB_OK | MB_ICONINFORMATION);
}

void selectHit(TRichEdit* edit, int hit, int length)
{
    edit->Select(hit, length);
    edit->ScrollCaret();
}

// A text typed into a dialog, as it stands once put into the document: its
// line breaks are CR LF there, and every length is measured so.
std::string documentBytes(const QString& text) { return TextDocument::withCrLf(cp932::encodeIncoming(text)); }

// Down from the selection start, passing over the hit the previous search
// selected.  Selects the hit, or says nothing was found.
bool searchDown(TRichEdit* edit, const QString& searchText, const textsearch::Options& options)
{
    const std::string s = documentBytes(searchText);
    const std::string_view text = edit->TextView();
    int from = edit->SelStart();
    if (edit->SelLength() > 0) from += static_cast<int>(s.size());
    const int hit = textsearch::findDown(text, s, from, static_cast<int>(text.size()), options);
    if (hit < 0) {
        notFound(searchText);
        return false;
    }
    selectHit(edit, hit, static_cast<int>(s.size()));
    return true;
}

bool searchUp(TRichEdit* edit, const QString& searchText, const textsearch::Options& options)
{
    const std::string s = documentBytes(searchText);
    const int hit = textsearch::findUp(edit->TextView(), s, edit->SelStart(), options);
    if (hit < 0) {
        notFound(searchText);
        return false;
    }
    selectHit(edit, hit, static_cast<int>(s.size()));
    return true;
}

// What a replacement did: replacements made, and whether the next one was
// refused at the length limit (its hit is then selected).
struct Replaced {
    int count = 0;
    bool refused = false;
};

// The one road of every replacement, one hit or all of them: the hits
// (ascending positions in the editor's text, each as long as s) become r
// through the replacement primitive, one edit and one step of the history.
// Each replacement is measured against the length limit before anything
// changes; the first that would pass it is not made, nor any after it, and
// its hit is selected.
Replaced replaceHits(Session& main, std::vector<int> hits, int sLength, const std::string& r)
{
    TRichEdit* edit = main.RichEdit;
    const int rLength = static_cast<int>(r.size());
    const int shift = rLength - sLength;
    Replaced result;
    long long length = edit->GetTextLen();
    size_t made = 0;
    while (made < hits.size() && editing::fitsWithin(length, sLength, rLength, edit->MaxLength())) {
        length += shift;
        ++made;
    }
    result.count = static_cast<int>(made);
    result.refused = made < hits.size();
    const int refusedHit = result.refused ? hits[made] + static_cast<int>(made) * shift : -1;
    hits.resize(made);
    std::vector<TextDocument::Replacement> spans;
    spans.reserve(hits.size());
    for (const int hit : hits) spans.push_back({hit, sLength, r});
    main.ReplaceRanges(std::move(spans));
    if (refusedHit >= 0) {
        selectHit(edit, refusedHit, sLength);
        main.UpdateCaretPosPanel();
    }
    return result;
}

// Whether the selection is itself a hit: only such a selection is replaced,
// so that a selection the user made by hand never turns into the
// replacement text.
bool selectionIsHit(TRichEdit* edit, std::string_view text, const std::string& s, const textsearch::Options& options)
{
    const int start = edit->SelStart();
    const int sLength = static_cast<int>(s.size());
    return edit->SelLength() == sLength && textsearch::findDown(text, s, start, start + sLength, options) == start;
}

// The hits Replace All makes, from the caret on, each search going on
// behind the previous replacement; a selected hit is the first.
std::vector<int> replaceAllHits(TRichEdit* edit, const std::string& s, const std::string& r,
                                const textsearch::Options& options)
{
    const std::string text = edit->Text();
    const int selStart = edit->SelStart();
    const int sLength = static_cast<int>(s.size());
    if (!selectionIsHit(edit, text, s, options)) return textsearch::replaceAllHits(text, s, r, selStart, nullptr, options);
    textsearch::Preceding before;
    if (!r.empty()) {
        before = {true, cp932::charStart(r, 0, r.size() - 1) == r.size() - 1, static_cast<unsigned char>(r.back())};
    } else if (selStart > 0) {
        const size_t lineStart = text.rfind('\n', size_t(selStart) - 1);
        const size_t previous =
            cp932::charStart(text, lineStart == std::string::npos ? 0 : lineStart + 1, size_t(selStart) - 1);
        before = {true, size_t(selStart) - previous == 1, static_cast<unsigned char>(text[size_t(selStart) - 1])};
    }
    std::vector<int> hits = textsearch::replaceAllHits(text, s, r, selStart + sLength, &before, options);
    hits.insert(hits.begin(), selStart);
    return hits;
}

void ensureSearchForms(Session& main)
{
    if (!FormSearch) FormSearch = new TFormSearch(main.mainWindow);
    if (!FormReplace) FormReplace = new TFormReplace(main.mainWindow);
}

template <class Form>
void showResident(Session& main, Form* form, const QString& itemName)
{
    if (!main.SearchText.isEmpty()) form->ui.EditFind->setText(main.SearchText);
    if (const int context = main.HelpContextOf(itemName)) form->HelpContext = context;
    form->SetMainForm(&main);
    form->show();
    form->raise();
    form->activateWindow();
    form->FormShow();
}

}  // namespace

void Session::BuildSearchToolsCommands()
{
    registerResidentForm(ResidentForm::Search, [](Session& main) { FormSearch = new TFormSearch(main.mainWindow); });
    registerResidentForm(ResidentForm::Replace, [](Session& main) { FormReplace = new TFormReplace(main.mainWindow); });

    AddItem(
        MenuSearch, "MenuSearchSearch", QString::fromUtf8("検索(&F)..."), [this] { MenuSearchSearchClick(); }, {},
        3010);
    AddItem(MenuSearch, "MenuSearchSearchDown", QString::fromUtf8("下方向に次を検索(&S)"),
            [this] { MenuSearchSearchDownClick(); });
    AddItem(MenuSearch, "MenuSearchSearchUp", QString::fromUtf8("上方向に次を検索(&U)"),
            [this] { MenuSearchSearchUpClick(); });
    AddItem(
        MenuSearch, "MenuSearchReplace", QString::fromUtf8("置換(&R)..."), [this] { MenuSearchReplaceClick(); }, {},
        3040);
    QObject::connect(MenuSearch, &QMenu::aboutToShow, mainWindow, [this] { Guard([this] { MenuSearchClick(); }); });

    AddToolButton(ToolBarFile, "ToolButtonSearch", QString::fromUtf8("検索"), QString(),
                  [this] { MenuSearchSearchClick(); });
    AddToolButton(ToolBarFile, "ToolButtonSearchNext", QString::fromUtf8("下方向に次を検索"), QString(),
                  [this] { MenuSearchSearchDownClick(); });
    AddToolButton(ToolBarFile, "ToolButtonSearchBack", QString::fromUtf8("上方向に次を検索"), QString(),
                  [this] { MenuSearchSearchUpClick(); });

    MenuEdit->addSeparator();
    AddItem(
        MenuEdit, "MenuEditZenSpace", QString::fromUtf8("全角空白置換(&Z)..."), [this] { MenuSearchZenSpaceClick(); },
        {}, 2080);
    AddItem(
        MenuEdit, "MenuEditTabSpace", QString::fromUtf8("タブ→空白変換(&H)..."), [this] { MenuEditTabSpaceClick(); },
        {}, 2090);
    AddItem(
        MenuEdit, "MenuEditEndSpaceCut", QString::fromUtf8("行末半角空白削除(&E)..."),
        [this] { MenuEditEndSpaceCutClick(); }, {}, 2100);
    AddItem(MenuEdit, "MenuEditLineNum", QString::fromUtf8("行頭に番号を付加(&B)..."),
            [this] { MenuEditLineNumClick(); });

    AddItem(
        MenuOption, "MenuOptionEdit", QString::fromUtf8("編集設定(&E)..."), [this] { MenuOptionEditClick(); }, {},
        9110);
}

void Session::MenuSearchClick()
{
    const bool any = !SearchText.isEmpty();
    if (QAction* down = Item("MenuSearchSearchDown")) down->setEnabled(any);
    if (QAction* up = Item("MenuSearchSearchUp")) up->setEnabled(any);
}

void Session::MenuSearchSearchClick()
{
    if (Busy) return;
    ensureSearchForms(*this);
    showResident(*this, FormSearch.data(), "MenuSearchSearch");
}

void Session::MenuSearchReplaceClick()
{
    if (Busy) return;
    ensureSearchForms(*this);
    showResident(*this, FormReplace.data(), "MenuSearchReplace");
}

void Session::MenuSearchSearchDownClick()
{
    if (Busy || SearchText.isEmpty()) return;
    ensureSearchForms(*this);
    searchDown(RichEdit, SearchText, optionsOf(FormSearch->ui.cbWholeWord, FormSearch->ui.cbMatchCase));
}

void Session::MenuSearchSearchUpClick()
{
    if (Busy || SearchText.isEmpty()) return;
    ensureSearchForms(*this);
    searchUp(RichEdit, SearchText, optionsOf(FormSearch->ui.cbWholeWord, FormSearch->ui.cbMatchCase));
}

void Session::FindNext()
{
    if (Busy) return;
    ensureSearchForms(*this);
    SearchText = FormSearch->ui.EditFind->text();
    if (SearchText.isEmpty()) return;
    const textsearch::Options options = optionsOf(FormSearch->ui.cbWholeWord, FormSearch->ui.cbMatchCase);
    if (FormSearch->ui.rbUp->isChecked())
        searchUp(RichEdit, SearchText, options);
    else
        searchDown(RichEdit, SearchText, options);
}

void Session::ReplaceFindNext()
{
    if (Busy) return;
    ensureSearchForms(*this);
    SearchText = FormReplace->ui.EditFind->text();
    if (SearchText.isEmpty()) return;
    searchDown(RichEdit, SearchText, optionsOf(FormReplace->ui.cbWholeWord, FormReplace->ui.cbMatchCase));
}

void Session::ReplaceText(bool all)
{
    if (Busy) return;
    ensureSearchForms(*this);
    SearchText = FormReplace->ui.EditFind->text();
    if (SearchText.isEmpty()) return;
    // The replacement goes into the document: what it cannot take is
    // refused rather than written as "?".
    if (!writable::writableOrWarn(FormReplace->ui.EditReplace->text(), FormReplace->windowTitle(),
                                  QString::fromUtf8("その文字を直すか消して下さい。")))
        return;
    const std::string s = documentBytes(SearchText);
    const std::string r = documentBytes(FormReplace->ui.EditReplace->text());
    const textsearch::Options options = optionsOf(FormReplace->ui.cbWholeWord, FormReplace->ui.cbMatchCase);
    const int sLength = static_cast<int>(s.size());

    Replaced result;
    if (all) {
        result = replaceHits(*this, replaceAllHits(RichEdit, s, r, options), sLength, r);
    } else {
        // The selected hit (the one the previous search found) is replaced,
        // then the next one is found behind its replacement.
        int position = RichEdit->SelStart();
        if (selectionIsHit(RichEdit, RichEdit->TextView(), s, options)) {
            result = replaceHits(*this, {position}, sLength, r);
            position += static_cast<int>(r.size());
        }
        if (!result.refused) {
            const std::string_view text = RichEdit->TextView();
            const int hit = textsearch::findDown(text, s, position, static_cast<int>(text.size()), options);
            if (hit < 0)
                notFound(SearchText);
            else
                selectHit(RichEdit, hit, sLength);
        }
    }
    if (result.refused) {
        QString message = editing::overLimitMessage(QString::fromUtf8("置換すると"), RichEdit->MaxLength());
        if (all && result.count > 0)
            message = QString::number(result.count) + QString::fromUtf8(" 個置換しました。\r\n残りは、") + message;
        ask::messageBox(message, QString::fromUtf8("置換"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!all) return;
    if (result.count > 0)
        ask::messageBox(QString::number(result.count) + QString::fromUtf8(" 個置換しました。"),
                        QString::fromUtf8("置換"), MB_OK | MB_ICONINFORMATION);
    else
        ask::messageBox(QString::fromUtf8("置換する文字列が見つかりませんでした。"), QString::fromUtf8("置換"),
                        MB_OK | MB_ICONINFORMATION);
}
