// same-text: the words (or the message) of this tree's TNumberToText against
// an older one's, on random tables, separators and numbers, in every way the
// program reads them. Prints the first differences and how many there were.
//
//   same-text [SEED]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "Tables.h"

// Spells random numbers through random tables with OldText and NewText and counts where the two
// strings differ. Each of the 3000 rounds fills one set of tables and feeds it 200 numbers, and
// the older text of a number is compared with four ways of NewText: 2,400,000 comparisons in a
// full run. The draws share one generator, so adding or removing one changes the cases after it
// for the same seed.
int main(int argc, char** argv) {
    std::mt19937_64 R(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1);
    // Gives 0 to N - 1, so N must be above zero.
    const auto Below = [&R](int N) { return static_cast<int>(R() % static_cast<unsigned>(N)); };
    const char* const Words[] = {
        "",        "a",   "bb",    "One",  "Two",
        "Hundred", "x y", "jedna", "\xE8", "longwordlongwordlongwordlongword"};
    const auto Word = [&] { return std::string(Words[Below(10)]); };
    // The single space stands here twice, so one round in three gets it.
    const char* const Separators[] = {" ", " ", "", "-", "ab", "   "};
    long Count = 0, Errors = 0, Differences = 0;
    TTestTables Store[2];
    for (int Round = 0; Round < 3000; ++Round) {
        TTestTables& T = Store[Round % 2]; // a new address: NewText makes new objects
        T = TTestTables{};
        T.Language = Below(5);
        T.Custom = Below(3) == 0;
        bool Capped = false;
        if (T.Custom) {
            for (int I = Below(40); I > 0; --I) {
                // One value in four lies in -5 to 1994; the others are 0 to 20 or a multiple of
                // ten up to 990. Nothing keeps a value from coming twice.
                const int V =
                    Below(4) == 0 ? Below(2000) - 5 : (Below(2) ? Below(21) : 10 * Below(100));
                T.Names.push_back({V, Below(8) ? std::string(Words[1 + Below(9)]) : Word(),
                                   Below(3) ? "" : Word()});
            }
            for (int I = Below(8); I > 0; --I) {
                int E = Below(6) == 0 ? Below(24) - 3 : 1 + Below(18);
                // Half the exponents are replaced by a multiple of three, 3 to 18; the rest may be
                // as low as -3 or as high as 20.
                if (Below(2)) E = 3 * (1 + Below(6));
                T.Orders.push_back({E, static_cast<std::uint8_t>(Below(5) == 0 ? 2 : Below(2)),
                                    Below(4) ? Word() : "", Below(3) ? Word() : "",
                                    Below(3) ? Word() : "", Below(3) ? Word() : ""});
            }
            // The place is drawn from size + 1, which allows the end and keeps Below from getting
            // 0 for an empty list. An exponent drawn above may be there a second time.
            if (Below(2)) {
                // Every power of a thousand, so that any number is spelled quickly.
                for (int E = 3; E <= 18; E += 3)
                    T.Orders.insert(T.Orders.begin() + Below(static_cast<int>(T.Orders.size()) + 1),
                                    {E, static_cast<std::uint8_t>(Below(2)), Word(),
                                     Below(4) ? "" : Word(), Below(4) ? "" : Word(),
                                     Below(2) ? "" : Word()});
            } else {
                Capped = true; // names alone spell a large number one name at a time
            }
        }
        T.Separator = Separators[Below(6)];
        T.IgnoreOne = Below(3) == 0;
        T.MinusName = Below(4) ? "Minus" : "";
        T.DecimalSeparator = Below(4) ? "Point" : "";
        for (int K = 0; K < 200; ++K) {
            long double N;
            switch (Below(8)) {
            case 0: N = static_cast<long double>(R() % 1000); break;
            case 1:
                // Shifting by 0 to 63 bits spreads the sizes; only an unshifted draw with its top
                // bit set turns negative.
                N = static_cast<long double>(static_cast<std::int64_t>(R() >> Below(64)));
                break;
            case 2: N = -static_cast<long double>(R() >> (1 + Below(63))); break;
            case 3:
                N = static_cast<long double>(R() % 100000000) /
                    static_cast<long double>(1 + R() % 100000);
                break;
            case 4: {
                // The first shift clears the sign bit, so the count is not negative. It is then
                // read as ten-thousandths: 12345 gives 1.2345.
                const auto Count = static_cast<std::int64_t>(R() >> 1) >> Below(63);
                N = static_cast<long double>(Count) / 10000.0L;
                if (Below(2)) N = -N;
                break;
            }
            case 5: {
                // The neighbours 9223372036854775807 and ...808 stay apart only where long double
                // has a mantissa of 64 bits or more.
                const long double Special[] = {0.0L,
                                               -0.0L,
                                               1e19L,
                                               -9223372036854775808.0L,
                                               9223372036854775807.0L,
                                               NAN,
                                               INFINITY,
                                               1e-4000L,
                                               0.9999999999999L,
                                               987654.001L,
                                               9223372036854775808.0L,
                                               -1e-20L};
                N = Special[Below(12)];
                break;
            }
            case 6: N = static_cast<long double>(R() % 1000000000000000ULL); break;
            default: N = std::ldexp(static_cast<long double>(R() % 1000000), Below(80) - 40); break;
            }
            // The negated test lets NaN in too, as a comparison with NaN is false. A large finite
            // number keeps its sign and fraction: 1234567.5 becomes 34567.5.
            if (Capped && !(std::fabs(N) < 1e5L)) N = std::isnan(N) ? 5 : std::fmod(N, 1e5L);
            const std::string A = OldText(T, N);
            for (int How = 0; How < 4; ++How) {
                const std::string B = NewText(T, N, How);
                ++Count;
                // Counted once for each way, so one number with an older text starting with '!'
                // adds four.
                if (A[0] == '!') ++Errors;
                // Differences grows only when the texts differ, and goes on counting after the ten
                // that are printed.
                if (A != B && ++Differences <= 10)
                    std::printf("DIFFERENT (way %d, language %d, custom %d, separator '%s', "
                                "IgnoreOne %d, number %.25Lg)\n  older: %s\n  this:  %s\n",
                                How, T.Language, T.Custom, T.Separator.c_str(), T.IgnoreOne, N,
                                A.c_str(), B.c_str());
            }
        }
    }
    std::printf("%ld comparisons, %ld of them errors, %ld different\n", Count, Errors, Differences);
    return Differences == 0 ? 0 : 1;
}
