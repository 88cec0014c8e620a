#pragma once

// Money words: an amount with its currency, the unit in agreement with the
// whole ("One Dollar", "Two Dollars"), the cents rounded to two places and
// spoken with their own unit ("and Fifty Six Cents"), or the cheque line's
// "and 56/100". The words of each number are the language's speller's own;
// what a currency is called in a language is data, rows below, so that a new
// currency or a currency in another language is a row, not code.

#include <cstddef>
#include <string>
#include <string_view>

#include "VeskAmount.h"
#include "VeskWordOptions.h"

// A currency's words in one language's words.
struct TCurrencyWords {
    TCurrency Currency;
    const char* One;       // the unit after a whole of one: "Dollar"
    const char* Many;      // after any other whole, zero too: "Dollars"
    const char* MinorOne;  // after one cent: "Cent"
    const char* MinorMany; // after more: "Cents"
    const char* And;       // between the whole and the cents ("" for none)
};
// English words for the currencies; Indonesian's have no plural and no "dan"
// between the rupiah and the sen, as invoices write them.
inline constexpr TCurrencyWords EnglishCurrencies[] = {
    {TCurrency::USD, "Dollar", "Dollars", "Cent", "Cents", "and"},
    {TCurrency::IDR, "Rupiah", "Rupiah", "Sen", "Sen", "and"},
};
inline constexpr TCurrencyWords IndonesianCurrencies[] = {
    {TCurrency::IDR, "Rupiah", "Rupiah", "Sen", "Sen", ""},
    {TCurrency::USD, "Dolar", "Dolar", "Sen", "Sen", ""},
};

// The amount in whole units and cents (0 to 99): the four places rounded to
// two, half to even, as the currency conversion rounds (1.005 is 1.00, 1.015
// is 1.02, 0.995 is 1.00).
struct TMoney {
    bool Negative = false;
    std::string Whole; // digits, no leading zeros ("0" for none)
    unsigned Cents = 0;
};
TMoney MoneyOf(const TAmount& Amount);
