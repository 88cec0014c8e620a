#pragma once

// The Indonesian speller: the words of a whole number of up to 15 digits, by
// the rules of its own grammar. Words start with a capital letter except
// where a word is joined to the prefix Se (Seribu, Seratus); one space
// between words, none at the end; zero has no words. Plain C++.

#include <cstddef>
#include <string>
#include <string_view>

#include "VeskPaddedText.h"

// Indonesian words for the whole number in Text (at most 15 digits, commas
// allowed anywhere). Never fails: anything it cannot spell, and zero, give "".
std::string SpellIndonesian(std::string_view Text);
// The same words appended to Out (cleared first), without a fresh string per call.
void SpellIndonesianInto(std::string_view Text, std::string& Out);

// The room the words of IndonesianTo need at Out.
inline constexpr std::size_t IndonesianRoom = 5 * (40 + 8) + 40;
// The words of SpellIndonesian written at Out (IndonesianRoom bytes of room);
// returns their end. Padded: Text is 1 to 15 plain digits (checked by the
// caller) in a padded buffer (VeskPaddedText.h), read sixteen at a time, and
// the words are written with copies of a fixed size that may reach past
// their end, for a program that writes many amounts one after the other.
char* IndonesianTo(std::string_view Text, bool Padded, char* Out);
// The quick way for a padded text: its words at Out where it is 1 to 15
// plain digits, the first not a zero unless it is the only one; nullptr for
// any other text, which the conversion's general way reads.
char* IndonesianQuickTo(TPaddedText Input, char* Out);
