#pragma once

// The quick lane of vesker-spell, beside the general way: the words of an
// input written straight into a buffer of the program's own, reading the
// input many bytes at a time. Only vesker-spell and the tests that hold it
// to the general way include this.

#include <cstddef>
#include <cstdint>
#include <string>

#include "VeskCore.h"
#include "VeskPaddedText.h"

// The room ConvertInputTo needs at Out: it copies its words in pieces of a
// fixed size, which may reach past their end.
inline constexpr std::size_t ConvertRoom = 1024;
// The words of SpellInputAppend written at Out, for a program that spells
// many inputs into one buffer of its own: returns the end of the words, and
// sets Component's number as SpellInputAppend does. Where the words are not
// made this quick way (a failure, a text out of the ordinary, a component
// set up beyond its prepared words) it returns nullptr and changes nothing:
// SpellInputAppend then gives the words or why there are none. The input is
// padded (VeskPaddedText.h) so that its bytes can be read many at a time.
// Out must have ConvertRoom bytes of room; the bytes past the end of the
// words are left undefined.
char* ConvertInputTo(TPaddedText Input, const TSpeller& Speller, TNumberToText& Component,
                     const std::string& DecimalSeparator, char* Out);

// Why the general way gives no words for a padded text that ConvertInputTo
// leaves, where the speller tells it quickly (TSpeller::QuickRefusal); ""
// where SpellInputAppend must read it. The reason is the one SpellInputAppend
// would give, word for word.
std::string_view QuickRefusal(TPaddedText Input, const TSpeller& Speller,
                              const std::string& DecimalSeparator);
// The amount of a padded text as the quick way reads it (an optional minus,
// 1 to 15 digits, and the system's DecimalSeparator with 1 to 4 places), as
// a signed count of ten-thousandths; false for any other text, which the
// general way reads. For a speller's own quick way.
bool ReadQuickAmount(TPaddedText Input, const std::string& DecimalSeparator, std::int64_t& Count);
