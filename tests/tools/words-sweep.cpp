// words-sweep: the sweep of amounts (WordsSweep.h) for whole programs, read
// back by the independent words reader (WordsReader.h).
//
//   words-sweep gen COUNT SEED                  the amounts, one a line
//   words-sweep check LANG [--ignore-one|--hyphens] COUNT SEED < WORDS
//                                               the words of vesker-spell --lang LANG
//                                               (with that option) for those lines,
//                                               read back; --hyphens: English tens
//                                               and units hyphenated, other
//                                               languages' words unchanged
//   words-sweep window COUNT SEED               the window's conversion in
//                                               English and Indonesian, in process
//   words-sweep written-gen COUNT SEED          written amounts (WrittenAmounts.h),
//                                               one a line
//   words-sweep written-check LANG SEPARATOR READING COUNT SEED < WORDS
//                                               the words of vesker-spell --lang LANG
//                                               --amounts READING (plain or
//                                               indonesian), the system's decimal
//                                               separator SEPARATOR, for those lines:
//                                               each the amount meant, or no words
//   words-sweep explain LANG [--ignore-one] < INPUT<TAB>OLD<TAB>NEW lines
//                                               lines where two builds' words differ:
//                                               each must be an amount with a fraction
//                                               or between -1 and 0 whose new words read
//                                               back as it and whose old words do not
//
// COUNT random amounts follow the fixed ones. check and window print how many
// amounts were read back, the first failures, and exit 1 on any.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "../ReaderLanguages.h"
#include "../WordsReader.h"
#include "../WordsSweep.h"
#include "../WrittenAmounts.h"
#include "VeskCore.h"

namespace {

// The amount an input must be spelled as, or nothing where it has no words:
// no text with more than four places has any; Indonesian has words for
// whole, positive amounts only (a decimal part of zeros is whole), the others
// for every amount of the currency range.
std::optional<TWordsAmount> Meant(const TSweepAmount& A, TWordsLanguage Language) {
    if (!A.Amount) return std::nullopt;
    if (Language == TWordsLanguage::Indonesian) {
        if (A.Negative || A.Count == 0 || A.Count % 10000 != 0) return std::nullopt;
        return TWordsAmount{false, A.Count};
    }
    if (!A.InCurrencyRange()) return std::nullopt;
    return TWordsAmount{A.Negative, A.Count};
}

struct TTally {
    long Checked = 0;
    long Failed = 0;
    void Check(const char* Setting, const std::string& Input, const std::string& Words,
               TWordsLanguage Language, const std::optional<TWordsAmount>& Want,
               bool OneMayBeLeftOut, bool Hyphenated = false) {
        ++Checked;
        std::string Why;
        const auto Got = Words.empty()
                             ? std::nullopt
                             : ReadWords(Words, Language, &Why, OneMayBeLeftOut, Hyphenated);
        if (Got == Want) return;
        if (++Failed > 10) return;
        std::printf("FAIL %s: %s gave \"%s\", read as %s, meant %s\n", Setting, Input.c_str(),
                    Words.c_str(),
                    Got             ? WordsAmountText(*Got).c_str()
                    : Words.empty() ? "no words"
                                    : ("not words (" + Why + ")").c_str(),
                    Want ? WordsAmountText(*Want).c_str() : "no words");
    }
    int Report(const char* Setting, double Seconds) const {
        std::printf("%s: %ld amounts read back, %ld wrong (%.1f s)\n", Setting, Checked, Failed,
                    Seconds);
        return Failed == 0 ? 0 : 1;
    }
};

// A written amount as one line: a line feed among its trailing blanks goes
// (the amount is the same), as vesker-spell reads a line to its end.
std::string OneLine(const std::string& Text) {
    std::string R;
    for (char C : Text)
        if (C != '\n') R += C;
    return R;
}

double Since(std::chrono::steady_clock::time_point Start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

int Usage() {
    std::fputs("Usage: words-sweep gen COUNT SEED\n"
               "       words-sweep check LANG [--ignore-one|--hyphens] COUNT SEED < WORDS\n"
               "       words-sweep window COUNT SEED\n"
               "       words-sweep written-gen COUNT SEED\n"
               "       words-sweep written-check LANG SEPARATOR plain|indonesian COUNT SEED < "
               "WORDS\n"
               "       words-sweep explain LANG [--ignore-one] < INPUT<TAB>OLD<TAB>NEW lines\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string Mode = argv[1];
    const auto Number = [&](int I) { return std::strtoull(argv[I], nullptr, 10); };
    const auto Start = std::chrono::steady_clock::now();
    if (Mode == "gen" && argc == 4) {
        std::string Out;
        ForEachSweepAmount(Number(2), Number(3), [&](const TSweepAmount& A) {
            Out += A.Text;
            Out += '\n';
            if (Out.size() >= (1 << 16)) {
                std::fwrite(Out.data(), 1, Out.size(), stdout);
                Out.clear();
            }
        });
        std::fwrite(Out.data(), 1, Out.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (Mode == "check" && (argc == 5 || argc == 6)) {
        const std::string Option = argc == 6 ? argv[3] : "";
        const bool IgnoreOne = Option == "--ignore-one";
        if (!Option.empty() && !IgnoreOne && Option != "--hyphens") return Usage();
        const TSpellLanguage* Language = SpellLanguageFromCode(argv[2]);
        const std::optional<TWordsLanguage> Reader =
            Language ? ReaderLanguage(*Language) : std::nullopt;
        if (!Reader) return Usage();
        // Hyphens join English tens and units and leave every other language's words.
        const bool Hyphenated =
            Option == "--hyphens" &&
            (*Reader == TWordsLanguage::EnglishUS || *Reader == TWordsLanguage::EnglishBritish ||
             *Reader == TWordsLanguage::EnglishBritishModern);
        const std::string Setting =
            std::string("--lang ") + argv[2] + (Option.empty() ? "" : " ") + Option;
        TTally T;
        std::string Line;
        bool Short = false;
        std::ios::sync_with_stdio(false);
        ForEachSweepAmount(Number(argc - 2), Number(argc - 1), [&](const TSweepAmount& A) {
            if (Short || !std::getline(std::cin, Line)) {
                Short = true;
                return;
            }
            if (!Line.empty() && Line.back() == '\r')
                Line.pop_back(); // the Windows program's CR LF
            T.Check(Setting.c_str(), A.Text, Line, *Reader, Meant(A, *Reader), IgnoreOne,
                    Hyphenated);
        });
        if (Short) {
            std::printf("FAIL %s: fewer lines of words than amounts (%ld)\n", Setting.c_str(),
                        T.Checked);
            return 1;
        }
        if (std::getline(std::cin, Line)) {
            std::printf("FAIL %s: more lines of words than amounts\n", Setting.c_str());
            return 1;
        }
        return T.Report(Setting.c_str(), Since(Start));
    }
    if (Mode == "written-gen" && argc == 4) {
        std::string Out;
        ForEachWrittenAmount(Number(2), Number(3), [&](const TWritten& W) {
            Out += OneLine(W.Text);
            Out += '\n';
            if (Out.size() >= (1 << 16)) {
                std::fwrite(Out.data(), 1, Out.size(), stdout);
                Out.clear();
            }
        });
        std::fwrite(Out.data(), 1, Out.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (Mode == "written-check" && argc == 7) {
        const TSpellLanguage* Language = SpellLanguageFromCode(argv[2]);
        const std::optional<TWordsLanguage> Reader =
            Language ? ReaderLanguage(*Language) : std::nullopt;
        const std::string Separator = argv[3], Reading = argv[4];
        if (!Reader || (Reading != "plain" && Reading != "indonesian")) return Usage();
        const std::string Setting = std::string("--lang ") + argv[2] + " --amounts " + Reading +
                                    ", decimal separator \"" + Separator + "\"";
        long Checked = 0, Spelled = 0, Failed = 0, NotAmounts = 0;
        // The wrong ones by kind: words for another amount, words for a text
        // that is none (or that the language has no words for), an amount
        // without words, words that do not read.
        long Other = 0, ForNone = 0, Missing = 0, Unreadable = 0;
        std::string Line;
        bool Short = false;
        std::ios::sync_with_stdio(false);
        ForEachWrittenAmount(Number(5), Number(6), [&](const TWritten& W) {
            if (Short || !std::getline(std::cin, Line)) {
                Short = true;
                return;
            }
            if (!Line.empty() && Line.back() == '\r') Line.pop_back();
            ++Checked;
            const std::optional<TAmount> Meant = MeantUnder(W, Separator, Reading == "indonesian");
            if (!Meant) ++NotAmounts;
            const std::optional<TWordsAmount> Want = SpokenAmount(Meant, *Reader);
            std::string Why;
            const std::optional<TWordsAmount> Got =
                Line.empty() ? std::nullopt : ReadWords(Line, *Reader, &Why);
            if (!Line.empty()) ++Spelled;
            // Every amount the language has words for is spelled, and as it.
            if (Got == Want && (Line.empty() || Got)) return;
            (Line.empty() ? Missing : !Got ? Unreadable : !Want ? ForNone : Other) += 1;
            if (++Failed > 10) return;
            std::printf("FAIL %s: %s (%s) gave \"%s\", read as %s, meant %s\n", Setting.c_str(),
                        OneLine(W.Text).c_str(), W.Convention.c_str(), Line.c_str(),
                        Got            ? WordsAmountText(*Got).c_str()
                        : Line.empty() ? "no words"
                                       : ("not words (" + Why + ")").c_str(),
                        Want ? WordsAmountText(*Want).c_str() : "no words");
        });
        if (Short || std::getline(std::cin, Line)) {
            std::printf("FAIL %s: %s lines of words than texts\n", Setting.c_str(),
                        Short ? "fewer" : "more");
            return 1;
        }
        std::printf("%s: %ld written texts read back (%ld no amount there), %ld spelled, %ld "
                    "wrong (%.1f s)\n",
                    Setting.c_str(), Checked, NotAmounts, Spelled, Failed, Since(Start));
        if (Failed)
            std::printf("  wrong: %ld words for another amount, %ld words where none are meant, "
                        "%ld amounts without words, %ld unreadable\n",
                        Other, ForNone, Missing, Unreadable);
        return Failed == 0 ? 0 : 1;
    }
    if (Mode == "explain" && (argc == 3 || argc == 4)) {
        const bool IgnoreOne = argc == 4;
        if (IgnoreOne && std::string(argv[3]) != "--ignore-one") return Usage();
        const TSpellLanguage* Language = SpellLanguageFromCode(argv[2]);
        const std::optional<TWordsLanguage> Reader =
            Language ? ReaderLanguage(*Language) : std::nullopt;
        if (!Reader) return Usage();
        long Explained = 0, Unexplained = 0;
        std::string Line;
        while (std::getline(std::cin, Line)) {
            const std::size_t A = Line.find('\t'), B = Line.find('\t', A + 1);
            if (B == std::string::npos) return Usage();
            const std::string Input = Line.substr(0, A), Old = Line.substr(A + 1, B - A - 1),
                              New = Line.substr(B + 1);
            // The amount as the currency reader reads it (the mended rule
            // does not change the reading, only the words).
            std::optional<std::int64_t> Count;
            try {
                Count = TextToCurrency(DelChar(Input, ','), ".");
            } catch (const EVeskError&) {
            }
            const auto Read = [&](const std::string& Words) {
                return ReadWords(Words, *Reader, nullptr, IgnoreOne);
            };
            const bool Touched = Count && (*Count % 10000 != 0 || (*Count < 0 && *Count > -10000));
            const bool Mended = Touched && Read(New) == WordsAmountOfCount(*Count) &&
                                Read(Old) != WordsAmountOfCount(*Count);
            if (Mended) {
                ++Explained;
            } else if (++Unexplained <= 10) {
                std::printf("UNEXPLAINED --lang %s: %s: old \"%s\", new \"%s\"\n", argv[2],
                            Input.c_str(), Old.c_str(), New.c_str());
            }
        }
        std::printf("--lang %s%s: %ld differing lines, %ld of them mended amounts (a fraction or "
                    "a minus below one, the new words right, the old wrong), %ld unexplained\n",
                    argv[2], IgnoreOne ? " --ignore-one" : "", Explained + Unexplained, Explained,
                    Unexplained);
        return Unexplained == 0 ? 0 : 1;
    }
    if (Mode == "window" && argc == 4) {
        TNumberToText Speller;
        ApplyStoredSpeller(Speller);
        TTally English, Indonesian;
        std::string Words;
        const auto Convert = [&](const std::string& Input, TLanguageId Language) {
            try {
                Words = ConvertInput(Input, Language, Speller, ".");
            } catch (const EVeskError& E) {
                Words.clear(); // refused: no words
            }
            return Words;
        };
        ForEachSweepAmount(Number(2), Number(3), [&](const TSweepAmount& A) {
            English.Check("window English", A.Text, Convert(A.Text, LangEnglish),
                          TWordsLanguage::EnglishUS, Meant(A, TWordsLanguage::EnglishUS), false);
            Indonesian.Check("window Indonesian", A.Text, Convert(A.Text, LangIndonesian),
                             TWordsLanguage::Indonesian, Meant(A, TWordsLanguage::Indonesian),
                             false);
        });
        const double Seconds = Since(Start);
        return English.Report("window English", Seconds) |
               Indonesian.Report("window Indonesian", Seconds);
    }
    return Usage();
}
