/*
 * Checks the steps between a text editor's lines and the titles in them: which lines a command
 * covers, which lines an edit replaced, the one run of lines that differs, and the characters to
 * replace in the editor. The cases sit in tables whose first field names the failing case.
 * LinesEdit links the last two steps: EditOfLines yields one, and ReplacementOf turns one into an
 * offset, a length and a text. Joined and Replaced play the editor, so that step is judged by the
 * whole text it leaves.
 */
#include "window/TitleLinesEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

TEST(TitleLinesEdit, ACommandWorksOnEveryLineTheSelectionTouches) {
    struct Case {
        const char* what;
        TextPlace anchor;
        TextPlace caret;
        LineRange lines;
    };
    // Five lines, the last one empty after a last line break.
    const Case cases[] = {
        {"no selection: every title", {2, 3}, {2, 3}, {0, 4}},
        {"within one line", {1, 2}, {1, 4}, {1, 1}},
        {"from the middle of one line to the middle of another", {1, 5}, {3, 1}, {1, 3}},
        {"the same, selected upwards", {3, 1}, {1, 5}, {1, 3}},
        {"whole lines, ending at the start of the next", {1, 0}, {3, 0}, {1, 2}},
        {"the last title and the empty line after it", {3, 2}, {4, 0}, {3, 1}},
        {"everything", {0, 0}, {4, 0}, {0, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesToWorkOn(c.anchor, c.caret, 5, true), c.lines) << c.what;
    // Without an empty last line all three lines count; a lone empty line leaves none. The
    // parentheses around the expected value keep the macro from splitting its arguments at the
    // comma inside the braces.
    EXPECT_EQ(LinesToWorkOn({0, 0}, {0, 0}, 3, false), (LineRange{0, 3}));
    EXPECT_EQ(LinesToWorkOn({0, 0}, {0, 0}, 1, true), (LineRange{0, 0}));
}

TEST(TitleLinesEdit, TheLinesAnEditReplacedFollowFromTheLinesItPutIn) {
    struct Case {
        const char* what;
        // Both first and last are lines of the text after the edit, last included, and lineCount
        // is its size; reviewedCount is the size before.
        std::size_t first, last, lineCount, reviewedCount;
        LinesReplaced replaced;
    };
    const Case cases[] = {
        {"a line typed in", 2, 2, 5, 5, {2, 1, 1}},
        {"a line break typed", 2, 3, 6, 5, {2, 1, 2}},
        {"two lines joined", 2, 2, 4, 5, {2, 2, 1}},
        {"three lines pasted over one", 1, 3, 7, 5, {1, 1, 3}},
        {"lines cut from the end", 3, 3, 4, 6, {3, 3, 1}},
        {"a line added after the last", 1, 1, 2, 1, {1, 0, 1}},
        {"the last line before the first", 3, 2, 5, 5, {3, 2, 2}},
        {"a first line past the review", 7, 7, 8, 5, {0, 5, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinesReplacedBy(c.first, c.last, c.lineCount, c.reviewedCount), c.replaced)
            << c.what;
    }
}

TEST(TitleLinesEdit, AnEditHoldsOnlyTheLinesThatChange) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(EditOfLines(4, {"a", "b", "c"}, {"a", "B", "c"}), (LinesEdit{5, 1, {"B"}}));
    EXPECT_EQ(EditOfLines(0, {"h", "a", "b", "f"}, {"a", "b"}), (LinesEdit{0, 4, {"a", "b"}}));
    EXPECT_EQ(EditOfLines(0, {"a", "b", "f"}, {"a", "b"}), (LinesEdit{2, 1, {}}));
    EXPECT_EQ(EditOfLines(0, {"a", "b"}, {"a", "b"}), std::nullopt);
    EXPECT_EQ(EditOfLines(0, Lines{}, Lines{}), std::nullopt);
}

// The editor's text after a replacement.
std::wstring Replaced(std::wstring text, const Replacement& replacement) {
    return text.replace(replacement.at, replacement.length, replacement.text);
}

// Breaks stand between lines, none after the last. Taking the last line away must therefore take
// the break before it too, and a line put at the end needs one in front.
std::wstring Joined(const std::vector<std::wstring>& lines, std::wstring_view lineBreak) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += lineBreak;
        text += lines[i];
    }
    return text;
}

TEST(TitleLinesEdit, TheReplacementMakesTheEditorsTextTheEditedLines) {
    struct Case {
        const char* what;
        LinesEdit edit;
        std::vector<std::wstring> after;
    };
    const std::vector<std::wstring> before = {L"No.\tTitle", L"1\tPilot", L"2\tCaf\u00e9",
                                              L"Total"};
    const Case cases[] = {
        {"a line in the middle",
         {1, 1, {"Pilot"}},
         {L"No.\tTitle", L"Pilot", L"2\tCaf\u00e9", L"Total"}},
        {"every line", {0, 4, {"Pilot", "Caf\xC3\xA9"}}, {L"Pilot", L"Caf\u00e9"}},
        {"the first line away", {0, 1, {}}, {L"1\tPilot", L"2\tCaf\u00e9", L"Total"}},
        {"the last line away", {3, 1, {}}, {L"No.\tTitle", L"1\tPilot", L"2\tCaf\u00e9"}},
        {"two lines in the middle away", {1, 2, {}}, {L"No.\tTitle", L"Total"}},
        {"a line put in",
         {1, 0, {"new"}},
         {L"No.\tTitle", L"new", L"1\tPilot", L"2\tCaf\u00e9", L"Total"}},
        {"a line put at the end",
         {4, 0, {"new"}},
         {L"No.\tTitle", L"1\tPilot", L"2\tCaf\u00e9", L"Total", L"new"}},
        {"a character of four bytes",
         {3, 1, {"\xF0\x9F\x8E\xB5"}},
         {L"No.\tTitle", L"1\tPilot", L"2\tCaf\u00e9", L"\U0001F3B5"}},
    };
    for (const std::wstring_view lineBreak :
         {std::wstring_view(L"\r"), std::wstring_view(L"\r\n")}) {
        for (const Case& c : cases) {
            const Replacement replacement = ReplacementOf(before, lineBreak, c.edit);
            EXPECT_EQ(Replaced(Joined(before, lineBreak), replacement), Joined(c.after, lineBreak))
                << c.what;
            // The caret ends up behind the text put in, counted in wchar_t units; after a plain
            // removal that is the place of the removal itself.
            EXPECT_EQ(replacement.caret, replacement.at + replacement.text.size()) << c.what;
        }
    }
}

}  // namespace
}  // namespace morvane
