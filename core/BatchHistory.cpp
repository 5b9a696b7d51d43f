/*
 * Writes, reads and prunes history entries, each a complete journal in a file whose name carries
 * the time it ran. Bytes go into a file with an extra suffix, are flushed, and then take the
 * entry's name in one rename. A finished journal goes that way in a single call. A draft does it
 * in two halves: a thread writes the plan while the caller carries on, and finishing joins it and
 * appends the completion. Readers and the pruning go by the names in the folder, so order and age
 * are known before a file is opened.
 */
#include "core/BatchHistory.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/NativeRename.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

constexpr std::string_view kHistoryFolderName = "history";
constexpr std::string_view kEntrySuffix = ".journal";
// Added after the full entry name, which makes 48 characters where TimeOfName takes only 40, so a
// file still being written is not listed as an entry.
constexpr std::string_view kWritingSuffix = ".writing";
constexpr int kNameAttempts = 100;
// "20270104T193347.123456Z-" and eight hex digits.
constexpr std::size_t kTimeLength = 23;
constexpr std::size_t kEntryNameLength = kTimeLength + 1 + 8 + kEntrySuffix.size();

// The time an entry ran, in UTC, as its name begins.
std::string TimeInName(HistoryTime ran) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so the time of day left over is not negative even
    // before 1970.
    const sys_days day = floor<days>(ran);
    const year_month_day date(day);
    const hh_mm_ss<microseconds> clock(ran - day);
    char text[64];
    // Zero padding keeps every part at a fixed place, which TimeOfName relies on to read the parts
    // back by position.
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02d.%06lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()));
    return text;
}

// Reads count decimal digits starting at at. The caller must have checked that name reaches that
// far. Signs and spaces are refused, and the longest run asked for here is six digits, so value
// cannot overflow.
std::optional<unsigned> Digits(std::string_view name, std::size_t at, std::size_t count) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return value;
}

// When the entry of this name ran; nothing where the name is not an entry's.
std::optional<HistoryTime> TimeOfName(std::string_view name) {
    using namespace std::chrono;
    // The length is tested first, since the fixed positions read after it exist only in a name of
    // 40 characters. The eight hex digits are not looked at.
    if (name.size() != kEntryNameLength || !name.ends_with(kEntrySuffix) || name[8] != 'T' ||
        name[15] != '.' || name.substr(22, 2) != "Z-")
        return std::nullopt;
    const auto year = Digits(name, 0, 4), month = Digits(name, 4, 2), day = Digits(name, 6, 2);
    const auto hour = Digits(name, 9, 2), minute = Digits(name, 11, 2),
               second = Digits(name, 13, 2), micro = Digits(name, 16, 6);
    if (!year || !month || !day || !hour || !minute || !second || !micro) return std::nullopt;
    const year_month_day date{std::chrono::year(static_cast<int>(*year)),
                              std::chrono::month(*month), std::chrono::day(*day)};
    // Digits alone would let through a date such as 20270230 or an hour of 24, which would
    // otherwise turn into some other valid time.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return HistoryTime(sys_days(date)) + hours(*hour) + minutes(*minute) + seconds(*second) +
           microseconds(*micro);
}

struct NamedEntry {
    std::string name;
    HistoryTime ran;
};

// The entries' names in the history folder, newest first.
std::vector<NamedEntry> EntryNames(const std::string& folder) {
    std::vector<NamedEntry> named;
    for (std::string& name : FolderNames(folder)) {
        if (const auto ran = TimeOfName(name)) named.push_back({std::move(name), *ran});
    }
    // Entries that ran in the same microsecond are ordered by name, so the order does not depend
    // on how the folder was listed.
    std::sort(named.begin(), named.end(), [](const NamedEntry& a, const NamedEntry& b) {
        return a.ran != b.ran ? a.ran > b.ran : a.name > b.name;
    });
    return named;
}

// The random digits keep apart entries with the same time. The generator is one per thread because
// drafts call this from their own writer thread.
std::string FreshEntryName(HistoryTime ran) {
    static thread_local std::mt19937 random{std::random_device()()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = TimeInName(ran) + "-";
    std::uint32_t bits = random();
    for (int i = 0; i < 8; ++i, bits >>= 4) name += kHex[bits & 0xF];
    return name.append(kEntrySuffix);
}

// Creates a file for the entry that ran at ran under a name no reader takes; returns its path and
// the entry's name.
LockedFile CreateUnseen(const std::string& folder, HistoryTime ran, std::string& path,
                        std::string& name, std::error_code& error) {
    LockedFile file;
    // A name already taken or locked by another program gets new random digits. Any other outcome,
    // success included, ends the loop, and after 100 tries the last error stands.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshEntryName(ran);
        path = folder + kPathSeparator + name + std::string(kWritingSuffix);
        file = LockedFile::Create(path, error);
        if (error != std::errc::file_exists && error != std::errc::resource_unavailable_try_again)
            break;
    }
    return file;
}

// The history's folder, made where missing; the journals' folder is private too, should the
// history be the first to make it.
std::error_code MakeHistoryFolder(const std::string& journalFolder, std::string& folder) {
    folder = HistoryFolder(journalFolder);
    if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    // The outer folder comes first, as the history folder is made inside it.
    if (const std::error_code error = MakePrivateFolder(journalFolder)) return error;
    return MakePrivateFolder(folder);
}

// Gives the entry written whole and flushed under writing its name, then prunes the history.
std::error_code Unveil(const std::string& journalFolder, const std::string& folder,
                       const std::string& writing, const std::string& name, HistoryTime ran) {
    // Refuses to replace, so an entry already kept under this name is not lost.
    const std::error_code error = RenameNoReplace(writing, folder + kPathSeparator + name);
    if (error) {
        RemoveFile(writing);
        return error;
    }
    // The entry has its name by now, so neither the flush nor the pruning changes the result.
    // Pruning measures ages from ran, not from the clock.
    FlushFolder(folder);
    PruneHistory(journalFolder, ran);
    return {};
}

}  // namespace

// Cut to microseconds, the precision of the names, so the time read back from a name equals the
// one given.
HistoryTime HistoryNow() {
    return std::chrono::floor<std::chrono::microseconds>(HistoryClock::now());
}

std::string HistoryFolder(const std::string& journalFolder) {
    if (journalFolder.empty()) return {};
    return journalFolder + kPathSeparator + std::string(kHistoryFolderName);
}

std::error_code KeepInHistory(const std::string& journalFolder, std::string_view journal,
                              HistoryTime ran) {
    // Checked before anything touches the disk, so a damaged or unfinished journal leaves no file
    // behind.
    const JournalCheck check = CheckJournal(journal);
    if (check.fault != JournalFault::None || !check.complete)
        return std::make_error_code(std::errc::invalid_argument);
    std::string folder;
    if (const std::error_code error = MakeHistoryFolder(journalFolder, folder)) return error;
    std::string writing;
    std::string name;
    std::error_code error;
    LockedFile file = CreateUnseen(folder, ran, writing, name, error);
    if (error) return error;
    error = file.Append(journal);
    if (!error) error = file.Flush();
    file.Close();
    if (error) {
        RemoveFile(writing);
        return error;
    }
    return Unveil(journalFolder, folder, writing, name, ran);
}

void HistoryDraft::Start(const std::string& journalFolder, std::string plan) {
    // Joins the writer of an earlier draft and removes its file. Assigning to a thread that is
    // still joinable would end the program.
    Abandon();
    journalFolder_ = journalFolder;
    plan_ = std::move(plan);
    ran_ = HistoryNow();
    // From here until the join the members belong to the writer thread, and its result waits in
    // error_. The thread holds this, so the draft must stay where it is until then.
    writer_ = std::thread([this] {
        error_ = MakeHistoryFolder(journalFolder_, folder_);
        if (!error_) file_ = CreateUnseen(folder_, ran_, writing_, name_, error_);
        if (!error_) error_ = file_.Append(plan_);
        if (!error_) error_ = file_.Flush();
    });
}

std::error_code HistoryDraft::Finish(std::string_view completion) {
    // No writer means that nothing was started, or that the draft was already finished or
    // abandoned.
    if (!writer_.joinable()) return std::make_error_code(std::errc::invalid_argument);
    writer_.join();
    std::error_code error = error_;
    if (!error) error = file_.Append(completion);
    if (!error) error = file_.Flush();
    file_.Close();
    plan_ = {};
    if (error) {
        // The path is empty when the folder could not be made, and then there is no file to
        // remove.
        if (!writing_.empty()) RemoveFile(writing_);
        writing_.clear();
        return error;
    }
    // Emptying writing_ hands the file over to Unveil, which removes it itself if the rename
    // fails.
    return Unveil(journalFolder_, folder_, std::exchange(writing_, {}), name_, ran_);
}

void HistoryDraft::Abandon() {
    if (!writer_.joinable()) return;
    writer_.join();
    file_.Close();
    if (!writing_.empty()) RemoveFile(std::exchange(writing_, {}));
    plan_ = {};
}

std::error_code KeepInHistory(const std::string& journalFolder, JournalKind kind,
                              const RenameRecord& moved, HistoryTime ran) {
    std::vector<JournalMove> moves;
    for (const RenamedFile& file : moved) {
        if (file.oldPath != file.newPath)
            moves.push_back({file.oldPath, file.newPath, {}, file.file});
    }
    // The empty completion says that every file is at its new path.
    if (moves.empty()) return {};
    return KeepInHistory(journalFolder, EncodePlan(kind, moves) + EncodeCompletion({}), ran);
}

// Needs after to be at least as long as before. If before took a to b and after has the file at a
// again, the result is b to a.
RenameRecord RunMoved(const RenameRecord& before, const RenameRecord& after) {
    RenameRecord moved;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i].newPath != before[i].newPath)
            moved.push_back({before[i].newPath, after[i].newPath, before[i].file});
    }
    return moved;
}

History ReadHistory(const std::string& journalFolder) {
    const std::string folder = HistoryFolder(journalFolder);
    History history;
    if (folder.empty()) return history;
    for (NamedEntry& named : EntryNames(folder)) {
        HistoryEntry entry{folder + kPathSeparator + named.name, named.ran, {}};
        std::error_code error;
        LockedFile file = LockedFile::OpenExisting(entry.path, error);
        std::string bytes;
        // An entry pruned by another window meanwhile, or one it is reading under its lock.
        if (error || file.ReadAll(bytes)) continue;
        // Closed before PutAside may rename the file. Once set aside, its longer name is no longer
        // an entry's, so later reads and pruning pass it over.
        file.Close();
        DecodedJournal read = DecodeJournal(bytes);
        if (read.fault != JournalFault::None || !read.content.complete) {
            // An entry is written whole before it takes its name: one cut short was damaged since.
            history.setAside.push_back(PutAside(
                entry.path, read.fault == JournalFault::None ? JournalFault::Damaged : read.fault));
            continue;
        }
        entry.content = std::move(read.content);
        history.entries.push_back(std::move(entry));
    }
    return history;
}

void PruneHistory(const std::string& journalFolder, HistoryTime now) {
    const std::string folder = HistoryFolder(journalFolder);
    if (folder.empty()) return;
    const std::vector<NamedEntry> named = EntryNames(folder);
    // The list is newest first, so index 50 is the first entry past the kept number. With 60
    // entries only the oldest 10 are looked at, and of those one 80 days old stays while one 100
    // days old goes.
    for (std::size_t i = kHistoryKeptBatches; i < named.size(); ++i) {
        if (now - named[i].ran > kHistoryKeptAge)
            RemoveFile(folder + kPathSeparator + named[i].name);
    }  // An entry whose writing a crash cut short never took its name; a day on, no one writes it.
    for (const std::string& name : FolderNames(folder)) {
        if (!name.ends_with(kWritingSuffix)) continue;
        const auto ran =
            TimeOfName(std::string_view(name).substr(0, name.size() - kWritingSuffix.size()));
        // A file whose name does not hold an entry's time before the suffix is left alone.
        if (ran && now - *ran > std::chrono::hours(24)) RemoveFile(folder + kPathSeparator + name);
    }
}

RenameRecord FilesOf(const HistoryEntry& entry) {
    return RecordOf(entry.content);
}

const HistoryEntry* EntryOf(const History& history, const RenameRecord& record) {
    // An empty record would match any entry, as all_of holds for an empty range.
    if (record.empty()) return nullptr;
    for (const HistoryEntry& entry : history.entries) {
        const RenameRecord files = FilesOf(entry);
        // The views point into files, which must outlive the map. The pointer returned leads into
        // history.entries and lasts only while that vector is unchanged.
        std::unordered_map<std::string_view, std::string_view> renamed;
        for (const RenamedFile& file : files) renamed.emplace(file.oldPath, file.newPath);
        const auto inEntry = [&](const RenamedFile& file) {
            const auto found = renamed.find(file.oldPath);
            return found != renamed.end() && found->second == file.newPath;
        };
        if (std::all_of(record.begin(), record.end(), inEntry)) return &entry;
    }
    return nullptr;
}

BatchSummary SummaryOf(const RenameRecord& renamed) {
    BatchSummary summary;
    summary.files = renamed.size();
    if (renamed.empty()) return summary;
    summary.firstFolder = ExtractFileName(FolderPart(renamed.front().oldPath));
    summary.firstOldName = ExtractFileName(renamed.front().oldPath);
    summary.firstNewName = ExtractFileName(renamed.front().newPath);
    std::unordered_set<std::string_view> folders;
    for (const RenamedFile& file : renamed) folders.insert(FolderPart(file.oldPath));
    // At least one folder was inserted, so this cannot wrap below zero. Files in /a, /a and /b
    // give 1. Folders are told apart by the spelling of their paths.
    summary.otherFolders = folders.size() - 1;
    return summary;
}

}  // namespace morvane
