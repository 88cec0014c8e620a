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
#include "VeskPaddedText.h"
#include "VeskWordOptions.h"

// The marker a rejected Indonesian input is replaced by, and the clipboard
// text the watcher starts out having "seen".
inline const char* const AbsolutelyUnaware = "Absolutely Unaware";

// State of the main window that outlives a handler. The initial values are
// those before the window exists; FormCreate sets the real defaults.
struct MainWindowState {
    std::int32_t CurrentLanguage = 0; // 1 = Indonesian, 2 = English
    bool ClipboardChecking = false;   // gates watching and copying results
    std::string LastClipboardText;
    std::string LanguageSetting;
    std::string CheckClipboardSetting;
    std::int32_t SavedTop = 0;
    std::int32_t SavedLeft = 0;
    TWordOptions Words; // the [Words] section: spelling, case, suffix, amounts
};

enum : std::int32_t { LangIndonesian = 1, LangEnglish = 2 };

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

// Step 3 of the conversion: the input field's text in words. The text is
// read by the one reader of written amounts (VeskAmount.h), with the system's
// DecimalSeparator and, for vesker-spell's --amounts, the Indonesian reading.
// Indonesian spells a whole amount of at most 15 digits (a decimal part of
// zeros is whole) and returns, without words, why any other text has none
// ("" for words, and for zero, which has no words in these rules). English
// spells the exact amount with Speller (AppendCurrencyText: the fraction's
// own digits, and the minus word also below one), setting its Number to the
// amount, and throws EVeskError with why a text is no amount or beyond the
// range. Trailing spaces are removed.
std::string ConvertInput(std::string_view Input, std::int32_t CurrentLanguage,
                         TNumberToText& Speller, const std::string& DecimalSeparator);
// The same words into Out (cleared first), reusing its storage from call to
// call; Out is left empty when it throws.
std::string_view ConvertInputInto(std::string_view Input, std::int32_t CurrentLanguage,
                                  TNumberToText& Speller, const std::string& DecimalSeparator,
                                  std::string& Out);
// The same words appended to Out, with the trailing spaces of the words alone
// removed; Out is as it was when it throws or gives a reason.
std::string_view ConvertInputAppend(std::string_view Input, std::int32_t CurrentLanguage,
                                    TNumberToText& Speller, const std::string& DecimalSeparator,
                                    std::string& Out,
                                    TAmountReading Reading = TAmountReading::Plain);

// The same for a program that must not pay for an exception per refused
// input (vesker-spell): false with Why (in every language) where
// ConvertInputAppend would throw or give a reason; Out as it was then.
// Only the component's own failures throw.
bool SpellInputAppend(std::string_view Input, std::int32_t CurrentLanguage, TNumberToText& Speller,
                      const std::string& DecimalSeparator, std::string& Out, std::string& Why,
                      TAmountReading Reading = TAmountReading::Plain);

// The room ConvertInputTo needs at Out: it copies its words in pieces of a
// fixed size, which may reach past their end.
inline constexpr std::size_t ConvertRoom = 1024;
// The words of ConvertInputAppend written at Out, for a program that spells
// many inputs into one buffer of its own (vesker-spell): returns the end of
// the words, and sets Speller's number as ConvertInputAppend does. Where the
// words are not made this quick way (a failure, a text out of the ordinary,
// a speller set up beyond its prepared words) it returns nullptr and changes
// nothing: ConvertInputAppend then gives the words or the failure. Indonesian
// always comes this way. The input is padded (VeskPaddedText.h) so that its
// bytes can be read many at a time. Out must have ConvertRoom bytes of room;
// the bytes past the end of the words are left undefined.
char* ConvertInputTo(TPaddedText Input, std::int32_t CurrentLanguage, TNumberToText& Speller,
                     const std::string& DecimalSeparator, char* Out);
