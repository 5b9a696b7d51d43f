#pragma once
// How a running batch shows how far it has come: a repaint per screen frame at most, and a
// progress text only in a batch long enough for the wait to be noticed.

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

private:
    std::int64_t batchStart_ = 0;
    std::optional<std::int64_t> lastRepaint_;
};

}  // namespace morvane
