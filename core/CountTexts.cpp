/*
 * Words counts for the user, picking singular or plural from the number alone.
 */
#include "core/CountTexts.h"

namespace morvane {
namespace {

// "1 file has no title", "2 titles have no file".
std::string WithoutPartner(std::size_t count, std::string_view noun, std::string_view partner) {
    return CountOf(count, noun) + (count == 1 ? " has no " : " have no ") + std::string(partner);
}

}  // namespace

// Plurals only gain an s, and zero takes one too: "0 files".
std::string CountOf(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string PanelCounts(std::size_t files, std::size_t titles) {
    std::string counts = CountOf(files, "file") + ", " + CountOf(titles, "title");
    // Both tests are strict, so neither subtraction can wrap below zero, and equal counts stop at
    // "3 files, 3 titles".
    if (files > titles) counts += ": " + WithoutPartner(files - titles, "file", "title");
    if (titles > files) counts += ": " + WithoutPartner(titles - files, "title", "file");
    return counts;
}

std::string TidiedStatus(std::size_t changed, std::size_t lines) {
    return "Tidied " + std::to_string(changed) + " of " + CountOf(lines, "title") + ".";
}

}  // namespace morvane
