/*
 * Builds a fixed-size help window from the table kHelpTexts: a white sunken panel with one label
 * per entry, and an OK button below it. The constructor first has a panel font chosen by measuring
 * the texts against their boxes, then AddHelpTexts creates the labels, which inherit that font.
 * Each time the program shows the window, showEvent centres it on its screen.
 */
#include "ui/Unit3.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <string>

#include "ui/FixedDialog.h"
#include "ui/Look.h"
#include "window/HelpText.h"

namespace {

using morvane::HelpFit;
using morvane::HelpText;
using morvane::kHelpTexts;

// The label of each number, as TForm3 holds it: Label<n>.
QLabel* TForm3::*const kLabels[] = {
    nullptr,          &TForm3::Label1,  &TForm3::Label2,  &TForm3::Label3,
    &TForm3::Label4,  &TForm3::Label5,  &TForm3::Label6,  nullptr,
    &TForm3::Label8,  &TForm3::Label9,  &TForm3::Label10, &TForm3::Label11,
    &TForm3::Label12, &TForm3::Label13, &TForm3::Label14, &TForm3::Label15,
};

QRect GeometryOf(const HelpText& help) {
    return {help.left, help.top, help.width, help.height};
}

// The box a text may fill: its own, and above any text that starts lower and beside it.
QRect RoomOf(const HelpText& help, const QFontMetrics& metrics) {
    QRect room = GeometryOf(help);
    const auto width = [&metrics](const HelpText& text) {
        return text.fit == HelpFit::Content ? metrics.horizontalAdvance(text.text) : text.width;
    };
    for (const HelpText& other : kHelpTexts) {
        const bool below = other.top > room.top();
        const bool beside =
            other.left < room.left() + room.width() && other.left + width(other) > room.left();
        // QRect's bottom is the last row inside it, hence the minus one: a box with top 10 and
        // height 50 ends at 59, and a text beside it starting at 40 cuts it to 39, leaving 30
        // rows.
        if (below && beside) room.setBottom(std::min(room.bottom(), other.top - 1));
    }
    return room;
}

bool HelpTextsFit(const QFontMetrics& metrics) {
    for (const HelpText& help : kHelpTexts) {
        if (help.fit == HelpFit::Content) continue;
        const QRect room = RoomOf(help, metrics);
        const int wrap = help.fit == HelpFit::Wrap ? Qt::TextWordWrap : 0;
        // The height of 65536 leaves the measuring unbounded downwards, so the result is the full
        // height wanted; without wrapping, a long line shows as excess width.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 16),
                                                  Qt::AlignLeft | Qt::AlignTop | wrap, help.text);
        if (needed.width() > room.width() || needed.height() > room.height()) return false;
    }
    return true;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "TForm3", morvane::kHelpCaption, morvane::kHelpWindow);

    Panel1 = AddChild<QFrame>(*this, "Panel1", QRect(8, 8, 505, 265));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetColours(*Panel1, Qt::white, Qt::black);
    // A face wider than the designed one is drawn smaller, so no paragraph runs into the next.
    Panel1->setFont(FittedFont(DesignFont(morvane::kHelpTextFont), HelpTextsFit));
    // Comes after setFont because a label fitted to its content is sized once, with the font it
    // has then.
    AddHelpTexts();

    Button1 = AddChild<QPushButton>(*this, "Button1", QRect(224, 286, 75, 25));
    Button1->setText("OK");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm3::AddHelpTexts() {
    for (const HelpText& help : kHelpTexts) {
        const std::string name = "Label" + std::to_string(help.label);
        auto* label = AddChild<QLabel>(*Panel1, name.c_str(), GeometryOf(help));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(help.text);
        label->setWordWrap(help.fit == HelpFit::Wrap);
        if (help.fit == HelpFit::Content) label->adjustSize();
        // The entry's number indexes kLabels, so it must be 1 to 15 and not 7: the null member
        // pointers at 0 and 7 cannot be applied.
        this->*kLabels[help.label] = label;
    }
}

void TForm3::showEvent(QShowEvent* event) {
    // Centred on the desktop, not over the main window as a dialog would be by default.
    if (!event->spontaneous()) {
        // The frame is what gets centred, title bar included, because move() places the frame's
        // corner.
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
