#include "NumberConvert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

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

TNumberToText::TNumberToText() {
    ApplyLanguage(nlEnglishUS);
    FSeparator = " ";
    FIgnoreOne = false;
    FNumber = 0;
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
        std::size_t From = 0;
        while (V > 0) {
            while (From < FNamesByValue.size() && FNamesByValue[From].Value > V) ++From;
            if (From == FNamesByValue.size()) return; // nothing fits: the rest goes unspoken
            const TNumberName& N = FNames[FNamesByValue[From].Index];
            V -= FNamesByValue[From].Value;
            const std::string* Word = nullptr;
            if (Alt == 0)
                Word = &N.Name;
            else if (Alt == 1)
                Word = N.AltName.empty() ? &N.Name : &N.AltName;
            if (!Word || Word->empty()) throw EVeskError(AssertionMessage);
            Append(Out, *Word);
        }
        return;
    }

    const TNumberOrder& O = FOrders[Best->Index];
    const std::uint64_t M = V / Best->Power;
    const std::uint64_t Rest = V % Best->Power;
    const bool Spoken = !(M == 1 && IgnoreOneFlag);
    const std::string* W;
    const std::uint64_t Last2 = M % 100;
    if (Last2 >= 5 && Last2 <= 20)
        W = &O.FormMany;
    else
        switch (M % 10) {
        case 1: W = Spoken ? &O.FormOne : &O.FormExact; break;
        case 2:
        case 3:
        case 4: W = &O.FormFew; break;
        default: W = &O.FormMany; break;
        }
    if (W->empty()) W = &O.FormOne;
    if (W->empty()) W = &O.FormExact;
    if (W->empty())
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
        // The digits come out last to first; speak them first to last.
        char Digits[20];
        int Count = 0;
        while (Fraction > 0) {
            Digits[Count++] = static_cast<char>(Fraction % 10);
            Fraction /= 10;
        }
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
    const long double N = FNumber;
    const long double Whole = std::trunc(N);
    // Only what a signed 64-bit integer holds converts; NaN fails as well.
    if (!(Whole >= -9223372036854775808.0L && Whole < 9223372036854775808.0L))
        throw EVeskError(VeskMessages::InvalidOp);
    const auto IntPart = static_cast<std::int64_t>(Whole);
    long double F = std::fabs(N - Whole);
    std::int64_t Zeros = 0;
    // A product within 1e-12 below one counts as reaching one.
    while (F > 0 && 1.0L - F * 10.0L > 1e-12L) {
        F = F * 10.0L;
        ++Zeros;
    }
    // Round to nearest, ties to even (the default rounding mode).
    const auto Fraction = StripTrailingZeros(std::llrint(F * 1e12L));
    AppendNumber(Out, IntPart, Zeros, Fraction);
}

// ---- The prepared words ------------------------------------------------------

namespace {

constexpr std::uint64_t PowersOfTen[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// The order word's case for a spoken multiplier below a thousand.
struct TCaseTable {
    std::uint8_t Case[1000] = {};
};
constexpr TCaseTable MakeCaseTable() {
    TCaseTable T;
    for (int M = 0; M < 1000; ++M) {
        const int Last2 = M % 100;
        // 0 many, 1 one (spoken), 3 few: the values of TWordCase.
        if (Last2 >= 5 && Last2 <= 20)
            T.Case[M] = 0;
        else if (M % 10 == 1)
            T.Case[M] = 1;
        else if (M % 10 >= 2 && M % 10 <= 4)
            T.Case[M] = 3;
    }
    return T;
}
constexpr TCaseTable SpokenCase = MakeCaseTable();

// The count of decimal digits of V (0 for 0): the bit length times log10(2)
// is the count or one less.
inline int DecimalDigits(std::uint64_t V) {
    const int Bits = 64 - std::countl_zero(V);
    const int D = (Bits * 1233) >> 12;
    return D + (V >= PowersOfTen[D] ? 1 : 0);
}

// The integer value of N and true when N is a whole number strictly inside
// the range of a signed 64-bit integer; false for everything else (fractions,
// the most negative integer, infinities, NaNs), which the extended-precision
// steps handle. Exact: an integer of this size converts both ways unchanged.
inline bool WholeValue(long double N, std::int64_t& Value) {
    if (!(N > -9223372036854775808.0L && N < 9223372036854775808.0L)) return false;
    const auto I = static_cast<std::int64_t>(N);
    if (static_cast<long double>(I) != N) return false;
    Value = I;
    return true;
}

} // namespace

// Words gathered on the stack; a text longer than that moves to the heap.
struct TNumberToText::TBuilder {
    static constexpr std::size_t Capacity = 512;
    static constexpr std::size_t Copy = 32; // pooled words are copied in pieces of this size
    char Local[Capacity + Copy];
    std::size_t Size = 0;
    std::size_t Room = Capacity;       // 0 once the words have moved to the heap
    std::unique_ptr<std::string> Heap; // only for very long texts

    bool Empty() const { return Size == 0; }
    // Data may be read Copy bytes past its end (the pool has that slack).
    [[gnu::always_inline]] void PutPooled(const char* Data, std::size_t N) {
        if (Size + N <= Room) {
            std::memcpy(Local + Size, Data, Copy);
            if (N > Copy) std::memcpy(Local + Size + Copy, Data + Copy, N - Copy);
            Size += N;
        } else {
            PutSlow(Data, N);
        }
    }
    void Put(const char* Data, std::size_t N) {
        if (Size + N <= Room) {
            std::memcpy(Local + Size, Data, N);
            Size += N;
        } else {
            PutSlow(Data, N);
        }
    }
    void PutSlow(const char* Data, std::size_t N) {
        if (!Heap) {
            Heap = std::make_unique<std::string>(Local, Size);
            Room = 0;
        }
        Heap->append(Data, N);
        Size += N;
    }
    // A word joined to what is there by the separator; an empty word adds nothing.
    void PutWord(const std::string& Word, const std::string& Separator) {
        if (Word.empty()) return;
        if (!Empty()) Put(Separator.data(), Separator.size());
        Put(Word.data(), Word.size());
    }
    void AppendTo(std::string& Out) {
        if (Heap)
            Out += *Heap;
        else
            Out.append(Local, Size);
    }
    void MoveTo(std::string& Out) {
        if (Heap)
            Out.swap(*Heap);
        else
            Out.assign(Local, Size);
    }
};

inline std::uint64_t TNumberToText::TPreparedOrder::Divide(std::uint64_t V) const {
    const auto T = static_cast<std::uint64_t>((static_cast<unsigned __int128>(Magic) * V) >> 64);
    return (T + ((V - T) >> 1)) >> Shift;
}

inline const TNumberToText::TPreparedOrder* TNumberToText::BestOrder(std::uint64_t V) const {
    if (FOrdersByDigits) {
        const int I = FBestByDigits[DecimalDigits(V)];
        return I < 0 ? nullptr : &FOrdersByPower[static_cast<std::size_t>(I)];
    }
    for (const TPreparedOrder& O : FOrdersByPower)
        if (O.Power <= V) return &O;
    return nullptr;
}

TNumberToText::TChunk TNumberToText::AddChunk(const std::string& Text) {
    if (Text.empty()) return {};
    FPool += FSeparator;
    const TChunk C{static_cast<std::uint32_t>(FPool.size()),
                   static_cast<std::uint32_t>(Text.size())};
    FPool += Text;
    return C;
}

// Called for every word; always inlined, the call would cost as much as the copy.
[[gnu::always_inline]] inline void TNumberToText::PutChunk(TBuilder& B, const TChunk& C) const {
    if (C.Size == 0) return;
    const char* Text = FPool.data() + C.Offset;
    if (B.Empty())
        B.PutPooled(Text, C.Size);
    else
        B.PutPooled(Text - FSeparator.size(), C.Size + FSeparator.size());
}

void TNumberToText::PrepareWords() {
    FFast = false;
    FPool.clear();
    FMemo.clear();
    FSlots = false;
    if (!FTableError.empty()) return; // every spelling goes the plain way and raises

    // With powers of ten only, the order of a value follows from its digits.
    FOrdersByDigits =
        std::all_of(FOrdersByPower.begin(), FOrdersByPower.end(), [](const TPreparedOrder& O) {
            return std::find(std::begin(PowersOfTen), std::end(PowersOfTen), O.Power) !=
                   std::end(PowersOfTen);
        });
    for (int Digits = 0; Digits <= 20; ++Digits) {
        FBestByDigits[Digits] = -1;
        if (Digits == 0) continue;
        const std::uint64_t Least = PowersOfTen[Digits - 1];
        for (std::size_t I = 0; I < FOrdersByPower.size(); ++I)
            if (FOrdersByPower[I].Power <= Least) {
                FBestByDigits[Digits] = static_cast<std::int8_t>(I);
                break;
            }
    }

    const auto Fail = TChunk{0, FailSize};
    for (TPreparedOrder& P : FOrdersByPower) P.AltForm = FOrders[P.Index].AltForm;

    // Group I (digits 3I+1 to 3I+3) needs its own order of exactly 10^(3I),
    // chosen for all three digit counts, with a form the prepared words have.
    FGroupLimit = MemoLimit;
    for (int I = 1; I <= 6 && FOrdersByDigits; ++I) {
        const int Order = FBestByDigits[3 * I + 1];
        bool Fits = Order >= 0 &&
                    FOrdersByPower[static_cast<std::size_t>(Order)].Power == PowersOfTen[3 * I];
        for (int D = 3 * I + 2; D <= std::min(3 * I + 3, 20); ++D)
            Fits = Fits && FBestByDigits[D] == Order;
        if (!Fits || FOrdersByPower[static_cast<std::size_t>(Order)].AltForm > 1) break;
        FGroupOrder[I] = static_cast<std::int8_t>(Order);
        FGroupLimit = I == 6 ? ~std::uint64_t{0} : PowersOfTen[3 * I + 3];
    }

    for (TPreparedOrder& P : FOrdersByPower) {
        const TNumberOrder& O = FOrders[P.Index];
        // Division by D >= 2 with a 65-bit multiplier (Granlund and Montgomery).
        const int L = 64 - std::countl_zero(P.Power - 1); // ceil(log2 D)
        P.Magic = static_cast<std::uint64_t>(
                      ((static_cast<unsigned __int128>((std::uint64_t{1} << L) - P.Power)) << 64) /
                      P.Power) +
                  1;
        P.Shift = static_cast<std::uint32_t>(L - 1);
        const std::string* Selected[4] = {&O.FormMany, &O.FormOne, &O.FormExact, &O.FormFew};
        for (int Case = 0; Case < 4; ++Case) {
            const std::string* W = Selected[Case];
            if (W->empty()) W = &O.FormOne;
            if (W->empty()) W = &O.FormExact;
            P.Words[Case] = W->empty() ? Fail : AddChunk(*W);
        }
    }
    for (int D = 0; D < 10; ++D) {
        const std::string* Name = LastNameOf(D);
        FDigitWords[D] = Name ? AddChunk(*Name) : TChunk{};
    }

    // Every value below MemoLimit, smallest first, so that the parts of each
    // are ready before it: the same choices as AppendInteger, joined. Each
    // text is built straight into the pool after its separator.
    FMemo.assign(4 * MemoLimit, TChunk{});
    const auto Memo = [this](int Alt, bool IgnoreOneFlag, std::uint64_t V) -> TChunk& {
        return FMemo[(static_cast<std::size_t>(Alt) * 2 + (IgnoreOneFlag ? 1 : 0)) * MemoLimit + V];
    };
    // Without second forms of the names the second form spells as the first.
    const bool AnyAltName = std::any_of(FNames.begin(), FNames.end(),
                                        [](const TNumberName& N) { return !N.AltName.empty(); });
    FPool.reserve(FPool.size() + 64 * MemoLimit);
    std::size_t Off = 0;
    bool Failed = false;
    const auto Separate = [&] {
        if (FPool.size() > Off) FPool += FSeparator;
    };
    const auto Join = [&](const TChunk& C) {
        if (C.Size == FailSize) {
            Failed = true;
        } else if (C.Size > 0) {
            Separate();
            // By position, not by pointer: appending may move the pool, and
            // appending a string's own part to it is allowed.
            FPool.append(FPool, C.Offset, C.Size);
        }
    };
    const auto Same = [](const TChunk& A, const TChunk& B) {
        return A.Offset == B.Offset && A.Size == B.Size;
    };
    for (std::uint64_t V = 1; V < MemoLimit; ++V) {
        const TPreparedOrder* Best = BestOrder(V);
        // The first form without IgnoreOne, with IgnoreOne, the second form
        // without and with it; each compared with the one it most resembles.
        for (int Variant = 0; Variant < 4; ++Variant) {
            const int Alt = Variant >= 2 ? 1 : 0;
            const bool IgnoreOneFlag = Variant & 1;
            TChunk& C = Memo(Alt, IgnoreOneFlag, V);
            // The form only matters for names spelled directly, and IgnoreOne
            // only for a multiplier of one: most texts are those of another.
            if (Alt == 1 && (!AnyAltName || Best)) {
                C = Memo(0, IgnoreOneFlag, V);
                continue;
            }
            if (IgnoreOneFlag && !Best) {
                C = Memo(Alt, false, V);
                continue;
            }
            if (IgnoreOneFlag && Best->AltForm <= 1) {
                const std::uint64_t M = V / Best->Power;
                if (M != 1 && Same(Memo(Best->AltForm, true, M), Memo(Best->AltForm, false, M))) {
                    C = Memo(Alt, false, V);
                    continue;
                }
            }
            const std::size_t Start = FPool.size();
            FPool += FSeparator;
            Off = FPool.size();
            Failed = false;
            if (Best) {
                const std::uint64_t M = V / Best->Power;
                const std::uint64_t Rest = V % Best->Power;
                const bool Spoken = !(M == 1 && IgnoreOneFlag);
                const std::uint64_t Last2 = M % 100;
                TWordCase Case = wcMany;
                if (!(Last2 >= 5 && Last2 <= 20)) switch (M % 10) {
                    case 1: Case = Spoken ? wcOneSpoken : wcOneExact; break;
                    case 2:
                    case 3:
                    case 4: Case = wcFew; break;
                    default: break;
                    }
                if (Best->Words[Case].Size == FailSize) {
                    Failed = true;
                } else {
                    if (Spoken) {
                        if (Best->AltForm > 1)
                            Failed = true; // no such form: the plain way raises
                        else
                            Join(Memo(Best->AltForm, IgnoreOneFlag, M));
                    }
                    Join(Best->Words[Case]);
                    Join(Memo(0, false, Rest));
                }
            } else {
                // Greedy from the names: the largest value not above V, then the rest.
                std::size_t From = 0;
                while (From < FNamesByValue.size() && FNamesByValue[From].Value > V) ++From;
                if (From < FNamesByValue.size()) {
                    const TNumberName& N = FNames[FNamesByValue[From].Index];
                    const std::string& Word = (Alt == 1 && !N.AltName.empty()) ? N.AltName : N.Name;
                    if (Word.empty()) {
                        Failed = true;
                    } else {
                        Separate();
                        FPool += Word;
                        Join(Memo(Alt, IgnoreOneFlag, V - FNamesByValue[From].Value));
                    }
                }
            }
            const std::size_t Size = FPool.size() - Off;
            const TChunk& Plain = Variant == 3 ? Memo(1, false, V) : Memo(0, false, V);
            if (Failed) {
                FPool.resize(Start);
                C = Fail;
            } else if (Size == 0) {
                FPool.resize(Start);
                C = TChunk{};
            } else if (Variant > 0 && Plain.Size == Size &&
                       FPool.compare(Plain.Offset, Size, FPool, Off, Size) == 0) {
                FPool.resize(Start); // the same words: share them
                C = Plain;
            } else {
                C = TChunk{static_cast<std::uint32_t>(Off), static_cast<std::uint32_t>(Size)};
            }
            // Pathological tables would need a huge pool: spell them the plain way.
            if (FPool.size() > (std::size_t{1} << 24)) {
                FPool.clear();
                FMemo.clear();
                return;
            }
        }
    }

    // Without second forms the first form's words serve, from one table.
    for (TPreparedOrder& P : FOrdersByPower) P.MemoForm = AnyAltName ? P.AltForm : 0;

    // The slots, when everything the groups use fits them.
    FSlots = false;
    const std::size_t Sep = FSeparator.size();
    bool Fits = FGroupLimit > MemoLimit;
    // The second form's slots only where some name has a second form.
    FMemoSlots[1].clear();
    FMemoSlotSize[1].clear();
    for (int Form = 0; Form < (AnyAltName ? 2 : 1) && Fits; ++Form) {
        FMemoSlots[Form].assign((MemoLimit + 1) * SlotSize, '\0'); // one more: slack
        FMemoSlotSize[Form].assign(MemoLimit, 0);
        for (std::uint32_t M = 0; M < MemoLimit && Fits; ++M) {
            const TChunk& C = Memo(Form, false, M);
            if (C.Size == FailSize || C.Size + Sep > SlotSize) {
                Fits = false;
                break;
            }
            char* Slot = FMemoSlots[Form].data() + M * SlotSize;
            std::memcpy(Slot, FSeparator.data(), Sep);
            std::memcpy(Slot + Sep, FPool.data() + C.Offset, C.Size);
            FMemoSlotSize[Form][M] = static_cast<std::uint8_t>(C.Size);
        }
    }
    for (TPreparedOrder& P : FOrdersByPower)
        for (int Case : {wcMany, wcOneSpoken, wcFew}) {
            const TChunk& C = P.Words[Case];
            if (C.Size == FailSize || C.Size + Sep > SlotSize) {
                Fits = false;
                continue;
            }
            std::memcpy(P.WordSlot[Case], FSeparator.data(), Sep);
            std::memcpy(P.WordSlot[Case] + Sep, FPool.data() + C.Offset, C.Size);
            P.WordSize[Case] = static_cast<std::uint8_t>(C.Size);
        }
    FSlots = Fits;
    if (!FSlots)
        for (int Form = 0; Form < 2; ++Form) {
            FMemoSlots[Form].clear();
            FMemoSlotSize[Form].clear();
        }
    FPool.append(TBuilder::Copy, '\0'); // slack for the fixed-size copies
    FFast = true;
}

bool TNumberToText::FastGreedy(TBuilder& B, int Alt, std::uint64_t V) const {
    std::size_t From = 0;
    while (V > 0) {
        while (From < FNamesByValue.size() && FNamesByValue[From].Value > V) ++From;
        if (From == FNamesByValue.size()) return true; // the rest goes unspoken
        const TNumberName& N = FNames[FNamesByValue[From].Index];
        V -= FNamesByValue[From].Value;
        const std::string* Word = nullptr;
        if (Alt == 0)
            Word = &N.Name;
        else if (Alt == 1)
            Word = N.AltName.empty() ? &N.Name : &N.AltName;
        if (!Word || Word->empty()) return false;
        B.PutWord(*Word, FSeparator);
    }
    return true;
}

bool TNumberToText::FastInteger(TBuilder& B, int Alt, bool IgnoreOneFlag, std::uint64_t V) const {
    for (;;) {
        if (V < MemoLimit && (Alt == 0 || Alt == 1)) {
            const TChunk& C =
                FMemo[(static_cast<std::size_t>(Alt) * 2 + (IgnoreOneFlag ? 1 : 0)) * MemoLimit +
                      V];
            if (C.Size == FailSize) return false;
            PutChunk(B, C);
            return true;
        }
        // Here V < MemoLimit only with a form the prepared words lack.
        if (V >= MemoLimit && V < FGroupLimit) return FastGroups(B, IgnoreOneFlag, V);
        const TPreparedOrder* Best = BestOrder(V);
        if (!Best) return FastGreedy(B, Alt, V);
        const std::uint64_t M = Best->Divide(V);
        const std::uint64_t Rest = V - M * Best->Power;
        const bool Spoken = !(M == 1 && IgnoreOneFlag);
        const std::uint64_t Last2 = M % 100;
        TWordCase Case = wcMany;
        if (!(Last2 >= 5 && Last2 <= 20)) switch (M % 10) {
            case 1: Case = Spoken ? wcOneSpoken : wcOneExact; break;
            case 2:
            case 3:
            case 4: Case = wcFew; break;
            default: break;
            }
        const TChunk& W = Best->Words[Case];
        if (W.Size == FailSize) return false;
        if (Spoken && !FastInteger(B, Best->AltForm, IgnoreOneFlag, M)) return false;
        PutChunk(B, W);
        // The remainder: first form, "one" spoken.
        Alt = 0;
        IgnoreOneFlag = false;
        V = Rest;
    }
}

// V of four digits or more, below FGroupLimit: each non-zero group of three
// digits is the multiplier of its order, which AppendInteger would choose, and
// what follows is the remainder (first form, "one" spoken).
bool TNumberToText::FastGroups(TBuilder& B, bool IgnoreOneFlag, std::uint64_t V) const {
    std::uint32_t Groups[7];
    int Top = 0;
    for (std::uint64_t X = V; X > 0; X /= 1000)
        Groups[Top++] = static_cast<std::uint32_t>(X % 1000);
    --Top; // the leading group, never zero

    // The leading multiplier inherits IgnoreOne.
    std::uint32_t M = Groups[Top];
    {
        const TPreparedOrder& O = FOrdersByPower[static_cast<std::size_t>(FGroupOrder[Top])];
        if (M == 1 && IgnoreOneFlag) {
            const TChunk& W = O.Words[wcOneExact]; // the one goes unspoken
            if (W.Size == FailSize) return false;
            PutChunk(B, W);
        } else {
            const TChunk& W = O.Words[SpokenCase.Case[M]];
            const TChunk& C =
                FMemo[(static_cast<std::size_t>(O.MemoForm) * 2 + (IgnoreOneFlag ? 1 : 0)) *
                          MemoLimit +
                      M];
            if (W.Size == FailSize || C.Size == FailSize) return false;
            PutChunk(B, C);
            PutChunk(B, W);
        }
    }
    // The rest: first form of the remainder, every multiplier spoken.
    for (int I = Top - 1; I >= 1; --I) {
        M = Groups[I];
        if (M == 0) continue;
        const TPreparedOrder& O = FOrdersByPower[static_cast<std::size_t>(FGroupOrder[I])];
        const TChunk& W = O.Words[SpokenCase.Case[M]];
        const TChunk& C = FMemo[static_cast<std::size_t>(O.MemoForm) * 2 * MemoLimit + M];
        if (W.Size == FailSize || C.Size == FailSize) return false;
        PutChunk(B, C);
        PutChunk(B, W);
    }
    const TChunk& C = FMemo[Groups[0]];
    if (C.Size == FailSize) return false;
    PutChunk(B, C);
    return true;
}

// V of four digits or more, below FGroupLimit, IgnoreOne off, FSlots: the
// words of FastGroups, copied from their slots. Out has room for seven groups
// of two words and one more slot.
char* TNumberToText::SlotGroups(char* Out, std::uint64_t V) const {
    std::uint32_t Groups[7];
    int Top = 0;
    for (std::uint64_t X = V; X > 0; X /= 1000)
        Groups[Top++] = static_cast<std::uint32_t>(X % 1000);
    const std::size_t Sep = FSeparator.size();
    char* P = Out;
    const auto Put = [&](const char* Slot, std::size_t Size) {
        if (Size == 0) return;
        const bool First = P == Out;
        std::memcpy(P, Slot + (First ? Sep : 0), SlotSize);
        P += Size + (First ? 0 : Sep);
    };
    for (int I = Top - 1; I >= 1; --I) {
        const std::uint32_t M = Groups[I];
        if (M == 0) continue;
        const TPreparedOrder& O = FOrdersByPower[static_cast<std::size_t>(FGroupOrder[I])];
        Put(FMemoSlots[O.MemoForm].data() + M * SlotSize, FMemoSlotSize[O.MemoForm][M]);
        const std::uint8_t Case = SpokenCase.Case[M];
        Put(O.WordSlot[Case], O.WordSize[Case]);
    }
    Put(FMemoSlots[0].data() + Groups[0] * SlotSize, FMemoSlotSize[0][Groups[0]]);
    return P;
}

bool TNumberToText::FastText(TBuilder& B) const {
    std::int64_t IntPart = 0;
    std::int64_t Zeros = 0;
    std::int64_t Fraction = 0;
    if (!WholeValue(FNumber, IntPart)) {
        // The same extended-precision steps as the plain way.
        const long double N = FNumber;
        const long double Whole = std::trunc(N);
        if (!(Whole >= -9223372036854775808.0L && Whole < 9223372036854775808.0L)) return false;
        IntPart = static_cast<std::int64_t>(Whole);
        long double F = std::fabs(N - Whole);
        while (F > 0 && 1.0L - F * 10.0L > 1e-12L) {
            F = F * 10.0L;
            ++Zeros;
        }
        Fraction = StripTrailingZeros(std::llrint(F * 1e12L));
    }
    return FastNumber(B, IntPart, Zeros, Fraction);
}

bool TNumberToText::FastNumber(TBuilder& B, std::int64_t IntPart, std::int64_t Zeros,
                               std::int64_t Fraction) const {
    if (Fraction < 0) return false;
    if (IntPart == 0) {
        PutChunk(B, FDigitWords[0]);
    } else {
        std::uint64_t Magnitude = static_cast<std::uint64_t>(IntPart);
        if (IntPart < 0) {
            B.PutWord(FMinusName, FSeparator);
            Magnitude = 0 - Magnitude;
        }
        if (!FastInteger(B, 0, FIgnoreOne, Magnitude)) return false;
    }
    if (Fraction > 0) {
        B.PutWord(FDecimalSeparator, FSeparator);
        for (std::int64_t I = 0; I < Zeros; ++I) PutChunk(B, FDigitWords[0]);
        char Digits[20];
        int Count = 0;
        while (Fraction > 0) {
            Digits[Count++] = static_cast<char>(Fraction % 10);
            Fraction /= 10;
        }
        while (Count > 0) PutChunk(B, FDigitWords[static_cast<int>(Digits[--Count])]);
    }
    return true;
}

void TNumberToText::TextInto(std::string& Out) const {
    if (FFast) {
        TBuilder B;
        if (FastText(B)) {
            B.MoveTo(Out);
            return;
        }
    }
    PlainTextInto(Out);
}

std::string TNumberToText::Text() const {
    std::string R;
    TextInto(R);
    return R;
}

void TNumberToText::AppendWholeText(std::int64_t Value, std::string& Out) const {
    if (FSlots && !FIgnoreOne && Value >= static_cast<std::int64_t>(MemoLimit) &&
        static_cast<std::uint64_t>(Value) < FGroupLimit) {
        char Buffer[15 * SlotSize];
        const char* End = SlotGroups(Buffer, static_cast<std::uint64_t>(Value));
        Out.append(Buffer, static_cast<std::size_t>(End - Buffer));
        return;
    }
    if (FFast) {
        TBuilder B;
        // Most amounts go straight to their groups.
        const bool Done = Value >= static_cast<std::int64_t>(MemoLimit) &&
                                  static_cast<std::uint64_t>(Value) < FGroupLimit
                              ? FastGroups(B, FIgnoreOne, static_cast<std::uint64_t>(Value))
                              : FastNumber(B, Value, 0, 0);
        if (Done) {
            B.AppendTo(Out);
            return;
        }
    }
    // What reading Text finds in a whole number: no fraction digits.
    std::string R;
    AppendNumber(R, Value, 0, 0);
    Out += R;
}
