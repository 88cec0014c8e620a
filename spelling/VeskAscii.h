#pragma once

// ASCII digits and the case of ASCII letters only: every other byte is the
// code page's (or part of a UTF-8 sequence) and stays exactly as it is.

#include <string>

constexpr bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

constexpr char UpperAscii(char C) {
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

constexpr char LowerAscii(char C) {
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

inline std::string UpperAscii(std::string Text) {
    for (char& C : Text) C = UpperAscii(C);
    return Text;
}
