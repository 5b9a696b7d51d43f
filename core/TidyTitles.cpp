#include "core/TidyTitles.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace morvane {
namespace {

// A character pasted from a web page that shows as a space or not at all.
struct Invisible {
    std::string_view bytes;  // UTF-8
    std::string_view name;
    std::string_view replacement;
};

constexpr Invisible kInvisibles[] = {
    {"\xC2\xA0", "a no-break space", " "},
    {"\xE2\x80\xAF", "a narrow no-break space", " "},
    {"\xE2\x80\x8B", "a zero-width space", ""},
    {"\xE2\x80\x8C", "a zero-width non-joiner", ""},
    {"\xE2\x80\x8D", "a zero-width joiner", ""},
    {"\xE2\x81\xA0", "a word joiner", ""},
    {"\xEF\xBB\xBF", "a zero-width no-break space", ""},
    {"\xC2\xAD", "a soft hyphen", ""},
};

// The separators a numbering may put between its number and the title: dot, parenthesis,
// colon, hyphen, en dash, em dash.
constexpr std::string_view kNumberSeparators[] = {
    ".", ")", ":", "-", "\xE2\x80\x93", "\xE2\x80\x94",
};

// More digits than this make no track number, and would not fit the count.
constexpr std::size_t kMostNumberDigits = 9;

const Invisible* InvisibleAt(std::string_view text) {
    for (const Invisible& invisible : kInvisibles) {
        if (text.starts_with(invisible.bytes)) return &invisible;
    }
    return nullptr;
}

// C1 control characters, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
bool IsC1Control(std::string_view text) {
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
           static_cast<unsigned char>(text[1]) >= 0x80 &&
           static_cast<unsigned char>(text[1]) <= 0x9F;
}

// The line with what does not show made a space or taken out: a tab between two words was a
// space to whoever typed it.
std::string ShownCharacters(std::string_view line) {
    std::string shown;
    shown.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const std::string_view rest = line.substr(at);
        const auto byte = static_cast<unsigned char>(line[at]);
        if (const Invisible* invisible = InvisibleAt(rest)) {
            shown += invisible->replacement;
            at += invisible->bytes.size();
        } else if (IsC1Control(rest)) {
            at += 2;
        } else {
            if (byte == '\t')
                shown += ' ';
            else if (byte >= 0x20 && byte != 0x7F)
                shown += line[at];
            ++at;
        }
    }
    return shown;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

struct Numbering {
    std::uint64_t number = 0;
    std::size_t titleStart = 0;  // where the title starts after it
};

// The numbering a line starts with: a number, then a separator or at least a space, then the
// title. A number the title goes on from ("3D", "1.5 Hours", "1:30") is none.
std::optional<Numbering> NumberingOf(std::string_view line) {
    const std::size_t start = SkipSpaces(line, 0);
    std::size_t at = start;
    std::uint64_t number = 0;
    while (at < line.size() && IsDigit(line[at]) && at - start < kMostNumberDigits)
        number = number * 10 + static_cast<std::uint64_t>(line[at++] - '0');
    if (at == start || (at < line.size() && IsDigit(line[at]))) return std::nullopt;
    const std::size_t afterNumber = at;
    at = SkipSpaces(line, at);
    const std::string_view rest = line.substr(at);
    const auto* separator =
        std::find_if(std::begin(kNumberSeparators), std::end(kNumberSeparators),
                     [rest](std::string_view candidate) { return rest.starts_with(candidate); });
    if (separator != std::end(kNumberSeparators)) {
        at += separator->size();
        if (at < line.size() && IsDigit(line[at])) return std::nullopt;
        at = SkipSpaces(line, at);
    } else if (at == afterNumber) {
        return std::nullopt;
    }
    if (at == line.size()) return std::nullopt;  // nothing would be left of the title
    return Numbering{number, at};
}

bool IsNumberOfDigits(std::string_view text, std::size_t fewest, std::size_t most) {
    return text.size() >= fewest && text.size() <= most &&
           std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsMinutesOrSeconds(std::string_view text) {
    return IsNumberOfDigits(text, 2, 2) && text[0] < '6';
}

// "3:45", "12:05" or "1:02:03".
bool IsDuration(std::string_view text) {
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) return false;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos)
        return IsNumberOfDigits(text.substr(0, first), 1, 3) &&
               IsMinutesOrSeconds(text.substr(first + 1));
    return IsNumberOfDigits(text.substr(0, first), 1, 2) &&
           IsMinutesOrSeconds(text.substr(first + 1, second - first - 1)) &&
           IsMinutesOrSeconds(text.substr(second + 1));
}

// Where the duration a line ends with starts, with the spaces before it; nothing when the line
// ends otherwise or the duration is all it holds. A bare duration stands after a space.
std::optional<std::size_t> DurationStart(std::string_view line) {
    const std::size_t last = line.find_last_not_of(' ');
    if (last == std::string_view::npos) return std::nullopt;
    const std::string_view body = line.substr(0, last + 1);
    std::size_t start = 0;
    if (body.back() == ')' || body.back() == ']') {
        const std::size_t open = body.rfind(body.back() == ')' ? '(' : '[');
        if (open == std::string_view::npos || !IsDuration(body.substr(open + 1, last - open - 1)))
            return std::nullopt;
        start = open;
    } else {
        const std::size_t space = body.rfind(' ');
        if (space == std::string_view::npos || !IsDuration(body.substr(space + 1)))
            return std::nullopt;
        start = space + 1;
    }
    if (start == 0) return std::nullopt;
    const std::size_t kept = body.find_last_not_of(' ', start - 1);
    if (kept == std::string_view::npos) return std::nullopt;
    return kept + 1;
}

void StripNumbering(std::vector<std::string>& lines) {
    std::vector<std::pair<std::size_t, Numbering>> numbered;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        const std::optional<Numbering> numbering = NumberingOf(lines[i]);
        if (!numbering) return;
        if (!numbered.empty() && numbering->number != numbered.back().second.number + 1) return;
        numbered.emplace_back(i, *numbering);
    }
    if (numbered.size() < 2) return;
    for (const auto& [line, numbering] : numbered) lines[line].erase(0, numbering.titleStart);
}

void StripDurations(std::vector<std::string>& lines) {
    std::vector<std::pair<std::size_t, std::size_t>> durations;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        const std::optional<std::size_t> start = DurationStart(lines[i]);
        if (!start) return;
        durations.emplace_back(i, *start);
    }
    for (const auto& [line, start] : durations) lines[line].resize(start);
}

// The allowed text that stands for a restricted character; nothing for an allowed character.
std::optional<std::string_view> Replacement(char c) {
    switch (c) {
        case ':':
            return " -";
        case '/':
        case '\\':
        case '|':
            return "-";
        case '"':
            return "'";
        case '<':
            return "(";
        case '>':
            return ")";
        case '?':
        case '*':
            return "";
        default:
            return std::nullopt;
    }
}

// Restricted characters replaced, runs of spaces made one, and the spaces at either end and the
// dots at the end taken off.
std::string Finished(std::string_view line) {
    std::string finished;
    finished.reserve(line.size());
    bool spaceDue = false;
    const auto add = [&](char c) {
        if (c == ' ') {
            spaceDue = !finished.empty();
            return;
        }
        if (spaceDue) finished += ' ';
        spaceDue = false;
        finished += c;
    };
    for (const char c : line) {
        if (const std::optional<std::string_view> replacement = Replacement(c)) {
            for (const char r : *replacement) add(r);
        } else {
            add(c);
        }
    }
    while (!finished.empty() && (finished.back() == '.' || finished.back() == ' '))
        finished.pop_back();
    return finished;
}

}  // namespace

TidiedLines TidyTitles(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines) shown.push_back(ShownCharacters(line));
    StripNumbering(shown);
    StripDurations(shown);
    TidiedLines tidied;
    tidied.lines.reserve(lines.size());
    tidied.changed.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = Finished(shown[i]);
        const bool changed = line != lines[i];
        tidied.lines.push_back(changed ? std::move(line) : lines[i]);
        tidied.changed.push_back(changed);
        if (changed) ++tidied.changedCount;
    }
    return tidied;
}

std::string TidyLine(std::string_view line) {
    return Finished(ShownCharacters(line));
}

std::vector<std::string_view> InvisibleCharacterNames(std::string_view title) {
    std::vector<std::string_view> names;
    for (const Invisible& invisible : kInvisibles) {
        if (title.find(invisible.bytes) != std::string_view::npos) names.push_back(invisible.name);
    }
    return names;
}

}  // namespace morvane
