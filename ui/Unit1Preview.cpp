// The two panels as one view of the batch: they scroll together with row i level with line i,
// each title shows the name its file will get, titles the batch would refuse are marked, and the
// status bar counts files and titles.

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/TitleReview.h"
#include "ui/FolderWatch.h"
#include "ui/Look.h"
#include "ui/TitleEditor.h"
#include "ui/Unit1.h"
#include "window/FileRowMarks.h"
#include "window/StatusBar.h"

namespace {

const QColor kMutedRowColour = AsQColor(morvane::kMutedColour);

// Rows that no title line renames are drawn muted and say why, and rows the batch would refuse
// whatever their titles are marked; everything else is the list's own delegate's.
class ReviewedRows : public QAbstractItemDelegate {
public:
    ReviewedRows(QAbstractItemDelegate& rows, const morvane::TitleReview& review, QObject* parent)
        : QAbstractItemDelegate(parent), rows_(rows), review_(review) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const morvane::FileRowLook look =
            morvane::FileRowLookOf(review_, static_cast<std::size_t>(index.row()));
        QStyleOptionViewItem shown = option;
        if (look.muted) shown.palette.setColor(QPalette::Text, kMutedRowColour);
        rows_.paint(painter, shown, index);
        if (!look.marked) return;
        const QRect text = option.rect.adjusted(morvane::kRowTextInset, 0, 0, 0);
        const int width = option.fontMetrics.horizontalAdvance(index.data().toString());
        DrawMarkWave(*painter, text.left(), text.left() + std::max(width, morvane::kShortestWave),
                     text.bottom() - 1, kRefusalColour);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return rows_.sizeHint(option, index);
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // A mark's reason says more than a missing title.
        if (event->type() != QEvent::ToolTip || !index.isValid() ||
            index.data(Qt::ToolTipRole).isValid() ||
            !morvane::FileRowLookOf(review_, static_cast<std::size_t>(index.row())).muted)
            return rows_.helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), morvane::kNoTitleYet, view);
        return true;
    }

private:
    QAbstractItemDelegate& rows_;
    const morvane::TitleReview& review_;
};

// Whichever panel scrolls, the other shows the same first row. The list scrolls by pixels, a
// row at a time, and as far as the editor goes; the editor goes past its last line where the list
// is longer. The editor moves its scroll bar quietly when it scrolls to the caret, so its scrolls
// are taken from its repaint requests too.
class ScrollTogether : public QObject {
public:
    ScrollTogether(QListWidget& rows, TitleEditor& lines, int pitch)
        : QObject(&rows),
          rows_(rows),
          lines_(lines),
          rowsBar_(*rows.verticalScrollBar()),
          linesBar_(*lines.verticalScrollBar()),
          pitch_(pitch) {
        rows_.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        rowsBar_.setSingleStep(pitch_);
        connect(&rowsBar_, &QScrollBar::valueChanged, this, &ScrollTogether::FromRows);
        connect(&linesBar_, &QScrollBar::valueChanged, this, &ScrollTogether::FromLines);
        connect(&lines_, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
            if (dy != 0) FromLines();
        });
        // Typing or moving the caret brings the editor back to its own lines.
        connect(&lines_, &QPlainTextEdit::cursorPositionChanged, this, &ScrollTogether::FromLines);
        connect(&rowsBar_, &QScrollBar::rangeChanged, this, &ScrollTogether::ReachLastLine);
        connect(&linesBar_, &QScrollBar::rangeChanged, this, &ScrollTogether::ReachLastLine);
    }

private:
    void FromRows() {
        if (following_) return;  // a panel that could not go as far does not pull the other back
        following_ = true;
        const int row = (rowsBar_.value() + pitch_ / 2) / pitch_;
        rowsBar_.setValue(row * pitch_);  // whole rows, as the editor shows whole lines
        linesBar_.setValue(row);
        lines_.ScrollPastEnd(row - linesBar_.value());
        following_ = false;
    }

    void FromLines() {
        if (following_) return;
        following_ = true;
        lines_.ScrollPastEnd(0);
        rowsBar_.setValue(linesBar_.value() * pitch_);
        following_ = false;
    }

    // The list can scroll as far as its rows need and as far as the editor's lines need, a whole
    // row at a time.
    void ReachLastLine() {
        const int rowsEnd = rows_.count() * pitch_ - rows_.viewport()->height();
        const int wholeRowsEnd = (rowsEnd + pitch_ - 1) / pitch_ * pitch_;
        const int end = std::max({0, wholeRowsEnd, linesBar_.maximum() * pitch_});
        if (rowsBar_.maximum() != end) rowsBar_.setRange(0, end);
    }

    QListWidget& rows_;
    TitleEditor& lines_;
    QScrollBar& rowsBar_;
    QScrollBar& linesBar_;
    int pitch_;
    bool following_ = false;
};

// Runs a handler when any of the watched widgets changes size or place.
class OnGeometryChange : public QObject {
public:
    OnGeometryChange(QObject& parent, std::function<void()> handler)
        : QObject(&parent), handler_(std::move(handler)) {}
    void Watch(QWidget& widget) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

QPlainTextEdit* TForm1::BuildTitleEditor(int linePitch) {
    linePitch_ = linePitch;
    return new TitleEditor(logic_.Review(), linePitch);
}

void TForm1::PreviewBatch() {
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new ScrollTogether(*ListBox1, *static_cast<TitleEditor*>(RichEdit1), linePitch_);
    auto* align = new OnGeometryChange(*this, [this] {
        static_cast<TitleEditor*>(RichEdit1)->AlignLinesWith(*ListBox1->viewport());
    });
    align->Watch(*ListBox1->viewport());
    align->Watch(*RichEdit1);
    ListBox1->setItemDelegate(
        new ReviewedRows(*ListBox1->itemDelegate(), logic_.Review(), ListBox1));

    filesReview_ = new QTimer(this);
    filesReview_->setSingleShot(true);
    filesReview_->setInterval(0);
    connect(filesReview_, &QTimer::timeout, this, [this] { logic_.ReviewFiles(); });
    folderWatch_ = new FolderWatch(*this, logic_.Folders());
    connect(ListBox1, &QListWidget::currentItemChanged, this, &TForm1::DescribeCurrentRow);
    connect(RichEdit1->document(), &QTextDocument::contentsChange, this, &TForm1::ReviewTitleEdit);

    countsPanel_ = new QLabel(StatusBar1);
    countsPanel_->setObjectName("Counts1");       // a screen reader reads its text
    countsPanel_->setFont(statusPanel_->font());  // fitted to the bar like the status text
    StatusBar1->addPermanentWidget(countsPanel_);
    logic_.TitleEditorMade();
}

void TForm1::ReviewWhenSettled() {
    filesReview_->start();
}

void TForm1::WatchFolders(const std::vector<std::string>& folders) {
    folderWatch_->Watch(folders);
}

void TForm1::StartFolderSettling() {
    folderWatch_->StartSettling();
}

// Reads again the lines an edit touched; the review re-checks them and the lines they can
// collide with.
void TForm1::ReviewTitleEdit(int position, int /*removed*/, int added) {
    const QTextDocument& document = *RichEdit1->document();
    const int last =
        document.findBlock(std::min(position + added, document.characterCount() - 1)).blockNumber();
    const morvane::LinesReplaced replaced = morvane::LinesReplacedBy(
        static_cast<std::size_t>(document.findBlock(position).blockNumber()),
        static_cast<std::size_t>(last), static_cast<std::size_t>(document.blockCount()),
        logic_.Review().LineCount());
    std::vector<std::string> lines;
    lines.reserve(replaced.added);
    for (QTextBlock block = document.findBlockByNumber(static_cast<int>(replaced.first));
         block.isValid() && lines.size() < replaced.added; block = block.next()) {
        lines.push_back(block.text().toStdString());
    }
    logic_.TitlesEdited(replaced.first, replaced.removed, std::move(lines));
}

void TForm1::ShowReview() {
    static_cast<TitleEditor*>(RichEdit1)->ShowReview();
    ShowFileReasons();
    ListBox1->viewport()->update();
    const std::size_t files = Files().Count();
    const std::size_t titles = logic_.Review().TitleCount();
    DescribeCurrentRow(ListBox1->currentItem(), nullptr);
    const morvane::CountsField field =
        morvane::CountsFieldOf(files, Files().CompanionCount(), titles);
    const QString counts = QString::fromStdString(field.text);
    if (countsPanel_->text() == counts) return;
    countsPanel_->setText(counts);
    QPalette palette = StatusBar1->palette();
    if (field.uneven)
        palette.setColor(QPalette::WindowText, ReadableRed(palette.color(QPalette::Window)));
    countsPanel_->setPalette(palette);
}

// A marked row shows why when the pointer rests on it, and a screen reader reads why as the row's
// description, followed by the companions renamed with it. Rows are gone through only when a mark
// may have changed.
void TForm1::ShowFileReasons() {
    const morvane::TitleReview& review = logic_.Review();
    if (shownFileIssues_ == review.FileIssuesVersion()) return;
    shownFileIssues_ = review.FileIssuesVersion();
    for (int row = 0; row < ListBox1->count(); ++row)
        ShowFileTip(*ListBox1->item(row), static_cast<std::size_t>(row));
}

void TForm1::ShowFileTip(QListWidgetItem& item, std::size_t row) {
    const std::string shown = morvane::FileRowTip(logic_.Review(), Files(), row);
    const QVariant tip = shown.empty() ? QVariant() : QVariant(ShownName(shown));
    if (item.data(Qt::ToolTipRole) == tip) return;
    item.setData(Qt::ToolTipRole, tip);
    item.setData(Qt::AccessibleDescriptionRole, tip);
}

// A screen reader reads the row it stands on: besides a mark's reason, that row says when it has
// no title yet. The row it left keeps its reason alone, so no edit goes through every row.
void TForm1::DescribeCurrentRow(QListWidgetItem* current, QListWidgetItem* previous) {
    if (previous) previous->setData(Qt::AccessibleDescriptionRole, previous->data(Qt::ToolTipRole));
    if (!current) return;
    QVariant description = current->data(Qt::ToolTipRole);
    if (!description.isValid() &&
        morvane::FileRowLookOf(logic_.Review(), static_cast<std::size_t>(ListBox1->row(current)))
            .muted) {
        description = QString(morvane::kNoTitleYet);
    }
    if (current->data(Qt::AccessibleDescriptionRole) != description)
        current->setData(Qt::AccessibleDescriptionRole, description);
}

// Clear Right Panel, and the first step of loading a title file: one edit that Undo takes back.
void TForm1::EraseTitles() {
    QTextCursor all(RichEdit1->document());
    all.beginEditBlock();  // a block the loading of a title file can join
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    all.endEditBlock();
}

// A loaded title file replaces the titles within the same edit as the clearing before it, so
// one Undo brings back the titles that were there.
void TForm1::ShowTitleFile(const std::string& text) {
    EraseTitles();
    QTextCursor start(RichEdit1->document());
    start.joinPreviousEditBlock();
    start.insertText(TitleEditor::AsTitleLines(QString::fromStdString(text)));
    start.endEditBlock();
    RichEdit1->setTextCursor(QTextCursor(RichEdit1->document()));
}

// After a refused batch, the title its alert named is where the caret is.
void TForm1::ShowTitleLine(std::size_t line) {
    const QTextBlock block = RichEdit1->document()->findBlockByNumber(static_cast<int>(line));
    if (!block.isValid()) return;
    RichEdit1->setTextCursor(QTextCursor(block));
    RichEdit1->ensureCursorVisible();
    RichEdit1->setFocus();
}
