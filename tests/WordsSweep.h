#pragma once

// The amounts the words sweep asks every speller for, written as a user would
// type or copy them, each with the amount it means worked out from its own
// digits (not by the program's reader): every count of integer digits 1 to 15
// with every fraction length 0 to 4, both signs, the edges of every order
// (10^k - 1, 10^k, 10^k + 1, and the groups of one), the ends of the currency
// range (922,337,203,685,477.5807) and 15-digit amounts beyond it, texts with
// more than four places (no amount: they would be rounded), and as many
// random ones as asked for. Three decimal places are written as four (1.0010)
// after any whole part but 0: after one to three digits "1.001" groups
// thousands, after more it is no amount (WrittenAmounts.h sweeps those).

#include <cstdint>
#include <random>
#include <string>

struct TSweepAmount {
    std::string Text;    // "-1,234.5", "0.00004"
    bool Negative;       // written with a minus (and not rounding to zero)
    std::uint64_t Count; // the magnitude in ten-thousandths, rounded half to even
    bool Amount = true;  // false: more than four places, which no reading rounds
    bool InCurrencyRange() const { return Count <= 9223372036854775807ULL; }
};

namespace WordsSweepDetail {

// Text of Whole with Digits fraction digits taken from Fraction (a count of
// ten-thousandths below 10000), commas between the groups when Grouped.
inline std::string AmountText(bool Negative, std::uint64_t Whole, std::uint64_t Fraction,
                              int Digits, bool Grouped) {
    std::string W = std::to_string(Whole);
    if (Grouped)
        for (int At = static_cast<int>(W.size()) - 3; At > 0; At -= 3)
            W.insert(static_cast<std::size_t>(At), ",");
    std::string R = (Negative ? "-" : "") + W;
    if (Digits > 0) {
        std::string F = std::to_string(Fraction);
        F.insert(0, 4 - F.size(), '0');
        // 1.001 would group thousands: 1.0010 is the same amount.
        const int Written = Digits == 3 && Whole != 0 ? 4 : Digits;
        R += "." + F.substr(0, static_cast<std::size_t>(Written));
    }
    return R;
}

// Fraction (ten-thousandths) cut to its first Digits digits, as that text means it.
inline std::uint64_t CutFraction(std::uint64_t Fraction, int Digits) {
    std::uint64_t Unit = 1;
    for (int I = Digits; I < 4; ++I) Unit *= 10;
    return Fraction / Unit * Unit;
}

inline TSweepAmount Amount(bool Negative, std::uint64_t Whole, std::uint64_t Fraction, int Digits,
                           bool Grouped) {
    Fraction = CutFraction(Fraction, Digits);
    const std::uint64_t Count = Whole * 10000 + Fraction; // below 10^19
    return {AmountText(Negative, Whole, Fraction, Digits, Grouped), Negative && Count != 0, Count};
}

constexpr std::uint64_t MaxWhole = 922337203685477ULL; // the largest currency count / 10000

} // namespace WordsSweepDetail

// Calls Each(const TSweepAmount&) for the fixed amounts and then Random more.
template <typename TEach>
void ForEachSweepAmount(std::uint64_t Random, std::uint64_t Seed, TEach&& Each) {
    using namespace WordsSweepDetail;
    const std::uint64_t Fractions[] = {0, 1, 10, 100, 1000, 5000, 9999, 500, 50, 5, 1234, 9001};
    // Integer parts: every order's edges, and for each digit count 1 to 15
    // the smallest, the largest and a mixed one.
    std::uint64_t Wholes[200];
    int N = 0;
    Wholes[N++] = 0;
    std::uint64_t P = 1;
    for (int Digits = 1; Digits <= 15; ++Digits) {
        const std::uint64_t Next = P * 10;
        for (std::uint64_t W : {P, P + 1, Next - 1, 2 * P + 1, P + 11, P + P / 1000 + 1,
                                P / 10 * 11, (Next - 1) / 9 * 7, 1000 * (P / 1000) + 1})
            if (W >= P && W < Next) Wholes[N++] = W;
        P = Next;
    }
    Wholes[N++] = MaxWhole;
    Wholes[N++] = MaxWhole - 1;
    for (int I = 0; I < N; ++I) {
        const std::uint64_t W = Wholes[I];
        for (int Digits = 0; Digits <= 4; ++Digits)
            for (std::uint64_t F : Fractions) {
                if (Digits == 0 && F != 0) continue;
                for (bool Negative : {false, true})
                    Each(Amount(Negative, W, F, Digits, (I + Digits) % 3 == 0));
            }
    }
    // More than four places, which a conversion would round: no amount.
    // Zeros beyond four places mean nothing more.
    const TSweepAmount Rounding[] = {
        {"0.00004", false, 0, false},
        {"-0.00004", false, 0, false},
        {"0.00005", false, 0, false},
        {"0.00015", false, 2, false},
        {"-0.00015", true, 2, false},
        {"0.000051", false, 1, false},
        {"1.99995", false, 20000, false},
        {"-0.99995", true, 10000, false},
        {"12.34565", false, 123456, false},
        {"12.345650001", false, 123457, false},
        {"999999999.99999", false, 10000000000000, false},
        {"12.345600000", false, 123456},
        {"-0.0000", false, 0},
        {"922337203685477.5807", false, 9223372036854775807ULL},
        {"-922337203685477.5807", true, 9223372036854775807ULL},
        {"922337203685477.5808", false, 9223372036854775808ULL},
    };
    for (const TSweepAmount& A : Rounding) Each(A);

    // Random ones: integer digits 1 to 15 uniformly, fraction length 0 to 4.
    std::mt19937_64 R(Seed);
    for (std::uint64_t I = 0; I < Random; ++I) {
        const int Digits = 1 + static_cast<int>(R() % 15);
        std::uint64_t Limit = 1;
        for (int D = 0; D < Digits; ++D) Limit *= 10;
        const std::uint64_t W = R() % Limit;
        const int FractionDigits = static_cast<int>(R() % 5);
        const std::uint64_t F = R() % 10000;
        Each(Amount(R() % 2 == 0, W, F, FractionDigits, R() % 4 == 0));
    }
}
