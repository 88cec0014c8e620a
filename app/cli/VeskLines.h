#pragma once

// The input loop of vesker-spell (and of the benchmark programs that must read
// the same way): read() in 64 KiB chunks, so a terminal's line is answered
// without waiting for more; one input per line, a trailing CR dropped, a last
// line without a line break still counted.

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

// Calls Each(const std::string&) for every line; returns 0 or the read error.
template <typename TEach> int ForEachLine(TEach&& Each) {
    static char Chunk[1 << 16];
    std::string Pending;
    std::string Line;
    for (;;) {
        const ssize_t Read = ::read(STDIN_FILENO, Chunk, sizeof Chunk);
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0) return errno;
        if (Read == 0) break;
        const auto Got = static_cast<std::size_t>(Read);
        std::size_t Start = 0;
        for (;;) {
            const void* Found = std::memchr(Chunk + Start, '\n', Got - Start);
            if (!Found) break;
            const auto At = static_cast<std::size_t>(static_cast<const char*>(Found) - Chunk);
            if (Pending.empty()) {
                Line.assign(Chunk + Start, At - Start);
            } else {
                Pending.append(Chunk + Start, At - Start);
                Line.swap(Pending);
                Pending.clear();
            }
            if (!Line.empty() && Line.back() == '\r') Line.pop_back();
            Each(Line);
            Start = At + 1;
        }
        Pending.append(Chunk + Start, Got - Start);
    }
    if (!Pending.empty()) {
        if (Pending.back() == '\r') Pending.pop_back();
        Each(Pending);
    }
    return 0;
}
