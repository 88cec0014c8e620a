#pragma once

// Written amounts as users meet them, each with what it means, worked out by
// this generator from the number it started from, never by the program's
// reader: US (1,234.56), Indonesian and European (1.250.000,00), plain
// (1250000, 12.5, 12,5, 0,125), with Rp, Rp. or IDR before or after it and
// ",-" for no cents (the Indonesian Amounts reading), signs, blanks around
// (bytes up to the space, a spreadsheet's CR LF; the no-break space only
// after the currency, where the Indonesian reading takes it), cents of one
// and two digits. And texts that are no amount at all: irregular groups
// (1,2,3, 12,34,567, 1,250.000), IP addresses, dates, times, version and
// phone numbers, codes with leading zeros, a separator at an end or twice,
// two decimal marks, more than four significant places, words.
//
// A lone separator before exactly three digits (1,250 and 1.250) is the
// one text that could mean two amounts: it groups thousands, unless it is
// the system's decimal separator (then it is no amount), and with the
// Indonesian reading it always groups them.
//
//   ForEachWrittenAmount(Count, Seed, [](const TWritten& W) { ... MeantUnder(W, ",", false) ... });

#include <cstdint>
#include <optional>
#include <string>

#include "VeskAmount.h" // TAmount, the exact amount as a plain record
#include "WordsReader.h"

enum class TWrittenKind : std::uint8_t {
    Amount,    // an amount under the readings its flags name
    NotAmount, // no amount under any reading or system separator
    Ambiguous, // a lone separator before three digits: see MeantUnder
};

struct TWritten {
    std::string Text;
    TWrittenKind Kind = TWrittenKind::NotAmount;
    std::string Convention;  // how it was written, for messages
    TAmount Amount;          // what it means where it is an amount (Ambiguous: as thousands)
    bool Plain = false;      // an amount under the plain reading
    bool Indonesian = false; // an amount under the Indonesian Amounts reading
    char Lone = 0;           // Ambiguous: the separator
};

// What W means under a system decimal separator ("." or ",") and a reading,
// or nothing where it is no amount there.
inline std::optional<TAmount> MeantUnder(const TWritten& W, const std::string& DecimalSeparator,
                                         bool IndonesianAmounts) {
    if (W.Kind == TWrittenKind::NotAmount) return std::nullopt;
    if (IndonesianAmounts) return W.Indonesian ? std::optional<TAmount>(W.Amount) : std::nullopt;
    if (!W.Plain) return std::nullopt;
    if (W.Kind == TWrittenKind::Ambiguous && DecimalSeparator == std::string(1, W.Lone))
        return std::nullopt;
    return W.Amount;
}

// What words in Language must say for an amount: nothing where the language
// has none (Indonesian: only whole, positive amounts of at most 15 digits;
// the others: the currency range).
inline std::optional<TWordsAmount> SpokenAmount(const std::optional<TAmount>& A,
                                                TWordsLanguage Language) {
    if (!A || A->Whole.size() > 15) return std::nullopt;
    unsigned __int128 Count = 0;
    for (char C : A->Whole) Count = Count * 10 + static_cast<unsigned>(C - '0');
    for (std::size_t K = 0; K < 4; ++K)
        Count =
            Count * 10 + (K < A->Fraction.size() ? static_cast<unsigned>(A->Fraction[K] - '0') : 0);
    if (Language == TWordsLanguage::Indonesian) {
        if (A->Negative || Count % 10000 != 0 || Count == 0) return std::nullopt;
        return TWordsAmount{false, static_cast<std::uint64_t>(Count)};
    }
    if (Count > 9223372036854775807ULL) return std::nullopt;
    return TWordsAmount{A->Negative && Count != 0, static_cast<std::uint64_t>(Count)};
}

namespace WrittenDetail {

// splitmix64: the same texts from the same seed on every system.
struct TRandom {
    std::uint64_t State;
    std::uint64_t Next() {
        std::uint64_t Z = (State += 0x9E3779B97F4A7C15ULL);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBULL;
        return Z ^ (Z >> 31);
    }
    std::uint64_t Below(std::uint64_t N) { return Next() % N; }
    bool OneIn(std::uint64_t N) { return Below(N) == 0; }
    template <typename T, std::size_t N> const T& Pick(const T (&Items)[N]) {
        return Items[Below(N)];
    }
};

inline std::string Digits(TRandom& R, std::size_t Count, bool FirstNotZero) {
    std::string S;
    for (std::size_t I = 0; I < Count; ++I)
        S += static_cast<char>('0' + (I == 0 && FirstNotZero ? 1 + R.Below(9) : R.Below(10)));
    return S;
}

// Whole digits: 0, or 1 to 15 digits without a leading zero, small ones
// more often, and now and then the edges (999, 1000, 1001).
inline std::string Whole(TRandom& R) {
    switch (R.Below(8)) {
    case 0: return "0";
    case 1: {
        const std::size_t N = 1 + R.Below(15);
        const std::string Edges[] = {std::string(N, '9'), "1" + std::string(N - 1, '0'),
                                     N > 1 ? "1" + std::string(N - 2, '0') + "1" : "1"};
        return R.Pick(Edges);
    }
    case 2:
    case 3: return Digits(R, 1 + R.Below(3), true);
    case 4:
    case 5: return Digits(R, 4 + R.Below(4), true);
    default: return Digits(R, 1 + R.Below(15), true);
    }
}

inline std::string Grouped(const std::string& W, char Separator) {
    std::string R = W;
    for (int At = static_cast<int>(R.size()) - 3; At > 0; At -= 3)
        R.insert(static_cast<std::size_t>(At), 1, Separator);
    return R;
}

inline std::size_t Significant(const std::string& Fraction) {
    const std::size_t Last = Fraction.find_last_not_of('0');
    return Last == std::string::npos ? 0 : Last + 1;
}

// The blanks the plain reading takes around an amount: bytes up to the space.
inline std::string Blanks(TRandom& R, bool Trailing) {
    const char* const Lead[] = {"", "", "", " ", "  ", "\t", " \t"};
    const char* const Trail[] = {"", "", "", " ", "\r\n", "\n", "\t", " \r\n"};
    return Trailing ? R.Pick(Trail) : R.Pick(Lead);
}

// A written amount from a number: its convention chosen at random, and its
// meaning under each reading from that number and that convention.
inline TWritten WrittenAmount(TRandom& R) {
    TWritten W;
    W.Kind = TWrittenKind::Amount;
    const std::string Whole = WrittenDetail::Whole(R);
    // Fraction digits as written: none, 1, 2 (cents), 3, 4, or with zeros
    // beyond four (12.50000), which mean nothing more.
    std::string Fraction;
    switch (R.Below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: break;
    case 4: Fraction = Digits(R, 1, false); break;
    case 5:
    case 6: Fraction = R.OneIn(4) ? "00" : Digits(R, 2, false); break;
    case 7: Fraction = Digits(R, 3, false); break;
    case 8: Fraction = Digits(R, 4, false); break;
    default: Fraction = Digits(R, 1 + R.Below(4), false) + std::string(1 + R.Below(2), '0'); break;
    }
    // 0 US, 1 Indonesian/European, 2 plain with ".", 3 plain with ",".
    const int Convention = static_cast<int>(R.Below(4));
    const char Group = Convention == 0 ? ',' : Convention == 1 ? '.' : 0;
    const char Mark = Convention == 0 || Convention == 2 ? '.' : ',';
    const bool UseGroups = Group != 0 && Whole.size() > 3 && !R.OneIn(4);
    const std::string WholeText = UseGroups ? Grouped(Whole, Group) : Whole;
    std::string Number = WholeText;
    if (!Fraction.empty()) Number += std::string(1, Mark) + Fraction;
    const char* const Names[] = {"US", "Indonesian", "plain with '.'", "plain with ','"};
    W.Convention = Names[Convention];

    // The meaning, from the number and how it was written.
    const std::size_t Groups = UseGroups ? (Whole.size() - 1) / 3 : 0;
    W.Amount.Whole = Whole;
    W.Amount.Fraction = Fraction.substr(0, 4); // only zeros beyond four
    bool Amount = true;
    if (Fraction.size() == 3) {
        if (Whole == "0") {
            // 0.125: a decimal, as a first group of 0 groups nothing.
        } else if (Groups == 0 && Whole.size() <= 3) {
            // 1.250: read as thousands (the writer may have meant 1.25).
            W.Kind = TWrittenKind::Ambiguous;
            W.Lone = Mark;
            W.Amount.Whole = Whole + Fraction;
            W.Amount.Fraction.clear();
        } else {
            Amount = false; // 1250.125 and 1,250.125
        }
    } else if (Groups == 1 && Fraction.empty()) {
        W.Kind = TWrittenKind::Ambiguous; // 1,250 as the writer's thousands
        W.Lone = Group;
    }
    if (Significant(Fraction) > 4) Amount = false;

    // Adornments: a sign and blanks for the plain reading, or the currency
    // (and ",-") for the Indonesian one.
    const bool Currency = R.OneIn(3);
    if (!Currency) {
        const char* const Signs[] = {"", "", "", "-", "+"};
        const std::string Sign = R.Pick(Signs);
        W.Amount.Negative = Sign == "-";
        W.Text = Blanks(R, false) + Sign + Number + Blanks(R, true);
        W.Plain = Amount;
        // No sign in Indonesian Amounts; cents are two digits, zeros alone
        // (,0 and ,000) none.
        W.Indonesian = Amount && Sign.empty() &&
                       (Fraction.empty() || Fraction.size() == 2 || Significant(Fraction) == 0 ||
                        W.Kind == TWrittenKind::Ambiguous);
        W.Convention += Sign.empty() ? "" : ", signed";
    } else {
        const char* const Before[] = {"Rp", "Rp.", "RP", "rp.", "IDR", "idr", "IDR."};
        const char* const Between[] = {"", " ", " ", "\xC2\xA0", "\t", "  ", " \xC2\xA0"};
        const char* const After[] = {" Rp", " IDR", "\xC2\xA0Rp", "\tIDR"};
        std::string Body = Number;
        // ",-" and ".-" for no cents.
        if (Fraction.empty() && R.OneIn(3)) Body += R.OneIn(2) ? ",-" : ".-";
        if (R.OneIn(4)) {
            W.Text = Body + R.Pick(After);
            W.Convention += ", currency after";
        } else {
            W.Text = std::string(R.Pick(Before)) + R.Pick(Between) + Body;
            W.Convention += ", currency before";
        }
        W.Text = Blanks(R, false) + W.Text + Blanks(R, true);
        W.Plain = false;
        W.Indonesian = Amount && (Fraction.empty() || Fraction.size() == 2 ||
                                  Significant(Fraction) == 0 || W.Kind == TWrittenKind::Ambiguous);
    }
    if (!W.Plain && !W.Indonesian) W.Kind = TWrittenKind::NotAmount;
    return W;
}

// A run of 1 to 3 digits that is not a group of three after the first one.
inline std::string NotThree(TRandom& R) {
    const std::size_t Sizes[] = {1, 2, 4, 5};
    return Digits(R, R.Pick(Sizes), false);
}

// A text that is no amount, of one of the kinds users copy.
inline TWritten NotAnAmount(TRandom& R) {
    TWritten W;
    std::string& T = W.Text;
    const char Separators[] = {',', '.'};
    const char S = R.Pick(Separators);
    switch (R.Below(14)) {
    case 0: { // irregular groups: one later group not of three digits
        const std::size_t N = 2 + R.Below(3), Bad = 1 + R.Below(N - 1);
        T = Digits(R, 1 + R.Below(3), true);
        for (std::size_t K = 1; K < N; ++K)
            T += std::string(1, S) + (K == Bad ? NotThree(R) : Digits(R, 3, false));
        // A lone separator before one to two or four digits is a decimal
        // part (12,5): only two separators or more make this irregular.
        if (N == 2) T += std::string(1, S) + Digits(R, 3, false);
        W.Convention = "irregular groups";
        break;
    }
    case 1: // a first group of four or more, or starting with 0
        T = (R.OneIn(2) ? Digits(R, 4 + R.Below(3), true) : "0" + Digits(R, 1 + R.Below(2), false));
        for (std::size_t K = 0, N = 2 + R.Below(2); K < N; ++K)
            T += std::string(1, S) + Digits(R, 3, false);
        W.Convention = "a first group not of one to three digits";
        break;
    case 2: { // an IP address (one later part not of three digits)
        const auto Part = [&R] { return std::to_string(R.Below(256)); };
        const std::string Short = std::to_string(R.Below(100));
        T = Part() + "." + Short + "." + Part() + "." + Part();
        W.Convention = "IP address";
        break;
    }
    case 3: { // a date
        const auto Two = [&R](std::uint64_t Low, std::uint64_t High) {
            const std::uint64_t V = Low + R.Below(High - Low + 1);
            return (V < 10 ? "0" : "") + std::to_string(V);
        };
        const char* const Marks[] = {".", "/", "-", ","};
        const std::string M = R.Pick(Marks);
        T = Two(1, 28) + M + Two(1, 12) + M + std::to_string(1990 + R.Below(50));
        if (R.OneIn(3))
            T = std::to_string(1990 + R.Below(50)) + "-" + Two(1, 12) + "-" + Two(1, 28);
        W.Convention = "date";
        break;
    }
    case 4: { // a time
        const auto Two = [&R](std::uint64_t High) {
            const std::uint64_t V = R.Below(High);
            return (V < 10 ? "0" : "") + std::to_string(V);
        };
        T = Two(24) + ":" + Two(60) + (R.OneIn(2) ? ":" + Two(60) : "");
        W.Convention = "time";
        break;
    }
    case 5: // a version number
        T = (R.OneIn(3) ? "v" : "") + std::to_string(R.Below(20)) + "." +
            std::to_string(R.Below(30)) + "." + std::to_string(R.Below(100));
        W.Convention = "version number";
        break;
    case 6: { // a phone number
        // Not "+628...": a sign and digits are a number as written.
        const char* const Forms[] = {"08", "021", "+62 8", "0812-", "(021) "};
        T = std::string(R.Pick(Forms)) + Digits(R, 8 + R.Below(4), false);
        W.Convention = "phone number";
        break;
    }
    case 7: { // a code with leading zeros
        const std::string Codes[] = {"0" + Digits(R, 1 + R.Below(6), false),
                                     "00" + std::string(1, S) + Digits(R, 1 + R.Below(2), false),
                                     "0" + Digits(R, 1, true) + std::string(1, S) +
                                         Digits(R, 3, false)};
        T = R.Pick(Codes);
        W.Convention = "code with leading zeros";
        break;
    }
    case 8: { // a separator at an end, or two in a row
        const std::string D = Digits(R, 1 + R.Below(4), true);
        const std::string E = Digits(R, 1 + R.Below(3), false);
        const std::string Ends[] = {D + S,
                                    std::string(1, S) + D,
                                    D + S + S + E,
                                    Grouped(D + E, S) + S,
                                    std::string(1, S) + Grouped(D + E, S),
                                    std::string(1, S)};
        T = R.Pick(Ends);
        W.Convention = "separator at an end or twice";
        break;
    }
    case 9: { // two decimal marks
        const char O = S == ',' ? '.' : ',';
        const std::string A = Digits(R, 1 + R.Below(3), true), B = Digits(R, 2, false);
        const std::string Twice[] = {A + S + B + S + B, A + O + Digits(R, 3, false) + S + B + O + B,
                                     A + S + B + O + B,
                                     A + S + Digits(R, 3, false) + O + B + O + B};
        T = R.Pick(Twice);
        W.Convention = "two decimal marks";
        break;
    }
    case 10: { // more than four significant places
        const std::string F = Digits(R, 4 + R.Below(4), false) + Digits(R, 1, true);
        T = (R.OneIn(2) ? "0" : Digits(R, 1 + R.Below(3), true)) + std::string(1, S) + F;
        W.Convention = "more than four places";
        break;
    }
    case 11: { // three digits after a grouped number's decimal mark, or after four digits
        const char O = S == ',' ? '.' : ',';
        T = R.OneIn(2) ? Grouped(Digits(R, 4 + R.Below(6), true), S) + O + Digits(R, 3, false)
                       : Digits(R, 4 + R.Below(6), true) + S + Digits(R, 3, false);
        W.Convention = "three digits after a grouped number's mark, or after four digits";
        break;
    }
    case 12: { // words, other group marks, a currency the reading does not know
        const std::string D = Digits(R, 4 + R.Below(4), true);
        const std::string Others[] = {"12 apples",
                                      "abc",
                                      "1O0",
                                      "Rp",
                                      "IDR",
                                      "-",
                                      "+",
                                      "e5",
                                      "1e",
                                      "1.5e3",
                                      Grouped(D, ' '),
                                      Grouped(D, '\''),
                                      "$" + D,
                                      D + " USD",
                                      "USD " + D,
                                      "Rp -" + D,
                                      "-Rp " + D,
                                      "Rp " + D + "-",
                                      "Rp 12,5",
                                      "Rp 0,125",
                                      "Rp 1.250,5",
                                      D + "\xC2\xA0",
                                      "--5",
                                      "+-5",
                                      "5-",
                                      "1,5.5",
                                      "#" + D};
        T = R.Pick(Others);
        W.Convention = "not a number";
        break;
    }
    default: { // Indian grouping: 12,34,567
        T = Digits(R, 1 + R.Below(2), true) + "," + Digits(R, 2, false) + "," + Digits(R, 3, false);
        W.Convention = "Indian grouping";
        break;
    }
    }
    if (R.OneIn(4)) T = Blanks(R, false) + T + Blanks(R, true);
    return W;
}

} // namespace WrittenDetail

// A table of texts every run starts with: what users copy most, and the
// edges of the rule.
inline TWritten WrittenExample(const char* Text, TWrittenKind Kind, bool Negative,
                               const char* Whole, const char* Fraction, bool Plain, bool Indonesian,
                               char Lone = 0) {
    TWritten W;
    W.Text = Text;
    W.Kind = Kind;
    W.Convention = "example";
    W.Amount = TAmount{Negative, Whole, Fraction};
    W.Plain = Plain;
    W.Indonesian = Indonesian;
    W.Lone = Lone;
    return W;
}

// Calls Each(const TWritten&) for the examples, then Count generated texts
// (about three amounts to each text that is none).
template <typename TEach>
void ForEachWrittenAmount(std::uint64_t Count, std::uint64_t Seed, TEach&& Each) {
    using K = TWrittenKind;
    const TWritten Examples[] = {
        WrittenExample("1.250.000,00", K::Amount, false, "1250000", "00", true, true),
        WrittenExample("1,234.56", K::Amount, false, "1234", "56", true, true),
        WrittenExample("12.50", K::Amount, false, "12", "50", true, true),
        WrittenExample("99.99", K::Amount, false, "99", "99", true, true),
        WrittenExample("1250.5", K::Amount, false, "1250", "5", true, false),
        WrittenExample("0.5", K::Amount, false, "0", "5", true, false),
        WrittenExample("0,125", K::Amount, false, "0", "125", true, false),
        WrittenExample("12,50", K::Amount, false, "12", "50", true, true),
        WrittenExample("1250000,00", K::Amount, false, "1250000", "00", true, true),
        WrittenExample("1,250,000", K::Amount, false, "1250000", "", true, true),
        WrittenExample("-7", K::Amount, true, "7", "", true, false),
        WrittenExample("-0", K::Amount, true, "0", "", true, false),
        WrittenExample(" 5\r\n", K::Amount, false, "5", "", true, true),
        WrittenExample("1,250", K::Ambiguous, false, "1250", "", true, true, ','),
        WrittenExample("1.250", K::Ambiguous, false, "1250", "", true, true, '.'),
        WrittenExample("Rp 25,000", K::Ambiguous, false, "25000", "", false, true, ','),
        WrittenExample("Rp 15.000", K::Ambiguous, false, "15000", "", false, true, '.'),
        WrittenExample("IDR 5,000", K::Ambiguous, false, "5000", "", false, true, ','),
        WrittenExample("Rp\xC2\xA0"
                       "2.500",
                       K::Ambiguous, false, "2500", "", false, true, '.'),
        WrittenExample("Rp 1.250.000,00", K::Amount, false, "1250000", "00", false, true),
        WrittenExample("Rp. 3.000,-", K::Ambiguous, false, "3000", "", false, true, '.'),
        WrittenExample("1.500.000,-", K::Amount, false, "1500000", "", false, true),
        WrittenExample("Rp 5.000,0", K::Amount, false, "5000", "0", false, true),
        WrittenExample("5.000 IDR", K::Ambiguous, false, "5000", "", false, true, '.'),
        WrittenExample("1,2,3", K::NotAmount, false, "0", "", false, false),
        WrittenExample("12,34,567", K::NotAmount, false, "0", "", false, false),
        WrittenExample("1,250.000", K::NotAmount, false, "0", "", false, false),
        WrittenExample("192.168.1.1", K::NotAmount, false, "0", "", false, false),
        WrittenExample("12.05.2026", K::NotAmount, false, "0", "", false, false),
        WrittenExample("12:30", K::NotAmount, false, "0", "", false, false),
        WrittenExample("1.2.3", K::NotAmount, false, "0", "", false, false),
        WrittenExample("081234567890", K::NotAmount, false, "0", "", false, false),
        WrittenExample("007", K::NotAmount, false, "0", "", false, false),
        WrittenExample("00.5", K::NotAmount, false, "0", "", false, false),
        WrittenExample("5.", K::NotAmount, false, "0", "", false, false),
        WrittenExample(",5", K::NotAmount, false, "0", "", false, false),
        WrittenExample("1,,250", K::NotAmount, false, "0", "", false, false),
        WrittenExample("1.234,56.78", K::NotAmount, false, "0", "", false, false),
        WrittenExample("1.23456", K::NotAmount, false, "0", "", false, false),
        WrittenExample("0.00004", K::NotAmount, false, "0", "", false, false),
        WrittenExample("Rp 12,5", K::NotAmount, false, "0", "", false, false),
    };
    for (const TWritten& W : Examples) Each(W);
    WrittenDetail::TRandom R{Seed};
    for (std::uint64_t I = 0; I < Count; ++I)
        Each(R.OneIn(4) ? WrittenDetail::NotAnAmount(R) : WrittenDetail::WrittenAmount(R));
}
