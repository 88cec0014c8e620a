#pragma once

// The settings file: where it is, how it is read and saved, and the two groups
// of values the window keeps in it. Plain C++; the window passes the paths in.

#include <cstdint>
#include <string>
#include <utility>

#include "VeskCore.h"

// The platform's rule for the settings file of the program at ExePath; "" means no settings file.
// Windows: upper-cased, cut at the first ".EXE", + ".Ini".
// Linux: case kept, cut at the first ".exe" in any case + ".ini", else ExePath + ".ini"; when
// the program's folder is not writable (an installed copy), ConfigHome + "/vesker.ini", where
// ConfigHome is the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config; "" if none).
std::string SettingsPathWindows(const std::string& ExePath);
std::string SettingsPathLinux(const std::string& ExePath, bool ProgramFolderWritable,
                              const std::string& ConfigHome);
// Picks the platform's rule, checks writability, reads the environment.
std::string SettingsPathFor(const std::string& ExePath);
// The running program's full path: /proc/self/exe on Linux, the module's file
// name (as UTF-8) on Windows; "" when the system does not say. On Linux it is
// the name the program was started as also when its file was replaced or
// removed while it runs (a rebuild, a package upgrade), and its new name when
// the file was moved.
std::string ProgramPath();
// The program's path from what /proc/self/exe reads (Link): Linux appends
// " (deleted)" to the name of a file no longer there, so that suffix goes,
// unless Link, as it stands, names the running program's own file (a program
// really named so): LinkIsTheProgram says whether it does.
std::string ProgramPathFromLink(const std::string& Link, bool LinkIsTheProgram);

// Group 0: LanguageSetting and CheckClipboardSetting from General/Language and
// General/CheckClipboard (defaults "Indonesia", "TRUE"), stored as read.
// Group 1: SavedTop and SavedLeft from Form/ZTop and Form/ZLeft (defaults "0"),
// through StrToInt; a bad value throws and leaves its field as it was.
// Group 2: the word options of the [Words] section (ReadWordOptions).
// SettingsPath "" does nothing.
void ReadSettings(MainWindowState& State, int Group, const std::string& SettingsPath);
// Which of the values of groups 0 and 1 a write puts in the file.
struct TSettingsKeys {
    bool Language = true, CheckClipboard = true, Top = true, Left = true;
};
// Group 0: derives LanguageSetting ("Indonesia" or "English") and
// CheckClipboardSetting ("TRUE" or "FALSE"), then writes General/Language and
// General/CheckClipboard. Group 1: writes Form/ZTop and Form/ZLeft in decimal.
// Group 2: the keys of [Words] that the user changed (WriteWordOptions).
// SettingsPath "" writes nothing. A refused write throws "Unable to write to
// <SettingsPath>"; the values after it are not written.
// Keys: only these values are written (all unless told).
void WriteSettings(MainWindowState& State, int Group, const std::string& SettingsPath,
                   const TSettingsKeys& Keys = TSettingsKeys());

// What the end-of-run save writes after a start-up that stopped at a bad
// value, which leaves every value read unapplied: the values the user chose
// while the program ran (Chosen), and a ZTop or ZLeft that the file holds and
// that cannot be read (it would stop every start), replaced by where the window
// is. Every other value stays as the file has it, rather than being replaced
// by a default the user never chose.
TSettingsKeys KeysToSaveAfterFailedStart(const TSettingsKeys& Chosen,
                                         const std::string& SettingsPath);

// The integer reader: leading spaces, an optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x"; the value must fit 32 bits. Throws
// "'<Text>' is not a valid integer value" for anything else, "" included.
std::int32_t StrToInt(const std::string& Text);

// One settings file, read afresh for each value and saved whole for each
// write, like the platform's private-profile functions. A save goes to a
// temporary file in the same folder, flushed to disk and renamed over the old
// file, so a failure or a kill at any moment leaves the old file or the new
// one. The old file's permissions are kept and a symbolic link is written
// through. Missing file: reads give the defaults and create nothing.
class TIniFile {
public:
    explicit TIniFile(std::string FileName) : Name(std::move(FileName)) {}

    const std::string& FileName() const { return Name; }
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // Throws "Unable to write to <FileName>" when the file cannot be read
    // (other than missing) or saved; the file is then as it was.
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);

private:
    std::string Name;
};
