#pragma once

// Money words: an amount with its currency, the unit in agreement with the
// whole ("One Dollar", "Two Dollars"), the cents rounded to two places and
// spoken with their own unit ("and Fifty Six Cents"), or the cheque line's
// "and 56/100". The words of each number are the language's speller's own;
// what a currency is called in a language is data, rows below, so that a new
// currency or a currency in another language is a row, not code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VeskAmount.h"
#include "VeskWordOptions.h"

// How a unit agrees with the number in front of it.
enum class TUnitAgreement : std::uint8_t {
    WholeOne, // the singular after exactly one: "One Dollar", "Twenty One Dollars"
    // The Slavic way, as the component's order words agree with their
    // multiplier (OrderWordForm, NumberRules.h): the last number word
    // decides, one after an ending 1 but not 11 ("dvadeset jedan dinar"),
    // few after 2 to 4 but not 12 to 14 ("dve pare"), many otherwise ("pet
    // dinara", "jedanaest dinara", "nula dinara").
    LastWord,
};

// A currency's words in one language's words.
struct TCurrencyWords {
    TCurrency Currency;
    const char* One;       // the unit after a whole of one: "Dollar"
    const char* Many;      // after any other whole, zero too: "Dollars"
    const char* MinorOne;  // after one cent: "Cent"
    const char* MinorMany; // after more: "Cents"
    const char* And;       // between the whole and the cents ("" for none)
    TUnitAgreement Agreement = TUnitAgreement::WholeOne;
    const char* Few = nullptr;      // LastWord: after endings 2 to 4 ("dinara")
    const char* MinorFew = nullptr; // ("pare")
    // The form of the component's names the cents are spelled in, as an
    // order's multiplier is (TNumberOrder::AltForm): 1 for a feminine minor
    // unit, the Serbian "jedna para", "dve pare", as in "dve hiljade". Only
    // in the rows of a speller the component spells for.
    std::uint8_t MinorForm = 0;
};
// English words for the currencies; Indonesian's have no plural and no "dan"
// between the rupiah and the sen, as invoices write them.
inline constexpr TCurrencyWords EnglishCurrencies[] = {
    {TCurrency::USD, "Dollar", "Dollars", "Cent", "Cents", "and"},
    {TCurrency::IDR, "Rupiah", "Rupiah", "Sen", "Sen", "and"},
    {TCurrency::RSD, "Dinar", "Dinars", "Para", "Para", "and"},
};
inline constexpr TCurrencyWords IndonesianCurrencies[] = {
    {TCurrency::IDR, "Rupiah", "Rupiah", "Sen", "Sen", ""},
    {TCurrency::USD, "Dolar", "Dolar", "Sen", "Sen", ""},
    {TCurrency::RSD, "Dinar", "Dinar", "Para", "Para", ""},
};
// The dinar in Serbian: the masculine dinar (jedan dinar, dva dinara, pet
// dinara) and the feminine para (jedna para, dve pare, pet para), joined by
// "i". The Latin words have no letter with a diacritic, so the plain, the
// Windows-1250 and the UTF-8 Latin tables share them; the number words are
// each table's own.
inline constexpr TCurrencyWords SerbianLatinCurrencies[] = {
    {TCurrency::RSD, "dinar", "dinara", "para", "para", "i", TUnitAgreement::LastWord, "dinara",
     "pare", 1},
};
inline constexpr TCurrencyWords SerbianCyrillicCurrencies[] = {
    {TCurrency::RSD, "динар", "динара", "пара", "пара", "и", TUnitAgreement::LastWord, "динара",
     "паре", 1},
};

// The unit's word after a number whose digits are Digits (no leading
// zeros), in the agreement of Words: One, Few or Many, or for the cents
// MinorOne, MinorFew or MinorMany.
const char* UnitWord(const TCurrencyWords& Words, std::string_view Digits, bool Minor);

// The amount in whole units and cents (0 to 99): the four places rounded to
// two, half to even, as the currency conversion rounds (1.005 is 1.00, 1.015
// is 1.02, 0.995 is 1.00).
struct TMoney {
    bool Negative = false;
    std::string Whole; // digits, no leading zeros ("0" for none)
    unsigned Cents = 0;
};
TMoney MoneyOf(const TAmount& Amount);
