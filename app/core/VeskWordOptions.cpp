#include "VeskWordOptions.h"

#include <string_view>

#include "VeskAscii.h"
#include "VeskCore.h"

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool SameAscii(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (UpperAscii(A[I]) != UpperAscii(B[I])) return false;
    return true;
}

bool IsGroupWord(std::string_view W) {
    return W == "Juta" || W == "Milyar" || W == "Trilyun";
}

// The dictionary's spelling of the Indonesian words, which are words joined
// by single spaces. "Satu Ribu" is a thousands group of one exactly when
// nothing or a larger group's word comes before it ("Dua Puluh Satu Ribu" is
// a group of 21); the speller writes "Seribu" only for a leading 1.
std::string KbbiWords(std::string_view Words) {
    std::string R;
    R.reserve(Words.size());
    std::string_view Previous;
    std::size_t I = 0;
    while (I < Words.size()) {
        std::size_t End = Words.find(' ', I);
        if (End == std::string_view::npos) End = Words.size();
        std::string_view W = Words.substr(I, End - I);
        std::size_t Next = End < Words.size() ? End + 1 : End;
        if (!R.empty()) R += ' ';
        if (W == "Milyar") {
            R += "Miliar";
        } else if (W == "Trilyun") {
            R += "Triliun";
        } else if (W == "Satu" && (Previous.empty() || IsGroupWord(Previous)) &&
                   Words.substr(Next, 4) == "Ribu" &&
                   (Next + 4 == Words.size() || Words[Next + 4] == ' ')) {
            R += "Seribu";
            W = Words.substr(Next, 4);
            Next = Next + 4 < Words.size() ? Next + 5 : Next + 4;
        } else {
            R += W;
        }
        Previous = W;
        I = Next;
    }
    return R;
}

} // namespace

void ApplyWordOptions(const TWordOptions& Options, std::int32_t Language, std::string& Words,
                      std::size_t Start) {
    if (Start >= Words.size()) return; // no words: no suffix either
    if (Language == LangIndonesian && Options.Indonesian == TIndonesianSpelling::Kbbi) {
        const std::string Kbbi = KbbiWords(std::string_view(Words).substr(Start));
        Words.replace(Start, std::string::npos, Kbbi);
    }
    switch (Options.Case) {
    case TWordCase::Title: break;
    case TWordCase::Lower:
        for (std::size_t I = Start; I < Words.size(); ++I) Words[I] = LowerAscii(Words[I]);
        break;
    case TWordCase::Upper:
        for (std::size_t I = Start; I < Words.size(); ++I) Words[I] = UpperAscii(Words[I]);
        break;
    case TWordCase::Sentence:
        for (std::size_t I = Start; I < Words.size(); ++I) Words[I] = LowerAscii(Words[I]);
        Words[Start] = UpperAscii(Words[Start]);
        break;
    }
    if (!Options.Suffix.empty()) {
        Words += ' ';
        Words += Options.Suffix;
    }
}

void ConvertInputAppend(const std::string& Input, std::int32_t CurrentLanguage,
                        TNumberToText& Speller, const std::string& DecimalSeparator,
                        const TWordOptions& Options, std::string& Out) {
    const std::size_t Start = Out.size();
    ConvertInputAppend(Input, CurrentLanguage, Speller, DecimalSeparator, Out);
    if (!Options.ChangesNothing()) ApplyWordOptions(Options, CurrentLanguage, Out, Start);
}

std::string ConvertInput(const std::string& Input, std::int32_t CurrentLanguage,
                         TNumberToText& Speller, const std::string& DecimalSeparator,
                         const TWordOptions& Options) {
    std::string R;
    ConvertInputAppend(Input, CurrentLanguage, Speller, DecimalSeparator, Options, R);
    return R;
}

std::string CleanSuffix(const std::string& Text) {
    std::string R;
    R.reserve(Text.size());
    for (char C : Text)
        if (static_cast<unsigned char>(C) >= ' ' && C != '\x7F') R += C;
    return R;
}

std::optional<std::string> ReadIndonesianAmount(const std::string& Text) {
    const std::string_view T = Text;
    std::size_t I = 0;
    while (I < T.size() && T[I] == ' ') ++I;
    // The currency: "Rp", "Rp.", "Rp " or "IDR" in any case.
    std::size_t Prefix = 0;
    if (SameAscii(T.substr(I, 2), "Rp"))
        Prefix = 2;
    else if (SameAscii(T.substr(I, 3), "IDR"))
        Prefix = 3;
    if (Prefix > 0) {
        I += Prefix;
        if (I < T.size() && T[I] == '.') ++I;
        while (I < T.size() && T[I] == ' ') ++I;
    }
    // Plain digits, or groups of three after a first group of one to three.
    std::string Digits;
    const std::size_t First = I;
    while (I < T.size() && IsDigit(T[I])) Digits += T[I++];
    if (Digits.empty()) return std::nullopt;
    if (I < T.size() && T[I] == '.') {
        if (I - First > 3) return std::nullopt;
        while (I < T.size() && T[I] == '.') {
            ++I;
            std::size_t Group = 0;
            while (I < T.size() && IsDigit(T[I])) {
                Digits += T[I++];
                ++Group;
            }
            if (Group != 3) return std::nullopt;
        }
    }
    // No cents, written as ",-" or as zeros.
    if (I < T.size() && T[I] == ',') {
        ++I;
        if (I < T.size() && T[I] == '-') {
            ++I;
        } else {
            const std::size_t Zeros = I;
            while (I < T.size() && T[I] == '0') ++I;
            if (I == Zeros) return std::nullopt;
        }
    }
    if (I != T.size()) return std::nullopt;
    return Digits;
}

std::string NotAnAmountMessage() {
    return "not an Indonesian amount of whole rupiah, such as Rp 1.250.000,00 or 1.500.000,-";
}

const char* IndonesianSpellingName(TIndonesianSpelling Value) {
    return Value == TIndonesianSpelling::Kbbi ? "KBBI" : "Classic";
}

const char* WordCaseName(TWordCase Value) {
    switch (Value) {
    case TWordCase::Lower: return "Lower";
    case TWordCase::Upper: return "Upper";
    case TWordCase::Sentence: return "Sentence";
    case TWordCase::Title: break;
    }
    return "Title";
}

const char* AmountReadingName(TAmountReading Value) {
    return Value == TAmountReading::Indonesian ? "Indonesian" : "Plain";
}

std::optional<TIndonesianSpelling> IndonesianSpellingFromName(const std::string& Name) {
    for (TIndonesianSpelling V : {TIndonesianSpelling::Classic, TIndonesianSpelling::Kbbi})
        if (SameAscii(Name, IndonesianSpellingName(V))) return V;
    return std::nullopt;
}

std::optional<TWordCase> WordCaseFromName(const std::string& Name) {
    for (TWordCase V : {TWordCase::Title, TWordCase::Lower, TWordCase::Upper, TWordCase::Sentence})
        if (SameAscii(Name, WordCaseName(V))) return V;
    return std::nullopt;
}

std::optional<TAmountReading> AmountReadingFromName(const std::string& Name) {
    for (TAmountReading V : {TAmountReading::Plain, TAmountReading::Indonesian})
        if (SameAscii(Name, AmountReadingName(V))) return V;
    return std::nullopt;
}

std::string SuffixSettingText(const std::string& Suffix) {
    if (Suffix.empty()) return Suffix;
    const char F = Suffix.front(), B = Suffix.back();
    const bool Blank = F == ' ' || F == '\t' || B == ' ' || B == '\t';
    const bool Quoted = Suffix.size() >= 2 && (F == '"' || F == '\'') && B == F;
    return Blank || Quoted ? "\"" + Suffix + "\"" : Suffix;
}
