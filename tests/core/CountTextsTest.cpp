/*
 * Checks the exact wording of the count line for files and titles and of the status after tidying.
 */
#include "core/CountTexts.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(CountTexts, PanelCountsSayWhichSideIsLongerInTheRightNumber) {
    struct Case {
        std::size_t files;
        std::size_t titles;
        const char* text;
    };
    // The longer side is named with the difference, and each number chooses its own singular or
    // plural: 2 files against 1 title leave 1 file.
    const Case cases[] = {
        {0, 0, "0 files, 0 titles"},
        {1, 1, "1 file, 1 title"},
        {14, 14, "14 files, 14 titles"},
        {14, 12, "14 files, 12 titles: 2 files have no title"},
        {2, 1, "2 files, 1 title: 1 file has no title"},
        {1, 3, "1 file, 3 titles: 2 titles have no file"},
        {0, 1, "0 files, 1 title: 1 title has no file"},
    };
    for (const Case& c : cases) EXPECT_EQ(PanelCounts(c.files, c.titles), c.text);
}

TEST(CountTexts, TidiedStatusCountsTheLinesInRange) {
    // The noun follows the second number.
    EXPECT_EQ(TidiedStatus(12, 14), "Tidied 12 of 14 titles.");
    EXPECT_EQ(TidiedStatus(1, 1), "Tidied 1 of 1 title.");
    EXPECT_EQ(TidiedStatus(0, 0), "Tidied 0 of 0 titles.");
}

}  // namespace
}  // namespace morvane
