// gen-numbers: writes a reproducible file of inputs for vesker-spell, one a line.
//
//   gen-numbers [--mixed | --realistic] COUNT [SEED]
//
// Plain mode writes whole numbers of 1 to 15 digits, the digit count uniform
// and the first digit never zero: the file the speed comparison runs on. The
// 15-digit ones stop at 922,337,203,685,477, the largest amount the window's
// English conversion takes, so that every line is spelled in both languages.
// --realistic writes the same amounts, one in ten negative and one in five
// with one to four fraction digits (922,337,203,685,477.9 is beyond the
// range; such a line is one in some hundred thousand).
// --mixed writes everything a user or a script might feed the speller:
// digits with and without commas, fractions, exponents, signs, spaces, CRs,
// overlong values and junk bytes. It checks that an optimised build speaks the
// same bytes as before.
//
// The numbers come from a 64-bit xorshift generator and are mapped without the
// standard distributions, whose results differ between libraries, so a seed
// gives the same file everywhere.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct TRandom {
    std::uint64_t State;
    explicit TRandom(std::uint64_t Seed) : State(Seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t Next() {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return State;
    }
    // 0 .. N-1; the bias of a modulo over 64 bits is far below what matters here.
    std::uint32_t Below(std::uint32_t N) { return static_cast<std::uint32_t>(Next() % N); }
    char Digit() { return static_cast<char>('0' + Below(10)); }
    char NonZeroDigit() { return static_cast<char>('1' + Below(9)); }
};

std::string Digits(TRandom& R, std::uint32_t Count, bool LeadingZeroAllowed) {
    std::string S;
    for (std::uint32_t I = 0; I < Count; ++I)
        S += (I == 0 && !LeadingZeroAllowed) ? R.NonZeroDigit() : R.Digit();
    return S;
}

// Digits with a comma before every third from the right: 1,250,000.
// The largest whole amount the English conversion reads (as a count of
// ten-thousandths it must fit 64 bits).
const char* const LargestAmount = "922337203685477";

std::string Amount(TRandom& R) {
    const std::uint32_t Count = 1 + R.Below(15);
    for (;;) {
        std::string S = Digits(R, Count, false);
        if (S.size() < 15 || S <= LargestAmount) return S;
    }
}

// The amounts of invoices and statements: a whole amount as above, one in ten
// negative, one in five with one to four fraction digits. The 15-digit ones
// stay whole numbers of the currency range, so that every line has its words
// in English; Indonesian has words only for the whole, positive ones.
std::string RealisticAmount(TRandom& R) {
    const bool Negative = R.Below(10) == 0;
    const bool Fraction = R.Below(5) == 0;
    std::string S = Amount(R);
    if (Fraction) S += "." + Digits(R, 1 + R.Below(4), true);
    return Negative ? "-" + S : S;
}

std::string Grouped(const std::string& D) {
    std::string S;
    for (std::size_t I = 0; I < D.size(); ++I) {
        if (I > 0 && (D.size() - I) % 3 == 0) S += ',';
        S += D[I];
    }
    return S;
}

// Numbers a reader is likely to get wrong: powers of ten and their neighbours,
// the limits of 15 digits and of a 64-bit currency count, repeating ones.
std::string Special(TRandom& R) {
    static const char* const Fixed[] = {
        "0",
        "1",
        "10",
        "11",
        "100",
        "101",
        "110",
        "111",
        "1000",
        "1001",
        "1100",
        "10000",
        "11000",
        "100000",
        "101000",
        "1000000",
        "1001000",
        "1000001",
        "1100000000",
        "1000000000000",
        "100000000000000",
        "999999999999999",
        "1000000000000000",
        "922337203685477",
        "922337203685477.5807",
        "922337203685477.58075",
        "922337203685478",
        "-922337203685477.5807",
        "-922337203685477.5808",
        "987654.001",
        "0.9999999999999",
        "0.99995",
        "0.00005",
        "0.00015",
        "0.00025",
        "1e15",
        "1e14",
        "9.99999e14",
        "1e-4",
        "1e-5",
        "5e-5",
        "15e-5",
        "0,001",
        "001,000",
        ",,,",
        ",",
        ".",
        "-",
        "+",
        "e",
        "1e",
        "1e+",
        "-0",
        "+0",
        "-0.5",
        "0.05",
        "0.1",
        "0.01",
        "12.5",
        "3.25",
        "1.23456",
        "1e5",
        "1E+2",
        "25e-1",
        "inf",
        "nan",
        "0x10",
        "1 2",
        " 5",
        "5 ",
        "\t1",
        "1\t",
        "--1",
        "1-",
        "1.2.3",
        "$10",
        "1e5.5",
        "1e 5",
        "000000000000001",
        "0000000000000001",
        "1234567890123456",
        "\xef\xbc\x91",
        "12a",
        "1,5",
        "12,5",
    };
    const std::size_t N = sizeof Fixed / sizeof Fixed[0];
    const std::uint32_t Pick = R.Below(static_cast<std::uint32_t>(N) + 30);
    if (Pick < N) return Fixed[Pick];
    // A power of ten, or one beside it.
    std::string S = "1" + std::string(R.Below(19), '0');
    if (R.Below(3) == 0) {
        S = std::string(S.size() - 1, '9');
        if (S.empty()) S = "9";
    }
    return S;
}

std::string Mixed(TRandom& R) {
    switch (R.Below(16)) {
    case 0:
    case 1:
    case 2: return Digits(R, 1 + R.Below(15), false);
    case 3: return Digits(R, 1 + R.Below(20), true);
    case 4: return Grouped(Digits(R, 1 + R.Below(16), false));
    case 5: { // commas anywhere
        std::string S = Digits(R, 1 + R.Below(16), R.Below(4) == 0);
        for (std::uint32_t K = R.Below(4); K > 0; --K)
            S.insert(R.Below(static_cast<std::uint32_t>(S.size()) + 1), ",");
        return S;
    }
    case 6:
    case 7: { // fractions
        std::string S = R.Below(5) == 0 ? "" : Digits(R, 1 + R.Below(15), R.Below(6) == 0);
        if (R.Below(3) == 0) S = Grouped(S);
        S += '.';
        S += Digits(R, R.Below(22), true);
        if (S == ".") S = "0.5";
        return S;
    }
    case 8: { // small fractions with leading zeros
        return "0." + std::string(R.Below(14), '0') + Digits(R, 1 + R.Below(6), false);
    }
    case 9: { // exponents
        std::string S = Digits(R, 1 + R.Below(6), true);
        if (R.Below(2)) S += "." + Digits(R, R.Below(6), true);
        S += R.Below(2) ? 'e' : 'E';
        const std::uint32_t Sign = R.Below(3);
        if (Sign == 1) S += '-';
        if (Sign == 2) S += '+';
        S += Digits(R, 1 + R.Below(2), true);
        return S;
    }
    case 10: { // signs and spaces around a number
        std::string S = Mixed(R);
        const std::uint32_t Sign = R.Below(3);
        if (Sign == 1) S = "-" + S;
        if (Sign == 2) S = "+" + S;
        if (R.Below(3) == 0) S = std::string(1 + R.Below(2), ' ') + S;
        if (R.Below(3) == 0) S += std::string(1 + R.Below(2), ' ');
        return S;
    }
    case 11: { // characters of numbers in any order
        static const char Set[] = "0123456789,.-+eE \t";
        std::string S;
        for (std::uint32_t K = R.Below(12); K > 0; --K) S += Set[R.Below(sizeof Set - 1)];
        return S;
    }
    case 12: { // any byte but the line break
        std::string S;
        for (std::uint32_t K = R.Below(24); K > 0; --K) {
            char C = static_cast<char>(R.Below(256));
            if (C == '\n') C = '?';
            S += C;
        }
        return S;
    }
    case 13: return Special(R);
    case 14: return Digits(R, 1 + R.Below(15), false) + "\r";
    default: return R.Below(8) == 0 ? std::string() : Grouped(Digits(R, 1 + R.Below(15), false));
    }
}

} // namespace

int main(int argc, char** argv) {
    bool MixedKind = false;
    bool RealisticKind = false;
    int Arg = 1;
    if (Arg < argc && std::strcmp(argv[Arg], "--mixed") == 0) {
        MixedKind = true;
        ++Arg;
    } else if (Arg < argc && std::strcmp(argv[Arg], "--realistic") == 0) {
        RealisticKind = true;
        ++Arg;
    }
    if (Arg >= argc || argc - Arg > 2) {
        std::fputs("Usage: gen-numbers [--mixed | --realistic] COUNT [SEED]\n", stderr);
        return 2;
    }
    const unsigned long long Count = std::strtoull(argv[Arg], nullptr, 10);
    const unsigned long long Seed = Arg + 1 < argc ? std::strtoull(argv[Arg + 1], nullptr, 10) : 7;
    TRandom R(Seed);
    std::string Out;
    for (unsigned long long I = 0; I < Count; ++I) {
        Out += MixedKind ? Mixed(R) : RealisticKind ? RealisticAmount(R) : Amount(R);
        Out += '\n';
        if (Out.size() >= (1 << 16)) {
            std::fwrite(Out.data(), 1, Out.size(), stdout);
            Out.clear();
        }
    }
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
