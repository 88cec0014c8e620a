#pragma once

// Start at login on the desktop. One file per system:
// VeskDesktopLogin_posix.cpp (the autostart entry), VeskDesktopLogin_win.cpp
// (the Run value).

// Start at login, the system's own way (VeskStartAtLogin.h): whether the
// system starts this program at login, and turning that on or off. The
// change throws with the system's reason when it is refused.
bool SystemStartsAtLogin();
void SetSystemStartAtLogin(bool On);
