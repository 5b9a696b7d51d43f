#pragma once
// What the batch would say about each title line before the click, kept up to date edit by edit:
// an edit re-checks the lines it changed and the lines they can collide with, nothing else.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/BatchFolders.h"
#include "core/NameRules.h"

namespace morvane {

// The batch's own refusals first, in the order it checks them, then the warnings: titles it
// renames exactly as typed although the user may not mean them.
enum class TitleIssue {
    None,
    RestrictedCharacter,
    CarriesExtension,
    NameTooLong,
    PathTooLong,
    DuplicateName,
    TakenName,
    SurroundingSpace,
    TrailingDot,
    InvisibleCharacter,
};

bool IsRefusal(TitleIssue issue);

// The names a folder of the listed files holds, with the first file listed from it.
struct FolderListing {
    std::size_t firstFile = 0;
    std::vector<std::string> names;
};

// The entries of the folders of these files, each folder read once. A folder that cannot be read
// adds nothing: the batch's own check still finds a name taken there.
std::vector<FolderListing> ReadFolderEntries(const std::vector<std::string>& filePaths);

class TitleReview {
public:
    explicit TitleReview(NameCase mode = kNativeNameCase) : mode_(mode) {}

    // The listed files, and the entries their folders hold (ReadFolderEntries): read when the
    // list changes or after a batch or undo, never on an edit. Asks the file system how each
    // folder compares names, as the batch does.
    void SetFiles(std::vector<std::string> paths, const std::vector<FolderListing>& listings);
    // The editor's lines [first, first + removed) were replaced by these.
    void ReplaceLines(std::size_t first, std::size_t removed, std::vector<std::string> lines);

    std::size_t FileCount() const { return files_.size(); }
    // As the batch counts titles: a last line that is empty is none.
    std::size_t TitleCount() const;
    std::size_t LineCount() const { return lines_.size(); }

    TitleIssue Issue(std::size_t line) const;
    // Why, in the words of the alert the batch would show (an alert's text), or "" when fine.
    std::string Reason(std::size_t line) const;
    // The reason, and what mends the title where a command does: what the line's mark tells.
    std::string MarkReason(std::size_t line) const;
    // The extension the file of this line keeps, "" when it has none or the line has no file.
    std::string Extension(std::size_t line) const;

private:
    struct Line {
        std::string title;
        std::string key;  // of its new path; empty when it takes part in no comparison
        TitleIssue own = TitleIssue::None;
        TitleIssue issue = TitleIssue::None;
    };

    // The batch's key of a name in the folder of file: the same for one directory entry.
    std::string NameKey(std::size_t file, std::string_view name) const;
    // Lines [first, end) leave the index, or are read against their files and join it; keys
    // collects every key they left or joined that other lines hold, whose verdicts may change.
    void Unindex(std::size_t first, std::size_t end, std::vector<std::string>& keys);
    void Index(std::size_t first, std::size_t end, std::vector<std::string>& keys);
    void Reverdict(std::size_t first, std::size_t end, const std::vector<std::string>& keys);
    TitleIssue Verdict(const Line& line) const;
    std::string NewPath(std::size_t line) const;

    NameCase mode_;
    std::vector<std::string> files_;
    std::optional<BatchFolders> folders_;  // of files_
    std::vector<Line> lines_;
    std::unordered_map<std::string, std::vector<std::size_t>> linesByKey_;
    std::unordered_set<std::string> listedKeys_;  // the listed files: each moves on or stays
    std::unordered_set<std::string> onDiskKeys_;
};

}  // namespace morvane
