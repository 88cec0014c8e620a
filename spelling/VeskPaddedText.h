#pragma once

// A text that lies in a buffer with room after it, so that its bytes can be
// read sixteen at a time without a loop over its length, and the tests of
// those bytes. vesker-spell's lines lie in such a buffer; the readers that
// use it keep a byte-by-byte way for any other text, and for a processor
// without SSE2 (every x86-64 has it).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How many readable bytes must follow a padded text (their values do not matter).
inline constexpr std::size_t InputPadding = 32;

template <std::size_t Size> class TPaddedBuffer;

// A text followed in memory by at least InputPadding readable bytes. Made
// only where that room is made: by TPaddedCopy, which copies a text and adds
// it, and by TPaddedBuffer, a buffer with the room after it.
class TPaddedText {
public:
    std::string_view Text;

private:
    explicit TPaddedText(std::string_view Text) : Text(Text) {}
    friend class TPaddedCopy;
    template <std::size_t Size> friend class TPaddedBuffer;
};

// A copy of a text with the room after it (the padding Filler bytes, whose
// values do not matter to a reader), for a text that lies nowhere padded: a
// command-line argument, a test's case.
class TPaddedCopy {
public:
    explicit TPaddedCopy(std::string_view Text = {}, char Filler = '\0') { Assign(Text, Filler); }
    // Another text in the same storage.
    void Assign(std::string_view Text, char Filler = '\0') {
        Storage.assign(Text);
        Storage.append(InputPadding, Filler);
        Size = Text.size();
    }
    TPaddedText Padded() const { return TPaddedText(std::string_view(Storage.data(), Size)); }

private:
    std::string Storage;
    std::size_t Size = 0;
};

// Size bytes to read texts into (vesker-spell's input loop) and the room
// after them: every text that lies in those bytes is padded.
template <std::size_t Size> class TPaddedBuffer {
public:
    static constexpr std::size_t Capacity = Size;
    char* Data() { return Bytes; }
    const char* Data() const { return Bytes; }
    // The Length bytes at Start, which lie in the first Size bytes. A text
    // anywhere else is a fault of the program, which ends it rather than
    // read past the buffer.
    TPaddedText Text(const char* Start, std::size_t Length) const {
        // Before the buffer, the offset wraps round to more than Size.
        const std::uintptr_t Offset =
            reinterpret_cast<std::uintptr_t>(Start) - reinterpret_cast<std::uintptr_t>(Bytes);
        if (Offset > Size || Length > Size - Offset) std::abort();
        return TPaddedText(std::string_view(Start, Length));
    }

private:
    char Bytes[Size + InputPadding];
};

namespace VeskBytes {

#if defined(__SSE2__)
inline constexpr bool Usable = true;

// Of the first Size bytes (at most 32) of a padded text, as bits (byte I in
// bit I): those that are not ASCII digits, those that are C, and those that
// are Also.
struct TBits {
    std::uint32_t NotDigit;
    std::uint32_t Is;
    std::uint32_t IsAlso;
};
inline TBits Bits(const char* P, std::size_t Size, unsigned char C, unsigned char Also = 0) {
    const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16));
    // A digit minus '0' is 0 to 9 as an unsigned byte, every other byte more.
    const __m128i Zero = _mm_set1_epi8('0'), Nine = _mm_set1_epi8(9);
    const __m128i DA = _mm_sub_epi8(A, Zero), DB = _mm_sub_epi8(B, Zero);
    const __m128i DigitA = _mm_cmpeq_epi8(_mm_max_epu8(DA, Nine), Nine);
    const __m128i DigitB = _mm_cmpeq_epi8(_mm_max_epu8(DB, Nine), Nine);
    const __m128i Char = _mm_set1_epi8(static_cast<char>(C));
    const __m128i AlsoChar = _mm_set1_epi8(static_cast<char>(Also));
    const auto Mask = [](__m128i Low, __m128i High) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(Low)) |
               static_cast<std::uint32_t>(_mm_movemask_epi8(High)) << 16;
    };
    // Size 32 would shift by the full width.
    const std::uint32_t Inside = Size >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << Size) - 1;
    return {~Mask(DigitA, DigitB) & Inside,
            Mask(_mm_cmpeq_epi8(A, Char), _mm_cmpeq_epi8(B, Char)) & Inside,
            Mask(_mm_cmpeq_epi8(A, AlsoChar), _mm_cmpeq_epi8(B, AlsoChar)) & Inside};
}

// The digits P[From..To) of a padded text, From < To <= 16 and at most 15
// of them, every one a digit, as groups of three from the right, the units
// first (Group[0]). The sixteen bytes from P as one 128-bit number, those
// before From cleared and those from To on shifted out, so that digit I of
// sixteen (the last the units) is byte I; then each group's three digits
// together, from pairs (byte I of the pairs is 10 times digit I plus digit
// I + 1).
inline void DigitGroups(const char* P, std::size_t From, std::size_t To,
                        std::uint32_t (&Group)[5]) {
    std::uint64_t Words[2];
    std::memcpy(Words, P, 16);
    unsigned __int128 X = Words[0] ^ 0x3030303030303030ULL;
    X |= static_cast<unsigned __int128>(Words[1] ^ 0x3030303030303030ULL) << 64;
    X &= ~static_cast<unsigned __int128>(0) << (8 * From);
    X <<= 8 * (16 - To);
    const auto Low = static_cast<std::uint64_t>(X), High = static_cast<std::uint64_t>(X >> 64);
    const std::uint64_t LowPairs = Low * 10 + (Low >> 8), HighPairs = High * 10 + (High >> 8);
    // Digits I, I + 1 and I + 2 of a word, I its byte.
    const auto Three = [](std::uint64_t Word, std::uint64_t Pairs, int I) {
        return static_cast<std::uint32_t>(((Pairs >> (8 * I)) & 0xFF) * 10 +
                                          ((Word >> (8 * I + 16)) & 0xFF));
    };
    Group[0] = Three(High, HighPairs, 5); // digits 13 to 15
    Group[1] = Three(High, HighPairs, 2); // 10 to 12
    Group[2] = static_cast<std::uint32_t>((Low >> 56) * 100 + (HighPairs & 0xFF)); // 7 to 9
    Group[3] = Three(Low, LowPairs, 4);                                            // 4 to 6
    Group[4] = Three(Low, LowPairs, 1);                                            // 1 to 3
}
#else
inline constexpr bool Usable = false;
struct TBits {
    std::uint32_t NotDigit;
    std::uint32_t Is;
    std::uint32_t IsAlso;
};
inline TBits Bits(const char*, std::size_t, unsigned char, unsigned char = 0) {
    return {};
}
inline void DigitGroups(const char*, std::size_t, std::size_t, std::uint32_t (&)[5]) {}
#endif

} // namespace VeskBytes
