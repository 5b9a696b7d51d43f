#pragma once
// The title editor: each line as high as a file row, so line i stands level with row i, and after
// each title the extension its file keeps, with a wavy mark under a title the batch would refuse.
// All of it is painted: the text holds only what the user typed.

#include <QPlainTextEdit>
#include <functional>

namespace morvane {
class TitleReview;
}

class TitleEditor : public QPlainTextEdit {
public:
    TitleEditor(const morvane::TitleReview& review, int linePitch);

    // Places the first line level with the first row of rowsViewport, and shows exactly as many
    // whole lines as it shows rows.
    void AlignLinesWith(const QWidget& rowsViewport);
    // Scrolls this many lines past the last line the editor itself scrolls to, showing empty
    // space, so its lines stay level with the rows of a longer list.
    void ScrollPastEnd(int lines);
    // The review has changed: repaint the marks and tell a screen reader about the caret's line.
    void ShowReview();
    // Why the line is marked, as the alert shows it, and what mends it where a command does;
    // empty when it is not marked.
    QString ReasonAt(int line) const;
    // Text as the editor takes it in. Qt lays out a line separator as a break inside the line, and
    // takes a paragraph separator for a line break: both break the line, so that each line shown
    // is one title.
    static QString AsTitleLines(QString text);
    // Text pasted or dropped comes in only where mayInsert takes it, and inserted hears of it once
    // it is in.
    void CheckInsertedText(std::function<bool(const QString&)> mayInsert,
                           std::function<void(const QString&)> inserted);

protected:
    // Typed, committed by an input method, pasted or dropped, text comes in as AsTitleLines.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    class LineMarks;

    // Calls paint(line number, its rectangle in viewport coordinates, its text line) for each
    // line the viewport shows.
    template <typename Paint>
    void ForEachVisibleLine(const Paint& paint) const;
    void PaintLineMarks(QPainter& painter) const;
    void DescribeCaretLine();
    void PlaceViewport();

    const morvane::TitleReview& review_;
    QWidget* lineMarks_;
    int linePitch_;
    int topInset_ = 0;
    int bottomInset_ = 0;
    int pastEnd_ = 0;
    std::function<bool(const QString&)> mayInsert_;
    std::function<void(const QString&)> inserted_;
};
