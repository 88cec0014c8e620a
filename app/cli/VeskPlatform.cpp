#include "VeskPlatform.h"

#include <clocale>
#include <csignal>
#include <cstdio>

#ifdef _WIN32
// ---- Windows ---------------------------------------------------------------
#include <windows.h>

#include <fcntl.h>
#include <io.h>

std::string SystemDecimalSeparator() {
    // The user's own decimal symbol, as Control Panel shows it (user overrides
    // included), converted to the ANSI code page the core's strings are in.
    wchar_t Wide[LOCALE_NAME_MAX_LENGTH] = {};
    const int WideLength =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, Wide, LOCALE_NAME_MAX_LENGTH);
    if (WideLength <= 1) return ".";
    char Narrow[4 * LOCALE_NAME_MAX_LENGTH] = {};
    const int NarrowLength = WideCharToMultiByte(CP_ACP, 0, Wide, WideLength - 1, Narrow,
                                                 sizeof Narrow, nullptr, nullptr);
    if (NarrowLength <= 0) return ".";
    return std::string(Narrow, static_cast<std::size_t>(NarrowLength));
}

void PrepareStdio() {
    _setmode(_fileno(stdin), _O_BINARY);
}
// ---- end Windows -----------------------------------------------------------
#else

std::string SystemDecimalSeparator() {
    // Read LC_NUMERIC from the environment, then put the previous one back:
    // nothing else in the program should format by the user's locale.
    const char* Previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string Saved = Previous ? Previous : "C";
    std::string Point = ".";
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* P = std::localeconv()->decimal_point;
        if (P && *P) Point = P;
    }
    std::setlocale(LC_NUMERIC, Saved.c_str());
    return Point;
}

void PrepareStdio() {
    // Past a file size limit (ulimit -f) a write then fails with EFBIG, which
    // is told like any other lost output, instead of the signal ending the
    // program with no word.
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif
