#pragma once

// One copy at a time on the desktop (the name itself: VeskOneCopy.h, in the
// core). The copy that runs owns the name; a later start finds it by the
// name and asks it to show its window. Linux: a lock on a file in the
// user's private runtime folder (the system drops it when the program dies,
// however it dies) and a local socket beside it
// (VeskDesktopOneCopy_posix.cpp). Windows: a named mutex (gone with the
// process) and a message-only window of that name
// (VeskDesktopOneCopy_win.cpp).

#include <chrono>
#include <functional>
#include <string>

// Who the user is, for the copy's name:
// the user's number on Linux, the login name on Windows.
std::string OneCopyUser();
enum class TCopyClaim {
    First,      // this is the one copy: a later start's request calls ShowWindow
    HandedOver, // a copy runs and took the request (to show its window): end
    TookOver,   // a copy holds the name but did not answer (Why says so): this
                // start took the name over and runs as the one copy
    Ended,      // an end signal came while this start waited: end at once
    Unguarded   // the check could not be made (Why says why): run anyway
};
// Claims Name for this program, once, after the application object exists
// and the end signals are installed. A later start asks the copy that runs
// to show its window when Show is set (a start in the tray does not). The
// copy that runs answers from a thread of its own, in milliseconds however
// busy its window is; one that holds the name but does not answer within
// two seconds (stopped, or a process that inherited its name without being
// it) is treated as gone. A copy that is ending is waited for, a few seconds
// at most; one that crashed leaves nothing behind that stops the next start.
TCopyClaim ClaimOneCopy(const std::string& Name, bool Show, std::function<void()> ShowWindow,
                        std::string& Why);
// The end has begun: later starts are no longer answered (they wait for this
// copy to end, then start themselves). The name stays held until the process
// ends, so that a later start reads the settings only once they are saved.
void CloseOneCopy();
// Linux: the display this copy's window is on, which the one copy tells the
// later starts it answers; and, after a hand-over, the display the copy that
// runs told ("" when it did not, and always on Windows).
void TellLaterStartsTheDisplay(const std::string& Display);
std::string RunningCopyDisplay();

// What a later start asks and what the copy that runs answers, and how
// long each side waits: the same on both systems.
namespace OneCopyProtocol {
inline constexpr char ShowRequest[] = "show\n";
inline constexpr char HereRequest[] = "here\n"; // a start in the tray: only whether a copy runs
inline constexpr char Answer[] = "ok\n";
// The copy that runs answers from a thread of its own (Linux) or from its
// window's (Windows), at once: one that has not answered in this time is
// stuck, and is treated as gone.
inline constexpr int AnswerWaitMs = 2000;
// How long a copy that holds the name without listening (ending, or just
// starting) is waited for.
inline constexpr auto ClaimWait = std::chrono::seconds(5);
} // namespace OneCopyProtocol
