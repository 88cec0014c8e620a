#pragma once

// What the fuzz targets share: a broken property aborts (so libFuzzer and the
// corpus replay both stop loudly with the input that broke it), the outcome
// of a call (its text or the message it failed with), a reader that takes the
// parts of a test case from the fuzzer's bytes, and the word tables the
// spelled results are checked against.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "VeskAmount.h"
#include "VeskError.h"

// The entry point libFuzzer calls; replay_main.cpp calls it for each file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

// Shows a text with its unprintable bytes escaped.
inline std::string Shown(const std::string& Text) {
    std::string R = "\"";
    for (unsigned char C : Text) {
        if (C >= 0x20 && C < 0x7F && C != '"' && C != '\\') {
            R += static_cast<char>(C);
        } else {
            char Hex[5];
            std::snprintf(Hex, sizeof Hex, "\\x%02X", C);
            R += Hex;
        }
    }
    return R + "\"";
}

[[noreturn]] inline void PropertyBroken(const char* What, const std::string& Detail,
                                        const char* File, int Line) {
    std::fprintf(stderr, "\n%s:%d: property broken: %s\n%s\n", File, Line, What, Detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Require(condition, detail): the condition must hold for every input.
#define Require(Condition, Detail)                                                                 \
    do {                                                                                           \
        if (!(Condition)) PropertyBroken(#Condition, (Detail), __FILE__, __LINE__);                \
    } while (0)

// The outcome of one call: its text, or the message it failed with. Only the
// program's own exception type may leave a call; anything else breaks a property.
struct TOutcome {
    bool Failed = false;
    std::string Text;
    bool operator==(const TOutcome&) const = default;
};

template <typename F> TOutcome Outcome(F&& Run, const std::string& Case) {
    TOutcome R;
    try {
        R.Text = Run();
    } catch (const EVeskError& E) {
        R.Failed = true;
        R.Text = E.what();
    } catch (const std::exception& E) {
        Require(false, std::string("not an EVeskError: ") + E.what() + "; " + Case);
    } catch (...) {
        Require(false, "an unknown exception; " + Case);
    }
    return R;
}

// Takes the parts of one test case from the front of the fuzzer's bytes; once
// they run out every part is zero or empty, so any input is a valid case.
class TFuzzReader {
public:
    TFuzzReader(const std::uint8_t* Data, std::size_t Size) : Data(Data), Size(Size) {}

    std::uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
    std::uint32_t Bits32() {
        std::uint32_t V = 0;
        for (int I = 0; I < 4; ++I) V |= std::uint32_t(Byte()) << (8 * I);
        return V;
    }
    // Count bytes (fewer when the input ends).
    std::string Bytes(std::size_t Count) {
        const std::size_t N = Count < Size - Pos ? Count : Size - Pos;
        std::string R(reinterpret_cast<const char*>(Data + Pos), N);
        Pos += N;
        return R;
    }
    // A text of at most MaxLength bytes, its length in the byte before it.
    std::string Text(std::size_t MaxLength) { return Bytes(Byte() % (MaxLength + 1)); }
    // Everything not yet taken.
    std::string Rest() { return Bytes(Size - Pos); }
    bool Empty() const { return Pos >= Size; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
};

// The text split at every occurrence of Separator (which must not be empty).
inline std::vector<std::string> SplitAt(const std::string& Text, const std::string& Separator) {
    std::vector<std::string> R;
    std::size_t From = 0;
    for (;;) {
        const std::size_t At = Text.find(Separator, From);
        if (At == std::string::npos) break;
        R.push_back(Text.substr(From, At - From));
        From = At + Separator.size();
    }
    R.push_back(Text.substr(From));
    return R;
}

inline bool IsDigitChar(char C) {
    return C >= '0' && C <= '9';
}

inline std::string WithoutChar(const std::string& Text, char C) {
    std::string R;
    for (char Ch : Text)
        if (Ch != C) R += Ch;
    return R;
}

// ---- Written amounts ------------------------------------------------------------

// What a text made plainly of digits, "," and "." (an optional sign in front
// for the plain reading) means, worked out here from the rule apart from the
// program's reader: Known is false for any other text (letters, blanks
// inside, an exponent, the currency), which the caller holds only to the
// reader's own consistency. Amount is nothing where the text is no amount.
struct TPlainlyMeant {
    bool Known = false;
    std::optional<TAmount> Amount;
};

inline TPlainlyMeant PlainlyMeant(const std::string& Trimmed, const std::string& DecimalSeparator,
                                  bool IndonesianAmounts) {
    TPlainlyMeant R;
    std::size_t I = 0;
    TAmount A;
    if (I < Trimmed.size() && (Trimmed[I] == '+' || Trimmed[I] == '-')) {
        if (IndonesianAmounts) return R; // "-5" is not of the Indonesian grammar; left unknown
        A.Negative = Trimmed[I++] == '-';
    }
    const std::string Body = Trimmed.substr(I);
    if (Body.empty() || Body.find_first_not_of("0123456789,.") != std::string::npos) return R;
    if ((DecimalSeparator != "." && DecimalSeparator != ",")) return R;
    R.Known = true;
    // The runs of digits and the separators between them.
    std::vector<std::string> Runs(1);
    std::string Marks;
    for (char C : Body) {
        if (C == ',' || C == '.') {
            Marks += C;
            Runs.emplace_back();
        } else {
            Runs.back() += C;
        }
    }
    for (const std::string& Run : Runs)
        if (Run.empty()) return R;               // a separator at an end, or two in a row
    const auto Groups = [&Runs](std::size_t N) { // runs [0, N) group thousands
        if (Runs[0].size() > 3 || Runs[0][0] == '0') return false;
        for (std::size_t K = 1; K < N; ++K)
            if (Runs[K].size() != 3) return false;
        return true;
    };
    std::string Whole, Fraction;
    if (Marks.empty()) {
        Whole = Runs[0];
    } else if (Marks.size() == 1 && Runs[1].size() == 3 && Runs[0] != "0") {
        // One separator before three digits: thousands after one to three
        // digits, unless it is the system's decimal separator.
        if (!Groups(2)) return R;
        if (!IndonesianAmounts && DecimalSeparator[0] == Marks[0]) return R;
        Whole = Runs[0] + Runs[1];
    } else if (Marks.size() == 1) {
        Whole = Runs[0];
        Fraction = Runs[1];
    } else if (Marks.find_first_not_of(Marks[0]) == std::string::npos) {
        if (!Groups(Runs.size())) return R;
        for (const std::string& Run : Runs) Whole += Run;
    } else {
        // Groups of one character, then the other once before the decimal part.
        const std::size_t Last = Marks.size() - 1;
        if (Marks.substr(0, Last).find_first_not_of(Marks[0]) != std::string::npos ||
            Marks[Last] == Marks[0] || !Groups(Runs.size() - 1) || Runs.back().size() == 3)
            return R;
        for (std::size_t K = 0; K + 1 < Runs.size(); ++K) Whole += Runs[K];
        Fraction = Runs.back();
    }
    if (Whole.size() > 1 && Whole[0] == '0') return R; // 007, 00.5, 081234567890
    if (Whole.size() > MaxWholeDigits) return R;
    const std::size_t Significant = Fraction.find_last_not_of('0') + 1; // npos + 1 is 0
    if (Significant > MaxFractionDigits) return R;
    // Cents are two digits; zeros alone (,0 and ,000) are none.
    if (IndonesianAmounts && Fraction.size() != 2 && Significant != 0) return R;
    A.Whole = Whole;
    A.Fraction = Fraction.substr(0, MaxFractionDigits);
    R.Amount = A;
    return R;
}

inline std::string AmountShown(const std::optional<TAmount>& A) {
    if (!A) return "no amount";
    return (A->Negative ? "-" : "") + A->Whole + (A->Fraction.empty() ? "" : "." + A->Fraction);
}

// ---- Indonesian ----------------------------------------------------------------

// The words the Indonesian rules can produce: the nine digit words, the place
// and group words, ten and eleven, the teen suffix, and the two words the
// prefix "Se" is joined to (a hundreds digit one before "ratus", a lone
// thousands digit one before "ribu").
inline int IndonesianDigitValue(const std::string& W) {
    static const char* const Digits[] = {"Satu", "Dua",   "Tiga",    "Empat",   "Lima",
                                         "Enam", "Tujuh", "Delapan", "Sembilan"};
    for (int I = 0; I < 9; ++I)
        if (W == Digits[I]) return I + 1;
    return 0;
}

inline int IndonesianGroupIndex(const std::string& W) {
    static const char* const Groups[] = {"Ribu", "Juta", "Milyar", "Trilyun"};
    for (int I = 0; I < 4; ++I)
        if (W == Groups[I]) return I + 1; // power of a thousand
    return 0;
}

// Reads Indonesian words back into the number they name. Returns false when
// the words are not a well-formed spelling (an unknown word, a place word
// without its digit, group words out of order, a doubled space, a space at
// either end); Why then says what.
inline bool IndonesianValue(const std::string& Words, std::uint64_t& Value, std::string& Why) {
    Value = 0;
    if (Words.empty()) {
        Why = "no words";
        return false;
    }
    std::uint64_t Group = 0; // the value of the group being read
    std::uint64_t Last = 0;  // the digit word just read, not yet placed
    int LastGroupIndex = 5;  // group words must fall: Trilyun, Milyar, Juta, Ribu
    const std::uint64_t Powers[] = {1, 1000, 1000000, 1000000000, 1000000000000};
    for (const std::string& W : SplitAt(Words, " ")) {
        std::uint64_t Add = 0;
        bool TakesDigit = false, Digit = false;
        int GroupIndex = 0;
        if (int D = IndonesianDigitValue(W)) {
            Add = std::uint64_t(D);
            Digit = true;
        } else if (W == "Puluh") {
            Add = Last * 9; // the digit was counted as units
            TakesDigit = true;
        } else if (W == "Belas") {
            Add = 10;
            TakesDigit = true;
        } else if (W == "Ratus") {
            Add = Last * 99;
            TakesDigit = true;
        } else if (W == "Sepuluh") {
            Add = 10;
        } else if (W == "Sebelas") {
            Add = 11;
        } else if (W == "Seratus") {
            Add = 100;
        } else if (W == "Seribu") {
            if (Group != 0) {
                Why = "\"Seribu\" inside a group";
                return false;
            }
            Add = 1;
            GroupIndex = 1;
        } else if (int G = IndonesianGroupIndex(W)) {
            GroupIndex = G;
        } else {
            Why = "unknown word " + Shown(W);
            return false;
        }
        if (TakesDigit && Last == 0) {
            Why = Shown(W) + " without a digit word before it";
            return false;
        }
        Group += Add;
        Last = Digit ? Add : 0;
        if (GroupIndex) {
            if (GroupIndex >= LastGroupIndex || (Group == 0 && W != "Seribu")) {
                Why = "group word " + Shown(W) + " out of place";
                return false;
            }
            Value += Group * Powers[GroupIndex];
            Group = 0;
            LastGroupIndex = GroupIndex;
        }
    }
    Value += Group;
    return true;
}

// ---- English -----------------------------------------------------------------

struct TWordValue {
    const char* Word;
    std::uint64_t Value;
};

// The US English name table: the words and the values they name.
inline const std::vector<TWordValue>& EnglishNameValues() {
    static const std::vector<TWordValue> Names = {
        {"Zero", 0},     {"One", 1},      {"Two", 2},        {"Three", 3},     {"Four", 4},
        {"Five", 5},     {"Six", 6},      {"Seven", 7},      {"Eight", 8},     {"Nine", 9},
        {"Ten", 10},     {"Eleven", 11},  {"Twelve", 12},    {"Thirteen", 13}, {"Fourteen", 14},
        {"Fifteen", 15}, {"Sixteen", 16}, {"Seventeen", 17}, {"Eighteen", 18}, {"Nineteen", 19},
        {"Twenty", 20},  {"Thirty", 30},  {"Forty", 40},     {"Fifty", 50},    {"Sixty", 60},
        {"Seventy", 70}, {"Eighty", 80},  {"Ninety", 90},
    };
    return Names;
}

// Numbers spelled with a table of names (each naming a value) and orders
// (each naming a power), read back: the highest order word splits the words
// into its multiplier before it (none: one, as IgnoreOne leaves it out) and
// the rest after it.
struct TWordTable {
    std::vector<TWordValue> Names;  // both forms of every name
    std::vector<TWordValue> Orders; // every form of every order, with its power
};

inline const std::uint64_t* FindWord(const std::vector<TWordValue>& Table, const std::string& W) {
    for (const TWordValue& E : Table)
        if (W == E.Word) return &E.Value;
    return nullptr;
}

// Returns false when a word is unknown or the words do not parse; the value
// is computed in 128 bits so that no spelling can wrap it.
inline bool TableValue(const TWordTable& Table, const std::vector<std::string>& Words,
                       std::size_t From, std::size_t To, unsigned __int128& Value) {
    std::size_t BestAt = To;
    std::uint64_t BestPower = 0;
    for (std::size_t I = From; I < To; ++I)
        if (const std::uint64_t* P = FindWord(Table.Orders, Words[I]); P && *P > BestPower) {
            BestPower = *P;
            BestAt = I;
        }
    if (BestAt == To) {
        Value = 0;
        for (std::size_t I = From; I < To; ++I) {
            const std::uint64_t* V = FindWord(Table.Names, Words[I]);
            if (!V) return false;
            Value += *V;
        }
        return true;
    }
    unsigned __int128 Multiplier = 1, Rest = 0;
    if (BestAt > From && !TableValue(Table, Words, From, BestAt, Multiplier)) return false;
    if (BestAt == From) Multiplier = 1;
    if (!TableValue(Table, Words, BestAt + 1, To, Rest)) return false;
    Value = Multiplier * BestPower + Rest;
    return true;
}

// Whether Text is a sequence of the given words, each not empty, joined by
// Separator (which may be empty or appear inside the words), or is empty.
inline bool MadeOfWords(const std::string& Text, const std::vector<std::string>& Words,
                        const std::string& Separator) {
    if (Text.empty()) return true;
    const auto At = [&Text](std::size_t I, const std::string& W) {
        if (W.size() > Text.size() - I) return false;
        for (std::size_t K = 0; K < W.size(); ++K)
            if (Text[I + K] != W[K]) return false;
        return true;
    };
    // The words by their first byte.
    std::vector<std::vector<const std::string*>> ByFirst(256);
    for (const std::string& W : Words)
        if (!W.empty()) ByFirst[static_cast<unsigned char>(W[0])].push_back(&W);
    // Start[I]: a word may begin at I.
    std::vector<char> Start(Text.size() + 1, 0);
    Start[0] = 1;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (!Start[I]) continue;
        for (const std::string* W : ByFirst[static_cast<unsigned char>(Text[I])]) {
            if (!At(I, *W)) continue;
            const std::size_t End = I + W->size();
            if (End == Text.size()) return true;
            if (At(End, Separator)) {
                const std::size_t Next = End + Separator.size();
                if (Next < Text.size()) Start[Next] = 1;
            }
        }
    }
    return false;
}
