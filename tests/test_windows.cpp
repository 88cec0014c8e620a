// What only a real Windows (or Wine) can show: the x87 precision the program
// really runs with, its own path and settings file as the system names them,
// and our INI reader against the system's private-profile functions.

#include <gtest/gtest.h>

#include <windows.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IniReadRules.h"
#include "TestFiles.h"
#include "VeskAscii.h"
#include "VeskIni.h"
#include "VeskSettings.h"

namespace fs = std::filesystem;

namespace {

fs::path Utf8Path(const std::string& Utf8) {
    return fs::path(std::u8string(Utf8.begin(), Utf8.end()));
}

// The system's reader: GetPrivateProfileStringA with the default "dflt".
std::string PrivateProfileString(const std::string& Section, const std::string& Key,
                                 const fs::path& File) {
    char Buffer[4096];
    const DWORD N = GetPrivateProfileStringA(Section.c_str(), Key.c_str(), "dflt", Buffer,
                                             sizeof Buffer, File.string().c_str());
    return std::string(Buffer, N);
}

// A folder of its own under the Windows temporary folder, removed afterwards.
class TempFolder : public TTempFolderTest {};

// The spelling needs the full 64-bit mantissa at run time, not only a type
// that has one: Windows starts a program with the x87 unit set to 53 bits, and
// only the C runtime's start-up code sets it to 64.
TEST(WindowsLongDouble, FullPrecisionAtRunTime) {
    volatile long double One = 1.0L;
    volatile long double Epsilon = LDBL_EPSILON; // 2^-63
    const long double Sum = One + Epsilon;
    EXPECT_NE(Sum, One) << "x87 arithmetic is rounded to fewer than 64 bits";
    unsigned short Control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(Control));
    EXPECT_EQ((Control >> 8) & 3, 3) << "x87 precision control 0x" << std::hex << Control;
}

// The settings file of this very program, named by the rule as written and
// used through the real file system: the name is stored exactly as the rule
// spells it, with Windows line endings, and the platform reads what we wrote.
TEST(WindowsSettings, OwnProgramPathAndSettingsFile) {
    const std::string Exe = ProgramPath();
    ASSERT_FALSE(Exe.empty());
    const fs::path ExePath = Utf8Path(Exe);
    EXPECT_TRUE(ExePath.is_absolute()) << Exe;
    EXPECT_TRUE(fs::is_regular_file(ExePath)) << Exe;
    ASSERT_EQ(UpperAscii(ExePath.filename().string()), "VESK_WINDOWS_TESTS.EXE");
    // No ".exe" in the folders above, so the first ".EXE" is the extension.
    ASSERT_EQ(UpperAscii(Exe).find(".EXE"), Exe.size() - 4) << Exe;

    const std::string Expected = UpperAscii(Exe.substr(0, Exe.size() - 4)) + ".Ini";
    const std::string Path = SettingsPathFor(Exe);
    ASSERT_EQ(Path, Expected);
    const fs::path File = Utf8Path(Path);
    fs::remove(File);

    MainWindowState Written;
    Written.CurrentLanguage = LangEnglish;
    Written.ClipboardChecking = false;
    Written.SavedTop = -120;
    Written.SavedLeft = 300;
    WriteSettings(Written, TSettingsGroup::General, Path);
    WriteSettings(Written, TSettingsGroup::Form, Path);

    // The stored name is the rule's, letter for letter.
    bool Found = false;
    for (const auto& E : fs::directory_iterator(File.parent_path()))
        if (E.path().filename() == File.filename()) Found = true;
    EXPECT_TRUE(Found) << "no file named " << File.filename();
    EXPECT_EQ(ReadBytes(File), "[General]\r\nLanguage=English\r\nCheckClipboard=FALSE\r\n"
                               "[Form]\r\nZTop=-120\r\nZLeft=300\r\n");

    MainWindowState Read;
    ReadSettings(Read, TSettingsGroup::General, Path);
    ReadSettings(Read, TSettingsGroup::Form, Path);
    EXPECT_EQ(Read.LanguageSetting, "English");
    EXPECT_EQ(Read.CheckClipboardSetting, "FALSE");
    EXPECT_EQ(Read.SavedTop, -120);
    EXPECT_EQ(Read.SavedLeft, 300);

    EXPECT_EQ(PrivateProfileString("General", "Language", File), "English");
    EXPECT_EQ(PrivateProfileString("General", "CheckClipboard", File), "FALSE");
    EXPECT_EQ(PrivateProfileString("Form", "ZTop", File), "-120");
    EXPECT_EQ(PrivateProfileString("Form", "ZLeft", File), "300");

    fs::remove(File);
    EXPECT_FALSE(fs::exists(File));
}

// A settings file the platform wrote (as the program's earlier versions did,
// through WritePrivateProfileString) reads back through ours.
TEST_F(TempFolder, SettingsWrittenByThePlatformReadBack) {
    const fs::path File = Dir / "VESKER.Ini";
    const std::string Name = File.string();
    ASSERT_TRUE(WritePrivateProfileStringA("General", "Language", "Indonesia", Name.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("General", "CheckClipboard", "TRUE", Name.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Form", "ZTop", "-7", Name.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Form", "ZLeft", "$1F", Name.c_str()));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, Name.c_str()); // flush; always FALSE

    MainWindowState S;
    ReadSettings(S, TSettingsGroup::General, Name);
    ReadSettings(S, TSettingsGroup::Form, Name);
    EXPECT_EQ(S.LanguageSetting, "Indonesia");
    EXPECT_EQ(S.CheckClipboardSetting, "TRUE");
    EXPECT_EQ(S.SavedTop, -7);
    EXPECT_EQ(S.SavedLeft, 31);
}

// The read rules of the INI text, each fixture read by TIniText, by TIniFile
// from a real file and by GetPrivateProfileStringA. Every rule of the settings
// file agrees with the platform; a few more fixtures, of files written by
// hand, show where it differs, with the platform's answer and the reason.
TEST_F(TempFolder, ReadRulesAgreeWithPrivateProfile) {
    struct TCase {
        const char* Rule;
        std::string Fixture;
        const char* Section;
        const char* Key;
        std::string Expected; // ours; the default is "dflt"
        const char* Platform; // the platform's answer where it differs, else nullptr
    };
    std::vector<TCase> Cases;
    for (const TIniReadRule& R : IniReadRules())
        Cases.push_back({R.Rule, R.Fixture, R.Section, R.Key, R.Expected, nullptr});
    const TCase ByHand[] = {
        // Files written by hand, beyond the settings file's rules. The
        // platform differs on five, each for a reason of its own:
        // it takes the last "]" of a header line as its end, ours the first;
        {"bracket inside a section name", "[Gen]eral]\r\nLanguage=A\r\n", "Gen]eral", "Language",
         "dflt", "A"},
        // it counts Ctrl+Z, the DOS end-of-file mark, as a blank and trims it;
        {"Ctrl+Z after a value", "[General]\r\nLanguage=A\x1A\r\n", "General", "Language", "A\x1A",
         "A"},
        // its text is a C string, which ends at a NUL byte;
        {"NUL inside a value", std::string("[General]\r\nLanguage=A\0B\r\n", 24), "General",
         "Language", std::string("A\0B", 3), "A"},
        // with a byte-order mark it decodes the file as UTF-8 and converts the
        // names it is given from the ANSI code page, so UTF-8 bytes of a name
        // no longer match, and a value comes back in the ANSI code page
        // (here 1252, which has no c with caron: best fit "c").
        {"byte-order mark and UTF-8 section name", "\xEF\xBB\xBF[Op\xC3\xA7]\r\nJezik=1\r\n",
         "Op\xC3\xA7", "Jezik", "1", "dflt"},
        {"byte-order mark and UTF-8 value",
         "\xEF\xBB\xBF[General]\r\nLanguage=\xC4\x8D\xC3\xA9\r\n", "General", "Language",
         "\xC4\x8D\xC3\xA9", "c\xE9"},
        // The rest agree.
        {"non-ASCII letters keep their case",
         "[\xC4"
         "BC]\r\nk=1\r\n",
         "\xE4"
         "bc",
         "k", "dflt", nullptr},
        {"empty key name", "[General]\r\n=A\r\nLanguage=B\r\n", "General", "Language", "B",
         nullptr},
        {"space inside a key name", "[General]\r\nLan guage=A\r\n", "General", "Lan guage", "A",
         nullptr},
        {"key names ignore case among duplicates", "[General]\r\nlanguage=A\r\nLanguage=B\r\n",
         "General", "Language", "A", nullptr},
    };
    Cases.insert(Cases.end(), std::begin(ByHand), std::end(ByHand));
    int Index = 0;
    for (const TCase& C : Cases) {
        // A file of its own per fixture: the platform caches a profile it has
        // read and may not notice a rewrite within the same second.
        const fs::path File = Dir / ("rule" + std::to_string(Index++) + ".ini");
        WriteBytes(File, C.Fixture);
        EXPECT_EQ(TIniText(C.Fixture).ReadString(C.Section, C.Key, "dflt"), C.Expected) << C.Rule;
        EXPECT_EQ(TIniFile(File.string()).ReadString(C.Section, C.Key, "dflt"), C.Expected)
            << C.Rule;
        EXPECT_EQ(PrivateProfileString(C.Section, C.Key, File),
                  C.Platform ? C.Platform : C.Expected)
            << C.Rule;
    }
}

} // namespace
