#pragma once

// The rules of the program that need no window: the state the window keeps,
// the Indonesian speller, the conversion of the input text and its currency
// reader. Plain C++; the Qt window only reads widgets, calls these, writes widgets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "IndonesianWords.h"
#include "NumberConvert.h"
#include "VeskAmount.h"
#include "VeskMoney.h"
#include "VeskWordOptions.h"

class TPaddedText; // VeskPaddedText.h

// The marker a rejected Indonesian input is replaced by, and the clipboard
// text the watcher starts out having "seen".
inline const char* const AbsolutelyUnaware = "Absolutely Unaware";

// State of the main window that outlives a handler. The initial values are
// those before the window exists; FormCreate sets the real defaults.
struct MainWindowState {
    TLanguageId CurrentLanguage = TLanguageId(0); // 1 = Indonesian, 2 = English
    bool ClipboardChecking = false;               // gates watching and copying results
    std::string LastClipboardText;
    std::string LanguageSetting;
    std::string CheckClipboardSetting;
    std::int32_t SavedTop = 0;
    std::int32_t SavedLeft = 0;
    TWordOptions Words; // the [Words] section: spelling, case, suffix, amounts
};

// Every occurrence of C removed from Text.
std::string DelChar(std::string_view Text, char C);
// Text without its trailing spaces (code 32 only).
std::string DelTrailSpace(const std::string& Text);

// The currency reader: Text as a signed count of ten-thousandths, rounded to
// four fraction digits, ties to even. DecimalSeparator is the system's.
// Throws "'<Text>' is not a valid floating point value".
std::int64_t TextToCurrency(const std::string& Text, const std::string& DecimalSeparator);

// Applies the stored layout of the window's English speller through its
// setters in published order: DecimalSeparator "point", IgnoreOne false,
// Language nlEnglishUS, MinusName "minus", Separator " ". Setting Language
// overwrites the separator word, so it runs with "Point" and "minus".
void ApplyStoredSpeller(TNumberToText& Speller);

// What spells a language, one for each grammar: Indonesian by its own rules
// (IndonesianWords.h), and the number-to-text component from its tables
// (English, British English, Serbian). A new grammar is a speller and a row
// of the language list (VeskLanguages.h); the reader of written amounts
// (VeskAmount.h) and the word options stay as they are. German, say, would be
// one file: AmountWords spelling the amount's digits by German's own rules
// ("einundzwanzig", "eine Million" but "zwei Millionen": the forms depend on
// the whole multiplier, which the component's tables cannot say), Refusal
// saying why a text is none, QuickTo nullptr until a quick way is worth it;
// and one row {"de", LangEnglish, &GermanSpeller, ...}.
struct TSpeller {
    // The words of an exact amount appended to Out, the component (set up
    // for the language) spelling where the speller uses it; false with Why
    // where there are none (Input is the text as given, for the message).
    bool (*AmountWords)(const TAmount& Amount, std::string_view Input, TNumberToText& Component,
                        std::string& Out, std::string& Why);
    // Why a text that is no amount (TNotAmount) has no words, into Why.
    void (*Refusal)(std::string_view Input, TNotAmount Reason, std::string& Why);
    // The quick way (VeskQuickLane.h): the words of a padded text written at
    // Out, or nullptr where the general way must read it; a speller without
    // one leaves it nullptr.
    char* (*QuickTo)(TPaddedText Input, TNumberToText& Component,
                     const std::string& DecimalSeparator, char* Out);
    // Whether a text without words is an error the window shows (English:
    // the conversion's error box), or just no words (Indonesian: an empty box).
    bool NoWordsIsAnError;
    // The currencies it has words for (VeskMoney.h), and the word before a
    // cheque line's cents (nullptr: it writes no cheque line).
    const TCurrencyWords* Money = nullptr;
    std::size_t MoneyCount = 0;
    const char* ChequeAnd = nullptr;
    // The quick way's refusals (VeskQuickLane.h): for a padded text that
    // QuickTo leaves, why the general way gives no words, where that is told
    // without reading it the general way (a minus, cents in Indonesian);
    // "" where the general way must read it. nullptr: none told.
    std::string_view (*QuickRefusal)(TPaddedText Input,
                                     const std::string& DecimalSeparator) = nullptr;
    // Where it writes no cheque line (ChequeAnd nullptr), whether the option
    // is refused (Serbian, whose words only vesker-spell makes, where both
    // were asked for) rather than let pass with the cents spoken in words
    // (Indonesian: the window's one option serves both of its languages).
    bool RefusesChequeLine = false;
};
extern const TSpeller IndonesianSpeller; // Indonesian words (IndonesianWords.h)
extern const TSpeller EnglishSpeller;    // the component's words, with English money words
extern const TSpeller TableSpeller;      // the component's words, no money words
extern const TSpeller BritishSpeller;    // British English with "and" (VeskBritishEnglish.cpp)
// Serbian: the component's words with the dinar's, in Latin letters (the
// plain, Windows-1250 and UTF-8 Latin tables) or in Cyrillic.
extern const TSpeller SerbianSpeller;
extern const TSpeller SerbianCyrillicSpeller;
// The window's languages' spellers: Indonesian's, and the component's for English.
const TSpeller& SpellerOf(TLanguageId Language);

// Step 3 of the conversion, the window's: the input field's text in words.
// The text is read by the one reader of written amounts (VeskAmount.h), with
// the system's DecimalSeparator. Indonesian spells a whole amount of at most
// 15 digits (a decimal part of zeros is whole) and gives no words for any
// other text, nor for zero, which has none in these rules. English spells
// the exact amount with Component (AppendCurrencyText: the fraction's own
// digits, and the minus word also below one), setting its Number to the
// amount, and throws EVeskError with why a text is no amount or beyond the
// range. Trailing spaces are removed; then the word options are applied.
std::string ConvertInput(std::string_view Input, TLanguageId Language, TNumberToText& Component,
                         const std::string& DecimalSeparator,
                         const TWordOptions& Options = TWordOptions());

// The general way for a program that spells many inputs and must not pay
// for an exception per refused one (vesker-spell), and for the tests: the
// words appended to Out (with the trailing spaces of the words alone
// removed, no word options), or false with Why in every language (Out as it
// was then), the text read with Reading (vesker-spell's --amounts). Only
// the component's own failures throw.
// With a Currency, the amount is spoken as money (VeskMoney.h), and with the
// Cheque line its cents as "and 56/100"; where the speller has no words for
// that currency, or refuses the cheque line, Why says so. A language that
// lets the cheque line pass without writing one speaks as without it.
bool SpellInputAppend(std::string_view Input, const TSpeller& Speller, TNumberToText& Component,
                      const std::string& DecimalSeparator, std::string& Out, std::string& Why,
                      TAmountReading Reading = TAmountReading::Plain,
                      TCurrency Currency = TCurrency::None, TChequeLine Cheque = TChequeLine::Off);
