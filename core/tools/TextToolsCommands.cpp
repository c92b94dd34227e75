// The text-tool commands of the Edit menu.  Each makes its changes through
// the replacement primitive: one edit, one step of the undo history.
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>

#include "core/session/Session.h"
#include "core/edit/Editing.h"
#include "core/insertion/DialogRoad.h"
#include "core/tools/TextTools.h"
#include "forms/SearchToolForms.h"
#include "platform/Ask.h"
#include "platform/Help.h"

namespace {

// A small modal dialog over one of the text-tool layouts.
template <class Ui>
class ToolDialog : public QDialog {
public:
    ToolDialog(QWidget* owner, int helpContext) : QDialog(owner), context(helpContext)
    {
        ui.setupUi(this);
        ask::onClick(ui.buttons.HelpButton, this, [this] { help::showContext(context); });
    }
    Ui ui;
    int context;
};

// The tool dialogs open at the centre of the screen and remember no place.
int runTool(Session& main, QDialog& form)
{
    road::place(main, form, road::Placement::ScreenCentre);
    return ask::execModal(form);
}

void information(const QString& text, const char* caption)
{
    ask::messageBox(text, QString::fromUtf8(caption), MB_OK | MB_ICONINFORMATION);
}

// Replaces each of the given ranges (ascending, in the text as it is) by the
// same text.
void replaceEach(Session& main, const std::vector<int>& starts, int length, const std::string& replacement)
{
    std::vector<TextDocument::Replacement> spans;
    spans.reserve(starts.size());
    for (const int start : starts) spans.push_back({start, length, replacement});
    main.ReplaceRanges(std::move(spans));
}

// A command that would pass the length limit is refused before anything
// changes.
bool refusedAtLimit(Session& main, long long growth, const QString& action, const char* caption)
{
    if (editing::fitsWithin(main.RichEdit->GetTextLen(), 0, growth, main.RichEdit->MaxLength())) return false;
    ask::messageBox(editing::overLimitMessage(action, main.RichEdit->MaxLength()), QString::fromUtf8(caption),
                    MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// The lines a selection covers: from its start's line to its end's, but a
// selection that ends at the very start of a line does not take that line.
std::pair<int, int> selectedLines(const TRichEdit& edit, int start, int length)
{
    const int first = edit.LineFromChar(start);
    int last = edit.LineFromChar(start + length);
    if (length > 0 && last > first && edit.LineIndex(last) == start + length) --last;
    return {first, last};
}

int helpOr(const Session& main, const char* item, int fallback)
{
    const int context = main.HelpContextOf(item);
    return context ? context : fallback;
}

}  // namespace

void Session::MenuSearchZenSpaceClick()
{
    if (Busy) return;
    ToolDialog<FormZenSpaceUi> form(mainWindow, helpOr(*this, "MenuEditZenSpace", 2080));
    if (runTool(*this, form) != mrOk) return;
    const std::string replacement = texttools::fullWidthReplacement(form.ui.rgKind.ItemIndex());
    const std::vector<int> hits = texttools::fullWidthBlankPositions(RichEdit->Text());
    const long long growth = static_cast<long long>(hits.size()) * (static_cast<long long>(replacement.size()) - 2);
    if (refusedAtLimit(*this, growth, QString::fromUtf8("置換すると"), "全角空白置換")) return;
    replaceEach(*this, hits, 2, replacement);
    information(QString::number(hits.size()) + QString::fromUtf8("個の全角空白を置換しました。"), "全角空白置換");
}

void Session::MenuEditTabSpaceClick()
{
    if (Busy) return;
    ToolDialog<FormTabChangeUi> form(mainWindow, helpOr(*this, "MenuEditTabSpace", 2090));
    if (runTool(*this, form) != mrOk) return;
    const int n = form.ui.UpDown1->value();
    const int caret = RichEdit->SelStart();
    const std::string text = RichEdit->Text();
    std::vector<int> tabs;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\t') tabs.push_back(static_cast<int>(i));
    if (refusedAtLimit(*this, static_cast<long long>(tabs.size()) * (n - 1), QString::fromUtf8("置換すると"),
                       "タブ→空白変換"))
        return;
    replaceEach(*this, tabs, 1, std::string(static_cast<size_t>(n), ' '));
    RichEdit->SetSelStart(caret);
    information(QString::number(tabs.size()) + QString::fromUtf8("個のタブを半角空白に置換しました。"),
                "タブ→空白変換");
}

void Session::MenuEditEndSpaceCutClick()
{
    if (Busy || RichEdit->GetTextLen() == 0) return;
    ToolDialog<FormDelLineSpaceUi> form(mainWindow, helpOr(*this, "MenuEditEndSpaceCut", 2100));
    const int start = RichEdit->SelStart();
    const int length = RichEdit->SelLength();
    if (length > 0) form.ui.RadioGroup1.SetItemIndex(2);
    if (runTool(*this, form) != mrOk) return;

    // The editor's lines are the text's CR LF lines whatever the wrap, so
    // the blanks go from real lines, never from display lines.
    int first = 0, last = -1;
    switch (form.ui.RadioGroup1.ItemIndex()) {
        case 0: last = RichEdit->LineCount() - 1; break;
        case 1: first = last = RichEdit->LineFromChar(start); break;
        case 2: std::tie(first, last) = selectedLines(*RichEdit, start, length); break;
        default: break;
    }
    std::vector<TextDocument::Replacement> spans;
    for (int line = first; line <= last; ++line) {
        const std::string text = RichEdit->Line(line);
        const int keep = texttools::trimmedLength(text);
        if (keep < static_cast<int>(text.size()))
            spans.push_back({RichEdit->LineIndex(line) + keep, static_cast<int>(text.size()) - keep, {}});
    }
    ReplaceRanges(std::move(spans));
    RichEdit->SetSelStart(start);
}

void Session::MenuEditLineNumClick()
{
    if (Busy || RichEdit->GetTextLen() == 0) return;
    const int start = RichEdit->SelStart();
    const int length = RichEdit->SelLength();
    if (length <= 0) {
        information(QString::fromUtf8("行番号を付加したい範囲を選択してから、\r\nこのメニューを実行して下さい。"),
                    "行番号付加");
        return;
    }
    const auto [first, last] = selectedLines(*RichEdit, start, length);
    const int width = texttools::digitCount(last - first + 1);
    if (refusedAtLimit(*this, static_cast<long long>(last - first + 1) * (width + 1),
                       QString::fromUtf8("行番号を付加すると"), "行番号付加"))
        return;
    std::vector<TextDocument::Replacement> spans;
    for (int line = first; line <= last; ++line)
        spans.push_back({RichEdit->LineIndex(line), 0, texttools::lineNumberPrefix(line - first + 1, width)});
    ReplaceRanges(std::move(spans));
    RichEdit->SetSelStart(start);
}
