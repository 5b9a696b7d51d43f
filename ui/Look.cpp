#include "ui/Look.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallestLegiblePixels = 8;
const QColor kSelection(0, 90, 180);
const QColor kDeepRed(200, 0, 0);
const QColor kPaleRed(255, 128, 128);

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QStringList FacesFrom(const char* face) {
    QStringList faces{face};
    for (const char* fallback :
         {"Tahoma", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"}) {
        if (!faces.contains(fallback)) faces.append(fallback);
    }
    return faces;
}

}  // namespace

QFont DesignFont(const char* face, int pixels, bool bold) {
    QFont font;
    font.setFamilies(FacesFrom(face));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont DesignPointFont(const char* face, int points) {
    QFont font;
    font.setFamilies(FacesFrom(face));
    font.setPointSize(points);
    return font;
}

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
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Highlight, kSelection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    widget.setPalette(palette);
}

QColor ReadableRed(const QColor& background) {
    return Contrast(kDeepRed, background) >= Contrast(kPaleRed, background) ? kDeepRed : kPaleRed;
}

void DrawMarkWave(QPainter& painter, qreal left, qreal right, qreal y, const QColor& colour) {
    constexpr qreal kStep = 2;
    QPainterPath wave(QPointF(left, y));
    bool up = true;
    for (qreal x = left + kStep; x <= right; x += kStep, up = !up) wave.lineTo(x, up ? y - 2 : y);
    painter.setPen(QPen(colour, 1));
    painter.drawPath(wave);
}
