#include "VeskNoWords.h"

#include <algorithm>

#include "VeskAscii.h"
#include "VeskCore.h"

namespace {

bool AllDigits(const std::string& Text) {
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), IsDigit);
}

const char* const NotDigits =
    "not plain digits: Indonesian words are spelled from digits alone, which commas may group";

} // namespace

std::string IndonesianNoWordsMessage(const std::string& Text) {
    // The speller's own reading: commas go, then digits only, at most 15.
    const std::string Digits = DelChar(Text, ',');
    if (Digits.empty()) return Text.empty() ? "" : NotDigits; // "," alone
    if (AllDigits(Digits)) {
        if (Digits.size() > 15)
            return "more than 15 digits: Indonesian words go up to 999,999,999,999,999";
        return std::string(); // words, or zero
    }
    // A whole number or a fraction, after a minus or not.
    const bool Minus = Digits[0] == '-';
    const std::string Unsigned = Minus ? Digits.substr(1) : Digits;
    const std::size_t Point = Unsigned.find('.');
    const bool Fraction = Point != std::string::npos && AllDigits(Unsigned.substr(0, Point)) &&
                          AllDigits(Unsigned.substr(Point + 1));
    if (Minus && (AllDigits(Unsigned) || Fraction))
        return "no Indonesian words for a negative number";
    if (Fraction) return "no Indonesian words for a fraction: only whole numbers are spelled";
    return NotDigits;
}
