#include "VeskLaunch.h"

#include <windows.h>

#include "VeskWinText.h"

bool StartsMinimised() {
    STARTUPINFOW Info{};
    Info.cb = sizeof Info;
    GetStartupInfoW(&Info);
    return (Info.dwFlags & STARTF_USESHOWWINDOW) && Info.wShowWindow == SW_SHOWMINNOACTIVE;
}

namespace {
void WriteToConsole(DWORD Which, const std::string& Text) {
    HANDLE Out = GetStdHandle(Which);
    if (!Out || Out == INVALID_HANDLE_VALUE) {
        // Started from a command prompt: its console.
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        Out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
        if (Out == INVALID_HANDLE_VALUE) return;
    }
    std::string Lines;
    for (const char C : Text) {
        if (C == '\n') Lines += '\r';
        Lines += C;
    }
    DWORD Written = 0, Mode = 0;
    // A console shows wide text as it is; its own code page (the OEM one)
    // would show a UTF-8 path's letters as others. A file or a pipe gets
    // the UTF-8 bytes.
    if (GetConsoleMode(Out, &Mode)) {
        const std::wstring Wide = WideOf(Lines);
        WriteConsoleW(Out, Wide.data(), static_cast<DWORD>(Wide.size()), &Written, nullptr);
        return;
    }
    WriteFile(Out, Lines.data(), static_cast<DWORD>(Lines.size()), &Written, nullptr);
}
} // namespace

void PrintOut(const std::string& Text) {
    WriteToConsole(STD_OUTPUT_HANDLE, Text);
}

void PrintError(const std::string& Text) {
    WriteToConsole(STD_ERROR_HANDLE, Text);
}
