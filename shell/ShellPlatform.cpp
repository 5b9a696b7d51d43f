/*
 * Stands in for the window in a shell run: renames go to the held folders or, in a dry run,
 * nowhere, while alerts and unanswered questions pile up as plain text until the shell run
 * collects them.
 */
#include "shell/ShellPlatform.h"

#include "core/BatchReport.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"

namespace morvane {
std::string TextAsWritten(std::string_view text) {
    std::string written;
    written.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at, kAlertLineBreak.size()) == kAlertLineBreak) {
            written += '\n';
            // One less than the break's length, as the loop's own step adds the last.
            at += kAlertLineBreak.size() - 1;
            continue;
        }
        written += text[at];
        // Skips the pair's second "&", so "&&&&" gives "&&".
        if (text.substr(at, 2) == "&&") ++at;
    }
    return written;
}

std::error_code ShellPlatform::RenameFile(const std::string& from, const std::string& to,
                                          const FileIdentity& file) {
    // Noted before the dry run returns, so it records attempts, not successes.
    renamesTried_ = true;
    if (dryRun_) return {};
    return folders_.RenameIfStill(from, to, file);
}

std::vector<std::optional<FileIdentity>> ShellPlatform::IdentifyFiles(
    const std::vector<std::string_view>& paths) {
    return morvane::IdentifyFiles(paths);
}

void ShellPlatform::CentredAlert(AlertKind kind, const std::string& text, ScreenPoint, int, int) {
    alerts_.push_back({kind, TextAsWritten(text)});
}

std::size_t ShellPlatform::Ask(const Question& question) {
    if (answer_) {
        ++answered_;
        return static_cast<std::size_t>(*answer_);
    }
    unanswered_.push_back(TextAsWritten(question.text));
    // The question is kept and the escape button pressed for it.
    return question.escapeButton;
}

}  // namespace morvane
