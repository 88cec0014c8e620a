// The word options over the window's conversion, and the Indonesian Amounts
// reading of the one reader of written amounts.
//
// Every text of the invoices' grammar, written here as a regular expression
// (the currency before or after, groups of dots, ",-" or ",00"), is an amount
// under the Indonesian reading, of its digits without the dots. A
// conversion with options fails exactly when the plain one fails, with the
// same message; no words get no suffix; otherwise the words are the plain ones
// (in KBBI spelling when asked, which must read back to the same number and
// never say "Satu Ribu" for a thousands group of one) in the chosen case, then
// one space and the suffix as given. An Indonesian input has a reason for
// having no words exactly when it has none and is not zero.
//
// English hyphens change only spaces into hyphens, and the hyphenated words
// read back (WordsReader.h) as the amount the plain ones name.
//
// Input: byte 0 chooses the options (bit 0 KBBI, bits 1-2 the case, bit 3
// English, bit 4 hyphens), then the suffix (a length byte and its bytes),
// then the text.

#include <regex>

#include "../tests/WordsReader.h"
#include "FuzzCommon.h"
#include "VeskAmount.h"
#include "VeskCore.h"

namespace {

std::string Lower(std::string S) {
    for (char& C : S)
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    return S;
}

bool HasAny(const std::string& S, char From, char To) {
    for (char C : S)
        if (C >= From && C <= To) return true;
    return false;
}

// The KBBI words with the classic group words back, for IndonesianValue.
std::string AsClassic(const std::string& Words) {
    std::string R;
    for (const std::string& W : SplitAt(Words, " ")) {
        if (!R.empty()) R += ' ';
        R += W == "Miliar" ? "Milyar" : W == "Triliun" ? "Trilyun" : W;
    }
    return R;
}

void CheckAmountReader(const std::string& Text) {
    // A space: ' ', a tab, or a no-break space in UTF-8 or as the byte 0xA0.
    static const std::string Space = "( |\t|\xC2\xA0|\xA0)";
    // A lone 0, or no leading zero; cents are two digits.
    static const std::string Number =
        "(0|[1-9][0-9]{0,29}|[1-9][0-9]{0,2}(\\.[0-9]{3}){1,9})(,-|\\.-|,00)?";
    static const std::regex Before("^" + Space + "*((rp|idr)\\.?" + Space + "*)?" + Number + "$",
                                   std::regex::icase);
    static const std::regex After("^" + Space + "*" + Number + Space + "(rp|idr)$",
                                  std::regex::icase);
    std::smatch Match;
    const bool CurrencyBefore = std::regex_match(Text, Match, Before);
    const bool Amount = CurrencyBefore || std::regex_match(Text, Match, After);
    if (!Amount) return;
    const TAmountRead Read = ReadWrittenAmount(Text, TAmountRules{".", true});
    Require(Read, "no amount: " + std::string(NotAmountReason(Read.Why)) + "; " + Shown(Text));
    Require(!Read.Amount.Negative && Read.Amount.HasNoFraction() &&
                Read.Amount.Whole == WithoutChar(Match[CurrencyBefore ? 5 : 2].str(), '.'),
            "digits " + Shown(Read.Amount.Whole) + " of " + Shown(Text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzReader In(Data, Size);
    const std::uint8_t Choice = In.Byte();
    TWordOptions Options;
    Options.Indonesian = Choice & 1 ? TIndonesianSpelling::Kbbi : TIndonesianSpelling::Classic;
    Options.Case = static_cast<TWordCase>(Choice >> 1 & 3);
    const TLanguageId Language = Choice & 8 ? LangEnglish : LangIndonesian;
    Options.Hyphens = Choice & 16 ? THyphens::Hyphens : THyphens::Spaces;
    Options.Suffix = CleanSuffix(In.Text(31));
    const std::string Input = In.Rest();
    const std::string Case = "input " + Shown(Input) + " language " + std::to_string(Language) +
                             " case " + WordCaseName(Options.Case) + " " +
                             IndonesianSpellingName(Options.Indonesian) + " suffix " +
                             Shown(Options.Suffix) + " hyphens " +
                             WordValueName(TWordChoice::Hyphens, std::uint8_t(Options.Hyphens));

    CheckAmountReader(Input);

    TNumberToText Speller;
    ApplyStoredSpeller(Speller);
    std::string Plain, Error;
    try {
        Plain = ConvertInput(Input, Language, Speller, ".");
    } catch (const std::exception& E) {
        Error = E.what();
    }
    if (Language == LangIndonesian) {
        // A reason exactly where there are no words, but for zero (0, 0,00,
        // not -0) and an empty text.
        const TAmountRead Read = ReadWrittenAmount(Input, TAmountRules{".", false});
        const bool Zero = Input.empty() || (Read && Read.Amount.IsZero() && !Read.Amount.Negative);
        std::string Words, Why;
        SpellInputAppend(Input, IndonesianSpeller, Speller, ".", Words, Why);
        Require(Words == Plain, "other words " + Shown(Words) + "; " + Case);
        Require(Why.empty() == (!Plain.empty() || Zero),
                "reason " + Shown(Why) + " for words " + Shown(Plain) + "; " + Case);
    }
    std::string Words;
    try {
        Words = ConvertInput(Input, Language, Speller, ".", Options);
        Require(Error.empty(),
                "no error with options where the plain one gave " + Error + "; " + Case);
    } catch (const std::exception& E) {
        Require(E.what() == Error, "error " + Shown(E.what()) + "; " + Case);
        return 0;
    }
    if (Plain.empty()) {
        Require(Words.empty(), "words " + Shown(Words) + " without plain words; " + Case);
        return 0;
    }

    // The suffix after one space, as given.
    std::string Body = Words;
    if (!Options.Suffix.empty()) {
        const std::string Tail = " " + Options.Suffix;
        Require(Words.size() > Tail.size() &&
                    Words.compare(Words.size() - Tail.size(), Tail.size(), Tail) == 0,
                "no suffix at the end of " + Shown(Words) + "; " + Case);
        Body = Words.substr(0, Words.size() - Tail.size());
    }

    // The spelling: KBBI words name the same number, with Seribu for every
    // thousands group of one.
    std::string Spelled = Plain;
    if (Language == LangIndonesian && Options.Indonesian == TIndonesianSpelling::Kbbi) {
        TWordOptions Kbbi;
        Kbbi.Indonesian = TIndonesianSpelling::Kbbi;
        Spelled = ConvertInput(Input, Language, Speller, ".", Kbbi);
        std::uint64_t Want = 0, Got = 0;
        std::string Why;
        Require(IndonesianValue(Plain, Want, Why), "plain words " + Why + "; " + Case);
        Require(IndonesianValue(AsClassic(Spelled), Got, Why), "KBBI words " + Why + "; " + Case);
        Require(Got == Want, "KBBI words " + Shown(Spelled) + " name another number; " + Case);
        const std::vector<std::string> W = SplitAt(Spelled, " ");
        for (std::size_t I = 0; I < W.size(); ++I) {
            Require(W[I] != "Milyar" && W[I] != "Trilyun", "classic word in KBBI; " + Case);
            const bool AfterGroup =
                I == 0 || W[I - 1] == "Juta" || W[I - 1] == "Miliar" || W[I - 1] == "Triliun";
            Require(!(W[I] == "Satu" && I + 1 < W.size() && W[I + 1] == "Ribu" && AfterGroup),
                    "Satu Ribu for a thousands group of one in " + Shown(Spelled) + "; " + Case);
        }
    }

    // Hyphens: English words name the same amount hyphenated; with the
    // hyphens back as spaces they are the plain words. Indonesian has none.
    if (Options.Hyphens == THyphens::Hyphens && Language == LangEnglish) {
        std::string Why;
        const auto Want = ReadWords(Plain, TWordsLanguage::EnglishUS, &Why);
        Require(Want.has_value(), "plain words do not read: " + Why + "; " + Case);
        const auto Got = ReadWords(Body, TWordsLanguage::EnglishUS, &Why, false, true);
        Require(Got == Want, "hyphenated words " + Shown(Body) + " read as " +
                                 (Got ? WordsAmountText(*Got) : "not words (" + Why + ")") + "; " +
                                 Case);
        for (char& C : Body)
            if (C == '-') C = ' ';
    }
    Require(Language == LangEnglish || Body.find('-') == std::string::npos,
            "a hyphen in " + Shown(Body) + "; " + Case);

    // The case: the same letters, changed as chosen.
    Require(Lower(Body) == Lower(Spelled), "other words " + Shown(Body) + "; " + Case);
    switch (Options.Case) {
    case TWordCase::Title: Require(Body == Spelled, "title changed the words; " + Case); break;
    case TWordCase::Lower: Require(!HasAny(Body, 'A', 'Z'), "capital in lower; " + Case); break;
    case TWordCase::Upper:
        Require(!HasAny(Body, 'a', 'z'), "small letter in upper; " + Case);
        break;
    case TWordCase::Sentence:
        Require(!HasAny(Body.substr(1), 'A', 'Z') && !(Body[0] >= 'a' && Body[0] <= 'z'),
                "not sentence case " + Shown(Body) + "; " + Case);
        break;
    }
    return 0;
}
