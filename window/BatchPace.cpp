#include "window/BatchPace.h"

namespace morvane {
namespace {

// A repaint per screen frame is all the eye can follow during a batch.
constexpr std::int64_t kFrameIntervalMs = 16;
// A batch done sooner than this shows no progress text.
constexpr std::int64_t kProgressTextAfterMs = 500;

}  // namespace

BatchPace::Step BatchPace::Report(std::size_t done, std::size_t total, std::int64_t nowMs) {
    if (done == 0) {
        batchStart_ = nowMs;
        lastRepaint_.reset();
    }
    const bool frameDue = !lastRepaint_ || nowMs - *lastRepaint_ >= kFrameIntervalMs;
    if (!frameDue && done != total) return {};
    lastRepaint_ = nowMs;
    if (done == total) return {true, std::string()};
    if (nowMs - batchStart_ >= kProgressTextAfterMs) {
        return {true, "Renaming " + std::to_string(done) + " of " + std::to_string(total) + "..."};
    }
    return {true, std::nullopt};
}

}  // namespace morvane
