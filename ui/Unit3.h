/*
 * Declares a dialog whose panel, labels and button are reachable through public pointers, with a
 * handler that runs when it shows.
 */
#pragma once
// The Help window: how to use the program, on a white panel.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    // The numbers skip 7, so a Label<n> does not exist for every n in the range.
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddHelpTexts();
};
