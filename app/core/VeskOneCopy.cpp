#include "VeskOneCopy.h"

#include <cstdint>

std::string OneCopyName(const std::string& SettingsPath, const std::string& User) {
    // FNV-1a (64 bits) over the user, a NUL and the path: the same bytes give
    // the same name on every build and system.
    std::uint64_t Hash = 14695981039346656037ULL;
    const auto Add = [&Hash](unsigned char Byte) {
        Hash ^= Byte;
        Hash *= 1099511628211ULL;
    };
    for (const char C : User) Add(static_cast<unsigned char>(C));
    Add(0);
    for (const char C : SettingsPath) Add(static_cast<unsigned char>(C));
    std::string Name = "vesker-";
    for (int Shift = 60; Shift >= 0; Shift -= 4) Name += "0123456789abcdef"[(Hash >> Shift) & 0xF];
    return Name;
}
