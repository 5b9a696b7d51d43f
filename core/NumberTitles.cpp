/*
 * Builds the text put before titles and applies it to a list of lines, returning as many lines as
 * it was given, in the same order.
 */
#include "core/NumberTitles.h"

#include <algorithm>

namespace morvane {
namespace {

// A wider number than this is no choice anyone makes, and a long run of zeros only harms.
constexpr std::size_t kWidestNumber = 9;

std::string Padded(std::size_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    // The width is a minimum, capped at kWidestNumber: with width 2, 7 becomes "07" but 123 stays
    // "123", since no digit is ever cut.
    const std::size_t wanted = std::min(width, kWidestNumber);
    if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
    return digits;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::string NumberPrefix(const NumberingChoice& choice, std::size_t number) {
    switch (choice.style) {
        case NumberStyle::Dash:
            return Padded(number, choice.width) + " - ";
        case NumberStyle::Dot:
            return Padded(number, choice.width) + ". ";
        case NumberStyle::Episode:
            return "S" + Padded(choice.season, 2) + "E" + Padded(number, choice.width) + " - ";
    }
    // Reached only when style holds a value outside the enumerators.
    return {};
}

std::vector<std::string> NumberedLines(const std::vector<std::string>& lines,
                                       const NumberingChoice& choice) {
    std::vector<std::string> numbered;
    numbered.reserve(lines.size());
    std::size_t number = choice.start;
    for (const std::string& line : lines) {
        if (IsBlank(line)) {
            numbered.push_back(line);
            continue;
        }
        // The number advances only here, past the blank check: from start 1, "A", "", "B" give "01
        // - A", "", "02 - B".
        numbered.push_back(NumberPrefix(choice, number++) + line);
    }
    return numbered;
}

}  // namespace morvane
