#pragma once
// A platform for core tests: renames and identifies real files through the system and records
// every other call, in order, instead of showing, sounding or opening anything.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/Platform.h"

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

class RecordingPlatform : public Platform {
public:
    enum class Event { CentreTaken, Rename, Sound, Alert, Question, Progress, Clipboard, WebPage };

    // What AlertCentre answers.
    ScreenPoint centre{640, 400};
    // When set and it returns an error for a source path, that rename fails with it and the file
    // is left alone; otherwise the file is really renamed.
    std::function<std::error_code(const std::string& from)> refuseRename;
    // When set, runs just before each rename that refuseRename lets through reaches the files.
    std::function<void(const std::string& from)> beforeRename;

    // Answers each question; unanswered, a question gets its default button.
    std::function<std::size_t(const Question&)> answer;

    std::vector<Event> events;            // every call, in order
    std::vector<RecordedRename> renames;  // every rename asked for, refused or not
    std::vector<RecordedAlert> alerts;
    std::vector<Question> questions;
    std::vector<RecordedProgress> progress;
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
    void SetClipboardText(const std::string& text) override {
        events.push_back(Event::Clipboard);
        clipboardTexts.push_back(text);
    }
    void OpenWebPage(const std::string& url) override {
        events.push_back(Event::WebPage);
        openedUrls.push_back(url);
    }
};

}  // namespace morvane
