/*
 * Builds the dialog on the stack from the model, runs it modally and reads the choice back from
 * the widgets once it has closed. The model is only read, so a cancelled dialog leaves nothing to
 * undo. Small helpers name the widgets and tie each list to its label.
 */
#include "ui/KeepColumnDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FixedDialog.h"

namespace {

// Hands back the same pointer with its own type, so a widget can be made, named and placed in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// The field takes the label's text as its accessible name, which is why ListOf sets none.
QLabel* LabelFor(QWidget& field, const char* name, const char* text) {
    auto* label = Named(new QLabel(text), name, text);
    label->setBuddy(&field);
    field.setAccessibleName(text);
    return label;
}

QListWidget* ListOf(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

std::optional<morvane::KeepColumnChoice> AskKeepColumn(QWidget* parent,
                                                       const morvane::KeepColumnDialog& model) {
    QDialog dialog(parent);
    SetUpFixedDialog(dialog, "KeepColumnDialog", morvane::kKeepColumnCaption,
                     morvane::kKeepColumnWindow);
    auto* column = new QVBoxLayout(&dialog);

    QListWidget* columns = ListOf("ColumnList");
    for (const morvane::ColumnPreview& preview : model.columns)
        columns->addItem(QString::fromStdString(morvane::ColumnChoiceText(preview)));
    // Rows are added in the order of model.columns, so a row number is also a column index, here
    // and in the result.
    columns->setCurrentRow(static_cast<int>(model.chosen));
    column->addWidget(LabelFor(*columns, "ColumnsLabel", morvane::kKeepColumnPrompt));
    column->addWidget(columns, 1);

    // Stays null when there are no header lines; the result then carries model.leaveOut unchanged.
    QCheckBox* leaveOut = nullptr;
    if (!model.headerLines.empty()) {
        QListWidget* headers = ListOf("HeaderLineList");
        // These lines are only for reading, so the single selection from ListOf is switched off.
        headers->setSelectionMode(QAbstractItemView::NoSelection);
        for (const std::string& line : model.headerLines)
            headers->addItem(QString::fromStdString(line));
        column->addWidget(LabelFor(*headers, "HeaderLinesLabel", morvane::kHeaderLinesLabel));
        column->addWidget(headers, 1);
        leaveOut = Named(new QCheckBox(morvane::kLeaveOutHeaderLabel), "LeaveOutBox",
                         morvane::kLeaveOutHeaderLabel);
        leaveOut->setChecked(model.leaveOut);
        column->addWidget(leaveOut);
    }

    auto* buttons = Named(new QDialogButtonBox, "Buttons", "");
    QPushButton* keep =
        Named(buttons->addButton(morvane::kKeepButton, QDialogButtonBox::AcceptRole), "KeepButton",
              morvane::kKeepButton);
    Named(buttons->addButton(morvane::kCancelButton, QDialogButtonBox::RejectRole), "CancelButton",
          morvane::kCancelButton);
    keep->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click on a column keeps it.
    QObject::connect(columns, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    column->addWidget(buttons);
    columns->setFocus();

    // With no current row, currentRow() is -1, which the cast below would turn into a huge index,
    // so that case returns nothing even when accepted.
    if (dialog.exec() != QDialog::Accepted || columns->currentRow() < 0) return std::nullopt;
    return morvane::KeepColumnChoice{static_cast<std::size_t>(columns->currentRow()),
                                     leaveOut ? leaveOut->isChecked() : model.leaveOut};
}
