/*
 * Turns the time, files and folders of a batch into short English phrases. The larger phrases are
 * composed of the smaller ones: UndoQuestion wraps UndoDescription, which joins
 * FilesAndFoldersText and WhenText. Times pass through LocalTime first, and the caller supplies
 * now, so nothing here reads the clock.
 */
#include "core/HistoryTexts.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "core/BatchReport.h"

namespace morvane {
namespace {

// Indexed by tm_mon, which counts from 0, so January must come first.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm LocalTime(HistoryTime time) {
    // HistoryTime counts microseconds, while to_time_t takes the clock's own ticks, whose length
    // differs between platforms; the cast bridges the two.
    const std::time_t seconds =
        HistoryClock::to_time_t(std::chrono::time_point_cast<HistoryClock::duration>(time));
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

std::string Clock(const std::tm& local) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

// "" on the day of now, "3 Jan" in its year, else "3 Jan 2026".
std::string DayText(const std::tm& ran, const std::tm& now) {
    // tm_yday restarts each year, so the year must match too: 3 January is day 2 in 2026 and in
    // 2027.
    if (ran.tm_year == now.tm_year && ran.tm_yday == now.tm_yday) return {};
    std::string day = std::to_string(ran.tm_mday) + " " + kMonths[ran.tm_mon];
    if (ran.tm_year != now.tm_year) day += " " + std::to_string(ran.tm_year + 1900);
    return day;
}

// Zero takes the plural: "0 files".
std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string WhenText(HistoryTime ran, HistoryTime now) {
    const std::tm local = LocalTime(ran);
    const std::string day = DayText(local, LocalTime(now));
    return (day.empty() ? "at " : "on " + day + " at ") + Clock(local);
}

std::string ShortWhenText(HistoryTime ran, HistoryTime now) {
    const std::tm local = LocalTime(ran);
    const std::string day = DayText(local, LocalTime(now));
    return (day.empty() ? "" : day + " ") + Clock(local);
}

std::string TimeForFileName(HistoryTime ran) {
    const std::tm local = LocalTime(ran);
    char text[64];
    // Hour and minute are joined by a dash because Windows file names cannot hold a colon. The
    // zero padding makes names sort by time; two batches of the same minute get the same text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

std::string FilesText(std::size_t files) {
    return Plural(files, "file", "files");
}

std::string FoldersText(const BatchSummary& summary) {
    std::string text = summary.firstFolder;
    if (summary.otherFolders > 0)
        text += " and " + Plural(summary.otherFolders, "other folder", "other folders");
    return text;
}

std::string FilesAndFoldersText(const BatchSummary& summary) {
    return FilesText(summary.files) + " in " + FoldersText(summary);
}

BatchRun RunOf(const HistoryEntry& entry) {
    return {entry.ran, entry.content.kind};
}

std::string UndoDescription(const RenameRecord& record, std::optional<BatchRun> run,
                            HistoryTime now) {
    std::string text = FilesAndFoldersText(SummaryOf(record));
    if (!run) return text;
    // Any kind but Undo reads as "renamed".
    return text + (run->kind == JournalKind::Undo ? ", put back " : ", renamed ") +
           WhenText(run->ran, now);
}

Question UndoQuestion(const RenameRecord& record, std::optional<BatchRun> run, HistoryTime now) {
    std::string text =
        "Give back the old names of " + ShownAsWritten(UndoDescription(record, run, now)) + "?";
    // The last two values are UndoChoice cast to positions, so the labels must keep the enum's
    // order: Undo is 0, Cancel is 1.
    return {"Undo Last Rename",
            std::move(text),
            {"Undo", "Cancel"},
            static_cast<std::size_t>(UndoChoice::Undo),
            static_cast<std::size_t>(UndoChoice::Cancel)};
}

}  // namespace morvane
