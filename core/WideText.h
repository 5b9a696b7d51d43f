#pragma once
// UTF-8 texts to and from the UTF-16 that the Windows API takes.
//
// A Windows name is any sequence of UTF-16 units, an unpaired surrogate among them. Such a unit
// travels as its own three-byte form (as WTF-8 does), so every name survives the trip to UTF-8 and
// back unchanged and can still be renamed. A surrogate pair always travels as one four-byte
// character, so each name has exactly one spelling.

#ifdef _WIN32

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Nothing when text is not UTF-8 in that sense (a stray byte, an overlong form, a pair spelt as
// two surrogates): a replacement character would name another file.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// The text to show: as WideFromUtf8 gives it, with a replacement character for each byte that is
// not part of a character. Never a name to hand to the system.
std::wstring WideForDisplay(std::string_view text);

}  // namespace morvane

#endif
