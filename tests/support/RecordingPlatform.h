#pragma once
// A platform and desktop for tests: renames and identifies real files through the system and
// records every other call, in order, instead of showing, sounding or opening anything. The core's
// commands run here as the window runs them, their alerts shown.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/Platform.h"
#include "core/Recovery.h"
#include "core/RenameBatch.h"
#include "core/RenameUndo.h"
#include "window/Desktop.h"

namespace morvane {

// Answers a platform's IdentifyFiles with identify(path) for each path, in order.
template <typename Identify>
std::vector<std::optional<FileIdentity>> IdentifyEach(const std::vector<std::string_view>& paths,
                                                      Identify identify) {
    std::vector<std::optional<FileIdentity>> identities;
    for (const std::string_view path : paths) identities.push_back(identify(std::string(path)));
    return identities;
}

struct RecordedAlert {
    AlertKind kind = AlertKind::Error;
    std::string text;
    ScreenPoint centre;
    int dx = 0;
    int dy = 0;
    bool operator==(const RecordedAlert&) const = default;
};

struct RecordedRename {
    std::string from;
    std::string to;
    bool operator==(const RecordedRename&) const = default;
};

struct RecordedProgress {
    std::size_t done = 0;
    std::size_t total = 0;
    bool operator==(const RecordedProgress&) const = default;
};

class RecordingPlatform : public Platform, public Desktop {
public:
    enum class Event {
        CentreTaken,
        Rename,
        Sound,
        Alert,
        Question,
        Progress,
        Clipboard,
        WebPage,
        FileDialog,
    };

    // What AlertCentre answers.
    ScreenPoint centre{640, 400};
    // When set and it returns an error for a source path, that rename fails with it and the file
    // is left alone; otherwise the file is really renamed.
    std::function<std::error_code(const std::string& from)> refuseRename;
    // When set, runs just before each rename that refuseRename lets through reaches the files.
    std::function<void(const std::string& from)> beforeRename;

    // Answers each question; unanswered, a question gets its default button.
    std::function<std::size_t(const Question&)> answer;
    // What the file and folder dialogs give: the user's choice, or nothing for Cancel.
    std::vector<std::string> chosenFiles;
    std::optional<std::string> chosenFolder;

    std::vector<Event> events;            // every call, in order
    std::vector<RecordedRename> renames;  // every rename asked for, refused or not
    std::vector<RecordedAlert> alerts;
    std::vector<Question> questions;
    std::vector<RecordedProgress> progress;
    // The checks' progress, apart from the events: with the number of renames asked for by then.
    std::vector<std::pair<RecordedProgress, std::size_t>> checks;
    std::vector<std::string> clipboardTexts;
    std::vector<std::string> openedUrls;

    std::vector<std::optional<FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override {
        return morvane::IdentifyFiles(paths);
    }
    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const FileIdentity& file) override {
        events.push_back(Event::Rename);
        renames.push_back({from, to});
        if (refuseRename) {
            if (const std::error_code refused = refuseRename(from)) return refused;
        }
        if (beforeRename) beforeRename(from);
        return RenameIfStill(from, to, file);
    }
    void PlayAlertSound() override { events.push_back(Event::Sound); }
    ScreenPoint AlertCentre() override {
        events.push_back(Event::CentreTaken);
        return centre;
    }
    void CentredAlert(AlertKind kind, const std::string& text, ScreenPoint at, int dx,
                      int dy) override {
        events.push_back(Event::Alert);
        alerts.push_back({kind, text, at, dx, dy});
    }
    std::size_t Ask(const Question& question) override {
        events.push_back(Event::Question);
        questions.push_back(question);
        return answer ? answer(question) : question.defaultButton;
    }
    void BatchProgress(std::size_t done, std::size_t total) override {
        events.push_back(Event::Progress);
        progress.push_back({done, total});
    }
    std::vector<std::string> AskForFiles() override {
        events.push_back(Event::FileDialog);
        return chosenFiles;
    }
    std::optional<std::string> AskForFolder() override {
        events.push_back(Event::FileDialog);
        return chosenFolder;
    }
    void CheckProgress(std::size_t done, std::size_t total) override {
        checks.push_back({{done, total}, renames.size()});
    }
    void SetClipboardText(const std::string& text) override {
        events.push_back(Event::Clipboard);
        clipboardTexts.push_back(text);
    }
    void OpenWebPage(const std::string& url) override {
        events.push_back(Event::WebPage);
        openedUrls.push_back(url);
    }

    // An alert the core returned, as the window shows it.
    void Show(const std::optional<Alert>& alert, ScreenPoint at) {
        if (!alert) return;
        if (alert->withSound) PlayAlertSound();
        CentredAlert(alert->kind, alert->text, at, alert->dx, alert->dy);
    }
    // The recovery's alerts shown and its questions answered here.
    RecoveryDialogue Dialogue() {
        return {[this](const Alert& alert) { Show(alert, AlertCentre()); },
                [this](const Question& question) { return Ask(question); }};
    }
};

// The batch and the undo as the window runs them: the alert's centre taken as they start, their
// alert shown as they end.
inline BatchResult ShownRenameBatch(FileList& files, const TitleLines& titles,
                                    RecordingPlatform& platform, NameCase mode = kNativeNameCase,
                                    JournalStore* journal = nullptr) {
    const ScreenPoint centre = platform.AlertCentre();
    BatchResult result = RenameBatch(files, titles, platform, mode, journal);
    platform.Show(result.report, centre);
    return result;
}

inline RenameRecord ShownUndoRenames(FileList& files, const RenameRecord& record,
                                     RecordingPlatform& platform, NameCase mode = kNativeNameCase,
                                     JournalStore* journal = nullptr) {
    const ScreenPoint centre = platform.AlertCentre();
    UndoResult result = UndoRenames(files, record, platform, mode, journal);
    platform.Show(result.report, centre);
    return std::move(result.left);
}

inline RenameRecord ShownRecoverAtStart(JournalStore& store, RecordingPlatform& platform,
                                        NameCase mode = kNativeNameCase) {
    return RecoverAtStart(store, platform, platform.Dialogue(), mode);
}

}  // namespace morvane
