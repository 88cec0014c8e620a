#include <iterator>

#include "VeskAmount.h"
#include "VeskAscii.h"
#include "VeskConversion.h"
#include "VeskCore.h"
#include "VeskMessages.h"

std::string DelChar(std::string_view Text, char C) {
    std::string R;
    R.reserve(Text.size());
    for (char Ch : Text)
        if (Ch != C) R += Ch;
    return R;
}

std::string DelTrailSpace(const std::string& Text) {
    std::size_t N = Text.size();
    while (N > 0 && Text[N - 1] == ' ') --N;
    return Text.substr(0, N);
}

namespace {

// A decimal number as written: the sign, the significant digits (leading
// zeros dropped, none for zero) and the power of ten that scales them.
struct TDecimal {
    bool Negative = false;
    std::string Significant;
    std::int64_t Exponent = 0;
};

// Reads Text as the currency conversion does: spaces around it, an optional
// sign, digits with at most one DecimalSeparator among or after them (at
// least one digit), an optional exponent "e" or "E" with an optional sign and
// digits. False for anything else.
bool ReadDecimal(const std::string& Text, const std::string& DecimalSeparator, TDecimal& D) {
    std::size_t I = 0, End = Text.size();
    while (I < End && Text[I] == ' ') ++I;
    while (End > I && Text[End - 1] == ' ') --End;
    if (I < End && (Text[I] == '+' || Text[I] == '-')) D.Negative = Text[I++] == '-';

    bool AnyDigit = false, AfterSeparator = false;
    while (I < End) {
        const char C = Text[I];
        if (IsDigit(C)) {
            AnyDigit = true;
            if (!(D.Significant.empty() && C == '0')) D.Significant += C;
            if (AfterSeparator) --D.Exponent;
            ++I;
        } else if (!AfterSeparator && !DecimalSeparator.empty() &&
                   Text.compare(I, DecimalSeparator.size(), DecimalSeparator) == 0) {
            AfterSeparator = true;
            I += DecimalSeparator.size();
        } else {
            break;
        }
    }
    if (!AnyDigit) return false;
    if (I < End && (Text[I] == 'e' || Text[I] == 'E')) {
        ++I;
        bool NegativeExp = false;
        if (I < End && (Text[I] == '+' || Text[I] == '-')) NegativeExp = Text[I++] == '-';
        if (I == End || !IsDigit(Text[I])) return false;
        std::int64_t E = 0;
        for (; I < End && IsDigit(Text[I]); ++I)
            if (E < 1000000000) E = E * 10 + (Text[I] - '0'); // far beyond any count
        D.Exponent += NegativeExp ? -E : E;
    }
    return I == End;
}

// D as a signed count of ten-thousandths, Significant * 10^(Exponent + 4)
// rounded half to even; false beyond the 64-bit count.
bool ScaleToCount(const TDecimal& D, std::int64_t& Count) {
    if (D.Significant.empty()) { // zero, whatever its sign and exponent
        Count = 0;
        return true;
    }
    constexpr std::uint64_t Max = 9223372036854775807ULL;
    const std::string& Digits = D.Significant;
    const std::int64_t Scale = D.Exponent + 4;
    const auto Length = static_cast<std::int64_t>(Digits.size());
    std::uint64_t V = 0;
    if (Scale >= 0) {
        if (Length + Scale > 19) return false;
        for (char C : Digits) V = V * 10 + static_cast<std::uint64_t>(C - '0');
        for (std::int64_t K = 0; K < Scale; ++K) V *= 10;
    } else {
        const std::int64_t Keep = Length + Scale; // digits left of the rounding point
        if (Keep > 19) return false;
        if (Keep >= 0) {
            for (std::int64_t K = 0; K < Keep; ++K)
                V = V * 10 + static_cast<std::uint64_t>(Digits[K] - '0');
            const char First = Digits[static_cast<std::size_t>(Keep)];
            bool RestNonZero = false;
            for (std::size_t K = static_cast<std::size_t>(Keep) + 1; K < Digits.size(); ++K)
                if (Digits[K] != '0') {
                    RestNonZero = true;
                    break;
                }
            if (First > '5' || (First == '5' && (RestNonZero || (V & 1))))
                ++V; // cannot wrap: at most 19 digits, far below 2^64
        }
        // Keep < 0: below a tenth of a ten-thousandth, rounds to zero.
    }
    if (V > Max) return false;
    const auto Signed = static_cast<std::int64_t>(V);
    Count = D.Negative ? -Signed : Signed;
    return true;
}

} // namespace

std::int64_t TextToCurrency(const std::string& Text, const std::string& DecimalSeparator) {
    TDecimal D;
    std::int64_t Count = 0;
    if (!ReadDecimal(Text, DecimalSeparator, D) || !ScaleToCount(D, Count))
        throw EVeskError(VeskMessages::InvalidFloat(Text));
    return Count;
}

void ApplyStoredSpeller(TNumberToText& Speller) {
    Speller.SetDecimalSeparator("point");
    Speller.SetIgnoreOne(false);
    Speller.SetLanguage(nlEnglishUS);
    Speller.SetMinusName("minus");
    Speller.SetSeparator(" ");
}

namespace {

// The Indonesian words of an amount appended to Out, or why there are none.
std::string_view AppendIndonesianAmount(const TAmount& Amount, std::string& Out) {
    if (Amount.Negative) return IndonesianNegative;
    // Never the whole part alone of an amount with cents.
    if (!Amount.HasNoFraction()) return IndonesianFraction;
    if (Amount.Whole.size() > 15) return IndonesianTooLong;
    char Words[IndonesianRoom];
    Out.append(Words, static_cast<std::size_t>(IndonesianTo(Amount.Whole, false, Words) - Words));
    return ""; // words, or zero, whose words are none
}

// The amount as a signed count of ten-thousandths; false beyond the currency
// range (15 whole digits, the count within 64 bits).
bool AmountCount(const TAmount& Amount, std::int64_t& Count) {
    std::uint64_t V;
    if (!AmountTenThousandths(Amount, V)) return false;
    Count = Amount.Negative ? -static_cast<std::int64_t>(V) : static_cast<std::int64_t>(V);
    return true;
}

// What the English conversion says of a text that is no amount: the
// conversion error where it is no number at all or beyond the range (quoting
// the text without its commas), else why it is not one.
std::string EnglishRefusal(std::string_view Input, TNotAmount Why) {
    if (Why == TNotAmount::NotANumber || Why == TNotAmount::Empty || Why == TNotAmount::TooLarge)
        return VeskMessages::InvalidFloat(DelChar(Input, ','));
    return std::string(NotAmountReason(Why));
}

// The English words of an amount appended to Out: the count's own digits
// (the fraction spoken as written, trailing zeros dropped, and the minus
// word also below one), with Speller's Number set to the amount. False,
// with Why, beyond the currency range.
bool AppendEnglishAmount(const TAmount& Amount, std::string_view Input, TNumberToText& Speller,
                         std::string& Out, std::string& Why) {
    std::int64_t Count;
    if (!AmountCount(Amount, Count)) {
        Why = EnglishRefusal(Input, TNotAmount::TooLarge);
        return false;
    }
    const std::size_t Start = Out.size();
    if (Count >= 0 && Count % 10000 == 0 && !Amount.Negative) {
        // Spelled first and stored after, so that the spelling need not wait
        // for the conversion to extended precision; stored also on failure.
        const std::int64_t Whole = Count / 10000;
        try {
            Speller.AppendWholeText(Whole, Out);
        } catch (...) {
            Speller.SetNumber(static_cast<long double>(Whole));
            throw;
        }
        Speller.SetNumber(static_cast<long double>(Whole));
    } else {
        // Number holds the amount as before, but the words are those of the
        // count's own digits, not of that 80-bit approximation.
        Speller.SetNumber(static_cast<long double>(Count) / 10000.0L);
        Speller.AppendCurrencyText(Count, Out);
    }
    std::size_t End = Out.size();
    while (End > Start && Out[End - 1] == ' ') --End;
    Out.resize(End);
    return true;
}

// The spellers' parts (TSpeller), each an adapter of the functions above.
bool IndonesianAmountWords(const TAmount& Amount, std::string_view, TNumberToText&,
                           std::string& Out, std::string& Why) {
    Why = AppendIndonesianAmount(Amount, Out);
    return Why.empty();
}

void IndonesianRefusal(std::string_view, TNotAmount Reason, std::string& Why) {
    Why = NotAmountReason(Reason);
}

void TableRefusal(std::string_view Input, TNotAmount Reason, std::string& Why) {
    Why = EnglishRefusal(Input, Reason);
}

} // namespace

const TSpeller IndonesianSpeller = {IndonesianAmountWords,
                                    IndonesianRefusal,
                                    IndonesianQuick,
                                    false,
                                    IndonesianCurrencies,
                                    std::size(IndonesianCurrencies),
                                    nullptr,
                                    IndonesianQuickRefusal};
const TSpeller EnglishSpeller = {
    AppendEnglishAmount,          TableRefusal, EnglishTo,          true, EnglishCurrencies,
    std::size(EnglishCurrencies), "and",        EnglishQuickRefusal};
const TSpeller TableSpeller = {
    AppendEnglishAmount, TableRefusal, EnglishTo, true, nullptr, 0, nullptr, EnglishQuickRefusal};
// The table's speller with the dinar's words; the same quick way.
const TSpeller SerbianSpeller = {AppendEnglishAmount,
                                 TableRefusal,
                                 EnglishTo,
                                 true,
                                 SerbianLatinCurrencies,
                                 std::size(SerbianLatinCurrencies),
                                 nullptr,
                                 EnglishQuickRefusal,
                                 true};
const TSpeller SerbianCyrillicSpeller = {AppendEnglishAmount,
                                         TableRefusal,
                                         EnglishTo,
                                         true,
                                         SerbianCyrillicCurrencies,
                                         std::size(SerbianCyrillicCurrencies),
                                         nullptr,
                                         EnglishQuickRefusal,
                                         true};

const TSpeller& SpellerOf(TLanguageId Language) {
    return Language == LangIndonesian ? IndonesianSpeller : EnglishSpeller;
}

namespace {

// The speller's words of a whole amount (no fraction) appended to Out.
bool WholeWords(const TSpeller& Speller, bool Negative, const std::string& Whole,
                std::string_view Input, TNumberToText& Component, std::string& Out,
                std::string& Why) {
    TAmount A;
    A.Negative = Negative;
    A.Whole = Whole;
    return Speller.AmountWords(A, Input, Component, Out, Why);
}

void PutWord(std::string& Out, std::string_view Word) {
    if (Word.empty()) return;
    if (!Out.empty() && Out.back() != ' ') Out += ' ';
    Out += Word;
}

// The amount as money, appended to Out: the whole in words and the unit in
// agreement with it, then the cents, in words with their unit or as the
// cheque line's "and 56/100". A whole without words (Indonesian has none for
// zero) goes without its unit; an amount of no money at all has no words.
bool AppendMoneyWords(const TAmount& Amount, std::string_view Input, const TSpeller& Speller,
                      TNumberToText& Component, TCurrency Currency, TChequeLine Cheque,
                      std::string& Out, std::string& Why) {
    const TCurrencyWords* Words = nullptr;
    for (std::size_t I = 0; I < Speller.MoneyCount; ++I)
        if (Speller.Money[I].Currency == Currency) Words = &Speller.Money[I];
    if (Currency != TCurrency::None && !Words) {
        Why = std::string("no words for the currency ") +
              WordValueName(TWordChoice::Currency, std::uint8_t(Currency)) + " in this language";
        return false;
    }
    if (Cheque == TChequeLine::On && !Speller.ChequeAnd && Speller.RefusesChequeLine) {
        Why = "no cheque line in this language (it is English's)";
        return false;
    }
    const bool ChequeLine = Cheque == TChequeLine::On && Speller.ChequeAnd;
    // Neither a currency nor a cheque line: the number's own words, cents
    // and all, never the cents' number after the whole's.
    if (!Words && !ChequeLine) return Speller.AmountWords(Amount, Input, Component, Out, Why);
    const TMoney M = MoneyOf(Amount);
    std::string Money;
    if (!WholeWords(Speller, M.Negative, M.Whole, Input, Component, Money, Why)) return false;
    // Below zero by less than a unit: the whole's words ("Zero") have no
    // minus, so it goes in front, as the number's own words put it.
    const std::string Minus = Component.MinusName();
    if (M.Negative && M.Whole == "0" && M.Cents > 0 && !Money.empty() && !Minus.empty() &&
        Money.compare(0, Minus.size(), Minus) != 0)
        Money.insert(0, Minus + ' ');
    if (Words && !Money.empty()) PutWord(Money, UnitWord(*Words, M.Whole, false));
    if (ChequeLine) {
        const char Cents[] = {
            char('0' + M.Cents / 10), char('0' + M.Cents % 10), '/', '1', '0', '0', '\0'};
        PutWord(Money, Words && *Words->And ? Words->And : Speller.ChequeAnd);
        PutWord(Money, Cents);
    } else if (M.Cents > 0) {
        const std::string Cents = std::to_string(M.Cents);
        std::string CentWords;
        if (Words && Words->MinorForm != 0) {
            // A minor unit of the other gender: its number in the names'
            // other form, as the component spells a thousands multiplier.
            CentWords = Component.SpellInteger(Words->MinorForm, false, std::int64_t(M.Cents));
            while (!CentWords.empty() && CentWords.back() == ' ') CentWords.pop_back();
        } else if (!WholeWords(Speller, false, Cents, Input, Component, CentWords, Why)) {
            return false;
        }
        if (Words) {
            if (!Money.empty()) PutWord(Money, Words->And);
            PutWord(CentWords, UnitWord(*Words, Cents, true));
        }
        PutWord(Money, CentWords);
    }
    Out += Money;
    return true;
}

} // namespace

bool SpellInputAppend(std::string_view Input, const TSpeller& Speller, TNumberToText& Component,
                      const std::string& DecimalSeparator, std::string& Out, std::string& Why,
                      TAmountReading Reading, TCurrency Currency, TChequeLine Cheque) {
    Why.clear();
    if (Input.empty()) return true;
    // The one reader says what the text means; ConvertInputTo's quick way is
    // held against this one by the tests.
    const TAmountRead Read = ReadWrittenAmount(
        Input, TAmountRules{DecimalSeparator, Reading == TAmountReading::Indonesian});
    if (!Read) {
        Speller.Refusal(Input, Read.Why, Why);
        return false;
    }
    if (Currency != TCurrency::None || Cheque == TChequeLine::On)
        return AppendMoneyWords(Read.Amount, Input, Speller, Component, Currency, Cheque, Out, Why);
    return Speller.AmountWords(Read.Amount, Input, Component, Out, Why);
}

std::string ConvertInput(std::string_view Input, TLanguageId Language, TNumberToText& Component,
                         const std::string& DecimalSeparator, const TWordOptions& Options) {
    const TSpeller& Speller = SpellerOf(Language);
    std::string Words, Why;
    if (!SpellInputAppend(Input, Speller, Component, DecimalSeparator, Words, Why,
                          TAmountReading::Plain, Options.Currency, Options.Cheque)) {
        if (Speller.NoWordsIsAnError) throw EVeskError(Why);
        return Words; // none
    }
    if (!Options.ChangesNothing()) ApplyWordOptions(Options, Language, Words);
    return Words;
}
