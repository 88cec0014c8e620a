#include "VeskWordOptions.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "VeskAscii.h"
#include "VeskCore.h"
#include "VeskText.h"

namespace {

// The bytes of X that are the ASCII letters First..First+25, as their 0x20
// bit: for each byte below 0x80, adding 0x80 - First sets its top bit from
// First on, adding 0x80 - First - 26 from First + 26 on; bytes from 0x80 on
// (the code page's letters) never count.
constexpr std::uint64_t Bytes8(std::uint8_t B) { // B in every byte
    return B * 0x0101010101010101ULL;
}
std::uint64_t LetterBits(std::uint64_t X, std::uint8_t First) {
    const std::uint64_t Low = X & Bytes8(0x7F);
    const std::uint64_t From = Low + Bytes8(static_cast<std::uint8_t>(0x80 - First));
    const std::uint64_t Past = Low + Bytes8(static_cast<std::uint8_t>(0x80 - First - 26));
    return ((From ^ Past) & ~X & Bytes8(0x80)) >> 2;
}

// Every ASCII letter of [Begin, End) in lower or upper case, eight bytes at a
// time: a case change runs over every line of a long run of numbers. Says
// whether any byte is from 0x80 on (letters of another script).
bool ChangeCase(char* Begin, char* End, bool Upper) {
    char* P = Begin;
    std::uint64_t High = 0;
    for (; End - P >= 8; P += 8) {
        std::uint64_t X;
        std::memcpy(&X, P, 8);
        High |= X;
        X = Upper ? X & ~LetterBits(X, 'a') : X | LetterBits(X, 'A');
        std::memcpy(P, &X, 8);
    }
    for (; P < End; ++P) {
        High |= static_cast<unsigned char>(*P);
        *P = Upper ? UpperAscii(*P) : LowerAscii(*P);
    }
    return (High & Bytes8(0x80)) != 0;
}

// Whether [Begin, End) is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF). The Serbian Windows-1250 words never are: their
// č is the byte 0xE8 followed by a plain letter, their š the lone 0x9A.
bool IsUtf8(const char* Begin, const char* End) {
    const auto* P = reinterpret_cast<const unsigned char*>(Begin);
    const auto* const E = reinterpret_cast<const unsigned char*>(End);
    while (P < E) {
        const unsigned char B = *P;
        int More = 0;
        unsigned char Low = 0x80, High = 0xBF; // the second byte's range
        if (B < 0x80) {
            ++P;
            continue;
        } else if (B >= 0xC2 && B <= 0xDF) {
            More = 1;
        } else if (B >= 0xE0 && B <= 0xEF) {
            More = 2;
            if (B == 0xE0) Low = 0xA0;
            if (B == 0xED) High = 0x9F;
        } else if (B >= 0xF0 && B <= 0xF4) {
            More = 3;
            if (B == 0xF0) Low = 0x90;
            if (B == 0xF4) High = 0x8F;
        } else {
            return false;
        }
        if (E - P <= More || P[1] < Low || P[1] > High) return false;
        for (int I = 2; I <= More; ++I)
            if ((P[I] & 0xC0) != 0x80) return false;
        P += More + 1;
    }
    return true;
}

// The case pairs of letters whose both cases are two bytes of UTF-8, as
// ranges: from First to Last, the letters of one case, each Step apart, and
// their other case Offset away. Latin-1, Latin Extended-A, Greek, Cyrillic
// (Serbian's Ђ Ј Љ Њ Ћ Џ among them) and Armenian; a letter whose other case
// is one byte (the Turkish dotless i, the long s) or three (ß) keeps its case,
// so that a word never changes its length.
struct TCaseRange {
    char32_t First, Last;
    int Step;   // 1 for a run of one case, 2 for upper and lower alternating
    int Offset; // from the upper case to the lower
};
constexpr TCaseRange CaseRanges[] = {
    {0x00C0, 0x00D6, 1, 0x20},  {0x00D8, 0x00DE, 1, 0x20}, {0x0100, 0x012E, 2, 1},
    {0x0132, 0x0136, 2, 1},     {0x0139, 0x0147, 2, 1},    {0x014A, 0x0176, 2, 1},
    {0x0178, 0x0178, 1, -0x79}, {0x0179, 0x017D, 2, 1},    {0x0386, 0x0386, 1, 0x26},
    {0x0388, 0x038A, 1, 0x25},  {0x038C, 0x038C, 1, 0x40}, {0x038E, 0x038F, 1, 0x3F},
    {0x0391, 0x03A1, 1, 0x20},  {0x03A3, 0x03AB, 1, 0x20}, {0x0400, 0x040F, 1, 0x50},
    {0x0410, 0x042F, 1, 0x20},  {0x0460, 0x0480, 2, 1},    {0x048A, 0x04BE, 2, 1},
    {0x04C0, 0x04C0, 1, 0x0F},  {0x04C1, 0x04CD, 2, 1},    {0x04D0, 0x04FE, 2, 1},
    {0x0500, 0x052E, 2, 1},     {0x0531, 0x0556, 1, 0x30},
};

// The other case of the two-byte letter Code, or Code itself.
char32_t OtherCase(char32_t Code, bool Upper) {
    if (Upper && Code == 0x03C2) return 0x03A3; // the final sigma
    for (const TCaseRange& R : CaseRanges) {
        // The upper case of the pair Code would belong to, if R holds it.
        const auto Capital = static_cast<char32_t>(static_cast<int>(Code) - (Upper ? R.Offset : 0));
        if (Capital < R.First || Capital > R.Last ||
            (Capital - R.First) % static_cast<char32_t>(R.Step) != 0)
            continue;
        return Upper ? Capital : static_cast<char32_t>(static_cast<int>(Capital) + R.Offset);
    }
    return Code;
}

// The two-byte UTF-8 letter at P in the case asked for, in place (both cases
// of every letter OtherCase knows are two bytes long).
void ChangeLetterCase(char* P, bool Upper) {
    const auto Lead = static_cast<unsigned char>(P[0]), Trail = static_cast<unsigned char>(P[1]);
    const char32_t Code = char32_t(Lead & 0x1F) << 6 | char32_t(Trail & 0x3F);
    const char32_t Other = OtherCase(Code, Upper);
    P[0] = static_cast<char>(0xC0 | (Other >> 6));
    P[1] = static_cast<char>(0x80 | (Other & 0x3F));
}

// The UTF-8 letters of well-formed UTF-8 words in [Begin, End) in the case
// asked for (ChangeCase has done the ASCII ones). Words in another encoding
// (the Windows-1250 bytes) are left exactly as they are: their bytes could
// read as other letters.
void ChangeUtf8Case(char* Begin, char* End, bool Upper, bool FirstOnly = false) {
    if (!IsUtf8(Begin, End)) return;
    for (char* P = Begin; P < End;) {
        const auto B = static_cast<unsigned char>(*P);
        if (B >= 0xC2 && B <= 0xDF) {
            ChangeLetterCase(P, Upper);
            P += 2;
        } else {
            P += B < 0x80 ? 1 : B < 0xF0 ? 3 : 4; // the lead bytes of longer sequences
        }
        if (FirstOnly) return;
    }
}

bool SameAscii(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (UpperAscii(A[I]) != UpperAscii(B[I])) return false;
    return true;
}

// Whether the word before At (in Words from Start) is Word; At is where a word begins.
bool WordBefore(const std::string& Words, std::size_t Start, std::size_t At,
                std::string_view Word) {
    const std::size_t Need = Word.size() + 1; // the word and its space
    if (At - Start < Need || Words.compare(At - Need, Word.size(), Word) != 0) return false;
    return At - Need == Start || Words[At - Need - 1] == ' ';
}

// The dictionary's spelling of the Indonesian words from Start, which are
// words joined by single spaces, changed in place: the y of Milyar and
// Trilyun becomes i, and "Satu Ribu" becomes "Seribu" where it is a thousands
// group of one, which is exactly when nothing or a larger group's word comes
// before it ("Dua Puluh Satu Ribu" is a group of 21). The speller itself
// writes "Seribu" only for a leading 1.
void ToKbbi(std::string& Words, std::size_t Start) {
    for (std::size_t At = Words.find("Milyar", Start); At != std::string::npos;
         At = Words.find("Milyar", At + 6))
        Words[At + 3] = 'i';
    for (std::size_t At = Words.find("Trilyun", Start); At != std::string::npos;
         At = Words.find("Trilyun", At + 7))
        Words[At + 4] = 'i';
    for (std::size_t At = Words.find("Satu Ribu", Start); At != std::string::npos;
         At = Words.find("Satu Ribu", At + 1)) {
        const bool WholeWords = (At == Start || Words[At - 1] == ' ') &&
                                (At + 9 == Words.size() || Words[At + 9] == ' ');
        const bool GroupOfOne = At == Start || WordBefore(Words, Start, At, "Juta") ||
                                WordBefore(Words, Start, At, "Miliar") ||
                                WordBefore(Words, Start, At, "Triliun");
        if (WholeWords && GroupOfOne) {
            Words.replace(At, 9, "Seribu");
            break; // a number has one thousands group
        }
    }
}

// The English tens and units of the words from Start joined by a hyphen in
// place of their space: "Twenty One" becomes "Twenty-One" wherever a tens
// word is followed by a unit word, whole words only ("Twenty Thousand" and
// "Point Two One" stay). The words are as the spellers make them, in title
// case; every tens word ends in "ty", so only the spaces after one are looked at.
void JoinTensAndUnits(std::string& Words, std::size_t Start) {
    static constexpr std::string_view Tens[] = {"Twenty", "Thirty",  "Forty",  "Fifty",
                                                "Sixty",  "Seventy", "Eighty", "Ninety"};
    static constexpr std::string_view Units[] = {"One", "Two",   "Three", "Four", "Five",
                                                 "Six", "Seven", "Eight", "Nine"};
    const std::string_view All = Words;
    for (std::size_t At = Words.find("ty ", Start); At != std::string::npos;
         At = Words.find("ty ", At + 3)) {
        const std::size_t Space = At + 2;
        std::size_t Begin = Space;
        while (Begin > Start && Words[Begin - 1] != ' ') --Begin;
        const std::string_view Before = All.substr(Begin, Space - Begin);
        std::size_t End = Words.find(' ', Space + 1);
        if (End == std::string::npos) End = Words.size();
        const std::string_view After = All.substr(Space + 1, End - Space - 1);
        bool IsTens = false, IsUnit = false;
        for (std::string_view T : Tens) IsTens = IsTens || Before == T;
        for (std::string_view U : Units) IsUnit = IsUnit || After == U;
        if (IsTens && IsUnit) Words[Space] = '-';
    }
}

} // namespace

void ApplyWordOptions(const TWordOptions& Options, TLanguageId Language, std::string& Words,
                      std::size_t Start) {
    if (Start >= Words.size()) return; // no words: no suffix either
    if (Language == LangIndonesian && Options.Indonesian == TIndonesianSpelling::Kbbi)
        ToKbbi(Words, Start);
    if (Language == LangEnglish && Options.Hyphens == THyphens::Hyphens)
        JoinTensAndUnits(Words, Start);
    char* const Begin = Words.data() + Start;
    char* const End = Words.data() + Words.size();
    // Words with letters beyond ASCII (Serbian in UTF-8) change those too.
    switch (Options.Case) {
    case TWordCase::Title: break;
    case TWordCase::Lower:
        if (ChangeCase(Begin, End, false)) ChangeUtf8Case(Begin, End, false);
        break;
    case TWordCase::Upper:
        if (ChangeCase(Begin, End, true)) ChangeUtf8Case(Begin, End, true);
        break;
    case TWordCase::Sentence:
        if (ChangeCase(Begin, End, false)) {
            ChangeUtf8Case(Begin, End, false);
            ChangeUtf8Case(Begin, End, true, true);
        }
        *Begin = UpperAscii(*Begin);
        break;
    }
    if (!Options.Suffix.empty()) {
        Words += ' ';
        Words += Options.Suffix;
    }
}

std::string CleanSuffix(const std::string& Text) {
    std::string R;
    R.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const unsigned char C = static_cast<unsigned char>(Text[I]);
        if (C < ' ' || C == 0x7F) continue;
        // In UTF-8: the C1 controls (NEL among them), LINE SEPARATOR and
        // PARAGRAPH SEPARATOR. In a Windows code page these bytes would be
        // letters after a capital A with circumflex or a small a with
        // circumflex, which no suffix holds; a code page's own letters from
        // 0x80 on (the caron letters of Windows-1250) stay.
        const std::string_view At = std::string_view(Text).substr(I);
        if (C == 0xC2 && At.size() >= 2 && static_cast<unsigned char>(At[1]) >= 0x80 &&
            static_cast<unsigned char>(At[1]) <= 0x9F) {
            ++I;
            continue;
        }
        if (At.substr(0, 3) == "\xE2\x80\xA8" || At.substr(0, 3) == "\xE2\x80\xA9") {
            I += 2;
            continue;
        }
        R += Text[I];
    }
    return R;
}

std::string KeptSuffix(const std::string& Text) {
    return FirstChars(CleanSuffix(Text), MaxSuffixChars);
}

std::string LongSuffixMessage(const std::string& Stored, const std::string& FileName) {
    if (TextChars(CleanSuffix(Stored)) <= MaxSuffixChars) return std::string();
    const std::string Max = std::to_string(MaxSuffixChars);
    return "The suffix in " + FileName + " is longer than " + Max + " characters: only its first " +
           Max + " are used";
}

bool HasNamedValues(TWordChoice Choice) {
    return Choice != TWordChoice::Suffix;
}

std::uint8_t WordChoiceValue(const TWordOptions& Options, TWordChoice Choice) {
    switch (Choice) {
    case TWordChoice::Indonesian: return std::uint8_t(Options.Indonesian);
    case TWordChoice::Case: return std::uint8_t(Options.Case);
    case TWordChoice::Amounts: return std::uint8_t(Options.Amounts);
    case TWordChoice::Currency: return std::uint8_t(Options.Currency);
    case TWordChoice::Cheque: return std::uint8_t(Options.Cheque);
    case TWordChoice::Hyphens: return std::uint8_t(Options.Hyphens);
    case TWordChoice::Suffix: break;
    }
    return 0;
}

void SetWordChoiceValue(TWordOptions& Options, TWordChoice Choice, std::uint8_t Value) {
    switch (Choice) {
    case TWordChoice::Indonesian: Options.Indonesian = TIndonesianSpelling(Value); return;
    case TWordChoice::Case: Options.Case = TWordCase(Value); return;
    case TWordChoice::Amounts: Options.Amounts = TAmountReading(Value); return;
    case TWordChoice::Currency: Options.Currency = TCurrency(Value); return;
    case TWordChoice::Cheque: Options.Cheque = TChequeLine(Value); return;
    case TWordChoice::Hyphens: Options.Hyphens = THyphens(Value); return;
    case TWordChoice::Suffix: return;
    }
}

const TWordValueRow* WordValueFromName(TWordChoice Choice, std::string_view Name) {
    for (const TWordValueRow& V : WordValues)
        if (V.Choice == Choice && SameAscii(Name, V.Name)) return &V;
    return nullptr;
}

const char* WordValueName(TWordChoice Choice, std::uint8_t Value) {
    for (const TWordValueRow& V : WordValues)
        if (V.Choice == Choice && V.Value == Value) return V.Name;
    return "";
}

const char* IndonesianSpellingName(TIndonesianSpelling Value) {
    return WordValueName(TWordChoice::Indonesian, std::uint8_t(Value));
}

const char* WordCaseName(TWordCase Value) {
    return WordValueName(TWordChoice::Case, std::uint8_t(Value));
}

const char* AmountReadingName(TAmountReading Value) {
    return WordValueName(TWordChoice::Amounts, std::uint8_t(Value));
}

namespace {

template <typename T> std::optional<T> ValueFromName(TWordChoice Choice, const std::string& Name) {
    const TWordValueRow* Row = WordValueFromName(Choice, Name);
    return Row ? std::optional<T>(T(Row->Value)) : std::nullopt;
}

} // namespace

std::optional<TIndonesianSpelling> IndonesianSpellingFromName(const std::string& Name) {
    return ValueFromName<TIndonesianSpelling>(TWordChoice::Indonesian, Name);
}

std::optional<TWordCase> WordCaseFromName(const std::string& Name) {
    return ValueFromName<TWordCase>(TWordChoice::Case, Name);
}

std::optional<TAmountReading> AmountReadingFromName(const std::string& Name) {
    return ValueFromName<TAmountReading>(TWordChoice::Amounts, Name);
}

std::string SuffixSettingText(const std::string& Suffix) {
    if (Suffix.empty()) return Suffix;
    const char F = Suffix.front(), B = Suffix.back();
    const bool Blank = F == ' ' || F == '\t' || B == ' ' || B == '\t';
    const bool Quoted = Suffix.size() >= 2 && (F == '"' || F == '\'') && B == F;
    return Blank || Quoted ? "\"" + Suffix + "\"" : Suffix;
}

std::string WordOptionsMessage(const TIniText& Ini, const std::string& FileName) {
    return LongSuffixMessage(Ini.ReadString(WordsSection, "Suffix", ""), FileName);
}

TWordOptions ReadWordOptions(const TIniText& Ini) {
    TWordOptions R; // each option's default, its first value
    for (const TWordChoiceRow& C : WordChoices) {
        const std::string Text = Ini.ReadString(WordsSection, C.Key, "");
        if (!HasNamedValues(C.Choice)) {
            R.Suffix = KeptSuffix(Text);
        } else if (const TWordValueRow* V = WordValueFromName(C.Choice, Text)) {
            SetWordChoiceValue(R, C.Choice, V->Value);
        }
    }
    return R;
}

void TWordKeys::Note(const TWordOptions& Before, const TWordOptions& After) {
    for (const TWordChoiceRow& C : WordChoices) {
        const bool Differs = HasNamedValues(C.Choice) ? WordChoiceValue(Before, C.Choice) !=
                                                            WordChoiceValue(After, C.Choice)
                                                      : Before.Suffix != After.Suffix;
        (*this)[C.Choice] = (*this)[C.Choice] || Differs;
    }
}

void WriteWordOptions(const TWordOptions& Options, const TWordKeys& Changed, TIniText& Ini) {
    const TWordOptions InFile = ReadWordOptions(Ini);
    for (const TWordChoiceRow& C : WordChoices) {
        if (!Changed[C.Choice]) continue;
        if (!HasNamedValues(C.Choice)) {
            if (InFile.Suffix != Options.Suffix)
                Ini.WriteString(WordsSection, C.Key, SuffixSettingText(Options.Suffix));
        } else if (WordChoiceValue(InFile, C.Choice) != WordChoiceValue(Options, C.Choice)) {
            Ini.WriteString(WordsSection, C.Key,
                            WordValueName(C.Choice, WordChoiceValue(Options, C.Choice)));
        }
    }
}
