// The Indonesian speller, the currency reader and the window's conversion step.

#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VeskAmount.h"
#include "VeskCore.h"
#include "VeskQuickLane.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// Rows hold plain C strings, so an input with a zero byte inside cannot be listed here; such
// inputs are built as std::string with an explicit length.
struct TTextCase {
    const char* Input;
    const char* Expected;
};

// DelChar drops the character wherever it stands, doubled and at the end too, so "1,250,,000,"
// loses four commas. DelTrailSpace stops at the first byte from the end that is not code 32: in "a
// \t" the tab is last, so the blank before it stays.
TEST(Helpers, DelCharAndDelTrailSpace) {
    EXPECT_EQ(DelChar("1,250,,000,", ','), "1250000");
    EXPECT_EQ(DelChar("", ','), "");
    EXPECT_EQ(DelTrailSpace("Satu  "), "Satu");
    EXPECT_EQ(DelTrailSpace("  "), "");
    EXPECT_EQ(DelTrailSpace("a \t"), "a \t"); // only code 32
}

TEST(SpellIndonesian, Examples) {
    // Commas are dropped wherever they stand, and then at most 15 digits are allowed, leading
    // zeros counted: fourteen zeros and a 1 give "Satu", one more zero gives nothing. "Seribu"
    // needs a thousands group written as a lone leading 1: "1,000" has it, while "001,000" gives
    // "Satu Ribu" and "1,001,000" ends in "Satu Ribu". A blank, sign, point or letter gives an
    // empty result, not an error.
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
    // The length 3 is passed because the constructor would otherwise stop at the zero byte and see
    // only "1". The literal is in two pieces because "\02" in one piece would be a single octal
    // escape.
    EXPECT_EQ(SpellIndonesian(std::string("1\0"
                                          "2",
                                          3)),
              "");
    // The limit on length must count digits after the commas are gone: 100001 bytes come in here
    // and one digit is left.
    EXPECT_EQ(SpellIndonesian(std::string(100000, ',') + "7"), "Tujuh");
}

TEST(TextToCurrency, ReadsAndRoundsHalfToEven) {
    struct TCase {
        const char* Text;
        // The amount in ten-thousandths, so 12.5 is 125000. A fifth decimal place is what gets
        // rounded: 1.23456 is 12345.6 units and becomes 12346.
        std::int64_t Count;
    };
    // The exponent is applied before rounding, so "25e-1" is 2.5 and gives 25000, and an exponent
    // far beyond any integer type must still give 0 when the digits are zero or the power is
    // hugely negative. The largest count is that of a signed 64-bit integer:
    // "922337203685477.58074" still rounds down to it.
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
    // The separator is a string and may be several bytes long. The literal is split before the "5"
    // because a hex escape takes in as many hex digits as follow it.
    EXPECT_EQ(TextToCurrency("12\xD9\xAB"
                             "5",
                             "\xD9\xAB"),
              125000);
}

TEST(TextToCurrency, RejectsWithTheText) {
    // The reader itself knows no thousands separators, so "1,5" fails when the separator is a
    // point; blanks around a number pass but tabs do not. At the upper limit
    // "922337203685477.58075" is a tie whose even neighbour ends in 5808, one more than the type
    // holds, so it is refused rather than cut. "1e15" would need a count of 10 to the 19th, also
    // too large.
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
    // The words "Point" and "minus" in the expected texts below come from ApplyStoredSpeller,
    // which is why both are checked first: a change there would otherwise show up as many
    // unrelated failures.
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    EXPECT_EQ(Speller.DecimalSeparator(), "Point");
    EXPECT_EQ(Speller.MinusName(), "minus");

    struct TCase {
        const char* Input;
        TLanguageId Language;
        const char* Expected;
    };
    // The last argument of the call is the system's decimal separator, a point here, yet a comma
    // can still mark the fraction when it cannot be grouping: "12,50" has two digits after it and
    // "0,125" a lone zero before it. With both marks present, as in "1.250.000,00", the later one
    // is the fraction's. Indonesian gives an empty text for cents, minus signs and malformed
    // grouping, but accepts "12.0" because its fraction is zero.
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
        {"987654.0015", LangEnglish,
         "Nine Hundred Eighty Seven Thousand Six Hundred Fifty Four Point Zero Zero One Five"},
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
        {"12.50", LangEnglish, "Twelve Point Five"},
        // The minus of an amount below one; an amount that rounds to zero has none.
        {"-0.5", LangEnglish, "minus Zero Point Five"},
        {"-0.0001", LangEnglish, "minus Zero Point Zero Zero Zero One"},
        {"-1.05", LangEnglish, "minus One Point Zero Five"},
        {"1.250.000,00", LangIndonesian, "Satu Juta Dua Ratus Lima Puluh Ribu"},
        {"1.250.000,00", LangEnglish, "One Million Two Hundred Fifty Thousand"},
        {"1,234.56", LangEnglish, "One Thousand Two Hundred Thirty Four Point Five Six"},
        {"1,234.56", LangIndonesian, ""},
        {"12,50", LangEnglish, "Twelve Point Five"},
        {"0,125", LangEnglish, "Zero Point One Two Five"},
        {"12.0", LangIndonesian, "Dua Belas"},
        {"1,2,3", LangIndonesian, ""},
        {"081234567890", LangIndonesian, ""},
        {"922,337,203,685,477", LangEnglish,
         "Nine Hundred Twenty Two Trillion Three Hundred Thirty Seven Billion Two Hundred Three "
         "Million Six Hundred Eighty Five Thousand Four Hundred Seventy Seven"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ConvertInput(C.Input, C.Language, Speller, "."), C.Expected) << C.Input;
}

// Where the system's decimal separator is a comma, a lone comma is the
// fraction's ("12,5" is twelve and a half), and before three digits it could
// be either, so the text is refused; groups of thousands keep their meaning.
TEST(ConvertInput, DecimalCommaIsTheFractions) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    // With a comma as the system's separator, "1.250" is one thousand two hundred fifty, since the
    // point can then only group. Two commas, as in "1,250,000", cannot both start a fraction, so
    // they group as well.
    for (const auto& [Input, Words] : std::vector<std::pair<std::string, std::string>>{
             {"12,5", "Twelve Point Five"},
             {"-0,25", "minus Zero Point Two Five"},
             {"1250000", "One Million Two Hundred Fifty Thousand"},
             {"99999999,99",
              "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine "
              "Point Nine Nine"},
             {"1,250,000", "One Million Two Hundred Fifty Thousand"},
             {"1.250", "One Thousand Two Hundred Fifty"},
             {"1.250.000,50", "One Million Two Hundred Fifty Thousand Point Five"}})
        EXPECT_EQ(ConvertInput(Input, LangEnglish, Speller, ","), Words) << Input;
    // "1,250" could be 1250 or one and a quarter. The same text is accepted below once the
    // system's separator is a point, so the refusal depends on that argument and not on the text
    // alone.
    EXPECT_THAT(
        [&] { (void)ConvertInput("1,250", LangEnglish, Speller, ","); },
        ThrowsMessage<EVeskError>(StrEq(std::string(NotAmountReason(TNotAmount::Ambiguous)))));
    EXPECT_EQ(ConvertInput("1,250", LangEnglish, Speller, "."), "One Thousand Two Hundred Fifty");
}

// Texts that are no amount get the reason, in English as the conversion's
// error, in Indonesian as the reason for no words; nothing is spelled.
TEST(ConvertInput, NoAmountNoWords) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    // The conversion is stricter than TextToCurrency: that reader rounds "1.23456" to four places,
    // while here the fifth place is a reason to refuse, so no words are ever given for an amount
    // other than the one written.
    const std::pair<const char*, TNotAmount> Cases[] = {
        {"1,2,3", TNotAmount::Grouping},           {"192.168.1.1", TNotAmount::Grouping},
        {"1,250.000", TNotAmount::Grouping},       {",5,", TNotAmount::Grouping},
        {"081234567890", TNotAmount::LeadingZero}, {"007", TNotAmount::LeadingZero},
        {"1.23456", TNotAmount::TooManyPlaces},    {"-0.00004", TNotAmount::TooManyPlaces},
    };
    for (const auto& [Input, Why] : Cases) {
        // Taken before the inner loop, where a string also named Why hides the row's enumerator.
        const std::string Reason(NotAmountReason(Why));
        EXPECT_THAT([&] { (void)ConvertInput(Input, LangEnglish, Speller, "."); },
                    ThrowsMessage<EVeskError>(StrEq(Reason)))
            << Input;
        for (const TSpeller* Each : {&IndonesianSpeller, &TableSpeller, &BritishSpeller}) {
            // The words start out non-empty to prove that a refused append leaves the caller's
            // text untouched. The three spellers must give the same reason, because the text
            // itself is at fault and not the language.
            std::string Words = "kept", Why;
            EXPECT_FALSE(SpellInputAppend(Input, *Each, Speller, ".", Words, Why)) << Input;
            EXPECT_EQ(Why, Reason) << Input;
            EXPECT_EQ(Words, "kept");
        }
        // Through ConvertInput the Indonesian side neither throws nor tells the reason; a caller
        // that wants it has to use SpellInputAppend.
        EXPECT_EQ(ConvertInput(Input, LangIndonesian, Speller, "."), "") << Input;
    }
    // Indonesian's own reasons: a negative amount, cents, more than 15 digits.
    std::string Words, Why;
    for (const char* Input : {"-5", "12.5", "1,234.56", "1234567890123456"}) {
        EXPECT_FALSE(SpellInputAppend(Input, IndonesianSpeller, Speller, ".", Words, Why)) << Input;
        EXPECT_NE(Why, "") << Input;
        EXPECT_EQ(Words, "") << Input;
    }
    // Zero has no words and needs no reason.
    for (const char* Zero : {"0", "0,00"}) {
        // Why still holds the reason from the last refusal above, so the check after this call
        // also shows that success clears it. The true result is what tells zero, which has no
        // words, from a refusal, which has none either.
        EXPECT_TRUE(SpellInputAppend(Zero, IndonesianSpeller, Speller, ".", Words, Why)) << Zero;
        EXPECT_EQ(Why, "");
    }
    EXPECT_EQ(Words, "");
}

// British English as written today: the short scale, "and" after the
// hundreds and before a last group below one hundred, the component's
// minus and decimal words and its IgnoreOne; the same range and refusals as
// US English.
TEST(BritishSpeller, AndWhereBritainWritesIt) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    // The leading bracket shows that words are appended to what is there, with no blank put in
    // between. Refusals come back in the same string form, so one table can hold both kinds of
    // outcome. Speller is captured by reference, so the later SetIgnoreOne call takes effect here
    // too.
    const auto Spell = [&](const char* Input) {
        std::string Words = "[", Why;
        if (!SpellInputAppend(Input, BritishSpeller, Speller, ".", Words, Why))
            return "(no words) " + Why;
        return Words;
    };
    // The last group decides the joining "and": in 2,000,020 it is 20, below one hundred, giving
    // "Two Million and Twenty", while in 1,000,100 it is 100 and gets none. Within a group "and"
    // follows the hundreds, so 999,999 has it twice. A zero amount loses its minus, and zeros at
    // the end of a fraction are not spoken.
    const std::pair<const char*, const char*> Cases[] = {
        {"0", "[Zero"},
        {"7", "[Seven"},
        {"19", "[Nineteen"},
        {"21", "[Twenty One"},
        {"100", "[One Hundred"},
        {"105", "[One Hundred and Five"},
        {"120", "[One Hundred and Twenty"},
        {"1,005", "[One Thousand and Five"},
        {"1,100", "[One Thousand One Hundred"},
        {"1,101", "[One Thousand One Hundred and One"},
        {"2,000,020", "[Two Million and Twenty"},
        {"1,000,001", "[One Million and One"},
        {"1,000,100", "[One Million One Hundred"},
        {"100,005", "[One Hundred Thousand and Five"},
        {"999,999", "[Nine Hundred and Ninety Nine Thousand Nine Hundred and Ninety Nine"},
        {"1,000,000,000", "[One Billion"},
        {"1,000,000,000,000", "[One Trillion"},
        {"1,000,000,000,099.5", "[One Trillion and Ninety Nine Point Five"},
        {"-0.05", "[minus Zero Point Zero Five"},
        {"-0.0000", "[Zero"},
        {"12.3400", "[Twelve Point Three Four"},
        {"922,337,203,685,477.5807",
         "[Nine Hundred and Twenty Two Trillion Three Hundred and Thirty Seven Billion Two "
         "Hundred and Three Million Six Hundred and Eighty Five Thousand Four Hundred and Seventy "
         "Seven Point Five Eight Zero Seven"},
        {"922,337,203,685,478", "(no words) '922337203685478' is not a valid floating point value"},
    };
    for (const auto& [Input, Want] : Cases) EXPECT_EQ(Spell(Input), Want) << Input;
    EXPECT_EQ(Spell("1,2,3"), "(no words) " + std::string(NotAmountReason(TNotAmount::Grouping)));
    // IgnoreOne leaves out the leading multiplier of one, as the component does.
    Speller.SetIgnoreOne(true);
    // Only a "One" that opens the text and multiplies something is dropped. In 101,000 the hundred
    // loses its "One" but the "One" before "Thousand" stays, and a bare 1 is still spelled because
    // it multiplies nothing.
    for (const auto& [Input, Want] :
         std::vector<std::pair<const char*, const char*>>{{"1", "[One"},
                                                          {"100", "[Hundred"},
                                                          {"1,005", "[Thousand and Five"},
                                                          {"101,000", "[Hundred and One Thousand"},
                                                          {"1,001,000", "[Million One Thousand"},
                                                          {"2,001", "[Two Thousand and One"}})
        EXPECT_EQ(Spell(Input), Want) << Input;
}

TEST(ConvertInput, EnglishErrorsCarryTheTextWithoutCommas) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    // A marker value: if a failing conversion stored its number before checking the text, the
    // final check would no longer find 7.
    Speller.SetNumber(7);
    for (const auto& Case : std::vector<std::pair<std::string, std::string>>{
             {",,", ""}, {"922,337,203,685,478", "922337203685478"}, {"12a", "12a"}})
        EXPECT_THAT([&] { (void)ConvertInput(Case.first, LangEnglish, Speller, "."); },
                    ThrowsMessage<EVeskError>(
                        StrEq("'" + Case.second + "' is not a valid floating point value")))
            << Case.first;
    EXPECT_EQ(Speller.Number(), 7); // a rejected text leaves the speller as it was
}

// A system decimal separator that no number is written with (a control
// byte, a blank) marks nothing, in the quick way as in the reader.
TEST(ConvertInputTo, ASeparatorOfAControlByteMarksNothing) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    for (const std::string& Odd : {std::string(1, '\0'), std::string("\t"), std::string(" ")}) {
        // If the odd byte were taken for a decimal separator, this would read as 0.022 and be
        // spelled. The quick way must return null and the general way must throw, so the two
        // cannot disagree about such a text.
        const std::string Input = "0" + Odd + "022";
        char Out[ConvertRoom];
        EXPECT_EQ(ConvertInputTo(TPaddedCopy(Input).Padded(), TableSpeller, Speller, Odd, Out),
                  nullptr);
        EXPECT_THROW((void)ConvertInput(Input, LangEnglish, Speller, Odd), EVeskError);
    }
}

// A padded buffer hands out the texts that lie in its bytes, the last byte
// and an empty text at its end included; a text that reaches past them, or
// starts elsewhere, would be read into memory after the padding: the
// program ends instead.
TEST(PaddedBuffer, TextsOnlyInsideIt) {
    static TPaddedBuffer<8> Buffer;
    // The eight characters fill the buffer exactly, with no terminating zero, so the results
    // depend on the given lengths alone.
    std::memcpy(Buffer.Data(), "12345678", 8);
    EXPECT_EQ(Buffer.Text(Buffer.Data(), 8).Text, "12345678");
    EXPECT_EQ(Buffer.Text(Buffer.Data() + 7, 1).Text, "8");
    EXPECT_EQ(Buffer.Text(Buffer.Data() + 8, 0).Text, "");
    // Start and length are judged together: offset 1 plus 8 bytes ends one past the buffer. The
    // next line shows that a length of zero does not excuse a start beyond the end. The empty
    // pattern accepts any output of the dying process.
    EXPECT_DEATH((void)Buffer.Text(Buffer.Data() + 1, 8), "");
    EXPECT_DEATH((void)Buffer.Text(Buffer.Data() + 9, 0), "");
    static char Elsewhere[64];
    EXPECT_DEATH((void)Buffer.Text(Elsewhere, 1), "");
}

// The quick way vesker-spell takes (ConvertInputTo, reading a padded line
// many bytes at a time, and the words copied from their slots) against the
// byte-by-byte readers and the plain spelling: the same words, the same
// number, the same reason for no Indonesian words, on every short text over
// the bytes that matter and on many longer ones, whatever lies in the
// padding after the text.
TEST(ConvertInputTo, QuickWayAgreesWithThePlainOne) {
    // Two spellers with the same settings, differing only in the plain spelling switch. They must
    // be separate objects because the number each one stores is compared as well.
    TNumberToText Quick, Plain;
    ApplyStoredSpeller(Quick);
    ApplyStoredSpeller(Plain);
    Plain.SetPlainSpelling(true);

    std::vector<std::string> Inputs;
    const std::string Alphabet = "0159,.-x";
    for (std::size_t Length = 0; Length <= 4; ++Length) {
        std::size_t Count = 1;
        for (std::size_t I = 0; I < Length; ++I) Count *= Alphabet.size();
        // N is read as a number in base 8, lowest digit first, each digit picking a letter of the
        // alphabet: for length 2, N = 10 gives remainders 2 and 1, so "51". Length 0 has one text,
        // the empty one. Lengths 0 to 4 make 4681 texts.
        for (std::size_t N = 0; N < Count; ++N) {
            std::string Text;
            for (std::size_t I = 0, R = N; I < Length; ++I, R /= Alphabet.size())
                Text += Alphabet[R % Alphabet.size()];
            Inputs.push_back(Text);
        }
    }
    // Longer ones, mostly digits, up to past the 32 bytes read at once.
    std::uint64_t State = 88172645463325252ULL;
    const auto Next = [&State] {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return State;
    };
    // The explicit length keeps the zero byte in the middle from ending the string. It also takes
    // in the literal's own terminator, so zero bytes, like commas, are drawn twice as often as the
    // other characters.
    const std::string Rare = std::string("-.,, e+\0\xB7x", 11);
    for (int N = 0; N < 2500; ++N) {
        std::string Text;
        const std::size_t Length = 1 + Next() % 34;
        for (std::size_t I = 0; I < Length; ++I)
            Text += Next() % 8 == 0 ? Rare[Next() % Rare.size()] : char('0' + Next() % 10);
        Inputs.push_back(Text);
        // The plain amounts themselves: a minus, 1 to 16 digits, 0 to 5 places.
        std::string Amount = Next() % 4 == 0 ? "-" : "";
        // Up to 16 digits and up to 5 places each go one past a limit, 15 digits for Indonesian
        // and four places for the currency, so refusals near the edge are drawn as well as
        // accepted amounts.
        for (std::size_t I = 0, Digits = 1 + Next() % 16; I < Digits; ++I)
            Amount += char('0' + Next() % 10);
        if (const std::size_t Places = Next() % 6; Places > 0) {
            Amount += '.';
            for (std::size_t I = 0; I < Places; ++I) Amount += char('0' + Next() % 10);
        }
        Inputs.push_back(Amount);
    }

    // A null result from the quick way skips the comparisons below, so a quick way that always
    // declined would pass them. These counts are what rules that out at the end.
    std::size_t QuickWords = 0, QuickMinus = 0, QuickPlaces = 0, QuickIndonesian = 0,
                QuickRefused = 0, QuickBritish = 0;
    char Out[ConvertRoom];
    for (const std::string& Input : Inputs)
        for (const char Filler : {'9', '.'}) {
            // The fillers would change the amount if they were read as part of it: "12" followed
            // by nines must not become 1299, nor a following point start a fraction. The copy has
            // to outlive Text, which refers to its bytes.
            const TPaddedCopy Padded(Input, Filler);
            const TPaddedText Text = Padded.Padded();
            const std::string Shown = "input '" + Input + "', padded with " + Filler;

            const char* End = ConvertInputTo(Text, IndonesianSpeller, Quick, ".", Out);
            std::string Indonesian, Why;
            SpellInputAppend(Input, IndonesianSpeller, Plain, ".", Indonesian, Why);
            // A refusal the quick way tells is the general way's, word for word.
            for (const char* Separator : {".", ","})
                for (const TSpeller* Each : {&IndonesianSpeller, &EnglishSpeller}) {
                    const std::string_view Told = QuickRefusal(Text, *Each, Separator);
                    // An empty answer only means that the quick way tells no reason, not that the
                    // text is accepted; the general way may still refuse it. Only a reason that is
                    // given has to match.
                    if (Told.empty()) continue;
                    std::string Words, Reason;
                    ASSERT_FALSE(SpellInputAppend(Input, *Each, Plain, Separator, Words, Reason))
                        << Shown << " told " << Told;
                    ASSERT_EQ(Reason, Told) << Shown;
                    ++QuickRefused;
                }
            // This comparison has to come before the British loop, which reuses both End and Out.
            // Why must be empty because words from the quick way imply that the general way
            // accepted the text.
            if (End) {
                ASSERT_EQ(std::string(static_cast<const char*>(Out), End), Indonesian) << Shown;
                ASSERT_EQ(Why, "") << Shown;
                ++QuickIndonesian;
            }

            // British English: no words, or those of its general way.
            for (const char* Separator : {".", ","}) {
                End = ConvertInputTo(Text, BritishSpeller, Quick, Separator, Out);
                std::string British;
                const bool Spelled =
                    SpellInputAppend(Input, BritishSpeller, Plain, Separator, British, Why);
                if (End) {
                    ASSERT_TRUE(Spelled) << Shown << ", separator " << Separator;
                    ASSERT_EQ(std::string(static_cast<const char*>(Out), End), British) << Shown;
                    ++QuickBritish;
                }
            }

            for (const char* Separator : {".", "\xB7", "", ",", ",,"}) {
                const std::string About = Shown + ", separator '" + Separator + "'";
                std::string Want;
                bool Failed = false;
                // Both numbers start from the same impossible mark, so the later comparison shows
                // whether each way stored the amount it read, and a number left over from the
                // previous separator cannot pass for a fresh one.
                Plain.SetNumber(-1);
                Quick.SetNumber(-1);
                try {
                    Want = ConvertInput(Input, LangEnglish, Plain, Separator);
                } catch (const EVeskError&) {
                    Failed = true;
                }
                // The window's way, with the quick speller, agrees too.
                try {
                    // Both mismatches are caught: if only the plain speller threw, the check of
                    // Failed after this one reports it; if only the quick one threw, the handler
                    // below does.
                    EXPECT_EQ(ConvertInput(Input, LangEnglish, Quick, Separator), Want) << About;
                    EXPECT_FALSE(Failed) << About;
                    EXPECT_EQ(Quick.Number(), Plain.Number()) << About;
                } catch (const EVeskError&) {
                    EXPECT_TRUE(Failed) << About;
                }
                // Set back because the conversion just above stored its own number; without this,
                // the check that a declined text changes nothing could not hold.
                Quick.SetNumber(-1);
                End = ConvertInputTo(Text, TableSpeller, Quick, Separator, Out);
                if (!End) {
                    EXPECT_EQ(Quick.Number(), -1) << About; // changes nothing
                    continue;
                }
                // Checked before the words, since Want is left empty when the plain way threw and
                // comparing with it would hide the real disagreement.
                ASSERT_FALSE(Failed) << About;
                ASSERT_EQ(std::string(static_cast<const char*>(Out), End), Want) << About;
                ASSERT_EQ(Quick.Number(), Plain.Number()) << About;
                ++QuickWords;
                QuickMinus += Input[0] == '-';
                // An empty separator is counted as a point here. Separators starting with a comma
                // are left out, because a comma found in the text may be grouping thousands rather
                // than starting a fraction.
                QuickPlaces += Separator[0] != ',' &&
                               Input.find(Separator[0] ? Separator[0] : '.') != std::string::npos;
            }
        }
    // The quick way was taken, for amounts with a minus and with places too.
    EXPECT_GT(QuickWords, 12000u);
    EXPECT_GT(QuickMinus, 1500u);
    EXPECT_GT(QuickPlaces, 2000u);
    EXPECT_GT(QuickIndonesian, 1500u);
    EXPECT_GT(QuickRefused, 1500u);
    EXPECT_GT(QuickBritish, 3000u);
}

} // namespace
