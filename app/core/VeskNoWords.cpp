#include "VeskNoWords.h"

#include <cstddef>

#include "VeskAscii.h"

namespace {

const char* const NotDigits =
    "not plain digits: Indonesian words are spelled from digits alone, which commas may group";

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
    const bool Whole = !Point && !Other && Before > 0;
    const bool Fraction = Point && !Other && Before > 0 && After > 0;
    if (Minus && (Whole || Fraction)) return "no Indonesian words for a negative number";
    if (Fraction) return "no Indonesian words for a fraction: only whole numbers are spelled";
    return NotDigits;
}
