// The save's file operations on Linux and other POSIX systems. Everything a
// save does happens relative to its folder, opened once, so that nothing can
// be swapped under it between a check and a write.

#include "VeskSaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The lock's file, in the folder while a save runs (IsTemporary never matches it).
const char* const LockName = ".vesk-lock";

TFileId IdOfStat(const struct stat& St) {
    TFileId Id;
    Id.Exists = true;
    Id.Device = static_cast<unsigned long long>(St.st_dev);
    Id.Inode = static_cast<unsigned long long>(St.st_ino);
    Id.Size = static_cast<long long>(St.st_size);
    Id.ModifiedNs = static_cast<long long>(St.st_mtim.tv_sec) * 1000000000LL + St.st_mtim.tv_nsec;
    Id.Mode = static_cast<unsigned>(St.st_mode);
    Id.Owner = static_cast<unsigned long long>(St.st_uid);
    Id.Group = static_cast<unsigned long long>(St.st_gid);
    return Id;
}

// Reads the regular file open at Fd (closed here) of at most MaxBytes.
TRead ReadOpenFile(int Fd, long long MaxBytes, std::string& Bytes, TFileId& Id, std::string& Why) {
    struct stat St;
    // The file opened may not be the one looked at: judge the open one.
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
        close(Fd);
        Why = "not a regular file";
        return TRead::Refused;
    }
    const std::size_t Max = static_cast<std::size_t>(MaxBytes);
    bool Failed = false;
    if (St.st_size > MaxBytes) {
        Why = "larger than 64 MB";
        Failed = true;
    } else {
        // The size said, and one byte more to see whether it grew meanwhile.
        Bytes.resize(static_cast<std::size_t>(St.st_size) + 1);
        std::size_t Done = 0;
        for (;;) {
            if (Done == Bytes.size()) {
                if (Bytes.size() > Max) {
                    Why = "larger than 64 MB";
                    Failed = true;
                    break;
                }
                Bytes.resize(std::min<std::size_t>(Bytes.size() * 2, Max + 1));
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
    if (!Failed) Id = IdOfStat(St);
    close(Fd);
    if (Failed) {
        Bytes.clear();
        Bytes.shrink_to_fit();
        return TRead::Refused;
    }
    return TRead::Read;
}

// Opens Name in folder At (AT_FDCWD: a path) after a look that it is a
// regular file: a FIFO or a device is never opened (opening a FIFO waits for
// a writer).
TRead ReadRegularFileAt(int At, const std::string& Name, int NoFollow, long long MaxBytes,
                        std::string& Bytes, TFileId& Id, std::string& Why) {
    Bytes.clear();
    Id = TFileId();
    struct stat St;
    if (fstatat(At, Name.c_str(), &St, NoFollow ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Refused;
    }
    if (!S_ISREG(St.st_mode)) {
        Why = "not a regular file";
        return TRead::Refused;
    }
    const int Fd =
        openat(At, Name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | NoFollow);
    if (Fd < 0) {
        if (errno == ENOENT) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Refused;
    }
    return ReadOpenFile(Fd, MaxBytes, Bytes, Id, Why);
}

// The folder Folder (as a path names it, "" for here) opened relative to At:
// for reading where the user may list it, else only to work in.
int OpenFolder(int At, const std::string& Folder) {
    const char* Name = Folder.empty() ? "." : Folder.c_str();
    const int Fd = openat(At, Name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd >= 0 || errno != EACCES) return Fd;
    return openat(At, Name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Whether the link Link (St) in the folder open at Folder may be followed:
// only a link of the user or of root, and in a sticky folder that others may
// write to (like /tmp) only the user's own or the folder owner's, as the
// kernel itself allows there. "" when it may, else why not.
std::string LinkRefusal(const struct stat& St, int Folder, const std::string& Link) {
    const uid_t Me = geteuid();
    if (St.st_uid != Me && St.st_uid != 0) return "the link " + Link + " belongs to another user";
    struct stat In;
    if (fstat(Folder, &In) != 0) return std::strerror(errno);
    const bool Shared = (In.st_mode & S_ISVTX) && (In.st_mode & S_IWOTH);
    if (Shared && St.st_uid != Me && St.st_uid != In.st_uid)
        return "the link " + Link + " belongs to another user, in a folder shared with others";
    return std::string();
}

// A folder as a message names it: without its last separator, "." for here.
std::string FolderName(const std::string& Folder) {
    if (Folder.empty()) return ".";
    return Folder.size() > 1 ? Folder.substr(0, Folder.size() - 1) : Folder;
}

// What the link Name in the folder open at Folder says; "" when it cannot be read.
std::string LinkText(int Folder, const std::string& Name) {
    std::string To(PATH_MAX, '\0');
    const ssize_t N = readlinkat(Folder, Name.c_str(), To.data(), To.size());
    if (N <= 0 || static_cast<std::size_t>(N) >= To.size()) return std::string();
    To.resize(static_cast<std::size_t>(N));
    return To;
}

} // namespace

std::string FolderPart(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

TRead ReadRegularFile(const std::string& Path, long long MaxBytes, std::string& Bytes, TFileId& Id,
                      std::string& Why) {
    return ReadRegularFileAt(AT_FDCWD, Path, 0, MaxBytes, Bytes, Id, Why);
}

TRead ReadRegularFileHere(const std::string& Path, long long MaxBytes, std::string& Bytes,
                          TFileId& Id, std::string& Why) {
    return ReadRegularFileAt(AT_FDCWD, Path, O_NOFOLLOW, MaxBytes, Bytes, Id, Why);
}

// A settings file that is a symbolic link (kept with the user's other
// configuration files) is saved where it points, and stays a link; a link to
// a file not made yet makes that file. Each link is judged before it is
// followed, and each folder is opened from the one before, so the folder
// kept is the one judged.
TSaveFolder::TSaveFolder(const std::string& FileName) {
    std::string Path = FileName; // what the file is called here, for messages
    Folder = FolderPart(Path);
    Base = Path.substr(Folder.size());
    Fd = OpenFolder(AT_FDCWD, Folder);
    for (int Depth = 0; Fd >= 0 && Depth < 40; ++Depth) {
        struct stat St;
        if (fstatat(Fd, Base.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(St.st_mode)) break;
        Refused = LinkRefusal(St, Fd, Path);
        if (!Refused.empty()) return;
        const std::string To = LinkText(Fd, Base);
        if (To.empty()) break;
        const bool Absolute = To[0] == '/';
        const int Next = OpenFolder(Absolute ? AT_FDCWD : Fd, FolderPart(To));
        close(Fd);
        Fd = Next;
        Path = Absolute ? To : Folder + To;
        Folder = FolderPart(Path);
        Base = Path.substr(Folder.size());
    }
    if (Fd < 0) {
        Refused = std::strerror(errno);
        return;
    }
    // Root saving into another user's folder would let that user choose
    // what root's file becomes.
    struct stat In;
    if (geteuid() == 0 && fstat(Fd, &In) == 0 && In.st_uid != 0)
        Refused = "the folder " + FolderName(Folder) + " belongs to another user";
}

TSaveFolder::~TSaveFolder() {
    if (Held) {
        unlinkat(Fd, LockName, 0);
        close(LockFd);
    }
    if (Fd >= 0) close(Fd);
}

// Copies of the program save one at a time: a lock on a file of its own in
// the folder, made for the save and removed after it, which works also in a
// folder the user may not list. The lock counts only while the file locked is
// still the one of that name (the copy before may have removed it meanwhile).
// A copy frozen while it holds the lock is waited for 5 s, then the save goes
// on without it.
bool TSaveFolder::Lock() {
    for (int Waited = 0; Waited <= 5000;) {
        LockFd = openat(Fd, LockName, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (LockFd < 0) return false;
        int Locked;
        while ((Locked = flock(LockFd, LOCK_EX | LOCK_NB)) != 0 &&
               (errno == EWOULDBLOCK || errno == EINTR) && Waited <= 5000) {
            usleep(10000);
            Waited += 10;
        }
        if (Locked != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) unlinkat(Fd, LockName, 0); // no locks here
            close(LockFd);
            return false;
        }
        struct stat Mine, Named;
        if (fstat(LockFd, &Mine) == 0 && fstatat(Fd, LockName, &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
            Mine.st_dev == Named.st_dev && Mine.st_ino == Named.st_ino)
            return Held = true;
        close(LockFd);
    }
    return false;
}

void TSaveFolder::RemoveStaleTemporaries(bool (*IsTemporary)(const std::string&,
                                                             const std::string&)) {
    const int ListFd = openat(Fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ListFd < 0) return;
    DIR* D = fdopendir(ListFd);
    if (!D) {
        close(ListFd);
        return;
    }
    while (const dirent* E = readdir(D)) {
        const std::string Entry = E->d_name;
        if (IsTemporary(Entry, Base)) unlinkat(Fd, Entry.c_str(), 0);
    }
    closedir(D);
}

TRead TSaveFolder::Read(const std::string& Name, long long MaxBytes, std::string& Bytes,
                        TFileId& Id, std::string& Why) const {
    return ReadRegularFileAt(Fd, Name, O_NOFOLLOW, MaxBytes, Bytes, Id, Why);
}

// Saving by rename needs only the folder's permission: the file's own is asked
// here. A file without any write bit is read-only for root too.
bool TSaveFolder::MayReplace(const std::string& Name, const TFileId& Id, std::string& Why) const {
    // A rename over another user's file would make it ours, or, as root,
    // write where that user chose.
    if (Id.Owner != geteuid()) {
        Why = "the file " + Folder + Name + " belongs to another user";
        return false;
    }
    if ((Id.Mode & 0222) == 0 || faccessat(Fd, Name.c_str(), W_OK, AT_EACCESS) != 0) {
        Why = "the file is read-only";
        return false;
    }
    return true;
}

int TSaveFolder::CreateNew(const std::string& Name) const {
    return openat(Fd, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// A first file gets 0666 less the umask, from CreateNew.
bool TSaveFolder::KeepOwnerAndMode(int File, const TFileId& Old) const {
    if ((Old.Owner != geteuid() || Old.Group != getegid()) &&
        fchown(File, static_cast<uid_t>(Old.Owner), static_cast<gid_t>(Old.Group)) != 0)
        return false;
    return fchmod(File, Old.Mode & 0666) == 0;
}

TReplace TSaveFolder::Replace(const std::string& From, const std::string& To, bool Exists,
                              const TFileId& Expected) const {
#ifdef RENAME_EXCHANGE
    if (renameat2(Fd, From.c_str(), Fd, To.c_str(), Exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) ==
        0)
        return Exists ? TReplace::Exchanged : TReplace::Replaced;
    if (errno == EEXIST || (Exists && errno == ENOENT)) return TReplace::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return TReplace::Failed;
#endif
    if (!(IdOf(To) == Expected)) return TReplace::Taken;
    return renameat(Fd, From.c_str(), Fd, To.c_str()) == 0 ? TReplace::Replaced : TReplace::Failed;
}

TFileId TSaveFolder::IdOf(const std::string& Name) const {
    struct stat St;
    return fstatat(Fd, Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0 ? IdOfStat(St) : TFileId();
}

void TSaveFolder::Remove(const std::string& Name) const {
    unlinkat(Fd, Name.c_str(), 0);
}

void TSaveFolder::Sync() const {
    fsync(Fd);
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

TFileId IdOfOpen(int Fd) {
    struct stat St;
    return fstat(Fd, &St) == 0 ? IdOfStat(St) : TFileId();
}
