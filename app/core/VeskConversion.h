#pragma once

// Shared by the general way (VeskCore.cpp) and vesker-spell's quick lane
// (VeskQuickLane.cpp); not for callers, who include VeskCore.h or
// VeskQuickLane.h.

#include <string>
#include <string_view>

#include "VeskCore.h"

// Why an amount has no Indonesian words, in plain words.
inline constexpr std::string_view IndonesianNegative = "no Indonesian words for a negative number";
inline constexpr std::string_view IndonesianFraction =
    "no Indonesian words for a fraction: only whole numbers are spelled";
inline constexpr std::string_view IndonesianTooLong =
    "more than 15 digits: Indonesian words go up to 999,999,999,999,999";

// The quick ways and quick refusals the spellers' rows (VeskCore.cpp) point
// to (TSpeller::QuickTo, TSpeller::QuickRefusal), in VeskQuickLane.cpp.
char* EnglishTo(TPaddedText Input, TNumberToText& Speller, const std::string& DecimalSeparator,
                char* Out);
char* IndonesianQuick(TPaddedText Input, TNumberToText&, const std::string&, char* Out);
std::string_view IndonesianQuickRefusal(TPaddedText Input, const std::string&);
std::string_view EnglishQuickRefusal(TPaddedText Input, const std::string& DecimalSeparator);
