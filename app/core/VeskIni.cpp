#include "VeskIni.h"

#include "VeskAscii.h"

namespace {

const char* const Utf8Bom = "\xEF\xBB\xBF";

inline bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

// Names compare by ASCII letters only: other bytes are the code page's and stay exact.
bool SameName(const std::string& A, std::size_t Start, std::size_t End, const std::string& B) {
    if (End - Start != B.size()) return false;
    for (std::size_t I = 0; I < B.size(); ++I)
        if (UpperAscii(A[Start + I]) != UpperAscii(B[I])) return false;
    return true;
}

std::size_t SkipBlanks(const std::string& S, std::size_t I, std::size_t End) {
    while (I < End && IsBlank(S[I])) ++I;
    return I;
}

std::size_t TrimBlanks(const std::string& S, std::size_t Start, std::size_t End) {
    while (End > Start && IsBlank(S[End - 1])) --End;
    return End;
}

// "[Name]" with anything after the "]"; on success Start/End bound the name.
bool IsHeader(const std::string& Line, std::size_t& Start, std::size_t& End) {
    const std::size_t Open = SkipBlanks(Line, 0, Line.size());
    if (Open == Line.size() || Line[Open] != '[') return false;
    const std::size_t Close = Line.find(']', Open + 1);
    if (Close == std::string::npos) return false;
    Start = SkipBlanks(Line, Open + 1, Close);
    End = TrimBlanks(Line, Start, Close);
    return true;
}

bool IsComment(const std::string& Line) {
    const std::size_t I = SkipBlanks(Line, 0, Line.size());
    return I < Line.size() && Line[I] == ';';
}

struct TKeyParts {
    std::size_t NameStart, NameEnd, ValueStart, ValueEnd;
};

// "Name = Value" split at the first "="; headers and comments are no keys.
bool IsKey(const std::string& Line, TKeyParts& Parts) {
    std::size_t S, E;
    if (IsComment(Line) || IsHeader(Line, S, E)) return false;
    const std::size_t Equals = Line.find('=');
    if (Equals == std::string::npos) return false;
    Parts.NameStart = SkipBlanks(Line, 0, Equals);
    Parts.NameEnd = TrimBlanks(Line, Parts.NameStart, Equals);
    Parts.ValueStart = SkipBlanks(Line, Equals + 1, Line.size());
    Parts.ValueEnd = TrimBlanks(Line, Parts.ValueStart, Line.size());
    return true;
}

} // namespace

TIniText::TIniText(const std::string& Bytes) {
    std::size_t I = 0;
    if (Bytes.compare(0, 3, Utf8Bom) == 0) {
        Bom = Utf8Bom;
        I = 3;
    }
    // A line ends at CRLF, LF or a lone CR; each keeps its own ending.
    while (I < Bytes.size()) {
        std::size_t End = I;
        while (End < Bytes.size() && Bytes[End] != '\n' && Bytes[End] != '\r') ++End;
        TLine L;
        L.Content.assign(Bytes, I, End - I);
        if (End < Bytes.size()) {
            const bool CrLf =
                Bytes[End] == '\r' && End + 1 < Bytes.size() && Bytes[End + 1] == '\n';
            L.Break.assign(Bytes, End, CrLf ? 2 : 1);
        }
        I = End + L.Break.size();
        Lines.push_back(std::move(L));
    }
}

std::string TIniText::Text() const {
    std::string R = Bom;
    for (const TLine& L : Lines) {
        R += L.Content;
        R += L.Break;
    }
    return R;
}

std::size_t TIniText::FindSection(const std::string& Section) const {
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        std::size_t S, E;
        if (IsHeader(Lines[I].Content, S, E) && SameName(Lines[I].Content, S, E, Section)) return I;
    }
    return Lines.size();
}

bool TIniText::FindKey(std::size_t Header, const std::string& Key, TKeyAt& At) const {
    for (std::size_t I = Header + 1; I < Lines.size(); ++I) {
        const std::string& Line = Lines[I].Content;
        std::size_t S, E;
        if (IsHeader(Line, S, E)) break;
        TKeyParts P;
        if (IsKey(Line, P) && SameName(Line, P.NameStart, P.NameEnd, Key)) {
            At = {I, P.ValueStart, P.ValueEnd};
            return true;
        }
    }
    return false;
}

std::string TIniText::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
    const std::size_t Header = FindSection(Section);
    TKeyAt At;
    if (Header == Lines.size() || !FindKey(Header, Key, At)) return Default;
    const std::string& Line = Lines[At.Line].Content;
    std::size_t Start = At.ValueStart, End = At.ValueEnd;
    if (End - Start >= 2 && (Line[Start] == '"' || Line[Start] == '\'') &&
        Line[End - 1] == Line[Start]) {
        ++Start;
        --End;
    }
    return Line.substr(Start, End - Start);
}

void TIniText::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
    const std::size_t Header = FindSection(Section);
    if (Header == Lines.size()) {
        if (!Lines.empty() && Lines.back().Break.empty()) Lines.back().Break = "\r\n";
        Lines.push_back({"[" + Section + "]", "\r\n"});
        Lines.push_back({Key + "=" + Value, "\r\n"});
        return;
    }
    TKeyAt At;
    if (FindKey(Header, Key, At)) {
        Lines[At.Line].Content.replace(At.ValueStart, At.ValueEnd - At.ValueStart, Value);
        return;
    }
    // After the section's last key line, so comments and blank lines in front
    // of the next header stay with it.
    std::size_t After = Header;
    for (std::size_t I = Header + 1; I < Lines.size(); ++I) {
        std::size_t S, E;
        if (IsHeader(Lines[I].Content, S, E)) break;
        TKeyParts P;
        if (IsKey(Lines[I].Content, P)) After = I;
    }
    if (Lines[After].Break.empty()) Lines[After].Break = "\r\n";
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(After) + 1,
                 {Key + "=" + Value, "\r\n"});
}
