#pragma once
// Layouts of the heading list, the label list and the go-to-line dialog:
// the widgets, their names and texts.  The behaviour lives in core/.
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TUpDown;

// The heading and label lists share one frame.
struct FormSearchListUi {
    QLabel* Label1 = nullptr;
    QListWidget* ListBox = nullptr;
    QLabel* Label2 = nullptr;
    // Says that the list holds only the first entries; hidden otherwise.
    QLabel* LabelLimit = nullptr;
    QPushButton* BitBtn1 = nullptr;  // close
    QPushButton* HelpButton = nullptr;
    void setupUi(QDialog* dialog, const QString& caption, const QString& hint);
};

struct FormLineJumpUi {
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // the line number, as typed
    TUpDown* UpDown1 = nullptr;  // steps the number in Edit1
    QPushButton *OkButton = nullptr, *CancelButton = nullptr, *HelpButton = nullptr;
    void setupUi(QDialog* dialog);
};
