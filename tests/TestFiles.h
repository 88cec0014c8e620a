#pragma once

// Files for the settings tests: whole-file bytes in and out, and a fresh
// folder per test that is removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

inline std::string ReadBytes(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out << Bytes;
    ASSERT_TRUE(Out.good()) << Path;
}

// Dir: a new folder under the system's temporary folder; Path: vesker.ini in it.
class TTempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device Random;
        Dir = std::filesystem::temp_directory_path() /
              ("vesk-test-" + std::to_string(Random()) + std::to_string(Random()));
        ASSERT_TRUE(std::filesystem::create_directory(Dir)) << Dir;
        Path = (Dir / "vesker.ini").string();
    }
    void TearDown() override {
        std::error_code Ignored;
        std::filesystem::remove_all(Dir, Ignored);
    }
    std::filesystem::path Dir;
    std::string Path;
};
