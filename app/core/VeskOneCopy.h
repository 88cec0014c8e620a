#pragma once

// One copy of the program at a time for each user and settings file: a later
// start hands over to the copy that runs (which shows its window) and ends.
// Two programs with settings files of their own run side by side.

#include <string>

// The name the copy that runs is known by, for the user User (a login name
// or a number) and the settings file SettingsPath: "vesker-" and 16 lower-case
// hexadecimal digits of a hash of both, so it is the same for the same pair
// and fits anywhere a name must (a socket's path, a Windows object's name).
std::string OneCopyName(const std::string& SettingsPath, const std::string& User);
