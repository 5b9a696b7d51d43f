/*
 * Picks whichever of two reds contrasts more with a given background.
 */
#include "window/Colours.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

constexpr Colour kDeepRed{200, 0, 0};
constexpr Colour kPaleRed{255, 128, 128};

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(Colour colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21.
double Contrast(Colour a, Colour b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace

// On white the deep red wins, about 6.1 to 2.4; a tie goes to it too.
Colour ReadableRed(Colour background) {
    return Contrast(kDeepRed, background) >= Contrast(kPaleRed, background) ? kDeepRed : kPaleRed;
}

}  // namespace morvane
