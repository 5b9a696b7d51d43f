#pragma once
// The New command: the Clear Options window asks which panels it clears.

#include <array>

namespace morvane {

inline constexpr char kClearOptionsCaption[] = "Clear Options";

enum class ClearOption { BothPanels, LeftPanelOnly, RightPanelOnly };

struct ClearChoice {
    ClearOption option;
    const char* text;
};
// In the order the window lists them; the first is chosen each time it opens.
inline constexpr std::array<ClearChoice, 3> kClearChoices = {{
    {ClearOption::BothPanels, "Clear both panels."},
    {ClearOption::LeftPanelOnly, "Clear left panel only."},
    {ClearOption::RightPanelOnly, "Clear right panel only."},
}};

// The left panel goes with the status text, which told of its files.
struct ClearedPanels {
    bool files = false;
    bool titles = false;
    bool operator==(const ClearedPanels&) const = default;
};
ClearedPanels PanelsToClear(ClearOption option);

}  // namespace morvane
