// Starting at login (the autostart entry and the Run value), the name of the
// one copy that runs, and the About text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <sstream>

#include "VeskAbout.h"
#include "VeskError.h"
#include "VeskOneCopy.h"
#include "VeskStartAtLogin.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Each path as the Exec key must hold it, written out by hand from the
// desktop entry rules: quoted, '"' '`' '$' '\' with the quoting's backslash,
// '%' doubled, and then every backslash doubled again by the value's escapes.
TEST(StartAtLogin, ExecArgumentQuotesAndEscapes) {
    const std::pair<std::string, std::string> Cases[] = {
        {"/usr/bin/vesker", R"("/usr/bin/vesker")"},
        {"/home/ana/My Tools/vesker", R"("/home/ana/My Tools/vesker")"},
        {"/opt/a\"b/vesker", R"("/opt/a\\"b/vesker")"},
        {"/opt/$HOME/vesker", R"("/opt/\\$HOME/vesker")"},
        {"/opt/`x`/vesker", R"("/opt/\\`x\\`/vesker")"},
        {"/opt/back\\slash/vesker", R"("/opt/back\\\\slash/vesker")"},
        {"/opt/100%/vesker", R"("/opt/100%%/vesker")"},
        {"/opt/%f/vesker", R"("/opt/%%f/vesker")"},
        {"/opt/tab\there/vesker", R"("/opt/tab\there/vesker")"},
        {"/opt/line\nbreak/vesker", R"("/opt/line\nbreak/vesker")"},
        {"/opt/'single' & <more> ;|*?#()~/vesker", R"("/opt/'single' & <more> ;|*?#()~/vesker")"},
        {"/opt/Dokumen Keuangan \xC3\xA9/vesker", "\"/opt/Dokumen Keuangan \xC3\xA9/vesker\""},
    };
    for (const auto& [Path, Exec] : Cases) {
        EXPECT_EQ(DesktopExecArgument(Path), Exec) << Path;
        // Read back, the entry names the very path.
        EXPECT_EQ(DesktopExecProgram(Exec + " --tray"), Path) << Exec;
    }
}

// Any path an entry can hold reads back as itself, however its reserved
// characters fall (a fixed seed: the same paths at every run).
TEST(StartAtLogin, ExecArgumentReadsBackForMixedPaths) {
    const std::string Pieces[] = {
        "/",   " ",    "\"",  "'",  "`", "$", "\\", "%",        "%%",
        "%f",  "\n",   "\t",  "\r", "=", ";", "&",  "|",        "*",
        "~",   "#",    "(",   ")",  "a", "Z", "0",  "\xC3\xA9", "\xE2\x82\xAC",
        "\\s", "\\\"", "\\\\"};
    std::minstd_rand Random(20261226);
    for (int Round = 0; Round < 5000; ++Round) {
        std::string Path = "/";
        const int Count = static_cast<int>(Random() % 12);
        for (int I = 0; I < Count; ++I) Path += Pieces[Random() % std::size(Pieces)];
        const std::string Exec = DesktopExecArgument(Path) + " --tray";
        ASSERT_EQ(DesktopExecProgram(Exec), Path) << Exec;
        ASSERT_TRUE(AutostartEntryStarts(AutostartEntryText(Path), Path)) << Path;
    }
}

TEST(StartAtLogin, PathsAnEntryCannotHoldAreRefused) {
    for (const std::string Path : {"/opt/\x01/vesker", "/opt/\x7f/vesker", "/opt/\xff/vesker",
                                   "/opt/\xC3/vesker", "/opt/\xC0\xAF/vesker"})
        EXPECT_THROW(DesktopExecArgument(Path), EVeskError) << Path;
}

TEST(StartAtLogin, ExecProgramReadsWhatOthersWrite) {
    const std::pair<std::string, std::string> Cases[] = {
        {"/usr/bin/vesker --tray", "/usr/bin/vesker"}, // unquoted, as people write it
        {"vesker", "vesker"},
        {"  \"/a b/vesker\"", "/a b/vesker"},
        {"\"/a b/vesker", ""},  // no closing quote
        {"\"/a\"b --tray", ""}, // text glued to the closing quote
        {"/usr/bin/vesker %U", "/usr/bin/vesker"},
        {"/usr/bin/%fvesker", ""},                       // a field code in the program
        {"/usr/bin/vesker\\s--tray", "/usr/bin/vesker"}, // \s is a space
        {"\"/a\\\\q/vesker\"", "/a\\q/vesker"},          // "\\" is "\", which is literal before q
        {"env \"/a%%b/vesker\" --tray", "/a%b/vesker"},  // through env
        {"/usr/bin/env LANG=C /usr/bin/vesker", "/usr/bin/vesker"},
        {"env", ""},
    };
    for (const auto& [Exec, Program] : Cases) EXPECT_EQ(DesktopExecProgram(Exec), Program) << Exec;
}

TEST(StartAtLogin, EntryStartsThisProgramInTheTray) {
    const std::string Path = "/home/ana/My Tools/vesker";
    const std::string Entry = AutostartEntryText(Path);
    EXPECT_THAT(Entry, testing::StartsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_THAT(Entry, testing::HasSubstr("\nExec=\"/home/ana/My Tools/vesker\" --tray\n"));
    // Skipped by the desktop once the program is gone.
    EXPECT_THAT(Entry, testing::HasSubstr("\nTryExec=/home/ana/My Tools/vesker\n"));
    // Tied to the window it starts, as the menu's entry is.
    EXPECT_THAT(Entry, testing::HasSubstr("\nStartupWMClass=Vesker\n"));
    EXPECT_EQ(DesktopStringValue("/a\\b\tc $\"%"), R"(/a\\b\tc $"%)");
    EXPECT_TRUE(AutostartEntryStarts(Entry, Path));
    EXPECT_FALSE(AutostartEntryStarts(Entry, "/usr/bin/vesker")); // another copy's entry
    // A '%' in the path: started through env, which the desktop finds.
    const std::string Percent = AutostartEntryText("/opt/100% sure/vesker");
    EXPECT_THAT(Percent, testing::HasSubstr("\nExec=env \"/opt/100%% sure/vesker\" --tray\n"));
    EXPECT_THAT(Percent, testing::HasSubstr("\nTryExec=/opt/100% sure/vesker\n"));
    EXPECT_TRUE(AutostartEntryStarts(Percent, "/opt/100% sure/vesker"));

    const std::pair<std::string, bool> Cases[] = {
        {"[Desktop Entry]\nExec=/usr/bin/vesker --tray\n", true},
        {"[Desktop Entry]\r\nExec = /usr/bin/vesker\r\n", true},
        {"[Desktop Entry]\nExec=/usr/bin/vesker\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden=true\nExec=/usr/bin/vesker\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/vesker\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/vesker\nHidden=false\n", true},
        {"[Other]\nExec=/usr/bin/vesker\n", false},
        {"[Desktop Entry]\n[Desktop Action x]\nExec=/usr/bin/vesker\n", false},
        {"[Desktop Entry]\n#Exec=/usr/bin/vesker\n", false},
        {"", false},
    };
    for (const auto& [Text, Starts] : Cases)
        EXPECT_EQ(AutostartEntryStarts(Text, "/usr/bin/vesker"), Starts) << Text;
}

// An entry is Vesker's by the program it starts: this one, or one whose file
// is named vesker, however the Exec writes it; not by a name that only
// contains vesker.
TEST(StartAtLogin, EntryIsVeskersByWhatItStarts) {
    const std::pair<std::string, bool> Cases[] = {
        {"[Desktop Entry]\nExec=\"/home/ana/My Tools/vesker\" --tray\n", true},
        {"[Desktop Entry]\nExec=vesker\nHidden=true\n", true},
        {"[Desktop Entry]\nExec=env \"/opt/100%% sure/vesker\" --tray\n", true},
        {"[Desktop Entry]\nExec=/home/ana/bin/vk --tray\n", true}, // this program, renamed
        {"[Desktop Entry]\nExec=/opt/myvesker --tray\n", false},
        {"[Desktop Entry]\nExec=/opt/vesker/run --tray\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/vesker.sh\n", false},
        {"[Desktop Entry]\nName=Vesker\nIcon=vesker\n", false},
        {"[Other]\nExec=/usr/bin/vesker\n", false},
    };
    for (const auto& [Text, Ours] : Cases)
        EXPECT_EQ(AutostartEntryIsVeskers(Text, "/home/ana/bin/vk"), Ours) << Text;
}

TEST(StartAtLogin, RunValueQuotesTheProgram) {
    EXPECT_EQ(RunCommandLine("C:\\Users\\Ana\\AppData\\Local\\Programs\\Vesker\\vesker.exe"),
              "\"C:\\Users\\Ana\\AppData\\Local\\Programs\\Vesker\\vesker.exe\" --tray");
    EXPECT_EQ(RunCommandLine("C:\\Tools\\vesker.exe"), "\"C:\\Tools\\vesker.exe\" --tray");
    EXPECT_THROW(RunCommandLine("C:\\a\"b\\vesker.exe"), EVeskError);

    const std::string Path = "C:\\Program Files\\Vesker\\vesker.exe";
    const std::pair<std::string, bool> Cases[] = {
        {RunCommandLine(Path), true},
        {"\"c:\\program files\\vesker\\VESKER.EXE\" --tray", true}, // Windows ignores case
        {"\"C:\\Program Files\\Vesker\\vesker.exe\"", true},
        {"C:\\Program Files\\Vesker\\vesker.exe --tray", false}, // starts C:\Program
        {"\"C:\\Program Files\\Vesker\\vesker.exe --tray", false},
        {"\"C:\\Tools\\vesker.exe\" --tray", false},
        {"", false},
    };
    for (const auto& [Line, Starts] : Cases)
        EXPECT_EQ(RunCommandLineStarts(Line, Path), Starts) << Line;
    EXPECT_TRUE(RunCommandLineStarts("C:\\Tools\\vesker.exe --tray", "C:\\Tools\\vesker.exe"));
}

#ifndef _WIN32
std::string ReadAll(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

TEST(StartAtLogin, EntryIsWrittenShownAndRemoved) {
    const std::filesystem::path Home =
        std::filesystem::temp_directory_path() / ("vesk-login-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Home);
    std::filesystem::create_directories(Home);
    const std::string Config = (Home / "config").string(); // a new account: not there yet
    const std::string Program = "/opt/My Tools/vesker";
    EXPECT_FALSE(StartsAtLogin(Config, Program));

    SetStartAtLogin(Config, Program, true);
    // Named as the menu's entry is (the desktop entry's id).
    const std::filesystem::path Entry =
        Home / "config" / "autostart" / "example.vesker.Vesker.desktop";
    EXPECT_EQ(AutostartEntryPath(Config), Entry.string());
    EXPECT_EQ(ReadAll(Entry), AutostartEntryText(Program));
    EXPECT_TRUE(StartsAtLogin(Config, Program));
    EXPECT_FALSE(StartsAtLogin(Config, "/usr/bin/vesker"));
    SetStartAtLogin(Config, Program, true); // again: the same entry, no leftovers
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Entry.parent_path()),
                            std::filesystem::directory_iterator()),
              1);

    std::ofstream(Entry, std::ios::app) << "Hidden=true\n"; // turned off by a desktop's settings
    EXPECT_FALSE(StartsAtLogin(Config, Program));
    SetStartAtLogin(Config, Program, false);
    EXPECT_FALSE(std::filesystem::exists(Entry));
    SetStartAtLogin(Config, Program, false); // nothing there: nothing to do
    EXPECT_FALSE(StartsAtLogin(Config + "/", Program));

    // A path an entry cannot hold changes nothing on disk.
    EXPECT_THROW(SetStartAtLogin(Config, "/opt/\x01/vesker", true), EVeskError);
    EXPECT_FALSE(std::filesystem::exists(Entry));

    // A folder that cannot be made (a file is in its place): the reason is said.
    std::ofstream(Home / "file") << "x";
    EXPECT_THAT([&] { SetStartAtLogin((Home / "file").string(), Program, true); },
                testing::ThrowsMessage<EVeskError>(testing::StrEq(
                    "Unable to write to " +
                    (Home / "file" / "autostart" / "example.vesker.Vesker.desktop").string() +
                    ": Not a directory")));
    EXPECT_THROW(SetStartAtLogin("", Program, true), EVeskError);
    EXPECT_FALSE(StartsAtLogin("", Program));
    std::filesystem::remove_all(Home);
}
// Older Vesker wrote its entry as vesker.desktop. One that is ours by what it
// starts counts as on, and the user's first change (on or off) removes it,
// leaving the new entry (on) or none (off); another program's file of that
// name is neither read as ours nor touched.
TEST(StartAtLogin, OldEntryCountsAndGoesAtTheFirstChange) {
    const std::string Program = "/opt/My Tools/vesker";
    // As an older Vesker wrote it (before the window's class was named).
    const std::string Older = "[Desktop Entry]\nType=Application\nName=Vesker\n"
                              "TryExec=/opt/My Tools/vesker\n"
                              "Exec=\"/opt/My Tools/vesker\" --tray\nIcon=vesker\n"
                              "Terminal=false\nX-GNOME-Autostart-enabled=true\n";
    const std::string Other = "[Desktop Entry]\nType=Application\nName=Vesker Sync\n"
                              "Exec=/usr/bin/vesker-sync --daemon\n";
    const std::string New = AutostartEntryText(Program);
    const struct {
        const char* What;
        std::string OldText, NewText; // "" for no file
        bool Shown, OldIsOurs;
    } Cases[] = {
        {"an older Vesker's", Older, "", true, true},
        {"an older Vesker's, turned off", Older + "Hidden=true\n", "", false, true},
        {"another copy's (its folder)", "[Desktop Entry]\nExec=/usr/bin/vesker --tray\n", "", false,
         true},
        {"another program's", Other, "", false, false},
        {"another program's naming a vesker in its own group",
         "[Desktop Entry]\nExec=other\n[Desktop Action x]\nExec=vesker\n", "", false, false},
        {"one that starts nothing", "[Desktop Entry]\nName=Vesker\n", "", false, false},
        {"both, each on", Older, New, true, true},
        {"both, the new one off", Older, New + "Hidden=true\n", true, true},
        {"both, the old one another program's", Other, New, true, false},
        {"both, the new one off and the old one another program's", Other, New + "Hidden=true\n",
         false, false},
    };
    const std::filesystem::path Home =
        std::filesystem::temp_directory_path() / ("vesk-old-" + std::to_string(::getpid()));
    const std::string Config = (Home / "config").string();
    const std::filesystem::path Folder = Home / "config" / "autostart";
    const std::filesystem::path Old = Folder / "vesker.desktop";
    const std::filesystem::path Entry = Folder / "example.vesker.Vesker.desktop";
    for (const auto& Case : Cases) {
        for (const bool On : {true, false}) {
            SCOPED_TRACE(std::string(Case.What) + (On ? ", turned on" : ", turned off"));
            std::filesystem::remove_all(Home);
            std::filesystem::create_directories(Folder);
            std::ofstream(Old, std::ios::binary) << Case.OldText;
            if (!Case.NewText.empty()) std::ofstream(Entry, std::ios::binary) << Case.NewText;
            EXPECT_EQ(StartsAtLogin(Config, Program), Case.Shown);
            SetStartAtLogin(Config, Program, On);
            if (On)
                EXPECT_EQ(ReadAll(Entry), New);
            else
                EXPECT_FALSE(std::filesystem::exists(Entry));
            if (Case.OldIsOurs)
                EXPECT_FALSE(std::filesystem::exists(Old));
            else
                EXPECT_EQ(ReadAll(Old), Case.OldText);
            EXPECT_EQ(StartsAtLogin(Config, Program), On);
        }
    }
    std::filesystem::remove_all(Home);
}

// What is at the entry's place and is no regular file of its own is no entry:
// a FIFO there (or a link to one) would hold a blocking open until a writer
// came, and a link is not followed. Each look must come back by itself; one
// that hangs is let go by opening the FIFO for writing, and fails.
TEST(StartAtLogin, OnlyARegularFileIsAnEntry) {
    const std::filesystem::path Home =
        std::filesystem::temp_directory_path() / ("vesk-fifo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Home);
    std::filesystem::create_directories(Home);
    const std::string Config = (Home / "config").string();
    const std::string Program = "/opt/vesker";
    SetStartAtLogin(Config, Program, true);
    const std::filesystem::path Entry = AutostartEntryPath(Config);
    const std::filesystem::path Written = Home / "written.desktop", Fifo = Home / "fifo";
    std::filesystem::rename(Entry, Written);
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    const auto Looks = [&](const char* What) {
        auto Look = std::async(std::launch::async, [&] { return StartsAtLogin(Config, Program); });
        if (Look.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << What << ": the look at the entry hangs";
            const int Writer = ::open(Entry.c_str(), O_WRONLY | O_NONBLOCK);
            if (Writer >= 0) ::close(Writer);
        }
        return Look.get();
    };
    ASSERT_EQ(::mkfifo(Entry.c_str(), 0600), 0);
    EXPECT_FALSE(Looks("a FIFO"));
    std::filesystem::remove(Entry);
    std::filesystem::create_symlink(Fifo, Entry);
    EXPECT_FALSE(Looks("a link to a FIFO"));
    std::filesystem::remove(Entry);
    std::filesystem::create_symlink(Written, Entry);
    EXPECT_FALSE(Looks("a link to an entry"));
    std::filesystem::remove(Entry);
    std::filesystem::copy_file(Written, Entry);
    EXPECT_TRUE(Looks("the entry itself"));
    // Turning it on or off replaces or removes what is there, without opening it.
    std::filesystem::remove(Entry);
    ASSERT_EQ(::mkfifo(Entry.c_str(), 0600), 0);
    SetStartAtLogin(Config, Program, true);
    EXPECT_TRUE(Looks("the entry written over a FIFO"));
    std::filesystem::remove(Entry);
    ASSERT_EQ(::mkfifo(Entry.c_str(), 0600), 0);
    SetStartAtLogin(Config, Program, false);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Entry)));
    // The same at the old entry's place, which is only removed where it is
    // ours: a FIFO, or a link (even to an entry of ours), is left as it is.
    const std::filesystem::path Old = OldAutostartEntryPath(Config);
    for (const bool Link : {false, true}) {
        SCOPED_TRACE(Link ? "a link at the old place" : "a FIFO at the old place");
        if (Link)
            std::filesystem::create_symlink(Written, Old);
        else
            ASSERT_EQ(::mkfifo(Old.c_str(), 0600), 0);
        EXPECT_FALSE(Looks("the old place"));
        for (const bool On : {true, false}) {
            SetStartAtLogin(Config, Program, On);
            EXPECT_EQ(Looks("the old place, after a change"), On);
            EXPECT_EQ(std::filesystem::is_symlink(Old), Link);
            EXPECT_EQ(std::filesystem::is_fifo(std::filesystem::symlink_status(Old)), !Link);
        }
        std::filesystem::remove(Old);
    }
    EXPECT_TRUE(std::filesystem::exists(Written));
    std::filesystem::remove_all(Home);
}
#endif

// The values from an FNV-1a written apart from the program (Python).
TEST(OneCopy, NameIsTheSameForTheSameUserAndFile) {
    EXPECT_EQ(OneCopyName("/home/ana/vesker.ini", "1000"), "vesker-f50ec9733a875fa4");
    EXPECT_EQ(OneCopyName("C:\\TOOLS\\VESKER.Ini", "ana"), "vesker-f9e6acdf36fa35cf");
    EXPECT_EQ(OneCopyName("", ""), "vesker-af63bd4c8601b7df");
    // The user and the path do not run into each other.
    EXPECT_NE(OneCopyName("1/a.ini", "100"), OneCopyName("/a.ini", "1001"));
    EXPECT_NE(OneCopyName("/home/ana/a/vesker.ini", "1000"),
              OneCopyName("/home/ana/b/vesker.ini", "1000"));
}

TEST(About, OneTextWithVersionLicenceSourceAndNotices) {
    for (const bool Windows : {false, true}) {
        // The programs' text names every language; the window's box only its own.
        EXPECT_THAT(AboutText(Windows),
                    testing::HasSubstr("words: Indonesian, English, Serbian.\n"));
        EXPECT_THAT(AboutText(Windows, TAboutOf::Window),
                    testing::HasSubstr("words: Indonesian, English.\n"));
        const std::string Text = AboutText(Windows);
        // The version as the build states it, apart from the program's copy.
        EXPECT_THAT(Text, testing::StartsWith(std::string("Vesker ") + VESKER_TEST_VERSION + "\n"));
        EXPECT_THAT(Text, testing::HasSubstr("MIT licence"));
        EXPECT_THAT(Text,
                    testing::HasSubstr(std::string("Source: ") + VESKER_TEST_HOMEPAGE + "\n"));
        EXPECT_THAT(Text,
                    testing::HasSubstr("based in part on the work of\nthe Independent JPEG Group"));
        EXPECT_EQ(Text.find("THIRD-PARTY-NOTICES.txt") != std::string::npos, Windows);
        EXPECT_EQ(Text.back(), '\n');
        std::istringstream Lines(Text);
        for (std::string Line; std::getline(Lines, Line);)
            EXPECT_LE(Line.size(), 60u) << Line; // the box shows each line unbroken
        for (const char C : Text)
            EXPECT_TRUE((C >= ' ' && C <= '~') || C == '\n') << int(C); // any console shows it
    }
}

} // namespace
