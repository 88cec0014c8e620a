// icu-serbian: our Serbian UTF-8 words beside ICU's spellout rules, a peer
// nobody here wrote: sr-Latn against ICU's "sr-Latn", sr-Cyrl against ICU's
// "sr" (Cyrillic). Whole amounts: the edges (every value below 2,000, each
// power of ten and its neighbours, the group ends of every order, the top of
// the range) and COUNT random ones, their digit count 1 to 15 uniform, then
// the value uniform, either sign. For each amount the two spellings agree, or
// differ word by word in kinds that are counted and shown with an example:
//   conjunction  ICU puts "i" between the tens and the units (dvadeset i jedan)
//   hundreds     ICU writes dvesta and trista everywhere, we dvesto and
//                tristo but dvesta and trista before the feminine orders
//   order form   the order word's form after its multiplier (ICU: jedna
//                hiljadu, dve hiljada, dva milion, pet milijarda)
//   gender       jedan/jedna and dva/dve in front of an order (ICU: jedan
//                milijarda)
//   other        anything else, or a different count of words
// Prints the counts; exit status 1 when a difference is of the kind other.
//
//   icu-serbian [COUNT] [SEED]     (100000 and 20270104 unless given)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include "NumberConvert.h"

namespace {

std::vector<std::string> Split(const std::string& S) {
    std::vector<std::string> R;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = S.find(' ', Start);
        R.push_back(S.substr(Start, End == std::string::npos ? End : End - Start));
        if (End == std::string::npos) return R;
        Start = End + 1;
    }
}

// The words of one script that the kinds are told by.
struct TScript {
    const char* Name;
    const char* IcuLocale;
    TNumberLanguage Table;
    const char* And;                // ICU's conjunction
    std::vector<std::string> Alike; // pairs of the same hundred: dvesto dvesta ...
    std::vector<std::string> Stems; // the order words without their endings
    std::vector<std::string> Units; // pairs of one name's two genders
};

enum TKind { Conjunction, Hundreds, OrderForm, Gender, Other, KindCount };
const char* const KindName[] = {"conjunction", "hundreds", "order form", "gender", "other"};

bool PairOf(const std::vector<std::string>& Pairs, const std::string& A, const std::string& B) {
    for (std::size_t I = 0; I + 1 < Pairs.size(); I += 2)
        if ((A == Pairs[I] && B == Pairs[I + 1]) || (A == Pairs[I + 1] && B == Pairs[I]))
            return true;
    return false;
}

bool SameStem(const std::vector<std::string>& Stems, const std::string& A, const std::string& B) {
    for (const std::string& S : Stems)
        if (A.compare(0, S.size(), S) == 0 && B.compare(0, S.size(), S) == 0) return true;
    return false;
}

// The kinds of difference between our words and ICU's, as bits.
unsigned Differences(const TScript& S, const std::string& Ours, const std::string& Icu) {
    if (Ours == Icu) return 0;
    unsigned Kinds = 0;
    std::vector<std::string> Theirs;
    for (const std::string& W : Split(Icu)) {
        if (W == S.And)
            Kinds |= 1u << Conjunction;
        else
            Theirs.push_back(W);
    }
    const std::vector<std::string> Mine = Split(Ours);
    if (Mine.size() != Theirs.size()) return Kinds | 1u << Other;
    for (std::size_t I = 0; I < Mine.size(); ++I) {
        const std::string &A = Mine[I], &B = Theirs[I];
        if (A == B) continue;
        if (PairOf(S.Alike, A, B))
            Kinds |= 1u << Hundreds;
        else if (SameStem(S.Stems, A, B))
            Kinds |= 1u << OrderForm;
        else if (PairOf(S.Units, A, B))
            Kinds |= 1u << Gender;
        else
            Kinds |= 1u << Other;
    }
    return Kinds;
}

std::vector<std::int64_t> Amounts(long Count, std::uint64_t Seed) {
    std::vector<std::int64_t> R;
    for (std::int64_t V = 0; V < 2000; ++V) R.push_back(V);
    std::int64_t P = 1;
    for (int Digits = 1; Digits <= 15; ++Digits) {
        P *= 10;
        for (std::int64_t V : {P - 1, P, P + 1, 2 * P, 4 * P, 5 * P, 11 * P, 21 * P, 22 * P})
            if (V < 1000000000000000) R.insert(R.end(), {V, -V});
    }
    R.push_back(999999999999999);
    R.push_back(922337203685477);
    std::mt19937_64 Random(Seed);
    for (long I = 0; I < Count; ++I) {
        const int Digits = 1 + static_cast<int>(Random() % 15);
        std::uint64_t Limit = 1;
        for (int D = 0; D < Digits; ++D) Limit *= 10;
        const auto V = static_cast<std::int64_t>(Random() % Limit);
        R.push_back(Random() % 4 == 0 ? -V : V);
    }
    return R;
}

} // namespace

int main(int argc, char** argv) {
    const long Count = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::uint64_t Seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20270104;
    const TScript Scripts[] = {
        {"sr-Latn",
         "sr-Latn",
         nlSerbianLatin,
         "i",
         {"dvesto", "dvesta", "tristo", "trista"},
         {"hiljad", "milion", "milijard", "bilion", "bilijard"},
         {"jedan", "jedna", "dva", "dve"}},
        {"sr-Cyrl",
         "sr",
         nlSerbianCyrillic,
         "и",
         {"двесто", "двеста", "тристо", "триста"},
         {"хиљад", "милион", "милијард", "билион", "билијард"},
         {"један", "једна", "два", "две"}},
    };
    const std::vector<std::int64_t> List = Amounts(Count, Seed);
    bool Unexplained = false;
    for (const TScript& S : Scripts) {
        UErrorCode Status = U_ZERO_ERROR;
        icu::RuleBasedNumberFormat Format(icu::URBNF_SPELLOUT, icu::Locale(S.IcuLocale), Status);
        if (U_FAILURE(Status)) {
            std::fprintf(stderr, "icu-serbian: no spellout rules for %s: %s\n", S.IcuLocale,
                         u_errorName(Status));
            return 1;
        }
        TNumberToText Ours;
        Ours.SetLanguage(S.Table);
        long Agree = 0, AgreeButStyle = 0;
        long ByKind[KindCount] = {};
        std::map<unsigned, long> ByKinds;
        std::string Example[KindCount];
        icu::UnicodeString Words;
        std::string Theirs, Mine;
        for (const std::int64_t V : List) {
            Words.remove();
            Format.format(V, Words);
            Theirs.clear();
            Words.toUTF8String(Theirs);
            Mine.clear();
            Ours.AppendWholeText(V, Mine);
            const unsigned Kinds = Differences(S, Mine, Theirs);
            if (Kinds == 0) ++Agree;
            // Where only the style differs: both are good Serbian.
            if ((Kinds & ~(1u << Conjunction | 1u << Hundreds)) == 0) ++AgreeButStyle;
            ++ByKinds[Kinds];
            for (int K = 0; K < KindCount; ++K)
                if (Kinds & (1u << K)) {
                    ++ByKind[K];
                    if (Example[K].empty())
                        Example[K] =
                            std::to_string(V) + ": ours \"" + Mine + "\", ICU \"" + Theirs + "\"";
                }
        }
        std::printf("%s against ICU %s: %zu amounts, %ld the same words, %ld the same but for "
                    "the conjunction and the hundreds' form\n",
                    S.Name, S.IcuLocale, List.size(), Agree, AgreeButStyle);
        for (int K = 0; K < KindCount; ++K)
            std::printf("  %-12s %7ld  %s\n", KindName[K], ByKind[K], Example[K].c_str());
        std::printf("  by the kinds together:");
        for (const auto& [Kinds, N] : ByKinds) {
            std::printf(" {");
            for (int K = 0; K < KindCount; ++K)
                if (Kinds & (1u << K)) std::printf(" %s", KindName[K]);
            std::printf(" }=%ld", N);
        }
        std::printf("\n");
        Unexplained = Unexplained || ByKind[Other] > 0;
    }
    return Unexplained ? 1 : 0;
}
