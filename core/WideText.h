#pragma once
// UTF-8 texts to and from the UTF-16 that the Windows API takes.

#ifdef _WIN32

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Nothing when text is not valid UTF-8: a replacement character would name another file.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace morvane

#endif
