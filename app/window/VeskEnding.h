#pragma once

// The program's end where nobody asked for it in the window: the end
// signals (Linux), the session's end (Windows), and the watch that bounds an
// end that has begun (Linux). One file per system: VeskEnding_posix.cpp,
// VeskEnding_win.cpp.

#include <functional>

class QObject;

// Windows ends a session by ending the program's process right after telling
// its windows: SaveNow runs then. On Linux the session's end quits the event
// loop instead, which saves on the way out.
void InstallSessionEnd(std::function<void()> SaveNow);

// SIGTERM, SIGINT and SIGHUP call OnSignal from the event loop (not from the
// signal handler). Further signals while shutting down are absorbed. The
// first one also starts WatchTheEnd.
void InstallEndSignals(QObject* Context, std::function<void()> OnSignal);
// The end has begun and nobody is at the screen to wait for it (an end
// signal, the display gone): whatever the program then waits for, it ends
// with status 1 and a line on standard error 4 s later (Linux).
void WatchTheEnd();

// What a wait of the start's can watch for an end signal: readable once
// one came (it is left there for the event loop as well); -1 where the
// signals are not watched (before InstallEndSignals, or where that failed,
// and on Windows).
int EndSignalFd();
