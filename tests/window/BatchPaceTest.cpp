#include "window/BatchPace.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

using Step = BatchPace::Step;

TEST(BatchPace, RepaintsOncePerFrameAndAtTheEndWithATextOnlyInALongBatch) {
    struct Report {
        std::size_t done;
        std::int64_t nowMs;
        Step step;
    };
    struct Case {
        const char* name;
        std::size_t total;
        std::vector<Report> reports;
    };
    // In the long case the text comes at 500 ms; 510 is only 10 ms after that repaint, so nothing
    // happens, yet 520 repaints because the batch ends.
    const Case cases[] = {
        {"quick: the start and the end",
         3,
         {{0, 1000, {true, std::nullopt}}, {1, 1005, {}}, {2, 1010, {}}, {3, 1012, {true, ""}}}},
        {"a frame apart",
         3,
         {{0, 0, {true, std::nullopt}},
          {1, 15, {}},
          {2, 16, {true, std::nullopt}},
          {3, 40, {true, ""}}}},
        {"long: the text after half a second",
         5,
         {{0, 0, {true, std::nullopt}},
          {1, 200, {true, std::nullopt}},
          {2, 400, {true, std::nullopt}},
          {3, 500, {true, "Renaming 3 of 5..."}},
          {4, 510, {}},
          {5, 520, {true, ""}}}},
        {"an empty batch ends as it starts", 0, {{0, 7, {true, ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchPace pace;
        for (const Report& report : c.reports) {
            SCOPED_TRACE(report.done);
            const Step step = pace.Report(report.done, c.total, report.nowMs);
            EXPECT_EQ(step.repaint, report.step.repaint);
            EXPECT_EQ(step.status, report.step.status);
        }
    }
}

// The checks before the first rename are paced as the batch is, with a text of their own, and
// leave nothing in the status bar for the batch after them.
TEST(BatchPace, TheChecksBeforeABatchSayWhatTheyDoOnceTheyRunLong) {
    BatchPace pace;
    EXPECT_EQ(pace.Checking(0, 4, 0), (Step{true, std::nullopt}));
    EXPECT_EQ(pace.Checking(1, 4, 300), (Step{true, std::nullopt}));
    EXPECT_EQ(pace.Checking(2, 4, 2000), (Step{true, "Checking the files..."}));
    EXPECT_EQ(pace.Checking(3, 4, 2010), (Step{}));
    EXPECT_EQ(pace.Checking(4, 4, 2011), (Step{true, ""}));
    EXPECT_EQ(pace.Report(0, 9, 2012), (Step{true, std::nullopt}));
    EXPECT_EQ(pace.Report(1, 9, 2600), (Step{true, "Renaming 1 of 9..."}));
}

TEST(BatchPace, ANewBatchStartsItsClockAfresh) {
    BatchPace pace;
    pace.Report(0, 2, 0);
    EXPECT_EQ(pace.Report(2, 2, 5000).status, "");
    // Right after the last one: repainted, and no text until this batch runs long.
    EXPECT_EQ(pace.Report(0, 2, 5001), (Step{true, std::nullopt}));
    // 99 ms after this batch began at 5001; counted from the first batch's start it would be 5100
    // ms, and a text would be due.
    EXPECT_EQ(pace.Report(1, 2, 5100), (Step{true, std::nullopt}));
}

}  // namespace
}  // namespace morvane
