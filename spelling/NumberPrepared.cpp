// TNumberToText's prepared words and fast paths: the words of the tables
// worked out ahead, once per change of the tables or the separator, so that a
// spelling mostly copies them. Every path here gives the bytes the plain
// spelling (NumberConvert.cpp) gives, and hands anything it cannot spell
// exactly (every failure among them) back to it.

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "NumberConvert.h"
#include "NumberPrepared.h"
#include "NumberQuick.h"
#include "NumberRules.h"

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

// The order word's form for a spoken multiplier below a thousand, looked up
// instead of worked out for every group.
struct TFormTable {
    std::uint8_t WordForm[1000] = {};
};
constexpr TFormTable MakeFormTable() {
    TFormTable T;
    for (std::uint64_t M = 0; M < 1000; ++M) T.WordForm[M] = OrderWordForm(M, true);
    return T;
}
constexpr TFormTable SpokenForm = MakeFormTable();

// The same for the groups of an amount copied from slots, where a zero group
// takes the exact form, which no spoken multiplier takes and whose slot is
// empty: a zero group's word is no word, without a decision.
constexpr TFormTable MakeGroupWordForm() {
    TFormTable T = MakeFormTable();
    T.WordForm[0] = ofOneExact;
    return T;
}
constexpr TFormTable GroupWordForm = MakeGroupWordForm();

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
    TPrepared& Prepared = FPrepared.Get();
    if (Prepared.FOrdersByDigits) {
        const int I = Prepared.FBestByDigits[DecimalDigits(V)];
        return I < 0 ? nullptr : &Prepared.FOrdersByPower[static_cast<std::size_t>(I)];
    }
    for (const TPreparedOrder& O : Prepared.FOrdersByPower)
        if (O.Power <= V) return &O;
    return nullptr;
}

TNumberToText::TChunk TNumberToText::AddChunk(const std::string& Text) const {
    TPrepared& Prepared = FPrepared.Get();
    if (Text.empty()) return {};
    Prepared.FPool += FSeparator;
    const TChunk C{static_cast<std::uint32_t>(Prepared.FPool.size()),
                   static_cast<std::uint32_t>(Text.size())};
    Prepared.FPool += Text;
    return C;
}

// Called for every word; always inlined, the call would cost as much as the copy.
[[gnu::always_inline]] inline void TNumberToText::PutChunk(TBuilder& B, const TPrepared& Prepared,
                                                           const TChunk& C) const {
    if (C.Size == 0) return;
    const char* Text = Prepared.FPool.data() + C.Offset;
    if (B.Empty())
        B.PutPooled(Text, C.Size);
    else
        B.PutPooled(Text - FSeparator.size(), C.Size + FSeparator.size());
}

// ---- Preparing the words ------------------------------------------------------
//
// Made again whenever the tables or the separator change, in stages: how a
// value finds its order, whether amounts go group by group, each order's
// division and words, the words of every value below MemoLimit, and the
// fixed slots. Any stage that finds the tables beyond it leaves FFast off,
// and every spelling goes the plain way.

void TNumberToText::PrepareWords() const {
    TPrepared& Prepared = FPrepared.Get();
    PrepareSignSlots(); // they carry the separator
    Prepared.FFast = false;
    Prepared.FSlots = false;
    Prepared.FPool.clear();
    Prepared.FMemo.clear();
    for (int Form = 0; Form < 2; ++Form) Prepared.FMemoSlots[Form].clear();
    // Tables that fail every spelling go the plain way, which raises.
    if (FPlainSpelling || !Prepared.FTableError.empty()) return;

    // Without second forms of the names the second form spells as the first.
    const bool AnyAltName = std::any_of(FNames.begin(), FNames.end(),
                                        [](const TNumberName& N) { return !N.AltName.empty(); });
    PrepareOrderLookup();
    PrepareGroups();
    PrepareOrderWords(AnyAltName);
    if (!PrepareValues(AnyAltName)) {
        // Pathological tables would need a huge pool: spell them the plain way.
        Prepared.FPool.clear();
        Prepared.FMemo.clear();
        return;
    }
    PrepareSlots(AnyAltName);
    Prepared.FPool.append(TBuilder::Copy, '\0'); // slack for the fixed-size copies
    Prepared.FFast = true;
}

// Stage 1: the order of a value. With powers of ten only, it follows from the
// count of digits: FBestByDigits[D] is the order of every value of D digits.
void TNumberToText::PrepareOrderLookup() const {
    TPrepared& Prepared = FPrepared.Get();
    for (TPreparedOrder& P : Prepared.FOrdersByPower) P.AltForm = FOrders[P.Index].AltForm;
    Prepared.FOrdersByDigits =
        std::all_of(Prepared.FOrdersByPower.begin(), Prepared.FOrdersByPower.end(),
                    [](const TPreparedOrder& O) {
                        return std::find(std::begin(PowersOfTen), std::end(PowersOfTen), O.Power) !=
                               std::end(PowersOfTen);
                    });
    for (int Digits = 0; Digits <= 20; ++Digits) {
        Prepared.FBestByDigits[Digits] = -1;
        if (Digits == 0) continue;
        const std::uint64_t Least = PowersOfTen[Digits - 1];
        for (std::size_t I = 0; I < Prepared.FOrdersByPower.size(); ++I)
            if (Prepared.FOrdersByPower[I].Power <= Least) {
                Prepared.FBestByDigits[Digits] = static_cast<std::int8_t>(I);
                break;
            }
    }
}

// Stage 2: group by group. Group I (digits 3I+1 to 3I+3) needs its own order
// of exactly 10^(3I), chosen for all three digit counts, with a form the
// prepared words have; FGroupLimit is where the first group without one starts.
void TNumberToText::PrepareGroups() const {
    TPrepared& Prepared = FPrepared.Get();
    Prepared.FGroupLimit = MemoLimit;
    for (int I = 1; I <= 6 && Prepared.FOrdersByDigits; ++I) {
        const int Order = Prepared.FBestByDigits[3 * I + 1];
        bool Fits = Order >= 0 && Prepared.FOrdersByPower[static_cast<std::size_t>(Order)].Power ==
                                      PowersOfTen[3 * I];
        for (int D = 3 * I + 2; D <= std::min(3 * I + 3, 20); ++D)
            Fits = Fits && Prepared.FBestByDigits[D] == Order;
        if (!Fits || Prepared.FOrdersByPower[static_cast<std::size_t>(Order)].AltForm > 1) break;
        Prepared.FGroupOrder[I] = static_cast<std::int8_t>(Order);
        Prepared.FGroupLimit = I == 6 ? ~std::uint64_t{0} : PowersOfTen[3 * I + 3];
    }
    Prepared.FFiveGroups = Prepared.FGroupLimit >= PowersOfTen[15];
}

// Stage 3: each order's division by its power and its word in each form, and
// the digits' words for fractions.
void TNumberToText::PrepareOrderWords(bool AnyAltName) const {
    TPrepared& Prepared = FPrepared.Get();
    for (TPreparedOrder& P : Prepared.FOrdersByPower) {
        // Division by D >= 2 with a 65-bit multiplier (Granlund and Montgomery).
        const int L = 64 - std::countl_zero(P.Power - 1); // ceil(log2 D)
        P.Magic = static_cast<std::uint64_t>(
                      ((static_cast<unsigned __int128>((std::uint64_t{1} << L) - P.Power)) << 64) /
                      P.Power) +
                  1;
        P.Shift = static_cast<std::uint32_t>(L - 1);
        const TNumberOrder& O = FOrders[P.Index];
        for (TOrderForm WordForm : {ofMany, ofOneSpoken, ofOneExact, ofFew}) {
            const std::string* W = OrderWord(O, WordForm);
            P.Words[WordForm] = W ? AddChunk(*W) : TChunk{0, FailSize};
        }
        // Without second forms the first form's words serve, from one table.
        P.MemoForm = AnyAltName ? P.AltForm : 0;
    }
    for (int D = 0; D < 10; ++D) {
        const std::string* Name = LastNameOf(D);
        Prepared.FDigitWords[D] = Name ? AddChunk(*Name) : TChunk{};
    }
}

// Stage 4: the words of every value below MemoLimit in each form and IgnoreOne
// setting, smallest value first, so that the parts of each are ready before
// it. Most variants need no text of their own: the form only matters for
// names spelled directly, and IgnoreOne only for a multiplier of one. False
// when the pool grows beyond reason.
bool TNumberToText::PrepareValues(bool AnyAltName) const {
    TPrepared& Prepared = FPrepared.Get();
    Prepared.FMemo.assign(4 * MemoLimit, TChunk{});
    Prepared.FPool.reserve(Prepared.FPool.size() + 64 * MemoLimit);
    // Whether IgnoreOne leaves the words of V as they are: with no order, or
    // with a multiplier other than one whose own words it leaves alone.
    const auto IgnoreOneKeeps = [&Prepared](std::uint64_t V, const TPreparedOrder* Best) {
        if (!Best) return true;
        if (Best->AltForm > 1) return false;
        const std::uint64_t M = V / Best->Power;
        const TChunk& With = Prepared.FMemo[MemoIndex(Best->AltForm, true, M)];
        const TChunk& Without = Prepared.FMemo[MemoIndex(Best->AltForm, false, M)];
        return M != 1 && With.Offset == Without.Offset && With.Size == Without.Size;
    };
    for (std::uint64_t V = 1; V < MemoLimit; ++V) {
        const TPreparedOrder* Best = BestOrder(V);
        // The first form without IgnoreOne, with IgnoreOne, the second form
        // without and with it.
        for (int Variant = 0; Variant < 4; ++Variant) {
            const int Alt = Variant >= 2 ? 1 : 0;
            const bool IgnoreOneFlag = Variant & 1;
            TChunk& C = Prepared.FMemo[MemoIndex(Alt, IgnoreOneFlag, V)];
            if (Alt == 1 && (!AnyAltName || Best))
                C = Prepared.FMemo[MemoIndex(0, IgnoreOneFlag, V)];
            else if (IgnoreOneFlag && IgnoreOneKeeps(V, Best))
                C = Prepared.FMemo[MemoIndex(Alt, false, V)];
            else
                C = PrepareValue(Alt, IgnoreOneFlag, V, Best);
            if (Prepared.FPool.size() > (std::size_t{1} << 24)) return false;
        }
    }
    return true;
}

// The words of V < MemoLimit in one form and IgnoreOne setting, built straight
// into the pool after a separator from the words of smaller values: the same
// choices as AppendInteger. A text equal to that of the variant it most
// resembles shares its words.
TNumberToText::TChunk TNumberToText::PrepareValue(int Alt, bool IgnoreOneFlag, std::uint64_t V,
                                                  const TPreparedOrder* Best) const {
    TPrepared& Prepared = FPrepared.Get();
    const std::size_t Start = Prepared.FPool.size();
    Prepared.FPool += FSeparator;
    const std::size_t Off = Prepared.FPool.size();
    bool Failed = false;
    const auto PutWord = [&](const std::string& Word) {
        if (Prepared.FPool.size() > Off) Prepared.FPool += FSeparator;
        Prepared.FPool += Word;
    };
    const auto Join = [&](const TChunk& C) {
        if (C.Size == FailSize) {
            Failed = true;
        } else if (C.Size > 0) {
            if (Prepared.FPool.size() > Off) Prepared.FPool += FSeparator;
            // By position, not by pointer: appending may move the pool, and
            // appending a string's own part to it is allowed.
            Prepared.FPool.append(Prepared.FPool, C.Offset, C.Size);
        }
    };
    if (!Best) {
        Failed = !WalkNames(Alt, V, PutWord);
    } else {
        const std::uint64_t M = V / Best->Power;
        const std::uint64_t Rest = V % Best->Power;
        const bool Spoken = !(M == 1 && IgnoreOneFlag);
        if (Spoken) {
            if (Best->AltForm > 1)
                Failed = true; // no such form: the plain way raises
            else
                Join(Prepared.FMemo[MemoIndex(Best->AltForm, IgnoreOneFlag, M)]);
        }
        Join(Best->Words[OrderWordForm(M, Spoken)]);
        Join(Prepared.FMemo[MemoIndex(0, false, Rest)]);
    }

    const std::size_t Size = Prepared.FPool.size() - Off;
    if (Failed) {
        Prepared.FPool.resize(Start);
        return TChunk{0, FailSize};
    }
    if (Size == 0) {
        Prepared.FPool.resize(Start);
        return TChunk{};
    }
    if (Alt != 0 || IgnoreOneFlag) {
        const TChunk& Like = Prepared.FMemo[MemoIndex(IgnoreOneFlag ? Alt : 0, false, V)];
        if (Like.Size == Size &&
            Prepared.FPool.compare(Like.Offset, Size, Prepared.FPool, Off, Size) == 0) {
            Prepared.FPool.resize(Start); // the same words: share them
            return Like;
        }
    }
    return TChunk{static_cast<std::uint32_t>(Off), static_cast<std::uint32_t>(Size)};
}

// Stage 5: the slots, when every word a group uses without IgnoreOne fits one
// with the separator in front. The second form's slots only where some name
// has a second form.
void TNumberToText::PrepareSlots(bool AnyAltName) const {
    TPrepared& Prepared = FPrepared.Get();
    const auto Fill = [this, &Prepared](char* Slot, const TChunk& C) {
        return C.Size != FailSize && FillSlot(Slot, Prepared.FPool.data() + C.Offset, C.Size);
    };
    bool Fits = Prepared.FGroupLimit > MemoLimit;
    for (int Form = 0; Form < (AnyAltName ? 2 : 1) && Fits; ++Form) {
        Prepared.FMemoSlots[Form].assign(MemoLimit * SlotSize, '\0');
        for (std::uint32_t M = 0; M < MemoLimit && Fits; ++M)
            Fits = Fill(Prepared.FMemoSlots[Form].data() + M * SlotSize,
                        Prepared.FMemo[MemoIndex(Form, false, M)]);
    }
    for (TPreparedOrder& P : Prepared.FOrdersByPower)
        for (TOrderForm WordForm : {ofMany, ofOneSpoken, ofFew})
            Fits = Fill(P.WordSlot[WordForm], P.Words[WordForm]) && Fits;
    for (int D = 0; D < 10; ++D)
        Fits = Fill(Prepared.FDigitSlot[D], Prepared.FDigitWords[D]) && Fits;
    // The orders of groups 1 to 4 once more, for an amount's groups.
    for (int I = 1; I <= 4 && Prepared.FFiveGroups; ++I) {
        const TPreparedOrder& O =
            Prepared.FOrdersByPower[static_cast<std::size_t>(Prepared.FGroupOrder[I])];
        Prepared.FGroupSlots[I].MemoForm = O.MemoForm;
        std::memcpy(Prepared.FGroupSlots[I].WordSlot, O.WordSlot, sizeof O.WordSlot);
    }
    Prepared.FSlots = Fits;
    if (!Prepared.FSlots)
        for (int Form = 0; Form < 2; ++Form) Prepared.FMemoSlots[Form].clear();
}

// The slots of the minus and decimal separator words, which can change
// without a new preparation of the tables' words.
void TNumberToText::PrepareSignSlots() const {
    TPrepared& Prepared = FPrepared.Get();
    Prepared.FSignSlots = FillSlot(Prepared.FMinusSlot, FMinusName.data(), FMinusName.size());
    Prepared.FSignSlots =
        FillSlot(Prepared.FPointSlot, FDecimalSeparator.data(), FDecimalSeparator.size()) &&
        Prepared.FSignSlots;
}

// A word of Size bytes and the separator in Slot; false (and Slot empty)
// when the two with the length byte do not fit.
bool TNumberToText::FillSlot(char* Slot, const char* Word, std::size_t Size) const {
    std::memset(Slot, 0, SlotSize);
    const std::size_t Sep = FSeparator.size();
    if (Size + Sep > SlotSize - 1) return false;
    if (Size == 0) return true;
    std::memcpy(Slot, Word, Size);
    std::memcpy(Slot + Size, FSeparator.data(), Sep);
    Slot[SlotSize - 1] = static_cast<char>(Size + Sep);
    return true;
}

// ---- The fast paths --------------------------------------------------------------

bool TNumberToText::FastGreedy(TBuilder& B, int Alt, std::uint64_t V) const {
    return WalkNames(Alt, V, [&](const std::string& Word) { B.PutWord(Word, FSeparator); });
}

bool TNumberToText::FastInteger(TBuilder& B, int Alt, bool IgnoreOneFlag, std::uint64_t V) const {
    TPrepared& Prepared = FPrepared.Get();
    for (;;) {
        if (V < MemoLimit && (Alt == 0 || Alt == 1)) {
            const TChunk& C = Prepared.FMemo[MemoIndex(Alt, IgnoreOneFlag, V)];
            if (C.Size == FailSize) return false;
            PutChunk(B, Prepared, C);
            return true;
        }
        // Here V < MemoLimit only with a form the prepared words lack.
        if (V >= MemoLimit && V < Prepared.FGroupLimit) return FastGroups(B, IgnoreOneFlag, V);
        const TPreparedOrder* Best = BestOrder(V);
        if (!Best) return FastGreedy(B, Alt, V);
        const std::uint64_t M = Best->Divide(V);
        const std::uint64_t Rest = V - M * Best->Power;
        const bool Spoken = !(M == 1 && IgnoreOneFlag);
        const TChunk& W = Best->Words[OrderWordForm(M, Spoken)];
        if (W.Size == FailSize) return false;
        if (Spoken && !FastInteger(B, Best->AltForm, IgnoreOneFlag, M)) return false;
        PutChunk(B, Prepared, W);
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
    TPrepared& Prepared = FPrepared.Get();
    std::uint32_t Groups[7];
    int Top = 0;
    for (std::uint64_t X = V; X > 0; X /= 1000)
        Groups[Top++] = static_cast<std::uint32_t>(X % 1000);
    --Top; // the leading group, never zero

    // The leading multiplier inherits IgnoreOne.
    std::uint32_t M = Groups[Top];
    {
        const TPreparedOrder& O =
            Prepared.FOrdersByPower[static_cast<std::size_t>(Prepared.FGroupOrder[Top])];
        if (M == 1 && IgnoreOneFlag) {
            const TChunk& W = O.Words[ofOneExact]; // the one goes unspoken
            if (W.Size == FailSize) return false;
            PutChunk(B, Prepared, W);
        } else {
            const TChunk& W = O.Words[SpokenForm.WordForm[M]];
            const TChunk& C = Prepared.FMemo[MemoIndex(O.MemoForm, IgnoreOneFlag, M)];
            if (W.Size == FailSize || C.Size == FailSize) return false;
            PutChunk(B, Prepared, C);
            PutChunk(B, Prepared, W);
        }
    }
    // The rest: first form of the remainder, every multiplier spoken.
    for (int I = Top - 1; I >= 1; --I) {
        M = Groups[I];
        if (M == 0) continue;
        const TPreparedOrder& O =
            Prepared.FOrdersByPower[static_cast<std::size_t>(Prepared.FGroupOrder[I])];
        const TChunk& W = O.Words[SpokenForm.WordForm[M]];
        const TChunk& C = Prepared.FMemo[MemoIndex(O.MemoForm, false, M)];
        if (W.Size == FailSize || C.Size == FailSize) return false;
        PutChunk(B, Prepared, C);
        PutChunk(B, Prepared, W);
    }
    const TChunk& C = Prepared.FMemo[Groups[0]];
    if (C.Size == FailSize) return false;
    PutChunk(B, Prepared, C);
    return true;
}

// V of four digits or more, below FGroupLimit, IgnoreOne off, FSlots: the
// words of FastGroups, copied from their slots to Out, each followed by the
// separator. Out has room for seven groups of two words and one more slot.
char* TNumberToText::SlotGroups(char* Out, std::uint64_t V) const {
    TPrepared& Prepared = FPrepared.Get();
    std::uint32_t Groups[7];
    int Top = 0;
    for (std::uint64_t X = V; X > 0; X /= 1000)
        Groups[Top++] = static_cast<std::uint32_t>(X % 1000);
    char* P = Out;
    const auto Put = [&](const char* Slot) {
        std::memcpy(P, Slot, SlotSize);
        P += SlotLength(Slot);
    };
    for (int I = Top - 1; I >= 1; --I) {
        const std::uint32_t M = Groups[I];
        if (M == 0) continue;
        const TPreparedOrder& O =
            Prepared.FOrdersByPower[static_cast<std::size_t>(Prepared.FGroupOrder[I])];
        Put(Prepared.FMemoSlots[O.MemoForm].data() + M * SlotSize);
        Put(O.WordSlot[SpokenForm.WordForm[M]]);
    }
    Put(Prepared.FMemoSlots[0].data() + Groups[0] * SlotSize);
    return P;
}

// Words from the slots end in a separator, which goes.
char* TNumberToText::LastSeparatorDropped(char* Start, char* End) const {
    return End - (End != Start ? FSeparator.size() : 0);
}

bool TNumberToText::FastText(TBuilder& B) const {
    std::int64_t IntPart = 0;
    std::int64_t Zeros = 0;
    std::int64_t Fraction = 0;
    // A whole number has no fraction to find; anything else takes the same
    // extended-precision steps as the plain way, which raises where they fail.
    const long double N = Number();
    if (!WholeValue(N, IntPart) && !SplitNumber(N, IntPart, Zeros, Fraction)) return false;
    return FastNumber(B, IntPart, Zeros, Fraction);
}

bool TNumberToText::FastNumber(TBuilder& B, std::int64_t IntPart, std::int64_t Zeros,
                               std::int64_t Fraction) const {
    TPrepared& Prepared = FPrepared.Get();
    if (Fraction < 0) return false;
    if (IntPart == 0) {
        PutChunk(B, Prepared, Prepared.FDigitWords[0]);
    } else {
        std::uint64_t Magnitude = static_cast<std::uint64_t>(IntPart);
        if (IntPart < 0) {
            B.PutWord(FMinusName, FSeparator);
            Magnitude = 0 - Magnitude;
        }
        if (!FastInteger(B, 0, FIgnoreOne, Magnitude)) return false;
    }
    FastFraction(B, Zeros, Fraction);
    return true;
}

void TNumberToText::FastFraction(TBuilder& B, std::int64_t Zeros, std::int64_t Fraction) const {
    TPrepared& Prepared = FPrepared.Get();
    if (Fraction <= 0) return;
    B.PutWord(FDecimalSeparator, FSeparator);
    for (std::int64_t I = 0; I < Zeros; ++I) PutChunk(B, Prepared, Prepared.FDigitWords[0]);
    char Digits[20];
    int Count = FractionDigits(Fraction, Digits);
    while (Count > 0)
        PutChunk(B, Prepared, Prepared.FDigitWords[static_cast<int>(Digits[--Count])]);
}

// The words of AppendCurrency from the prepared words.
bool TNumberToText::FastCurrency(TBuilder& B, std::int64_t Count) const {
    TPrepared& Prepared = FPrepared.Get();
    const TCurrencyParts P = SplitCurrency(Count);
    if (P.Negative) B.PutWord(FMinusName, FSeparator);
    if (P.Whole == 0)
        PutChunk(B, Prepared, Prepared.FDigitWords[0]);
    else if (!(P.Whole >= MemoLimit && P.Whole < Prepared.FGroupLimit
                   ? FastGroups(B, FIgnoreOne, P.Whole)
                   : FastInteger(B, 0, FIgnoreOne, P.Whole)))
        return false;
    FastFraction(B, P.Zeros, P.Fraction);
    return true;
}

std::string TNumberToText::Text() const {
    TPrepared& Prepared = FPrepared.Get();
    Ready();
    std::string R;
    if (Prepared.FFast) {
        TBuilder B;
        if (FastText(B)) {
            B.MoveTo(R);
            return R;
        }
    }
    PlainTextInto(R);
    return R;
}

void TNumberToText::AppendWholeText(std::int64_t Value, std::string& Out) const {
    TPrepared& Prepared = FPrepared.Get();
    Ready();
    if (Prepared.FSlots && !FIgnoreOne && Value >= static_cast<std::int64_t>(MemoLimit) &&
        static_cast<std::uint64_t>(Value) < Prepared.FGroupLimit) {
        char Buffer[15 * SlotSize];
        const char* End =
            LastSeparatorDropped(Buffer, SlotGroups(Buffer, static_cast<std::uint64_t>(Value)));
        Out.append(Buffer, static_cast<std::size_t>(End - Buffer));
        return;
    }
    // Values below a thousand, zero and negative ones from the slots too.
    const bool Negative = Value < 0;
    const std::uint64_t Magnitude =
        Negative ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    if (Prepared.FSlots && Prepared.FSignSlots && !FIgnoreOne && Magnitude < Prepared.FGroupLimit) {
        char Buffer[28 * SlotSize];
        const char* End = SlotCurrency(Buffer, Negative, Magnitude, 0);
        Out.append(Buffer, static_cast<std::size_t>(End - Buffer));
        return;
    }
    if (Prepared.FFast) {
        TBuilder B;
        // Most amounts go straight to their groups.
        const bool Done = Value >= static_cast<std::int64_t>(MemoLimit) &&
                                  static_cast<std::uint64_t>(Value) < Prepared.FGroupLimit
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

// The words of AppendCurrency copied from their slots to Out, for FSlots,
// IgnoreOne off and Whole below FGroupLimit; the minus and separator words at
// most SlotSize bytes each. Out has room for 28 slots.
// Every word a slot copies is followed by the separator; the last one goes
// at the end. A word's slot is copied whole, and the end moves past the word
// and its separator, or not at all where there is no word (a zero group) or
// it is not said (Say false: by a mask, not a branch), so that most of the
// words cost no decision.
namespace {
struct TSlotWriter {
    char* P;
    void Put(const char* Slot, bool Say = true) {
        std::memcpy(P, Slot, 32);
        P += static_cast<unsigned char>(Slot[31]) & (0 - static_cast<std::size_t>(Say));
    }
    // The decimal word and the four places of Places (ten-thousandths),
    // said up to the last that is not zero; nothing for none.
    void PutPlaces(const char* Point, const char (*DigitSlot)[32], std::uint32_t Places) {
        if (Places == 0) return;
        Put(Point);
        const std::uint32_t Digit[4] = {Places / 1000, Places / 100 % 10, Places / 10 % 10,
                                        Places % 10};
        const std::uint32_t Said =
            1 + (Places % 1000 != 0) + (Places % 100 != 0) + (Places % 10 != 0);
        for (std::uint32_t I = 0; I < 4; ++I) Put(DigitSlot[Digit[I]], I < Said);
    }
};
} // namespace

char* TNumberToText::SlotCurrency(char* Out, bool Negative, std::uint64_t Whole,
                                  std::uint32_t Places) const {
    TPrepared& Prepared = FPrepared.Get();
    static_assert(SlotSize == 32, "TSlotWriter's slots");
    TSlotWriter W{Out};
    W.Put(Prepared.FMinusSlot, Negative);
    if (Whole == 0)
        W.Put(Prepared.FDigitSlot[0]);
    else if (Whole < MemoLimit)
        W.Put(Prepared.FMemoSlots[0].data() + Whole * SlotSize);
    else
        W.P = SlotGroups(W.P, Whole);
    W.PutPlaces(Prepared.FPointSlot, Prepared.FDigitSlot, Places);
    return LastSeparatorDropped(Out, W.P);
}

// With FFiveGroups: every one of the five groups, the units last, those left
// of the leading one zero (their words empty), what SlotGroups puts without
// its loops, for a caller that writes many amounts one after the other
// (vesker-spell). Its empty words' copies lie over each other, which makes a
// read of the words right after them wait: SlotCurrency's loops are for the
// words that are read back at once.
char* TNumberToText::SlotAmount(char* Out, const TAmountParts& A) const {
    TPrepared& Prepared = FPrepared.Get();
    TSlotWriter W{Out};
    W.Put(Prepared.FMinusSlot, A.Negative);
    if ((A.Group[0] | A.Group[1] | A.Group[2] | A.Group[3] | A.Group[4]) == 0) {
        W.Put(Prepared.FDigitSlot[0]);
    } else {
        const char* const Memo[2] = {Prepared.FMemoSlots[0].data(), Prepared.FMemoSlots[1].data()};
        for (int I = 4; I >= 1; --I) {
            const std::uint32_t M = A.Group[I];
            const TPrepared::TGroupSlots& G = Prepared.FGroupSlots[I];
            W.Put(Memo[G.MemoForm] + M * SlotSize);
            W.Put(G.WordSlot[GroupWordForm.WordForm[M]]);
        }
        W.Put(Memo[0] + A.Group[0] * SlotSize);
    }
    W.PutPlaces(Prepared.FPointSlot, Prepared.FDigitSlot, A.Places);
    return LastSeparatorDropped(Out, W.P);
}

TAmountParts AmountParts(std::int64_t Count) {
    TAmountParts A;
    A.Negative = Count < 0;
    std::uint64_t Magnitude =
        A.Negative ? 0 - static_cast<std::uint64_t>(Count) : static_cast<std::uint64_t>(Count);
    A.Places = static_cast<std::uint32_t>(Magnitude % 10000);
    Magnitude /= 10000;
    for (std::uint32_t& G : A.Group) {
        G = static_cast<std::uint32_t>(Magnitude % 1000);
        Magnitude /= 1000;
    }
    return A;
}

char* AmountWordsTo(const TNumberToText& Component, const TAmountParts& A, char* Out) {
    Component.Ready();
    static_assert(AmountWordsRoom == 28 * SlotSize, "SlotCurrency's room");
    const TNumberToText::TPrepared& Prepared = Component.FPrepared.Get();
    // The same choice as AppendCurrencyText's and AppendWholeText's slots.
    if (!Prepared.FSlots || !Prepared.FSignSlots || Component.FIgnoreOne) return nullptr;
    if (Prepared.FFiveGroups) return Component.SlotAmount(Out, A);
    std::uint64_t Whole = 0;
    for (int I = 4; I >= 0; --I) Whole = Whole * 1000 + A.Group[I];
    if (Whole >= Prepared.FGroupLimit) return nullptr;
    return Component.SlotCurrency(Out, A.Negative, Whole, A.Places);
}

void TNumberToText::AppendCurrencyText(std::int64_t Count, std::string& Out) const {
    TPrepared& Prepared = FPrepared.Get();
    Ready();
    // A whole amount is spelled as a whole number is, by the fastest way.
    if (Count % 10000 == 0) {
        AppendWholeText(Count / 10000, Out);
        return;
    }
    const TCurrencyParts P = SplitCurrency(Count);
    // Most amounts with a fraction or a minus: every word from its slot.
    if (Prepared.FSlots && Prepared.FSignSlots && !FIgnoreOne && P.Whole < Prepared.FGroupLimit) {
        char Buffer[28 * SlotSize];
        const char* End = SlotCurrency(Buffer, P.Negative, P.Whole, P.Places);
        Out.append(Buffer, static_cast<std::size_t>(End - Buffer));
        return;
    }
    if (Prepared.FFast) {
        TBuilder B;
        if (FastCurrency(B, Count)) {
            B.AppendTo(Out);
            return;
        }
    }
    std::string R;
    AppendCurrency(R, Count);
    Out += R;
}
