#pragma once

// TNumberToText: spells a floating-point number in words from two tables, one
// naming values (zero, one, ..., twenty, thirty, ...) and one naming orders of
// magnitude (hundred, thousand, million, ...). Which words are used is data;
// the algorithm knows nothing about any language.
//
// What a language must look like to be spelled from such tables (the built-in
// ones are in NumberLanguages.cpp):
// - a value is named by names summed largest first ("Twenty" "One",
//   "dvesta" "pedeset"), each name one word or fixed group of words; names
//   are never joined into one word or reordered ("einundzwanzig" is not
//   "zwanzig" "eins");
// - an order word follows its multiplier, and its form depends only on the
//   multiplier's last digits (OrderWordForm in NumberRules.h): one for a
//   spoken multiplier ending in 1, few for endings 2 to 4, many for the rest
//   and always for endings 5 to 20, exact when IgnoreOne leaves out a
//   multiplier of one. Forms that depend on anything else need the model
//   extended: German "eine Million" but "einundzwanzig Millionen" (the form
//   of the multiplier's name and of the order word both change with the
//   whole multiplier);
// - the multiplier in front of an order is spelled in one of two forms of
//   the names (AltForm: the feminine "jedna hiljada"), the rest of the number
//   always in the first;
// - one separator joins every pair of words: no "and", no hyphens
//   ("Twenty-One"), no commas;
// - the fraction is its digits, one name each, after the decimal separator
//   word, and a negative amount is the minus word in front.

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "VeskError.h"

// The fraction digits of large numbers are those of the 80-bit x87 type; a
// narrower long double would speak other digits, so refuse to build with one.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");

enum TNumberLanguage : std::uint8_t {
    nlEnglishUS = 0,
    nlEnglishBritish = 1,
    nlSerbian = 2,
    nlSerbianFont = 3,
    nlCustom = 4,
    // Languages added after the first five, whose numbers stay as they are:
    // Serbian in UTF-8, Latin letters with their diacritics and Cyrillic.
    nlSerbianLatin = 5,
    nlSerbianCyrillic = 6,
};

struct TNumberName {
    std::int32_t Value = 0;
    std::string Name;
    std::string AltName;
    bool operator==(const TNumberName&) const = default;
};
using TNumberNames = std::vector<TNumberName>;

struct TNumberOrder {
    std::int32_t Exponent = 0;
    // Which form of the names the multiplier in front of this order takes:
    // 0 = Name, 1 = AltName (the feminine "jedna", "dve").
    std::uint8_t AltForm = 0;
    std::string FormExact; // multiplier exactly 1 and not spoken
    std::string FormOne;   // spoken multiplier ending in 1
    std::string FormFew;   // multiplier ending in 2, 3 or 4
    std::string FormMany;  // otherwise, and always for endings 5..20
    bool operator==(const TNumberOrder&) const = default;
};
using TNumberOrders = std::vector<TNumberOrder>;

struct TAmountParts; // NumberQuick.h

class TNumberToText {
public:
    TNumberToText();
    virtual ~TNumberToText() = default;
    TNumberToText(const TNumberToText&) = default;
    TNumberToText& operator=(const TNumberToText&) = default;

    // Published properties, in their stored order.
    const std::string& DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(const std::string& Value) {
        FDecimalSeparator = Value;
        PrepareSignSlots();
    }
    bool IgnoreOne() const { return FIgnoreOne; }
    void SetIgnoreOne(bool Value) { FIgnoreOne = Value; }
    TNumberLanguage Language() const { return FLanguage; }
    void SetLanguage(TNumberLanguage Value) { ApplyLanguage(Value); }
    const std::string& MinusName() const { return FMinusName; }
    void SetMinusName(const std::string& Value) {
        FMinusName = Value;
        PrepareSignSlots();
    }
    long double Number() const {
        return FNumberIsCount ? static_cast<long double>(FCount) / 10000.0L : FNumber;
    }
    void SetNumber(long double Value) {
        FNumber = Value;
        FNumberIsCount = false;
    }
    // Sets Number to Count ten-thousandths, Count / 10000 in extended
    // precision, worked out only when it is read: a program that spells many
    // amounts and never reads it saves the division.
    void SetCurrencyNumber(std::int64_t Count) {
        FCount = Count;
        FNumberIsCount = true;
    }
    const std::string& Separator() const { return FSeparator; }
    void SetSeparator(const std::string& Value) {
        if (Value == FSeparator) return;
        FSeparator = Value;
        FUnprepared = true; // the prepared words carry the separator
    }
    // The spelling of Number; throws EVeskError on the documented failures.
    std::string Text() const;
    // Text is read-only: writing it always throws and changes nothing.
    [[noreturn]] void SetText(const std::string& Value);

    // Writer of Language. The built-in languages (all but nlCustom) refill both tables and
    // overwrite DecimalSeparator and MinusName; nlCustom keeps everything.
    virtual void ApplyLanguage(TNumberLanguage Value);

    // The tables are not published; a program fills them this way for nlCustom.
    const TNumberNames& Names() const { return FNames; }
    const TNumberOrders& Orders() const { return FOrders; }
    void SetNames(const TNumberNames& Value);
    void SetOrders(const TNumberOrders& Value);

    // The routines of the spelling, each a pure function of its arguments and
    // the component's tables and words.
    std::string JoinWords(const std::string& A, const std::string& B) const;
    std::string NameOfValue(std::int64_t V) const;
    std::string ZeroName() const { return NameOfValue(0); }
    static std::int64_t StripTrailingZeros(std::int64_t V);
    std::string SpellInteger(int Alt, bool IgnoreOneFlag, std::int64_t V) const;
    std::string SpellNumber(std::int64_t IntPart, std::int64_t Zeros, std::int64_t Fraction) const;

    // Appends to Out the words Text gives while Number holds exactly Value,
    // for a caller that knows its number is whole: it skips the
    // extended-precision steps, which find no fraction in a whole number.
    // Number itself is neither read nor changed; on failure Out is as it was.
    void AppendWholeText(std::int64_t Value, std::string& Out) const;

    // Appends to Out the words of an exact amount of Count ten-thousandths
    // (the currency reader's count): the integer part is Count / 10000 toward
    // zero, the fraction Count's last four digits, their leading zeros spoken
    // and trailing zeros dropped, and a negative amount takes the minus word
    // also below one ("minus Zero Point Five"). No floating point: these are
    // the amount's own digits, where Number's would be those of its nearest
    // 80-bit value. Number is neither read nor changed; on failure Out is as
    // it was.
    void AppendCurrencyText(std::int64_t Count, std::string& Out) const;

    // The spelling comes two ways: the plain one, which follows the rules
    // step by step and raises every failure, and the prepared words with the
    // fast paths, which give the same bytes. Turned on, every reading goes
    // the plain way, so that the tests can hold the fast paths against it,
    // and no words are prepared, for a program that spells only a few numbers.
    void SetPlainSpelling(bool Value);

private:
    // The prepared tables and words (NumberPrepared.h): made when a spelling
    // first needs them, not each time a table, the separator or the way is
    // set, so that a program that sets its own language at once, or never
    // spells with this component, makes no words for the tables it started
    // with. So the readers, though const, may prepare them (one reader at a
    // time). The plain way needs only their lookups: orders by falling power,
    // names by falling value.
    struct TPrepared;
    struct TChunk;
    struct TPreparedOrder;
    struct TBuilder;
    void Ready() const {
        if (FUnprepared) Prepare();
    }
    // The plain spelling's lookups (NumberConvert.cpp), then the prepared
    // words in their stages (NumberPrepared.cpp).
    void Prepare() const;
    void PrepareWords() const;
    void PrepareOrderLookup() const;
    void PrepareGroups() const;
    void PrepareOrderWords(bool AnyAltName) const;
    bool PrepareValues(bool AnyAltName) const;
    TChunk PrepareValue(int Alt, bool IgnoreOneFlag, std::uint64_t V,
                        const TPreparedOrder* Best) const;
    void PrepareSlots(bool AnyAltName) const;
    void PrepareSignSlots() const;
    bool FillSlot(char* Slot, const char* Word, std::size_t Size) const;
    // The greedy walk over the names, largest value first, shared by both
    // ways: calls Put with each word; false when a word is empty (the plain
    // way raises the assertion failure). Defined in NumberRules.h.
    template <typename TPut> bool WalkNames(int Alt, std::uint64_t V, TPut&& Put) const;
    void Append(std::string& Out, const std::string& Word) const;
    void AppendInteger(std::string& Out, int Alt, bool IgnoreOneFlag, std::uint64_t V) const;
    void AppendNumber(std::string& Out, std::int64_t IntPart, std::int64_t Zeros,
                      std::int64_t Fraction) const;
    void AppendFraction(std::string& Out, std::int64_t Zeros, std::int64_t Fraction) const;
    void AppendCurrency(std::string& Out, std::int64_t Count) const;
    void PlainTextInto(std::string& Out) const;
    const std::string* LastNameOf(std::int64_t V) const;
    // The fast paths (NumberPrepared.cpp).
    const TPreparedOrder* BestOrder(std::uint64_t V) const;
    TChunk AddChunk(const std::string& Text) const;
    void PutChunk(TBuilder& B, const TPrepared& Prepared, const TChunk& C) const;
    bool FastText(TBuilder& B) const;
    bool FastNumber(TBuilder& B, std::int64_t IntPart, std::int64_t Zeros,
                    std::int64_t Fraction) const;
    void FastFraction(TBuilder& B, std::int64_t Zeros, std::int64_t Fraction) const;
    bool FastCurrency(TBuilder& B, std::int64_t Count) const;
    bool FastGroups(TBuilder& B, bool IgnoreOneFlag, std::uint64_t V) const;
    char* SlotGroups(char* Out, std::uint64_t V) const;
    char* LastSeparatorDropped(char* Start, char* End) const;
    // Places: the four fraction digits as one number (0105 for .0105).
    char* SlotCurrency(char* Out, bool Negative, std::uint64_t Whole, std::uint32_t Places) const;
    char* SlotAmount(char* Out, const TAmountParts& Amount) const;
    bool FastInteger(TBuilder& B, int Alt, bool IgnoreOneFlag, std::uint64_t V) const;
    bool FastGreedy(TBuilder& B, int Alt, std::uint64_t V) const;
    // The quick lane's writer (NumberQuick.h).
    friend char* AmountWordsTo(const TNumberToText& Component, const TAmountParts& Amount,
                               char* Out);

    TNumberLanguage FLanguage = nlEnglishUS;
    std::string FSeparator = " ";
    bool FIgnoreOne = false;
    std::string FDecimalSeparator;
    std::string FMinusName;
    long double FNumber = 0;
    std::int64_t FCount = 0;     // Number in ten-thousandths, when FNumberIsCount
    bool FNumberIsCount = false; // SetCurrencyNumber's, not yet divided
    TNumberNames FNames;
    TNumberOrders FOrders;
    // The built-in language whose tables FNames and FOrders hold as it made
    // them; nlCustom once a program has set its own.
    TNumberLanguage FTablesOf = nlCustom;

    // The prepared tables and words are older than the tables above.
    mutable bool FUnprepared = false;
    bool FPlainSpelling = false; // no prepared words: every reading goes the plain way
    // The prepared tables and words, which a copy of the component copies,
    // made in room of the component's own: the fast paths reach them as
    // they reach its other members, with no pointer to follow.
    struct TPreparedBox {
        TPreparedBox();
        TPreparedBox(const TPreparedBox& Other);
        TPreparedBox& operator=(const TPreparedBox& Other);
        ~TPreparedBox();
        TPrepared& Get() const { return *std::launder(reinterpret_cast<TPrepared*>(Room)); }
        TPrepared* operator->() const { return &Get(); }
        static constexpr std::size_t RoomSize = 1536; // checked in NumberConvert.cpp
        alignas(8) mutable unsigned char Room[RoomSize];
    };
    TPreparedBox FPrepared;
};
