/*
 * Builds the widgets of the shared search-result list dialog and of the go-to-line dialog, each as
 * one vertical layout installed on the dialog. The list dialog takes its title and hint from the
 * caller, so one layout serves every list that uses it.
 */
#include "forms/NavigationForms.h"
#include "forms/FormParts.h"
#include "forms/UpDown.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void FormSearchListUi::setupUi(QDialog* dialog, const QString& caption, const QString& hint)
{
    dialog->setWindowTitle(caption);
    // Starting size only. The list, added with stretch 1, takes any extra height.
    dialog->resize(420, 320);
    auto* column = new QVBoxLayout(dialog);
    Label1 = new QLabel(QString::fromUtf8("検索結果(&A)："), dialog);
    Label1->setObjectName("Label1");
    ListBox = new QListWidget(dialog);
    ListBox->setObjectName("ListBox");
    ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Label1->setBuddy(ListBox);
    Label2 = new QLabel(hint, dialog);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    LabelLimit = new QLabel(dialog);
    LabelLimit->setObjectName("LabelLimit");
    LabelLimit->setWordWrap(true);
    LabelLimit->hide();
    BitBtn1 = new QPushButton(QString::fromUtf8("閉じる"), dialog);
    BitBtn1->setObjectName("BitBtn1");
    HelpButton = new QPushButton(QString::fromUtf8("ヘルプ(&H)"), dialog);
    HelpButton->setObjectName("HelpButton");
    column->addWidget(Label1);
    column->addWidget(ListBox, 1);
    column->addWidget(LabelLimit);
    column->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes Close and Help to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(HelpButton);
    column->addLayout(buttons);
}

void FormLineJumpUi::setupUi(QDialog* dialog)
{
    dialog->setWindowTitle(QString::fromUtf8("指定行に移動"));
    auto* column = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(QString::fromUtf8("移動先の行(&G)："), dialog);
    Label1->setObjectName("Label1");
    // The field starts at 1, and UpDown1 is built on it with Min and Max both 1 to match.
    Edit1 = new QLineEdit(QStringLiteral("1"), dialog);
    Edit1->setObjectName("Edit1");
    UpDown1 = new TUpDown(*Edit1, dialog);
    UpDown1->Min = 1;
    UpDown1->Max = 1;
    Label1->setBuddy(Edit1);
    row->addWidget(Label1);
    row->addWidget(Edit1, 1);
    row->addWidget(UpDown1);
    column->addLayout(row);
    column->addLayout(formparts::buttonRow(dialog, formparts::kPlainButtons, formparts::OkIsDefault)
                          .keep(OkButton, CancelButton, HelpButton));
}
