/*
 * Feeds BatchPace made-up clock readings and checks when it asks for a repaint and which status
 * text comes with it. A report of 0 done opens a batch and one with done equal to the total closes
 * it. An absent text and an empty one are different answers: the empty one comes with the closing
 * report.
 */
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
