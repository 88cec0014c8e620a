// The Indonesian speller, the currency reader and the window's conversion step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VeskCore.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

struct TTextCase {
    const char* Input;
    const char* Expected;
};

TEST(Helpers, DelCharAndDelTrailSpace) {
    EXPECT_EQ(DelChar("1,250,,000,", ','), "1250000");
    EXPECT_EQ(DelChar("", ','), "");
    EXPECT_EQ(DelTrailSpace("Satu  "), "Satu");
    EXPECT_EQ(DelTrailSpace("  "), "");
    EXPECT_EQ(DelTrailSpace("a \t"), "a \t"); // only code 32
}

TEST(SpellIndonesian, Examples) {
    const TTextCase Cases[] = {
        {"", ""},
        {",,,", ""},
        {"0", ""},
        {"000", ""},
        {"1", "Satu"},
        {"10", "Sepuluh"},
        {"11", "Sebelas"},
        {"12", "Dua Belas"},
        {"19", "Sembilan Belas"},
        {"20", "Dua Puluh"},
        {"21", "Dua Puluh Satu"},
        {"99", "Sembilan Puluh Sembilan"},
        {"100", "Seratus"},
        {"101", "Seratus Satu"},
        {"110", "Seratus Sepuluh"},
        {"111", "Seratus Sebelas"},
        {"200", "Dua Ratus"},
        {"1,000", "Seribu"},
        {"1,001", "Seribu Satu"},
        {"1,100", "Seribu Seratus"},
        {"2,000", "Dua Ribu"},
        {"10,000", "Sepuluh Ribu"},
        {"11,000", "Sebelas Ribu"},
        {"21,000", "Dua Puluh Satu Ribu"},
        {"101,000", "Seratus Satu Ribu"},
        {"1,000,000", "Satu Juta"},
        {"1,001,000", "Satu Juta Satu Ribu"},
        {"1,000,001", "Satu Juta Satu"},
        {"1,100,000,000", "Satu Milyar Seratus Juta"},
        {"1,000,000,000,000", "Satu Trilyun"},
        {"1,250,000", "Satu Juta Dua Ratus Lima Puluh Ribu"},
        {"999,999,999,999,999",
         "Sembilan Ratus Sembilan Puluh Sembilan Trilyun Sembilan Ratus Sembilan Puluh Sembilan "
         "Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh "
         "Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan"},
        {"001,000", "Satu Ribu"},
        {"0,001", "Satu"},
        {"1000", "Seribu"},
        {"1,,0,0,0", "Seribu"},
        {"115,000", "Seratus Lima Belas Ribu"},
        {"12a", ""},
        {"-5", ""},
        {"1.5", ""},
        {" 5", ""},
        {"5 ", ""},
        {"1234567890123456", ""},
        {"100,000,000,000,000", "Seratus Trilyun"},
        {"000000000000001", "Satu"},
        {"0000000000000001", ""},
    };
    for (const TTextCase& C : Cases) EXPECT_EQ(SpellIndonesian(C.Input), C.Expected) << C.Input;
}

TEST(SpellIndonesian, NeverFailsOnAnyBytes) {
    std::string Bytes;
    for (int I = 0; I < 256; ++I) Bytes += static_cast<char>(I);
    EXPECT_EQ(SpellIndonesian(Bytes), "");
    EXPECT_EQ(SpellIndonesian(std::string("1\0"
                                          "2",
                                          3)),
              "");
    EXPECT_EQ(SpellIndonesian(std::string(100000, ',') + "7"), "Tujuh");
}

TEST(TextToCurrency, ReadsAndRoundsHalfToEven) {
    struct TCase {
        const char* Text;
        std::int64_t Count;
    };
    const TCase Cases[] = {
        {"0", 0},
        {"12.5", 125000},
        {" +12.5 ", 125000},
        {"-5", -50000},
        {".5", 5000},
        {"5.", 50000},
        {"1e5", 1000000000},
        {"1E+2", 1000000},
        {"25e-1", 25000},
        {"1.23456", 12346},
        {"0.00005", 0},     // tie, to even (0)
        {"0.00015", 2},     // tie, to even (2)
        {"0.00025", 2},     // tie, to even (2)
        {"0.000250001", 3}, // above the tie
        {"-0.00015", -2},
        {"0.00004999", 0},
        {"1e-99999999999", 0},
        {"0e99999999999", 0},
        {"922337203685477.5807", 9223372036854775807LL},
        {"-922337203685477.5807", -9223372036854775807LL},
        {"922337203685477.58074", 9223372036854775807LL},
        {"000000000000000000000000001", 10000},
    };
    for (const TCase& C : Cases) EXPECT_EQ(TextToCurrency(C.Text, "."), C.Count) << C.Text;
    EXPECT_EQ(TextToCurrency("12,5", ","), 125000);
    EXPECT_EQ(TextToCurrency("12\xD9\xAB"
                             "5",
                             "\xD9\xAB"),
              125000);
}

TEST(TextToCurrency, RejectsWithTheText) {
    const char* Bad[] = {"",
                         " ",
                         ".",
                         "e5",
                         "1e",
                         "1e+",
                         "+",
                         "-",
                         "1.2.3",
                         "1 2",
                         "\t1",
                         "1\t",
                         "0x10",
                         "inf",
                         "nan",
                         "1,5",
                         "--1",
                         "1e5.5",
                         "$10",
                         "１",
                         "1e 5",
                         "1-",
                         "922337203685477.58075",
                         "922337203685478",
                         "-922337203685477.58075",
                         "1e15",
                         "99999999999999999999"};
    for (const char* Text : Bad)
        EXPECT_THAT([&] { (void)TextToCurrency(Text, "."); },
                    ThrowsMessage<EVeskError>(
                        StrEq(std::string("'") + Text + "' is not a valid floating point value")))
            << Text;
}

TEST(ConvertInput, AsTheWindowDoes) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    EXPECT_EQ(Speller.DecimalSeparator(), "Point");
    EXPECT_EQ(Speller.MinusName(), "minus");

    struct TCase {
        const char* Input;
        std::int32_t Language;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"0", LangIndonesian, ""},
        {"0", LangEnglish, "Zero"},
        {"1,250,000", LangIndonesian, "Satu Juta Dua Ratus Lima Puluh Ribu"},
        {"1,250,000", LangEnglish, "One Million Two Hundred Fifty Thousand"},
        {"12.5", LangIndonesian, ""},
        {"12.5", LangEnglish, "Twelve Point Five"},
        {"-5", LangIndonesian, ""},
        {"-5", LangEnglish, "minus Five"},
        {"", LangEnglish, ""},
        {"1e5", LangEnglish, "One Hundred Thousand"},
        // The amount's own fraction digits, never those of a binary value.
        {"987654.001", LangEnglish,
         "Nine Hundred Eighty Seven Thousand Six Hundred Fifty Four Point Zero Zero One"},
        {"99,999,999.99", LangEnglish,
         "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine Point "
         "Nine Nine"},
        {"123456789012.01", LangEnglish,
         "One Hundred Twenty Three Billion Four Hundred Fifty Six Million Seven Hundred Eighty "
         "Nine Thousand Twelve Point Zero One"},
        {"922,337,203,685,477.5807", LangEnglish,
         "Nine Hundred Twenty Two Trillion Three Hundred Thirty Seven Billion Two Hundred Three "
         "Million Six Hundred Eighty Five Thousand Four Hundred Seventy Seven Point Five Eight "
         "Zero Seven"},
        {"1.23456", LangEnglish, "One Point Two Three Four Six"},
        {"12.50", LangEnglish, "Twelve Point Five"},
        // The minus of an amount below one; an amount that rounds to zero has none.
        {"-0.5", LangEnglish, "minus Zero Point Five"},
        {"-0.0001", LangEnglish, "minus Zero Point Zero Zero Zero One"},
        {"-0.00004", LangEnglish, "Zero"},
        {"-1.05", LangEnglish, "minus One Point Zero Five"},
        {"922,337,203,685,477", LangEnglish,
         "Nine Hundred Twenty Two Trillion Three Hundred Thirty Seven Billion Two Hundred Three "
         "Million Six Hundred Eighty Five Thousand Four Hundred Seventy Seven"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ConvertInput(C.Input, C.Language, Speller, "."), C.Expected) << C.Input;
    EXPECT_EQ(ConvertInput("12,5", LangEnglish, Speller, ","), "One Hundred Twenty Five");
}

TEST(ConvertInput, EnglishErrorsCarryTheTextWithoutCommas) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    Speller.SetNumber(7);
    for (const auto& Case : std::vector<std::pair<std::string, std::string>>{
             {",,", ""}, {"922,337,203,685,478", "922337203685478"}, {"12a", "12a"}})
        EXPECT_THAT([&] { (void)ConvertInput(Case.first, LangEnglish, Speller, "."); },
                    ThrowsMessage<EVeskError>(
                        StrEq("'" + Case.second + "' is not a valid floating point value")))
            << Case.first;
    EXPECT_EQ(Speller.Number(), 7); // a rejected text leaves the speller as it was
}

} // namespace
