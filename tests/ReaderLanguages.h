#pragma once

// The words reader's language (WordsReader.h) for each of the program's
// languages (VeskLanguages.h), written here apart from the program's list, so
// that a sweep over that list fails for a language added without a reader.

#include <optional>

#include "VeskLanguages.h"
#include "WordsReader.h"

inline std::optional<TWordsLanguage> ReaderLanguage(const TSpellLanguage& Language) {
    if (Language.Language == LangIndonesian) return TWordsLanguage::Indonesian;
    // British English as written today has a speller of its own; its row
    // names the US table, whose words it shares but not its grammar.
    if (Language.Speller == &BritishSpeller) return TWordsLanguage::EnglishBritishModern;
    switch (Language.Table) {
    case nlEnglishUS: return TWordsLanguage::EnglishUS;
    case nlEnglishBritish: return TWordsLanguage::EnglishBritish;
    case nlSerbian: return TWordsLanguage::Serbian;
    case nlSerbianFont: return TWordsLanguage::SerbianCp1250;
    case nlSerbianLatin: return TWordsLanguage::SerbianLatin;
    case nlSerbianCyrillic: return TWordsLanguage::SerbianCyrillic;
    default: return std::nullopt;
    }
}
