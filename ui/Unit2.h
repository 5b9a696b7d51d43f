#pragma once
// The About window: banner, version line, and a link to the maker's web page.

#include <QDialog>

#include "window/AboutText.h"
#include "window/Desktop.h"

class QLabel;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(morvane::Desktop& desktop, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Image1;
    QWidget* Image2;
    QPushButton* Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Image2Click();

    morvane::Desktop& desktop_;
};
