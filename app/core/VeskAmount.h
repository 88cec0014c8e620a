#pragma once

// The one reader of a written amount: the clipboard watcher, Indonesian
// Amounts, the input field's conversion and vesker-spell all ask it what a
// text means. It gives the amount exactly (sign, whole digits, decimal
// digits, no floating point) or why the text is not one. Where a text could
// mean two amounts, or none, it is not one: no words are always better than
// words for another amount.
//
// "," and "." group thousands only where they do it regularly: a first group
// of one to three digits that does not start with 0, then groups of exactly
// three, all with one character (1,250,000 and 1.250.000). The other
// character after such groups marks a decimal part (1,234.56 and
// 1.250.000,00); so does a lone separator not followed by exactly three digits
// (12,50, 12.5, 0.125, 1250000,00). A lone separator before exactly three
// digits after a group of one to three (1,250, 1.250) groups thousands, except
// where it is the system's decimal separator: there it could be either, and
// the text is left alone. Irregular groups (1,2,3, 192.168.1.1, 12.05.2026),
// a separator at either end or twice in a row, three digits after a grouped
// number's decimal mark (1,250.000), more than four decimal places (which a
// conversion would round) and a leading zero before more digits (phone,
// account and product numbers: 081234567890, 007) are not amounts. A text
// without "," or "." is read as the number reader reads it: an optional sign,
// digits, an optional exponent (1e5).

#include <cstdint>
#include <string>
#include <string_view>

// How a text is read.
struct TAmountRules {
    // The system's decimal separator (the window's locale, vesker-spell's
    // LC_NUMERIC): it decides a lone "," or "." before three digits. Another
    // separator than those two ("\xD9\xAB" in Arabic) marks a decimal part
    // where it is written.
    std::string_view DecimalSeparator = "."; // not kept: the caller's text lives on
    // Indonesian Amounts: "Rp", "Rp.", "IDR" before the number or the
    // currency after it, ",-" and ".-" for no cents, no sign; cents are two
    // digits, and a lone separator before three digits groups thousands
    // whatever the system says (Rp 15.000, Rp 25,000).
    bool IndonesianAmounts = false;
};

// An amount as written, exactly.
struct TAmount {
    bool Negative = false; // a minus was written (also before a zero)
    std::string Whole;     // its whole digits, without leading zeros: "0" for none
    std::string Fraction;  // its decimal digits as written, at most four significant

    bool IsZero() const { return Whole == "0" && HasNoFraction(); }
    // Whether the decimal part is empty or zeros only (",00", ".0").
    bool HasNoFraction() const {
        for (const char C : Fraction)
            if (C != '0') return false;
        return true;
    }
    bool operator==(const TAmount&) const = default;
};

// Why a text is not an amount.
enum class TNotAmount : std::uint8_t {
    None,        // it is one
    Empty,       // nothing but blanks
    NotANumber,  // words, letters, a lone sign, an exponent after a separator...
    Grouping,    // separators that do not group thousands regularly
    Ambiguous,   // a lone system decimal separator before three digits
    LeadingZero, // 081234567890, 007, 00.5
    TooManyPlaces,
    TooLarge,      // more whole digits than any amount is spelled with
    NotIndonesian, // with Indonesian Amounts: not such an amount
    Cents,         // with Indonesian Amounts: a decimal part not of two digits
};

struct TAmountRead {
    TAmount Amount;
    TNotAmount Why = TNotAmount::None;
    explicit operator bool() const { return Why == TNotAmount::None; }
};

// Whole digits beyond which no text is an amount (TooLarge); every speller
// stops far below.
inline constexpr std::size_t MaxWholeDigits = 30;
// Decimal places an amount may have; trailing zeros beyond them are dropped.
inline constexpr std::size_t MaxFractionDigits = 4;

// The amount Text means under Rules. Blanks and control characters around it
// (a spreadsheet's CR LF) are not part of it.
TAmountRead ReadWrittenAmount(std::string_view Text, const TAmountRules& Rules);

// Why, in words, for a message (vesker-spell's, the error box's); "" for None.
std::string_view NotAmountReason(TNotAmount Why);

// The amount's magnitude as a count of ten-thousandths, the currency type's
// unit; false beyond that type's range (15 whole digits, the count within a
// signed 64 bits), which no speller that counts this way spells.
bool AmountTenThousandths(const TAmount& Amount, std::uint64_t& Count);

// The amount as the input field shows it, so that the field's own conversion
// reads it back the same: the minus, the whole digits, and a decimal part
// that is not zeros after DecimalSeparator ("." where that is neither "." nor
// ","): 1250000 for "1.250.000,00", 1234.56 for "1,234.56".
std::string AmountFieldText(const TAmount& Amount, const std::string& DecimalSeparator);
