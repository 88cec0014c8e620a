#pragma once

// The input loop of vesker-spell (and of the benchmark programs that must read
// the same way): read() in 64 KiB chunks, so a terminal's line is answered
// without waiting for more; one input per line, a trailing CR dropped, a last
// line without a line break still counted. Memory stays the same whatever
// the input: a line too long to be an input is skipped, not gathered.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "VeskPaddedText.h"

// At least this many readable bytes follow every line ForEachLine hands on
// (their values do not matter), so that a reader may take its bytes many at
// a time: those of its padded buffers.
inline constexpr std::size_t LinePadding = InputPadding;

// The longest input, in bytes (a trailing CR not counted). No amount is
// written in anything near this, and a message shows the first 100 bytes of
// an input: a longer line is only counted.
inline constexpr std::size_t MaxInputBytes = 128;

// Calls Each(TPaddedText) for every line of at most MaxInputBytes, and
// TooLong(std::string_view Start, std::uint64_t Size) for a longer one, with
// its first MaxInputBytes bytes and its whole size; returns 0 or the read
// error. A line is seen where it lies in the chunk read; only one that a
// chunk's end cuts in two is gathered, and of it no more than a line may
// hold. The view lasts until Each or TooLong returns.
template <typename TEach, typename TTooLong> int ForEachLine(TEach&& Each, TTooLong&& TooLong) {
    constexpr std::size_t ChunkSize = 1 << 16;
    static TPaddedBuffer<ChunkSize> ChunkBuffer;
    char* const Chunk = ChunkBuffer.Data();
    // The start of a line that a chunk's end cut: one byte more than a line
    // and its CR, enough to tell that it is too long.
    constexpr std::size_t KeptMost = MaxInputBytes + 2;
    static TPaddedBuffer<KeptMost> PendingBuffer;
    char* const Pending = PendingBuffer.Data();
    std::size_t Kept = 0;    // bytes of the cut line in Pending
    std::uint64_t Gone = 0;  // bytes of it after those, counted only
    char PendingLast = '\0'; // its last byte so far, for the CR
    // A line of Size bytes, its CR included, that starts at Start in
    // Buffer: all of them there, or at least the first MaxInputBytes + 1.
    const auto Line = [&](const auto& Buffer, const char* Start, std::uint64_t Size, char Last) {
        if (Size > 0 && Last == '\r') --Size;
        if (Size > MaxInputBytes)
            TooLong(std::string_view(Start, MaxInputBytes), Size);
        else
            Each(Buffer.Text(Start, static_cast<std::size_t>(Size)));
    };
    const auto Gather = [&](const char* Start, const char* End) {
        if (Start == End) return;
        const auto Size = static_cast<std::size_t>(End - Start);
        const std::size_t Room = KeptMost - Kept, Copied = Size < Room ? Size : Room;
        std::memcpy(Pending + Kept, Start, Copied);
        Kept += Copied;
        Gone += Size - Copied;
        PendingLast = End[-1];
    };
    const auto PendingLine = [&] {
        Line(PendingBuffer, Pending, Kept + Gone, PendingLast);
        Kept = 0;
        Gone = 0;
    };
    for (;;) {
        const ssize_t Read = ::read(STDIN_FILENO, Chunk, ChunkSize);
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0) return errno;
        if (Read == 0) break;
        const char* Start = Chunk;
        const char* const End = Chunk + Read;
        if (Kept > 0) {
            // The rest of a line that the last chunk began.
            const void* Found = std::memchr(Start, '\n', static_cast<std::size_t>(End - Start));
            if (!Found) {
                Gather(Start, End);
                continue;
            }
            const char* At = static_cast<const char*>(Found);
            Gather(Start, At);
            PendingLine();
            Start = At + 1;
        }
        for (;;) {
            const void* Found = std::memchr(Start, '\n', static_cast<std::size_t>(End - Start));
            if (!Found) break;
            const char* At = static_cast<const char*>(Found);
            const auto Size = static_cast<std::size_t>(At - Start);
            Line(ChunkBuffer, Start, Size, Size > 0 ? At[-1] : '\0');
            Start = At + 1;
        }
        Gather(Start, End);
    }
    if (Kept > 0) PendingLine();
    return 0;
}
