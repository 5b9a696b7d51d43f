#pragma once
// A batch's moves as CSV, for a record or another tool: a header, then one row a file with its
// old path, its new path and the time the batch ran, fields quoted as RFC 4180 has it.
//
// Paths are written as their bytes: UTF-8 wherever the names are, and a name the file system
// holds in another encoding keeps its own bytes, so each row still names its file exactly.

#include <string>
#include <string_view>
#include <system_error>

#include "core/BatchHistory.h"
#include "core/BatchReport.h"

namespace morvane {

// The time in UTC as ISO 8601: "2027-01-04T14:02:33Z".
std::string IsoTime(HistoryTime time);

// One field: quoted, its quotes doubled, where it holds a comma, a quote, CR or LF.
std::string CsvField(std::string_view text);

// "Old path,New path,Time" and a row for each file the entry renamed, each line ending in CR LF.
std::string MovesCsv(const HistoryEntry& entry);

// Writes text to path, replacing the file there only once the whole text is on the disk; a file
// replaced keeps its permissions.
std::error_code WriteTextFile(const std::string& path, std::string_view text);

// Saves the entry's moves as CSV at path.
std::error_code SaveMovesCsv(const HistoryEntry& entry, const std::string& path);

// What the window says when the CSV could not be saved, placed as the batch's alerts are.
Alert SaveFailedAlert(const std::string& path, std::error_code error);

}  // namespace morvane
