// The window's conversion of the input field, ConvertInput, with the English
// speller as the window's stored layout sets it up, on any text, in either
// language and with any decimal separator the system might have.
//
// The text means what the one reader of written amounts (VeskAmount.h) says,
// and where it is plainly digits, "," and "." with the system separator "."
// or ",", exactly what FuzzCommon.h's PlainlyMeant works out from the rule.
// Indonesian never fails: the words of a whole, positive amount of at most
// 15 digits (none for zero), read back by the independent reader
// (tests/WordsReader.h) as that amount, else no words and why. English:
// the words of the amount, read back as it, sign and fraction digits
// included, with the speller's number set to it; or, for no amount and an
// amount beyond the currency range, the failure: the conversion error
// ("'<the text without its commas>' is not a valid floating point value")
// where it is no number at all or too large, else the reader's reason.
// vesker-spell's quick lane gives no words or the same, and the buffer forms
// agree; a failure leaves the caller's buffer and the speller's number alone.
// vesker-spell's British English (en-gb) has words exactly where English has
// them, the same amount with British "and", else the same reason.
//
// Input: byte 0 the language, byte 1 the decimal separator, the rest the text.

#include <cmath>

#include "../tests/WordsReader.h"
#include "../tests/WrittenAmounts.h"
#include "FuzzCommon.h"
#include "VeskCore.h"
#include "VeskQuickLane.h"

namespace {

TLanguageId LanguageOf(TFuzzReader& In) {
    switch (In.Byte() % 4) {
    case 0: return LangIndonesian;
    case 1: return LangEnglish;
    case 2: return TLanguageId(0); // before the settings are applied
    default: return TLanguageId(static_cast<std::int32_t>(In.Bits32()));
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
    const TLanguageId Language = LanguageOf(In);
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

    const TAmountRead Read = ReadWrittenAmount(Input, TAmountRules{DecimalSeparator, false});
    const std::optional<TAmount> Meant = Read ? std::optional<TAmount>(Read.Amount) : std::nullopt;
    {
        std::size_t Begin = 0, End = Input.size();
        while (Begin < End && static_cast<unsigned char>(Input[Begin]) <= ' ') ++Begin;
        while (End > Begin && static_cast<unsigned char>(Input[End - 1]) <= ' ') --End;
        const TPlainlyMeant Plainly =
            PlainlyMeant(Input.substr(Begin, End - Begin), DecimalSeparator, false);
        if (Plainly.Known)
            Require(Meant == Plainly.Amount, "read as " + AmountShown(Meant) + ", meant " +
                                                 AmountShown(Plainly.Amount) + "; " + Case);
    }
    if (Input.empty()) {
        Require(!R.Failed && R.Text.empty(), "empty input gave " + Shown(R.Text) + "; " + Case);
    } else if (Language == LangIndonesian) {
        Require(!R.Failed, "the Indonesian conversion failed: " + R.Text + "; " + Case);
        const std::optional<TWordsAmount> Want = SpokenAmount(Meant, TWordsLanguage::Indonesian);
        Require(R.Text.empty() == !Want,
                "words " + Shown(R.Text) + " for " + AmountShown(Meant) + "; " + Case);
        if (Want) {
            std::string Why;
            const std::optional<TWordsAmount> Said =
                ReadWords(R.Text, TWordsLanguage::Indonesian, &Why);
            Require(Said && *Said == *Want, "words " + Shown(R.Text) + " (" + Why + ") for " +
                                                AmountShown(Meant) + "; " + Case);
        }
    } else {
        const std::optional<TWordsAmount> Want = SpokenAmount(Meant, TWordsLanguage::EnglishUS);
        if (R.Failed) {
            Require(!Want, "an amount in the currency range failed: " + R.Text + "; " + Case);
            // The conversion error quotes the text without its commas; the
            // message is read through what(), which ends at a null character.
            const std::string Invalid = VeskMessages::InvalidFloat(WithoutChar(Input, ','));
            const bool Conversion =
                !Read && (Read.Why == TNotAmount::NotANumber || Read.Why == TNotAmount::Empty ||
                          Read.Why == TNotAmount::TooLarge);
            const std::string Message =
                Conversion || Read ? Invalid : std::string(NotAmountReason(Read.Why));
            Require(R.Text == Message.substr(0, Message.find('\0')),
                    "message " + Shown(R.Text) + "; " + Case);
            Require(Speller.Number() == NumberBefore,
                    "a failed conversion changed the number; " + Case);
        } else {
            Require(Want.has_value(), "words " + Shown(R.Text) + " for " + AmountShown(Meant) +
                                          ", which has none; " + Case);
            const std::int64_t Count = Want->Negative ? -static_cast<std::int64_t>(Want->Count)
                                                      : static_cast<std::int64_t>(Want->Count);
            Require(Speller.Number() == static_cast<long double>(Count) / 10000.0L,
                    "the speller's number; " + Case);
            CheckEnglishWords(R.Text, Count, Case);
        }
        // British English as written today (vesker-spell's en-gb): words
        // exactly where US English has them, read back with British "and" as
        // the same amount, else the same reason.
        std::string British, Why;
        if (SpellInputAppend(Input, BritishSpeller, Speller, DecimalSeparator, British, Why)) {
            Require(!R.Failed,
                    "British words " + Shown(British) + " where US English failed; " + Case);
            const std::optional<TWordsAmount> Said =
                ReadWords(British, TWordsLanguage::EnglishBritishModern, &Why);
            Require(Said && Said == Want, "British words " + Shown(British) + " (" + Why +
                                              ") for " + AmountShown(Meant) + "; " + Case);
        } else {
            Require(R.Failed && R.Text == Why.substr(0, Why.find('\0')),
                    "British reason " + Shown(Why) + "; " + Case);
        }
    }

    // vesker-spell's quick way, on the text padded with what looks like more
    // of it: the same words and number where it makes them, nothing changed
    // where it leaves the text to the conversion.
    {
        const TPaddedCopy Padded(Input, Input.empty() ? '9' : Input[0]);
        char Words[ConvertRoom];
        Speller.SetNumber(-1);
        const char* End =
            ConvertInputTo(Padded.Padded(), SpellerOf(Language), Speller, DecimalSeparator, Words);
        if (End) {
            Require(!R.Failed && std::string(static_cast<const char*>(Words), End) == R.Text,
                    "ConvertInputTo gave " +
                        Shown(std::string(static_cast<const char*>(Words), End)) + "; " + Case);
            if (!Input.empty() && Language != LangIndonesian)
                Require(Speller.Number() == NumberAfter, "ConvertInputTo's number; " + Case);
        } else {
            Require(Speller.Number() == -1, "ConvertInputTo changed the number; " + Case);
            // A refusal the quick way tells is the general way's, word for word.
            const std::string_view Told =
                QuickRefusal(Padded.Padded(), SpellerOf(Language), DecimalSeparator);
            if (!Told.empty()) {
                std::string Words, Why;
                Require(!SpellInputAppend(Input, SpellerOf(Language), Speller, DecimalSeparator,
                                          Words, Why) &&
                            Why == Told,
                        "the quick way told " + Shown(std::string(Told)) + ", the general way " +
                            Shown(Why) + "; " + Case);
            }
        }
        Speller.SetNumber(NumberAfter);
        // British English's quick way: no words, or those of its general way.
        if (Language == LangEnglish) {
            End = ConvertInputTo(Padded.Padded(), BritishSpeller, Speller, DecimalSeparator, Words);
            std::string British, Why;
            const bool Spelled =
                SpellInputAppend(Input, BritishSpeller, Speller, DecimalSeparator, British, Why);
            if (End)
                Require(Spelled && std::string(static_cast<const char*>(Words), End) == British,
                        "British quick way gave " +
                            Shown(std::string(static_cast<const char*>(Words), End)) +
                            ", its general way " + Shown(British) + "; " + Case);
            Require(Speller.Number() == NumberAfter, "British English changed the number; " + Case);
        }
    }

    // The general way without exceptions: the same words appended, or the
    // same message, and what came before left as it was.
    std::string Out = "kept  ", Why;
    const bool Spelled =
        SpellInputAppend(Input, SpellerOf(Language), Speller, DecimalSeparator, Out, Why);
    Require(Out.compare(0, 6, "kept  ") == 0,
            "SpellInputAppend changed what came before: " + Shown(Out) + "; " + Case);
    if (Spelled) {
        Require(!R.Failed && Out.substr(6) == R.Text,
                "SpellInputAppend gave " + Shown(Out.substr(6)) + "; " + Case);
    } else {
        Require(Out == "kept  ", "SpellInputAppend left " + Shown(Out) + "; " + Case);
        if (Language != LangIndonesian)
            Require(R.Failed && R.Text == Why.substr(0, Why.find('\0')),
                    "SpellInputAppend's reason " + Shown(Why) + "; " + Case);
        else
            Require(!R.Failed && R.Text.empty() && !Why.empty(),
                    "SpellInputAppend's reason " + Shown(Why) + "; " + Case);
    }
    return 0;
}
