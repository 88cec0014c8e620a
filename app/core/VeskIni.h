#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The text of an INI file, read and edited the way the Windows private-profile
// functions do it, without ever disturbing what the program does not own.
// Plain bytes in and out; the file itself is read and saved by TIniFile
// (VeskSettings.h).
//
// - Section and key names match regardless of ASCII letter case.
// - Spaces and tabs around names, around "=", at the ends of a line and inside
//   "[ ]" are ignored; spaces inside a value stay.
// - One pair of matching outer quotes (" or ') is removed from a value on read.
// - A line whose first visible character is ";" is a comment; there are no
//   inline comments. A line without "=" is not a key. The first "=" splits.
// - A header is a line starting with "[" that has a "]"; text after it is ignored.
//   Lines before the first header belong to no section.
// - With duplicates, the first section and its first key are read and changed.
// - Updating a key replaces only the bytes of its value. A new key becomes the
//   last key line of its section; a new section goes at the end of the file.
//   Lines the writer adds end with CRLF; existing lines keep their endings.
// - A UTF-8 byte-order mark is skipped on read and kept on write.
class TIniText {
public:
    explicit TIniText(const std::string& Bytes = std::string());

    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);

    // The whole file as it is to be stored.
    std::string Text() const;

private:
    struct TLine {
        std::string Content; // without its line break
        std::string Break;   // "\r\n", "\n", "\r" or "" (the last line of a file without one)
    };
    // Where a key's value lies in its line.
    struct TKeyAt {
        std::size_t Line;
        std::size_t ValueStart;
        std::size_t ValueEnd;
    };

    // Index of the header line of the first section named Section, or Lines.size().
    std::size_t FindSection(const std::string& Section) const;
    bool FindKey(std::size_t Header, const std::string& Key, TKeyAt& At) const;

    std::string Bom;
    std::vector<TLine> Lines;
};
