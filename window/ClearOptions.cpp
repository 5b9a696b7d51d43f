/*
 * Turns the choice into flags: each "only" option spares the other panel.
 */
#include "window/ClearOptions.h"

namespace morvane {

ClearedPanels PanelsToClear(ClearOption option) {
    return {.files = option != ClearOption::RightPanelOnly,
            .titles = option != ClearOption::LeftPanelOnly};
}

}  // namespace morvane
