// The two panels kept in step while the user works, and their context menus: as the caret moves
// through the titles, the file of the same line is selected and its location shown.

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <functional>
#include <optional>

#include "ui/QtPlatform.h"
#include "ui/Unit1.h"
#include "window/MainWindowDesign.h"
#include "window/MenuStates.h"
#include "window/StatusBar.h"

namespace {

// Runs a handler for each mouse button going down on a widget, once the widget has taken the
// press itself, so the handler finds the caret or the selection where the press left it.
class AfterMouseDown : public QObject {
public:
    using Handler = std::function<void(const QMouseEvent&)>;

    // withholdRightButton: the widget never sees the right button go down.
    AfterMouseDown(QWidget& widget, Handler handler, bool withholdRightButton)
        : QObject(&widget),
          handler_(std::move(handler)),
          withholdRightButton_(withholdRightButton) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool down = event->type() == QEvent::MouseButtonPress ||
                          event->type() == QEvent::MouseButtonDblClick;
        if (!down || delivering_) return false;
        auto& mouse = static_cast<QMouseEvent&>(*event);
        if (!withholdRightButton_ || mouse.button() != Qt::RightButton) {
            delivering_ = true;
            QCoreApplication::sendEvent(watched, event);
            delivering_ = false;
        }
        mouse.accept();  // delivered once already; it must not reach the parents a second time
        handler_(mouse);
        return true;
    }

private:
    Handler handler_;
    bool withholdRightButton_;
    bool delivering_ = false;
};

// Runs a handler for each key coming up on a widget. A held key's repeats are not keys coming up.
class OnKeyUp : public QObject {
public:
    using Handler = std::function<void(const QKeyEvent&)>;

    OnKeyUp(QWidget& widget, Handler handler) : QObject(&widget), handler_(std::move(handler)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyRelease) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!key.isAutoRepeat()) handler_(key);
        return false;
    }

private:
    Handler handler_;
};

// Shift+Enter would break the line on the screen but not in the editor's line count, so the caret
// would select another file than the title it stands on would rename: it breaks lines as Enter
// does.
class ShiftEnterAsEnter : public QObject {
public:
    explicit ShiftEnterAsEnter(QWidget& editor) : QObject(&editor) {
        editor.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (enter) key.setModifiers(key.modifiers() & ~Qt::ShiftModifier);
        return false;
    }
};

// The panel's own menu replaces any built-in one. Besides the menu key, Shift+F10 opens it from
// the keyboard, at the caret or the current row.
void ShowOnRequest(QAbstractScrollArea& panel, QMenu& menu) {
    panel.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&panel, &QWidget::customContextMenuRequested, &menu,
                     [&panel, &menu](QPoint at) { menu.popup(panel.viewport()->mapToGlobal(at)); });
    auto* keyboard = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &panel, nullptr, nullptr,
                                   Qt::WidgetShortcut);
    QObject::connect(keyboard, &QShortcut::activated, &panel, [&panel] {
        const QPoint at = panel.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, panel.mapToGlobal(at));
        QCoreApplication::sendEvent(&panel, &request);
    });
}

// A plain left click: the left button alone, no Shift, Ctrl or Alt, not a double click's second
// press.
bool IsPlainLeftClick(const QMouseEvent& event) {
    constexpr Qt::KeyboardModifiers kHeldKeys =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton &&
           event.buttons() == Qt::LeftButton && !(event.modifiers() & kHeldKeys);
}

// The keys after which the caret may stand on another line.
bool MayChangeCaretLine(int key) {
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Left:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}

// Whether each row is selected, read from the selection's ranges rather than row by row, which
// would be slow on long lists.
std::vector<bool> SelectedFlags(const QListWidget& list) {
    std::vector<bool> selected(static_cast<std::size_t>(list.count()), false);
    for (const QItemSelectionRange& range : list.selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[static_cast<std::size_t>(row)] = true;
    }
    return selected;
}

// The only selected row, if just one is, read from the selection's ranges: asking row by row
// takes long on a selection of many thousand rows.
std::optional<std::size_t> SoleSelectedRow(const QListWidget& list) {
    std::optional<int> sole;
    for (const QItemSelectionRange& range : list.selectionModel()->selection()) {
        // Ranges may repeat a row, so a second range of the same single row is no second row.
        if (range.top() != range.bottom() || (sole && *sole != range.top())) return std::nullopt;
        sole = range.top();
    }
    if (!sole) return std::nullopt;
    return static_cast<std::size_t>(*sole);
}

}  // namespace

void TForm1::CoordinatePanels() {
    ShowOnRequest(*ListBox1, *PopupMenu1);
    ShowOnRequest(*RichEdit1, *PopupMenu2);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm1::ListBox1Click);
    // A right click leaves the rows selected as they were: the menu acts on them.
    new AfterMouseDown(
        *ListBox1->viewport(), [this](const QMouseEvent&) { ListBox1MouseDown(); }, true);
    new AfterMouseDown(
        *RichEdit1->viewport(), [this](const QMouseEvent& event) { RichEdit1MouseDown(event); },
        false);
    new OnKeyUp(*RichEdit1, [this](const QKeyEvent& event) { RichEdit1KeyUp(event); });
    new ShiftEnterAsEnter(*RichEdit1);
    auto* removeKey =
        new QShortcut(QKeySequence::Delete, ListBox1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this,
            [this] { logic_.Run(morvane::CommandId::RemoveSelected); });
    BindArrangeKeys();
}

void TForm1::SelectSoleRow(std::size_t row) {
    const QSignalBlocker once(ListBox1);  // the window logic tells of the change
    ListBox1->setCurrentRow(static_cast<int>(row), QItemSelectionModel::ClearAndSelect);
}

void TForm1::ListBox1Click() {
    logic_.SelectionChanged(SoleSelectedRow(*ListBox1));
}

// The list's menu offers what fits the rows as they are when a mouse button goes down; a menu
// opened from the keyboard keeps what the last mouse-down left.
void TForm1::ListBox1MouseDown() {
    ShowFileMenuStates(morvane::FileMenuOnMouseDown(static_cast<std::size_t>(ListBox1->count()),
                                                    ListBox1->selectionModel()->hasSelection()));
}

void TForm1::ShowFileMenuStates(const morvane::FileMenuStates& states) {
    for (const morvane::Command& command : morvane::kCommands) {
        if (const std::optional<bool> enabled = morvane::EnabledBy(command, states))
            Action(command.id)->setEnabled(*enabled);
    }
}

void TForm1::RichEdit1MouseDown(const QMouseEvent& event) {
    if (IsPlainLeftClick(event)) logic_.SyncListToCaretLine();
    ShowTitleMenuStates(morvane::TitleMenuOnMouseDown(Action(morvane::CommandId::Undo)->isEnabled(),
                                                      !RichEdit1->document()->isEmpty(),
                                                      RichEdit1->textCursor().hasSelection()));
}

void TForm1::ShowTitleMenuStates(const morvane::TitleMenuStates& states) {
    for (const morvane::Command& command : morvane::kCommands) {
        if (const std::optional<bool> enabled = morvane::EnabledBy(command, states))
            Action(command.id)->setEnabled(*enabled);
    }
}

void TForm1::RichEdit1KeyUp(const QKeyEvent& event) {
    if (MayChangeCaretLine(event.key())) logic_.SyncListToCaretLine();
}

std::vector<std::size_t> TForm1::SelectedRows() const {
    const std::vector<bool> selected = SelectedFlags(*ListBox1);
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < selected.size(); ++row) {
        if (selected[row]) rows.push_back(row);
    }
    return rows;
}

void TForm1::SelectAllRows() {
    const QSignalBlocker quiet(ListBox1);  // selecting every row leaves the status as it is
    ListBox1->selectAll();
}

void TForm1::PasteTitles() {
    RichEdit1->paste();
}

void TForm1::DrawNow() {
    repaint();
}

void TForm1::FocusTitles() {
    QCoreApplication::processEvents();
    RichEdit1->setFocus();
}
