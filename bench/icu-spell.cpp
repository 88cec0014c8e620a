// icu-spell: ICU's RuleBasedNumberFormat spellout as a command-line speller
// with vesker-spell's input and output, to compare the two on the same file.
// Each line holds a whole number (digits, an optional sign, commas allowed);
// the words come out in UTF-8, one line per input. Any other line gives an
// empty line and a message on standard error.
//
//   icu-spell [--lang id|en|en-GB] [--rules NAME] < numbers
//
// NAME is one of ICU's rule sets for the language, such as
// %spellout-cardinal-verbose (English with British "and"); the default is
// the language's default spellout.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include "LineReader.h"

namespace {

// The whole number in Line, or false when it is none (or beyond 64 bits).
bool ReadWhole(const std::string& Line, std::int64_t& Value) {
    std::size_t I = 0;
    bool Negative = false;
    if (I < Line.size() && (Line[I] == '-' || Line[I] == '+')) Negative = Line[I++] == '-';
    std::uint64_t V = 0;
    bool Any = false;
    for (; I < Line.size(); ++I) {
        const char C = Line[I];
        if (C == ',') continue;
        if (C < '0' || C > '9') return false;
        if (V > (UINT64_MAX - 9) / 10) return false;
        V = V * 10 + static_cast<std::uint64_t>(C - '0');
        Any = true;
    }
    if (!Any || V > static_cast<std::uint64_t>(INT64_MAX)) return false;
    Value = Negative ? -static_cast<std::int64_t>(V) : static_cast<std::int64_t>(V);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string Lang = "id", Rules;
    for (int I = 1; I < argc; I += 2) {
        if (I + 1 < argc && std::strcmp(argv[I], "--lang") == 0) {
            Lang = argv[I + 1];
        } else if (I + 1 < argc && std::strcmp(argv[I], "--rules") == 0) {
            Rules = argv[I + 1];
        } else {
            std::fputs("Usage: icu-spell [--lang id|en|en-GB] [--rules NAME] < numbers\n", stderr);
            return 2;
        }
    }
    if (Lang != "id" && Lang != "en" && Lang != "en-GB") {
        std::fprintf(stderr, "icu-spell: unknown language %s\n", Lang.c_str());
        return 2;
    }
    std::string LocaleId = Lang; // en_GB, as ICU names locales
    for (char& C : LocaleId)
        if (C == '-') C = '_';
    UErrorCode Status = U_ZERO_ERROR;
    auto Format = std::make_unique<icu::RuleBasedNumberFormat>(
        icu::URBNF_SPELLOUT, icu::Locale(LocaleId.c_str()), Status);
    if (U_FAILURE(Status)) {
        std::fprintf(stderr, "icu-spell: no spellout rules for %s: %s\n", Lang.c_str(),
                     u_errorName(Status));
        return 1;
    }

    if (!Rules.empty()) {
        Status = U_ZERO_ERROR;
        Format->setDefaultRuleSet(icu::UnicodeString::fromUTF8(Rules), Status);
        if (U_FAILURE(Status)) {
            std::fprintf(stderr, "icu-spell: no rule set %s for %s: %s\n", Rules.c_str(),
                         Lang.c_str(), u_errorName(Status));
            return 1;
        }
    }

    TLineWriter Out;
    icu::UnicodeString Words;
    std::string Bytes;
    bool Failed = false;
    const int Error = ForEachLine(
        [&](TPaddedText Text) {
            const std::string Line(Text.Text);
            std::int64_t Value = 0;
            if (!ReadWhole(Line, Value)) {
                Out.Line("", 0);
                Out.Flush();
                std::fprintf(stderr, "icu-spell: %s: not a whole number\n", Line.c_str());
                Failed = true;
                return;
            }
            Words.remove();
            Format->format(Value, Words);
            Bytes.clear();
            Words.toUTF8String(Bytes);
            Out.Line(Bytes.data(), Bytes.size());
        },
        [&](std::string_view Start, std::uint64_t Size) {
            Out.Line("", 0);
            Out.Flush();
            std::fprintf(stderr, "icu-spell: %.*s...: too long: %llu bytes\n",
                         static_cast<int>(Start.size()), Start.data(),
                         static_cast<unsigned long long>(Size));
            Failed = true;
        });
    Out.Flush();
    if (Error != 0) {
        std::fprintf(stderr, "icu-spell: cannot read standard input: %s\n", std::strerror(Error));
        return 1;
    }
    return Failed ? 1 : 0;
}
