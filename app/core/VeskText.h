#pragma once

// Characters of the system's 8-bit text, the encoding the window hands the
// core its clipboard text and dialog text in: UTF-8 on Linux, the ANSI code
// page on Windows. Characters are counted as the window's toolkit counts
// them, in UTF-16 units, so that a limit means the same on both sides.

#include <cstddef>
#include <string>
#include <string_view>

enum class TTextEncoding {
    Utf8,        // a character is one sequence; one above U+FFFF counts two
    AnsiCodePage // a character is one byte (a double-byte code page's count two)
};

#ifdef _WIN32
inline constexpr TTextEncoding SystemTextEncoding = TTextEncoding::AnsiCodePage;
#else
inline constexpr TTextEncoding SystemTextEncoding = TTextEncoding::Utf8;
#endif

// How many characters Text holds. In UTF-8 a sequence counts one (two above
// U+FFFF), so the no-break space after "Rp" counts one, and a byte that is
// no part of a sequence counts one on its own, as the toolkit shows it; in a
// code page every byte counts.
std::size_t TextChars(std::string_view Text, TTextEncoding Encoding = SystemTextEncoding);

// The first MaxChars characters of Text, never half a UTF-8 sequence.
std::string FirstChars(const std::string& Text, std::size_t MaxChars,
                       TTextEncoding Encoding = SystemTextEncoding);
