#pragma once
// The program's own Qt platform, with what a test can neither wait for nor hear recorded instead:
// alerts, questions, file dialogs and error boxes are not shown, the sound is not played and web
// pages are not opened.
// Renames, the clipboard, the alert centre and the repaints stay real.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RecordingPlatform.h"
#include "ui/QtPlatform.h"

class ScriptedPlatform : public QtPlatform {
public:
    enum class Event { Sound, Alert, Question, ErrorBox, WebPage, FileDialog };

    std::vector<Event> events;  // in the order the user would have met them
    std::vector<morvane::RecordedAlert> alerts;
    std::vector<morvane::Question> questions;
    // Answers each question; unanswered, a question gets its default button.
    std::function<std::size_t(const morvane::Question&)> answer;
    // What the file and folder dialogs give: the user's choice, or nothing for Cancel.
    std::vector<std::string> chosenFiles;
    std::optional<std::string> chosenFolder;
    std::vector<QString> errorBoxes;
    std::vector<std::string> openedUrls;
    // Runs at the moment each alert would be on the screen.
    std::function<void()> duringAlert;

    void PlayAlertSound() override { events.push_back(Event::Sound); }
    void CentredAlert(morvane::AlertKind kind, const std::string& text, morvane::ScreenPoint centre,
                      int dx, int dy) override {
        events.push_back(Event::Alert);
        alerts.push_back({kind, text, centre, dx, dy});
        if (duringAlert) duringAlert();
    }
    std::size_t Ask(const morvane::Question& question) override {
        events.push_back(Event::Question);
        questions.push_back(question);
        return answer ? answer(question) : question.defaultButton;
    }
    std::vector<std::string> AskForFiles() override {
        events.push_back(Event::FileDialog);
        return chosenFiles;
    }
    std::optional<std::string> AskForFolder() override {
        events.push_back(Event::FileDialog);
        return chosenFolder;
    }
    void ShowErrorBox(const QString& text) override {
        events.push_back(Event::ErrorBox);
        errorBoxes.push_back(text);
    }
    void OpenWebPage(const std::string& url) override {
        events.push_back(Event::WebPage);
        openedUrls.push_back(url);
    }
};
