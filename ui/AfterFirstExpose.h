#pragma once
// A task run once a window is first on the screen.

#include <QEvent>
#include <QObject>
#include <QWindow>
#include <functional>
#include <utility>

#include "ui/LongWork.h"

// Runs a task once a window is first on the screen, queued rather than inside the expose event,
// so a modal alert it opens does not hold up the window's first paint.
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(QWindow& window, QObject& context, std::function<void()> task)
        : QObject(&window), context_(context), task_(std::move(task)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            LongWork::RunQueued(context_, std::move(task_));
            deleteLater();
        }
        return false;
    }

private:
    QObject& context_;
    std::function<void()> task_;
};
