#pragma once
// The Clear Options dialog: asks which panels the New command clears.

#include <QDialog>

#include "window/ClearOptions.h"

class QKeyEvent;
class QPushButton;
class QRadioButton;
class QShowEvent;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    // True only when the last showing was closed with "OK".
    bool ClearChoice() const { return clearChoice_; }
    // The choice marked when it was closed.
    morvane::ClearOption Choice() const;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();

    bool clearChoice_ = false;
};
