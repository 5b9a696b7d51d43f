#pragma once
// What the title editor shows of each line besides the text the user typed: the extension its
// file keeps, a mark under a title the batch would refuse or may surprise, and why.

#include <cstddef>
#include <string>

#include "core/TitleReview.h"

namespace morvane {

enum class LineMark { None, Refusal, Warning };

struct TitleLineLook {
    // A title the batch counts; only titles show an extension and a mark.
    bool title = false;
    // A title that no file pairs with: marked in the strip left of the text.
    bool withoutFile = false;
    std::string extension;  // drawn muted after the title; "" for none
    LineMark mark = LineMark::None;
    bool operator==(const TitleLineLook&) const = default;
};

TitleLineLook TitleLineLookOf(const TitleReview& review, std::size_t line);

// Why the line is marked, as the alert shows it, and what mends it where a command does: shown
// when the pointer rests on the line and read as the editor's description at the caret's line.
// "" when the line is not marked.
std::string TitleLineReason(const TitleReview& review, std::size_t line);

}  // namespace morvane
