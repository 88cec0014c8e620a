#pragma once

// The settings file: where it is, how it is read and saved, and the groups
// of values the window keeps in it ([General], [Form], [Words]). Plain C++; the window passes the
// paths in.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskCore.h"
#include "VeskError.h"
#include "VeskIni.h"
#include "VeskWordOptions.h"

// The platform's rule for the settings file of the program at ExePath; "" means no settings file.
// Windows: upper-cased, cut at the first ".EXE", + ".Ini".
// Linux: case kept, cut at the first ".exe" in any case + ".ini", else ExePath + ".ini"; when
// the program's folder is not writable (an installed copy), ConfigHome + "/vesker.ini", where
// ConfigHome is the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config; "" if none).
std::string SettingsPathWindows(const std::string& ExePath);
std::string SettingsPathLinux(const std::string& ExePath, bool ProgramFolderWritable,
                              const std::string& ConfigHome);
#ifndef _WIN32
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config; "" when neither is known.
std::string ConfigHome();
#endif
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

// The settings file's text, read once: nullopt for SettingsPath "" (no
// settings file), an empty text for a missing file. Throws "Cannot read
// <SettingsPath>: <why>" for a file that is there but is not a regular file,
// is larger than MaxSettingsFileSize, or cannot be read; the file is left alone.
std::optional<TIniText> ReadSettingsFile(const std::string& SettingsPath);

// The groups of values the window keeps, each read and written as one.
//
// Adding a value: give it a field in MainWindowState, then read and write it
// in its group's branch of ReadSettings and WriteSettings (or in a new group,
// added here, to FormCreate's reads and to the groups FormDestroy saves). A
// value is saved one of two ways, and a new one follows the way of its group:
// - always, like [General] and [Form]: every save writes the current value.
//   Such a value also gets a flag in TSettingsKeys, set when the user chooses
//   it (TForm1::Chosen): after a start-up that stopped at a bad value only
//   the values chosen since are written, so the file keeps the rest;
// - only when changed, like [Words]: a key is written only when the user
//   changed its value in the program during this run (its flag in
//   TSettingsKeys::Words, set by the change), and then only where the file
//   says something other than the current value. So a first run adds
//   nothing, a value the program does not know stays until the user changes
//   it, and a hand edit made while the program runs stays unless the user
//   changed that same value in the program too.
// An always-saved key adds its line to every user's file at the next end (and
// to every file the tests expect byte for byte); a value most users never
// change is better saved only when changed.
enum class TSettingsGroup {
    General = 0, // [General] Language, CheckClipboard
    Form = 1,    // [Form] ZTop, ZLeft
    Words = 2,   // [Words] the word options
};

// General: LanguageSetting and CheckClipboardSetting from General/Language and
// General/CheckClipboard (defaults "Indonesia", "TRUE"), stored as read.
// Form: SavedTop and SavedLeft from Form/ZTop and Form/ZLeft (defaults "0"),
// through StrToInt; a bad value throws and leaves its field as it was.
// Words: the word options of the [Words] section (ReadWordOptions).
// No text (no settings file) does nothing.
void ReadSettings(MainWindowState& State, TSettingsGroup Group, const std::optional<TIniText>& Ini);
// The same, reading the file for this one call.
void ReadSettings(MainWindowState& State, TSettingsGroup Group, const std::string& SettingsPath);

// Which values a write puts in the file: All() or None(), then flags set by
// name. For [General] and [Form] a flag writes the value; for [Words] it lets
// the value be written where the file says something else.
struct TSettingsKeys {
private:
    bool Each; // first: the flags below start from it
    explicit TSettingsKeys(bool Every) : Each(Every) {}

public:
    static TSettingsKeys All() { return TSettingsKeys(true); }
    static TSettingsKeys None() { return TSettingsKeys(false); }
    bool Language = Each, CheckClipboard = Each, Top = Each, Left = Each;
    TWordKeys Words = Each ? TWordKeys::All() : TWordKeys();
};

// General: derives LanguageSetting ("Indonesia" or "English") and
// CheckClipboardSetting ("TRUE" or "FALSE"), then writes General/Language and
// General/CheckClipboard into Ini. Form: Form/ZTop and Form/ZLeft in decimal.
// Words: the keys of [Words] that Keys.Words names and the file does not
// already say (WriteWordOptions).
// Keys: only these values are written (all unless told).
void WriteSettings(MainWindowState& State, TSettingsGroup Group, TIniText& Ini,
                   const TSettingsKeys& Keys = TSettingsKeys::All());
// Writes the Groups, in their order, in one save of the settings file
// (TIniFile::Update): all of them or, when the save is refused, none.
// KeysFor, when given, says from the text being saved which values of
// [General] and [Form] to write. SettingsPath "" writes nothing. A refused
// save throws "Unable to write to <SettingsPath>" (EWriteRefused).
void SaveSettings(MainWindowState& State, const std::vector<TSettingsGroup>& Groups,
                  const std::string& SettingsPath,
                  const std::function<TSettingsKeys(const TIniText&)>& KeysFor = nullptr);
// SaveSettings of one group.
void WriteSettings(MainWindowState& State, TSettingsGroup Group, const std::string& SettingsPath);

// What the end-of-run save writes after a start-up that stopped at a bad
// value, which leaves every value read unapplied: the values the user chose
// while the program ran (Chosen), and a ZTop or ZLeft that the file (Ini)
// holds and that cannot be read (it would stop every start), replaced by where
// the window is. Every other value stays as the file has it, rather than being
// replaced by a default the user never chose.
TSettingsKeys KeysToSaveAfterFailedStart(const TSettingsKeys& Chosen, const TIniText& Ini);

// The integer reader: leading spaces, an optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x"; the value must fit 32 bits. Throws
// "'<Text>' is not a valid integer value" for anything else, "" included.
std::int32_t StrToInt(const std::string& Text);

// No settings file is this large (64 MiB); a larger one is refused, untouched.
constexpr long long MaxSettingsFileSize = 64LL << 20;

// A refused save: the message "Unable to write to <file>" and the reason, for
// where nobody may see a box (standard error at an end the user did not choose).
class EWriteRefused : public EVeskError {
public:
    EWriteRefused(const std::string& FileName, std::string Why);
    const std::string& Reason() const { return Why; }

private:
    std::string Why;
};

// One settings file. A save reads the file once, changes its values and
// renames a new file over it, so a failure or a kill at any moment leaves the
// old file or the new one, and:
// - copies of the program save one at a time (a lock that they all take; a
//   copy that holds it for more than 5 s is not waited for);
// - a file another program replaced or changed during the save is not lost:
//   its text gets the values instead (where the system can swap two files);
// - only a regular file of the user's own that the user may write is saved; a
//   read-only file (no write permission, or no write bit at all, even for
//   root) is refused, as is one larger than MaxSettingsFileSize, and a save
//   whose text would be larger than that;
// - the new file keeps the old one's group (or the save is refused), and its
//   permission bits without set-user-ID, set-group-ID or execute bits;
// - a symbolic link is saved where it points and stays a link, also when that
//   file does not exist yet, but only a link of the user's own or root's, and
//   in a sticky folder others may write to (like /tmp) only the user's own or
//   the folder owner's; root never saves into a folder of another user;
// - the folder is opened once and every step is taken in it, so nothing can
//   be swapped in between a check and the write (POSIX);
// - temporary files of an earlier save that was killed are removed, also
//   where the folder cannot be listed.
// Links and owners are POSIX rules: on Windows the file is saved at its name.
// Missing file: reads give the defaults and create nothing.
class TIniFile {
public:
    explicit TIniFile(std::string FileName) : Name(std::move(FileName)) {}

    const std::string& FileName() const { return Name; }
    // The file's text (empty when it is missing); throws as ReadSettingsFile.
    TIniText Read() const;
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // One save: the file's text (empty when missing) goes through Change and
    // replaces the file. Throws "Unable to write to <FileName>" when the file
    // cannot be read (other than missing) or saved; the file is then as it was.
    void Update(const std::function<void(TIniText&)>& Change);
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);

private:
    std::string Name;
};
