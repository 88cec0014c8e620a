// The settings file: the INI rules, where the file lives, the integer reader,
// the groups of values, and saves that are refused or interrupted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "IniReadRules.h"
#include "TestFiles.h"
#include "VeskError.h"
#include "VeskIni.h"
#include "VeskSettings.h"

#ifndef _WIN32
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// The exact bytes that saving General and then Form must produce from English, checking on, top
// 120 and left 300: CRLF endings, this key order and no blank line between the sections. A change
// to any of these in the writer fails ProgramWritesTheExampleFile.
const std::string ExampleFile = "[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n"
                                "[Form]\r\nZTop=120\r\nZLeft=300\r\n";

// Everything below a folder: each entry's relative path with "<dir>" or its bytes.
// Two equal snapshots mean nothing was changed, added or left behind.
std::map<std::string, std::string> Snapshot(const fs::path& Dir) {
    // A sorted map makes two snapshots comparable whatever order the folder is walked in. Owners,
    // modes and times are not recorded, so tests that care about those ask StatOf or fs::status as
    // well.
    std::map<std::string, std::string> R;
    for (const auto& E : fs::recursive_directory_iterator(Dir)) {
        const std::string Name = E.path().lexically_relative(Dir).string();
        R[Name] = E.is_directory() ? "<dir>" : ReadBytes(E.path());
    }
    return R;
}

// A fresh folder for one test.
class SettingsFolder : public TTempFolderTest {};

// Sets only the four values a save starts from. LanguageSetting and CheckClipboardSetting keep
// their defaults, because WriteSettings derives those strings from CurrentLanguage and
// ClipboardChecking.
MainWindowState StateWith(std::int32_t Language, bool Checking, std::int32_t Top,
                          std::int32_t Left) {
    MainWindowState S;
    S.CurrentLanguage = Language;
    S.ClipboardChecking = Checking;
    S.SavedTop = Top;
    S.SavedLeft = Left;
    return S;
}

// --- The INI text ----------------------------------------------------------

TEST(IniText, ReadRules) {
    // The table of rules comes from IniReadRules.h. The default "dflt" tells a key that was not
    // found apart from a key found with an empty value.
    for (const TIniReadRule& R : IniReadRules())
        EXPECT_EQ(TIniText(R.Fixture).ReadString(R.Section, R.Key, "dflt"), R.Expected) << R.Rule;
}

// Expected texts are compared byte for byte, so each case also pins everything that WriteString
// must leave alone: spacing, letter case, comments, blank lines and line endings.
TEST(IniText, WriteRules) {
    struct TCase {
        const char* Rule;
        std::string Fixture;
        const char* Section;
        const char* Key;
        const char* Value;
        std::string Expected;
    };
    // An update replaces just the bytes of the value, quotes included, and keeps that line's own
    // ending. An added line goes after the section's last key, or right after the header when
    // there is none, and ends in CRLF even in an LF file: "[Form]\nZTop=1\n\n" becomes
    // "[Form]\nZTop=1\nZLeft=2\r\n\n".
    const TCase Cases[] = {
        {"empty file", "", "Form", "ZTop", "1", "[Form]\r\nZTop=1\r\n"},
        {"update changes only the value bytes", "[general]\r\n  LANGUAGE =  English  \n", "General",
         "Language", "Indonesia", "[general]\r\n  LANGUAGE =  Indonesia  \n"},
        {"update keeps CR endings", "[General]\rLanguage=English\rCheckClipboard=TRUE", "General",
         "Language", "Indonesia", "[General]\rLanguage=Indonesia\rCheckClipboard=TRUE"},
        {"update an empty value", "[General]\r\nLanguage=\r\n", "General", "Language", "English",
         "[General]\r\nLanguage=English\r\n"},
        {"update a quoted value", "[General]\r\nLanguage=\"English\"\r\n", "General", "Language",
         "Indonesia", "[General]\r\nLanguage=Indonesia\r\n"},
        {"update the first duplicate", "[General]\r\nLanguage=A\r\nLanguage=B\r\n", "General",
         "Language", "C", "[General]\r\nLanguage=C\r\nLanguage=B\r\n"},
        {"update in the first duplicate section",
         "[General]\r\nLanguage=A\r\n[general]\r\nLanguage=B\r\n", "GENERAL", "Language", "C",
         "[General]\r\nLanguage=C\r\n[general]\r\nLanguage=B\r\n"},
        {"new key after the section's last key",
         "[General]\r\nLanguage=E\r\n; about the form\r\n\r\n[Form]\r\nZTop=1\r\n", "General",
         "CheckClipboard", "TRUE",
         "[General]\r\nLanguage=E\r\nCheckClipboard=TRUE\r\n; about the form\r\n\r\n[Form]\r\n"
         "ZTop=1\r\n"},
        {"new key in a section without keys", "[General]\r\n; nothing yet\r\n[Form]\r\n", "General",
         "Language", "E", "[General]\r\nLanguage=E\r\n; nothing yet\r\n[Form]\r\n"},
        {"new key in the last section", "[Form]\nZTop=1\n\n", "Form", "ZLeft", "2",
         "[Form]\nZTop=1\nZLeft=2\r\n\n"},
        {"new key supplies the missing final break", "[Form]\r\nZTop=1", "Form", "ZLeft", "2",
         "[Form]\r\nZTop=1\r\nZLeft=2\r\n"},
        {"new key after a header without break", "[Form]", "Form", "ZLeft", "2",
         "[Form]\r\nZLeft=2\r\n"},
        {"a line without = is kept", "[General]\r\nLanguage\r\n", "General", "Language", "E",
         "[General]\r\nLanguage=E\r\nLanguage\r\n"},
        {"new section at the end", "[General]\r\nLanguage=E\r\n\r\n", "Form", "ZTop", "1",
         "[General]\r\nLanguage=E\r\n\r\n[Form]\r\nZTop=1\r\n"},
        {"new section supplies the missing final break", "[General]\r\nLanguage=E", "Form", "ZTop",
         "1", "[General]\r\nLanguage=E\r\n[Form]\r\nZTop=1\r\n"},
        {"lines before the first header stay", "; by hand\r\nZTop=9", "Form", "ZTop", "1",
         "; by hand\r\nZTop=9\r\n[Form]\r\nZTop=1\r\n"},
        {"unclosed header is no section", "[Form\r\nZTop=9\r\n", "Form", "ZTop", "1",
         "[Form\r\nZTop=9\r\n[Form]\r\nZTop=1\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Form]\r\nZTop=9\r\n", "Form", "ZTop", "1",
         "\xEF\xBB\xBF[Form]\r\nZTop=1\r\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "Form", "ZTop", "1",
         "\xEF\xBB\xBF[Form]\r\nZTop=1\r\n"},
        {"bytes are bytes", "[S]\r\nk=\xC4\x8D\r\n", "S", "k", "\xE8\x9A", "[S]\r\nk=\xE8\x9A\r\n"},
    };
    for (const TCase& C : Cases) {
        TIniText Ini(C.Fixture);
        Ini.WriteString(C.Section, C.Key, C.Value);
        EXPECT_EQ(Ini.Text(), C.Expected) << C.Rule;
        // The written text is parsed afresh, so this shows that the reader finds the value where
        // the writer put it, and not merely that Ini remembers it.
        EXPECT_EQ(TIniText(Ini.Text()).ReadString(C.Section, C.Key, "dflt"), C.Value) << C.Rule;
    }
}

// --- Where the file is -----------------------------------------------------

TEST(SettingsPath, WindowsRule) {
    // The path is upper-cased in its ASCII letters only, cut at the first ".EXE" wherever that
    // stands, and given ".Ini". So "C:\A.EXE.DIR\B.EXE" is cut inside the folder name and gives
    // "C:\A.Ini", while a path without ".EXE" gives an empty string, meaning no settings file.
    const struct {
        const char* Exe;
        const char* Expected;
    } Cases[] = {
        {"C:\\Tools\\vesker.exe", "C:\\TOOLS\\VESKER.Ini"},
        {"C:\\A.EXE.DIR\\B.EXE", "C:\\A.Ini"},
        {"C:\\Tools\\Vesker.Exe", "C:\\TOOLS\\VESKER.Ini"},
        {"C:\\Tools\\vesker.exe.bak", "C:\\TOOLS\\VESKER.Ini"},
        {"C:\\Tools\\vesker", ""},
        {"C:\\Tools\\vesker.ex", ""},
        {"", ""},
        {"C:\\\xC4\x8Cten\xC3\xAD\\vesker.exe", "C:\\\xC4\x8CTEN\xC3\xAD\\VESKER.Ini"},
    };
    for (const auto& C : Cases) EXPECT_EQ(SettingsPathWindows(C.Exe), C.Expected) << C.Exe;
}

// Here ".exe" is also cut at its first occurrence and in any letter case, but the rest of the path
// keeps its case, and a path without it simply gets ".ini" added. If the folder is not writable,
// the file name moves to ConfigHome, joined by one slash whether or not ConfigHome ends in one.
TEST(SettingsPath, LinuxRule) {
    const struct {
        const char* Exe;
        // Passed in rather than looked up, so the rule can be tested with paths that do not exist
        // on the disk.
        bool Writable;
        const char* ConfigHome;
        const char* Expected;
    } Cases[] = {
        {"/home/u/vesker/build/bin/vesker", true, "/home/u/.config",
         "/home/u/vesker/build/bin/vesker.ini"},
        {"/home/u/Apps/Vesker", true, "/home/u/.config", "/home/u/Apps/Vesker.ini"},
        {"/srv/Vesker.EXE", true, "", "/srv/Vesker.ini"},
        {"/srv/a.Exe.d/b.exe", true, "", "/srv/a.ini"},
        {"/usr/bin/vesker", false, "/home/u/.config", "/home/u/.config/vesker.ini"},
        {"/usr/bin/vesker", false, "/home/u/.config/", "/home/u/.config/vesker.ini"},
        {"/usr/bin/vesker", false, "", ""},
        {"", true, "/home/u/.config", ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SettingsPathLinux(C.Exe, C.Writable, C.ConfigHome), C.Expected) << C.Exe;
}

TEST(SettingsPath, ProgramPathIsThisProgram) {
    const fs::path P = ProgramPath();
    EXPECT_TRUE(P.is_absolute()) << P;
    EXPECT_TRUE(fs::is_regular_file(P)) << P;
    // Ties the test to the name of its own executable: renaming the build target means changing
    // this string. The stem leaves out an extension such as ".exe".
    EXPECT_EQ(P.stem().string(), "vesk_settings_tests");
}

// Linux adds " (deleted)" to the target of a running program's /proc link once its file is gone.
// The suffix is cut only at the very end, only when something stands before it, and only when the
// link does not lead to the program itself, since a file may really bear such a name.
TEST(SettingsPath, ProgramReplacedOrRemovedWhileRunning) {
    const struct {
        const char* Link;
        bool LinkIsTheProgram;
        const char* Expected;
    } Cases[] = {
        {"/home/u/build/bin/vesker (deleted)", false, "/home/u/build/bin/vesker"},
        {"/opt/Vesker Apps/vesker (deleted)", false, "/opt/Vesker Apps/vesker"},
        {"/home/u/bin/vesker (deleted)", true, "/home/u/bin/vesker (deleted)"}, // its real name
        {"/home/u/bin/vesker", true, "/home/u/bin/vesker"},
        {"/home/u/bin/vesker (deleted).old", false, "/home/u/bin/vesker (deleted).old"},
        {" (deleted)", false, " (deleted)"},
        {"", false, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ProgramPathFromLink(C.Link, C.LinkIsTheProgram), C.Expected) << C.Link;
}

#ifndef _WIN32
// Sets or removes an environment variable for one test.
class TEnvVar {
public:
    // A null Value removes the variable, which is a different state from setting it to an empty
    // string. The environment belongs to the whole process, so code running at the same time would
    // see the change too.
    TEnvVar(const char* Name, const char* Value) : Name(Name) {
        const char* Old = std::getenv(Name);
        HadOld = Old != nullptr;
        // The old value is copied because the pointer from getenv may stop being valid once the
        // variable is changed below.
        if (HadOld) OldValue = Old;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    // Puts back what was there before, including the variable's absence, so a test that returns
    // early on a failed assertion does not affect the tests after it.
    ~TEnvVar() {
        if (HadOld)
            setenv(Name, OldValue.c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    // The pointer is kept, not the text, and the destructor uses it again. The name must outlive
    // the object, as string literals do.
    const char* Name;
    bool HadOld;
    std::string OldValue;
};

TEST_F(SettingsFolder, PathForThisSystem) {
    // No file of this name is made: the choice depends on the folder, and the test's own folder
    // can be written to.
    const std::string Exe = (Dir / "vesker").string();
    EXPECT_EQ(SettingsPathFor(Exe), Exe + ".ini");
    EXPECT_EQ(SettingsPathFor((Dir / "Vesker.Exe").string()), (Dir / "Vesker.ini").string());

    // A folder the program cannot write to: the user's configuration folder.
    const std::string Installed = (Dir / "missing" / "vesker").string();
    {
        // Each block keeps its variables for one check. Their destructors restore the environment
        // at the closing brace, before the next pair is set.
        TEnvVar Xdg("XDG_CONFIG_HOME", "/cfg/u");
        TEnvVar Home("HOME", "/home/u");
        EXPECT_EQ(SettingsPathFor(Installed), "/cfg/u/vesker.ini");
    }
    {
        // A relative XDG_CONFIG_HOME counts as unset, so the path falls back to .config below
        // HOME.
        TEnvVar Xdg("XDG_CONFIG_HOME", "relative/is/ignored");
        TEnvVar Home("HOME", "/home/u");
        EXPECT_EQ(SettingsPathFor(Installed), "/home/u/.config/vesker.ini");
    }
    {
        // With neither variable there is no folder to choose, and the result is the empty path
        // that reading and writing take as "no settings file".
        TEnvVar Xdg("XDG_CONFIG_HOME", nullptr);
        TEnvVar Home("HOME", nullptr);
        EXPECT_EQ(SettingsPathFor(Installed), "");
    }
    EXPECT_EQ(SettingsPathFor(""), "");
}

TEST_F(SettingsFolder, InstalledCopySavesInANewAccountsConfigFolder) {
    const std::string Home = (Dir / "home").string();
    // Only the home folder is made. Its .config is left out on purpose, so the save below has to
    // create it.
    std::filesystem::create_directory(Home);
    TEnvVar Xdg("XDG_CONFIG_HOME", nullptr);
    TEnvVar HomeVar("HOME", Home.c_str());
    // The installed program's folder counts as not the user's, even for root.
    const std::string Path = SettingsPathFor(VESKER_INSTALL_BINDIR "/vesker");
    ASSERT_EQ(Path, Home + "/.config/vesker.ini");
    MainWindowState State;
    // Language 2 is the one saved as "English", which differs from the default "Indonesia" that a
    // read gives for a missing key. Reading "English" back therefore proves that the file was
    // written.
    State.CurrentLanguage = 2;
    WriteSettings(State, TSettingsGroup::General, Path); // ~/.config does not exist yet
    MainWindowState Back;
    ReadSettings(Back, TSettingsGroup::General, Path);
    EXPECT_EQ(Back.LanguageSetting, "English");
    // Only the configuration folder itself is made, never a missing parent elsewhere.
    EXPECT_THROW(
        WriteSettings(State, TSettingsGroup::General, (Dir / "none" / "vesker.ini").string()),
        EVeskError);
    EXPECT_FALSE(std::filesystem::exists(Dir / "none"));
}
#endif

// --- The integer reader ----------------------------------------------------

TEST(StrToInt, Accepts) {
    // Leading spaces, then one optional sign, then decimal digits or hexadecimal ones after "$" or
    // "0x". The sign applies to hexadecimal too: "-$10" is 16 negated, -16. The value is what is
    // limited, not the length, so 23 digits that amount to 1 are accepted. The lowest value is
    // spelled -2147483647 - 1 because 2147483648 does not fit in a 32-bit int.
    const struct {
        const char* Text;
        std::int32_t Value;
    } Cases[] = {
        {"0", 0},
        {"120", 120},
        {"-300", -300},
        {"+7", 7},
        {"   42", 42},
        {"007", 7},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {" -0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"-0x80000000", -2147483647 - 1},
        {"00000000000000000000001", 1},
    };
    for (const auto& C : Cases) EXPECT_EQ(StrToInt(C.Text), C.Value) << C.Text;
}

TEST(StrToInt, RejectsWithTheText) {
    // Spaces are allowed in front but not behind, and a tab is not allowed at all. Hexadecimal is
    // not wrapped to a negative number: "$80000000" is 2147483648, one too many, although
    // "-0x80000000" is accepted as the lowest value.
    const char* Bad[] = {"",
                         "   ",
                         "-",
                         "+",
                         "$",
                         "0x",
                         "-0x",
                         "12 ",
                         "\t12",
                         "1.5",
                         "1e3",
                         "12a",
                         "abc",
                         "x1F",
                         "0x-1",
                         "--1",
                         "+-1",
                         "2147483648",
                         "-2147483649",
                         "$80000000",
                         "0xFFFFFFFF",
                         "99999999999999999999"};
    for (const char* Text : Bad)
        EXPECT_THAT([&] { StrToInt(Text); },
                    ThrowsMessage<EVeskError>(
                        StrEq(std::string("'") + Text + "' is not a valid integer value")))
            << Text;
}

// --- ReadSettings and WriteSettings ----------------------------------------

TEST_F(SettingsFolder, ProgramWritesTheExampleFile) {
    // WriteSettings takes the state by reference and also stores the strings it wrote, which the
    // checks on S below rely on. Each call saves one group, so the second must keep what the first
    // put into the file.
    MainWindowState S = StateWith(LangEnglish, true, 120, 300);
    WriteSettings(S, TSettingsGroup::General, Path);
    WriteSettings(S, TSettingsGroup::Form, Path);
    EXPECT_EQ(ReadBytes(Path), ExampleFile);
    EXPECT_EQ(S.LanguageSetting, "English");
    EXPECT_EQ(S.CheckClipboardSetting, "TRUE");
    EXPECT_EQ(Snapshot(Dir).size(), 1u); // no temporary file left beside it

    // A fresh state, so the values checked next can only have come from the file or from the
    // defaults.
    MainWindowState R;
    ReadSettings(R, TSettingsGroup::General, Path);
    ReadSettings(R, TSettingsGroup::Form, Path);
    EXPECT_EQ(R.LanguageSetting, "English");
    EXPECT_EQ(R.CheckClipboardSetting, "TRUE");
    EXPECT_EQ(R.SavedTop, 120);
    EXPECT_EQ(R.SavedLeft, 300);
}

TEST_F(SettingsFolder, MissingFileSectionOrKeyGivesDefaultsAndCreatesNothing) {
    MainWindowState S;
    // Values that are no defaults, so the checks can tell "set to the default" from "left alone".
    S.LanguageSetting = S.CheckClipboardSetting = "old";
    S.SavedTop = S.SavedLeft = 5;
    ReadSettings(S, TSettingsGroup::General, Path);
    ReadSettings(S, TSettingsGroup::Form, Path);
    EXPECT_EQ(S.LanguageSetting, "Indonesia");
    EXPECT_EQ(S.CheckClipboardSetting, "TRUE");
    EXPECT_EQ(S.SavedTop, 0);
    EXPECT_EQ(S.SavedLeft, 0);
    EXPECT_TRUE(fs::is_empty(Dir));

    // Each group now lacks one key. The default must fill just that key, while the key beside it
    // is read as written, with its small first letter.
    WriteBytes(Path, "[General]\r\nLanguage=english\r\n[Form]\r\nZLeft=9\r\n");
    ReadSettings(S, TSettingsGroup::General, Path);
    ReadSettings(S, TSettingsGroup::Form, Path);
    EXPECT_EQ(S.LanguageSetting, "english");
    EXPECT_EQ(S.CheckClipboardSetting, "TRUE");
    EXPECT_EQ(S.SavedTop, 0);
    EXPECT_EQ(S.SavedLeft, 9);
}

TEST_F(SettingsFolder, StringsAreStoredAsRead) {
    // Reading does not check, translate or change the case of these strings. The empty one matters
    // most: a key that is present without a value gives "", not the default that a missing key
    // would give.
    const char* Values[] = {"english", "Indonesia", "INDONESIA", "", "FALSE", "maybe"};
    for (const char* V : Values) {
        WriteBytes(Path,
                   std::string("[General]\r\nLanguage=") + V + "\r\nCheckClipboard=" + V + "\r\n");
        MainWindowState S;
        ReadSettings(S, TSettingsGroup::General, Path);
        EXPECT_EQ(S.LanguageSetting, V);
        EXPECT_EQ(S.CheckClipboardSetting, V);
    }
}

TEST_F(SettingsFolder, RoundTrips) {
    // Covers both languages, both checking states, negative positions and the two ends of the
    // 32-bit range, where a narrower or unsigned conversion on the way to text or back would show.
    const MainWindowState Cases[] = {
        StateWith(LangIndonesian, true, 0, 0), StateWith(LangEnglish, false, -120, -300),
        StateWith(LangIndonesian, false, -2147483647 - 1, 2147483647),
        StateWith(7, true, 1, -1), // anything but Indonesian is written as English
    };
    // A copy, because the table is const and WriteSettings changes the state it is given.
    for (MainWindowState S : Cases) {
        // Each case starts from a missing file, otherwise keys left by the case before could hide
        // one that was not written.
        fs::remove(Path);
        WriteSettings(S, TSettingsGroup::General, Path);
        WriteSettings(S, TSettingsGroup::Form, Path);
        MainWindowState R;
        ReadSettings(R, TSettingsGroup::General, Path);
        ReadSettings(R, TSettingsGroup::Form, Path);
        EXPECT_EQ(R.LanguageSetting, S.CurrentLanguage == LangIndonesian ? "Indonesia" : "English");
        EXPECT_EQ(R.CheckClipboardSetting, S.ClipboardChecking ? "TRUE" : "FALSE");
        EXPECT_EQ(R.SavedTop, S.SavedTop);
        EXPECT_EQ(R.SavedLeft, S.SavedLeft);
        // Positions are written in plain decimal, top before left and on neighbouring lines.
        EXPECT_THAT(ReadBytes(Path),
                    ::testing::HasSubstr("ZTop=" + std::to_string(S.SavedTop) +
                                         "\r\nZLeft=" + std::to_string(S.SavedLeft) + "\r\n"));
    }
}

TEST_F(SettingsFolder, ForeignContentSurvivesAReadAndBothWrites) {
    // One text with everything a hand-edited file may hold at once: a byte-order mark, a line
    // before any section, all three kinds of line ending, other letter case, spaces around "=", a
    // section the program does not know, and no final line break.
    const std::string Before = "\xEF\xBB\xBF; written by hand\r\n"
                               "stray=before any section\r\n"
                               "\r\n"
                               "[Tools]\n"
                               "Path = C:\\Tools\\  \n"
                               "[general]\r\n"
                               "  language = english ; as chosen\r\n"
                               "; keep this comment\r\n"
                               "Extra=\"quoted\"\r\n"
                               "\r\n"
                               "[FORM]\r"
                               "ztop=$10\r"
                               "zleft = -7 \r"
                               "[Last]\r\n"
                               "x=1";
    WriteBytes(Path, Before);
    MainWindowState S;
    ReadSettings(S, TSettingsGroup::General, Path);
    ReadSettings(S, TSettingsGroup::Form, Path);
    // A semicolon after a value does not begin a comment: it belongs to the value and is read with
    // it.
    EXPECT_EQ(S.LanguageSetting, "english ; as chosen");
    EXPECT_EQ(S.CheckClipboardSetting, "TRUE");
    EXPECT_EQ(S.SavedTop, 16);
    EXPECT_EQ(S.SavedLeft, -7);

    S.CurrentLanguage = LangIndonesian;
    S.ClipboardChecking = false;
    WriteSettings(S, TSettingsGroup::General, Path);
    WriteSettings(S, TSettingsGroup::Form, Path);
    // What follows from the update rules: " ; as chosen" goes, being part of the old value;
    // CheckClipboard is added after Extra, the last key of its section, and before the blank line;
    // $10 was read as 16 and is written back in decimal; "zleft = -7 " keeps its spaces because
    // the value's bytes are the same.
    EXPECT_EQ(ReadBytes(Path), "\xEF\xBB\xBF; written by hand\r\n"
                               "stray=before any section\r\n"
                               "\r\n"
                               "[Tools]\n"
                               "Path = C:\\Tools\\  \n"
                               "[general]\r\n"
                               "  language = Indonesia\r\n"
                               "; keep this comment\r\n"
                               "Extra=\"quoted\"\r\n"
                               "CheckClipboard=FALSE\r\n"
                               "\r\n"
                               "[FORM]\r"
                               "ztop=16\r"
                               "zleft = -7 \r"
                               "[Last]\r\n"
                               "x=1");
}

TEST_F(SettingsFolder, BadPositionThrowsAndKeepsItsField) {
    // Top is read and stored before left. A bad top therefore leaves both fields alone even when
    // ZLeft=5 is readable, while a good top of 3 stays stored although the left after it fails.
    // Quotes around a value are removed but the space inside them is kept, as the message ' 1.5'
    // shows.
    const struct {
        const char* File;
        const char* Message;
        std::int32_t Top, Left;
    } Cases[] = {
        {"[Form]\r\nZTop=12x\r\nZLeft=5\r\n", "'12x' is not a valid integer value", 77, 88},
        {"[Form]\r\nZTop=3\r\nZLeft=\r\n", "'' is not a valid integer value", 3, 88},
        {"[Form]\r\nZTop=\" 1.5\"\r\n", "' 1.5' is not a valid integer value", 77, 88},
        {"[Form]\r\nZTop=\" -12\"\r\nZLeft=$\r\n", "'$' is not a valid integer value", -12, 88},
    };
    for (const auto& C : Cases) {
        WriteBytes(Path, C.File);
        MainWindowState S;
        // Starting values that no case puts in its file, so a field that was not touched can be
        // recognised.
        S.SavedTop = 77;
        S.SavedLeft = 88;
        EXPECT_THAT([&] { ReadSettings(S, TSettingsGroup::Form, Path); },
                    ThrowsMessage<EVeskError>(StrEq(C.Message)))
            << C.File;
        EXPECT_EQ(S.SavedTop, C.Top) << C.File;
        EXPECT_EQ(S.SavedLeft, C.Left) << C.File;
    }
}

// After a start-up stopped at a bad value: the values chosen since, and a
// position the file holds that cannot be read; nothing else.
TEST(Settings, KeysSavedAfterAFailedStart) {
    TSettingsKeys Language = TSettingsKeys::None();
    Language.Language = true;
    // The result joins two sets: the keys in Chosen and the positions that are present but do not
    // parse. "ZLeft=" is present and empty, so it counts; a file without [Form] has nothing
    // unreadable, so neither position is marked. For "ZTop=12x" with "ZLeft=5" only Top is marked,
    // which leaves the readable 5 as it is.
    const struct {
        const char* File;
        TSettingsKeys Chosen;
        bool Language, CheckClipboard, Top, Left;
    } Cases[] = {
        {"[Form]\r\nZTop=12x\r\nZLeft=5\r\n", TSettingsKeys::None(), false, false, true, false},
        {"[Form]\r\nZTop=1\r\nZLeft=\r\n", TSettingsKeys::None(), false, false, false, true},
        {"[Form]\r\nZTop=$\r\nZLeft=x\r\n", Language, true, false, true, true},
        {"[General]\r\nLanguage=English\r\n", Language, true, false, false, false},
        {"", TSettingsKeys::None(), false, false, false, false},
        {"", TSettingsKeys::All(), true, true, true, true},
    };
    for (const auto& C : Cases) {
        const TSettingsKeys K = KeysToSaveAfterFailedStart(C.Chosen, TIniText(C.File));
        EXPECT_EQ(K.Language, C.Language) << C.File;
        EXPECT_EQ(K.CheckClipboard, C.CheckClipboard) << C.File;
        EXPECT_EQ(K.Top, C.Top) << C.File;
        EXPECT_EQ(K.Left, C.Left) << C.File;
    }
}

TEST(Settings, NoSettingsFileReadsAndWritesNothing) {
    // With an empty path a read must not even fill in defaults, so all four fields start with
    // values that differ from them.
    MainWindowState S = StateWith(LangEnglish, false, 4, 5);
    S.LanguageSetting = S.CheckClipboardSetting = "kept";
    ReadSettings(S, TSettingsGroup::General, "");
    ReadSettings(S, TSettingsGroup::Form, "");
    EXPECT_EQ(S.LanguageSetting, "kept");
    EXPECT_EQ(S.CheckClipboardSetting, "kept");
    EXPECT_EQ(S.SavedTop, 4);
    EXPECT_EQ(S.SavedLeft, 5);
    WriteSettings(S, TSettingsGroup::Form, "");
    WriteSettings(S, TSettingsGroup::General, "");
    // The write still turns the language and the checking state into their strings, though no file
    // receives them.
    EXPECT_EQ(S.LanguageSetting, "English");
    EXPECT_EQ(S.CheckClipboardSetting, "FALSE");
}

// --- Refused and interrupted saves -----------------------------------------

const std::string OldFile =
    "; mine\r\n[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=1\r\n";

// Each case arranges a folder where saving must fail (also as root, who
// ignores permissions) and returns the settings path to write.
TEST_F(SettingsFolder, RefusedWriteRaisesAndChangesNothing) {
    const struct {
        const char* Name;
        // Called after the folder has been emptied, not when the table is built, so each case
        // finds a clean folder. The lambdas use the fixture's Dir and Path.
        std::function<std::string()> Arrange;
    } Cases[] = {
        {"parent path is a regular file",
         [&] {
             WriteBytes(Dir / "plain", OldFile);
             return (Dir / "plain" / "vesker.ini").string();
         }},
        {"a folder where the file should be",
         [&] {
             fs::create_directory(Dir / "vesker.ini");
             WriteBytes(Dir / "vesker.ini" / "inside", OldFile);
             return Path;
         }},
        {"parent folder missing",
         [&] {
             WriteBytes(Path, OldFile);
             return (Dir / "missing" / "vesker.ini").string();
         }},
        {"name too long",
         [&] {
             WriteBytes(Path, OldFile);
             // 256 characters is one more than the 255 bytes that common file systems allow for a
             // name.
             return (Dir / std::string(256, 'n')).string();
         }},
    };
    for (const auto& C : Cases) {
        fs::remove_all(Dir);
        fs::create_directory(Dir);
        const std::string Target = C.Arrange();
        // Taken after Arrange, so it holds what the case itself put there and any difference comes
        // from the refused saves.
        const auto Before = Snapshot(Dir);
        MainWindowState S = StateWith(LangEnglish, false, -1, -2);
        // Both groups must be refused alike. The second attempt also shows that the first left
        // nothing behind that changes the outcome.
        for (TSettingsGroup Group : {TSettingsGroup::General, TSettingsGroup::Form})
            EXPECT_THAT([&] { WriteSettings(S, Group, Target); },
                        ThrowsMessage<EVeskError>(StrEq("Unable to write to " + Target)))
                << C.Name;
        EXPECT_EQ(Snapshot(Dir), Before) << C.Name;
    }
}

// A name with no room for ".XXXXXX" after it: the temporary file gets a short name.
TEST_F(SettingsFolder, LongNameStillSaves) {
    // 250 characters are a valid name, but with seven more for ".XXXXXX" it would be 257, over the
    // usual limit of 255.
    const fs::path Long = Dir / std::string(250, 'n');
    WriteBytes(Long, OldFile);
    MainWindowState S = StateWith(LangEnglish, false, 0, 0);
    WriteSettings(S, TSettingsGroup::General, Long.string());
    EXPECT_EQ(ReadBytes(Long), "; mine\r\n[General]\r\nLanguage=English\r\nCheckClipboard=FALSE\r\n"
                               "[Form]\r\nZTop=1\r\n");
    EXPECT_EQ(Snapshot(Dir).size(), 1u);
}

// What a killed save left is removed by the next save, and only that.
TEST_F(SettingsFolder, StaleTemporariesOfAKilledSaveAreRemoved) {
    WriteBytes(Path, OldFile);
    // The two forms of temporary name: the settings file's name with ".vesk-" and six characters,
    // and the short form without the file's name, used when that name is too long.
    const char* Stale[] = {"vesker.ini.vesk-Ab3dE9", ".vesk-zz09QQ"};
    // Near misses that must stay: another ending, seven characters after ".vesk-" instead of six,
    // another file's temporary, and a name without "vesk-".
    const char* Kept[] = {"vesker.ini.backup", "vesker.ini.vesk-toolong", "other.ini.vesk-Ab3dE9",
                          "vesker.ini.Ab3dE9x"};
    for (const char* Name : Stale) WriteBytes(Dir / Name, "half a save");
    for (const char* Name : Kept) WriteBytes(Dir / Name, "mine");
    MainWindowState S = StateWith(LangEnglish, true, 0, 0);
    WriteSettings(S, TSettingsGroup::General, Path);
    for (const char* Name : Stale) EXPECT_FALSE(fs::exists(Dir / Name)) << Name;
    for (const char* Name : Kept) EXPECT_EQ(ReadBytes(Dir / Name), "mine") << Name;
}

#ifndef _WIN32
TEST_F(SettingsFolder, SaveKeepsPermissionsAndLinks) {
    WriteBytes(Path, OldFile);
    // The save puts a new file in the old one's place, so the mode has to be carried over
    // deliberately. 0640 differs from the 0644 that a new file commonly gets.
    fs::permissions(Path, fs::perms(0640));
    const fs::path Real = Dir / "real.ini";
    WriteBytes(Real, OldFile);
    const fs::path Link = Dir / "link.ini";
    // The link's target is relative and is resolved from the link's own folder, not from the
    // current one.
    fs::create_symlink("real.ini", Link);

    MainWindowState S = StateWith(LangEnglish, true, 0, 0);
    WriteSettings(S, TSettingsGroup::General, Path);
    // The save has to follow the link and replace real.ini. A rename onto the link's own name
    // would put a plain file in its place and leave real.ini with the old text.
    WriteSettings(S, TSettingsGroup::General, Link.string());
    EXPECT_EQ(fs::status(Path).permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(Link));
    EXPECT_THAT(ReadBytes(Real), ::testing::HasSubstr("Language=English\r\n"));
    // The settings file, the real file and the link, and no temporary from either save.
    EXPECT_EQ(Snapshot(Dir).size(), 3u);
}

// A user that a child process can run as.
struct TAccount {
    uid_t Uid;
    gid_t Gid;
};
// Conventional Linux numbers for the two accounts. They are passed to the system as numbers, so no
// account has to be looked up by name.
const TAccount Nobody{65534, 65534}, Daemon{1, 1};

// A child process that saves over and over (Save(K) for K = 0, 1, ..., as
// the user As where one is given) is killed after a random delay.
template <class TSave>
void KillASaverAtRandom(std::mt19937& Random, std::uniform_int_distribution<int>& DelayMicros,
                        const std::optional<TAccount>& As, TSave Save) {
    const pid_t Child = fork();
    // A failed ASSERT here ends this helper but not its caller, which has to look at
    // HasFatalFailure afterwards.
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The child leaves through _exit, so it does not run the parent's test clean-up or
        // flush copied output buffers.
        if (As && (setgroups(0, nullptr) != 0 || setgid(As->Gid) != 0 || setuid(As->Uid) != 0))
            _exit(4);
        // The loop has no end of its own. The child stops when it is killed, or with code 3 when a
        // save throws.
        for (std::int32_t K = 0;; ++K) try {
                Save(K);
            } catch (...) {
                _exit(3);
            }
    }
    usleep(static_cast<useconds_t>(DelayMicros(Random)));
    kill(Child, SIGKILL);
    int Status = 0;
    // Once waitpid returns, the child is gone and the file can no longer change, so the caller
    // judges a settled state.
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    // An exit with code 3 or 4 means that a save failed or the user could not be changed. Without
    // this check such a round would look like an early kill and pass unnoticed.
    ASSERT_TRUE(WIFSIGNALED(Status)) << "the saving child stopped by itself";
}

// Round after round, a child process saves over and over and is killed at a
// random moment (KillASaverAtRandom); Check then judges the file left
// behind. Kills must land inside saves and saves must complete, or the test
// would mean nothing.
template <class TSave, class TCheck>
void KillSavesAtRandom(const fs::path& Dir, const std::string& Path, const std::string& Old,
                       int Rounds, unsigned Seed, int MaxDelayMicros, TSave Save, TCheck Check) {
    // A fixed seed repeats the same sequence of delays, though where each kill lands still depends
    // on how the system schedules the child.
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<int> DelayMicros(0, MaxDelayMicros);
    int KilledMidSave = 0, Changed = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        // Leftovers of the last round are removed here, because the count of entries below decides
        // whether this round's kill landed inside a save.
        for (const auto& E : fs::directory_iterator(Dir)) fs::remove(E.path());
        WriteBytes(Path, Old);
        KillASaverAtRandom(Random, DelayMicros, std::nullopt, Save);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string Now = ReadBytes(Path);
        Check(Now, Round);
        if (::testing::Test::HasFatalFailure()) return;
        if (Now != Old) ++Changed;
        // More than one entry means that a temporary file still lies beside the settings file: the
        // kill came after it was made and before it was renamed or removed.
        if (std::distance(fs::directory_iterator(Dir), fs::directory_iterator()) > 1)
            ++KilledMidSave;
    }
    EXPECT_GT(KilledMidSave, 0);
    EXPECT_GT(Changed, 0);
    ::testing::Test::RecordProperty("Rounds", Rounds);
    ::testing::Test::RecordProperty("KilledMidSave", KilledMidSave);
    ::testing::Test::RecordProperty("Changed", Changed);
}

// Large saves: the file is the old text or one of the new ones, never a mix
// or a truncation.
TEST_F(SettingsFolder, KillDuringSaveLeavesOldOrNewFile) {
    const std::string A(256 * 1024, 'a'), B(256 * 1024, 'b');
    const std::string Old = "; mine\r\n[Data]\r\nBlob=old\r\n[Form]\r\nZTop=1\r\n";
    // The same writer prepares both possible results. A save changes just the value of Blob, so
    // however often A and B alternate, the file equals one of these texts or Old.
    TIniText WithA(Old), WithB(Old);
    WithA.WriteString("Data", "Blob", A);
    WithB.WriteString("Data", "Blob", B);
    // Made before the fork, so each child works with its own copy of the object on the same path.
    TIniFile Ini(Path);
    // 200 rounds with delays of up to 20 milliseconds. At 256 KiB a value, writing takes long
    // enough for kills to fall inside it.
    KillSavesAtRandom(
        Dir, Path, Old, 200, 12345, 20000,
        [&](std::int32_t K) { Ini.WriteString("Data", "Blob", K % 2 ? B : A); },
        [&](const std::string& Now, int Round) {
            ASSERT_TRUE(Now == Old || Now == WithA.Text() || Now == WithB.Text())
                << "round " << Round << ": " << Now.size() << " bytes, neither old nor new";
        });
}

// Rounds of the kill test below: VESKER_KILL_ROUNDS, 1,000 unless set.
int KillRounds() {
    // An empty variable counts as unset. Text that is no number makes atoi return 0, and with no
    // rounds the checks that something was killed and changed fail.
    const char* Env = std::getenv("VESKER_KILL_ROUNDS");
    return Env && *Env ? std::atoi(Env) : 1000;
}

// The window's end-of-run save of both groups, with values that tell K.
void SaveAsTheWindowDoes(std::int32_t K, const std::string& Path) {
    // The four values follow from K, and the position identifies it. For K = 5: 5 % 2 is 1, so
    // language 1, Indonesian; 5 % 3 is 2, so checking is off; top is 6 and left is -6. WholeSave
    // repeats these formulas as text, so the two must be changed together.
    MainWindowState S = StateWith(K % 2 ? 1 : 2, K % 3 != 2, K + 1, -K - 1);
    // One call with both groups, unlike two calls to WriteSettings: the tests below require that
    // all four values reach the file together.
    SaveSettings(S, {TSettingsGroup::General, TSettingsGroup::Form}, Path);
}

// The text that save K makes of Old.
std::string WholeSave(const std::string& Old, std::int32_t K) {
    // All four values are written each time, so the text after saves 0 to K equals that of save K
    // alone. The order of the writes counts where keys are missing: each new key goes after the
    // last one in its section, as it does in the program's save.
    TIniText Whole(Old);
    Whole.WriteString("General", "Language", K % 2 ? "Indonesia" : "English");
    Whole.WriteString("General", "CheckClipboard", K % 3 != 2 ? "TRUE" : "FALSE");
    Whole.WriteString("Form", "ZTop", std::to_string(K + 1));
    Whole.WriteString("Form", "ZLeft", std::to_string(-K - 1));
    return Whole.Text();
}

// The program's own end-of-run save (both groups, as the window saves them):
// the file left is always one that a sequence of whole saves gives, the values
// it holds written into the old text, byte for byte, with the user's lines kept.
TEST_F(SettingsFolder, KillDuringTheProgramsSaveLeavesAWholeFile) {
    const std::string Old = "; my settings\r\n[General]\r\nLanguage=Indonesia\r\n"
                            "CheckClipboard=TRUE\r\n\r\n[Form]\r\nZTop=1\r\nZLeft=2\r\n"
                            "[Other]\r\nKey=kept\r\n";
    KillSavesAtRandom(
        Dir, Path, Old, KillRounds(), 4242, 5000,
        [&](std::int32_t K) { SaveAsTheWindowDoes(K, Path); },
        [&](const std::string& Now, int Round) {
            // Parsing what was left behind also shows that the next start could read it, apart
            // from the comparison of bytes further down.
            const TIniText Left(Now);
            const std::string Language = Left.ReadString("General", "Language", "");
            const std::string Checking = Left.ReadString("General", "CheckClipboard", "");
            // Checked before anything is derived from the position, so a damaged file is reported
            // with its text and round.
            ASSERT_TRUE(Language == "Indonesia" || Language == "English")
                << "round " << Round << ": " << Now;
            ASSERT_TRUE(Checking == "TRUE" || Checking == "FALSE")
                << "round " << Round << ": " << Now;
            // All four values from one save: the old ones, or those of one K.
            if (Now == Old) return;
            // The top is K + 1, so ZTop=8 gives K = 7 and the whole file must then hold Indonesia,
            // TRUE, 8 and -8. The old text also has ZTop=1, like save 0, but it was already dealt
            // with above.
            const std::int32_t K = StrToInt(Left.ReadString("Form", "ZTop", "")) - 1;
            ASSERT_EQ(Now, WholeSave(Old, K)) << "round " << Round;
        });
}

// --- What a save may replace -------------------------------------------------

bool IsRoot() {
    // The effective user is what decides whether chown and setuid are permitted.
    return geteuid() == 0;
}

struct stat StatOf(const std::string& Path) {
    struct stat St {};
    // lstat describes a link itself rather than the file it leads to. If it fails the test is
    // marked failed and the caller gets a zeroed structure.
    EXPECT_EQ(lstat(Path.c_str(), &St), 0) << Path;
    return St;
}

// A file made read-only to keep its settings is kept, for root too.
TEST_F(SettingsFolder, ReadOnlyFileIsRefusedAndKept) {
    WriteBytes(Path, OldFile);
    // Root can write to a file whatever its mode, so the refusal cannot come from the system in
    // that case: the save has to look at the mode itself.
    fs::permissions(Path, fs::perms(0444));
    const auto Before = Snapshot(Dir);
    MainWindowState S = StateWith(LangEnglish, false, 3, 4);
    EXPECT_THAT([&] { WriteSettings(S, TSettingsGroup::General, Path); },
                ThrowsMessage<EVeskError>(StrEq("Unable to write to " + Path)));
    EXPECT_EQ(Snapshot(Dir), Before);
    EXPECT_EQ(StatOf(Path).st_mode & 07777, 0444u);
}

// Root's own file keeps its group, and no settings file becomes
// set-user-ID, set-group-ID or executable.
TEST_F(SettingsFolder, SaveKeepsTheGroupAndDropsSpecialBits) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to give the file another group";
    WriteBytes(Path, OldFile);
    ASSERT_EQ(chown(Path.c_str(), 0, 65534), 0);
    // The mode is set after the owner because chown may clear the set-ID bits.
    ASSERT_EQ(chmod(Path.c_str(), 06775), 0);
    MainWindowState S = StateWith(LangEnglish, false, 3, 4);
    WriteSettings(S, TSettingsGroup::General, Path);
    const struct stat St = StatOf(Path);
    EXPECT_EQ(St.st_uid, 0u);
    EXPECT_EQ(St.st_gid, 65534u);
    // 06775 loses both set-ID bits and all execute bits: 7, 7, 5 become 6, 6, 4. The group's write
    // permission stays.
    EXPECT_EQ(St.st_mode & 07777, 0664u);
    EXPECT_THAT(ReadBytes(Path), ::testing::HasSubstr("Language=English\r\n"));
}

// --- Saves as other users, under limits -------------------------------------

// The window's end-of-run save of Path, in a child process that runs as As
// (as this process when not given) under a file size limit of Limit bytes
// (none when 0), as the window program does it, with SIGXFSZ ignored. What
// came of it: "saved", or the message and the reason of the refusal.
std::string SaveInChild(const std::string& Path, std::optional<TAccount> As, long Limit = 0) {
    int Out[2];
    // Problems are returned as text, since ASSERT cannot be used in a function that returns a
    // value. They differ from the result a caller expects, so its comparison fails and shows them.
    if (pipe(Out) != 0) return "no pipe";
    const pid_t Child = fork();
    if (Child < 0) return "no child";
    if (Child == 0) {
        close(Out[0]);
        std::string Result;
        // As in KillASaverAtRandom, groups go before the user. On failure the text is set and the
        // save below is skipped, so it does not run as the wrong user.
        if (As && (setgroups(0, nullptr) != 0 || setgid(As->Gid) != 0 || setuid(As->Uid) != 0))
            Result = "cannot become that user";
        if (Limit > 0) {
            // By default this signal ends the process. Ignored, it lets the write fail with an
            // ordinary error that the save can report.
            signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are the same. They apply to this child and end with it, so the
            // test process keeps its own.
            const rlimit Max = {static_cast<rlim_t>(Limit), static_cast<rlim_t>(Limit)};
            setrlimit(RLIMIT_FSIZE, &Max);
        }
        if (Result.empty()) try {
                MainWindowState S = StateWith(LangEnglish, false, 3, 4);
                SaveSettings(S, {TSettingsGroup::General, TSettingsGroup::Form}, Path);
                Result = "saved";
            } catch (const EWriteRefused& E) {
                Result = E.Message() + ": " + E.Reason();
            } catch (const EVeskError& E) {
                Result = "another error: " + E.Message();
            }
        const bool Sent =
            write(Out[1], Result.data(), Result.size()) == static_cast<ssize_t>(Result.size());
        _exit(Sent ? 0 : 1);
    }
    // The parent must close its copy of the writing end, or the read loop below would not see the
    // end of the data after the child has exited.
    close(Out[1]);
    std::string Result;
    char Buffer[512];
    // The pipe is emptied before waiting for the child: the other way round, a child blocked on a
    // full pipe and a parent waiting for it would stop each other.
    for (ssize_t N; (N = read(Out[0], Buffer, sizeof Buffer)) > 0;)
        Result.append(Buffer, static_cast<std::size_t>(N));
    close(Out[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    // A child ended by a signal is reported as such even if it sent some text first.
    if (WIFSIGNALED(Status)) return "ended by signal " + std::to_string(WTERMSIG(Status));
    return Result;
}

// A folder, with its owner and mode.
void MakeFolder(const fs::path& Folder, uid_t Owner, mode_t Mode) {
    // False for a folder that already exists, so each folder must be new. The owner's number is
    // also used for the group.
    ASSERT_TRUE(fs::create_directories(Folder)) << Folder;
    ASSERT_EQ(chown(Folder.c_str(), Owner, Owner), 0) << Folder;
    // Set separately because the mode given when a folder is made is reduced by the process's
    // umask, which would spoil modes such as 0777 or 01777.
    ASSERT_EQ(chmod(Folder.c_str(), Mode), 0) << Folder;
}

// A file of Owner's with Text, or a link of Owner's to Text.
void MakeFile(const fs::path& File, uid_t Owner, const std::string& Text) {
    // Written by the test process and then handed over, so the file already has its contents when
    // Owner becomes its owner.
    WriteBytes(File, Text);
    ASSERT_EQ(chown(File.c_str(), Owner, Owner), 0) << File;
}
void MakeLink(const fs::path& Link, uid_t Owner, const std::string& To) {
    fs::create_symlink(To, Link);
    // lchown changes the link itself. chown would follow it and give away the target, or fail
    // where the target does not exist. The target text is stored as given and read relative to the
    // link's folder.
    ASSERT_EQ(lchown(Link.c_str(), Owner, Owner), 0) << Link;
}

// Saves that must be refused, each arranged in Dir as the attack on it was
// (other users' links and files, the shared temporary folder's rules, a file
// size limit), saved in a child as As: the refusal and its reason, and
// nothing in Dir changed, made or left behind. Reads reports whether the
// settings are still read at start (as root, through the system's own rules).
TEST_F(SettingsFolder, SavesRefusedAndNothingChanged) {
    struct TCase {
        const char* Name;
        // Such a case needs files of several owners or a child that runs as another user. When the
        // tests run without root, that case alone is skipped.
        bool NeedsRoot;
        std::optional<TAccount> As;
        long Limit;
        std::function<std::string()> Arrange;        // the settings path
        std::function<std::string(std::string)> Why; // the reason, from the path
        // False just leaves reading unchecked. It does not say that reading must fail.
        bool ReadsAtStart;
    } Cases[] = {
        {"a file size limit: the save fails as on a full disk", false, std::nullopt, 40,
         [&] {
             // The new text would take 84 bytes against the limit of 40, so writing stops part of
             // the way. The reason is the system's own text for that error.
             WriteBytes(Path, OldFile);
             return Path;
         },
         [](const std::string&) { return "File too large"; }, true},
        {"another user's file, writable by all", true, Nobody, 0,
         [&] {
             MakeFolder(Dir / "open", 0, 0777);
             MakeFile(Dir / "open" / "vesker.ini", 0, OldFile);
             // By its permissions Nobody could write to this file and, the folder being open to
             // all, replace it. The refusal therefore has to come from the owner of the file.
             chmod((Dir / "open" / "vesker.ini").c_str(), 0666);
             return (Dir / "open" / "vesker.ini").string();
         },
         [](const std::string& P) { return "the file " + P + " belongs to another user"; }, true},
        {"root, another user's file in root's folder", true, std::nullopt, 0,
         [&] {
             MakeFile(Path, Nobody.Uid, OldFile);
             return Path;
         },
         [](const std::string& P) { return "the file " + P + " belongs to another user"; }, true},
        {"root, in another user's folder", true, std::nullopt, 0,
         [&] {
             MakeFolder(Dir / "home", Nobody.Uid, 0755);
             // The file is root's own, so here the folder's owner is the sole ground for refusing,
             // and the reason names the folder instead of the file.
             MakeFile(Dir / "home" / "vesker.ini", 0, OldFile);
             return (Dir / "home" / "vesker.ini").string();
         },
         [&](const std::string&) {
             return "the folder " + (Dir / "home").string() + " belongs to another user";
         },
         true},
        {"root, another user's link to a file root would make", true, std::nullopt, 0,
         [&] {
             MakeFolder(Dir / "profile.d", 0, 0755);
             MakeFolder(Dir / "home", Nobody.Uid, 0755);
             // The target does not exist yet, so following this link would make root create a file
             // in root's folder at a place that another user chose.
             MakeLink(Dir / "home" / "vesker.ini", Nobody.Uid, "../profile.d/evil.sh");
             return (Dir / "home" / "vesker.ini").string();
         },
         [](const std::string& P) { return "the link " + P + " belongs to another user"; }, true},
        {"root, another user's link to root's file", true, std::nullopt, 0,
         [&] {
             MakeFile(Dir / "passwd", 0, "root:x:0:0:root:/root:/bin/bash\n");
             // The target and the folder are both root's. Only the link has another owner, and
             // that has to be enough, or the save would replace a system file.
             MakeLink(Path, Nobody.Uid, "passwd");
             return Path;
         },
         [](const std::string& P) { return "the link " + P + " belongs to another user"; }, true},
        {"a shared sticky folder, another user's link to the user's own file", true, Daemon, 0,
         [&] {
             MakeFolder(Dir / "tmp", 0, 01777);
             MakeFolder(Dir / "daemon", Daemon.Uid, 0755);
             MakeFile(Dir / "daemon" / "bashrc", Daemon.Uid, "# daemon's own\n");
             // In a sticky folder open to all, anyone may add a link but not remove other users'
             // entries. Daemon owns the target, so looking at the target alone would not reveal
             // that Nobody chose it.
             MakeLink(Dir / "tmp" / "vesker.ini", Nobody.Uid, "../daemon/bashrc");
             return (Dir / "tmp" / "vesker.ini").string();
         },
         [](const std::string& P) { return "the link " + P + " belongs to another user"; }, false},
        {"another user's sticky folder, root's link to the user's own file", true, Daemon, 0,
         [&] {
             MakeFolder(Dir / "tmp", Nobody.Uid, 01777);
             MakeFolder(Dir / "daemon", Daemon.Uid, 0755);
             MakeFile(Dir / "daemon" / "bashrc", Daemon.Uid, "# daemon's own\n");
             // Linux can restrict links in sticky folders open to all: the link must belong to
             // whoever follows it or to the folder's owner. Here Daemon follows root's link in
             // Nobody's folder, which meets neither condition, hence the longer reason.
             MakeLink(Dir / "tmp" / "vesker.ini", 0, "../daemon/bashrc");
             return (Dir / "tmp" / "vesker.ini").string();
         },
         [](const std::string& P) {
             return "the link " + P + " belongs to another user, in a folder shared with others";
         },
         false},
    };
    for (const TCase& C : Cases) {
        if (C.NeedsRoot && !IsRoot()) {
            std::cout << "skipped (needs root to be other users): " << C.Name << "\n";
            continue;
        }
        fs::remove_all(Dir);
        fs::create_directory(Dir);
        const std::string Target = C.Arrange();
        // The helpers that Arrange calls use ASSERT, which returns from the helper alone. Going on
        // with a half-arranged folder would test something else.
        if (::testing::Test::HasFatalFailure()) return;
        const auto Before = Snapshot(Dir);
        if (C.ReadsAtStart) {
            EXPECT_NO_THROW((void)ReadSettingsFile(Target)) << C.Name;
        }
        // The child reports the message and the reason together, so a save refused on other
        // grounds than the intended one fails here.
        EXPECT_EQ(SaveInChild(Target, C.As, C.Limit),
                  "Unable to write to " + Target + ": " + C.Why(Target))
            << C.Name;
        EXPECT_EQ(Snapshot(Dir), Before) << C.Name;
    }
}

// The user's own link in a shared sticky folder is followed.
TEST_F(SettingsFolder, OwnLinkInASharedFolderIsSavedWhereItPoints) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to be another user";
    MakeFolder(Dir / "tmp", 0, 01777);
    MakeFolder(Dir / "daemon", Daemon.Uid, 0755);
    MakeFile(Dir / "daemon" / "vesker.ini", Daemon.Uid, OldFile);
    // The counterpart of the refused cases: the same kind of folder, but the link belongs to the
    // user who saves, so it may be followed.
    MakeLink(Dir / "tmp" / "vesker.ini", Daemon.Uid, "../daemon/vesker.ini");
    EXPECT_EQ(SaveInChild((Dir / "tmp" / "vesker.ini").string(), Daemon), "saved");
    EXPECT_THAT(ReadBytes(Dir / "daemon" / "vesker.ini"),
                ::testing::HasSubstr("Language=English\r\n"));
    // The target is still Daemon's after being replaced, since the child that made the new file
    // ran as Daemon.
    EXPECT_EQ(StatOf((Dir / "daemon" / "vesker.ini").string()).st_uid, Daemon.Uid);
    EXPECT_TRUE(fs::is_symlink(Dir / "tmp" / "vesker.ini"));
}

// A settings file as large as is read (64 MiB) is read, but a save that would
// make it larger is refused: the next start would refuse to read it.
TEST_F(SettingsFolder, SaveThatWouldNotBeReadBackIsRefused) {
    WriteBytes(Path, "[General]\r\n");
    // The file grows to exactly the limit, which is still readable. The keys that a save has to
    // add then push it over.
    fs::resize_file(Path, MaxSettingsFileSize); // sparse: no disk used
    const auto Size = fs::file_size(Path);
    const auto Time = fs::last_write_time(Path);
    EXPECT_NO_THROW((void)ReadSettingsFile(Path));
    EXPECT_EQ(SaveInChild(Path, std::nullopt),
              "Unable to write to " + Path + ": the file would be larger than 64 MB");
    // Size and time stand in for comparing 64 MiB of bytes; a replaced file would differ in both.
    EXPECT_EQ(fs::file_size(Path), Size);
    EXPECT_EQ(fs::last_write_time(Path), Time);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

// A save killed in a folder that the user may write to but not list leaves
// its temporary file; the next save finds it by its name and removes it.
TEST_F(SettingsFolder, KilledSavesLeftoversGoAlsoWhereTheFolderCannotBeListed) {
    // Root lists any folder: as root, the saves run as nobody.
    const std::optional<TAccount> As = IsRoot() ? std::optional<TAccount>(Nobody) : std::nullopt;
    const fs::path Work = Dir / "work";
    // The folder belongs to the account that saves, so what keeps it from being listed is the mode
    // that Entries sets.
    MakeFolder(Work, As ? As->Uid : geteuid(), 0700);
    MakeFile(Work / "vesker.ini", As ? As->Uid : geteuid(), OldFile);
    const std::string File = (Work / "vesker.ini").string();
    // Opens the folder to list it, then leaves it at 0300: entries can be made, removed and opened
    // by name but not listed. Each call therefore also prepares the folder for the save that
    // follows.
    const auto Entries = [&] {
        chmod(Work.c_str(), 0700);
        std::vector<std::string> Names;
        for (const auto& E : fs::directory_iterator(Work)) Names.push_back(E.path().filename());
        chmod(Work.c_str(), 0300);
        std::sort(Names.begin(), Names.end());
        return Names;
    };
    std::mt19937 Random(99);
    std::uniform_int_distribution<int> DelayMicros(0, 4000);
    // Entries runs before the first kill, so even the first saver meets a folder it cannot list.
    // The loop stops at the first leftover, before a later saver could remove it.
    for (int Round = 0; Round < 500 && Entries().size() == 1; ++Round) {
        KillASaverAtRandom(Random, DelayMicros, As,
                           [&File](std::int32_t K) { SaveAsTheWindowDoes(K, File); });
        if (HasFatalFailure()) return;
    }
    ASSERT_GT(Entries().size(), 1u) << "no save was killed half-way";
    EXPECT_EQ(SaveInChild(File, As), "saved");
    EXPECT_EQ(Entries(), std::vector<std::string>{"vesker.ini"});
}

// A FIFO, a device or a folder is never opened as settings (a FIFO would
// block start-up, /dev/zero never ends) and never replaced.
TEST_F(SettingsFolder, SpecialFilesAreRefusedAndKept) {
    alarm(60); // a blocked open ends the test instead of hanging it
    ASSERT_EQ(mkfifo((Dir / "fifo.ini").c_str(), 0644), 0);
    // The link itself is harmless to look at. Its target is what counts, so the check has to
    // follow the link before it decides.
    fs::create_symlink("/dev/zero", Dir / "zero.ini");
    fs::create_directory(Dir / "folder.ini");
    for (const char* Name : {"fifo.ini", "zero.ini", "folder.ini"}) {
        const std::string File = (Dir / Name).string();
        EXPECT_THAT(
            [&] { (void)ReadSettingsFile(File); },
            ThrowsMessage<EVeskError>(StrEq("Cannot read " + File + ": not a regular file")));
        MainWindowState S = StateWith(LangEnglish, false, 0, 0);
        // A save reads the old text before it changes it, so it needs the same check as a read.
        // Its message names the write, not the reading.
        EXPECT_THAT([&] { WriteSettings(S, TSettingsGroup::General, File); },
                    ThrowsMessage<EVeskError>(StrEq("Unable to write to " + File)));
    }
    EXPECT_TRUE(fs::is_fifo(Dir / "fifo.ini"));
    EXPECT_TRUE(fs::is_symlink(Dir / "zero.ini"));
    EXPECT_TRUE(fs::is_directory(Dir / "folder.ini"));
    alarm(0);
}

TEST_F(SettingsFolder, HugeFileIsRefusedAndKept) {
    WriteBytes(Path, OldFile);
    // One byte over the limit, which together with the test at exactly the limit fixes the
    // boundary.
    fs::resize_file(Path, MaxSettingsFileSize + 1); // sparse: no disk used
    EXPECT_THAT([&] { (void)ReadSettingsFile(Path); },
                ThrowsMessage<EVeskError>(StrEq("Cannot read " + Path + ": larger than 64 MB")));
    MainWindowState S = StateWith(LangEnglish, false, 0, 0);
    EXPECT_THAT([&] { WriteSettings(S, TSettingsGroup::General, Path); },
                ThrowsMessage<EVeskError>(StrEq("Unable to write to " + Path)));
    EXPECT_EQ(fs::file_size(Path), static_cast<std::uintmax_t>(MaxSettingsFileSize + 1));
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

// A dotfile manager's link to a file not made yet: the file is made, the link stays.
TEST_F(SettingsFolder, DanglingLinkGetsItsTargetMade) {
    fs::create_directory(Dir / "store");
    // The link's target is missing but the folder "store" is there. A save makes the file in it,
    // through the link.
    fs::create_symlink("store/vesker.ini", Path);
    MainWindowState S = StateWith(LangEnglish, true, 0, 0);
    WriteSettings(S, TSettingsGroup::General, Path);
    EXPECT_TRUE(fs::is_symlink(Path));
    // A file that starts from nothing holds just the group that was saved, without an empty [Form]
    // section.
    EXPECT_EQ(ReadBytes(Dir / "store" / "vesker.ini"),
              "[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n");
}

// Two copies of the program ending together: every state of the file is a
// whole save of one of them, never the top of one and the left of the other.
TEST_F(SettingsFolder, TwoCopiesSavingTogetherNeverMixTheirValues) {
    // CheckClipboard and ZLeft are missing, so a first save has to insert lines as well as change
    // values.
    const std::string Old = "; mine\r\n[General]\r\nLanguage=Indonesia\r\n[Form]\r\nZTop=1\r\n";
    WriteBytes(Path, Old);
    pid_t Copies[2];
    for (int C = 0; C < 2; ++C) {
        Copies[C] = fork();
        ASSERT_GE(Copies[C], 0);
        if (Copies[C] == 0) {
            try {
                // Copy 0 saves the even numbers 0 to 298 and copy 1 the odd ones 1 to 299. No
                // number is shared, so a top from one copy beside a left from the other cannot
                // pass for a whole save.
                for (std::int32_t Round = 0; Round < 150; ++Round)
                    SaveAsTheWindowDoes(Round * 2 + C, Path);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
    }
    int Mixed = 0, Looks = 0;
    std::string Example;
    for (;;) {
        bool Running = false;
        // With WNOHANG, waitpid gives 0 while a copy is still running. After its end it gives the
        // process number once and then an error, neither of which is 0.
        for (pid_t P : Copies) Running = Running || waitpid(P, nullptr, WNOHANG) == 0;
        // Read after asking whether the copies still run, so the last look takes place when both
        // have ended and covers the final state.
        const std::string Now = ReadBytes(Path);
        ++Looks;
        if (Now != Old) {
            // A missing top is read as "0" and gives K = -1, whose whole save has a ZTop line. The
            // comparison then counts the file as mixed.
            const std::int32_t K = StrToInt(TIniText(Now).ReadString("Form", "ZTop", "0")) - 1;
            if (Now != WholeSave(Old, K)) {
                ++Mixed;
                Example = Now;
            }
        }
        if (!Running) break;
    }
    EXPECT_EQ(Mixed, 0) << "of " << Looks << " looks, e.g.\n" << Example;
    EXPECT_THAT(ReadBytes(Path), ::testing::HasSubstr("ZTop="));
}

// Another program saving its own change (by rename, as editors do) while a
// save runs: the change is never lost; the file is its text with the values,
// or, when it came after the save, its text alone.
TEST_F(SettingsFolder, AnotherProgramsChangeDuringASaveIsKept) {
    const std::string Old = "; mine\r\n[General]\r\nLanguage=Indonesia\r\n[Form]\r\nZTop=1\r\n";
    // How long one save takes here, so that the changes land inside saves.
    WriteBytes(Path, Old);
    const auto Start = std::chrono::steady_clock::now();
    for (int I = 0; I < 5; ++I) SaveAsTheWindowDoes(I, Path);
    const auto Save = (std::chrono::steady_clock::now() - Start) / 5;
    // At least 50 microseconds, so that a very fast disk does not shrink the range of delays below
    // to almost nothing.
    const int SaveMicros = static_cast<int>(std::max<long long>(
        50, std::chrono::duration_cast<std::chrono::microseconds>(Save).count()));

    std::mt19937 Random(77);
    int Lost = 0, Merged = 0;
    const int Rounds = 150;
    for (int Round = 0; Round < Rounds; ++Round) {
        WriteBytes(Path, Old);
        // The round's number makes each edit different, so text from an earlier round cannot be
        // taken for this one's.
        const std::string Edited = Old + "[Other]\r\nEdit=" + std::to_string(Round) + "\r\n";
        int Ready[2];
        ASSERT_EQ(pipe(Ready), 0);
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            close(Ready[0]);
            // Sent just before the save begins, so the parent's delay is counted from there and
            // not from the fork, whose cost varies.
            if (write(Ready[1], "x", 1) != 1) _exit(4);
            try {
                SaveAsTheWindowDoes(Round, Path);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        // With the parent's writing end closed, the read below returns 0 if the child dies before
        // it sends its byte, instead of waiting for ever.
        close(Ready[1]);
        char Byte;
        ASSERT_EQ(read(Ready[0], &Byte, 1), 1);
        close(Ready[0]);
        // From nothing to one and a half times a save's length: for a save of 200 microseconds, up
        // to 300. Changes thus fall before, inside and after the save.
        usleep(static_cast<useconds_t>(
            std::uniform_int_distribution<int>(0, SaveMicros * 3 / 2)(Random)));
        // The edit is written under another name and renamed over the settings file in one step,
        // so the running save finds either the old file or the complete new one.
        WriteBytes(Dir / "editor.tmp", Edited);
        ASSERT_EQ(std::rename((Dir / "editor.tmp").c_str(), Path.c_str()), 0);
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        // A change by another program must not make the save fail. It has to start again from the
        // new text and still succeed.
        ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "round " << Round;
        const std::string Now = ReadBytes(Path);
        // The edit came first or was noticed in time, and the values were written into it. If the
        // file equals Edited alone, the edit came last. Anything else, such as the values in the
        // old text without [Other], means that the edit was overwritten.
        if (Now == WholeSave(Edited, Round))
            ++Merged;
        else if (Now != Edited) {
            ++Lost;
            ADD_FAILURE() << "round " << Round << ": the other program's change is gone:\n" << Now;
            // Three failures show the problem; more rounds would only repeat the output.
            if (Lost >= 3) break;
        }
    }
    ::testing::Test::RecordProperty("SaveMicros", SaveMicros);
    ::testing::Test::RecordProperty("Merged", Merged);
    EXPECT_EQ(Lost, 0);
    // Neither a temporary of the save nor editor.tmp may remain, even after rounds in which the
    // save had to deal with a changed file.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}
#endif

} // namespace
