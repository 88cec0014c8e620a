#include "VeskStartAtLogin.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "VeskError.h"
#include "VeskMessages.h"
#include "VeskSaveFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Whether Text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size();) {
        const auto Byte = static_cast<unsigned char>(Text[I]);
        std::size_t Length = 0;
        unsigned Min = 0, Code = 0;
        if (Byte < 0x80) {
            ++I;
            continue;
        } else if ((Byte & 0xE0) == 0xC0) {
            // Min is the smallest code that needs this many bytes. The bytes C0 AF decode to 0x2F,
            // below 0x80, so the range check below refuses them as overlong.
            Length = 2, Min = 0x80, Code = Byte & 0x1F;
        } else if ((Byte & 0xF0) == 0xE0) {
            Length = 3, Min = 0x800, Code = Byte & 0x0F;
        } else if ((Byte & 0xF8) == 0xF0) {
            Length = 4, Min = 0x10000, Code = Byte & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) where a character should start, or 0xF8 and
            // above.
            return false;
        }
        if (I + Length > Text.size()) return false;
        for (std::size_t K = 1; K < Length; ++K) {
            const auto Next = static_cast<unsigned char>(Text[I + K]);
            if ((Next & 0xC0) != 0x80) return false;
            Code = (Code << 6) | (Next & 0x3F);
        }
        // ED A0 80, for example, has the right shape but decodes to 0xD800, a surrogate.
        if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return false;
        I += Length;
    }
    return true;
}

// A desktop entry's value as written, its escapes undone: \s \n \t \r \\.
std::string UnescapeValue(std::string_view Value) {
    std::string Plain;
    for (std::size_t I = 0; I < Value.size(); ++I) {
        // A lone backslash at the very end has nothing to escape and is kept.
        if (Value[I] != '\\' || I + 1 == Value.size()) {
            Plain += Value[I];
            continue;
        }
        // Both characters are consumed together, so two backslashes followed by n give a backslash
        // and an n, not a line break.
        switch (Value[++I]) {
        case 's': Plain += ' '; break;
        case 'n': Plain += '\n'; break;
        case 't': Plain += '\t'; break;
        case 'r': Plain += '\r'; break;
        case '\\': Plain += '\\'; break;
        default: // not a value escape: left for the Exec quoting to read
            Plain += '\\';
            Plain += Value[I];
        }
    }
    return Plain;
}

// Ignores case for ASCII letters only; all other bytes, those of accented letters included, must
// be equal.
bool SameLetters(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        char X = A[I], Y = B[I];
        if (X >= 'a' && X <= 'z') X = static_cast<char>(X - 'a' + 'A');
        if (Y >= 'a' && Y <= 'z') Y = static_cast<char>(Y - 'a' + 'A');
        if (X != Y) return false;
    }
    return true;
}

// The result points into Text, so it must not outlive it. The carriage return is dropped at the
// end only, for lines that end in CR LF.
std::string_view TrimSpaces(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r'))
        Text.remove_suffix(1);
    return Text;
}

} // namespace

std::string DesktopStringValue(const std::string& Text) {
    if (!IsUtf8(Text))
        throw EVeskError("The program's path is not UTF-8 text, which a desktop entry needs: " +
                         Text);
    std::string Value;
    for (const char C : Text) {
        const auto Byte = static_cast<unsigned char>(C);
        switch (C) {
        case '\\': Value += "\\\\"; break;
        case '\n': Value += "\\n"; break;
        case '\t': Value += "\\t"; break;
        case '\r': Value += "\\r"; break;
        default:
            // Compared as unsigned: where char is signed, the bytes of non-ASCII characters are
            // negative and would pass for control characters.
            if (Byte < 0x20 || Byte == 0x7F)
                throw EVeskError("The program's path holds a control character, which a desktop "
                                 "entry cannot hold: " +
                                 Text);
            Value += C;
        }
    }
    return Value;
}

// Example: /a$b% is first quoted as "/a\$b%%", then its backslash is doubled to give "/a\\$b%%". A
// backslash in the path therefore ends up as four.
std::string DesktopExecArgument(const std::string& Argument) {
    // The Exec key's own quoting first, then the escapes of every value.
    std::string Quoted = "\"";
    for (const char C : Argument) {
        if (C == '"' || C == '`' || C == '$' || C == '\\') Quoted += '\\';
        Quoted += C;
        if (C == '%') Quoted += '%'; // a percent sign, not a field code
    }
    return DesktopStringValue(Quoted + "\"");
}

namespace {
// One word of an Exec value (its value escapes already undone) from I on,
// past the spaces before it, as the program it starts receives it; false
// when it is malformed or holds a field code (which names no program).
bool ReadExecWord(const std::string& Plain, std::size_t& I, std::string& Word) {
    Word.clear();
    while (I < Plain.size() && Plain[I] == ' ') ++I;
    const auto Percent = [&] { // "%%" is a percent sign; other field codes are no program
        if (I + 1 < Plain.size() && Plain[I + 1] == '%') {
            Word += '%';
            I += 2;
            return true;
        }
        return false;
    };
    if (I < Plain.size() && Plain[I] == '"') {
        for (++I;;) {
            if (I == Plain.size()) return false; // no closing quote
            const char C = Plain[I];
            if (C == '"') break;
            if (C == '%') {
                if (!Percent()) return false;
                continue;
            }
            if (C == '\\' && I + 1 < Plain.size() &&
                std::strchr("\"`$\\", Plain[I + 1]) != nullptr) {
                Word += Plain[I + 1];
                I += 2;
                continue;
            }
            Word += C;
            ++I;
        }
        ++I;
        return I == Plain.size() || Plain[I] == ' ';
    }
    while (I < Plain.size() && Plain[I] != ' ') {
        if (Plain[I] == '%') {
            if (!Percent()) return false;
            continue;
        }
        Word += Plain[I++];
    }
    return true;
}

// NAME=VALUE, NAME letters, digits and '_', not starting with a digit.
bool SetsVariable(const std::string& Word) {
    const std::size_t Equals = Word.find('=');
    if (Equals == std::string::npos || Equals == 0 || (Word[0] >= '0' && Word[0] <= '9'))
        return false;
    for (std::size_t I = 0; I < Equals; ++I) {
        const char C = Word[I];
        if (!(C == '_' || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') ||
              (C >= '0' && C <= '9')))
            return false;
    }
    return true;
}

bool IsEnv(const std::string& Word) {
    return Word == "env" || (Word.size() > 4 && Word.compare(Word.size() - 4, 4, "/env") == 0);
}
} // namespace

std::string DesktopExecProgram(const std::string& ExecValue) {
    const std::string Plain = UnescapeValue(TrimSpaces(ExecValue));
    std::size_t I = 0;
    std::string Word;
    if (!ReadExecWord(Plain, I, Word)) return std::string();
    if (!IsEnv(Word)) return Word;
    // env, then the variables it sets, then the program.
    while (ReadExecWord(Plain, I, Word) && !Word.empty())
        if (!SetsVariable(Word)) return Word;
    return std::string();
}

std::string AutostartEntryText(const std::string& ProgramPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vesker\n"
           "Comment=Spells copied amounts in words, from the notification area\n"
           "TryExec=" +
           DesktopStringValue(ProgramPath) +
           "\n"
           "Exec=" +
           // A desktop that looks the program up before it expands "%%"
           // (GLib) would look for a file of that name: a path with a '%'
           // is started through env, which the desktop finds, and which
           // receives the path with its '%' as the desktop expands it.
           (ProgramPath.find('%') != std::string::npos ? "env " : "") +
           DesktopExecArgument(ProgramPath) + " " + TrayArgument +
           "\n"
           "Icon=vesker\n"
           "Terminal=false\n"
           // The window's class, as the menu's desktop entry names it, so
           // that docks tie the window started at login to its launcher.
           "StartupWMClass=Vesker\n"
           "X-GNOME-Autostart-enabled=true\n";
}

namespace {
// What an entry's [Desktop Entry] group says about starting at login.
struct TEntryStart {
    std::string Program; // the program its Exec starts ("" for none)
    bool Off = false;    // Hidden=true or X-GNOME-Autostart-enabled=false
};
TEntryStart ReadEntryStart(const std::string& EntryText) {
    TEntryStart Start;
    bool InEntry = false;
    std::string_view Rest = EntryText;
    while (!Rest.empty()) {
        const std::size_t End = Rest.find('\n');
        const std::string_view Line = TrimSpaces(Rest.substr(0, End));
        Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
        if (Line.empty() || Line.front() == '#') continue;
        if (Line.front() == '[') {
            InEntry = Line == "[Desktop Entry]";
            continue;
        }
        const std::size_t Equals = Line.find('=');
        if (!InEntry || Equals == std::string_view::npos) continue;
        const std::string_view Key = TrimSpaces(Line.substr(0, Equals));
        const std::string_view Value = TrimSpaces(Line.substr(Equals + 1));
        if ((Key == "Hidden" && Value == "true") ||
            (Key == "X-GNOME-Autostart-enabled" && Value == "false"))
            Start.Off = true;
        if (Key == "Exec") Start.Program = DesktopExecProgram(std::string(Value));
    }
    return Start;
}
} // namespace

bool AutostartEntryStarts(const std::string& EntryText, const std::string& ProgramPath) {
    const TEntryStart Start = ReadEntryStart(EntryText);
    return !Start.Off && !ProgramPath.empty() && Start.Program == ProgramPath;
}

bool AutostartEntryIsVeskers(const std::string& EntryText, const std::string& ProgramPath) {
    const std::string Program = ReadEntryStart(EntryText).Program;
    if (Program.empty()) return false;
    const std::size_t Slash = Program.rfind('/');
    return Program == ProgramPath || Program.compare(Slash == std::string::npos ? 0 : Slash + 1,
                                                     std::string::npos, "vesker") == 0;
}

// The path is quoted but not escaped, so a quote inside it would end the program's name early and
// is refused.
std::string RunCommandLine(const std::string& ProgramPath) {
    if (ProgramPath.find('"') != std::string::npos)
        throw EVeskError("The program's path holds a '\"': " + ProgramPath);
    return "\"" + ProgramPath + "\" " + TrayArgument;
}

// An unquoted program ends at the first space or tab, so an unquoted path with a space in it does
// not match. Case is ignored as in SameLetters.
bool RunCommandLineStarts(const std::string& CommandLine, const std::string& ProgramPath) {
    std::string_view Line = TrimSpaces(CommandLine);
    std::string_view Program;
    if (!Line.empty() && Line.front() == '"') {
        const std::size_t Close = Line.find('"', 1);
        if (Close == std::string_view::npos) return false;
        Program = Line.substr(1, Close - 1);
    } else {
        Program = Line.substr(0, Line.find_first_of(" \t"));
    }
    return !ProgramPath.empty() && SameLetters(Program, ProgramPath);
}

#ifndef _WIN32
namespace {
std::string Reason(int Error) {
    return std::strerror(Error);
}
// ConfigHome must not be empty, as back() needs a character; StartsAtLogin and SetStartAtLogin
// check this before they get here.
std::string AutostartFolder(const std::string& ConfigHome) {
    return ConfigHome + (ConfigHome.back() == '/' ? "autostart" : "/autostart");
}
} // namespace

std::string AutostartEntryPath(const std::string& ConfigHome) {
    return AutostartFolder(ConfigHome) + "/" + AutostartFileName;
}

std::string OldAutostartEntryPath(const std::string& ConfigHome) {
    return AutostartFolder(ConfigHome) + "/" + OldAutostartFileName;
}

namespace {
// The entry at Path when it is a regular file there, not through a link:
// anything else (a FIFO would hold the open until a writer came) is no entry
// of ours. A desktop entry is a few lines; more than this is not ours either.
bool ReadEntry(const std::string& Path, std::string& Text, TFileId& Id) {
    std::string Why;
    return ReadRegularFileHere(Path, 1 << 16, Text, Id, Why) == TRead::Read;
}

// Removes the entry an older Vesker wrote under the old name, where it is
// ours by what it says (its Exec starts Vesker), not by its name alone: a file
// of another program of that name stays. It is removed only if it is still the
// file that was read (a file put there since is not judged, so not removed).
void RemoveOldEntry(const std::string& ConfigHome, const std::string& ProgramPath) {
    const std::string Old = OldAutostartEntryPath(ConfigHome);
    std::string Text;
    TFileId Id;
    if (!ReadEntry(Old, Text, Id) || !AutostartEntryIsVeskers(Text, ProgramPath)) return;
    struct stat Now;
    if (::lstat(Old.c_str(), &Now) != 0 || !S_ISREG(Now.st_mode) ||
        static_cast<unsigned long long>(Now.st_dev) != Id.Device ||
        static_cast<unsigned long long>(Now.st_ino) != Id.Inode)
        return;
    if (::unlink(Old.c_str()) != 0 && errno != ENOENT)
        throw EVeskError("Unable to remove " + Old + ": " + Reason(errno));
}
} // namespace

// An entry an older Vesker wrote under the old name still starts the program
// at login, so it counts as on; the first change the user makes moves it to
// the new name (or removes it). It is not moved at start: the program changes
// the user's login programs only when the user asks, a start has nobody to
// tell when the move fails (and at login nothing the user did to tell them
// about), and an older copy still in use reads only the old name, whose menu
// would show it off after a silent move.
bool StartsAtLogin(const std::string& ConfigHome, const std::string& ProgramPath) {
    if (ConfigHome.empty()) return false;
    std::string Text;
    TFileId Id;
    if (ReadEntry(AutostartEntryPath(ConfigHome), Text, Id) &&
        AutostartEntryStarts(Text, ProgramPath))
        return true;
    // Both are read at login: either one starts the program.
    return ReadEntry(OldAutostartEntryPath(ConfigHome), Text, Id) &&
           AutostartEntryIsVeskers(Text, ProgramPath) && AutostartEntryStarts(Text, ProgramPath);
}

void SetStartAtLogin(const std::string& ConfigHome, const std::string& ProgramPath, bool On) {
    if (ConfigHome.empty())
        throw EVeskError("Cannot find the configuration folder: neither XDG_CONFIG_HOME nor HOME "
                         "is set");
    const std::string Entry = AutostartEntryPath(ConfigHome);
    if (!On) {
        if (::unlink(Entry.c_str()) != 0 && errno != ENOENT)
            throw EVeskError("Unable to remove " + Entry + ": " + Reason(errno));
        RemoveOldEntry(ConfigHome, ProgramPath);
        return;
    }
    const std::string Text = AutostartEntryText(ProgramPath); // throws before any file changes
    const auto Refused = [&Entry](int Error) {
        return EVeskError(VeskMessages::UnableToWrite(Entry) + ": " + Reason(Error));
    };
    // A new account may have neither folder yet.
    const std::string Folder = AutostartFolder(ConfigHome);
    for (const std::string& Dir : {ConfigHome, Folder})
        if (::mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST) throw Refused(errno);
    // Written whole beside the entry, then renamed over it: never half an entry.
    std::string Temporary = Entry + ".XXXXXX";
    const int Fd = ::mkstemp(Temporary.data());
    if (Fd < 0) throw Refused(errno);
    std::size_t Done = 0;
    int Error = 0;
    while (Done < Text.size() && Error == 0) {
        const ssize_t N = ::write(Fd, Text.data() + Done, Text.size() - Done);
        if (N > 0)
            Done += static_cast<std::size_t>(N);
        else if (errno != EINTR)
            Error = errno;
    }
    if (Error == 0 && ::fchmod(Fd, 0644) != 0) Error = errno;
    if (Error == 0 && ::fsync(Fd) != 0) Error = errno;
    if (::close(Fd) != 0 && Error == 0) Error = errno;
    if (Error == 0 && ::rename(Temporary.c_str(), Entry.c_str()) != 0) Error = errno;
    if (Error != 0) {
        ::unlink(Temporary.c_str());
        throw Refused(Error);
    }
    // Only once the new entry is in place: a failed write keeps the old one.
    RemoveOldEntry(ConfigHome, ProgramPath);
}
#endif
