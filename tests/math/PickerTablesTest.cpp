// Every table of the math pickers held word for word: the dialog, its help,
// the menu item and tool button, the messages, and for each entry its caption
// in the dialog and the pop-up and what it puts in the document.  A changed
// byte anywhere fails the row it belongs to.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QToolBar>
#include <vector>

#include "math/SymbolPickers.h"
#include "tests/support/OwnStore.h"
#include "tests/support/PickerDriver.h"

using namespace pickertest;
using namespace mathpickers;

namespace {

// One entry: its caption in the dialog (list item or radio button), what it
// inserts with nothing selected (for the accents the command and its "{"),
// and its caption in the pop-up and on the repeat item.  A missing inserted
// text is the caption and a blank, a missing pop-up caption the caption.
struct Entry {
    // Only the caption is required. A brace entry such as {"\\times"} leaves inserted and popup
    // null, so expectTable expects the caption plus a blank to be inserted and shows the caption
    // in the pop-up.
    const char* caption;
    const char* inserted = nullptr;
    const char* popup = nullptr;
    bool latexsym = false;  // the dialog first says latexsym is needed
};
// Builds an entry whose inserted text and pop-up caption fall back to the caption, marked so that
// checkEveryEntry expects the latexsym notice first. Being constexpr, it can sit in the brace
// lists beside plain entries.
constexpr Entry latexsym(const char* caption) { return {caption, nullptr, nullptr, true}; }

// Checked against the QAction that form.Item finds under name. The caption is its text, and the
// shortcut goes through QKeySequence, so an empty string expects no key. The help value is
// compared with form.HelpContextOf, and the hint with the status tip.
struct MenuItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    int help;
    const char* hint;
};
// With a null name the button checks are replaced by requiring the family's toolButton and
// popupName to be null. The pop-up loop is gated by popup alone, not by name.
struct ToolButton {
    const char* name = nullptr;  // none when null
    const char* hint = nullptr;
    const char* popup = nullptr;
};
// Compared with the family's emptyMessage, messageCaption and notice through u. A null field here
// therefore matches a null or empty one there.
struct Messages {
    const char* empty = nullptr;  // OK with nothing chosen
    const char* caption = nullptr;
    const char* notice = nullptr;  // latexsym
};
// One family's whole expected state. expectTable walks it in this order: menu item, tool button,
// messages, dialog, pop-up and repeat item, inserted text, then OK with nothing chosen.
struct Table {
    const picker::Family* family;
    const char* caption;  // the dialog's title, and the radio group's
    // For example, kBinaryTable expects 7130 from a dialog built on its own but 7300 once opened
    // from the menu.
    int ownHelp;          // the dialog's help context before the menu item's replaces it
    MenuItem menu;
    ToolButton tool;
    Messages messages;
    // Order matters: row i is compared with the i-th dialog caption, the i-th pop-up action, and
    // the repeat item tagged i.
    std::vector<Entry> entries;
};

// Shared by the tables whose empty-OK text is the same. The strings keep "\r\n" line breaks, so a
// bare "\n" would fail the comparison.
const char* const kNoSymbol = "記号が選択されていなかったので\r\nコマンドを作成出来ませんでした。";
const char* const kNoAccent = "アクセント記号が選択されていなかったので\r\nコマンドを作成出来ませんでした。";
// kLatexsym and kLatexsymArrow are different byte strings. Only the arrow table expects the
// second; the operator, relation and symbol tables expect the first.
const char* const kLatexsym =
    "注意:\r\nこの記号を出力するには、latexsym.styﾊﾟｯｹｰｼﾞを\r\nプリアンブル部で読み込んでいる必要があります。";
const char* const kLatexsymArrow =
    "注意\r\nこの記号を出力するには、latexsym.styﾊﾟｯｹｰｼﾞを\r\nプリアンブル部で読み込んでいる必要があります。";

// Each inserted command ends in a blank that its pop-up caption drops, e.g. "\alpha " against
// "\alpha". The omicron row is the exception: it inserts a bare "o" with no blank.
const Table kSmallGreekTable{
    .family = &kSmallGreek,
    .caption = "ギリシャ文字（小文字）",
    .ownHelp = 7080,
    .menu = {"MenuMathGreeceSmall", "ギリシャ小文字(&S)...", "Shift+F6", 7080, "ギリシャ文字の小文字を出力します｡"},
    .tool = {"ToolButtonMathGreekSmall", "ギリシャ文字の小文字を出力します  Shift+F6", "PopupMenuSmallGreek"},
    .messages = {},
    .entries =
        {
            {"α(&A)", "\\alpha ", "\\alpha"}, {"β(&B)", "\\beta ", "\\beta"},       {"γ(&G)", "\\gamma ", "\\gamma"},
            {"δ(&D)", "\\delta ", "\\delta"}, {"ε(&E)", "\\epsilon ", "\\epsilon"}, {"ζ(&Z)", "\\zeta ", "\\zeta"},
            {"η(&J)", "\\eta ", "\\eta"},     {"θ(&Q)", "\\theta ", "\\theta"},     {"ι(&I)", "\\iota ", "\\iota"},
            {"κ(&K)", "\\kappa ", "\\kappa"}, {"λ(&L)", "\\lambda ", "\\lambda"},   {"μ(&M)", "\\mu ", "\\mu"},
            {"ν(&N)", "\\nu ", "\\nu"},       {"ξ(&C)", "\\xi ", "\\xi"},           {"ο(&O)", "o", "o"},
            {"π(&P)", "\\pi ", "\\pi"},       {"ρ(&R)", "\\rho ", "\\rho"},         {"σ(&S)", "\\sigma ", "\\sigma"},
            {"τ(&T)", "\\tau ", "\\tau"},     {"υ(&U)", "\\upsilon ", "\\upsilon"}, {"φ(&F)", "\\phi ", "\\phi"},
            {"χ(&X)", "\\chi ", "\\chi"},     {"ψ(&Y)", "\\psi ", "\\psi"},         {"ω(&W)", "\\omega ", "\\omega"},
        },
};

// No tool button, so the family must have neither toolButton nor popupName, and the pop-up loop is
// skipped. The empty shortcut string expects no key.
const Table kVariantGreekTable{
    .family = &kVariantGreek,
    .caption = "ギリシャ文字（小文字異体）",
    .ownHelp = 7080,
    .menu = {"MenuMathGreeceSmall2", "ギリシャ小文字異体(&I)...", "", 7080, "ギリシャ文字の小文字異体を出力します｡"},
    .tool = {},
    .messages = {"文字が選択されていなかったので\r\nコマンドを作成出来ませんでした。", "ギリシャ小文字異体", nullptr},
    .entries =
        {
            {"\\varepsilon", "\\varepsilon "},
            {"\\vartheta", "\\vartheta "},
            {"\\varpi", "\\varpi "},
            {"\\varrho", "\\varrho "},
            {"\\varsigma", "\\varsigma "},
            {"\\varphi", "\\varphi "},
        },
};

// Rows whose inserted text is a single letter carry no trailing blank, e.g. the first row inserts
// "A". The rest insert a command plus a blank.
const Table kLargeGreekTable{
    .family = &kLargeGreek,
    .caption = "ギリシャ文字（大文字）",
    .ownHelp = 7080,
    .menu = {"MenuMathGreeceLarge", "ギリシャ大文字(&L)...", "Shift+F7", 7080, "ギリシャ文字の大文字を出力します｡"},
    .tool = {"ToolButtonMathGreekLarge", "ギリシャ文字の大文字を出力します  Shift+F7", "PopupMenuLargeGreek"},
    .messages = {},
    .entries =
        {
            {"Α(&A)", "A", "A"},
            {"Β(&B)", "B", "B"},
            {"Γ(&G)", "\\Gamma ", "\\Gamma"},
            {"Δ(&D)", "\\Delta ", "\\Delta"},
            {"Ε(&E)", "E", "E"},
            {"Ζ(&Z)", "Z", "Z"},
            {"Η(&J)", "H", "H"},
            {"Θ(&Q)", "\\Theta ", "\\Theta"},
            {"Ι(&I)", "I", "I"},
            {"Κ(&K)", "K", "K"},
            {"Λ(&L)", "\\Lambda ", "\\Lambda"},
            {"Μ(&M)", "M", "M"},
            {"Ν(&N)", "N", "N"},
            {"Ξ(&C)", "\\Xi ", "\\Xi"},
            {"Ο(&O)", "O", "O"},
            {"Π(&P)", "\\Pi ", "\\Pi"},
            {"Ρ(&R)", "P", "P"},
            {"Σ(&S)", "\\Sigma ", "\\Sigma"},
            {"Τ(&T)", "T", "T"},
            {"Υ(&U)", "\\Upsilon ", "\\Upsilon"},
            {"Φ(&F)", "\\Phi ", "\\Phi"},
            {"Χ(&X)", "X", "X"},
            {"Ψ(&Y)", "\\Psi ", "\\Psi"},
            {"Ω(&W)", "\\Omega ", "\\Omega"},
        },
};

// Inserted text is given because it differs from the caption, e.g. "lim inf" must insert "\liminf
// ". Pop-up captions are null, so the pop-up and repeat item show the caption.
const Table kFunctionTable{
    .family = &kMathFunction,
    .caption = "数学関数",
    .ownHelp = 7100,
    .menu = {"MenuMathFunction", "数学関数(&F)...", "Shift+F8", 7100, "数学の関数を出力します｡"},
    .tool = {"ToolButtonMathFunction", "数学の関数を出力します  Shift+F8", "PopupMenuMathFunction"},
    .messages = {},
    .entries =
        {
            {"arccos", "\\arccos "},  {"arcsin", "\\arcsin "}, {"arctan", "\\arctan "}, {"arg", "\\arg "},
            {"cos", "\\cos "},        {"cosh", "\\cosh "},     {"cot", "\\cot "},       {"coth", "\\coth "},
            {"csc", "\\csc "},        {"deg", "\\deg "},       {"det", "\\det "},       {"dim", "\\dim "},
            {"exp", "\\exp "},        {"gcd", "\\gcd "},       {"hom", "\\hom "},       {"inf", "\\inf "},
            {"ker", "\\ker "},        {"lg", "\\lg "},         {"lim", "\\lim "},       {"lim inf", "\\liminf "},
            {"lim sup", "\\limsup "}, {"ln", "\\ln "},         {"log", "\\log "},       {"max", "\\max "},
            {"min", "\\min "},        {"Pr", "\\Pr "},         {"sec", "\\sec "},       {"sin", "\\sin "},
            {"sinh", "\\sinh "},      {"sup", "\\sup "},       {"tan", "\\tan "},       {"tanh", "\\tanh "},
        },
};

// Entries give only the caption, so "\times" must insert "\times ". The last four rows are flagged
// latexsym and expect kLatexsym before inserting.
const Table kBinaryTable{
    .family = &kBinaryOperator,
    .caption = "演算子",
    .ownHelp = 7130,
    .menu = {"MenuMathEnzansi", "演算子(&E)...", "Shift+F11", 7300, "演算子（×、÷など）を挿入します。"},
    .tool = {"ToolButtonMathTimes", "演算子（×、÷など）を挿入します  Shift+F11", "PopupMenuMathEnzansi"},
    .messages = {kNoSymbol, "演算子", kLatexsym},
    .entries =
        {
            {"\\times"},
            {"\\div"},
            {"\\ast"},
            {"\\star"},
            {"\\pm"},
            {"\\mp"},
            {"\\circ"},
            {"\\bullet"},
            {"\\cdot"},
            {"\\cap"},
            {"\\cup"},
            {"\\uplus"},
            {"\\sqcap"},
            {"\\sqcup"},
            {"\\vee"},
            {"\\wedge"},
            {"\\setminus"},
            {"\\wr"},
            {"\\diamond"},
            {"\\bigtriangleup"},
            {"\\bigtriangledown"},
            {"\\triangleleft"},
            {"\\triangleright"},
            {"\\oplus"},
            {"\\ominus"},
            {"\\otimes"},
            {"\\oslash"},
            {"\\odot"},
            {"\\bigcirc"},
            {"\\dagger"},
            {"\\ddagger"},
            {"\\amalg"},
            latexsym("\\lhd"),
            latexsym("\\rhd"),
            latexsym("\\unlhd"),
            latexsym("\\unrhd"),
        },
};

// Same shape as the operator table; only the last three rows are flagged latexsym.
const Table kRelationTable{
    .family = &kRelation,
    .caption = "関係子",
    .ownHelp = 7140,
    .menu = {"MenuMathKankeisi", "関係子(&X)...", "Shift+F12", 7320, "関係（<など）子を挿入します。"},
    .tool = {"ToolButtonMathKankei", "関係（<など）子を挿入します  Shift+F12", "PopupMenuMathKankeisi"},
    .messages = {kNoSymbol, "関係子", kLatexsym},
    .entries =
        {
            {"\\le"},
            {"\\ge"},
            {"\\ll"},
            {"\\gg"},
            {"\\subset"},
            {"\\supset"},
            {"\\subseteq"},
            {"\\supseteq"},
            {"\\sqsubseteq"},
            {"\\sqsupseteq"},
            {"\\prec"},
            {"\\succ"},
            {"\\preceq"},
            {"\\succeq"},
            {"\\in"},
            {"\\notin"},
            {"\\ni"},
            {"\\vdash"},
            {"\\dashv"},
            {"\\smile"},
            {"\\frown"},
            {"\\neq"},
            {"\\doteq"},
            {"\\propto"},
            {"\\equiv"},
            {"\\sim"},
            {"\\simeq"},
            {"\\asymp"},
            {"\\approx"},
            {"\\cong"},
            {"\\models"},
            {"\\perp"},
            {"\\mid"},
            {"\\parallel"},
            {"\\bowtie"},
            latexsym("\\Join"),
            latexsym("\\sqsubset"),
            latexsym("\\sqsupset"),
        },
};

// The fallback holds for any caption, e.g. "\|" must insert "\| ". Three rows at the end are
// flagged latexsym.
const Table kSymbolTable{
    .family = &kMathSymbol,
    .caption = "数学記号",
    .ownHelp = 7120,
    .menu = {"MenuMathKigou", "数学記号(&Z)...", "Shift+F10", 7280, "数学記号（∞など）を挿入します。"},
    .tool = {"ToolButtonMathInfty", "数学記号（∞など）を挿入します  Shift+F10", "PopupMenuMathKigou"},
    .messages = {kNoSymbol, "数学記号", kLatexsym},
    .entries =
        {
            {"\\aleph"},       {"\\hbar"},      {"\\imath"},       {"\\jmath"},
            {"\\ell"},         {"\\wp"},        {"\\Re"},          {"\\Im"},
            {"\\partial"},     {"\\infty"},     {"\\prime"},       {"\\emptyset"},
            {"\\nabla"},       {"\\surd"},      {"\\|"},           {"\\top"},
            {"\\bot"},         {"\\angle"},     {"\\triangle"},    {"\\forall"},
            {"\\exists"},      {"\\neg"},       {"\\backslash"},   {"\\flat"},
            {"\\natural"},     {"\\sharp"},     {"\\clubsuit"},    {"\\diamondsuit"},
            {"\\heartsuit"},   {"\\spadesuit"}, latexsym("\\Box"), latexsym("\\Diamond"),
            latexsym("\\mho"),
        },
};

// The notice is null and no row is flagged latexsym, so every row is expected to insert with no
// notice.
const Table kLargeOperatorTable{
    .family = &kLargeOperator,
    .caption = "和・積分記号等",
    .ownHelp = 7110,
    .menu = {"MenuMathIntegral", "和・積分記号等(&I)...", "Shift+F9", 7260, "Σ･∫記号等を挿入します。"},
    .tool = {"ToolButtonMathInt", "Σ･∫記号等を挿入します  Shift+F9", "PopupMenuMathInt"},
    .messages = {kNoSymbol, "数式記号", nullptr},
    .entries =
        {
            {"\\int"},
            {"\\oint"},
            {"\\sum"},
            {"\\prod"},
            {"\\coprod"},
            {"\\bigcap"},
            {"\\bigcup"},
            {"\\bigwedge"},
            {"\\bigvee"},
            {"\\bigsqcup"},
            {"\\bigodot"},
            {"\\bigotimes"},
            {"\\bigoplus"},
            {"\\biguplus"},
        },
};

// Accent rows insert the command and an opening brace. expectTable requires that final "{" and
// strips it before checkEveryEntry, which then sees e.g. "\vec".
const Table kSmallAccentTable{
    .family = &kSmallAccent,
    .caption = "数式アクセント（1文字用）",
    .ownHelp = 7220,
    .menu = {"MenuMathSmallAccent", "数式アクセント（1文字用）(&A)...", "", 7220,
             "数式モードで１文字にアクセント記号を付けます。"},
    .tool = {"ToolButtonMathAccent1", "数式モードで１文字にアクセント記号を付けます。", "PopupMenuMathSmallAccent"},
    .messages = {kNoAccent, "数式アクセント（小）", nullptr},
    .entries =
        {
            {"\\vec", "\\vec{"},
            {"\\dot", "\\dot{"},
            {"\\ddot", "\\ddot{"},
            {"\\acute", "\\acute{"},
            {"\\grave", "\\grave{"},
            {"\\bar", "\\bar{"},
            {"\\hat", "\\hat{"},
            {"\\check", "\\check{"},
            {"\\breve", "\\breve{"},
            {"\\tilde", "\\tilde{"},
        },
};

// Like the small accents: every inserted text must end in "{", which is stripped before the entry
// check.
const Table kBigAccentTable{
    .family = &kBigAccent,
    .caption = "数式アクセント（2文字以上）",
    .ownHelp = 7240,
    .menu = {"MenuMathBigAcc", "数式アクセント（2文字以上用）(&D)...", "", 7240,
             "数式モードで２文字以上にアクセント記号を付けます。"},
    .tool = {"ToolButtonMathAccent2", "数式モードで２文字以上にアクセント記号を付けます。", "PopupMenuMathBigAccent"},
    .messages = {kNoAccent, "数式アクセント（大）", nullptr},
    .entries =
        {
            {"\\overrightarrow", "\\overrightarrow{"},
            {"\\overleftarrow", "\\overleftarrow{"},
            {"\\overline", "\\overline{"},
            {"\\underline", "\\underline{"},
            {"\\overbrace", "\\overbrace{"},
            {"\\underbrace", "\\underbrace{"},
            {"\\widehat", "\\widehat{"},
            {"\\widetilde", "\\widetilde{"},
        },
};

// Four rows, none flagged latexsym, with a null notice. Unlike the Greek tables, it has a tool
// button but no shortcut.
const Table kDotsTable{
    .family = &kDots,
    .caption = "省略記号",
    .ownHelp = 7150,
    .menu = {"MenuMathOmi", "省略記号(&C)...", "", 7360, "省略記号（…など）を挿入します。"},
    .tool = {"ToolButtonMathOmit", "省略記号（…など）を挿入します。", "PopupMenuMathOmission"},
    .messages = {kNoSymbol, "省略記号", nullptr},
    .entries =
        {
            {"\\ldots"},
            {"\\cdots"},
            {"\\vdots"},
            {"\\ddots"},
        },
};

// The only table that expects kLatexsymArrow as its notice; of its rows only the last, "\leadsto",
// is flagged latexsym.
const Table kArrowTable{
    .family = &kArrow,
    .caption = "矢印",
    .ownHelp = 7160,
    .menu = {"MenuMathArrow", "矢印(&Y)...", "", 7340, "矢印（→など）を挿入します。"},
    .tool = {"ToolButtonMathArrow", "矢印（→など）を挿入します", "PopupMenuMathArrow"},
    .messages = {kNoSymbol, "矢印", kLatexsymArrow},
    .entries =
        {
            {"\\gets"},
            {"\\longleftarrow"},
            {"\\Leftarrow"},
            {"\\Longleftarrow"},
            {"\\to"},
            {"\\longrightarrow"},
            {"\\Rightarrow"},
            {"\\Longrightarrow"},
            {"\\leftrightarrow"},
            {"\\longleftrightarrow"},
            {"\\Leftrightarrow"},
            {"\\Longleftrightarrow"},
            {"\\mapsto"},
            {"\\longmapsto"},
            {"\\hookleftarrow"},
            {"\\hookrightarrow"},
            {"\\leftharpoonup"},
            {"\\rightharpoonup"},
            {"\\leftharpoondown"},
            {"\\rightharpoondown"},
            {"\\rightleftharpoons"},
            {"\\uparrow"},
            {"\\Uparrow"},
            {"\\downarrow"},
            {"\\Downarrow"},
            {"\\updownarrow"},
            {"\\Updownarrow"},
            {"\\nearrow"},
            {"\\searrow"},
            {"\\swarrow"},
            {"\\nwarrow"},
            latexsym("\\leadsto"),
        },
};

// Reads table text as UTF-8. A null pointer gives a null QString, which QString's == treats as
// equal to an empty one.
QString u(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Collects the list items in order, then the radio buttons in order. The count compared with a
// table's entries is the total of both.
QStringList captions(const TPickerDialog& d)
{
    QStringList out;
    // ListView may be null in a dialog that shows radio buttons instead, so it is tested before
    // use.
    if (d.ListView)
        for (int i = 0; i < d.ListView->count(); ++i) out << d.ListView->item(i)->text();
    for (const QRadioButton* b : d.RadioButtons) out << b->text();
    return out;
}

// form is declared before drive, so it is built first and is already constructed when drive takes
// it.
struct PickerTables : ::testing::Test, testsupport::OwnStore {
    TForm1 form;
    PickerDriver drive{form};
    void expectTable(const Table& want);
};

void PickerTables::expectTable(const Table& want)
{
    // Every table sets family, so this dereference relies on no table leaving it null.
    const picker::Family& f = *want.family;
    // Tags each failure with the dialog name. This is needed because GreekLetters and MathAccents
    // run several tables in one test.
    SCOPED_TRACE(f.dialogName);

    QAction* item = form.Item(u(want.menu.name));
    // A failing ASSERT here leaves only expectTable, so a test running several tables goes on to
    // the next one.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), u(want.menu.caption));
    // "Shift+F6" is parsed into a key sequence; an empty string gives an empty sequence, which is
    // the expectation for items without a shortcut.
    EXPECT_EQ(item->shortcut(), QKeySequence(u(want.menu.shortcut)));
    EXPECT_EQ(form.HelpContextOf(u(want.menu.name)), want.menu.help);
    EXPECT_EQ(item->statusTip(), u(want.menu.hint));

    if (want.tool.name) {
        QAction* button = form.Item(u(want.tool.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), u(want.tool.hint));
        ASSERT_NE(button->menu(), nullptr);
        EXPECT_EQ(button->menu()->objectName(), u(want.tool.popup));
    } else {
        // Without a button name, the family itself must declare no tool button and no pop-up.
        EXPECT_EQ(f.toolButton, nullptr);
        EXPECT_EQ(f.popupName, nullptr);
    }

    // These pointers come from the family, not the form, so they are checked without opening
    // anything.
    EXPECT_EQ(u(f.emptyMessage), u(want.messages.empty));
    EXPECT_EQ(u(f.messageCaption), u(want.messages.caption));
    EXPECT_EQ(u(f.notice), u(want.messages.notice));

    // The dialog as its layout makes it, then as the menu item shows it.
    {
        // Built directly with no parent, so HelpContext is whatever the dialog sets from the
        // family, before the menu path sets its own.
        TPickerDialog layout(nullptr, f);
        EXPECT_EQ(layout.windowTitle(), u(want.caption));
        // GroupBox1 may be null, so the group title is checked only when the dialog has one.
        if (layout.GroupBox1) EXPECT_EQ(layout.GroupBox1->title(), u(want.caption));
        EXPECT_EQ(layout.HelpContext, want.ownHelp);
        const QStringList shown = captions(layout);
        // Asserting the count first keeps shown[i] in range in the loop below.
        ASSERT_EQ(shown.size(), int(want.entries.size()));
        for (size_t i = 0; i < want.entries.size(); ++i)
            EXPECT_EQ(shown[int(i)], u(want.entries[i].caption)) << "row " << i;
    }
    int help = 0;
    // The callback only records HelpContext, and the dialog is closed with mrCancel.
    drive.viaMenu(
        f, [&](TPickerDialog& d) { help = d.HelpContext; }, mrCancel);
    // For most tables this differs from ownHelp, e.g. 7320 against 7140 for relations.
    EXPECT_EQ(help, want.menu.help);

    // The pop-up's entries, and its repeat item for each of them.
    if (want.tool.popup) {
        for (size_t i = 0; i < want.entries.size(); ++i) {
            const Entry& e = want.entries[i];
            // The repeat item must show the same text as the pop-up row: popup when given, else
            // the caption.
            const QString caption = u(e.popup ? e.popup : e.caption);
            QAction* entry = drive.popupItem(f, int(i));
            ASSERT_NE(entry, nullptr) << "row " << i;
            EXPECT_EQ(entry->text(), caption) << "row " << i;
            *f.last(form) = int(i);
            QAction* repeat = drive.repeatItem(f);
            EXPECT_EQ(repeat->text(), caption) << "row " << i;
            EXPECT_EQ(tagOf(repeat), int(i)) << "row " << i;
        }
    }

    // What each entry puts in, through the dialog and the pop-up, with and
    // without a selection (the accents wrap it in their braces).
    std::vector<std::string> texts;
    for (const Entry& e : want.entries) {
        // Worked case: {"\\cdot"} gives "\cdot ", while {"\\bar", "\\bar{"} gives "\bar{" here and
        // "\bar" after the accent step.
        std::string text = e.inserted ? e.inserted : std::string(e.caption) + " ";
        // For accent families, checkEveryEntry is given the command without its brace; the comment
        // above notes that with a selection the accents wrap it in their braces.
        if (f.finish == picker::Finish::Accent) {
            EXPECT_EQ(text.back(), '{') << e.caption;
            text.pop_back();
        }
        // All texts are stored before any c_str is taken. Since texts is not resized afterwards,
        // the pointers in expected stay valid.
        texts.push_back(text);
    }
    std::vector<Expected> expected;
    // Pairs each row's text with its latexsym flag in the same order as the table.
    for (size_t i = 0; i < texts.size(); ++i) expected.push_back({texts[i].c_str(), want.entries[i].latexsym});
    checkEveryEntry(form, f, expected);

    // OK with nothing chosen, where the dialog reads the selection.
    if (f.kind == picker::Kind::List && f.choice != picker::Choice::AtIndex) {
        // Loads a known document state so the check below can prove nothing was inserted.
        drive.load("@");
        testsupport::ScriptedAsk ask;
        // Clears the list selection before answering mrOk, so the dialog finds no choice.
        ask.onDialog([](QDialog& d) {
            static_cast<TPickerDialog&>(d).ListView->clearSelection();
            return mrOk;
        });
        // The message must use the table's empty text and caption with the exclamation icon, and
        // it is answered with IDOK.
        ask.expectMessage(u(want.messages.empty), u(want.messages.caption), MB_ICONEXCLAMATION, IDOK);
        item->trigger();
        // The document must be left exactly as loaded.
        EXPECT_EQ(drive.state(), "@");
    }
}

}  // namespace

TEST_F(PickerTables, GreekLetters)
{
    // The parent menu item for the three Greek tables, checked once here rather than per table.
    QAction* greek = form.Item("MenuTexMathGreece");
    ASSERT_NE(greek, nullptr);
    EXPECT_EQ(greek->text(), u("ギリシャ文字(&G)"));
    EXPECT_EQ(form.HelpContextOf("MenuTexMathGreece"), 7080);
    EXPECT_EQ(greek->statusTip(), u("ギリシャ文字を入力します。"));
    // All three Greek tables run against one form, so any last-choice values left by earlier
    // tables remain when the later ones run.
    expectTable(kSmallGreekTable);
    expectTable(kVariantGreekTable);
    expectTable(kLargeGreekTable);
}

// gtest builds a new fixture per test, so each of these single-table tests starts with a fresh
// form and driver.
TEST_F(PickerTables, MathFunctions) { expectTable(kFunctionTable); }
TEST_F(PickerTables, BinaryOperators) { expectTable(kBinaryTable); }
TEST_F(PickerTables, Relations) { expectTable(kRelationTable); }
TEST_F(PickerTables, Symbols) { expectTable(kSymbolTable); }
TEST_F(PickerTables, LargeOperators) { expectTable(kLargeOperatorTable); }

TEST_F(PickerTables, MathAccents)
{
    // The two accent tables share one form; both run the accent brace check on every row.
    expectTable(kSmallAccentTable);
    expectTable(kBigAccentTable);
}

TEST_F(PickerTables, Dots) { expectTable(kDotsTable); }
// Runs the largest table with a notice, one flagged row and a tool button without a shortcut.
TEST_F(PickerTables, Arrows) { expectTable(kArrowTable); }
