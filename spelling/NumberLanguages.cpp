// The word tables of the built-in languages: US and British English, Serbian
// in plain Latin letters and in Windows-1250 bytes, and Serbian in UTF-8, in
// its Latin letters and in Cyrillic. What a language must look
// like to be spelled from such tables is said in NumberConvert.h.

#include "NumberLanguages.h"

namespace {

// English names are shared by the US and British tables.
const TNumberNames& EnglishNames() {
    static const TNumberNames Names = {
        {0, "Zero", ""},     {1, "One", ""},        {2, "Two", ""},       {3, "Three", ""},
        {4, "Four", ""},     {5, "Five", ""},       {6, "Six", ""},       {7, "Seven", ""},
        {8, "Eight", ""},    {9, "Nine", ""},       {10, "Ten", ""},      {11, "Eleven", ""},
        {12, "Twelve", ""},  {13, "Thirteen", ""},  {14, "Fourteen", ""}, {15, "Fifteen", ""},
        {16, "Sixteen", ""}, {17, "Seventeen", ""}, {18, "Eighteen", ""}, {19, "Nineteen", ""},
        {20, "Twenty", ""},  {30, "Thirty", ""},    {40, "Forty", ""},    {50, "Fifty", ""},
        {60, "Sixty", ""},   {70, "Seventy", ""},   {80, "Eighty", ""},   {90, "Ninety", ""},
    };
    return Names;
}

TNumberOrders EnglishOrders(bool British) {
    // Only FormExact is set: English orders do not change with the multiplier.
    return {
        {2, 1, "Hundred", "", "", ""},
        {3, 1, "Thousand", "", "", ""},
        {6, 0, "Million", "", "", ""},
        {9, 1, British ? "Milliard" : "Billion", "", "", ""},
        {12, 0, British ? "Billion" : "Trillion", "", "", ""},
        {15, 1, British ? "Billiard" : "Quadrillion", "", "", ""},
    };
}

// Serbian names in plain Latin letters. The Windows-1250 table differs in the
// first letter of eight words: c becomes \xE8 and s becomes \x9A.
TNumberNames SerbianNames(bool Cp1250) {
    const std::string C = Cp1250 ? "\xE8" : "c";
    const std::string S = Cp1250 ? "\x9A" : "s";
    return {
        {0, "nula", ""},           {1, "jedan", "jedna"},
        {2, "dva", "dve"},         {3, "tri", ""},
        {4, C + "etiri", ""},      {5, "pet", ""},
        {6, S + "est", ""},        {7, "sedam", ""},
        {8, "osam", ""},           {9, "devet", ""},
        {10, "deset", ""},         {11, "jedanaest", ""},
        {12, "dvanaest", ""},      {13, "trinaest", ""},
        {14, C + "etrnaest", ""},  {15, "petnaest", ""},
        {16, S + "esnaest", ""},   {17, "sedamnaest", ""},
        {18, "osamnaest", ""},     {19, "devetnaest", ""},
        {20, "dvadeset", ""},      {30, "trideset", ""},
        {40, C + "etrdeset", ""},  {50, "pedeset", ""},
        {60, S + "ezdeset", ""},   {70, "sedamdeset", ""},
        {80, "osamdeset", ""},     {90, "devedeset", ""},
        {100, "sto", ""},          {200, "dvesto", "dvesta"},
        {300, "tristo", "trista"}, {400, C + "etirsto", ""},
        {500, "petsto", ""},       {600, S + "esto", ""},
        {700, "sedamsto", ""},     {800, "osamsto", ""},
        {900, "devetsto", ""},
    };
}

const TNumberOrders& SerbianOrders() {
    // No order for 100: Serbian hundreds are plain names.
    static const TNumberOrders Orders = {
        {3, 1, "hiljadu", "hiljada", "hiljade", "hiljada"},
        {6, 0, "milion", "milion", "miliona", "miliona"},
        {9, 1, "milijardu", "milijarda", "milijarde", "milijardi"},
        {12, 0, "bilion", "bilion", "biliona", "biliona"},
        {15, 1, "bilijardu", "bilijarda", "bilijarde", "bilijardi"},
        {18, 0, "trilion", "trilion", "triliona", "triliona"},
    };
    return Orders;
}

// Serbian in UTF-8 Latin letters, with the standard spellings of every
// word: četiristo and šeststo, where the plain table has cetirsto and sesto.
TNumberNames SerbianLatinNames() {
    return {
        {0, "nula", ""},           {1, "jedan", "jedna"},
        {2, "dva", "dve"},         {3, "tri", ""},
        {4, "četiri", ""},         {5, "pet", ""},
        {6, "šest", ""},           {7, "sedam", ""},
        {8, "osam", ""},           {9, "devet", ""},
        {10, "deset", ""},         {11, "jedanaest", ""},
        {12, "dvanaest", ""},      {13, "trinaest", ""},
        {14, "četrnaest", ""},     {15, "petnaest", ""},
        {16, "šesnaest", ""},      {17, "sedamnaest", ""},
        {18, "osamnaest", ""},     {19, "devetnaest", ""},
        {20, "dvadeset", ""},      {30, "trideset", ""},
        {40, "četrdeset", ""},     {50, "pedeset", ""},
        {60, "šezdeset", ""},      {70, "sedamdeset", ""},
        {80, "osamdeset", ""},     {90, "devedeset", ""},
        {100, "sto", ""},          {200, "dvesto", "dvesta"},
        {300, "tristo", "trista"}, {400, "četiristo", ""},
        {500, "petsto", ""},       {600, "šeststo", ""},
        {700, "sedamsto", ""},     {800, "osamsto", ""},
        {900, "devetsto", ""},
    };
}

// The same words in Serbian Cyrillic, letter for letter.
TNumberNames SerbianCyrillicNames() {
    return {
        {0, "нула", ""},           {1, "један", "једна"},
        {2, "два", "две"},         {3, "три", ""},
        {4, "четири", ""},         {5, "пет", ""},
        {6, "шест", ""},           {7, "седам", ""},
        {8, "осам", ""},           {9, "девет", ""},
        {10, "десет", ""},         {11, "једанаест", ""},
        {12, "дванаест", ""},      {13, "тринаест", ""},
        {14, "четрнаест", ""},     {15, "петнаест", ""},
        {16, "шеснаест", ""},      {17, "седамнаест", ""},
        {18, "осамнаест", ""},     {19, "деветнаест", ""},
        {20, "двадесет", ""},      {30, "тридесет", ""},
        {40, "четрдесет", ""},     {50, "педесет", ""},
        {60, "шездесет", ""},      {70, "седамдесет", ""},
        {80, "осамдесет", ""},     {90, "деведесет", ""},
        {100, "сто", ""},          {200, "двесто", "двеста"},
        {300, "тристо", "триста"}, {400, "четиристо", ""},
        {500, "петсто", ""},       {600, "шестсто", ""},
        {700, "седамсто", ""},     {800, "осамсто", ""},
        {900, "деветсто", ""},
    };
}

TNumberOrders SerbianCyrillicOrders() {
    return {
        {3, 1, "хиљаду", "хиљада", "хиљаде", "хиљада"},
        {6, 0, "милион", "милион", "милиона", "милиона"},
        {9, 1, "милијарду", "милијарда", "милијарде", "милијарди"},
        {12, 0, "билион", "билион", "билиона", "билиона"},
        {15, 1, "билијарду", "билијарда", "билијарде", "билијарди"},
        {18, 0, "трилион", "трилион", "трилиона", "трилиона"},
    };
}

} // namespace

std::optional<TLanguageWords> BuiltInWords(TNumberLanguage Language) {
    switch (Language) {
    case nlEnglishUS:
    case nlEnglishBritish: return TLanguageWords{"Point", "Minus"};
    case nlSerbian:
    case nlSerbianFont:
    case nlSerbianLatin: return TLanguageWords{"zarez", "minus"};
    case nlSerbianCyrillic: return TLanguageWords{"зарез", "минус"};
    default: return std::nullopt;
    }
}

std::optional<TLanguageTables> BuiltInLanguage(TNumberLanguage Language) {
    const std::optional<TLanguageWords> Words = BuiltInWords(Language);
    if (!Words) return std::nullopt;
    const auto Tables = [&](TNumberNames Names, TNumberOrders Orders) {
        return TLanguageTables{std::move(Names), std::move(Orders), Words->DecimalSeparator,
                               Words->MinusName};
    };
    switch (Language) {
    case nlEnglishUS:
    case nlEnglishBritish:
        return Tables(EnglishNames(), EnglishOrders(Language == nlEnglishBritish));
    case nlSerbian:
    case nlSerbianFont: return Tables(SerbianNames(Language == nlSerbianFont), SerbianOrders());
    case nlSerbianLatin:
        // The orders have no letters with diacritics: the plain table's.
        return Tables(SerbianLatinNames(), SerbianOrders());
    case nlSerbianCyrillic: return Tables(SerbianCyrillicNames(), SerbianCyrillicOrders());
    default: return std::nullopt;
    }
}
