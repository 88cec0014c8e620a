#pragma once

// What the program's command line asks, and the hand-over to a copy that
// already runs with the same settings file.

#include <functional>

class TForm1;

#include <string>

struct TStartOptions {
    bool Version = false; // --version: print the About text and end
    bool Help = false;    // --help: print the usage and end
    bool Tray = false;    // --tray: start hidden in the tray (as at login)
    // The X display the window goes to: Qt's -display, else DISPLAY ("" on
    // Windows).
    std::string Display;
};
// Reads our own options; the rest (Qt's, such as -platform) is left to Qt.
TStartOptions ReadStartOptions(int argc, char** argv);
// What --help prints.
std::string UsageText();
// Once the application object has taken Qt's own options out of argv, the
// first argument left that is not ours, or nullptr: such a start is refused.
const char* UnknownArgument(int argc, char** argv);
// The exit status of a start refused for its arguments.
inline constexpr int BadArgumentsStatus = 2;

// Makes this the one copy for the user and the program's settings file. When
// another copy runs, it is asked to show its window (unless Tray) and this
// start should end, with Status 0; so it should when an end signal came
// while it waited. A copy that holds the name but does not answer is said on
// standard error, and this start runs in its place. ShowWindow is what a
// later start's request does. A copy that runs on another display than this
// start's is said on standard error: its window shows there, not here.
bool HandOverToRunningCopy(const TStartOptions& Options, std::function<void()> ShowWindow,
                           int& Status);

// Starts the window hidden in the tray, as at login. The notification area
// may come up after the program (the desktop starts both at once): it is
// waited for TrayWaitMs; without one by then the window starts minimised,
// so that it can be reached.
inline constexpr int TrayWaitMs = 10000;
void StartInTray(TForm1* Form);
