#include "core/StopSignals.h"

#include <csignal>
#include <initializer_list>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace morvane {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

#ifndef _WIN32

int wakeWrite = -1;

void NoteStop(int signal) {
    const int savedErrno = errno;
    caughtSignal = signal;
    const char byte = 0;
    // A full pipe already wakes the reader.
    [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
    errno = savedErrno;
}

#endif

}  // namespace

#ifdef _WIN32

int CatchStopSignals() {
    // Windows raises these two in console programs only, and has no descriptor to wake a loop.
    std::signal(SIGINT, [](int signal) { caughtSignal = signal; });
    std::signal(SIGTERM, [](int signal) { caughtSignal = signal; });
    return -1;
}

#else

int CatchStopSignals() {
    static int wakeRead = -1;
    if (wakeRead >= 0) return wakeRead;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    wakeRead = ends[0];
    wakeWrite = ends[1];
    struct sigaction action {};
    action.sa_handler = &NoteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    return wakeRead;
}

#endif

int StopSignal() {
    return caughtSignal;
}

}  // namespace morvane
