#pragma once

// The input loop of vesker-spell (VeskLines.h), shared by the other
// command-line programs here so that the comparison reads standard input the
// same way, and their output buffer.

#include <cerrno>
#include <string>
#include <unistd.h>

#include "VeskLines.h"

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
