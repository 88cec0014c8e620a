#include "VeskEnding.h"

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int SignalPipe[2] = {-1, -1};

// An end that has begun is bounded: whatever a thread waits for (a display
// that stopped answering, a clipboard manager, a lock), the process ends this
// long after. The settings are saved first thing in the end, before anything
// that waits for another program.
constexpr unsigned EndWatchSeconds = 4;
volatile sig_atomic_t EndWatched = 0;

void OnEndWatch(int) {
    static const char Message[] = "vesker: the end did not come within 4 s (the display or "
                                  "another program does not answer): ending now\n";
    [[maybe_unused]] const ssize_t Ignored = ::write(2, Message, sizeof Message - 1);
    ::_exit(1);
}

// Async-signal-safe: also from a signal handler.
void WatchTheEndSafely() {
    if (EndWatched) return;
    EndWatched = 1;
    struct sigaction Action {};
    Action.sa_handler = OnEndWatch;
    sigemptyset(&Action.sa_mask);
    ::sigaction(SIGALRM, &Action, nullptr);
    ::alarm(EndWatchSeconds);
}

void OnEndSignal(int) {
    WatchTheEndSafely();
    const char Byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t Ignored = ::write(SignalPipe[1], &Byte, 1);
}
} // namespace

void WatchTheEnd() {
    WatchTheEndSafely();
}

void InstallEndSignals(QObject* Context, std::function<void()> OnSignal) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) {
        // The signals keep their default action, which ends the program at
        // once, before the settings are saved: say so, once.
        std::fprintf(stderr,
                     "vesker: cannot watch for SIGTERM, SIGINT and SIGHUP (%s); ending the "
                     "program by one of them will not save its settings\n",
                     std::strerror(errno));
        return;
    }
    for (int Fd : SignalPipe) ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) | O_NONBLOCK);
    auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, Context);
    QObject::connect(Notifier, &QSocketNotifier::activated, Context, [OnSignal] {
        char Buffer[64];
        while (::read(SignalPipe[0], Buffer, sizeof Buffer) > 0) {
        }
        OnSignal();
    });
    struct sigaction Action {};
    Action.sa_handler = OnEndSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (int Signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(Signal, &Action, nullptr);
}

int EndSignalFd() {
    return SignalPipe[0];
}

// Linux ends a session through the end signals, or by quitting the event
// loop, which saves on the way out.
void InstallSessionEnd(std::function<void()>) {}
