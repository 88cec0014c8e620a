#include "VeskAmount.h"

#include "VeskAscii.h"

namespace {

bool IsBlank(char C) {
    return static_cast<unsigned char>(C) <= ' ';
}

// The number's separators as read: ',' and '.', and 'D' for a system decimal
// separator other than those two.
constexpr char OtherDecimal = 'D';

// A text of digit runs between single separators: "1,234.56" is the runs
// "1" "234" "56" and the separators ',' '.'. At most a few runs are kept;
// more separators than any amount has are not an amount.
struct TRuns {
    static constexpr std::size_t Most = 12;
    std::string_view Digits[Most];
    char Separator[Most] = {}; // Separator[I] follows Digits[I]
    std::size_t Count = 0;
};

// Whether the system's decimal separator is of another form than "," and
// ".", and so marks decimals wherever it is written.
bool OtherForm(std::string_view Decimal) {
    if (Decimal.empty() || Decimal == "," || Decimal == ".") return false;
    // One that a number is written with (a digit, a sign, an exponent, a
    // blank) would make a plain number something else: no system has one.
    for (const char C : Decimal)
        if (IsDigit(C) || C == '+' || C == '-' || C == 'e' || C == 'E' || C == ',' || C == '.' ||
            IsBlank(C))
            return false;
    return true;
}

// A separator at Text[I] (the system's own decimal separator of another form
// included, where Other): its length, or 0.
std::size_t SeparatorAt(std::string_view Text, std::size_t I, std::string_view Decimal, bool Other,
                        char& Kind) {
    if (Text[I] == ',' || Text[I] == '.') {
        Kind = Text[I];
        return 1;
    }
    if (Other && Text.compare(I, Decimal.size(), Decimal) == 0) {
        Kind = OtherDecimal;
        return Decimal.size();
    }
    return 0;
}

// Splits Body (digits and separators only, at least one separator) into
// runs; false where a separator stands at either end or next to another,
// or where anything else is there.
bool SplitRuns(std::string_view Body, std::string_view Decimal, TRuns& Runs) {
    const bool Other = OtherForm(Decimal);
    const std::size_t Size = Body.size();
    std::size_t Start = 0;
    for (std::size_t I = 0;;) {
        while (I < Size && IsDigit(Body[I])) ++I;
        // A run ends here: at the end, or at a separator.
        if (I == Start || Runs.Count == TRuns::Most) return false; // an empty run
        Runs.Digits[Runs.Count] = Body.substr(Start, I - Start);
        if (I == Size) {
            ++Runs.Count;
            return true;
        }
        char Kind = 0;
        const std::size_t Length = SeparatorAt(Body, I, Decimal, Other, Kind);
        if (Length == 0) return false; // anything else
        Runs.Separator[Runs.Count++] = Kind;
        I += Length;
        Start = I;
        if (I == Size) return false; // a separator at the end
    }
}

// Whether runs [0, N) group thousands: the first one to three digits, not
// starting with 0, every later one exactly three.
bool GroupsThousands(const TRuns& Runs, std::size_t N) {
    const std::string_view First = Runs.Digits[0];
    if (First.empty() || First.size() > 3 || First[0] == '0') return false;
    for (std::size_t K = 1; K < N; ++K)
        if (Runs.Digits[K].size() != 3) return false;
    return true;
}

std::string Joined(const TRuns& Runs, std::size_t N) {
    std::string R;
    for (std::size_t K = 0; K < N; ++K) R += Runs.Digits[K];
    return R;
}

// The digits and separators of a number with at least one separator, as
// whole and decimal digits, under Rules.
TNotAmount ReadSeparated(std::string_view Body, const TAmountRules& Rules, TAmount& A) {
    TRuns Runs;
    if (!SplitRuns(Body, Rules.DecimalSeparator, Runs)) return TNotAmount::Grouping;
    const std::size_t Seps = Runs.Count - 1;
    const char Last = Runs.Separator[Seps - 1];
    bool Uniform = true;
    for (std::size_t K = 0; K < Seps; ++K) Uniform = Uniform && Runs.Separator[K] == Last;
    if (Seps == 1) {
        const std::string_view Before = Runs.Digits[0], After = Runs.Digits[1];
        const bool ThreeAfter = Last != OtherDecimal && After.size() == 3;
        if (ThreeAfter && Before.size() > 1 && Before[0] == '0') return TNotAmount::LeadingZero;
        // 1250.125: no group of thousands, and no decimal part of a grouped
        // number either; 0.125 is a decimal, as a group of 0 groups nothing.
        if (ThreeAfter && Before.size() > 3) return TNotAmount::Grouping;
        if (ThreeAfter && Before != "0") {
            // 1,250 or 1.250: thousands, unless the separator is the
            // system's decimal one, where it could as well be 1.25.
            const bool SystemDecimal =
                Rules.DecimalSeparator.size() == 1 && Rules.DecimalSeparator[0] == Last;
            if (SystemDecimal && !Rules.IndonesianAmounts) return TNotAmount::Ambiguous;
            A.Whole = Joined(Runs, 2);
            return TNotAmount::None;
        }
        A.Whole = std::string(Before);
        A.Fraction = std::string(After);
        return TNotAmount::None;
    }
    if (Uniform) {
        // 1,250,000: groups only.
        if (Last == OtherDecimal || !GroupsThousands(Runs, Runs.Count)) return TNotAmount::Grouping;
        A.Whole = Joined(Runs, Runs.Count);
        return TNotAmount::None;
    }
    // 1,234.56 or 1.250.000,00: groups of one character, then the other one
    // once, before the decimal part.
    for (std::size_t K = 0; K + 1 < Seps; ++K)
        if (Runs.Separator[K] != Runs.Separator[0]) return TNotAmount::Grouping;
    if (Runs.Separator[0] == OtherDecimal || !GroupsThousands(Runs, Seps))
        return TNotAmount::Grouping;
    // Three digits after them read as one more group (1,250.000): a slip
    // of one separator, not three decimal places.
    if (Runs.Digits[Seps].size() == 3) return TNotAmount::Grouping;
    A.Whole = Joined(Runs, Seps);
    A.Fraction = std::string(Runs.Digits[Seps]);
    return TNotAmount::None;
}

// Digits with an optional exponent (e or E, an optional sign, digits), the
// number reader's form without a separator: the exponent moves the point.
TNotAmount ReadPlainDigits(std::string_view Body, TAmount& A) {
    std::size_t I = 0;
    while (I < Body.size() && IsDigit(Body[I])) ++I;
    const std::string_view Digits = Body.substr(0, I);
    if (Digits.empty()) return TNotAmount::NotANumber;
    if (Digits.size() > 1 && Digits[0] == '0') return TNotAmount::LeadingZero;
    if (I == Body.size()) {
        A.Whole = std::string(Digits);
        return TNotAmount::None;
    }
    if (Body[I] != 'e' && Body[I] != 'E') return TNotAmount::NotANumber;
    ++I;
    bool NegativeExponent = false;
    if (I < Body.size() && (Body[I] == '+' || Body[I] == '-')) NegativeExponent = Body[I++] == '-';
    if (I == Body.size()) return TNotAmount::NotANumber;
    std::size_t Exponent = 0;
    for (; I < Body.size(); ++I) {
        if (!IsDigit(Body[I])) return TNotAmount::NotANumber;
        if (Exponent < 1000) Exponent = Exponent * 10 + static_cast<std::size_t>(Body[I] - '0');
    }
    // A single '0' put as a character: GCC 12 at -O3 warns falsely of an
    // overlap (-Wrestrict) where a literal is assigned here.
    if (Digits == "0") {
        A.Whole.assign(1, '0');
        return TNotAmount::None;
    }
    if (!NegativeExponent) {
        if (Digits.size() + Exponent > MaxWholeDigits) return TNotAmount::TooLarge;
        A.Whole = std::string(Digits) + std::string(Exponent, '0');
        return TNotAmount::None;
    }
    if (Exponent > Digits.size() + MaxFractionDigits) return TNotAmount::TooManyPlaces;
    const std::string Padded =
        std::string(Exponent > Digits.size() ? Exponent - Digits.size() : 0, '0') +
        std::string(Digits);
    A.Whole = Padded.substr(0, Padded.size() - Exponent);
    A.Fraction = Padded.substr(Padded.size() - Exponent);
    if (A.Whole.empty()) A.Whole.assign(1, '0');
    return TNotAmount::None;
}

// What every reading checks last: no leading zero, a size that can be
// spelled, at most four significant decimal places (trailing zeros beyond
// them dropped), and no leading zeros kept.
TNotAmount Finish(TAmount& A) {
    if (A.Whole.size() > 1 && A.Whole[0] == '0') return TNotAmount::LeadingZero;
    if (A.Whole.size() > MaxWholeDigits) return TNotAmount::TooLarge;
    std::size_t Significant = A.Fraction.size();
    while (Significant > 0 && A.Fraction[Significant - 1] == '0') --Significant;
    if (Significant > MaxFractionDigits) return TNotAmount::TooManyPlaces;
    if (A.Fraction.size() > MaxFractionDigits) A.Fraction.resize(MaxFractionDigits);
    return TNotAmount::None;
}

// The number itself, after any sign: digits with separators, or digits with
// an optional exponent.
TNotAmount ReadNumber(std::string_view Body, const TAmountRules& Rules, TAmount& A) {
    // One pass over the bytes: whether there is a digit, a separator, or
    // anything else (plain loops: the library's searches cost a call per byte).
    bool AnyDigit = false, Separated = false, Other = false;
    for (const char C : Body) {
        if (IsDigit(C))
            AnyDigit = true;
        else if (C == ',' || C == '.')
            Separated = true;
        else
            Other = true;
    }
    if (!AnyDigit) return TNotAmount::NotANumber;
    if (!Separated && OtherForm(Rules.DecimalSeparator))
        Separated = Body.find(Rules.DecimalSeparator) != std::string_view::npos;
    const TNotAmount Why = Separated ? ReadSeparated(Body, Rules, A) : ReadPlainDigits(Body, A);
    if (Why != TNotAmount::None) {
        // A separator among letters or an exponent is not a number at all.
        if (Why == TNotAmount::Grouping && Other && !OtherForm(Rules.DecimalSeparator))
            return TNotAmount::NotANumber;
        return Why;
    }
    return Finish(A);
}

// --- Indonesian Amounts -----------------------------------------------------

// The blank at Text[I] that may stand around the currency: a space, a tab,
// a no-break space in UTF-8 or as the one byte of the Windows code pages.
std::size_t SpaceAt(std::string_view Text, std::size_t I) {
    if (I >= Text.size()) return 0;
    if (Text[I] == ' ' || Text[I] == '\t' || Text[I] == '\xA0') return 1;
    if (Text.compare(I, 2, "\xC2\xA0") == 0) return 2;
    return 0;
}

std::size_t SkipSpaces(std::string_view Text, std::size_t I) {
    while (std::size_t N = SpaceAt(Text, I)) I += N;
    return I;
}

// "Rp" or "IDR", any case, at Text[I]: its length, or 0.
std::size_t CurrencyAt(std::string_view Text, std::size_t I) {
    for (std::string_view Name : {std::string_view("IDR"), std::string_view("RP")}) {
        if (Text.size() - I < Name.size()) continue;
        bool Same = true;
        for (std::size_t K = 0; K < Name.size(); ++K)
            Same = Same && UpperAscii(Text[I + K]) == Name[K];
        if (Same) return Name.size();
    }
    return 0;
}

// An amount as Indonesian invoices and receipts write it: the currency
// before it (with an optional "." and blanks) or after it (after one
// blank), the number, and ",-" or ".-" for no cents.
TNotAmount ReadIndonesian(std::string_view T, const TAmountRules& Rules, TAmount& A) {
    std::size_t I = SkipSpaces(T, 0);
    const std::size_t Before = I < T.size() ? CurrencyAt(T, I) : 0;
    if (Before > 0) {
        I += Before;
        if (I < T.size() && T[I] == '.') ++I;
        I = SkipSpaces(T, I);
    }
    std::size_t End = I;
    while (End < T.size() && (IsDigit(T[End]) || T[End] == ',' || T[End] == '.')) ++End;
    std::string_view Number = T.substr(I, End - I);
    // ",-" and ".-": no cents.
    if (End < T.size() && T[End] == '-' && !Number.empty() &&
        (Number.back() == ',' || Number.back() == '.')) {
        Number.remove_suffix(1);
        ++End;
    }
    if (Before == 0 && End < T.size()) {
        const std::size_t Space = SpaceAt(T, End);
        const std::size_t After = Space > 0 ? CurrencyAt(T, End + Space) : 0;
        if (After == 0) return TNotAmount::NotIndonesian;
        End += Space + After;
    }
    if (End != T.size() || Number.empty()) return TNotAmount::NotIndonesian;
    const TNotAmount Why = ReadNumber(Number, Rules, A);
    if (Why == TNotAmount::NotANumber) return TNotAmount::NotIndonesian;
    if (Why != TNotAmount::None) return Why;
    // Cents are two digits; zeros alone (",0", ",00") are no cents in any length.
    if (A.Fraction.size() != 2 && !A.HasNoFraction()) return TNotAmount::Cents;
    return TNotAmount::None;
}

} // namespace

TAmountRead ReadWrittenAmount(std::string_view Text, const TAmountRules& Rules) {
    TAmountRead R;
    std::size_t Begin = 0, End = Text.size();
    while (Begin < End && IsBlank(Text[Begin])) ++Begin;
    while (End > Begin && IsBlank(Text[End - 1])) --End;
    const std::string_view T = Text.substr(Begin, End - Begin);
    if (T.empty()) {
        R.Why = TNotAmount::Empty;
        return R;
    }
    if (Rules.IndonesianAmounts) {
        R.Why = ReadIndonesian(T, Rules, R.Amount);
    } else {
        std::string_view Body = T;
        if (Body[0] == '+' || Body[0] == '-') {
            R.Amount.Negative = Body[0] == '-';
            Body.remove_prefix(1);
        }
        R.Why = Body.empty() ? TNotAmount::NotANumber : ReadNumber(Body, Rules, R.Amount);
    }
    if (!R) R.Amount = TAmount();
    return R;
}

std::string_view NotAmountReason(TNotAmount Why) {
    switch (Why) {
    case TNotAmount::None: return "";
    case TNotAmount::Empty: return "not an amount: nothing but blanks";
    case TNotAmount::NotANumber: return "not an amount: not a number written in digits";
    case TNotAmount::Grouping:
        return "not an amount: \",\" and \".\" group thousands in threes (1,250,000 or "
               "1.250.000) and mark cents once after them (1,234.56 or 1.250.000,00)";
    case TNotAmount::Ambiguous:
        return "could be read two ways: here one separator before three digits may group "
               "thousands or mark decimals; write the amount without it, or with its cents";
    case TNotAmount::LeadingZero:
        return "not an amount: a leading zero before more digits, as a phone, account or "
               "product number has";
    case TNotAmount::TooManyPlaces: return "more than four decimal places, which would be rounded";
    case TNotAmount::TooLarge: return "too large: more digits than any amount has words for";
    case TNotAmount::NotIndonesian:
        return "not an Indonesian amount, such as Rp 1.250.000,00, 1.500.000,- or IDR 5.000";
    case TNotAmount::Cents: return "cents are two digits, as in Rp 1.250.000,50";
    }
    return "";
}

bool AmountTenThousandths(const TAmount& Amount, std::uint64_t& Count) {
    if (Amount.Whole.size() > 15) return false;
    std::uint64_t V = 0;
    for (const char C : Amount.Whole) V = V * 10 + static_cast<std::uint64_t>(C - '0');
    for (std::size_t K = 0; K < 4; ++K)
        V = V * 10 +
            (K < Amount.Fraction.size() ? static_cast<std::uint64_t>(Amount.Fraction[K] - '0') : 0);
    if (V > 9223372036854775807ULL) return false;
    Count = V;
    return true;
}

std::string AmountFieldText(const TAmount& Amount, const std::string& DecimalSeparator) {
    std::string R = Amount.Negative ? "-" : "";
    R += Amount.Whole;
    if (!Amount.HasNoFraction()) {
        R += DecimalSeparator.empty() ? std::string(".") : DecimalSeparator;
        R += Amount.Fraction;
    }
    return R;
}
