// The one reader of a written amount: what each way of writing means, and
// which texts are no amount at all.

#include <gtest/gtest.h>

#include "VeskAmount.h"

namespace {

// An amount as "-1250000.56", or "!" and the reason's name.
std::string Shown(const TAmountRead& R) {
    switch (R.Why) {
    case TNotAmount::None: break;
    case TNotAmount::Empty: return "!Empty";
    case TNotAmount::NotANumber: return "!NotANumber";
    case TNotAmount::Grouping: return "!Grouping";
    case TNotAmount::Ambiguous: return "!Ambiguous";
    case TNotAmount::LeadingZero: return "!LeadingZero";
    case TNotAmount::TooManyPlaces: return "!TooManyPlaces";
    case TNotAmount::TooLarge: return "!TooLarge";
    case TNotAmount::NotIndonesian: return "!NotIndonesian";
    case TNotAmount::Cents: return "!Cents";
    }
    std::string S = R.Amount.Negative ? "-" : "";
    S += R.Amount.Whole;
    if (!R.Amount.Fraction.empty()) S += "." + R.Amount.Fraction;
    return S;
}

struct TCase {
    const char* Text;
    const char* Point; // the meaning where the system's decimal separator is "."
    const char* Comma; // and where it is ","
};

TEST(WrittenAmount, ReadsAsItsWriterMeantIt) {
    const TCase Cases[] = {
        // Separators that group thousands, in either convention, whatever the system says.
        {"1,250,000", "1250000", "1250000"},
        {"1.250.000", "1250000", "1250000"},
        {"999,999,999,999,999", "999999999999999", "999999999999999"},
        // The other character after the groups marks the decimal part.
        {"1.250.000,00", "1250000.00", "1250000.00"},
        {"1,234.56", "1234.56", "1234.56"},
        {"-1,234.5", "-1234.5", "-1234.5"},
        // A lone separator not before exactly three digits is a decimal point.
        {"12,50", "12.50", "12.50"},
        {"12.5", "12.5", "12.5"},
        {"99.99", "99.99", "99.99"},
        {"1250.5", "1250.5", "1250.5"},
        {"1250000,00", "1250000.00", "1250000.00"},
        {"0.5", "0.5", "0.5"},
        {"0,125", "0.125", "0.125"},
        {"0.125", "0.125", "0.125"},
        {"12.3400", "12.3400", "12.3400"},
        {"1.50000", "1.5000", "1.5000"}, // zeros beyond four places round nothing
        // A lone separator before three digits: thousands, but not where it is
        // the system's own decimal separator (a German 1,000 is one).
        {"1,250", "1250", "!Ambiguous"},
        {"1.250", "!Ambiguous", "1250"},
        {"-5,000", "-5000", "!Ambiguous"},
        // Irregular groups, and separators in odd places.
        {"1,2,3", "!Grouping", "!Grouping"},
        {"12,34,567", "!Grouping", "!Grouping"},
        {"1.2.3", "!Grouping", "!Grouping"},
        {"192.168.1.1", "!Grouping", "!Grouping"},
        {"12.05.2026", "!Grouping", "!Grouping"},
        {"1,250.000", "!Grouping", "!Grouping"},
        {"1.250.000,000", "!Grouping", "!Grouping"},
        {"1250.125", "!Grouping", "!Grouping"},
        {"1,250,00", "!Grouping", "!Grouping"},
        {"0.001.000", "!Grouping", "!Grouping"},
        {"1.234,567.89", "!Grouping", "!Grouping"},
        {"1,5.5", "!Grouping", "!Grouping"},
        {",", "!NotANumber", "!NotANumber"},
        {", 1,", "!NotANumber", "!NotANumber"},
        {",5", "!Grouping", "!Grouping"},
        {"5.", "!Grouping", "!Grouping"},
        {"7 ,", "!NotANumber", "!NotANumber"},
        {"1,,000", "!Grouping", "!Grouping"},
        {".,", "!NotANumber", "!NotANumber"},
        // Leading zeros: phone, account and product numbers.
        {"081234567890", "!LeadingZero", "!LeadingZero"},
        {"007", "!LeadingZero", "!LeadingZero"},
        {"00.5", "!LeadingZero", "!LeadingZero"},
        {"012,345", "!LeadingZero", "!LeadingZero"},
        {"0", "0", "0"},
        {"0,50", "0.50", "0.50"},
        {"-0", "-0", "-0"},
        // Places a conversion would round.
        {"1.23456", "!TooManyPlaces", "!TooManyPlaces"},
        {"0.00004", "!TooManyPlaces", "!TooManyPlaces"},
        // Without separators: the number reader's form, the exponent moving the point.
        {"1250000", "1250000", "1250000"},
        {"+5", "5", "5"},
        {"-5", "-5", "-5"},
        {"1e5", "100000", "100000"},
        {"1E+3", "1000", "1000"},
        {"125e-2", "1.25", "1.25"},
        {"5e-4", "0.0005", "0.0005"},
        {"5e-5", "!TooManyPlaces", "!TooManyPlaces"},
        {"0e99", "0", "0"},
        {"1e40", "!TooLarge", "!TooLarge"},
        {"1.5e3", "!NotANumber", "!NotANumber"},
        {"e5", "!NotANumber", "!NotANumber"},
        {"1e", "!NotANumber", "!NotANumber"},
        {"--5", "!NotANumber", "!NotANumber"},
        {"-", "!NotANumber", "!NotANumber"},
        {"0x10", "!NotANumber", "!NotANumber"},
        {"12:30", "!NotANumber", "!NotANumber"},
        {"1 250 000", "!NotANumber", "!NotANumber"},
        {"Satu Juta", "!NotANumber", "!NotANumber"},
        // Blanks and line ends around it are not part of it.
        {" \t1,250,000\r\n", "1250000", "1250000"},
        {"", "!Empty", "!Empty"},
        {" \r\n", "!Empty", "!Empty"},
        {"1234567890123456789012345678901", "!TooLarge", "!TooLarge"},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(Shown(ReadWrittenAmount(C.Text, TAmountRules{".", false})), C.Point) << C.Text;
        EXPECT_EQ(Shown(ReadWrittenAmount(C.Text, TAmountRules{",", false})), C.Comma) << C.Text;
    }
}

TEST(WrittenAmount, SystemSeparatorOfAnotherFormMarksTheDecimals) {
    const std::string Arabic = "\xD9\xAB";
    const TAmountRules Rules{Arabic, false};
    EXPECT_EQ(Shown(ReadWrittenAmount("12" + Arabic + "5", Rules)), "12.5");
    EXPECT_EQ(Shown(ReadWrittenAmount("1" + Arabic + "250", Rules)), "1.250");
    EXPECT_EQ(Shown(ReadWrittenAmount("1,250" + Arabic + "5", Rules)), "1250.5");
    EXPECT_EQ(Shown(ReadWrittenAmount("1,250", Rules)), "1250");
    EXPECT_EQ(Shown(ReadWrittenAmount("1" + Arabic + "2" + Arabic + "3", Rules)), "!Grouping");
    // One that numbers are written with marks nothing.
    for (const char* Odd : {"8", "-", "e", " ", "9x"})
        EXPECT_EQ(Shown(ReadWrittenAmount("1034567867890", TAmountRules{Odd, false})),
                  "1034567867890")
            << Odd;
}

TEST(WrittenAmount, IndonesianAmounts) {
    const std::string Nbsp = "\xC2\xA0";
    const std::pair<std::string, const char*> Cases[] = {
        {"Rp 1.250.000,00", "1250000.00"},
        {"Rp1.250.000", "1250000"},
        {"Rp. 1.000", "1000"},
        {"rp 15.000", "15000"}, // a lone dot groups thousands, whatever the system says
        {"Rp 25,000", "25000"},
        {"IDR 5,000", "5000"},
        {"IDR. 999.999.999.999.999,00", "999999999999999.00"},
        {"1.500.000,-", "1500000"},
        {"Rp 1.000.-", "1000"},
        {"1.250.000,00 Rp", "1250000.00"},
        {"1.000 IDR", "1000"},
        {"Rp" + Nbsp + "1.000", "1000"},
        {"Rp\t1.000", "1000"},
        {"Rp\xA0"
         "1.000",
         "1000"}, // the no-break space of the Windows code pages
        {"Rp 1.250.000,50", "1250000.50"},
        {"Rp 1,250,000.50", "1250000.50"},
        {"1250000", "1250000"},
        {"Rp 0", "0"},
        // Cents are two digits.
        {"Rp 12,5", "!Cents"},
        {"Rp 1.250.000,000", "!Grouping"},
        {"Rp 1,250", "1250"},
        // Anything else is not such an amount.
        {"Rp 0.001.000", "!Grouping"},
        {"-Rp 5.000", "!NotIndonesian"},
        {"Rp -5.000", "!NotIndonesian"},
        {"Rp 1.000 IDR", "!NotIndonesian"},
        {"1.000 Rp.", "!NotIndonesian"},
        {"1.000  Rp", "!NotIndonesian"},
        {"USD 5", "!NotIndonesian"},
        {"Rp", "!NotIndonesian"},
        {"Rp 1e5", "!NotIndonesian"},
        {"Rp 007", "!LeadingZero"},
        {"Rp 1,2,3", "!Grouping"},
    };
    for (const auto& [Text, Meant] : Cases)
        for (const char* Point : {".", ","})
            EXPECT_EQ(Shown(ReadWrittenAmount(Text, TAmountRules{Point, true})), Meant)
                << Text << " with " << Point;
}

TEST(WrittenAmount, TheFieldTextReadsBackTheSame) {
    for (const char* Point : {".", ",", "\xD9\xAB"})
        for (const char* Text : {"1.250.000,00", "1,234.56", "-0.5", "0,125", "12.5", "125e-2",
                                 "1e5", "Rp 1.250.000,50"}) {
            const TAmountRules Rules{Point, false};
            TAmountRead Read = ReadWrittenAmount(Text, Rules);
            if (!Read) Read = ReadWrittenAmount(Text, TAmountRules{Point, true});
            ASSERT_TRUE(Read) << Text;
            const std::string Field = AmountFieldText(Read.Amount, Point);
            const TAmountRead Again = ReadWrittenAmount(Field, Rules);
            ASSERT_TRUE(Again) << Field;
            EXPECT_EQ(Again.Amount.Negative, Read.Amount.Negative) << Field;
            EXPECT_EQ(Again.Amount.Whole, Read.Amount.Whole) << Field;
            EXPECT_EQ(Again.Amount.HasNoFraction() ? "" : Again.Amount.Fraction,
                      Read.Amount.HasNoFraction() ? "" : Read.Amount.Fraction)
                << Field;
        }
    EXPECT_EQ(AmountFieldText(ReadWrittenAmount("1.250.000,00", {}).Amount, "."), "1250000");
    EXPECT_EQ(AmountFieldText(ReadWrittenAmount("1,234.56", {}).Amount, ","), "1234,56");
}

TEST(WrittenAmount, EveryReasonIsSaid) {
    for (TNotAmount Why :
         {TNotAmount::Empty, TNotAmount::NotANumber, TNotAmount::Grouping, TNotAmount::Ambiguous,
          TNotAmount::LeadingZero, TNotAmount::TooManyPlaces, TNotAmount::TooLarge,
          TNotAmount::NotIndonesian, TNotAmount::Cents})
        EXPECT_FALSE(NotAmountReason(Why).empty());
    EXPECT_TRUE(NotAmountReason(TNotAmount::None).empty());
}

} // namespace
