#include "ui/Unit2.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "ui/FixedDialog.h"
#include "ui/Look.h"

TForm2::TForm2(morvane::Desktop& desktop, QWidget* parent) : QDialog(parent), desktop_(desktop) {
    SetUpFixedDialog(*this, "TForm2", morvane::kAboutCaption, morvane::kAboutWindow);

    Image1 = AddChild<QLabel>(*this, "Image1", QRect(0, 0, 323, 103));
    Image1->setPixmap(QPixmap(":/images/banner.png"));

    // Paints its own strip over the banner; the main window fills in the version.
    Label1 = AddChild<QLabel>(*this, "Label1", QRect(112, 28, 193, 13));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(FittedFont(
        font(), [this](const QFontMetrics& m) { return m.height() <= Label1->height(); }));
    Label1->setBackgroundRole(QPalette::Button);
    Label1->setAutoFillBackground(true);

    // Paints nothing: the banner under it shows the address this area opens.
    Image2 = AddChild<QWidget>(*this, "Image2", QRect(118, 62, 177, 30));
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setAccessibleName(morvane::kMakerWebPage);
    Image2->installEventFilter(this);

    Button1 = AddChild<QPushButton>(*this, "Button1", QRect(128, 104, 75, 25));
    Button1->setText("OK");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // A click is a left-button release inside the area, as with a push button.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            Image2->rect().contains(release->position().toPoint())) {
            Image2Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::Image2Click() {
    desktop_.OpenWebPage(morvane::kMakerWebPage);
}
