#include "shell/ShellPlatform.h"

#include "core/AlertPlacement.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"

namespace morvane {

std::error_code ShellPlatform::RenameFile(const std::string& from, const std::string& to,
                                          const FileIdentity& file) {
    renamesTried_ = true;
    if (dryRun_) return {};
    return RenameIfStill(from, to, file);
}

std::vector<std::optional<FileIdentity>> ShellPlatform::IdentifyFiles(
    const std::vector<std::string_view>& paths) {
    return morvane::IdentifyFiles(paths);
}

void ShellPlatform::CentredAlert(AlertKind kind, const std::string& text, ScreenPoint, int, int) {
    alerts_.push_back({kind, AlertDisplayText(text)});
}

std::size_t ShellPlatform::Ask(const Question& question) {
    if (answer_) {
        ++answered_;
        return static_cast<std::size_t>(*answer_);
    }
    unanswered_.push_back(AlertDisplayText(question.text));
    return question.escapeButton;
}

}  // namespace morvane
