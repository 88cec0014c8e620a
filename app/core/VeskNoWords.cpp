#include "VeskNoWords.h"

#include <algorithm>

#include "VeskAscii.h"
#include "VeskCore.h"

namespace {

bool AllDigits(const std::string& Text) {
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), IsDigit);
}

} // namespace

std::string IndonesianNoWordsMessage(const std::string& Text) {
    // The speller's own reading: commas go, then digits only, at most 15.
    const std::string Digits = DelChar(Text, ',');
    if (Text.empty()) return std::string();
    if (AllDigits(Digits)) {
        if (Digits.size() > 15)
            return "more than 15 digits: Indonesian words go up to 999,999,999,999,999";
        return std::string(); // words, or zero
    }
    if (!Digits.empty() && Digits[0] == '-' && AllDigits(Digits.substr(1)))
        return "no Indonesian words for a negative number";
    const std::size_t Point = Digits.find('.');
    if (Point != std::string::npos && AllDigits(Digits.substr(0, Point)) &&
        AllDigits(Digits.substr(Point + 1)))
        return "no Indonesian words for a fraction: only whole numbers are spelled";
    return "not a number: Indonesian words are spelled from digits, which commas may group";
}
