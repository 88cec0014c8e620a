#pragma once

// The input loop of vesker-spell (and of the benchmark programs that must read
// the same way): read() in 64 KiB chunks, so a terminal's line is answered
// without waiting for more; one input per line, a trailing CR dropped, a last
// line without a line break still counted.

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

// At least this many readable bytes follow every line ForEachLine hands on
// (their values do not matter), so that a reader may take its bytes many at
// a time.
inline constexpr std::size_t LinePadding = 32;

// Calls Each(std::string_view) for every line; returns 0 or the read error.
// A line is seen where it lies in the chunk read; only one that a chunk's end
// cuts in two is gathered in a string of its own. The view lasts until Each
// returns.
template <typename TEach> int ForEachLine(TEach&& Each) {
    constexpr std::size_t ChunkSize = 1 << 16;
    static char Chunk[ChunkSize + LinePadding];
    std::string Pending;
    const auto Line = [&Each](std::string_view Text) {
        if (!Text.empty() && Text.back() == '\r') Text.remove_suffix(1);
        Each(Text);
    };
    // A gathered line, with its padding.
    const auto PendingLine = [&] {
        const std::size_t Size = Pending.size();
        Pending.append(LinePadding, '\0');
        Line(std::string_view(Pending.data(), Size));
        Pending.clear();
    };
    for (;;) {
        const ssize_t Read = ::read(STDIN_FILENO, Chunk, ChunkSize);
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0) return errno;
        if (Read == 0) break;
        const char* Start = Chunk;
        const char* const End = Chunk + Read;
        if (!Pending.empty()) {
            // The rest of a line that the last chunk began.
            const void* Found = std::memchr(Start, '\n', static_cast<std::size_t>(End - Start));
            if (!Found) {
                Pending.append(Start, End);
                continue;
            }
            const char* At = static_cast<const char*>(Found);
            Pending.append(Start, At);
            PendingLine();
            Start = At + 1;
        }
        for (;;) {
            const void* Found = std::memchr(Start, '\n', static_cast<std::size_t>(End - Start));
            if (!Found) break;
            const char* At = static_cast<const char*>(Found);
            Line(std::string_view(Start, static_cast<std::size_t>(At - Start)));
            Start = At + 1;
        }
        Pending.append(Start, End);
    }
    if (!Pending.empty()) PendingLine();
    return 0;
}
