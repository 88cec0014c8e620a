/*
 * Reads and edits INI text held as one byte string, walking it line by line on each call instead
 * of building an index. LineAt cuts out a line, and the helpers on top decide whether it is a
 * header, a comment or a key. Reading and writing share one path: FindSection gives the header
 * line, and FindKey goes on from its end to the next header. Positions are offsets into Bytes, so
 * an edit makes those found before it stale; WriteString therefore makes one edit as its last
 * step.
 */
#include "VeskIni.h"

#include <cstring>
#include <utility>

#include "VeskAscii.h"

namespace {

const char* const Utf8Bom = "\xEF\xBB\xBF";

inline bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

// Names compare by ASCII letters only: other bytes are the code page's and stay exact.
bool SameName(std::string_view A, std::size_t Start, std::size_t End, const std::string& B) {
    // Equal lengths are settled first, so the loop cannot index past the name's range in A.
    if (End - Start != B.size()) return false;
    for (std::size_t I = 0; I < B.size(); ++I)
        if (UpperAscii(A[Start + I]) != UpperAscii(B[I])) return false;
    return true;
}

std::size_t SkipBlanks(std::string_view S, std::size_t I, std::size_t End) {
    while (I < End && IsBlank(S[I])) ++I;
    return I;
}

std::size_t TrimBlanks(std::string_view S, std::size_t Start, std::size_t End) {
    while (End > Start && IsBlank(S[End - 1])) --End;
    return End;
}

// "[Name]" with anything after the "]"; on success Start/End bound the name.
bool IsHeader(std::string_view Line, std::size_t& Start, std::size_t& End) {
    const std::size_t Open = SkipBlanks(Line, 0, Line.size());
    if (Open == Line.size() || Line[Open] != '[') return false;
    const std::size_t Close = Line.find(']', Open + 1);
    if (Close == std::string_view::npos) return false;
    // For "[ Form ]" the brackets are at 0 and 7, so Start is 2 and End is 6. A blank name gives
    // an empty range.
    Start = SkipBlanks(Line, Open + 1, Close);
    End = TrimBlanks(Line, Start, Close);
    return true;
}

bool IsHeader(std::string_view Line) {
    std::size_t S, E;
    return IsHeader(Line, S, E);
}

bool IsComment(std::string_view Line) {
    const std::size_t I = SkipBlanks(Line, 0, Line.size());
    return I < Line.size() && Line[I] == ';';
}

struct TKeyParts {
    std::size_t NameStart, NameEnd, ValueStart, ValueEnd;
};

// "Name = Value" split at the first "="; headers and comments are no keys.
bool IsKey(std::string_view Line, TKeyParts& Parts) {
    // A header may hold "=" too: "[a=b]" is ruled out here, while "[a=b", which has no "]", passes
    // as a key named "[a".
    if (IsComment(Line) || IsHeader(Line)) return false;
    const std::size_t Equals = Line.find('=');
    if (Equals == std::string_view::npos) return false;
    // " Top = 12 " gives the name [1, 4) and the value [7, 9); "Top=" gives an empty value range
    // at the line's end.
    Parts.NameStart = SkipBlanks(Line, 0, Equals);
    Parts.NameEnd = TrimBlanks(Line, Parts.NameStart, Equals);
    Parts.ValueStart = SkipBlanks(Line, Equals + 1, Line.size());
    Parts.ValueEnd = TrimBlanks(Line, Parts.ValueStart, Line.size());
    return true;
}

} // namespace

TIniText::TIniText(std::string FileBytes) : Bytes(std::move(FileBytes)) {}

std::size_t TIniText::BodyStart() const {
    return Bytes.compare(0, 3, Utf8Bom) == 0 ? 3 : 0;
}

// A line ends at CRLF, LF or a lone CR; each keeps its own ending.
TIniText::TLine TIniText::LineAt(std::size_t Start) const {
    const char* Data = Bytes.data();
    const std::size_t Size = Bytes.size();
    std::size_t End = Start;
    // The common case first: most lines end at an LF found by memchr.
    const void* Lf = std::memchr(Data + Start, '\n', Size - Start);
    const std::size_t LfAt =
        Lf ? static_cast<std::size_t>(static_cast<const char*>(Lf) - Data) : Size;
    // Searching only up to the LF keeps a file without any CR from being scanned to its end again
    // for each line.
    const void* Cr = std::memchr(Data + Start, '\r', LfAt - Start);
    End = Cr ? static_cast<std::size_t>(static_cast<const char*>(Cr) - Data) : LfAt;
    // Only a last line without a break has ContentEnd equal to End; WriteString relies on this.
    if (End == Size) return {Start, End, End};
    // In "A=1\r\nB=2" the CR is at 3 and an LF follows, so the line is {0, 3, 5}.
    const bool CrLf = Data[End] == '\r' && End + 1 < Size && Data[End + 1] == '\n';
    return {Start, End, End + (CrLf ? 2 : 1)};
}

std::string_view TIniText::Content(const TLine& L) const {
    return std::string_view(Bytes.data() + L.Start, L.ContentEnd - L.Start);
}

bool TIniText::FindSection(const std::string& Section, TLine& Header) const {
    for (std::size_t I = BodyStart(); I < Bytes.size();) {
        const TLine L = LineAt(I);
        const std::string_view Line = Content(L);
        std::size_t S, E;
        if (IsHeader(Line, S, E) && SameName(Line, S, E, Section)) {
            Header = L;
            return true;
        }
        I = L.End;
    }
    return false;
}

bool TIniText::FindKey(const TLine& Header, const std::string& Key, TKeyAt& At) const {
    for (std::size_t I = Header.End; I < Bytes.size();) {
        const TLine L = LineAt(I);
        const std::string_view Line = Content(L);
        // Any header ends the section, even one that repeats its name.
        if (IsHeader(Line)) break;
        TKeyParts P;
        if (IsKey(Line, P) && SameName(Line, P.NameStart, P.NameEnd, Key)) {
            // IsKey counts from the line's start; adding L.Start turns that into offsets in Bytes.
            At = {L, L.Start + P.ValueStart, L.Start + P.ValueEnd};
            return true;
        }
        I = L.End;
    }
    return false;
}

std::string TIniText::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
    TLine Header;
    TKeyAt At;
    if (!FindSection(Section, Header) || !FindKey(Header, Key, At)) return Default;
    std::size_t Start = At.ValueStart, End = At.ValueEnd;
    // The length test keeps a lone quote, which would otherwise match itself and put End before
    // Start.
    if (End - Start >= 2 && (Bytes[Start] == '"' || Bytes[Start] == '\'') &&
        Bytes[End - 1] == Bytes[Start]) {
        ++Start;
        --End;
    }
    return Bytes.substr(Start, End - Start);
}

void TIniText::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
    const std::string NewLine = Key + "=" + Value + "\r\n";
    TLine Header;
    // An empty text, or one with only the byte-order mark, gets no break in front.
    if (!FindSection(Section, Header)) {
        // A last line without a break gets one before the new section.
        if (Bytes.size() > BodyStart() && Bytes.back() != '\n' && Bytes.back() != '\r')
            Bytes += "\r\n";
        Bytes += "[" + Section + "]\r\n" + NewLine;
        return;
    }
    TKeyAt At;
    if (FindKey(Header, Key, At)) {
        // Old quotes lie inside the replaced range and go with the value; blanks around it stay.
        Bytes.replace(At.ValueStart, At.ValueEnd - At.ValueStart, Value);
        return;
    }
    // After the section's last key line, so comments and blank lines in front
    // of the next header stay with it.
    TLine After = Header;
    for (std::size_t I = Header.End; I < Bytes.size();) {
        const TLine L = LineAt(I);
        const std::string_view Line = Content(L);
        if (IsHeader(Line)) break;
        TKeyParts P;
        // Without any key in the section, After stays the header and the new key goes right below
        // it.
        if (IsKey(Line, P)) After = L;
        I = L.End;
    }
    if (After.End == After.ContentEnd) { // the file's last line, without a break
        Bytes.insert(After.End, "\r\n" + NewLine);
        return;
    }
    Bytes.insert(After.End, NewLine);
}
