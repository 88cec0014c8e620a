#pragma once

// The rules of the spelling that both ways use, the plain one
// (NumberConvert.cpp) and the prepared words with the fast paths
// (NumberPrepared.cpp), written once so that the two cannot drift apart.

#include <cmath>
#include <cstdint>
#include <string>

#include "NumberConvert.h"
#include "NumberPrepared.h"

// Which form of an order word follows a multiplier M.
enum TOrderForm : std::uint8_t { ofMany, ofOneSpoken, ofOneExact, ofFew };

// Endings 5 to 20 always take the "many" form (pet hiljada, jedanaest
// hiljada); otherwise the last digit decides: 1 takes the "one" form when the
// multiplier is spoken and the exact form when IgnoreOne leaves it out, 2 to 4
// the "few" form, anything else "many".
constexpr TOrderForm OrderWordForm(std::uint64_t M, bool Spoken) {
    const std::uint64_t Last2 = M % 100;
    if (Last2 >= 5 && Last2 <= 20) return ofMany;
    switch (M % 10) {
    case 1: return Spoken ? ofOneSpoken : ofOneExact;
    case 2:
    case 3:
    case 4: return ofFew;
    default: return ofMany;
    }
}

// The word an order takes in WordForm: an empty form falls back to FormOne, then
// to FormExact; nullptr when those are empty too (the order's name is not set).
inline const std::string* OrderWord(const TNumberOrder& O, TOrderForm WordForm) {
    const std::string* W = &O.FormMany;
    switch (WordForm) {
    case ofMany: W = &O.FormMany; break;
    case ofOneSpoken: W = &O.FormOne; break;
    case ofOneExact: W = &O.FormExact; break;
    case ofFew: W = &O.FormFew; break;
    }
    if (W->empty()) W = &O.FormOne;
    if (W->empty()) W = &O.FormExact;
    return W->empty() ? nullptr : W;
}

// The word of a name in a form: 0 the first, 1 the second (or the first where
// there is none); nullptr for any other form.
inline const std::string* NameInForm(const TNumberName& N, int Alt) {
    if (Alt == 0) return &N.Name;
    if (Alt == 1) return N.AltName.empty() ? &N.Name : &N.AltName;
    return nullptr;
}

template <typename TPut>
inline bool TNumberToText::WalkNames(int Alt, std::uint64_t V, TPut&& Put) const {
    // FNamesByValue holds the positive values falling, one entry per value
    // (the earliest), so the walk only ever moves forward through it.
    std::size_t From = 0;
    while (V > 0) {
        while (From < FPrepared->FNamesByValue.size() && FPrepared->FNamesByValue[From].Value > V)
            ++From;
        if (From == FPrepared->FNamesByValue.size())
            return true; // nothing fits: the rest goes unspoken
        const std::string* Word = NameInForm(FNames[FPrepared->FNamesByValue[From].Index], Alt);
        if (!Word || Word->empty()) return false;
        V -= FPrepared->FNamesByValue[From].Value;
        Put(*Word);
    }
    return true;
}

// A number split the way reading Text splits it: the whole part truncated
// toward zero, the count of leading fraction zeros, and at most twelve
// significant fraction digits, all in 80-bit extended precision. False when
// the whole part does not fit a signed 64-bit integer (NaN included).
inline bool SplitNumber(long double N, std::int64_t& IntPart, std::int64_t& Zeros,
                        std::int64_t& Fraction) {
    const long double Whole = std::trunc(N);
    if (!(Whole >= -9223372036854775808.0L && Whole < 9223372036854775808.0L)) return false;
    IntPart = static_cast<std::int64_t>(Whole);
    long double F = std::fabs(N - Whole);
    Zeros = 0;
    // A product within 1e-12 below one counts as reaching one.
    while (F > 0 && 1.0L - F * 10.0L > 1e-12L) {
        F = F * 10.0L;
        ++Zeros;
    }
    // Round to nearest, ties to even (the default rounding mode).
    Fraction = TNumberToText::StripTrailingZeros(std::llrint(F * 1e12L));
    return true;
}

// An exact amount of Count ten-thousandths in the parts the spelling speaks:
// the sign, the whole part of the magnitude, and its four fraction digits as
// the count of leading zeros and the digits after them without trailing zeros
// (0105 gives one zero and 105, 5000 no zeros and 5, 0000 nothing).
struct TCurrencyParts {
    bool Negative = false;
    std::uint64_t Whole = 0;
    std::int64_t Zeros = 0;
    std::int64_t Fraction = 0;
    std::uint32_t Places = 0; // the four fraction digits as one number (0105 above)
};
constexpr TCurrencyParts SplitCurrency(std::int64_t Count) {
    TCurrencyParts P;
    P.Negative = Count < 0;
    // Negated as unsigned: the most negative count has no positive twin.
    const std::uint64_t Magnitude =
        P.Negative ? 0 - static_cast<std::uint64_t>(Count) : static_cast<std::uint64_t>(Count);
    P.Whole = Magnitude / 10000;
    std::int64_t Digits = static_cast<std::int64_t>(Magnitude % 10000);
    P.Places = static_cast<std::uint32_t>(Digits);
    if (Digits == 0) return P;
    P.Zeros = Digits < 10 ? 3 : Digits < 100 ? 2 : Digits < 1000 ? 1 : 0;
    while (Digits % 10 == 0) Digits /= 10;
    P.Fraction = Digits;
    return P;
}

// The digits of a positive fraction, last to first, into Digits; returns how
// many. Spoken from the end, they read first to last.
inline int FractionDigits(std::int64_t Fraction, char (&Digits)[20]) {
    int Count = 0;
    while (Fraction > 0) {
        Digits[Count++] = static_cast<char>(Fraction % 10);
        Fraction /= 10;
    }
    return Count;
}
