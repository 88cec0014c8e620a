// Runs a fuzz target without libFuzzer: every file of the folders (or the
// files) named on the command line goes once through LLVMFuzzerTestOneInput,
// in name order. A broken property aborts, as it does under the fuzzer. A
// folder with no files fails too, so a lost corpus cannot pass unnoticed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzCommon.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER-OR-FILE...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> Files;
    for (int I = 1; I < argc; ++I) {
        const fs::path Arg = argv[I];
        std::error_code Error;
        if (fs::is_directory(Arg, Error)) {
            std::size_t Before = Files.size();
            for (const fs::directory_entry& E : fs::directory_iterator(Arg, Error))
                if (E.is_regular_file()) Files.push_back(E.path());
            if (Error || Files.size() == Before) {
                std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], argv[I]);
                return 1;
            }
        } else if (fs::is_regular_file(Arg, Error)) {
            Files.push_back(Arg);
        } else {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[I]);
            return 1;
        }
    }
    std::sort(Files.begin(), Files.end());
    for (const fs::path& F : Files) {
        std::ifstream In(F, std::ios::binary);
        const std::vector<char> Bytes((std::istreambuf_iterator<char>(In)),
                                      std::istreambuf_iterator<char>());
        if (!In.good() && !In.eof()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], F.string().c_str());
            return 1;
        }
        std::fprintf(stderr, "%s (%zu bytes)\n", F.string().c_str(), Bytes.size());
        // A copy of exactly the file's size, so that AddressSanitizer sees any
        // read past its end.
        std::vector<std::uint8_t> Data(Bytes.begin(), Bytes.end());
        static const std::uint8_t Nothing = 0;
        const std::uint8_t* Begin = Data.empty() ? &Nothing : Data.data();
        LLVMFuzzerTestOneInput(Begin, Data.size());
    }
    std::printf("%zu inputs replayed\n", Files.size());
    return 0;
}
