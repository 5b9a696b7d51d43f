/*
 * Checks how folders are listed and how files are put in date order, using real files in temporary
 * folders. ReadFolderFiles gives the names with a hidden mark and in no promised order, so its
 * results are sorted before comparing. FilesInside gives full paths of the files not hidden,
 * already in natural order, so its results are compared as they come. For dates, ModificationTimes
 * reads one optional time per entry, and DateOrder turns entries and times, matched by index, into
 * a list of indexes.
 */
#include "core/FolderFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DateOrder.h"
#include "core/FileList.h"
#include "core/TextRoutines.h"
#include "tests/core/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
// The fixture's own CreateFile, not the system's macro.
#undef CreateFile

#include "core/WideText.h"
#endif

namespace morvane {
namespace {

using Names = std::vector<std::string>;

// Compares names by their bytes, so a leading dot comes before letters and capitals before small
// letters: Song.mp3, Thumbs.db, desktop.ini. Names within one folder are distinct, so no second
// key is needed.
std::vector<FolderFile> Sorted(std::vector<FolderFile> files) {
    std::sort(files.begin(), files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    return files;
}

TEST(FolderFiles, ReadsFilesNotFoldersAndMarksDotFilesHidden) {
    TempFolder temp;
    temp.CreateFile("b.mkv", "v");
    temp.CreateFile("a.srt", "s");
    temp.CreateFile(".directory", "d");
    // The extension makes this folder look like a subtitle file, so a listing that judged by name
    // would wrongly include it.
    temp.CreateFolder("extras.srt");
    temp.CreateFolder(".cache");
    const std::optional<std::vector<FolderFile>> files = ReadFolderFiles(temp.Root());
    ASSERT_TRUE(files);
    EXPECT_EQ(Sorted(*files),
              (std::vector<FolderFile>{{".directory", true}, {"a.srt", false}, {"b.mkv", false}}));
}

TEST(FolderFiles, AFolderThatCannotBeReadGivesNothing) {
    TempFolder temp;
    EXPECT_FALSE(ReadFolderFiles(temp.PathOf("missing")));
    EXPECT_FALSE(FilesInside(temp.PathOf("missing"), std::locale::classic()));
    // A file is no folder.
    EXPECT_FALSE(ReadFolderFiles(temp.CreateFile("plain.txt", "x")));
}

// A link is renamed as a file is, whatever it names: only a folder itself counts as one.
TEST(FolderFiles, IsFolderTellsAFolderFromAFileALinkAndNothing) {
    TempFolder temp;
    const std::string folder = temp.CreateFolder("Season 1");
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_TRUE(IsFolder(temp.Root()));
    EXPECT_FALSE(IsFolder(temp.CreateFile("e01.mkv", "")));
    EXPECT_FALSE(IsFolder(temp.PathOf("missing")));
#ifndef _WIN32
    std::filesystem::create_directory_symlink(folder, temp.PathOf("link"));
    EXPECT_FALSE(IsFolder(temp.PathOf("link")));
#endif
}

TEST(FolderFiles, AnEmptyFolderHoldsNoFiles) {
    TempFolder temp;
    const std::string empty = temp.CreateFolder("empty");
    // An empty folder gives a present but empty list, which differs from the missing value given
    // for a folder that cannot be read.
    EXPECT_EQ(ReadFolderFiles(empty), std::vector<FolderFile>{});
    EXPECT_EQ(FilesInside(empty, std::locale::classic()), Names{});
}

TEST(FolderFiles, FilesInsideAreTheShownFilesInNaturalOrder) {
    TempFolder temp;
    const std::string album = temp.CreateFolder("album");
    // Built with the platform's own separator, because the expected paths are compared with the
    // returned ones as plain strings.
    const auto inAlbum = [&](const std::string& name) {
        return "album" + std::string(1, kPathSeparator) + name;
    };
    for (const char* name :
         {"Track10.flac", "Track2.flac", "Track1.flac", "Track1.cue", ".hidden.flac"}) {
        temp.CreateFile(inAlbum(name), "x");
    }
    temp.CreateFolder(inAlbum("Scans"));
    // Plain byte order would put Track10 before Track2; natural order compares the numbers. The
    // two Track1 files are told apart by extension, and .hidden.flac and the Scans folder are left
    // out.
    EXPECT_EQ(FilesInside(album, std::locale::classic()),
              (Names{temp.PathOf(inAlbum("Track1.cue")), temp.PathOf(inAlbum("Track1.flac")),
                     temp.PathOf(inAlbum("Track2.flac")), temp.PathOf(inAlbum("Track10.flac"))}));
}

#ifdef _WIN32

TEST(FolderFiles, FilesMarkedHiddenOrSystemAreHidden) {
    TempFolder temp;
    // Neither name starts with a dot, so the attribute alone must hide the file. Hidden and system
    // are set on separate files to show that either one is enough.
    SetFileAttributesW(WideFromUtf8(temp.CreateFile("Thumbs.db", "t"))->c_str(),
                       FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(WideFromUtf8(temp.CreateFile("desktop.ini", "d"))->c_str(),
                       FILE_ATTRIBUTE_SYSTEM);
    temp.CreateFile("Song.mp3", "s");
    EXPECT_EQ(
        Sorted(*ReadFolderFiles(temp.Root())),
        (std::vector<FolderFile>{{"Song.mp3", false}, {"Thumbs.db", true}, {"desktop.ini", true}}));
    EXPECT_EQ(FilesInside(temp.Root(), std::locale::classic()), Names{temp.PathOf("Song.mp3")});
}

#else

TEST(FolderFiles, ALinkCountsAsAFileWhateverItNames) {
    TempFolder temp;
    temp.CreateFolder("real");
    std::filesystem::create_directory_symlink(FsPath(temp.PathOf("real")),
                                              FsPath(temp.PathOf("to folder")));
    // The target is never created, so a listing that followed links would find nothing to classify
    // here.
    std::filesystem::create_symlink(FsPath(temp.PathOf("nowhere")),
                                    FsPath(temp.PathOf("dangling")));
    EXPECT_EQ(Sorted(*ReadFolderFiles(temp.Root())),
              (std::vector<FolderFile>{{"dangling", false}, {"to folder", false}}));
}

TEST(FolderFiles, TheRootsFilesHaveOneSeparator) {
    // The root already ends in its separator, so joining a name with another one would give a path
    // such as //name. The root may hold no plain files, in which case the loop has nothing to
    // check.
    const std::optional<Names> paths = FilesInside("/", std::locale::classic());
    ASSERT_TRUE(paths);
    for (const std::string& path : *paths) {
        EXPECT_TRUE(path.starts_with('/')) << path;
        EXPECT_FALSE(path.starts_with("//")) << path;
    }
}

#endif

// A file dated this many minutes before now.
void Date(const TempFolder& temp, const std::string& name, int minutesAgo) {
    // The time comes from the file clock itself, whose epoch may differ from the system clock's,
    // so it can be passed on without conversion.
    const auto when =
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo);
    std::filesystem::last_write_time(FsPath(temp.PathOf(name)), when);
}

TEST(DateOrder, OldestFirstEqualTimesInNaturalOrderUndatedLast) {
    TempFolder temp;
    const Names names = {"c.jpg", "IMG10.jpg", "IMG2.jpg", "a.jpg", "gone.jpg", "b.jpg"};
    std::vector<FileEntry> entries;
    for (const std::string& name : names) {
        // gone.jpg is listed at index 4 but never created, so it has no time to read and must sort
        // last.
        if (name != "gone.jpg") temp.CreateFile(name, "x");
        entries.push_back({name, temp.PathOf(name)});
    }
    // The dates run against the names: c is oldest and a newest, so sorting by name alone would
    // fail.
    Date(temp, "c.jpg", 300);
    Date(temp, "b.jpg", 200);
    Date(temp, "a.jpg", 100);
    // The same time to the nanosecond: natural order decides.
    const auto same = std::filesystem::last_write_time(FsPath(temp.PathOf("a.jpg")));
    // The time is read back from a.jpg after it was stored, so any rounding by the file system is
    // already in the value the other two files receive.
    std::filesystem::last_write_time(FsPath(temp.PathOf("IMG10.jpg")), same);
    std::filesystem::last_write_time(FsPath(temp.PathOf("IMG2.jpg")), same);

    const std::vector<std::optional<std::int64_t>> times = ModificationTimes(entries);
    ASSERT_EQ(times.size(), entries.size());
    EXPECT_FALSE(times[4]);
    EXPECT_LT(*times[0], *times[5]);
    Names sorted;
    // DateOrder returns positions in entries, not names, so each index is turned back into its
    // name for comparison.
    for (const std::size_t i : DateOrder(entries, times, std::locale::classic()))
        sorted.push_back(entries[i].name);
    EXPECT_EQ(sorted, (Names{"c.jpg", "b.jpg", "IMG2.jpg", "IMG10.jpg", "a.jpg", "gone.jpg"}));
}

TEST(DateOrder, SecondsApartAndNanosecondsApartBothCount) {
    // The names run backwards, z to w, so name order cannot give the expected result. The first
    // two times differ by 1 in the last digit, which a comparison in whole seconds would treat as
    // equal, putting y before z by name only. The undated w comes last although its name sorts
    // first.
    std::vector<FileEntry> entries = {{"z", "/z"}, {"y", "/y"}, {"x", "/x"}, {"w", "/w"}};
    const std::vector<std::optional<std::int64_t>> times = {2'000'000'001, 2'000'000'000,
                                                            1'000'000'000, std::nullopt};
    EXPECT_EQ(DateOrder(entries, times, std::locale::classic()),
              (std::vector<std::size_t>{2, 1, 0, 3}));
}

}  // namespace
}  // namespace morvane
