// The Indonesian speller: whole numbers of up to 15 digits in words, by the
// rules of its own grammar (the prefix Se, Belas, Puluh, Ratus and the group
// words), the words of every group worked out at compile time.

#include "IndonesianWords.h"

#include <cstdint>
#include <cstring>

#include "VeskAscii.h"
#include "VeskPaddedText.h"

namespace {

// The words of one group are those of the rules below, worked out for every
// group value once, at compile time, so that spelling a number only copies
// them. A text with a fixed capacity stands in for the result string there.
template <std::size_t Capacity> struct TFixedText {
    char Data[Capacity] = {};
    std::size_t Size = 0;

    constexpr void Put(const char* S) {
        while (*S) Data[Size++] = *S++;
    }
    constexpr void Put(char C) { Data[Size++] = C; }
    constexpr bool EndsWithSe() const {
        return Size >= 2 && Data[Size - 2] == 'S' && Data[Size - 1] == 'e';
    }
    // A word joined to the prefix Se is written in lower case (Seribu, Seratus).
    constexpr void PutAfterSe(const char* W) {
        if (!EndsWithSe()) {
            Put(W);
            return;
        }
        for (; *W; ++W) Put(LowerAscii(*W));
    }
};

constexpr const char* DigitWords[10] = {
    "", "Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan", "Sembilan",
};
// Group 1 (units) has no word; 2 thousands, 3 millions, 4 milliards, 5 trillions.
constexpr const char* GroupWords[6] = {"", "", "Ribu", "Juta", "Milyar", "Trilyun"};

// One group of three characters (place 1 hundreds, 2 tens, 3 units; the
// leftmost group padded with spaces) as group K, appended to R.
template <std::size_t Capacity>
constexpr void SpellGroup(TFixedText<Capacity>& R, const char* G, std::size_t K) {
    const bool BlankLead = G[0] == ' ' && G[1] == ' ';
    for (int Place = 0; Place < 3; ++Place) {
        const char C = G[Place];
        if (C == ' ' || C == '0') continue;
        const int D = C - '0';
        if (Place == 1) {
            if (D != 1) {
                R.Put(DigitWords[D]);
                R.Put(" Puluh ");
                continue;
            }
            // Ten to nineteen: the units digit is used up here.
            const int U = G[2] - '0';
            if (U == 0)
                R.Put("Sepuluh ");
            else if (U == 1)
                R.Put("Sebelas ");
            else {
                R.Put(DigitWords[U]);
                R.Put(" Belas ");
            }
            break;
        }
        if (D != 1) {
            R.Put(DigitWords[D]);
            R.Put(' ');
        } else if (Place == 0) {
            R.Put("Se");
        } else if (K >= 3 || !BlankLead) {
            // Millions and above, and a 1 after other digits, are "Satu".
            R.Put("Satu ");
        } else if (K == 2) {
            R.Put("Se"); // a leading 1 of the thousands: Seribu
        } else {
            R.Put("Satu"); // the number 1 itself; the group end adds the space
        }
        if (Place == 0) {
            R.PutAfterSe("Ratus");
            R.Put(' ');
        }
    }
    if (G[0] > '0' || G[1] > '0' || G[2] > '0') {
        R.PutAfterSe(GroupWords[K]);
        R.Put(' ');
    }
}

// The words of a group of three digits (no spaces), without its group word.
// They do not depend on the group's place: a units 1 after two digits is Satu
// in every group, and these words end in a space, so they never end in Se and
// the group word that follows keeps its capital. Only a leftmost group of one
// digit (padded "  1") differs, and only for 1: the program spells that itself.
constexpr std::size_t BodyCapacity = 40; // Sembilan Ratus Sembilan Puluh Sembilan + space
struct TGroupBodies {
    char Text[1000][BodyCapacity] = {};
    std::uint8_t Size[1000] = {};
};

constexpr TGroupBodies MakeGroupBodies() {
    TGroupBodies B;
    for (int V = 0; V < 1000; ++V) {
        const char G[3] = {static_cast<char>('0' + V / 100), static_cast<char>('0' + V / 10 % 10),
                           static_cast<char>('0' + V % 10)};
        TFixedText<BodyCapacity + 1> R;
        SpellGroup(R, G, 1);
        // Group 1's word is empty: its end added only a space, which goes here.
        if (V > 0) --R.Size;
        for (std::size_t I = 0; I < R.Size; ++I) B.Text[V][I] = R.Data[I];
        B.Size[V] = static_cast<std::uint8_t>(R.Size);
    }
    return B;
}
constexpr TGroupBodies GroupBodies = MakeGroupBodies();

// Every body but zero's ends in exactly one space (the group word follows it
// without one of its own), so the words of a number end in one space.
constexpr bool BodiesEndInOneSpace() {
    for (int V = 1; V < 1000; ++V) {
        const std::size_t N = GroupBodies.Size[V];
        if (N < 2 || GroupBodies.Text[V][N - 1] != ' ' || GroupBodies.Text[V][N - 2] == ' ')
            return false;
    }
    return GroupBodies.Size[0] == 0;
}
static_assert(BodiesEndInOneSpace());

// Group words with their space, padded to eight bytes so that one copy of a
// fixed size moves any of them.
constexpr char GroupWordText[6][9] = {"", " ", "Ribu ", "Juta ", "Milyar ", "Trilyun "};
constexpr std::uint8_t GroupWordSize[6] = {0, 1, 5, 5, 7, 8};
constexpr bool GroupWordsEndInOneSpace() {
    for (int K = 2; K < 6; ++K)
        if (GroupWordText[K][GroupWordSize[K] - 1] != ' ' ||
            GroupWordText[K][GroupWordSize[K] - 2] == ' ')
            return false;
    return true;
}
static_assert(GroupWordsEndInOneSpace());

} // namespace

namespace {

// The digits Indonesian words are spelled from, read byte by byte: commas
// go, any other non-digit rejects the text, and so do 16 digits or more. The
// digits as one number and their count (leading zeros included); false
// where there are no words.
bool ReadIndonesianDigits(std::string_view Text, std::uint64_t& V, std::size_t& N) {
    for (const char C : Text) {
        const auto D = static_cast<unsigned char>(C - '0');
        if (D > 9) {
            if (C == ',') continue;
            return false;
        }
        if (N == 15) return false;
        V = V * 10 + D;
        ++N;
    }
    return true;
}

} // namespace

static_assert(IndonesianRoom == 5 * (BodyCapacity + 8) + BodyCapacity);

char* IndonesianTo(std::string_view Text, bool Padded, char* Out) {
    // The groups of three from the right, the units first (Group[1]); those
    // left of the leading group are zero and add nothing, not even their word.
    // The count of digits says which group leads.
    std::uint32_t Group[6] = {};
    std::size_t N = 0;
    if (VeskBytes::Usable && Padded) {
        std::uint32_t Groups[5];
        VeskBytes::DigitGroups(Text.data(), 0, Text.size(), Groups);
        std::memcpy(Group + 1, Groups, sizeof Groups);
        N = Text.size();
    } else {
        std::uint64_t V = 0;
        if (!ReadIndonesianDigits(Text, V, N) || N == 0) return Out;
        for (int K = 1; K < 5; ++K) {
            Group[K] = static_cast<std::uint32_t>(V % 1000);
            V /= 1000;
        }
        Group[5] = static_cast<std::uint32_t>(V);
    }
    // The number 1 is Satu; a leading 1 of the thousands (four digits, the
    // first a one) is Seribu. Every other group takes its body and its word.
    if (N == 1 && Group[1] == 1) {
        std::memcpy(Out, "Satu", 4);
        return Out + 4;
    }
    char* P = Out;
    // Padded (vesker-spell's many amounts one after the other): every group
    // the same fixed-size copies, whatever its value, the words of a zero
    // group empty and the end moved only past real words, so that no group
    // costs a decision. Otherwise the words are read back at once, which the
    // empty groups' copies over each other would make wait: only the groups
    // from the leading one, a zero group skipped.
    const auto Put = [&P](std::uint32_t G, std::size_t K) {
        std::memcpy(P, GroupBodies.Text[G], BodyCapacity);
        P += GroupBodies.Size[G];
        std::memcpy(P, GroupWordText[K], 8);
        P += GroupWordSize[K] & (0 - static_cast<std::size_t>(G != 0)); // a mask, not a branch
    };
    if (!Padded) {
        for (std::size_t K = (N + 2) / 3; K >= 1; --K) {
            if (Group[K] == 0) continue;
            if (K == 2 && N == 4 && Group[2] == 1) {
                std::memcpy(P, "Seribu  ", 8);
                P += 7;
            } else if (K == 1) {
                std::memcpy(P, GroupBodies.Text[Group[1]], BodyCapacity);
                P += GroupBodies.Size[Group[1]];
            } else {
                Put(Group[K], K);
            }
        }
        return P - (P != Out);
    }
    Put(Group[5], 5);
    Put(Group[4], 4);
    Put(Group[3], 3);
    if (N == 4 && Group[2] == 1) {
        std::memcpy(P, "Seribu  ", 8);
        P += 7;
    } else {
        Put(Group[2], 2);
    }
    // The units take no group word (group 1's is a space, which would go).
    std::memcpy(P, GroupBodies.Text[Group[1]], BodyCapacity);
    P += GroupBodies.Size[Group[1]];
    // Words end in a body or a group word, and so in exactly one space.
    return P - (P != Out);
}

void SpellIndonesianInto(std::string_view Text, std::string& R) {
    R.clear();
    char Words[IndonesianRoom];
    R.append(Words, static_cast<std::size_t>(IndonesianTo(Text, false, Words) - Words));
}

std::string SpellIndonesian(std::string_view Text) {
    std::string R;
    SpellIndonesianInto(Text, R);
    return R;
}

char* IndonesianQuickTo(TPaddedText Input, char* Out) {
    const std::string_view Text = Input.Text;
    const std::size_t Size = Text.size();
    if (Size - 1 >= 15 || (Text[0] == '0' && Size > 1)) return nullptr;
    if (VeskBytes::Usable) {
        if (VeskBytes::Bits(Text.data(), Size, '0').NotDigit != 0) return nullptr;
    } else {
        for (const char C : Text)
            if (!IsDigit(C)) return nullptr;
    }
    return IndonesianTo(Text, true, Out);
}
