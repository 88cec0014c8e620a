#include "VeskDesktopOneCopy.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <chrono>
#include <cstring>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include "VeskWinText.h"

using namespace OneCopyProtocol;

namespace {
std::function<void()> ShowRequested;
} // namespace

// Windows tells no display.
void TellLaterStartsTheDisplay(const std::string&) {}

std::string RunningCopyDisplay() {
    return std::string();
}

namespace {
const wchar_t* const OneCopyClass = L"VeskerOneCopy";
constexpr ULONG_PTR OneCopyMagic = 0x56534B31; // "VSK1"

LRESULT CALLBACK OneCopyProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
    if (Message == WM_COPYDATA) {
        const auto* Data = reinterpret_cast<const COPYDATASTRUCT*>(L);
        if (!Data || Data->dwData != OneCopyMagic) return FALSE;
        // The caller waits inside SendMessage: show the window after returning.
        if (Data->cbData >= 4 && std::memcmp(Data->lpData, ShowRequest, 4) == 0 && ShowRequested)
            QMetaObject::invokeMethod(QCoreApplication::instance(), ShowRequested,
                                      Qt::QueuedConnection);
        return TRUE;
    }
    return DefWindowProcW(Window, Message, W, L);
}

// Asks the copy whose window Window is; false when it did not answer.
bool AskWindow(HWND Window, bool Show) {
    DWORD Pid = 0;
    GetWindowThreadProcessId(Window, &Pid);
    // The user just started us, so we may bring a window forward: so may it.
    if (Show && Pid) AllowSetForegroundWindow(Pid);
    const char* Request = Show ? ShowRequest : HereRequest;
    COPYDATASTRUCT Data{OneCopyMagic, static_cast<DWORD>(std::strlen(Request)),
                        const_cast<char*>(Request)};
    DWORD_PTR Result = 0;
    return SendMessageTimeoutW(Window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Data),
                               SMTO_ABORTIFHUNG, AnswerWaitMs, &Result) &&
           Result == TRUE;
}

// Asks the copy whose window is named Name; false when there is none or none
// answered (a copy that took the name over from one that hangs has a window
// of the same name beside the hung one's).
bool AskRunningCopy(const std::wstring& Name, bool Show) {
    for (HWND Window = nullptr;
         (Window = FindWindowExW(HWND_MESSAGE, Window, OneCopyClass, Name.c_str())) != nullptr;)
        if (AskWindow(Window, Show)) return true;
    return false;
}
} // namespace

// The user's security identifier: unlike a login name, the same for one user
// only (another domain may have a user of the same name). The mutex's name
// is also in the user's own session (Local\), and made with the user's
// default security, so that another user cannot open it.
std::string OneCopyUser() {
    HANDLE Token = nullptr;
    std::string Sid;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &Token)) {
        DWORD Size = 0;
        GetTokenInformation(Token, TokenUser, nullptr, 0, &Size);
        std::vector<unsigned char> Buffer(Size ? Size : 1);
        wchar_t* Text = nullptr;
        if (Size && GetTokenInformation(Token, TokenUser, Buffer.data(), Size, &Size) &&
            ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(Buffer.data())->User.Sid, &Text)) {
            Sid = QString::fromWCharArray(Text).toStdString();
            LocalFree(Text);
        }
        CloseHandle(Token);
    }
    if (!Sid.empty()) return Sid;
    wchar_t Name[257] = {};
    DWORD Size = 257;
    if (!GetUserNameW(Name, &Size)) return std::string();
    return QString::fromWCharArray(Name).toUpper().toStdString();
}

namespace {
HWND OneCopyWindow = nullptr;

// The window later starts find this copy by.
bool CreateOneCopyWindow(const std::wstring& Name, std::string& Why) {
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = OneCopyProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.lpszClassName = OneCopyClass;
    RegisterClassExW(&Class);
    OneCopyWindow = CreateWindowExW(0, OneCopyClass, Name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, Class.hInstance, nullptr);
    if (!OneCopyWindow) Why = SystemErrorText(GetLastError());
    return OneCopyWindow != nullptr;
}
} // namespace

TCopyClaim ClaimOneCopy(const std::string& Name, bool Show, std::function<void()> ShowWindow,
                        std::string& Why) {
    const std::wstring Wide = WideOf(Name);
    // Local\: the user's own session.
    const std::wstring MutexName = L"Local\\" + Wide;
    const auto Deadline = std::chrono::steady_clock::now() + ClaimWait;
    for (;;) {
        const HANDLE Mutex = CreateMutexW(nullptr, FALSE, MutexName.c_str());
        if (!Mutex) {
            Why = SystemErrorText(GetLastError());
            return TCopyClaim::Unguarded;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            // Ours for the program's life: the handle closes when it ends.
            if (!CreateOneCopyWindow(Wide, Why)) return TCopyClaim::Unguarded;
            ShowRequested = std::move(ShowWindow);
            return TCopyClaim::First;
        }
        if (AskRunningCopy(Wide, Show)) {
            CloseHandle(Mutex);
            return TCopyClaim::HandedOver;
        }
        if (std::chrono::steady_clock::now() >= Deadline) {
            // The name is held, and nobody answers in its name: a program
            // that took it first, or a copy that hangs. This copy answers in
            // its place, and keeps the mutex open so that later starts ask it.
            if (!CreateOneCopyWindow(Wide, Why)) {
                CloseHandle(Mutex);
                return TCopyClaim::Unguarded;
            }
            ShowRequested = std::move(ShowWindow);
            Why = "nothing answered in the name " + Name + " for " +
                  std::to_string(
                      std::chrono::duration_cast<std::chrono::seconds>(ClaimWait).count()) +
                  " s";
            return TCopyClaim::TookOver;
        }
        CloseHandle(Mutex);
        Sleep(100); // the copy is starting (no window yet) or ending
    }
}

void CloseOneCopy() {
    if (OneCopyWindow) DestroyWindow(OneCopyWindow);
    OneCopyWindow = nullptr;
}
