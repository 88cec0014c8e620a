// TNumberToText: the tables, the properties and the plain spelling, which
// follows the rules step by step. The prepared words and the fast paths that
// give the same bytes sooner are in NumberWords.cpp.

#include "NumberConvert.h"

#include <algorithm>
#include <cmath>

#include "NumberRules.h"

namespace {

const char* const AssertionMessage = "Assertion failure (NumberConvert, line 285)";

// English names are shared by the US and British tables.
const TNumberNames& EnglishNames() {
    static const TNumberNames Names = {
        {0, "Zero", ""},     {1, "One", ""},        {2, "Two", ""},       {3, "Three", ""},
        {4, "Four", ""},     {5, "Five", ""},       {6, "Six", ""},       {7, "Seven", ""},
        {8, "Eight", ""},    {9, "Nine", ""},       {10, "Ten", ""},      {11, "Eleven", ""},
        {12, "Twelve", ""},  {13, "Thirteen", ""},  {14, "Fourteen", ""}, {15, "Fifteen", ""},
        {16, "Sixteen", ""}, {17, "Seventeen", ""}, {18, "Eighteen", ""}, {19, "Nineteen", ""},
        {20, "Twenty", ""},  {30, "Thirty", ""},    {40, "Forty", ""},    {50, "Fifty", ""},
        {60, "Sixty", ""},   {70, "Seventy", ""},   {80, "Eighty", ""},   {90, "Ninety", ""},
    };
    return Names;
}

TNumberOrders EnglishOrders(bool British) {
    // Only FormExact is set: English orders do not change with the multiplier.
    return {
        {2, 1, "Hundred", "", "", ""},
        {3, 1, "Thousand", "", "", ""},
        {6, 0, "Million", "", "", ""},
        {9, 1, British ? "Milliard" : "Billion", "", "", ""},
        {12, 0, British ? "Billion" : "Trillion", "", "", ""},
        {15, 1, British ? "Billiard" : "Quadrillion", "", "", ""},
    };
}

// Serbian names in plain Latin letters. The Windows-1250 table differs in the
// first letter of eight words: c becomes \xE8 and s becomes \x9A.
TNumberNames SerbianNames(bool Cp1250) {
    const std::string C = Cp1250 ? "\xE8" : "c";
    const std::string S = Cp1250 ? "\x9A" : "s";
    return {
        {0, "nula", ""},           {1, "jedan", "jedna"},
        {2, "dva", "dve"},         {3, "tri", ""},
        {4, C + "etiri", ""},      {5, "pet", ""},
        {6, S + "est", ""},        {7, "sedam", ""},
        {8, "osam", ""},           {9, "devet", ""},
        {10, "deset", ""},         {11, "jedanaest", ""},
        {12, "dvanaest", ""},      {13, "trinaest", ""},
        {14, C + "etrnaest", ""},  {15, "petnaest", ""},
        {16, S + "esnaest", ""},   {17, "sedamnaest", ""},
        {18, "osamnaest", ""},     {19, "devetnaest", ""},
        {20, "dvadeset", ""},      {30, "trideset", ""},
        {40, C + "etrdeset", ""},  {50, "pedeset", ""},
        {60, S + "ezdeset", ""},   {70, "sedamdeset", ""},
        {80, "osamdeset", ""},     {90, "devedeset", ""},
        {100, "sto", ""},          {200, "dvesto", "dvesta"},
        {300, "tristo", "trista"}, {400, C + "etirsto", ""},
        {500, "petsto", ""},       {600, S + "esto", ""},
        {700, "sedamsto", ""},     {800, "osamsto", ""},
        {900, "devetsto", ""},
    };
}

const TNumberOrders& SerbianOrders() {
    // No order for 100: Serbian hundreds are plain names.
    static const TNumberOrders Orders = {
        {3, 1, "hiljadu", "hiljada", "hiljade", "hiljada"},
        {6, 0, "milion", "milion", "miliona", "miliona"},
        {9, 1, "milijardu", "milijarda", "milijarde", "milijardi"},
        {12, 0, "bilion", "bilion", "biliona", "biliona"},
        {15, 1, "bilijardu", "bilijarda", "bilijarde", "bilijardi"},
        {18, 0, "trilion", "trilion", "triliona", "triliona"},
    };
    return Orders;
}

} // namespace

// Separator " ", IgnoreOne false and Number 0 are the members' initial values,
// which ApplyLanguage leaves alone.
TNumberToText::TNumberToText() {
    ApplyLanguage(nlEnglishUS);
}

void TNumberToText::SetText(const std::string&) {
    throw EVeskError("TNumberToText.SetText() Unsupported feature.");
}

void TNumberToText::ApplyLanguage(TNumberLanguage Value) {
    FLanguage = Value;
    TNumberNames Names;
    TNumberOrders Orders;
    switch (Value) {
    case nlEnglishUS:
    case nlEnglishBritish:
        FDecimalSeparator = "Point";
        FMinusName = "Minus";
        Names = EnglishNames();
        Orders = EnglishOrders(Value == nlEnglishBritish);
        break;
    case nlSerbian:
    case nlSerbianFont:
        FDecimalSeparator = "zarez";
        FMinusName = "minus";
        Names = SerbianNames(Value == nlSerbianFont);
        Orders = SerbianOrders();
        break;
    default: // nlCustom, and any other value: the tables stay as they are
        return;
    }
    // The prepared words always follow the tables they were made from: the
    // same tables again (the stored layout sets the language once more) need
    // no new preparation.
    if (Names == FNames && Orders == FOrders) return;
    FNames = std::move(Names);
    FOrders = std::move(Orders);
    Prepare();
}

void TNumberToText::SetNames(const TNumberNames& Value) {
    FNames = Value;
    Prepare();
}

void TNumberToText::SetOrders(const TNumberOrders& Value) {
    FOrders = Value;
    Prepare();
}

void TNumberToText::SetPlainSpelling(bool Value) {
    if (Value == FPlainSpelling) return;
    FPlainSpelling = Value;
    PrepareWords(); // drops the prepared words, or makes them again
}

void TNumberToText::Prepare() {
    FTableError.clear();
    FOrdersByPower.clear();
    for (std::uint32_t I = 0; I < FOrders.size(); ++I) {
        // The power is computed in floating point and rounded to a 64-bit
        // integer; dividing by it is what every spelling does with each order,
        // so an order that cannot be used fails every spelling the same way.
        const long double P = std::pow(10.0L, static_cast<long double>(FOrders[I].Exponent));
        const long double Rounded = std::nearbyint(P);
        if (!(Rounded < 9223372036854775808.0L)) {
            if (FTableError.empty()) FTableError = VeskMessages::InvalidOp;
            continue;
        }
        if (Rounded == 0) {
            if (FTableError.empty()) FTableError = VeskMessages::DivByZero;
            continue;
        }
        const auto Power = static_cast<std::uint64_t>(Rounded);
        // A power of one divides everything into itself and is never chosen.
        if (Power >= 2) {
            TPreparedOrder P;
            P.Power = Power;
            P.Index = I;
            FOrdersByPower.push_back(P);
        }
    }
    // Falling power; equal powers keep table order, so the earlier one wins.
    std::stable_sort(
        FOrdersByPower.begin(), FOrdersByPower.end(),
        [](const TPreparedOrder& A, const TPreparedOrder& B) { return A.Power > B.Power; });

    FNamesByValue.clear();
    for (std::uint32_t I = 0; I < FNames.size(); ++I)
        if (FNames[I].Value > 0)
            FNamesByValue.push_back({static_cast<std::uint64_t>(FNames[I].Value), I});
    std::stable_sort(
        FNamesByValue.begin(), FNamesByValue.end(),
        [](const TPreparedName& A, const TPreparedName& B) { return A.Value > B.Value; });
    // Of equal values the greedy step takes the earlier entry: drop the later ones.
    FNamesByValue.erase(std::unique(FNamesByValue.begin(), FNamesByValue.end(),
                                    [](const TPreparedName& A, const TPreparedName& B) {
                                        return A.Value == B.Value;
                                    }),
                        FNamesByValue.end());

    // NameOfValue takes the last entry of a value: remember it for the digits.
    for (int D = 0; D < 10; ++D) FDigitName[D] = -1;
    for (std::uint32_t I = 0; I < FNames.size(); ++I)
        if (FNames[I].Value >= 0 && FNames[I].Value < 10)
            FDigitName[FNames[I].Value] = static_cast<std::int32_t>(I);

    PrepareWords();
}

std::string TNumberToText::JoinWords(const std::string& A, const std::string& B) const {
    if (B.empty()) return A;
    if (A.empty()) return B;
    return A + FSeparator + B;
}

// Joining with empty parts dropped is associative, so the whole text is built
// by appending its words in reading order into one buffer.
void TNumberToText::Append(std::string& Out, const std::string& Word) const {
    if (Word.empty()) return;
    if (!Out.empty()) Out += FSeparator;
    Out += Word;
}

const std::string* TNumberToText::LastNameOf(std::int64_t V) const {
    if (V >= 0 && V < 10) {
        const std::int32_t I = FDigitName[V];
        return I < 0 ? nullptr : &FNames[static_cast<std::size_t>(I)].Name;
    }
    for (std::size_t I = FNames.size(); I-- > 0;)
        if (FNames[I].Value == V) return &FNames[I].Name;
    return nullptr;
}

std::string TNumberToText::NameOfValue(std::int64_t V) const {
    const std::string* Name = LastNameOf(V);
    return Name ? *Name : std::string();
}

std::int64_t TNumberToText::StripTrailingZeros(std::int64_t V) {
    while (V != 0 && V % 10 == 0) V /= 10;
    return V;
}

void TNumberToText::AppendInteger(std::string& Out, int Alt, bool IgnoreOneFlag,
                                  std::uint64_t V) const {
    if (!FTableError.empty()) throw EVeskError(FTableError);

    // The order with the largest power not above V, that is the smallest
    // positive quotient.
    const TPreparedOrder* Best = nullptr;
    for (const TPreparedOrder& O : FOrdersByPower)
        if (O.Power <= V) {
            Best = &O;
            break;
        }

    if (!Best) {
        // Below every order: spell V greedily from the names.
        if (!WalkNames(Alt, V, [&](const std::string& Word) { Append(Out, Word); }))
            throw EVeskError(AssertionMessage);
        return;
    }

    const TNumberOrder& O = FOrders[Best->Index];
    const std::uint64_t M = V / Best->Power;
    const std::uint64_t Rest = V % Best->Power;
    const bool Spoken = !(M == 1 && IgnoreOneFlag);
    const std::string* W = OrderWord(O, OrderWordCase(M, Spoken));
    if (!W)
        throw EVeskError("NumberToText() Name of the order " + std::to_string(O.Exponent) +
                         " is not set.");
    // The multiplier takes the order's form of the names and inherits
    // IgnoreOne; the remainder always takes the first form and speaks "one".
    if (Spoken) AppendInteger(Out, O.AltForm, IgnoreOneFlag, M);
    Append(Out, *W);
    AppendInteger(Out, 0, false, Rest);
}

std::string TNumberToText::SpellInteger(int Alt, bool IgnoreOneFlag, std::int64_t V) const {
    std::string R;
    if (V > 0)
        AppendInteger(R, Alt, IgnoreOneFlag, static_cast<std::uint64_t>(V));
    else if (!FTableError.empty())
        throw EVeskError(FTableError);
    return R;
}

void TNumberToText::AppendNumber(std::string& Out, std::int64_t IntPart, std::int64_t Zeros,
                                 std::int64_t Fraction) const {
    if (IntPart == 0) {
        Append(Out, ZeroName());
    } else {
        std::uint64_t Magnitude = static_cast<std::uint64_t>(IntPart);
        if (IntPart < 0) {
            Append(Out, FMinusName);
            // Negated as unsigned: the most negative value has no positive twin.
            Magnitude = 0 - Magnitude;
        }
        AppendInteger(Out, 0, FIgnoreOne, Magnitude);
    }
    if (Fraction < 0) throw EVeskError("NumberToText() Fraction can't be less then zero.");
    if (Fraction > 0) {
        Append(Out, FDecimalSeparator);
        if (Zeros > 0) {
            const std::string* Zero = LastNameOf(0);
            if (Zero && !Zero->empty())
                for (std::int64_t I = 0; I < Zeros; ++I) Append(Out, *Zero);
        }
        char Digits[20];
        int Count = FractionDigits(Fraction, Digits);
        while (Count > 0) {
            const std::string* Name = LastNameOf(Digits[--Count]);
            if (Name) Append(Out, *Name);
        }
    }
}

std::string TNumberToText::SpellNumber(std::int64_t IntPart, std::int64_t Zeros,
                                       std::int64_t Fraction) const {
    std::string R;
    AppendNumber(R, IntPart, Zeros, Fraction);
    return R;
}

// The spelling exactly as the rules read, used whenever the prepared words
// cannot be: it raises every failure with its message.
void TNumberToText::PlainTextInto(std::string& Out) const {
    Out.clear();
    std::int64_t IntPart, Zeros, Fraction;
    // Only what a signed 64-bit integer holds converts; NaN fails as well.
    if (!SplitNumber(FNumber, IntPart, Zeros, Fraction)) throw EVeskError(VeskMessages::InvalidOp);
    AppendNumber(Out, IntPart, Zeros, Fraction);
}
