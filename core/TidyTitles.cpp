#include "core/TidyTitles.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/BatchChecks.h"
#include "core/CountTexts.h"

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
        if (const Invisible* invisible = byte >= 0xC2 ? InvisibleAt(rest) : nullptr) {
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

// The number of digits at text[at], read as a number.
std::size_t ReadNumber(std::string_view text, std::size_t at, std::uint64_t& number) {
    const std::size_t start = at;
    number = 0;
    while (at < text.size() && IsDigit(text[at]) && at - start < kMostNumberDigits)
        number = number * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    if (at < text.size() && IsDigit(text[at])) return 0;
    return at - start;
}

struct Numbering {
    std::uint64_t number = 0;
    std::size_t titleStart = 0;  // where the title starts after it
};

// An episode's "S01E07", its season aside: where its number ends, or 0.
std::size_t EpisodeNumber(std::string_view line, std::size_t at, std::uint64_t& number) {
    if (at >= line.size() || (line[at] != 'S' && line[at] != 's')) return 0;
    std::uint64_t season = 0;
    const std::size_t seasonDigits = ReadNumber(line, at + 1, season);
    const std::size_t e = at + 1 + seasonDigits;
    if (seasonDigits == 0 || e >= line.size() || (line[e] != 'E' && line[e] != 'e')) return 0;
    const std::size_t episodeDigits = ReadNumber(line, e + 1, number);
    return episodeDigits == 0 ? 0 : e + 1 + episodeDigits;
}

// The numbering a line starts with: a number, then a separator or at least a space, then the
// title. A number the title goes on from ("3D", "1.5 Hours", "1:30") is none.
std::optional<Numbering> NumberingOf(std::string_view line) {
    const std::size_t start = SkipSpaces(line, 0);
    std::uint64_t number = 0;
    std::size_t afterNumber = EpisodeNumber(line, start, number);
    if (afterNumber == 0) {
        const std::size_t digits = ReadNumber(line, start, number);
        if (digits == 0) return std::nullopt;
        afterNumber = start + digits;
    }
    std::size_t at = SkipSpaces(line, afterNumber);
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

// The dashes and the colon that may stand between a title and its duration.
constexpr std::string_view kDurationSeparators[] = {"-", ":", "\xE2\x80\x93", "\xE2\x80\x94"};

// Where the duration a line ends with starts, with the spaces and the separator before it;
// nothing when the line ends otherwise or the duration is all it holds. A bare duration stands
// after a space.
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
    std::string_view kept = body.substr(0, start);
    const auto dropSpaces = [&kept] {
        const std::size_t end = kept.find_last_not_of(' ');
        kept = kept.substr(0, end == std::string_view::npos ? 0 : end + 1);
    };
    dropSpaces();
    for (const std::string_view separator : kDurationSeparators) {
        if (kept.ends_with(separator) && kept.size() > separator.size()) {
            kept.remove_suffix(separator.size());
            dropSpaces();
            break;
        }
    }
    if (kept.empty()) return std::nullopt;
    return kept.size();
}

bool IsMost(std::size_t part, std::size_t whole) {
    return part * 2 > whole;
}

// The numbering of each line, where the range's lines are numbered: most non-empty lines carry
// one and most of them count up by one from the one before.
std::vector<std::optional<Numbering>> ListNumbering(const std::vector<std::string_view>& lines) {
    std::vector<std::optional<Numbering>> numbering(lines.size());
    std::size_t filled = 0;
    std::size_t numbered = 0;
    std::size_t countingUp = 0;
    const Numbering* previous = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        ++filled;
        numbering[i] = NumberingOf(lines[i]);
        if (!numbering[i]) continue;
        ++numbered;
        if (previous && numbering[i]->number == previous->number + 1) ++countingUp;
        previous = &*numbering[i];
    }
    if (numbered < 2 || !IsMost(numbered, filled) || countingUp * 2 < numbered - 1) return {};
    return numbering;
}

// The lines above the first line that carries what most of the list carries, and below the
// last: a header or a footer.
template <typename Carries>
void MarkOutsiders(const std::vector<std::string>& lines, const Carries& carries,
                   std::vector<std::size_t>& headersAndFooters) {
    std::size_t top = 0;
    while (top < lines.size() && !carries(top)) ++top;
    std::size_t bottom = lines.size();
    while (bottom > top && !carries(bottom - 1)) --bottom;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if ((i < top || i >= bottom) && !IsBlank(lines[i]) &&
            std::find(headersAndFooters.begin(), headersAndFooters.end(), i) ==
                headersAndFooters.end())
            headersAndFooters.push_back(i);
    }
}

// Takes the numbering off a numbered list. Where what follows it would be a numbered list once
// more ("1 2 Become 1"), neither number is plainly the list's own, and both stay.
bool StripNumbering(std::vector<std::string>& lines, std::vector<std::size_t>& headersAndFooters) {
    std::vector<std::string_view> views(lines.begin(), lines.end());
    const std::vector<std::optional<Numbering>> numbering = ListNumbering(views);
    if (numbering.empty()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (numbering[i]) views[i].remove_prefix(numbering[i]->titleStart);
    }
    if (!ListNumbering(views).empty()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (numbering[i]) lines[i].erase(0, numbering[i]->titleStart);
    }
    MarkOutsiders(
        lines, [&numbering](std::size_t i) { return numbering[i].has_value(); }, headersAndFooters);
    return true;
}

bool StripDurations(std::vector<std::string>& lines, std::vector<std::size_t>& headersAndFooters) {
    std::vector<std::optional<std::size_t>> starts(lines.size());
    std::size_t filled = 0;
    std::size_t durations = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        ++filled;
        starts[i] = DurationStart(lines[i]);
        if (starts[i]) ++durations;
    }
    if (durations == 0 || !IsMost(durations, filled)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (starts[i]) lines[i].resize(*starts[i]);
    }
    if (durations > 1)
        MarkOutsiders(
            lines, [&starts](std::size_t i) { return starts[i].has_value(); }, headersAndFooters);
    return true;
}

// The pairs of quotes that may enclose a title, opening and closing.
constexpr std::pair<std::string_view, std::string_view> kQuotePairs[] = {
    {"\"", "\""},
    {"'", "'"},
    {"\xE2\x80\x9C", "\xE2\x80\x9D"},  // “ ”
    {"\xE2\x80\x98", "\xE2\x80\x99"},  // ‘ ’
    {"\xC2\xAB", "\xC2\xBB"},          // « »
    {"\xC2\xBB", "\xC2\xAB"},          // » «
    {"\xE2\x80\x9E", "\xE2\x80\x9C"},  // „ “
    {"\xE2\x80\x9E", "\xE2\x80\x9D"},  // „ ”
};

bool IsSpaceOrBracket(char c) {
    return c == ' ' || c == '(' || c == '[' || c == ')' || c == ']';
}

// Whether the quotes of a pair inside a title open and close in turn. A straight quote opens
// after a space and closes before one; an apostrophe between two letters is none.
bool QuotesBalanced(std::string_view inner, std::string_view open, std::string_view close) {
    int depth = 0;
    for (std::size_t at = 0; at < inner.size(); ++at) {
        const std::string_view rest = inner.substr(at);
        const bool isOpen = rest.starts_with(open);
        const bool isClose = rest.starts_with(close);
        if (!isOpen && !isClose) continue;
        const std::size_t length = isOpen ? open.size() : close.size();
        const bool spaceBefore = at == 0 || IsSpaceOrBracket(inner[at - 1]);
        const bool spaceAfter = at + length >= inner.size() || IsSpaceOrBracket(inner[at + length]);
        at += length - 1;
        if (isOpen && isClose) {  // a straight quote
            if (spaceBefore == spaceAfter) {
                if (!spaceBefore && open == "'") continue;  // it's
                return false;
            }
            depth += spaceBefore ? 1 : -1;
        } else {
            depth += isOpen ? 1 : -1;
        }
        if (depth < 0) return false;
    }
    return depth == 0;
}

// The title inside the quotes that enclose it whole, with the spaces at its ends; the title
// itself where none do. "A" and "B" is no quoted title, nor is 'Don't' one.
std::string_view Unquoted(std::string_view title) {
    for (;;) {
        const std::size_t first = title.find_first_not_of(' ');
        if (first == std::string_view::npos) return title;
        const std::string_view trimmed =
            title.substr(first, title.find_last_not_of(' ') - first + 1);
        bool unquoted = false;
        for (const auto& [open, close] : kQuotePairs) {
            if (trimmed.size() < open.size() + close.size() || !trimmed.starts_with(open) ||
                !trimmed.ends_with(close))
                continue;
            const std::string_view inner =
                trimmed.substr(open.size(), trimmed.size() - open.size() - close.size());
            if (!QuotesBalanced(inner, open, close)) continue;
            title = inner;
            unquoted = true;
            break;
        }
        if (!unquoted) return title;
    }
}

constexpr std::string_view kOpeningQuote = "\xE2\x80\x9C";  // “
constexpr std::string_view kClosingQuote = "\xE2\x80\x9D";  // ”

// The allowed text that stands for a restricted character; nothing for an allowed character.
// A straight double quote opens where it follows a space or a bracket, and closes elsewhere.
std::optional<std::string_view> Replacement(char c, char before) {
    switch (c) {
        case ':':
            return " -";
        case '/':
        case '\\':
        case '|':
            return "-";
        case '"':
            return before == '\0' || before == ' ' || before == '(' || before == '['
                       ? kOpeningQuote
                       : kClosingQuote;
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
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char before = finished.empty() ? '\0' : spaceDue ? ' ' : finished.back();
        if (const std::optional<std::string_view> replacement = Replacement(line[at], before)) {
            for (const char r : *replacement) add(r);
        } else {
            add(line[at]);
        }
    }
    while (!finished.empty() && (finished.back() == '.' || finished.back() == ' '))
        finished.pop_back();
    return finished;
}

// Whether Finished would change the line: most lines of a list need nothing.
bool NeedsFinishing(std::string_view line) {
    if (line.empty()) return false;
    if (line.front() == ' ' || line.back() == ' ' || line.back() == '.') return true;
    return line.find("  ") != std::string_view::npos ||
           line.find_first_of(":/\\|\"<>?*") != std::string_view::npos;
}

// The range's own rules, then each line's, once; whether they changed any line. Each line is
// made of characters that show by then.
bool TidyRound(std::vector<std::string>& lines, std::vector<std::size_t>& headersAndFooters) {
    bool changed = StripNumbering(lines, headersAndFooters);
    changed = StripDurations(lines, headersAndFooters) || changed;
    for (std::string& line : lines) {
        const std::string_view unquoted = Unquoted(line);
        if (unquoted.size() == line.size() && !NeedsFinishing(line)) continue;
        std::string finished = Finished(unquoted);
        if (finished == line) continue;
        line = std::move(finished);
        changed = true;
    }
    return changed;
}

// Rounds until nothing changes: what one takes off ("1. "), may show what the next takes off
// ("\"2. A\""), and a second Tidy must find nothing left to do. Each round after the first only
// takes characters off, so the rounds end.
std::vector<std::string> TidiedRange(const std::vector<std::string>& lines,
                                     std::vector<std::size_t>& headersAndFooters) {
    std::vector<std::string> tidied;
    tidied.reserve(lines.size());
    for (const std::string& line : lines) tidied.push_back(ShownCharacters(line));
    TidyRound(tidied, headersAndFooters);
    std::vector<std::size_t> later;
    while (TidyRound(tidied, later)) {
    }
    return tidied;
}

// One tidying of base: each line tidied, or as in base where that would empty it or make it
// refused by itself.
struct Round {
    std::vector<std::string> lines;
    std::vector<bool> changed;  // from base
    std::vector<HeldLine> held;
    bool Changed() const {
        return std::find(changed.begin(), changed.end(), true) != changed.end();
    }
};

Round TidiedOnce(const std::vector<std::string>& base,
                 std::vector<std::size_t>& headersAndFooters) {
    Round round{TidiedRange(base, headersAndFooters), std::vector<bool>(base.size()), {}};
    for (std::size_t i = 0; i < base.size(); ++i) {
        std::string& line = round.lines[i];
        if (line == base[i]) continue;
        const TitleIssue refusal = OwnTitleIssue(line);
        if (line.empty() ||
            (refusal != TitleIssue::None && OwnTitleIssue(base[i]) == TitleIssue::None)) {
            round.held.push_back({i, line.empty() ? TitleIssue::None : refusal});
            line = base[i];
            continue;
        }
        round.changed[i] = true;
    }
    return round;
}

// The review holds base for the lines from first on. The round's lines are put in it, and those
// that it refuses, or that make a title it accepted refused, go back to base until it refuses no
// title it accepted; the review is left with the round's lines.
void HoldHarmful(Round& round, const std::vector<std::string>& base, std::size_t first,
                 TitleReview& review) {
    const std::size_t titles = review.TitleCount();
    std::vector<bool> accepted(titles);
    for (std::size_t i = 0; i < titles; ++i) accepted[i] = !IsRefusal(review.Issue(i));
    review.ReplaceLines(first, base.size(), round.lines);
    for (;;) {
        bool harmedOther = false;
        std::vector<std::size_t> back;
        for (std::size_t i = 0; i < titles; ++i) {
            if (!accepted[i] || !IsRefusal(review.Issue(i))) continue;
            const bool inRange = i >= first && i - first < base.size();
            if (inRange && round.changed[i - first])
                back.push_back(i - first);
            else
                harmedOther = true;
        }
        // Another title refused now shares its name with a tidied one.
        for (std::size_t i = 0; harmedOther && i < base.size(); ++i) {
            if (round.changed[i] && review.Issue(first + i) == TitleIssue::DuplicateName &&
                std::find(back.begin(), back.end(), i) == back.end())
                back.push_back(i);
        }
        if (back.empty()) return;
        for (const std::size_t i : back) round.held.push_back({i, review.Issue(first + i)});
        for (const std::size_t i : back) {
            round.lines[i] = base[i];
            round.changed[i] = false;
            review.ReplaceLines(first + i, 1, {base[i]});
        }
    }
}

// A line left as it was can change the range's rules for the others, numbering or durations
// no longer on most lines, and the others can change them for it: rounds follow until one
// changes nothing, so that a second Tidy has nothing to do. Each round after the first only
// takes characters off, so they end; the cap only guards against a fault.
constexpr int kMostRounds = 16;

TidiedLines Settled(const std::vector<std::string>& lines, std::size_t first, TitleReview* review) {
    TidiedLines tidied;
    std::vector<std::string> base = lines;
    std::vector<std::optional<TitleIssue>> heldFor(lines.size());
    bool reviewChanged = false;
    for (int i = 0; i < kMostRounds; ++i) {
        std::vector<std::size_t> later;
        Round round = TidiedOnce(base, i == 0 ? tidied.headersAndFooters : later);
        if (review && round.Changed()) {
            HoldHarmful(round, base, first, *review);
            reviewChanged = true;
        }
        for (const HeldLine& held : round.held) heldFor[held.line] = held.issue;
        if (!round.Changed()) break;
        base = std::move(round.lines);
    }
    if (reviewChanged) review->ReplaceLines(first, lines.size(), lines);
    std::sort(tidied.headersAndFooters.begin(), tidied.headersAndFooters.end());
    tidied.changed.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        tidied.changed[i] = base[i] != lines[i];
        if (tidied.changed[i]) ++tidied.changedCount;
        if (heldFor[i]) tidied.held.push_back({i, *heldFor[i], tidied.changed[i]});
    }
    tidied.lines = std::move(base);
    return tidied;
}

// "it would look like it carries an extension": why a tidied line would be refused.
std::string_view HarmOf(TitleIssue issue) {
    switch (issue) {
        case TitleIssue::None:
            return "it would be empty";
        case TitleIssue::RestrictedCharacter:
            return "the system would refuse it as a name";
        case TitleIssue::DeviceName:
            return "it would be a name Windows keeps for a device";
        case TitleIssue::CarriesExtension:
            return "it would look like it carries an extension";
        case TitleIssue::NameTooLong:
            return "its name would be too long";
        case TitleIssue::PathTooLong:
            return "its path would be too long";
        case TitleIssue::DuplicateName:
            return "another title would give the same name";
        case TitleIssue::TakenName:
            return "it would take the name of a file already in its folder";
        default:
            break;
    }
    return "the batch would refuse it";
}

std::string LineNumber(std::size_t line) {
    return std::to_string(line + 1);
}

// "Lines 1 and 14", "Lines 1, 2, 14 and 5 others": editor line numbers, counted from one.
std::string LineList(const std::vector<std::size_t>& lines, std::size_t first) {
    constexpr std::size_t kNamed = 3;
    if (lines.size() == 1) return "Line " + LineNumber(first + lines[0]);
    std::string list = "Lines ";
    const std::size_t named = std::min(lines.size(), kNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) list += i + 1 == named && lines.size() <= kNamed ? " and " : ", ";
        list += LineNumber(first + lines[i]);
    }
    if (lines.size() > kNamed) list += " and " + CountOf(lines.size() - kNamed, "other");
    return list;
}

}  // namespace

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

TidiedLines TidyTitles(const std::vector<std::string>& lines) {
    return Settled(lines, 0, nullptr);
}

TidiedLines TidyTitles(const std::vector<std::string>& lines, std::size_t first,
                       TitleReview& review) {
    return Settled(lines, first, &review);
}

std::string TidyStatus(const TidiedLines& tidied, std::size_t first) {
    std::string status = TidiedStatus(tidied.changedCount, tidied.lines.size());
    if (tidied.held.size() == 1) {
        const HeldLine& held = tidied.held[0];
        status += " Line " + LineNumber(first + held.line) +
                  (held.inPart ? " was tidied only in part: tidied whole, "
                               : " was left as it was: tidied, ") +
                  std::string(HarmOf(held.issue)) + ".";
    } else if (!tidied.held.empty()) {
        const bool inPart = std::any_of(tidied.held.begin(), tidied.held.end(),
                                        [](const HeldLine& held) { return held.inPart; });
        status += " " + std::to_string(tidied.held.size()) +
                  (inPart ? " lines were left as they were or tidied only in part, as tidied "
                            "whole the batch would refuse them; line "
                          : " lines were left as they were, as tidied the batch would refuse "
                            "them; line ") +
                  LineNumber(first + tidied.held[0].line) + ": " +
                  std::string(HarmOf(tidied.held[0].issue)) + ".";
    }
    if (!tidied.headersAndFooters.empty()) {
        status += " " + LineList(tidied.headersAndFooters, first) +
                  (tidied.headersAndFooters.size() == 1 ? " looks" : " look") +
                  " like a header or footer.";
    }
    return status;
}

std::string TidyLine(std::string_view line) {
    std::string tidied = Finished(Unquoted(ShownCharacters(line)));
    for (;;) {
        std::string again = Finished(Unquoted(tidied));
        if (again == tidied) return tidied;
        tidied = std::move(again);
    }
}

bool TidyClears(std::string_view title) {
    const std::string tidied = TidyLine(title);
    return tidied != title && !tidied.empty() && TitleTextFault(tidied) == TitleFault::None;
}

std::vector<std::string_view> InvisibleCharacterNames(std::string_view title) {
    std::vector<std::string_view> names;
    for (const Invisible& invisible : kInvisibles) {
        if (title.find(invisible.bytes) != std::string_view::npos) names.push_back(invisible.name);
    }
    return names;
}

}  // namespace morvane
