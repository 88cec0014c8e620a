// Money words (VeskMoney.h) in every language of vesker-spell with every
// currency of the options' table and the cheque line on or off, on any text.
//
// Where the one reader of written amounts (VeskAmount.h) finds no amount
// there are no words. Where it finds one: a language without words for the
// currency says so, Serbian refuses the cheque line; otherwise the words are
// read back by the money reader (tests/MoneyReader.h, written from how
// invoices and cheques say money) as the amount rounded to cents, half to
// even, the minus kept while anything is left: the unit in agreement with the
// whole (Serbian: with its last word), the cents with theirs, or English's
// cheque line "and nn/100". Only a whole beyond the range (922,337,203,685,477,
// Indonesian's 15 digits), and in Indonesian a minus or no money at all, have
// no words.
//
// Input: byte 0 the language, byte 1 the currency (bits 0-1) and the cheque
// line (bit 2), byte 2 the decimal separator, the rest the text.

#include "../tests/MoneyReader.h"
#include "../tests/ReaderLanguages.h"
#include "FuzzCommon.h"
#include "VeskCore.h"
#include "VeskLanguages.h"

namespace {

// The currency values of the options' table, None first.
std::vector<const TWordValueRow*> CurrencyRows() {
    std::vector<const TWordValueRow*> R;
    for (const TWordValueRow& V : WordValues)
        if (V.Choice == TWordChoice::Currency) R.push_back(&V);
    return R;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const TSpellLanguage& L = SpellLanguages[In.Byte() % std::size(SpellLanguages)];
    static const std::vector<const TWordValueRow*> Currencies = CurrencyRows();
    const std::uint8_t Choice = In.Byte();
    const TWordValueRow& Currency = *Currencies[Choice % 4 % Currencies.size()];
    const TChequeLine Cheque = Choice & 4 ? TChequeLine::On : TChequeLine::Off;
    const std::string DecimalSeparator = In.Byte() % 2 ? "," : ".";
    const std::string Input = In.Rest();
    const std::string Case = std::string("--lang ") + L.Code + " --currency " + Currency.Name +
                             (Cheque == TChequeLine::On ? " --cheque on" : "") +
                             ", decimal separator " + DecimalSeparator + ", input " + Shown(Input);

    // A component for each language, set up as vesker-spell sets it up.
    static std::vector<TNumberToText> Components = [] {
        std::vector<TNumberToText> R(std::size(SpellLanguages));
        for (std::size_t I = 0; I < R.size(); ++I) {
            ApplyStoredSpeller(R[I]);
            ApplySpellLanguage(SpellLanguages[I], R[I]);
        }
        return R;
    }();
    TNumberToText& Component = Components[std::size_t(&L - SpellLanguages)];
    const TCurrency Chosen = TCurrency(Currency.Value);
    std::string Words, Why;
    bool Spelled = false;
    const TOutcome R = Outcome(
        [&] {
            Spelled = SpellInputAppend(Input, *L.Speller, Component, DecimalSeparator, Words, Why,
                                       TAmountReading::Plain, Chosen, Cheque);
            return Words;
        },
        Case);
    Require(!R.Failed, "the money words failed: " + R.Text + "; " + Case);

    const TAmountRead Read = ReadWrittenAmount(Input, TAmountRules{DecimalSeparator, false});
    if (Input.empty()) {
        Require(Spelled && Words.empty(), "words for no text: " + Shown(Words) + "; " + Case);
        return 0;
    }
    if (!Read) {
        Require(!Spelled && Words.empty(), "words for no amount: " + Shown(Words) + "; " + Case);
        return 0;
    }
    const std::optional<TWordsLanguage> Reader = ReaderLanguage(L);
    Require(Reader.has_value(), "no reader; " + Case);
    const bool English = *Reader == TWordsLanguage::EnglishUS ||
                         *Reader == TWordsLanguage::EnglishBritish ||
                         *Reader == TWordsLanguage::EnglishBritishModern;
    const bool Serbian = !English && *Reader != TWordsLanguage::Indonesian;
    const std::optional<TSaid> Said = SaidCurrency(*Reader, Currency.Name);
    if (Chosen != TCurrency::None && !Said) {
        Require(!Spelled && Why == std::string("no words for the currency ") + Currency.Name +
                                       " in this language",
                "not refused: " + Shown(Words) + " (" + Why + "); " + Case);
        return 0;
    }
    if (Serbian && Cheque == TChequeLine::On) {
        Require(!Spelled && Why == "no cheque line in this language (it is English's)",
                "a Serbian cheque line: " + Shown(Words) + " (" + Why + "); " + Case);
        return 0;
    }
    const bool ChequeLine = English && Cheque == TChequeLine::On;
    if (Chosen == TCurrency::None && !ChequeLine) return 0; // the number's own words: convert_input

    const TAmount& A = Read.Amount;
    std::uint64_t Count = 0; // of the magnitude, in ten-thousandths, where it fits
    const bool Fits = A.Whole.size() <= 15;
    if (Fits) {
        for (char C : A.Whole) Count = Count * 10 + std::uint64_t(C - '0');
        for (std::size_t K = 0; K < 4; ++K)
            Count = Count * 10 + (K < A.Fraction.size() ? std::uint64_t(A.Fraction[K] - '0') : 0);
    }
    const TReadMoney Want = ExpectedMoney(A.Negative, Count);
    const bool Indonesian = *Reader == TWordsLanguage::Indonesian;
    const bool None = !Fits ||
                      Want.Whole > (Indonesian ? 999999999999999ULL : 922337203685477ULL) ||
                      (Indonesian && (Want.Negative || (Want.Whole == 0 && Want.Cents == 0)));
    if (None) {
        Require(Words.empty(), "words for an amount without: " + Shown(Words) + "; " + Case);
        return 0;
    }
    Require(Spelled && !Words.empty(), "no words: " + Why + "; " + Case);
    std::string Reason;
    const std::optional<TReadMoney> Got =
        ReadMoney(Words, *Reader, Said ? &*Said : nullptr, ChequeLine, Reason);
    Require(Got.has_value(),
            "words that do not read (" + Reason + "): " + Shown(Words) + "; " + Case);
    Require(*Got == Want, "words " + Shown(Words) + " name " + std::to_string(Got->Whole) +
                              " and " + std::to_string(Got->Cents) + "/100, meant " +
                              std::to_string(Want.Whole) + " and " + std::to_string(Want.Cents) +
                              "/100; " + Case);
    return 0;
}
