// TNumberToText: the properties and the plain spelling, which follows the
// rules step by step. The built-in languages' tables are in
// NumberLanguages.cpp; the prepared words and the fast paths that give the
// same bytes sooner are in NumberPrepared.cpp.

#include "NumberConvert.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "NumberLanguages.h"
#include "NumberPrepared.h"
#include "NumberRules.h"

namespace {

// Kept word for word as the program has always reported it: the unit's name
// and line are part of the text, not a place in this file.
const char* const AssertionMessage = "Assertion failure (NumberConvert, line 285)";

} // namespace

// Separator " ", IgnoreOne false and Number 0 are the members' initial values,
// which ApplyLanguage leaves alone.
TNumberToText::TNumberToText() {
    ApplyLanguage(nlEnglishUS);
}

// A copy of the component has prepared words of its own, the same as the
// original's.
TNumberToText::TPreparedBox::TPreparedBox() {
    static_assert(sizeof(TPrepared) <= RoomSize && alignof(TPrepared) <= 8,
                  "the prepared words fit their room");
    new (Room) TPrepared();
}
TNumberToText::TPreparedBox::TPreparedBox(const TPreparedBox& Other) {
    new (Room) TPrepared(Other.Get());
}
TNumberToText::TPreparedBox& TNumberToText::TPreparedBox::operator=(const TPreparedBox& Other) {
    Get() = Other.Get();
    return *this;
}
TNumberToText::TPreparedBox::~TPreparedBox() {
    Get().~TPrepared();
}

void TNumberToText::SetText(const std::string&) {
    throw EVeskError("TNumberToText.SetText() Unsupported feature.");
}

void TNumberToText::ApplyLanguage(TNumberLanguage Value) {
    FLanguage = Value;
    const std::optional<TLanguageWords> Words = BuiltInWords(Value);
    if (!Words) return; // nlCustom, and any other value: the tables stay as they are
    FDecimalSeparator = Words->DecimalSeparator;
    FMinusName = Words->MinusName;
    PrepareSignSlots();
    // The stored layout sets the language once more: its tables are there.
    if (FTablesOf == Value) return;
    std::optional<TLanguageTables> Tables = BuiltInLanguage(Value);
    FTablesOf = Value;
    // The prepared words always follow the tables they were made from: the
    // same tables again need no new preparation.
    if (Tables->Names == FNames && Tables->Orders == FOrders) return;
    FNames = std::move(Tables->Names);
    FOrders = std::move(Tables->Orders);
    FUnprepared = true;
}

void TNumberToText::SetNames(const TNumberNames& Value) {
    FNames = Value;
    FTablesOf = nlCustom;
    FUnprepared = true;
}

void TNumberToText::SetOrders(const TNumberOrders& Value) {
    FOrders = Value;
    FTablesOf = nlCustom;
    FUnprepared = true;
}

void TNumberToText::SetPlainSpelling(bool Value) {
    if (Value == FPlainSpelling) return;
    FPlainSpelling = Value;
    FUnprepared = true; // drops the prepared words, or makes them again
}

void TNumberToText::Prepare() const {
    TPrepared& Prepared = FPrepared.Get();
    Prepared.FTableError.clear();
    Prepared.FOrdersByPower.clear();
    for (std::uint32_t I = 0; I < FOrders.size(); ++I) {
        // The power is computed in floating point and rounded to a 64-bit
        // integer; dividing by it is what every spelling does with each order,
        // so an order that cannot be used fails every spelling the same way.
        // The powers below 10^19 are exact in extended precision, and are
        // multiplied out rather than asked of pow, which takes some thousand
        // instructions each: a program that spells one number pays for every
        // order.
        const std::int32_t Exponent = FOrders[I].Exponent;
        long double P;
        if (Exponent >= 0 && Exponent <= 18) {
            std::uint64_t Exact = 1;
            for (std::int32_t K = 0; K < Exponent; ++K) Exact *= 10;
            P = static_cast<long double>(Exact);
        } else {
            P = std::pow(10.0L, static_cast<long double>(Exponent));
        }
        const long double Rounded = std::nearbyint(P);
        if (!(Rounded < 9223372036854775808.0L)) {
            if (Prepared.FTableError.empty()) Prepared.FTableError = VeskMessages::InvalidOp;
            continue;
        }
        if (Rounded == 0) {
            if (Prepared.FTableError.empty()) Prepared.FTableError = VeskMessages::DivByZero;
            continue;
        }
        const auto Power = static_cast<std::uint64_t>(Rounded);
        // A power of one divides everything into itself and is never chosen.
        if (Power >= 2) {
            TPreparedOrder P;
            P.Power = Power;
            P.Index = I;
            Prepared.FOrdersByPower.push_back(P);
        }
    }
    // Falling power; equal powers keep table order, so the earlier one wins.
    std::stable_sort(
        Prepared.FOrdersByPower.begin(), Prepared.FOrdersByPower.end(),
        [](const TPreparedOrder& A, const TPreparedOrder& B) { return A.Power > B.Power; });

    Prepared.FNamesByValue.clear();
    for (std::uint32_t I = 0; I < FNames.size(); ++I)
        if (FNames[I].Value > 0)
            Prepared.FNamesByValue.push_back({static_cast<std::uint64_t>(FNames[I].Value), I});
    std::stable_sort(Prepared.FNamesByValue.begin(), Prepared.FNamesByValue.end(),
                     [](const TPrepared::TPreparedName& A, const TPrepared::TPreparedName& B) {
                         return A.Value > B.Value;
                     });
    // Of equal values the greedy step takes the earlier entry: drop the later ones.
    Prepared.FNamesByValue.erase(
        std::unique(Prepared.FNamesByValue.begin(), Prepared.FNamesByValue.end(),
                    [](const TPrepared::TPreparedName& A, const TPrepared::TPreparedName& B) {
                        return A.Value == B.Value;
                    }),
        Prepared.FNamesByValue.end());

    // NameOfValue takes the last entry of a value: remember it for the digits.
    for (int D = 0; D < 10; ++D) Prepared.FDigitName[D] = -1;
    for (std::uint32_t I = 0; I < FNames.size(); ++I)
        if (FNames[I].Value >= 0 && FNames[I].Value < 10)
            Prepared.FDigitName[FNames[I].Value] = static_cast<std::int32_t>(I);

    PrepareWords();
    FUnprepared = false; // only once all of it is made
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
    TPrepared& Prepared = FPrepared.Get();
    if (V >= 0 && V < 10) {
        const std::int32_t I = Prepared.FDigitName[V];
        return I < 0 ? nullptr : &FNames[static_cast<std::size_t>(I)].Name;
    }
    for (std::size_t I = FNames.size(); I-- > 0;)
        if (FNames[I].Value == V) return &FNames[I].Name;
    return nullptr;
}

std::string TNumberToText::NameOfValue(std::int64_t V) const {
    Ready();
    const std::string* Name = LastNameOf(V);
    return Name ? *Name : std::string();
}

std::int64_t TNumberToText::StripTrailingZeros(std::int64_t V) {
    while (V != 0 && V % 10 == 0) V /= 10;
    return V;
}

void TNumberToText::AppendInteger(std::string& Out, int Alt, bool IgnoreOneFlag,
                                  std::uint64_t V) const {
    TPrepared& Prepared = FPrepared.Get();
    if (!Prepared.FTableError.empty()) throw EVeskError(Prepared.FTableError);

    // The order with the largest power not above V, that is the smallest
    // positive quotient.
    const TPreparedOrder* Best = nullptr;
    for (const TPreparedOrder& O : Prepared.FOrdersByPower)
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
    const std::string* W = OrderWord(O, OrderWordForm(M, Spoken));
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
    TPrepared& Prepared = FPrepared.Get();
    Ready();
    std::string R;
    if (V > 0)
        AppendInteger(R, Alt, IgnoreOneFlag, static_cast<std::uint64_t>(V));
    else if (!Prepared.FTableError.empty())
        throw EVeskError(Prepared.FTableError);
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
    AppendFraction(Out, Zeros, Fraction);
}

// The decimal separator word, Zeros zeros and the digits of Fraction; nothing
// for a fraction of zero.
void TNumberToText::AppendFraction(std::string& Out, std::int64_t Zeros,
                                   std::int64_t Fraction) const {
    if (Fraction <= 0) return;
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

// An exact amount: the minus word for any amount below zero, the whole part
// (Zero for none), then the fraction's own digits.
void TNumberToText::AppendCurrency(std::string& Out, std::int64_t Count) const {
    const TCurrencyParts P = SplitCurrency(Count);
    if (P.Negative) Append(Out, FMinusName);
    if (P.Whole == 0)
        Append(Out, ZeroName());
    else
        AppendInteger(Out, 0, FIgnoreOne, P.Whole);
    AppendFraction(Out, P.Zeros, P.Fraction);
}

std::string TNumberToText::SpellNumber(std::int64_t IntPart, std::int64_t Zeros,
                                       std::int64_t Fraction) const {
    Ready();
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
    if (!SplitNumber(Number(), IntPart, Zeros, Fraction)) throw EVeskError(VeskMessages::InvalidOp);
    AppendNumber(Out, IntPart, Zeros, Fraction);
}
