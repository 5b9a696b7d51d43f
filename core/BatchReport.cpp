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

Alert FailureReport(const std::string& summary, std::string_view heading,
                    const std::vector<Failure>& failures) {
    std::string text = summary;
    text += kAlertLineBreak;
    text += heading;
    for (std::size_t i = 0; i < failures.size() && i < kFailuresListed; ++i) {
        text += kAlertLineBreak;
        text += ShownAsWritten(failures[i].name + ": " + failures[i].reason);
    }
    if (failures.size() > kFailuresListed) {
        text += kAlertLineBreak;
        text += "and " + std::to_string(failures.size() - kFailuresListed) + " more.";
    }
    return {AlertKind::Error, text, 166, 70};
}

}  // namespace morvane
