// The clipboard watcher's tick, ClipboardTick, over a run of clipboard texts,
// each first cut as the window cuts it: to 19 bytes as the 20-byte buffer of
// the ANSI program holds them, or (the Qt window) to 19 UTF-16 characters of
// the text, a pair that would be split dropped, then sent as UTF-8.
//
// After each tick LastClipboardText is at most 19 of those characters (19
// bytes for the byte texts). An empty text once trimmed, or the text last
// seen, gives nothing and changes nothing. Any other text is remembered
// trimmed, and gives a result exactly when, without "," and ".", it is a
// number in the reader's form (leading spaces, a sign, digits, an exponent,
// at least one digit after the sign, nothing else); the result is that text,
// and IsNumberText agrees. The same text twice never gives a result the
// second time.
//
// Input: byte 0 chooses byte or UTF-8 texts; then each text is a length byte
// and its bytes.

#include <regex>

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

// UTF-16 units of valid UTF-8: four-byte characters take two.
std::size_t Utf16Length(const std::string& Utf8) {
    std::size_t N = 0;
    for (char32_t C : Decoded(Utf8)) N += C >= 0x10000 ? 2 : 1;
    return N;
}

// The window's cut: at most 19 UTF-16 units, never half a pair.
std::string CutAsWindow(const std::string& Bytes) {
    std::vector<char32_t> Kept;
    std::size_t Units = 0;
    for (char32_t C : Decoded(Bytes)) {
        const std::size_t Width = C >= 0x10000 ? 2 : 1;
        if (Units + Width > std::size_t(ClipboardPrefixLength)) break;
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

bool NumberForm(const std::string& S) {
    static const std::regex Form("^ *[+-]?[0-9]*([eE][+-]?[0-9]+)?$");
    return std::regex_match(S, Form) && S.find_first_of("0123456789") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const bool Utf8 = In.Byte() & 1;
    MainWindowState State;
    State.ClipboardChecking = true;
    State.LastClipboardText = AbsolutelyUnaware;
    std::string Run = Utf8 ? "UTF-8 texts:" : "byte texts:";

    while (!In.Empty()) {
        const std::string Raw = In.Text(63);
        const std::string Text =
            Utf8 ? CutAsWindow(Raw) : Raw.substr(0, std::size_t(ClipboardPrefixLength));
        Run += " " + Shown(Text);
        const std::string Case =
            "tick on " + Shown(Text) + " after " + Shown(State.LastClipboardText) + "; " + Run;

        const std::string Seen = State.LastClipboardText;
        const std::optional<std::string> R = ClipboardTick(State, Text);
        const std::string T = Trimmed(Text);
        if (T.empty() || T == Seen) {
            Require(!R && State.LastClipboardText == Seen,
                    "an empty or seen text counted; " + Case);
        } else {
            Require(State.LastClipboardText == T,
                    "remembered " + Shown(State.LastClipboardText) + "; " + Case);
            const std::string U = WithoutChar(WithoutChar(T, ','), '.');
            Require(R.has_value() == NumberForm(U), "number test on " + Shown(U) + "; " + Case);
            if (R) Require(*R == U && IsNumberText(*R), "result " + Shown(*R) + "; " + Case);
        }
        if (Utf8)
            Require(Utf16Length(State.LastClipboardText) <= std::size_t(ClipboardPrefixLength),
                    "LastClipboardText too long; " + Case);
        else
            Require(State.LastClipboardText.size() <= std::size_t(ClipboardPrefixLength),
                    "LastClipboardText too long; " + Case);

        const std::string Remembered = State.LastClipboardText;
        const std::optional<std::string> Again = ClipboardTick(State, Text);
        Require(!Again && State.LastClipboardText == Remembered,
                "the same text gave a result twice; " + Case);
    }
    return 0;
}
