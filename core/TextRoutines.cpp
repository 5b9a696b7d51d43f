#include "core/TextRoutines.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace morvane {
namespace {

constexpr std::string_view kForbiddenFileNameChars = "\"*/:<>?\\|";

bool IsCharBoundary(std::string_view text, std::size_t at) {
    return at == 0 || at >= text.size() || !IsContinuationByte(text[at]);
}

// The byte offset at which character number `index` starts, or text.size() past the last one.
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index) {
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!IsCharBoundary(text, at)) continue;
        if (chars == index) return at;
        ++chars;
    }
    return text.size();
}

// The byte offset of the first or last occurrence of part that starts and ends on character
// boundaries, or npos.
std::size_t FindPart(std::string_view text, std::string_view part, bool lastOccurrence) {
    std::size_t found = std::string_view::npos;
    if (part.empty()) return found;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        if (!IsCharBoundary(text, at) || !IsCharBoundary(text, at + part.size())) continue;
        found = at;
        if (!lastOccurrence) break;
    }
    return found;
}

// The last separator in path. A batch asks this of every path several times: paths on Linux have
// one separator, found by the C library's word-wise search, where find_last_of would ask of each
// byte whether it is any of a list.
std::size_t LastSeparator(std::string_view path, std::string_view separators) {
    if (separators.size() != 1) return path.find_last_of(separators);
#ifdef __GLIBC__
    const void* found = memrchr(path.data(), separators.front(), path.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - path.data())
                 : std::string_view::npos;
#else
    return path.rfind(separators.front());
#endif
}

// Whether each byte is one of the characters no file name may hold.
constexpr std::array<bool, 256> kForbiddenByte = [] {
    std::array<bool, 256> forbidden{};
    for (const char c : kForbiddenFileNameChars) forbidden[static_cast<unsigned char>(c)] = true;
    return forbidden;
}();

}  // namespace

std::string RightText(std::string_view text, std::uint16_t n) {
    std::size_t cut = text.size();
    for (std::size_t chars = 0; cut > 0 && chars < n;) {
        --cut;
        if (IsCharBoundary(text, cut)) ++chars;
    }
    return std::string(text.substr(cut));
}

std::string LeftText(std::string_view text, std::uint16_t n) {
    if (text.size() <= n) return std::string(text);  // no more characters than bytes
    return std::string(text.substr(0, ByteOffsetOfChar(text, n)));
}

std::string TextBeforeLast(std::string_view text, std::string_view part, bool lastOccurrence) {
    const std::size_t found = FindPart(text, part, lastOccurrence);
    return std::string(found == std::string_view::npos ? text : text.substr(0, found));
}

// Separators, dots and the forbidden characters are ASCII, and UTF-8 never uses an ASCII byte
// inside a multibyte character, so plain byte searches find only whole characters.

bool FileNameChars(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return kForbiddenByte[static_cast<unsigned char>(c)];
    });
}

std::string ExtractFileName(std::string_view path, std::string_view separators) {
    return std::string(FileNamePart(path, separators));
}

std::string_view FileNamePart(std::string_view path, std::string_view separators) {
    const std::size_t separator = LastSeparator(path, separators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string ExtractFileExt(std::string_view path, std::string_view separators) {
    const std::size_t dot = path.rfind('.');
    const std::size_t separator = LastSeparator(path, separators);
    const bool dotIsLast =
        dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
    return dotIsLast ? std::string(path.substr(dot)) : std::string();
}

std::string FolderOf(std::string_view path, std::string_view folderSeparators) {
    return std::string(FolderPart(path, folderSeparators));
}

std::string_view FolderPart(std::string_view path, std::string_view folderSeparators) {
    const std::size_t separator = LastSeparator(path, folderSeparators);
    return separator == std::string_view::npos ? path : path.substr(0, separator);
}

}  // namespace morvane
