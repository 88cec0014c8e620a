// The save's file operations on Windows: wide-character paths built from the
// folder and the name, a named mutex as the lock between copies.

#include "VeskSaveFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// UTF-8 to the UTF-16 that the wide calls take. The length is passed in, so N counts no
// terminator. Empty text returns early because the system call treats a length of 0 as an error.
std::wstring Wide(const std::string& Utf8) {
    if (Utf8.empty()) return std::wstring();
    const int N =
        MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    std::wstring W(static_cast<std::size_t>(N), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), W.data(), N);
    return W;
}

// Device, Inode, Owner and Group stay 0 here, so two ids are equal when existence, size and
// modification time agree. The time comes in whole seconds: 5 s is kept as 5000000000 ns.
TFileId IdOfStat(const struct _stat64& St) {
    TFileId Id;
    Id.Exists = true;
    Id.Size = St.st_size;
    Id.ModifiedNs = static_cast<long long>(St.st_mtime) * 1000000000LL;
    Id.Mode = static_cast<unsigned>(St.st_mode);
    return Id;
}

// A path that cannot be looked at gives the default id, which equals the id Read leaves for a
// missing file.
TFileId IdOfPath(const std::string& Path) {
    struct _stat64 St;
    return _wstat64(Wide(Path).c_str(), &St) == 0 ? IdOfStat(St) : TFileId();
}

} // namespace

// Either separator counts: "C:\a/b.ini" gives "C:\a/".
std::string FolderPart(const std::string& Path) {
    const std::size_t Slash = Path.find_last_of("\\/");
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

TRead ReadRegularFile(const std::string& Path, long long MaxBytes, std::string& Bytes, TFileId& Id,
                      std::string& Why) {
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
    if (St.st_size > MaxBytes) {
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
    // The file may have grown since the size check, so the limit is tested again for each block.
    // Bytes can pass MaxBytes by at most one buffer, which is enough to refuse the file below.
    while ((N = std::fread(Buffer, 1, sizeof Buffer, F)) > 0 &&
           Bytes.size() <= static_cast<std::size_t>(MaxBytes))
        Bytes.append(Buffer, N);
    // Asked before fclose, after which the stream may no longer be used.
    const bool Failed = std::ferror(F);
    std::fclose(F);
    if (Failed)
        Why = "read error";
    else if (Bytes.size() > static_cast<std::size_t>(MaxBytes))
        Why = "larger than 64 MB";
    else {
        // The id is from the look before the file was opened, so a change of size or time during
        // the read shows when Replace compares.
        Id = IdOfStat(St);
        return TRead::Read;
    }
    Bytes.clear();
    return TRead::Refused;
}

// Links and owners are not looked at here: the file is saved at the name given.
TSaveFolder::TSaveFolder(const std::string& FileName) {
    Folder = FolderPart(FileName);
    Base = FileName.substr(Folder.size());
}

TSaveFolder::~TSaveFolder() {
    // Only a mutex that was obtained is released; after a wait that timed out there is just a
    // handle to close.
    if (Held) ReleaseMutex(static_cast<HANDLE>(Mutex));
    if (Mutex) CloseHandle(static_cast<HANDLE>(Mutex));
}

// A mutex named after the folder, its name in any letter case: the saves of
// every settings file there take turns, as the temporary files' short names
// are the folder's.
bool TSaveFolder::Lock() {
    std::uint64_t Hash = 1469598103934665603ULL;
    for (char C : Folder) {
        // Only a to z are folded, so "c:\x\" and "C:\X\" give the same hash; other bytes count as
        // they are.
        Hash ^= static_cast<unsigned char>((C >= 'a' && C <= 'z') ? C - 'a' + 'A' : C);
        Hash *= 1099511628211ULL;
    }
    const std::wstring Name = L"Local\\Vesker-settings-" + std::to_wstring(Hash);
    // Opens the mutex if another copy has already made it. It is not owned yet either way; the
    // wait below decides that.
    Mutex = CreateMutexW(nullptr, FALSE, Name.c_str());
    if (Mutex) {
        const DWORD R = WaitForSingleObject(static_cast<HANDLE>(Mutex), 5000);
        // Abandoned means that the owner ended without releasing it: this copy owns it now, and
        // RemoveKilledSaves clears what was left.
        Held = R == WAIT_OBJECT_0 || R == WAIT_ABANDONED;
    }
    return Held;
}

void TSaveFolder::RemoveStaleTemporaries(bool (*IsTemporary)(const std::string&,
                                                             const std::string&)) {
    WIN32_FIND_DATAW Found;
    const HANDLE Search = FindFirstFileW(Wide(Folder + "*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return;
    do {
        // N includes the terminator: "ab" gives 3, so Entry gets 2 characters and the terminator
        // lands on the string's own. The continue still moves on to the next entry, as it jumps to
        // the loop's condition.
        const int N =
            WideCharToMultiByte(CP_UTF8, 0, Found.cFileName, -1, nullptr, 0, nullptr, nullptr);
        if (N <= 1) continue;
        std::string Entry(static_cast<std::size_t>(N - 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, Found.cFileName, -1, Entry.data(), N, nullptr, nullptr);
        if (IsTemporary(Entry, Base)) _wunlink(Wide(Folder + Entry).c_str());
    } while (FindNextFileW(Search, &Found));
    FindClose(Search);
}

TRead TSaveFolder::Read(const std::string& Name, long long MaxBytes, std::string& Bytes,
                        TFileId& Id, std::string& Why) const {
    return ReadRegularFile(Folder + Name, MaxBytes, Bytes, Id, Why);
}

// The private-profile write refuses a read-only file.
bool TSaveFolder::MayReplace(const std::string& Name, const TFileId&, std::string& Why) const {
    // Attributes that cannot be read refuse the save as well.
    const DWORD Attributes = GetFileAttributesW(Wide(Folder + Name).c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_READONLY))
        return true;
    Why = "the file is read-only";
    return false;
}

int TSaveFolder::CreateNew(const std::string& Name) const {
    // _O_EXCL makes an existing name fail with EEXIST, on which WriteTemporary turns to random
    // names. _O_BINARY keeps line ends as they are in the text.
    return _wopen(Wide(Folder + Name).c_str(),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// Nothing is carried over here; true lets WriteTemporary go on to write the text.
bool TSaveFolder::KeepOwnerAndMode(int, const TFileId&) const {
    return true;
}

// For a first file Expected is the default id, so one that appeared meanwhile gives Taken and
// SaveChanges reads again. Exchanged is never returned here.
TReplace TSaveFolder::Replace(const std::string& From, const std::string& To, bool,
                              const TFileId& Expected) const {
    if (!(IdOf(To) == Expected)) return TReplace::Taken;
    return MoveFileExW(Wide(Folder + From).c_str(), Wide(Folder + To).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? TReplace::Replaced
               : TReplace::Failed;
}

TFileId TSaveFolder::IdOf(const std::string& Name) const {
    return IdOfPath(Folder + Name);
}

void TSaveFolder::Remove(const std::string& Name) const {
    _wunlink(Wide(Folder + Name).c_str());
}

void TSaveFolder::Sync() const {} // MOVEFILE_WRITE_THROUGH did it

long WriteSome(int Fd, const char* Data, std::size_t Size) {
    // _write takes an unsigned count and returns an int, so one call is given at most 1 GiB;
    // WriteAll loops for the rest.
    return _write(Fd, Data, static_cast<unsigned>(Size < (1u << 30) ? Size : (1u << 30)));
}

bool SyncFile(int Fd) {
    return _commit(Fd) == 0;
}

bool CloseFile(int Fd) {
    return _close(Fd) == 0;
}

// A default id on failure has Exists false, which makes WriteTemporary remove its file and report
// the failure.
TFileId IdOfOpen(int Fd) {
    struct _stat64 St;
    return _fstat64(Fd, &St) == 0 ? IdOfStat(St) : TFileId();
}
