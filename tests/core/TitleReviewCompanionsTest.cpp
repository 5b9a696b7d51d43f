// The marks before the click judge each row's companions as the batch moves them: a companion's
// new name taken, too long or shared with another row's, and a companion gone since the drop,
// each named in the mark's reason, on real files.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "core/TitleReview.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

struct CompanionReviewScene : BatchScene<> {
    CompanionReviewScene() { files.SetCompanionsFollow(true); }
    TitleReview review;

    // Creates each file holding its own name, lists some of them, and reviews the list.
    void List(const Names& onDisk, const Names& listed) {
        for (const std::string& name : onDisk) folder.CreateFile(name, name);
        std::vector<std::string> paths;
        for (const std::string& name : listed) paths.push_back(folder.PathOf(name));
        files.AddPaths(paths);
        ReviewFiles(review, files.Entries());
    }
    void Type(const std::string& titles) {
        std::vector<std::string> lines(1);
        for (const char c : titles) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back().push_back(c);
        }
        review.ReplaceLines(0, review.LineCount(), lines);
    }
    // The folder read again, as the folder watch has the window do.
    void ReadFolderAgain() { review.UpdateFolders(ReadFolderEntries(FoldersOf(files.Entries()))); }
    std::vector<TitleIssue> Issues() const {
        std::vector<TitleIssue> issues;
        for (std::size_t i = 0; i < review.TitleCount(); ++i) issues.push_back(review.Issue(i));
        return issues;
    }
};

const Names kTwoEpisodes = {"a.mkv", "a.en.srt", "a.de.srt", "b.mkv", "b.en.srt", "b.de.srt"};

TEST(TitleReviewCompanionsTest, EachCompanionFaultMarksItsRowWithTheBatchsAlert) {
    struct Case {
        std::string what;
        Names onDisk;
        Names listedToo;
        std::string titles;
        Names goneAfterReview;
        std::string companion;  // the name the alert quotes or the path it names
        bool fileMark = false;  // marked on the file row, not the title line
    };
    const std::string longTitle(250, 'x');  // "x...x.mkv" fits, "x...x.en.srt" does not
    const std::vector<Case> cases = {
        {"taken by an unlisted file", {"Pilot.de.srt"}, {}, "Pilot\nSecond", {}, "Pilot.de.srt"},
        {"too long", {}, {}, longTitle + "\nSecond", {}, longTitle + ".de.srt"},
        {"two rows' companions",
         {"c.mp4", "c.en.srt"},
         {"c.mp4"},
         "Pilot\nSecond\nPilot",
         {},
         "Pilot.en.srt"},
        {"gone since the drop", {}, {}, "Pilot\nSecond", {"b.en.srt"}, "b.en.srt", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CompanionReviewScene scene;
        Names onDisk = kTwoEpisodes;
        onDisk.insert(onDisk.end(), test.onDisk.begin(), test.onDisk.end());
        Names listed = {"a.mkv", "b.mkv"};
        listed.insert(listed.end(), test.listedToo.begin(), test.listedToo.end());
        scene.List(onDisk, listed);
        scene.Type(test.titles);
        for (const std::string& name : test.goneAfterReview)
            std::filesystem::remove(FsPath(scene.folder.PathOf(name)));
        scene.ReadFolderAgain();

        const BatchResult refused =
            ShownRenameBatch(scene.files, TitleLines(test.titles), scene.platform);
        ASSERT_EQ(scene.platform.alerts.size(), 1u);
        const std::string& alert = scene.platform.alerts[0].text;
        EXPECT_NE(alert.find(test.companion), std::string::npos) << alert;
        if (test.fileMark) {
            EXPECT_FALSE(refused.refusedLine.has_value());
            EXPECT_EQ(scene.review.IssueOfFile(1), FileIssue::Missing);
            EXPECT_EQ(scene.review.ReasonOfFile(1), alert);
            EXPECT_EQ(scene.review.IssueOfFile(0), FileIssue::None);
        } else {
            ASSERT_TRUE(refused.refusedLine.has_value());
            EXPECT_TRUE(IsRefusal(scene.review.Issue(*refused.refusedLine)));
            EXPECT_EQ(scene.review.Reason(*refused.refusedLine), alert);
        }
        // The folder is untouched.
        EXPECT_EQ(scene.folder.Names().size(), onDisk.size() - test.goneAfterReview.size());
    }
}

TEST(TitleReviewCompanionsTest, RowsSwappingTheirNamesWithTheirCompanionsAreNotMarked) {
    CompanionReviewScene scene;
    scene.List(kTwoEpisodes, {"a.mkv", "b.mkv"});
    scene.Type("b\na");
    EXPECT_EQ(scene.Issues(), (std::vector(2, TitleIssue::None)));
    EXPECT_EQ(scene.review.IssueOfFile(0), FileIssue::None);
    EXPECT_EQ(scene.review.IssueOfFile(1), FileIssue::None);
    ShownRenameBatch(scene.files, TitleLines("b\na"), scene.platform);
    ASSERT_EQ(scene.platform.alerts.size(), 1u);
    EXPECT_EQ(scene.platform.alerts[0].text, kAllDone);
    EXPECT_EQ(scene.folder.Read("b.en.srt"), "a.en.srt");
    EXPECT_EQ(scene.folder.Read("a.de.srt"), "b.de.srt");
}

TEST(TitleReviewCompanionsTest, ALineThatMovesToARowWithCompanionsIsJudgedWithThem) {
    CompanionReviewScene scene;
    scene.List({"a.mkv", "b.mkv", "b.en.srt", "x.en.srt"}, {"a.mkv", "b.mkv"});
    scene.Type("x\nq");
    EXPECT_EQ(scene.Issues(), (std::vector(2, TitleIssue::None)));
    scene.review.ReplaceLines(0, 0, {"p"});  // "x" now renames b.mkv and b.en.srt
    EXPECT_EQ(scene.review.Issue(1), TitleIssue::TakenName);
    EXPECT_EQ(scene.review.Reason(1), TakenNameAlert("x.en.srt").text);
    scene.review.ReplaceLines(0, 1, {});  // and a.mkv alone again
    EXPECT_EQ(scene.Issues(), (std::vector(2, TitleIssue::None)));
}

}  // namespace
}  // namespace morvane
