/*
 * Shows a fixed-size About dialog with the program's picture, name, version, platform and an
 * underlined blue Homepage label that opens the home page when clicked. The constructor builds
 * everything, wires OK to accept and centres the dialog on the primary screen. F1 opens context
 * help instead of reaching the dialog.
 */
#include "app/About.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Picture.h"
#include "platform/Ask.h"
#include "platform/Help.h"

namespace {
// A label that opens the home page when clicked.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Any mouse button opens the page, after the base label has handled the release.
        QLabel::mouseReleaseEvent(event);
        help::openHomePage();
    }
};
}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName("AboutBox");
    setWindowTitle(QString::fromUtf8("バージョン情報"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setPixmap(quillPicture(QSize(64, 64), false));
    picture->setFixedSize(64, 64);

    auto* product = new QLabel("Quillmark", this);
    QFont big = product->font();
    // A 9-point default font becomes a 15-point bold title.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel("Version 8.01", this);
    auto* platforms = new QLabel("for Linux", this);

    auto* homepage = new LinkLabel("Homepage", this);
    homepage->setObjectName("LabelHomepage");
    QFont link = homepage->font();
    link.setUnderline(true);
    homepage->setFont(link);
    QPalette palette = homepage->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    homepage->setPalette(palette);
    homepage->setCursor(Qt::PointingHandCursor);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addWidget(platforms);
    texts->addSpacing(8);
    texts->addWidget(homepage);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    // Enter presses OK and accepts the dialog.
    ok->setDefault(true);
    ask::onClick(ok, this, [this] { accept(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(8);
    all->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    all->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    // With an available area of 1920x1040 and a 300x200 dialog, the dialog moves to (810,420).
    // Without a primary screen it stays where it was placed.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Other keys, such as Escape, reach QDialog, which closes the dialog on Escape.
    if (event->key() == Qt::Key_F1) {
        help::showContext(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
