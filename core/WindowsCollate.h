#pragma once
// The user's sort order on Windows. MinGW's C++ library knows only the "C" locale, so the order
// comes from the system's own string collation (case-sensitive word sort, as lstrcmp gives).

#ifdef _WIN32

#include <locale>
#include <string>

namespace morvane {

class WindowsCollate : public std::collate<char> {
protected:
    int do_compare(const char* low1, const char* high1, const char* low2,
                   const char* high2) const override;
    // The system's sort key: comparing keys as bytes orders texts as the system does.
    std::string do_transform(const char* low, const char* high) const override;
    long do_hash(const char* low, const char* high) const override;
};

// The classic locale with the system's collation.
std::locale WindowsUserLocale();

}  // namespace morvane

#endif
