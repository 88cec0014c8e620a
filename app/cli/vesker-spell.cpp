// vesker-spell: the window's conversion on the command line, one line of words
// per input, for scripts and spreadsheets.

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "VeskCore.h"
#include "VeskLines.h"
#include "VeskPlatform.h"

namespace {

const char* const Usage =
    "Usage: vesker-spell [--lang id|en|en-gb|sr|sr-cp1250] [--ignore-one] [TEXT...]\n"
    "\n"
    "Spells each TEXT in words, one line per input. With no TEXT, each line of\n"
    "standard input is one input. An input that cannot be spelled gives an empty\n"
    "line and a message on standard error.\n"
    "\n"
    "  --lang id         Indonesian (the default)\n"
    "  --lang en         English, as the window spells it\n"
    "  --lang en-gb      British English (milliard, billion)\n"
    "  --lang sr         Serbian in plain Latin letters\n"
    "  --lang sr-cp1250  Serbian in Windows-1250 bytes\n"
    "  --ignore-one      leave out a multiplier of one (Thousand, not One Thousand)\n"
    "  --help            show this text\n"
    "\n"
    "The decimal separator is the system's: the locale's LC_NUMERIC, or on Windows\n"
    "the Regional Settings. Texts that start with a single '-', such as -5, are\n"
    "inputs; put '--' before inputs that start with '--'.\n"
    "Exit status: 0 all spelled, 1 some input failed, 2 bad usage.\n";

class TOutput {
public:
    explicit TOutput(bool FlushEachLine) : FlushEachLine(FlushEachLine) { Buffer.reserve(1 << 17); }
    ~TOutput() { Flush(); }
    void Line(const std::string& Words) {
        Buffer += Words;
        EndLine();
    }
    // The words of a line are appended to Words() directly, then the line ends.
    std::string& Words() { return Buffer; }
    void EndLine() {
        Buffer += '\n';
        if (FlushEachLine || Buffer.size() >= (1 << 16)) Flush();
    }
    void Flush() {
        if (!Buffer.empty()) std::fwrite(Buffer.data(), 1, Buffer.size(), stdout);
        Buffer.clear();
        std::fflush(stdout);
    }

private:
    std::string Buffer;
    bool FlushEachLine;
};

struct TSpeller {
    std::int32_t Language = LangIndonesian;
    TNumberToText Component;
    std::string DecimalSeparator = ".";
    bool Failed = false;

    void Spell(const std::string& Input, TOutput& Out) {
        try {
            // Straight into the output; a failure leaves it as it was.
            ConvertInputAppend(Input, Language, Component, DecimalSeparator, Out.Words());
            Out.EndLine();
        } catch (const std::exception& E) {
            Out.Line(std::string());
            Out.Flush(); // keep the empty line before its message in a shared terminal
            std::string Message = "vesker-spell: " + Input + ": " + E.what() + "\n";
            std::fwrite(Message.data(), 1, Message.size(), stderr);
            Failed = true;
        }
    }
};

int BadUsage(const std::string& Why) {
    std::fprintf(stderr, "vesker-spell: %s\n%s", Why.c_str(), Usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    PrepareStdio();
    TSpeller Speller;
    ApplyStoredSpeller(Speller.Component);

    std::string Lang = "id";
    bool IgnoreOne = false;
    bool OptionsDone = false;
    std::vector<std::string> Inputs;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        if (OptionsDone || Arg.size() < 2 || Arg.compare(0, 2, "--") != 0) {
            if (!OptionsDone && (Arg == "-h")) {
                std::fputs(Usage, stdout);
                return 0;
            }
            Inputs.push_back(Arg);
        } else if (Arg == "--") {
            OptionsDone = true;
        } else if (Arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (Arg == "--ignore-one") {
            IgnoreOne = true;
        } else if (Arg == "--lang") {
            if (++I == argc) return BadUsage("--lang needs a language");
            Lang = argv[I];
        } else if (Arg.compare(0, 7, "--lang=") == 0) {
            Lang = Arg.substr(7);
        } else {
            return BadUsage("unknown option " + Arg);
        }
    }

    if (Lang == "id") {
        Speller.Language = LangIndonesian;
    } else {
        Speller.Language = LangEnglish;
        if (Lang == "en-gb")
            Speller.Component.SetLanguage(nlEnglishBritish);
        else if (Lang == "sr")
            Speller.Component.SetLanguage(nlSerbian);
        else if (Lang == "sr-cp1250")
            Speller.Component.SetLanguage(nlSerbianFont);
        else if (Lang != "en")
            return BadUsage("unknown language " + Lang);
    }
    if (IgnoreOne) Speller.Component.SetIgnoreOne(true);

    Speller.DecimalSeparator = SystemDecimalSeparator();

    if (!Inputs.empty()) {
        TOutput Out(false);
        for (const std::string& Input : Inputs) Speller.Spell(Input, Out);
        return Speller.Failed ? 1 : 0;
    }

    // One input per line; a trailing CR is dropped, a last line without a
    // line break still counts. Lines are answered as they come on a terminal.
    TOutput Out(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO));
    const int ReadError = ForEachLine([&](const std::string& Line) { Speller.Spell(Line, Out); });
    if (ReadError != 0) {
        Out.Flush();
        std::fprintf(stderr, "vesker-spell: cannot read standard input: %s\n",
                     std::strerror(ReadError));
        return 1;
    }
    return Speller.Failed ? 1 : 0;
}
