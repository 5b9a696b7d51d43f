// Batches on an overlay mount, as live systems and containers have them: there a folder's listing
// numbers files otherwise than the files number themselves.

#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/BatchFolders.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/RenameUndo.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A lower and an upper layer on tmpfs mounts of their own, joined without inode translation
// (xino=off) at merged. Everything is unmounted again, whatever the test did.
class OverlayOfTwoFileSystems {
public:
    explicit OverlayOfTwoFileSystems(const TempFolder& place)
        : lower_(place.CreateFolder("lower")),
          layers_(place.CreateFolder("layers")),
          merged_(place.CreateFolder("merged")) {}
    ~OverlayOfTwoFileSystems() {
        for (auto point = mounted_.rbegin(); point != mounted_.rend(); ++point) {
            if (umount2(point->c_str(), MNT_DETACH) != 0) std::perror(point->c_str());
        }
    }

    // Mounts the layers; files put into LowerFolder() before Join() show through merged.
    std::string Prepare() {
        if (const std::string error = Mount("tmpfs", lower_, "tmpfs", "size=16m"); !error.empty()) {
            return error;
        }
        if (const std::string error = Mount("tmpfs", layers_, "tmpfs", "size=16m");
            !error.empty()) {
            return error;
        }
        std::filesystem::create_directory(layers_ + "/upper");
        std::filesystem::create_directory(layers_ + "/work");
        return {};
    }
    std::string Join() {
        return Mount("overlay", merged_, "overlay",
                     "lowerdir=" + lower_ + ",upperdir=" + layers_ + "/upper,workdir=" + layers_ +
                         "/work,xino=off");
    }
    // Joins the lower layer alone, read-only.
    std::string JoinReadOnly() {
        return Mount("overlay", merged_, "overlay",
                     "lowerdir=" + lower_ + ":" + layers_ + "/upper");
    }
    const std::string& LowerFolder() const { return lower_; }
    const std::string& MergedFolder() const { return merged_; }

private:
    std::string Mount(const std::string& source, const std::string& target, const std::string& type,
                      const std::string& options) {
        if (mount(source.c_str(), target.c_str(), type.c_str(), 0, options.c_str()) != 0) {
            return "mount " + type + " on " + target + ": " + std::strerror(errno);
        }
        mounted_.push_back(target);
        return {};
    }

    std::string lower_;
    std::string layers_;
    std::string merged_;
    std::vector<std::string> mounted_;
};

TEST(OverlayMount, ABatchOfManyFilesInOneFolderIsRenamedAndUndoneWhole) {
    if (geteuid() != 0) {
        if (InCi()) FAIL() << "mounting an overlay needs root";
        GTEST_SKIP() << "mounting an overlay needs root";
    }
    TempFolder place;
    OverlayOfTwoFileSystems overlay(place);
    if (const std::string error = overlay.Prepare(); !error.empty()) {
        if (InCi()) FAIL() << error;
        GTEST_SKIP() << error;
    }
    // Files of a folder that came with the lower layer, enough for the batch to read the listing.
    constexpr int kFiles = 70;
    std::filesystem::create_directory(overlay.LowerFolder() + "/d");
    Names names;
    std::string titles;
    for (int i = 0; i < kFiles; ++i) {
        names.push_back("f" + std::to_string(100 + i) + ".txt");
        titles += "t" + std::to_string(100 + i) + "\n";
        std::ofstream(overlay.LowerFolder() + "/d/" + names.back()) << names.back();
    }
    if (const std::string error = overlay.Join(); !error.empty()) {
        if (InCi()) FAIL() << error;
        GTEST_SKIP() << error;
    }
    const std::string folder = overlay.MergedFolder() + "/d";
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder + "/" + name);
    const std::vector<std::optional<FileIdentity>> identities = IdentifyFiles(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(identities[i], IdentifyFile(paths[i])) << paths[i];
    }
    FileList files;
    files.AddPaths(paths);
    RecordingPlatform platform;

    const RenameRecord record = ShownRenameBatch(files, TitleLines(titles), platform).renamed;

    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, kAllDone);
    EXPECT_EQ(record.size(), names.size());
    platform.alerts.clear();

    ShownUndoRenames(files, record, platform);

    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, "All files have their old names again.");
    for (const std::string& name : names) {
        std::ifstream in(folder + "/" + name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), name);
    }
}

// Where no name can be created, a folder cannot be asked whether it folds: it is taken to, which
// at most refuses a batch that could rename nothing there anyway.
TEST(OverlayMount, AFolderWhereNothingCanBeCreatedIsTakenToFold) {
    if (geteuid() != 0) {
        if (InCi()) FAIL() << "mounting an overlay needs root";
        GTEST_SKIP() << "mounting an overlay needs root";
    }
    TempFolder place;
    OverlayOfTwoFileSystems overlay(place);
    std::string error = overlay.Prepare();
    if (error.empty()) error = overlay.JoinReadOnly();
    if (!error.empty()) {
        if (InCi()) FAIL() << error;
        GTEST_SKIP() << error;
    }
    EXPECT_EQ(DescribeFolder(overlay.MergedFolder(), NameCase::Exact).names, NameCase::Folded);
}

}  // namespace
}  // namespace morvane

#endif
