#include "VeskSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

#include "VeskAscii.h"
#include "VeskError.h"
#include "VeskIni.h"
#include "VeskMessages.h"
#include "VeskSaveFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void Refuse(const std::string& FileName, const std::string& Why) {
    throw EWriteRefused(FileName, Why);
}

std::string ErrnoText(int Error) {
    return Error != 0 ? std::strerror(Error) : "unknown error";
}

std::string TempSuffix() {
    // Not std::mt19937: a static Qt for Windows has its own copy of that
    // engine's code, built differently, and the linker keeps one of the two
    // (Qt's random generator then crashed in QTemporaryDir under Wine).
    static std::minstd_rand Random(std::random_device{}());
    static const char Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string S(6, ' ');
    for (char& C : S) C = Chars[Random() % (sizeof Chars - 1)];
    return S;
}

// A save's temporary file is "<name>.vesk-XXXXXX" beside the file, or
// ".vesk-XXXXXX" where the name leaves no room; nothing else is ever named so.
const char* const TempMark = ".vesk-";

bool IsTempName(const std::string& Entry, const std::string& Base) {
    const std::size_t Mark = std::strlen(TempMark);
    std::size_t At;
    if (Entry.size() == Base.size() + Mark + 6 && Entry.compare(0, Base.size(), Base) == 0)
        At = Base.size();
    else if (Entry.size() == Mark + 6)
        At = 0;
    else
        return false;
    if (Entry.compare(At, Mark, TempMark) != 0) return false;
    for (std::size_t I = At + Mark; I < Entry.size(); ++I)
        if (!std::isalnum(static_cast<unsigned char>(Entry[I]))) return false;
    return true;
}

bool WriteAll(int Fd, const std::string& Bytes) {
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
        const long N = WriteSome(Fd, Bytes.data() + Done, Bytes.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return false; // a full disk or a file size limit: the save is cancelled
        Done += static_cast<std::size_t>(N);
    }
    return true;
}

// The fixed suffix of a save's temporary file in its round Round, used under
// the lock: a save that was killed leaves its files under these names, where
// the next save finds them also in a folder it may not list.
std::string FixedSuffix(int Round) {
    return "save" + std::to_string(Round / 10) + std::to_string(Round % 10);
}

constexpr int MaxRounds = 20;

// Under the lock, no other copy is saving: what is there under the fixed
// names (or, where the folder can be listed, any name of a temporary file) was
// left by a save that was killed.
void RemoveKilledSaves(TSaveFolder& Folder) {
    for (int Round = 0; Round < MaxRounds; ++Round) {
        Folder.Remove(Folder.Target() + TempMark + FixedSuffix(Round));
        Folder.Remove(TempMark + FixedSuffix(Round));
    }
    Folder.RemoveStaleTemporaries(IsTempName);
}

// Writes Bytes to a new temporary file in Folder, on disk when it returns;
// Old (when it exists) gives the group and mode. Round: the save's round
// under the lock, -1 without it. "" and Why when that cannot be done.
std::string WriteTemporary(const TSaveFolder& Folder, int Round, const TFileId& Old,
                           const std::string& Bytes, TFileId& Written, std::string& Why) {
    std::string Temp;
    int Fd = -1;
    bool Short = false; // the name leaves no room for a suffix: one without it
    for (int Attempt = 0; Attempt < 100 && Fd < 0; ++Attempt) {
        const std::string Suffix = Round >= 0 ? FixedSuffix(Round) : TempSuffix();
        Temp = (Short ? std::string() : Folder.Target()) + TempMark + Suffix;
        Fd = Folder.CreateNew(Temp);
        if (Fd >= 0) break;
        if (errno == EEXIST) {
            // Not one of ours after all (it could not be removed): random names.
            Round = -1;
            continue;
        }
        if (Short) break;
        Short = true;
    }
    if (Fd < 0) {
        Why = ErrnoText(errno);
        return std::string();
    }
    bool Ok = true;
    errno = 0;
    if (Old.Exists && !Folder.KeepOwnerAndMode(Fd, Old)) {
        Ok = false;
        Why = "its owner or group cannot be kept (" + ErrnoText(errno) + ")";
    } else if (!WriteAll(Fd, Bytes) || !SyncFile(Fd)) {
        Ok = false;
        Why = ErrnoText(errno);
    }
    if (Ok) Written = IdOfOpen(Fd);
    errno = 0;
    if (!CloseFile(Fd) && Ok) {
        Ok = false;
        Why = ErrnoText(errno);
    }
    if (!Ok || !Written.Exists) {
        if (Why.empty()) Why = ErrnoText(errno);
        Folder.Remove(Temp);
        return std::string();
    }
    return Temp;
}

// One save: read, change, replace, with the lock held. When the file that was
// replaced is not the one read (another program saved meanwhile), its text is
// changed and saved in turn, so that its lines are kept too.
void SaveChanges(const std::string& FileName, const std::function<void(TIniText&)>& Change) {
    const auto Fail = [&](const std::string& Why) { Refuse(FileName, Why); };
    TSaveFolder Folder(FileName);
    if (!Folder.Refusal().empty()) Fail(Folder.Refusal());
    const bool Locked = Folder.Lock();
    if (Locked) RemoveKilledSaves(Folder);

    const std::string& Target = Folder.Target();
    std::string From = Target; // where the text to change is read from
    // Files swapped out, removed once the save is done. A save that fails
    // leaves them for the next one, which removes them after its own.
    std::vector<std::string> Leftovers;
    TFileId Expected; // what Target is believed to be
    for (int Round = 0; Round < MaxRounds; ++Round) {
        std::string Bytes, Why;
        TFileId Read;
        const TRead R = Folder.Read(From, MaxSettingsFileSize, Bytes, Read, Why);
        if (R == TRead::Refused) Fail(Why);
        if (R == TRead::Read && !Folder.MayReplace(From, Read, Why)) Fail(Why);
        if (From == Target) Expected = Read;
        TIniText Text(std::move(Bytes));
        Change(Text);
        // Never a file that the next start would refuse to read.
        if (Text.Text().size() > static_cast<std::size_t>(MaxSettingsFileSize))
            Fail("the file would be larger than 64 MB");
        TFileId Written;
        const std::string Temp =
            WriteTemporary(Folder, Locked ? Round : -1, Read, Text.Text(), Written, Why);
        if (Temp.empty()) Fail(Why);
        switch (Folder.Replace(Temp, Target, Expected.Exists, Expected)) {
        case TReplace::Replaced:
            for (const std::string& F : Leftovers) Folder.Remove(F);
            Folder.Sync();
            return;
        case TReplace::Exchanged:
            Leftovers.push_back(Temp);
            // What was replaced is what the text came from: nothing is lost.
            if (Folder.IdOf(Temp) == Expected) {
                for (const std::string& F : Leftovers) Folder.Remove(F);
                Folder.Sync();
                return;
            }
            // Another program's file, now at Temp: its text gets the values,
            // and what replaces our file next must be our file.
            From = Temp;
            Expected = Written;
            break;
        case TReplace::Taken:
            Folder.Remove(Temp);
            From = Target;
            break;
        case TReplace::Failed: {
            const int Error = errno;
            Folder.Remove(Temp);
            Fail(ErrnoText(Error));
        }
        }
    }
    Fail("the file kept changing while it was saved");
}

} // namespace

#ifndef _WIN32
std::string ConfigHome() {
    const char* Xdg = std::getenv("XDG_CONFIG_HOME");
    if (Xdg && Xdg[0] == '/') return Xdg;
    const char* Home = std::getenv("HOME");
    if (Home && Home[0] != '\0') return std::string(Home) + "/.config";
    return std::string();
}
#endif

namespace {

#ifndef _WIN32
// The folder "cmake --install" put the program in.
bool IsInstalledProgramFolder(const std::string& Folder) {
#ifdef VESKER_INSTALL_BINDIR
    char Real[PATH_MAX], Installed[PATH_MAX];
    return realpath(Folder.c_str(), Real) && realpath(VESKER_INSTALL_BINDIR, Installed) &&
           std::string(Real) == Installed;
#else
    (void)Folder;
    return false;
#endif
}
#endif

} // namespace

std::string SettingsPathWindows(const std::string& ExePath) {
    const std::string Upper = UpperAscii(ExePath);
    const std::size_t Exe = Upper.find(".EXE");
    if (Exe == std::string::npos) return std::string();
    return Upper.substr(0, Exe) + ".Ini";
}

std::string SettingsPathLinux(const std::string& ExePath, bool ProgramFolderWritable,
                              const std::string& ConfigHome) {
    if (ExePath.empty()) return std::string();
    if (!ProgramFolderWritable) {
        if (ConfigHome.empty()) return std::string();
        const bool Slash = ConfigHome.back() == '/';
        return ConfigHome + (Slash ? "vesker.ini" : "/vesker.ini");
    }
    const std::size_t Exe = UpperAscii(ExePath).find(".EXE");
    return (Exe == std::string::npos ? ExePath : ExePath.substr(0, Exe)) + ".ini";
}

std::string SettingsPathFor(const std::string& ExePath) {
#ifdef _WIN32
    return SettingsPathWindows(ExePath);
#else
    const std::string Beside = SettingsPathLinux(ExePath, true, std::string());
    if (Beside.empty()) return Beside;
    const std::string Folder = FolderPart(Beside).empty() ? "." : FolderPart(Beside);
    // An installed copy keeps its settings with the user even where its
    // folder is writable (root): the program's folder is not the user's.
    const bool Writable =
        access(Folder.c_str(), W_OK | X_OK) == 0 && !IsInstalledProgramFolder(Folder);
    return SettingsPathLinux(ExePath, Writable, ConfigHome());
#endif
}

std::string ProgramPath() {
#ifdef _WIN32
    std::wstring W(MAX_PATH, L'\0');
    for (;;) {
        const DWORD N = GetModuleFileNameW(nullptr, W.data(), static_cast<DWORD>(W.size()));
        if (N == 0) return std::string();
        if (N < W.size()) {
            W.resize(N);
            break;
        }
        W.resize(W.size() * 2);
    }
    const int Size = WideCharToMultiByte(CP_UTF8, 0, W.data(), static_cast<int>(W.size()), nullptr,
                                         0, nullptr, nullptr);
    std::string R(static_cast<std::size_t>(Size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, W.data(), static_cast<int>(W.size()), R.data(), Size, nullptr,
                        nullptr);
    return R;
#else
    std::string R(256, '\0');
    for (;;) {
        const ssize_t N = readlink("/proc/self/exe", R.data(), R.size());
        if (N < 0) return std::string();
        if (static_cast<std::size_t>(N) < R.size()) {
            R.resize(static_cast<std::size_t>(N));
            break;
        }
        R.resize(R.size() * 2);
    }
    // stat() of the link itself reaches the running file even once it is removed.
    struct stat Running {
    }, Named{};
    const bool Same = stat("/proc/self/exe", &Running) == 0 && stat(R.c_str(), &Named) == 0 &&
                      Running.st_dev == Named.st_dev && Running.st_ino == Named.st_ino;
    return ProgramPathFromLink(R, Same);
#endif
}

std::string ProgramPathFromLink(const std::string& Link, bool LinkIsTheProgram) {
    static const std::string Deleted = " (deleted)";
    if (LinkIsTheProgram || Link.size() <= Deleted.size() ||
        Link.compare(Link.size() - Deleted.size(), Deleted.size(), Deleted) != 0)
        return Link;
    return Link.substr(0, Link.size() - Deleted.size());
}

std::int32_t StrToInt(const std::string& Text) {
    const auto Fail = [&Text]() -> std::int32_t {
        throw EVeskError(VeskMessages::InvalidInteger(Text));
    };
    const std::size_t End = Text.size();
    std::size_t I = 0;
    while (I < End && Text[I] == ' ') ++I;
    bool Negative = false;
    if (I < End && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
    int Base = 10;
    if (I < End && Text[I] == '$') {
        Base = 16;
        ++I;
    } else if (I + 1 < End && Text[I] == '0' && (Text[I + 1] == 'x' || Text[I + 1] == 'X')) {
        Base = 16;
        I += 2;
    }
    if (I == End) return Fail();
    std::int64_t Value = 0;
    for (; I < End; ++I) {
        const char C = Text[I];
        int Digit;
        if (C >= '0' && C <= '9')
            Digit = C - '0';
        else if (Base == 16 && C >= 'a' && C <= 'f')
            Digit = C - 'a' + 10;
        else if (Base == 16 && C >= 'A' && C <= 'F')
            Digit = C - 'A' + 10;
        else
            return Fail();
        Value = Value * Base + Digit;
        if (Value > 2147483648LL) return Fail(); // stays far below int64's limit
    }
    if (Negative) Value = -Value;
    if (Value > 2147483647LL) return Fail();
    return static_cast<std::int32_t>(Value);
}

TIniText TIniFile::Read() const {
    std::string Bytes, Why;
    TFileId Id;
    if (ReadRegularFile(Name, MaxSettingsFileSize, Bytes, Id, Why) == TRead::Refused)
        throw EVeskError("Cannot read " + Name + ": " + Why);
    return TIniText(std::move(Bytes));
}

EWriteRefused::EWriteRefused(const std::string& FileName, std::string Why)
    : EVeskError(VeskMessages::UnableToWrite(FileName)), Why(std::move(Why)) {}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
    return Read().ReadString(Section, Key, Default);
}

void TIniFile::Update(const std::function<void(TIniText&)>& Change) {
    SaveChanges(Name, Change);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
    Update([&](TIniText& Text) { Text.WriteString(Section, Key, Value); });
}

std::optional<TIniText> ReadSettingsFile(const std::string& SettingsPath) {
    if (SettingsPath.empty()) return std::nullopt;
    return TIniFile(SettingsPath).Read();
}

void ReadSettings(MainWindowState& State, TSettingsGroup Group,
                  const std::optional<TIniText>& Ini) {
    if (!Ini) return;
    // A switch without a default, so that a new group is seen by -Wswitch.
    switch (Group) {
    case TSettingsGroup::General:
        State.LanguageSetting = Ini->ReadString("General", "Language", "Indonesia");
        State.CheckClipboardSetting = Ini->ReadString("General", "CheckClipboard", "TRUE");
        return;
    case TSettingsGroup::Form:
        State.SavedTop = StrToInt(Ini->ReadString("Form", "ZTop", "0"));
        State.SavedLeft = StrToInt(Ini->ReadString("Form", "ZLeft", "0"));
        return;
    case TSettingsGroup::Words: State.Words = ReadWordOptions(*Ini); return;
    }
}

void ReadSettings(MainWindowState& State, TSettingsGroup Group, const std::string& SettingsPath) {
    ReadSettings(State, Group, ReadSettingsFile(SettingsPath));
}

void WriteSettings(MainWindowState& State, TSettingsGroup Group, TIniText& Ini,
                   const TSettingsKeys& Keys) {
    switch (Group) {
    case TSettingsGroup::General:
        State.LanguageSetting = State.CurrentLanguage == LangIndonesian ? "Indonesia" : "English";
        State.CheckClipboardSetting = State.ClipboardChecking ? "TRUE" : "FALSE";
        if (Keys.Language) Ini.WriteString("General", "Language", State.LanguageSetting);
        if (Keys.CheckClipboard)
            Ini.WriteString("General", "CheckClipboard", State.CheckClipboardSetting);
        return;
    case TSettingsGroup::Form:
        if (Keys.Top) Ini.WriteString("Form", "ZTop", std::to_string(State.SavedTop));
        if (Keys.Left) Ini.WriteString("Form", "ZLeft", std::to_string(State.SavedLeft));
        return;
    case TSettingsGroup::Words: WriteWordOptions(State.Words, Keys.Words, Ini); return;
    }
}

TSettingsKeys KeysToSaveAfterFailedStart(const TSettingsKeys& Chosen, const TIniText& Ini) {
    TSettingsKeys Keys = Chosen;
    const auto Unreadable = [&Ini](const char* Key) {
        try {
            StrToInt(Ini.ReadString("Form", Key, "0"));
            return false;
        } catch (const EVeskError&) {
            return true;
        }
    };
    Keys.Top = Keys.Top || Unreadable("ZTop");
    Keys.Left = Keys.Left || Unreadable("ZLeft");
    return Keys;
}

void SaveSettings(MainWindowState& State, const std::vector<TSettingsGroup>& Groups,
                  const std::string& SettingsPath,
                  const std::function<TSettingsKeys(const TIniText&)>& KeysFor) {
    if (SettingsPath.empty()) {
        // No file, but the fields are still derived as a write derives them.
        TIniText Unused;
        for (TSettingsGroup Group : Groups) WriteSettings(State, Group, Unused);
        return;
    }
#ifndef _WIN32
    // A new account may have no configuration folder yet: make it, and only it.
    const std::string Home = ConfigHome();
    if (!Home.empty() && FolderPart(SettingsPath) == (Home.back() == '/' ? Home : Home + "/"))
        mkdir(Home.c_str(), 0700);
#endif
    // On disk when Update returns; there is nothing left to flush. A save
    // that is repeated (the file changed meanwhile) derives the same values.
    TIniFile(SettingsPath).Update([&](TIniText& Ini) {
        const TSettingsKeys Keys = KeysFor ? KeysFor(Ini) : TSettingsKeys::All();
        for (TSettingsGroup Group : Groups) WriteSettings(State, Group, Ini, Keys);
    });
}

void WriteSettings(MainWindowState& State, TSettingsGroup Group, const std::string& SettingsPath) {
    SaveSettings(State, {Group}, SettingsPath);
}
