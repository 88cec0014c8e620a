#pragma once

// An independent reader of amounts in words: words -> amount, written from the
// grammar of the number words of each language, not from the spellers' tables
// (it includes nothing of spelling/ or app/), so that a test can hold what the
// program says against what it was asked to say.
//
//   std::string Why;
//   std::optional<TWordsAmount> A = ReadWords("minus Zero Point Five", TWordsLanguage::EnglishUS,
//   &Why);
//   // A->Negative, A->Count == 5000 (ten-thousandths), or nothing and Why says why
//
// What it reads, in any letter case (Title, lower, UPPER, Sentence; in UTF-8
// Serbian also of the letters with diacritics and the Cyrillic ones), the
// words joined by single spaces and nothing else:
// - Indonesian: whole amounts from Satu to 999 Trilyun: Seratus, Seribu,
//   Sepuluh, Sebelas, Dua Belas, Dua Puluh Satu, Ribu, Juta, Milyar or Miliar,
//   Trilyun or Triliun; a group of one thousand as "Seribu" or "Satu Ribu".
//   No zero, no minus, no fraction: the rules have no words for them.
// - English (US: Billion 10^9, Trillion 10^12, Quadrillion 10^15; British
//   long scale: Milliard 10^9, Billion 10^12, Billiard 10^15): "Zero",
//   "Twenty One", "One Hundred Five", a minus word ("minus" or "Minus") in
//   front, and "Point" followed by the fraction's digits one word each.
//   British English as written today has the US words and "and" where
//   British usage puts it, always there and nowhere else: after Hundred when
//   tens or units follow in its group ("One Hundred and Five", "Nine Hundred
//   and Ninety Nine Thousand"), and before a last group below one hundred
//   that follows a higher one ("One Thousand and Five", "Two Million and
//   Twenty"; "One Thousand One Hundred" has none).
//   Hyphenated (the word option): tens and units are one word joined by a
//   hyphen, "Twenty-One", and then never two words; otherwise a hyphen is no word.
// - Serbian (plain Latin letters, or the Windows-1250 bytes of c and s with
//   caron): "nula", "dvadeset jedan", "dvesta", "jedna hiljada", "dve
//   hiljade", "pet miliona", "minus", "zarez" and the digits. The form of
//   each order word and the gender of jedan/jedna and dva/dve are checked
//   against the multiplier, and those of the last group against the noun
//   after the number (masculine, or with Feminine "dvadeset jedna").
// - Serbian in UTF-8: Latin letters with their diacritics ("četiri",
//   "šest", never "cetiri"), or Cyrillic ("четири", "хиљада"), read as the
//   Latin words they are letter for letter. Both take only the standard
//   hundreds četiristo and šeststo, where the plain and Windows-1250 forms
//   also take cetirsto and sesto.
// With OneMayBeLeftOut an order word (and Hundred in English) may stand without
// a multiplier and counts one: "Thousand One", "Hundred Thousand", "hiljadu".
//
// An English or Serbian amount is read up to 1,844,674,407,370,955.1615 in
// magnitude (a count of ten-thousandths below 2^64; the program spells at
// most 922,337,203,685,477.5807), an Indonesian one up to 999,999,999,999,999;
// more than four fraction digits, a minus in front of zero, words out of
// order and unknown words are "not words".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TWordsLanguage {
    Indonesian,
    EnglishUS,
    EnglishBritish,       // the long scale: Milliard, Billion 10^12
    EnglishBritishModern, // the short scale with "and"
    Serbian,
    SerbianCp1250,
    SerbianLatin,   // UTF-8
    SerbianCyrillic // UTF-8
};

struct TWordsAmount {
    bool Negative = false;
    std::uint64_t Count = 0; // ten-thousandths of the magnitude
    bool operator==(const TWordsAmount&) const = default;
};

// The amount of a signed count of ten-thousandths.
inline TWordsAmount WordsAmountOfCount(std::int64_t Count) {
    const bool Negative = Count < 0;
    const auto Magnitude = static_cast<std::uint64_t>(Count);
    return {Negative, Negative ? 0 - Magnitude : Magnitude};
}

// "-1234.5" for messages: the sign, the integer part, the fraction's digits
// without trailing zeros.
inline std::string WordsAmountText(const TWordsAmount& A) {
    std::string R = (A.Negative ? "-" : "") + std::to_string(A.Count / 10000);
    std::uint64_t F = A.Count % 10000;
    if (F != 0) {
        std::string Digits = std::to_string(F);
        Digits.insert(0, 4 - Digits.size(), '0');
        while (Digits.back() == '0') Digits.pop_back();
        R += "." + Digits;
    }
    return R;
}

namespace WordsReaderDetail {

inline char Lower(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// Text lower-cased into Lowered and split at single spaces into Words (views
// of Lowered); false for an empty text, an empty word (two spaces, a space at
// either end) or a control character.
inline bool SplitWords(std::string_view Text, std::string& Lowered,
                       std::vector<std::string_view>& Words, std::string& Why) {
    Words.clear();
    if (Text.empty()) {
        Why = "no words";
        return false;
    }
    Lowered.assign(Text);
    for (char& C : Lowered) {
        if (static_cast<unsigned char>(C) < 32 || C == 127) {
            Why = "a control character";
            return false;
        }
        C = Lower(C);
    }
    const std::string_view L = Lowered;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = L.find(' ', Start);
        const std::string_view W =
            L.substr(Start, End == std::string_view::npos ? End : End - Start);
        if (W.empty()) {
            Why = "an empty word (a space too many)";
            return false;
        }
        Words.push_back(W);
        if (End == std::string_view::npos) return true;
        Start = End + 1;
    }
}

inline std::string Quoted(std::string_view W) {
    return "\"" + std::string(W) + "\"";
}

// The largest magnitude read: every count of ten-thousandths below 2^64.
constexpr std::uint64_t MaxCount = ~std::uint64_t{0};

// A reading position over the lower-cased words.
struct TCursor {
    const std::vector<std::string_view>& Words;
    std::size_t At = 0;
    bool Done() const { return At == Words.size(); }
    std::string_view Peek() const { return Words[At]; }
    bool Take(std::string_view W) {
        if (Done() || Words[At] != W) return false;
        ++At;
        return true;
    }
};

// ---- English ------------------------------------------------------------------

inline int EnglishUnit(std::string_view W) { // one..nine
    static const char* const Units[] = {"one", "two",   "three", "four", "five",
                                        "six", "seven", "eight", "nine"};
    for (int I = 0; I < 9; ++I)
        if (W == Units[I]) return I + 1;
    return 0;
}
inline int EnglishTeen(std::string_view W) { // ten..nineteen
    static const char* const Teens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    for (int I = 0; I < 10; ++I)
        if (W == Teens[I]) return I + 10;
    return 0;
}
inline int EnglishTens(std::string_view W) { // twenty..ninety
    static const char* const Tens[] = {"twenty", "thirty",  "forty",  "fifty",
                                       "sixty",  "seventy", "eighty", "ninety"};
    for (int I = 0; I < 8; ++I)
        if (W == Tens[I]) return (I + 2) * 10;
    return 0;
}
inline int EnglishDigit(std::string_view W) { // zero..nine, -1 for none
    if (W == "zero") return 0;
    const int U = EnglishUnit(W);
    return U > 0 ? U : -1;
}

// How English joins its words: British "and", tens and units by a hyphen.
struct TEnglishStyle {
    bool And = false;
    bool Hyphenated = false;
};

// Tens and a unit as one hyphenated word ("twenty-one"), or 0.
inline int EnglishHyphenated(std::string_view W) {
    const std::size_t Hyphen = W.find('-');
    if (Hyphen == std::string_view::npos) return 0;
    const int T = EnglishTens(W.substr(0, Hyphen));
    const int U = EnglishUnit(W.substr(Hyphen + 1));
    return T > 0 && U > 0 ? T + U : 0;
}

// 1..99: tens [unit] | teen | unit, tens and unit hyphenated in that style.
// 0 when nothing is there.
inline std::uint64_t EnglishBelowHundred(TCursor& C, TEnglishStyle Style) {
    if (C.Done()) return 0;
    if (Style.Hyphenated)
        if (const int V = EnglishHyphenated(C.Peek())) {
            ++C.At;
            return static_cast<std::uint64_t>(V);
        }
    if (const int T = EnglishTens(C.Peek())) {
        ++C.At;
        std::uint64_t V = static_cast<std::uint64_t>(T);
        // Hyphenated, "twenty one" is no number: the unit is left unread.
        if (!C.Done() && !Style.Hyphenated)
            if (const int U = EnglishUnit(C.Peek())) {
                ++C.At;
                V += static_cast<std::uint64_t>(U);
            }
        return V;
    }
    if (const int T = EnglishTeen(C.Peek())) {
        ++C.At;
        return static_cast<std::uint64_t>(T);
    }
    if (const int U = EnglishUnit(C.Peek())) {
        ++C.At;
        return static_cast<std::uint64_t>(U);
    }
    return 0;
}

// 1..999 as English says it: [unit Hundred [and]] [below a hundred]; with
// OneMayBeLeftOut "Hundred" alone is one hundred. The British "and" comes
// after Hundred exactly when more of its group follows. 0 when nothing is
// there, and 0 with Why on a misplaced or missing "and".
inline std::uint64_t EnglishBelowThousand(TCursor& C, bool OneMayBeLeftOut, TEnglishStyle Style,
                                          std::string& Why) {
    std::uint64_t V = 0;
    const std::size_t Start = C.At;
    if (!C.Done()) {
        const int U = EnglishUnit(C.Peek());
        if (U > 0 && C.At + 1 < C.Words.size() && C.Words[C.At + 1] == "hundred") {
            V = 100 * static_cast<std::uint64_t>(U);
            C.At += 2;
        } else if (OneMayBeLeftOut && C.Peek() == "hundred") {
            V = 100;
            ++C.At;
        }
    }
    if (V > 0 && Style.And) {
        if (C.Take("and")) {
            const std::uint64_t Rest = EnglishBelowHundred(C, Style);
            if (Rest == 0) Why = "\"and\" after \"hundred\" without tens or units";
            return Rest == 0 ? 0 : V + Rest;
        }
        const std::size_t Before = C.At;
        if (EnglishBelowHundred(C, Style) != 0) {
            C.At = Before;
            Why = "no \"and\" after \"hundred\" before " + Quoted(C.Peek());
            return 0;
        }
        return V;
    }
    V += EnglishBelowHundred(C, Style);
    if (V == 0) C.At = Start;
    return V;
}

// The whole part: groups of 1..999 each followed by an order word of falling
// power, then a last group below a thousand. In the British style with
// "and", a last group below one hundred after a higher one has "and" in
// front of it, and no other group does.
inline bool EnglishWhole(TCursor& C, bool LongScale, bool OneMayBeLeftOut, TEnglishStyle Style,
                         std::uint64_t& Value, std::string& Why) {
    struct TOrder {
        const char* Word;
        std::uint64_t Power;
    };
    const TOrder Us[] = {{"quadrillion", 1000000000000000ULL},
                         {"trillion", 1000000000000ULL},
                         {"billion", 1000000000ULL},
                         {"million", 1000000ULL},
                         {"thousand", 1000ULL}};
    const TOrder Gb[] = {{"billiard", 1000000000000000ULL},
                         {"billion", 1000000000000ULL},
                         {"milliard", 1000000000ULL},
                         {"million", 1000000ULL},
                         {"thousand", 1000ULL}};
    const TOrder* Orders = LongScale ? Gb : Us;
    Value = 0;
    std::uint64_t Below = ~std::uint64_t{0}; // every later order must be smaller
    bool Any = false;
    for (;;) {
        const std::size_t Start = C.At;
        const bool And = Style.And && C.Take("and");
        if (And && !Any) {
            Why = "\"and\" before the first group";
            return false;
        }
        std::uint64_t M = EnglishBelowThousand(C, OneMayBeLeftOut, Style, Why);
        if (!Why.empty()) return false;
        const TOrder* Found = nullptr;
        if (!C.Done())
            for (int I = 0; I < 5; ++I)
                if (C.Peek() == Orders[I].Word) Found = &Orders[I];
        if (!Found) {
            if (Style.And && Any && M > 0 && M < 100 && !And) {
                Why = "no \"and\" before the last group " + std::to_string(M);
                return false;
            }
            if (And && !(M > 0 && M < 100)) {
                Why = M == 0 ? "\"and\" without a number after it"
                             : "\"and\" before the last group " + std::to_string(M);
                return false;
            }
            Value += M;
            if (M > 0) Any = true;
            break;
        }
        if (And) {
            Why = "\"and\" before " + Quoted(C.Peek());
            return false;
        }
        if (M == 0) {
            if (!OneMayBeLeftOut) {
                Why = Quoted(C.Peek()) + " without a multiplier";
                C.At = Start;
                return false;
            }
            M = 1;
        }
        if (Found->Power >= Below) {
            Why = Quoted(C.Peek()) + " after a smaller order";
            return false;
        }
        ++C.At;
        Below = Found->Power;
        Value += M * Found->Power;
        Any = true;
    }
    if (!Any) Why = C.Done() ? "no number" : Quoted(C.Peek()) + " where a number should be";
    return Any;
}

// ---- Serbian --------------------------------------------------------------------

// How the Serbian words write the c and s with caron: as plain c and s, as
// the Windows-1250 bytes, or as UTF-8 (the Cyrillic words are read as the
// UTF-8 Latin words they spell letter for letter).
enum class TSerbianLetters { Plain, Cp1250, Utf8 };

// Whether W is the Serbian word Pattern, whose c and s with caron are
// written as C and S, in the letters of the table in use.
inline bool SerbianIs(std::string_view W, const char* Pattern, TSerbianLetters Letters) {
    std::size_t I = 0;
    for (const char* P = Pattern; *P; ++P) {
        const char* Want = nullptr;
        if (*P == 'C')
            Want = Letters == TSerbianLetters::Cp1250 ? "\xE8"
                   : Letters == TSerbianLetters::Utf8 ? "\xC4\x8D" // č
                                                      : "c";
        else if (*P == 'S')
            Want = Letters == TSerbianLetters::Cp1250 ? "\x9A"
                   : Letters == TSerbianLetters::Utf8 ? "\xC5\xA1" // š
                                                      : "s";
        const std::string_view Letter = Want ? std::string_view(Want) : std::string_view(P, 1);
        if (W.substr(I, Letter.size()) != Letter) return false;
        I += Letter.size();
    }
    return I == W.size();
}

// Serbian UTF-8 Latin words in small letters: the capitals with diacritics
// (Č Ć Š Ž Đ, each its small letter's code point less one) made small, the
// ASCII ones left to SplitWords.
inline std::string SerbianLatinLowered(std::string_view Text) {
    std::string R(Text);
    for (std::size_t I = 0; I + 1 < R.size(); ++I) {
        const auto A = static_cast<unsigned char>(R[I]), B = static_cast<unsigned char>(R[I + 1]);
        if ((A == 0xC4 && (B == 0x86 || B == 0x8C || B == 0x90)) ||
            (A == 0xC5 && (B == 0xA0 || B == 0xBD)))
            R[I + 1] = static_cast<char>(B + 1);
    }
    return R;
}

// Serbian Cyrillic words as the Latin words they spell, in small UTF-8
// letters, each Cyrillic letter (capital or small) one Latin letter or two
// (љ lj, њ nj, џ dž); false, with Why, for any other letter, so that Latin
// words among Cyrillic ones are refused. Spaces and control characters stay
// for SplitWords to judge.
// The Latin letters of the Serbian Cyrillic letter Code (small or capital),
// or nullptr for any other code point.
inline const char* CyrillicLetter(char32_t Code) {
    // The small letters from U+0430 (а) to U+0448 (ш); "" for й and щ, which
    // Serbian has not.
    static const char* const Small[] = {"a",
                                        "b",
                                        "v",
                                        "g",
                                        "d",
                                        "e",
                                        "\xC5\xBE" /* ž */,
                                        "z",
                                        "i",
                                        "",
                                        "k",
                                        "l",
                                        "m",
                                        "n",
                                        "o",
                                        "p",
                                        "r",
                                        "s",
                                        "t",
                                        "u",
                                        "f",
                                        "h",
                                        "c",
                                        "\xC4\x8D" /* č */,
                                        "\xC5\xA1" /* š */};
    if (Code >= 0x0410 && Code <= 0x042F) Code += 0x20; // capitals А..Я
    if (Code >= 0x0400 && Code <= 0x040F) Code += 0x50; // capitals Ѐ..Џ
    if (Code >= 0x0430 && Code <= 0x0448) {
        const char* L = Small[Code - 0x0430];
        return *L ? L : nullptr;
    }
    switch (Code) {
    case 0x0452: return "\xC4\x91";  // ђ đ
    case 0x0458: return "j";         // ј
    case 0x0459: return "lj";        // љ
    case 0x045A: return "nj";        // њ
    case 0x045B: return "\xC4\x87";  // ћ ć
    case 0x045F: return "d\xC5\xBE"; // џ dž
    default: return nullptr;
    }
}

// Serbian Cyrillic words as the Latin words they spell, in small UTF-8
// letters, each Cyrillic letter (capital or small) one Latin letter or two
// (љ lj, њ nj, џ dž); false, with Why, for any other letter, so that Latin
// words among Cyrillic ones are refused. Spaces and control characters stay
// for SplitWords to judge.
inline bool SerbianCyrillicAsLatin(std::string_view Text, std::string& Latin, std::string& Why) {
    Latin.clear();
    for (std::size_t I = 0; I < Text.size();) {
        const auto A = static_cast<unsigned char>(Text[I]);
        if (A < 0x80) {
            if ((A >= 'a' && A <= 'z') || (A >= 'A' && A <= 'Z')) {
                Why = "a Latin letter among Cyrillic words";
                return false;
            }
            Latin += static_cast<char>(A);
            ++I;
            continue;
        }
        const auto B = I + 1 < Text.size() ? static_cast<unsigned char>(Text[I + 1]) : 0;
        const char32_t Code = (A & 0xE0) == 0xC0 && (B & 0xC0) == 0x80
                                  ? char32_t(A & 0x1F) << 6 | char32_t(B & 0x3F)
                                  : 0;
        const char* L = CyrillicLetter(Code);
        if (!L) {
            Why = "a letter that is not Serbian Cyrillic";
            return false;
        }
        Latin += L;
        I += 2;
    }
    return true;
}

struct TSerbianWord {
    const char* Word;
    int Value;
    int Gender; // 0 either, 1 masculine (in front of milion, and alone), 2 feminine (hiljada)
    bool NotUtf8 = false; // a form of the plain letters only (cetirsto, sesto)
};

inline int SerbianLookup(const TSerbianWord* Table, std::size_t N, std::string_view W,
                         TSerbianLetters Letters, int* Gender = nullptr) {
    for (std::size_t I = 0; I < N; ++I)
        if (SerbianIs(W, Table[I].Word, Letters) &&
            !(Table[I].NotUtf8 && Letters == TSerbianLetters::Utf8)) {
            if (Gender) *Gender = Table[I].Gender;
            return Table[I].Value;
        }
    return 0;
}

// 1..999: [hundreds] [tens [unit] | teen | unit]. Gender is that of the words
// that follow (1 masculine, 2 feminine); a unit of the other gender is refused.
inline std::uint64_t SerbianBelowThousand(TCursor& C, TSerbianLetters Letters, int Gender,
                                          std::string& Why) {
    static const TSerbianWord Hundreds[] = {{"sto", 100, 0},
                                            {"dvesto", 200, 0},
                                            {"dvesta", 200, 0},
                                            {"tristo", 300, 0},
                                            {"trista", 300, 0},
                                            {"Cetiristo", 400, 0},
                                            {"Cetirsto", 400, 0, true},
                                            {"petsto", 500, 0},
                                            {"Sesto", 600, 0, true},
                                            {"Seststo", 600, 0},
                                            {"sedamsto", 700, 0},
                                            {"osamsto", 800, 0},
                                            {"devetsto", 900, 0}};
    static const TSerbianWord Tens[] = {
        {"dvadeset", 20, 0}, {"trideset", 30, 0},   {"Cetrdeset", 40, 0}, {"pedeset", 50, 0},
        {"Sezdeset", 60, 0}, {"sedamdeset", 70, 0}, {"osamdeset", 80, 0}, {"devedeset", 90, 0}};
    static const TSerbianWord Teens[] = {
        {"deset", 10, 0},     {"jedanaest", 11, 0}, {"dvanaest", 12, 0}, {"trinaest", 13, 0},
        {"Cetrnaest", 14, 0}, {"petnaest", 15, 0},  {"Sesnaest", 16, 0}, {"sedamnaest", 17, 0},
        {"osamnaest", 18, 0}, {"devetnaest", 19, 0}};
    static const TSerbianWord Units[] = {{"jedan", 1, 1}, {"jedna", 1, 2}, {"dva", 2, 1},
                                         {"dve", 2, 2},   {"tri", 3, 0},   {"Cetiri", 4, 0},
                                         {"pet", 5, 0},   {"Sest", 6, 0},  {"sedam", 7, 0},
                                         {"osam", 8, 0},  {"devet", 9, 0}};
    std::uint64_t V = 0;
    const auto Unit = [&]() {
        int G = 0;
        const int U = C.Done() ? 0 : SerbianLookup(Units, std::size(Units), C.Peek(), Letters, &G);
        if (U == 0) return true;
        if (G != 0 && G != Gender) {
            Why = Quoted(C.Peek()) + " of the wrong gender";
            return false;
        }
        ++C.At;
        V += static_cast<std::uint64_t>(U);
        return true;
    };
    if (!C.Done())
        if (const int H = SerbianLookup(Hundreds, std::size(Hundreds), C.Peek(), Letters)) {
            ++C.At;
            V += static_cast<std::uint64_t>(H);
        }
    if (C.Done()) return V;
    if (const int T = SerbianLookup(Tens, std::size(Tens), C.Peek(), Letters)) {
        ++C.At;
        V += static_cast<std::uint64_t>(T);
        if (!Unit()) return 0;
    } else if (const int T = SerbianLookup(Teens, std::size(Teens), C.Peek(), Letters)) {
        ++C.At;
        V += static_cast<std::uint64_t>(T);
    } else if (!Unit()) {
        return 0;
    }
    return V;
}

// The form an order word takes after a multiplier M in Serbian: 1 (jedna
// hiljada, jedan milion), 2 for a last digit 2, 3 or 4 (dve hiljade, dva
// miliona), 3 otherwise (pet hiljada), and always 3 for 11 to 14.
inline int SerbianForm(std::uint64_t M) {
    if (M % 100 >= 11 && M % 100 <= 14) return 3;
    if (M % 10 == 1) return 1;
    if (M % 10 >= 2 && M % 10 <= 4) return 2;
    return 3;
}

// LastGender: that of what follows the last group, 1 masculine (a number
// alone, "dinar"), 2 feminine ("jedna para", "dve pare").
inline bool SerbianWhole(TCursor& C, TSerbianLetters Letters, bool OneMayBeLeftOut, int LastGender,
                         std::uint64_t& Value, std::string& Why) {
    struct TOrder {
        std::uint64_t Power;
        int Gender;
        const char* Forms[3]; // after 1, after 2-4, otherwise
        const char* Alone;    // the word for one of it, the multiplier left out
    };
    static const TOrder Orders[] = {
        {1000000000000000000ULL, 1, {"trilion", "triliona", "triliona"}, nullptr},
        {1000000000000000ULL, 2, {"bilijarda", "bilijarde", "bilijardi"}, "bilijardu"},
        {1000000000000ULL, 1, {"bilion", "biliona", "biliona"}, nullptr},
        {1000000000ULL, 2, {"milijarda", "milijarde", "milijardi"}, "milijardu"},
        {1000000ULL, 1, {"milion", "miliona", "miliona"}, nullptr},
        {1000ULL, 2, {"hiljada", "hiljade", "hiljada"}, "hiljadu"},
    };
    Value = 0;
    std::uint64_t Below = ~std::uint64_t{0};
    bool Any = false;
    for (;;) {
        // Which order follows the multiplier decides its gender: look ahead.
        const TOrder* Found = nullptr;
        std::size_t OrderAt = C.At;
        for (std::size_t K = C.At; K < C.Words.size() && K < C.At + 4 && !Found; ++K)
            for (const TOrder& O : Orders) {
                const std::string_view W = C.Words[K];
                if (W == O.Forms[0] || W == O.Forms[1] || W == O.Forms[2] ||
                    (O.Alone && W == O.Alone)) {
                    Found = &O;
                    OrderAt = K;
                    break;
                }
            }
        const std::size_t Start = C.At;
        std::uint64_t M = SerbianBelowThousand(C, Letters, Found ? Found->Gender : LastGender, Why);
        if (!Why.empty()) return false;
        if (!Found || C.At != OrderAt) {
            // No order word right after this number: it is the last group.
            Value += M;
            if (M > 0) Any = true;
            break;
        }
        const std::string_view W = C.Peek();
        if (M == 0) {
            if (!OneMayBeLeftOut && !(Found->Alone && W == Found->Alone)) {
                Why = Quoted(W) + " without a multiplier";
                C.At = Start;
                return false;
            }
            M = 1;
        }
        const bool Alone = Found->Alone && W == Found->Alone;
        if (Alone ? C.At != Start : W != Found->Forms[SerbianForm(M) - 1]) {
            Why = Quoted(W) + " after the multiplier " + std::to_string(M);
            return false;
        }
        if (Found->Power >= Below) {
            Why = Quoted(W) + " after a smaller order";
            return false;
        }
        ++C.At;
        Below = Found->Power;
        // A trillion times up to 999 leaves the range: refused below.
        if (M > MaxCount / 10000 / Found->Power) {
            Why = "beyond the range";
            return false;
        }
        Value += M * Found->Power;
        Any = true;
    }
    if (!Any) Why = C.Done() ? "no number" : Quoted(C.Peek()) + " where a number should be";
    return Any;
}

// ---- Indonesian -----------------------------------------------------------------

inline int IndonesianUnit(std::string_view W) { // satu..sembilan
    static const char* const Units[] = {"satu", "dua",   "tiga",    "empat",   "lima",
                                        "enam", "tujuh", "delapan", "sembilan"};
    for (int I = 0; I < 9; ++I)
        if (W == Units[I]) return I + 1;
    return 0;
}

// 1..999: [seratus | unit(2-9) ratus] [sepuluh | sebelas | unit(2-9) belas |
// unit(2-9) puluh [unit] | unit].
inline std::uint64_t IndonesianBelowThousand(TCursor& C) {
    std::uint64_t V = 0;
    const auto Next = [&](std::size_t K) -> const std::string_view* {
        return C.At + K < C.Words.size() ? &C.Words[C.At + K] : nullptr;
    };
    if (C.Take("seratus")) {
        V = 100;
    } else if (!C.Done()) {
        const int U = IndonesianUnit(C.Peek());
        const std::string_view* After = Next(1);
        if (U >= 2 && After && *After == "ratus") {
            V = 100 * static_cast<std::uint64_t>(U);
            C.At += 2;
        }
    }
    if (C.Done()) return V;
    if (C.Take("sepuluh")) return V + 10;
    if (C.Take("sebelas")) return V + 11;
    const int U = IndonesianUnit(C.Peek());
    if (U == 0) return V;
    const std::string_view* After = Next(1);
    if (U >= 2 && After && *After == "belas") {
        C.At += 2;
        return V + 10 + static_cast<std::uint64_t>(U);
    }
    if (U >= 2 && After && *After == "puluh") {
        C.At += 2;
        V += 10 * static_cast<std::uint64_t>(U);
        if (!C.Done())
            if (const int Last = IndonesianUnit(C.Peek())) {
                ++C.At;
                V += static_cast<std::uint64_t>(Last);
            }
        return V;
    }
    ++C.At;
    return V + static_cast<std::uint64_t>(U);
}

inline bool IndonesianWhole(TCursor& C, std::uint64_t& Value, std::string& Why) {
    struct TOrder {
        const char* Word;
        const char* Other; // the dictionary's spelling
        std::uint64_t Power;
    };
    static const TOrder Orders[] = {{"trilyun", "triliun", 1000000000000ULL},
                                    {"milyar", "miliar", 1000000000ULL},
                                    {"juta", nullptr, 1000000ULL},
                                    {"ribu", nullptr, 1000ULL}};
    Value = 0;
    std::uint64_t Below = ~std::uint64_t{0};
    bool Any = false;
    for (;;) {
        std::uint64_t M = 0;
        const TOrder* Found = nullptr;
        if (C.Take("seribu")) { // se- joined to ribu: one thousand
            M = 1;
            Found = &Orders[3];
        } else {
            M = IndonesianBelowThousand(C);
            if (!C.Done())
                for (const TOrder& O : Orders)
                    if (C.Peek() == O.Word || (O.Other && C.Peek() == O.Other)) Found = &O;
            if (!Found) {
                Value += M;
                if (M > 0) Any = true;
                break;
            }
            if (M == 0) {
                Why = Quoted(C.Peek()) + " without a multiplier";
                return false;
            }
            ++C.At;
        }
        if (Found->Power >= Below) {
            Why = std::string("\"") + Found->Word + "\" after a smaller order";
            return false;
        }
        Below = Found->Power;
        Value += M * Found->Power;
        Any = true;
    }
    if (!Any) Why = C.Done() ? "no number" : Quoted(C.Peek()) + " where a number should be";
    return Any;
}

} // namespace WordsReaderDetail

// The amount Words name in Language, or nothing (and, given Why, the reason);
// Hyphenated for English with tens and units joined ("Twenty-One"); Feminine
// for a Serbian whole number before a feminine noun, whose last group says
// "jedna" and "dve" ("dvadeset dve" pare), never "jedan" and "dva".
inline std::optional<TWordsAmount> ReadWords(std::string_view Words, TWordsLanguage Language,
                                             std::string* Why = nullptr,
                                             bool OneMayBeLeftOut = false, bool Hyphenated = false,
                                             bool Feminine = false) {
    using namespace WordsReaderDetail;
    std::string Reason;
    std::string Lowered;
    std::vector<std::string_view> List;
    List.reserve(64);
    const auto Fail = [&](const std::string& Text) -> std::optional<TWordsAmount> {
        if (Why) *Why = Text;
        return std::nullopt;
    };
    // Serbian in UTF-8 is read in small Latin letters.
    std::string Latin;
    if (Language == TWordsLanguage::SerbianLatin) {
        Latin = SerbianLatinLowered(Words);
        Words = Latin;
    } else if (Language == TWordsLanguage::SerbianCyrillic) {
        if (!SerbianCyrillicAsLatin(Words, Latin, Reason)) return Fail(Reason);
        Words = Latin;
    }
    if (!SplitWords(Words, Lowered, List, Reason)) return Fail(Reason);
    TCursor C{List};
    const bool English = Language == TWordsLanguage::EnglishUS ||
                         Language == TWordsLanguage::EnglishBritish ||
                         Language == TWordsLanguage::EnglishBritishModern;
    const TSerbianLetters Letters =
        Language == TWordsLanguage::SerbianCp1250 ? TSerbianLetters::Cp1250
        : Language == TWordsLanguage::SerbianLatin || Language == TWordsLanguage::SerbianCyrillic
            ? TSerbianLetters::Utf8
            : TSerbianLetters::Plain;
    const bool Serbian = !English && Language != TWordsLanguage::Indonesian;

    TWordsAmount A;
    std::uint64_t Whole = 0;
    if (Language == TWordsLanguage::Indonesian) {
        if (!IndonesianWhole(C, Whole, Reason)) return Fail(Reason);
        if (!C.Done()) return Fail(Quoted(C.Peek()) + " after the amount");
        if (Whole > 999999999999999ULL) return Fail("beyond the range");
        A.Count = Whole * 10000; // below 2^64
        return A;
    }

    A.Negative = C.Take("minus");
    const char* const ZeroWord = English ? "zero" : "nula";
    bool Ok = false;
    if (C.Take(ZeroWord)) {
        Whole = 0;
        Ok = true;
    } else if (English) {
        const TEnglishStyle Style{Language == TWordsLanguage::EnglishBritishModern, Hyphenated};
        Ok = EnglishWhole(C, Language == TWordsLanguage::EnglishBritish, OneMayBeLeftOut, Style,
                          Whole, Reason);
    } else if (Serbian) {
        Ok = SerbianWhole(C, Letters, OneMayBeLeftOut, Feminine ? 2 : 1, Whole, Reason);
    }
    if (!Ok) return Fail(Reason);
    if (Whole >= MaxCount / 10000) return Fail("beyond the range");

    // The fraction: the separator word, then one word per digit.
    std::uint64_t Fraction = 0;
    if (C.Take(English ? "point" : "zarez")) {
        int Digits = 0;
        for (; !C.Done(); ++C.At, ++Digits) {
            int D = -1;
            if (English) {
                D = EnglishDigit(C.Peek());
            } else {
                static const char* const Names[] = {"nula", "jedan", "dva",   "tri",  "Cetiri",
                                                    "pet",  "Sest",  "sedam", "osam", "devet"};
                for (int K = 0; K < 10; ++K)
                    if (SerbianIs(C.Peek(), Names[K], Letters)) D = K;
            }
            if (D < 0) return Fail(Quoted(C.Peek()) + " among the fraction's digits");
            if (Digits == 4) return Fail("more than four fraction digits");
            Fraction = Fraction * 10 + static_cast<std::uint64_t>(D);
        }
        if (Digits == 0) return Fail("a decimal separator without digits");
        for (int K = Digits; K < 4; ++K) Fraction *= 10;
    }
    if (!C.Done()) return Fail(Quoted(C.Peek()) + " after the amount");
    A.Count = Whole * 10000 + Fraction; // fits: Whole is at most MaxCount / 10000
    if (A.Negative && A.Count == 0) return Fail("a minus in front of zero");
    return A;
}
