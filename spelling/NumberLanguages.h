#pragma once

// The built-in languages' word tables (NumberLanguages.cpp), as ApplyLanguage
// installs them.

#include <optional>

#include "NumberConvert.h"

struct TLanguageTables {
    TNumberNames Names;
    TNumberOrders Orders;
    const char* DecimalSeparator; // the word between the integer part and the fraction
    const char* MinusName;        // the word in front of a negative amount
};

// The tables and words of a built-in language; nothing for nlCustom and any
// value that names no language.
std::optional<TLanguageTables> BuiltInLanguage(TNumberLanguage Language);

// Only the words around the number (DecimalSeparator and MinusName of
// BuiltInLanguage), for a component whose tables are that language's already.
struct TLanguageWords {
    const char* DecimalSeparator;
    const char* MinusName;
};
std::optional<TLanguageWords> BuiltInWords(TNumberLanguage Language);
