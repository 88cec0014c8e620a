#pragma once

// The user's word options for invoices, receipts and cheques: the official
// Indonesian spelling, the letter case, a suffix such as "Rupiah", and
// reading a copied amount the way Indonesian invoices write it. Every option
// works on the words the spellers have already made; the spellers themselves
// never change. With every option at its default the words are the spellers'
// own, byte for byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "NumberConvert.h"
#include "VeskIni.h"
#include "VeskLanguageId.h"

enum class TIndonesianSpelling : std::uint8_t {
    Classic, // Milyar, Trilyun, Satu Ribu inside a number
    Kbbi,    // the dictionary's Miliar, Triliun, and Seribu for every thousands group of one
};
enum class TWordCase : std::uint8_t {
    Title,   // as the tables store them
    Lower,   // satu juta dua ratus lima puluh ribu
    Upper,   // SATU JUTA DUA RATUS LIMA PULUH RIBU
    Sentence // Satu juta dua ratus lima puluh ribu
};
enum class TAmountReading : std::uint8_t {
    Plain,     // a number as written (VeskAmount.h): 1,250,000, 1.250.000,00, 12.5
    Indonesian // Rp 1.250.000,00 / 1.500.000,- / IDR 5.000 / Rp 25,000, cents of two digits
};

// Money words (VeskMoney.h): the amount with its currency's unit and cents
// in agreement ("One Dollar", "Two Dollars and Five Cents").
enum class TCurrency : std::uint8_t {
    None, // the number's own words ("Point Five")
    IDR,  // Rupiah, Sen
    USD,  // Dollar(s), Cent(s)
    RSD,  // the Serbian dinar: dinar(a), para/pare
};
// The cheque line: the cents as a fraction of a hundred ("... and 56/100").
enum class TChequeLine : std::uint8_t { Off, On };
enum class THyphens : std::uint8_t {
    Spaces, // Twenty One, as the spellers make them
    Hyphens // English tens and units joined: Twenty-One, Ninety-Nine Thousand
};

struct TWordOptions {
    TIndonesianSpelling Indonesian = TIndonesianSpelling::Classic;
    TWordCase Case = TWordCase::Title;
    std::string Suffix; // after one space when there are words; written as given
    TAmountReading Amounts = TAmountReading::Plain;
    TCurrency Currency = TCurrency::None;
    TChequeLine Cheque = TChequeLine::Off;
    THyphens Hyphens = THyphens::Spaces;

    // Whether the words come out as the spellers make them.
    bool ChangesNothing() const {
        return Indonesian == TIndonesianSpelling::Classic && Case == TWordCase::Title &&
               Suffix.empty() && Hyphens == THyphens::Spaces;
    }
    bool operator==(const TWordOptions&) const = default;
};

// Applies the options to the words that start at Start in Words (the
// conversion's result for Language, 1 Indonesian, 2 English), in this order:
// the KBBI spelling (Indonesian only), the English hyphens (English words
// only: the other languages' words are never English tens), the case, then
// the suffix. No words, no suffix. ASCII letters change case, and in words
// that are well-formed UTF-8 also the Serbian letters with diacritics (Č Ć Š
// Ž Đ) and the Cyrillic ones; words that are not UTF-8 (Serbian in
// Windows-1250 bytes, whose c and s with caron never form a UTF-8 sequence)
// keep every byte from 0x80 on.
void ApplyWordOptions(const TWordOptions& Options, TLanguageId Language, std::string& Words,
                      std::size_t Start = 0);

// A suffix holds no line breaks or other control characters: the ASCII
// controls and DEL, and in UTF-8 the C1 controls (U+0080-U+009F, NEL among
// them), LINE SEPARATOR and PARAGRAPH SEPARATOR are dropped, so that the
// words stay one line and the settings file one key. Every other byte stays.
std::string CleanSuffix(const std::string& Text);

// A suffix holds "Rupiah Saja" and its likes many times over, and no more:
// this many characters (the system's, VeskText.h), so that the output box
// lays out its words at once whatever the settings file says.
inline constexpr std::size_t MaxSuffixChars = 100;
// The suffix as the program keeps it: cleaned, then its first MaxSuffixChars
// characters, never half of one.
std::string KeptSuffix(const std::string& Text);
// What the user is told once at start when the suffix in FileName (as the
// file holds it, Stored) is longer than that: "" when it is kept whole.
std::string LongSuffixMessage(const std::string& Stored, const std::string& FileName);

// The word options, one row each: the settings file's [Words] key, the
// command line's flag and usage, and for the options with named values each
// value's name and its item in the Words menu. The settings reader and
// writer, vesker-spell's parser and usage and the window's menu are all made
// from these rows, so that a new option is a row, its field and its values,
// and none of them can leave it out. Rows in the order of the menu, which is
// also the order keys are added to the file.
enum class TWordChoice : std::uint8_t {
    Indonesian,
    Case,
    Amounts,
    Suffix,
    Currency,
    Cheque,
    Hyphens
};
inline constexpr std::size_t WordChoiceCount = 7;
struct TWordChoiceRow {
    TWordChoice Choice;
    const char* Key;  // in [Words]: "Indonesian"
    const char* Flag; // vesker-spell's: "--indonesian"
    const char* Help; // vesker-spell's usage, after the flag and its values (wrapped there)
    // The flag alone chooses the option's second value (--hyphens), and a
    // value goes only after "=" (--hyphens=spaces): the next argument is
    // never taken for one, so "--hyphens 21" spells 21.
    bool FlagAlone = false;
};
inline constexpr TWordChoiceRow WordChoices[WordChoiceCount] = {
    {TWordChoice::Indonesian, "Indonesian", "--indonesian",
     "classic (Milyar, Trilyun; the default) or kbbi, the dictionary's Miliar, Triliun and Seribu "
     "for every thousands group of one"},
    {TWordChoice::Case, "Case", "--case",
     "title (as stored, the default), lower, upper, or sentence (only the first letter capital); "
     "ASCII letters only, so the Windows-1250 letters of sr-cp1250 keep their case"},
    {TWordChoice::Amounts, "Amounts", "--amounts",
     "indonesian: read each input as an Indonesian amount: Rp 1.250.000,00, 1.500.000,-, IDR "
     "5.000, Rp 25,000; anything else is an error (plain: the input as it is, the default)"},
    {TWordChoice::Suffix, "Suffix", "--suffix",
     "TEXT after the words, such as Rupiah (none when no words)"},
    {TWordChoice::Currency, "Currency", "--currency",
     "the amount as money: its whole in words, the currency's unit in agreement with it, and "
     "the cents, rounded to two places half to even, in words with their unit (One Dollar, "
     "Two Dollars and Five Cents; Satu Juta Rupiah Lima Puluh Sen; dvadeset jedan dinar i dve "
     "pare); none: the number's own words (the default)"},
    {TWordChoice::Cheque, "Cheque", "--cheque",
     "on: the cents as a cheque writes them, after \"and\" (One Thousand Two Hundred Thirty "
     "Four and 56/100, with a currency Dollars and 56/100), in English (Serbian refuses it, "
     "Indonesian speaks its cents in words); off: the default"},
    {TWordChoice::Hyphens, "Hyphens", "--hyphens",
     "English tens and units joined by a hyphen: Twenty-One, Ninety-Nine Thousand (spaces: "
     "Twenty One, the default)",
     true},
};
// One named value of an option; the first of each option is its default.
struct TWordValueRow {
    TWordChoice Choice;
    std::uint8_t Value; // the enumerator
    const char* Name; // in the settings file as written; any case is read, also on the command line
    const char* Caption; // the Words menu's item
    const char* Action;  // the item's object name
};
inline constexpr TWordValueRow WordValues[] = {
    {TWordChoice::Indonesian, std::uint8_t(TIndonesianSpelling::Classic), "Classic",
     "Classic (Milyar, Trilyun)", "Classic1"},
    {TWordChoice::Indonesian, std::uint8_t(TIndonesianSpelling::Kbbi), "KBBI",
     "KBBI (Miliar, Triliun)", "Kbbi1"},
    {TWordChoice::Case, std::uint8_t(TWordCase::Title), "Title", "Title Case", "TitleCase1"},
    {TWordChoice::Case, std::uint8_t(TWordCase::Lower), "Lower", "lower case", "LowerCase1"},
    {TWordChoice::Case, std::uint8_t(TWordCase::Upper), "Upper", "UPPER CASE", "UpperCase1"},
    {TWordChoice::Case, std::uint8_t(TWordCase::Sentence), "Sentence", "Sentence case",
     "SentenceCase1"},
    {TWordChoice::Amounts, std::uint8_t(TAmountReading::Plain), "Plain", "Plain Numbers",
     "PlainAmounts1"},
    {TWordChoice::Amounts, std::uint8_t(TAmountReading::Indonesian), "Indonesian",
     "Indonesian Amounts (Rp 1.250.000,00)", "IndonesianAmounts1"},
    {TWordChoice::Currency, std::uint8_t(TCurrency::None), "None", "No Currency", "NoCurrency1"},
    {TWordChoice::Currency, std::uint8_t(TCurrency::IDR), "IDR", "Rupiah and Sen (IDR)", "Rupiah1"},
    {TWordChoice::Currency, std::uint8_t(TCurrency::USD), "USD", "Dollars and Cents (USD)",
     "Dollars1"},
    {TWordChoice::Currency, std::uint8_t(TCurrency::RSD), "RSD", "Dinars and Para (RSD)",
     "Dinars1"},
    {TWordChoice::Cheque, std::uint8_t(TChequeLine::Off), "Off", "Cents in Words", "ChequeOff1"},
    {TWordChoice::Cheque, std::uint8_t(TChequeLine::On), "On", "Cheque Line (and 56/100)",
     "ChequeOn1"},
    {TWordChoice::Hyphens, std::uint8_t(THyphens::Spaces), "Spaces", "Spaces (Twenty One)",
     "Spaces1"},
    {TWordChoice::Hyphens, std::uint8_t(THyphens::Hyphens), "Hyphens", "Hyphens (Twenty-One)",
     "Hyphens1"},
};
// Whether an option takes named values (all but the suffix, a free text).
bool HasNamedValues(TWordChoice Choice);
// An option's value in Options, and Options with it set.
std::uint8_t WordChoiceValue(const TWordOptions& Options, TWordChoice Choice);
void SetWordChoiceValue(TWordOptions& Options, TWordChoice Choice, std::uint8_t Value);
// The row of the value named Name (any letter case) of Choice, or nullptr.
const TWordValueRow* WordValueFromName(TWordChoice Choice, std::string_view Name);
// The name of an option's value ("KBBI"), or "" for one without a row.
const char* WordValueName(TWordChoice Choice, std::uint8_t Value);

// The [Words] section of the settings file. Values are read in any letter
// case; a missing key and a value the program does not know mean the default.
inline const char* const WordsSection = "Words";
const char* IndonesianSpellingName(TIndonesianSpelling Value); // "Classic", "KBBI"
const char* WordCaseName(TWordCase Value);                     // "Title", "Lower", ...
const char* AmountReadingName(TAmountReading Value);           // "Plain", "Indonesian"
std::optional<TIndonesianSpelling> IndonesianSpellingFromName(const std::string& Name);
std::optional<TWordCase> WordCaseFromName(const std::string& Name);
std::optional<TAmountReading> AmountReadingFromName(const std::string& Name);

// Reads the options from the settings file's text.
TWordOptions ReadWordOptions(const TIniText& Ini);
// The message for a suffix in the file that is cut (LongSuffixMessage).
std::string WordOptionsMessage(const TIniText& Ini, const std::string& FileName);
// Which options a save may write: those changed in the program during this
// run. The program runs from login to logout, so the file may be edited by
// hand meanwhile; an option nobody changed in the program keeps what the
// file says now, not what it said when the program read it.
struct TWordKeys {
    bool Changed[WordChoiceCount] = {};
    static TWordKeys All() {
        TWordKeys K;
        for (bool& C : K.Changed) C = true;
        return K;
    }
    bool& operator[](TWordChoice Choice) { return Changed[std::size_t(Choice)]; }
    bool operator[](TWordChoice Choice) const { return Changed[std::size_t(Choice)]; }
    // Marks the options that differ between Before and After.
    void Note(const TWordOptions& Before, const TWordOptions& After);
    bool operator==(const TWordKeys&) const = default;
};

// Writes a key only where Changed says so and the file says something other
// than the current choice: a first run, and every run that keeps the
// defaults, adds nothing, and a value the program does not know stays until
// the user changes the option. A suffix that starts or ends with a blank, or
// is wrapped in quotes, is written in quotes so that it reads back as it was.
void WriteWordOptions(const TWordOptions& Options, const TWordKeys& Changed, TIniText& Ini);

// How the suffix is written so that it reads back as it was.
std::string SuffixSettingText(const std::string& Suffix);
