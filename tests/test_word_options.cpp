// The word options: KBBI spelling, letter case, suffix, Indonesian amounts,
// their [Words] settings, and the watcher reading amounts.

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>

#include "TestFiles.h"
#include "VeskAmount.h"
#include "VeskAscii.h"
#include "VeskCore.h"
#include "VeskFormRules.h"
#include "VeskIni.h"
#include "VeskSettings.h"
#include "VeskWordOptions.h"

namespace {

// Follows the word options from a number typed in to the words that come out, and from option
// names in an INI text to a settings file on disk. The conversion tests put rows of input, options
// and expected words through ExpectWords, with a speller that ApplyStoredSpeller has prepared
// before its first use. The amount tests call ReadIndonesianAmount directly, then through
// ClipboardTick, where the result depends on the text the state remembered from the tick before,
// so the order of those calls matters. Options leaves Amounts at its default, so a test that wants
// Indonesian amounts sets that field afterwards.
TWordOptions Options(TIndonesianSpelling Spelling, TWordCase Case, const char* Suffix = "") {
    TWordOptions O;
    O.Indonesian = Spelling;
    O.Case = Case;
    O.Suffix = Suffix;
    return O;
}

constexpr auto Classic = TIndonesianSpelling::Classic;
constexpr auto Kbbi = TIndonesianSpelling::Kbbi;

struct TWordsCase {
    const char* Input;
    TLanguageId Language;
    TWordOptions Options;
    const char* Expected;
};

// The conversion as the window and vesker-spell run it, options applied.
void ExpectWords(const TWordsCase& C, TNumberToText& Speller) {
    // The message names language, case, spelling and suffix because several rows share an input,
    // such as 1,250,000, and the input alone would not tell which row failed.
    EXPECT_EQ(ConvertInput(C.Input, C.Language, Speller, ".", C.Options), C.Expected)
        << C.Input << " language " << C.Language << " case " << WordCaseName(C.Options.Case) << " "
        << IndonesianSpellingName(C.Options.Indonesian) << " suffix '" << C.Options.Suffix << "'";
}

TEST(WordOptions, KbbiSpelling) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    const TWordOptions K = Options(Kbbi, TWordCase::Title);
    const TWordsCase Cases[] = {
        {"1,000", LangIndonesian, K, "Seribu"},
        {"1,001,000", LangIndonesian, K, "Satu Juta Seribu"},
        {"001,000", LangIndonesian, K, ""}, // a leading zero: no amount
        {"1,001,001,001", LangIndonesian, K, "Satu Miliar Satu Juta Seribu Satu"},
        {"1,000,001,000,000", LangIndonesian, K, "Satu Triliun Satu Juta"},
        {"5,000,001,000", LangIndonesian, K, "Lima Miliar Seribu"},
        {"2,000,000,001,000", LangIndonesian, K, "Dua Triliun Seribu"},
        // A thousands group that only ends in one keeps Satu.
        {"21,000", LangIndonesian, K, "Dua Puluh Satu Ribu"},
        {"101,000", LangIndonesian, K, "Seratus Satu Ribu"},
        {"1,201,000", LangIndonesian, K, "Satu Juta Dua Ratus Satu Ribu"},
        {"1,011,000", LangIndonesian, K, "Satu Juta Sebelas Ribu"},
        {"1,000,000", LangIndonesian, K, "Satu Juta"},
        {"1,000,001", LangIndonesian, K, "Satu Juta Satu"},
        {"999,999,999,999,999", LangIndonesian, K,
         "Sembilan Ratus Sembilan Puluh Sembilan Triliun Sembilan Ratus Sembilan Puluh Sembilan "
         "Miliar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh "
         "Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan"},
        {"0", LangIndonesian, K, ""},
        // English words are never Indonesian, whatever the spelling option.
        {"1,001,000", LangEnglish, K, "One Million One Thousand"},
        // Classic is the speller's own.
        {"1,001,000,000", LangIndonesian, Options(Classic, TWordCase::Title),
         "Satu Milyar Satu Juta"},
    };
    for (const TWordsCase& C : Cases) ExpectWords(C, Speller);
}

// The order of the steps shows in the results: the letter case is applied to the words first and
// the suffix joined after, so Lower still gives "ribu Rupiah Saja" and Upper leaves "Only" alone.
// Sentence raises the first letter of the whole result, sign included, so -5 becomes "Minus five".
// Whether a suffix appears depends on there being words, not on the value: zero has none in
// Indonesian and stays empty, but is "zero Only" in English.
TEST(WordOptions, CaseAndSuffixInBothLanguages) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    const TWordsCase Cases[] = {
        {"1,250,000", LangIndonesian, Options(Classic, TWordCase::Lower),
         "satu juta dua ratus lima puluh ribu"},
        {"1,250,000", LangIndonesian, Options(Classic, TWordCase::Upper),
         "SATU JUTA DUA RATUS LIMA PULUH RIBU"},
        {"1,250,000", LangIndonesian, Options(Classic, TWordCase::Sentence),
         "Satu juta dua ratus lima puluh ribu"},
        {"1,250,000", LangEnglish, Options(Classic, TWordCase::Lower),
         "one million two hundred fifty thousand"},
        {"1,250,000", LangEnglish, Options(Classic, TWordCase::Sentence),
         "One million two hundred fifty thousand"},
        {"-5", LangEnglish, Options(Classic, TWordCase::Sentence), "Minus five"},
        {"-5", LangEnglish, Options(Classic, TWordCase::Upper), "MINUS FIVE"},
        {"12.5", LangEnglish, Options(Classic, TWordCase::Lower), "twelve point five"},
        // The suffix comes after one space and is never re-cased.
        {"1,250,000", LangIndonesian, Options(Classic, TWordCase::Title, "Rupiah"),
         "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah"},
        {"1,250,000", LangIndonesian, Options(Classic, TWordCase::Lower, "Rupiah Saja"),
         "satu juta dua ratus lima puluh ribu Rupiah Saja"},
        {"1,001,000", LangIndonesian, Options(Kbbi, TWordCase::Upper, "Rupiah"),
         "SATU JUTA SERIBU Rupiah"},
        {"1,001,000,000", LangIndonesian, Options(Kbbi, TWordCase::Sentence, "rupiah"),
         "Satu miliar satu juta rupiah"},
        {"1000", LangEnglish, Options(Classic, TWordCase::Upper, "Only"), "ONE THOUSAND Only"},
        // No words, no suffix: Indonesian zero, an unspellable text, an empty field.
        {"0", LangIndonesian, Options(Kbbi, TWordCase::Upper, "Rupiah"), ""},
        {"12a", LangIndonesian, Options(Classic, TWordCase::Title, "Rupiah"), ""},
        {"", LangEnglish, Options(Classic, TWordCase::Title, "Only"), ""},
        {"0", LangEnglish, Options(Classic, TWordCase::Lower, "Only"), "zero Only"},
    };
    for (const TWordsCase& C : Cases) ExpectWords(C, Speller);
}

// English tens and units joined by a hyphen, whole words only, before the
// case and never in the suffix; Indonesian and Serbian words stay.
TEST(WordOptions, HyphensJoinEnglishTensAndUnits) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    const auto Hyphens = [](TWordCase Case, const char* Suffix = "") {
        TWordOptions O = Options(Classic, Case, Suffix);
        O.Hyphens = THyphens::Hyphens;
        return O;
    };
    const TWordOptions H = Hyphens(TWordCase::Title);
    const TWordsCase Cases[] = {
        {"21", LangEnglish, H, "Twenty-One"},
        {"99,021", LangEnglish, H, "Ninety-Nine Thousand Twenty-One"},
        {"-21.21", LangEnglish, H, "minus Twenty-One Point Two One"},
        {"20", LangEnglish, H, "Twenty"},
        {"20,000", LangEnglish, H, "Twenty Thousand"},
        {"20.1", LangEnglish, H, "Twenty Point One"},
        {"111", LangEnglish, H, "One Hundred Eleven"},
        {"30,040,050,060,070", LangEnglish, H,
         "Thirty Trillion Forty Billion Fifty Million Sixty Thousand Seventy"},
        {"81,092,043,064,075.0506", LangEnglish, H,
         "Eighty-One Trillion Ninety-Two Billion Forty-Three Million Sixty-Four Thousand "
         "Seventy-Five Point Zero Five Zero Six"},
        {"71.9", LangEnglish, Hyphens(TWordCase::Upper), "SEVENTY-ONE POINT NINE"},
        {"71", LangEnglish, Hyphens(TWordCase::Sentence), "Seventy-one"},
        {"21", LangEnglish, Hyphens(TWordCase::Title, "Twenty One"), "Twenty-One Twenty One"},
        {"21", LangIndonesian, H, "Dua Puluh Satu"},
    };
    for (const TWordsCase& C : Cases) ExpectWords(C, Speller);
    // Words from Start only; other languages' words are never English tens.
    std::string Words = "Twenty One|Twenty One";
    ApplyWordOptions(H, LangEnglish, Words, 11);
    EXPECT_EQ(Words, "Twenty One|Twenty-One");
    Words = "dvadeset jedan";
    ApplyWordOptions(H, LangEnglish, Words);
    EXPECT_EQ(Words, "dvadeset jedan");
    Words = "Plenty One Twenty Oner Twenty";
    ApplyWordOptions(H, LangEnglish, Words);
    EXPECT_EQ(Words, "Plenty One Twenty Oner Twenty");
}

TEST(WordOptions, DefaultsAreTheSpellersOwnWords) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    for (const char* Input : {"1,001,000", "1,000,000,000,000", "-5", "12.5", "0", "", "abc"})
        for (TLanguageId Language : {LangIndonesian, LangEnglish}) {
            std::string Plain, Optioned;
            try {
                Plain = ConvertInput(Input, Language, Speller, ".");
            } catch (const EVeskError&) {
                EXPECT_THROW((void)ConvertInput(Input, Language, Speller, ".", TWordOptions()),
                             EVeskError);
                continue;
            }
            EXPECT_EQ(ConvertInput(Input, Language, Speller, ".", TWordOptions()), Plain) << Input;
        }
}

TEST(WordOptions, ErrorsLeaveTheOutputAsItWas) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    EXPECT_THROW((void)ConvertInput(",,", LangEnglish, Speller, ".",
                                    Options(Kbbi, TWordCase::Upper, "Only")),
                 EVeskError);
    // Words appended to others are changed from where they start, never before.
    std::string Out = "before\nOne Thousand";
    ApplyWordOptions(Options(Classic, TWordCase::Upper, "X"), LangEnglish, Out, 7);
    EXPECT_EQ(Out, "before\nONE THOUSAND X");
}

// The case change works on single bytes and touches just A to Z and a to z, so text in a Windows
// code page keeps its accented letters as they are.
TEST(WordOptions, SerbianChangesOnlyAsciiLetters) {
    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    // The conversions below still pass LangEnglish, yet give Serbian words: that constant selects
    // the speller, and the speller's own language decides which words it uses.
    Speller.SetLanguage(nlSerbianFont);
    // 4 is "\xE8" "etiri" (c with caron), 6 "\x9A" "est": those letters keep their case.
    EXPECT_EQ(ConvertInput("4006", LangEnglish, Speller, ".", Options(Classic, TWordCase::Upper)),
              "\xE8"
              "ETIRI HILJADE \x9A"
              "EST");
    // Sentence case looks at the first byte alone. Here it is not an ASCII letter, so nothing is
    // raised, and the capital does not move on to the "t" after it.
    EXPECT_EQ(
        ConvertInput("4006", LangEnglish, Speller, ".", Options(Classic, TWordCase::Sentence)),
        "\xE8"
        "etiri hiljade \x9A"
        "est");
    // The counterpart: with an ASCII letter in front, the capital is applied.
    EXPECT_EQ(
        ConvertInput("21000", LangEnglish, Speller, ".", Options(Classic, TWordCase::Sentence)),
        "Dvadeset jedna hiljada");
}

TEST(WordOptions, SerbianUtf8LettersChangeCaseToo) {
    const struct {
        TNumberLanguage Table;
        const char* Input;
        TWordCase Case;
        const char* Want;
    } Cases[] = {
        {nlSerbianLatin, "4006", TWordCase::Upper, "ČETIRI HILJADE ŠEST"},
        {nlSerbianLatin, "4006", TWordCase::Sentence, "Četiri hiljade šest"},
        {nlSerbianLatin, "616", TWordCase::Lower, "šeststo šesnaest"},
        {nlSerbianLatin, "21000", TWordCase::Sentence, "Dvadeset jedna hiljada"},
        {nlSerbianCyrillic, "4006", TWordCase::Upper, "ЧЕТИРИ ХИЉАДЕ ШЕСТ"},
        {nlSerbianCyrillic, "4006", TWordCase::Sentence, "Четири хиљаде шест"},
        {nlSerbianCyrillic, "-1000.5", TWordCase::Upper, "МИНУС ЈЕДНА ХИЉАДА ЗАРЕЗ ПЕТ"},
        {nlSerbianCyrillic, "11", TWordCase::Lower, "једанаест"},
    };
    for (const auto& C : Cases) {
        TNumberToText Speller;
        ApplyStoredSpeller(Speller);
        Speller.SetLanguage(C.Table);
        EXPECT_EQ(ConvertInput(C.Input, LangEnglish, Speller, ".", Options(Classic, C.Case, "")),
                  C.Want)
            << C.Input << " " << WordCaseName(C.Case);
    }
    // Every letter with its other case, and the lower case back again; the
    // suffix is written as given.
    const std::string Small = "čćšžđ абвгдђежзијклљмнњопрстћуфхцчџш ѐёђѓєѕіїјљњћќѝўџ";
    const std::string Capital = "ČĆŠŽĐ АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ";
    std::string Words = Small;
    ApplyWordOptions(Options(Classic, TWordCase::Upper, "dinara š"), LangEnglish, Words);
    EXPECT_EQ(Words, Capital + " dinara š");
    ApplyWordOptions(Options(Classic, TWordCase::Lower), LangEnglish, Words);
    EXPECT_EQ(Words, Small + " dinara š");
    // Letters whose other case is not two bytes, and signs, keep their case.
    for (const char* Kept : {"ß ı ſ ΐ", "€ – \u00A0 × ÷ µ", "ǅ ƀ"}) {
        std::string Text = Kept;
        ApplyWordOptions(Options(Classic, TWordCase::Upper), LangEnglish, Text);
        EXPECT_EQ(Text, Kept);
    }
}

// Every two-byte letter against the C library's Unicode case tables, which
// this program did not write: a letter we change goes to the library's other
// case, and the Latin, Greek, Cyrillic and Armenian letters of the library's
// two-byte pairs all change (the rarer ones of Latin Extended-B and IPA may
// keep their case).
TEST(WordOptions, TwoByteLettersChangeCaseAsUnicodeSays) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    const auto Utf8 = [](char32_t Code) {
        return std::string{static_cast<char>(0xC0 | (Code >> 6)),
                           static_cast<char>(0x80 | (Code & 0x3F))};
    };
    const auto Covered = [](char32_t Code) {
        return (Code >= 0xC0 && Code <= 0x17F) || (Code >= 0x386 && Code <= 0x3CE) ||
               (Code >= 0x400 && Code <= 0x52F) || (Code >= 0x531 && Code <= 0x586);
    };
    int Changed = 0;
    for (char32_t Code = 0x80; Code < 0x800; ++Code) {
        for (const bool Upper : {true, false}) {
            const auto Library =
                static_cast<char32_t>(Upper ? std::towupper(static_cast<wint_t>(Code))
                                            : std::towlower(static_cast<wint_t>(Code)));
            const bool LibraryPair =
                Library >= 0x80 && Library < 0x800 && Library != Code &&
                (Upper ? std::towlower(static_cast<wint_t>(Library))
                       : std::towupper(static_cast<wint_t>(Library))) == static_cast<wint_t>(Code);
            const bool FinalSigma = Code == 0x3C2 && Upper;
            std::string Text = Utf8(Code);
            ApplyWordOptions(Options(Classic, Upper ? TWordCase::Upper : TWordCase::Lower),
                             LangEnglish, Text);
            if (Text != Utf8(Code)) {
                ++Changed;
                EXPECT_EQ(Text, Utf8(Library)) << std::hex << static_cast<unsigned>(Code);
            } else if (Covered(Code) && (LibraryPair || FinalSigma)) {
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(Code)
                              << " kept its case";
            }
        }
    }
    std::setlocale(LC_CTYPE, "C");
    EXPECT_GT(Changed, 600);
}

TEST(WordOptions, CaseChangesEveryAsciiLetterAndNoOtherByte) {
    // Every byte value, at every offset in the eight-byte steps of the change.
    for (std::size_t Shift = 0; Shift < 8; ++Shift) {
        // The run of "x" pushes the byte sequence along by 0 to 7 places, so a given byte meets
        // each position within an eight-byte step, and the end of the string falls at different
        // distances from a step's boundary.
        std::string Bytes(Shift, 'x');
        for (int B = 1; B < 256; ++B) Bytes += static_cast<char>(B);
        for (TWordCase Case : {TWordCase::Lower, TWordCase::Upper}) {
            std::string Want = Bytes;
            for (char& C : Want) {
                // The expected text is built one byte at a time, independently of the code under
                // test: 'A' is 65, plus 32 is 97, 'a'. Bytes from 0x80 up match neither range,
                // whether char is signed or unsigned.
                if (Case == TWordCase::Lower && C >= 'A' && C <= 'Z') C = static_cast<char>(C + 32);
                if (Case == TWordCase::Upper && C >= 'a' && C <= 'z') C = static_cast<char>(C - 32);
            }
            // "kept " is five bytes long, matching the start offset 5 passed below. Its small
            // letters would turn to capitals under Upper if the change began too early.
            std::string Got = "kept " + Bytes;
            ApplyWordOptions(Options(Classic, Case), LangEnglish, Got, 5);
            EXPECT_EQ(Got, "kept " + Want) << WordCaseName(Case) << " shift " << Shift;
        }
    }
}

// A suffix is stored as one INI line. If a line break survived, the "[General]" in this example
// would start a section of its own and "Language=English" would become a setting. The characters
// are dropped, not replaced by spaces, so the parts close up.
TEST(WordOptions, SuffixHoldsNoControlCharacters) {
    EXPECT_EQ(CleanSuffix("Rupiah\r\n[General]\r\nLanguage=English"),
              "Rupiah[General]Language=English");
    EXPECT_EQ(CleanSuffix("\tRupiah Saja\x7F"), "Rupiah Saja");
    EXPECT_EQ(CleanSuffix("Dinara \xE8"), "Dinara \xE8"); // code-page letters stay
    // The Unicode line breaks and the C1 controls, in UTF-8.
    EXPECT_EQ(CleanSuffix("Rupiah\xC2\x85Saja\xE2\x80\xA8Only\xE2\x80\xA9!"), "RupiahSajaOnly!");
    // Both ends of the two-byte C1 range, C2 80 and C2 9F, are removed. Just complete sequences
    // count: a lone 85 or C2 stays, as does E2 80 AA, the code right after the two line breaks E2
    // 80 A8 and E2 80 A9.
    EXPECT_EQ(CleanSuffix("a\xC2\x80"
                          "b\xC2\x9F"
                          "c"),
              "abc");
    // Their neighbours stay: the no-break space, the en dash, the euro sign,
    // Windows-1250 letters and bytes that are no part of a sequence.
    for (const char* Kept : {"Rp\xC2\xA0", "\xE2\x80\x93", "\xE2\x82\xAC",
                             "\x9A"
                             "est \x8A",
                             "\x85", "\xC2", "\xE2\x80", "\xE2\x80\xAA"})
        EXPECT_EQ(CleanSuffix(Kept), Kept);
}

TEST(IndonesianAmount, ReadsAmountsAsInvoicesWriteThem) {
    const std::pair<const char*, const char*> Accepted[] = {
        {"Rp1.250.000", "1250000"},
        {"rp. 1.250.000,-", "1250000"},
        {"1.250.000,00", "1250000"},
        {"IDR 5.000", "5000"},
        {"Rp 1.250.000,00", "1250000"},
        {"1.500.000,-", "1500000"},
        {"RP.5", "5"},
        {"idr5000", "5000"},
        {"  Rp   999.999.999.999.999", "999999999999999"},
        {"1250000", "1250000"},
        {"1250000,0", "1250000"},
        {"12.500", "12500"},
        {"0", "0"},
        {"Rp 0,00", "0"},
        // The no-break space of web pages, in UTF-8 and in the Windows code pages.
        {"Rp\xC2\xA0"
         "1.250.000,00",
         "1250000"},
        {"Rp.\xA0"
         "5.000",
         "5000"},
        {"\xC2\xA0 IDR\xC2\xA0\xC2\xA0"
         "7",
         "7"},
        // As receipts write them: a dot before the dash, a tab, the currency after.
        {"Rp 1.000.-", "1000"},
        {"Rp 1000.-", "1000"},
        {"Rp\t5.000", "5000"},
        {"1.000 IDR", "1000"},
        {"1.250.000,00 Rp", "1250000"},
        {"1.500.000,- rp", "1500000"},
        {"5000\xC2\xA0"
         "IDR",
         "5000"},
    };
    const TAmountRules Rules{".", true};
    for (const auto& [Text, Digits] : Accepted) {
        const TAmountRead Read = ReadWrittenAmount(Text, Rules);
        EXPECT_TRUE(Read && Read.Amount.Whole == Digits && Read.Amount.HasNoFraction() &&
                    !Read.Amount.Negative)
            << Text;
    }
    // Cents, and the other convention's groups, are amounts too; the
    // Indonesian words leave an amount with cents alone.
    const std::pair<const char*, const char*> WithCents[] = {
        {"1.250.000,50", "50"}, {"12.50", "50"}, {"Rp 1,234.56", "56"}};
    for (const auto& [Text, Cents] : WithCents)
        EXPECT_EQ(ReadWrittenAmount(Text, Rules).Amount.Fraction, Cents) << Text;
    EXPECT_EQ(ReadWrittenAmount("1,250,000", Rules).Amount.Whole, "1250000");

    const char* Refused[] = {
        "1.25.000",
        "1.250.000,",
        "1.250.000,0-",
        "1.250.000,--",
        "1234.567",
        ".250",
        "1..250",
        "1.250.",
        "1.2500",
        "Rp",
        "Rp.",
        "Rp -5",
        "-5",
        "+5",
        "1e5",
        "Rp..5",
        "R p 5",
        "Rupiah 5",
        "5  Rp",
        "5Rp",
        "5 Rp.",
        "Rp 5 Rp",
        "Rp 5 IDR",
        "5 Rupiah",
        // A first group of zero, or one that starts with one, is no amount.
        "Rp 0.001.000",
        "01.000",
        "000.000",
        "1.000.-.-",
        "1.000.-,00",
        "1.000,-.-",
        "1.000.--",
        "1.-000",
        "",
        "   ",
        "Rp.,00",
        "5,",
        ",00",
        "IDR-5",
        "Rp\xC2"
        "5",
        "Rp\xC2\xA0",
        "5\xC2\xA0",
        "1.250\xC2\xA0"
        "000",
    };
    for (const char* Text : Refused) EXPECT_FALSE(ReadWrittenAmount(Text, Rules)) << Text;
}

TEST(IndonesianAmount, TheWatcherReadsThemWhenAsked) {
    MainWindowState State;
    State.LastClipboardText = AbsolutelyUnaware;
    State.CurrentLanguage = LangIndonesian;
    State.Words.Amounts = TAmountReading::Indonesian;
    EXPECT_EQ(ClipboardTick(State, " Rp 1.250.000,00\r\n", "."), "1250000");
    EXPECT_EQ(State.LastClipboardText, "Rp 1.250.000,00");
    EXPECT_EQ(ClipboardTick(State, "Rp 1.250.000,00", "."), std::nullopt); // examined once
    // A lone dot or comma before three digits groups thousands here,
    // whatever the system's decimal separator is.
    EXPECT_EQ(ClipboardTick(State, "Rp 15.000", "."), "15000");
    EXPECT_EQ(ClipboardTick(State, "Rp 25,000", ","), "25000");
    EXPECT_EQ(ClipboardTick(State, "1,250,000", "."), "1250000");
    // Cents have no Indonesian words: left alone, never read as the whole part.
    EXPECT_EQ(ClipboardTick(State, "1.250.000,50", "."), std::nullopt);
    EXPECT_EQ(State.LastClipboardText, "1.250.000,50"); // refused texts are remembered too
    State.CurrentLanguage = LangEnglish;
    EXPECT_EQ(ClipboardTick(State, "Rp 1.250.000,75", "."), "1250000.75");
    EXPECT_EQ(ClipboardTick(State, "Rp 12,5", "."), std::nullopt);
    // The 19-character cut comes first: cut inside a group, the text is refused.
    EXPECT_EQ(ClipboardTick(State, std::string("Rp 1.250.000.000.000,00").substr(0, 19), "."),
              std::nullopt);
    // Plain again: no currency.
    State.Words.Amounts = TAmountReading::Plain;
    EXPECT_EQ(ClipboardTick(State, "12.50", "."), "12.50");
    EXPECT_EQ(ClipboardTick(State, "Rp 5.000", "."), std::nullopt);
}

// The lookups compare whole names, ignoring case but not a trailing space. They answer nullopt for
// an unknown name, which leaves the choice of a default to the caller.
TEST(WordSettings, NamesInAnyCaseUnknownMeansDefault) {
    EXPECT_EQ(IndonesianSpellingFromName("kbbi"), Kbbi);
    EXPECT_EQ(IndonesianSpellingFromName("CLASSIC"), Classic);
    EXPECT_EQ(IndonesianSpellingFromName("KBBI "), std::nullopt);
    EXPECT_EQ(WordCaseFromName("upper"), TWordCase::Upper);
    EXPECT_EQ(WordCaseFromName("Sentence"), TWordCase::Sentence);
    EXPECT_EQ(WordCaseFromName("Fancy"), std::nullopt);
    EXPECT_EQ(AmountReadingFromName("INDONESIAN"), TAmountReading::Indonesian);
    EXPECT_EQ(AmountReadingFromName(""), std::nullopt);

    // The unknown Case falls back to Title without disturbing the keys around it, and the blanks
    // around the suffix are trimmed while the one inside stays.
    TIniText Ini("[Words]\r\nIndonesian=kbbi\r\nCase=Fancy\r\nSuffix= Rupiah Saja \r\n"
                 "Amounts=indonesian\r\n");
    const TWordOptions Read = ReadWordOptions(Ini);
    EXPECT_EQ(Read.Indonesian, Kbbi);
    EXPECT_EQ(Read.Case, TWordCase::Title);
    EXPECT_EQ(Read.Suffix, "Rupiah Saja");
    EXPECT_EQ(Read.Amounts, TAmountReading::Indonesian);
    EXPECT_EQ(ReadWordOptions(TIniText()), TWordOptions());
}

TEST(WordSettings, OnlyChangedKeysAreWritten) {
    // Defaults add nothing to a file that has no [Words].
    const std::string Six = "[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n"
                            "[Form]\r\nZTop=0\r\nZLeft=0\r\n";
    TIniText Ini(Six);
    WriteWordOptions(TWordOptions(), TWordKeys::All(), Ini);
    EXPECT_EQ(Ini.Text(), Six);

    // A change adds its key, and only it.
    TWordOptions O;
    O.Case = TWordCase::Upper;
    WriteWordOptions(O, TWordKeys::All(), Ini);
    EXPECT_EQ(Ini.Text(), Six + "[Words]\r\nCase=Upper\r\n");

    // Values the program does not know, or writes in another case, stay until changed.
    TIniText Foreign("[Words]\r\nCase=fancy\r\nIndonesian=kbbi\r\nFuture=1\r\n");
    O = TWordOptions();
    O.Indonesian = Kbbi;
    WriteWordOptions(O, TWordKeys::All(), Foreign);
    EXPECT_EQ(Foreign.Text(), "[Words]\r\nCase=fancy\r\nIndonesian=kbbi\r\nFuture=1\r\n");
    O.Indonesian = Classic; // back to the default: the key says so
    O.Suffix = "Rupiah";
    WriteWordOptions(O, TWordKeys::All(), Foreign);
    EXPECT_EQ(Foreign.Text(),
              "[Words]\r\nCase=fancy\r\nIndonesian=Classic\r\nFuture=1\r\nSuffix=Rupiah\r\n");
}

TEST(WordSettings, OnlyOptionsChangedInTheProgramAreWritten) {
    // Read at the start, then edited by hand: nothing changed in the program
    // writes nothing, whatever the file says now.
    const TWordOptions AtStart = Options(Classic, TWordCase::Title, "Rupiah");
    const std::string Edited = "[Words]\r\nSuffix=Only\r\nCase=Upper\r\n";
    TIniText Ini(Edited);
    WriteWordOptions(AtStart, TWordKeys(), Ini);
    EXPECT_EQ(Ini.Text(), Edited);

    // A change, even one undone later, marks its option only; a choice of
    // the value already there marks nothing.
    TWordKeys Changed;
    TWordOptions Now = AtStart;
    Now.Case = TWordCase::Lower;
    Changed.Note(AtStart, Now);
    const TWordOptions Lower = Now;
    Now.Case = TWordCase::Title;
    Changed.Note(Lower, Now);
    Changed.Note(Now, Now);
    TWordKeys CaseOnly;
    CaseOnly[TWordChoice::Case] = true;
    EXPECT_EQ(Changed, CaseOnly);
    WriteWordOptions(Now, Changed, Ini);
    EXPECT_EQ(Ini.Text(), "[Words]\r\nSuffix=Only\r\nCase=Title\r\n");
}

// Every value in the one table of the options: the first of an option is
// its default, each is read back from the settings file as written, and
// found by its name in any letter case (the command line's way).
TEST(WordSettings, EveryValueOfTheTableReadsBack) {
    for (const TWordChoiceRow& C : WordChoices) {
        const TWordValueRow* First = nullptr;
        for (const TWordValueRow& V : WordValues) {
            if (V.Choice != C.Choice) continue;
            ASSERT_TRUE(HasNamedValues(C.Choice)) << C.Key;
            if (!First) {
                First = &V;
                EXPECT_EQ(WordChoiceValue(TWordOptions(), C.Choice), V.Value) << V.Name;
            }
            TWordOptions O;
            SetWordChoiceValue(O, C.Choice, V.Value);
            TIniText Ini;
            WriteWordOptions(O, TWordKeys::All(), Ini);
            EXPECT_EQ(ReadWordOptions(TIniText(Ini.Text())), O) << V.Name;
            std::string Lower;
            for (const char* P = V.Name; *P; ++P) Lower += LowerAscii(*P);
            EXPECT_EQ(WordValueFromName(C.Choice, Lower), &V) << V.Name;
            EXPECT_EQ(std::string(WordValueName(C.Choice, V.Value)), V.Name);
        }
        EXPECT_EQ(First != nullptr, HasNamedValues(C.Choice)) << C.Key;
    }
}

TEST(WordSettings, SuffixReadsBackAsItWasWritten) {
    for (const char* Suffix : {"Rupiah", "Rupiah Saja", " Rupiah", "Only ", "\"Only\"", "'x'", "\"",
                               "a=b", ";Rupiah", "x\"", ""}) {
        TIniText Ini("[Words]\r\nSuffix=old\r\n");
        TWordOptions O;
        O.Suffix = Suffix;
        WriteWordOptions(O, TWordKeys::All(), Ini);
        EXPECT_EQ(ReadWordOptions(TIniText(Ini.Text())).Suffix, Suffix) << Suffix;
    }
}

class WordSettingsFile : public TTempFolderTest {};

// The end-of-run save of a program that read the file, after an editor
// replaced it: the keys nobody changed in the program keep the edit.
TEST_F(WordSettingsFile, AHandEditWhileRunningStays) {
    WriteBytes(Path, "[Words]\r\nSuffix=Rupiah\r\n");
    MainWindowState State;
    ReadSettings(State, TSettingsGroup::Words, Path);
    ASSERT_EQ(State.Words.Suffix, "Rupiah");
    const std::string Edited = "[Words]\r\nSuffix=Only\r\nCase=Upper\r\n";
    WriteBytes(Path + ".edit", Edited);
    std::filesystem::rename(Path + ".edit", Path);

    TSettingsKeys Keys = TSettingsKeys::All();
    Keys.Words = TWordKeys();
    const auto Save = [&] {
        SaveSettings(State, {TSettingsGroup::General, TSettingsGroup::Form, TSettingsGroup::Words},
                     Path, [&Keys](const TIniText&) { return Keys; });
    };
    Save();
    const std::string Always = "[General]\r\nLanguage=English\r\nCheckClipboard=FALSE\r\n"
                               "[Form]\r\nZTop=0\r\nZLeft=0\r\n";
    EXPECT_EQ(ReadBytes(Path), Edited + Always);

    // The spelling changed in the program is written beside the edit.
    const TWordOptions Before = State.Words;
    State.Words.Indonesian = Kbbi;
    Keys.Words.Note(Before, State.Words);
    Save();
    EXPECT_EQ(ReadBytes(Path), Edited + "Indonesian=KBBI\r\n" + Always);
}

TEST_F(WordSettingsFile, FirstRunWritesSixLinesAndChangesRoundTrip) {
    MainWindowState State;
    State.CurrentLanguage = LangIndonesian;
    State.ClipboardChecking = true;
    for (TSettingsGroup Group :
         {TSettingsGroup::General, TSettingsGroup::Form, TSettingsGroup::Words})
        WriteSettings(State, Group, Path);
    EXPECT_EQ(ReadBytes(Path), "[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n"
                               "[Form]\r\nZTop=0\r\nZLeft=0\r\n");

    State.Words = Options(Kbbi, TWordCase::Sentence, "Rupiah Saja");
    State.Words.Amounts = TAmountReading::Indonesian;
    State.Words.Hyphens = THyphens::Hyphens;
    WriteSettings(State, TSettingsGroup::Words, Path);
    MainWindowState Again;
    for (TSettingsGroup Group :
         {TSettingsGroup::General, TSettingsGroup::Form, TSettingsGroup::Words})
        ReadSettings(Again, Group, Path);
    EXPECT_EQ(Again.Words, State.Words);
    EXPECT_EQ(Again.LanguageSetting, "Indonesia");

    // Nothing to read without a settings file; defaults stay.
    MainWindowState None;
    ReadSettings(None, TSettingsGroup::Words, "");
    EXPECT_EQ(None.Words, TWordOptions());
}

} // namespace
