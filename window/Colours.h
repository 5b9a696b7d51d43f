#pragma once
// The main window's fixed colours, which no desktop theme changes, drawn alike by every
// front-end.

namespace morvane {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBarColour{0, 0, 255};  // the header bars and the bottom bar
inline constexpr Colour kSelectionColour{0, 90, 180};
inline constexpr Colour kMutedColour{160, 160, 160};  // rows without a title, extensions
inline constexpr Colour kBadgeDigitColour{255, 0, 0};
// What the batch would refuse is marked in this colour in both panels; what may surprise, in a
// calmer one.
inline constexpr Colour kRefusalColour{220, 0, 0};
inline constexpr Colour kWarningColour{225, 150, 0};

// A red that reads on this background, light or dark: a deep red on light themes, a pale one on
// dark ones.
Colour ReadableRed(Colour background);

}  // namespace morvane
