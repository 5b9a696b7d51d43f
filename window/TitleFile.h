#pragma once
// A text file of titles, dropped onto the title editor.

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

struct TitleFile {
    // UTF-8, each line ended by '\n' but perhaps the last; nothing when the file was not read.
    std::optional<std::string> text;
    // When not read, the error alert's text, which names the file and the system's reason.
    std::string failure;
};

// UTF-8 without its byte-order mark; anything else is read as Latin-1, which keeps every byte.
// CR LF, LF and CR each end a line. A named pipe gives what is written to it so far, without
// waiting for a writer.
TitleFile ReadTitleFile(const std::string& path);

// A title file's bytes as ReadTitleFile gives its text.
std::string TitleFileText(std::string_view bytes);

}  // namespace morvane
