// io-floor: what any command-line speller must at least do. Reads one number
// a line from standard input with vesker-spell's loop, copies it into a
// string (as that loop once did), turns its digits into
// an integer, and writes a fixed text of LENGTH bytes (the typical length of
// the words) and a line break for it. No speller can be faster than this on
// the same file.
//
//   io-floor [LENGTH] < numbers

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LineReader.h"

int main(int argc, char** argv) {
    const long Length = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 64;
    if (argc > 2 || Length < 0 || Length > 4096) {
        std::fputs("Usage: io-floor [LENGTH] < numbers\n", stderr);
        return 2;
    }
    const std::string Words(static_cast<std::size_t>(Length), 'x');
    TLineWriter Out;
    std::uint64_t Sum = 0;
    // Each line copied into a string, as vesker-spell's input loop did before
    // it read the lines where they lie: the floor stays the one measured then.
    std::string Line;
    const int Error = ForEachLine([&](std::string_view Text) {
        Line.assign(Text.data(), Text.size());
        std::uint64_t V = 0;
        for (char C : Line)
            if (C >= '0' && C <= '9') V = V * 10 + static_cast<std::uint64_t>(C - '0');
        Sum += V;
        Out.Line(Words.data(), Words.size());
    });
    Out.Flush();
    if (Error != 0) return 1;
    // The sum keeps the reading from being optimised away; it is never printed.
    return Sum == 1 ? 3 : 0;
}
