/*
 * Turns one history entry into CSV text and puts it on disk through a temporary file that is
 * renamed over the destination. The text is built whole in memory first, so the writing step knows
 * nothing of rows or fields. Failures travel back as an error code, which a separate function
 * turns into the alert's wording.
 */
#include "core/MovesCsv.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "core/FsPath.h"
#include "core/JournalFile.h"

namespace morvane {

std::string IsoTime(HistoryTime time) {
    using namespace std::chrono;
    // Flooring, not truncating, keeps times before 1970 right: one second before the epoch gives
    // 1969-12-31 and 23:59:59, not a negative clock.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(floor<seconds>(time - day));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        // A quote goes in twice, so a"b comes out as "a""b".
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

std::string MovesCsv(const HistoryEntry& entry) {
    const std::string time = IsoTime(entry.ran);
    std::string csv = "Old path,New path,Time\r\n";
    for (const RenamedFile& file : FilesOf(entry)) {
        csv += CsvField(file.oldPath) + "," + CsvField(file.newPath) + "," + time + "\r\n";
    }
    return csv;
}

std::error_code WriteTextFile(const std::string& path, std::string_view text) {
    static thread_local std::mt19937 random{std::random_device()()};
    std::error_code error;
    LockedFile file;
    std::string writing;
    for (int attempt = 0; attempt < 100; ++attempt) {
        writing = path + ".writing-" + std::to_string(random() % 1000000);
        file = LockedFile::Create(writing, error);
        // Only a taken or locked name is worth another random number. Success or any other error
        // ends the loop, and after 100 clashes the last error is returned.
        if (error != std::errc::file_exists && error != std::errc::resource_unavailable_try_again)
            break;
    }
    if (error) return error;
    error = file.Append(text);
    if (!error) error = file.Flush();
    file.Close();
    // A new file is readable by others as files usually are; the journal's own are private.
    namespace fs = std::filesystem;
    std::error_code unknown;
    // Read before the rename, while the old file is still at path. With none there, the new file
    // gets 0644.
    const fs::file_status old = fs::status(FsPath(path), unknown);
    const fs::perms perms = fs::exists(old) ? old.permissions()
                                            : fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read;
    if (!error) fs::permissions(FsPath(writing), perms, unknown);
    if (!error) error = RenameOver(writing, path);
    // A failed append, flush or rename all end here, so no partial temporary file is left beside
    // path.
    if (error) RemoveFile(writing);
    return error;
}

std::error_code SaveMovesCsv(const HistoryEntry& entry, const std::string& path) {
    return WriteTextFile(path, MovesCsv(entry));
}

Alert SaveFailedAlert(const std::string& path, std::error_code error) {
    return {AlertKind::Error,
            "\"" + ShownAsWritten(path) + "\"" + std::string(kAlertLineBreak) +
                "The renames could not be saved in this file (" + error.message() + ").",
            166, 70};
}

}  // namespace morvane
