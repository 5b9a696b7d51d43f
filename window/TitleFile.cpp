#include "window/TitleFile.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "core/SortKeys.h"
#include "core/Utf8.h"

#ifdef _WIN32
#include <cstdio>

#include "core/FsPath.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace morvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct FileBytes {
    std::optional<std::string> bytes;
    std::error_code failure;  // when not read
};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

#ifdef _WIN32

FileBytes ReadWholeFile(const std::string& path) {
    std::FILE* file = _wfopen(FsPath(path).c_str(), L"rb");
    if (!file) return {std::nullopt, LastError()};
    std::string bytes;
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, read);
    const bool failed = std::ferror(file);
    const std::error_code failure = LastError();
    std::fclose(file);
    if (failed) return {std::nullopt, failure};
    return {std::move(bytes), {}};
}

#else

// Opened without waiting: a named pipe would otherwise hold the window until some program writes
// to it.
FileBytes ReadWholeFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return {std::nullopt, LastError()};
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0 && errno != EAGAIN) {
            const std::error_code failure = LastError();
            ::close(descriptor);
            return {std::nullopt, failure};
        }
        if (read <= 0) break;  // the end, or nothing written to a pipe yet
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
    ::close(descriptor);
    return {std::move(bytes), {}};
}

#endif

std::string Utf8FromLatin1(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        AppendUtf8(text, static_cast<unsigned char>(byte));
    }
    return text;
}

std::string DecodedText(std::string_view bytes) {
    if (!IsUtf8(bytes)) return Utf8FromLatin1(bytes);
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
}

std::string WithLineFeeds(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            lines.push_back(text[at]);
            continue;
        }
        lines.push_back('\n');
        if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
    }
    return lines;
}

}  // namespace

TitleFile ReadTitleFile(const std::string& path) {
    const FileBytes file = ReadWholeFile(path);
    if (!file.bytes)
        return {std::nullopt, "Cannot open file \"" + path + "\". " + file.failure.message()};
    return {TitleFileText(*file.bytes), {}};
}

std::string TitleFileText(std::string_view bytes) {
    return WithLineFeeds(DecodedText(bytes));
}

}  // namespace morvane
