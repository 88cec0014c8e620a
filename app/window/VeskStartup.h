#pragma once

// What the program's command line asks, and the hand-over to a copy that
// already runs with the same settings file.

#include <functional>

class TForm1;

struct TStartOptions {
    bool Version = false; // --version: print the About text and end
    bool Tray = false;    // --tray: start hidden in the tray (as at login)
};
// Reads our own options; the rest (Qt's, such as -platform) is left to Qt.
TStartOptions ReadStartOptions(int argc, char** argv);

// Makes this the one copy for the user and the program's settings file. When
// another copy runs, it is asked to show its window (unless Tray) and this
// start should end, with Status 0; so it should when an end signal came
// while it waited. A copy that holds the name but does not answer is said on
// standard error, and this start runs in its place. ShowWindow is what a
// later start's request does.
bool HandOverToRunningCopy(bool Tray, std::function<void()> ShowWindow, int& Status);

// Starts the window hidden in the tray, as at login. The notification area
// may come up after the program (the desktop starts both at once): it is
// waited for TrayWaitMs; without one by then the window starts minimised,
// so that it can be reached.
inline constexpr int TrayWaitMs = 10000;
void StartInTray(TForm1* Form);
