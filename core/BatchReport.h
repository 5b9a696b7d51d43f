#pragma once
// The alerts that close a batch or an undo, and how they list the files that failed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Platform.h"

namespace morvane {

// Separates the sentences of an alert's text.
inline constexpr std::string_view kAlertLineBreak = "\n\r";

// text as an alert's label shows it: the label takes a single & for an accelerator mark and shows
// && as one &, so each & is doubled.
std::string ShownAsWritten(std::string_view text);

// An alert for the window to show: its kind, its text, where its top-left corner goes from the
// main window's centre (centre.x - dx, centre.y - dy), and whether the warning sound comes with it.
struct Alert {
    AlertKind kind = AlertKind::Error;
    std::string text;
    int dx = 0;
    int dy = 0;
    bool withSound = false;
    bool operator==(const Alert&) const = default;
};

struct Failure {
    std::string name;  // the file's name as the user knows it
    std::string reason;
};

// summary, heading, then the first ten failures as "name: reason", one a line and shown as
// written, and how many more there are; an error alert placed as every report of failed files is.
Alert FailureReport(const std::string& summary, std::string_view heading,
                    const std::vector<Failure>& failures);

// Each line of count on a line of its own, after a line break: the first ten, shown as written,
// and how many more there are.
void AppendListed(std::string& text, std::size_t count,
                  const std::function<std::string(std::size_t)>& line);

}  // namespace morvane
