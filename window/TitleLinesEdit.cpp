#include "window/TitleLinesEdit.h"

#include <algorithm>

#include "core/Utf8.h"

namespace morvane {
namespace {

// UTF-8 in the editor's wide characters: UTF-16 on Windows, one per character elsewhere. Lines
// come from the editor, so a byte that is no character is shown as a replacement character.
std::wstring WideOf(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        Utf8Character character = DecodeUtf8At(text, at, Surrogates::Taken);
        if (character.length == 0) character = {0xFFFD, 1};
        at += character.length;
        if constexpr (sizeof(wchar_t) == 2) {
            if (character.point >= 0x10000) {
                const char32_t point = character.point - 0x10000;
                wide += static_cast<wchar_t>(0xD800 + (point >> 10));
                wide += static_cast<wchar_t>(0xDC00 + (point & 0x3FF));
                continue;
            }
        }
        wide += static_cast<wchar_t>(character.point);
    }
    return wide;
}

}  // namespace

LineRange LinesTouched(TextPlace anchor, TextPlace caret) {
    const TextPlace start = std::min(anchor, caret, [](const TextPlace& a, const TextPlace& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    const TextPlace end = start == anchor ? caret : anchor;
    std::size_t last = end.line;
    if (end.column == 0 && end.line > start.line) --last;
    return {start.line, last - start.line + 1};
}

LineRange LinesToWorkOn(TextPlace anchor, TextPlace caret, std::size_t lineCount,
                        bool lastLineEmpty) {
    const std::size_t titles = lineCount - (lineCount > 0 && lastLineEmpty ? 1 : 0);
    if (anchor == caret) return {0, titles};
    const LineRange touched = LinesTouched(anchor, caret);
    if (touched.first >= titles) return {std::min(touched.first, titles), 0};
    return {touched.first, std::min(touched.count, titles - touched.first)};
}

LinesReplaced LinesReplacedBy(std::size_t first, std::size_t last, std::size_t lineCount,
                              std::size_t reviewedCount) {
    const auto signedOf = [](std::size_t n) { return static_cast<std::ptrdiff_t>(n); };
    const std::ptrdiff_t removed =
        (signedOf(last) - signedOf(first) + 1) - (signedOf(lineCount) - signedOf(reviewedCount));
    if (last < first || last >= lineCount || removed < 0 ||
        signedOf(first) + removed > signedOf(reviewedCount)) {
        if (first > reviewedCount || first >= lineCount) first = 0;
        return {first, reviewedCount - first, lineCount - first};
    }
    return {first, static_cast<std::size_t>(removed), last - first + 1};
}

std::optional<LinesEdit> EditOfLines(std::size_t first, const std::vector<std::string>& before,
                                     const std::vector<std::string>& after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    if (head == before.size() && head == after.size()) return std::nullopt;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return LinesEdit{first + head,
                     before.size() - head - tail,
                     {after.begin() + static_cast<std::ptrdiff_t>(head),
                      after.end() - static_cast<std::ptrdiff_t>(tail)}};
}

Replacement ReplacementOf(const std::vector<std::wstring>& editorLines, std::wstring_view lineBreak,
                          const LinesEdit& edit) {
    const std::size_t count = editorLines.size();
    const std::size_t first = std::min(edit.first, count);
    const std::size_t end = std::min(first + edit.removed, count);
    std::vector<std::size_t> starts(count + 1, 0);  // where each line starts, and the text's end
    for (std::size_t i = 0; i < count; ++i)
        starts[i + 1] = starts[i] + editorLines[i].size() + (i + 1 < count ? lineBreak.size() : 0);
    std::wstring text;
    for (std::size_t i = 0; i < edit.lines.size(); ++i) {
        if (i > 0) text += lineBreak;
        text += WideOf(edit.lines[i]);
    }
    // The lines' own characters, without the line break after the last of them.
    std::size_t at = starts[first];
    std::size_t stop = end == first ? at : starts[end] - (end < count ? lineBreak.size() : 0);
    if (edit.lines.empty() && end > first) {
        // The lines go with one line break: the one after them, or before them at the end.
        if (end < count)
            stop = starts[end];
        else if (first > 0)
            at -= lineBreak.size();
    } else if (!edit.lines.empty() && end == first) {
        // New lines between others: a line break parts them from the line they come before, or
        // from the last line when they come after it.
        if (first < count)
            text += lineBreak;
        else if (count > 0)
            text.insert(0, lineBreak);
    }
    return {at, stop - at, text, at + text.size()};
}

}  // namespace morvane
