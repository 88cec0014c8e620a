#pragma once

// The languages the program spells in, one list: vesker-spell reads --lang
// from it and prints its usage from it; the words sweeps (a language without
// a words reader in tests/ReaderLanguages.h fails them) and the money fuzz
// target go through it. A new table of the number-to-text component becomes a
// language by one line here; a grammar the tables cannot hold is a TSpeller
// of its own (VeskCore.h) and its row. The Windows cross-check
// (tests/windows_crosscheck.sh) and the manual pages name the languages by
// hand.

#include <cstdint>
#include <string>

#include "NumberConvert.h"
#include "VeskCore.h"

struct TSpellLanguage {
    const char* Code;        // --lang's value: id, en, en-gb, en-gb-long, sr, sr-cp1250, ...
    TLanguageId Language;    // the window's language it belongs to (for the word options)
    const TSpeller* Speller; // what spells it
    TNumberLanguage Table;   // the component's table, where the component spells
    const char* Description; // what vesker-spell's usage says of it
};

inline constexpr TSpellLanguage SpellLanguages[] = {
    {"id", LangIndonesian, &IndonesianSpeller, nlEnglishUS, "Indonesian (the default)"},
    {"en", LangEnglish, &EnglishSpeller, nlEnglishUS, "English, as the window spells it"},
    {"en-gb", LangEnglish, &BritishSpeller, nlEnglishUS,
     "British English: billion 10^9, One Hundred and Five"},
    {"en-gb-long", LangEnglish, &EnglishSpeller, nlEnglishBritish,
     "British English, long scale: milliard 10^9, billion 10^12"},
    {"sr", LangEnglish, &SerbianSpeller, nlSerbian, "Serbian in plain Latin letters"},
    {"sr-cp1250", LangEnglish, &SerbianSpeller, nlSerbianFont, "Serbian in Windows-1250 bytes"},
    {"sr-Latn", LangEnglish, &SerbianSpeller, nlSerbianLatin,
     "Serbian in UTF-8 Latin letters, with diacritics"},
    {"sr-Cyrl", LangEnglish, &SerbianCyrillicSpeller, nlSerbianCyrillic,
     "Serbian in UTF-8 Cyrillic letters"},
};

// The language of that code (in any letter case: en-GB is en-gb), or nullptr.
const TSpellLanguage* SpellLanguageFromCode(const std::string& Code);

// Readies Speller, set up as the window's (ApplyStoredSpeller), for Language:
// the table of a component's language other than US English, whose stored
// set-up is the window's own ("minus"); nothing for en and id.
void ApplySpellLanguage(const TSpellLanguage& Language, TNumberToText& Speller);
