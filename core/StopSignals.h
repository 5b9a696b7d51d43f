#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in the terminal) as a request to stop: a running
// batch stops at its next point where no file is under a temporary name, and the program ends.

namespace morvane {

// Catches the three signals from now on. Returns a descriptor that turns readable at each one, so
// that an event loop notices them between batches; -1 where the system has no such descriptor.
int CatchStopSignals();

// The signal that asked the program to stop, or 0 while none has.
int StopSignal();

}  // namespace morvane
