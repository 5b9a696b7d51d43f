#include "ui/Unit3.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "ui/FixedDialog.h"
#include "ui/Look.h"

namespace {

enum class Fit {
    Wrap,     // fixed size, the text wraps within it
    OneLine,  // fixed size, the text stays on one line
    Content,  // sized to its text
};

struct HelpText {
    QLabel* TForm3::*label;
    const char* objectName;
    QRect geometry;  // only the top-left counts for Fit::Content
    Fit fit;
    const char* text;
};

// In reading order: numbers and stars beside the paragraphs they mark.
const HelpText kHelpTexts[] = {
    {&TForm3::Label5, "Label5", {12, 8, 0, 0}, Fit::Content, "1."},
    {&TForm3::Label1,
     "Label1",
     {30, 8, 459, 41},
     Fit::Wrap,
     "Drag and drop the files you wish to rename into the left panel. "},
    {&TForm3::Label6, "Label6", {12, 36, 0, 0}, Fit::Content, "2."},
    {&TForm3::Label2,
     "Label2",
     {30, 36, 459, 49},
     Fit::Wrap,
     "Enter the new title names in the right panel by typing the text, by pasting a text list, "
     "or by dragging and dropping a text file into it."},
    {&TForm3::Label3,
     "Label3",
     {30, 72, 459, 49},
     Fit::Wrap,
     "Make sure that the file names on the left panel correspond with the intended renamed title "
     "names on the right panel."},
    {&TForm3::Label8, "Label8", {12, 112, 0, 0}, Fit::Content, "3."},
    {&TForm3::Label4,
     "Label4",
     {30, 112, 459, 16},
     Fit::OneLine,
     "When ready click on the Rename button to rename the files."},
    {&TForm3::Label9, "Label9", {12, 140, 0, 0}, Fit::Content, "Hints:"},
    {&TForm3::Label12, "Label12", {58, 140, 0, 0}, Fit::Content, "*"},
    {&TForm3::Label10,
     "Label10",
     {70, 140, 419, 41},
     Fit::Wrap,
     "File names dropped onto the left panel can be sorted by using the right mouse button and "
     "selecting Sort List from the drop down menu."},
    {&TForm3::Label13, "Label13", {58, 178, 0, 0}, Fit::Content, "*"},
    {&TForm3::Label14,
     "Label14",
     {70, 178, 419, 36},
     Fit::Wrap,
     "Ues the right mouse button to Copy, Remove, Undo, Cut, Paste, Select All, and to Clear "
     "Panels."},
    {&TForm3::Label15, "Label15", {58, 216, 0, 0}, Fit::Content, "*"},
    {&TForm3::Label11,
     "Label11",
     {70, 216, 419, 41},
     Fit::Wrap,
     "When entering the text names (right panel), do not enter any extentions. These are "
     "inserted by the program."},
};

// The box a text may fill: its own, and above any text that starts lower and beside it.
QRect RoomOf(const HelpText& help, const QFontMetrics& metrics) {
    QRect room = help.geometry;
    const auto width = [&metrics](const HelpText& text) {
        return text.fit == Fit::Content ? metrics.horizontalAdvance(text.text)
                                        : text.geometry.width();
    };
    for (const HelpText& other : kHelpTexts) {
        const bool below = other.geometry.top() > room.top();
        const bool beside = other.geometry.left() < room.left() + room.width() &&
                            other.geometry.left() + width(other) > room.left();
        if (below && beside) room.setBottom(std::min(room.bottom(), other.geometry.top() - 1));
    }
    return room;
}

bool HelpTextsFit(const QFontMetrics& metrics) {
    for (const HelpText& help : kHelpTexts) {
        if (help.fit == Fit::Content) continue;
        const QRect room = RoomOf(help, metrics);
        const int wrap = help.fit == Fit::Wrap ? Qt::TextWordWrap : 0;
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 16),
                                                  Qt::AlignLeft | Qt::AlignTop | wrap, help.text);
        if (needed.width() > room.width() || needed.height() > room.height()) return false;
    }
    return true;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "TForm3", "Morvane - Help", QSize(522, 323),
                     DesignPointFont("Tahoma", 8));

    Panel1 = AddChild<QFrame>(*this, "Panel1", QRect(8, 8, 505, 265));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetColours(*Panel1, Qt::white, Qt::black);
    // A face wider than the designed one is drawn smaller, so no paragraph runs into the next.
    Panel1->setFont(FittedFont(DesignFont("Tahoma", 13), HelpTextsFit));
    AddHelpTexts();

    Button1 = AddChild<QPushButton>(*this, "Button1", QRect(224, 286, 75, 25));
    Button1->setText("OK");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm3::AddHelpTexts() {
    for (const HelpText& help : kHelpTexts) {
        auto* label = AddChild<QLabel>(*Panel1, help.objectName, help.geometry);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(help.text);
        label->setWordWrap(help.fit == Fit::Wrap);
        if (help.fit == Fit::Content) label->adjustSize();
        this->*help.label = label;
    }
}

void TForm3::showEvent(QShowEvent* event) {
    // Centred on the desktop, not over the main window as a dialog would be by default.
    if (!event->spontaneous()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
