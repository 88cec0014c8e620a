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

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// What a file was when it was read, to tell whether it changed since.
struct TFileId {
    bool Exists = false;
    unsigned long long Device = 0, Inode = 0;
    long long Size = 0, ModifiedNs = 0;
    bool operator==(const TFileId& O) const {
        return Exists == O.Exists && Device == O.Device && Inode == O.Inode && Size == O.Size &&
               ModifiedNs == O.ModifiedNs;
    }
};

enum class TRead { Read, Missing, Refused };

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
void RemoveFile(const std::string& Path) {
    _wunlink(Wide(Path).c_str());
}
std::string SaveTarget(const std::string& Path) {
    return Path;
}
TFileId IdOf(const struct _stat64& St) {
    TFileId Id;
    Id.Exists = true;
    Id.Size = St.st_size;
    Id.ModifiedNs = static_cast<long long>(St.st_mtime) * 1000000000LL;
    return Id;
}
TFileId IdOfPath(const std::string& Path) {
    struct _stat64 St;
    return _wstat64(Wide(Path).c_str(), &St) == 0 ? IdOf(St) : TFileId();
}
// Reads a regular file of at most MaxSettingsFileSize bytes; Why says why not.
TRead ReadRegularFile(const std::string& Path, std::string& Bytes, TFileId& Id, std::string& Why) {
    Bytes.clear();
    Id = TFileId();
    struct _stat64 St;
    if (_wstat64(Wide(Path).c_str(), &St) != 0) {
        if (errno == ENOENT) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Refused;
    }
    if ((St.st_mode & _S_IFMT) != _S_IFREG) {
        Why = "not a regular file";
        return TRead::Refused;
    }
    if (St.st_size > MaxSettingsFileSize) {
        Why = "larger than 64 MB";
        return TRead::Refused;
    }
    std::FILE* F = _wfopen(Wide(Path).c_str(), L"rb");
    if (!F) {
        if (errno == ENOENT) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Refused;
    }
    char Buffer[1 << 16];
    std::size_t N;
    while ((N = std::fread(Buffer, 1, sizeof Buffer, F)) > 0 &&
           Bytes.size() <= static_cast<std::size_t>(MaxSettingsFileSize))
        Bytes.append(Buffer, N);
    const bool Failed = std::ferror(F);
    std::fclose(F);
    if (Failed)
        Why = "read error";
    else if (Bytes.size() > static_cast<std::size_t>(MaxSettingsFileSize))
        Why = "larger than 64 MB";
    else {
        Id = IdOf(St);
        return TRead::Read;
    }
    Bytes.clear();
    return TRead::Refused;
}
// The private-profile write refuses a read-only file.
bool MayReplace(const std::string& Path) {
    const DWORD Attributes = GetFileAttributesW(Wide(Path).c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_READONLY);
}
bool KeepOwnerAndMode(int, const std::string&) {
    return true;
}
// Copies of the program save one at a time: a mutex named after the file.
class TSaveLock {
public:
    explicit TSaveLock(const std::string& Target) {
        std::uint64_t Hash = 1469598103934665603ULL;
        for (char C : Target) {
            Hash ^= static_cast<unsigned char>((C >= 'a' && C <= 'z') ? C - 'a' + 'A' : C);
            Hash *= 1099511628211ULL;
        }
        const std::wstring Name = L"Local\\Vesker-settings-" + std::to_wstring(Hash);
        Mutex = CreateMutexW(nullptr, FALSE, Name.c_str());
        if (Mutex) {
            const DWORD R = WaitForSingleObject(Mutex, 5000);
            Held = R == WAIT_OBJECT_0 || R == WAIT_ABANDONED;
        }
    }
    ~TSaveLock() {
        if (Held) ReleaseMutex(Mutex);
        if (Mutex) CloseHandle(Mutex);
    }
    bool Held = false;

private:
    HANDLE Mutex = nullptr;
};
// Temporary files of earlier saves that were killed; only called under the lock,
// when no other copy is saving.
void RemoveStaleTemporaries(const std::string& Target) {
    const std::size_t Slash = Target.find_last_of("\\/");
    const std::string Folder =
        Slash == std::string::npos ? std::string() : Target.substr(0, Slash + 1);
    const std::string Base = Target.substr(Folder.size());
    WIN32_FIND_DATAW Found;
    const HANDLE Search = FindFirstFileW(Wide(Folder + "*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return;
    do {
        const int N =
            WideCharToMultiByte(CP_UTF8, 0, Found.cFileName, -1, nullptr, 0, nullptr, nullptr);
        if (N <= 1) continue;
        std::string Entry(static_cast<std::size_t>(N - 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, Found.cFileName, -1, Entry.data(), N, nullptr, nullptr);
        if (IsTempName(Entry, Base)) _wunlink(Wide(Folder + Entry).c_str());
    } while (FindNextFileW(Search, &Found));
    FindClose(Search);
}
enum class TReplace { Replaced, Exchanged, Taken, Failed };
TReplace Replace(const std::string& From, const std::string& To, bool, const TFileId& Expected) {
    if (!(IdOfPath(To) == Expected)) return TReplace::Taken;
    return MoveFileExW(Wide(From).c_str(), Wide(To).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? TReplace::Replaced
               : TReplace::Failed;
}
void SyncFolderOf(const std::string&) {} // MOVEFILE_WRITE_THROUGH did it
#else
const char* const PathSeparators = "/";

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
void RemoveFile(const std::string& Path) {
    unlink(Path.c_str());
}
std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}
// A settings file that is a symbolic link (kept with the user's other
// configuration files) is saved where it points, and stays a link; a link to
// a file not made yet makes that file.
std::string SaveTarget(const std::string& Path) {
    std::string Current = Path;
    for (int Depth = 0; Depth < 40; ++Depth) {
        struct stat St;
        if (lstat(Current.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Current;
        std::string To(PATH_MAX, '\0');
        const ssize_t N = readlink(Current.c_str(), To.data(), To.size());
        if (N <= 0 || static_cast<std::size_t>(N) >= To.size()) return Current;
        To.resize(static_cast<std::size_t>(N));
        Current = To[0] == '/' ? To : FolderOf(Current) + To;
    }
    return Current;
}
TFileId IdOf(const struct stat& St) {
    TFileId Id;
    Id.Exists = true;
    Id.Device = static_cast<unsigned long long>(St.st_dev);
    Id.Inode = static_cast<unsigned long long>(St.st_ino);
    Id.Size = static_cast<long long>(St.st_size);
    Id.ModifiedNs = static_cast<long long>(St.st_mtim.tv_sec) * 1000000000LL + St.st_mtim.tv_nsec;
    return Id;
}
TFileId IdOfPath(const std::string& Path) {
    struct stat St;
    return stat(Path.c_str(), &St) == 0 ? IdOf(St) : TFileId();
}
// Reads a regular file of at most MaxSettingsFileSize bytes; Why says why not.
// A FIFO or a device is never opened (opening a FIFO waits for a writer).
TRead ReadRegularFile(const std::string& Path, std::string& Bytes, TFileId& Id, std::string& Why) {
    Bytes.clear();
    Id = TFileId();
    struct stat St;
    if (stat(Path.c_str(), &St) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Refused;
    }
    if (!S_ISREG(St.st_mode)) {
        Why = "not a regular file";
        return TRead::Refused;
    }
    const int Fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) {
        if (errno == ENOENT) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Refused;
    }
    // The file opened may not be the one looked at: judge the open one.
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
        close(Fd);
        Why = "not a regular file";
        return TRead::Refused;
    }
    bool Failed = false;
    if (St.st_size > MaxSettingsFileSize) {
        Why = "larger than 64 MB";
        Failed = true;
    } else {
        // The size said, and one byte more to see whether it grew meanwhile.
        Bytes.resize(static_cast<std::size_t>(St.st_size) + 1);
        std::size_t Done = 0;
        for (;;) {
            if (Done == Bytes.size()) {
                if (Bytes.size() > static_cast<std::size_t>(MaxSettingsFileSize)) {
                    Why = "larger than 64 MB";
                    Failed = true;
                    break;
                }
                Bytes.resize(std::min<std::size_t>(
                    Bytes.size() * 2, static_cast<std::size_t>(MaxSettingsFileSize) + 1));
            }
            const ssize_t N = read(Fd, Bytes.data() + Done, Bytes.size() - Done);
            if (N < 0 && errno == EINTR) continue;
            if (N < 0) {
                Why = std::strerror(errno);
                Failed = true;
                break;
            }
            if (N == 0) break;
            Done += static_cast<std::size_t>(N);
        }
        Bytes.resize(Done);
    }
    if (!Failed) Id = IdOf(St);
    close(Fd);
    if (Failed) {
        Bytes.clear();
        Bytes.shrink_to_fit();
        return TRead::Refused;
    }
    return TRead::Read;
}
// Saving by rename needs only the folder's permission: the file's own is asked
// here. A file without any write bit is read-only for root too.
bool MayReplace(const std::string& Path) {
    struct stat St;
    return stat(Path.c_str(), &St) == 0 && (St.st_mode & 0222) != 0 &&
           faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) == 0;
}
// The new file gets the old one's owner and group, or the save is refused, and
// its permission bits without set-user-ID, set-group-ID, sticky or execute
// bits. A first file gets 0666 less the umask.
bool KeepOwnerAndMode(int Fd, const std::string& Old) {
    struct stat St;
    if (stat(Old.c_str(), &St) != 0) return false;
    if ((St.st_uid != geteuid() || St.st_gid != getegid()) && fchown(Fd, St.st_uid, St.st_gid) != 0)
        return false;
    return fchmod(Fd, St.st_mode & 0666) == 0;
}
// Copies of the program save one at a time: a lock on the file's folder, which
// (unlike the file, replaced by every save) stays the same. A copy frozen while
// it holds the lock is waited for 5 s, then the save goes on without it.
class TSaveLock {
public:
    explicit TSaveLock(const std::string& Target) {
        const std::string Folder = FolderOf(Target);
        Fd = open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Fd < 0) return;
        for (int Waited = 0; Waited <= 5000; Waited += 10) {
            if (flock(Fd, LOCK_EX | LOCK_NB) == 0) {
                Held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) return; // no locks here
            usleep(10000);
        }
    }
    ~TSaveLock() {
        if (Fd >= 0) close(Fd);
    }
    bool Held = false;

private:
    int Fd = -1;
};
// Temporary files of earlier saves that were killed; only called under the lock,
// when no other copy is saving.
void RemoveStaleTemporaries(const std::string& Target) {
    const std::string Folder = FolderOf(Target);
    const std::string Base = Target.substr(Folder.size());
    DIR* D = opendir(Folder.empty() ? "." : Folder.c_str());
    if (!D) return;
    while (const dirent* E = readdir(D)) {
        const std::string Entry = E->d_name;
        if (IsTempName(Entry, Base)) unlink((Folder + Entry).c_str());
    }
    closedir(D);
}
enum class TReplace { Replaced, Exchanged, Taken, Failed };
// Puts From in To's place. Where the system can, the two are swapped, so that
// the file replaced is at From afterwards to be looked at (Exchanged); a new
// file never replaces one that appeared meanwhile (Taken). Elsewhere a rename,
// after a last look that To is still Expected.
TReplace Replace(const std::string& From, const std::string& To, bool Exists,
                 const TFileId& Expected) {
#ifdef RENAME_EXCHANGE
    if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(),
                  Exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        return Exists ? TReplace::Exchanged : TReplace::Replaced;
    if (errno == EEXIST || (Exists && errno == ENOENT)) return TReplace::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return TReplace::Failed;
#endif
    if (!(IdOfPath(To) == Expected)) return TReplace::Taken;
    return std::rename(From.c_str(), To.c_str()) == 0 ? TReplace::Replaced : TReplace::Failed;
}
// Makes the rename itself durable; the save has already succeeded, so failures are ignored.
void SyncFolderOf(const std::string& Target) {
    const std::string Folder = FolderOf(Target);
    const int Fd = open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// Writes Bytes to a new temporary file beside Target, on disk when it returns;
// Old (when not "") gives the owner and mode. "" and Why when that cannot be done.
std::string WriteTemporary(const std::string& Target, const std::string& Old,
                           const std::string& Bytes, TFileId& Written, std::string& Why) {
    std::string Temp;
    int Fd = -1;
    bool Short = false;
    for (int Attempt = 0; Attempt < 100 && Fd < 0; ++Attempt) {
        Temp =
            Short ? FolderPart(Target) + TempMark + TempSuffix() : Target + TempMark + TempSuffix();
        Fd = CreateNew(Temp);
        if (Fd >= 0 || errno == EEXIST) continue;
        if (Short) break;
        Short = true;
    }
    if (Fd < 0) {
        Why = ErrnoText(errno);
        return std::string();
    }
    bool Ok = true;
    errno = 0;
    if (!Old.empty() && !KeepOwnerAndMode(Fd, Old)) {
        Ok = false;
        Why = "its owner or group cannot be kept (" + ErrnoText(errno) + ")";
    } else if (!WriteAll(Fd, Bytes) || !SyncFile(Fd)) {
        Ok = false;
        Why = ErrnoText(errno);
    }
    errno = 0;
    if (!CloseFile(Fd) && Ok) {
        Ok = false;
        Why = ErrnoText(errno);
    }
    if (Ok) Written = IdOfPath(Temp);
    if (!Ok || !Written.Exists) {
        if (Why.empty()) Why = ErrnoText(errno);
        RemoveFile(Temp);
        return std::string();
    }
    return Temp;
}

// One save: read, change, replace, with the lock held. When the file that was
// replaced is not the one read (another program saved meanwhile), its text is
// changed and saved in turn, so that its lines are kept too.
void SaveChanges(const std::string& FileName, const std::function<void(TIniText&)>& Change) {
    const std::string Target = SaveTarget(FileName);
    const TSaveLock Lock(Target);
    if (Lock.Held) RemoveStaleTemporaries(Target);

    std::string From = Target; // where the text to change is read from
    // Files swapped out, removed once the save is done. A save that fails
    // leaves them for the next one, which removes them after its own.
    std::vector<std::string> Leftovers;
    const auto Fail = [&](const std::string& Why) { Refuse(FileName, Why); };
    TFileId Expected; // what Target is believed to be
    for (int Round = 0; Round < 20; ++Round) {
        std::string Bytes, Why;
        TFileId Read;
        const TRead R = ReadRegularFile(From, Bytes, Read, Why);
        if (R == TRead::Refused) Fail(Why);
        if (R == TRead::Read && !MayReplace(From)) Fail("the file is read-only");
        if (From == Target) Expected = Read;
        TIniText Text(std::move(Bytes));
        Change(Text);
        TFileId Written;
        const std::string Temp = WriteTemporary(Target, R == TRead::Read ? From : std::string(),
                                                Text.Text(), Written, Why);
        if (Temp.empty()) Fail(Why);
        switch (Replace(Temp, Target, Expected.Exists, Expected)) {
        case TReplace::Replaced:
            for (const std::string& F : Leftovers) RemoveFile(F);
            SyncFolderOf(Target);
            return;
        case TReplace::Exchanged:
            Leftovers.push_back(Temp);
            // What was replaced is what the text came from: nothing is lost.
            if (IdOfPath(Temp) == Expected) {
                for (const std::string& F : Leftovers) RemoveFile(F);
                SyncFolderOf(Target);
                return;
            }
            // Another program's file, now at Temp: its text gets the values,
            // and what replaces our file next must be our file.
            From = Temp;
            Expected = Written;
            break;
        case TReplace::Taken:
            RemoveFile(Temp);
            From = Target;
            break;
        case TReplace::Failed: {
            const int Error = errno;
            RemoveFile(Temp);
            Fail(ErrnoText(Error));
        }
        }
    }
    Fail("the file kept changing while it was saved");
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

TIniText TIniFile::Read() const {
    std::string Bytes, Why;
    TFileId Id;
    if (ReadRegularFile(Name, Bytes, Id, Why) == TRead::Refused)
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

void ReadSettings(MainWindowState& State, int Group, const std::optional<TIniText>& Ini) {
    if (!Ini) return;
    if (Group == 0) {
        State.LanguageSetting = Ini->ReadString("General", "Language", "Indonesia");
        State.CheckClipboardSetting = Ini->ReadString("General", "CheckClipboard", "TRUE");
    } else if (Group == 1) {
        State.SavedTop = StrToInt(Ini->ReadString("Form", "ZTop", "0"));
        State.SavedLeft = StrToInt(Ini->ReadString("Form", "ZLeft", "0"));
    } else if (Group == 2) {
        State.Words = ReadWordOptions(*Ini);
    }
}

void ReadSettings(MainWindowState& State, int Group, const std::string& SettingsPath) {
    ReadSettings(State, Group, ReadSettingsFile(SettingsPath));
}

void WriteSettings(MainWindowState& State, int Group, TIniText& Ini, const TSettingsKeys& Keys) {
    if (Group == 0) {
        State.LanguageSetting = State.CurrentLanguage == LangIndonesian ? "Indonesia" : "English";
        State.CheckClipboardSetting = State.ClipboardChecking ? "TRUE" : "FALSE";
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

void SaveSettings(MainWindowState& State, const std::vector<int>& Groups,
                  const std::string& SettingsPath,
                  const std::function<TSettingsKeys(const TIniText&)>& KeysFor) {
    if (SettingsPath.empty()) {
        // No file, but the fields are still derived as a write derives them.
        TIniText Unused;
        for (int Group : Groups) WriteSettings(State, Group, Unused);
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
        const TSettingsKeys Keys = KeysFor ? KeysFor(Ini) : TSettingsKeys();
        for (int Group : Groups) WriteSettings(State, Group, Ini, Keys);
    });
}

void WriteSettings(MainWindowState& State, int Group, const std::string& SettingsPath) {
    SaveSettings(State, {Group}, SettingsPath);
}
