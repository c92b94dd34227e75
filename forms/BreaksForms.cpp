/*
 * Builds the widget layouts of six dialogs: paragraph and page breaks, explicit space,
 * variable-length space, space between paragraphs, footnote insertion and marginal-note insertion.
 * Each setupUi names the dialog and sets its title. It stacks radio groups or a labelled text box
 * in one vertical layout installed on the dialog, then passes the dialog and that layout to
 * addButtons last. Object names come through named and Japanese captions through u, both from the
 * shared formparts helpers. Only widgets, names and starting states are set here.
 */
#include "forms/BreaksForms.h"
#include "forms/FormParts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using formparts::addButtons;
using formparts::named;
using formparts::u;

// The shared multi-line entry of the footnote and marginal-note dialogs. It is handed to
// enterPressesOk together with its dialog. Tab moves focus rather than inserting a tab character,
// and the vertical scroll bar shows even while the text is empty.
QPlainTextEdit* memo(QDialog* dialog)
{
    auto* m = named(new QPlainTextEdit(dialog), "Memo1");
    formparts::enterPressesOk(m, dialog);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setTabChangesFocus(true);
    return m;
}

}  // namespace

// The radio captions come from the caller, so this layout fixes only the group's title and object
// name.
void FormDanrakuUi::setupUi(QDialog* dialog, const QStringList& captions)
{
    dialog->setObjectName("FormDanraku");
    dialog->setWindowTitle(u("段落・改行・改ページ"));
    auto* layout = new QVBoxLayout(dialog);
    RadioGroup1 = formparts::radioGroup(dialog, "RadioGroup1", u("段落・改行・改ページ"), captions);
    layout->addWidget(RadioGroup1.box);
    addButtons(dialog, layout);
}

void FormMeijiSpaceUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormMeijiSpace");
    dialog->setWindowTitle(u("明示的な空白"));
    auto* layout = new QVBoxLayout(dialog);
    rgSpaceKind = formparts::radioGroup(dialog, "rgSpaceKind", "空白の種類",
                                        {"垂直方向に間隔を空ける（ページを超えた部分は空けない）(&V)",
                                         "垂直方向に間隔を空ける（ページを超えた部分も空ける）(&W)",
                                         "水平方向に間隔を空ける（次の行を超えた部分は空けない）(&O)",
                                         "水平方向に間隔を空ける（次の行を超えた部分も空ける）(&I)"});
    layout->addWidget(rgSpaceKind.box);
    auto* gap = named(new QGroupBox(u("間隔"), dialog), "GroupBox1");
    auto* row = new QHBoxLayout(gap);
    Label1 = named(new QLabel(u("空ける間隔(&S)："), gap), "Label1");
    UpDown = named(new QSpinBox(gap), "UpDown");
    // The gap is a whole number from 1 to 10000, starting at 10. With wrapping off, the arrows
    // stop at either end instead of jumping across.
    UpDown->setRange(1, 10000);
    UpDown->setValue(10);
    UpDown->setWrapping(false);
    // The &S in Label1's caption then moves focus to the spin box.
    Label1->setBuddy(UpDown);
    // This label's object name is Label2, so lookups by name must use that rather than the
    // member's name.
    LabelUnit = named(new QLabel("mm", gap), "Label2");
    row->addWidget(Label1);
    row->addWidget(UpDown);
    row->addWidget(LabelUnit);
    row->addStretch();
    layout->addWidget(gap);
    addButtons(dialog, layout);
}

void FormSpaceFillUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormSpaceFill");
    dialog->setWindowTitle(u("可変長空白"));
    auto* layout = new QVBoxLayout(dialog);
    rgSpaceKind = formparts::radioGroup(dialog, "rgSpaceKind", "可変長空白の種類",
                                        {"縦に空白を空ける(&T)", "横に空白を空ける(&Y)"});
    rgMusi = formparts::radioGroup(dialog, "rgMusi", "命令が無視される場合",
                                   {"無視される場合なし(&N)", "無視される場合あり(&A)"});
    layout->addWidget(rgSpaceKind.box);
    layout->addWidget(rgMusi.box);
    addButtons(dialog, layout);
}

void FormDanrakuSpaceUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormDanrakuSpace");
    dialog->setWindowTitle(u("段落間の空白"));
    auto* layout = new QVBoxLayout(dialog);
    // Each caption pairs a size range in points with the TeX skip command it inserts.
    rgDanrakuSpace =
        formparts::radioGroup(dialog, "rgDanrakuSpace", "空白の幅",
                              {"小（２～４ポイント） : \\smallskip(&S)", "中（４～８ポイント） : \\medskip(&M)",
                               "大（８～１６ポイント） : \\bigskip(&B)"});
    layout->addWidget(rgDanrakuSpace.box);
    addButtons(dialog, layout);
}

void FormFootnoteUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormFootnote");
    dialog->setWindowTitle(u("脚注挿入"));
    auto* layout = new QVBoxLayout(dialog);
    Label1 = named(new QLabel(u("脚注内容(&F):"), dialog), "Label1");
    Memo1 = memo(dialog);
    // The &F mnemonic in the caption moves focus into the memo.
    Label1->setBuddy(Memo1);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    addButtons(dialog, layout);
}

void FormMarginparUi::setupUi(QDialog* dialog)
{
    dialog->setObjectName("FormMarginpar");
    dialog->setWindowTitle(u("傍注挿入"));
    auto* layout = new QVBoxLayout(dialog);
    Label1 = named(new QLabel(u("傍注の内容(&M):"), dialog), "Label1");
    Memo1 = memo(dialog);
    Label1->setBuddy(Memo1);
    // Unlike the other groups here, rgSize passes 2, 0 and Fill::AcrossRows on to radioGroup.
    rgSize = formparts::radioGroup(dialog, "rgSize", "傍注の文字サイズ",
                                   {"本文と同じサイズ(&S)", "脚注と同じサイズ(&F)"}, 2, 0, formparts::Fill::AcrossRows);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addWidget(rgSize.box);
    addButtons(dialog, layout);
}
