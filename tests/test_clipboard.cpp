// What marks clipboard content secret: one rule for X11 and Windows, where
// the hint's value comes from a property or from a memory block that may be
// longer than what the password manager wrote.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "VeskClipboard.h"

namespace {
using namespace std::string_literals;

TEST(ClipboardSecret, HintValues) {
    const struct {
        std::string Value;
        bool Secret;
    } Cases[] = {
        {"secret", true},
        {"secret\n", true},            // as some programs write it
        {" \tsecret ", true},          // white space around it
        {"secret\0\0\0\0\0\0"s, true}, // Windows' block rounded up, zero-filled
        {"secret\0\x7f\xff"s, true},   // ... or holding whatever was there
        {"\0secret"s, true},
        {"SECRET", true},
        {"Secret", true},
        {"secretive", true}, // erring towards leaving a text alone
        {"", false},
        {"secre", false},
        {"public", false},
        {"not secret", false},
        {"s e c r e t", false},
        {"\0\0\0"s, false},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(HintMeansSecret(C.Value), C.Secret) << testing::PrintToString(C.Value);
}

TEST(ClipboardSecret, MarksTogether) {
    EXPECT_FALSE(ClipboardIsSecret(false, std::nullopt)); // no mark at all
    EXPECT_FALSE(ClipboardIsSecret(false, ""s));          // a hint with no value
    EXPECT_FALSE(ClipboardIsSecret(false, "public"s));
    EXPECT_TRUE(ClipboardIsSecret(false, "secret"s));
    EXPECT_TRUE(ClipboardIsSecret(true, std::nullopt)); // Windows' exclusion mark alone
    EXPECT_TRUE(ClipboardIsSecret(true, "public"s));    // either mark is enough
}

} // namespace
