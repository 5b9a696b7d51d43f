#pragma once
// What the batch would say about each title line and each listed file before the click, kept up
// to date edit by edit: an edit reads again the lines it changed and the lines it paired with
// other files, and counts the names they take, so that an edit costs the same whatever the other
// lines hold.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/BatchFolders.h"
#include "core/BatchRights.h"
#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/NestedEntries.h"

namespace morvane {

// The batch's own refusals first, in the order it checks them, then the warnings: titles it
// renames exactly as typed although the user may not mean them.
enum class TitleIssue {
    None,
    RestrictedCharacter,
    DeviceName,  // on Windows
    CarriesExtension,
    DroppedEnd,  // on Windows
    NameTooLong,
    PathTooLong,
    DuplicateName,
    TakenName,
    DeviceNameForWindows,  // elsewhere, in a folder that folds names as Windows does
    SurroundingSpace,
    TrailingDot,
    InvisibleCharacter,
};

bool IsRefusal(TitleIssue issue);
// What is wrong with a title by itself, as the batch's first checks see it.
TitleIssue OwnTitleIssue(std::string_view title);

// What the batch refuses of a listed file whatever its own title, in the order it checks it.
enum class FileIssue {
    None,
    ListedTwice,          // another row names the same file
    Missing,              // no file is at its path any more
    InsideRenamedFolder,  // the title of another row renames a folder on its path
    NoRight,              // its folder lets no file be renamed there (a read-only drive...)
};

// The names a folder of the listed files holds; the folder is spelt as FolderOf gives it.
struct FolderListing {
    std::string folder;
    std::vector<std::string> names;
};

// The folders of these files as FolderOf gives them, each once.
std::vector<std::string> FoldersOf(const std::vector<FileEntry>& files);

// The entries of these folders. A folder that cannot be read adds nothing: the batch's own check
// still finds a name taken there.
std::vector<FolderListing> ReadFolderEntries(const std::vector<std::string>& folders);

class TitleReview {
public:
    explicit TitleReview(NameCase mode = kNativeNameCase) : mode_(mode) {}
    // Each file's key points into the review's own table.
    TitleReview(const TitleReview&) = delete;
    TitleReview& operator=(const TitleReview&) = delete;

    // The listed files, and the entries their folders hold: read when the list changes or after a
    // batch or undo, never on an edit. Asks the file system how each folder compares names and
    // which listed files are folders of others, as the batch does.
    void SetFiles(const std::vector<FileEntry>& files, const std::vector<FolderListing>& listings);
    // Folders of the listed files read again after the disk changed there; others are unchanged.
    // Returns whether any of them holds other names than the review knew, or lost a listed file.
    bool UpdateFolders(const std::vector<FolderListing>& listings);
    // A listed file the program itself renamed in its own folder, and the path it has now.
    struct Renamed {
        std::size_t file;
        std::string_view path;
    };
    // Follows the program's own renames from the names they gave, without reading the folders:
    // each file has its new name, and left its old one free. Returns false, changing nothing,
    // where that is not enough: a renamed file holds other listed files, whose paths changed
    // with it, carries companions, or is not one the review knows. The files must then be set
    // again.
    bool FollowRenames(const std::vector<Renamed>& renamed);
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

    FileIssue IssueOfFile(std::size_t file) const;
    // Why, in the words of the batch's alert, or "" when fine.
    std::string ReasonOfFile(std::size_t file) const;
    // Changes whenever the issue of any file may have changed.
    std::uint64_t FileIssuesVersion() const { return fileIssuesVersion_; }

private:
    // The files whose new paths are made alike: one spelling of one folder, one extension.
    using Pairing = std::uint32_t;
    static constexpr Pairing kUnpaired = UINT32_MAX;
    static constexpr Pairing kNoFile = UINT32_MAX - 1;
    // The files' keys are kept as hashes: two keys with one hash are taken for one. The marks only
    // advise (the batch compares the keys themselves), 64 bits make a false match far rarer than
    // a failing disk, and a hundred thousand files take 8 MB less.
    using KeyHash = std::uint64_t;
    static KeyHash HashOfKey(std::string_view key);

    static constexpr std::uint32_t kRowItself = UINT32_MAX;

    struct Line {
        std::string title;
        TitleIssue textIssue = TitleIssue::None;   // of the title by itself
        Pairing pairing = kUnpaired;               // of the file it was last read against
        TitleIssue pathIssue = TitleIssue::None;   // of its new path or a companion's
        std::uint32_t pathCompanion = kRowItself;  // whose new path pathIssue is of
        std::string key;  // of its new path; empty when it takes part in no comparison
        std::vector<std::string> companionKeys;  // of its companions' new paths, with key
    };

    // What the batch would refuse or warn of on a line, and which companion of its row it
    // quotes, if one.
    struct Fault {
        TitleIssue issue = TitleIssue::None;
        std::uint32_t companion = kRowItself;
    };

    // The batch's key of a name in the folder of file: the same for one directory entry.
    std::string NameKey(std::size_t file, std::string_view name) const;
    // Line i is read against its file, unless it was read against one whose new paths are made
    // alike.
    void Pair(std::size_t i);
    void Unkey(Line& line);
    // Which holders of other files the lines [first, end) rename.
    void MoveHolders(std::size_t first, std::size_t end);
    bool Moves(std::size_t file) const;
    Fault Verdict(std::size_t i) const;
    Pairing PairingOf(const std::string& path);
    Pairing PairingOf(const FileEntry& file);
    Pairing PairingOfKey(std::string key);
    // A file's key counted once more, and once fewer.
    KeyHash AddFileKey(std::string_view key);
    void RemoveFileKey(KeyHash key);
    // Marks which of these files and their companions, all of one folder, are gone from it: their
    // keys are not among those listed there. Returns whether any mark changed.
    bool MarkMissing(const std::vector<std::size_t>& files,
                     const std::unordered_set<KeyHash>& listed);
    // Whether a file that is not listed has this key in the folder of file.
    bool TakenByUnlisted(std::size_t file, const std::string& key) const;
    std::string NewPath(std::size_t line) const;
    std::size_t CompanionCount(std::size_t file) const;
    std::string CompanionPath(std::size_t file, std::size_t companion) const;
    // The companion's new path under the title, as the batch moves it.
    std::string CompanionNewPath(std::size_t file, std::size_t companion,
                                 std::string_view title) const;
    // The new name the batch's alert quotes for this fault of the line.
    std::string FaultName(std::size_t line, const Fault& fault) const;

    NameCase mode_;
    std::vector<std::string> files_;
    std::optional<BatchFolders> folders_;                // of files_
    std::optional<NestedEntries> nested_;                // of files_
    std::unordered_map<std::string, Pairing> pairings_;  // by folder and extension
    std::vector<Pairing> pairingOf_;                     // of each file
    // How many files have each key of their own names, and each file's.
    std::unordered_map<KeyHash, std::size_t> filesByKey_;
    std::vector<KeyHash> fileKeys_;
    std::unordered_map<std::string, std::vector<std::size_t>> filesIn_;  // by FolderOf the path
    std::vector<bool> missing_;                                          // of each file
    // The companions renamed with each file, by their names in its folder, flat: a hundred
    // thousand rows may carry as many. File i's are [companionsAt_[i], companionsAt_[i + 1]).
    struct CompanionName {
        std::string name;
        std::size_t suffixSize = 0;  // of the suffix its new name keeps
    };
    std::vector<std::uint32_t> companionsAt_;
    std::vector<CompanionName> companionNames_;
    std::vector<KeyHash> companionKeys_;           // of each companion's name
    std::vector<std::uint32_t> missingCompanion_;  // of each file: the first gone, or kRowItself
    std::vector<RightFault> rights_;               // of each file's folder
    std::vector<Line> lines_;
    std::unordered_map<std::string, std::size_t> linesByKey_;  // how many lines take each key
    std::size_t sharedFileKeys_ = 0;                           // keys that more than one file has
    // The keys of the names each folder holds that no listed file has, by the key of the folder
    // (FolderFacts): the names a title cannot take.
    std::unordered_map<std::string, std::unordered_set<std::string>> unlisted_;
    std::uint64_t fileIssuesVersion_ = 0;
};

}  // namespace morvane
