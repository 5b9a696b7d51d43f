#pragma once
// A text file of titles, dropped onto the title editor, and titles pasted there: read as the
// text they hold, or refused with the reason, and asked about first where they are many.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Platform.h"

namespace morvane {

// More than this asks before it loads: a list of titles is far shorter, and a window with
// millions of lines is slow to work in.
inline constexpr std::size_t kManyTitleLines = 100'000;
inline constexpr std::size_t kLargeTitleBytes = 16u << 20;

struct TitleFile {
    // UTF-8, each line ended by '\n' but perhaps the last; nothing when the file was not read.
    std::optional<std::string> text;
    // When not read for a fault, the error alert's text, which names the file and the reason.
    std::string failure;
    // When not read for its size, what to ask the user; read it again with LargeFiles::Load
    // where the user agrees.
    std::string question;
};

enum class LargeFiles { Ask, Load };

// What the window asks before it loads or pastes so many titles: its question, "Load" or "Paste"
// (Enter), and "Cancel" (Esc), which leaves the titles as they are.
enum class LargeTitles { File, Pasted };
Question LargeTitlesQuestion(const TitleFile& titles, LargeTitles what);

// UTF-16 with its byte-order mark, little- or big-endian, or without one where the zero bytes
// show it; UTF-8 without its byte-order mark; anything else is read as Latin-1, which keeps
// every byte. A file with other zero bytes, or mostly control characters, is no text and is
// refused. CR LF, LF and CR each end a line. A named pipe gives what is written to it so far,
// without waiting for a writer.
TitleFile ReadTitleFile(const std::string& path, LargeFiles large = LargeFiles::Load);

// Pasted text, UTF-8: refused where it is mostly control characters, asked about where it is
// long; text stays unset, as the editor pastes it itself.
TitleFile CheckPastedText(std::string_view text);

// A title file's bytes as ReadTitleFile gives its text; nothing where they are no text.
std::optional<std::string> DecodedTitleText(std::string_view bytes);

// The same, but bytes that are no text are read as UTF-8 or else Latin-1 all the same: for a
// caller that refuses no titles itself.
std::string TitleFileText(std::string_view bytes);

}  // namespace morvane
