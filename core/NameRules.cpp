#include "core/NameRules.h"

#include "core/TextRoutines.h"

#ifdef _WIN32
#include "core/WindowsNames.h"
#else
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#endif

namespace morvane {

namespace {

#ifndef _WIN32

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The canonical decomposition, which folding file systems such as ext4's compare by.
icu::UnicodeString Decomposed(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    static const icu::Normalizer2* const nfd = icu::Normalizer2::getNFDInstance(status);
    if (nfd == nullptr) return text;
    icu::UnicodeString decomposed = nfd->normalize(text, status);
    return U_SUCCESS(status) ? decomposed : text;
}

// Valid UTF-8 text as a folding file system may compare it: case folded, between canonical
// decompositions, as ext4 compares in a folding folder. The full folding (ß as ss) is wider than
// the simple one that cards and Windows use.
void AppendFolded(std::string_view text, std::string& key) {
    if (IsAscii(text)) {
        for (const char c : text) {
            key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        return;
    }
    icu::UnicodeString folded = Decomposed(icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size()))));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    Decomposed(folded).toUTF8String(key);
}

// Folds each run of valid UTF-8 in text; bytes that are not valid UTF-8 are kept as they are, so
// that two names told apart by them keep different keys.
std::string FoldedText(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t runStart = 0;
    for (std::int32_t at = 0; at < length;) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c >= 0) continue;
        AppendFolded(text.substr(runStart, start - runStart), key);
        key.append(text.substr(start, at - start));
        runStart = at;
    }
    AppendFolded(text.substr(runStart), key);
    return key;
}

#endif

// The length of text as the system counts it.
std::size_t SystemLength(std::string_view text) {
#ifdef _WIN32
    // One unit per character, two beyond the basic plane (a four-byte UTF-8 lead).
    std::size_t units = 0;
    for (const char byte : text) {
        if (!IsContinuationByte(byte)) ++units;
        if (static_cast<unsigned char>(byte) >= 0xF0) ++units;
    }
    return units;
#else
    return text.size();
#endif
}

}  // namespace

std::string PathKey(std::string_view path, NameCase mode) {
    if (mode == NameCase::Exact) return std::string(path);
#ifdef _WIN32
    return WindowsFoldedPath(path);
#else
    return FoldedText(path);
#endif
}

bool NameTooLong(std::string_view name) {
    return SystemLength(name) > kMaxNameLength;
}

bool PathTooLong(std::string_view path) {
#ifdef _WIN32
    return SystemLength(path) + LongFormExtra(path) >= kMaxPathLength;
#else
    return SystemLength(path) >= kMaxPathLength;
#endif
}

}  // namespace morvane
