// Project > History… and what Undo Last Rename says it takes back, as the window logic has them.

#include <QAction>
#include <QMenu>

#include "ui/HistoryDialog.h"
#include "ui/Unit1.h"

void TForm1::ShowHistoryWindow() {
    THistoryForm history(logic_, this);
    history.ShowHistory();
}

// The menu item's tip, and the status bar while it is highlighted, name the batch it takes back,
// as of the moment the menu opens.
void TForm1::DescribeUndoInMenu() {
    Project1->setToolTipsVisible(true);
    connect(Project1, &QMenu::aboutToShow, this, [this] {
        QAction* undo = Action(morvane::CommandId::UndoLastRename);
        const QString tip = ShownName(logic_.UndoLastRenameTip());
        undo->setToolTip(tip.isEmpty() ? undo->text() : tip);
        undo->setStatusTip(tip);
    });
}
