#pragma once

// Text crosses between Qt's strings and the core's byte strings here only,
// both ways in the system's 8-bit encoding: UTF-8 on Linux, the ANSI code page
// on Windows (where a character the code page lacks becomes "?"). The core's
// inputs are digits, separators and signs, the same bytes in both; the words
// it makes are ASCII, but for a suffix the user typed.

#include <QString>
#include <string>

std::string ToBytes(const QString& Text);
QString FromBytes(const std::string& Text);
