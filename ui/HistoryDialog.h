#pragma once
// The History window: the kept batches and undos, newest first, the files of the one selected,
// Put Back and Save as CSV, as window/HistoryWindow says; the main window's logic runs them.

#include <QDialog>
#include <optional>

#include "window/HistoryWindow.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace morvane {
class MainWindow;
}

class THistoryForm : public QDialog {
    Q_OBJECT

public:
    THistoryForm(morvane::MainWindow& logic, QWidget* parent);

    // Reads the history and shows it until the window is closed.
    void ShowHistory();

    QLabel* Label1;          // "Batches"
    QTreeWidget* ListView1;  // the batches
    QLabel* Label2;          // "Files of the selected batch"
    QTreeWidget* ListView2;  // its files
    QLabel* Label3;          // what the window has to say of the history
    QPushButton* Button1;    // Put Back
    QPushButton* Button2;    // Save as CSV…
    QPushButton* Button3;    // Close

private:
    void ShowRows();
    void ShowSelected();
    void Button1Click();
    void Button2Click();

    morvane::MainWindow& logic_;
    std::optional<morvane::HistoryWindow> history_;
};
