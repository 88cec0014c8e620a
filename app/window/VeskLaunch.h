#pragma once

// How the system started the program: its show command and its standard
// output. One file per system: VeskLaunch_posix.cpp, VeskLaunch_win.cpp.

#include <string>

// The program was started to run minimised (a Windows shortcut's show
// command 7, minimised and inactive), so it starts in the tray. Never on Linux.
bool StartsMinimised();

// Writes Text (UTF-8) to standard output, also from the Windows window
// program, which has no console of its own (it writes to that of the command
// prompt it was started from, or to where its output was redirected).
void PrintOut(const std::string& Text);
// The same on standard error.
void PrintError(const std::string& Text);
