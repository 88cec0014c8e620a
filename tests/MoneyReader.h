#pragma once

// A reader of money words, written from how invoices and cheques say money,
// not from the program's rows: the whole, its unit in agreement with it, the
// conjunction, the cents with their own unit, or a cheque line's "and
// nn/100"; the numbers through the independent words reader (WordsReader.h).
//
//   const TSaid Dinar = SaidSerbianDinar(false);
//   std::optional<TReadMoney> M = ReadMoney("dvadeset jedan dinar i dve pare",
//                                           TWordsLanguage::Serbian, &Dinar, false, Why);
//   // M->Whole == 21, M->Cents == 2
//
// English and Indonesian units take the singular after exactly one ("One
// Dollar", "Twenty One Dollars"); Serbian ones agree with the last number
// word: after an ending 1 but not 11 the singular ("dvadeset jedan dinar",
// "jedna para"), after 2 to 4 but not 12 to 14 the paucal ("dva dinara", "dve
// pare"), otherwise the genitive plural ("pet dinara", "dvanaest para"), and
// the para is feminine: its number ends in "jedna" or "dve".

#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "WordsReader.h"

// How a currency's words are said, as the reader knows them.
struct TSaid {
    std::string One, Many, MinorOne, MinorMany, And;
    bool Slavic = false;                 // the Serbian agreement above, with the paucals
    std::string Few = {}, MinorFew = {}; // after 2 to 4
    bool FeminineMinor = false;          // the cents' number in the feminine
};

inline TSaid SaidSerbianDinar(bool Cyrillic) {
    if (Cyrillic) return {"динар", "динара", "пара", "пара", "и", true, "динара", "паре", true};
    return {"dinar", "dinara", "para", "para", "i", true, "dinara", "pare", true};
}

// How a language says the currency of that code (USD, IDR, RSD), or nothing
// where it has no words for it.
inline std::optional<TSaid> SaidCurrency(TWordsLanguage Language, std::string_view Code) {
    switch (Language) {
    case TWordsLanguage::Indonesian:
        if (Code == "IDR") return TSaid{"Rupiah", "Rupiah", "Sen", "Sen", ""};
        if (Code == "USD") return TSaid{"Dolar", "Dolar", "Sen", "Sen", ""};
        if (Code == "RSD") return TSaid{"Dinar", "Dinar", "Para", "Para", ""};
        return std::nullopt;
    case TWordsLanguage::EnglishUS:
    case TWordsLanguage::EnglishBritish:
    case TWordsLanguage::EnglishBritishModern:
        if (Code == "USD") return TSaid{"Dollar", "Dollars", "Cent", "Cents", "and"};
        if (Code == "IDR") return TSaid{"Rupiah", "Rupiah", "Sen", "Sen", "and"};
        if (Code == "RSD") return TSaid{"Dinar", "Dinars", "Para", "Para", "and"};
        return std::nullopt;
    case TWordsLanguage::Serbian:
    case TWordsLanguage::SerbianCp1250:
    case TWordsLanguage::SerbianLatin:
        if (Code == "RSD") return SaidSerbianDinar(false);
        return std::nullopt;
    case TWordsLanguage::SerbianCyrillic:
        if (Code == "RSD") return SaidSerbianDinar(true);
        return std::nullopt;
    }
    return std::nullopt;
}

// Money read from words: the whole's count and the cents.
struct TReadMoney {
    bool Negative = false;
    std::uint64_t Whole = 0;
    unsigned Cents = 0;
    bool operator==(const TReadMoney&) const = default;
};

namespace MoneyReaderDetail {

inline std::vector<std::string> Split(const std::string& Words) {
    std::vector<std::string> R;
    std::istringstream In(Words);
    for (std::string W; In >> W;) R.push_back(W);
    return R;
}

inline std::string Join(const std::vector<std::string>& Words, std::size_t From, std::size_t To) {
    std::string R;
    for (std::size_t I = From; I < To; ++I) R += (R.empty() ? "" : " ") + Words[I];
    return R;
}

inline bool IsMinus(const std::string& W) {
    std::string L = W;
    for (char& C : L) C = WordsReaderDetail::Lower(C);
    return L == "minus" || W == "минус" || W == "МИНУС";
}

// The unit's word that must follow N.
inline const std::string& UnitAfter(const TSaid& Said, std::uint64_t N, bool Minor) {
    const std::string& One = Minor ? Said.MinorOne : Said.One;
    const std::string& Many = Minor ? Said.MinorMany : Said.Many;
    if (!Said.Slavic) return N == 1 ? One : Many;
    switch (WordsReaderDetail::SerbianForm(N)) {
    case 1: return One;
    case 2: return Minor ? Said.MinorFew : Said.Few;
    default: return Many;
    }
}

} // namespace MoneyReaderDetail

// The money Text names in Language with the currency said as Said (nullptr:
// none, the cents only as a cheque line), or nothing with Why.
inline std::optional<TReadMoney> ReadMoney(const std::string& Text, TWordsLanguage Language,
                                           const TSaid* Said, bool Cheque, std::string& Why) {
    using namespace MoneyReaderDetail;
    const std::vector<std::string> W = Split(Text);
    TReadMoney R;
    std::size_t Unit = W.size();
    if (Said)
        for (std::size_t I = 0; I < W.size(); ++I)
            if (W[I] == Said->One || W[I] == Said->Many || (Said->Slavic && W[I] == Said->Few)) {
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
        // The minus read here: money below zero by less than a unit is
        // "minus Zero Dollars and Fifty Cents", a minus the number alone
        // never has in front of zero.
        const bool Minus = IsMinus(W[0]);
        const std::optional<TWordsAmount> A =
            ReadWords(Join(W, Minus ? 1 : 0, WholeEnd), Language, &Why);
        if (!A || A->Count % 10000 != 0 || (Minus && A->Negative)) {
            Why = "whole: " + Why;
            return std::nullopt;
        }
        R.Negative = Minus || A->Negative;
        R.Whole = A->Count / 10000;
        if (Said && Unit < W.size()) {
            if (W[Unit] != UnitAfter(*Said, R.Whole, false)) {
                Why = "the unit " + W[Unit] + " after " + std::to_string(R.Whole);
                return std::nullopt;
            }
            Next = Unit + 1;
        }
    } else if (Said && Unit < W.size()) {
        Why = "a unit without its whole";
        return std::nullopt;
    }
    if (Next == W.size()) {
        if (R.Negative && R.Whole == 0) {
            Why = "a minus in front of no money";
            return std::nullopt;
        }
        return R;
    }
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
    if (!Said || (W.back() != Said->MinorOne && W.back() != Said->MinorMany &&
                  !(Said->Slavic && W.back() == Said->MinorFew))) {
        Why = "no minor unit at the end";
        return std::nullopt;
    }
    const std::optional<TWordsAmount> C =
        ReadWords(Join(W, Next, W.size() - 1), Language, &Why, false, false, Said->FeminineMinor);
    if (!C || C->Negative || C->Count % 10000 != 0 || C->Count / 10000 > 99 || C->Count == 0) {
        Why = "cents: " + Why;
        return std::nullopt;
    }
    R.Cents = unsigned(C->Count / 10000);
    if (W.back() != UnitAfter(*Said, R.Cents, true)) {
        Why = "the minor unit " + W.back() + " after " + std::to_string(R.Cents);
        return std::nullopt;
    }
    return R;
}

// What money words must name for a count of ten-thousandths: whole units and
// cents, the places rounded half to even; the minus kept while anything is
// left after the rounding.
inline TReadMoney ExpectedMoney(bool Negative, std::uint64_t Count) {
    std::uint64_t Whole = Count / 10000, Cents = Count % 10000 / 100;
    const std::uint64_t Rest = Count % 100;
    if (Rest > 50 || (Rest == 50 && Cents % 2 == 1)) ++Cents;
    if (Cents == 100) {
        Cents = 0;
        ++Whole;
    }
    return {Negative && (Whole > 0 || Cents > 0), Whole, unsigned(Cents)};
}
