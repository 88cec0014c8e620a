// The number-to-text component: its tables, properties and spelling. Every
// spelling test runs twice, through the fast paths and through the plain
// spelling; a sweep then holds the fast paths against the plain spelling over
// every language, IgnoreOne and a few separators.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "NumberConvert.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// A number of a table, kept as text so that a failure shows every digit.
struct TCase {
    // Kept as text because ExpectAll reads it with strtold: "0.1" then becomes the nearest long
    // double, while a plain 0.1 in the source would be a double and bring other digits far behind
    // the point.
    const char* Number;
    const char* Text;
};

// Every digit of an 80-bit value, for a failure's message.
std::string Shown(long double Value) {
    // Twenty-one significant digits are enough to tell any two values with a 64-bit mantissa
    // apart. With sign, point and an exponent such as e+4932 the text stays far below 64
    // characters.
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.21Lg", Value);
    return Text;
}

// The parameter: whether the component spells the plain way.
class NumberToText : public ::testing::TestWithParam<bool> {
protected:
    // Returns a fresh component in its constructed state, so settings made by one test do not
    // reach another. A test that needs several components calls it several times, and they share
    // the parameter's way of spelling.
    TNumberToText Make() const {
        TNumberToText N;
        N.SetPlainSpelling(GetParam());
        return N;
    }
};

// false leaves the fast paths on and true turns them off, so a wrong word seen under both names
// points to the tables or the shared rules, and one seen under Fast alone to a fast path.
INSTANTIATE_TEST_SUITE_P(Ways, NumberToText, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             // GoogleTest accepts letters, digits and underscores in these
                             // suffixes, and the two must differ.
                             return Info.param ? "Plain" : "Fast";
                         });

// The words of Value through Text; for a whole number AppendWholeText must
// append the same words.
std::string Spell(TNumberToText& N, long double Value) {
    // The component keeps Value as its Number after the call; a caller that goes on to use N
    // starts from there.
    N.SetNumber(Value);
    const std::string Text = N.Text();
    // The bound keeps the cast defined: 9e18 lies below 2^63, about 9.223e18. Values between the
    // two are left out as well, which is why the most negative integer has a test of its own.
    if (Value == std::trunc(Value) && std::fabs(Value) < 9e18L) {
        // The start ends in its own space and the words must follow it directly, so
        // AppendWholeText may put no separator between what was there and what it adds.
        std::string Out = "before ";
        N.AppendWholeText(static_cast<std::int64_t>(Value), Out);
        EXPECT_EQ(Out, "before " + Text) << "AppendWholeText of " << Shown(Value);
    }
    return Text;
}

// Reading Text raises Message; so does AppendWholeText of a whole number,
// leaving what it was to append to as it was.
void ExpectFails(TNumberToText& N, long double Value, const char* Message) {
    // Stands outside the expectation on purpose: a number that cannot be spelled is accepted here,
    // and the error comes when Text is read.
    N.SetNumber(Value);
    EXPECT_THAT([&] { (void)N.Text(); }, ThrowsMessage<EVeskError>(StrEq(Message)))
        << "Number " << Shown(Value);
    // NaN drops out at the first comparison, since it equals nothing. Infinity equals its own
    // trunc and is stopped by the bound, so neither reaches the cast.
    if (Value == std::trunc(Value) && std::fabs(Value) < 9e18L) {
        std::string Out = "before";
        EXPECT_THAT([&] { N.AppendWholeText(static_cast<std::int64_t>(Value), Out); },
                    ThrowsMessage<EVeskError>(StrEq(Message)))
            << "AppendWholeText of " << Shown(Value);
        // Words may already have been made when the error is raised; none of them may be left
        // behind in Out.
        EXPECT_EQ(Out, "before");
    }
}

void ExpectAll(TNumberToText& N, const std::vector<TCase>& Cases) {
    for (const TCase& C : Cases)
        EXPECT_EQ(Spell(N, std::strtold(C.Number, nullptr)), C.Text) << "Number " << C.Number;
}

// The expected sizes add up as zero to nineteen plus the eight tens from twenty to ninety (20 + 8
// = 28), and the six orders hundred, thousand, million, billion, trillion and quadrillion.
TEST_P(NumberToText, ConstructedStateIsUsEnglish) {
    TNumberToText N = Make();
    EXPECT_EQ(N.Language(), nlEnglishUS);
    EXPECT_EQ(N.Separator(), " ");
    EXPECT_FALSE(N.IgnoreOne());
    EXPECT_EQ(N.DecimalSeparator(), "Point");
    EXPECT_EQ(N.MinusName(), "Minus");
    EXPECT_EQ(N.Number(), 0);
    EXPECT_EQ(N.Names().size(), 28u);
    EXPECT_EQ(N.Orders().size(), 6u);
}

TEST_P(NumberToText, UsEnglishExamples) {
    TNumberToText N = Make();
    // Rules worth knowing here: zeros right behind the point are spoken one by one (0.05), a count
    // above the largest order is itself spelled with orders (1e18 is 1000 times 10^15, hence "One
    // Thousand Quadrillion"), and a value between -1 and 0 is spoken without the minus word. The
    // exact amounts of AppendCurrencyText differ in that last point.
    ExpectAll(
        N, {
               {"0", "Zero"},
               {"7", "Seven"},
               {"15", "Fifteen"},
               {"21", "Twenty One"},
               {"99", "Ninety Nine"},
               {"100", "One Hundred"},
               {"115", "One Hundred Fifteen"},
               {"999", "Nine Hundred Ninety Nine"},
               {"1000", "One Thousand"},
               {"12345", "Twelve Thousand Three Hundred Forty Five"},
               {"1234567", "One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven"},
               {"1000000000", "One Billion"},
               {"-42", "Minus Forty Two"},
               {"3.25", "Three Point Two Five"},
               {"0.05", "Zero Point Zero Five"},
               {"0.1", "Zero Point One"},
               {"0.01", "Zero Point Zero One"},
               {"-0.5", "Zero Point Five"},
               {"1e15", "One Quadrillion"},
               {"1e18", "One Thousand Quadrillion"},
           });
}

TEST_P(NumberToText, FractionDigitsAreThoseOfExtendedPrecision) {
    TNumberToText N = Make();
    // 987,654.001 as the currency reader hands it over: a count of ten-thousandths.
    N.SetNumber(9876540010.0L / 10000.0L);
    // Near 987,654 neighbouring 80-bit values lie 2^-44 apart, about 5.7e-14, so the quotient
    // falls just short of .001. What is spoken is three zeros and then the twelve digits
    // 999999999976. A long double with a 53-bit mantissa would give other digits.
    EXPECT_EQ(N.Text(), "Nine Hundred Eighty Seven Thousand Six Hundred Fifty Four Point Zero Zero "
                        "Zero Nine Nine Nine Nine Nine Nine Nine Nine Nine Nine Seven Six");
    // Within 5e-13 below one the fraction rounds up to 10^12 and speaks "One".
    N.SetNumber(0.9999999999999L);
    // Thirteen nines times 10^12 give 999999999999.9, which rounds to 10^12 and leaves a 1 once
    // its trailing zeros are gone. Nothing is carried into the whole part, so the result is not
    // "One".
    EXPECT_EQ(N.Text(), "Zero Point One");
}

// An exact amount of ten-thousandths: its own fraction digits, and the minus
// word also below one, in every language; Number stays as it was.
TEST_P(NumberToText, CurrencyAmountsSpeakTheirOwnDigits) {
    struct TAmountCase {
        TNumberLanguage Language;
        // Ten-thousandths: 9876540010 stands for 987654.0010, 1050 for 0.1050 and -1 for -0.0001.
        std::int64_t Count;
        const char* Text;
    };
    // Zeros at the end of the four decimals are dropped (1050 speaks "One Zero Five"), and when
    // all four are zero the decimal word goes too (-420000 is "Minus Forty Two"). The largest
    // count, 922337203685477.5807, shows that no digit is lost on the way; 987654.001 is the
    // amount that speaks a long row of nines when it goes through SetNumber.
    const TAmountCase Cases[] = {
        {nlEnglishUS, 999999999900,
         "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine "
         "Hundred Ninety Nine Point Nine Nine"},
        {nlEnglishUS, 9876540010,
         "Nine Hundred Eighty Seven Thousand Six Hundred Fifty Four "
         "Point Zero Zero One"},
        {nlEnglishUS, -5000, "Minus Zero Point Five"},
        {nlEnglishUS, -1, "Minus Zero Point Zero Zero Zero One"},
        {nlEnglishUS, 1050, "Zero Point One Zero Five"},
        {nlEnglishUS, 0, "Zero"},
        {nlEnglishUS, -420000, "Minus Forty Two"},
        {nlEnglishUS, 9223372036854775807,
         "Nine Hundred Twenty Two Trillion Three Hundred Thirty Seven Billion Two Hundred Three "
         "Million Six Hundred Eighty Five Thousand Four Hundred Seventy Seven Point Five Eight "
         "Zero Seven"},
        {nlEnglishBritish, -2500, "Minus Zero Point Two Five"},
        {nlSerbian, -5000, "minus nula zarez pet"},
        {nlSerbian, 10000000, "jedna hiljada"},
        {nlSerbianFont, 40004,
         "\xE8"
         "etiri zarez nula nula nula \xE8"
         "etiri"},
    };
    for (const TAmountCase& C : Cases) {
        TNumberToText N = Make();
        N.SetLanguage(C.Language);
        // A marker: were the amount spelled by way of Number, the 7 would be overwritten and the
        // check below would see it.
        N.SetNumber(7);
        std::string Out = "before ";
        N.AppendCurrencyText(C.Count, Out);
        EXPECT_EQ(Out, std::string("before ") + C.Text) << C.Count << " ten-thousandths";
        EXPECT_EQ(N.Number(), 7);
    }
    // A failure leaves the words before it as they were.
    TNumberToText A = Make();
    // The count -72500 is -7.25. Its whole part 7 takes the entry for 5, whose word is empty, and
    // the call fails; by then a minus word may be due, and that must not stay in Out either.
    A.SetNames({{0, "zero", ""}, {5, "", ""}, {1, "one", ""}});
    std::string Out = "before";
    EXPECT_THAT([&] { A.AppendCurrencyText(-72500, Out); },
                ThrowsMessage<EVeskError>(StrEq("Assertion failure (NumberConvert, line 285)")));
    EXPECT_EQ(Out, "before");
}

TEST_P(NumberToText, BritishDiffersInThreeOrders) {
    TNumberToText Us = Make(), Gb = Make();
    Gb.SetLanguage(nlEnglishBritish);
    EXPECT_EQ(Gb.Names().size(), 28u);
    // ASSERT instead of EXPECT, because the loop below indexes six entries of both tables.
    ASSERT_EQ(Gb.Orders().size(), 6u);
    int Different = 0;
    for (std::size_t I = 0; I < 6; ++I) {
        EXPECT_EQ(Us.Orders()[I].Exponent, Gb.Orders()[I].Exponent);
        EXPECT_EQ(Us.Orders()[I].AltForm, Gb.Orders()[I].AltForm);
        if (Us.Orders()[I].FormExact != Gb.Orders()[I].FormExact) ++Different;
    }
    // The three are 10^9, 10^12 and 10^15: Billion, Trillion and Quadrillion become Milliard,
    // Billion and Billiard. Hundred, Thousand and Million are the same in both, as the last case
    // below shows for the million.
    EXPECT_EQ(Different, 3);
    ExpectAll(Gb, {{"1e9", "One Milliard"},
                   {"1e12", "One Billion"},
                   {"2e15", "Two Billiard"},
                   {"1000001", "One Million One"}});
}

TEST_P(NumberToText, IgnoreOne) {
    TNumberToText N = Make();
    N.SetIgnoreOne(true);
    // The word for one is left out where it counts an order, also inside a larger count: 100000 is
    // a hundred of thousands and speaks "Hundred Thousand". A one that stands for itself stays, as
    // in 1 and at the end of 1001.
    ExpectAll(N, {{"1000", "Thousand"},
                  {"1001", "Thousand One"},
                  {"100000", "Hundred Thousand"},
                  {"1e9", "Billion"},
                  {"2000", "Two Thousand"},
                  {"1", "One"},
                  {"101", "Hundred One"}});
}

TEST_P(NumberToText, Serbian) {
    TNumberToText N = Make();
    N.SetLanguage(nlSerbian);
    // Nine more than English: the hundreds from 100 to 900 are single words here, such as "dvesta"
    // for 200, and stand in the table of names.
    EXPECT_EQ(N.Names().size(), 37u);
    EXPECT_EQ(N.DecimalSeparator(), "zarez");
    EXPECT_EQ(N.MinusName(), "minus");
    // The word for the count follows the gender of the order (jedna hiljada, but jedan milion; dve
    // hiljade, but dva miliona), and the order's ending follows the count: hiljade after two,
    // hiljada after five. 11000 and 21000 are there because eleven does not behave like one, while
    // twenty-one does.
    ExpectAll(N, {{"1000", "jedna hiljada"},
                  {"2000", "dve hiljade"},
                  {"5000", "pet hiljada"},
                  {"11000", "jedanaest hiljada"},
                  {"15", "petnaest"},
                  {"21000", "dvadeset jedna hiljada"},
                  {"200000", "dvesta hiljada"},
                  {"1000000", "jedan milion"},
                  {"2000000", "dva miliona"},
                  {"1e9", "jedna milijarda"},
                  {"5e9", "pet milijardi"},
                  {"1e18", "jedan trilion"},
                  {"-3.5", "minus tri zarez pet"},
                  {"0", "nula"}});
    N.SetIgnoreOne(true);
    // Leaving out the one also changes the form of the order: "hiljadu" instead of "hiljada".
    EXPECT_EQ(Spell(N, 1000), "hiljadu");
}

TEST_P(NumberToText, SerbianFontHasWindows1250Letters) {
    TNumberToText Plain = Make(), Font = Make();
    Plain.SetLanguage(nlSerbian);
    Font.SetLanguage(nlSerbianFont);
    ASSERT_EQ(Font.Names().size(), 37u);
    int Different = 0;
    for (std::size_t I = 0; I < 37; ++I) {
        const std::string& P = Plain.Names()[I].Name;
        const std::string& F = Font.Names()[I].Name;
        if (P == F) continue;
        ++Different;
        // The two tables may differ in the first letter of a word and nowhere else; the check
        // after this one allows two replacements, c by byte E8 and s by byte 9A, which are č and š
        // in Windows-1250.
        EXPECT_EQ(P.substr(1), F.substr(1)) << P;
        EXPECT_TRUE((P[0] == 'c' && F[0] == '\xE8') || (P[0] == 's' && F[0] == '\x9A')) << P;
    }
    // Four, fourteen, forty and four hundred change their c; six, sixteen, sixty and six hundred
    // change their s. Words such as "sedam" begin with a plain s and stay as they are.
    EXPECT_EQ(Different, 8);
    // The literal is split behind the escape because a hex escape runs on as long as hex digits
    // follow: "\xE8etiri" in one piece would take the e into the number.
    EXPECT_EQ(Spell(Font, 4), "\xE8"
                              "etiri");
    EXPECT_EQ(Spell(Font, 7), "sedam");
    EXPECT_EQ(Spell(Font, 616), "\x9A"
                                "esto "
                                "\x9A"
                                "esnaest");
}

TEST_P(NumberToText, SerbianInUtf8LatinAndCyrillic) {
    // Both live side by side with different languages, and a third joins them below, so a table
    // shared between components and changed by SetLanguage would show up here.
    TNumberToText Latin = Make(), Cyrillic = Make();
    Latin.SetLanguage(nlSerbianLatin);
    Cyrillic.SetLanguage(nlSerbianCyrillic);
    EXPECT_EQ(Latin.Names().size(), 37u);
    EXPECT_EQ(Cyrillic.Names().size(), 37u);
    EXPECT_EQ(Latin.DecimalSeparator(), "zarez");
    EXPECT_EQ(Cyrillic.DecimalSeparator(), "зарез");
    EXPECT_EQ(Cyrillic.MinusName(), "минус");
    const struct {
        const char* Number;
        const char* Latin;
        const char* Cyrillic;
    } Cases[] = {
        {"4", "četiri", "четири"},
        {"14", "četrnaest", "четрнаест"},
        {"15", "petnaest", "петнаест"},
        {"16", "šesnaest", "шеснаест"},
        {"46", "četrdeset šest", "четрдесет шест"},
        {"60", "šezdeset", "шездесет"},
        {"777", "sedamsto sedamdeset sedam", "седамсто седамдесет седам"},
        {"400", "četiristo", "четиристо"},
        {"600", "šeststo", "шестсто"},
        {"1000", "jedna hiljada", "једна хиљада"},
        {"2000", "dve hiljade", "две хиљаде"},
        {"4006", "četiri hiljade šest", "четири хиљаде шест"},
        {"21000", "dvadeset jedna hiljada", "двадесет једна хиљада"},
        {"200000", "dvesta hiljada", "двеста хиљада"},
        {"2000000", "dva miliona", "два милиона"},
        {"12e9", "dvanaest milijardi", "дванаест милијарди"},
        {"3e12", "tri biliona", "три билиона"},
        {"1e15", "jedna bilijarda", "једна билијарда"},
        {"1e18", "jedan trilion", "један трилион"},
        {"-3.5", "minus tri zarez pet", "минус три зарез пет"},
        {"0", "nula", "нула"},
    };
    for (const auto& C : Cases) {
        // The expected words are compared byte by byte, so the source and the compiled literals
        // must both be UTF-8. std::stold throws on a text that is no number, whereas strtold would
        // quietly give 0.
        EXPECT_EQ(Spell(Latin, std::stold(C.Number)), C.Latin) << C.Number;
        EXPECT_EQ(Spell(Cyrillic, std::stold(C.Number)), C.Cyrillic) << C.Number;
    }
    Latin.SetIgnoreOne(true);
    Cyrillic.SetIgnoreOne(true);
    EXPECT_EQ(Spell(Latin, 1e9L), "milijardu");
    EXPECT_EQ(Spell(Cyrillic, 1000), "хиљаду");
    // The plain table is unchanged beside them: its own hundreds stay.
    TNumberToText Plain = Make();
    Plain.SetLanguage(nlSerbian);
    // Here 400 and 600 are "cetirsto" and "sesto", where the UTF-8 tables have "četiristo" and
    // "šeststo". The plain table is therefore not the Latin one with its accents removed, and
    // neither can be derived from the other.
    EXPECT_EQ(Spell(Plain, 400), "cetirsto");
    EXPECT_EQ(Spell(Plain, 600), "sesto");
}

TEST_P(NumberToText, CustomKeepsTablesAndWords) {
    TNumberToText N = Make();
    N.SetLanguage(nlSerbian);
    // Choosing nlCustom loads nothing: the tables and words of the language before it stay and
    // become the starting point for changes.
    N.SetLanguage(nlCustom);
    EXPECT_EQ(N.Language(), nlCustom);
    EXPECT_EQ(N.DecimalSeparator(), "zarez");
    EXPECT_EQ(N.MinusName(), "minus");
    EXPECT_EQ(N.Names().size(), 37u);
    EXPECT_EQ(Spell(N, 2000), "dve hiljade");
}

TEST_P(NumberToText, LanguageResetsSeparatorWordsAndTables) {
    TNumberToText N = Make();
    N.SetDecimalSeparator("point");
    N.SetMinusName("negative");
    N.SetNames({{1, "Uno", ""}});
    // US English is already the language at this point. SetLanguage must reload the words and
    // tables all the same; an early return for an unchanged language would leave "point",
    // "negative" and the single name "Uno" in place.
    N.SetLanguage(nlEnglishUS);
    EXPECT_EQ(N.DecimalSeparator(), "Point");
    EXPECT_EQ(N.MinusName(), "Minus");
    EXPECT_EQ(N.Names().size(), 28u);
}

TEST_P(NumberToText, WritingTextThrowsAndChangesNothing) {
    TNumberToText N = Make();
    N.SetNumber(12);
    EXPECT_THAT([&] { N.SetText("Twelve"); },
                ThrowsMessage<EVeskError>(StrEq("TNumberToText.SetText() Unsupported feature.")));
    // SetText raises without touching Number, so Text still speaks the 12 set before.
    EXPECT_EQ(N.Number(), 12);
    EXPECT_EQ(N.Text(), "Twelve");
}

TEST_P(NumberToText, SeparatorJoinsAndNeverDoubles) {
    TNumberToText N = Make();
    N.SetSeparator("");
    EXPECT_EQ(Spell(N, 21.5L), "TwentyOnePointFive");
    N.SetSeparator("-");
    N.SetMinusName("");
    N.SetDecimalSeparator("");
    // With both words empty their separators must go as well: neither a leading "-" nor a "--"
    // between "One" and "Five" may appear.
    EXPECT_EQ(Spell(N, -21.5L), "Twenty-One-Five");
    // The rule behind the spelling above: the separator goes between two texts that are both
    // non-empty.
    EXPECT_EQ(N.JoinWords("", "b"), "b");
    EXPECT_EQ(N.JoinWords("a", ""), "a");
    EXPECT_EQ(N.JoinWords("a", "b"), "a-b");
}

TEST_P(NumberToText, Routines) {
    TNumberToText N = Make();
    EXPECT_EQ(TNumberToText::StripTrailingZeros(1200), 12);
    // Zero is the special case: dividing by ten while the last digit is 0 would never come to an
    // end for it.
    EXPECT_EQ(TNumberToText::StripTrailingZeros(0), 0);
    EXPECT_EQ(TNumberToText::StripTrailingZeros(-50), -5);
    EXPECT_EQ(N.ZeroName(), "Zero");
    EXPECT_EQ(N.NameOfValue(90), "Ninety");
    // A value without an entry of its own gives an empty text and no error; 91 is not put together
    // from ninety and one here.
    EXPECT_EQ(N.NameOfValue(91), "");
    // SpellInteger has no word for zero; "Zero" comes in at the level of SpellNumber, as the last
    // check shows.
    EXPECT_EQ(N.SpellInteger(0, false, 0), "");
    // The second argument counts the zeros right behind the point and the third holds the digits
    // after them, so 2 and 5 mean .005.
    EXPECT_EQ(N.SpellNumber(-7, 2, 5), "Minus Seven Point Zero Zero Five");
    EXPECT_EQ(N.SpellNumber(0, 0, 0), "Zero");
}

TEST_P(NumberToText, FailureMessages) {
    TNumberToText N = Make();
    EXPECT_THAT(
        [&] { N.SpellNumber(1, 0, -1); },
        ThrowsMessage<EVeskError>(StrEq("NumberToText() Fraction can't be less then zero.")));

    // 9.3e18 lies just outside the signed 64-bit range, which ends near 9.223e18, and its negative
    // just outside the other end. These values are tested through Text alone, since ExpectFails
    // does not pass them to AppendWholeText.
    for (long double Bad : {9.3e18L, -9.3e18L, std::numeric_limits<long double>::infinity(),
                            std::numeric_limits<long double>::quiet_NaN()}) {
        ExpectFails(N, Bad, "Invalid floating point operation");
    }

    // An order whose selected form, FormOne and FormExact are all empty.
    TNumberToText O = Make();
    // A gap in the table is no error when it is set; it is reported when a number needs the
    // missing form. 2000 finds its form and 95 needs no order, so both are still spoken. 1234567
    // has a count of 1234, which holds a thousand counted by one and so fails as 1000 does.
    O.SetOrders({{3, 0, "", "", "thousands-few", ""}});
    for (long double Value : {5000.0L, 1000.0L, 11000.5L, 1234567.0L})
        ExpectFails(O, Value, "NumberToText() Name of the order 3 is not set.");
    EXPECT_EQ(Spell(O, 2000), "Two thousands-few");
    EXPECT_EQ(Spell(O, 95), "Ninety Five");

    // A greedy step that meets an empty word.
    TNumberToText A = Make();
    // 5 and 6 reach the entry directly, 2005 holds the 5 beside its thousands, and -7.25 has it in
    // the whole part behind a minus.
    A.SetNames({{0, "zero", ""}, {5, "", ""}, {1, "one", ""}});
    for (long double Value : {6.0L, 5.0L, 2005.0L, -7.25L})
        ExpectFails(A, Value, "Assertion failure (NumberConvert, line 285)");
    EXPECT_EQ(Spell(A, 1), "one");
    // The digits of a fraction are looked up one at a time, and there an empty word is no error:
    // the 5 goes unspoken, and no separator is left behind "Point".
    EXPECT_EQ(Spell(A, 0.5L), "zero Point");
    EXPECT_THAT([&] { (void)A.SpellInteger(2, false, 1); },
                ThrowsMessage<EVeskError>(StrEq("Assertion failure (NumberConvert, line 285)")));
}

TEST_P(NumberToText, CustomTableRules) {
    TNumberToText N = Make();
    N.SetLanguage(nlCustom);
    // Duplicates: the greedy step takes the earlier entry, NameOfValue the last.
    N.SetNames({{0, "nil", ""}, {1, "a", ""}, {1, "b", ""}, {4, "four", ""}});
    N.SetOrders({});
    EXPECT_EQ(Spell(N, 1), "a");
    // The same digit 1 speaks "a" as a whole number and "b" as a fraction, because the whole part
    // goes through the greedy step and the fraction through NameOfValue.
    EXPECT_EQ(Spell(N, 0.1L), "nil Point b");
    // No entry fits the rest: it goes unspoken.
    N.SetNames({{4, "four", ""}});
    EXPECT_EQ(Spell(N, 6), "four");
    // Equal exponents: the earlier order wins; a power of one is never chosen.
    N.SetNames({{0, "Zero", ""}, {1, "one", ""}, {2, "two", ""}});
    N.SetOrders({{0, 0, "unit", "", "", ""}, {1, 0, "ten", "", "", ""}, {1, 0, "TEN", "", "", ""}});
    // 21 is two tens and a one. "ten" comes from the earlier of the two equal orders, and "unit"
    // stays silent although 10^0 would divide everything.
    EXPECT_EQ(Spell(N, 21), "two ten one");
    // A negative exponent divides by zero, a huge one overflows: every spelling fails.
    N.SetOrders({{-1, 0, "tenth", "", "", ""}});
    ExpectFails(N, 5, "Division by zero");
    EXPECT_EQ(Spell(N, 0), "Zero"); // no integer spelling, no division
    // 10^19 exceeds the largest signed 64-bit value, about 9.22 * 10^18. The failure comes even
    // for 5, which is far too small to need that order.
    N.SetOrders({{19, 0, "big", "", "", ""}});
    ExpectFails(N, 5, "Invalid floating point operation");
}

TEST_P(NumberToText, MostNegativeIntegerKeepsItsMagnitude) {
    TNumberToText N = Make();
    const char* const Words = "Minus Nine Thousand Two Hundred Twenty Three Quadrillion Three "
                              "Hundred Seventy Two Trillion Thirty Six Billion Eight Hundred "
                              "Fifty Four Million Seven Hundred Seventy Five Thousand Eight "
                              "Hundred Eight";
    // -2^63 is exact as a long double, but its magnitude 2^63 does not fit a signed 64-bit
    // integer, so negating the value before spelling it would overflow.
    N.SetNumber(-9223372036854775808.0L);
    EXPECT_EQ(N.Text(), Words);
    std::string Out;
    // Called directly because Spell leaves AppendWholeText out for magnitudes of 9e18 and above.
    N.AppendWholeText(std::numeric_limits<std::int64_t>::min(), Out);
    EXPECT_EQ(Out, Words);
}

// ---- The fast paths against the plain spelling --------------------------------

// "=" and the words, or "!" and the message.
template <typename F> std::string Outcome(F&& Spell) {
    try {
        // The mark keeps words and messages apart, so two spellings agree when both give the same
        // words or both fail with the same message. An exception of another type is not caught and
        // fails the test.
        std::string R = "=";
        R += Spell();
        return R;
    } catch (const EVeskError& E) {
        return std::string("!") + E.what();
    }
}

struct TSweepTables {
    const char* Name;
    TNumberLanguage Language;
    // Empty for the built-in languages, where the sweep does not pass the tables on.
    TNumberNames Names; // for nlCustom
    TNumberOrders Orders;
};

// Orders every fourth power of ten with plural and second forms: no group of
// three digits has an order of its own, so amounts take the general fast path.
TSweepTables MyriadTables() {
    TNumberToText English;
    TNumberNames Names = English.Names();
    // Second words like the Serbian "dve" beside "dva", so that the choice between two words for a
    // count is swept outside Serbian too.
    Names[1].AltName = "Une";
    Names[2].AltName = "Deux";
    return {"custom myriads",
            nlCustom,
            Names,
            {{2, 0, "Hundred", "", "", ""},
             {4, 1, "Myriad", "Myriad", "Myriads", "Myriades"},
             {8, 0, "Oku", "", "Okus", ""},
             {12, 1, "Cho", "Cho", "", "Chos"},
             {16, 0, "Kei", "", "", ""}}};
}

// The numbers of the sweep: every value below two thousand, each power of ten
// and its neighbours, the ends of the 64-bit range, and random ones of every
// digit count, either sign.
std::vector<std::int64_t> SweepNumbers(std::mt19937_64& Random, int RandomCount) {
    std::vector<std::int64_t> R;
    for (std::int64_t V = 0; V < 2000; ++V) R.push_back(V);
    std::int64_t P = 1;
    // P ends at 10^18, where the largest number made from it, 5 * P + 11, is still below 2^63. P +
    // P / 1000 + 1 puts lone ones with zeros between them: 10^6 gives 1001001.
    for (int Digits = 1; Digits <= 18; ++Digits) {
        P *= 10;
        for (std::int64_t V : {P - 1, P, P + 1, 2 * P, 5 * P + 11, P + P / 1000 + 1})
            R.insert(R.end(), {V, -V});
    }
    R.push_back(std::numeric_limits<std::int64_t>::max());
    // Added without its negative, which has no place in 64 bits.
    R.push_back(std::numeric_limits<std::int64_t>::min());
    for (int I = 0; I < RandomCount; ++I) {
        // The length is drawn first so that short numbers come up as often as long ones; a plain
        // 64-bit draw would nearly always have 18 digits or more. For 19 digits Limit is 10^19,
        // which still fits an unsigned 64-bit integer (up to about 1.8 * 10^19).
        const int Digits = 1 + static_cast<int>(Random() % 19);
        std::uint64_t Limit = 1;
        for (int D = 0; D < Digits; ++D) Limit *= 10;
        const auto V = static_cast<std::int64_t>(Random() % Limit);
        R.push_back(Random() % 4 == 0 ? -V : V);
    }
    return R;
}

TEST(NumberToTextSweep, FastPathsSpeakThePlainWords) {
    std::vector<TSweepTables> Tables = {{"en-US", nlEnglishUS, {}, {}},
                                        {"en-GB", nlEnglishBritish, {}, {}},
                                        {"sr", nlSerbian, {}, {}},
                                        {"sr-cp1250", nlSerbianFont, {}, {}},
                                        {"sr-Latn", nlSerbianLatin, {}, {}},
                                        {"sr-Cyrl", nlSerbianCyrillic, {}, {}},
                                        MyriadTables()};
    // The slots take at most 32 bytes a value: ", " just fits the longest
    // English value below a thousand, " and " overflows them.
    const char* const Separators[] = {" ", "", "-", ", ", " and "};
    // A fixed seed, and the standard fixes the sequence of this generator, so a failure comes back
    // at the next run. The settings draw from it one after another: a new table or separator
    // changes the random numbers of those behind it.
    std::mt19937_64 Random(20261224);
    long Checked = 0;
    int Failures = 0;
    std::string Setting;
    // Setting is captured by reference, so the message names the combination being run at the time
    // of the call.
    const auto Check = [&](const std::string& Got, const std::string& Want, const char* How,
                           long double Number) {
        ++Checked;
        // The order matters: equal results return before the count is touched. From the 21st
        // difference on nothing more is printed, but the count goes on for the final check.
        if (Got == Want || ++Failures > 20) return;
        char Shown[64];
        std::snprintf(Shown, sizeof Shown, "%.21Lg", Number);
        ADD_FAILURE() << How << " of " << Shown << ", " << Setting << ": fast " << Got << ", plain "
                      << Want;
    };
    for (const TSweepTables& T : Tables)
        for (bool IgnoreOne : {false, true})
            for (const char* Separator : Separators) {
                // A new pair for each combination, set up alike except for the way of spelling, so
                // a difference in the words can come from nothing else.
                TNumberToText Fast, Plain;
                Plain.SetPlainSpelling(true);
                for (TNumberToText* N : {&Fast, &Plain}) {
                    N->SetLanguage(T.Language);
                    if (T.Language == nlCustom) {
                        N->SetNames(T.Names);
                        N->SetOrders(T.Orders);
                    }
                    N->SetIgnoreOne(IgnoreOne);
                    N->SetSeparator(Separator);
                }
                Setting = std::string(T.Name) + (IgnoreOne ? " IgnoreOne" : "") + " separator \"" +
                          Separator + "\"";
                for (std::int64_t V : SweepNumbers(Random, 3000)) {
                    // Exact with a 64-bit mantissa. If the conversion rounded, Text would speak a
                    // neighbour of V while AppendWholeText speaks V itself.
                    const auto Number = static_cast<long double>(V);
                    Plain.SetNumber(Number);
                    Fast.SetNumber(Number);
                    const std::string Want = Outcome([&] { return Plain.Text(); });
                    Check(Outcome([&] { return Fast.Text(); }), Want, "Text", Number);
                    Check(Outcome([&] {
                              std::string Out = "amount: ";
                              Fast.AppendWholeText(V, Out);
                              // rfind from position 0 asks whether Out still begins with the
                              // start, whose eight characters are then cut off to leave the words
                              // for the comparison. A damaged start is returned with a note, so it
                              // cannot match Want.
                              return Out.rfind("amount: ", 0) == 0 ? Out.substr(8)
                                                                   : "(lost its start) " + Out;
                          }),
                          Want, "AppendWholeText", Number);
                }
                // Amounts with a fraction, as the currency reader hands them
                // over (ten-thousandths), and finer ones.
                for (int I = 0; I < 1500; ++I) {
                    // Counts below 10^16, exact as a long double. Odd rounds give amounts below
                    // 10^12 with four decimals, even rounds amounts below 10^7 with nine; every
                    // third one is negative.
                    const auto Count = static_cast<long double>(Random() % 10000000000000000ULL);
                    const long double V = I % 2 ? Count / 10000.0L : Count * 1e-9L;
                    const long double Number = I % 3 ? V : -V;
                    Fast.SetNumber(Number);
                    Plain.SetNumber(Number);
                    Check(Outcome([&] { return Fast.Text(); }),
                          Outcome([&] { return Plain.Text(); }), "Text", Number);
                    // The same count as an exact amount, and small ones (below one).
                    for (std::int64_t C : {static_cast<std::int64_t>(Count) * (I % 3 ? 1 : -1),
                                           static_cast<std::int64_t>(Random() % 20000) - 10000}) {
                        const auto Amount = [C](TNumberToText& N) {
                            std::string Out = "amount: ";
                            N.AppendCurrencyText(C, Out);
                            return Out;
                        };
                        // Both sides keep the start in their result, so a change to it by one of
                        // them is a difference too. The number in the message is the count, not
                        // the amount.
                        Check(Outcome([&] { return Amount(Fast); }),
                              Outcome([&] { return Amount(Plain); }), "AppendCurrencyText",
                              static_cast<long double>(C));
                    }
                }
            }
    // Seven tables, two settings of IgnoreOne and five separators make 70 combinations with 14,936
    // comparisons each, about a million in all.
    EXPECT_EQ(Failures, 0) << "of " << Checked << " spellings";
}

} // namespace
