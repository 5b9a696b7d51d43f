// The rename button's batch, Undo Last Rename and the recovery at start, as the window logic's
// BatchFlow runs them; here they are drawn. Each shows its alert as soon as its last rename is
// done; the review follows the renamed rows only after it, and the folder watch tells of the
// renames only then.

#include <QAction>
#include <QListWidget>

#include "ui/Unit1.h"

void TForm1::Button1Click() {
    logic_.Rename(TitleText().toStdString());
}

void TForm1::OfferRecovery() {
    logic_.OfferRecovery();
}

// A status may name a file, kept as the file system's bytes.
void TForm1::ShowStatus(const std::string& text) {
    SetStatusText(ShownName(text));
}

void TForm1::EnableUndoLastRename(bool enabled) {
    Action(morvane::CommandId::UndoLastRename)->setEnabled(enabled);
}

// Each renamed row shows its new name already; its tip names its companions' new names.
void TForm1::SettleRenamedRows(const std::vector<std::size_t>& rows) {
    for (const std::size_t row : rows) {
        QListWidgetItem& item = *ListBox1->item(static_cast<int>(row));
        if (item.data(Qt::ToolTipRole).isValid()) ShowFileTip(item, row);
    }
}
