#pragma once
// What the About window shows and opens, and the version the main window's caption shows too.

#include <string>

namespace morvane {

// The program's version, as the caption, the About window and --version show it: the project's
// version in CMakeLists.txt.
inline constexpr char kVersionText[] = MORVANE_VERSION;

inline constexpr char kAboutCaption[] = "About";

// The maker's web page, opened from the About window's banner.
inline constexpr char kMakerWebPage[] = "https://morvane.example.org/";
static_assert(sizeof(kMakerWebPage) <= 80, "the shell is handed at most 79 characters");

// The line over the About window's banner.
inline std::string AboutVersionLine() {
    return std::string("Version ") + kVersionText;
}

}  // namespace morvane
