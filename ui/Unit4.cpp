/*
 * Offers three exclusive choices with OK and Cancel, and remembers how the dialog was closed. Each
 * time the program shows it, FormShow resets the state, and a button's handler then records the
 * outcome in clearChoice_ before closing. Choice reads the radio buttons themselves, so it gives
 * an answer after Cancel too; ClearChoice tells whether that answer counts.
 */
#include "ui/Unit4.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "ui/FixedDialog.h"
#include "ui/Look.h"

namespace {

QRadioButton* AddChoice(QDialog& dialog, const char* objectName, const QString& text, int top) {
    auto* choice = AddChild<QRadioButton>(dialog, objectName, {});
    choice->setText(text);
    choice->move(72, top);
    choice->adjustSize();
    return choice;
}

QPushButton* AddButton(QDialog& dialog, const char* objectName, const QString& text, int left) {
    auto* button = AddChild<QPushButton>(dialog, objectName, QRect(left, 104, 75, 23));
    button->setText(text);
    // Neither button is the dialog's default: Enter presses a button only when it has the focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "TForm4", morvane::kClearOptionsCaption, morvane::kClearOptionsWindow);
    RadioButton1 = AddChoice(*this, "RadioButton1", morvane::kClearChoices[0].text, 16);
    RadioButton2 = AddChoice(*this, "RadioButton2", morvane::kClearChoices[1].text, 40);
    RadioButton3 = AddChoice(*this, "RadioButton3", morvane::kClearChoices[2].text, 64);
    Button1 = AddButton(*this, "Button1", "OK", 48);
    Button2 = AddButton(*this, "Button2", "Cancel", 160);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

morvane::ClearOption TForm4::Choice() const {
    const QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    // Buttons and kClearChoices are paired by position: with RadioButton2 checked, i is 1 and the
    // second entry's option is returned. Reordering one without the other would return the wrong
    // option.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        if (buttons[i]->isChecked()) return morvane::kClearChoices[i].option;
    }
    return morvane::kClearChoices[0].option;
}

void TForm4::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Button2->click();  // Esc presses Cancel, wherever the focus is
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With a radio button focused the cast gives null and Enter does nothing; returning
            // keeps the key from QDialog's own handling.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TForm4::FormShow() {
    RadioButton1->setChecked(true);
    RadioButton1->setFocus();
    // Closing from the title bar runs neither button's handler, so without this reset an earlier
    // OK would still count.
    clearChoice_ = false;
}

void TForm4::Button1Click() {
    clearChoice_ = true;
    accept();
}

void TForm4::Button2Click() {
    clearChoice_ = false;
    reject();
}
