// The clipboard watcher's tick, ClipboardTick, over a run of clipboard texts,
// each read as the window reads it: its first ClipboardCharsToRead characters,
// in UTF-8, the window's on both systems (UTF-16 units of valid text, a pair
// that would be split dropped).
//
// Whatever the text, either nothing is spelled, or the words read back, by the
// independent reader of tests/WordsReader.h, as the amount the whole text
// means to the one reader of written amounts (VeskAmount.h), under the
// system's decimal separator and the reading chosen; and where the text is
// plainly digits, "," and "." that amount is the one worked out here from the
// rule (FuzzCommon.h's PlainlyMeant). So a text is examined only when the
// window read all of it, and then exactly when, trimmed, it is new and at most
// the limit long; it gives the field a text exactly when it is an amount
// (in Indonesian, a whole one), and the field reads that text as the same
// amount. Whatever the tick remembers never hides a text examined whole, and
// the same text twice never gives a result the second time.
//
// Input: byte 0 chooses (bit 0 unused) Indonesian Amounts (bit 1),
// English words (bit 2), KBBI (bit 3) and the case (bits 4-5), with the suffix
// "Rupiah" (bit 6, stripped before reading), and the system decimal separator
// "," (bit 7, else "."); then each text is a length byte (up to 80) and its
// bytes.

#include "../tests/WordsReader.h"
#include "../tests/WrittenAmounts.h"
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

TText WholeText(const std::string& Raw) {
    const std::vector<char32_t> Points = Decoded(Raw);
    std::size_t Units = 0;
    for (char32_t C : Points) Units += C >= 0x10000 ? 2 : 1;
    return {Encoded(Points), Units};
}

// The window's read: at most ClipboardCharsToRead characters, never half a pair.
std::string ReadAsWindow(const std::string& Whole) {
    const std::size_t Max = ClipboardCharsToRead;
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

std::size_t Chars(const std::string& S) {
    return WholeText(S).Chars; // S is valid UTF-8 here
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const std::uint8_t Choice = In.Byte();
    MainWindowState State;
    State.ClipboardChecking = true;
    State.LastClipboardText = AbsolutelyUnaware;
    State.CurrentLanguage = Choice & 4 ? LangEnglish : LangIndonesian;
    if (Choice & 2) State.Words.Amounts = TAmountReading::Indonesian;
    if (Choice & 8) State.Words.Indonesian = TIndonesianSpelling::Kbbi;
    State.Words.Case = static_cast<TWordCase>(Choice >> 4 & 3);
    if (Choice & 64) State.Words.Suffix = "Rupiah";
    const bool Amounts = State.Words.Amounts == TAmountReading::Indonesian;
    const std::string DecimalSeparator = Choice & 128 ? "," : ".";
    const TAmountRules Rules{DecimalSeparator, Amounts};
    const std::size_t Limit = Amounts ? ClipboardAmountLength : ClipboardPrefixLength;
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    std::string Run = "UTF-8 texts";
    Run += Amounts ? ", Indonesian Amounts" : "";
    Run += ", decimal separator " + DecimalSeparator + ":";
    const bool English = State.CurrentLanguage == LangEnglish;
    const TWordsLanguage Language =
        English ? TWordsLanguage::EnglishUS : TWordsLanguage::Indonesian;

    while (!In.Empty()) {
        const TText Whole = WholeText(In.Text(80));
        const std::string Read = ReadAsWindow(Whole.Bytes);
        Run += " " + Shown(Whole.Bytes);
        const std::string Case = "tick on " + Shown(Whole.Bytes) + " after " +
                                 Shown(State.LastClipboardText) + "; " + Run;

        const std::string Seen = State.LastClipboardText;
        const std::optional<std::string> R = ClipboardTick(State, Read, DecimalSeparator);

        // Examined only when read whole, new, and not longer than the limit.
        const bool ReadWhole =
            Whole.Chars <= std::size_t(ClipboardAmountLength + ClipboardBlankRoom);
        const std::string T = Trimmed(Whole.Bytes);
        const bool Examined = ReadWhole && !T.empty() && T != Seen && Chars(T) <= Limit;
        // What the text means, and where it is plainly digits and separators,
        // the same as worked out from the rule here.
        const TAmountRead Amount = ReadWrittenAmount(T, Rules);
        const TPlainlyMeant Plainly = PlainlyMeant(T, DecimalSeparator, Amounts);
        const std::optional<TAmount> Meant =
            Amount ? std::optional<TAmount>(Amount.Amount) : std::nullopt;
        if (Plainly.Known)
            Require(Meant == Plainly.Amount, "read as " + AmountShown(Meant) + ", meant " +
                                                 AmountShown(Plainly.Amount) + "; " + Case);
        const bool Spells = Examined && Meant && (English || Meant->HasNoFraction());
        Require(R.has_value() == Spells, "field text " + Shown(R.value_or("(none)")) +
                                             " for the amount " + AmountShown(Meant) + "; " + Case);
        // What is remembered: a text that may go on, as read (longer than any
        // text examined whole); else the trimmed text, when not empty.
        const std::string Remembered = !ReadWhole ? Read : T.empty() ? Seen : T;
        Require(State.LastClipboardText == Remembered,
                "remembered " + Shown(State.LastClipboardText) + "; " + Case);
        Require(ReadWhole || Chars(Remembered) > Limit, "a cut is short; " + Case);

        if (R) {
            // The field reads its text (the plain reading) as the same amount.
            const TAmountRead Field = ReadWrittenAmount(*R, TAmountRules{DecimalSeparator, false});
            TAmount Value = *Meant, FieldValue = Field.Amount;
            Value.Fraction.erase(Value.Fraction.find_last_not_of('0') + 1);
            FieldValue.Fraction.erase(FieldValue.Fraction.find_last_not_of('0') + 1);
            Require(Field && FieldValue == Value,
                    "the field reads " + Shown(*R) + " as " +
                        AmountShown(Field ? std::optional<TAmount>(Field.Amount) : std::nullopt) +
                        "; " + Case);
            // The words read back as that amount; only an English amount
            // beyond the currency range is refused.
            const std::optional<TWordsAmount> Want = SpokenAmount(Meant, Language);
            std::string Words;
            try {
                Words =
                    ConvertInput(*R, State.CurrentLanguage, Speller, DecimalSeparator, State.Words);
            } catch (const EVeskError& E) {
                Require(English && !Want, "refused " + Shown(*R) + ": " + E.what() + "; " + Case);
            }
            if (!Words.empty() && !State.Words.Suffix.empty()) {
                const std::string Tail = " " + State.Words.Suffix;
                Require(Words.size() > Tail.size() &&
                            Words.compare(Words.size() - Tail.size(), Tail.size(), Tail) == 0,
                        "no suffix on " + Shown(Words) + "; " + Case);
                Words.resize(Words.size() - Tail.size());
            }
            Require(Words.empty() == !Want,
                    "words " + Shown(Words) + " for " + AmountShown(Meant) + "; " + Case);
            if (!Words.empty()) {
                std::string Why;
                const std::optional<TWordsAmount> Said = ReadWords(Words, Language, &Why);
                Require(Said.has_value(), "words " + Shown(Words) + ": " + Why + "; " + Case);
                Require(*Said == *Want, "words " + Shown(Words) + " say " + WordsAmountText(*Said) +
                                            " for " + AmountShown(Meant) + "; " + Case);
            }
        }

        const std::string Again = State.LastClipboardText;
        Require(!ClipboardTick(State, Read, DecimalSeparator) && State.LastClipboardText == Again,
                "the same text gave a result twice; " + Case);
    }
    return 0;
}
