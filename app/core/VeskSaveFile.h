#pragma once

// The file operations of a settings save, one implementation file per system
// (VeskSaveFile_posix.cpp, VeskSaveFile_win.cpp; the build picks one). What a
// save does and when it is refused is decided in VeskSettings.cpp; here is
// only how the system does each step. Paths and names are UTF-8.

#include <cstddef>
#include <string>

// What a file was when it was read, to tell whether it changed since. Mode and
// Group go with it to the file that replaces it; they are not part of its identity.
struct TFileId {
    bool Exists = false;
    unsigned long long Device = 0, Inode = 0;
    long long Size = 0, ModifiedNs = 0;
    unsigned Mode = 0;
    unsigned long long Owner = 0, Group = 0;
    bool operator==(const TFileId& O) const {
        return Exists == O.Exists && Device == O.Device && Inode == O.Inode && Size == O.Size &&
               ModifiedNs == O.ModifiedNs;
    }
};

enum class TRead { Read, Missing, Refused };
enum class TReplace { Replaced, Exchanged, Taken, Failed };

// Path's bytes when it is a regular file of at most MaxBytes; Id says what it
// was, Why why it was refused. A FIFO or a device is never opened.
TRead ReadRegularFile(const std::string& Path, long long MaxBytes, std::string& Bytes, TFileId& Id,
                      std::string& Why);

#ifndef _WIN32
// As ReadRegularFile, but a symbolic link at Path is not followed: it is
// refused as not a regular file, as whatever it points to would be judged
// only after it was opened.
TRead ReadRegularFileHere(const std::string& Path, long long MaxBytes, std::string& Bytes,
                          TFileId& Id, std::string& Why);
#endif

// Path up to and including its last separator ("" for a bare name).
std::string FolderPart(const std::string& Path);

// The folder a save works in, and the name in it of the file to replace (where
// a link to the settings file points). Every operation of the save goes
// through it; names are of entries of that folder.
class TSaveFolder {
public:
    explicit TSaveFolder(const std::string& FileName);
    ~TSaveFolder();
    TSaveFolder(const TSaveFolder&) = delete;
    TSaveFolder& operator=(const TSaveFolder&) = delete;

    // Why nothing may be saved there; "" when a save may go on.
    const std::string& Refusal() const { return Refused; }
    // The name of the file to replace.
    const std::string& Target() const { return Base; }

    // Copies of the program save one at a time; the lock lasts as long as the
    // folder object. False when another copy held it for more than 5 s or the
    // system has no lock there: the save goes on without it.
    bool Lock();
    // Removes the temporary files of earlier saves that were killed; only
    // under the lock, when no other copy is saving. IsTemporary tells them.
    void RemoveStaleTemporaries(bool (*IsTemporary)(const std::string& Entry,
                                                    const std::string& Target));

    TRead Read(const std::string& Name, long long MaxBytes, std::string& Bytes, TFileId& Id,
               std::string& Why) const;
    // Whether the file Read found (Id) may be replaced; Why says why not.
    bool MayReplace(const std::string& Name, const TFileId& Id, std::string& Why) const;
    // A new file, opened for writing, or -1 with errno.
    int CreateNew(const std::string& Name) const;
    // Gives the new file the old one's group and permission bits (Old, as
    // read), without set-user-ID, set-group-ID, sticky or execute bits.
    bool KeepOwnerAndMode(int Fd, const TFileId& Old) const;
    // Puts From in To's place. Where the system can, the two are swapped, so
    // that the file replaced is at From afterwards to be looked at
    // (Exchanged); a new file never replaces one that appeared meanwhile
    // (Taken). Elsewhere a rename, after a last look that To is still Expected.
    TReplace Replace(const std::string& From, const std::string& To, bool Exists,
                     const TFileId& Expected) const;
    TFileId IdOf(const std::string& Name) const;
    void Remove(const std::string& Name) const;
    // Makes a rename durable; the save has already succeeded, so failures are ignored.
    void Sync() const;

private:
    std::string Folder; // as the path names it, with its separator ("" for here)
    std::string Base;
    std::string Refused;
    int Fd = -1;           // POSIX: the folder, open
    int LockFd = -1;       // POSIX: the lock's file
    void* Mutex = nullptr; // Windows: the lock
    bool Held = false;
};

// Writes part of Bytes to an open file: how many, or -1 with errno.
long WriteSome(int Fd, const char* Data, std::size_t Size);
bool SyncFile(int Fd);
bool CloseFile(int Fd);
TFileId IdOfOpen(int Fd);
