#pragma once

// The input loop of vesker-spell (VeskLines.h), shared by the other
// command-line programs here so that the comparison reads standard input the
// same way, the loop as it was before, and their output buffer.

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

#include "VeskLines.h"

// vesker-spell's input loop as it was before it read the lines where they
// lie: each line copied into a string (io-floor keeps measuring that floor).
// Calls Each(const std::string&) for every line; returns 0 or the read error.
template <typename TEach> int ForEachLineCopied(TEach&& Each) {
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

// Output gathered in one buffer and written in 64 KiB pieces.
class TLineWriter {
public:
    TLineWriter() { Buffer.reserve(1 << 17); }
    ~TLineWriter() { Flush(); }
    void Line(const char* Data, std::size_t Size) {
        Buffer.append(Data, Size);
        Buffer += '\n';
        if (Buffer.size() >= (1 << 16)) Flush();
    }
    void Flush() {
        std::size_t Done = 0;
        while (Done < Buffer.size()) {
            const ssize_t N = ::write(STDOUT_FILENO, Buffer.data() + Done, Buffer.size() - Done);
            if (N < 0 && errno == EINTR) continue;
            if (N <= 0) break;
            Done += static_cast<std::size_t>(N);
        }
        Buffer.clear();
    }

private:
    std::string Buffer;
};
