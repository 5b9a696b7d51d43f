/*
 * Turns the design's faces, sizes and colours into Qt fonts, palettes and strokes. Both font
 * makers take their faces from one fallback list, and FittedFont can then shrink a font until a
 * caller's test holds. The colour functions change a widget's own palette.
 */
#include "ui/Look.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int kSmallestLegiblePixels = 8;
const QColor kSelection = AsQColor(morvane::kSelectionColour);

// A fallback equal to the designed face is not listed twice: "Tahoma" gives five faces, a face
// outside the list gives six.
QStringList FacesFrom(const char* face) {
    QStringList faces{face};
    for (const char* fallback :
         {"Tahoma", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"}) {
        if (!faces.contains(fallback)) faces.append(fallback);
    }
    return faces;
}

}  // namespace

QFont DesignFont(const morvane::FaceInPixels& design) {
    QFont font;
    font.setFamilies(FacesFrom(design.face));
    font.setPixelSize(design.pixels);
    font.setBold(design.bold);
    return font;
}

QFont DesignPointFont(const morvane::FaceInPoints& design) {
    QFont font;
    font.setFamilies(FacesFrom(design.face));
    font.setPointSize(design.points);
    return font;
}

// Starts from the resolved pixel size, since a font set in points has none of its own. A 12 pixel
// font that first fits at 10 is tried at 12, 11 and 10. At the smallest size the loop ends even if
// `fits` still fails.
QFont FittedFont(QFont font, const std::function<bool(const QFontMetrics&)>& fits) {
    int pixels = QFontInfo(font).pixelSize();
    QFont tried = font;
    tried.setPixelSize(pixels);
    while (!fits(QFontMetrics(tried)) && pixels > kSmallestLegiblePixels)
        tried.setPixelSize(--pixels);
    // A font that fits as it is keeps its size as given, in points where it was given so.
    return pixels == QFontInfo(font).pixelSize() ? font : tried;
}

void SetColours(QWidget& widget, const QColor& background, const QColor& text) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, background);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void SetPaperColours(QWidget& widget) {
    SetColours(widget, Qt::white, Qt::black);
    // Read again after SetColours, so that its colours are kept when the selection is added.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Highlight, kSelection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    widget.setPalette(palette);
}

QColor ReadableRed(const QColor& background) {
    return AsQColor(
        morvane::ReadableRed({background.red(), background.green(), background.blue()}));
}

// Goes up and down by turns at each step: with a step of 2, a span from 0 to 5 has points at 0, 2
// and 4. The end may fall short of right by less than a step, and a span shorter than one step
// draws no line.
void DrawMarkWave(QPainter& painter, qreal left, qreal right, qreal y, const QColor& colour) {
    QPainterPath wave(QPointF(left, y));
    bool up = true;
    for (qreal x = left + morvane::kWaveStep; x <= right; x += morvane::kWaveStep, up = !up)
        wave.lineTo(x, up ? y - morvane::kWaveHeight : y);
    painter.setPen(QPen(colour, 1));
    painter.drawPath(wave);
}
