// A batch's moves as CSV: fields quoted as RFC 4180 has it, paths as their bytes, the file
// replaced only once the whole text is written.

#include "core/MovesCsv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

using namespace std::chrono;

// Only a comma, a quote, CR or LF brings on the surrounding quotes, and a quote inside is doubled,
// so 12" becomes 12"" within them. Blanks at either end, bytes beyond ASCII and an empty field
// pass through bare.
TEST(MovesCsv, AFieldIsQuotedOnlyWhereItMustBe) {
    const std::pair<std::string, std::string> cases[] = {
        {"/music/a.mp3", "/music/a.mp3"},
        {"", ""},
        {"/music/Hello, World.mp3", "\"/music/Hello, World.mp3\""},
        {"/music/12\" single.mp3", "\"/music/12\"\" single.mp3\""},
        {"/music/two\nlines.mp3", "\"/music/two\nlines.mp3\""},
        {"/music/cr\r.mp3", "\"/music/cr\r.mp3\""},
        {"/music/ lead and trail ", "/music/ lead and trail "},
        {"/music/caf\xC3\xA9.mp3", "/music/caf\xC3\xA9.mp3"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text;
}

TEST(MovesCsv, EachFileIsARowWithTheTimeTheBatchRanInUtc) {
    HistoryEntry entry;
    // One microsecond short of 14:02:34, yet the rows must say 14:02:33: the fraction is cut off,
    // not rounded.
    entry.ran = HistoryTime(sys_days(year(2027) / 1 / 4) + hours(14) + minutes(2) + seconds(33) +
                            microseconds(999999));
    entry.content.kind = JournalKind::Batch;
    entry.content.complete = true;
    entry.content.moves = {
        {"/m/a.mp3", "/m/Intro, Take 1.mp3", {}, {}},
        {"/m/b.mp3", "/m/b.mp3", {}, {}},  // failed where it was: no row
        {"/m/\xFF\xFE.mp3", "/m/\"Quoted\".mp3", {}, {}},
        {"/m/c.mp3", "/m/c2.mp3", {}, {}},
    };
    // The last move ended under another name.
    entry.content.elsewhere = {{1, "/m/b.mp3"}, {3, "/m/c3.mp3"}};
    // Each pair in elsewhere is an index into moves and the path where that file really is. Index
    // 1 is still at its old path /m/b.mp3, so its row drops out; index 3 is written as /m/c3.mp3
    // instead of the planned c2.mp3. The bytes FF FE go out unchanged.
    EXPECT_EQ(MovesCsv(entry),
              "Old path,New path,Time\r\n"
              "/m/a.mp3,\"/m/Intro, Take 1.mp3\",2027-01-04T14:02:33Z\r\n"
              "/m/\xFF\xFE.mp3,\"/m/\"\"Quoted\"\".mp3\",2027-01-04T14:02:33Z\r\n"
              "/m/c.mp3,/m/c3.mp3,2027-01-04T14:02:33Z\r\n");
}

TEST(MovesCsv, WritingReplacesTheFileWholeAndLeavesNothingBeside) {
    TempFolder place;
    const std::string path = place.CreateFile("moves.csv", "the old record");
    // An error code converts to true when it holds an error, so ASSERT_FALSE here demands success.
    ASSERT_FALSE(WriteTextFile(path, "Old path,New path,Time\r\n"));
    EXPECT_EQ(place.Read("moves.csv"), "Old path,New path,Time\r\n");
    // The listing covers the whole folder, so a temporary file left by the write would show up
    // here.
    EXPECT_EQ(place.Names(), (std::set<std::string>{"moves.csv"}));

    // A folder that is not there: an error, and nothing written.
    const std::string missing = place.PathOf("R&B") + kPathSeparator + "moves.csv";
    const std::error_code error = WriteTextFile(missing, "x");
    EXPECT_TRUE(error);
    EXPECT_EQ(place.Names(), (std::set<std::string>{"moves.csv"}));
    // The alert is built from the same path and error the failed write gave, so the system's own
    // message has to appear in the text.
    const Alert alert = SaveFailedAlert(missing, error);
    EXPECT_EQ(alert.kind, AlertKind::Error);
    EXPECT_EQ(alert.text, "\"" + ShownAsWritten(missing) +
                              "\"\n\rThe renames could not be saved in "
                              "this file (" +
                              error.message() + ").");
}

#ifndef _WIN32
TEST(MovesCsv, ASavedFileIsReadableAsFilesUsuallyAreAndAReplacedOneKeepsItsPermissions) {
    namespace fs = std::filesystem;
    TempFolder place;
    HistoryEntry entry;
    const std::string fresh = place.PathOf("fresh.csv");
    // The entry has no moves, so the saved file is the header row alone.
    ASSERT_FALSE(SaveMovesCsv(entry, fresh));
    EXPECT_EQ(place.Read("fresh.csv"), "Old path,New path,Time\r\n");
    // 0644 is what a plain new file gets under the common umask 022.
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
    const std::string kept = place.CreateFile("kept.csv", "old");
    // 0600 differs from the mode expected of a fresh file, so a replacement that brought its own
    // mode along would be caught.
    fs::permissions(kept, fs::perms(0600));
    ASSERT_FALSE(SaveMovesCsv(entry, kept));
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0600));
}
#endif

}  // namespace
}  // namespace morvane
