/*
 * Turns number text into words along one of two paths chosen by language. The Indonesian path
 * works on the digit characters themselves, in groups of three, and leaves an empty result for
 * text it cannot spell. The other path strips commas, parses the text into a whole count of
 * ten-thousandths and hands the value to a TNumberToText, throwing EVeskError when the text is not
 * a number or does not fit. Both append into a caller's string, and trailing spaces are cut before
 * the words are returned.
 */
#include <cstring>

#include "VeskCore.h"

std::string DelChar(const std::string& Text, char C) {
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

// A word with its length, pointing at a string literal, so copying one copies no text.
struct TWord {
    const char* Text;
    std::size_t Size;
};
// S must be a literal: sizeof counts its characters plus the closing NUL, which the - 1 takes off.
// On a pointer it would give the pointer's size.
#define VESK_WORD(S)                                                                               \
    TWord {                                                                                        \
        S, sizeof(S) - 1                                                                           \
    }

// Indexed by the digit itself; the empty entry for 0 keeps the other words at their own index.
const TWord DigitWords[10] = {
    VESK_WORD(""),        VESK_WORD("Satu"),     VESK_WORD("Dua"),  VESK_WORD("Tiga"),
    VESK_WORD("Empat"),   VESK_WORD("Lima"),     VESK_WORD("Enam"), VESK_WORD("Tujuh"),
    VESK_WORD("Delapan"), VESK_WORD("Sembilan"),
};
// Group 1 (units) has no word; 2 thousands, 3 millions, 4 milliards, 5 trillions.
const TWord GroupWords[6] = {
    VESK_WORD(""),     VESK_WORD(""),       VESK_WORD("Ribu"),
    VESK_WORD("Juta"), VESK_WORD("Milyar"), VESK_WORD("Trilyun"),
};
#undef VESK_WORD

inline void Put(std::string& R, TWord W) {
    R.append(W.Text, W.Size);
}
inline void Put(std::string& R, const char* S) {
    R.append(S);
}

// Looks at the text already written instead of keeping a flag. This works because the table words
// and the phrases used here do not end in "Se" themselves.
inline bool EndsWithSe(const std::string& R) {
    const std::size_t N = R.size();
    return N >= 2 && R[N - 2] == 'S' && R[N - 1] == 'e';
}

// A word joined to the prefix Se is written in lower case (Seribu, Seratus).
inline void PutAfterSe(std::string& R, TWord W) {
    if (!EndsWithSe(R)) {
        Put(R, W);
        return;
    }
    for (std::size_t I = 0; I < W.Size; ++I) {
        const char C = W.Text[I];
        R += (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
    }
}

} // namespace

// Text and R must be different strings, since R is cleared before Text is read. R stays empty for
// rejected text and also for a value of zero. For example, 1250 becomes the groups "  1" and
// "250", giving "Seribu Dua Ratus Lima Puluh".
void SpellIndonesianInto(const std::string& Text, std::string& R) {
    R.clear();
    // Commas go; any other non-digit rejects the text, and so do 16 digits or more.
    char Digits[15];
    std::size_t N = 0;
    for (char C : Text) {
        if (C == ',') continue;
        if (C < '0' || C > '9') return;
        if (N == 15) return;
        Digits[N++] = C;
    }
    if (N == 0) return;

    // Groups of three from the right; the leftmost is padded with spaces.
    const std::size_t Groups = (N + 2) / 3;
    char Padded[15];
    const std::size_t Pad = Groups * 3 - N;
    std::memset(Padded, ' ', Pad);
    std::memcpy(Padded + Pad, Digits, N);

    for (std::size_t K = Groups; K >= 1; --K) {
        const char* G = Padded + (Groups - K) * 3;
        // True for a lone digit in the leftmost group. Zeros that were typed are not blanks, so
        // 1000 gives "Seribu" but 001000 gives "Satu Ribu".
        const bool BlankLead = G[0] == ' ' && G[1] == ' ';
        for (int Place = 0; Place < 3; ++Place) {
            const char C = G[Place];
            if (C == ' ' || C == '0') continue;
            const int D = C - '0';
            if (Place == 1) {
                if (D != 1) {
                    Put(R, DigitWords[D]);
                    Put(R, " Puluh ");
                    continue;
                }
                // Ten to nineteen: the units digit is used up here.
                const int U = G[2] - '0';
                if (U == 0)
                    Put(R, "Sepuluh ");
                else if (U == 1)
                    Put(R, "Sebelas ");
                else {
                    Put(R, DigitWords[U]);
                    Put(R, " Belas ");
                }
                // Leaves the loop over places, not the group, so the group word still follows:
                // 12000 gives "Dua Belas Ribu".
                break;
            }
            if (D != 1) {
                Put(R, DigitWords[D]);
                R += ' ';
            } else if (Place == 0) {
                Put(R, "Se");
            } else if (K >= 3 || !BlankLead) {
                // Millions and above, and a 1 after other digits, are "Satu".
                Put(R, "Satu ");
            } else if (K == 2) {
                Put(R, "Se"); // a leading 1 of the thousands: Seribu
            } else {
                Put(R, "Satu"); // the number 1 itself; the group end adds the space
            }
            if (Place == 0) {
                PutAfterSe(R, {"Ratus", 5});
                R += ' ';
            }
        }
        // A space sorts below '0', so padding does not count as a digit. A group of zeros gets no
        // word: 1000000 is "Satu Juta" without "Ribu".
        if (G[0] > '0' || G[1] > '0' || G[2] > '0') {
            PutAfterSe(R, GroupWords[K]);
            R += ' ';
        }
    }
    // The units group has an empty word but still adds a space, so 101 ends in two spaces here.
    std::size_t End = R.size();
    while (End > 0 && R[End - 1] == ' ') --End;
    R.resize(End);
}

std::string SpellIndonesian(const std::string& Text) {
    std::string R;
    SpellIndonesianInto(Text, R);
    return R;
}

// Returns the value times 10000, so 12.34567 gives 123457. Spaces around the number are skipped;
// whatever else is left over after it makes the call throw.
std::int64_t TextToCurrency(const std::string& Text, const std::string& DecimalSeparator) {
    const auto Fail = [&Text]() -> std::int64_t {
        throw EVeskError(VeskMessages::InvalidFloat(Text));
    };
    const auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
    std::size_t I = 0, End = Text.size();
    while (I < End && Text[I] == ' ') ++I;
    while (End > I && Text[End - 1] == ' ') --End;

    bool Negative = false;
    if (I < End && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';

    // The value is Significant * 10^Exponent, leading zeros dropped.
    std::string Significant;
    std::int64_t Exponent = 0;
    bool AnyDigit = false, AfterSeparator = false;
    while (I < End) {
        const char C = Text[I];
        if (IsDigit(C)) {
            AnyDigit = true;
            // A dropped zero after the separator must still lower Exponent: 0.05 leaves "5" with
            // Exponent -2, thus a count of 500.
            if (!(Significant.empty() && C == '0')) Significant += C;
            if (AfterSeparator) --Exponent;
            ++I;
        } else if (!AfterSeparator && !DecimalSeparator.empty() &&
                   Text.compare(I, DecimalSeparator.size(), DecimalSeparator) == 0) {
            AfterSeparator = true;
            I += DecimalSeparator.size();
        } else {
            break;
        }
    }
    if (!AnyDigit) return Fail();
    if (I < End && (Text[I] == 'e' || Text[I] == 'E')) {
        ++I;
        bool NegativeExp = false;
        if (I < End && (Text[I] == '+' || Text[I] == '-')) NegativeExp = Text[I++] == '-';
        if (I == End || !IsDigit(Text[I])) return Fail();
        std::int64_t E = 0;
        for (; I < End && IsDigit(Text[I]); ++I)
            if (E < 1000000000) E = E * 10 + (Text[I] - '0'); // far beyond any count
        Exponent += NegativeExp ? -E : E;
    }
    if (I != End) return Fail();
    // Must come before the length checks, so that zero with a huge exponent, such as 0e999, is 0
    // and not an error.
    if (Significant.empty()) return 0;

    // Count = Significant * 10^(Exponent + 4), rounded half to even.
    constexpr std::uint64_t Max = 9223372036854775807ULL;
    const std::int64_t Scale = Exponent + 4;
    const auto Length = static_cast<std::int64_t>(Significant.size());
    std::uint64_t Count = 0;
    if (Scale >= 0) {
        // Length + Scale is the number of digits in Count. Nineteen digits fit in 64 unsigned
        // bits, so the multiplications cannot wrap; the test against Max then catches what is too
        // large for the signed result.
        if (Length + Scale > 19) return Fail();
        for (char C : Significant) Count = Count * 10 + static_cast<std::uint64_t>(C - '0');
        for (std::int64_t K = 0; K < Scale; ++K) Count *= 10;
    } else {
        const std::int64_t Keep = Length + Scale; // digits left of the rounding point
        if (Keep > 19) return Fail();
        if (Keep >= 0) {
            for (std::int64_t K = 0; K < Keep; ++K)
                Count = Count * 10 + static_cast<std::uint64_t>(Significant[K] - '0');
            // Scale is negative here, so Keep is less than Length and this digit exists.
            const char First = Significant[static_cast<std::size_t>(Keep)];
            bool RestNonZero = false;
            for (std::size_t K = static_cast<std::size_t>(Keep) + 1; K < Significant.size(); ++K)
                if (Significant[K] != '0') {
                    RestNonZero = true;
                    break;
                }
            // An exact half goes to the even count: 0.00015 rounds up from 1 to 2, while 0.00025
            // stays at 2.
            if (First > '5' || (First == '5' && (RestNonZero || (Count & 1))))
                ++Count; // cannot wrap: at most 19 digits, far below 2^64
        }
        // Keep < 0: below a twentieth of a ten-thousandth, rounds to zero.
    }
    // Tests the magnitude before the sign is applied, so the negation below cannot overflow.
    if (Count > Max) return Fail();
    const auto Signed = static_cast<std::int64_t>(Count);
    return Negative ? -Signed : Signed;
}

// SetUpSpeller calls this first and applies the chosen language and ignore-one afterwards; in the
// other order these values would replace the user's choices.
void ApplyStoredSpeller(TNumberToText& Speller) {
    Speller.SetDecimalSeparator("point");
    Speller.SetIgnoreOne(false);
    Speller.SetLanguage(nlEnglishUS);
    Speller.SetMinusName("minus");
    Speller.SetSeparator(" ");
}

std::string ConvertInput(const std::string& Input, std::int32_t CurrentLanguage,
                         TNumberToText& Speller, const std::string& DecimalSeparator) {
    // Empty input gives empty words in either language; TextToCurrency would throw on it for want
    // of a digit.
    if (Input.empty()) return std::string();
    std::string R;
    if (CurrentLanguage == LangIndonesian) {
        SpellIndonesianInto(Input, R);
    } else {
        const std::string S = DelChar(Input, ',');
        // Dividing by 10000 undoes the scaling: "1,250.5" with separator "." becomes 12505000,
        // then 1250.5.
        Speller.SetNumber(static_cast<long double>(TextToCurrency(S, DecimalSeparator)) / 10000.0L);
        Speller.TextInto(R);
    }
    return DelTrailSpace(R);
}
