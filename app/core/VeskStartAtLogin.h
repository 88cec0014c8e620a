#pragma once

// Starting Vesker when the user logs in, the system's own way: on Linux an
// XDG autostart entry (a desktop entry in ~/.config/autostart), on Windows a
// value under HKCU\Software\Microsoft\Windows\CurrentVersion\Run. Both start
// the program with TrayArgument, hidden in the tray. The texts are made and
// read here; the window's desktop file stores them.

#include <string>

// The argument that starts the program hidden in the tray.
inline constexpr const char* TrayArgument = "--tray";
// The name of the Run value.
inline constexpr const char* RunValueName = "Vesker";
// The autostart entry's file is named by the desktop entry's id (set once, in
// the top CMakeLists.txt), as the menu's entry is, so that desktops which list
// login programs by their launcher show Vesker's own; older Vesker wrote it as
// vesker.desktop, which is still read, and moved once the user changes it.
inline constexpr const char* AutostartFileName = VESKER_DESKTOP_ID ".desktop";
inline constexpr const char* OldAutostartFileName = "vesker.desktop";

// Text as a desktop entry's string value: '\' doubled, newline, tab and
// carriage return as \n, \t and \r. Throws when Text is not UTF-8 or holds
// another control character, which a desktop entry cannot carry.
std::string DesktopStringValue(const std::string& Text);
// Argument as one quoted argument of a desktop entry's Exec key, escaped for
// both of the key's rules: inside the double quotes '"', '`', '$' and '\'
// get a backslash, '%' is doubled (not a field code), and then the value's
// own escapes apply ('\' doubled, newline, tab and carriage return as \n, \t
// and \r). Throws when Argument is not UTF-8 or holds another control
// character, which a desktop entry cannot carry.
std::string DesktopExecArgument(const std::string& Argument);
// The program an Exec value as written in the file starts (the inverse of
// the rules above, also for an unquoted program): its first argument, or
// where that is env, the first after it that sets no variable; "" when it is
// malformed.
std::string DesktopExecProgram(const std::string& ExecValue);

// The autostart entry that starts ProgramPath in the tray; its TryExec lets
// the desktop skip it once the program is gone (uninstalled or moved). A
// path with a '%' is started through env (see the entry's text).
std::string AutostartEntryText(const std::string& ProgramPath);
// Whether the entry text (as the file holds it) starts ProgramPath at login:
// its [Desktop Entry] group's Exec names it, and neither Hidden=true nor
// X-GNOME-Autostart-enabled=false turns it off.
bool AutostartEntryStarts(const std::string& EntryText, const std::string& ProgramPath);
// Whether the entry text is Vesker's, by what it starts, not by its name: its
// Exec starts ProgramPath or a program whose file is named vesker (a copy
// elsewhere, as an older Vesker wrote it), turned off or not.
bool AutostartEntryIsVeskers(const std::string& EntryText, const std::string& ProgramPath);

// The Run value's command line for ProgramPath: the path in double quotes
// (a path with spaces would otherwise be read as several words), then
// TrayArgument. Throws for a path with a '"', which no Windows path has.
std::string RunCommandLine(const std::string& ProgramPath);
// Whether a Run value's command line starts ProgramPath (file names compared
// as Windows does, without regard to the case of ASCII letters).
bool RunCommandLineStarts(const std::string& CommandLine, const std::string& ProgramPath);

#ifndef _WIN32
// The autostart entry's file for the configuration folder ConfigHome, and
// the one older Vesker wrote.
std::string AutostartEntryPath(const std::string& ConfigHome);
std::string OldAutostartEntryPath(const std::string& ConfigHome);
// Whether the user's autostart entry, or the old one where it is Vesker's,
// starts ProgramPath (false when the configuration folder is unknown or the
// entries are missing or unreadable). Each is read only where it is a
// regular file, not through a link, without waiting.
bool StartsAtLogin(const std::string& ConfigHome, const std::string& ProgramPath);
// Writes the entry (making the folders it needs) or removes it, and in both
// cases removes the old entry where it is Vesker's. Throws "Unable to write
// to <file>: <reason>" or "Unable to remove <file>: <reason>"; a failed write
// leaves the entries that were there.
void SetStartAtLogin(const std::string& ConfigHome, const std::string& ProgramPath, bool On);
#endif
