// The clipboard watcher's tick, ClipboardTick, over a run of clipboard texts,
// each read as the window reads it: its first ClipboardCharsToRead characters,
// in UTF-8 (the Linux window: UTF-16 units of valid text, a pair that would be
// split dropped) or in a code page (the Windows window: bytes).
//
// Whatever the text, either nothing is spelled, or the words read back, by the
// independent reader of tests/WordsReader.h, as the amount the whole text
// means: by the plain rule ("," and "." dropped, then the number reader's
// form: a sign, digits, an exponent) or, with Indonesian Amounts, as the
// invoice amount it is. So a text is examined only when the window read all
// of it, and then exactly when, trimmed, it is new and at most the limit
// long; the digits it gives are those of the whole text. Whatever the tick
// remembers never hides a text examined whole, and the same text twice never
// gives a result the second time.
//
// Input: byte 0 chooses code-page texts (bit 0), Indonesian Amounts (bit 1),
// English words (bit 2), KBBI (bit 3) and the case (bits 4-5), with the suffix
// "Rupiah" (bit 6, stripped before reading); then each text is a length byte
// (up to 80) and its bytes.

#include <regex>

#include "../tests/WordsReader.h"
#include "FuzzCommon.h"
#include "VeskFormRules.h"

namespace {

// The code points of UTF-8 bytes, each invalid byte read as U+FFFD.
std::vector<char32_t> Decoded(const std::string& Bytes) {
    std::vector<char32_t> R;
    std::size_t I = 0;
    while (I < Bytes.size()) {
        const unsigned char B = static_cast<unsigned char>(Bytes[I]);
        const int Length = B < 0x80         ? 1
                           : (B >> 5) == 6  ? 2
                           : (B >> 4) == 14 ? 3
                           : (B >> 3) == 30 ? 4
                                            : 0;
        char32_t C = Length == 1 ? B : Length == 2 ? B & 0x1F : Length == 3 ? B & 0x0F : B & 0x07;
        bool Valid = Length > 0 && I + std::size_t(Length) <= Bytes.size();
        for (int K = 1; Valid && K < Length; ++K) {
            const unsigned char Next = static_cast<unsigned char>(Bytes[I + std::size_t(K)]);
            Valid = (Next & 0xC0) == 0x80;
            C = C << 6 | (Next & 0x3F);
        }
        const char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        Valid = Valid && C >= Least[Length] && C <= 0x10FFFF && !(C >= 0xD800 && C <= 0xDFFF);
        R.push_back(Valid ? C : char32_t(0xFFFD));
        I += Valid ? std::size_t(Length) : 1;
    }
    return R;
}

std::string Encoded(const std::vector<char32_t>& Text) {
    std::string R;
    for (char32_t C : Text) {
        if (C < 0x80) {
            R += static_cast<char>(C);
        } else if (C < 0x800) {
            R += static_cast<char>(0xC0 | C >> 6);
            R += static_cast<char>(0x80 | (C & 0x3F));
        } else if (C < 0x10000) {
            R += static_cast<char>(0xE0 | C >> 12);
            R += static_cast<char>(0x80 | (C >> 6 & 0x3F));
            R += static_cast<char>(0x80 | (C & 0x3F));
        } else {
            R += static_cast<char>(0xF0 | C >> 18);
            R += static_cast<char>(0x80 | (C >> 12 & 0x3F));
            R += static_cast<char>(0x80 | (C >> 6 & 0x3F));
            R += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return R;
}

// A text as a window holds it, and its length in the window's characters.
struct TText {
    std::string Bytes;
    std::size_t Chars;
};

TText WholeText(const std::string& Raw, bool CodePage) {
    if (CodePage) return {Raw, Raw.size()};
    const std::vector<char32_t> Points = Decoded(Raw);
    std::size_t Units = 0;
    for (char32_t C : Points) Units += C >= 0x10000 ? 2 : 1;
    return {Encoded(Points), Units};
}

// The window's read: at most ClipboardCharsToRead characters, never half a pair.
std::string ReadAsWindow(const std::string& Whole, bool CodePage) {
    const std::size_t Max = ClipboardCharsToRead;
    if (CodePage) return Whole.substr(0, Max);
    std::vector<char32_t> Kept;
    std::size_t Units = 0;
    for (char32_t C : Decoded(Whole)) {
        const std::size_t Width = C >= 0x10000 ? 2 : 1;
        if (Units + Width > Max) break;
        Kept.push_back(C);
        Units += Width;
    }
    return Encoded(Kept);
}

// Spaces and control characters (every byte up to the space) off both ends.
std::string Trimmed(const std::string& S) {
    std::size_t B = 0, E = S.size();
    while (B < E && static_cast<unsigned char>(S[B]) <= 0x20) ++B;
    while (E > B && static_cast<unsigned char>(S[E - 1]) <= 0x20) --E;
    return S.substr(B, E - B);
}

std::size_t Chars(const std::string& S, bool CodePage) {
    return WholeText(S, CodePage).Chars; // S is valid UTF-8 here, or a code page's bytes
}

// The plain rule: the text without "," and "." when it is a number in the
// reader's form, else nothing.
std::optional<std::string> PlainDigits(const std::string& T) {
    static const std::regex Form("^ *[+-]?[0-9]*([eE][+-]?[0-9]+)?$");
    const std::string U = WithoutChar(WithoutChar(T, ','), '.');
    if (!std::regex_match(U, Form) || U.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    return U;
}

// The amount a number in the reader's form means, as a count of
// ten-thousandths rounded half to even, or nothing where the English
// conversion refuses it with its message: beyond the currency's range, or no
// digits before the exponent. (Indonesian words are only ever for digits.)
std::optional<TWordsAmount> MeantAmount(const std::string& Number) {
    std::size_t I = Number.find_first_not_of(' ');
    const bool Negative = Number[I] == '-';
    if (Number[I] == '+' || Number[I] == '-') ++I;
    std::string Digits;
    while (I < Number.size() && IsDigitChar(Number[I])) Digits += Number[I++];
    long Exponent = 0;
    if (I < Number.size()) { // the exponent
        const bool Down = Number[I + 1] == '-';
        I += Number[I + 1] == '+' || Down ? 2 : 1;
        for (; I < Number.size(); ++I)
            if (Exponent < 100000) Exponent = Exponent * 10 + (Number[I] - '0');
        if (Down) Exponent = -Exponent;
    }
    if (Digits.empty()) return std::nullopt; // "e5": no number to the currency reader
    Digits.erase(0, Digits.find_first_not_of('0'));
    if (Digits.empty()) return TWordsAmount{};
    Exponent += 4; // ten-thousandths
    unsigned __int128 Count = 0;
    const long Kept = static_cast<long>(Digits.size()) + (Exponent < 0 ? Exponent : 0);
    if (Kept > 20 || static_cast<long>(Digits.size()) + Exponent > 20) return std::nullopt;
    for (long K = 0; K < Kept; ++K) Count = Count * 10 + unsigned(Digits[std::size_t(K)] - '0');
    for (long K = 0; K < Exponent; ++K) Count *= 10;
    if (Exponent < 0 && Kept >= 0) { // round the dropped digits half to even
        const std::string Dropped = Digits.substr(std::size_t(Kept));
        const bool Half =
            Dropped[0] == '5' && Dropped.find_first_not_of('0', 1) == std::string::npos;
        if (Dropped[0] > '5' || (Dropped[0] == '5' && !Half) || (Half && Count % 2 == 1)) ++Count;
    }
    if (Count > 9223372036854775807ULL) return std::nullopt; // the currency's largest count
    const auto C = static_cast<std::uint64_t>(Count);
    return TWordsAmount{Negative && C != 0, C};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const std::uint8_t Choice = In.Byte();
    const bool CodePage = Choice & 1;
    const TTextEncoding Encoding = CodePage ? TTextEncoding::AnsiCodePage : TTextEncoding::Utf8;
    MainWindowState State;
    State.ClipboardChecking = true;
    State.LastClipboardText = AbsolutelyUnaware;
    State.CurrentLanguage = Choice & 4 ? LangEnglish : LangIndonesian;
    if (Choice & 2) State.Words.Amounts = TAmountReading::Indonesian;
    if (Choice & 8) State.Words.Indonesian = TIndonesianSpelling::Kbbi;
    State.Words.Case = static_cast<TWordCase>(Choice >> 4 & 3);
    if (Choice & 64) State.Words.Suffix = "Rupiah";
    const bool Amounts = State.Words.Amounts == TAmountReading::Indonesian;
    const std::size_t Limit = Amounts ? ClipboardAmountLength : ClipboardPrefixLength;
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    std::string Run = CodePage ? "code-page texts" : "UTF-8 texts";
    Run += Amounts ? ", Indonesian Amounts:" : ":";

    while (!In.Empty()) {
        const TText Whole = WholeText(In.Text(80), CodePage);
        const std::string Read = ReadAsWindow(Whole.Bytes, CodePage);
        Run += " " + Shown(Whole.Bytes);
        const std::string Case = "tick on " + Shown(Whole.Bytes) + " after " +
                                 Shown(State.LastClipboardText) + "; " + Run;

        const std::string Seen = State.LastClipboardText;
        const std::optional<std::string> R = ClipboardTick(State, Read, Encoding);

        // Examined only when read whole, new, and not longer than the limit.
        const bool ReadWhole =
            Whole.Chars <= std::size_t(ClipboardAmountLength + ClipboardBlankRoom);
        const std::string T = Trimmed(Whole.Bytes);
        const bool Examined = ReadWhole && !T.empty() && T != Seen && Chars(T, CodePage) <= Limit;
        const std::optional<std::string> Meant = !Examined ? std::nullopt
                                                 : Amounts ? ReadIndonesianAmount(T)
                                                           : PlainDigits(T);
        Require(R == Meant, "digits " + Shown(R.value_or("(none)")) + ", meant " +
                                Shown(Meant.value_or("(none)")) + "; " + Case);
        // What is remembered: a text that may go on, as read (longer than any
        // text examined whole); else the trimmed text, when not empty.
        const std::string Remembered = !ReadWhole ? Read : T.empty() ? Seen : T;
        Require(State.LastClipboardText == Remembered,
                "remembered " + Shown(State.LastClipboardText) + "; " + Case);
        Require(ReadWhole || Chars(Remembered, CodePage) > Limit, "a cut is short; " + Case);

        // The words read back as the amount the whole text means.
        if (R) {
            std::string Words;
            try {
                Words = ConvertInput(*R, State.CurrentLanguage, Speller, ".", State.Words);
            } catch (const EVeskError&) {
                Require(State.CurrentLanguage == LangEnglish && !MeantAmount(*R),
                        "refused " + Shown(*R) + "; " + Case);
            }
            if (!Words.empty() && !State.Words.Suffix.empty()) {
                const std::string Tail = " " + State.Words.Suffix;
                Require(Words.size() > Tail.size() &&
                            Words.compare(Words.size() - Tail.size(), Tail.size(), Tail) == 0,
                        "no suffix on " + Shown(Words) + "; " + Case);
                Words.resize(Words.size() - Tail.size());
            }
            if (!Words.empty()) {
                const bool English = State.CurrentLanguage == LangEnglish;
                std::string Why;
                const std::optional<TWordsAmount> Said = ReadWords(
                    Words, English ? TWordsLanguage::EnglishUS : TWordsLanguage::Indonesian, &Why);
                Require(Said.has_value(), "words " + Shown(Words) + ": " + Why + "; " + Case);
                const std::optional<TWordsAmount> Want =
                    English ? MeantAmount(*R)
                            : TWordsAmount{false, std::stoull(*R) * 10000}; // 15 digits at most
                Require(Want && *Said == *Want, "words " + Shown(Words) + " say " +
                                                    WordsAmountText(*Said) + " for " + Shown(*R) +
                                                    "; " + Case);
            }
        }

        const std::string Again = State.LastClipboardText;
        Require(!ClipboardTick(State, Read, Encoding) && State.LastClipboardText == Again,
                "the same text gave a result twice; " + Case);
    }
    return 0;
}
