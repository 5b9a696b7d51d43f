/*
 * Checks where a drop goes and what is said about it. DropTarget remembers the last place the
 * pointer was reported over, and Take uses that to choose between handing back one title file and
 * listing the paths, so PointerOver has to come before Take. Listing strips trailing separators,
 * skips paths already on the list and raises an alert for them through the platform. Most tests
 * use a fresh list and a recording platform, so that counts and alerts belong to the drop under
 * test.
 */
#include "window/DropTarget.h"

#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "window/StatusBar.h"

namespace morvane {
namespace {

TEST(DropTarget, ThePointersLastPlaceDecidesAndOnlyTheBottomBarShowsAHint) {
    DropTarget target;
    EXPECT_EQ(target.Region(), PointerRegion::Nowhere);
    struct Step {
        PointerPlace place;
        PointerRegion region;
        std::optional<std::string> status;
    };
    // One target goes through all the steps, so their order matters: the last step shows that
    // leaving the bottom bar for the editor changes the region back and gives no hint.
    const Step steps[] = {
        {PointerPlace::TitleEditor, PointerRegion::TitleEditor, std::nullopt},
        {PointerPlace::FileList, PointerRegion::FileSide, std::nullopt},
        {PointerPlace::BottomBar, PointerRegion::FileSide, kExtensionHint},
        {PointerPlace::TitleEditor, PointerRegion::TitleEditor, std::nullopt},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(target.PointerOver(step.place), step.status);
        EXPECT_EQ(target.Region(), step.region);
    }
    EXPECT_EQ(std::string(kExtensionHint),
              " Hint:- Remember not to enter any extentions to the new title names. These are "
              "inserted by the program.");
}

// The test creates none of these files, so the answer has to come from the path and the pointer's
// place. The ending must be exactly ".txt": both ".text" and ".TXT" are turned down, as are two
// files or none.
TEST(DropTarget, OnlyASingleTextFileOverTheEditorIsATitleFile) {
    const std::vector<std::string> one{"/home/u/titles.txt"};
    DropTarget target;
    EXPECT_EQ(target.TitleFileOf(one), std::nullopt);  // the pointer was nowhere yet
    target.PointerOver(PointerPlace::FileList);
    EXPECT_EQ(target.TitleFileOf(one), std::nullopt);
    target.PointerOver(PointerPlace::TitleEditor);
    EXPECT_EQ(target.TitleFileOf(one), "/home/u/titles.txt");
    EXPECT_EQ(target.TitleFileOf({"/home/u/a.txt", "/home/u/b.txt"}), std::nullopt);
    EXPECT_EQ(target.TitleFileOf({"/home/u/titles.text"}), std::nullopt);
    EXPECT_EQ(target.TitleFileOf({"/home/u/TITLES.TXT"}), std::nullopt);
    EXPECT_EQ(target.TitleFileOf({}), std::nullopt);
}

TEST(DropTarget, IntakeDropsTrailingSeparatorsButKeepsTheRoot) {
    const std::string s(1, kPathSeparator);
    // A path that is all separators shrinks to one, so "//" gives "/" and not an empty string.
    // Repeats are kept at this stage: "/home/u/dir" comes out three times.
    EXPECT_EQ(IntakePaths({"/home/u/dir/", "/home/u/dir///", "/home/u/a.txt", "/", "//",
                           "/home/u/dir" + s + s}),
              (std::vector<std::string>{"/home/u/dir", "/home/u/dir", "/home/u/a.txt", "/", "/",
                                        "/home/u/dir"}));
    if (kPathSeparator == '\\') {
        // A drive's root keeps one backslash, because on Windows "C:" alone means the current
        // folder of that drive.
        EXPECT_EQ(IntakePaths({"C:\\", "C:\\dir\\", "D:\\\\"}),
                  (std::vector<std::string>{"C:\\", "C:\\dir", "D:\\"}));
    }
}

TEST(DropTarget, NewFilesAreListedAndOnesAlreadyListedSoundTheAlert) {
    TempFolder folder;
    const std::string a = folder.CreateFile("a.jpg", "");
    const std::string b = folder.CreateFile("b.jpg", "");
    FileList files;
    RecordingPlatform platform;
    const ScreenPoint centre{500, 300};

    AddDroppedFiles(files, {a}, platform, centre);
    EXPECT_TRUE(platform.events.empty());

    // The new path is listed even though the other one is refused, so the count goes from 1 to 2.
    // The sound comes before the alert.
    AddDroppedFiles(files, {b, a}, platform, centre);
    EXPECT_EQ(files.Count(), 2u);
    EXPECT_EQ(platform.events,
              (std::vector<RecordingPlatform::Event>{RecordingPlatform::Event::Sound,
                                                     RecordingPlatform::Event::Alert}));
    EXPECT_EQ(platform.alerts,
              (std::vector<RecordedAlert>{{AlertKind::Error,
                                           "One or more dropped files were already on the list.",
                                           centre, 161, 60}}));
}

// A drop over the editor of one title file is handed back to be loaded and lists nothing; the same
// drop over the file list lists it, its trailing separator gone.
TEST(DropTarget, TakesATitleFileOverTheEditorAndListsAnythingElse) {
    TempFolder folder;
    const std::string titles = folder.CreateFile("titles.txt", "One\n");
    FileList files;
    RecordingPlatform platform;
    DropTarget target;

    target.PointerOver(PointerPlace::TitleEditor);
    EXPECT_EQ(target.Take({titles}, files, platform), (TakenDrop{titles, std::nullopt}));
    EXPECT_EQ(files.Count(), 0u);

    target.PointerOver(PointerPlace::FileList);
    // The separator is added to show that the path is cleaned before it is listed: Location(0)
    // below is the path without it.
    EXPECT_EQ(target.Take({titles + kPathSeparator}, files, platform), TakenDrop{});
    ASSERT_EQ(files.Count(), 1u);
    EXPECT_EQ(files.Location(0), titles);
    EXPECT_TRUE(platform.alerts.empty());
}

// Folders are listed as themselves, as files are; a drop of folders alone says what their rows
// rename and how to list their files instead.
TEST(DropTarget, ADropOfFoldersAloneSaysTheyAreRenamedThemselves) {
    TempFolder temp;
    const std::string season = temp.CreateFolder("Season 1");
    const std::string extras = temp.CreateFolder("Extras");
    const std::string episode = temp.CreateFile("e01.mkv", "");
    struct Case {
        std::vector<std::string> dropped;
        std::optional<std::string> status;
    };
    // The hint needs every dropped path to be a folder; one file among them, first or last, is
    // enough to drop it. A path that does not exist is still listed, but does not count as a
    // folder.
    const std::vector<Case> cases = {
        {{season, extras + kPathSeparator}, kFoldersListedHint},
        {{season}, kFoldersListedHint},
        {{episode, season}, std::nullopt},
        {{season, episode}, std::nullopt},
        {{temp.PathOf("gone")}, std::nullopt},
    };
    for (const Case& c : cases) {
        FileList files;
        RecordingPlatform platform;
        DropTarget target;
        target.PointerOver(PointerPlace::FileList);
        EXPECT_EQ(target.Take(c.dropped, files, platform), (TakenDrop{std::nullopt, c.status}))
            << c.dropped.front();
        EXPECT_EQ(files.Count(), c.dropped.size());
        // The status depends on what was dropped, not on whether it was new, so the same hint
        // comes back.
        EXPECT_EQ(ListPaths(files, c.dropped, platform), c.status);  // the same paths again
        // The first drop raised no alert and the repeat raised one, even where it held two paths.
        EXPECT_EQ(platform.alerts.size(), 1u);
    }
}

TEST(DropTarget, APathRepeatedInOneDropIsListedOnceWithTheAlert) {
    TempFolder folder;
    const std::string a = folder.CreateFile("a.jpg", "");
    FileList files;
    RecordingPlatform platform;
    // The second "a" is checked against a list that already holds the first, so a repeat within
    // one drop is treated like a repeat across drops.
    AddDroppedFiles(files, {a, a}, platform, {});
    EXPECT_EQ(files.Count(), 1u);
    EXPECT_EQ(platform.alerts.size(), 1u);
}

}  // namespace
}  // namespace morvane
