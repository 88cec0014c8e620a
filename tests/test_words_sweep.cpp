// Words read back: every way the program makes words held to the independent
// reader (WordsReader.h) over the sweep of amounts (WordsSweep.h): the
// window's conversion in both languages, and vesker-spell's languages with
// --ignore-one and the word options.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "MoneyReader.h"
#include "ReaderLanguages.h"
#include "VeskCore.h"
#include "VeskLanguages.h"
#include "VeskWordOptions.h"
#include "WordsReader.h"
#include "WordsSweep.h"

namespace {

// The failures of one speller over the sweep, the first few of them shown.
struct TTally {
    std::string Setting;
    long Checked = 0;
    long Failed = 0;
    void Check(const std::string& Input, const std::string& Words, TWordsLanguage Language,
               const std::optional<TWordsAmount>& Want, bool OneMayBeLeftOut = false,
               bool Hyphenated = false) {
        ++Checked;
        std::string Why;
        const auto Got = Words.empty()
                             ? std::nullopt
                             : ReadWords(Words, Language, &Why, OneMayBeLeftOut, Hyphenated);
        if (Got == Want) return;
        if (++Failed > 8) return;
        ADD_FAILURE() << Setting << ": " << Input << " gave \"" << Words << "\", read as "
                      << (Got             ? WordsAmountText(*Got)
                          : Words.empty() ? "no words"
                                          : "not words (" + Why + ")")
                      << ", meant " << (Want ? WordsAmountText(*Want) : "no words");
    }
};

// vesker-spell's languages that spell every amount of the currency range
// (all but Indonesian), from the program's one list of languages.
std::vector<const TSpellLanguage*> AmountLanguages() {
    std::vector<const TSpellLanguage*> R;
    for (const TSpellLanguage& L : SpellLanguages)
        if (L.Language != LangIndonesian) R.push_back(&L);
    return R;
}

// What an English or Serbian conversion must say: the amount, or no words
// where the text is no amount (more than four places) or beyond the currency
// range (922,337,203,685,477.5807).
std::optional<TWordsAmount> Meant(const TSweepAmount& A) {
    if (!A.Amount || !A.InCurrencyRange()) return std::nullopt;
    return TWordsAmount{A.Negative, A.Count};
}

// What the Indonesian conversion must say: the whole, positive amounts (a
// decimal part of zeros is whole); anything else, zero included, has no words.
std::optional<TWordsAmount> MeantIndonesian(const TSweepAmount& A) {
    if (!A.Amount || A.Negative || A.Count == 0 || A.Count % 10000 != 0) return std::nullopt;
    return TWordsAmount{false, A.Count};
}

std::string Convert(const std::string& Input, TLanguageId Language, TNumberToText& Speller,
                    const TWordOptions& Options = {}, const std::string& DecimalSeparator = ".") {
    try {
        return ConvertInput(Input, Language, Speller, DecimalSeparator, Options);
    } catch (const EVeskError& E) {
        return "(error) " + E.Message();
    }
}

// vesker-spell's general way in Language: its speller, then the options;
// no words where there are none.
std::string Spell(const std::string& Input, const TSpellLanguage& Language,
                  TNumberToText& Component, const TWordOptions& Options = {}) {
    std::string Words, Why;
    if (!SpellInputAppend(Input, *Language.Speller, Component, ".", Words, Why)) return "";
    if (!Options.ChangesNothing()) ApplyWordOptions(Options, Language.Language, Words);
    return Words;
}

TEST(WordsSweep, WindowConversionNamesTheAmount) {
    for (bool Plain : {false, true}) {
        TNumberToText Speller;
        ApplyStoredSpeller(Speller);
        Speller.SetPlainSpelling(Plain);
        TTally English{Plain ? "window English, plain spelling" : "window English"};
        TTally Indonesian{"window Indonesian"};
        ForEachSweepAmount(Plain ? 2000 : 20000, 20261226, [&](const TSweepAmount& A) {
            English.Check(A.Text, Convert(A.Text, LangEnglish, Speller), TWordsLanguage::EnglishUS,
                          Meant(A));
            if (!Plain)
                Indonesian.Check(A.Text, Convert(A.Text, LangIndonesian, Speller),
                                 TWordsLanguage::Indonesian, MeantIndonesian(A));
        });
        EXPECT_EQ(English.Failed, 0) << "of " << English.Checked;
        EXPECT_EQ(Indonesian.Failed, 0) << "of " << Indonesian.Checked;
    }
}

// Where the system writes its fractions with a comma: the amounts written
// that way (no thousands separators) name the same amount, and so do those
// written with thousands commas and a decimal point (1,250,000 or 1,234.5),
// as their writer meant them whatever the system says.
TEST(WordsSweep, DecimalCommaNamesTheAmount) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    TTally Written{"window English, decimal comma"};
    TTally Grouped{"window English, decimal comma, thousands commas"};
    ForEachSweepAmount(5000, 20261227, [&](const TSweepAmount& A) {
        std::string Text;
        for (char C : A.Text)
            if (C != ',') Text += C == '.' ? ',' : C;
        Written.Check(Text, Convert(Text, LangEnglish, Speller, {}, ","), TWordsLanguage::EnglishUS,
                      Meant(A));
        // Grouped as 1,250,000 or 1,234.5; one comma alone before three
        // digits ("1,250") is no amount there, as it could be 1.25.
        if (std::count(A.Text.begin(), A.Text.end(), ',') > 1 ||
            (A.Text.find(',') != std::string::npos && A.Text.find('.') != std::string::npos)) {
            const std::string Words = Convert(A.Text, LangEnglish, Speller, {}, ",");
            Grouped.Check(A.Text, Words.rfind("(error) ", 0) == 0 ? "" : Words,
                          TWordsLanguage::EnglishUS, Meant(A));
        }
    });
    EXPECT_EQ(Written.Failed, 0) << "of " << Written.Checked;
    EXPECT_EQ(Grouped.Failed, 0) << "of " << Grouped.Checked;
    EXPECT_GT(Grouped.Checked, 1000);
}

// One test per language and --ignore-one, so that they run side by side.
class CommandLineWords : public ::testing::TestWithParam<std::tuple<const TSpellLanguage*, bool>> {
};

TEST_P(CommandLineWords, NameTheAmount) {
    const TSpellLanguage& L = *std::get<0>(GetParam());
    const bool IgnoreOne = std::get<1>(GetParam());
    const std::optional<TWordsLanguage> Reader = ReaderLanguage(L);
    ASSERT_TRUE(Reader) << "no reader for --lang " << L.Code;
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    ApplySpellLanguage(L, Speller);
    Speller.SetIgnoreOne(IgnoreOne);
    TTally T{std::string("--lang ") + L.Code + (IgnoreOne ? " --ignore-one" : "")};
    ForEachSweepAmount(10000, 7, [&](const TSweepAmount& A) {
        T.Check(A.Text, Spell(A.Text, L, Speller), *Reader, Meant(A), IgnoreOne);
    });
    EXPECT_EQ(T.Failed, 0) << T.Setting << ", of " << T.Checked;
}

INSTANTIATE_TEST_SUITE_P(
    WordsSweep, CommandLineWords,
    ::testing::Combine(::testing::ValuesIn(AmountLanguages()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<const TSpellLanguage*, bool>>& Info) {
        std::string Name = std::get<0>(Info.param)->Code;
        for (char& C : Name)
            if (C == '-') C = '_';
        return Name + (std::get<1>(Info.param) ? "_ignore_one" : "");
    });

// One test per language: vesker-spell's --currency with each currency of
// the one table, the money words read back (MoneyReader.h) as the amount
// rounded to cents, or refused where the language has no words for it.
class CurrencyWords : public ::testing::TestWithParam<const TSpellLanguage*> {};

TEST_P(CurrencyWords, NameTheAmountInCents) {
    const TSpellLanguage& L = *GetParam();
    const std::optional<TWordsLanguage> Reader = ReaderLanguage(L);
    ASSERT_TRUE(Reader) << "no reader for --lang " << L.Code;
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    ApplySpellLanguage(L, Speller);
    for (const TWordValueRow& V : WordValues) {
        if (V.Choice != TWordChoice::Currency || V.Value == std::uint8_t(TCurrency::None)) continue;
        const std::optional<TSaid> Said = SaidCurrency(*Reader, V.Name);
        TTally T{std::string("--lang ") + L.Code + " --currency " + V.Name};
        ForEachSweepAmount(3000, 11, [&](const TSweepAmount& A) {
            ++T.Checked;
            std::string Words, Why;
            const bool Spelled = SpellInputAppend(A.Text, *L.Speller, Speller, ".", Words, Why,
                                                  TAmountReading::Plain, TCurrency(V.Value));
            // No words: no amount, or beyond the range of a whole (the
            // currency range's, 922,337,203,685,477, or Indonesian's 15
            // digits, once rounded: the cents are spoken apart), or none in
            // Indonesian (a minus, or nothing at all once rounded).
            const TReadMoney Want = ExpectedMoney(A.Negative, A.Count);
            const bool Indonesian = L.Language == LangIndonesian;
            const bool None =
                !A.Amount ||
                Want.Whole > (Indonesian ? 999999999999999ULL : WordsSweepDetail::MaxWhole) ||
                (Indonesian && (A.Negative || (Want.Whole == 0 && Want.Cents == 0)));
            std::string Wrong;
            if (!Said) {
                // Refused, for no words of the currency where the text is an amount.
                if (Spelled || (A.Amount && Why != std::string("no words for the currency ") +
                                                       V.Name + " in this language"))
                    Wrong = "not refused: \"" + Words + "\" (" + Why + ")";
            } else if (None) {
                if (!Words.empty()) Wrong = "words for no amount: \"" + Words + "\"";
            } else if (!Spelled) {
                Wrong = "refused: " + Why;
            } else {
                const std::optional<TReadMoney> Got = ReadMoney(Words, *Reader, &*Said, false, Why);
                if (!Got)
                    Wrong = "\"" + Words + "\" does not read: " + Why;
                else if (!(*Got == Want))
                    Wrong = "\"" + Words + "\" names " + std::to_string(Got->Whole) + " and " +
                            std::to_string(Got->Cents) + "/100";
            }
            if (Wrong.empty() || ++T.Failed > 8) return;
            ADD_FAILURE() << T.Setting << ": " << A.Text << ": " << Wrong;
        });
        EXPECT_EQ(T.Failed, 0) << T.Setting << ", of " << T.Checked;
    }
}

INSTANTIATE_TEST_SUITE_P(WordsSweep, CurrencyWords, ::testing::ValuesIn([] {
                             std::vector<const TSpellLanguage*> R;
                             for (const TSpellLanguage& L : SpellLanguages) R.push_back(&L);
                             return R;
                         }()),
                         [](const ::testing::TestParamInfo<const TSpellLanguage*>& Info) {
                             std::string Name = Info.param->Code;
                             for (char& C : Name)
                                 if (C == '-') C = '_';
                             return Name;
                         });

// One test per letter case, with both Indonesian spellings, a suffix or
// none, and English hyphens or none; every third amount of the sweep.
class WordOptionsWords : public ::testing::TestWithParam<TWordCase> {};

TEST_P(WordOptionsWords, KeepTheAmount) {
    const TWordCase Case = GetParam();
    for (TIndonesianSpelling Spelling : {TIndonesianSpelling::Classic, TIndonesianSpelling::Kbbi}) {
        for (const char* Suffix : {"", "Rupiah Saja"}) {
            for (THyphens Hyphens : {THyphens::Spaces, THyphens::Hyphens}) {
                TWordOptions Options;
                Options.Indonesian = Spelling;
                Options.Case = Case;
                Options.Suffix = Suffix;
                Options.Hyphens = Hyphens;
                const bool Hyphenated = Hyphens == THyphens::Hyphens;
                const std::string Setting =
                    std::string(IndonesianSpellingName(Spelling)) + ", " + WordCaseName(Case) +
                    ", suffix \"" + Suffix + "\", " +
                    WordValueName(TWordChoice::Hyphens, std::uint8_t(Hyphens));
                // The words with the suffix taken off again; a suffix missing
                // or misplaced shows as words that do not read.
                const auto Unsuffixed = [&](std::string Words) {
                    const std::string Tail = std::string(" ") + Suffix;
                    if (*Suffix && !Words.empty()) {
                        if (Words.size() < Tail.size() ||
                            Words.compare(Words.size() - Tail.size(), Tail.size(), Tail) != 0)
                            return "(no suffix) " + Words;
                        Words.resize(Words.size() - Tail.size());
                    }
                    return Words;
                };
                // Every language of the program's list, each with its own
                // component; a language without a reader fails here.
                struct TLanguageRun {
                    const TSpellLanguage* Language;
                    std::optional<TWordsLanguage> Reader;
                    TNumberToText Component;
                    TTally Tally;
                };
                std::vector<TLanguageRun> Runs(std::size(SpellLanguages));
                for (std::size_t I = 0; I < Runs.size(); ++I) {
                    TLanguageRun& R = Runs[I];
                    R.Language = &SpellLanguages[I];
                    R.Reader = ReaderLanguage(*R.Language);
                    ApplyStoredSpeller(R.Component);
                    ApplySpellLanguage(*R.Language, R.Component);
                    R.Tally.Setting = std::string(R.Language->Code) + ", " + Setting;
                    EXPECT_TRUE(R.Reader) << "no words reader for --lang " << R.Language->Code;
                }
                long Seen = 0;
                ForEachSweepAmount(1000, 3, [&](const TSweepAmount& A) {
                    if (Seen++ % 3 != 0) return;
                    for (TLanguageRun& R : Runs) {
                        if (!R.Reader) continue;
                        const bool Indonesian = R.Language->Language == LangIndonesian;
                        // Only English words have tens for the hyphens to join.
                        const bool English = *R.Reader == TWordsLanguage::EnglishUS ||
                                             *R.Reader == TWordsLanguage::EnglishBritish ||
                                             *R.Reader == TWordsLanguage::EnglishBritishModern;
                        R.Tally.Check(A.Text,
                                      Unsuffixed(Spell(A.Text, *R.Language, R.Component, Options)),
                                      *R.Reader, Indonesian ? MeantIndonesian(A) : Meant(A), false,
                                      Hyphenated && English);
                    }
                });
                for (const TLanguageRun& R : Runs)
                    EXPECT_EQ(R.Tally.Failed, 0) << R.Tally.Setting << ", of " << R.Tally.Checked;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WordsSweep, WordOptionsWords,
                         ::testing::Values(TWordCase::Title, TWordCase::Lower, TWordCase::Upper,
                                           TWordCase::Sentence),
                         [](const ::testing::TestParamInfo<TWordCase>& Info) {
                             return std::string(WordCaseName(Info.param));
                         });

} // namespace
