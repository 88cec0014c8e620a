// io-floor-tight: the tighter I/O floor. What io-floor does (read one number a
// line, turn its digits into an integer, write a fixed text of LENGTH bytes
// and a line break), without what vesker-spell's input loop costs besides:
// each line is read where it lies in the input buffer, never copied into a
// string, and the text goes straight into one output buffer. The real limit
// of a line-by-line speller on this machine.
//
//   io-floor-tight [LENGTH] < numbers

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

bool WriteAll(const char* Data, std::size_t Size) {
    while (Size > 0) {
        const ssize_t N = ::write(STDOUT_FILENO, Data, Size);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return false;
        Data += N;
        Size -= static_cast<std::size_t>(N);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const long Length = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 64;
    if (argc > 2 || Length < 0 || Length > 4096) {
        std::fputs("Usage: io-floor-tight [LENGTH] < numbers\n", stderr);
        return 2;
    }
    const auto Text = static_cast<std::size_t>(Length);
    constexpr std::size_t Chunk = 1 << 16;
    std::vector<char> In(2 * Chunk);         // a line cut by a chunk's end moves to the front
    std::vector<char> Out(Chunk + Text + 1); // flushed once past Chunk
    std::memset(Out.data(), 'x', Out.size());
    std::size_t Kept = 0, Used = 0;
    std::uint64_t Sum = 0;
    const auto Line = [&](const char* P, const char* End) {
        std::uint64_t V = 0;
        for (; P < End; ++P) {
            const auto D = static_cast<unsigned char>(*P - '0');
            if (D <= 9) V = V * 10 + D;
        }
        Sum += V;
        // The text is already there (the buffer is filled with it): only the
        // line break moves.
        Out[Used + Text] = '\n';
        Used += Text + 1;
        if (Used >= Chunk) {
            if (!WriteAll(Out.data(), Used)) std::exit(1);
            std::memset(Out.data(), 'x', Used);
            Used = 0;
        }
    };
    for (;;) {
        if (Kept == In.size()) In.resize(2 * In.size()); // a very long line
        const ssize_t N = ::read(STDIN_FILENO, In.data() + Kept, In.size() - Kept);
        if (N < 0 && errno == EINTR) continue;
        if (N < 0) return 1;
        if (N == 0) break;
        const char* P = In.data();
        const char* End = In.data() + Kept + static_cast<std::size_t>(N);
        for (;;) {
            const char* Break = static_cast<const char*>(std::memchr(P, '\n', End - P));
            if (!Break) break;
            Line(P, Break);
            P = Break + 1;
        }
        Kept = static_cast<std::size_t>(End - P);
        std::memmove(In.data(), P, Kept);
    }
    if (Kept > 0) Line(In.data(), In.data() + Kept);
    if (!WriteAll(Out.data(), Used)) return 1;
    // The sum keeps the reading from being optimised away; it is never printed.
    return Sum == 1 ? 3 : 0;
}
