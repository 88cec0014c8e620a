// TNumberToText on any number (any 80-bit pattern: NaN, infinities and the
// encodings no arithmetic makes included), any Separator and IgnoreOne, with
// the built-in tables or with custom tables under nlCustom.
//
// Reading Text gives words or one of the documented failures, and nothing
// else, each failure only where its cause is present:
//   "Invalid floating point operation": the whole part does not fit 64 bits,
//     or an order's power (10 to its exponent) does not;
//   "Division by zero": an order's power rounds to 0 (a negative exponent);
//   "NumberToText() Name of the order N is not set.": an order of exponent N
//     has neither FormOne nor FormExact;
//   "Assertion failure (NumberConvert, line 285)": a name with an empty word,
//     or an order whose AltForm is neither 0 nor 1.
// A number whose whole part is zero never fails. Text is SpellNumber of the
// whole part, the leading fraction zeros and the fraction digits as the
// rules compute them from the number; reading it changes nothing. The
// words are the tables' words joined by Separator; with a built-in table and
// single spaces they read back to the whole part, with the minus word
// exactly for a negative one, and the decimal word exactly when the number
// has a fraction, followed by digits.
//
// Input: two bytes of settings, the number, then the texts and tables asked for.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "FuzzCommon.h"
#include "NumberConvert.h"

namespace {

// ---- The built-in tables, as the component documents them --------------------

TWordTable BuiltInTable(TNumberLanguage Language) {
    TWordTable T;
    if (Language == nlEnglishUS || Language == nlEnglishBritish) {
        const bool British = Language == nlEnglishBritish;
        T.Names = EnglishNameValues();
        T.Orders = {{"Hundred", 100},
                    {"Thousand", 1000},
                    {"Million", 1000000},
                    {British ? "Milliard" : "Billion", 1000000000},
                    {British ? "Billion" : "Trillion", 1000000000000},
                    {British ? "Billiard" : "Quadrillion", 1000000000000000}};
        return T;
    }
    if (Language == nlSerbianLatin || Language == nlSerbianCyrillic) {
        // Serbian in UTF-8: the standard words, četiristo and šeststo among them.
        const bool Cyrillic = Language == nlSerbianCyrillic;
        const char* const Latin[][2] = {{"nula", "нула"},
                                        {"jedan", "један"},
                                        {"jedna", "једна"},
                                        {"dva", "два"},
                                        {"dve", "две"},
                                        {"tri", "три"},
                                        {"četiri", "четири"},
                                        {"pet", "пет"},
                                        {"šest", "шест"},
                                        {"sedam", "седам"},
                                        {"osam", "осам"},
                                        {"devet", "девет"},
                                        {"deset", "десет"},
                                        {"jedanaest", "једанаест"},
                                        {"dvanaest", "дванаест"},
                                        {"trinaest", "тринаест"},
                                        {"četrnaest", "четрнаест"},
                                        {"petnaest", "петнаест"},
                                        {"šesnaest", "шеснаест"},
                                        {"sedamnaest", "седамнаест"},
                                        {"osamnaest", "осамнаест"},
                                        {"devetnaest", "деветнаест"},
                                        {"dvadeset", "двадесет"},
                                        {"trideset", "тридесет"},
                                        {"četrdeset", "четрдесет"},
                                        {"pedeset", "педесет"},
                                        {"šezdeset", "шездесет"},
                                        {"sedamdeset", "седамдесет"},
                                        {"osamdeset", "осамдесет"},
                                        {"devedeset", "деведесет"},
                                        {"sto", "сто"},
                                        {"dvesto", "двесто"},
                                        {"dvesta", "двеста"},
                                        {"tristo", "тристо"},
                                        {"trista", "триста"},
                                        {"četiristo", "четиристо"},
                                        {"petsto", "петсто"},
                                        {"šeststo", "шестсто"},
                                        {"sedamsto", "седамсто"},
                                        {"osamsto", "осамсто"},
                                        {"devetsto", "деветсто"}};
        const std::uint64_t Values[] = {0,   1,   1,   2,   2,   3,   4,   5,  6,   7,   8,
                                        9,   10,  11,  12,  13,  14,  15,  16, 17,  18,  19,
                                        20,  30,  40,  50,  60,  70,  80,  90, 100, 200, 200,
                                        300, 300, 400, 500, 600, 700, 800, 900};
        static_assert(std::size(Latin) == std::size(Values));
        for (std::size_t I = 0; I < std::size(Values); ++I)
            T.Names.push_back({Latin[I][Cyrillic ? 1 : 0], Values[I]});
        const char* const Orders[][2] = {
            {"hiljadu", "хиљаду"},      {"hiljada", "хиљада"},      {"hiljade", "хиљаде"},
            {"milion", "милион"},       {"miliona", "милиона"},     {"milijardu", "милијарду"},
            {"milijarda", "милијарда"}, {"milijarde", "милијарде"}, {"milijardi", "милијарди"},
            {"bilion", "билион"},       {"biliona", "билиона"},     {"bilijardu", "билијарду"},
            {"bilijarda", "билијарда"}, {"bilijarde", "билијарде"}, {"bilijardi", "билијарди"},
            {"trilion", "трилион"},     {"triliona", "трилиона"}};
        const std::uint64_t Powers[] = {1000,
                                        1000,
                                        1000,
                                        1000000,
                                        1000000,
                                        1000000000,
                                        1000000000,
                                        1000000000,
                                        1000000000,
                                        1000000000000,
                                        1000000000000,
                                        1000000000000000,
                                        1000000000000000,
                                        1000000000000000,
                                        1000000000000000,
                                        1000000000000000000,
                                        1000000000000000000};
        static_assert(std::size(Orders) == std::size(Powers));
        for (std::size_t I = 0; I < std::size(Powers); ++I)
            T.Orders.push_back({Orders[I][Cyrillic ? 1 : 0], Powers[I]});
        return T;
    }
    const bool Font = Language == nlSerbianFont;
    // Fifteen is "petnaest" in both tables.
    T.Names = {{"nula", 0},
               {"jedan", 1},
               {"jedna", 1},
               {"dva", 2},
               {"dve", 2},
               {"tri", 3},
               {Font ? "\xE8"
                       "etiri"
                     : "cetiri",
                4},
               {"pet", 5},
               {Font ? "\x9A"
                       "est"
                     : "sest",
                6},
               {"sedam", 7},
               {"osam", 8},
               {"devet", 9},
               {"deset", 10},
               {"jedanaest", 11},
               {"dvanaest", 12},
               {"trinaest", 13},
               {Font ? "\xE8"
                       "etrnaest"
                     : "cetrnaest",
                14},
               {"petnaest", 15},
               {Font ? "\x9A"
                       "esnaest"
                     : "sesnaest",
                16},
               {"sedamnaest", 17},
               {"osamnaest", 18},
               {"devetnaest", 19},
               {"dvadeset", 20},
               {"trideset", 30},
               {Font ? "\xE8"
                       "etrdeset"
                     : "cetrdeset",
                40},
               {"pedeset", 50},
               {Font ? "\x9A"
                       "ezdeset"
                     : "sezdeset",
                60},
               {"sedamdeset", 70},
               {"osamdeset", 80},
               {"devedeset", 90},
               {"sto", 100},
               {"dvesto", 200},
               {"dvesta", 200},
               {"tristo", 300},
               {"trista", 300},
               {Font ? "\xE8"
                       "etirsto"
                     : "cetirsto",
                400},
               {"petsto", 500},
               {Font ? "\x9A"
                       "esto"
                     : "sesto",
                600},
               {"sedamsto", 700},
               {"osamsto", 800},
               {"devetsto", 900}};
    T.Orders = {{"hiljadu", 1000},
                {"hiljada", 1000},
                {"hiljade", 1000},
                {"milion", 1000000},
                {"miliona", 1000000},
                {"milijardu", 1000000000},
                {"milijarda", 1000000000},
                {"milijarde", 1000000000},
                {"milijardi", 1000000000},
                {"bilion", 1000000000000},
                {"biliona", 1000000000000},
                {"bilijardu", 1000000000000000},
                {"bilijarda", 1000000000000000},
                {"bilijarde", 1000000000000000},
                {"bilijardi", 1000000000000000},
                {"trilion", 1000000000000000000},
                {"triliona", 1000000000000000000}};
    return T;
}

// The component's built-in languages: those before nlCustom and those after it.
constexpr TNumberLanguage BuiltIn[] = {nlEnglishUS,   nlEnglishBritish, nlSerbian,
                                       nlSerbianFont, nlSerbianLatin,   nlSerbianCyrillic};
constexpr int BuiltInLanguages = int(std::size(BuiltIn));

// A speller of each built-in language, made once: making one prepares its
// words, which is most of the time of a run. Each case works on a copy.
const TNumberToText& Prepared(TNumberLanguage Language) {
    static const std::vector<TNumberToText> Spellers = [] {
        std::vector<TNumberToText> R(nlSerbianCyrillic + 1);
        for (const TNumberLanguage L : BuiltIn) R[L].SetLanguage(L);
        return R;
    }();
    return Spellers[Language];
}

bool IsEnglish(TNumberLanguage L) {
    return L == nlEnglishUS || L == nlEnglishBritish;
}

// ---- The test case -------------------------------------------------------------

struct TCase {
    TNumberLanguage Base = nlEnglishUS; // the built-in language set first
    bool Custom = false;                // then nlCustom
    bool OwnWords = true;               // MinusName and DecimalSeparator are the language's
    bool OwnTables = true;              // the tables are the built-in ones
};

TNumberName NameFrom(TFuzzReader& In) {
    TNumberName N;
    const std::uint8_t S = In.Byte();
    switch (S & 3) {
    case 0: N.Value = S >> 2; break;
    case 1: N.Value = (S >> 2) * 10; break;
    case 2: N.Value = (S >> 2) * 100; break;
    default: N.Value = static_cast<std::int32_t>(In.Bits32()); break;
    }
    N.Name = In.Text(8);
    N.AltName = In.Text(8);
    return N;
}

TNumberOrder OrderFrom(TFuzzReader& In) {
    TNumberOrder O;
    const std::uint8_t E = In.Byte();
    O.Exponent = (E & 3) != 3 ? (E >> 2) % 22 - 2 : static_cast<std::int32_t>(In.Bits32());
    const std::uint8_t A = In.Byte();
    O.AltForm = (A & 0x80) ? A : (A & 1);
    O.FormExact = In.Text(8);
    O.FormOne = In.Text(8);
    O.FormFew = In.Text(8);
    O.FormMany = In.Text(8);
    return O;
}

long double NumberFrom(TFuzzReader& In, bool Whole) {
    if (Whole) {
        // A 64-bit integer, divided by a power of ten: values the integer
        // spelling meets at every size, with short fractions.
        const std::uint64_t Bits = std::uint64_t(In.Bits32()) | std::uint64_t(In.Bits32()) << 32;
        const int Scale = In.Byte() % 6;
        return static_cast<long double>(static_cast<std::int64_t>(Bits)) /
               std::pow(10.0L, static_cast<long double>(Scale));
    }
    // The 80 bits of the x87 format: 64 of mantissa, sign and exponent.
    long double N = 0;
    const std::string Bits = In.Bytes(10);
    std::memcpy(&N, Bits.data(), Bits.size());
    return N;
}

bool SameNames(const TNumberNames& A, const TNumberNames& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I].Value != B[I].Value || A[I].Name != B[I].Name || A[I].AltName != B[I].AltName)
            return false;
    return true;
}

bool SameOrders(const TNumberOrders& A, const TNumberOrders& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I].Exponent != B[I].Exponent || A[I].AltForm != B[I].AltForm ||
            A[I].FormExact != B[I].FormExact || A[I].FormOne != B[I].FormOne ||
            A[I].FormFew != B[I].FormFew || A[I].FormMany != B[I].FormMany)
            return false;
    return true;
}

// Everything a reading of Text must leave as it was.
struct TState {
    TNumberLanguage Language;
    std::string Separator, DecimalSeparator, MinusName;
    bool IgnoreOne;
    unsigned char Number[10];
    TNumberNames Names;
    TNumberOrders Orders;

    explicit TState(const TNumberToText& S)
        : Language(S.Language()), Separator(S.Separator()), DecimalSeparator(S.DecimalSeparator()),
          MinusName(S.MinusName()), IgnoreOne(S.IgnoreOne()), Names(S.Names()), Orders(S.Orders()) {
        const long double N = S.Number();
        std::memcpy(Number, &N, sizeof Number);
    }
    bool operator==(const TState& O) const {
        return Language == O.Language && Separator == O.Separator &&
               DecimalSeparator == O.DecimalSeparator && MinusName == O.MinusName &&
               IgnoreOne == O.IgnoreOne && std::memcmp(Number, O.Number, sizeof Number) == 0 &&
               SameNames(Names, O.Names) && SameOrders(Orders, O.Orders);
    }
};

std::string Describe(const TNumberToText& S) {
    unsigned char Bits[10];
    const long double N = S.Number();
    std::memcpy(Bits, &N, sizeof Bits);
    char Hex[21];
    for (int I = 0; I < 10; ++I) std::snprintf(Hex + 2 * I, 3, "%02X", Bits[9 - I]);
    char Value[64];
    std::snprintf(Value, sizeof Value, "%.21Lg", N);
    std::string R = "Number " + std::string(Value) + " (bits " + Hex + "), Language " +
                    std::to_string(int(S.Language())) + ", Separator " + Shown(S.Separator()) +
                    ", IgnoreOne " + (S.IgnoreOne() ? "true" : "false") + ", MinusName " +
                    Shown(S.MinusName()) + ", DecimalSeparator " + Shown(S.DecimalSeparator()) +
                    ", Names {";
    for (const TNumberName& N : S.Names())
        R += " " + std::to_string(N.Value) + ":" + Shown(N.Name) + "/" + Shown(N.AltName);
    R += " }, Orders {";
    for (const TNumberOrder& O : S.Orders())
        R += " " + std::to_string(O.Exponent) + "/" + std::to_string(int(O.AltForm)) + ":" +
             Shown(O.FormExact) + "," + Shown(O.FormOne) + "," + Shown(O.FormFew) + "," +
             Shown(O.FormMany);
    return R + " }";
}

// A bound on the words the greedy step can produce for any value up to
// Limit: the largest name fits at most Limit / its value times, and each
// smaller one fewer times than the next larger divided by it.
std::uint64_t GreedyBound(const TNumberNames& Names, std::uint64_t Limit) {
    std::vector<std::uint64_t> Values;
    for (const TNumberName& N : Names)
        if (N.Value > 0 && std::uint64_t(N.Value) <= Limit)
            Values.push_back(std::uint64_t(N.Value));
    std::sort(Values.rbegin(), Values.rend());
    Values.erase(std::unique(Values.begin(), Values.end()), Values.end());
    if (Values.empty()) return 0;
    std::uint64_t Bound = Limit / Values[0];
    for (std::size_t I = 1; I < Values.size(); ++I) Bound += Values[I - 1] / Values[I];
    return Bound;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const std::uint8_t Flags = In.Byte(), More = In.Byte();
    TCase C;
    // Custom tables are chosen by a bit of their own and the language by
    // three bits taken modulo the count, so that a language added to the
    // component never turns a seed made for custom tables into a built-in one.
    C.Custom = Flags & 4;
    C.Base = BuiltIn[((Flags & 3) | ((More & 0x80) >> 5)) % BuiltInLanguages];
    const bool IgnoreOne = Flags & 8;
    std::string Separator;
    switch ((Flags >> 4) & 3) {
    case 0: Separator = " "; break;
    case 1: Separator = ""; break;
    case 2: Separator = "-"; break;
    default: Separator = In.Text(3); break;
    }
    const long double Number = NumberFrom(In, More & 0x40);

    TNumberToText S = Prepared(C.Base);
    const TNumberNames BaseNames = S.Names();
    const TNumberOrders BaseOrders = S.Orders();
    const std::string BaseMinus = S.MinusName(), BaseDecimal = S.DecimalSeparator();
    if (C.Custom) {
        S.SetLanguage(nlCustom);
        Require(SameNames(S.Names(), BaseNames) && SameOrders(S.Orders(), BaseOrders) &&
                    S.MinusName() == BaseMinus && S.DecimalSeparator() == BaseDecimal,
                "nlCustom did not keep the tables and words of language " +
                    std::to_string(int(C.Base)));
    }
    S.SetIgnoreOne(IgnoreOne);
    S.SetSeparator(Separator);
    if (More & 0x10) {
        S.SetMinusName(In.Text(8));
        C.OwnWords = false;
    }
    if (More & 0x20) {
        S.SetDecimalSeparator(In.Text(8));
        C.OwnWords = false;
    }
    if (C.Custom && (More & 0x04)) {
        TNumberNames Names(In.Byte() % 33);
        for (TNumberName& N : Names) N = NameFrom(In);
        S.SetNames(Names);
        C.OwnTables = false;
    }
    if (C.Custom && (More & 0x08)) {
        TNumberOrders Orders(In.Byte() % 9);
        for (TNumberOrder& O : Orders) O = OrderFrom(In);
        S.SetOrders(Orders);
        C.OwnTables = false;
    }
    S.SetNumber(Number);
    const std::string Case = Describe(S);

    // The three values Text is computed from, by the rules.
    const long double Whole = std::trunc(Number);
    const bool Fits = Whole >= -9223372036854775808.0L && Whole < 9223372036854775808.0L;
    std::int64_t IntPart = 0, Zeros = 0, Fraction = 0;
    if (Fits) {
        IntPart = static_cast<std::int64_t>(Whole);
        long double F = std::fabs(Number - Whole);
        while (F > 0 && 1.0L - F * 10.0L > 1e-12L) {
            F = F * 10.0L;
            ++Zeros;
        }
        Fraction = TNumberToText::StripTrailingZeros(std::llrint(F * 1e12L));
    }
    const std::uint64_t Magnitude =
        IntPart < 0 ? 0 - std::uint64_t(IntPart) : std::uint64_t(IntPart);

    // The first order whose power cannot be used fails every spelling of a
    // whole part; the usable powers bound the values the greedy step meets.
    std::string TableError;
    std::uint64_t SmallestPower = 0;
    for (const TNumberOrder& O : S.Orders()) {
        if (O.Exponent < 0 || O.Exponent >= 19) {
            if (TableError.empty())
                TableError =
                    O.Exponent < 0 ? "Division by zero" : "Invalid floating point operation";
            continue;
        }
        std::uint64_t P = 1;
        for (int I = 0; I < O.Exponent; ++I) P *= 10;
        if (P >= 2 && (SmallestPower == 0 || P < SmallestPower)) SmallestPower = P;
    }
    // A custom table may take the greedy step billions of words: such cases
    // say nothing new and would only stall the fuzzer.
    if (Fits && Magnitude != 0 && TableError.empty()) {
        const std::uint64_t Limit =
            SmallestPower ? std::min(Magnitude, SmallestPower - 1) : Magnitude;
        if (GreedyBound(S.Names(), Limit) > 200) return 0;
    }

    const TState Before(S);
    const TOutcome R = Outcome([&] { return S.Text(); }, Case);
    Require(TState(S) == Before, "reading Text changed the component; " + Case);
    Require(Outcome([&] { return S.Text(); }, Case) == R, "a second reading differs; " + Case);

    const std::string Got = (R.Failed ? "failed with " : "gave ") + Shown(R.Text) + "; " + Case;
    if (!Fits) {
        Require(R.Failed && R.Text == "Invalid floating point operation", Got);
        return 0;
    }
    const TOutcome Spelled = Outcome([&] { return S.SpellNumber(IntPart, Zeros, Fraction); }, Case);
    Require(Spelled == R, "Text is not SpellNumber(" + std::to_string(IntPart) + ", " +
                              std::to_string(Zeros) + ", " + std::to_string(Fraction) +
                              "), which " + (Spelled.Failed ? "fails with " : "gives ") +
                              Shown(Spelled.Text) + "; Text " + Got);

    if (R.Failed) {
        Require(IntPart != 0, "a zero whole part failed; " + Got);
        if (!TableError.empty()) {
            Require(R.Text == TableError, Got);
        } else if (R.Text == "Assertion failure (NumberConvert, line 285)") {
            bool Cause = false;
            for (const TNumberName& N : S.Names()) Cause |= N.Value > 0 && N.Name.empty();
            for (const TNumberOrder& O : S.Orders()) Cause |= O.AltForm > 1;
            Require(Cause, "an assertion failure without an empty name or a bad AltForm; " + Got);
        } else {
            bool Known = false;
            for (const TNumberOrder& O : S.Orders())
                Known |= R.Text == "NumberToText() Name of the order " +
                                       std::to_string(O.Exponent) + " is not set." &&
                         O.FormOne.empty() && O.FormExact.empty();
            Require(Known, "not a documented failure; " + Got);
        }
        Require(!C.OwnTables, "the built-in tables failed; " + Got);
        return 0;
    }
    Require(IntPart == 0 || TableError.empty(), "an unusable order went unnoticed; " + Got);

    // The words: the tables' and the component's own, joined by Separator.
    std::vector<std::string> Words = {S.MinusName(), S.DecimalSeparator()};
    for (const TNumberName& N : S.Names()) {
        Words.push_back(N.Name);
        Words.push_back(N.AltName);
    }
    for (const TNumberOrder& O : S.Orders())
        for (const std::string* W : {&O.FormExact, &O.FormOne, &O.FormFew, &O.FormMany})
            Words.push_back(*W);
    Require(MadeOfWords(R.Text, Words, Separator), "not words of the tables; " + Got);
    if (!C.OwnTables) return 0;

    // A built-in table: every word is known, and the words name the number.
    const TWordTable Table = BuiltInTable(C.Base);
    std::vector<std::string> Known = {S.MinusName(), S.DecimalSeparator()};
    for (const TWordValue& W : Table.Names) Known.push_back(W.Word);
    for (const TWordValue& W : Table.Orders) Known.push_back(W.Word);
    Require(MadeOfWords(R.Text, Known, Separator), "not the documented words; " + Got);
    if (!C.OwnWords || Separator != " ") return 0;
    const std::vector<std::string> W = SplitAt(R.Text, " ");
    const bool Cyrillic = C.Base == nlSerbianCyrillic;
    const std::string Minus = IsEnglish(C.Base) ? "Minus" : Cyrillic ? "минус" : "minus";
    const std::string Point = IsEnglish(C.Base) ? "Point" : Cyrillic ? "зарез" : "zarez";
    std::size_t From = 0, At = W.size();
    if (IntPart < 0) {
        Require(W[0] == Minus, "no minus word; " + Got);
        From = 1;
    }
    for (std::size_t I = From; I < W.size(); ++I)
        if (W[I] == Point) {
            At = I;
            break;
        }
    unsigned __int128 Value = 0;
    Require(From < At && TableValue(Table, W, From, At, Value) && Value == Magnitude,
            "the words do not name the whole part " + std::to_string(IntPart) + "; " + Got);
    if (IntPart == 0) Require(At - From == 1, "zero takes one word; " + Got);
    const bool HasFraction = Number != Whole;
    Require((At < W.size()) == HasFraction, "the decimal word; " + Got);
    if (!HasFraction) return 0;
    std::string Spoken;
    for (std::size_t I = At + 1; I < W.size(); ++I) {
        const std::uint64_t* D = FindWord(Table.Names, W[I]);
        Require(D && *D < 10 && W[I] != "jedna" && W[I] != "dve" && W[I] != "једна" &&
                    W[I] != "две",
                "fraction word " + Shown(W[I]) + "; " + Got);
        Spoken += char('0' + *D);
    }
    Require(Spoken == std::string(std::size_t(Zeros), '0') + std::to_string(Fraction),
            "fraction digits " + Spoken + "; " + Got);
    return 0;
}
