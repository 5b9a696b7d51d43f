#pragma once
// A named locale for tests and benchmarks on machines that have not installed it: compiled with
// localedef into a private folder, which LOCPATH names while the object lives.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace morvane {

class CompiledLocale {
public:
    // name is like "en_US.UTF-8": its source and character map are what localedef reads.
    explicit CompiledLocale(const std::string& name) {
        try {
            locale_ = std::locale(name);
            return;
        } catch (const std::runtime_error&) {
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-locale-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        const std::string::size_type dot = name.find('.');
        const std::string command = "localedef -i " + name.substr(0, dot) + " -f " +
                                    name.substr(dot + 1) + " " + folder_ + "/" + name +
                                    " >/dev/null 2>&1";
        if (dot == std::string::npos || std::system(command.c_str()) != 0) return;
        // The system's own folder stays on the path, for C.UTF-8.
        setenv("LOCPATH", (folder_ + ":/usr/lib/locale").c_str(), 1);
        try {
            locale_ = std::locale(name);
        } catch (const std::runtime_error&) {
        }
    }
    ~CompiledLocale() {
        if (folder_.empty()) return;
        unsetenv("LOCPATH");
        std::filesystem::remove_all(folder_);
    }
    CompiledLocale(const CompiledLocale&) = delete;
    CompiledLocale& operator=(const CompiledLocale&) = delete;

    // Nothing when the locale is neither installed nor could be compiled (its source is in
    // Debian's locales package).
    const std::optional<std::locale>& Locale() const { return locale_; }

private:
    std::string folder_;
    std::optional<std::locale> locale_;
};

}  // namespace morvane
