#include "core/TitleReview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "core/RenameUndo.h"
#include "tests/core/BatchFixture.h"
#include "tests/core/ExfatImage.h"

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
    explicit ReviewScene(NameCase mode = kNativeNameCase) : review(mode) {}
    TitleReview review;

    void List(const Names& names) {
        ListFiles(names);
        ReviewFiles(review, files.Entries());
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
        // Before an extension Windows keeps the dot too.
        {"Photo.", TitleIssue::TrailingDot,
         "\"Photo..JPG\"" + lineBreak + "This title ends with a dot, which the new name keeps."},
#ifdef _WIN32
        {"CON", TitleIssue::DeviceName, DeviceNameAlert("CON").text},
        {"aux.backup", TitleIssue::DeviceName, DeviceNameAlert("aux.backup").text},
#else
        {"CON", TitleIssue::None, ""},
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
        // What Tidy Titles leaves would be refused still.
        {"?", false},
        {"a?.txt", false},
#ifdef _WIN32
        {"CON", false},
        {"CON?", false},
        {"CON.", false},
#else
        {"CON?", true},
#endif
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

// Windows drops the dots and spaces a name ends with only where no extension follows them.
TEST(TitleReviewTest, ATitleEndingADotOrASpaceIsMarkedAsWindowsTreatsTheName) {
    ReviewScene scene;
    scene.List({"a", "b", "c.mp3"});
    scene.Type("Draft.\nDraft \nVol.\n");
#ifdef _WIN32
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::DroppedEnd, TitleIssue::DroppedEnd,
                                           TitleIssue::TrailingDot, TitleIssue::None}));
    EXPECT_EQ(scene.review.Reason(0), DroppedEndAlert("Draft.", "Draft.").text);
    const std::string hint =
        std::string(kAlertLineBreak) + std::string(kAlertLineBreak) + "Tidy Titles removes them.";
    EXPECT_EQ(scene.review.MarkReason(1), DroppedEndAlert("Draft ", "Draft ").text + hint);
#else
    EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::TrailingDot, TitleIssue::SurroundingSpace,
                                           TitleIssue::TrailingDot, TitleIssue::None}));
#endif
}

#ifndef _WIN32
// Where names fold, the folder may be a card or share that Windows reads: a device name is
// warned of there, and only there.
TEST(TitleReviewTest, ADeviceNameIsWarnedOfInAFolderThatFoldsNames) {
    const std::string lineBreak(kAlertLineBreak);
    const std::string complaint =
        "Windows keeps this name for a device: if Windows reads this drive, it cannot open this "
        "file.";
    for (const NameCase mode : {NameCase::Exact, NameCase::Folded}) {
        SCOPED_TRACE(mode == NameCase::Folded ? "folded" : "exact");
        ReviewScene scene(mode);
        scene.List({"a.txt", "b.txt", "c"});
        scene.Type("con\nAUX.backup\nLPT1 ");
        if (mode == NameCase::Exact) {
            EXPECT_EQ(scene.Issues(), (std::vector{TitleIssue::None, TitleIssue::None,
                                                   TitleIssue::SurroundingSpace}));
            continue;
        }
        EXPECT_EQ(scene.Issues(),
                  (std::vector{TitleIssue::DeviceNameForWindows, TitleIssue::DeviceNameForWindows,
                               TitleIssue::DeviceNameForWindows}));
        EXPECT_FALSE(IsRefusal(TitleIssue::DeviceNameForWindows));
        EXPECT_EQ(scene.review.Reason(0), "\"con.txt\"" + lineBreak + complaint);
        // Tidy Titles would leave "LPT1": its mark does not name it.
        EXPECT_EQ(scene.review.MarkReason(2), "\"LPT1 \"" + lineBreak + complaint);
    }
}
#endif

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

TEST(TitleReviewTest, AFolderReadAgainMarksTheNamesItHoldsNowAndFreesTheOthers) {
    ReviewScene scene;
    TempFolder elsewhere;
    scene.folder.CreateFile("c.JPG", "");
    scene.List({"a.JPG"});
    scene.Type("c");
    EXPECT_EQ(scene.review.Issue(0), TitleIssue::TakenName);

    EXPECT_FALSE(scene.review.UpdateFolders(ReadFolderEntries({scene.folder.Root()})));
    scene.folder.Remove("c.JPG");
    elsewhere.CreateFile("c.JPG", "");  // a folder none of the files is in is none of its business
    EXPECT_FALSE(scene.review.UpdateFolders(ReadFolderEntries({elsewhere.Root()})));
    EXPECT_EQ(scene.review.Issue(0), TitleIssue::TakenName);
    EXPECT_TRUE(scene.review.UpdateFolders(ReadFolderEntries({scene.folder.Root()})));
    EXPECT_EQ(scene.review.Issue(0), TitleIssue::None);
    scene.folder.CreateFile("c.JPG", "");
    EXPECT_TRUE(scene.review.UpdateFolders(ReadFolderEntries({scene.folder.Root()})));
    EXPECT_EQ(scene.review.Issue(0), TitleIssue::TakenName);
}

// A folder listed with a file inside it: the file is marked while the folder's title renames it,
// and only then, wherever the lines of the two stand.
TEST(TitleReviewTest, AFileIsMarkedWhileTheTitleOfAListedFolderAroundItRenamesTheFolder) {
    ReviewScene scene;
    scene.folder.CreateFolder("album");
    const std::string inside = scene.folder.CreateFile("album/a.jpg", "");
    scene.files.AddPaths({scene.folder.PathOf("album"), inside});
    std::vector<std::string> paths = {scene.folder.PathOf("album"), inside};
    ReviewFiles(scene.review, Listed(paths));
    const auto marks = [&] {
        return std::vector{scene.review.IssueOfFile(0), scene.review.IssueOfFile(1)};
    };
    const std::vector<FileIssue> none(2, FileIssue::None);
    const std::vector<FileIssue> marked = {FileIssue::None, FileIssue::InsideRenamedFolder};

    scene.Type("album\nb");
    EXPECT_EQ(marks(), none);
    std::uint64_t version = scene.review.FileIssuesVersion();
    scene.review.ReplaceLines(0, 1, {"trip"});
    EXPECT_EQ(marks(), marked);
    EXPECT_EQ(scene.review.ReasonOfFile(1), FolderAndFileAlert(inside).text);
    EXPECT_NE(scene.review.FileIssuesVersion(), version);
    scene.review.ReplaceLines(0, 0, {"album"});  // and "trip" pairs with the file inside
    EXPECT_EQ(marks(), none);
    scene.review.ReplaceLines(0, 1, {});
    EXPECT_EQ(marks(), marked);
    version = scene.review.FileIssuesVersion();
    scene.review.ReplaceLines(1, 1, {"c"});  // the file's own title changes nothing
    EXPECT_EQ(scene.review.FileIssuesVersion(), version);
    scene.review.ReplaceLines(0, 2, {});  // no title, no rename
    EXPECT_EQ(marks(), none);
}

#ifndef _WIN32
TEST(TitleReviewTest, EveryRowOfAFileListedTwiceIsMarked) {
    ReviewScene scene;
    scene.folder.CreateFolder("d");
    scene.folder.CreateFile("d/a.txt", "");
    scene.folder.CreateFile("d/b.txt", "");
    std::filesystem::create_directory_symlink("d", scene.folder.PathOf("link"));
    const std::vector<std::string> paths = {scene.folder.PathOf("d/a.txt"),
                                            scene.folder.PathOf("d/b.txt"),
                                            scene.folder.PathOf("link/a.txt")};
    ReviewFiles(scene.review, Listed(paths));
    EXPECT_EQ(scene.review.IssueOfFile(0), FileIssue::ListedTwice);
    EXPECT_EQ(scene.review.IssueOfFile(1), FileIssue::None);
    EXPECT_EQ(scene.review.IssueOfFile(2), FileIssue::ListedTwice);
    EXPECT_EQ(scene.review.ReasonOfFile(2), ListedTwiceAlert(paths[2]).text);
    EXPECT_EQ(scene.review.ReasonOfFile(1), "");
}
#endif

// Everything a review says: every line's issue and reason, and every file's.
struct ReviewSays {
    std::vector<TitleIssue> lines;
    std::vector<std::string> lineReasons;
    std::vector<FileIssue> files;
    std::vector<std::string> fileReasons;
    std::size_t titleCount = 0;
    bool operator==(const ReviewSays&) const = default;
};

ReviewSays WhatItSays(const TitleReview& review) {
    ReviewSays says;
    for (std::size_t i = 0; i < review.LineCount(); ++i) {
        says.lines.push_back(review.Issue(i));
        says.lineReasons.push_back(review.Reason(i));
    }
    for (std::size_t i = 0; i < review.FileCount(); ++i) {
        says.files.push_back(review.IssueOfFile(i));
        says.fileReasons.push_back(review.ReasonOfFile(i));
    }
    says.titleCount = review.TitleCount();
    return says;
}

#ifndef _WIN32
// Random edits of random lengths among titles that collide, take names on disk, rename a listed
// folder with files inside, beside files listed twice: after each, the review kept up to date
// edit by edit says what a review made afresh says, whichever of files and lines it learnt first.
TEST(TitleReviewTest, AfterAnyEditsTheReviewSaysWhatAFreshReviewSays) {
    TempFolder place;
    place.CreateFolder("d");
    place.CreateFolder("d/s");
    for (const char* name : {"d/a.txt", "d/b.txt", "d/c.jpg", "d/e", "d/s/f.txt", "d/s/g.txt",
                             "d/taken.txt", "d/x.jpg"}) {
        place.CreateFile(name, "");
    }
    std::filesystem::create_directory_symlink("d", place.PathOf("al"));
    std::vector<std::string> paths;
    for (const char* row : {"d/a.txt", "d/b.txt", "d/s", "d/s/f.txt", "d/c.jpg", "al/a.txt", "d/e",
                            "d/s/g.txt", "d/./b.txt", "al/s"}) {
        paths.push_back(place.PathOf(row));
    }
    const std::vector<std::string> pool = {"a", "b",  "s",  "t",   "taken", "x", "f", "g",
                                           "",  " a", "a.", "a|b", "n.txt", "e", "c"};

    std::mt19937 random(16);
    const auto below = [&](std::size_t end) {
        return std::uniform_int_distribution<std::size_t>(0, end - 1)(random);
    };
    TitleReview review;
    ReviewFiles(review, Listed(paths));
    std::vector<std::string> lines(1);  // as an empty editor has
    review.ReplaceLines(0, 0, lines);
    for (int edit = 0; edit < 2000; ++edit) {
        const std::size_t first = below(lines.size() + 1);
        const std::size_t removed = below(std::min<std::size_t>(lines.size() - first, 3) + 1);
        std::vector<std::string> added(below(4));
        for (std::string& title : added) title = pool[below(pool.size())];
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(first + removed));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), added.begin(),
                     added.end());
        review.ReplaceLines(first, removed, added);
        if (edit % 500 == 250) {
            // The disk changes under the listed files, and their folders are read again.
            if (place.Exists("d/t.txt"))
                place.Remove("d/t.txt");
            else
                place.CreateFile("d/t.txt", "");
            review.UpdateFolders(ReadFolderEntries({place.PathOf("d")}));
        }

        TitleReview filesFirst;
        ReviewFiles(filesFirst, Listed(paths));
        filesFirst.ReplaceLines(0, 0, lines);
        TitleReview linesFirst;
        linesFirst.ReplaceLines(0, 0, lines);
        ReviewFiles(linesFirst, Listed(paths));
        const ReviewSays fresh = WhatItSays(filesFirst);
        ASSERT_EQ(WhatItSays(review), fresh) << "after edit " << edit;
        ASSERT_EQ(WhatItSays(linesFirst), fresh) << "after edit " << edit;
    }
}
#endif

// The rows whose files the batch or undo moved, and where they are now, as the window hands them
// to the review.
std::vector<TitleReview::Renamed> MovedRows(const std::vector<FileEntry>& before,
                                            const FileList& files) {
    std::vector<TitleReview::Renamed> moved;
    for (std::size_t row = 0; row < files.Count(); ++row) {
        if (files.Location(row) != before[row].path) moved.push_back({row, files.Location(row)});
    }
    return moved;
}

// After a batch, and after its undo, the review follows the renames from the names they gave and
// then says what a review that reads the folders afresh says, for the titles the batch took and for
// titles that name the old names, the new ones and a file that is not listed.
TEST(TitleReviewTest, FollowingTheProgramsOwnRenamesSaysWhatAFreshReviewSays) {
    struct Case {
        Names files;
        std::string titles;
        NameCase mode;
    };
    const std::vector<Case> cases = {
        {{"a.JPG", "b.JPG", "c.JPG"}, "x\ny\nz", kNativeNameCase},
        {{"a.JPG", "b.JPG", "c.png"}, "b\na\nz", kNativeNameCase},  // a swap
        {{"1.JPG", "2.JPG", "3.JPG"}, "2\n3\n4", kNativeNameCase},  // a chain
        {{"a.JPG", "b.JPG"}, "A\nB", NameCase::Folded},             // the same names, spelt anew
    };
    const std::vector<std::string> probes = {"x\ny\nz", "a\nb\nc", "other\nb\nx",
                                             "y\nx\n2", "A\na\nB", "1\n4\nother"};
    for (const Case& test : cases) {
        SCOPED_TRACE("titles \"" + test.titles + "\"");
        BatchScene<> scene;
        scene.folder.CreateFile("other.JPG", "");
        scene.ListFiles(test.files);
        std::vector<FileEntry> before = scene.files.Entries();
        TitleReview review(test.mode);
        ReviewFiles(review, before);
        review.ReplaceLines(0, 0, EditorLines(test.titles));

        const auto expectFollowed = [&](const std::string& step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(review.FollowRenames(MovedRows(before, scene.files)));
            before = scene.files.Entries();
            for (const std::string& probe : probes) {
                SCOPED_TRACE("probe \"" + probe + "\"");
                review.ReplaceLines(0, review.LineCount(), EditorLines(probe));
                TitleReview fresh(test.mode);
                ReviewFiles(fresh, scene.files.Entries());
                fresh.ReplaceLines(0, 0, EditorLines(probe));
                EXPECT_EQ(WhatItSays(review), WhatItSays(fresh));
            }
        };
        const RenameRecord record = scene.Run(test.titles, test.mode);
        ASSERT_EQ(scene.platform.alerts.at(0).text, kAllDone);
        expectFollowed("after the batch");
        ShownUndoRenames(scene.files, record, scene.platform, test.mode);
        expectFollowed("after the undo");
    }
}

// A renamed folder that holds listed files moves them too: the review cannot follow it alone.
TEST(TitleReviewTest, AFolderRenamedWithListedFilesInsideIsNotFollowed) {
    TempFolder place;
    place.CreateFolder("album");
    const std::vector<std::string> paths = {place.PathOf("album"),
                                            place.CreateFile("album/a.jpg", "")};
    TitleReview review;
    ReviewFiles(review, Listed(paths));
    review.ReplaceLines(0, 0, {"album", "b"});
    const ReviewSays before = WhatItSays(review);
    EXPECT_FALSE(review.FollowRenames({{0, place.PathOf("trip")}}));
    EXPECT_FALSE(review.FollowRenames({{2, place.PathOf("c.jpg")}}));  // no such file
    EXPECT_EQ(WhatItSays(review), before);
    EXPECT_TRUE(review.FollowRenames({{1, place.PathOf("album/c.jpg")}}));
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
#ifdef _WIN32
        {{"a.txt", "b.txt"}, "x\nPRN", {}},
        {{"a.txt", "b"}, "x\nDraft.", {}},
#endif
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("titles \"" + test.titles + "\"");
        ReviewScene scene;
        for (const std::string& name : test.onDisk) scene.folder.CreateFile(name, "");
        scene.List(test.files);
        scene.Type(test.titles);
        const std::optional<std::size_t> line =
            ShownRenameBatch(scene.files, TitleLines(test.titles), scene.platform).refusedLine;
        ASSERT_TRUE(line.has_value());
        ASSERT_EQ(scene.platform.alerts.size(), 1u);
        EXPECT_TRUE(IsRefusal(scene.review.Issue(*line)));
        EXPECT_EQ(scene.review.Reason(*line), scene.platform.alerts[0].text);
    }
}

#ifndef _WIN32
// On a card the marks fold names as the batch does: a full-width capital names the file of its
// small letter.
TEST(TitleReviewTest, OnACardTheMarksFoldNamesAsTheBatchDoes) {
    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    for (const char* name : {"/ａ.txt", "/b.txt"}) std::ofstream(card.Root() + name) << name;
    const std::vector<std::string> paths = {card.Root() + "/b.txt"};
    TitleReview review;
    ReviewFiles(review, Listed(paths));
    review.ReplaceLines(0, review.LineCount(), {"Ａ"});
    FileList files;
    files.AddPaths(paths);
    RecordingPlatform platform;

    const std::optional<std::size_t> line =
        ShownRenameBatch(files, TitleLines("Ａ"), platform).refusedLine;

    ASSERT_EQ(line, std::optional<std::size_t>(0));
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, TakenNameAlert("Ａ.txt").text);
    EXPECT_EQ(review.Issue(0), TitleIssue::TakenName);
    EXPECT_EQ(review.Reason(0), platform.alerts[0].text);
}

// A card's folder folds names by its file system's own word, whatever the review's mode.
TEST(TitleReviewTest, OnACardADeviceNameIsWarnedOfAndStillRenamed) {
    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    std::ofstream(card.Root() + "/a.txt") << "a";
    const std::vector<std::string> paths = {card.Root() + "/a.txt"};
    TitleReview review(NameCase::Exact);
    ReviewFiles(review, Listed(paths));
    review.ReplaceLines(0, review.LineCount(), {"nul"});
    EXPECT_EQ(review.Issue(0), TitleIssue::DeviceNameForWindows);
    FileList files;
    files.AddPaths(paths);
    RecordingPlatform platform;

    ShownRenameBatch(files, TitleLines("nul"), platform, NameCase::Exact);

    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].kind, AlertKind::Information);
    EXPECT_TRUE(std::filesystem::exists(card.Root() + "/nul.txt"));
}
#endif

}  // namespace
}  // namespace morvane
