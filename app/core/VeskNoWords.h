#pragma once

// Why an input gets no Indonesian words, said in plain words: the speller
// itself never fails (the window shows an empty box), but a script calling
// vesker-spell must be able to tell a refused input from words.

#include <string_view>

#include "VeskPaddedText.h"

// The reason SpellIndonesian gives no words for Text: a negative number, a
// fraction, more than 15 digits, or not plain digits at all. "" where it gives
// words, for an empty text, and for zero, which has no words in these rules
// (its words are empty, and that is its answer). The reasons are fixed texts
// that last as long as the program.
std::string_view IndonesianNoWordsMessage(std::string_view Text);
// The same reason for a padded text, tested all at once where it is short.
std::string_view IndonesianNoWordsMessage(TPaddedText Input);
