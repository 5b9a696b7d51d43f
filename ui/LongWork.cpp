#include "ui/LongWork.h"

#include <QTimer>
#include <utility>

namespace {

// How soon a task held up by long work is tried again: a screen frame, when the work pumps next.
constexpr int kRetryMilliseconds = 16;

}  // namespace

// A timer rather than another queued call: the queue is emptied within one pump, a task put back
// on it would run again at once.
void LongWork::RunQueued(QObject& context, std::function<void()> task) {
    QMetaObject::invokeMethod(
        &context,
        [&context, task = std::move(task)]() mutable {
            if (running_ == 0) {
                task();
                return;
            }
            QTimer::singleShot(kRetryMilliseconds, &context,
                               [&context, task = std::move(task)]() mutable {
                                   RunQueued(context, std::move(task));
                               });
        },
        Qt::QueuedConnection);
}
