// The number-to-text component: its tables, properties and spelling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NumberConvert.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

struct TCase {
    long double Number;
    const char* Text;
};

std::string Spell(TNumberToText& N, long double Value) {
    N.SetNumber(Value);
    return N.Text();
}

void ExpectAll(TNumberToText& N, const std::vector<TCase>& Cases) {
    for (const TCase& C : Cases)
        EXPECT_EQ(Spell(N, C.Number), C.Text) << "Number " << (double)C.Number;
}

TEST(NumberToText, ConstructedStateIsUsEnglish) {
    TNumberToText N;
    EXPECT_EQ(N.Language(), nlEnglishUS);
    EXPECT_EQ(N.Separator(), " ");
    EXPECT_FALSE(N.IgnoreOne());
    EXPECT_EQ(N.DecimalSeparator(), "Point");
    EXPECT_EQ(N.MinusName(), "Minus");
    EXPECT_EQ(N.Number(), 0);
    EXPECT_EQ(N.Names().size(), 28u);
    EXPECT_EQ(N.Orders().size(), 6u);
}

TEST(NumberToText, UsEnglishExamples) {
    TNumberToText N;
    ExpectAll(
        N, {
               {0, "Zero"},
               {7, "Seven"},
               {15, "Fifteen"},
               {21, "Twenty One"},
               {99, "Ninety Nine"},
               {100, "One Hundred"},
               {115, "One Hundred Fifteen"},
               {999, "Nine Hundred Ninety Nine"},
               {1000, "One Thousand"},
               {12345, "Twelve Thousand Three Hundred Forty Five"},
               {1234567, "One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven"},
               {1000000000, "One Billion"},
               {-42, "Minus Forty Two"},
               {3.25L, "Three Point Two Five"},
               {0.05L, "Zero Point Zero Five"},
               {0.1L, "Zero Point One"},
               {0.01L, "Zero Point Zero One"},
               {-0.5L, "Zero Point Five"},
               {1e15L, "One Quadrillion"},
               {1e18L, "One Thousand Quadrillion"},
           });
}

TEST(NumberToText, FractionDigitsAreThoseOfExtendedPrecision) {
    TNumberToText N;
    // 987,654.001 as the currency reader hands it over: a count of ten-thousandths.
    N.SetNumber(9876540010.0L / 10000.0L);
    EXPECT_EQ(N.Text(), "Nine Hundred Eighty Seven Thousand Six Hundred Fifty Four Point Zero Zero "
                        "Zero Nine Nine Nine Nine Nine Nine Nine Nine Nine Nine Seven Six");
    // Within 5e-13 below one the fraction rounds up to 10^12 and speaks "One".
    N.SetNumber(0.9999999999999L);
    EXPECT_EQ(N.Text(), "Zero Point One");
}

TEST(NumberToText, BritishDiffersInThreeOrders) {
    TNumberToText Us, Gb;
    Gb.SetLanguage(nlEnglishBritish);
    EXPECT_EQ(Gb.Names().size(), 28u);
    ASSERT_EQ(Gb.Orders().size(), 6u);
    int Different = 0;
    for (std::size_t I = 0; I < 6; ++I) {
        EXPECT_EQ(Us.Orders()[I].Exponent, Gb.Orders()[I].Exponent);
        EXPECT_EQ(Us.Orders()[I].AltForm, Gb.Orders()[I].AltForm);
        if (Us.Orders()[I].FormExact != Gb.Orders()[I].FormExact) ++Different;
    }
    EXPECT_EQ(Different, 3);
    ExpectAll(Gb, {{1e9L, "One Milliard"},
                   {1e12L, "One Billion"},
                   {2e15L, "Two Billiard"},
                   {1000001, "One Million One"}});
}

TEST(NumberToText, IgnoreOne) {
    TNumberToText N;
    N.SetIgnoreOne(true);
    ExpectAll(N, {{1000, "Thousand"},
                  {1001, "Thousand One"},
                  {100000, "Hundred Thousand"},
                  {1e9L, "Billion"},
                  {2000, "Two Thousand"},
                  {1, "One"},
                  {101, "Hundred One"}});
}

TEST(NumberToText, Serbian) {
    TNumberToText N;
    N.SetLanguage(nlSerbian);
    EXPECT_EQ(N.Names().size(), 37u);
    EXPECT_EQ(N.DecimalSeparator(), "zarez");
    EXPECT_EQ(N.MinusName(), "minus");
    ExpectAll(N, {{1000, "jedna hiljada"},
                  {2000, "dve hiljade"},
                  {5000, "pet hiljada"},
                  {11000, "jedanaest hiljada"},
                  {15, "petnaest"},
                  {21000, "dvadeset jedna hiljada"},
                  {200000, "dvesta hiljada"},
                  {1000000, "jedan milion"},
                  {2000000, "dva miliona"},
                  {1e9L, "jedna milijarda"},
                  {5e9L, "pet milijardi"},
                  {1e18L, "jedan trilion"},
                  {-3.5L, "minus tri zarez pet"},
                  {0, "nula"}});
    N.SetIgnoreOne(true);
    EXPECT_EQ(Spell(N, 1000), "hiljadu");
}

TEST(NumberToText, SerbianFontHasWindows1250Letters) {
    TNumberToText Plain, Font;
    Plain.SetLanguage(nlSerbian);
    Font.SetLanguage(nlSerbianFont);
    ASSERT_EQ(Font.Names().size(), 37u);
    int Different = 0;
    for (std::size_t I = 0; I < 37; ++I) {
        const std::string& P = Plain.Names()[I].Name;
        const std::string& F = Font.Names()[I].Name;
        if (P == F) continue;
        ++Different;
        EXPECT_EQ(P.substr(1), F.substr(1)) << P;
        EXPECT_TRUE((P[0] == 'c' && F[0] == '\xE8') || (P[0] == 's' && F[0] == '\x9A')) << P;
    }
    EXPECT_EQ(Different, 8);
    EXPECT_EQ(Spell(Font, 4), "\xE8"
                              "etiri");
    EXPECT_EQ(Spell(Font, 7), "sedam");
    EXPECT_EQ(Spell(Font, 616), "\x9A"
                                "esto "
                                "\x9A"
                                "esnaest");
}

TEST(NumberToText, CustomKeepsTablesAndWords) {
    TNumberToText N;
    N.SetLanguage(nlSerbian);
    N.SetLanguage(nlCustom);
    EXPECT_EQ(N.Language(), nlCustom);
    EXPECT_EQ(N.DecimalSeparator(), "zarez");
    EXPECT_EQ(N.MinusName(), "minus");
    EXPECT_EQ(N.Names().size(), 37u);
    EXPECT_EQ(Spell(N, 2000), "dve hiljade");
}

TEST(NumberToText, LanguageResetsSeparatorWordsAndTables) {
    TNumberToText N;
    N.SetDecimalSeparator("point");
    N.SetMinusName("negative");
    N.SetNames({{1, "Uno", ""}});
    N.SetLanguage(nlEnglishUS);
    EXPECT_EQ(N.DecimalSeparator(), "Point");
    EXPECT_EQ(N.MinusName(), "Minus");
    EXPECT_EQ(N.Names().size(), 28u);
}

TEST(NumberToText, WritingTextThrowsAndChangesNothing) {
    TNumberToText N;
    N.SetNumber(12);
    EXPECT_THAT([&] { N.SetText("Twelve"); },
                ThrowsMessage<EVeskError>(StrEq("TNumberToText.SetText() Unsupported feature.")));
    EXPECT_EQ(N.Number(), 12);
    EXPECT_EQ(N.Text(), "Twelve");
}

TEST(NumberToText, SeparatorJoinsAndNeverDoubles) {
    TNumberToText N;
    N.SetSeparator("");
    EXPECT_EQ(Spell(N, 21.5L), "TwentyOnePointFive");
    N.SetSeparator("-");
    N.SetMinusName("");
    N.SetDecimalSeparator("");
    EXPECT_EQ(Spell(N, -21.5L), "Twenty-One-Five");
    EXPECT_EQ(N.JoinWords("", "b"), "b");
    EXPECT_EQ(N.JoinWords("a", ""), "a");
    EXPECT_EQ(N.JoinWords("a", "b"), "a-b");
}

TEST(NumberToText, Routines) {
    TNumberToText N;
    EXPECT_EQ(TNumberToText::StripTrailingZeros(1200), 12);
    EXPECT_EQ(TNumberToText::StripTrailingZeros(0), 0);
    EXPECT_EQ(TNumberToText::StripTrailingZeros(-50), -5);
    EXPECT_EQ(N.ZeroName(), "Zero");
    EXPECT_EQ(N.NameOfValue(90), "Ninety");
    EXPECT_EQ(N.NameOfValue(91), "");
    EXPECT_EQ(N.SpellInteger(0, false, 0), "");
    EXPECT_EQ(N.SpellNumber(-7, 2, 5), "Minus Seven Point Zero Zero Five");
    EXPECT_EQ(N.SpellNumber(0, 0, 0), "Zero");
}

TEST(NumberToText, FailureMessages) {
    TNumberToText N;
    EXPECT_THAT(
        [&] { N.SpellNumber(1, 0, -1); },
        ThrowsMessage<EVeskError>(StrEq("NumberToText() Fraction can't be less then zero.")));

    for (long double Bad : {9.3e18L, -9.3e18L, std::numeric_limits<long double>::infinity(),
                            std::numeric_limits<long double>::quiet_NaN()}) {
        N.SetNumber(Bad);
        EXPECT_THAT([&] { (void)N.Text(); },
                    ThrowsMessage<EVeskError>(StrEq("Invalid floating point operation")));
    }

    // An order whose selected form, FormOne and FormExact are all empty.
    TNumberToText O;
    O.SetOrders({{3, 0, "", "", "thousands-few", ""}});
    O.SetNumber(5000);
    EXPECT_THAT([&] { (void)O.Text(); },
                ThrowsMessage<EVeskError>(StrEq("NumberToText() Name of the order 3 is not set.")));
    O.SetNumber(2000);
    EXPECT_EQ(O.Text(), "Two thousands-few");

    // A greedy step that meets an empty word.
    TNumberToText A;
    A.SetNames({{0, "zero", ""}, {5, "", ""}, {1, "one", ""}});
    A.SetNumber(6);
    EXPECT_THAT([&] { (void)A.Text(); },
                ThrowsMessage<EVeskError>(StrEq("Assertion failure (NumberConvert, line 285)")));
    A.SetNumber(1);
    EXPECT_EQ(A.Text(), "one");
    EXPECT_THAT([&] { (void)A.SpellInteger(2, false, 1); },
                ThrowsMessage<EVeskError>(StrEq("Assertion failure (NumberConvert, line 285)")));
}

TEST(NumberToText, CustomTableRules) {
    TNumberToText N;
    N.SetLanguage(nlCustom);
    // Duplicates: the greedy step takes the earlier entry, NameOfValue the last.
    N.SetNames({{0, "nil", ""}, {1, "a", ""}, {1, "b", ""}, {4, "four", ""}});
    N.SetOrders({});
    EXPECT_EQ(Spell(N, 1), "a");
    EXPECT_EQ(Spell(N, 0.1L), "nil Point b");
    // No entry fits the rest: it goes unspoken.
    N.SetNames({{4, "four", ""}});
    EXPECT_EQ(Spell(N, 6), "four");
    // Equal exponents: the earlier order wins; a power of one is never chosen.
    N.SetNames({{0, "Zero", ""}, {1, "one", ""}, {2, "two", ""}});
    N.SetOrders({{0, 0, "unit", "", "", ""}, {1, 0, "ten", "", "", ""}, {1, 0, "TEN", "", "", ""}});
    EXPECT_EQ(Spell(N, 21), "two ten one");
    // A negative exponent divides by zero, a huge one overflows: every spelling fails.
    N.SetOrders({{-1, 0, "tenth", "", "", ""}});
    N.SetNumber(5);
    EXPECT_THAT([&] { (void)N.Text(); }, ThrowsMessage<EVeskError>(StrEq("Division by zero")));
    N.SetNumber(0);
    EXPECT_EQ(N.Text(), "Zero"); // no integer spelling, no division
    N.SetOrders({{19, 0, "big", "", "", ""}});
    N.SetNumber(5);
    EXPECT_THAT([&] { (void)N.Text(); },
                ThrowsMessage<EVeskError>(StrEq("Invalid floating point operation")));
}

TEST(NumberToText, MostNegativeIntegerKeepsItsMagnitude) {
    TNumberToText N;
    N.SetNumber(-9223372036854775808.0L);
    EXPECT_EQ(N.Text(), "Minus Nine Thousand Two Hundred Twenty Three Quadrillion Three Hundred "
                        "Seventy Two Trillion Thirty Six Billion Eight Hundred Fifty Four Million "
                        "Seven Hundred Seventy Five Thousand Eight Hundred Eight");
}

} // namespace
