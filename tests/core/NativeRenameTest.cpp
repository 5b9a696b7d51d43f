#include "core/NativeRename.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <winerror.h>
#endif

#include "core/FsPath.h"
#include "core/RenameError.h"
#include "tests/core/ExfatImage.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

using RenameFunction = std::error_code (*)(const std::string&, const std::string&);

struct Renamer {
    const char* name;
    RenameFunction rename;
};

void PrintTo(const Renamer& renamer, std::ostream* out) {
    *out << renamer.name;
}

// The system's no-replace rename, and on POSIX the reservation form used where a file system lacks
// it: both must keep the same promises.
class NoReplaceRename : public ::testing::TestWithParam<Renamer> {
protected:
    std::error_code Rename(const std::string& from, const std::string& to) {
        return GetParam().rename(folder.PathOf(from), folder.PathOf(to));
    }
    TempFolder folder;
};

TEST_P(NoReplaceRename, MovesAFileToAFreeName) {
    folder.CreateFile("a.txt", "alpha");
    EXPECT_FALSE(Rename("a.txt", "b.txt"));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"b.txt"}));
    EXPECT_EQ(folder.Read("b.txt"), "alpha");
}

TEST_P(NoReplaceRename, NeverReplacesAnExistingTarget) {
    struct Case {
        const char* name;
        bool sourceIsFolder;
        bool targetIsFolder;
    };
    const Case cases[] = {
        {"file onto file", false, false},
        {"file onto folder", false, true},
        {"folder onto empty folder", true, true},
        {"folder onto file", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder place;
        const std::string from =
            c.sourceIsFolder ? place.CreateFolder("src") : place.CreateFile("src", "source");
        const std::string to =
            c.targetIsFolder ? place.CreateFolder("dst") : place.CreateFile("dst", "target");

        EXPECT_EQ(GetParam().rename(from, to), std::errc::file_exists);

        EXPECT_EQ(place.Names(), (std::set<std::string>{"src", "dst"}));
        if (!c.sourceIsFolder) {
            EXPECT_EQ(place.Read("src"), "source");
        }
        if (!c.targetIsFolder) {
            EXPECT_EQ(place.Read("dst"), "target");
        }
    }
}

TEST_P(NoReplaceRename, AVanishedSourceFailsAndLeavesNothingBehind) {
    EXPECT_EQ(Rename("gone.txt", "new.txt"), std::errc::no_such_file_or_directory);
    EXPECT_TRUE(folder.Names().empty());
}

TEST_P(NoReplaceRename, MovesAFolderWithItsContent) {
    folder.CreateFolder("album");
    folder.CreateFile("album/p.jpg", "picture");
    EXPECT_FALSE(Rename("album", "trip"));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"trip"}));
    EXPECT_EQ(folder.Read("trip/p.jpg"), "picture");
}

TEST_P(NoReplaceRename, ASameTargetSucceedsAndTouchesNothing) {
    folder.CreateFile("a.txt", "alpha");
    EXPECT_FALSE(Rename("a.txt", "a.txt"));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.txt"}));
    EXPECT_EQ(folder.Read("a.txt"), "alpha");
}

#ifndef _WIN32
TEST_P(NoReplaceRename, KeepsNamesThatAreNotUtf8) {
    folder.CreateFile("\xff\xfe.jpg", "bytes");
    EXPECT_FALSE(Rename("\xff\xfe.jpg", "\xfe\xff.jpg"));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"\xfe\xff.jpg"}));
    EXPECT_EQ(folder.Read("\xfe\xff.jpg"), "bytes");
}
#else
// Windows names are UTF-16: a path that is not UTF-8 names no file. Widened with replacement
// characters it would name another one, here "\uFFFD.txt".
TEST_P(NoReplaceRename, RefusesAPathThatIsNotUtf8AndTouchesNoOtherFile) {
    const std::string replaced = "\xef\xbf\xbd.txt";
    folder.CreateFile(replaced, "unrelated");
    folder.CreateFile("a.txt", "alpha");

    EXPECT_EQ(Rename("\xfe.txt", "b.txt").value(), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(Rename("a.txt", "\xfe.txt").value(), ERROR_NO_UNICODE_TRANSLATION);

    EXPECT_EQ(folder.Names(), (std::set<std::string>{replaced, "a.txt"}));
    EXPECT_EQ(IdentifyFile(folder.PathOf("\xfe.txt")), std::nullopt);
    EXPECT_TRUE(IdentifyFile(folder.PathOf(replaced)));
}
#endif

TEST_P(NoReplaceRename, RefusesAPathHoldingAZeroByte) {
    // Passed on as a zero-terminated path it would rename a.txt to "b", losing the extension.
    folder.CreateFile("a.txt", "alpha");
    EXPECT_EQ(Rename("a.txt", std::string("b\0.txt", 6)), std::errc::invalid_argument);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.txt"}));
}

#ifndef _WIN32
TEST_P(NoReplaceRename, AFailedMoveLeavesNoReservation) {
    // A folder cannot move into itself; the name reserved inside it must be gone afterwards.
    folder.CreateFolder("d");
    EXPECT_EQ(Rename("d", "d/inside"), std::errc::invalid_argument);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"d"}));
    EXPECT_FALSE(folder.Exists("d/inside"));
}
#endif

#ifndef _WIN32
// A rename of the file found at from just before, made from the folder held for it.
std::error_code RenameFromHeldFolder(const std::string& from, const std::string& to) {
    HeldFolders folders;
    return folders.RenameIfStill(from, to, IdentifyFile(from).value_or(FileIdentity{}));
}
#endif

const Renamer kRenamers[] = {
    {"Kernel", &RenameNoReplace},
#ifndef _WIN32
    // Windows holds no folders: there it renames by the paths.
    {"HeldFolder", &RenameFromHeldFolder},
    {"Reservation", &RenameOverReservation},
#endif
};

INSTANTIATE_TEST_SUITE_P(EachForm, NoReplaceRename, ::testing::ValuesIn(kRenamers),
                         [](const ::testing::TestParamInfo<Renamer>& info) {
                             return std::string(info.param.name);
                         });

#ifndef _WIN32
TEST(RenameNoReplace, ReportsAMovesOwnInvalidArgumentWithoutTryingTheReservation) {
    // The kernel refuses a folder moved into itself with EINVAL. On a file system that takes the
    // no-replace flag that is the answer; taking it for a missing flag would reserve the target
    // inside the folder first, which changes the folder's modification time.
    TempFolder folder;
    const std::string d = folder.CreateFolder("d");
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(d, longAgo);

    EXPECT_EQ(RenameNoReplace(d, folder.PathOf("d/inside")), std::errc::invalid_argument);

    EXPECT_EQ(std::filesystem::last_write_time(d), longAgo);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"d"}));
}
#endif

#ifndef _WIN32
// Through FUSE the kernel may still know a spelling the card no longer has: once a file is moved
// away under another spelling, its old one names whatever the card then folds it to, here the
// reservation made for the next move.
TEST(RenameNoReplace, OnAnExfatCardARenameNeverActsOnItsOwnReservation) {
    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    const std::string folder = card.Root();
    std::ofstream(folder + "/a") << "photo";
    // Looked up under both spellings, as a batch's survey does.
    ASSERT_TRUE(IdentifyFile(folder + "/a"));
    ASSERT_TRUE(IdentifyFile(folder + "/A"));
    ASSERT_FALSE(RenameNoReplace(folder + "/A", folder + "/photoz2"));

    EXPECT_EQ(RenameNoReplace(folder + "/a", folder + "/A"), std::errc::no_such_file_or_directory);

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"photoz2"}));
}
#endif

TEST(HeldFolders, EachRenameFromAHeldFolderLooksAtItsFileJustBefore) {
    TempFolder folder;
    folder.CreateFile("a.jpg", "alpha");
    const std::string c = folder.CreateFile("c.jpg", "listed");
    const std::optional<FileIdentity> listed = IdentifyFile(c);
    ASSERT_TRUE(listed);
    HeldFolders folders;
    ASSERT_FALSE(folders.RenameIfStill(folder.PathOf("a.jpg"), folder.PathOf("b.jpg"),
                                       *IdentifyFile(folder.PathOf("a.jpg"))));
    // Another file takes the listed one's name while the folder is held.
    folder.CreateFile("other.jpg", "other");
    std::filesystem::rename(FsPath(folder.PathOf("other.jpg")), FsPath(c));

    EXPECT_EQ(folders.RenameIfStill(c, folder.PathOf("d.jpg"), *listed),
              MakeError(RenameError::FileReplaced));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"b.jpg", "c.jpg"}));
    EXPECT_EQ(folder.Read("c.jpg"), "other");
}

TEST(HeldFolders, RenamesInMoreFoldersThanItHoldsAtOnce) {
    TempFolder place;
    HeldFolders folders;
    // Each folder twice, the second time after all the others.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i) {
            const std::string folder = "f" + std::to_string(i);
            if (round == 0) {
                place.CreateFolder(folder);
                place.CreateFile(folder + "/0", "");
            }
            const std::string from = place.PathOf(folder + "/" + std::to_string(round));
            ASSERT_FALSE(folders.RenameIfStill(
                from, place.PathOf(folder + "/" + std::to_string(round + 1)), *IdentifyFile(from)))
                << folder;
        }
    }
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(place.Exists("f" + std::to_string(i) + "/2"));
}

TEST(HeldFolders, AFolderLetGoIsFoundAgainByItsPath) {
    TempFolder place;
    place.CreateFolder("album");
    const std::string a = place.CreateFile("album/a.jpg", "first");
    HeldFolders folders;
    ASSERT_FALSE(folders.RenameIfStill(a, place.PathOf("album/b.jpg"), *IdentifyFile(a)));
    folders.Release();
    std::filesystem::rename(FsPath(place.PathOf("album")), FsPath(place.PathOf("moved")));
    place.CreateFolder("album");
    const std::string c = place.CreateFile("album/c.jpg", "second");

    EXPECT_FALSE(folders.RenameIfStill(c, place.PathOf("album/d.jpg"), *IdentifyFile(c)));
    EXPECT_EQ(place.Read("album/d.jpg"), "second");
    EXPECT_EQ(place.Read("moved/b.jpg"), "first");
}

TEST(IdentifyFile, NamesTheFileItselfWhereverItMoves) {
    TempFolder folder;
    const std::string a = folder.CreateFile("a.txt", "alpha");
    const std::string b = folder.CreateFile("b.txt", "beta");
    const std::string album = folder.CreateFolder("album");
    std::vector<std::string> others = {b, album};
#ifndef _WIN32
    std::filesystem::create_symlink(a, folder.PathOf("link"));
    others.push_back(folder.PathOf("link"));
#endif

    const std::optional<FileIdentity> before = IdentifyFile(a);
    ASSERT_TRUE(before);
    ASSERT_FALSE(RenameNoReplace(a, folder.PathOf("moved.txt")));

    EXPECT_EQ(IdentifyFile(folder.PathOf("moved.txt")), before);
    EXPECT_EQ(IdentifyFile(a), std::nullopt);
    // A link names itself, not the file it points to.
    for (const std::string& other : others) {
        const std::optional<FileIdentity> identity = IdentifyFile(other);
        ASSERT_TRUE(identity) << other;
        EXPECT_NE(*identity, *before) << other;
    }
    // Cut short at the zero byte, the path would name moved.txt.
    EXPECT_EQ(IdentifyFile(folder.PathOf("moved.txt") + std::string(1, '\0') + "x"), std::nullopt);
}

}  // namespace
}  // namespace morvane
