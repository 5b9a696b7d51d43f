#include "core/DateOrder.h"

#include <algorithm>

#include "core/NaturalOrder.h"

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#else
#include <sys/stat.h>
#endif

namespace morvane {
namespace {

#ifdef _WIN32

std::optional<std::int64_t> ModificationTime(const std::string& path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!wide || !GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime);
}

#else

// In nanoseconds since the epoch; a link that names nothing by its own time.
std::optional<std::int64_t> ModificationTime(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 && lstat(path.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
           status.st_mtim.tv_nsec;
}

#endif

}  // namespace

std::vector<std::optional<std::int64_t>> ModificationTimes(const std::vector<FileEntry>& entries) {
    std::vector<std::optional<std::int64_t>> times;
    times.reserve(entries.size());
    for (const FileEntry& entry : entries) times.push_back(ModificationTime(entry.path));
    return times;
}

std::vector<std::size_t> DateOrder(const std::vector<FileEntry>& entries,
                                   const std::vector<std::optional<std::int64_t>>& times,
                                   const std::locale& locale) {
    std::vector<std::size_t> order = NaturalOrder(entries, locale);
    // Stable: equal times keep their natural order. An empty optional compares below any time,
    // so the files without one are put last by hand.
    std::stable_sort(order.begin(), order.end(), [&times](std::size_t a, std::size_t b) {
        if (!times[a] || !times[b]) return times[a].has_value() && !times[b].has_value();
        return *times[a] < *times[b];
    });
    return order;
}

}  // namespace morvane
