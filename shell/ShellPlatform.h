#pragma once
// The platform of a batch run from a shell: alerts are kept as text for the shell to print, the
// recovery question is answered by the command line's --recover, and a dry run renames nothing.
// The only place the shell turns the core's alerts and questions into outcomes.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/NativeRename.h"
#include "core/Platform.h"
#include "core/Recovery.h"
#include "window/Desktop.h"

namespace morvane {

// An alert's text as written: its sentences on lines of their own, and each "&&" that showed a
// written "&" to the alert's label one "&" again. A single "&" is the text's own.
std::string TextAsWritten(std::string_view text);

struct ShownAlert {
    AlertKind kind;
    std::string text;  // as written: each sentence ends a line, no "&" doubled for the label
};

class ShellPlatform : public Platform, public Desktop {
public:
    // answer: the button that answers a recovery question; without one, each question is kept
    // and answered Not Now. A dry run's renames succeed without touching any file.
    ShellPlatform(std::optional<RecoveryChoice> answer, bool dryRun)
        : answer_(answer), dryRun_(dryRun) {}

    // The alerts shown since the last call, in order.
    std::vector<ShownAlert> TakeAlerts() { return std::exchange(alerts_, {}); }
    // The questions left unanswered so far, as they read.
    const std::vector<std::string>& Unanswered() const { return unanswered_; }
    // How many questions were answered so far.
    std::size_t Answered() const { return answered_; }
    // Whether any rename was asked for so far.
    bool RenamesTried() const { return renamesTried_; }

    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const FileIdentity& file) override;
    std::vector<std::optional<FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override;
    void PlayAlertSound() override {}
    ScreenPoint AlertCentre() override { return {}; }
    void CentredAlert(AlertKind kind, const std::string& text, ScreenPoint centre, int dx,
                      int dy) override;
    std::size_t Ask(const Question& question) override;
    void BatchProgress(std::size_t, std::size_t) override {}
    // A shell run opens no window to add files from.
    std::vector<std::string> AskForFiles() override { return {}; }
    std::optional<std::string> AskForFolder() override { return std::nullopt; }
    void EndRenames() override { folders_.Release(); }
    void SetClipboardText(const std::string&) override {}
    void OpenWebPage(const std::string&) override {}

private:
    std::optional<RecoveryChoice> answer_;
    bool dryRun_;
    std::vector<ShownAlert> alerts_;
    std::vector<std::string> unanswered_;
    std::size_t answered_ = 0;
    bool renamesTried_ = false;
    HeldFolders folders_;
};

}  // namespace morvane
