// vesker-spell's quick lane (VeskQuickLane.h): a plain amount read from a
// padded text many bytes at a time and its words written straight into the
// program's buffer, and the refusals told without the general way's reader.
// The general way (VeskCore.cpp) takes every text the quick lane leaves.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "IndonesianWords.h"
#include "NumberQuick.h"
#include "VeskAmount.h"
#include "VeskAscii.h"
#include "VeskConversion.h"
#include "VeskCore.h"
#include "VeskPaddedText.h"
#include "VeskQuickLane.h"

namespace {

// The decimal separator as ReadPlainAmount takes it: one byte that the
// currency reader takes for nothing else; -1 for any other (then only whole
// amounts, signed or not, are read here).
int PlainSeparator(const std::string& DecimalSeparator) {
    if (DecimalSeparator.size() != 1) return -1;
    const char Separator = DecimalSeparator[0];
    // As the reader of written amounts: a byte that numbers are written with,
    // a blank or a control marks nothing.
    if ((Separator >= '0' && Separator <= '9') || Separator == ',' || Separator == '+' ||
        Separator == '-' || static_cast<unsigned char>(Separator) <= ' ' || Separator == 'e' ||
        Separator == 'E')
        return -1;
    return static_cast<unsigned char>(Separator);
}

// The common cases of the English conversion in one pass: an optional minus,
// 1 to 15 digits (no leading zero before more), and optionally the decimal
// separator (PlainSeparator) and 1 to 4 digits. Count is the amount in
// ten-thousandths, exactly what ReadWrittenAmount reads from such a text.
// Three places after a point are read only after a lone 0 (0.125): after
// one to three digits they could be thousands (1.250), after more they are
// not an amount (1250.125). Any other text, and an amount beyond the
// currency range, is left to the general way.
bool ReadPlainAmount(std::string_view Text, int Separator, std::int64_t& Count) {
    const char* P = Text.data();
    const char* const End = P + Text.size();
    const bool Negative = P < End && *P == '-';
    if (Negative) ++P;
    const char* const First = P;
    std::uint64_t V = 0;
    std::size_t Digits = 0, FractionDigits = 0;
    for (; P < End; ++P) {
        const auto D = static_cast<unsigned char>(*P - '0');
        if (D <= 9) {
            V = V * 10 + D; // may wrap past 15 digits, which are refused below
            ++Digits;
        } else {
            if (static_cast<unsigned char>(*P) != Separator) return false;
            break;
        }
    }
    if (Digits == 0 || Digits > 15 || (Digits > 1 && *First == '0')) return false;
    if (P < End) { // at the separator
        for (++P; P < End; ++P) {
            const auto D = static_cast<unsigned char>(*P - '0');
            if (D > 9 || ++FractionDigits > 4) return false;
            V = V * 10 + D; // at most 19 digits: no wrap
        }
        if (FractionDigits == 0) return false;
        if (FractionDigits == 3 && Separator == '.' && !(Digits == 1 && *First == '0'))
            return false;
    }
    constexpr std::uint64_t Scale[5] = {10000, 1000, 100, 10, 1};
    V *= Scale[FractionDigits];
    if (V > 9223372036854775807ULL) return false;
    Count = Negative ? -static_cast<std::int64_t>(V) : static_cast<std::int64_t>(V);
    return true;
}

// ReadPlainAmount for a padded text of at most 32 bytes, all at once: the
// bytes that are not digits are found together, and in the text it reads
// they are only a minus in front and one separator after the digits; the
// digits come sixteen at a time, the places (up to four after the
// separator) at once. A text with anything else there (commas, or a text it
// does not read) goes byte by byte.
bool ReadPlainAmount(TPaddedText Input, int Separator, std::int64_t& Count, TAmountParts& Parts) {
    const std::string_view Text = Input.Text;
    const std::size_t Size = Text.size();
    const auto ByteByByte = [&] {
        if (!ReadPlainAmount(Text, Separator, Count)) return false;
        Parts = AmountParts(Count);
        return true;
    };
    if (!VeskBytes::Usable || Size == 0 || Size > 32) return ByteByByte();
    const char* P = Text.data();
    const bool Negative = P[0] == '-';
    const VeskBytes::TBits Bits =
        VeskBytes::Bits(P, Size, static_cast<unsigned char>(Separator < 0 ? 0 : Separator));
    // The bytes other than the digits and the minus in front; the first of
    // them may be the separator, and then it must be the only one.
    const std::uint32_t Rest = Bits.NotDigit & ~std::uint32_t{Negative};
    const std::uint32_t First = Rest & (0 - Rest);
    const std::uint32_t Separators = Separator < 0 ? 0 : Bits.Is;
    if ((Rest & ~(First & Separators)) != 0) return ByteByByte();
    // Here only digits, or digits with the separator among them (at Point).
    const auto Point =
        static_cast<std::size_t>(std::countr_zero(std::uint64_t{First} | std::uint64_t{1} << Size));
    const std::size_t Digits = Point - (Negative ? 1 : 0);
    const std::size_t Places = First != 0 ? Size - Point - 1 : 0;
    if (Digits - 1 >= 15 || (First != 0 && Places - 1 >= 4)) return false;
    // A leading zero before more digits, and three places after a point
    // that are not after a lone 0, as the byte-by-byte reader says.
    const bool LeadingZero = P[Negative ? 1 : 0] == '0';
    if (LeadingZero && Digits > 1) return false;
    if (Places == 3 && Separator == '.' && !LeadingZero) return false;
    VeskBytes::DigitGroups(P, Negative ? 1 : 0, Point, Parts.Group);
    // The places as ten-thousandths: four bytes from after the separator,
    // those past the text cleared, then paired up (d1 d2 and d3 d4).
    std::uint64_t F;
    std::memcpy(&F, P + Point + 1, 8);
    F = (F ^ 0x3030303030303030ULL) & ((std::uint64_t{1} << (8 * Places)) - 1);
    F = F * 10 + (F >> 8);
    Parts.Places = static_cast<std::uint32_t>((F & 0xFF) * 100 + ((F >> 16) & 0xFF));
    std::uint64_t V = 0;
    for (int I = 4; I >= 0; --I) V = V * 1000 + Parts.Group[I];
    V = V * 10000 + Parts.Places;
    if (V > 9223372036854775807ULL) return false;
    Count = Negative ? -static_cast<std::int64_t>(V) : static_cast<std::int64_t>(V);
    Parts.Negative = Count < 0; // -0 is zero, without its minus
    return true;
}

// Trailing spaces of the words removed (the tables' own words may end in one).
char* TrimWords(char* Start, char* End) {
    while (End > Start && End[-1] == ' ') --End;
    return End;
}

// The shape of a short text of digits with a minus in front and one "," or
// "." among them, which the quick refusals tell apart; false for any other.
struct TPlainShape {
    bool Negative = false;
    std::size_t Digits = 0; // before the separator
    std::size_t Places = 0; // after it
    bool Separated = false;
    bool LeadingZero = false; // a 0 before more digits
    bool ZeroPlaces = true;   // the places are all zeros
};

bool ScanPlainShape(std::string_view Text, TPlainShape& S) {
    std::size_t I = 0;
    if (I < Text.size() && Text[I] == '-') {
        S.Negative = true;
        ++I;
    }
    const std::size_t First = I;
    while (I < Text.size() && IsDigit(Text[I])) ++I;
    S.Digits = I - First;
    if (S.Digits == 0) return false;
    S.LeadingZero = S.Digits > 1 && Text[First] == '0';
    if (I < Text.size() && (Text[I] == '.' || Text[I] == ',')) {
        S.Separated = true;
        const std::size_t Point = ++I;
        while (I < Text.size() && IsDigit(Text[I])) {
            S.ZeroPlaces = S.ZeroPlaces && Text[I] == '0';
            ++I;
        }
        S.Places = I - Point;
        if (S.Places == 0) return false;
    }
    return I == Text.size();
}

} // namespace

// ConvertInputTo's English words.
char* EnglishTo(TPaddedText Input, TNumberToText& Speller, const std::string& DecimalSeparator,
                char* Out) {
    if (Input.Text.empty()) return Out;
    std::int64_t Count;
    TAmountParts Parts;
    if (!ReadPlainAmount(Input, PlainSeparator(DecimalSeparator), Count, Parts)) return nullptr;
    char* const End = AmountWordsTo(Speller, Parts, Out);
    if (!End) return nullptr;
    // Number holds the amount as before (a whole one exactly, as the count
    // divided by 10000 is), but the words are those of the count's own digits,
    // not of that 80-bit approximation.
    Speller.SetCurrencyNumber(Count);
    return TrimWords(Out, End);
}

// Indonesian: a minus, or places that are not zeros, after digits the
// reader takes as they are (no leading zero; not three places, which the
// reader tells apart by the digits before them).
std::string_view IndonesianQuickRefusal(TPaddedText Input, const std::string&) {
    TPlainShape S;
    if (!ScanPlainShape(Input.Text, S) || S.LeadingZero || S.Digits > 15) return "";
    if (S.Separated && (S.Places == 3 || S.Places > 4)) return "";
    if (S.Negative) return IndonesianNegative;
    if (S.Separated && !S.ZeroPlaces) return IndonesianFraction;
    return "";
}

// English: a leading zero, and three places after the point where the
// system's decimal separator is "." (after digits that could group
// thousands, or that could not).
std::string_view EnglishQuickRefusal(TPaddedText Input, const std::string& DecimalSeparator) {
    TPlainShape S;
    if (!ScanPlainShape(Input.Text, S) || S.Digits > 15 || S.Places > 4) return "";
    const bool ThreeAfterPoint = S.Separated && S.Places == 3;
    if (S.LeadingZero && !ThreeAfterPoint) return NotAmountReason(TNotAmount::LeadingZero);
    if (!ThreeAfterPoint || DecimalSeparator != ".") return "";
    const std::string_view Text = Input.Text;
    if (Text.find('.') == std::string_view::npos) return ""; // a comma: the general way
    if (S.LeadingZero) return NotAmountReason(TNotAmount::LeadingZero);
    if (S.Digits > 3) return NotAmountReason(TNotAmount::Grouping);
    if (S.Digits == 1 && Text[S.Negative ? 1 : 0] == '0') return ""; // 0.125 is a decimal
    return NotAmountReason(TNotAmount::Ambiguous);
}

// The Indonesian speller's quick way (TSpeller::QuickTo), an adapter of
// IndonesianQuickTo.
char* IndonesianQuick(TPaddedText Input, TNumberToText&, const std::string&, char* Out) {
    return IndonesianQuickTo(Input, Out);
}

// Byte by byte, the reading the padded one holds to: the padded reader stays
// English's alone, so that its quick way is compiled as it was.
bool ReadQuickAmount(TPaddedText Input, const std::string& DecimalSeparator, std::int64_t& Count) {
    return ReadPlainAmount(Input.Text, PlainSeparator(DecimalSeparator), Count);
}

std::string_view QuickRefusal(TPaddedText Input, const TSpeller& Speller,
                              const std::string& DecimalSeparator) {
    return Speller.QuickRefusal ? Speller.QuickRefusal(Input, DecimalSeparator) : "";
}

static_assert(AmountWordsRoom <= ConvertRoom && IndonesianRoom <= ConvertRoom);

char* ConvertInputTo(TPaddedText Input, const TSpeller& Speller, TNumberToText& Component,
                     const std::string& DecimalSeparator, char* Out) {
    if (Input.Text.empty()) return Out;
    if (!Speller.QuickTo) return nullptr; // the general way spells all of it
    return Speller.QuickTo(Input, Component, DecimalSeparator, Out);
}
