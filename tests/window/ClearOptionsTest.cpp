/*
 * Checks which panels each clearing choice empties, matching choices to expected results by
 * position, so reordering kClearChoices breaks it.
 */
#include "window/ClearOptions.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ClearOptions, EachChoiceClearsThePanelsItNames) {
    const ClearedPanels expected[] = {{true, true}, {true, false}, {false, true}};
    for (std::size_t i = 0; i < kClearChoices.size(); ++i)
        EXPECT_EQ(PanelsToClear(kClearChoices[i].option), expected[i]) << kClearChoices[i].text;
}

}  // namespace
}  // namespace morvane
