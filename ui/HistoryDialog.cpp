/*
 * Shows the history in a modal dialog: a list of entries above, the files of the selected entry
 * below, and buttons to put back, export and close. The widgets hold only copies for display; the
 * rows, the selection, the notice and whether a button is enabled are read from history_. A
 * selection goes to history_ first and ShowSelected then reads back what follows from it.
 * ShowHistory must set history_ before the lists are filled or used, since the constructor only
 * builds the widgets.
 */
#include "ui/HistoryDialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/Look.h"
#include "window/MainWindow.h"

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Shown(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A name or path, kept as the file system's bytes, as the window shows it.
QString ShownName(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// N is deduced from both arrays, so a list whose captions and widths differ in number does not
// compile.
template <std::size_t N>
QTreeWidget* MakeList(const char* name, std::string_view accessibleName,
                      const std::array<std::string_view, N>& columns,
                      const std::array<int, N>& widths) {
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setAccessibleName(Shown(accessibleName));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    QStringList captions;
    for (const std::string_view caption : columns) captions << Shown(caption);
    list->setHeaderLabels(captions);
    for (std::size_t i = 0; i < N; ++i) list->setColumnWidth(static_cast<int>(i), widths[i]);
    return list;
}

// A label that names the control below it, for the eye and for a screen reader.
QLabel* NameLabel(const char* name, std::string_view text, QWidget* buddy) {
    auto* label = new QLabel(Shown(text));
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeButton(const char* name, std::string_view text) {
    auto* button = new QPushButton(Shown(text));
    button->setObjectName(name);
    button->setAccessibleName(Shown(text));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a list would then
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

THistoryForm::THistoryForm(morvane::MainWindow& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName("THistoryForm");
    setWindowTitle(Shown(morvane::kHistoryCaption));
    resize(morvane::kHistoryWindow.client.width, morvane::kHistoryWindow.client.height);
    setFont(DesignPointFont(morvane::kHistoryWindow.font));

    // The widgets are made without a parent; adding them to the layout of this dialog below gives
    // them one, and with it an owner.
    ListView1 = MakeList("ListView1", morvane::kHistoryListName, morvane::kHistoryColumns,
                         morvane::kHistoryColumnWidths);
    ListView2 = MakeList("ListView2", morvane::kHistoryFilesName, morvane::kHistoryFileColumns,
                         morvane::kHistoryFileColumnWidths);
    // This list only shows what belongs to the entry selected above, so its rows cannot be
    // selected.
    ListView2->setSelectionMode(QAbstractItemView::NoSelection);
    Label1 = NameLabel("Label1", morvane::kHistoryListName, ListView1);
    Label2 = NameLabel("Label2", morvane::kHistoryFilesName, ListView2);
    Label3 = new QLabel;
    Label3->setObjectName("Label3");
    // A notice may hold characters that look like markup; as plain text they are shown as they
    // are, where the label's default would guess the format.
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    Button1 = MakeButton("Button1", morvane::kHistoryPutBack);
    Button2 = MakeButton("Button2", morvane::kHistoryExport);
    Button3 = MakeButton("Button3", morvane::kHistoryClose);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    // The lists share the spare height 3 to 2.
    column->addWidget(ListView1, 3);
    column->addWidget(Label2);
    column->addWidget(ListView2, 2);
    column->addWidget(Label3);
    column->addLayout(buttons);

    // The row the focus merely rests on is not chosen: only a selected row is put back.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
        // The position in the list serves as the index into history_->Rows(), which holds because
        // ShowRows adds the items in that order and the list is not sorted. Select must come
        // before ShowSelected, which reads the files and button states of the new selection.
        history_->Select(selected.isEmpty()
                             ? std::nullopt
                             : std::optional(static_cast<std::size_t>(
                                   ListView1->indexOfTopLevelItem(selected.front()))));
        ShowSelected();
    });
    connect(Button1, &QPushButton::clicked, this, &THistoryForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THistoryForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
}

// Opens the history anew each time the dialog is shown and returns only once it is closed.
void THistoryForm::ShowHistory() {
    history_ = logic_.OpenHistory();
    ShowRows();
    ListView1->setFocus();
    exec();
}

void THistoryForm::ShowRows() {
    // Filling the list is not a choice by the user: without the blocker, setCurrentItem would send
    // itemSelectionChanged and run the slot halfway through. As the slot stays silent,
    // ShowSelected is called by hand at the end.
    const QSignalBlocker notTheUser(ListView1);
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    for (const morvane::HistoryRow& row : history_->Rows()) {
        auto* item =
            new QTreeWidgetItem(QStringList{Shown(row.when), Shown(row.what), Shown(row.files),
                                            ShownName(row.folders), ShownName(row.firstRename)});
        // The text for a screen reader is set on the first column and comes ready-made with the
        // row.
        item->setData(0, Qt::AccessibleTextRole, ShownName(row.accessibleName));
        items << item;
    }
    ListView1->addTopLevelItems(items);
    if (const std::optional<std::size_t> selected = history_->Selected()) {
        // In a single-selection list, making an item current also selects it, so the selection
        // held by history_ survives the refill.
        ListView1->setCurrentItem(ListView1->topLevelItem(static_cast<int>(*selected)));
    }
    Label3->setText(ShownName(history_->Notice()));
    // Hidden when there is no notice, so that the empty label takes no room in the layout.
    Label3->setVisible(!history_->Notice().empty());
    ShowSelected();
}

// Runs after every change of selection and every refill. With nothing selected it still sets both
// buttons from history_, so they do not keep the state of an earlier row.
void THistoryForm::ShowSelected() {
    ListView2->clear();
    QList<QTreeWidgetItem*> items;
    for (const morvane::HistoryFileRow& file : history_->SelectedFiles()) {
        auto* item = new QTreeWidgetItem(
            QStringList{ShownName(file.oldName), ShownName(file.newName), ShownName(file.folder)});
        item->setData(0, Qt::AccessibleTextRole, ShownName(file.accessibleName));
        items << item;
    }
    ListView2->addTopLevelItems(items);
    Button1->setEnabled(history_->PutBackEnabled());
    Button2->setEnabled(history_->ExportEnabled());
}

// The rows, the notice and the buttons are all read again afterwards, whatever came of putting
// back.
void THistoryForm::Button1Click() {
    logic_.PutBack(*history_);
    ShowRows();
}

void THistoryForm::Button2Click() {
    logic_.SaveMoves(*history_);
}
