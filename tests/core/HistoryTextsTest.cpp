// What Undo Last Rename and the History window say of a batch: which files, where, and when in
// local time.

#include "core/HistoryTexts.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/BatchReport.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

// A moment of the local clock, whatever the machine's time zone.
HistoryTime Local(int year, int month, int day, int hour, int minute) {
    // tm counts years from 1900 and months from 0, so January 2027 is stored as 127 and 0.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // Half a minute past, so the expected 14:02 also shows that seconds are dropped rather than
    // rounded up.
    local.tm_sec = 30;
    // A negative value lets mktime work out whether daylight saving time applies; a fixed 0 or 1
    // could shift the hour on some dates.
    local.tm_isdst = -1;
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        HistoryClock::from_time_t(std::mktime(&local)));
}

std::string At(const std::string& folder, const std::string& name) {
    const std::string sep(1, kPathSeparator);
    // The folder is the last part before the file name, and that is the part the descriptions
    // show, as in Album One.
    return sep + "home" + sep + folder + sep + name;
}

RenameRecord Files(std::size_t count, const std::string& folder) {
    RenameRecord record;
    for (std::size_t i = 0; i < count; ++i) {
        // The files exist only in the record, and all share the second name x.jpg. That does no
        // harm here, as the texts depend on the number of files and their folders.
        record.push_back({At(folder, std::to_string(i) + ".jpg"), At(folder, "x.jpg"), {}});
    }
    return record;
}

TEST(HistoryTexts, TheTimeSaysTheDayOnlyWhenItIsNotToday) {
    // A day early in January lets a few days' difference cross both a month and a year.
    const HistoryTime now = Local(2027, 1, 4, 15, 0);
    struct Case {
        HistoryTime ran;
        std::string when;
        std::string shortWhen;
    };
    // The calendar date decides, not the hours passed: 23:59 the evening before is about fifteen
    // hours ago and still gets its day, while 00:00 today does not. The year appears once it
    // differs, even for 31 December, four days back.
    const Case cases[] = {
        {Local(2027, 1, 4, 14, 2), "at 14:02", "14:02"},
        {Local(2027, 1, 4, 0, 0), "at 00:00", "00:00"},
        {Local(2027, 1, 3, 23, 59), "on 3 Jan at 23:59", "3 Jan 23:59"},
        {Local(2026, 1, 4, 14, 2), "on 4 Jan 2026 at 14:02", "4 Jan 2026 14:02"},
        {Local(2026, 12, 31, 9, 5), "on 31 Dec 2026 at 09:05", "31 Dec 2026 09:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhenText(c.ran, now), c.when);
        EXPECT_EQ(ShortWhenText(c.ran, now), c.shortWhen);
    }
    // The hour and minute are joined by a hyphen because Windows does not allow a colon in file
    // names.
    EXPECT_EQ(TimeForFileName(Local(2026, 3, 7, 8, 9)), "2026-03-07 08-09");
}

// A run as the history's entry of it tells it.
BatchRun Ran(JournalKind kind, HistoryTime ran) {
    // Only the time and the kind are filled in; the kind selects between "renamed" and "put back"
    // in the text.
    HistoryEntry entry;
    entry.ran = ran;
    entry.content.kind = kind;
    return RunOf(entry);
}

TEST(HistoryTexts, UndoSaysWhichBatchItTakesBack) {
    const HistoryTime now = Local(2027, 1, 4, 15, 0);
    const BatchRun today = Ran(JournalKind::Batch, Local(2027, 1, 4, 14, 2));
    const BatchRun yesterday = Ran(JournalKind::Batch, Local(2027, 1, 3, 14, 2));
    const BatchRun putBack = Ran(JournalKind::Undo, Local(2027, 1, 4, 14, 2));
    EXPECT_EQ(UndoDescription(Files(12, "Album One"), today, now),
              "12 files in Album One, renamed at 14:02");
    EXPECT_EQ(UndoDescription(Files(1, "Album One"), yesterday, now),
              "1 file in Album One, renamed on 3 Jan at 14:02");
    // Two files in Album One and one in each of two more folders: the first folder is named and
    // the others are counted, giving 4 files and 2 other folders.
    RenameRecord four = Files(2, "Album One");
    four.push_back({At("Album Two", "a.jpg"), At("Album Two", "b.jpg"), {}});
    four.push_back({At("Live", "a.jpg"), At("Live", "b.jpg"), {}});
    EXPECT_EQ(UndoDescription(four, putBack, now),
              "4 files in Album One and 2 other folders, put back at 14:02");
    RenameRecord two = Files(1, "Album One");
    two.push_back({At("Live", "a.jpg"), At("Live", "b.jpg"), {}});
    // A count of one takes the singular "folder", just as a single file takes "file" above.
    EXPECT_EQ(UndoDescription(two, today, now),
              "2 files in Album One and 1 other folder, renamed at 14:02");
    // The history no longer holds it: which files is all there is to say.
    EXPECT_EQ(UndoDescription(two, std::nullopt, now), "2 files in Album One and 1 other folder");
}

TEST(HistoryTexts, TheQuestionAfterARestartNamesTheBatchAndCancelsOnEscape) {
    const HistoryTime now = Local(2027, 1, 4, 15, 0);
    const BatchRun run = Ran(JournalKind::Batch, Local(2027, 1, 2, 14, 2));
    const Question question = UndoQuestion(Files(12, "Rock & Roll"), run, now);
    EXPECT_EQ(question.caption, "Undo Last Rename");
    // The label shows a single & as an accelerator mark, so the folder's is doubled.
    EXPECT_EQ(question.text,
              "Give back the old names of 12 files in Rock && Roll, renamed on 2 Jan at 14:02?");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Undo", "Cancel"}));
    // The lookup with at throws on an index out of range, so a bad button number fails the test
    // instead of reading past the list.
    EXPECT_EQ(question.buttons.at(question.defaultButton), "Undo");
    EXPECT_EQ(question.buttons.at(question.escapeButton), "Cancel");
    // The button's position must equal the enum's value, so that the index of a pressed button and
    // UndoChoice mean the same answer.
    EXPECT_EQ(question.escapeButton, static_cast<std::size_t>(UndoChoice::Cancel));
    // Without a run the time clause is dropped together with its comma, and the question mark
    // follows the folder directly.
    EXPECT_EQ(UndoQuestion(Files(1, "Live"), std::nullopt, now).text,
              "Give back the old names of 1 file in Live?");
}

}  // namespace
}  // namespace morvane
