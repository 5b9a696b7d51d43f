#include "shell/ShellPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileList.h"
#include "core/FsPath.h"
#include "core/RenameBatch.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

// One batch, and then the next, through one platform as a run from the shell keeps it.
TEST(ShellPlatform, TheNextBatchFindsItsFolderByItsPathAfterTheFolderMoved) {
    TempFolder place;
    place.CreateFolder("album");
    place.CreateFile("album/a.jpg", "first");
    ShellPlatform platform(std::nullopt, false);
    FileList first;
    first.AddPaths({place.PathOf("album/a.jpg")});
    ASSERT_TRUE(RenameBatch(first, TitleLines("b"), platform).report);
    ASSERT_TRUE(place.Exists("album/b.jpg"));

    // Another album takes the first one's place.
    std::filesystem::rename(FsPath(place.PathOf("album")), FsPath(place.PathOf("moved")));
    place.CreateFolder("album");
    place.CreateFile("album/c.jpg", "second");
    FileList next;
    next.AddPaths({place.PathOf("album/c.jpg")});
    const BatchResult result = RenameBatch(next, TitleLines("d"), platform);

    ASSERT_EQ(result.renamed.size(), 1u);
    EXPECT_EQ(place.Read("album/d.jpg"), "second");
    EXPECT_FALSE(place.Exists("album/c.jpg"));
    EXPECT_EQ(place.Read("moved/b.jpg"), "first");
    EXPECT_FALSE(place.Exists("moved/d.jpg"));
}

}  // namespace
}  // namespace morvane
