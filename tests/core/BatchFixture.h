#pragma once
// Real files in a temporary folder, listed in the left panel, renamed through a recording platform.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "core/RenameBatch.h"
#include "core/TextRoutines.h"
#include "core/TitleReview.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ListedFiles.h"
#include "tests/support/RecordingPlatform.h"

namespace morvane {

using Contents = std::map<std::string, std::string>;  // file name -> content

inline const std::string kAllDone = "       All Done           ";

// Each file's content by name; a folder shows as "<folder>".
inline Contents ContentsOf(const TempFolder& place) {
    Contents contents;
    for (const std::string& name : place.Names()) {
        contents[name] = place.IsFolder(name) ? "<folder>" : place.Read(name);
    }
    return contents;
}

// The error the system gives for what POSIX calls error: Windows has codes of its own.
inline std::error_code SystemError(int error) {
#ifdef _WIN32
    // ERROR_ACCESS_DENIED, ERROR_ALREADY_EXISTS, ERROR_FILE_NOT_FOUND
    const std::map<int, int> windowsCodes = {{EACCES, 5}, {EEXIST, 183}, {ENOENT, 2}};
    if (const auto found = windowsCodes.find(error); found != windowsCodes.end()) {
        error = found->second;
    }
#endif
    return {error, std::system_category()};
}

// The running system's text: Wine's wording differs from Windows' ("File already exists.").
inline std::string SystemReason(int error) {
    return SystemError(error).message();
}

// Paths as the file list lists them.
inline std::vector<FileEntry> Listed(const std::vector<std::string>& paths) {
    std::vector<FileEntry> files;
    for (const std::string& path : paths) files.push_back({ExtractFileName(path), path});
    return files;
}

// The review learns of these files and reads their folders, as the window has it do.
inline void ReviewFiles(TitleReview& review, const std::vector<FileEntry>& files) {
    review.SetFiles(files, ReadFolderEntries(FoldersOf(files)));
}

// One batch's world: a fresh folder, the file list with its rows, and the platform it runs on.
// Tables of cases make one per case; the fixture below is one for a whole test.
template <typename Recorder = RecordingPlatform>
struct BatchScene : ListedFiles {
    RenameRecord Run(const std::string& titles, NameCase mode = kNativeNameCase) {
        return ShownRenameBatch(files, TitleLines(titles), platform, mode).renamed;
    }

    // The tests' files hold their first name.
    Contents FolderContents() const { return ContentsOf(folder); }
    void ExpectOneAlert(AlertKind kind, const std::string& text, int dx, int dy) const {
        ASSERT_EQ(platform.alerts.size(), 1u);
        EXPECT_EQ(platform.alerts[0], (RecordedAlert{kind, text, platform.centre, dx, dy}));
    }

    Recorder platform;
};

class BatchFixture : public ::testing::Test, protected BatchScene<> {
protected:
    // The batch's Run, not the one every test has.
    using BatchScene::Run;
};

}  // namespace morvane
