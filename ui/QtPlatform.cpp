#include "ui/QtPlatform.h"

#include <canberra.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <chrono>

#include "core/AlertPlacement.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "ui/LongWork.h"

namespace {

morvane::WindowRect RectOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// A message box that moves itself to its alert position once its final size is known, before it
// appears on the screen.
class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(QWidget* parent, morvane::ScreenPoint centre, int dx, int dy)
        : QMessageBox(parent), centre_(centre), dx_(dx), dy_(dy) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QSize size = frameGeometry().size();
        const morvane::ScreenPoint topLeft = morvane::AlertTopLeft(
            centre_, dx_, dy_, RectOf(screen()->availableGeometry()), size.width(), size.height());
        move(topLeft.x, topLeft.y);
    }

private:
    morvane::ScreenPoint centre_;
    int dx_;
    int dy_;
};

// One "OK" button, pressed by Enter and by Esc; texts are never read as markup.
void MakeSingleOkBox(QMessageBox& box, QMessageBox::Icon icon, const QString& caption,
                     const QString& text) {
    box.setIcon(icon);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
}

// Drops what the user gives the program while it is installed: keys, clicks, drops, closing.
class InputRefusal : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::Close:
            case QEvent::Shortcut:
                return true;
            default:
                return event->isInputEvent();
        }
    }
};

// Long work takes the events as a modal window would: the desktop's questions (is the window
// still answering?) and the paints are answered, and the user's input given meanwhile is dropped.
void AnswerWithoutInput() {
    const LongWork answering;
    InputRefusal refusal;
    QCoreApplication::instance()->installEventFilter(&refusal);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&refusal);
}

}  // namespace

QtPlatform::~QtPlatform() {
    if (sound_) ca_context_destroy(sound_);
}

std::error_code QtPlatform::RenameFile(const std::string& from, const std::string& to,
                                       const morvane::FileIdentity& file) {
    return morvane::RenameIfStill(from, to, file);
}

std::vector<std::optional<morvane::FileIdentity>> QtPlatform::IdentifyFiles(
    const std::vector<std::string_view>& paths) {
    return morvane::IdentifyFiles(paths);
}

void QtPlatform::PlayAlertSound() {
    if (!sound_ && ca_context_create(&sound_) != CA_SUCCESS) sound_ = nullptr;
    // ca_context_play returns at once; a desktop without sound simply stays silent.
    if (sound_) ca_context_play(sound_, 0, CA_PROP_EVENT_ID, "dialog-warning", nullptr);
}

morvane::ScreenPoint QtPlatform::AlertCentre() {
    return morvane::CentreOf(RectOf(mainWindow_->frameGeometry()));
}

void QtPlatform::CentredAlert(morvane::AlertKind kind, const std::string& text,
                              morvane::ScreenPoint centre, int dx, int dy) {
    const bool error = kind == morvane::AlertKind::Error;
    PlacedMessageBox box(mainWindow_, centre, dx, dy);
    MakeSingleOkBox(box, error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? QStringLiteral("Error") : QStringLiteral("Information"),
                    QString::fromStdString(morvane::AlertDisplayText(text)));
    box.exec();
}

// The buttons keep their order on every desktop: one role for all, so no layout regroups them.
std::size_t QtPlatform::Ask(const morvane::Question& question) {
    QMessageBox box(mainWindow_);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QString::fromStdString(question.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(morvane::AlertDisplayText(question.text)));
    std::vector<QPushButton*> buttons;
    for (const std::string& text : question.buttons) {
        buttons.push_back(box.addButton(QString::fromStdString(text), QMessageBox::ActionRole));
    }
    box.setDefaultButton(buttons.at(question.defaultButton));
    box.setEscapeButton(buttons.at(question.escapeButton));
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // A box closed without a button, as when the program is asked to end, takes the escape.
    if (pressed == buttons.end()) return question.escapeButton;
    return static_cast<std::size_t>(pressed - buttons.begin());
}

void QtPlatform::BatchProgress(std::size_t done, std::size_t total) {
    Show(pace_.Report(done, total, SteadyMilliseconds()));
}

void QtPlatform::CheckProgress(std::size_t done, std::size_t total) {
    Show(pace_.Checking(done, total, SteadyMilliseconds()));
}

void QtPlatform::Show(const morvane::BatchPace::Step& step) {
    if (!step.repaint) return;
    if (showStatus_ && step.status) showStatus_(QString::fromStdString(*step.status));
    // What changed since the last frame, the progress text among it, is painted now; the rest
    // of the window is as it was.
    QCoreApplication::sendPostedEvents(mainWindow_, QEvent::UpdateRequest);
    AnswerWithoutInput();
}

void QtPlatform::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtPlatform::OpenWebPage(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

qint64 QtPlatform::SteadyMilliseconds() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

void QtPlatform::ShowErrorBox(const QString& text) {
    QMessageBox box(mainWindow_);
    MakeSingleOkBox(box, QMessageBox::Critical, QStringLiteral("Morvane"),
                    text.endsWith(u'.') ? text : text + u'.');
    box.exec();
}
