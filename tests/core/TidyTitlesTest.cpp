/*
 * Runs lists of titles through TidyTitles and compares the tidied lines, the changed flags and the
 * changed count with a table of expected results. A table row holds a list and not a single line,
 * because numbers and durations are dropped or kept for the list as a whole. The same test body
 * runs for every row. A separate test then passes mended lines to the checks the batch uses, so
 * that tidying and refusing cannot drift apart.
 */
#include "core/TidyTitles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BatchChecks.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

struct TidyCase {
    // Becomes part of the test's name through the lambda that ends the table, so it has to be
    // unique there and made of letters, digits or underscores, as GoogleTest demands.
    const char* what;
    Lines lines;
    // Needs one entry for each entry of lines, empty ones included, since the test body reads both
    // at the same index.
    Lines tidied;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TidyCase. A failure then shows the row's name instead of a dump of its bytes.
void PrintTo(const TidyCase& c, std::ostream* out) {
    *out << c.what;
}

class Tidy : public testing::TestWithParam<TidyCase> {};

TEST_P(Tidy, LeavesEachLineAsTheRulesSayAndCountsTheLinesItChanged) {
    const TidyCase& c = GetParam();
    const TidiedLines result = TidyTitles(c.lines);
    EXPECT_EQ(result.lines, c.tidied);
    // Stops the test here on a mismatch, as the loop below indexes the flags by line number.
    ASSERT_EQ(result.changed.size(), c.lines.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        // The expected flag is derived from the table: for "A 3:45" and "B", which become "A 3
        // -45" and "B", it is true and then false.
        EXPECT_EQ(result.changed[i], c.lines[i] != c.tidied[i]) << "line " << i;
        if (result.changed[i]) ++changed;
    }
    EXPECT_EQ(result.changedCount, changed);
}

// Written as UTF-8 bytes, so the encoding of the source does not matter. Joining named strings
// also keeps a letter such as the B in the rows below from being read as one more digit of a hex
// escape.
const std::string kNoBreakSpace = "\xC2\xA0";
const std::string kZeroWidthSpace = "\xE2\x80\x8B";
const std::string kZeroWidthJoiner = "\xE2\x80\x8D";
const std::string kSoftHyphen = "\xC2\xAD";
const std::string kEnDash = "\xE2\x80\x93";
const std::string kEmDash = "\xE2\x80\x94";

// List-wide removal comes before the mending of characters. In "04. Part 1: Intro (3:45)" the
// number and the duration go, then the colon turns into " -", giving "Part 1 - Intro". Where one
// line blocks the removal, what stays is mended like other text: beside a plain "B", "A 3:45" ends
// as "A 3 -45", and "1." with no title after it just loses its dot. A single line never loses a
// number, since it shows no count, but it does lose a duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tidy,
    testing::Values(
        // ---- a list pasted from a web page
        TidyCase{"PastedTrackList",
                 {"01. So What? (9:22)", "02. Freddie Freeloader (9:46)",
                  "03. Blue in Green (5:37)", "04. Part 1: Intro (3:45)"},
                 {"So What", "Freddie Freeloader", "Blue in Green", "Part 1 - Intro"}},
        TidyCase{"TableRowsWithTabs",
                 {"1\tSo What\t9:22", "2\tAll Blues\t11:33"},
                 {"So What", "All Blues"}},
        // ---- numbering: every non-empty line, counting up by one
        TidyCase{"NumberDot", {"1. A", "2. B"}, {"A", "B"}},
        TidyCase{"ZeroPaddedNumberDotWithoutSpace", {"09.A", "10.B"}, {"A", "B"}},
        TidyCase{"NumberParenthesis", {"1) A", "2) B"}, {"A", "B"}},
        TidyCase{"NumberHyphen", {"1 - A", "2 - B"}, {"A", "B"}},
        TidyCase{"NumberDashes", {"1 " + kEnDash + " A", "2 " + kEmDash + " B"}, {"A", "B"}},
        TidyCase{"NumberColon", {"1: A", "2: B"}, {"A", "B"}},
        TidyCase{"NumberSpace", {"01 A", "02 B"}, {"A", "B"}},
        TidyCase{"IndentedNumbers", {"  7. A", " 8. B"}, {"A", "B"}},
        TidyCase{"ANumberedListWithATitleThatStartsWithANumber",
                 {"1 Wannabe", "2 Become 1", "3 Say You'll Be There"},
                 {"Wannabe", "Become 1", "Say You'll Be There"}},
        TidyCase{"EmptyLinesAreNoLinesOfTheList", {"1. A", "", "2. B"}, {"A", "", "B"}},
        TidyCase{"ANumberedSelectionFromTheMiddle", {"5. E", "6. F", "7. G"}, {"E", "F", "G"}},
        TidyCase{"NumbersThatDoNotCountUpStay", {"1. A", "3. B"}, {"1. A", "3. B"}},
        TidyCase{"NumbersCountingDownStay", {"2. A", "1. B"}, {"2. A", "1. B"}},
        TidyCase{"ALineWithoutANumberKeepsTheOthers", {"1. A", "B"}, {"1. A", "B"}},
        TidyCase{"OneLineShowsNoCount", {"2 Become 1"}, {"2 Become 1"}},
        TidyCase{"NumbersThatAreTheTitles", {"1", "2", "3"}, {"1", "2", "3"}},
        TidyCase{
            "NumbersTheTitleGoesOnFrom", {"1.5 Hours", "2.5 Hours"}, {"1.5 Hours", "2.5 Hours"}},
        TidyCase{"NumbersWithLettersAfterThem", {"1st Song", "2nd Song"}, {"1st Song", "2nd Song"}},
        TidyCase{"ANumberingWithNothingAfterIt", {"1.", "2."}, {"1", "2"}},
        // ---- durations: every non-empty line
        TidyCase{
            "Durations", {"A (3:45)", "B [12:05]", "C 1:02:03", "D(0:59)"}, {"A", "B", "C", "D"}},
        TidyCase{"ALineWithoutADurationKeepsTheOthers", {"A 3:45", "B"}, {"A 3 -45", "B"}},
        TidyCase{"OneLineWithADuration", {"So What (9:22)"}, {"So What"}},
        TidyCase{"NoDurationWithoutASpaceOrBrackets",
                 {"Take5:00", "Take6:00"},
                 {"Take5 -00", "Take6 -00"}},
        TidyCase{"SecondsPastSixtyAreNoDuration", {"A (3:75)"}, {"A (3 -75)"}},
        TidyCase{"ADurationThatIsTheWholeLineStays", {"3:45", "B 4:00"}, {"3 -45", "B 4 -00"}},
        // ---- restricted characters, replaced where they carried meaning
        TidyCase{"RestrictedCharacters",
                 {"Part 1: Intro", "AC/DC", "Back\\Slash", "This|That", "Say \"Hi\"", "<Intro>",
                  "Why? Not", "Star*"},
                 {"Part 1 - Intro", "AC-DC", "Back-Slash", "This-That", "Say 'Hi'", "(Intro)",
                  "Why Not", "Star"}},
        TidyCase{"ControlCharacters",
                 {std::string("A\x01"
                              "B"),
                  "A\x7f", std::string("A\xC2\x85") + "B"},
                 {"AB", "A", "AB"}},
        // ---- what the amber marks warn of
        TidyCase{"SpacesAndDots",
                 {"  A   B  ", "So What.", "Etc. .", "\t Tabbed\t"},
                 {"A B", "So What", "Etc", "Tabbed"}},
        TidyCase{"InvisibleCharacters",
                 {"A" + kNoBreakSpace + "B", "A" + kZeroWidthSpace + "B", "co" + kSoftHyphen + "op",
                  "A" + kZeroWidthJoiner, kNoBreakSpace + "A" + kNoBreakSpace},
                 {"A B", "AB", "coop", "A", "A"}},
        // ---- lines that need none of it are left byte for byte
        TidyCase{"LinesLeftAlone",
                 {"Mr. Smith", "R&D notes", "Caf\xC3\xA9 au lait", "\xE6\x97\xA5\xE6\x9C\xAC",
                  "3D Movie", "2 Become 1", "...And Justice for All", "", "it's"},
                 {"Mr. Smith", "R&D notes", "Caf\xC3\xA9 au lait", "\xE6\x97\xA5\xE6\x9C\xAC",
                  "3D Movie", "2 Become 1", "...And Justice for All", "", "it's"}},
        TidyCase{"NotUtf8", {"caf\xE9 ok"}, {"caf\xE9 ok"}}),
    [](const testing::TestParamInfo<TidyCase>& info) { return info.param.what; });

// Whatever a line held, what Tidy Titles leaves raises no mark but an empty title's.
TEST(Tidy, LeavesNoTitleTheBatchRefusesForItsCharacters) {
    // The other lines have no number or duration, so the first one keeps both and has only its
    // characters mended, to "01. So What (9 -22)".
    const Lines lines = {"01. So What? (9:22)", "<a|b>*", "\x01\x02", "x:y/z\\w\"v",
                         " ." + kNoBreakSpace};
    // The loop binds to a member of the returned temporary, which keeps the whole result alive
    // until the loop ends.
    for (const std::string& line : TidyTitles(lines).lines) {
        SCOPED_TRACE(line);
        // Lines made up of control characters, or of spaces and dots, have nothing left after
        // tidying.
        if (line.empty()) continue;
        EXPECT_EQ(TitleTextFault(line), TitleFault::None);
        // Tidying has to settle in one pass: a second one must find nothing more to mend.
        EXPECT_EQ(TidyLine(line), line);
        EXPECT_TRUE(InvisibleCharacterNames(line).empty());
    }
}

}  // namespace
}  // namespace morvane
