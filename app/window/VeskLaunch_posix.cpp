/*
 * Passes text on byte for byte and flushes at once, so redirected output is not held back.
 */
#include "VeskLaunch.h"

#include <cstdio>

bool StartsMinimised() {
    return false;
}

void PrintOut(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
    std::fflush(stdout);
}

void PrintError(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}
