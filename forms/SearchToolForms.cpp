/*
 * Builds the widget trees of the find and replace dialogs and of four settings dialogs: full-width
 * spaces, tab conversion, trailing-space removal and editing options. Nothing here searches or
 * changes text. Each setupUi takes an empty QDialog, sets its object name and title, fills a
 * layout, and stores in the struct's fields the widgets the caller reads. The four settings
 * dialogs end with DialogButtons, which appends the OK, Cancel and Help row and makes OK and
 * Cancel close the dialog. Most widgets get object names through formparts::named, so code that
 * finds them by name must use those strings.
 */
#include "forms/SearchToolForms.h"
#include "forms/FormParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Ask.h"

namespace {
using formparts::named;

// Word wrap lets the long explanations break across lines instead of stretching the dialog to the
// width of a whole sentence.
QLabel* wrappedLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

// Qt keeps the value within min..max inclusive, so the caller's range is the only bound the field
// needs.
QSpinBox* spin(QWidget* parent, const char* name, int min, int max)
{
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(min, max);
    return box;
}

// Appends a tab holding a new page and hands that page's vertical layout back through the
// reference, so the caller's next additions land on this page. Tabs appear in the order of the
// calls.
QWidget* page(QTabWidget* tabs, const char* title, QVBoxLayout*& layout)
{
    auto* w = new QWidget(tabs);
    layout = new QVBoxLayout(w);
    tabs->addTab(w, QString::fromUtf8(title));
    return w;
}
}  // namespace

void FormSearchUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormSearch");
    dialog->setWindowTitle(QString::fromUtf8("検索"));
    auto* grid = new QGridLayout(dialog);
    LabelFind = named(new QLabel(QString::fromUtf8("検索する文字列(&N):"), dialog), "LabelFind");
    EditFind = named(new QLineEdit(dialog), "EditFind");
    // The buddy lets the &N mnemonic on the label move focus into the text field.
    LabelFind->setBuddy(EditFind);
    cbWholeWord = named(new QCheckBox(QString::fromUtf8("単語単位で探す(&W)"), dialog), "cbWholeWord");
    cbMatchCase = named(new QCheckBox(QString::fromUtf8("大文字と小文字を区別する(&C)"), dialog), "cbMatchCase");
    // The object name is GroupBox1, not the member's name, so a lookup by name must use that
    // string.
    GroupDirection = named(new QGroupBox(QString::fromUtf8("検索する方向"), dialog), "GroupBox1");
    auto* dir = new QHBoxLayout(GroupDirection);
    // Both radio buttons have GroupDirection as their parent, and Qt makes sibling radio buttons
    // exclusive, so choosing Up clears Down.
    rbUp = named(new QRadioButton(QString::fromUtf8("上へ(&U)"), GroupDirection), "rbUp");
    rbDown = named(new QRadioButton(QString::fromUtf8("下へ(&D)"), GroupDirection), "rbDown");
    // Searching downward is the starting choice.
    rbDown->setChecked(true);
    dir->addWidget(rbUp);
    dir->addWidget(rbDown);
    BtnFind = named(new QPushButton(QString::fromUtf8("次を検索(&F)"), dialog), "BtnFind");
    // As the default button, Find answers Enter pressed in the text field.
    BtnFind->setDefault(true);
    BtnCancel = named(new QPushButton(QString::fromUtf8("キャンセル"), dialog), "BtnCancel");
    BtnHelp = named(new QPushButton(QString::fromUtf8("ヘルプ(&H)"), dialog), "BtnHelp");
    // Row 0 holds the label and the field across columns 1 and 2. Rows 1 and 2 hold the two check
    // boxes on the left, with the direction group beside them in column 2 spanning both rows.
    // Column 3 carries the buttons over rows 0 to 2.
    grid->addWidget(LabelFind, 0, 0);
    grid->addWidget(EditFind, 0, 1, 1, 2);
    grid->addWidget(cbWholeWord, 1, 0, 1, 2);
    grid->addWidget(cbMatchCase, 2, 0, 1, 2);
    grid->addWidget(GroupDirection, 1, 2, 2, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(BtnFind);
    side->addWidget(BtnCancel);
    side->addWidget(BtnHelp);
    // The stretch under the buttons keeps them packed at the top of their column.
    side->addStretch();
    grid->addLayout(side, 0, 3, 3, 1);
}

// Same find controls as the find dialog plus a replacement field, but with no direction group. The
// buttons sit in column 2 across the four rows.
void FormReplaceUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormReplace");
    dialog->setWindowTitle(QString::fromUtf8("置換"));
    auto* grid = new QGridLayout(dialog);
    LabelFind = named(new QLabel(QString::fromUtf8("検索する文字列(&N):"), dialog), "LabelFind");
    EditFind = named(new QLineEdit(dialog), "EditFind");
    LabelFind->setBuddy(EditFind);
    LabelReplace = named(new QLabel(QString::fromUtf8("置換後の文字列(&P):"), dialog), "LabelReplace");
    EditReplace = named(new QLineEdit(dialog), "EditReplace");
    // The &P mnemonic on the label moves focus into the replacement field.
    LabelReplace->setBuddy(EditReplace);
    cbWholeWord = named(new QCheckBox(QString::fromUtf8("単語単位で探す(&W)"), dialog), "cbWholeWord");
    cbMatchCase = named(new QCheckBox(QString::fromUtf8("大文字と小文字を区別する(&C)"), dialog), "cbMatchCase");
    BtnFind = named(new QPushButton(QString::fromUtf8("次を検索(&F)"), dialog), "BtnFind");
    BtnFind->setDefault(true);
    BtnReplace = named(new QPushButton(QString::fromUtf8("置換して次に(&R)"), dialog), "BtnReplace");
    BtnReplaceAll = named(new QPushButton(QString::fromUtf8("全て置換(&A)"), dialog), "BtnReplaceAll");
    BtnCancel = named(new QPushButton(QString::fromUtf8("キャンセル"), dialog), "BtnCancel");
    BtnHelp = named(new QPushButton(QString::fromUtf8("ヘルプ(&H)"), dialog), "BtnHelp");
    grid->addWidget(LabelFind, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(LabelReplace, 1, 0);
    grid->addWidget(EditReplace, 1, 1);
    grid->addWidget(cbWholeWord, 2, 0, 1, 2);
    grid->addWidget(cbMatchCase, 3, 0, 1, 2);
    auto* side = new QVBoxLayout;
    // The order of this list is the top-to-bottom order of the buttons.
    for (QPushButton* b : {BtnFind, BtnReplace, BtnReplaceAll, BtnCancel, BtnHelp}) side->addWidget(b);
    side->addStretch();
    grid->addLayout(side, 0, 2, 4, 1);
}

void DialogButtons::setupUi(QDialog* dialog, QLayout* into)
{
    // The leading stretch pushes the three buttons to the right end of the row.
    auto* row = new QHBoxLayout;
    row->addStretch();
    OkButton = named(new QPushButton("OK", dialog), "OkButton");
    // Enter anywhere in the dialog presses OK.
    OkButton->setDefault(true);
    CancelButton = named(new QPushButton(QString::fromUtf8("キャンセル"), dialog), "CancelButton");
    HelpButton = named(new QPushButton(QString::fromUtf8("ヘルプ(&H)"), dialog), "HelpButton");
    row->addWidget(OkButton);
    row->addWidget(CancelButton);
    row->addWidget(HelpButton);
    // The row is placed only when into is a box layout. Every caller in this file passes its
    // QVBoxLayout, so the buttons land below the content added before the call.
    if (auto* box = qobject_cast<QBoxLayout*>(into)) box->addLayout(row);
    // OK calls accept() and Cancel calls reject() on the dialog. HelpButton gets no action here,
    // so its caller has to connect it.
    ask::onClick(OkButton, dialog, [dialog] { dialog->accept(); });
    ask::onClick(CancelButton, dialog, [dialog] { dialog->reject(); });
}

void FormZenSpaceUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormZenSpace");
    dialog->setWindowTitle(QString::fromUtf8("全角空白置換"));
    auto* layout = new QVBoxLayout(dialog);
    Label1 = named(wrappedLabel("　文書中の全角空白文字全部を、以下の設定に従って置換します。", dialog), "Label1");
    // The choices, in order, are: replace each full-width space with one half-width space, with
    // two half-width spaces, or with the TeX command \qquad, or delete it.
    rgKind = formparts::radioGroup(
        dialog, "rgKind", QString::fromUtf8("置換方法"),
        {QString::fromUtf8("全角空白 → 半角空白１個に置換(&1)"), QString::fromUtf8("全角空白 → 半角空白２個に置換(&T)"),
         QString::fromUtf8("全角空白 → TeX命令全角空白(\\qquad)(&Q)"), QString::fromUtf8("全角空白削除(&D)")});
    layout->addWidget(Label1);
    layout->addWidget(rgKind.box);
    // Called after the group is added, so the button row sits below the choices.
    buttons.setupUi(dialog, layout);
}

void FormTabChangeUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormTabChange");
    dialog->setWindowTitle(QString::fromUtf8("タブ→空白変換"));
    auto* layout = new QVBoxLayout(dialog);
    GroupBox1 = named(new QGroupBox(QString::fromUtf8("タブ→半角空白変換"), dialog), "GroupBox1");
    auto* row = new QHBoxLayout(GroupBox1);
    // The tab width in spaces is limited to 1..24 and starts at 4.
    UpDown1 = spin(GroupBox1, "UpDown1", 1, 24);
    UpDown1->setValue(4);
    // The spin box sits between two labels so the row reads as one sentence: turn each tab into n
    // half-width spaces.
    row->addWidget(new QLabel(QString::fromUtf8("タブを"), GroupBox1));
    row->addWidget(UpDown1);
    row->addWidget(new QLabel(QString::fromUtf8("文字の半角空白に変換します。"), GroupBox1));
    layout->addWidget(GroupBox1);
    buttons.setupUi(dialog, layout);
}

void FormDelLineSpaceUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormDelLineSpace");
    dialog->setWindowTitle(QString::fromUtf8("行末の半角空白を削除する"));
    auto* layout = new QVBoxLayout(dialog);
    // The two adjacent literals join into one string before wrappedLabel decodes it as UTF-8.
    Label1 = named(wrappedLabel("各行の行末に不必要に挿入されている半角空白を削除します。"
                                "削除の方法を以下から選んでください。",
                                dialog),
                   "Label1");
    // The choices are: the whole document, the line holding the cursor, or the lines of the
    // selection.
    RadioGroup1 = formparts::radioGroup(dialog, "RadioGroup1", QString::fromUtf8("削除方法"),
                                        {QString::fromUtf8("文書全ての行末の空白を削除する(&A)"),
                                         QString::fromUtf8("カーソルのある行の行末の空白を削除する(&C)"),
                                         QString::fromUtf8("選択されている範囲の行の行末の空白を削除する(&S)")});
    layout->addWidget(Label1);
    layout->addWidget(RadioGroup1.box);
    buttons.setupUi(dialog, layout);
}

void FormEditUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormEdit");
    dialog->setWindowTitle(QString::fromUtf8("編集設定"));
    // The width of 660 is a floor for the whole dialog. The tab bar rule at the end can make the
    // tab widget need more.
    dialog->setMinimumWidth(660);
    auto* layout = new QVBoxLayout(dialog);
    PageControl1 = named(new QTabWidget(dialog), "PageControl1");

    // Each page() call rebinds p, so every block below fills the page created just before it.
    // Moving a block moves its widgets to another tab.
    QVBoxLayout* p = nullptr;

    page(PageControl1, "Auto Indent", p);
    // The group is created with the tab widget as parent. Adding it to p reparents it onto the
    // first page.
    auto* indent = new QGroupBox(QString::fromUtf8("自動インデント"), PageControl1);
    auto* indentLayout = new QVBoxLayout(indent);
    for (const char* text : {"　Enterキーを押した時、前の行の先頭に、スペースやタブがある場合に、次の行の先頭にも同じ"
                             "スペースやタブを自動的に挿入するかしないかを設定します。",
                             "　スペースやタブで、字下げを行っている時、「自動インデントする」をチェックしておくと便"
                             "利です。",
                             "　文頭にある、半角スペースとタブを対象としています。全角文字は対象外です。"})
        indentLayout->addWidget(wrappedLabel(text, indent));
    cbAutoIndent = named(new QCheckBox(QString::fromUtf8("自動インデントをする(&I)"), indent), "cbAutoIndent");
    indentLayout->addWidget(cbAutoIndent);
    p->addWidget(indent);

    QWidget* w = page(PageControl1, "Backup", p);
    p->addWidget(
        wrappedLabel("　ファイルを開いて、変更後、上書き保存をした時に、前のファイルの拡張子を'BAK'に変更して、"
                     "バックアップファイルを作成するか、作成しないかを指定します。",
                     w));
    RadioGroupBackup = formparts::radioGroup(
        w, "RadioGroupBackup", QString::fromUtf8("上書き保存でバックアップするか"),
        {QString::fromUtf8("バックアップファイルを作成する(&Y)"), QString::fromUtf8("バックアップしない(&N)")});
    p->addWidget(RadioGroupBackup.box);

    w = page(PageControl1, "Tab間隔設定", p);
    p->addWidget(
        wrappedLabel("　Tabコードの表示間隔をピクセル単位で指定します。ここでの設定は表示のみに影響し、テキスト"
                     "自体には影響しません。",
                     w));
    auto* tabRow = new QHBoxLayout;
    auto* tabLabel = new QLabel(QString::fromUtf8("タブ間隔(&T):"), w);
    // Tab spacing in pixels, 0..9999. The label beside it states that this spacing changes only
    // the display, not the text.
    UpDownTab = spin(w, "UpDownTab", 0, 9999);
    tabLabel->setBuddy(UpDownTab);
    tabRow->addWidget(tabLabel);
    tabRow->addWidget(UpDownTab);
    tabRow->addWidget(new QLabel("pixels", w));
    tabRow->addStretch();
    p->addLayout(tabRow);

    w = page(PageControl1, "Tab / Space", p);
    p->addWidget(
        wrappedLabel("　Tabキーが押されたとき、文書中にTabコードを挿入するか、それとも半角スペースを指定個挿入"
                     "するかを指定します。",
                     w));
    p->addWidget(
        wrappedLabel("　半角スペースの時のTab間隔の文字数は、右下で指定します。Tabコードの時のTab間隔は、「Tab間"
                     "隔設定」で指定します。",
                     w));
    auto* tabSpaceRow = new QHBoxLayout;
    // The two choices are inserting a tab code or inserting half-width spaces. The group to its
    // right holds the number of spaces, 0..9999.
    rgTabSpace = formparts::radioGroup(
        w, "rgTabSpace", "Tab or Space",
        {QString::fromUtf8("Tabコードを挿入する(&I)"), QString::fromUtf8("半角スペースを挿入する(&S)")});
    auto* blanks = new QGroupBox(QString::fromUtf8("Tab間隔（半角スペース）"), w);
    auto* blanksRow = new QHBoxLayout(blanks);
    UpDownTabSpace = spin(blanks, "UpDownTabSpace", 0, 9999);
    blanksRow->addWidget(UpDownTabSpace);
    blanksRow->addWidget(new QLabel(QString::fromUtf8("文字"), blanks));
    tabSpaceRow->addWidget(rgTabSpace.box);
    tabSpaceRow->addWidget(blanks);
    p->addLayout(tabSpaceRow);

    w = page(PageControl1, "カラー構文サイズ・オフ", p);
    p->addWidget(
        wrappedLabel("　ファイルを開くとき、ファイルサイズが以下のサイズを超えている時には、カラー構文の解析に時"
                     "間がかかるため、自動的にカラー構文をオフにします。",
                     w));
    p->addWidget(wrappedLabel("　開くファイルのサイズに関係無く、自動的にオフにしないようにすることもできます。", w));
    // Items go in as listed, so index 0 is 32KB, index 10 is 2048KB and index 11, the last, is the
    // always-on choice.
    cbColSize = named(new QComboBox(w), "cbColSize");
    for (const char* item :
         {"32KB", "64KB", "96KB", "128KB", "192KB", "256KB", "384KB", "512KB", "768KB", "1024KB", "2048KB", "常にオン"})
        cbColSize->addItem(QString::fromUtf8(item));
    p->addWidget(cbColSize);

    w = page(PageControl1, "カラー構文拡張子オン／オフ", p);
    p->addWidget(
        wrappedLabel("　開くファイルの拡張子が、tex, sty, bibのときに、自動的にカラー構文をオンにするかどうかを指"
                     "定します。",
                     w));
    // rgAutoOn covers files with the extensions tex, sty or bib, and rgAutoOff covers every other
    // file, as the label above each group says.
    rgAutoOn =
        formparts::radioGroup(w, "rgAutoOn", "Auto on",
                              {QString::fromUtf8("自動でオンにする(&O)"), QString::fromUtf8("自動でオンにしない(&P)")});
    p->addWidget(rgAutoOn.box);
    p->addWidget(
        wrappedLabel("　開くファイルの拡張子が、tex, sty, bibではないときに、自動的にカラー構文をオフにするかど"
                     "うかを指定します。",
                     w));
    rgAutoOff =
        formparts::radioGroup(w, "rgAutoOff", "Auto off",
                              {QString::fromUtf8("自動でオフにする(&F)"), QString::fromUtf8("自動でオフにしない(&N)")});
    p->addWidget(rgAutoOff.box);

    // All six page tabs in view whatever the font and the screen: the pages
    // are at least as wide as their tabs.
    PageControl1->ensurePolished();
    // If the polished tab bar asks for 600 pixels, the tab widget gets a minimum of 608. Polishing
    // first makes the hint reflect the style and font actually in use.
    PageControl1->setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 8);
    layout->addWidget(PageControl1);
    // Buttons come last, so they sit under the tabs.
    buttons.setupUi(dialog, layout);
}
