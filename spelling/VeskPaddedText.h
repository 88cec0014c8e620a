#pragma once

// A text that lies in a buffer with room after it, so that its bytes can be
// read sixteen at a time without a loop over its length, and the tests of
// those bytes. vesker-spell's lines lie in such a buffer; the readers that
// use it keep a byte-by-byte way for any other text, and for a processor
// without SSE2 (every x86-64 has it).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How many readable bytes must follow a padded text (their values do not matter).
inline constexpr std::size_t InputPadding = 32;

// A text followed in memory by at least InputPadding readable bytes.
struct TPaddedText {
    std::string_view Text;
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

// 5^K's inverse modulo 2^64 (5 is odd, so it has one): dividing a multiple
// of 5^K by 5^K is multiplying by it.
struct TInverses {
    std::uint64_t Of[17] = {};
};
constexpr TInverses MakeInverses() {
    TInverses T;
    std::uint64_t Power = 1;
    for (int K = 0; K <= 16; ++K) {
        // Newton's iteration doubles the correct low bits: 3, 6, 12, 24, 48, 96.
        std::uint64_t X = Power;
        for (int I = 0; I < 5; ++I) X *= 2 - Power * X;
        T.Of[K] = X;
        Power *= 5;
    }
    return T;
}
inline constexpr TInverses FivePowerInverse = MakeInverses();

// The value of the digits P[From..To) of a padded text, From < To <= 16,
// every one of them a digit. The sixteen bytes from P are read as one
// number of sixteen digits, those outside [From, To) taken as zeros: that is
// the value times 10^(16 - To), divided back exactly.
inline std::uint64_t DigitsValue(const char* P, std::size_t From, std::size_t To) {
    const __m128i Index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i Inside =
        _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(To)), Index),
                      _mm_cmpgt_epi8(Index, _mm_set1_epi8(static_cast<char>(From) - 1)));
    const __m128i D = _mm_and_si128(
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P)), _mm_set1_epi8('0')),
        Inside);
    // Pairs (byte 2I times 10 plus byte 2I + 1) in 16-bit lanes, then fours
    // in 32-bit lanes, then, packed back to 16 bits, eights.
    const __m128i Pairs =
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(D, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                      _mm_srli_epi16(D, 8));
    const __m128i Fours = _mm_madd_epi16(Pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i Eights = _mm_madd_epi16(_mm_packs_epi32(Fours, Fours),
                                          _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
    const auto First = static_cast<std::uint32_t>(_mm_cvtsi128_si32(Eights));
    const auto Second = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(Eights, 4)));
    const std::uint64_t Scaled = std::uint64_t{First} * 100000000 + Second;
    // Scaled is the value times 2^K times 5^K.
    const std::size_t K = 16 - To;
    return (Scaled >> K) * FivePowerInverse.Of[K];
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
inline std::uint64_t DigitsValue(const char*, std::size_t, std::size_t) {
    return 0;
}
inline void DigitGroups(const char*, std::size_t, std::size_t, std::uint32_t (&)[5]) {}
#endif

} // namespace VeskBytes
