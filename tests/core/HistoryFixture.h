#pragma once
// Batches run on real files with a journal folder, so that each becomes an entry of the history.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/BatchHistory.h"
#include "core/BatchJournal.h"
#include "core/RenameUndo.h"
#include "tests/core/BatchFixture.h"

namespace morvane {

class HistoryFixture : public ::testing::Test {
protected:
    std::string Journals() const { return state.PathOf("morvane"); }

    // Renames the files of these names in the folder to the titles, as one batch of the window.
    RenameRecord Batch(const Names& names, const std::string& titles) {
        FileList listed;
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(folder.PathOf(name));
        listed.AddPaths(paths);
        RecordingPlatform platform;
        JournalStore store(Journals());
        return RenameBatch(listed, TitleLines(titles), platform, kNativeNameCase, &store).renamed;
    }
    void Undo(const RenameRecord& record) {
        FileList unlisted;
        RecordingPlatform platform;
        JournalStore store(Journals());
        UndoRenames(unlisted, record, platform, kNativeNameCase, &store);
    }
    void CreateFiles(const Names& names) const {
        for (const std::string& name : names) folder.CreateFile(name, name);
    }
    Contents FolderContents() const { return ContentsOf(folder); }
    std::vector<std::string> HistoryNames() const {
        std::vector<std::string> names = FolderNames(HistoryFolder(Journals()));
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder state;
    TempFolder folder;
};

}  // namespace morvane
