// Money words read back: the whole and the cents of an amount spoken with a
// currency, or as a cheque line, read by the money reader (MoneyReader.h,
// written from how invoices and cheques say money), against the amount
// rounded to cents there.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "MoneyReader.h"
#include "ReaderLanguages.h"
#include "VeskCore.h"
#include "VeskLanguages.h"
#include "WordsReader.h"

namespace {

// One currency in one language: the window's conversion (Code nullptr) or
// vesker-spell's language of that code.
struct TMoneyCase {
    const char* Code;
    // With a Code the conversion does not use this. The tests still do: LangEnglish allows
    // negative amounts, and LangIndonesian expects no words for an amount of zero.
    TLanguageId Language;
    // Tells the money reader whose words, and in which letters, to expect. The four Serbian rows
    // differ in this and in Code, not in the currency.
    TWordsLanguage Reader;
    TCurrency Currency;
};

// CaseOf finds a row by its Code, so a code must stay unique here. The window's rows have none and
// are reached by the loops.
const TMoneyCase MoneyCases[] = {
    {nullptr, LangEnglish, TWordsLanguage::EnglishUS, TCurrency::USD},
    {nullptr, LangEnglish, TWordsLanguage::EnglishUS, TCurrency::IDR},
    {nullptr, LangEnglish, TWordsLanguage::EnglishUS, TCurrency::RSD},
    {nullptr, LangIndonesian, TWordsLanguage::Indonesian, TCurrency::IDR},
    {nullptr, LangIndonesian, TWordsLanguage::Indonesian, TCurrency::USD},
    {nullptr, LangIndonesian, TWordsLanguage::Indonesian, TCurrency::RSD},
    {"sr", LangEnglish, TWordsLanguage::Serbian, TCurrency::RSD},
    {"sr-cp1250", LangEnglish, TWordsLanguage::SerbianCp1250, TCurrency::RSD},
    {"sr-Latn", LangEnglish, TWordsLanguage::SerbianLatin, TCurrency::RSD},
    {"sr-Cyrl", LangEnglish, TWordsLanguage::SerbianCyrillic, TCurrency::RSD},
};

// How the case's language says its currency (MoneyReader.h).
TSaid SaidOf(const TMoneyCase& C) {
    // The reader knows a currency by its name, such as USD, and not by the enum value, so the name
    // is looked up first.
    const std::optional<TSaid> Said =
        SaidCurrency(C.Reader, WordValueName(TWordChoice::Currency, std::uint8_t(C.Currency)));
    if (!Said) throw std::logic_error("no words said for the case's currency");
    return *Said;
}

// Returns a reference into MoneyCases, which lives as long as the program.
const TMoneyCase& CaseOf(const char* Code) {
    for (const TMoneyCase& C : MoneyCases)
        if (C.Code && std::string(C.Code) == Code) return C;
    throw std::logic_error(std::string("no case for ") + Code);
}

// The words of Text as the case makes them, or "(refused) why".
std::string MoneyWords(const TMoneyCase& C, const std::string& Text, TNumberToText& Window,
                       TNumberToText& Component, const TWordOptions& Options) {
    if (!C.Code) return ConvertInput(Text, C.Language, Window, ".", Options);
    std::string Words, Why;
    // The call appends, so Words starts empty. A refusal comes back as text, which lets a test
    // compare the reason, or the reader fail on it and show it.
    if (!SpellInputAppend(Text, *SpellLanguageFromCode(C.Code)->Speller, Component, ".", Words, Why,
                          TAmountReading::Plain, Options.Currency, Options.Cheque))
        return "(refused) " + Why;
    return Words;
}

TEST(Money, WordsNameTheAmountInItsCurrency) {
    // A fixed seed makes a failure come back with the same amounts. It must not be zero, since
    // shifts and exclusive ors of zero stay zero.
    std::uint64_t State = 20270104;
    const auto Next = [&State] {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return State;
    };
    TNumberToText Window;
    ApplyStoredSpeller(Window);
    for (const TMoneyCase& C : MoneyCases) {
        // A fresh speller for each case, so no language is laid over that of the case before.
        TNumberToText Component;
        ApplyStoredSpeller(Component);
        if (C.Code) ApplySpellLanguage(*SpellLanguageFromCode(C.Code), Component);
        const TSaid Said = SaidOf(C);
        const std::string Setting = std::string(C.Code ? C.Code : "window") + ", " +
                                    WordValueName(TWordChoice::Currency, std::uint8_t(C.Currency));
        // Serbian refuses the cheque line: that is checked below.
        for (const TChequeLine Cheque : {TChequeLine::Off, TChequeLine::On}) {
            if (C.Code && Cheque == TChequeLine::On) continue;
            TWordOptions Options;
            Options.Currency = C.Currency;
            Options.Cheque = Cheque;
            // A cheque line is English's; Indonesian speaks its sen.
            const bool ChequeLine =
                Cheque == TChequeLine::On && C.Reader != TWordsLanguage::Indonesian;
            long Read = 0;
            for (int N = 0; N < 4000; ++N) {
                const std::uint64_t Digits = 1 + Next() % 12;
                std::uint64_t Whole = Next() % 1000000000000ULL;
                // Cuts the number to at most Digits digits: with Digits 3 it is divided nine times
                // and ends below 1000. Without this nearly all amounts would have eleven or twelve
                // digits.
                for (std::uint64_t K = Digits; K < 12; ++K) Whole /= 10;
                if (N % 7 == 0) Whole = N % 3; // 0, 1 and 2 often
                // Every ending of two digits before the units, often.
                if (N % 7 == 1) Whole = Whole / 100 * 100 + N / 7 % 100;
                // Ten-thousandths, two places more than cents, so that rounding is tested as well.
                // At least every fifth amount has no places.
                const std::uint64_t Places = N % 5 == 0 ? 0 : Next() % 10000;
                const bool Negative = C.Language == LangEnglish && Next() % 8 == 0;
                std::string Text = (Negative ? "-" : "") + std::to_string(Whole);
                if (Places > 0) {
                    // Adding 10000 and dropping the first digit keeps the leading zeros: 50 gives
                    // 10050 and then "0050". Plain "50" would be read as half a unit.
                    const std::string P = std::to_string(10000 + Places).substr(1);
                    Text += "." + P;
                }
                // The expected amount is passed in ten-thousandths, so no floating point is
                // involved: 1.0150 is 10150. The largest, just under 10 to the 16th, fits easily
                // in 64 bits.
                const TReadMoney Want = ExpectedMoney(Negative, Whole * 10000 + Places);
                const std::string Words = MoneyWords(C, Text, Window, Component, Options);
                std::string Why;
                const std::optional<TReadMoney> Got =
                    ReadMoney(Words, C.Reader, &Said, ChequeLine, Why);
                // Indonesian has no words for nothing at all.
                if (Want.Whole == 0 && Want.Cents == 0 && C.Language == LangIndonesian) {
                    EXPECT_EQ(Words, "") << Text;
                    continue;
                }
                ASSERT_TRUE(Got) << Setting << ": " << Text << ": \"" << Words << "\": " << Why;
                EXPECT_EQ(*Got, Want) << Setting << ": " << Text << ": " << Words;
                ++Read;
            }
            // Zero amounts are skipped for Indonesian; this makes sure that enough of the 4000
            // were really read and the loop did not pass by skipping.
            EXPECT_GT(Read, 3000) << Setting;
        }
    }
}

// The Serbian dinar over every ending that decides a form, in each table's
// letters: every whole with every number of para read back, and the forms
// themselves as Serbian writes them.
TEST(Money, SerbianDinarAgreesWithItsLastWord) {
    // Chosen by how they end: 1, 21 and 101 against 11 and 111, 2 and 22 against 12, and round
    // thousands and millions, where the last word is no unit. The last one puts a single unit
    // after a million millions.
    const std::uint64_t Wholes[] = {0,    1,    2,       4,       5,    11,           12,
                                    14,   21,   22,      25,      101,  111,          112,
                                    1001, 2000, 1000000, 2000002, 3021, 1000000000001};
    const unsigned Cents[] = {0, 1, 2, 3, 4, 5, 11, 12, 14, 21, 22, 24, 25, 99};
    for (const TMoneyCase& C : MoneyCases) {
        if (!C.Code) continue;
        const TSaid Said = SaidOf(C);
        TNumberToText Component;
        ApplyStoredSpeller(Component);
        ApplySpellLanguage(*SpellLanguageFromCode(C.Code), Component);
        // Needed to call MoneyWords, which does not touch it for a row with a Code.
        TNumberToText Window;
        TWordOptions Options;
        Options.Currency = TCurrency::RSD;
        for (const bool Negative : {false, true})
            for (const std::uint64_t Whole : Wholes)
                for (const unsigned Cent : Cents) {
                    std::string Text = (Negative ? "-" : "") + std::to_string(Whole);
                    // 100 + Cent without its first digit gives two places: 5 becomes 105 and then
                    // "05".
                    if (Cent > 0) Text += "." + std::to_string(100 + Cent).substr(1);
                    const std::string Words = MoneyWords(C, Text, Window, Component, Options);
                    std::string Why;
                    const std::optional<TReadMoney> Got =
                        ReadMoney(Words, C.Reader, &Said, false, Why);
                    ASSERT_TRUE(Got) << C.Code << ": " << Text << ": \"" << Words << "\": " << Why;
                    // Cents are turned into the ten-thousandths ExpectedMoney takes: 5 para are
                    // 500.
                    EXPECT_EQ(*Got, ExpectedMoney(Negative, Whole * 10000 + Cent * 100))
                        << C.Code << ": " << Text << ": " << Words;
                }
    }
    // One Latin column is enough, as no word in the table below has a letter with a diacritic.
    // Those letters are checked apart, with 4.04.
    struct TForm {
        const char* Text;
        const char* Latin;
        const char* Cyrillic;
    };
    // The noun follows the last spoken word and not the size of the amount: 21 ends in jedan and
    // takes dinar, 11 is the single word jedanaest and takes dinara. Para is feminine, so 1 and 2
    // are jedna and dve beside it, where the dinar has jedan and dva: 21.22 shows both in one
    // amount.
    const TForm Forms[] = {
        {"1", "jedan dinar", "један динар"},
        {"2", "dva dinara", "два динара"},
        {"5", "pet dinara", "пет динара"},
        {"11", "jedanaest dinara", "једанаест динара"},
        {"21", "dvadeset jedan dinar", "двадесет један динар"},
        {"101", "sto jedan dinar", "сто један динар"},
        {"111", "sto jedanaest dinara", "сто једанаест динара"},
        {"2000", "dve hiljade dinara", "две хиљаде динара"},
        {"1000000", "jedan milion dinara", "један милион динара"},
        {"0.01", "nula dinara i jedna para", "нула динара и једна пара"},
        {"1.02", "jedan dinar i dve pare", "један динар и две паре"},
        {"2.05", "dva dinara i pet para", "два динара и пет пара"},
        {"5.12", "pet dinara i dvanaest para", "пет динара и дванаест пара"},
        {"11.21", "jedanaest dinara i dvadeset jedna para",
         "једанаест динара и двадесет једна пара"},
        {"21.22", "dvadeset jedan dinar i dvadeset dve pare",
         "двадесет један динар и двадесет две паре"},
        {"22.50", "dvadeset dva dinara i pedeset para", "двадесет два динара и педесет пара"},
        // The places rounded half to even, as every currency rounds them.
        {"1.0050", "jedan dinar", "један динар"},
        {"1.0150", "jedan dinar i dve pare", "један динар и две паре"},
        {"1.0250", "jedan dinar i dve pare", "један динар и две паре"},
        {"1.0051", "jedan dinar i jedna para", "један динар и једна пара"},
        {"0.995", "jedan dinar", "један динар"},
        {"20.9950", "dvadeset jedan dinar", "двадесет један динар"},
        {"-0.5", "minus nula dinara i pedeset para", "минус нула динара и педесет пара"},
        {"-0.004", "nula dinara", "нула динара"},
    };
    // A speller holds one language at a time, so the two alphabets need one each to be used in
    // turn in the loop.
    TNumberToText Latin, Cyrillic, Window;
    ApplyStoredSpeller(Latin);
    ApplySpellLanguage(*SpellLanguageFromCode("sr"), Latin);
    ApplyStoredSpeller(Cyrillic);
    ApplySpellLanguage(*SpellLanguageFromCode("sr-Cyrl"), Cyrillic);
    TWordOptions Options;
    Options.Currency = TCurrency::RSD;
    for (const TForm& F : Forms) {
        // The code given to CaseOf and the speller must belong together, as MoneyWords does not
        // set the speller's language itself.
        EXPECT_EQ(MoneyWords(CaseOf("sr"), F.Text, Window, Latin, Options), F.Latin);
        EXPECT_EQ(MoneyWords(CaseOf("sr-Cyrl"), F.Text, Window, Cyrillic, Options), F.Cyrillic);
    }
    // The letters with diacritics are each table's: četiri in the cents too.
    TNumberToText Cp1250, Utf8;
    ApplyStoredSpeller(Cp1250);
    ApplySpellLanguage(*SpellLanguageFromCode("sr-cp1250"), Cp1250);
    ApplyStoredSpeller(Utf8);
    ApplySpellLanguage(*SpellLanguageFromCode("sr-Latn"), Utf8);
    // 0xE8 is the letter č in code page 1250. The literal is split after it because the next
    // letter, e, is a hex digit and would be taken into the escape.
    EXPECT_EQ(MoneyWords(CaseOf("sr-cp1250"), "4.04", Window, Cp1250, Options),
              "\xE8"
              "etiri dinara i \xE8"
              "etiri pare");
    EXPECT_EQ(MoneyWords(CaseOf("sr-Latn"), "4.04", Window, Utf8, Options),
              "četiri dinara i četiri pare");
    // The sr table writes the same word in plain letters, with c for č.
    EXPECT_EQ(MoneyWords(CaseOf("sr"), "4.04", Window, Latin, Options),
              "cetiri dinara i cetiri pare");
    // The suffix after it all, the case over every word.
    TWordOptions Upper = Options;
    Upper.Case = TWordCase::Upper;
    Upper.Suffix = "RSD";
    std::string Words = MoneyWords(CaseOf("sr-Latn"), "24.04", Window, Utf8, Options);
    // Case and suffix are applied here by hand because MoneyWords passes neither on for a row with
    // a Code. The capital Č shows that the upper case reaches a letter of two bytes in UTF-8.
    ApplyWordOptions(Upper, LangEnglish, Words);
    EXPECT_EQ(Words, "DVADESET ČETIRI DINARA I ČETIRI PARE RSD");
}

// Serbian writes no cheque line and has words for no other currency: both
// are refused, never spoken as something else.
TEST(Money, SerbianRefusesWhatItCannotSay) {
    TNumberToText Window;
    for (const TMoneyCase& C : MoneyCases) {
        if (!C.Code) continue;
        TNumberToText Component;
        ApplyStoredSpeller(Component);
        ApplySpellLanguage(*SpellLanguageFromCode(C.Code), Component);
        // With no currency and with the dinar, which Serbian can say, the reason must be the
        // cheque line.
        for (const TCurrency Currency : {TCurrency::None, TCurrency::RSD}) {
            TWordOptions Options;
            Options.Currency = Currency;
            Options.Cheque = TChequeLine::On;
            // One amount without cents and one with them: the refusal comes from the option and
            // not from there being cents to write.
            for (const char* Text : {"1", "1234.56"})
                EXPECT_EQ(MoneyWords(C, Text, Window, Component, Options),
                          "(refused) no cheque line in this language (it is English's)")
                    << C.Code;
        }
        // The cheque line is not asked for here, so the reason given must be the currency, by its
        // name.
        for (const TCurrency Currency : {TCurrency::USD, TCurrency::IDR}) {
            TWordOptions Options;
            Options.Currency = Currency;
            EXPECT_EQ(MoneyWords(C, "5", Window, Component, Options),
                      std::string("(refused) no words for the currency ") +
                          WordValueName(TWordChoice::Currency, std::uint8_t(Currency)) +
                          " in this language")
                << C.Code;
        }
    }
}

TEST(Money, AsInvoicesAndChequesWriteIt) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    // Sets the two choices that matter for money and leaves the rest at their defaults, which give
    // the Title Case seen below.
    const auto With = [](TCurrency Currency, TChequeLine Cheque) {
        TWordOptions O;
        O.Currency = Currency;
        O.Cheque = Cheque;
        return O;
    };
    const TWordOptions Usd = With(TCurrency::USD, TChequeLine::Off);
    const TWordOptions Idr = With(TCurrency::IDR, TChequeLine::Off);
    EXPECT_EQ(ConvertInput("1", LangEnglish, Speller, ".", Usd), "One Dollar");
    EXPECT_EQ(ConvertInput("2", LangEnglish, Speller, ".", Usd), "Two Dollars");
    // In English the comma parts the thousands and the dot starts the cents; Indonesian text,
    // further down, has them the other way round.
    EXPECT_EQ(ConvertInput("1,234.56", LangEnglish, Speller, ".", Usd),
              "One Thousand Two Hundred Thirty Four Dollars and Fifty Six Cents");
    EXPECT_EQ(ConvertInput("1.01", LangEnglish, Speller, ".", Usd), "One Dollar and One Cent");
    // Zero cents are left out, so 12.00 reads like 12.
    EXPECT_EQ(ConvertInput("12.00", LangEnglish, Speller, ".", Usd), "Twelve Dollars");
    // 99.5 cents lie halfway between 99 and 100 and go to the even 100, which carries into the
    // whole and leaves no cents.
    EXPECT_EQ(ConvertInput("0.995", LangEnglish, Speller, ".", Usd), "One Dollar");
    // Half a cent goes to the even 0 here, while the 1.5 cents of the next amount go to 2.
    EXPECT_EQ(ConvertInput("1.0050", LangEnglish, Speller, ".", Usd), "One Dollar");
    EXPECT_EQ(ConvertInput("1.0150", LangEnglish, Speller, ".", Usd), "One Dollar and Two Cents");
    EXPECT_EQ(ConvertInput("1.250.000,50", LangIndonesian, Speller, ".", Idr),
              "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah Lima Puluh Sen");
    // Indonesian leaves out a whole of zero and starts with the sen, where English says Zero
    // Dollars.
    EXPECT_EQ(ConvertInput("0,50", LangIndonesian, Speller, ".", Idr), "Lima Puluh Sen");
    // The cheque line works without a currency: the cents follow as a fraction of a hundred, with
    // no noun after the whole.
    EXPECT_EQ(
        ConvertInput("1,234.56", LangEnglish, Speller, ".", With(TCurrency::None, TChequeLine::On)),
        "One Thousand Two Hundred Thirty Four and 56/100");
    EXPECT_EQ(
        ConvertInput("1,234.56", LangEnglish, Speller, ".", With(TCurrency::USD, TChequeLine::On)),
        "One Thousand Two Hundred Thirty Four Dollars and 56/100");
    // Below zero by less than a dollar: the minus stays.
    EXPECT_EQ(ConvertInput("-0.5", LangEnglish, Speller, ".", Usd),
              "minus Zero Dollars and Fifty Cents");
    EXPECT_EQ(
        ConvertInput("-0.25", LangEnglish, Speller, ".", With(TCurrency::None, TChequeLine::On)),
        "minus Zero and 25/100");
    // 0.4 of a cent rounds to nothing, and the minus goes with it, as there is no amount below
    // zero left to say.
    EXPECT_EQ(ConvertInput("-0.004", LangEnglish, Speller, ".", Usd), "Zero Dollars");
    // The dinar in English and Indonesian.
    const TWordOptions Rsd = With(TCurrency::RSD, TChequeLine::Off);
    // Para has one form in English for one and for many, unlike Dinar and Dinars.
    EXPECT_EQ(ConvertInput("21.01", LangEnglish, Speller, ".", Rsd),
              "Twenty One Dinars and One Para");
    EXPECT_EQ(ConvertInput("1.50", LangEnglish, Speller, ".", Rsd), "One Dinar and Fifty Para");
    EXPECT_EQ(ConvertInput("2.000,50", LangIndonesian, Speller, ".", Rsd),
              "Dua Ribu Dinar Lima Puluh Para");
    // Indonesian writes no cheque line: without a currency its words are
    // those it has without the line, none for cents, never the cents'
    // number after the whole's.
    const TWordOptions Cheque = With(TCurrency::None, TChequeLine::On);
    EXPECT_EQ(ConvertInput("1.234,56", LangIndonesian, Speller, ".", Cheque), "");
    // Without cents the option changes nothing, and the words come out as usual.
    EXPECT_EQ(ConvertInput("1234", LangIndonesian, Speller, ".", Cheque),
              "Seribu Dua Ratus Tiga Puluh Empat");
    // The suffix after it all, the case over the words.
    TWordOptions Only = Usd;
    Only.Suffix = "Only";
    Only.Case = TWordCase::Upper;
    // The case is applied before the suffix is added, so Only keeps the letters it was given while
    // the rest is in capitals.
    EXPECT_EQ(ConvertInput("2.5", LangEnglish, Speller, ".", Only),
              "TWO DOLLARS AND FIFTY CENTS Only");
    // A language without words for a currency says so.
    std::string Words, Why;
    const TSpeller& Serbian = *SpellLanguageFromCode("sr")->Speller;
    // Asks the speller directly, without the window's conversion: a refusal is the false result,
    // and the reason is left in Why.
    EXPECT_FALSE(SpellInputAppend("5", Serbian, Speller, ".", Words, Why, TAmountReading::Plain,
                                  TCurrency::USD));
    EXPECT_EQ(Why, "no words for the currency USD in this language");
}

} // namespace
