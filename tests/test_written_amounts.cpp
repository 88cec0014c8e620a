// Written amounts read back: the texts of WrittenAmounts.h, each with the
// amount its writer meant, through every way the program reads one (the
// watcher's tick and then the field's conversion, the field's conversion of
// the text itself, every vesker-spell language and its quick lane), with the
// system decimal separator "." and ",", both readings. Either nothing is
// spelled, or the words read back (WordsReader.h) as exactly the amount
// meant; a text that is no amount is never spelled.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ReaderLanguages.h"
#include "VeskAmount.h"
#include "VeskCore.h"
#include "VeskFormRules.h"
#include "VeskLanguages.h"
#include "VeskQuickLane.h"
#include "WordsReader.h"
#include "WrittenAmounts.h"

namespace {

std::string Shown(const std::string& Text) {
    std::string R;
    for (unsigned char C : Text) {
        if (C >= 0x20 && C < 0x7F) {
            R += static_cast<char>(C);
        } else {
            char Hex[5];
            std::snprintf(Hex, sizeof Hex, "\\x%02X", C);
            R += Hex;
        }
    }
    return "\"" + R + "\"";
}

std::string AmountShown(const std::optional<TAmount>& A) {
    if (!A) return "no amount";
    return (A->Negative ? "-" : "") + A->Whole + (A->Fraction.empty() ? "" : "." + A->Fraction);
}

// The failures of one way of reading, the first few shown.
struct TTally {
    std::string Way;
    long Checked = 0, Spelled = 0, Failed = 0;
    void Fail(const TWritten& W, const std::string& What) {
        if (++Failed <= 8)
            ADD_FAILURE() << Way << ": " << Shown(W.Text) << " (" << W.Convention << ") " << What;
    }
    // Words (empty: nothing spelled) held to the amount meant.
    void Words(const TWritten& W, const std::string& Words, TWordsLanguage Language,
               const std::optional<TAmount>& Meant, bool MustSpell) {
        ++Checked;
        const std::optional<TWordsAmount> Want = SpokenAmount(Meant, Language);
        if (Words.empty()) {
            if (MustSpell && Want) Fail(W, "spelled nothing, meant " + WordsAmountText(*Want));
            return;
        }
        ++Spelled;
        std::string Why;
        const std::optional<TWordsAmount> Got = ReadWords(Words, Language, &Why);
        if (Got && Want && *Got == *Want) return;
        Fail(W, "gave \"" + Words + "\", read as " +
                    (Got ? WordsAmountText(*Got) : "not words (" + Why + ")") + ", meant " +
                    (Want ? WordsAmountText(*Want) : "no words (" + AmountShown(Meant) + ")"));
    }
};

struct TRules {
    std::string DecimalSeparator;
    bool Indonesian;
    std::string Name() const {
        return "decimal separator \"" + DecimalSeparator + "\"" +
               (Indonesian ? ", Indonesian Amounts" : "");
    }
};
const TRules AllRules[] = {{".", false}, {",", false}, {".", true}, {",", true}};

constexpr std::uint64_t Generated = 12000;

// The reader itself gives exactly the amount meant, or no amount; and the
// amount as the field shows it reads back the same.
TEST(WrittenAmounts, TheReaderGivesTheAmountMeant) {
    for (const TRules& Rules : AllRules) {
        TTally T{"reader, " + Rules.Name()};
        long Amounts = 0, NotAmounts = 0, Ambiguous = 0;
        ForEachWrittenAmount(Generated, 20270104, [&](const TWritten& W) {
            ++T.Checked;
            const std::optional<TAmount> Meant =
                MeantUnder(W, Rules.DecimalSeparator, Rules.Indonesian);
            const TAmountRead Read =
                ReadWrittenAmount(W.Text, TAmountRules{Rules.DecimalSeparator, Rules.Indonesian});
            (Meant ? Amounts : W.Kind == TWrittenKind::Ambiguous ? Ambiguous : NotAmounts) += 1;
            const std::optional<TAmount> Got =
                Read ? std::optional<TAmount>(Read.Amount) : std::nullopt;
            if (Got != Meant) {
                T.Fail(W, "read as " + AmountShown(Got) +
                              (Read ? "" : " (" + std::string(NotAmountReason(Read.Why)) + ")") +
                              ", meant " + AmountShown(Meant));
                return;
            }
            if (!Read) return;
            // What the watcher puts into the field, read there (the plain
            // reading, the same system separator): the same amount.
            const std::string Field = AmountFieldText(Read.Amount, Rules.DecimalSeparator);
            const TAmountRead Again =
                ReadWrittenAmount(Field, TAmountRules{Rules.DecimalSeparator, false});
            const auto Value = [](TAmount A) {
                A.Fraction.erase(A.Fraction.find_last_not_of('0') + 1);
                return A;
            };
            if (!Again || Value(Again.Amount) != Value(Read.Amount))
                T.Fail(W, "shown in the field as " + Shown(Field) + ", read there as " +
                              AmountShown(Again ? std::optional<TAmount>(Again.Amount)
                                                : std::nullopt));
        });
        EXPECT_EQ(T.Failed, 0) << T.Way << ", of " << T.Checked;
        // The generator gives every kind under every rule.
        EXPECT_GT(Amounts, 3000) << Rules.Name();
        EXPECT_GT(NotAmounts, 2000) << Rules.Name();
        EXPECT_GT(Ambiguous + Amounts + NotAmounts, long(Generated));
    }
}

// The field's conversion of the text itself, and vesker-spell in every
// language through the general way (with either reading) and its quick lane
// (on padded text: no words, or the same words).
TEST(WrittenAmounts, EveryLanguageSpellsTheAmountMeant) {
    for (const TRules& Rules : AllRules) {
        for (const TSpellLanguage& L : SpellLanguages) {
            const std::optional<TWordsLanguage> Reader = ReaderLanguage(L);
            ASSERT_TRUE(Reader) << L.Code;
            TNumberToText Speller;
            ApplyStoredSpeller(Speller);
            ApplySpellLanguage(L, Speller);
            TTally General{std::string("--lang ") + L.Code + ", " + Rules.Name()};
            TTally Quick{std::string("--lang ") + L.Code + " quick lane, " + Rules.Name()};
            long QuickWords = 0;
            std::string Words, Why;
            TPaddedCopy Padded;
            ForEachWrittenAmount(Generated, 20270105, [&](const TWritten& W) {
                const std::optional<TAmount> Meant =
                    MeantUnder(W, Rules.DecimalSeparator, Rules.Indonesian);
                Words.clear();
                if (!SpellInputAppend(
                        W.Text, *L.Speller, Speller, Rules.DecimalSeparator, Words, Why,
                        Rules.Indonesian ? TAmountReading::Indonesian : TAmountReading::Plain)) {
                    if (!Words.empty()) General.Fail(W, "words and a reason: " + Words);
                    Words.clear();
                }
                General.Words(W, Words, *Reader, Meant, true);
                if (Rules.Indonesian) return; // the quick lane is for the plain reading only
                // The quick lane, on the text followed by more digits.
                Padded.Assign(W.Text, '9');
                char Out[ConvertRoom];
                const char* End = ConvertInputTo(Padded.Padded(), *L.Speller, Speller,
                                                 Rules.DecimalSeparator, Out);
                ++Quick.Checked;
                if (!End) return;
                ++QuickWords;
                const std::string QuickText(static_cast<const char*>(Out), End);
                if (QuickText != Words)
                    Quick.Fail(W, "quick lane gave \"" + QuickText + "\", the general way \"" +
                                      Words + "\"");
            });
            EXPECT_EQ(General.Failed, 0) << General.Way << ", of " << General.Checked;
            EXPECT_EQ(Quick.Failed, 0) << Quick.Way << ", of " << Quick.Checked;
            EXPECT_GT(General.Spelled, 1000) << General.Way;
            // A speller without a quick way leaves every text to the general way.
            if (!Rules.Indonesian && L.Speller->QuickTo) {
                // A Cyrillic group's words (up to 49 bytes: седамсто седамдесет
                // седам) do not fit the quick lane's slots: vesker-spell spells
                // them the general way.
                if (L.Table == nlSerbianCyrillic)
                    EXPECT_EQ(QuickWords, 0) << Quick.Way;
                else
                    EXPECT_GT(QuickWords, 150) << Quick.Way;
            }
        }
    }
}

// The watcher: each text copied once, its tick's field text converted by
// the field (as the window does), in both languages, both readings, both
// system separators; and the field's conversion of the copied text itself.
TEST(WrittenAmounts, TheWatcherSpellsTheAmountMeant) {
    for (const TRules& Rules : AllRules) {
        for (const TLanguageId Language : {LangIndonesian, LangEnglish}) {
            const TWordsLanguage Reader =
                Language == LangEnglish ? TWordsLanguage::EnglishUS : TWordsLanguage::Indonesian;
            const std::string Name =
                std::string(Language == LangEnglish ? "English" : "Indonesian") + ", " +
                Rules.Name();
            TNumberToText Speller;
            ApplyStoredSpeller(Speller);
            TTally Tick{"watcher, " + Name};
            TTally Field{"field, " + Name};
            MainWindowState State;
            State.ClipboardChecking = true;
            State.CurrentLanguage = Language;
            State.Words.Amounts =
                Rules.Indonesian ? TAmountReading::Indonesian : TAmountReading::Plain;
            const auto Convert = [&](const std::string& Text, bool& Refused) {
                Refused = false;
                try {
                    return ConvertInput(Text, Language, Speller, Rules.DecimalSeparator);
                } catch (const EVeskError&) {
                    Refused = true;
                    return std::string();
                }
            };
            ForEachWrittenAmount(Generated, 20270106, [&](const TWritten& W) {
                const std::optional<TAmount> Meant =
                    MeantUnder(W, Rules.DecimalSeparator, Rules.Indonesian);
                State.LastClipboardText = AbsolutelyUnaware;
                const std::optional<std::string> Got =
                    ClipboardTick(State, W.Text, Rules.DecimalSeparator);
                bool Refused = false;
                const std::string Words = Got ? Convert(*Got, Refused) : std::string();
                // A text the watcher puts into the field is one the field
                // spells, but for an English amount beyond the currency range.
                if (Got && Refused && SpokenAmount(Meant, Reader))
                    Tick.Fail(W, "the field refused the watcher's " + Shown(*Got));
                // Longer texts are not examined: nothing spelled is allowed there.
                const std::size_t Limit =
                    Rules.Indonesian ? ClipboardAmountLength : ClipboardPrefixLength;
                const bool Examined = TrimControls(W.Text).size() <= Limit;
                Tick.Words(W, Words, Reader, Meant, Examined);
                // The field's conversion of the text as written (the plain reading).
                const std::optional<TAmount> FieldMeant =
                    MeantUnder(W, Rules.DecimalSeparator, false);
                if (!Rules.Indonesian)
                    Field.Words(W, Convert(W.Text, Refused), Reader, FieldMeant, true);
            });
            EXPECT_EQ(Tick.Failed, 0) << Tick.Way << ", of " << Tick.Checked;
            EXPECT_EQ(Field.Failed, 0) << Field.Way << ", of " << Field.Checked;
            EXPECT_GT(Tick.Spelled, 1000) << Tick.Way;
        }
    }
}

} // namespace
