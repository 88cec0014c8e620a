// vesker-spell: the window's conversion on the command line, one line of words
// per input, for scripts and spreadsheets.

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "VeskAbout.h"
#include "VeskAscii.h"
#include "VeskCore.h"
#include "VeskFormRules.h"
#include "VeskLanguages.h"
#include "VeskLines.h"
#include "VeskPlatform.h"
#include "VeskQuickLane.h"

namespace {

// Words joined by spaces, in lines of at most 80 characters, each line
// after the first indented by Indent.
std::string Wrapped(const std::string& Text, std::size_t Indent) {
    std::string R(Indent, ' '), Word;
    std::size_t Line = Indent;
    const auto Put = [&] {
        if (Word.empty()) return;
        if (Line > Indent && Line + 1 + Word.size() > 80) {
            R += '\n';
            R.append(Indent, ' ');
            Line = Indent;
        }
        if (Line > Indent) {
            R += ' ';
            ++Line;
        }
        R += Word;
        Line += Word.size();
        Word.clear();
    };
    // A bracketed option stays whole on its line.
    int Depth = 0;
    for (const char C : Text) {
        Depth += C == '[' ? 1 : C == ']' ? -1 : 0;
        if (C == ' ' && Depth == 0)
            Put();
        else
            Word += C;
    }
    Put();
    return R;
}

// The usage text; the languages and the word options come from their tables.
std::string Usage() {
    std::string Codes, Languages;
    for (const TSpellLanguage& L : SpellLanguages) {
        // Appended piece by piece: "literal" + std::string set off GCC 12's
        // false -Wrestrict at -O3 (the Windows zip's build).
        if (!Codes.empty()) Codes += '|';
        Codes += L.Code;
        std::string Option = "  --lang ";
        Option += L.Code;
        Option.resize(std::max<std::size_t>(Option.size() + 1, 20), ' ');
        Languages += Option + L.Description + "\n";
    }
    // The word options and their values, from their one table.
    std::string Synopsis, Options;
    for (const TWordChoiceRow& C : WordChoices) {
        std::string Values;
        for (const TWordValueRow& V : WordValues)
            if (V.Choice == C.Choice) {
                if (!Values.empty()) Values += '|';
                for (const char* P = V.Name; *P; ++P) Values += LowerAscii(*P);
            }
        if (Values.empty()) Values = "TEXT";
        // Appended piece by piece, as above.
        std::string Option = C.Flag;
        if (!Synopsis.empty()) Synopsis += ' ';
        Synopsis += '[';
        Synopsis += C.FlagAlone ? Option : Option + ' ' + Values;
        Synopsis += ']';
        Option += C.FlagAlone ? "[=" + Values + "]" : ' ' + Values;
        Options += "  ";
        Options += Option;
        Options += '\n';
        Options += Wrapped(C.Help, 20);
        Options += '\n';
    }
    return "Usage: vesker-spell [--lang " + Codes + "] [--ignore-one]\n" + Wrapped(Synopsis, 20) +
           " [TEXT...]\n"
           "\n"
           "Spells each TEXT in words, one line per input. With no TEXT, each line of\n"
           "standard input is one input, and a TEXT of - stands for them. An input that\n"
           "cannot be spelled gives an empty line and a message on standard error.\n"
           "Language tags are read in any letter case (en-GB).\n"
           "\n" +
           Languages +
           "  --ignore-one      leave out a multiplier of one (Thousand, not One Thousand)\n" +
           Options +
           "  --help            show this text\n"
           "  --version         show the version, the licence and where the source is\n"
           "\n"
           "Each input is read as the window reads a copied amount: \",\" and \".\" group\n"
           "thousands only in threes (1,250,000, 1.250.000), the other one after them marks\n"
           "the decimals (1,234.56, 1.250.000,00), a lone one not before three digits is a\n"
           "decimal point (12,50); 1,250 is refused where \",\" is the decimal separator, and\n"
           "irregular groups, leading zeros and more than four decimal places always.\n"
           "The decimal separator is the system's: the locale's LC_NUMERIC, or on Windows\n"
           "the Regional Settings. Texts that start with a single '-', such as -5, are\n"
           "inputs; put '--' before inputs that start with '--'.\n"
           "Exit status: 0 all spelled, 1 some input failed, 2 bad usage, 3 standard output\n"
           "could not be written or standard input could not be read.\n";
}

// Standard output could not be written (full, closed, a pipe nobody reads):
// the run ends at once, since every later line would be lost as well.
struct TOutputLost {
    int Error;
};

// Writes Size bytes to standard output, or throws TOutputLost.
void WriteOut(const char* Data, std::size_t Size) {
    errno = 0;
    if ((Size > 0 && std::fwrite(Data, 1, Size, stdout) != Size) || std::fflush(stdout) != 0 ||
        std::ferror(stdout))
        throw TOutputLost{errno != 0 ? errno : EIO};
}

// An input is echoed in an error line whole up to EchoLimit bytes; a longer
// one as its first EchoLimit bytes (not cutting a UTF-8 character) and "...".
constexpr std::size_t EchoLimit = 100;

std::string Echo(const std::string& Text) {
    if (Text.size() <= EchoLimit) return Text;
    std::size_t Cut = EchoLimit;
    while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80) --Cut;
    return Text.substr(0, Cut) + "...";
}

// "vesker-spell: <input>: <message>", from the whole bytes; a long input is
// shortened where it is echoed and where the message quotes it (the English
// reader quotes it without its commas).
std::string ErrorLine(const std::string& Input, const std::string& Message) {
    std::string Shown = Message;
    if (Input.size() > EchoLimit) {
        for (const std::string& Quoted : {Input, DelChar(Input, ',')}) {
            const std::size_t At = Shown.find(Quoted);
            if (Quoted.size() > EchoLimit && At != std::string::npos) {
                Shown.replace(At, Quoted.size(), Echo(Quoted));
                break;
            }
        }
    }
    return "vesker-spell: " + Echo(Input) + ": " + Shown + "\n";
}

// The same line appended to Out; a short input, the usual one, without a
// string of its own.
void AppendErrorLine(std::string& Out, std::string_view Input, std::string_view Message) {
    if (Input.size() > EchoLimit) {
        Out += ErrorLine(std::string(Input), std::string(Message));
        return;
    }
    Out += "vesker-spell: ";
    Out += Input;
    Out += ": ";
    Out += Message;
    Out += '\n';
}

// Where standard output and standard error go.
enum class TOutputs {
    Apart,   // two files: each gathers its own bytes
    OneFile, // one file, terminal or pipe: each message follows its empty line
    Unknown, // the system cannot tell (Windows has no inode numbers): as one
};

TOutputs WhereOutputsGo() {
    struct stat Out, Err;
    if (::fstat(STDOUT_FILENO, &Out) != 0 || ::fstat(STDERR_FILENO, &Err) != 0)
        return TOutputs::Unknown;
    if (Out.st_ino == 0) return TOutputs::Unknown;
    return Out.st_dev == Err.st_dev && Out.st_ino == Err.st_ino ? TOutputs::OneFile
                                                                : TOutputs::Apart;
}

// Bytes that are not cleared when they are made, so that a run that spells
// one number touches a page of its buffers, not every page of them.
class TBytes {
public:
    char* data() { return Bytes.get(); }
    std::size_t size() const { return Count; }
    char& operator[](std::size_t I) { return Bytes[I]; }
    // At least Size bytes, those there kept; grown at least twofold.
    void resize(std::size_t Size) {
        if (Size <= Count) return;
        Size = std::max(Size, 2 * Count);
        std::unique_ptr<char[]> More(new char[Size]);
        if (Count > 0) std::memcpy(More.get(), Bytes.get(), Count);
        Bytes = std::move(More);
        Count = Size;
    }

private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Count = 0;
};

class TOutput {
public:
    explicit TOutput(bool FlushEachLine) : FlushEachLine(FlushEachLine) {
        const TOutputs Where = WhereOutputsGo();
        OneBuffer = Where == TOutputs::OneFile;
        MessagesInOrder = FlushEachLine || Where != TOutputs::Apart;
        Buffer.resize(FlushAt + LineRoom);
    }
    // Where the words of the next line go: ConvertRoom bytes and the line
    // break are always free there.
    char* Room() { return Buffer.data() + Used; }
    // The line whose words were written at Room() and end at End ends.
    void EndLineAt(char* End) {
        *End = '\n';
        Used = static_cast<std::size_t>(End + 1 - Buffer.data());
        if (FlushEachLine || Used >= FlushAt) Flush();
    }
    void Line(std::string_view Words) {
        if (Buffer.size() - Used < Words.size() + LineRoom)
            Buffer.resize(Used + Words.size() + LineRoom);
        std::memcpy(Room(), Words.data(), Words.size());
        EndLineAt(Room() + Words.size());
    }
    // An empty line in place of words, and its message on standard error.
    // Where the two outputs are one file the message goes after its empty
    // line in the lines' own buffer, so that both keep their order and a
    // file of refused amounts costs no write per line; where they are two
    // the messages are gathered apart in the same way; where the system
    // cannot tell, each is written at once after its line. Input is followed
    // by InputPadding readable bytes.
    void Refused(std::string_view Input, std::string_view Message) {
        Buffer[Used++] = '\n';
        if (OneBuffer) {
            AppendMessage(Buffer, Used, LineRoom, Input, Message);
            if (FlushEachLine || Used >= FlushAt) Flush();
            return;
        }
        if (MessagesInOrder) {
            Flush();
            std::string Line;
            AppendErrorLine(Line, Input, Message);
            std::fwrite(Line.data(), 1, Line.size(), stderr);
            return;
        }
        AppendMessage(Messages, MessagesUsed, 0, Input, Message);
        if (Used >= FlushAt || MessagesUsed >= FlushAt) Flush();
    }
    // An input longer than any amount (MaxInputBytes): its empty line and a
    // message with its first bytes and its size. Start is its first
    // MaxInputBytes bytes, followed by InputPadding readable bytes.
    void TooLong(std::string_view Start, std::uint64_t Size) {
        const std::string Message = "too long: " + std::to_string(Size) +
                                    " bytes (an input has at most " +
                                    std::to_string(MaxInputBytes) + ")";
        Refused(Start, Message);
    }
    // The messages first: they are not lost when standard output fails.
    void Flush() {
        if (MessagesUsed > 0) {
            std::fwrite(Messages.data(), 1, MessagesUsed, stderr);
            MessagesUsed = 0;
        }
        // Emptied also when the write fails.
        struct TEmptied {
            std::size_t& Used;
            ~TEmptied() { Used = 0; }
        } Emptied{Used};
        WriteOut(Buffer.data(), Used);
    }

private:
    // AppendErrorLine's line after the first Size bytes of To, with Spare
    // bytes free after it; a short input, the usual one, copied in one piece
    // of the padding's size.
    static void AppendMessage(TBytes& To, std::size_t& Size, std::size_t Spare,
                              std::string_view Input, std::string_view Message) {
        constexpr std::string_view Program = "vesker-spell: ";
        if (Input.size() > InputPadding) {
            std::string Line;
            AppendErrorLine(Line, Input, Message);
            if (To.size() - Size < Line.size() + Spare) To.resize(Size + Line.size() + Spare);
            std::memcpy(To.data() + Size, Line.data(), Line.size());
            Size += Line.size();
            return;
        }
        const std::size_t Most = Program.size() + InputPadding + 2 + Message.size() + 1 + Spare;
        if (To.size() - Size < Most) To.resize(Size + Most);
        char* P = To.data() + Size;
        std::memcpy(P, Program.data(), Program.size());
        P += Program.size();
        std::memcpy(P, Input.data(), InputPadding);
        P += Input.size();
        std::memcpy(P, ": ", 2);
        P += 2;
        std::memcpy(P, Message.data(), Message.size());
        P += Message.size();
        *P++ = '\n';
        Size = static_cast<std::size_t>(P - To.data());
    }

    // Lines are gathered up to this size, then written.
    static constexpr std::size_t FlushAt = 1 << 16;
    // What must be free after the gathered lines for one more line.
    static constexpr std::size_t LineRoom = ConvertRoom + 1;
    TBytes Buffer; // the first Used bytes: the lines not yet written
    std::size_t Used = 0;
    TBytes Messages; // the first MessagesUsed bytes: the messages not yet written
    std::size_t MessagesUsed = 0;
    bool FlushEachLine;
    bool OneBuffer;       // the messages go in Buffer, after their lines
    bool MessagesInOrder; // else each is written at once after its line
};

// The lines a run's component spells the plain way before it prepares its
// words: preparing them costs as much as spelling some two hundred amounts
// the plain way (about 560,000 instructions in English, twice that in
// Serbian), which a call that spells one number from a shell loop would pay
// for one line. The words are the same either way.
constexpr std::size_t PlainLines = 128;

// The run's speller: the language chosen, its component, the options.
struct TSpellRun {
    const TSpellLanguage* Language = &SpellLanguages[0];
    TNumberToText Component;
    std::string DecimalSeparator = ".";
    TWordOptions Options;
    // Whether Options are the defaults, worked out once for the run rather
    // than a fresh set of defaults made and compared on every line.
    bool DefaultOptions = true;
    std::size_t PlainLeft = PlainLines; // general way's lines until the words are prepared
    bool Failed = false;
    std::string Words; // the words of the general way, reused from line to line
    std::string Why;   // and why an input has none

    void Spell(TPaddedText Input, TOutput& Out) {
        // Without word options the words go straight into the output; the
        // conversion tells where that way does not make them. Any option,
        // one added later too, takes the general way.
        if (DefaultOptions) {
            char* const Start = Out.Room();
            if (char* const End =
                    ConvertInputTo(Input, *Language->Speller, Component, DecimalSeparator, Start)) {
                Out.EndLineAt(End);
                return;
            }
            // A refusal the quick way tells: files of amounts hold many.
            const std::string_view Why = QuickRefusal(Input, *Language->Speller, DecimalSeparator);
            if (!Why.empty()) {
                Refuse(Input.Text, Why, Out);
                return;
            }
        }
        SpellWithOptions(Input.Text, Out);
    }

    // Every input the general way: the word options, and whatever the quick
    // way leaves. The one reader says what the input means (as the watcher
    // reads a copied text with --amounts indonesian); the words, or why
    // there are none, come from one call. Kept out of Spell, whose loop
    // stays small: the quick way's lines take no more instructions.
    [[gnu::noinline]] void SpellWithOptions(std::string_view Input, TOutput& Out) {
        SpellGeneral(Input, Out);
        // The component's words are prepared once the general way has
        // spelled PlainLines lines; until then the quick way finds none and
        // leaves its lines to it (Indonesian and British English, whose quick
        // ways need none, never wait).
        if (PlainLeft > 0 && --PlainLeft == 0) Component.SetPlainSpelling(false);
    }

    // The words of one input, or why it has none.
    void SpellGeneral(std::string_view Input, TOutput& Out) {
        std::string Message;
        try {
            Words.clear();
            if (!SpellInputAppend(Input, *Language->Speller, Component, DecimalSeparator, Words,
                                  Why, Options.Amounts, Options.Currency, Options.Cheque)) {
                Refuse(Input, Why, Out);
                return;
            }
            if (!Options.ChangesNothing()) ApplyWordOptions(Options, Language->Language, Words);
            Out.Line(Words);
            return;
        } catch (const EVeskError& E) {
            Message = E.Message();
        } catch (const std::exception& E) {
            Message = E.what();
        }
        Refuse(Input, Message, Out);
    }

    void Refuse(std::string_view Input, std::string_view Message, TOutput& Out) {
        Out.Refused(Input, Message);
        Failed = true;
    }
};

int BadUsage(const std::string& Why) {
    std::fprintf(stderr, "vesker-spell: %s\n%s", Why.c_str(), Usage().c_str());
    return 2;
}

// The value of "--name VALUE" or "--name=VALUE" at argv[I] (I moves past a
// separate value): 0 when it is not that option, -1 when the value is missing.
int OptionValue(const char* Name, int argc, char** argv, int& I, std::string& Value) {
    const std::string Arg = argv[I];
    const std::string WithEquals = std::string(Name) + "=";
    if (Arg.compare(0, WithEquals.size(), WithEquals) == 0) {
        Value = Arg.substr(WithEquals.size());
        return 1;
    }
    if (Arg != Name) return 0;
    if (I + 1 == argc) return -1;
    Value = argv[++I];
    return 1;
}

// The option's second value, the one its flag alone chooses (FlagAlone).
const TWordValueRow* SecondValue(TWordChoice Choice) {
    int Seen = 0;
    for (const TWordValueRow& V : WordValues)
        if (V.Choice == Choice && ++Seen == 2) return &V;
    return nullptr;
}

// A word option (WordChoices: --indonesian, --case, --suffix, --amounts,
// --hyphens) at argv[I]: 0 when it is none of them, -1 with Why when it is
// one that is misused.
int WordOption(int argc, char** argv, int& I, TWordOptions& Options, std::string& Why) {
    std::string Value;
    for (const TWordChoiceRow& C : WordChoices) {
        int Got = 0;
        if (C.FlagAlone) {
            // Alone, or with its value after "=", never the next argument.
            const std::string_view Arg = argv[I], Flag = C.Flag;
            if (Arg == Flag) {
                SetWordChoiceValue(Options, C.Choice, SecondValue(C.Choice)->Value);
                return 1;
            }
            if (Arg.size() > Flag.size() && Arg.substr(0, Flag.size()) == Flag &&
                Arg[Flag.size()] == '=') {
                Value = Arg.substr(Flag.size() + 1);
                Got = 1;
            }
        } else {
            Got = OptionValue(C.Flag, argc, argv, I, Value);
        }
        if (Got < 0) Why = std::string(C.Flag) + " needs a value";
        if (Got <= 0) {
            if (Got < 0) return Got;
            continue;
        }
        if (!HasNamedValues(C.Choice)) {
            Options.Suffix = CleanSuffix(Value);
            return 1;
        }
        const TWordValueRow* Chosen = WordValueFromName(C.Choice, Value); // any letter case
        if (!Chosen) {
            Why = "unknown value " + Value + " for " + C.Flag;
            return -1;
        }
        SetWordChoiceValue(Options, C.Choice, Chosen->Value);
        return 1;
    }
    return 0;
}

// One input of the command line: a text, or "-", standard input's lines.
struct TInput {
    std::string Text;
    bool StandardInput = false;
};

// What the command line asks for.
struct TArguments {
    const TSpellLanguage* Language = &SpellLanguages[0];
    bool IgnoreOne = false;
    TWordOptions Options;
    std::vector<TInput> Inputs; // none: standard input's lines
};

// Reads the command line into Args. Gives the exit status where the run ends
// here (--help, --version, bad usage), nothing where the inputs are to be spelled.
std::optional<int> ParseArguments(int argc, char** argv, TArguments& Args) {
    std::string Lang = Args.Language->Code;
    bool OptionsDone = false;
    std::string Why;
    const auto Help = [] {
        const std::string Text = Usage();
        WriteOut(Text.data(), Text.size());
        return 0;
    };
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        if (OptionsDone || Arg.size() < 2 || Arg.compare(0, 2, "--") != 0) {
            if (!OptionsDone && (Arg == "-h")) return Help();
            Args.Inputs.push_back({Arg, !OptionsDone && Arg == "-"});
        } else if (Arg == "--") {
            OptionsDone = true;
        } else if (Arg == "--help") {
            return Help();
        } else if (Arg == "--version") {
            const std::string About = AboutText();
            WriteOut(About.data(), About.size());
            return 0;
        } else if (Arg == "--ignore-one") {
            Args.IgnoreOne = true;
        } else if (Arg == "--lang") {
            if (++I == argc) return BadUsage("--lang needs a language");
            Lang = argv[I];
        } else if (Arg.compare(0, 7, "--lang=") == 0) {
            Lang = Arg.substr(7);
        } else if (const int Word = WordOption(argc, argv, I, Args.Options, Why)) {
            if (Word < 0) return BadUsage(Why);
        } else {
            return BadUsage("unknown option " + Arg);
        }
    }
    Args.Language = SpellLanguageFromCode(Lang);
    if (!Args.Language) return BadUsage("unknown language " + Lang);
    return std::nullopt;
}

// The speller the window has, set up as Args ask.
void SetUpSpeller(const TArguments& Args, TSpellRun& Speller) {
    ApplyStoredSpeller(Speller.Component);
    Speller.Language = Args.Language;
    ApplySpellLanguage(*Args.Language, Speller.Component);
    if (Args.IgnoreOne) Speller.Component.SetIgnoreOne(true);
    Speller.Options = Args.Options;
    Speller.DefaultOptions = Args.Options == TWordOptions();
    Speller.DecimalSeparator = SystemDecimalSeparator();
    // The first lines the plain way, which needs no prepared words.
    Speller.Component.SetPlainSpelling(true);
}

// Every input in turn, one line of words each: the command line's, or else
// standard input's lines (a trailing CR dropped, a last line without a line
// break still counted), answered as they come on a terminal.
int SpellInputs(const std::vector<TInput>& Given, TSpellRun& Speller) {
    // No input given: standard input's lines.
    const std::vector<TInput> Inputs = Given.empty() ? std::vector<TInput>{{{}, true}} : Given;
    bool ReadsStandardInput = false;
    for (const TInput& Input : Inputs)
        ReadsStandardInput = ReadsStandardInput || Input.StandardInput;
    // An input longer than any amount is not spelled: its first bytes are
    // all that is kept of it.
    const auto TooLong = [&Speller](TOutput& Out, std::string_view Start, std::uint64_t Size) {
        Out.TooLong(Start, Size);
        Speller.Failed = true;
    };
    TOutput Out(ReadsStandardInput && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO));
    TPaddedCopy Padded;
    for (const TInput& Input : Inputs) {
        if (!Input.StandardInput) {
            const std::size_t Kept = std::min(Input.Text.size(), MaxInputBytes);
            Padded.Assign(std::string_view(Input.Text).substr(0, Kept));
            if (Input.Text.size() > MaxInputBytes)
                TooLong(Out, Padded.Padded().Text, Input.Text.size());
            else
                Speller.Spell(Padded.Padded(), Out);
            continue;
        }
        static_assert(LinePadding >= InputPadding);
        const int ReadError = ForEachLine(
            [&](TPaddedText Line) { Speller.Spell(Line, Out); },
            [&](std::string_view Start, std::uint64_t Size) { TooLong(Out, Start, Size); });
        if (ReadError != 0) {
            Out.Flush();
            std::fprintf(stderr, "vesker-spell: cannot read standard input: %s\n",
                         std::strerror(ReadError));
            return 3;
        }
    }
    Out.Flush();
    return Speller.Failed ? 1 : 0;
}

int OutputLost(const TOutputLost& Lost) {
    std::fprintf(stderr, "vesker-spell: cannot write standard output: %s\n",
                 std::strerror(Lost.Error));
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    PrepareStdio();
    try {
        TArguments Args;
        if (const std::optional<int> Ended = ParseArguments(argc, argv, Args)) return *Ended;
        TSpellRun Speller;
        SetUpSpeller(Args, Speller);
        return SpellInputs(Args.Inputs, Speller);
    } catch (const TOutputLost& Lost) {
        return OutputLost(Lost);
    }
}
