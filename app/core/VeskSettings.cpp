#include "VeskSettings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "VeskAscii.h"
#include "VeskError.h"
#include "VeskIni.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The few file operations that differ between the systems. Paths are UTF-8.
#ifdef _WIN32
const char* const PathSeparators = "\\/";

std::wstring Wide(const std::string& Utf8) {
    if (Utf8.empty()) return std::wstring();
    const int N =
        MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    std::wstring W(static_cast<std::size_t>(N), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), W.data(), N);
    return W;
}
std::FILE* OpenForReading(const std::string& Path) {
    return _wfopen(Wide(Path).c_str(), L"rb");
}
int CreateNew(const std::string& Path) {
    return _wopen(Wide(Path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}
long WriteSome(int Fd, const char* Data, std::size_t Size) {
    return _write(Fd, Data, static_cast<unsigned>(Size < (1u << 30) ? Size : (1u << 30)));
}
bool SyncFile(int Fd) {
    return _commit(Fd) == 0;
}
bool CloseFile(int Fd) {
    return _close(Fd) == 0;
}
bool ReplaceFile(const std::string& From, const std::string& To) {
    return MoveFileExW(Wide(From).c_str(), Wide(To).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
void RemoveFile(const std::string& Path) {
    _wunlink(Wide(Path).c_str());
}
std::string SaveTarget(const std::string& Path) {
    return Path;
}
void KeepMode(int, const std::string&) {}
void SyncFolderOf(const std::string&) {} // MOVEFILE_WRITE_THROUGH did it
#else
const char* const PathSeparators = "/";

std::FILE* OpenForReading(const std::string& Path) {
    return std::fopen(Path.c_str(), "rbe");
}
int CreateNew(const std::string& Path) {
    return open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long WriteSome(int Fd, const char* Data, std::size_t Size) {
    return static_cast<long>(write(Fd, Data, Size));
}
bool SyncFile(int Fd) {
    return fsync(Fd) == 0;
}
bool CloseFile(int Fd) {
    return close(Fd) == 0;
}
bool ReplaceFile(const std::string& From, const std::string& To) {
    return std::rename(From.c_str(), To.c_str()) == 0;
}
void RemoveFile(const std::string& Path) {
    unlink(Path.c_str());
}
// A settings file that is a symbolic link (kept with the user's other
// configuration files) is saved where it points, and stays a link.
std::string SaveTarget(const std::string& Path) {
    struct stat St;
    if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    char* Real = realpath(Path.c_str(), nullptr);
    if (!Real) return Path;
    std::string R = Real;
    std::free(Real);
    return R;
}
// The new file gets the old one's permissions; a first file gets 0666 less the umask.
void KeepMode(int Fd, const std::string& Target) {
    struct stat St;
    if (stat(Target.c_str(), &St) == 0) fchmod(Fd, St.st_mode & 07777);
}
// Makes the rename itself durable; the save has already succeeded, so failures are ignored.
void SyncFolderOf(const std::string& Target) {
    const std::size_t Slash = Target.rfind('/');
    const std::string Folder = Slash == std::string::npos ? "." : Target.substr(0, Slash + 1);
    const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return;
    fsync(Fd);
    close(Fd);
}
#endif

// Path up to and including its last separator ("" for a bare name).
std::string FolderPart(const std::string& Path) {
    const std::size_t Slash = Path.find_last_of(PathSeparators);
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

enum class TReadResult { Read, Missing, Failed };

TReadResult ReadWholeFile(const std::string& Path, std::string& Bytes) {
    Bytes.clear();
    errno = 0;
    std::FILE* F = OpenForReading(Path);
    if (!F)
        return (errno == ENOENT || errno == ENOTDIR) ? TReadResult::Missing : TReadResult::Failed;
    char Buffer[1 << 16];
    std::size_t N;
    while ((N = std::fread(Buffer, 1, sizeof Buffer, F)) > 0) Bytes.append(Buffer, N);
    const bool Ok = !std::ferror(F);
    std::fclose(F);
    return Ok ? TReadResult::Read : TReadResult::Failed;
}

std::string TempSuffix() {
    static std::mt19937 Random(std::random_device{}());
    static const char Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string S(6, ' ');
    for (char& C : S) C = Chars[Random() % (sizeof Chars - 1)];
    return S;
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

// The whole text goes to a temporary file beside the old one, reaches the disk,
// and then replaces the old file in one rename. Any failure removes the
// temporary file and leaves the old file as it was.
void SaveWholeFile(const std::string& FileName, const std::string& Bytes) {
    const std::string Target = SaveTarget(FileName);
    std::string Temp;
    int Fd = -1;
    // "<name>.XXXXXX" says whose it is; a name too long for that gets a short one.
    bool Short = false;
    for (int Attempt = 0; Attempt < 100 && Fd < 0; ++Attempt) {
        Temp = Short ? FolderPart(Target) + ".vesk-" + TempSuffix() : Target + "." + TempSuffix();
        Fd = CreateNew(Temp);
        if (Fd >= 0 || errno == EEXIST) continue;
        if (Short) break;
        Short = true;
    }
    if (Fd < 0) throw EVeskError(VeskMessages::UnableToWrite(FileName));
    KeepMode(Fd, Target);
    bool Ok = WriteAll(Fd, Bytes) && SyncFile(Fd);
    Ok = CloseFile(Fd) && Ok;
    if (!Ok || !ReplaceFile(Temp, Target)) {
        RemoveFile(Temp);
        throw EVeskError(VeskMessages::UnableToWrite(FileName));
    }
    SyncFolderOf(Target);
}

#ifndef _WIN32
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; "" when neither is known.
std::string ConfigHome() {
    const char* Xdg = std::getenv("XDG_CONFIG_HOME");
    if (Xdg && Xdg[0] == '/') return Xdg;
    const char* Home = std::getenv("HOME");
    if (Home && Home[0] != '\0') return std::string(Home) + "/.config";
    return std::string();
}
#endif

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

std::string TIniFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
    std::string Bytes;
    if (ReadWholeFile(Name, Bytes) != TReadResult::Read) return Default;
    return TIniText(Bytes).ReadString(Section, Key, Default);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
    std::string Bytes;
    // A file that exists but cannot be read is never replaced by one without its contents.
    if (ReadWholeFile(Name, Bytes) == TReadResult::Failed)
        throw EVeskError(VeskMessages::UnableToWrite(Name));
    TIniText Text(Bytes);
    Text.WriteString(Section, Key, Value);
    SaveWholeFile(Name, Text.Text());
}

void ReadSettings(MainWindowState& State, int Group, const std::string& SettingsPath) {
    if (SettingsPath.empty()) return;
    const TIniFile Ini(SettingsPath);
    if (Group == 0) {
        State.LanguageSetting = Ini.ReadString("General", "Language", "Indonesia");
        State.CheckClipboardSetting = Ini.ReadString("General", "CheckClipboard", "TRUE");
    } else if (Group == 1) {
        State.SavedTop = StrToInt(Ini.ReadString("Form", "ZTop", "0"));
        State.SavedLeft = StrToInt(Ini.ReadString("Form", "ZLeft", "0"));
    } else if (Group == 2) {
        State.Words = ReadWordOptions(Ini);
    }
}

void WriteSettings(MainWindowState& State, int Group, const std::string& SettingsPath,
                   const TSettingsKeys& Keys) {
    if (Group == 0) {
        State.LanguageSetting = State.CurrentLanguage == LangIndonesian ? "Indonesia" : "English";
        State.CheckClipboardSetting = State.ClipboardChecking ? "TRUE" : "FALSE";
    }
    if (SettingsPath.empty()) return;
#ifndef _WIN32
    // A new account may have no configuration folder yet: make it, and only it.
    const std::string Home = ConfigHome();
    if (!Home.empty() && FolderPart(SettingsPath) == (Home.back() == '/' ? Home : Home + "/"))
        mkdir(Home.c_str(), 0700);
#endif
    // Each value is on disk when WriteString returns; there is nothing left to flush.
    TIniFile Ini(SettingsPath);
    if (Group == 0) {
        if (Keys.Language) Ini.WriteString("General", "Language", State.LanguageSetting);
        if (Keys.CheckClipboard)
            Ini.WriteString("General", "CheckClipboard", State.CheckClipboardSetting);
    } else if (Group == 1) {
        if (Keys.Top) Ini.WriteString("Form", "ZTop", std::to_string(State.SavedTop));
        if (Keys.Left) Ini.WriteString("Form", "ZLeft", std::to_string(State.SavedLeft));
    } else if (Group == 2) {
        WriteWordOptions(State.Words, Ini);
    }
}

TSettingsKeys KeysToSaveAfterFailedStart(const TSettingsKeys& Chosen,
                                         const std::string& SettingsPath) {
    TSettingsKeys Keys = Chosen;
    if (SettingsPath.empty()) return Keys;
    const TIniFile Ini(SettingsPath);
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
