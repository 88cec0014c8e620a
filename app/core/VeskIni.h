#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
//
// The text is kept as the file's own bytes and looked through on each call:
// a file of millions of short lines costs its size, not a string per line.
class TIniText {
public:
    explicit TIniText(std::string Bytes = std::string());

    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);

    // The whole file as it is to be stored.
    const std::string& Text() const { return Bytes; }

private:
    // One line: [Start, ContentEnd) without its break, [ContentEnd, End) the break.
    struct TLine {
        std::size_t Start, ContentEnd, End;
    };
    // Where a key's value lies in the text.
    struct TKeyAt {
        TLine Line;
        std::size_t ValueStart, ValueEnd;
    };

    std::size_t BodyStart() const;
    TLine LineAt(std::size_t Start) const;
    std::string_view Content(const TLine& L) const;
    // The header line of the first section named Section.
    bool FindSection(const std::string& Section, TLine& Header) const;
    bool FindKey(const TLine& Header, const std::string& Key, TKeyAt& At) const;

    std::string Bytes;
};
