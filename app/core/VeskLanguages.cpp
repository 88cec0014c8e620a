#include "VeskLanguages.h"

const TSpellLanguage* SpellLanguageFromCode(const std::string& Code) {
    for (const TSpellLanguage& L : SpellLanguages)
        if (Code == L.Code) return &L;
    return nullptr;
}

void ApplySpellLanguage(const TSpellLanguage& Language, TNumberToText& Speller) {
    // The stored speller is US English already, with the window's minus word
    // "minus": setting its table again would bring back the table's "Minus".
    if (Language.Speller == LangEnglish && Language.Table != nlEnglishUS)
        Speller.SetLanguage(Language.Table);
}
