// vesk_bench: the spellers per call by digit count, beside ICU's spellout in
// the same binary, with the ratios printed after Google Benchmark's table.
//
//   vesk_bench [--quick] [Google Benchmark flags]
//
// The argument is the digit count; 0 is the mix of the whole-process file
// (1 to 15 digits alike). --quick runs every benchmark once, for CI: it proves they build and run,
// and its figures mean nothing. Nothing here checks a timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include "VeskCore.h"

namespace {

constexpr int MaxDigits = 15;
constexpr std::size_t InputCount = 1024; // per digit count, cycled through

struct TInputs {
    std::vector<std::string> Texts;
    std::vector<std::int64_t> Values;
    std::size_t TypicalLength = 0; // of the words, for the floor
};

// The same xorshift generator as gen-numbers, seeded per digit count. As
// there, 15-digit values stop at the largest amount the English conversion
// takes, so that every input is spelled by every speller.
std::vector<TInputs> MakeInputs() {
    std::vector<TInputs> All(MaxDigits + 1);
    for (int Digits = 1; Digits <= MaxDigits; ++Digits) {
        std::uint64_t State = static_cast<std::uint64_t>(Digits) * 0x9E3779B97F4A7C15ULL + 1;
        const auto Next = [&State] {
            State ^= State << 13;
            State ^= State >> 7;
            State ^= State << 17;
            return State;
        };
        TInputs& In = All[static_cast<std::size_t>(Digits)];
        for (std::size_t I = 0; I < InputCount; ++I) {
            std::string S;
            S += static_cast<char>('1' + Next() % 9);
            for (int K = 1; K < Digits; ++K) S += static_cast<char>('0' + Next() % 10);
            if (Digits == MaxDigits && S > "922337203685477") {
                --I; // drawn again
                continue;
            }
            In.Values.push_back(std::stoll(S));
            In.Texts.push_back(std::move(S));
        }
    }
    // Argument 0: the mix of the whole-process file, every digit count alike,
    // the counts in a scrambled order so that no pattern helps the branches.
    TInputs& Mix = All[0];
    std::uint64_t State = 0x9E3779B97F4A7C15ULL;
    for (std::size_t I = 0; I < InputCount; ++I) {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        const TInputs& From = All[1 + I % MaxDigits];
        const std::size_t Pick = State % InputCount;
        Mix.Texts.push_back(From.Texts[Pick]);
        Mix.Values.push_back(From.Values[Pick]);
    }
    for (std::size_t I = InputCount; I-- > 1;) { // shuffle, seeded
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        const std::size_t J = State % (I + 1);
        std::swap(Mix.Texts[I], Mix.Texts[J]);
        std::swap(Mix.Values[I], Mix.Values[J]);
    }
    return All;
}

const std::vector<TInputs>& Inputs() {
    static const std::vector<TInputs> All = MakeInputs();
    return All;
}

const TInputs& InputsOf(const benchmark::State& State) {
    return Inputs()[static_cast<std::size_t>(State.range(0))];
}

void BM_SpellIndonesian(benchmark::State& State) {
    const TInputs& In = InputsOf(State);
    std::size_t I = 0;
    for (auto _ : State) {
        std::string R = SpellIndonesian(In.Texts[I++ % InputCount]);
        benchmark::DoNotOptimize(R.data());
    }
}

void BM_SpellIndonesianInto(benchmark::State& State) {
    const TInputs& In = InputsOf(State);
    std::string R;
    std::size_t I = 0;
    for (auto _ : State) {
        SpellIndonesianInto(In.Texts[I++ % InputCount], R);
        benchmark::DoNotOptimize(R.data());
    }
}

void BM_Text(benchmark::State& State) {
    const TInputs& In = InputsOf(State);
    TNumberToText Speller;
    std::size_t I = 0;
    for (auto _ : State) {
        Speller.SetNumber(static_cast<long double>(In.Values[I++ % InputCount]));
        std::string R = Speller.Text();
        benchmark::DoNotOptimize(R.data());
    }
}

// The window's conversion of the input field, as the text change runs it.
void ConvertInputIn(benchmark::State& State, TLanguageId Language) {
    const TInputs& In = InputsOf(State);
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    const std::string Point = ".";
    std::size_t I = 0;
    for (auto _ : State) {
        std::string R = ConvertInput(In.Texts[I++ % InputCount], Language, Speller, Point);
        benchmark::DoNotOptimize(R.data());
    }
}
void BM_ConvertInputId(benchmark::State& State) {
    ConvertInputIn(State, LangIndonesian);
}
void BM_ConvertInputEn(benchmark::State& State) {
    ConvertInputIn(State, LangEnglish);
}

std::unique_ptr<icu::RuleBasedNumberFormat> IcuSpellout(const char* Lang) {
    UErrorCode Status = U_ZERO_ERROR;
    auto Format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                               icu::Locale(Lang), Status);
    if (U_FAILURE(Status))
        throw std::runtime_error(std::string("no ICU spellout for ") + Lang + ": " +
                                 u_errorName(Status));
    return Format;
}

// ICU's words in UTF-8, into one reused string, as icu-spell writes them.
void IcuIn(benchmark::State& State, const char* Lang) {
    const TInputs& In = InputsOf(State);
    const auto Format = IcuSpellout(Lang);
    icu::UnicodeString Words;
    std::string R;
    std::size_t I = 0;
    for (auto _ : State) {
        Words.remove();
        Format->format(In.Values[I++ % InputCount], Words);
        R.clear();
        Words.toUTF8String(R);
        benchmark::DoNotOptimize(R.data());
    }
}
void BM_IcuId(benchmark::State& State) {
    IcuIn(State, "id");
}
void BM_IcuEn(benchmark::State& State) {
    IcuIn(State, "en");
}

// The floor in process: read the digits, produce a text of typical length.
void BM_Floor(benchmark::State& State) {
    const TInputs& In = InputsOf(State);
    const std::string Words(In.TypicalLength, 'x');
    std::string R;
    std::size_t I = 0;
    for (auto _ : State) {
        const std::string& T = In.Texts[I++ % InputCount];
        std::uint64_t V = 0;
        for (char C : T) V = V * 10 + static_cast<std::uint64_t>(C - '0');
        benchmark::DoNotOptimize(V);
        R.assign(Words);
        benchmark::DoNotOptimize(R.data());
    }
}

// The mean length of the Indonesian and English words of each digit count.
void MeasureTypicalLengths() {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    auto& All = const_cast<std::vector<TInputs>&>(Inputs());
    for (int Digits = 0; Digits <= MaxDigits; ++Digits) {
        TInputs& In = All[static_cast<std::size_t>(Digits)];
        std::size_t Total = 0;
        for (const std::string& T : In.Texts)
            Total += ConvertInput(T, LangIndonesian, Speller, ".").size() +
                     ConvertInput(T, LangEnglish, Speller, ".").size();
        In.TypicalLength = Total / (2 * In.Texts.size());
    }
}

struct TBench {
    const char* Name;
    void (*Function)(benchmark::State&);
};
const TBench Benches[] = {
    {"SpellIndonesian", BM_SpellIndonesian},
    {"SpellIndonesianInto", BM_SpellIndonesianInto},
    {"Text", BM_Text},
    {"ConvertInput.id", BM_ConvertInputId},
    {"ConvertInput.en", BM_ConvertInputEn},
    {"ICU.id", BM_IcuId},
    {"ICU.en", BM_IcuEn},
    {"Floor", BM_Floor},
};

// Keeps the time per call of every run (the median when repeated) for the
// ratios, and prints the usual table meanwhile.
class TRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            if (R.error_occurred) continue;
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            if (R.run_type == Run::RT_Aggregate && !Median) continue;
            std::string Name = R.run_name.function_name;
            const std::string Arg = R.run_name.args;
            const int Digits = std::atoi(Arg.c_str());
            // A repeated run's median replaces the single runs.
            if (Median || !Nanos[Name].count(Digits)) Nanos[Name][Digits] = R.GetAdjustedRealTime();
        }
    }
    std::map<std::string, std::map<int, double>> Nanos;
};

void PrintRatios(TRecorder& Recorder) {
    auto& N = Recorder.Nanos;
    const auto Get = [&N](const char* Name, int Digits) {
        const auto F = N.find(Name);
        if (F == N.end()) return 0.0;
        const auto G = F->second.find(Digits);
        return G == F->second.end() ? 0.0 : G->second;
    };
    const auto Ratio = [](double A, double B) { return B > 0 ? A / B : 0.0; };
    std::printf("\nns per call, and x ICU (ours divided by ICU's, same language)\n");
    std::printf("%6s %9s %6s %9s %6s %9s %6s %9s %6s %8s %8s %7s\n", "digits", "SpellInd", "xICU",
                "Text", "xICU", "Conv.id", "xICU", "Conv.en", "xICU", "ICU.id", "ICU.en", "floor");
    for (int D = 1; D <= MaxDigits + 1; ++D) {
        const int Arg = D % (MaxDigits + 1); // the mix (0) last
        const double Id = Get("SpellIndonesian", Arg), Tx = Get("Text", Arg);
        const double Ci = Get("ConvertInput.id", Arg), Ce = Get("ConvertInput.en", Arg);
        const double Ii = Get("ICU.id", Arg), Ie = Get("ICU.en", Arg), Fl = Get("Floor", Arg);
        if (Id == 0 && Tx == 0 && Ii == 0) continue;
        const std::string Row = Arg == 0 ? "mix" : std::to_string(Arg);
        std::printf("%6s %9.1f %6.3f %9.1f %6.3f %9.1f %6.3f %9.1f %6.3f %8.1f %8.1f %7.1f\n",
                    Row.c_str(), Id, Ratio(Id, Ii), Tx, Ratio(Tx, Ie), Ci, Ratio(Ci, Ii), Ce,
                    Ratio(Ce, Ie), Ii, Ie, Fl);
    }
    // One line a program can pick up: the mix, as the whole-process file has it.
    std::printf("\nmix ns per call: SpellIndonesian %.1f Text %.1f ConvertInput.id %.1f "
                "ConvertInput.en %.1f ICU.id %.1f ICU.en %.1f Floor %.1f\n",
                Get("SpellIndonesian", 0), Get("Text", 0), Get("ConvertInput.id", 0),
                Get("ConvertInput.en", 0), Get("ICU.id", 0), Get("ICU.en", 0), Get("Floor", 0));
    const double Id15 = Get("SpellIndonesian", 15), Tx15 = Get("Text", 15);
    const double Ii15 = Get("ICU.id", 15), Ie15 = Get("ICU.en", 15);
    if (Id15 > 0 && Tx15 > 0 && Ii15 > 0 && Ie15 > 0) {
        std::printf("\n15 digits: SpellIndonesian %.1f ns (goal <= 80), %.1fx faster than ICU id;"
                    " Text %.1f ns (goal <= 150), %.1fx faster than ICU en (goal >= 5x)\n",
                    Id15, Ii15 / Id15, Tx15, Ie15 / Tx15);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool Quick = false;
    std::vector<char*> Args;
    for (int I = 0; I < argc; ++I) {
        if (I > 0 && std::strcmp(argv[I], "--quick") == 0)
            Quick = true;
        else
            Args.push_back(argv[I]);
    }
    MeasureTypicalLengths();
    for (const TBench& B : Benches) {
        auto* Registered = benchmark::RegisterBenchmark(B.Name, B.Function);
        Registered->DenseRange(0, MaxDigits)->Unit(benchmark::kNanosecond);
        if (Quick) Registered->Iterations(1);
    }
    int Count = static_cast<int>(Args.size());
    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data())) return 2;
    TRecorder Recorder;
    benchmark::RunSpecifiedBenchmarks(&Recorder);
    benchmark::Shutdown();
    PrintRatios(Recorder);
    return 0;
}
