#include "core/TitleReview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

// Editor lines as the window hands them over: the text split at each line break.
std::vector<std::string> EditorLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

// Files listed from a real folder, reviewed against titles the way the window does.
struct ReviewScene : BatchScene<> {
    TitleReview review;

    void List(const Names& names) {
        ListFiles(names);
        std::vector<std::string> paths;
        for (const FileEntry& entry : files.Entries()) paths.push_back(entry.path);
        review.SetFiles(paths, ReadFolderEntries(paths));
    }
    void Type(const std::string& text) {
        review.ReplaceLines(0, review.LineCount(), EditorLines(text));
    }
    std::vector<TitleIssue> Issues() const {
        std::vector<TitleIssue> issues;
        for (std::size_t i = 0; i < review.LineCount(); ++i) issues.push_back(review.Issue(i));
        return issues;
    }
};

TEST(TitleReviewTest, EachRuleMarksItsTitleWithTheAlertThatWouldRefuseIt) {
    struct Case {
        std::string title;
        TitleIssue issue;
        std::string reason;
    };
    const std::string tooLong(300, 'x');
    const std::string lineBreak(kAlertLineBreak);
    const std::vector<Case> cases = {
        {"Beach", TitleIssue::None, ""},
        {"", TitleIssue::RestrictedCharacter, RestrictedCharacterAlert("").text},
        {"a?b", TitleIssue::RestrictedCharacter, RestrictedCharacterAlert("a?b").text},
        {"notes.txt", TitleIssue::CarriesExtension, ExtensionAlert().text},
        {tooLong, TitleIssue::NameTooLong, NameTooLongAlert(tooLong).text},
        {"taken", TitleIssue::TakenName, TakenNameAlert("taken.JPG").text},
        {"Mr. Smith", TitleIssue::None, ""},
        {" Beach", TitleIssue::SurroundingSpace,
         "\" Beach.JPG\"" + lineBreak +
             "This title starts or ends with a space, which the new name keeps."},
#ifdef _WIN32
        // Windows drops the trailing dot of a name without an extension: the batch refuses it.
        {"Photo.", TitleIssue::RestrictedCharacter, RestrictedCharacterAlert("Photo.").text},
#else
        {"Photo.", TitleIssue::TrailingDot,
         "\"Photo..JPG\"" + lineBreak + "This title ends with a dot, which the new name keeps."},
#endif
        {"A\xC2\xA0"
         "B",
         TitleIssue::InvisibleCharacter,
         "\"A\xC2\xA0"
         "B.JPG\"" +
             lineBreak +
             "This title holds a no-break space, which does not show but the new name keeps."},
        {"A\xE2\x80\x8B"
         "B\xC2\xAD"
         "C\xE2\x80\x8B",
         TitleIssue::InvisibleCharacter,
         "\"A\xE2\x80\x8B"
         "B\xC2\xAD"
         "C\xE2\x80\x8B.JPG\"" +
             lineBreak +
             "This title holds a zero-width space and a soft hyphen, which do not show but the "
             "new name keeps."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("title \"" + test.title + "\"");
        ReviewScene scene;
        scene.folder.CreateFile("taken.JPG", "");
        scene.List({"a.JPG"});
        scene.Type(test.title + "\nnext");  // a last line that is empty would be no title
        EXPECT_EQ(scene.review.Issue(0), test.issue);
        EXPECT_EQ(scene.review.Reason(0), test.reason);
    }
}

// A mark ends with the command that mends its title, where one does.
TEST(TitleReviewTest, AMarkNamesTidyTitlesWhereItMendsTheTitle) {
    const std::string hint =
        std::string(kAlertLineBreak) + std::string(kAlertLineBreak) + "Tidy Titles removes them.";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a?b", true},
        {"x\ty", true},
        {" Beach", true},
        {"Photo.", true},
        {"A\xC2\xA0"
         "B",
         true},
        {"", false},
        {"notes.txt", false},
        {"taken", false},
        {"Beach", false},
    };
    for (const auto& [title, mended] : cases) {
        SCOPED_TRACE("title \"" + title + "\"");
        ReviewScene scene;
        scene.folder.CreateFile("taken.JPG", "");
        scene.List({"a.JPG"});
        scene.Type(title + "\nnext");
        EXPECT_EQ(scene.review.MarkReason(0),
                  scene.review.Reason(0) + (mended ? hint : std::string()));
    }
}

TEST(TitleReviewTest, AFixedLineIsFineAgain) {
    ReviewScene scene;
    scene.List({"a.JPG", "b.JPG"});
    scene.Type("x?\ny");
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::RestrictedCharacter, TitleIssue::None}));
    scene.review.ReplaceLines(0, 1, {"x"});
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::None, TitleIssue::None}));
}

TEST(TitleReviewTest, DuplicatesClearWhenOneOfThemChanges) {
    ReviewScene scene;
    scene.List({"a.JPG", "b.JPG", "c.JPG"});
    scene.Type("x\ny\nx");
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::DuplicateName, TitleIssue::None,
                                           TitleIssue::DuplicateName}));
    EXPECT_EQ(scene.review.Reason(2), DuplicateNameAlert("x").text);
    scene.review.ReplaceLines(2, 1, {"z"});
    EXPECT_EQ(scene.Issues(), (std::vector(3, TitleIssue::None)));
    scene.review.ReplaceLines(1, 1, {"z"});
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::None, TitleIssue::DuplicateName,
                                           TitleIssue::DuplicateName}));
}

TEST(TitleReviewTest, ALineInsertedOrRemovedPairsTheLinesAfterItWithOtherFiles) {
    ReviewScene scene;
    scene.List({"a.JPG", "b.JPG", "c.png"});
    scene.Type("x\nx\ny");  // x.JPG twice
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::DuplicateName, TitleIssue::DuplicateName,
                                           TitleIssue::None}));
    scene.review.ReplaceLines(0, 2, {""});  // the first line break deleted: "x" and "y" remain
    scene.review.ReplaceLines(0, 1, {"x"});
    EXPECT_EQ(scene.review.LineCount(), 2u);
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::None, TitleIssue::None}));
    scene.review.ReplaceLines(1, 0, {"x"});  // x.JPG, x.JPG, y.png
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::DuplicateName, TitleIssue::DuplicateName,
                                           TitleIssue::None}));
    EXPECT_EQ(scene.review.Extension(2), ".png");
}

TEST(TitleReviewTest, ANameIsFreeWhenItsListedFileMovesAwayAndTakenWhenItsFileIsNotListed) {
    ReviewScene scene;
    scene.folder.CreateFile("c.JPG", "");
    scene.List({"a.JPG", "b.JPG"});
    scene.Type("b\na");  // a swap
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::None, TitleIssue::None}));
    scene.Type("c\na");
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::TakenName, TitleIssue::None}));
    // The folder is read with the file list, not on each edit.
    scene.folder.CreateFile("d.JPG", "");
    scene.Type("d\na");
    EXPECT_EQ(scene.review.Issue(0), TitleIssue::None);
    scene.List({});
    EXPECT_EQ(scene.review.Issue(0), TitleIssue::TakenName);
}

TEST(TitleReviewTest, LinesWithoutAFileAreCheckedForTheirTextAlone) {
    ReviewScene scene;
    scene.List({"a.JPG"});
    scene.Type("x\nx\ny.txt\n");
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::None, TitleIssue::None,
                                           TitleIssue::CarriesExtension, TitleIssue::None}));
    EXPECT_EQ(scene.review.Extension(1), "");
}

TEST(TitleReviewTest, CountsTitlesAsTheBatchDoes) {
    for (const std::string text : {"", "\n", "a", "a\n", "a\n\n", "a\n\nb", "\n\n"}) {
        SCOPED_TRACE("text \"" + text + "\"");
        ReviewScene scene;
        scene.Type(text);
        EXPECT_EQ(scene.review.TitleCount(), TitleLines(text).Count());
    }
}

TEST(TitleReviewTest, AnEmptyLineIsMarkedUnlessItIsTheLast) {
    ReviewScene scene;
    scene.List({"a.JPG", "b.JPG"});
    scene.Type("\nx\n");
    EXPECT_EQ(scene.Issues(),
              (std::vector{TitleIssue::RestrictedCharacter, TitleIssue::None, TitleIssue::None}));
}

// The line a refused batch names carries the mark of the same check, in the alert's own words.
TEST(TitleReviewTest, TheLineARefusedBatchNamesIsMarkedWithItsAlert) {
    struct Case {
        Names files;
        std::string titles;
        Names onDisk;
    };
    const std::vector<Case> cases = {
        {{"a.txt", "b.txt"}, "x\ny|z", {}},
        {{"a.txt", "b.txt"}, "x\ny.doc", {}},
        {{"a.txt", "b.txt"}, "x\n" + std::string(260, 'y'), {}},
        {{"a.txt", "b.txt", "c.txt"}, "x\ny\nx", {}},
        {{"a.txt", "b.txt"}, "x\nother", {"other.txt"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("titles \"" + test.titles + "\"");
        ReviewScene scene;
        for (const std::string& name : test.onDisk) scene.folder.CreateFile(name, "");
        scene.List(test.files);
        scene.Type(test.titles);
        const std::optional<std::size_t> line =
            RenameBatch(scene.files, TitleLines(test.titles), scene.platform).refusedLine;
        ASSERT_TRUE(line.has_value());
        ASSERT_EQ(scene.platform.alerts.size(), 1u);
        EXPECT_TRUE(IsRefusal(scene.review.Issue(*line)));
        EXPECT_EQ(scene.review.Reason(*line), scene.platform.alerts[0].text);
    }
}

}  // namespace
}  // namespace morvane
