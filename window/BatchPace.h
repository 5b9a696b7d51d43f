#pragma once
// How long work on the files shows how far it has come: a repaint per screen frame at most, and a
// progress text only in work long enough for the wait to be noticed. At each repaint the window
// also answers the system, taking no input meanwhile, so that it is never taken for hung.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

class BatchPace {
public:
    struct Step {
        bool repaint = false;               // the window paints what changed now
        std::optional<std::string> status;  // and shows this in its status bar; "" clears it
        bool operator==(const Step&) const = default;
    };

    // The batch reports done of total files at nowMs, a steady clock in milliseconds; done == 0
    // starts a batch, done == total ends it.
    Step Report(std::size_t done, std::size_t total, std::int64_t nowMs);
    // The same for the checks before a batch's first rename, in done of total steps.
    Step Checking(std::size_t done, std::size_t total, std::int64_t nowMs);

private:
    // Paces work that has come done of total, saying so in progress once it has run long.
    Step Pace(std::size_t done, std::size_t total, std::int64_t nowMs, const std::string& progress);

    std::int64_t start_ = 0;
    std::optional<std::int64_t> lastRepaint_;
};

}  // namespace morvane
