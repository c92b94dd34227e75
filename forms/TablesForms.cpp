/*
 * Lays out the table, partial-rule, cell-merge and table-conversion dialogs and stores the spin
 * boxes, check boxes and radio groups the caller reads. Small helpers build the recurring parts.
 * upDown makes a named spin box, ruleGroup makes the vertical and horizontal rule pair, and
 * makePlacementGroup makes the four placement boxes, whose object names share a prefix. Each
 * setupUi ends with formparts::addButtons on the dialog's main layout.
 */
#include "forms/TablesForms.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "forms/FormParts.h"

namespace {

using formparts::addButtons;
using formparts::named;
using formparts::u;

// A number field with its up-down control; typed text is taken too.
QSpinBox* upDown(QWidget* parent, const char* name, int min, int max)
{
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(min, max);
    // With wrapping off, stepping past max or below min stops at the limit instead of jumping to
    // the other end.
    box->setWrapping(false);
    return box;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text)
{
    return named(new QCheckBox(u(text), parent), name);
}

// The new boxes are returned through v and h, so the caller's fields point at them. The group
// itself is always named GroupBoxRules.
QGroupBox* ruleGroup(QDialog* dialog, const char* vName, const char* hName, QCheckBox*& v, QCheckBox*& h)
{
    auto* box = named(new QGroupBox(u("罫線"), dialog), "GroupBoxRules");
    auto* layout = new QVBoxLayout(box);
    v = check(box, vName, "縦罫線(&K)");
    h = check(box, hName, "横罫線(&Y)");
    layout->addWidget(v);
    layout->addWidget(h);
    return box;
}

}  // namespace

QGroupBox* makePlacementGroup(QDialog* dialog, const char* title, const char* prefix, PlacementBoxes& boxes)
{
    // Every placement group gets the object name GroupBoxPlace, whatever its title.
    auto* box = named(new QGroupBox(u(title), dialog), "GroupBoxPlace");
    auto* layout = new QVBoxLayout(box);
    // The prefix is read as Latin-1. CheckBox gives CheckBoxHere, and cb gives cbTop.
    const QString p = QString::fromLatin1(prefix);
    // The lambda captures box, layout and p by reference. It runs only inside this function, while
    // they still exist.
    auto make = [&](const char* name, const char* text) {
        auto* c = new QCheckBox(u(text), box);
        c->setObjectName(p + QString::fromLatin1(name));
        layout->addWidget(c);
        return c;
    };
    boxes.Here = make("Here", "Here その場所(&E)");
    boxes.Top = make("Top", "Top ページの上端(&T)");
    boxes.Bottom = make("Bottom", "Bottom ページの下端(&B)");
    boxes.Page = make("Page", "Page 独立したページ(&P)");
    return box;
}

void FormTableUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormTable");
    dialog->setWindowTitle(u("作表"));
    auto* layout = new QVBoxLayout(dialog);
    auto* top = new QHBoxLayout;

    auto* size = named(new QGroupBox(u("行列数"), dialog), "GroupBoxSize");
    auto* grid = new QGridLayout(size);
    // Rows and columns are each limited to 1..100.
    UpDownGyou = upDown(size, "UpDownGyou", 1, 100);
    UpDownRetu = upDown(size, "UpDownRetu", 1, 100);
    auto* rowsLabel = new QLabel(u("行(&G)："), size);
    auto* colsLabel = new QLabel(u("列(&U)："), size);
    // The buddies let the &G and &U mnemonics move focus to their spin boxes.
    rowsLabel->setBuddy(UpDownGyou);
    colsLabel->setBuddy(UpDownRetu);
    grid->addWidget(rowsLabel, 0, 0);
    grid->addWidget(UpDownGyou, 0, 1);
    grid->addWidget(colsLabel, 1, 0);
    grid->addWidget(UpDownRetu, 1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(size);
    left->addWidget(ruleGroup(dialog, "CheckBoxTate", "CheckBoxYoko", CheckBoxTate, CheckBoxYoko));
    // Left, centre or right alignment of the text in the cells.
    RadioGroupHaiti = formparts::radioGroup(dialog, "RadioGroupHaiti", "文字の配置位置",
                                            {"左揃え(&L)", "中央揃え(&C)", "右揃え(&R)"});
    auto* right = new QVBoxLayout;
    right->addWidget(RadioGroupHaiti.box);
    // The prefix CheckBox yields CheckBoxHere, CheckBoxTop, CheckBoxBottom and CheckBoxPage, all
    // stored in place.
    right->addWidget(makePlacementGroup(dialog, "表の配置場所", "CheckBox", place));
    top->addLayout(left);
    top->addLayout(right);
    layout->addLayout(top);
    addButtons(dialog, layout);
}

void FormClineUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormCline");
    dialog->setWindowTitle(u("横部分罫線"));
    // Turns on the title-bar context help button for this dialog only.
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto* layout = new QVBoxLayout(dialog);
    auto* range = named(new QGroupBox(u("横罫線を部分的に引く範囲"), dialog), "GroupBox1");
    auto* row = new QHBoxLayout(range);
    // The row reads: draw a horizontal rule from column UpDown1 to column UpDown2. Each value is
    // 1..100, and nothing here ties the first to the second.
    UpDown1 = upDown(range, "UpDown1", 1, 100);
    UpDown2 = upDown(range, "UpDown2", 1, 100);
    row->addWidget(UpDown1);
    row->addWidget(new QLabel(u("列から"), range));
    row->addWidget(UpDown2);
    row->addWidget(new QLabel(u("列の間に横の罫線を引く"), range));
    layout->addWidget(range);
    addButtons(dialog, layout);
}

void FormCellUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormCell");
    dialog->setWindowTitle(u("セル結合"));
    auto* layout = new QVBoxLayout(dialog);
    auto* count = named(new QGroupBox(u("結合するセルの数"), dialog), "GroupBox1");
    auto* countRow = new QHBoxLayout(count);
    UpDown1 = upDown(count, "UpDown1", 1, 100);
    countRow->addWidget(UpDown1);
    countRow->addStretch();
    // Left, centre or right. This call passes 3, 0 and Fill::AcrossRows, where the other groups in
    // this file use the defaults.
    rgHaiti = formparts::radioGroup(dialog, "rgHaiti", "文字列の配置位置", {"左(&L)", "中央(&C)", "右(&R)"}, 3, 0,
                                    formparts::Fill::AcrossRows);
    // Each side gets its own draw / don't draw pair, and the two pairs are placed side by side
    // below.
    rgLeftLine = formparts::radioGroup(dialog, "rgLeftLine", "左に縦罫線を", {"引く", "引かない"});
    rgRightLine = formparts::radioGroup(dialog, "rgRightLine", "右に縦罫線を", {"引く", "引かない"});
    auto* lines = new QHBoxLayout;
    lines->addWidget(rgLeftLine.box);
    lines->addWidget(rgRightLine.box);
    auto* heading = named(new QGroupBox(u("見出しの文字列"), dialog), "GroupBox2");
    auto* headingRow = new QHBoxLayout(heading);
    EditMidasi = named(new QLineEdit(heading), "EditMidasi");
    headingRow->addWidget(EditMidasi);
    layout->addWidget(count);
    layout->addWidget(rgHaiti.box);
    layout->addLayout(lines);
    layout->addWidget(heading);
    addButtons(dialog, layout);
}

void FormTableChangeUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormTableChange");
    dialog->setWindowTitle(u("表変換"));
    auto* layout = new QVBoxLayout(dialog);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The prefix cb yields cbHere, cbTop, cbBottom and cbPage.
    left->addWidget(makePlacementGroup(dialog, "表の配置位置", "cb", place));
    rgHaiti = formparts::radioGroup(dialog, "rgHaiti", "文字の配置位置", {"左揃え(&L)", "中央揃え(&C)", "右揃え(&R)"});
    left->addWidget(rgHaiti.box);
    auto* right = new QVBoxLayout;
    right->addWidget(ruleGroup(dialog, "cbTate", "cbYoko", cbTate, cbYoko));
    // The character that separates cells in the source text: tab, comma or space.
    rgKugiri = formparts::radioGroup(dialog, "rgKugiri", "区切り文字", {"タブ(&U)", "カンマ(&M)", "スペース(&S)"});
    right->addWidget(rgKugiri.box);
    // The stretch keeps the right column's groups at the top when the left column is taller.
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    addButtons(dialog, layout);
}
