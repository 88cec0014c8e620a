// Money words read back: the whole and the cents of an amount spoken with a
// currency, or as a cheque line, read by a reader written here from how
// invoices and cheques say money (the unit's number agreeing with the whole,
// "and", the minor unit, "nn/100"), the numbers through the independent
// words reader (WordsReader.h), against the amount rounded to cents here.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "VeskCore.h"
#include "VeskLanguages.h"
#include "WordsReader.h"

namespace {

// How a currency's words are said, as the reader knows them (not from the program).
struct TSaid {
    std::string One, Many, MinorOne, MinorMany, And;
};

std::vector<std::string> Split(const std::string& Words) {
    std::vector<std::string> R;
    std::istringstream In(Words);
    for (std::string W; In >> W;) R.push_back(W);
    return R;
}

std::string Join(const std::vector<std::string>& Words, std::size_t From, std::size_t To) {
    std::string R;
    for (std::size_t I = From; I < To; ++I) R += (R.empty() ? "" : " ") + Words[I];
    return R;
}

// Money read from words: the whole's count and the cents, or nothing with Why.
struct TReadMoney {
    bool Negative = false;
    std::uint64_t Whole = 0;
    unsigned Cents = 0;
};

std::optional<TReadMoney> ReadMoney(const std::string& Text, TWordsLanguage Language,
                                    const TSaid* Said, bool Cheque, std::string& Why) {
    const std::vector<std::string> W = Split(Text);
    TReadMoney R;
    std::size_t Unit = W.size();
    if (Said)
        for (std::size_t I = 0; I < W.size(); ++I)
            if (W[I] == Said->One || W[I] == Said->Many) {
                Unit = I;
                break;
            }
    // The whole: the words before the unit, or before "and" where there is none.
    // No unit: only cents (a whole of zero has no Indonesian words).
    std::size_t WholeEnd = Unit == W.size() ? 0 : Unit;
    if (!Said) {
        WholeEnd = W.size();
        for (std::size_t I = 0; I < W.size(); ++I)
            if (W[I] == "and") WholeEnd = I;
    }
    std::size_t Next = WholeEnd;
    if (WholeEnd > 0) {
        const std::optional<TWordsAmount> A = ReadWords(Join(W, 0, WholeEnd), Language, &Why);
        if (!A || A->Count % 10000 != 0) {
            Why = "whole: " + Why;
            return std::nullopt;
        }
        R.Negative = A->Negative;
        R.Whole = A->Count / 10000;
        if (Said && Unit < W.size()) {
            if ((W[Unit] == Said->One) != (R.Whole == 1) && Said->One != Said->Many) {
                Why = "the unit " + W[Unit] + " after " + std::to_string(R.Whole);
                return std::nullopt;
            }
            Next = Unit + 1;
        }
    } else if (Said && Unit < W.size()) {
        Why = "a unit without its whole";
        return std::nullopt;
    }
    if (Next == W.size()) return R;
    if (Cheque) {
        if (Next + 2 != W.size() || W[Next] != "and" || W[Next + 1].size() != 6 ||
            W[Next + 1].substr(2) != "/100" || !std::isdigit(W[Next + 1][0]) ||
            !std::isdigit(W[Next + 1][1])) {
            Why = "no cheque line at the end";
            return std::nullopt;
        }
        R.Cents = unsigned((W[Next + 1][0] - '0') * 10 + (W[Next + 1][1] - '0'));
        return R;
    }
    if (Said && !Said->And.empty() && WholeEnd > 0) {
        if (W[Next] != Said->And) {
            Why = "no " + Said->And + " before the cents";
            return std::nullopt;
        }
        ++Next;
    }
    if (!Said || (W.back() != Said->MinorOne && W.back() != Said->MinorMany)) {
        Why = "no minor unit at the end";
        return std::nullopt;
    }
    const std::optional<TWordsAmount> C = ReadWords(Join(W, Next, W.size() - 1), Language, &Why);
    if (!C || C->Negative || C->Count % 10000 != 0 || C->Count / 10000 > 99 || C->Count == 0) {
        Why = "cents: " + Why;
        return std::nullopt;
    }
    R.Cents = unsigned(C->Count / 10000);
    if ((W.back() == Said->MinorOne) != (R.Cents == 1) && Said->MinorOne != Said->MinorMany) {
        Why = "the minor unit " + W.back() + " after " + std::to_string(R.Cents);
        return std::nullopt;
    }
    return R;
}

// The amount of a count of ten-thousandths in whole units and cents, the
// places rounded half to even.
TReadMoney Expected(bool Negative, std::uint64_t Count) {
    std::uint64_t Whole = Count / 10000, Cents = Count % 10000 / 100;
    const std::uint64_t Rest = Count % 100;
    if (Rest > 50 || (Rest == 50 && Cents % 2 == 1)) ++Cents;
    if (Cents == 100) {
        Cents = 0;
        ++Whole;
    }
    return {Negative, Whole, unsigned(Cents)};
}

TEST(Money, WordsNameTheAmountInItsCurrency) {
    struct TCase {
        TLanguageId Language;
        TWordsLanguage Reader;
        TCurrency Currency;
        TSaid Said;
    };
    const TCase Cases[] = {
        {LangEnglish,
         TWordsLanguage::EnglishUS,
         TCurrency::USD,
         {"Dollar", "Dollars", "Cent", "Cents", "and"}},
        {LangEnglish,
         TWordsLanguage::EnglishUS,
         TCurrency::IDR,
         {"Rupiah", "Rupiah", "Sen", "Sen", "and"}},
        {LangIndonesian,
         TWordsLanguage::Indonesian,
         TCurrency::IDR,
         {"Rupiah", "Rupiah", "Sen", "Sen", ""}},
        {LangIndonesian,
         TWordsLanguage::Indonesian,
         TCurrency::USD,
         {"Dolar", "Dolar", "Sen", "Sen", ""}},
    };
    std::uint64_t State = 20270104;
    const auto Next = [&State] {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return State;
    };
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    for (const TCase& C : Cases)
        for (const TChequeLine Cheque : {TChequeLine::Off, TChequeLine::On}) {
            TWordOptions Options;
            Options.Currency = C.Currency;
            Options.Cheque = Cheque;
            // A cheque line is English's; Indonesian speaks its sen.
            const bool ChequeLine = Cheque == TChequeLine::On && C.Language == LangEnglish;
            long Read = 0;
            for (int N = 0; N < 4000; ++N) {
                const std::uint64_t Digits = 1 + Next() % 12;
                std::uint64_t Whole = Next() % 1000000000000ULL;
                for (std::uint64_t K = Digits; K < 12; ++K) Whole /= 10;
                if (N % 7 == 0) Whole = N % 3; // 0, 1 and 2 often
                const std::uint64_t Places = N % 5 == 0 ? 0 : Next() % 10000;
                const bool Negative = C.Language == LangEnglish && Next() % 8 == 0;
                std::string Text = (Negative ? "-" : "") + std::to_string(Whole);
                if (Places > 0) {
                    const std::string P = std::to_string(10000 + Places).substr(1);
                    Text += "." + P;
                }
                const TReadMoney Want = Expected(Negative, Whole * 10000 + Places);
                const std::string Words = ConvertInput(Text, C.Language, Speller, ".", Options);
                std::string Why;
                const std::optional<TReadMoney> Got = ReadMoney(
                    Words, C.Reader, Options.Currency == TCurrency::None ? nullptr : &C.Said,
                    ChequeLine, Why);
                // Indonesian has no words for nothing at all.
                if (Want.Whole == 0 && Want.Cents == 0 && C.Language == LangIndonesian) {
                    EXPECT_EQ(Words, "") << Text;
                    continue;
                }
                ASSERT_TRUE(Got) << Text << ": \"" << Words << "\": " << Why;
                EXPECT_EQ(Got->Whole, Want.Whole) << Text << ": " << Words;
                EXPECT_EQ(Got->Cents, Want.Cents) << Text << ": " << Words;
                EXPECT_EQ(Got->Negative, Want.Negative && (Want.Whole > 0))
                    << Text << ": " << Words;
                ++Read;
            }
            EXPECT_GT(Read, 3000);
        }
}

TEST(Money, AsInvoicesAndChequesWriteIt) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    const auto With = [](TCurrency Currency, TChequeLine Cheque) {
        TWordOptions O;
        O.Currency = Currency;
        O.Cheque = Cheque;
        return O;
    };
    const TWordOptions Usd = With(TCurrency::USD, TChequeLine::Off);
    const TWordOptions Idr = With(TCurrency::IDR, TChequeLine::Off);
    EXPECT_EQ(ConvertInput("1", LangEnglish, Speller, ".", Usd), "One Dollar");
    EXPECT_EQ(ConvertInput("2", LangEnglish, Speller, ".", Usd), "Two Dollars");
    EXPECT_EQ(ConvertInput("1,234.56", LangEnglish, Speller, ".", Usd),
              "One Thousand Two Hundred Thirty Four Dollars and Fifty Six Cents");
    EXPECT_EQ(ConvertInput("1.01", LangEnglish, Speller, ".", Usd), "One Dollar and One Cent");
    EXPECT_EQ(ConvertInput("12.00", LangEnglish, Speller, ".", Usd), "Twelve Dollars");
    EXPECT_EQ(ConvertInput("0.995", LangEnglish, Speller, ".", Usd), "One Dollar");
    EXPECT_EQ(ConvertInput("1.0050", LangEnglish, Speller, ".", Usd), "One Dollar");
    EXPECT_EQ(ConvertInput("1.0150", LangEnglish, Speller, ".", Usd), "One Dollar and Two Cents");
    EXPECT_EQ(ConvertInput("1.250.000,50", LangIndonesian, Speller, ".", Idr),
              "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah Lima Puluh Sen");
    EXPECT_EQ(ConvertInput("0,50", LangIndonesian, Speller, ".", Idr), "Lima Puluh Sen");
    EXPECT_EQ(
        ConvertInput("1,234.56", LangEnglish, Speller, ".", With(TCurrency::None, TChequeLine::On)),
        "One Thousand Two Hundred Thirty Four and 56/100");
    EXPECT_EQ(
        ConvertInput("1,234.56", LangEnglish, Speller, ".", With(TCurrency::USD, TChequeLine::On)),
        "One Thousand Two Hundred Thirty Four Dollars and 56/100");
    // The suffix after it all, the case over the words.
    TWordOptions Only = Usd;
    Only.Suffix = "Only";
    Only.Case = TWordCase::Upper;
    EXPECT_EQ(ConvertInput("2.5", LangEnglish, Speller, ".", Only),
              "TWO DOLLARS AND FIFTY CENTS Only");
    // A language without words for a currency says so.
    std::string Words, Why;
    const TSpeller& Serbian = *SpellLanguageFromCode("sr")->Speller;
    EXPECT_FALSE(SpellInputAppend("5", Serbian, Speller, ".", Words, Why, TAmountReading::Plain,
                                  TCurrency::USD));
    EXPECT_EQ(Why, "no words for the currency USD in this language");
}

} // namespace
