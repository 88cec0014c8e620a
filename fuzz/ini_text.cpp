// The settings file's INI text (TIniText, the text TIniFile reads and saves)
// on any bytes.
//
// - Parsing and reading never change the text: it comes back byte for byte.
// - A read gives a value from one line of the file, or else the default.
// - Writing one key, then reading it back (from the object and from the
//   bytes it would save), gives the value written, for every section, key
//   and value the format can hold: no line breaks anywhere, no "]" in a
//   section name, no "=" in a key or a key starting with "[" or ";", no
//   spaces or tabs around any of them, and no value inside a matching pair
//   of quotes (the reader would remove them).
// - Every line the write did not touch is byte for byte as it was: the write
//   changed the value's bytes of one line, or inserted the line "key=value"
//   into the file, or appended "[section]" and "key=value" at its end; added
//   lines end with CRLF, and a last line without a line break gets one when a
//   line goes after it. Every other key reads as before; writing the same
//   value again changes nothing.
//
// Input: byte 0 says whether the section and the key are taken from the file
// and whether their letter case is flipped; then the section, key and value
// (each a length byte and the bytes); the rest is the file.

#include "FuzzCommon.h"
#include "VeskAscii.h"
#include "VeskIni.h"

namespace {

struct TLine {
    std::string Content, Break;
    bool operator==(const TLine&) const = default;
};

const std::string Bom = "\xEF\xBB\xBF";
const std::string CrLf = "\r\n";

// The file's lines, each ended by CRLF, LF or a lone CR (the last one by nothing).
std::vector<TLine> LinesOf(const std::string& Text) {
    std::vector<TLine> R;
    std::size_t I = 0;
    while (I < Text.size()) {
        const std::size_t End = Text.find_first_of("\r\n", I);
        TLine L;
        if (End == std::string::npos) {
            L.Content = Text.substr(I);
            I = Text.size();
        } else {
            L.Content = Text.substr(I, End - I);
            const bool Pair = Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n';
            L.Break = Text.substr(End, Pair ? 2 : 1);
            I = End + L.Break.size();
        }
        R.push_back(L);
    }
    return R;
}

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

std::string Trimmed(const std::string& S) {
    std::size_t B = 0, E = S.size();
    while (B < E && IsBlank(S[B])) ++B;
    while (E > B && IsBlank(S[E - 1])) --E;
    return S.substr(B, E - B);
}

std::string Without(std::string S, const char* Chars) {
    std::string R;
    for (char C : S)
        if (!std::strchr(Chars, C) || C == '\0') R += C;
    return R;
}

std::string FlippedCase(std::string S) {
    for (char& C : S)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
        else if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return S;
}

// The sections and keys of the file, by the format's rules.
struct TName {
    std::string Section, Key;
};
std::vector<TName> KeysOf(const std::vector<TLine>& Lines, std::vector<std::string>& Sections) {
    std::vector<TName> Keys;
    bool InSection = false;
    std::string Section;
    for (const TLine& L : Lines) {
        const std::string T = Trimmed(L.Content);
        if (!T.empty() && T[0] == '[' && T.find(']') != std::string::npos) {
            Section = Trimmed(T.substr(1, T.find(']') - 1));
            Sections.push_back(Section);
            InSection = true;
        } else if (InSection && !T.empty() && T[0] != ';' && T.find('=') != std::string::npos) {
            Keys.push_back({Section, Trimmed(T.substr(0, T.find('=')))});
        }
    }
    return Keys;
}

// The names and value made into ones the format can hold.
std::string HoldableSection(const std::string& S) {
    return Trimmed(Without(S, "\r\n]"));
}
std::string HoldableKey(const std::string& K) {
    std::string R = Trimmed(Without(K, "\r\n="));
    while (!R.empty() && (R[0] == '[' || R[0] == ';')) R = Trimmed(R.substr(1));
    return R;
}
std::string HoldableValue(const std::string& V) {
    std::string R = Without(V, "\r\n");
    for (;;) {
        R = Trimmed(R);
        if (R.size() >= 2 && (R[0] == '"' || R[0] == '\'') && R.back() == R[0])
            R.pop_back();
        else
            return R;
    }
}

const char* const Default = "\x01no such key";
const char* const OtherDefault = "";

// The write changed only the value's bytes of the one line Old became New:
// the name, "=", the blanks after it and the blanks at the end stay.
bool OnlyValueChanged(const TLine& Old, const TLine& New, const std::string& Value) {
    if (Old.Break != New.Break) return false;
    const std::size_t Equals = Old.Content.find('=');
    if (Equals == std::string::npos) return false;
    std::size_t Start = Equals + 1;
    while (Start < Old.Content.size() && IsBlank(Old.Content[Start])) ++Start;
    std::size_t End = Old.Content.size();
    while (End > Start && IsBlank(Old.Content[End - 1])) --End;
    return New.Content == Old.Content.substr(0, Start) + Value + Old.Content.substr(End);
}

// Old and New differ as one write of Key=Value into Section may make them differ.
bool OneWriteApart(const std::vector<TLine>& Old, const std::vector<TLine>& New,
                   const std::string& Section, const std::string& Key, const std::string& Value) {
    const TLine Added = {Key + "=" + Value, CrLf};
    if (New.size() == Old.size()) {
        std::size_t Differ = 0, At = 0;
        for (std::size_t I = 0; I < Old.size(); ++I)
            if (!(Old[I] == New[I])) {
                ++Differ;
                At = I;
            }
        return Differ == 0 || (Differ == 1 && OnlyValueChanged(Old[At], New[At], Value));
    }
    // A line after a last line without a break gives it one.
    std::vector<TLine> Ended = Old;
    const bool Unended = !Old.empty() && Old.back().Break.empty();
    if (Unended) Ended.back().Break = CrLf;
    if (New.size() == Old.size() + 2) {
        std::vector<TLine> Expected = Ended;
        Expected.push_back({"[" + Section + "]", CrLf});
        Expected.push_back(Added);
        return New == Expected;
    }
    if (New.size() != Old.size() + 1) return false;
    for (std::size_t J = 1; J < New.size(); ++J) {
        if (!(New[J] == Added)) continue;
        std::vector<TLine> Expected = J == Old.size() ? Ended : Old;
        Expected.insert(Expected.begin() + static_cast<std::ptrdiff_t>(J), Added);
        if (New == Expected) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const std::uint8_t Flags = In.Byte();
    std::string Section = In.Text(15), Key = In.Text(15), Value = In.Text(31);
    const std::uint8_t Pick = In.Byte();
    const std::string File = In.Rest();
    const std::string Case = "file " + Shown(File);

    // Parsing and reading never change the text.
    TIniText Ini(File);
    Require(Ini.Text() == File, "parsing changed the text to " + Shown(Ini.Text()) + "; " + Case);
    const bool HasBom = File.compare(0, 3, Bom) == 0;
    const std::vector<TLine> Old = LinesOf(HasBom ? File.substr(3) : File);
    std::vector<std::string> Sections;
    std::vector<TName> Keys = KeysOf(Old, Sections);
    if (Keys.size() > 16) Keys.resize(16);

    // The section and key written: from the file or from the input.
    if ((Flags & 1) && !Sections.empty()) Section = Sections[Pick % Sections.size()];
    if ((Flags & 2) && !Keys.empty()) {
        const TName& K = Keys[Pick % Keys.size()];
        if (Flags & 1) Section = K.Section;
        Key = K.Key;
    }
    Section = HoldableSection(Section);
    Key = HoldableKey(Key);
    Value = HoldableValue(Value);
    if (Flags & 4) Section = FlippedCase(Section);
    if (Flags & 8) Key = FlippedCase(Key);
    const std::string Written = "section " + Shown(Section) + ", key " + Shown(Key) + ", value " +
                                Shown(Value) + "; " + Case;

    std::vector<std::string> Before;
    for (const TName& K : Keys) {
        // A key that is there reads the same whatever the default; a missing
        // one gives the default.
        const std::string V = Ini.ReadString(K.Section, K.Key, Default);
        const std::string W = Ini.ReadString(K.Section, K.Key, OtherDefault);
        Require(V == W || (V == Default && W == OtherDefault),
                "read " + Shown(V) + " and " + Shown(W) + " for " + Shown(K.Section) + "/" +
                    Shown(K.Key) + "; " + Case);
        Require(V.find_first_of("\r\n") == std::string::npos,
                "read " + Shown(V) + " for " + Shown(K.Section) + "/" + Shown(K.Key) + "; " + Case);
        Before.push_back(V);
    }
    Ini.ReadString(Section, Key, Default);
    Require(Ini.Text() == File, "reading changed the text; " + Case);

    // Write one key, read it back.
    Ini.WriteString(Section, Key, Value);
    const std::string After = Ini.Text();
    Require(Ini.ReadString(Section, Key, Default) == Value,
            "read back " + Shown(Ini.ReadString(Section, Key, Default)) + "; " + Written);
    Require(TIniText(After).ReadString(Section, Key, Default) == Value,
            "read back from the saved bytes " + Shown(After) + "; " + Written);

    // Nothing else moved.
    Require(After.compare(0, 3, Bom) == 0 || !HasBom, "the byte-order mark was lost; " + Written);
    const std::vector<TLine> New = LinesOf(HasBom ? After.substr(3) : After);
    Require(OneWriteApart(Old, New, Section, Key, Value),
            "the write made " + Shown(After) + "; " + Written);
    for (std::size_t I = 0; I < Keys.size(); ++I) {
        if (UpperAscii(Keys[I].Section) == UpperAscii(Section) &&
            UpperAscii(Keys[I].Key) == UpperAscii(Key))
            continue;
        Require(Ini.ReadString(Keys[I].Section, Keys[I].Key, Default) == Before[I],
                "the write changed " + Shown(Keys[I].Section) + "/" + Shown(Keys[I].Key) + " to " +
                    Shown(Ini.ReadString(Keys[I].Section, Keys[I].Key, Default)) + "; " + Written);
    }
    Ini.WriteString(Section, Key, Value);
    Require(Ini.Text() == After, "writing the same value again changed the text; " + Written);
    return 0;
}
