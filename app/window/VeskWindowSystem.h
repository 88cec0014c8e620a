#pragma once

// The window system: which one the program runs on, and a plain message
// where it cannot be reached.

#include "VeskWarmUp.h"

// On Linux: run on X11 (also inside Wayland, through XWayland), unless the
// user chose a platform. Call before the application object exists.
void ChooseWindowSystem(int argc, char** argv);

// Sets the start's environment: ChooseSessionBus, then ChooseWindowSystem.
// Call first thing in main, before any thread starts.
TStartEnvironment ChooseStartEnvironment(int argc, char** argv);

// While it lives, a failure to reach the window system (no X server, no
// DISPLAY) ends the program with status 1 and a plain message on standard
// error saying that it needs a graphical session and which display it tried,
// instead of Qt's abort. Create it once the window system is chosen and
// before the application object; Qt's other messages of that time are
// passed on when it ends.
class TWindowSystemStart {
public:
    TWindowSystemStart(const TStartEnvironment& Chosen, int argc, char** argv);
    ~TWindowSystemStart();
    TWindowSystemStart(const TWindowSystemStart&) = delete;
    TWindowSystemStart& operator=(const TWindowSystemStart&) = delete;
};
