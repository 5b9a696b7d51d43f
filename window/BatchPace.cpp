#include "window/BatchPace.h"

namespace morvane {
namespace {

// A repaint per screen frame is all the eye can follow during a batch.
constexpr std::int64_t kFrameIntervalMs = 16;
// Work done sooner than this shows no progress text.
constexpr std::int64_t kProgressTextAfterMs = 500;

}  // namespace

BatchPace::Step BatchPace::Report(std::size_t done, std::size_t total, std::int64_t nowMs) {
    return Pace(done, total, nowMs,
                "Renaming " + std::to_string(done) + " of " + std::to_string(total) + "...");
}

BatchPace::Step BatchPace::Checking(std::size_t done, std::size_t total, std::int64_t nowMs) {
    return Pace(done, total, nowMs, "Checking the files...");
}

BatchPace::Step BatchPace::Pace(std::size_t done, std::size_t total, std::int64_t nowMs,
                                const std::string& progress) {
    if (done == 0) {
        start_ = nowMs;
        lastRepaint_.reset();
    }
    const bool frameDue = !lastRepaint_ || nowMs - *lastRepaint_ >= kFrameIntervalMs;
    if (!frameDue && done != total) return {};
    lastRepaint_ = nowMs;
    if (done == total) return {true, std::string()};
    if (nowMs - start_ >= kProgressTextAfterMs) return {true, progress};
    return {true, std::nullopt};
}

}  // namespace morvane
