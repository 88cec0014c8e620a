// The other Windows program of the tests under Wine: what only a Win32
// program can do to vesker.exe.
//   win-helper hold-clipboard TEXT MS   puts TEXT on the clipboard and keeps it
//                                       open MS milliseconds ("held" on stdout
//                                       once it is open, "released" after); TEXT
//                                       "-" leaves the content as it is
//   win-helper never-render MS          offers text on the clipboard to be
//                                       rendered when asked (delayed rendering)
//                                       and never renders it: it answers no
//                                       message for MS milliseconds, then exits
//                                       ("offered" on stdout once it is offered)
//   win-helper minimise TITLE           minimises the window titled TITLE
//   win-helper secret TEXT              puts TEXT on the clipboard marked, as
//                                       password managers do, not to be looked at
//   win-helper visible TITLE            prints 1 when that window is visible, else 0
//   win-helper run-at-login             prints the Run value "Vesker" of
//                                       HKCU\...\CurrentVersion\Run and starts
//                                       that command line as the system does at
//                                       login (it does not wait for it)
//   win-helper start-minimised PROGRAM  starts PROGRAM with show command 7
//                                       (minimised, inactive), as a shortcut set
//                                       to run minimised does; waits for it and
//                                       exits with its exit code
// Arguments are ASCII (Wine mangles others under LC_ALL=C).

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int HoldClipboard(const char* Text, DWORD Milliseconds) {
    // A window of our own owns the text, so it stays after we close.
    const HWND Owner = CreateWindowExA(0, "STATIC", "win-helper", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!Owner || !OpenClipboard(Owner)) {
        std::fprintf(stderr, "win-helper: cannot open the clipboard\n");
        return 1;
    }
    if (std::strcmp(Text, "-") != 0) {
        EmptyClipboard();
        const std::size_t Size = std::strlen(Text) + 1;
        const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, Size);
        if (Memory) {
            std::memcpy(GlobalLock(Memory), Text, Size);
            GlobalUnlock(Memory);
            if (!SetClipboardData(CF_TEXT, Memory)) GlobalFree(Memory);
        }
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(Milliseconds);
    CloseClipboard();
    std::printf("released\n");
    std::fflush(stdout);
    return 0;
}

int RunAtLogin() {
    char Value[4096] = {};
    DWORD Size = sizeof Value;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                     "Vesker", RRF_RT_REG_SZ, nullptr, Value, &Size) != ERROR_SUCCESS) {
        std::fprintf(stderr, "win-helper: no Run value Vesker\n");
        return 1;
    }
    std::printf("%s\n", Value);
    std::fflush(stdout);
    // No program name apart: the system reads it from the command line.
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Process{};
    if (!CreateProcessA(nullptr, Value, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup,
                        &Process)) {
        std::fprintf(stderr, "win-helper: cannot start %s (error %lu)\n", Value,
                     static_cast<unsigned long>(GetLastError()));
        return 127;
    }
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
    return 0;
}

int NeverRender(DWORD Milliseconds) {
    const HWND Owner = CreateWindowExA(0, "STATIC", "win-helper", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!Owner || !OpenClipboard(Owner)) return 1;
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, nullptr); // rendered on request: never
    CloseClipboard();
    std::printf("offered\n");
    std::fflush(stdout);
    Sleep(Milliseconds);
    return 0;
}

int StartMinimised(const char* Program) {
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESHOWWINDOW;
    Startup.wShowWindow = SW_SHOWMINNOACTIVE; // 7
    PROCESS_INFORMATION Process{};
    std::string CommandLine = std::string("\"") + Program + "\"";
    if (!CreateProcessA(Program, CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &Startup, &Process)) {
        std::fprintf(stderr, "win-helper: cannot start %s (error %lu)\n", Program,
                     static_cast<unsigned long>(GetLastError()));
        return 127;
    }
    WaitForSingleObject(Process.hProcess, INFINITE);
    DWORD Code = 1;
    GetExitCodeProcess(Process.hProcess, &Code);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
    return static_cast<int>(Code);
}

int PutSecret(const char* Text) {
    const HWND Owner = CreateWindowExA(0, "STATIC", "win-helper", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!Owner || !OpenClipboard(Owner)) return 1;
    EmptyClipboard();
    const std::size_t Size = std::strlen(Text) + 1;
    const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, Size);
    std::memcpy(GlobalLock(Memory), Text, Size);
    GlobalUnlock(Memory);
    SetClipboardData(CF_TEXT, Memory);
    const HGLOBAL Mark = GlobalAlloc(GMEM_MOVEABLE, 1);
    SetClipboardData(RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing"),
                     Mark);
    CloseClipboard();
    return 0;
}

int Minimise(const char* Title) {
    const HWND Window = FindWindowA(nullptr, Title);
    if (!Window) {
        std::fprintf(stderr, "win-helper: no window titled %s\n", Title);
        return 1;
    }
    ShowWindow(Window, SW_MINIMIZE);
    return 0;
}

int Visible(const char* Title) {
    const HWND Window = FindWindowA(nullptr, Title);
    std::printf("%d\n", Window && IsWindowVisible(Window) ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "hold-clipboard") == 0)
        return HoldClipboard(argv[2], static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
    if (argc == 3 && std::strcmp(argv[1], "start-minimised") == 0) return StartMinimised(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "run-at-login") == 0) return RunAtLogin();
    if (argc == 3 && std::strcmp(argv[1], "never-render") == 0)
        return NeverRender(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
    if (argc == 3 && std::strcmp(argv[1], "minimise") == 0) return Minimise(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "visible") == 0) return Visible(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "secret") == 0) return PutSecret(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "sequence") == 0) {
        std::printf("%lu\n", static_cast<unsigned long>(GetClipboardSequenceNumber()));
        return 0;
    }
    std::fprintf(stderr, "usage: win-helper hold-clipboard TEXT MS | start-minimised PROGRAM | "
                         "never-render MS | minimise TITLE | visible TITLE | secret TEXT\n");
    return 2;
}
