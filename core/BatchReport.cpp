/*
 * Builds the text of failure alerts in one string: FailureReport puts down the summary and
 * heading, then AppendListed asks a callback for each line and escapes it.
 */
#include "core/BatchReport.h"

namespace morvane {
namespace {

constexpr std::size_t kFailuresListed = 10;

}  // namespace

std::string ShownAsWritten(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '&') shown += '&';
        shown += c;
    }
    return shown;
}

void AppendListed(std::string& text, std::size_t count,
                  const std::function<std::string(std::size_t)>& line) {
    for (std::size_t i = 0; i < count && i < kFailuresListed; ++i) {
        text += kAlertLineBreak;
        text += ShownAsWritten(line(i));
    }
    if (count > kFailuresListed) {
        text += kAlertLineBreak;
        text += "and " + std::to_string(count - kFailuresListed) + " more.";
    }
}

Alert FailureReport(const std::string& summary, std::string_view heading,
                    const std::vector<Failure>& failures) {
    // Only the listed lines are escaped, so a & meant to show in summary or heading must come
    // already doubled.
    std::string text = summary;
    text += kAlertLineBreak;
    text += heading;
    AppendListed(text, failures.size(),
                 [&](std::size_t i) { return failures[i].name + ": " + failures[i].reason; });
    return {AlertKind::Error, text, 166, 70};
}

}  // namespace morvane
