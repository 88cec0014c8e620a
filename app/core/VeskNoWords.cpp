#include "VeskNoWords.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "VeskAscii.h"

namespace {

const char* const NotDigits =
    "not plain digits: Indonesian words are spelled from digits alone, which commas may group";
const char* const TooLong = "more than 15 digits: Indonesian words go up to 999,999,999,999,999";
const char* const Negative = "no Indonesian words for a negative number";
const char* const Fraction = "no Indonesian words for a fraction: only whole numbers are spelled";

} // namespace

std::string_view IndonesianNoWordsMessage(std::string_view Text) {
    // The speller's own reading: commas go, then digits only, at most 15.
    // Read in one pass over the text without its commas: a minus in front,
    // the digits before the first point, the point, the digits after it, and
    // whether anything else is there (another point, a sign later on, any
    // other byte).
    std::size_t Length = 0; // bytes other than commas
    bool Minus = false, Point = false, Other = false;
    std::size_t Before = 0, After = 0; // digits before and after the point
    for (const char C : Text) {
        if (C == ',') continue;
        if (IsDigit(C))
            ++(Point ? After : Before);
        else if (C == '-' && Length == 0)
            Minus = true;
        else if (C == '.' && !Point)
            Point = true;
        else
            Other = true;
        ++Length;
    }
    if (Length == 0) return Text.empty() ? "" : NotDigits; // "," alone
    if (!Minus && !Point && !Other) {
        if (Before > 15)
            return "more than 15 digits: Indonesian words go up to 999,999,999,999,999";
        return ""; // words, or zero
    }
    // A whole number or a fraction, after a minus or not.
    const bool IsWhole = !Point && !Other && Before > 0;
    const bool IsFraction = Point && !Other && Before > 0 && After > 0;
    if (Minus && (IsWhole || IsFraction)) return Negative;
    if (IsFraction) return Fraction;
    return NotDigits;
}

std::string_view IndonesianNoWordsMessage(TPaddedText Input) {
    // The same reading with the bytes as bits: which are not digits, which
    // are points. A text with commas, or a longer one, goes byte by byte.
    const std::string_view Text = Input.Text;
    const std::size_t Size = Text.size();
    const char* P = Text.data();
    if (!VeskBytes::Usable || Size == 0 || Size > 32) return IndonesianNoWordsMessage(Text);
    const VeskBytes::TBits Bits = VeskBytes::Bits(P, Size, '.', ',');
    if (Bits.IsAlso != 0) return IndonesianNoWordsMessage(Text); // commas
    if (Bits.NotDigit == 0) return Size > 15 ? TooLong : "";
    const bool Minus = P[0] == '-';
    const std::uint32_t Rest = Bits.NotDigit & ~std::uint32_t{Minus};
    const std::uint32_t FirstPoint = Bits.Is & (0 - Bits.Is);
    const bool Other = (Rest & ~FirstPoint) != 0;
    // Digits before the point (or to the end) and after it.
    const auto At = static_cast<std::size_t>(
        std::countr_zero(std::uint64_t{FirstPoint} | std::uint64_t{1} << Size));
    const bool Before = At > (Minus ? 1 : 0), After = At + 1 < Size;
    const bool IsWhole = FirstPoint == 0 && !Other && Before;
    const bool IsFraction = FirstPoint != 0 && !Other && Before && After;
    if (Minus && (IsWhole || IsFraction)) return Negative;
    if (IsFraction) return Fraction;
    return NotDigits;
}
