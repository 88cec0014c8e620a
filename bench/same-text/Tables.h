#pragma once

// What both builds of TNumberToText are given: a language, perhaps custom
// tables, the words around the number and the setting of IgnoreOne.

#include <cstdint>
#include <string>
#include <vector>

struct TTestName {
    std::int32_t Value;
    std::string Name, AltName;
};
struct TTestOrder {
    std::int32_t Exponent;
    std::uint8_t AltForm;
    std::string FormExact, FormOne, FormFew, FormMany;
};
struct TTestTables {
    int Language = 0;
    bool Custom = false;
    std::vector<TTestName> Names;
    std::vector<TTestOrder> Orders;
    std::string Separator, MinusName, DecimalSeparator;
    bool IgnoreOne = false;
};

// "=" and the words, or "!" and the message of the exception.
std::string OldText(const TTestTables& T, long double Number);
// How: 0 Text, 1 a copy's Text, 2 the separator set before the tables,
// 3 AppendWholeText where the number is whole.
std::string NewText(const TTestTables& T, long double Number, int How);
