#include "core/Recovery.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/BatchChecks.h"
#include "core/BatchHistory.h"
#include "core/BatchReport.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/RenameUndo.h"
#include "core/StopSignals.h"
#include "core/TextRoutines.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace morvane {
namespace {

// Names tried beside a file that can take neither of its own names.
constexpr int kRecoveredNameAttempts = 100;

// The text for a missing file is taken from the defaults, so it reads the same in both directions.
const ReturnTexts kTowardNewNames{
    ReturnTexts{}.gone,
    "Another file now has its new name.",
    "Its new name is held by a file that could not be renamed.",
};

// What the folders of a journal hold, each read once and only when a file is not found by name.
class FolderListings {
public:
    explicit FolderListings(Platform& platform) : platform_(platform) {}

    // Compares the exact spelling, which is what tells two names apart where the file system
    // itself ignores case.
    bool Lists(const std::string& folder, std::string_view name) {
        return Of(folder).names.contains(std::string(name));
    }

    // The temporary name in folder that file is under, if any.
    std::optional<std::string> HiddenAs(const std::string& folder, const FileIdentity& file) {
        const Listing& listing = Of(folder);
        for (std::size_t i = 0; i < listing.hidden.size(); ++i) {
            if (StillTheFileAt(file, listing.hiddenFiles[i], listing.hidden[i]))
                return listing.hidden[i];
        }
        return std::nullopt;
    }

private:
    // hidden[i] and hiddenFiles[i] belong to the same file. names holds every name read, the
    // temporary ones too.
    struct Listing {
        std::unordered_set<std::string> names;
        std::vector<std::string> hidden;  // paths under a temporary name
        Identities hiddenFiles;
    };

    // Only the call that adds the folder reads the disk; later calls get the same listing, even if
    // files have moved since. The reference stays good as more folders are added, because an
    // unordered_map does not move its elements.
    const Listing& Of(const std::string& folder) {
        const auto [found, added] = listings_.try_emplace(folder);
        Listing& listing = found->second;
        if (!added) return listing;
        for (std::string& name : FolderNames(folder)) {
            if (name.starts_with(kTemporaryPrefix)) {
                listing.hidden.push_back(folder + kPathSeparator + name);
            }
            // Comes last in the loop, as the move leaves name without its text.
            listing.names.insert(std::move(name));
        }
        // Asked once hidden is complete: the views point into its strings, and the answers come
        // back in its order.
        listing.hiddenFiles = platform_.IdentifyFiles(PathViews(listing.hidden));
        return listing;
    }

    Platform& platform_;
    std::unordered_map<std::string, Listing> listings_;
};

// The folders of the journal's moves, in the order they first come.
std::vector<std::string> FoldersOf(const JournalContent& content) {
    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (const JournalMove& move : content.moves) {
        std::string folder = FolderOf(move.from);
        if (seen.insert(folder).second) folders.push_back(std::move(folder));
    }
    return folders;
}

// "folder", and how many others.
std::string WhereText(const std::vector<std::string>& folders) {
    // Needs at least one folder, so the journal must have at least one move. Three folders give
    // the first one's path and "and 2 other folders".
    std::string where = "\"" + ShownAsWritten(folders.front()) + "\"";
    const std::size_t others = folders.size() - 1;
    if (others == 1) where += " and 1 other folder";
    if (others > 1) where += " and " + std::to_string(others) + " other folders";
    return where;
}

// path's name with a mark before its extension, its stem cut short, a character at a time, as far
// as the file system's longest name needs.
std::string RecoveredName(const std::string& path, int attempt) {
    const std::string extension = ExtractFileExt(path);
    const std::string folder = FolderOf(path);
    std::string stem =
        std::string(FileNamePart(path)).substr(0, FileNamePart(path).size() - extension.size());
    std::string mark = " (recovered";
    if (attempt > 1) mark += " " + std::to_string(attempt);
    mark += ")" + extension;
    while (!stem.empty() && NameTooLong(stem + mark)) {
        std::size_t cut = stem.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return folder + kPathSeparator + stem + mark;
}

// Gives a file left under a temporary name a real name: the other choice's name, or a name of its
// own beside it. Returns where it is then.
std::string TakeRealName(const JournalMove& move, const std::string& hidden,
                         const std::string& otherName, const std::string& ownName,
                         Platform& platform) {
    // Only a name that is already taken leads to the next attempt. Another error ends the search
    // at once, and the file is then reported at hidden, where it still is.
    std::error_code error = platform.RenameFile(hidden, otherName, move.file);
    if (!error) return otherName;
    for (int attempt = 1; attempt <= kRecoveredNameAttempts && error == std::errc::file_exists;
         ++attempt) {
        const std::string beside = RecoveredName(ownName, attempt);
        error = platform.RenameFile(hidden, beside, move.file);
        if (!error) return beside;
    }
    return hidden;
}

// "1 under its old name", "2 under their old names".
std::string UnderNames(std::size_t count, std::string_view names) {
    return std::to_string(count) + (count == 1 ? " under its " : " under their ") +
           std::string(names) + (count == 1 ? "" : "s");
}

// Where the files a journal still names are now, and the files under our temporary names in their
// folders, which only a look at the folder shows: the journal may have lost their moves.
std::string FilesStateText(const JournalContent& content, Platform& platform) {
    if (content.moves.empty()) return {};
    const JournalSurvey survey = LocateFiles(content, platform);
    std::size_t old = 0;
    std::size_t renamed = 0;
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        const std::optional<std::string>& place = survey.places[i];
        if (!place) continue;
        if (*place == content.moves[i].from) {
            ++old;
        } else if (*place == content.moves[i].to) {
            ++renamed;
        } else {
            ++hidden;
        }
    }
    const std::size_t gone = content.moves.size() - old - renamed - hidden;
    std::vector<std::string> parts;
    if (old > 0) parts.push_back(UnderNames(old, "old name"));
    if (renamed > 0) parts.push_back(UnderNames(renamed, "new name"));
    if (hidden > 0) parts.push_back(std::to_string(hidden) + " under a temporary name");
    if (gone > 0) parts.push_back(std::to_string(gone) + " not found");
    std::string text = "Of the " + std::to_string(content.moves.size()) +
                       (content.moves.size() == 1 ? " file it names, " : " files it names, ");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    text += ".";
    std::vector<std::string> temporaries;
    for (const std::string& folder : FoldersOf(content)) {
        for (const std::string& name : FolderNames(folder)) {
            if (name.starts_with(kTemporaryPrefix))
                temporaries.push_back(folder + kPathSeparator + name);
        }
    }
    if (!temporaries.empty()) {
        text += kAlertLineBreak;
        text += "These files are hidden under temporary names; give each its name back by hand:";
        AppendListed(text, temporaries.size(), [&](std::size_t i) { return temporaries[i]; });
    }
    return text;
}

Alert SetAsideAlert(const SetAside& aside, Platform& platform) {
    std::string text;
    switch (aside.fault) {
        case JournalFault::Newer:
            text = "The journal of an unfinished batch was written by a newer version of Morvane.";
            break;
        case JournalFault::Cut:
            text =
                "The journal of an unfinished batch was cut short and cannot be trusted: the "
                "batch may have stopped before its first rename, or the disk lost part of the "
                "journal.";
            break;
        case JournalFault::Unchangeable:
            text = "The journal of an unfinished batch cannot be changed in \"" +
                   ShownAsWritten(FolderOf(aside.path)) + "\" (" + aside.error.message() +
                   "), so the batch can be neither put back nor finished now.";
            break;
        case JournalFault::Damaged:
        case JournalFault::None:
            text = "The journal of an unfinished batch is damaged and cannot be trusted.";
            break;
    }
    if (aside.fault == JournalFault::Unchangeable) {
        text += " No file was touched. Make that folder writable and start Morvane again.";
    } else {
        text += " No file was touched; it is kept as \"" + ShownAsWritten(aside.path) + "\".";
    }
    if (const std::string state = FilesStateText(aside.content, platform); !state.empty()) {
        text += kAlertLineBreak;
        text += state;
    }
    return {AlertKind::Error, std::move(text), 166, 70};
}

// Said after a recovery whose journal stays: the next start offers the batch again.
std::string JournalKeptText(const std::string& path, std::error_code error) {
    return "Its journal could not be removed (" + error.message() +
           "), so the next start offers this batch again: remove \"" + ShownAsWritten(path) +
           "\" to prevent that.";
}

}  // namespace

namespace {

// Where a file of the journal may be, as the disk shows it.
struct Candidates {
    bool atFrom = false;
    bool atTo = false;
    std::optional<std::string> aside;  // its temporary name, or another in its folder
};

// Whether move's two names are one entry's where names fold: a case-only move.
bool OneEntry(const JournalMove& move) {
    return PathKey(move.from, NameCase::Folded) == PathKey(move.to, NameCase::Folded);
}

// The places of the files where the plan ran up to move done: the moves before it renamed, or
// aside where they step aside; the rest not yet. Nothing where some file the disk shows is not
// where that run leaves it, or two files would share one place. A file found nowhere is gone either
// way.
std::optional<std::vector<std::optional<std::string>>> PlacesAfter(
    const JournalContent& content, const std::vector<Candidates>& candidates, std::size_t done) {
    std::vector<std::optional<std::string>> places(content.moves.size());
    std::unordered_set<std::string_view> taken;
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        const JournalMove& move = content.moves[i];
        const Candidates& found = candidates[i];
        if (!found.atFrom && !found.atTo && !found.aside) continue;
        if (i < done && found.atTo) {
            places[i] = move.to;
        } else if (i < done && found.aside && !move.temporary.empty()) {
            places[i] = found.aside;
        } else if (i >= done && found.atFrom) {
            places[i] = move.from;
        } else {
            return std::nullopt;
        }
        if (!taken.insert(*places[i]).second) return std::nullopt;
    }
    return places;
}

// The place of each file judged alone, where no run of the plan fits what the disk shows: a file
// or a batch that failed half-way before the crash, or another program since.
std::vector<std::optional<std::string>> PlacesAlone(const JournalContent& content,
                                                    const std::vector<Candidates>& candidates) {
    std::vector<std::optional<std::string>> places(content.moves.size());
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        const Candidates& found = candidates[i];
        if (found.atTo) {
            places[i] = content.moves[i].to;
        } else if (found.atFrom) {
            places[i] = content.moves[i].from;
        } else {
            places[i] = found.aside;
        }
    }
    return places;
}

// Moves done fitting the disk lie in one span: fewer done fails where a renamed file is found
// only at its target, more where a file waiting is found only at its old name. Within the span the
// longest run is taken whose places do not clash.
std::vector<std::optional<std::string>> PlacesOfFiles(const JournalContent& content,
                                                      const std::vector<Candidates>& candidates) {
    const std::size_t count = content.moves.size();
    // The most moves done that the files before each point allow, and the fewest the files after.
    std::size_t most = 0;
    while (most < count) {
        const Candidates& found = candidates[most];
        const bool renamed = found.atTo || (found.aside && !content.moves[most].temporary.empty());
        if (!renamed && (found.atFrom || found.aside)) break;
        ++most;
    }
    std::size_t fewest = count;
    while (fewest > 0) {
        const Candidates& found = candidates[fewest - 1];
        if (!found.atFrom && (found.atTo || found.aside)) break;
        --fewest;
    }
    // Only files that look alike, in both places, widen the span; a few tries settle it.
    constexpr std::size_t kRunsTried = 64;
    for (std::size_t done = most + 1, tried = 0; done-- > fewest && tried < kRunsTried; ++tried) {
        if (auto places = PlacesAfter(content, candidates, done)) return std::move(*places);
    }
    return PlacesAlone(content, candidates);
}

// Whether the entry at path is a name the batch reserved for a move and left: a file or folder
// as empty as a reservation is, made after the plan was written, on a file system where renames
// go through reservations. File systems keep whole seconds, FAT two: its time may lie before the
// plan's by that much.
bool LeftReservation(const std::string& path, const JournalContent& content) {
#ifdef _WIN32
    (void)path;
    (void)content;
    return false;
#else
    constexpr std::int64_t kCoarsestTime = 2'000'000'000;
    if (content.planned == 0 || path.empty() || !MayReserveTarget(path)) return false;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return false;
    const std::int64_t modified =
        std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    if (modified < content.planned - kCoarsestTime) return false;
    if (S_ISREG(status.st_mode)) return status.st_size == 0;
    return S_ISDIR(status.st_mode) && FolderNames(path).empty();
#endif
}

// Whether the file found at path, a place a rename over a reservation may have taken file to, is
// file itself but for the time of that rename, which a file system has stamped on it: the same
// kind and size, a time after the plan's, and the same first bytes where they are known.
bool StampedAt(const JournalContent& content, const std::string& path,
               const std::optional<FileIdentity>& found, const FileIdentity& file) {
#ifdef _WIN32
    // Windows renames without reservations.
    (void)content;
    (void)path;
    (void)found;
    (void)file;
    return false;
#else
    constexpr std::int64_t kCoarsestTime = 2'000'000'000;
    if (path.empty() || !found || !found->looks || !file.looks || file.kind != FileKind::File ||
        found->kind != FileKind::File || !MayReserveTarget(path))
        return false;
    if (found->looks->size != file.looks->size || found->looks->size == 0 ||
        found->looks->modified < content.planned - kCoarsestTime)
        return false;
    return file.looks->content == 0 || ContentDigest(path, FileKind::File) == file.looks->content;
#endif
}

// The one move whose file is found nowhere else but stamped at its target or temporary name; a
// kill stops one rename. Nothing where none, or more than one, is.
std::optional<std::size_t> StampedMove(const JournalContent& content,
                                       const std::vector<Candidates>& candidates,
                                       const Identities& found) {
    std::optional<std::size_t> stamped;
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        const Candidates& where = candidates[i];
        if (where.atFrom || where.atTo || where.aside) continue;
        const JournalMove& move = content.moves[i];
        if (!StampedAt(content, move.to, found[3 * i + 1], move.file) &&
            !StampedAt(content, move.temporary, found[3 * i + 2], move.file))
            continue;
        if (stamped) return std::nullopt;
        stamped = i;
    }
    return stamped;
}

// Gives the file at path the time it had when the plan was written.
void GiveTimeBack(const std::string& path, const FileIdentity& file) {
#ifdef _WIN32
    (void)path;
    (void)file;
#else
    // Its access time is not known: it takes the same, as fusefat sets neither time alone.
    const std::int64_t modified = file.looks->modified;
    const timespec time{static_cast<time_t>(modified / 1'000'000'000),
                        static_cast<long>(modified % 1'000'000'000)};
    const timespec times[2] = {time, time};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
#endif
}

}  // namespace

JournalSurvey LocateFiles(const JournalContent& content, Platform& platform) {
    // The three places each file may have, asked about at once.
    std::vector<std::string> places;
    places.reserve(3 * content.moves.size());
    for (const JournalMove& move : content.moves) {
        places.push_back(move.from);
        places.push_back(move.to);
        places.push_back(move.temporary);
    }
    const Identities found = platform.IdentifyFiles(PathViews(places));
    FolderListings listings(platform);
    std::vector<Candidates> candidates(content.moves.size());
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        const JournalMove& move = content.moves[i];
        Candidates& where = candidates[i];
        where.atFrom = StillTheFileAt(move.file, found[3 * i], move.from);
        where.atTo = StillTheFileAt(move.file, found[3 * i + 1], move.to);
        if (where.atFrom && where.atTo && OneEntry(move)) {
            // A file system that ignores case: the listing tells which spelling the file has.
            const bool renamed = listings.Lists(FolderOf(move.to), FileNamePart(move.to));
            where.atFrom = !renamed;
            where.atTo = renamed;
        }
        if (!move.temporary.empty() &&
            StillTheFileAt(move.file, found[3 * i + 2], move.temporary)) {
            where.aside = move.temporary;
        } else if (!where.atFrom && !where.atTo) {
            where.aside = listings.HiddenAs(FolderOf(move.from), move.file);
        }
    }
    JournalSurvey survey;
    survey.stamped = StampedMove(content, candidates, found);
    if (survey.stamped) {
        // Where it was renamed to: its target, or its temporary name for a ring.
        const std::size_t i = *survey.stamped;
        if (StampedAt(content, content.moves[i].to, found[3 * i + 1], content.moves[i].file)) {
            candidates[i].atTo = true;
        } else {
            candidates[i].aside = content.moves[i].temporary;
        }
    }
    survey.places = PlacesOfFiles(content, candidates);
    std::unordered_set<std::string_view> held;
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        if (survey.places[i] == content.moves[i].to) ++survey.renamed;
        if (survey.places[i]) held.insert(*survey.places[i]);
    }
    // A target or temporary name that holds no file of the journal may hold a reservation left.
    for (std::size_t at = 0; at < places.size(); ++at) {
        const bool oldPath = at % 3 == 0;
        if (oldPath || !found[at] || held.contains(places[at]) ||
            !LeftReservation(places[at], content))
            continue;
        held.insert(places[at]);
        survey.reservations.push_back(places[at]);
    }
    return survey;
}

Question RecoveryQuestion(const JournalContent& content, const JournalSurvey& survey) {
    const bool undo = content.kind == JournalKind::Undo;
    std::string text = undo ? "Undoing a rename in " : "Renaming files in ";
    text += WhereText(FoldersOf(content));
    text += " stopped before it was finished: " + std::to_string(survey.renamed) + " of " +
            std::to_string(content.moves.size()) +
            (undo ? " files were renamed back." : " files were renamed.");
    text += kAlertLineBreak;
    text +=
        "Put Back gives them the names they had before; Finish Batch renames the rest; Not Now "
        "touches nothing until the next start.";
    // The buttons stand in the order of RecoveryChoice, because RecoverAtStart casts the index of
    // the answer straight to it.
    return {"Unfinished Batch",
            std::move(text),
            {"Put Back", "Finish Batch", "Not Now"},
            static_cast<std::size_t>(RecoveryChoice::PutBack),
            static_cast<std::size_t>(RecoveryChoice::NotNow)};
}

std::optional<RenameRecord> Recover(LeftJournal& journal, const JournalSurvey& survey,
                                    RecoveryChoice choice, Platform& platform, JournalStore& store,
                                    const RecoveryDialogue& dialogue, NameCase mode) {
    const JournalContent& content = journal.content;
    const bool putBack = choice == RecoveryChoice::PutBack;
    const auto destination = [putBack](const JournalMove& move) -> const std::string& {
        return putBack ? move.from : move.to;
    };
    const auto otherName = [putBack](const JournalMove& move) -> const std::string& {
        return putBack ? move.to : move.from;
    };
    const ReturnTexts texts = putBack ? ReturnTexts{} : kTowardNewNames;

    const std::size_t count = content.moves.size();
    std::vector<std::optional<std::string>> places = survey.places;
    std::vector<std::string> reasons(count);
    RenameRecord moves;  // each file from where it is to where it goes
    std::vector<std::size_t> moveOf;
    for (std::size_t i = 0; i < count; ++i) {
        const JournalMove& move = content.moves[i];
        if (!places[i]) {
            reasons[i] = texts.gone;
        } else if (*places[i] != destination(move)) {
            moves.push_back({destination(move), *places[i], move.file});
            moveOf.push_back(i);
        }
    }
    // Every right is asked for before anything is touched; refused, the journal stays to be
    // offered again.
    if (const auto refused = MissingRightToReturn(moves, mode)) {
        dialogue.report(MissingRightAlert(refused->path, refused->fault, RightNeededBy::Recovery));
        return RenameRecord{};
    }
    // What the batch reserved and left goes first: it holds names the files go to.
    for (const std::string& reserved : survey.reservations) RemoveEntry(reserved);
    if (survey.stamped && survey.places[*survey.stamped])
        GiveTimeBack(*survey.places[*survey.stamped], content.moves[*survey.stamped].file);
    FileList unlisted;
    const ReturnOutcome outcome = ReturnFiles(unlisted, moves, platform, mode, nullptr, texts);
    if (!outcome.finished) return std::nullopt;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        places[moveOf[k]] = outcome.whereNow[k].newPath;
        reasons[moveOf[k]] = outcome.reasons[k];
    }
    for (std::size_t i = 0; i < count; ++i) {
        const JournalMove& move = content.moves[i];
        if (!places[i] || *places[i] == move.from || *places[i] == move.to) continue;
        places[i] = TakeRealName(move, *places[i], otherName(move), destination(move), platform);
        reasons[i] = "It could not take its name and is now named \"" +
                     ExtractFileName(*places[i]) + "\": " + reasons[i];
    }
    store.FlushFolders(moves);

    RenameRecord undo;
    std::vector<Failure> failures;
    for (std::size_t i = 0; i < count; ++i) {
        const JournalMove& move = content.moves[i];
        if (places[i] == destination(move)) {
            undo.push_back({otherName(move), destination(move), move.file});
        }
        if (!reasons[i].empty()) failures.push_back({ExtractFileName(move.from), reasons[i]});
    }
    const std::error_code unrecorded =
        undo.empty() ? std::error_code() : store.ReplaceLastBatch(undo);
    KeepInHistory(store.Folder(), putBack ? JournalKind::Undo : JournalKind::Batch, undo);
    const std::string path = journal.path;
    Alert alert = BatchOutcomeAlert(count, failures);
    if (unrecorded) alert = UnrecordedBatchAlert(alert, store.Folder(), unrecorded);
    if (const std::error_code kept = store.Remove(journal)) {
        alert = WithAddedSentence(alert, JournalKeptText(path, kept));
    }
    dialogue.report(alert);
    return undo;
}

RenameRecord RecoverAtStart(JournalStore& store, Platform& platform,
                            const RecoveryDialogue& dialogue, NameCase mode) {
    std::vector<SetAside> setAside;
    std::vector<LeftJournal> left = store.TakeLeftJournals(setAside);
    std::optional<RenameRecord> last = store.TakeLastBatch(setAside);
    for (const SetAside& aside : setAside) {
        dialogue.report(SetAsideAlert(aside, platform));
    }
    for (LeftJournal& journal : left) {
        // Where each file is, asked before the question, takes a while for many.
        platform.CheckProgress(0, 1);
        const JournalSurvey survey = LocateFiles(journal.content, platform);
        platform.CheckProgress(1, 1);
        const auto choice =
            static_cast<RecoveryChoice>(dialogue.ask(RecoveryQuestion(journal.content, survey)));
        // Left alone, the journal's lock goes with it and it is offered again next time.
        if (choice == RecoveryChoice::NotNow) continue;
        std::optional<RenameRecord> undo =
            Recover(journal, survey, choice, platform, store, dialogue, mode);
        // Stopped by a signal: the journal stays for the next start.
        if (!undo) break;
        if (!undo->empty()) last = std::move(undo);
    }
    return std::move(last).value_or(RenameRecord{});
}

}  // namespace morvane
