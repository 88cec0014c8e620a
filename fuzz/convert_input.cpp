// The window's conversion of the input field, ConvertInput, with the English
// speller as the window's stored layout sets it up, on any text, in either
// language and with any decimal separator the system might have.
//
// Indonesian: never fails, and gives exactly what SpellIndonesian gives.
// English: either the words, or the one documented failure, "'<the text
// without its commas>' is not a valid floating point value"; nothing else.
// Where the decimal separator holds a comma, the commas are the fraction's
// and stay: the text is read, and quoted, as it is.
// The words are US English, "minus" and "Point", joined by single spaces;
// read back by the independent reader (tests/WordsReader.h) they give exactly
// the amount the currency reader read, sign and fraction digits included; a
// plain run of digits reads as itself and fails only beyond the currency
// range. The three forms of the conversion agree,
// and a failure leaves the caller's buffer and the speller's number alone.
//
// Input: byte 0 the language, byte 1 the decimal separator, the rest the text.

#include <cmath>

#include "../tests/WordsReader.h"
#include "FuzzCommon.h"
#include "VeskCore.h"

namespace {

std::int32_t LanguageOf(TFuzzReader& In) {
    switch (In.Byte() % 4) {
    case 0: return LangIndonesian;
    case 1: return LangEnglish;
    case 2: return 0; // before the settings are applied
    default: return static_cast<std::int32_t>(In.Bits32());
    }
}

std::string DecimalSeparatorOf(TFuzzReader& In) {
    switch (In.Byte() % 8) {
    case 0: return ".";
    case 1: return ",";
    case 2: return "";
    case 3: return " ";
    case 4: return "\xC2\xB7"; // a middle dot in UTF-8
    default: return In.Text(3);
    }
}

// The amount a plain decimal text names in ten-thousandths, when the text is
// an optional sign, digits, and at most four fraction digits after the
// separator; false for any other text, or one beyond 64 bits.
bool PlainAmount(const std::string& Text, const std::string& DecimalSeparator, bool& Beyond,
                 std::int64_t& Count) {
    std::size_t I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '-' || Text[I] == '+')) Negative = Text[I++] == '-';
    std::string Whole, Fraction;
    while (I < Text.size() && IsDigitChar(Text[I])) Whole += Text[I++];
    if (Whole.empty()) return false;
    if (I < Text.size()) {
        if (DecimalSeparator.empty() || Text.compare(I, DecimalSeparator.size(), DecimalSeparator))
            return false;
        I += DecimalSeparator.size();
        while (I < Text.size() && IsDigitChar(Text[I])) Fraction += Text[I++];
        if (I != Text.size() || Fraction.empty() || Fraction.size() > 4) return false;
    }
    Fraction.resize(4, '0');
    Whole.erase(0, Whole.find_first_not_of('0'));
    Beyond = Whole.size() > 15;
    if (Beyond) return true;
    unsigned __int128 V = 0;
    for (char C : Whole + Fraction) V = V * 10 + unsigned(C - '0');
    // The currency type holds -2^63 .. 2^63 - 1 ten-thousandths.
    const unsigned __int128 Limit = std::uint64_t(1) << 63;
    Beyond = Negative ? V > Limit : V >= Limit;
    if (Beyond) return true;
    const auto Magnitude = static_cast<std::uint64_t>(V);
    Count = static_cast<std::int64_t>(Negative ? 0 - Magnitude : Magnitude);
    return true;
}

// English words read back by the independent reader: exactly the amount the
// currency reader read, its sign and its four fraction digits included.
void CheckEnglishWords(const std::string& Words, std::int64_t Count, const std::string& Case) {
    const TWordsAmount Meant = WordsAmountOfCount(Count);
    const std::string About =
        Shown(Words) + " for the amount " + WordsAmountText(Meant) + "; " + Case;
    std::string Why;
    const std::optional<TWordsAmount> Read = ReadWords(Words, TWordsLanguage::EnglishUS, &Why);
    Require(Read.has_value(), "not US English words (" + Why + "): " + About);
    Require(*Read == Meant, "read as " + WordsAmountText(*Read) + ": " + About);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const std::int32_t Language = LanguageOf(In);
    const std::string DecimalSeparator = DecimalSeparatorOf(In);
    const std::string Input = In.Rest();
    const std::string Case = "language " + std::to_string(Language) + ", decimal separator " +
                             Shown(DecimalSeparator) + ", input " + Shown(Input);

    // One speller for every run, as the window keeps one: each conversion
    // sets its number before spelling it.
    static TNumberToText Speller = [] {
        TNumberToText S;
        ApplyStoredSpeller(S);
        return S;
    }();
    const long double NumberBefore = Speller.Number();
    const TOutcome R =
        Outcome([&] { return ConvertInput(Input, Language, Speller, DecimalSeparator); }, Case);
    const long double NumberAfter = Speller.Number();

    if (Input.empty()) {
        Require(!R.Failed && R.Text.empty(), "empty input gave " + Shown(R.Text) + "; " + Case);
    } else if (Language == LangIndonesian) {
        Require(!R.Failed, "the Indonesian conversion failed: " + R.Text + "; " + Case);
        Require(R.Text == SpellIndonesian(Input),
                "not SpellIndonesian's " + Shown(R.Text) + "; " + Case);
    } else {
        // The text the currency reader is given: without its thousands
        // commas, unless a comma is the decimal separator's.
        const std::string Commaless =
            DecimalSeparator.find(',') == std::string::npos ? WithoutChar(Input, ',') : Input;
        bool Beyond = false;
        std::int64_t Plain = 0;
        const bool IsPlain =
            DecimalSeparator.find_first_of("0123456789+-eE ") == std::string::npos &&
            PlainAmount(Commaless, DecimalSeparator, Beyond, Plain);
        if (R.Failed) {
            // The message is read through what(), which ends at a null character.
            const std::string Message = "'" + Commaless + "' is not a valid floating point value";
            Require(R.Text == Message.substr(0, Message.find('\0')),
                    "message " + Shown(R.Text) + "; " + Case);
            Require(!IsPlain || Beyond, "a plain amount failed; " + Case);
            Require(Speller.Number() == NumberBefore,
                    "a failed conversion changed the number; " + Case);
        } else {
            Require(!R.Text.empty(), "no words; " + Case);
            std::int64_t Count = 0;
            try {
                Count = TextToCurrency(Commaless, DecimalSeparator);
            } catch (const EVeskError& E) {
                Require(false, std::string("converted, but the currency reader says ") + E.what() +
                                   "; " + Case);
            }
            if (IsPlain) {
                Require(!Beyond, "an amount beyond the currency range was spelled; " + Case);
                Require(Count == Plain, "read as " + std::to_string(Count) + "; " + Case);
            }
            Require(Speller.Number() == static_cast<long double>(Count) / 10000.0L,
                    "the speller's number; " + Case);
            CheckEnglishWords(R.Text, Count, Case);
        }
    }

    // vesker-spell's quick way, on the text padded with what looks like more
    // of it: the same words and number where it makes them, nothing changed
    // where it leaves the text to the conversion.
    {
        const std::string Padded =
            Input + std::string(InputPadding, Input.empty() ? '9' : Input[0]);
        char Words[ConvertRoom];
        Speller.SetNumber(-1);
        const char* End = ConvertInputTo(TPaddedText{std::string_view(Padded.data(), Input.size())},
                                         Language, Speller, DecimalSeparator, Words);
        if (End) {
            Require(!R.Failed && std::string(static_cast<const char*>(Words), End) == R.Text,
                    "ConvertInputTo gave " +
                        Shown(std::string(static_cast<const char*>(Words), End)) + "; " + Case);
            if (!Input.empty() && Language != LangIndonesian)
                Require(Speller.Number() == NumberAfter, "ConvertInputTo's number; " + Case);
        } else {
            Require(Language != LangIndonesian, "no Indonesian words from ConvertInputTo; " + Case);
            Require(Speller.Number() == -1, "ConvertInputTo changed the number; " + Case);
        }
        Speller.SetNumber(NumberAfter);
    }

    // The buffer forms: the same words; a failure empties, or leaves as it was.
    std::string Out = "stale ";
    const TOutcome Into = Outcome(
        [&] {
            ConvertInputInto(Input, Language, Speller, DecimalSeparator, Out);
            return Out;
        },
        Case);
    Require(Into == R, "ConvertInputInto gave " + Shown(Into.Text) + "; " + Case);
    if (R.Failed) Require(Out.empty(), "ConvertInputInto left " + Shown(Out) + "; " + Case);
    Out = "kept  ";
    const TOutcome Append = Outcome(
        [&] {
            ConvertInputAppend(Input, Language, Speller, DecimalSeparator, Out);
            return Out.substr(6);
        },
        Case);
    Require(Append == R, "ConvertInputAppend gave " + Shown(Append.Text) + "; " + Case);
    Require(Out.compare(0, 6, "kept  ") == 0,
            "ConvertInputAppend changed what came before: " + Shown(Out) + "; " + Case);
    if (R.Failed) Require(Out == "kept  ", "ConvertInputAppend left " + Shown(Out) + "; " + Case);
    return 0;
}
