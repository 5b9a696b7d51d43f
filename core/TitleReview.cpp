/*
 * Judges what a batch rename would make of each title and each file, without renaming anything.
 * SetFiles takes in the files, and ReplaceLines the edited titles; both match line i with file i
 * through Pair, which works out the new names and counts their keys in linesByKey_. Verdict looks
 * those counts up, so judging one line needs no walk over the others. UpdateFolders and
 * FollowRenames bring the record of the disk up to date later. Lines may be set before files: they
 * have no file until SetFiles pairs them.
 */
#include "core/TitleReview.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "core/BatchChecks.h"
#include "core/BatchReport.h"
#include "core/Companions.h"
#include "core/FileList.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/TextRoutines.h"
#include "core/TidyTitles.h"
#include "core/WindowsNames.h"

#ifdef _WIN32
#include <filesystem>
#include <system_error>

#include "core/FsPath.h"
#else
#include <dirent.h>

#include <memory>
#endif

namespace morvane {
namespace {

// The title as the batch reads it from its line.
std::string TitleOfLine(std::string line) {
    // A line of no more bytes than the limit cannot hold more characters than it, so it passes
    // uncut.
    if (line.size() <= TitleLines::kMaxLineChars) return line;
    return LeftText(line, TitleLines::kMaxLineChars);
}

// A warning quotes the name the file will have, or the title where no file pairs with it.
std::string Warning(const std::string& quoted, std::string_view complaint) {
    return "\"" + quoted + "\"" + std::string(kAlertLineBreak) + std::string(complaint);
}

#ifdef _WIN32

// The error_code overloads report a folder that cannot be read instead of throwing, and the loop
// ends at the first error with the names found so far. Such a folder can look empty, which
// MarkMissing allows for.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(FsPath(folder + kPathSeparator), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        names.push_back(CorePath(entry->path().filename()));
    }
    return names;
}

#else

// Read directly: a directory iterator makes a path of each entry, and a folder may hold many.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    // An empty folder means the root, since nothing stands before the separator in "/a". The
    // unique_ptr closes the directory on each way out, and does not call closedir on null.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "/" : folder.c_str()),
                                                  &closedir);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        // The entries for the folder itself and its parent are not files in it; kept, they would
        // count as names already taken. The name is copied, as the next readdir may overwrite the
        // entry.
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

#endif

// "This title holds a no-break space and a soft hyphen, which do not show ..."
std::string InvisibleCharactersComplaint(std::string_view title) {
    const std::vector<std::string_view> names = InvisibleCharacterNames(title);
    std::string complaint = "This title holds ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by "and" and those between by commas, so three names read "a, b
        // and c".
        if (i > 0) complaint += i + 1 == names.size() ? " and " : ", ";
        complaint += names[i];
    }
    complaint += names.size() == 1 ? ", which does not show but the new name keeps."
                                   : ", which do not show but the new name keeps.";
    return complaint;
}

// What the batch refuses of a new path for its length alone.
TitleIssue LengthIssue(const std::string& newPath, const std::string& newName) {
    // The first that applies is reported: a name too long by itself, in a path that is also too
    // long, is reported for the name.
    if (SystemDropsEnd(newName)) return TitleIssue::DroppedEnd;
    if (NameTooLong(newName)) return TitleIssue::NameTooLong;
    if (PathTooLong(newPath)) return TitleIssue::PathTooLong;
    return TitleIssue::None;
}

// The issues whose characters Tidy Titles takes out or replaces.
bool TidyMends(TitleIssue issue) {
    return issue == TitleIssue::RestrictedCharacter || issue == TitleIssue::DroppedEnd ||
           issue == TitleIssue::SurroundingSpace || issue == TitleIssue::TrailingDot ||
           issue == TitleIssue::InvisibleCharacter;
}

}  // namespace

// Looks at the text alone, without file or folder, so the answer stays right when the line moves
// to another file. That is why ReplaceLines can store it once.
TitleIssue OwnTitleIssue(std::string_view title) {
    switch (TitleTextFault(title)) {
        case TitleFault::RestrictedCharacter:
            return TitleIssue::RestrictedCharacter;
        case TitleFault::DeviceName:
            return TitleIssue::DeviceName;
        case TitleFault::CarriesExtension:
            return TitleIssue::CarriesExtension;
        case TitleFault::None:
            break;
    }
    return TitleIssue::None;
}

// Written by exception: the four issues named beside None are warnings, and a TitleIssue added
// later counts as a refusal until it is named here.
bool IsRefusal(TitleIssue issue) {
    return issue != TitleIssue::None && issue != TitleIssue::DeviceNameForWindows &&
           issue != TitleIssue::SurroundingSpace && issue != TitleIssue::TrailingDot &&
           issue != TitleIssue::InvisibleCharacter;
}

// Gives each folder once, in the order the files first name it. Folders are told apart by their
// spelling, the same spelling by which UpdateFolders finds a listing's files in filesIn_.
std::vector<std::string> FoldersOf(const std::vector<FileEntry>& files) {
    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (const FileEntry& file : files) {
        std::string folder = FolderOf(file.path);
        if (seen.insert(folder).second) folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<FolderListing> ReadFolderEntries(const std::vector<std::string>& folders) {
    std::vector<FolderListing> listings;
    listings.reserve(folders.size());
    for (const std::string& folder : folders) listings.push_back({folder, NamesIn(folder)});
    return listings;
}

// New names, listed files and names on the disk are compared by keys made from the facts of their
// folder. A name keyed in another way would not be found in linesByKey_, unlisted_ or filesByKey_.
std::string TitleReview::NameKey(std::size_t file, std::string_view name) const {
    return EntryKey(folders_->FolderOfEntry(file), name);
}

// Starts the file side afresh. The lines keep their titles and the issues of their text, and are
// paired anew at the end.
void TitleReview::SetFiles(const std::vector<FileEntry>& files,
                           const std::vector<FolderListing>& listings) {
    files_.clear();
    files_.reserve(files.size());
    for (const FileEntry& file : files) files_.push_back(file.path);
    // Must come before the rights, nested_ and any call of NameKey, which all read it.
    folders_.emplace(files, mode_);
    const std::vector<std::optional<FileIdentity>> identities = IdentifyFiles(files_);
    missing_.assign(files_.size(), false);
    // A first answer from the identities; MarkMissing corrects it below where a listing tells
    // otherwise.
    for (std::size_t i = 0; i < files_.size(); ++i) missing_[i] = !identities[i];
    rights_ = RightFaults(PathViews(files_), *folders_, RightsAsked::FoldersAlone);
    nested_.emplace(*folders_, files, identities);

    pairings_.clear();
    pairingOf_.clear();
    filesIn_.clear();
    fileKeys_.clear();
    filesByKey_.clear();
    sharedFileKeys_ = 0;
    fileKeys_.reserve(files_.size());
    // Offsets into the two flat companion lists: those of file i run from companionsAt_[i] up to
    // companionsAt_[i + 1]. Files with 2, 0 and 1 companions give 0, 2, 2, 3. The leading 0 spares
    // the first file a special case.
    companionsAt_.assign(1, 0);
    companionsAt_.reserve(files_.size() + 1);
    companionNames_.clear();
    companionKeys_.clear();
    missingCompanion_.assign(files_.size(), kRowItself);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        pairingOf_.push_back(PairingOf(files[i]));
        filesIn_[FolderOf(files_[i])].push_back(i);
        fileKeys_.push_back(AddFileKey(NameKey(i, files[i].name)));
        // A companion lies in its file's folder; its name is listed, so a title may take it.
        for (const Companion& companion : files[i].companions) {
            const std::string_view name = FileNamePart(companion.path);
            companionNames_.push_back({std::string(name), companion.suffix.size()});
            companionKeys_.push_back(AddFileKey(NameKey(i, name)));
        }
        companionsAt_.push_back(static_cast<std::uint32_t>(companionNames_.size()));
    }
    unlisted_.clear();
    // Must wait until all files and companions have their keys: a listed name without one is taken
    // for a file outside the list, and would block titles from names the list itself holds.
    UpdateFolders(listings);

    // The counts go all at once, so each line's key must go with them: Unkey would otherwise look
    // for a count that is no longer there. kUnpaired makes Pair work the line out again even where
    // its new pairing has the old number.
    linesByKey_.clear();
    for (Line& line : lines_) {
        line.key.clear();
        line.pairing = kUnpaired;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) Pair(i);
    MoveHolders(0, files_.size());
    // Raised wherever the answer of IssueOfFile may have changed for some file.
    ++fileIssuesVersion_;
}

// Files that share a folder and an extension share a pairing, because one title gives them the
// same new path. The NUL cannot occur in a path, so the two parts cannot run into each other.
TitleReview::Pairing TitleReview::PairingOf(const std::string& path) {
    // A file's new path is its folder as spelt, the title and its extension.
    return PairingOfKey(FolderOf(path) + '\0' + ExtractFileExt(path));
}

TitleReview::Pairing TitleReview::PairingOf(const FileEntry& file) {
    // A row with companions is made alike with no other: its companions' names are its own. No
    // folder and extension key holds two NULs.
    if (!file.companions.empty()) return PairingOfKey(file.path + '\0' + '\0');
    return PairingOf(file.path);
}

TitleReview::Pairing TitleReview::PairingOfKey(std::string key) {
    // Pairings are numbered in the order their keys first appear. try_emplace leaves a known key
    // with the number it has, so next is used up only by a new one.
    const auto next = static_cast<Pairing>(pairings_.size());
    return pairings_.try_emplace(std::move(key), next).first->second;
}

// Keys of files, companions and listed names all pass through here, which is what lets them be
// compared by number.
TitleReview::KeyHash TitleReview::HashOfKey(std::string_view key) {
    return std::hash<std::string_view>()(key);
}

TitleReview::KeyHash TitleReview::AddFileKey(std::string_view key) {
    const KeyHash hash = HashOfKey(key);
    // sharedFileKeys_ counts the keys that two or more entries hold, so it rises on the step from
    // one to two and not again for a third.
    if (++filesByKey_[hash] == 2) ++sharedFileKeys_;
    return hash;
}

void TitleReview::RemoveFileKey(KeyHash key) {
    const auto files = filesByKey_.find(key);
    // The comparison sees the count before it drops: going from 2 to 1 ends the sharing. The key
    // must have been added before, as the result of find is used unchecked.
    if (files->second-- == 2) --sharedFileKeys_;
    // A count of 0 may not stay, since UpdateFolders takes the mere presence of a key to mean that
    // a listed file or companion has that name.
    if (files->second == 0) filesByKey_.erase(files);
}

bool TitleReview::UpdateFolders(const std::vector<FolderListing>& listings) {
    bool changed = false;
    for (const FolderListing& listing : listings) {
        const auto inFolder = filesIn_.find(listing.folder);
        if (inFolder == filesIn_.end()) continue;
        // Any file of the folder will do, as they share its facts. A folder enters filesIn_
        // together with its first file, so front() exists.
        const FolderFacts& folder = folders_->FolderOfEntry(inFolder->second.front());
        std::unordered_set<std::string> keys;
        std::unordered_set<KeyHash> listed;
        for (const std::string& name : listing.names) {
            std::string key = EntryKey(folder, name);
            const KeyHash hash = HashOfKey(key);
            // A name that a listed file or companion holds goes to listed, not to keys, so a title
            // may take it: TakenByUnlisted knows the other names alone.
            if (filesByKey_.contains(hash)) {
                listed.insert(hash);
            } else {
                keys.insert(std::move(key));
            }
        }
        // The call stands apart from changed on purpose: written as "changed || MarkMissing(...)",
        // it would be skipped for the folders after the first change.
        if (MarkMissing(inFolder->second, listed)) changed = true;
        // Makes an empty set for a folder not seen before, so a first listing without foreign
        // names is not reported as a change.
        std::unordered_set<std::string>& known = unlisted_[folder.key];
        if (keys == known) continue;
        known = std::move(keys);
        changed = true;
    }
    return changed;
}

bool TitleReview::MarkMissing(const std::vector<std::size_t>& files,
                              const std::unordered_set<KeyHash>& listed) {
    bool changed = false;
    for (const std::size_t i : files) {
        // A name the listing lacks is asked about once more: a folder that cannot be read lists
        // nothing.
        const bool missing = !listed.contains(fileKeys_[i]) && !IdentifyFile(files_[i]);
        if (missing != missing_[i]) {
            missing_[i] = missing;
            changed = true;
        }
        // The search stops at the first companion that is gone, the one ReasonOfFile names, and so
        // does not ask the disk about the rest. kRowItself means none is gone.
        std::uint32_t gone = kRowItself;
        for (std::size_t k = 0; k < CompanionCount(i) && gone == kRowItself; ++k) {
            if (!listed.contains(companionKeys_[companionsAt_[i] + k]) &&
                !IdentifyFile(CompanionPath(i, k)))
                gone = static_cast<std::uint32_t>(k);
        }
        if (gone != missingCompanion_[i]) {
            missingCompanion_[i] = gone;
            changed = true;
        }
    }
    if (changed) ++fileIssuesVersion_;
    return changed;
}

// Brings the review in line with renames already made, without listing the folders again. It
// handles plain files alone: one with companions, or an entry among nested_->Holders(), makes it
// return false. All are checked before the first is applied, so false leaves the review untouched.
bool TitleReview::FollowRenames(const std::vector<Renamed>& renamed) {
    for (const Renamed& rename : renamed) {
        if (rename.file >= files_.size() || CompanionCount(rename.file) > 0 ||
            std::ranges::binary_search(nested_->Holders(), rename.file))
            return false;
    }
    // Read before the keys change, since the renames may end a sharing as well as begin one, and
    // either changes what IssueOfFile answers.
    const bool sharedBefore = sharedFileKeys_ > 0;
    for (const Renamed& rename : renamed) {
        const std::size_t i = rename.file;
        // A file's pairing follows its extension: its folder stays.
        const bool otherExtension = ExtractFileExt(rename.path) != ExtractFileExt(files_[i]);
        // The extensions are compared above because this line overwrites the old path.
        files_[i] = rename.path;
        if (otherExtension) pairingOf_[i] = PairingOf(files_[i]);
        // The old name left the disk with its file; the new one, taken without replacing
        // anything, held no other file.
        const std::string key = NameKey(i, FileNamePart(files_[i]));
        if (const auto unlisted = unlisted_.find(folders_->FolderOfEntry(i).key);
            unlisted != unlisted_.end())
            unlisted->second.erase(key);
        RemoveFileKey(fileKeys_[i]);
        // Counts may pass through 2 on the way. When "a" and "b" swap names, "b" is held twice
        // after the first step and once after the second, so sharedFileKeys_ ends where it began.
        fileKeys_[i] = AddFileKey(key);
        missing_[i] = false;
        // Pair returns at once unless the extension gave the file another pairing: the line's new
        // path does not depend on the file's old name.
        if (i < lines_.size()) Pair(i);
    }
    // Files listed twice are refused by the batch, so a batch rarely finds or leaves any.
    if (sharedBefore || sharedFileKeys_ > 0) ++fileIssuesVersion_;
    return true;
}

bool TitleReview::TakenByUnlisted(std::size_t file, const std::string& key) const {
    const auto unlisted = unlisted_.find(folders_->FolderOfEntry(file).key);
    return unlisted != unlisted_.end() && unlisted->second.contains(key);
}

void TitleReview::ReplaceLines(std::size_t first, std::size_t removed,
                               std::vector<std::string> lines) {
    // A range beyond the end is cut short, not refused. first is bounded before removed, so the
    // subtraction on the next line cannot wrap below zero.
    first = std::min(first, lines_.size());
    removed = std::min(removed, lines_.size() - first);
    // The old lines give back their counts while they still exist. Counts left behind in
    // linesByKey_ would make later titles look like duplicates of lines that are gone.
    for (std::size_t i = first; i < first + removed; ++i) Unkey(lines_[i]);
    std::vector<Line> replacing(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        replacing[i].title = TitleOfLine(std::move(lines[i]));
        replacing[i].textIssue = OwnTitleIssue(replacing[i].title);
    }
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(first);
    // With as many lines in as out, no other line changes its file, so the work stays within the
    // edited range.
    if (replacing.size() == removed) {
        std::move(replacing.begin(), replacing.end(), at);
        for (std::size_t i = first; i < first + removed; ++i) Pair(i);
        MoveHolders(first, first + removed);
        return;
    }
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(removed));
    // The erase made at invalid, so the place is worked out again from begin().
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                  std::make_move_iterator(replacing.begin()),
                  std::make_move_iterator(replacing.end()));
    // Every line after the edit now pairs with another file; where that file's new paths are
    // made as its old one's were, the line keeps its key.
    for (std::size_t i = first; i < lines_.size(); ++i) Pair(i);
    // Runs to the last file, not the last line: after lines were removed, files at the end may
    // have lost theirs and no longer move.
    MoveHolders(first, files_.size());
}

// Works out the names line i gives its file and companions, and counts them in linesByKey_. An
// edit calls this for each line it shifts, and the early return keeps that cheap: put a line above
// 1,000 titles for 1,000 files of one folder and extension, and 999 keep their keys, while the
// last title is left without a file.
void TitleReview::Pair(std::size_t i) {
    Line& line = lines_[i];
    const Pairing pairing = i < files_.size() ? pairingOf_[i] : kNoFile;
    if (line.pairing == pairing) return;
    Unkey(line);
    line.pairing = pairing;
    line.pathIssue = TitleIssue::None;
    // A line without a file, or refused for its own text, collides with nothing.
    if (line.textIssue != TitleIssue::None || pairing == kNoFile) return;
    // The row's new path, then its companions', as the batch moves them. The batch checks the
    // length of every new path before it compares any.
    const std::string newPath = NewPath(i);
    const std::string newName = ExtractFileName(newPath);
    line.pathIssue = LengthIssue(newPath, newName);
    if (line.pathIssue != TitleIssue::None) return;
    // Gathered aside and stored only once all companions pass. A line with one name too long must
    // end without keys, so that it collides with nothing and Unkey has nothing to take back.
    std::vector<std::string> companionKeys;
    companionKeys.reserve(CompanionCount(i));
    for (std::size_t k = 0; k < CompanionCount(i); ++k) {
        const std::string to = CompanionNewPath(i, k, line.title);
        const std::string name = ExtractFileName(to);
        line.pathIssue = LengthIssue(to, name);
        if (line.pathIssue != TitleIssue::None) {
            line.pathCompanion = static_cast<std::uint32_t>(k);
            return;
        }
        companionKeys.push_back(NameKey(i, name));
    }
    // Set after the last early return, so a key that is not empty means that the row's name and
    // those of all its companions are counted. Unkey, Moves and Verdict rely on that.
    line.key = NameKey(i, newName);
    ++linesByKey_[line.key];
    line.companionKeys = std::move(companionKeys);
    for (const std::string& key : line.companionKeys) ++linesByKey_[key];
}

void TitleReview::Unkey(Line& line) {
    if (line.key.empty()) return;
    // With the row's key added to its companions', one loop takes them all back. A string moved
    // from may hold anything, hence the clear below.
    line.companionKeys.push_back(std::move(line.key));
    for (const std::string& key : line.companionKeys) {
        const auto taking = linesByKey_.find(key);
        // Counts that reach 0 are erased, so the map holds no name that no line takes.
        if (--taking->second == 0) linesByKey_.erase(taking);
    }
    line.key.clear();
    line.companionKeys.clear();
    line.pathCompanion = kRowItself;
}

void TitleReview::MoveHolders(std::size_t first, std::size_t end) {
    // Lines may be set before any files, and then there is no nesting to bring up to date.
    if (!nested_) return;
    const std::vector<std::size_t>& holders = nested_->Holders();
    // Entries outside Holders() are skipped, as their move does not bear on nested_. The search
    // needs that list in ascending order; first and end bound a half-open range of files.
    for (auto holder = std::ranges::lower_bound(holders, first);
         holder != holders.end() && *holder < end; ++holder) {
        if (nested_->SetMoved(*holder, Moves(*holder))) ++fileIssuesVersion_;
    }
}

// A file beyond the last line stays where it is, and so does one whose line has no key, because
// its text or the length of a new path is refused. The bound is tested first, as NewPath indexes
// lines_ unchecked.
bool TitleReview::Moves(std::size_t file) const {
    return file < lines_.size() && !lines_[file].key.empty() &&
           MovesEntry(files_[file], NewPath(file));
}

// Refusals come first, in the batch's order, and a warning is given only where none applies. What
// depends on other lines or on the folder is looked up at each call and not stored, so the verdict
// follows when another title or a listing changes.
TitleReview::Fault TitleReview::Verdict(std::size_t i) const {
    const Fault fault = [&]() -> Fault {
        const Line& line = lines_[i];
        if (line.textIssue != TitleIssue::None) return {line.textIssue};
        if (line.pathIssue != TitleIssue::None) return {line.pathIssue, line.pathCompanion};
        // Faults of text and path have returned by now, so a line without a key is one without a
        // file, which cannot collide.
        if (line.key.empty()) return {};
        // Which of the line's new names first fails the test: the row's own, or a companion's.
        const auto first = [&](auto fails) -> std::optional<std::uint32_t> {
            // The row's own name is tried before its companions', as the batch moves them in that
            // order. linesByKey_ counts this line's names too, so a count of 1 is the line itself
            // and the test for duplicates asks for more.
            if (fails(line.key)) return kRowItself;
            for (std::size_t k = 0; k < line.companionKeys.size(); ++k) {
                if (fails(line.companionKeys[k])) return static_cast<std::uint32_t>(k);
            }
            // No failure cannot be told by 0, which is the index of the first companion.
            return std::nullopt;
        };
        // The batch refuses a name two moves take before one a file holds already.
        if (const auto k = first([&](const std::string& key) { return linesByKey_.at(key) > 1; }))
            return {TitleIssue::DuplicateName, *k};
        if (const auto k = first([&](const std::string& key) { return TakenByUnlisted(i, key); }))
            return {TitleIssue::TakenName, *k};
        return {};
    }();
    if (fault.issue != TitleIssue::None) return fault;
    const Line& line = lines_[i];
    // Windows cannot open such a file on a card or share it reads, where names fold.
    if (i < files_.size() && folders_->FolderOfEntry(i).names == NameCase::Folded &&
        IsDeviceName(line.title))
        return {TitleIssue::DeviceNameForWindows};
    // One warning is given at a time, and spaces come first: " Pilot." is reported for its space,
    // and for its dot once the space is gone.
    if (line.title.starts_with(' ') || line.title.ends_with(' '))
        return {TitleIssue::SurroundingSpace};
    if (line.title.ends_with('.')) return {TitleIssue::TrailingDot};
    if (!InvisibleCharacterNames(line.title).empty()) return {TitleIssue::InvisibleCharacter};
    return {};
}

// An empty last line is what follows a final line break, not a title. Of two empty lines at the
// end only the last is left out, and empty lines before it still count.
std::size_t TitleReview::TitleCount() const {
    if (!lines_.empty() && lines_.back().title.empty()) return lines_.size() - 1;
    return lines_.size();
}

TitleIssue TitleReview::Issue(std::size_t line) const {
    if (line >= TitleCount()) return TitleIssue::None;
    return Verdict(line).issue;
}

// line must lie within both files_ and lines_, as neither index is checked here.
std::string TitleReview::NewPath(std::size_t line) const {
    return RenamedPath(files_[line], lines_[line].title);
}

std::size_t TitleReview::CompanionCount(std::size_t file) const {
    // companionsAt_ has one entry more than there are files, so file + 1 is valid for the last
    // file too.
    return companionsAt_[file + 1] - companionsAt_[file];
}

std::string TitleReview::CompanionPath(std::size_t file, std::size_t companion) const {
    // Only the companion's name is stored; its folder is always that of its file.
    std::string path(FolderPart(files_[file]));
    return path.append(1, kPathSeparator)
        .append(companionNames_[companionsAt_[file] + companion].name);
}

std::string TitleReview::CompanionNewPath(std::size_t file, std::size_t companion,
                                          std::string_view title) const {
    // The companion keeps the last suffixSize bytes of its name behind the new title.
    // "Pilot.en.srt" with a suffix of 7 passes on ".en.srt", cut from position 12 - 7 = 5. The
    // suffix may not be longer than the name.
    const CompanionName& of = companionNames_[companionsAt_[file] + companion];
    return CompanionTarget(FolderPart(files_[file]), title,
                           std::string_view(of.name).substr(of.name.size() - of.suffixSize));
}

std::string TitleReview::FaultName(std::size_t line, const Fault& fault) const {
    if (fault.companion == kRowItself) return ExtractFileName(NewPath(line));
    return ExtractFileName(CompanionNewPath(line, fault.companion, lines_[line].title));
}

std::string TitleReview::Reason(std::size_t line) const {
    if (line >= TitleCount()) return {};
    const Fault fault = Verdict(line);
    const TitleIssue issue = fault.issue;
    if (issue == TitleIssue::None) return {};
    const std::string newName = line < files_.size() ? FaultName(line, fault) : lines_[line].title;
    // An alert about a companion quotes its new name, which the title alone does not show.
    const std::string& title = fault.companion == kRowItself ? lines_[line].title : newName;
    // There is no default case, so a compiler can warn when a new TitleIssue has no text here.
    switch (issue) {
        case TitleIssue::RestrictedCharacter:
            return RestrictedCharacterAlert(title).text;
        case TitleIssue::DeviceName:
            return DeviceNameAlert(title).text;
        case TitleIssue::CarriesExtension:
            return ExtensionAlert().text;
        case TitleIssue::DroppedEnd:
            return DroppedEndAlert(title, newName).text;
        case TitleIssue::NameTooLong:
            return NameTooLongAlert(title).text;
        case TitleIssue::PathTooLong:
            return PathTooLongAlert(title).text;
        case TitleIssue::DuplicateName:
            return DuplicateNameAlert(title).text;
        case TitleIssue::TakenName:
            return TakenNameAlert(newName).text;
        case TitleIssue::DeviceNameForWindows:
            return Warning(newName,
                           "Windows keeps this name for a device: if Windows reads this drive, it "
                           "cannot open this file.");
        case TitleIssue::SurroundingSpace:
            return Warning(newName,
                           "This title starts or ends with a space, which the new name "
                           "keeps.");
        case TitleIssue::TrailingDot:
            return Warning(newName, "This title ends with a dot, which the new name keeps.");
        case TitleIssue::InvisibleCharacter:
            return Warning(newName, InvisibleCharactersComplaint(title));
        case TitleIssue::None:
            break;
    }
    return {};
}

std::string TitleReview::MarkReason(std::size_t line) const {
    std::string reason = Reason(line);
    // The hint needs an issue of a kind tidying changes and a tidied title that nothing else is
    // held against. TidyMends must be asked first: it is false for None, which Issue gives past
    // the last title, so lines_ is not read out of range.
    if (TidyMends(Issue(line)) && TidyClears(lines_[line].title)) {
        reason += kAlertLineBreak;
        reason += kAlertLineBreak;
        reason += "Tidy Titles removes them.";
    }
    return reason;
}

std::string TitleReview::Extension(std::size_t line) const {
    if (line >= files_.size()) return {};
    return ExtractFileExt(files_[line]);
}

// The first issue that applies hides those after it, and ReasonOfFile words that one.
FileIssue TitleReview::IssueOfFile(std::size_t file) const {
    if (file >= files_.size()) return FileIssue::None;
    // Companions are counted under the same keys, so a file that is listed and is also another
    // row's companion counts as listed twice. at() finds the key, as each listed file has added
    // its own.
    if (filesByKey_.at(fileKeys_[file]) > 1) return FileIssue::ListedTwice;
    if (missing_[file] || missingCompanion_[file] != kRowItself) return FileIssue::Missing;
    if (nested_->InsideMovedEntry(file)) return FileIssue::InsideRenamedFolder;
    if (rights_[file] != RightFault::None) return FileIssue::NoRight;
    return FileIssue::None;
}

std::string TitleReview::ReasonOfFile(std::size_t file) const {
    switch (IssueOfFile(file)) {
        case FileIssue::ListedTwice:
            return ListedTwiceAlert(files_[file]).text;
        case FileIssue::Missing:
            // The companion's index is read only when the file itself is there. IssueOfFile then
            // gave Missing because of a companion, so the index is not kRowItself.
            return MissingFileAlert(missing_[file] ? files_[file]
                                                   : CompanionPath(file, missingCompanion_[file]))
                .text;
        case FileIssue::InsideRenamedFolder:
            return FolderAndFileAlert(files_[file]).text;
        case FileIssue::NoRight:
            return MissingRightAlert(files_[file], rights_[file]).text;
        case FileIssue::None:
            break;
    }
    return {};
}

}  // namespace morvane
