#pragma once
// Small text and path routines shared by the whole program.
//
// Texts are UTF-8. Character counts are code points and a code point is never split; bytes that
// are not valid UTF-8 are kept as they are (each non-continuation byte starts a character).

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// Separator sets for the path rules: the file-name part follows the last of these characters.
// Windows takes '/' as well as '\' between folders, and a drive's colon ends its prefix.
inline constexpr std::string_view kPosixSeparators = "/";
inline constexpr std::string_view kWindowsSeparators = "\\/:";
// The characters between a folder and what it holds.
inline constexpr std::string_view kPosixFolderSeparators = "/";
inline constexpr std::string_view kWindowsFolderSeparators = "\\/";

#ifdef _WIN32
inline constexpr std::string_view kNativeSeparators = kWindowsSeparators;
inline constexpr std::string_view kNativeFolderSeparators = kWindowsFolderSeparators;
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr std::string_view kNativeSeparators = kPosixSeparators;
inline constexpr std::string_view kNativeFolderSeparators = kPosixFolderSeparators;
inline constexpr char kPathSeparator = '/';
#endif

// A UTF-8 continuation byte (10xxxxxx), which never starts a character.
inline bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The last min(length, n) characters of text.
std::string RightText(std::string_view text, std::uint16_t n);
// The first min(length, n) characters of text.
std::string LeftText(std::string_view text, std::uint16_t n);
// The text before the first or last occurrence of part; the whole text when part does not occur.
std::string TextBeforeLast(std::string_view text, std::string_view part, bool lastOccurrence);
// True when text is non-empty and holds none of  " * / : < > ? \ |
bool FileNameChars(std::string_view text);

// The file-name part of path: everything after its last separator.
std::string ExtractFileName(std::string_view path, std::string_view separators = kNativeSeparators);
// The same part, as a view into path, for callers that only compare or copy it.
std::string_view FileNamePart(std::string_view path,
                              std::string_view separators = kNativeSeparators);
// The extension of path, dot included, or empty when the last '.' or separator is a separator.
std::string ExtractFileExt(std::string_view path, std::string_view separators = kNativeSeparators);
// The folder of path without its trailing separator ("/a/b.txt" gives "/a", "/b.txt" gives "").
std::string FolderOf(std::string_view path,
                     std::string_view folderSeparators = kNativeFolderSeparators);
// The same folder, as a view into path.
std::string_view FolderPart(std::string_view path,
                            std::string_view folderSeparators = kNativeFolderSeparators);

}  // namespace morvane
