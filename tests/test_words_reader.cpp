// The independent reader of amounts in words (WordsReader.h) on words written
// by hand: what it reads, and what it refuses as not words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordsReader.h"

namespace {

// One row of a table: the words handed to the reader and the outcome demanded of it. Rows are
// plain string literals, so an expected amount is compared as text, down to its sign and decimals.
struct TReadCase {
    // Reaches ReadWords byte for byte, so the encoding of the literal is part of the case; the
    // Serbian tables depend on that.
    const char* Words;
    // Only a null pointer asks for a refusal. An empty string here would still demand a successful
    // read and then compare its text with "".
    const char* Amount; // as WordsAmountText writes it, or nullptr for "not words"
};

// Runs each row through ReadWords with one language and one pair of flags, so rows that need other
// flags go into a separate call. The checks are EXPECT, not ASSERT: a failing row is reported with
// its words and the rest still run. Both flags default to the strict form, and because they are
// positional, Hyphenated can only be set by also writing out OneMayBeLeftOut.
void ExpectReads(TWordsLanguage Language, const std::vector<TReadCase>& Cases,
                 bool OneMayBeLeftOut = false, bool Hyphenated = false) {
    for (const TReadCase& C : Cases) {
        // Declared inside the loop so that each row starts with an empty reason and a message
        // cannot carry over the one from an earlier row.
        std::string Why;
        const auto A = ReadWords(C.Words, Language, &Why, OneMayBeLeftOut, Hyphenated);
        // A row that should read but is refused compares "not words: " plus the reason with the
        // amount, so the failure shows why and the empty result is not dereferenced. The left side
        // is a std::string, which makes this a comparison of contents, not of pointers. In the
        // other branch *A is evaluated only when EXPECT_FALSE fails, that is, when there is a
        // value to print.
        if (C.Amount)
            EXPECT_EQ(A ? WordsAmountText(*A) : "not words: " + Why, C.Amount) << C.Words;
        else
            EXPECT_FALSE(A) << C.Words << " read as " << WordsAmountText(*A);
    }
}

TEST(WordsReader, English) {
    // Scales must descend: "One Million Two Hundred Fifty Thousand" is 1000000 + 250 * 1000, while
    // "One Thousand Million" is refused. Decimals are read digit by digit, four at most, so "Point
    // One Four" passes and "Point Ten" does not. Exactly one space separates words. A minus needs
    // a nonzero amount: "minus Zero" fails, "MINUS ZERO POINT FIVE" gives -0.5. The digits of
    // 922337203685477.5807 are the largest signed 64-bit integer, and One Quadrillion lies above
    // that amount, so the reader cannot be confined to ten-thousandths in 64 bits.
    ExpectReads(TWordsLanguage::EnglishUS,
                {{"Zero", "0"},
                 {"One", "1"},
                 {"Nineteen", "19"},
                 {"Twenty One", "21"},
                 {"One Hundred Five", "105"},
                 {"One Thousand", "1000"},
                 {"Seven Hundred Thousand Eleven", "700011"},
                 {"One Million Two Hundred Fifty Thousand", "1250000"},
                 {"Twelve Billion Seven", "12000000007"},
                 {"nine hundred twenty two trillion three hundred thirty seven billion two hundred "
                  "three million six hundred eighty five thousand four hundred seventy seven point "
                  "five eight zero seven",
                  "922337203685477.5807"},
                 {"One Quadrillion", "1000000000000000"},
                 {"minus Five", "-5"},
                 {"MINUS ZERO POINT FIVE", "-0.5"},
                 {"Zero Point Zero Zero Zero One", "0.0001"},
                 {"Three Point One Four", "3.14"},
                 // Not an amount, or not English as these words are written.
                 {"", nullptr},
                 {"One  Thousand", nullptr},
                 {" One", nullptr},
                 {"One ", nullptr},
                 {"Thousand", nullptr},
                 {"One Thousand Million", nullptr},
                 {"Twenty Twenty", nullptr},
                 {"One Two", nullptr},
                 {"Ten Hundred", nullptr},
                 {"Eleven One", nullptr},
                 {"Point Five", nullptr},
                 {"One Point", nullptr},
                 {"One Point Ten", nullptr},
                 {"Zero Point One Two Three Four Five", nullptr},
                 {"minus Zero", nullptr},
                 {"minus", nullptr},
                 {"One Milliard", nullptr},
                 {"Twenty-One", nullptr},
                 {"One Hundred and Five", nullptr},
                 {"One\nTwo", nullptr}});
    // The long scale: Milliard is 10^9, Billion 10^12 and Billiard 10^15. "Two Billion" is thus
    // 2000000000000 here, where the US table reads Billion as 10^9; the same words change value
    // with the language, so the caller has to pass the right one.
    ExpectReads(TWordsLanguage::EnglishBritish, {{"One Milliard", "1000000000"},
                                                 {"Two Billion", "2000000000000"},
                                                 {"One Billiard", "1000000000000000"},
                                                 {"Minus Zero Point Two Five", "-0.25"},
                                                 {"One Trillion", nullptr}});
    // With OneMayBeLeftOut a bare hundred or scale word counts as one of itself: "Million
    // Thousand" is 1000000 + 1000, and "Hundred Thousand" is 100 * 1000. "Thousand" is also in the
    // first table, where it is refused, so the two calls together pin both settings of the flag.
    ExpectReads(TWordsLanguage::EnglishUS,
                {{"Thousand", "1000"},
                 {"Thousand One", "1001"},
                 {"Hundred Thousand", "100000"},
                 {"Million Thousand", "1001000"},
                 {"Hundred", "100"}},
                true);
}

// British English as written today: "and" exactly where British usage puts
// it, so that one missing, one too many and one misplaced are all refused.
TEST(WordsReader, BritishEnglishWithAnd) {
    // This language uses the short scale. An "and" comes after Hundred when tens or units follow,
    // and after a scale word when the final group is below a hundred. So 1101 is "One Thousand One
    // Hundred and One", with no "and" after Thousand because the last group has its own hundred. A
    // group that is itself followed by a scale word takes none before it either, which is why "One
    // Million and Five Thousand" is refused.
    ExpectReads(TWordsLanguage::EnglishBritishModern,
                {{"Zero", "0"},
                 {"Twenty One", "21"},
                 {"One Hundred", "100"},
                 {"One Hundred and Five", "105"},
                 {"One Thousand and Five", "1005"},
                 {"Two Million and Twenty", "2000020"},
                 {"One Million and One", "1000001"},
                 {"One Thousand One Hundred", "1100"},
                 {"One Thousand One Hundred and One", "1101"},
                 {"Nine Hundred and Ninety Nine Thousand", "999000"},
                 {"One Hundred Thousand and Five", "100005"},
                 {"One Billion", "1000000000"},
                 {"One Trillion and Twelve Point Five", "1000000000012.5"},
                 {"minus One Hundred and Five Point Zero One", "-105.01"},
                 {"ONE THOUSAND AND FIVE", "1005"},
                 // Missing, extra or misplaced "and"; the long scale's words.
                 {"One Hundred Five", nullptr},
                 {"One Thousand Five", nullptr},
                 {"Two Million Twenty", nullptr},
                 {"One Hundred and", nullptr},
                 {"and Five", nullptr},
                 {"One and Five", nullptr},
                 {"One Hundred and Thousand", nullptr},
                 {"One Thousand and One Hundred", nullptr},
                 {"One Thousand and Five Hundred and Five", nullptr},
                 {"One Thousand and Five Thousand", nullptr},
                 {"One Million and Five Thousand", nullptr},
                 {"One Thousand and and Five", nullptr},
                 {"One Hundred and and Five", nullptr},
                 {"One Thousand and", nullptr},
                 {"One Milliard", nullptr},
                 {"Twenty-One", nullptr}});
    // Leaving out "One" does not loosen the rule for "and": "Hundred and One Thousand" is 101 *
    // 1000, while "Thousand Five" is still refused.
    ExpectReads(TWordsLanguage::EnglishBritishModern,
                {{"Thousand and Five", "1005"},
                 {"Hundred and Five", "105"},
                 {"Hundred and One Thousand", "101000"},
                 {"Thousand Five", nullptr}},
                true);
    // The long scale has no "and".
    ExpectReads(TWordsLanguage::EnglishBritish, {{"One Hundred and Five", nullptr}});
}

// Tens and units joined by a hyphen, and then never by a space.
TEST(WordsReader, EnglishHyphens) {
    // The flag swaps one spelling for the other instead of allowing both: "Twenty One" is refused
    // here and "Twenty-One" in the tables without the flag. A hyphen may only join a tens word to
    // a single unit from one to nine, so "Twenty-Ten", "Eleven-One" and "One-Hundred" fail.
    // Decimal digits keep their spaces, as in 21.21.
    const std::vector<TReadCase> Us = {{"Twenty-One", "21"},
                                       {"Ninety-Nine Thousand", "99000"},
                                       {"One Hundred Twenty-One", "121"},
                                       {"twenty-one point two one", "21.21"},
                                       {"Twenty", "20"},
                                       {"Twenty Thousand", "20000"},
                                       {"Twenty One", nullptr},
                                       {"Twenty-", nullptr},
                                       {"Twenty-Ten", nullptr},
                                       {"Eleven-One", nullptr},
                                       {"One-Hundred", nullptr},
                                       {"Twenty--One", nullptr},
                                       {"Twenty-One-Two", nullptr}};
    ExpectReads(TWordsLanguage::EnglishUS, Us, false, true);
    // Both rules apply at once. The last row has its "and" in the right place, so the space
    // between Twenty and One is what gets it refused.
    ExpectReads(TWordsLanguage::EnglishBritishModern,
                {{"One Hundred and Twenty-One", "121"},
                 {"One Thousand and Ninety-Nine", "1099"},
                 {"One Hundred and Twenty One", nullptr}},
                false, true);
}

TEST(WordsReader, Indonesian) {
    // One ten, one hundred and the number eleven exist only as the fused words Sepuluh, Seratus
    // and Sebelas, so "Satu Puluh", "Satu Ratus" and "Satu Belas" are refused. One thousand may be
    // either Seribu or "Satu Ribu", also after Juta. Milyar and Miliar, Trilyun and Triliun are
    // accepted as spellings of the same scales. Zero, minus and decimals are refused, and so is
    // "Seribu Trilyun", which would be 10^15, one more than the largest row that reads.
    ExpectReads(TWordsLanguage::Indonesian,
                {{"Satu", "1"},
                 {"Sepuluh", "10"},
                 {"Sebelas", "11"},
                 {"Dua Belas", "12"},
                 {"Dua Puluh Satu", "21"},
                 {"Seratus Satu", "101"},
                 {"Seratus Sebelas", "111"},
                 {"Dua Ratus Lima Puluh", "250"},
                 {"Seribu", "1000"},
                 {"Seribu Seratus", "1100"},
                 {"Sebelas Ribu", "11000"},
                 {"Seratus Satu Ribu", "101000"},
                 {"Satu Juta Satu Ribu", "1001000"},
                 {"Satu Juta Seribu", "1001000"},
                 {"Satu Ribu", "1000"},
                 {"Satu Juta Dua Ratus Lima Puluh Ribu", "1250000"},
                 {"Satu Milyar Seratus Juta", "1100000000"},
                 {"Dua Miliar", "2000000000"},
                 {"Satu Trilyun", "1000000000000"},
                 {"Sembilan Ratus Sembilan Puluh Sembilan Triliun Sembilan Ratus Sembilan Puluh "
                  "Sembilan Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus "
                  "Sembilan Puluh Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan",
                  "999999999999999"},
                 {"SATU JUTA DUA RATUS LIMA PULUH RIBU", "1250000"},
                 {"satu juta dua ratus lima puluh ribu", "1250000"},
                 {"", nullptr},
                 {"Ribu", nullptr},
                 {"Satu Ratus", nullptr},
                 {"Satu Puluh", nullptr},
                 {"Satu Belas", nullptr},
                 {"Seribu Ribu", nullptr},
                 {"Satu Ribu Juta", nullptr},
                 {"Dua Dua", nullptr},
                 {"Nol", nullptr},
                 {"Satu Koma Lima", nullptr},
                 {"minus Satu", nullptr},
                 {"Seribu Trilyun", nullptr}});
}

TEST(WordsReader, Serbian) {
    // The number before a scale word must agree with it, in gender and in the ending it calls for.
    // Hiljada takes jedna and dve, milion takes jedan and dva. The last number word decides the
    // ending: 21 gives "jedna hiljada", 22 "dve hiljade", but 5, 11 and 12 take hiljada, so
    // "dvanaest hiljade" is refused. The accusative "hiljadu" reads as 1000 even without
    // OneMayBeLeftOut. This table is written without carons and refuses the Windows-1250 byte for
    // one.
    ExpectReads(TWordsLanguage::Serbian, {{"nula", "0"},
                                          {"jedan", "1"},
                                          {"petnaest", "15"},
                                          {"dvadeset jedan", "21"},
                                          {"sto", "100"},
                                          {"dvesta pedeset", "250"},
                                          {"jedna hiljada", "1000"},
                                          {"hiljadu", "1000"},
                                          {"dve hiljade", "2000"},
                                          {"pet hiljada", "5000"},
                                          {"jedanaest hiljada", "11000"},
                                          {"dvadeset jedna hiljada", "21000"},
                                          {"dvadeset dve hiljade", "22000"},
                                          {"jedan milion", "1000000"},
                                          {"dva miliona", "2000000"},
                                          {"pet milijardi", "5000000000"},
                                          {"tri milijarde", "3000000000"},
                                          {"minus tri zarez pet", "-3.5"},
                                          {"minus nula zarez pet", "-0.5"},
                                          {"cetiri", "4"},
                                          {"jedan hiljada", nullptr},
                                          {"dva hiljade", nullptr},
                                          {"jedna milion", nullptr},
                                          {"pet hiljade", nullptr},
                                          {"dve hiljada", nullptr},
                                          {"jedna hiljade", nullptr},
                                          {"dvanaest hiljade", nullptr},
                                          {"\xE8"
                                           "etiri",
                                           nullptr}});
    // In Windows-1250, \xE8 is č and \x9A is š, and here the caron is required. The literals are
    // split because a hex escape swallows every hex digit after it, and the "e" that follows is
    // one; joined up, the escape would run on past the intended byte.
    ExpectReads(TWordsLanguage::SerbianCp1250, {{"\xE8"
                                                 "etiri",
                                                 "4"},
                                                {"\x9A"
                                                 "esto \x9A"
                                                 "esnaest",
                                                 "616"},
                                                {"cetiri", nullptr}});
    // With the flag on, a scale word may stand alone, in the accusative where it has its own form,
    // as in "milijardu".
    ExpectReads(TWordsLanguage::Serbian, {{"milion", "1000000"}, {"milijardu", "1000000000"}},
                true);
}

TEST(WordsReader, SerbianInUtf8) {
    // These literals must stay UTF-8, and letters with carons are matched in either case. The
    // hundreds are the full forms četiristo and šeststo, where the Windows-1250 table reads 600 as
    // "šesto". Agreement works as in the plain table: "Četiri hiljade šest" is 4 * 1000 + 6.
    ExpectReads(TWordsLanguage::SerbianLatin, {{"četiri", "4"},
                                               {"ČETIRI", "4"},
                                               {"Četiri hiljade šest", "4006"},
                                               {"ŠESTSTO ŠESNAEST", "616"},
                                               {"četiristo četrdeset četiri", "444"},
                                               {"šezdeset", "60"},
                                               {"dvadeset jedna hiljada", "21000"},
                                               {"minus nula zarez šest", "-0.6"},
                                               {"cetiri", nullptr}, // the caron belongs
                                               {"\xE8"              // not Windows-1250
                                                "etiri",
                                                nullptr},
                                               {"četirsto", nullptr}, // the plain table's
                                               {"šesto", nullptr},    // hundreds are not
                                               {"četiri hiljada", nullptr},
                                               {"jedan hiljada", nullptr}});
    // Every letter has to be Cyrillic. The row with a Latin e looks the same as the first one on
    // screen, so take care not to normalise or retype it when editing.
    ExpectReads(TWordsLanguage::SerbianCyrillic, {{"четири", "4"},
                                                  {"ЧЕТИРИ ХИЉАДЕ ШЕСТ", "4006"},
                                                  {"Шестсто шеснаест", "616"},
                                                  {"двадесет једна хиљада", "21000"},
                                                  {"два милиона", "2000000"},
                                                  {"пет милијарди", "5000000000"},
                                                  {"минус нула зарез пет", "-0.5"},
                                                  {"хиљаду", "1000"},
                                                  {"četiri", nullptr}, // Latin letters
                                                  {"четири hiljade", nullptr},
                                                  {"чeтири", nullptr}, // a Latin e inside
                                                  {"два хиљаде", nullptr},
                                                  {"шесто", nullptr}});
    // The bare scale words again, in Cyrillic; "хиљаду" also stands in the table above, so it
    // reads with the flag on or off.
    ExpectReads(TWordsLanguage::SerbianCyrillic,
                {{"хиљаду", "1000"}, {"милијарду", "1000000000"}, {"милион", "1000000"}}, true);
    // The reverse of the "cetiri" row above: the plain table does not take carons, so neither
    // Latin spelling stands in for the other.
    ExpectReads(TWordsLanguage::Serbian, {{"četiri", nullptr}});
}

} // namespace
