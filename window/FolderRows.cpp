/*
 * Replaces selected folder rows with rows for the files inside them, each block standing where its
 * folder stood. ListFilesInside first gathers the folders that give files, then removes their
 * rows, adds all the files after the rows kept, and has Arrange move the blocks into place.
 * Folders that give nothing keep their rows, and the first such folder's reason becomes the
 * status.
 */
#include "window/FolderRows.h"

#include <algorithm>
#include <utility>

#include "core/FolderFiles.h"
#include "window/DropTarget.h"

namespace morvane {
namespace {

// A folder on the list and the files it gives.
struct ListedFolder {
    std::size_t row = 0;
    std::vector<std::string> paths;
};

// The block of new rows each folder's files make. The list's new entries from first on keep the
// order of all the folders' paths, less those already listed.
std::vector<std::vector<std::size_t>> BlocksOfFolders(const std::vector<std::string>& paths,
                                                      const std::vector<std::size_t>& folderOf,
                                                      std::size_t folders, const FileList& files,
                                                      std::size_t first) {
    std::vector<std::vector<std::size_t>> blocks(folders);
    std::size_t path = 0;
    // With paths x, y, z and y listed before, the new rows are x and z: the cursor passes y and
    // never goes back. A folder whose files were all listed already gets an empty block.
    for (std::size_t row = first; row < files.Count(); ++row) {
        while (path < paths.size() && paths[path] != files.Location(row)) ++path;
        if (path == paths.size()) break;
        blocks[folderOf[path++]].push_back(row);
    }
    return blocks;
}

// The list's order once each folder's block stands where its row stood: the rows kept, and before
// the one that followed each folder, that folder's block.
std::vector<std::size_t> OrderWithBlocks(const std::vector<ListedFolder>& folders,
                                         const std::vector<std::vector<std::size_t>>& blocks,
                                         std::size_t kept, std::size_t count) {
    std::vector<std::size_t> order;
    order.reserve(count);
    std::size_t folder = 0;
    // For rows a, F, b, G with folders F and G, a and b are kept as 0 and 1. F, at 1 - 0 = 1, goes
    // before b, and G, at 3 - 1 = 2, after it; with two files in F and one in G the order is 0, 2,
    // 3, 1, 4.
    const auto placeBlocksBefore = [&](std::size_t keptRow) {
        // A removed folder's row had `folder` earlier folders removed before it.
        for (; folder < folders.size() && folders[folder].row - folder <= keptRow; ++folder)
            order.insert(order.end(), blocks[folder].begin(), blocks[folder].end());
    };
    for (std::size_t row = 0; row < kept; ++row) {
        placeBlocksBefore(row);
        order.push_back(row);
    }
    // Places the folders that stood after the last kept row; count is no smaller than any position
    // left.
    placeBlocksBefore(count);
    return order;
}

}  // namespace

std::string UnreadableFolderStatus(const std::string& folder) {
    return " This folder could not be read: " + folder;
}

std::string FolderWithoutFilesStatus(const std::string& folder) {
    return " This folder holds no files to list: " + folder;
}

// Fills either paths or status, so empty paths mean there is a status to show.
FolderContents ContentsOfFolder(const std::string& folder, const std::locale& locale) {
    std::optional<std::vector<std::string>> paths = FilesInside(folder, locale);
    if (!paths) return {{}, UnreadableFolderStatus(folder)};
    if (paths->empty()) return {{}, FolderWithoutFilesStatus(folder)};
    return {std::move(*paths), {}};
}

std::optional<std::string> ListFilesInside(FileList& files,
                                           const std::vector<std::size_t>& selected,
                                           Desktop& desktop, const std::locale& locale) {
    std::vector<std::size_t> rows = selected;
    std::sort(rows.begin(), rows.end());
    // OrderWithBlocks needs distinct, ascending rows: the folder at index k then has a row of at
    // least k, so its subtraction cannot wrap below zero.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<ListedFolder> folders;
    std::optional<std::string> status;
    bool anyFolder = false;
    for (const std::size_t row : rows) {
        if (row >= files.Count() || !IsFolder(files.Location(row))) continue;
        anyFolder = true;
        FolderContents contents = ContentsOfFolder(files.Location(row), locale);
        if (contents.paths.empty()) {
            if (!status) status = std::move(contents.status);
            continue;
        }
        folders.push_back({row, std::move(contents.paths)});
    }
    if (!anyFolder) return kNoFolderSelectedHint;
    if (folders.empty()) return status;

    std::vector<std::size_t> folderRows;
    std::vector<std::string> paths;
    std::vector<std::size_t> folderOf;
    for (std::size_t k = 0; k < folders.size(); ++k) {
        folderRows.push_back(folders[k].row);
        paths.insert(paths.end(), folders[k].paths.begin(), folders[k].paths.end());
        // Only the new elements take k: folders with two files and one give 0, 0, 1.
        folderOf.resize(paths.size(), k);
    }
    files.RemoveSelected(folderRows);
    // Taken between removal and adding, this count is also the index of the first new row.
    const std::size_t kept = files.Count();
    const bool duplicateSeen = files.AddPaths(paths).duplicateSeen;
    const std::vector<std::vector<std::size_t>> blocks =
        BlocksOfFolders(paths, folderOf, folders.size(), files, kept);
    files.Arrange(OrderWithBlocks(folders, blocks, kept, files.Count()));
    // The alert is modal, so it waits until the rows stand in their final order.
    if (duplicateSeen) AlertDuplicates(desktop);
    return status;
}

}  // namespace morvane
