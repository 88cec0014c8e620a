// British English as Britain writes amounts today: the short scale (Billion
// 10^9, Trillion 10^12, as in the US) and "and" where British usage puts it,
// after the hundreds when tens or units follow in the same group ("One
// Hundred and Five", "Nine Hundred and Ninety Nine Thousand") and before the
// last group when it is below one hundred and a higher group comes before it
// ("One Thousand and Five", "Two Million and Twenty"; but "One Thousand One
// Hundred"). The component's tables join every word by the same separator,
// so they have no place for that "and": this speller writes its own words.
// What the program sets on the component still applies: its separator, its
// minus and decimal words, and IgnoreOne ("Thousand and Five"). Both ways,
// the general one from an amount and vesker-spell's quick one from a plain
// text, write their words through one PutAmount, so they cannot differ.

#include <cstdint>
#include <string>
#include <string_view>

#include <cstring>

#include <iterator>

#include "VeskAmount.h"
#include "VeskCore.h"
#include "VeskQuickLane.h"

namespace {

const char* const Below20[] = {"Zero",    "One",     "Two",       "Three",    "Four",
                               "Five",    "Six",     "Seven",     "Eight",    "Nine",
                               "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                               "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const Tens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                            "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
// The order of each group of three digits, the units' group first.
const char* const Orders[] = {"", "Thousand", "Million", "Billion", "Trillion"};
constexpr int GroupCount = 5; // 15 whole digits, the most the currency range has

// The words appended to a string, each after the component's separator but
// the first.
struct TWords {
    const TNumberToText& Component;
    std::string& Out;
    std::size_t Start;
    void Put(std::string_view Word) {
        if (Word.empty()) return; // as the component skips an empty word
        if (Out.size() > Start) Out += Component.Separator();
        Out += Word;
    }
};

// The same words written at a buffer of the quick way, joined by single
// spaces (the quick way is taken only with that separator).
struct TQuickWords {
    char* Start;
    char* At;
    void Put(std::string_view Word) {
        if (Word.empty()) return;
        if (At > Start) *At++ = ' ';
        std::memcpy(At, Word.data(), Word.size());
        At += Word.size();
    }
};

// 1..99.
template <typename TSink> void PutBelowHundred(TSink& W, unsigned V) {
    if (V < 20) {
        W.Put(Below20[V]);
        return;
    }
    W.Put(Tens[V / 10]);
    if (V % 10 != 0) W.Put(Below20[V % 10]);
}

// A group of 1..999 followed by its order word; LeaveOutOne: a leading one
// before an order word (Hundred too) goes unspoken, as the component does.
template <typename TSink> void PutGroup(TSink& W, unsigned V, const char* Order, bool LeaveOutOne) {
    const unsigned Hundreds = V / 100, Rest = V % 100;
    if (Hundreds != 0) {
        if (!(Hundreds == 1 && LeaveOutOne)) W.Put(Below20[Hundreds]);
        W.Put("Hundred");
        if (Rest != 0) W.Put("and");
    }
    if (Rest != 0 && !(Hundreds == 0 && Rest == 1 && LeaveOutOne && *Order))
        PutBelowHundred(W, Rest);
    if (*Order) W.Put(Order);
}

// The words of an amount of Count ten-thousandths (its magnitude), the
// minus word in front when Negative.
template <typename TSink>
void PutAmount(TSink& W, bool Negative, std::uint64_t Count, const TNumberToText& Component) {
    // Minus in front of any amount below zero, also below one.
    if (Negative) W.Put(Component.MinusName());
    std::uint64_t Whole = Count / 10000;
    unsigned Group[GroupCount];
    for (unsigned& G : Group) {
        G = static_cast<unsigned>(Whole % 1000);
        Whole /= 1000;
    }
    int Top = GroupCount - 1;
    while (Top > 0 && Group[Top] == 0) --Top;
    if (Top == 0 && Group[0] == 0) {
        W.Put(Below20[0]);
    } else {
        // Only the leading multiplier may go unspoken, as with the component.
        bool Leading = Component.IgnoreOne();
        for (int I = Top; I > 0; --I) {
            if (Group[I] == 0) continue;
            PutGroup(W, Group[I], Orders[I], Leading);
            Leading = false;
        }
        if (Group[0] != 0) {
            if (Top > 0 && Group[0] < 100) W.Put("and");
            PutGroup(W, Group[0], Orders[0], Leading);
        }
    }
    // The four places as written, their trailing zeros dropped.
    unsigned Places = static_cast<unsigned>(Count % 10000);
    if (Places != 0) {
        W.Put(Component.DecimalSeparator());
        int Digits = 4;
        while (Places % 10 == 0) {
            Places /= 10;
            --Digits;
        }
        static constexpr unsigned Scale[] = {1, 10, 100, 1000};
        for (int D = Digits - 1; D >= 0; --D) W.Put(Below20[Places / Scale[D] % 10]);
    }
}

bool BritishWords(const TAmount& Amount, std::string_view Input, TNumberToText& Component,
                  std::string& Out, std::string& Why) {
    std::uint64_t Count;
    if (!AmountTenThousandths(Amount, Count)) { // "-0" is zero, without its minus
        TableSpeller.Refusal(Input, TNotAmount::TooLarge, Why);
        return false;
    }
    TWords W{Component, Out, Out.size()};
    PutAmount(W, Amount.Negative && Count != 0, Count, Component);
    return true;
}

void BritishRefusal(std::string_view Input, TNotAmount Reason, std::string& Why) {
    TableSpeller.Refusal(Input, Reason, Why); // as US English says it
}

} // namespace

// The quick way: a plain amount (VeskQuickLane.h's ReadQuickAmount) written
// straight into vesker-spell's buffer; the general way takes the rest, and a
// component set up beyond single spaces and short minus and decimal words.
char* BritishQuick(TPaddedText Input, TNumberToText& Component, const std::string& DecimalSeparator,
                   char* Out) {
    if (Component.Separator() != " " || Component.MinusName().size() > 32 ||
        Component.DecimalSeparator().size() > 32)
        return nullptr;
    std::int64_t Count;
    if (!ReadQuickAmount(Input, DecimalSeparator, Count)) return nullptr;
    // Negated as unsigned: the most negative count has no positive twin.
    const auto Magnitude =
        Count < 0 ? 0 - static_cast<std::uint64_t>(Count) : static_cast<std::uint64_t>(Count);
    // At most some 300 bytes of words: well within ConvertRoom.
    TQuickWords W{Out, Out};
    PutAmount(W, Count < 0, Magnitude, Component);
    return W.At;
}

const TSpeller BritishSpeller = {BritishWords, BritishRefusal,    BritishQuick,
                                 true,         EnglishCurrencies, std::size(EnglishCurrencies),
                                 "and"};
