#include "core/TitleReview.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/BatchChecks.h"
#include "core/BatchReport.h"
#include "core/FileList.h"
#include "core/FileLookup.h"
#include "core/FsPath.h"
#include "core/TextRoutines.h"
#include "core/TidyTitles.h"

namespace morvane {
namespace {

// The title as the batch reads it from its line.
std::string TitleOfLine(std::string line) {
    if (line.size() <= TitleLines::kMaxLineChars) return line;
    return LeftText(line, TitleLines::kMaxLineChars);
}

// A warning quotes the name the file will have, or the title where no file pairs with it.
std::string Warning(const std::string& quoted, std::string_view complaint) {
    return "\"" + quoted + "\"" + std::string(kAlertLineBreak) + std::string(complaint);
}

// What is wrong with a title by itself, as the batch's first checks see it.
TitleIssue OwnIssue(std::string_view title) {
    switch (TitleTextFault(title)) {
        case TitleFault::RestrictedCharacter:
            return TitleIssue::RestrictedCharacter;
        case TitleFault::CarriesExtension:
            return TitleIssue::CarriesExtension;
        case TitleFault::None:
            break;
    }
    return TitleIssue::None;
}

// "This title holds a no-break space and a soft hyphen, which do not show ..."
std::string InvisibleCharactersComplaint(std::string_view title) {
    const std::vector<std::string_view> names = InvisibleCharacterNames(title);
    std::string complaint = "This title holds ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) complaint += i + 1 == names.size() ? " and " : ", ";
        complaint += names[i];
    }
    complaint += names.size() == 1 ? ", which does not show but the new name keeps."
                                   : ", which do not show but the new name keeps.";
    return complaint;
}

// The issues whose characters Tidy Titles takes out or replaces.
bool TidyMends(TitleIssue issue) {
    return issue == TitleIssue::RestrictedCharacter || issue == TitleIssue::SurroundingSpace ||
           issue == TitleIssue::TrailingDot || issue == TitleIssue::InvisibleCharacter;
}

}  // namespace

bool IsRefusal(TitleIssue issue) {
    return issue != TitleIssue::None && issue != TitleIssue::SurroundingSpace &&
           issue != TitleIssue::TrailingDot && issue != TitleIssue::InvisibleCharacter;
}

std::vector<std::string> FoldersOf(const std::vector<std::string>& filePaths) {
    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (const std::string& path : filePaths) {
        std::string folder = FolderOf(path);
        if (seen.insert(folder).second) folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<FolderListing> ReadFolderEntries(const std::vector<std::string>& folders) {
    std::vector<FolderListing> listings;
    listings.reserve(folders.size());
    for (const std::string& folder : folders) {
        FolderListing listing{folder, {}};
        std::error_code error;
        for (auto entry =
                 std::filesystem::directory_iterator(FsPath(folder + kPathSeparator), error);
             !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            listing.names.push_back(CorePath(entry->path().filename()));
        }
        listings.push_back(std::move(listing));
    }
    return listings;
}

std::string TitleReview::NameKey(std::size_t file, std::string_view name) const {
    return EntryKey(folders_->FolderOfEntry(file), name);
}

void TitleReview::SetFiles(std::vector<std::string> paths,
                           const std::vector<FolderListing>& listings) {
    files_ = std::move(paths);
    std::vector<FileEntry> entries;
    entries.reserve(files_.size());
    for (const std::string& path : files_) entries.push_back({ExtractFileName(path), path});
    folders_.emplace(entries, mode_);
    nested_.emplace(*folders_, entries, IdentifyFiles(files_));

    // A file's new path is its folder as spelt, the title and its extension.
    std::unordered_map<std::string, Pairing> pairings;
    pairingOf_.clear();
    firstFileIn_.clear();
    fileKeys_.clear();
    filesByKey_.clear();
    fileKeys_.reserve(files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::string folder = FolderOf(files_[i]);
        const auto pairing = static_cast<Pairing>(pairings.size());
        pairingOf_.push_back(
            pairings.try_emplace(folder + '\0' + ExtractFileExt(files_[i]), pairing).first->second);
        firstFileIn_.try_emplace(std::move(folder), i);
        const auto key = filesByKey_.try_emplace(NameKey(i, entries[i].name), 0).first;
        ++key->second;
        fileKeys_.push_back(&*key);
    }
    folderEntries_.clear();
    onDiskKeys_.clear();
    UpdateFolders(listings);

    linesByKey_.clear();
    for (Line& line : lines_) {
        line.key.clear();
        line.pairing = kUnpaired;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) Pair(i);
    MoveHolders(0, files_.size());
    ++fileIssuesVersion_;
}

void TitleReview::UpdateFolders(const std::vector<FolderListing>& listings) {
    for (const FolderListing& listing : listings) {
        const auto firstFile = firstFileIn_.find(listing.folder);
        if (firstFile == firstFileIn_.end()) continue;
        const FolderFacts& folder = folders_->FolderOfEntry(firstFile->second);
        std::vector<std::string>& keys = folderEntries_[folder.key];
        for (const std::string& key : keys) onDiskKeys_.erase(key);
        keys.clear();
        keys.reserve(listing.names.size());
        for (const std::string& name : listing.names) {
            keys.push_back(EntryKey(folder, name));
            onDiskKeys_.insert(keys.back());
        }
    }
}

void TitleReview::ReplaceLines(std::size_t first, std::size_t removed,
                               std::vector<std::string> lines) {
    first = std::min(first, lines_.size());
    removed = std::min(removed, lines_.size() - first);
    for (std::size_t i = first; i < first + removed; ++i) Unkey(lines_[i]);
    std::vector<Line> replacing(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        replacing[i].title = TitleOfLine(std::move(lines[i]));
        replacing[i].textIssue = OwnIssue(replacing[i].title);
    }
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(first);
    if (replacing.size() == removed) {
        std::move(replacing.begin(), replacing.end(), at);
        for (std::size_t i = first; i < first + removed; ++i) Pair(i);
        MoveHolders(first, first + removed);
        return;
    }
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(removed));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                  std::make_move_iterator(replacing.begin()),
                  std::make_move_iterator(replacing.end()));
    // Every line after the edit now pairs with another file; where that file's new paths are
    // made as its old one's were, the line keeps its key.
    for (std::size_t i = first; i < lines_.size(); ++i) Pair(i);
    MoveHolders(first, files_.size());
}

void TitleReview::Pair(std::size_t i) {
    Line& line = lines_[i];
    const Pairing pairing = i < files_.size() ? pairingOf_[i] : kNoFile;
    if (line.pairing == pairing) return;
    Unkey(line);
    line.pairing = pairing;
    line.pathIssue = TitleIssue::None;
    // A line without a file, or refused for its own text, collides with nothing.
    if (line.textIssue != TitleIssue::None || pairing == kNoFile) return;
    const std::string newPath = NewPath(i);
    const std::string newName = ExtractFileName(newPath);
    if (NameTooLong(newName)) {
        line.pathIssue = TitleIssue::NameTooLong;
    } else if (PathTooLong(newPath)) {
        line.pathIssue = TitleIssue::PathTooLong;
    } else {
        line.key = NameKey(i, newName);
        ++linesByKey_[line.key];
    }
}

void TitleReview::Unkey(Line& line) {
    if (line.key.empty()) return;
    const auto taking = linesByKey_.find(line.key);
    if (--taking->second == 0) linesByKey_.erase(taking);
    line.key.clear();
}

void TitleReview::MoveHolders(std::size_t first, std::size_t end) {
    if (!nested_) return;
    const std::vector<std::size_t>& holders = nested_->Holders();
    for (auto holder = std::ranges::lower_bound(holders, first);
         holder != holders.end() && *holder < end; ++holder) {
        if (nested_->SetMoved(*holder, Moves(*holder))) ++fileIssuesVersion_;
    }
}

bool TitleReview::Moves(std::size_t file) const {
    return file < lines_.size() && !lines_[file].key.empty() &&
           MovesEntry(files_[file], NewPath(file));
}

TitleIssue TitleReview::Verdict(const Line& line) const {
    if (line.textIssue != TitleIssue::None) return line.textIssue;
    if (line.pathIssue != TitleIssue::None) return line.pathIssue;
    if (!line.key.empty()) {
        if (linesByKey_.at(line.key) > 1) return TitleIssue::DuplicateName;
        if (onDiskKeys_.contains(line.key) && !filesByKey_.contains(line.key))
            return TitleIssue::TakenName;
    }
    if (line.title.starts_with(' ') || line.title.ends_with(' '))
        return TitleIssue::SurroundingSpace;
    if (line.title.ends_with('.')) return TitleIssue::TrailingDot;
    if (!InvisibleCharacterNames(line.title).empty()) return TitleIssue::InvisibleCharacter;
    return TitleIssue::None;
}

std::size_t TitleReview::TitleCount() const {
    if (!lines_.empty() && lines_.back().title.empty()) return lines_.size() - 1;
    return lines_.size();
}

TitleIssue TitleReview::Issue(std::size_t line) const {
    if (line >= TitleCount()) return TitleIssue::None;
    return Verdict(lines_[line]);
}

std::string TitleReview::NewPath(std::size_t line) const {
    return RenamedPath(files_[line], lines_[line].title);
}

std::string TitleReview::Reason(std::size_t line) const {
    const TitleIssue issue = Issue(line);
    if (issue == TitleIssue::None) return {};
    const std::string& title = lines_[line].title;
    const std::string newName = line < files_.size() ? ExtractFileName(NewPath(line)) : title;
    switch (issue) {
        case TitleIssue::RestrictedCharacter:
            return RestrictedCharacterAlert(title).text;
        case TitleIssue::CarriesExtension:
            return ExtensionAlert().text;
        case TitleIssue::NameTooLong:
            return NameTooLongAlert(title).text;
        case TitleIssue::PathTooLong:
            return PathTooLongAlert(title).text;
        case TitleIssue::DuplicateName:
            return DuplicateNameAlert(title).text;
        case TitleIssue::TakenName:
            return TakenNameAlert(newName).text;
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
    if (TidyMends(Issue(line)) && TidyLine(lines_[line].title) != lines_[line].title) {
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

FileIssue TitleReview::IssueOfFile(std::size_t file) const {
    if (file >= files_.size()) return FileIssue::None;
    if (fileKeys_[file]->second > 1) return FileIssue::ListedTwice;
    if (nested_->InsideMovedEntry(file)) return FileIssue::InsideRenamedFolder;
    return FileIssue::None;
}

std::string TitleReview::ReasonOfFile(std::size_t file) const {
    switch (IssueOfFile(file)) {
        case FileIssue::ListedTwice:
            return ListedTwiceAlert(files_[file]).text;
        case FileIssue::InsideRenamedFolder:
            return FolderAndFileAlert(files_[file]).text;
        case FileIssue::None:
            break;
    }
    return {};
}

}  // namespace morvane
