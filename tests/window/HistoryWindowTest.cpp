// The History window's model: what each row and the files list show and read out, and when Put
// Back and Save as CSV are offered.

#include "window/HistoryWindow.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/TextRoutines.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Builds a moment from local calendar values, with the seconds left at zero. std::tm counts years
// from 1900 and months from 0, so 2027 and 1 are stored as 127 and 0.
HistoryTime Local(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0
    // would move summer dates by an hour where clocks change.
    local.tm_isdst = -1;
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        HistoryClock::from_time_t(std::mktime(&local)));
}

// A string rather than a single character, so that an expression starting with it, such as kSep +
// "home", joins text instead of doing pointer arithmetic.
const std::string kSep(1, kPathSeparator);

// With "/" as the separator, At("Live", "a.mp3") gives "/home/Live/a.mp3".
std::string At(const std::string& folder, const std::string& name) {
    return kSep + "home" + kSep + folder + kSep + name;
}

// Makes a complete entry that ran at the given time. The path is the same for each entry made
// here, so a test that has to tell entries apart by path must change it afterwards.
HistoryEntry Entry(JournalKind kind, HistoryTime ran, std::vector<JournalMove> moves) {
    HistoryEntry entry;
    entry.path = kSep + "state" + kSep + "history" + kSep + "entry.journal";
    entry.ran = ran;
    entry.content.kind = kind;
    entry.content.moves = std::move(moves);
    entry.content.planWhole = true;
    entry.content.complete = true;
    return entry;
}

// Three batches, newest first, seen from 4 January 2027 at 15:00: one from the same day, one from
// the day before in the same year, and one from the year before. Between them they need the three
// ways a time is written. The history is not const, so a test can change it before it builds its
// window.
class HistoryWindowTest : public ::testing::Test {
protected:
    const HistoryTime now = Local(2027, 1, 4, 15, 0);
    History history{{Entry(JournalKind::Undo, Local(2027, 1, 4, 14, 2),
                           {{At("Album One", "Intro.mp3"), At("Album One", "01.mp3"), {}, {}}}),
                     Entry(JournalKind::Batch, Local(2027, 1, 3, 9, 30),
                           {{At("Album One", "01.mp3"), At("Album One", "Intro.mp3"), {}, {}},
                            {At("Album Two", "01.mp3"), At("Album Two", "Song.mp3"), {}, {}},
                            {At("Live", "01.mp3"), At("Live", "Encore.mp3"), {}, {}}}),
                     // A batch whose every move failed where it stood renamed nothing.
                     Entry(JournalKind::Batch, Local(2026, 12, 1, 8, 0),
                           {{At("Live", "a.mp3"), At("Live", "b.mp3"), {}, {}}})},
                    {}};

    // Move 0 of the oldest batch is recorded as standing at its old path, a.mp3, so the batch has
    // one move but counts as 0 files renamed.
    HistoryWindowTest() { history.entries[2].content.elsewhere = {{0, At("Live", "a.mp3")}}; }
};

// A time on the current day is shown alone, one in the current year with day and month, and an
// older one with its year too. The middle batch touches three folders, so the first is named and
// the other two are counted. The last field is the row as read aloud, where "to" stands in for the
// arrow.
TEST_F(HistoryWindowTest, EachBatchIsARowNewestFirstAndReadsAsItShows) {
    const HistoryWindow window(history, now);
    ASSERT_EQ(window.Rows().size(), 3u);
    EXPECT_EQ(window.Rows()[0],
              (HistoryRow{"14:02", "Put back", "1 file", "Album One", "Intro.mp3 \u2192 01.mp3",
                          "14:02, Put back 1 file in Album One, first Intro.mp3 to 01.mp3"}));
    EXPECT_EQ(window.Rows()[1],
              (HistoryRow{"3 Jan 09:30", "Renamed", "3 files", "Album One and 2 other folders",
                          "01.mp3 \u2192 Intro.mp3",
                          "3 Jan 09:30, Renamed 3 files in Album One and 2 other folders, first "
                          "01.mp3 to Intro.mp3"}));
    // With no file renamed there is no first rename to show, and the spoken text ends after the
    // count instead of naming a folder.
    EXPECT_EQ(window.Rows()[2].when, "1 Dec 2026 08:00");
    EXPECT_EQ(window.Rows()[2].files, "0 files");
    EXPECT_EQ(window.Rows()[2].firstRename, "");
    EXPECT_EQ(window.Rows()[2].accessibleName, "1 Dec 2026 08:00, Renamed 0 files");
    EXPECT_TRUE(window.Notice().empty());
}

TEST_F(HistoryWindowTest, TheSelectionShowsEveryFileAndOffersWhatItCanDo) {
    // A new window has no selection, and everything that depends on one is empty or disabled until
    // Select is called.
    HistoryWindow window(history, now);
    EXPECT_FALSE(window.Selected());
    EXPECT_TRUE(window.SelectedFiles().empty());
    EXPECT_FALSE(window.PutBackEnabled());
    EXPECT_FALSE(window.ExportEnabled());
    EXPECT_EQ(window.ExportFileName(), "");

    window.Select(1);
    const std::vector<HistoryFileRow> files = window.SelectedFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[1],
              (HistoryFileRow{"01.mp3", "Song.mp3", kSep + "home" + kSep + "Album Two",
                              "01.mp3 to Song.mp3, in " + kSep + "home" + kSep + "Album Two"}));
    EXPECT_TRUE(window.PutBackEnabled());
    EXPECT_TRUE(window.ExportEnabled());
    // The suggested name joins the kind of batch with its local time. The time is written 09-30
    // because Windows does not allow a colon in a file name.
    EXPECT_EQ(window.ExportFileName(), "Renamed 2027-01-03 09-30.csv");

    // Nothing to put back or save in a batch that renamed nothing.
    window.Select(2);
    EXPECT_TRUE(window.SelectedFiles().empty());
    EXPECT_FALSE(window.PutBackEnabled());
    EXPECT_FALSE(window.ExportEnabled());

    // There are three rows, so 3 is one past the last. Such an index clears the selection; the row
    // selected before it does not stay.
    window.Select(3);
    EXPECT_FALSE(window.Selected());
    EXPECT_FALSE(window.PutBackEnabled());
}

// A single entry set aside is named by its full path, while two or more are counted and just their
// folder is named. A new window is built for each check, because the notice is read from the
// history it is given.
TEST_F(HistoryWindowTest, EntriesSetAsideAreNamedWhereTheyAre) {
    const std::string folder = kSep + "state" + kSep + "history";
    history.setAside = {{folder + kSep + "1.journal.set-aside", JournalFault::Damaged, {}, {}}};
    EXPECT_EQ(HistoryWindow(history, now).Notice(),
              "An entry of the history could not be read and was set aside as \"" + folder + kSep +
                  "1.journal.set-aside\".");
    history.setAside.push_back(
        {folder + kSep + "2.journal.set-aside", JournalFault::Newer, {}, {}});
    EXPECT_EQ(
        HistoryWindow(history, now).Notice(),
        "2 entries of the history could not be read and were set aside in \"" + folder + "\".");
}

TEST_F(HistoryWindowTest, ReadAgainTheSelectedBatchStaysSelectedWhereverItNowStands) {
    // Entry gives the same path to all, so a number is added to make them differ. The entry
    // inserted below keeps the path without a number and so differs from these three.
    for (std::size_t i = 0; i < history.entries.size(); ++i)
        history.entries[i].path += std::to_string(i);
    HistoryWindow window(history, now);
    window.Select(1);
    History after = history;
    after.entries.insert(after.entries.begin(),
                         Entry(JournalKind::Undo, now, history.entries[1].content.moves));
    window.Show(after, now);
    // The new entry at the front moves the selected batch from row 1 to row 2, and the selection
    // follows the batch rather than the row number.
    EXPECT_EQ(window.Selected(), std::optional<std::size_t>(2));
    EXPECT_EQ(window.Rows().size(), 4u);
    // A batch no longer kept leaves nothing selected.
    after.entries.erase(after.entries.begin() + 2);
    // Index 2 was the selected batch. Another batch now stands in that row, and it must not take
    // over the selection, or Put Back would act on a batch the user did not choose.
    window.Show(after, now);
    EXPECT_FALSE(window.Selected());
    EXPECT_FALSE(window.PutBackEnabled());
}

// When there is both something set aside and nothing to list, the two sentences stand in that
// order with one space between them.
TEST_F(HistoryWindowTest, AnEmptyHistorySaysSoAfterWhatWasSetAside) {
    EXPECT_EQ(HistoryWindow({}, now).Notice(), kHistoryEmpty);
    const std::string path = kSep + "h" + kSep + "1.journal.set-aside";
    EXPECT_EQ(HistoryWindow({{}, {{path, JournalFault::Damaged, {}, {}}}}, now).Notice(),
              "An entry of the history could not be read and was set aside as \"" + path + "\". " +
                  std::string(kHistoryEmpty));
}

}  // namespace
}  // namespace morvane
