#pragma once
// A modal window driven from inside the loop that shows it, as the user would answer it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs `open`, which should show a window modally, and `step` on that window while it waits for
// the user. The step is expected to close the window.
inline void WhileModal(const std::function<void()>& open,
                       const std::function<void(QDialog&)>& step) {
    bool stepRan = false;
    QTimer timer;  // owned here, so it cannot fire after this call when nothing opened
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        stepRan = true;
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal) {
            ADD_FAILURE() << "no modal window is open";
            return;
        }
        step(*modal);
        if (modal->isVisible()) {
            ADD_FAILURE() << modal->objectName().toStdString() << " is still open";
            modal->reject();
        }
    });
    timer.start(0);
    open();
    EXPECT_TRUE(stepRan) << "nothing waited for the user";
}
