#include "core/TitleReview.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/BatchChecks.h"
#include "core/BatchReport.h"
#include "core/FileList.h"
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

std::vector<FolderListing> ReadFolderEntries(const std::vector<std::string>& filePaths) {
    std::unordered_map<std::string, std::size_t> firstFileIn;
    for (std::size_t i = 0; i < filePaths.size(); ++i)
        firstFileIn.emplace(FolderOf(filePaths[i]), i);
    std::vector<FolderListing> listings;
    listings.reserve(firstFileIn.size());
    for (const auto& [folder, firstFile] : firstFileIn) {
        FolderListing listing{firstFile, {}};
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
    listedKeys_.clear();
    for (std::size_t i = 0; i < files_.size(); ++i) listedKeys_.insert(NameKey(i, entries[i].name));
    onDiskKeys_.clear();
    for (const FolderListing& listing : listings) {
        for (const std::string& name : listing.names)
            onDiskKeys_.insert(NameKey(listing.firstFile, name));
    }
    std::vector<std::string> keys;
    Unindex(0, lines_.size(), keys);
    Index(0, lines_.size(), keys);
    Reverdict(0, lines_.size(), keys);
}

void TitleReview::ReplaceLines(std::size_t first, std::size_t removed,
                               std::vector<std::string> lines) {
    first = std::min(first, lines_.size());
    removed = std::min(removed, lines_.size() - first);
    if (lines.size() == removed) {
        // The same lines keep the same files: only these lines are read again.
        std::vector<std::string> keys;
        Unindex(first, first + removed, keys);
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines_[first + i].title = TitleOfLine(std::move(lines[i]));
        Index(first, first + removed, keys);
        Reverdict(first, first + removed, keys);
        return;
    }
    // Every line after the edit now pairs with another file.
    std::vector<std::string> keys;
    Unindex(first, lines_.size(), keys);
    linesByKey_.reserve(lines_.size() - removed + lines.size());
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(first + removed));
    std::vector<Line> inserted(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        inserted[i].title = TitleOfLine(std::move(lines[i]));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                  std::make_move_iterator(inserted.begin()),
                  std::make_move_iterator(inserted.end()));
    Index(first, lines_.size(), keys);
    Reverdict(first, lines_.size(), keys);
}

void TitleReview::Unindex(std::size_t first, std::size_t end, std::vector<std::string>& keys) {
    for (std::size_t i = first; i < end; ++i) {
        Line& line = lines_[i];
        if (line.key.empty()) continue;
        const auto group = linesByKey_.find(line.key);
        std::erase(group->second, i);
        // Only lines that shared the key can change their verdict.
        if (group->second.empty())
            linesByKey_.erase(group);
        else
            keys.push_back(line.key);
        line.key.clear();
    }
}

void TitleReview::Index(std::size_t first, std::size_t end, std::vector<std::string>& keys) {
    for (std::size_t i = first; i < end; ++i) {
        Line& line = lines_[i];
        line.own = OwnIssue(line.title);
        // A line without a file, or refused for its own text, collides with nothing.
        if (line.own != TitleIssue::None || i >= files_.size()) continue;
        const std::string newPath = NewPath(i);
        const std::string newName = ExtractFileName(newPath);
        if (NameTooLong(newName) || PathTooLong(newPath)) {
            line.own = NameTooLong(newName) ? TitleIssue::NameTooLong : TitleIssue::PathTooLong;
            continue;
        }
        line.key = NameKey(i, newName);
        std::vector<std::size_t>& group = linesByKey_[line.key];
        group.push_back(i);
        if (group.size() > 1) keys.push_back(line.key);
    }
}

void TitleReview::Reverdict(std::size_t first, std::size_t end,
                            const std::vector<std::string>& keys) {
    for (std::size_t i = first; i < end; ++i) lines_[i].issue = Verdict(lines_[i]);
    for (const std::string& key : keys) {
        const auto group = linesByKey_.find(key);
        if (group == linesByKey_.end()) continue;
        for (const std::size_t i : group->second) lines_[i].issue = Verdict(lines_[i]);
    }
}

TitleIssue TitleReview::Verdict(const Line& line) const {
    if (line.own != TitleIssue::None) return line.own;
    if (!line.key.empty()) {
        if (linesByKey_.at(line.key).size() > 1) return TitleIssue::DuplicateName;
        if (onDiskKeys_.contains(line.key) && !listedKeys_.contains(line.key))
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
    return lines_[line].issue;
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

}  // namespace morvane
