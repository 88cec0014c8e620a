#include "VeskLanguages.h"

#include "VeskAscii.h"

const TSpellLanguage* SpellLanguageFromCode(const std::string& Code) {
    // Language tags are read in any letter case (en-GB, EN).
    for (const TSpellLanguage& L : SpellLanguages)
        if (UpperAscii(Code) == UpperAscii(L.Code)) return &L;
    return nullptr;
}

void ApplySpellLanguage(const TSpellLanguage& Language, TNumberToText& Speller) {
    // The stored speller is US English already, with the window's minus word
    // "minus": setting its table again would bring back the table's "Minus".
    if (Language.Speller != &IndonesianSpeller && Language.Table != nlEnglishUS)
        Speller.SetLanguage(Language.Table);
}
