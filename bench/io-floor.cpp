// io-floor: what a command-line speller must at least do. Reads one number a
// line from standard input, each copied into a string as vesker-spell's input
// loop did before it read lines where they lie, turns its digits into an
// integer, and writes a fixed text of LENGTH bytes (the typical length of the
// words) and a line break for it. io-floor-tight is the limit without the copy.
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
    // Each line copied into a string by vesker-spell's loop as it was before
    // it read the lines where they lie: the floor stays the one measured then.
    const int Error = ForEachLineCopied([&](const std::string& Line) {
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
