/*
 * Checks how pasted title lists are cleaned: tables of lines and their expected results first,
 * then the status text, then lines held back because tidying would spoil them, and last random
 * lists. TidyTitles is called in two ways: on lines alone, or with a first line number and a
 * review of real files, which lets it see clashes with other titles and with files in the folder.
 * The random tests check rules rather than fixed results: tidying twice equals tidying once, and
 * an accepted title is never turned into a refused one.
 */
#include "core/TidyTitles.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

// The lines of one case are tidied together as one list, because whether a number or a duration
// goes depends on the lines around it. The two lists must be of equal length, since they are
// compared index by index.
struct TidyCase {
    const char* what;
    Lines lines;
    Lines tidied;
};

}  // namespace

// Stands outside the unnamed namespace on purpose: Google Test finds PrintTo through the namespace
// of its argument, and HeldLine belongs to morvane. That lookup does not reach into an unnamed
// namespace inside it.
void PrintTo(const HeldLine& held, std::ostream* out) {
    *out << "line " << held.line << " issue " << static_cast<int>(held.issue)
         << (held.inPart ? " in part" : "");
}

namespace {

// TidyCase lives in the unnamed namespace, so its printer has to be there too. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const TidyCase& c, std::ostream* out) {
    *out << c.what;
}

// Used by the TEST_P alone. The plain TEST(Tidy, ...) tests below share the name but not this
// fixture, and the instantiated ones run under the prefixes Cases/ and PastedLists/, which keeps
// the suites apart.
class Tidy : public testing::TestWithParam<TidyCase> {};

TEST_P(Tidy, LeavesEachLineAsTheRulesSayAndCountsTheLinesItChanged) {
    const TidyCase& c = GetParam();
    const TidiedLines result = TidyTitles(c.lines);
    EXPECT_EQ(result.lines, c.tidied);
    // Stops the test here on a mismatch, as the loop indexes changed by the lines of the case.
    ASSERT_EQ(result.changed.size(), c.lines.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        // A line counts as changed exactly when its bytes differ from the input; one that was
        // looked at and left, or held back, must not raise the count.
        EXPECT_EQ(result.changed[i], c.lines[i] != c.tidied[i]) << "line " << i;
        if (result.changed[i]) ++changed;
    }
    EXPECT_EQ(result.changedCount, changed);
}

// Spelled as UTF-8 bytes, so that characters which cannot be seen, or are easily mistaken for one
// another, can be told apart here.
const std::string kNoBreakSpace = "\xC2\xA0";
const std::string kZeroWidthSpace = "\xE2\x80\x8B";
const std::string kZeroWidthJoiner = "\xE2\x80\x8D";
const std::string kSoftHyphen = "\xC2\xAD";
const std::string kEnDash = "\xE2\x80\x93";
const std::string kEmDash = "\xE2\x80\x94";
const std::string kCurlyHi = "\xE2\x80\x9CHi\xE2\x80\x9D";  // “Hi”

// Straight quotes inside a title are expected to come out as this curly pair, while quotes round a
// whole title are expected to go.
std::string Curly(const std::string& quoted) {
    return "\xE2\x80\x9C" + quoted + "\xE2\x80\x9D";
}

// The text in what becomes the test's name, so it must be unique within its suite and hold only
// letters and digits. Numbers go only where they count up across the list: "1. A", "2. B" lose
// them, "1. A", "3. B" do not. A colon becomes a space and a hyphen, and a space already behind it
// stays: "Part 1: Intro" gives "Part 1 - Intro", but "A 3:45", kept because the next line has no
// duration, gives "A 3 -45". PastedLists below shows that a few lines without a number or
// duration, such as headers, do not stop the rest.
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
                 {"Part 1 - Intro", "AC-DC", "Back-Slash", "This-That", "Say " + kCurlyHi,
                  "(Intro)", "Why Not", "Star"}},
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

// Lists as people paste them, tidied: what goes and what stays.
INSTANTIATE_TEST_SUITE_P(
    PastedLists, Tidy,
    testing::Values(
        TidyCase{
            "QuotesRoundTheTitleGoAndInnerQuotesStay",
            {"1. \"Morning Light\" (3:45)", "2. \"Say \"Hi\" Again\" (4:10)",
             "3. 'Round Midnight (5:00)", "4. \"Rock 'n' Roll\" (2:59)"},
            {"Morning Light", "Say " + kCurlyHi + " Again", "'Round Midnight", "Rock 'n' Roll"}},
        TidyCase{"EveryKindOfEnclosingQuote",
                 {"\"A\"",
                  "\xE2\x80\x9C"
                  "B\xE2\x80\x9D",
                  "\xC2\xAB"
                  "C\xC2\xBB",
                  "\xE2\x80\x9E"
                  "D\xE2\x80\x9C",
                  "'E'",
                  "\xE2\x80\x98"
                  "F\xE2\x80\x99",
                  "  \"G\"  "},
                 {"A", "B", "C", "D", "E", "F", "G"}},
        TidyCase{"QuotesGoOnlyWhereTheyEncloseTheWholeTitle",
                 {"\"A\" and \"B\"", "'Don't Stop'", "\"\"", "\"Etc.\"."},
                 {Curly("A") + " and " + Curly("B"), "Don't Stop", "\"\"", "Etc"}},
        TidyCase{
            "DurationsInEveryForm",
            {"A (3:45)", "B [3:45]", "C 3:45", "D - 3:45", "E " + kEnDash + " 1:02:03", "F: 4:00"},
            {"A", "B", "C", "D", "E", "F"}},
        TidyCase{"AHeaderAndFooterWithoutDurationsOrNumbers",
                 {"No. Title Writer(s) Length", "1. \"Morning Light\" Ann Lee 3:45",
                  "2. \"Evening\" Ann Lee 4:07", "3. \"Night\" Bo Ray 5:12", "Total length: 62:10"},
                 {"No. Title Writer(s) Length", Curly("Morning Light") + " Ann Lee",
                  Curly("Evening") + " Ann Lee", Curly("Night") + " Bo Ray", "Total length"}},
        TidyCase{"MostLinesNumberedAndCounting",
                 {"Side one", "1. A", "2. B", "", "Side two", "3. C", "4. D"},
                 {"Side one", "A", "B", "", "Side two", "C", "D"}},
        TidyCase{"NumberingRestartingOnADiscTwo",
                 {"1. A", "2. B", "3. C", "1. D", "2. E"},
                 {"A", "B", "C", "D", "E"}},
        TidyCase{"EpisodeNumbers",
                 {"S01E01 - Pilot", "S01E02 - Honor Thy Father", "s01e03 Lone Gunmen"},
                 {"Pilot", "Honor Thy Father", "Lone Gunmen"}},
        TidyCase{"NumbersAfterTheNumberingMakeNeitherPlainAndBothStay",
                 {"1 2 o", "2 3 p", "3 4 q"},
                 {"1 2 o", "2 3 p", "3 4 q"}},
        TidyCase{"AFewNumberedTitlesInAListKeepTheirNumbers",
                 {"99 Luftballons", "7 Seconds", "Africa"},
                 {"99 Luftballons", "7 Seconds", "Africa"}}),
    [](const testing::TestParamInfo<TidyCase>& info) { return info.param.what; });

TEST(Tidy, SaysWhichLinesLookLikeAHeaderOrFooter) {
    const TidiedLines tidied =
        TidyTitles({"Track listing", "1. A", "2. B", "3. C", "Total length: 10:00"});
    EXPECT_EQ(tidied.headersAndFooters, (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(TidyStatus(tidied, 10),
              "Tidied 4 of 5 titles. Lines 11 and 15 look like a header or footer.");
    // Durations on most lines tell a header and footer as well, each line named once.
    EXPECT_EQ(
        TidyTitles({"Title Length", "A 3:45", "B (4:00)", "C [1:00]", "Total"}).headersAndFooters,
        (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(TidyTitles({"Side one", "1. A (1:00)", "2. B (2:00)", "3. C (3:00)", "Notes"})
                  .headersAndFooters,
              (std::vector<std::size_t>{0, 4}));
    // The status names three lines at most here: of the four found, at indices 0, 1, 7 and 8, the
    // last is only counted as "1 other".
    EXPECT_EQ(
        TidyStatus(TidyTitles({"H1", "H2", "1. A", "2. B", "3. C", "4. D", "5. E", "F1", "F2"}), 0),
        "Tidied 5 of 9 titles. Lines 1, 2, 8 and 1 other look like a header or footer.");
}

// What tidied would be empty or look like an extension stays, and the status says why.
TEST(Tidy, LeavesALineItWouldEmptyOrHaveRefusedAndSaysWhy) {
    // Tidied, the first, fourth and fifth lines would be empty, and the second and third would be
    // ".bc" and ".t", which read as extensions. Only "A?" can be tidied.
    const TidiedLines tidied = TidyTitles({" ", "  .bc", " .t", "?", "\" \"", "A?"});
    EXPECT_EQ(tidied.lines, (Lines{" ", "  .bc", " .t", "?", "\" \"", "A"}));
    // A line that would become empty is held with TitleIssue::None, so None in this list does not
    // mean that nothing was wrong. "A?" was tidied and is absent.
    EXPECT_EQ(tidied.held, (std::vector<HeldLine>{{0, TitleIssue::None},
                                                  {1, TitleIssue::CarriesExtension},
                                                  {2, TitleIssue::CarriesExtension},
                                                  {3, TitleIssue::None},
                                                  {4, TitleIssue::None}}));
    EXPECT_EQ(TidyStatus(tidied, 0),
              "Tidied 1 of 6 titles. 5 lines were left as they were, as tidied the batch would "
              "refuse them; line 1: it would be empty.");
    EXPECT_EQ(TidyStatus(TidyTitles({"A?", "  .bc"}), 4),
              "Tidied 1 of 2 titles. Line 6 was left as it was: tidied, it would look like it "
              "carries an extension.");
}

#ifdef _WIN32
// "1. CON" is a title Windows takes; "CON" names a device there.
TEST(Tidy, LeavesALineItWouldMakeADeviceNameAndSaysWhy) {
    // The numbering is recognised for the list as a whole, but holding back is decided line by
    // line: "1. CON" keeps its number while "2. B" still loses its own.
    const TidiedLines tidied = TidyTitles({"1. CON", "2. B"});
    EXPECT_EQ(tidied.lines, (Lines{"1. CON", "B"}));
    EXPECT_EQ(TidyStatus(tidied, 0),
              "Tidied 1 of 2 titles. Line 1 was left as it was: tidied, it would be a name "
              "Windows keeps for a device.");
}
#endif

// Whatever a line held, what Tidy Titles leaves raises no mark, or is the line as it was.
TEST(Tidy, LeavesNoTitleTheBatchRefusesForItsCharacters) {
    const Lines lines = {"01. So What? (9:22)", "<a|b>*", "\x01\x02", "x:y/z\\w\"v",
                         " ." + kNoBreakSpace};
    const TidiedLines tidied = TidyTitles(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = tidied.lines[i];
        SCOPED_TRACE(line);
        // An unchanged line may well still hold characters that are refused, as "\x01\x02" does,
        // so the checks below apply only to lines that were changed.
        if (!tidied.changed[i]) {
            EXPECT_EQ(line, lines[i]);
            continue;
        }
        EXPECT_EQ(TitleTextFault(line), TitleFault::None);
        // A changed line must also be finished: tidying it once more on its own finds nothing left
        // to do.
        EXPECT_EQ(TidyLine(line), line);
        EXPECT_TRUE(InvisibleCharacterNames(line).empty());
    }
    EXPECT_EQ(tidied.changedCount, 3u);  // the control characters and the dot would leave nothing
}

// What the fuzzer found: accepted where the system keeps a trailing dot or space, these would
// read as extensions once tidied. Windows refuses them as they are.
TEST(Tidy, NeverMakesAnExtensionOfATrailingDotOrSpace) {
    for (const std::string line : {".bc..", ".t   "}) {
        // Where the system already refuses the line there is no acceptance to protect, so the
        // check is skipped. Elsewhere, ".bc.." without its trailing dots would be ".bc", and the
        // line has to stay as it is.
        if (TitleTextFault(line) == TitleFault::None) {
            EXPECT_EQ(TidyTitles({line}).lines, Lines{line});
        }
    }
}

TEST(Tidy, PromisesToMendOnlyWhatItClears) {
    // True needs both a fault and a tidied title that is accepted. "Beach" is false because
    // nothing is wrong with it, "?" because nothing would remain, and ".bc.." because what remains
    // would look like an extension.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a?b", true}, {" Beach", true}, {"Photo.", true}, {"?", false},
        {"*", false},  {".bc..", false}, {"Beach", false}, {"\"A\"", true},
    };
    for (const auto& [title, clears] : cases) EXPECT_EQ(TidyClears(title), clears) << title;
}

// Lines made of pieces that Tidy Titles acts on, and of plain words it must leave.
class RandomLines {
public:
    // The same seed gives the same lists on every run with one standard library. Another library
    // may draw different ones, since the standard leaves the algorithm of uniform_int_distribution
    // open.
    explicit RandomLines(unsigned seed) : random_(seed) {}
    std::string Line() {
        static const std::vector<std::string> pieces = {"1",
                                                        "2",
                                                        "10",
                                                        ".",
                                                        ". ",
                                                        " ",
                                                        "  ",
                                                        "-",
                                                        " - ",
                                                        ":",
                                                        "3:45",
                                                        "(3:45)",
                                                        "[0:59]",
                                                        "\"",
                                                        "'",
                                                        "\xE2\x80\x9C",
                                                        "\xE2\x80\x9D",
                                                        "\xC2\xAB",
                                                        "\xC2\xBB",
                                                        "?",
                                                        "*",
                                                        "/",
                                                        "|",
                                                        "<",
                                                        ">",
                                                        "\t",
                                                        "\xC2\xA0",
                                                        "\xE2\x80\x8B",
                                                        "\x01",
                                                        "a",
                                                        "b",
                                                        "Ab",
                                                        "S01E02",
                                                        "txt",
                                                        "CON",
                                                        "\xC3\xA9",
                                                        "\xE6\x97\xA5"};
        std::string line;
        // From 0 to 6 pieces, so a line can be empty; the tests below must allow for that.
        const std::size_t count = Below(7);
        for (std::size_t i = 0; i < count; ++i) line += pieces[Below(pieces.size())];
        return line;
    }
    // Words without digits, quotes at an end, restricted or unseen characters: nothing to do.
    std::string PlainLine() {
        // These come close to what gets tidied without being it: an apostrophe inside a word, a
        // dot between letters, brackets without a duration. A word added here must need no change
        // in any position, first and last included.
        static const std::vector<std::string> words = {"Morning",     "Light", "it's",   "R&D",
                                                       "Caf\xC3\xA9", "a.b",   "(live)", "x"};
        std::string line = words[Below(words.size())];
        // Adds 0 to 3 words to the first, so a plain line has one to four words with single spaces
        // between them and is never empty.
        for (std::size_t i = Below(4); i > 0; --i) line += " " + words[Below(words.size())];
        return line;
    }
    // Gives a number from 0 to bound - 1. The bound must be at least 1, as 0 - 1 would wrap round
    // to the largest size_t and the result could be any index.
    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }

private:
    // Every draw advances this one engine, so an added, dropped or reordered draw changes all the
    // lines after it, and a failure seen with a given seed may no longer appear.
    std::mt19937 random_;
};

TEST(Tidy, IsIdempotentRefusesNothingItAcceptedAndKeepsPlainLinesByteForByte) {
    RandomLines random(26);
    for (int round = 0; round < 3000; ++round) {
        Lines lines;
        std::vector<bool> plain;
        // One to six lines, about a third of them plain. Plain lines mixed in among numbered ones
        // and durations show that what is decided for the list does not spill over onto them.
        for (std::size_t i = random.Below(6) + 1; i > 0; --i) {
            plain.push_back(random.Below(3) == 0);
            lines.push_back(plain.back() ? random.PlainLine() : random.Line());
        }
        SCOPED_TRACE(testing::PrintToString(lines));
        const TidiedLines once = TidyTitles(lines);
        // Guards against a first pass that uncovers work for a second. Stripping "1 2 o", "2 3 p",
        // "3 4 q" would leave "2 o", "3 p", "4 q", which count up again and would lose those
        // numbers next time; that is why such a list keeps both.
        EXPECT_EQ(TidyTitles(once.lines).lines, once.lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Only lines accepted before are checked, because a refused one may be held back and
            // stay refused.
            if (TitleTextFault(lines[i]) == TitleFault::None) {
                EXPECT_EQ(TitleTextFault(once.lines[i]), TitleFault::None) << once.lines[i];
            }
            // An empty line may stay empty, but a line that held anything, even only spaces, must
            // not be emptied.
            if (!lines[i].empty()) {
                EXPECT_FALSE(once.lines[i].empty());
            }
            if (plain[i]) {
                EXPECT_EQ(once.lines[i], lines[i]);
            }
        }
    }
}

// Real files in a folder, reviewed as the window reviews them.
struct ReviewedFolder {
    // Declared before the review, so it is destroyed after it and the files last as long as the
    // review does.
    TempFolder folder;
    TitleReview review;
    // Creates the files before the folder is read, so that the review knows them. Files that are
    // to count as unlisted must be created before this call too, or they are not in the folder
    // when it is read. The titles then replace all lines the review holds after SetFiles.
    void List(const Lines& names, const Lines& titles) {
        std::vector<FileEntry> files;
        for (const std::string& name : names) files.push_back({name, folder.CreateFile(name, "")});
        review.SetFiles(files, ReadFolderEntries(FoldersOf(files)));
        review.ReplaceLines(0, review.LineCount(), titles);
    }
    std::vector<TitleIssue> Issues() const {
        std::vector<TitleIssue> issues;
        for (std::size_t i = 0; i < review.LineCount(); ++i) issues.push_back(review.Issue(i));
        return issues;
    }
};

TEST(Tidy, LeavesATitleThatWouldTakeAnotherTitlesNameOrAnUnlistedFilesName) {
    ReviewedFolder scene;
    // In the folder but not in the list: this is the file whose name the third title would take
    // once its number is gone.
    scene.folder.CreateFile("Song.mp3", "");
    const Lines titles = {"1. Intro", "2. Intro", "3. Song", "4. Outro", "Outro"};
    // Without their numbers the titles would be Intro, Intro, Song, Outro and Outro. The first two
    // clash with each other, the third with Song.mp3 and the fourth with the last line, so all
    // four keep their numbers. The last line needed no tidying and is therefore not among the held
    // ones.
    scene.List({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}, titles);
    const std::vector<TitleIssue> before = scene.Issues();
    const TidiedLines tidied = TidyTitles(titles, 0, scene.review);
    EXPECT_EQ(tidied.lines, (Lines{"1. Intro", "2. Intro", "3. Song", "4. Outro", "Outro"}));
    EXPECT_EQ(tidied.held, (std::vector<HeldLine>{{0, TitleIssue::DuplicateName},
                                                  {1, TitleIssue::DuplicateName},
                                                  {2, TitleIssue::TakenName},
                                                  {3, TitleIssue::DuplicateName}}));
    EXPECT_EQ(scene.Issues(), before);  // the review is left as it was
}

TEST(Tidy, OnASelectionTidiesATitleOnlyAsFarAsItTakesNoNameOfALineOutsideIt) {
    ReviewedFolder scene;
    const Lines titles = {"Intro", "1. Intro.", "2. Verse"};
    scene.List({"a.mp3", "b.mp3", "c.mp3"}, titles);
    const TidiedLines tidied = TidyTitles({"1. Intro.", "2. Verse"}, 1, scene.review);
    // Without its numbering the line would take the name of line 1, so the numbering stays;
    // its dot still goes.
    EXPECT_EQ(tidied.lines, (Lines{"1. Intro", "Verse"}));
    EXPECT_EQ(TidyStatus(tidied, 1),
              "Tidied 2 of 2 titles. Line 2 was tidied only in part: tidied whole, another title "
              "would give the same name.");
}

// A mark promises that Tidy Titles mends the title only where the tidied title is accepted.
TEST(Tidy, AMarkPromisesTidyTitlesOnlyWhereTidyingClearsTheRefusal) {
    const std::string promise = "Tidy Titles removes them.";
    for (const auto& [title, promised] : std::vector<std::pair<std::string, bool>>{
             {"a?b", true}, {"?", false}, {"*?", false}, {"\"?\"", false}, {" .bc", false}}) {
        ReviewedFolder scene;
        scene.List({"a.mp3", "b.mp3"}, {title, "next"});
        // Only the end of the reason is compared. "a?b" has something left once the question mark
        // goes, whereas "\"?\"" would lose first its quotes and then everything else, so its mark
        // must not offer Tidy Titles.
        EXPECT_EQ(scene.review.MarkReason(0).ends_with(promise), promised) << title;
    }
}

TEST(Tidy, InAReviewIsIdempotentAndNeverRefusesWhatWasAccepted) {
    RandomLines random(7);
    for (int round = 0; round < 200; ++round) {
        ReviewedFolder scene;
        Lines names;
        Lines titles;
        // Two to six files, so that there is always another title to clash with.
        const std::size_t count = random.Below(5) + 2;
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back("f" + std::to_string(i) + ".mp3");
            titles.push_back(random.Below(2) ? random.Line() : random.PlainLine());
        }
        // "a" is one of the random pieces and "Morning" one of the plain words, so some titles run
        // into the names of these unlisted files. They have to exist before List reads the folder.
        scene.folder.CreateFile("a.mp3", "");
        scene.folder.CreateFile("Morning.mp3", "");
        scene.List(names, titles);
        SCOPED_TRACE(testing::PrintToString(titles));
        const std::vector<TitleIssue> before = scene.Issues();
        const TidiedLines once = TidyTitles(titles, 0, scene.review);
        // Puts the tidied titles into the review, so that the issues read next are theirs. The
        // second tidying at the end of the round needs this as well, because the review has to
        // match the lines passed with it.
        scene.review.ReplaceLines(0, titles.size(), once.lines);
        const std::vector<TitleIssue> after = scene.Issues();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            // Tidying need not cure every refusal, but it must not cause one: a title accepted
            // before may not come out refused, be it for its own text or for a name now used
            // twice.
            if (!IsRefusal(before[i])) {
                EXPECT_FALSE(IsRefusal(after[i])) << once.lines[i];
            }
        }
        EXPECT_EQ(TidyTitles(once.lines, 0, scene.review).lines, once.lines);
    }
}

}  // namespace
}  // namespace morvane
