#pragma once

// The number-to-text component's words written straight into a buffer of the
// caller's own, for a program that writes many amounts one after the other
// (vesker-spell's quick lane, VeskQuickLane.h). Only the quick lane and the
// tests that hold it to the general way include this; everyone else asks
// TNumberToText for its words.

#include <cstddef>
#include <cstdint>

#include "NumberConvert.h"

// An exact amount as AmountWordsTo speaks it: the sign, the whole part in
// groups of three digits, the units first (every count's whole part has at
// most five), and the four places as one number (0105 for .0105).
struct TAmountParts {
    bool Negative = false;
    std::uint32_t Group[5] = {};
    std::uint32_t Places = 0;
};
// The parts of an amount of Count ten-thousandths.
TAmountParts AmountParts(std::int64_t Count);

// The room AmountWordsTo needs at Out: it copies its words in pieces of a
// fixed size, which may reach past their end.
inline constexpr std::size_t AmountWordsRoom = 28 * 32;
// The words of Component's AppendCurrencyText for the amount of Amount's
// parts (each group below 1000, Places below 10000), written at Out where
// the prepared words make them straight from their slots: returns the end
// of the words, or nullptr where they do not (IgnoreOne, tables beyond the
// slots, the plain way), and AppendCurrencyText then makes them. The bytes
// past the end are left undefined.
char* AmountWordsTo(const TNumberToText& Component, const TAmountParts& Amount, char* Out);
