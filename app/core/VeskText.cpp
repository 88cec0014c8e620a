#include "VeskText.h"

namespace {

// The length in bytes and in UTF-16 units of the character at I: a lead byte
// and the continuation bytes its sequence has room for; any other byte alone
// (the toolkit shows each such byte as one replacement character).
struct TChar {
    std::size_t Bytes, Units;
};
TChar CharAt(std::string_view Text, std::size_t I) {
    const unsigned char Lead = static_cast<unsigned char>(Text[I]);
    const std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
    std::size_t Bytes = 1;
    while (Bytes < Length && I + Bytes < Text.size() &&
           (static_cast<unsigned char>(Text[I + Bytes]) & 0xC0) == 0x80)
        ++Bytes;
    return {Bytes, Length == 4 && Bytes == 4 ? std::size_t(2) : std::size_t(1)};
}

// The bytes of the first MaxChars characters; Chars gets how many units they are.
std::size_t PrefixBytes(std::string_view Text, std::size_t MaxChars, std::size_t& Chars) {
    std::size_t I = 0;
    Chars = 0;
    while (I < Text.size()) {
        const TChar C = CharAt(Text, I);
        if (Chars + C.Units > MaxChars) break;
        Chars += C.Units;
        I += C.Bytes;
    }
    return I;
}

} // namespace

std::size_t TextChars(std::string_view Text) {
    std::size_t Chars = 0;
    PrefixBytes(Text, static_cast<std::size_t>(-1), Chars);
    return Chars;
}

std::string FirstChars(const std::string& Text, std::size_t MaxChars) {
    std::size_t Chars = 0;
    return Text.substr(0, PrefixBytes(Text, MaxChars, Chars));
}
