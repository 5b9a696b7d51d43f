/*
 * Checks which menu items are enabled when the mouse goes down on a menu, given what the panels
 * hold, and which are enabled before that. The states are compared whole, so one changed flag
 * fails a case.
 */
#include "window/MenuStates.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(MenuStates, TheFileMenuOffersSortingForAnyRowsAndCopyAndRemoveForSelectedOnes) {
    struct Case {
        std::size_t rows;
        bool anySelected;
        FileMenuStates states;
    };
    const Case cases[] = {
        {0, false, {false, false, false, false, false}},
        // An empty list's stale selection selects nothing.
        {0, true, {false, false, false, false, false}},
        {3, false, {true, true, false, false, true}},
        {3, true, {true, true, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileMenuOnMouseDown(c.rows, c.anySelected), c.states)
            << c.rows << " rows, selected " << c.anySelected;
    // The defaults differ from any computed result: the first two items start enabled with no rows
    // known.
    EXPECT_EQ(FileMenuStates{}, (FileMenuStates{true, true, false, false, false}));
}

TEST(MenuStates, TheTitleMenuOffersUndoOnceThereIsTextAndKeepsOfferingIt) {
    struct Case {
        bool undoOffered;
        bool anyText;
        bool anySelected;
        TitleMenuStates states;
    };
    // In the last case the text is gone but undo was offered before, so the first flag stays on
    // while the others go off.
    const Case cases[] = {
        {false, false, false, {false, false, false, false}},
        {false, true, false, {true, false, false, true}},
        {false, true, true, {true, true, true, true}},
        {true, false, false, {true, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleMenuOnMouseDown(c.undoOffered, c.anyText, c.anySelected), c.states);
    // The reverse of an empty editor's result in all but the first flag.
    EXPECT_EQ(TitleMenuStates{}, (TitleMenuStates{false, true, true, true}));
}

}  // namespace
}  // namespace morvane
