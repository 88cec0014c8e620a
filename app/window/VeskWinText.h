#pragma once

// Windows only: the system's words for its error codes, and the core's UTF-8
// text as the system's wide text, for the files that call the system
// themselves (Qt converts the rest).

#include <string>
#include <windows.h>

// The system's message for Code ("System Error.  Code: N." where it has none),
// in UTF-8 (ToBytes).
std::string SystemErrorText(DWORD Code);
std::wstring WideOf(const std::string& Utf8);
