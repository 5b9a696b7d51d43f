#pragma once
// How every window draws its text and its fixed colours, whatever the desktop provides.

#include <QColor>
#include <QFont>
#include <functional>

#include "window/Colours.h"
#include "window/MainWindowDesign.h"

class QFontMetrics;
class QPainter;
class QWidget;

inline QColor AsQColor(morvane::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

// What the batch would refuse is marked in this colour in both panels.
inline const QColor kRefusalColour = AsQColor(morvane::kRefusalColour);

// The designed face, then faces of about its width that Linux desktops commonly carry, so that
// every window falls back to the same face where the designed one is missing.
QFont DesignFont(const morvane::FaceInPixels& design);
QFont DesignPointFont(const morvane::FaceInPoints& design);

// The font at the largest pixel size, up to its own, at which `fits` holds for its metrics: the
// same box holds a wider face at a smaller size. Below a legible size it stops trying.
QFont FittedFont(QFont font, const std::function<bool(const QFontMetrics&)>& fits);

// A fixed background fixes the text drawn on it too: a dark desktop theme's light text would
// vanish on a light bar or panel.
void SetColours(QWidget& widget, const QColor& background, const QColor& text);
// Black text on white with a fixed selection, the look of both panels under any theme.
void SetPaperColours(QWidget& widget);
// A red that reads on this background (morvane::ReadableRed).
QColor ReadableRed(const QColor& background);

// A wave under [left, right) at height y, like a spelling mark.
void DrawMarkWave(QPainter& painter, qreal left, qreal right, qreal y, const QColor& colour);
