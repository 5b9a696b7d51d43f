#pragma once
// The history entry of the batch that runs now, written while it runs. Its other entries, and
// what reads them: core/BatchHistory.h.

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/JournalFile.h"

namespace morvane {

using HistoryClock = std::chrono::system_clock;
using HistoryTime = std::chrono::time_point<HistoryClock, std::chrono::microseconds>;

// The entry of a batch that runs now, written as the batch runs: its plan at once, in the
// background, and the record that completes it once the batch is complete. It stays under a name
// no reader takes until then, and is removed when the batch ends otherwise.
class HistoryDraft {
public:
    HistoryDraft() = default;
    ~HistoryDraft() { Abandon(); }
    HistoryDraft(const HistoryDraft&) = delete;
    HistoryDraft& operator=(const HistoryDraft&) = delete;

    // Starts writing the plan of a batch that runs now, as the journals in journalFolder hold it.
    void Start(const std::string& journalFolder, std::string plan);
    // Ends the entry with the record that completes its journal and gives it its name, as
    // KeepInHistory does.
    std::error_code Finish(std::string_view completion);
    // Removes what was written.
    void Abandon();

private:
    std::string journalFolder_;
    std::string plan_;
    HistoryTime ran_;
    std::thread writer_;
    // Set by the writer, read once it is joined.
    std::error_code error_;
    std::string folder_;
    std::string writing_;
    std::string name_;
    LockedFile file_;
};

}  // namespace morvane
