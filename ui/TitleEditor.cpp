#include "ui/TitleEditor.h"

#include <QFile>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "ui/Look.h"
#include "window/TitleLineMarks.h"

namespace {

using morvane::kLineMarksWidth;
const QColor kWarningColour = AsQColor(morvane::kWarningColour);
const QColor kMutedColour = AsQColor(morvane::kMutedColour);

// Every line exactly as high as a file row, whatever the font's own spacing.
class FixedPitchLayout : public QPlainTextDocumentLayout {
public:
    FixedPitchLayout(QTextDocument* document, int pitch)
        : QPlainTextDocumentLayout(document), pitch_(pitch) {}

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (!rect.isNull()) rect.setHeight(pitch_);
        return rect;
    }

private:
    int pitch_;
};

}  // namespace

// The strip left of the text, where a line that no file pairs with is marked.
class TitleEditor::LineMarks : public QWidget {
public:
    explicit LineMarks(TitleEditor& editor) : QWidget(&editor), editor_(editor) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), editor_.palette().color(QPalette::Base));
        const int top = editor_.viewport()->y() - y();
        editor_.ForEachVisibleLine([&](int line, const QRectF& rect, const QTextLine&) {
            if (!morvane::TitleLineLookOf(editor_.review_, static_cast<std::size_t>(line))
                     .withoutFile)
                return;
            painter.fillRect(
                QRectF(2, rect.top() + top + 1, kLineMarksWidth - 4, rect.height() - 2),
                kMutedColour);
        });
    }

private:
    TitleEditor& editor_;
};

TitleEditor::TitleEditor(const morvane::TitleReview& review, int linePitch)
    : review_(review), lineMarks_(new LineMarks(*this)), linePitch_(linePitch) {
    auto* lines = new QTextDocument(this);
    lines->setDocumentLayout(new FixedPitchLayout(lines, linePitch));
    // Lines start at the top and the left of the viewport, as rows do.
    lines->setDocumentMargin(0);
    setDocument(lines);
    // Space shown past the end looks like the editor's own.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    PlaceViewport();
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TitleEditor::DescribeCaretLine);
    connect(this, &QPlainTextEdit::updateRequest, lineMarks_, [this] { lineMarks_->update(); });
}

void TitleEditor::AlignLinesWith(const QWidget& rowsViewport) {
    const QPoint rowsTop = rowsViewport.mapTo(window(), QPoint(0, 0));
    const QPoint ownTop = mapTo(window(), QPoint(0, 0));
    topInset_ = std::max(0, rowsTop.y() - ownTop.y());
    // One pixel more than the rows: the editor counts a line as shown only when a pixel is left.
    const int rowsBottom = rowsTop.y() + rowsViewport.height() + 1;
    bottomInset_ = std::max(0, ownTop.y() + height() - rowsBottom);
    PlaceViewport();
}

void TitleEditor::ScrollPastEnd(int lines) {
    if (lines == pastEnd_) return;
    pastEnd_ = lines;
    PlaceViewport();
}

// The viewport keeps its height, so the editor's own scrolling is unchanged; scrolled past the
// end, it moves up beyond the editor's top by the lines it is past.
void TitleEditor::PlaceViewport() {
    const int past = pastEnd_ * linePitch_;
    setViewportMargins(kLineMarksWidth, topInset_ - past, 0, bottomInset_ + past);
    const QRect lines = viewport()->geometry();
    lineMarks_->setGeometry(lines.left() - kLineMarksWidth, lines.top(), kLineMarksWidth,
                            lines.height());
}

void TitleEditor::ShowReview() {
    viewport()->update();
    lineMarks_->update();
    DescribeCaretLine();
}

QString TitleEditor::ReasonAt(int line) const {
    if (line < 0) return {};
    return QString::fromStdString(
        morvane::TitleLineReason(review_, static_cast<std::size_t>(line)));
}

QString TitleEditor::AsTitleLines(QString text) {
    return text.replace(QChar::LineSeparator, u'\n');
}

void TitleEditor::keyPressEvent(QKeyEvent* event) {
    if (!event->text().contains(QChar::LineSeparator)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    textCursor().insertText(AsTitleLines(event->text()));
    ensureCursorVisible();
    event->accept();
}

void TitleEditor::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().contains(QChar::LineSeparator)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent lines(event->preeditString(), event->attributes());
    lines.setCommitString(AsTitleLines(event->commitString()), event->replacementStart(),
                          event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&lines);
}

void TitleEditor::CheckInsertedText(std::function<bool(const QString&)> mayInsert,
                                    std::function<void(const QString&)> inserted) {
    mayInsert_ = std::move(mayInsert);
    inserted_ = std::move(inserted);
}

void TitleEditor::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = AsTitleLines(source->text());
    if (mayInsert_ && !mayInsert_(text)) return;
    QMimeData lines;
    lines.setText(text);
    QPlainTextEdit::insertFromMimeData(&lines);
    if (inserted_) inserted_(text);
}

template <typename Paint>
void TitleEditor::ForEachVisibleLine(const Paint& paint) const {
    const int bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(offset);
        if (rect.top() > bottom) break;
        if (block.isVisible() && block.layout()->lineCount() > 0)
            paint(block.blockNumber(), rect, block.layout()->lineAt(0));
    }
}

void TitleEditor::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    PaintLineMarks(painter);
}

// After each title, the extension its file keeps; under a title the batch would refuse, or one it
// takes as typed although it may surprise, a wave.
void TitleEditor::PaintLineMarks(QPainter& painter) const {
    painter.setFont(font());
    ForEachVisibleLine([&](int line, const QRectF& rect, const QTextLine& text) {
        const morvane::TitleLineLook look =
            morvane::TitleLineLookOf(review_, static_cast<std::size_t>(line));
        if (!look.title) return;
        const qreal start = rect.left() + text.x();
        const qreal end = start + text.naturalTextWidth();
        const qreal baseline = rect.top() + text.y() + text.ascent();
        if (!look.extension.empty()) {
            painter.setPen(kMutedColour);
            painter.drawText(QPointF(end, baseline),
                             QFile::decodeName(QByteArray::fromStdString(look.extension)));
        }
        if (look.mark == morvane::LineMark::None) return;
        const qreal waveAt = std::min(baseline + 3, rect.bottom() - 1);
        DrawMarkWave(painter, start, std::max(end, start + morvane::kShortestWave), waveAt,
                     look.mark == morvane::LineMark::Refusal ? kRefusalColour : kWarningColour);
    });
}

void TitleEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    PlaceViewport();
}

// A pointer resting on a marked line shows why it is marked.
bool TitleEditor::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QPlainTextEdit::viewportEvent(event);
    const auto& help = static_cast<const QHelpEvent&>(*event);
    const QTextBlock block = cursorForPosition(help.pos()).block();
    const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
    const QString reason =
        rect.contains(rect.left(), help.pos().y()) ? ReasonAt(block.blockNumber()) : QString();
    if (reason.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), reason, viewport());
    return true;
}

// A screen reader reads the reason of the caret's line as the editor's description.
void TitleEditor::DescribeCaretLine() {
    const QString reason = ReasonAt(textCursor().blockNumber());
    if (accessibleDescription() != reason) setAccessibleDescription(reason);
}
