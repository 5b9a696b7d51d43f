#pragma once
// Long work on the files (a batch and its checks, an undo, the recovery) answers the desktop from
// inside itself, as a modal window would. What the window queued for its event loop before it
// waits for the work to end: run in the middle of it, it would change the list being renamed.

#include <QObject>
#include <functional>

class LongWork {
public:
    // While it lives, the event loop is run from inside long work.
    LongWork() { ++running_; }
    ~LongWork() { --running_; }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Runs task from the event loop, in context, once no long work is running.
    static void RunQueued(QObject& context, std::function<void()> task);

private:
    static inline int running_ = 0;
};
