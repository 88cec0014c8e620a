#include "VeskDesktopLogin.h"

#include <QByteArray>
#include <QString>
#include <cwchar>
#include <string>
#include <windows.h>

#include "VeskError.h"
#include "VeskSettings.h"
#include "VeskStartAtLogin.h"
#include "VeskWinText.h"

namespace {
const wchar_t* const RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string LoginError(LONG Code) {
    return "Cannot change Start at Login: " + SystemErrorText(static_cast<DWORD>(Code));
}
} // namespace

bool SystemStartsAtLogin() {
    HKEY Key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKey, 0, KEY_QUERY_VALUE, &Key) != ERROR_SUCCESS)
        return false;
    const std::wstring Name = WideOf(RunValueName);
    DWORD Type = 0, Size = 0;
    std::wstring Value;
    LONG Result = RegQueryValueExW(Key, Name.c_str(), nullptr, &Type, nullptr, &Size);
    if (Result == ERROR_SUCCESS && (Type == REG_SZ || Type == REG_EXPAND_SZ) && Size < 65536) {
        Value.resize(Size / sizeof(wchar_t) + 1);
        Result = RegQueryValueExW(Key, Name.c_str(), nullptr, &Type,
                                  reinterpret_cast<BYTE*>(Value.data()), &Size);
        Value.resize(Result == ERROR_SUCCESS ? wcsnlen(Value.c_str(), Size / sizeof(wchar_t)) : 0);
    } else {
        Result = ERROR_FILE_NOT_FOUND;
    }
    RegCloseKey(Key);
    if (Result != ERROR_SUCCESS) return false;
    if (Type == REG_EXPAND_SZ) { // a value written by hand may name %LOCALAPPDATA%
        wchar_t Expanded[32768];
        const DWORD N = ExpandEnvironmentStringsW(Value.c_str(), Expanded, 32768);
        if (N > 0 && N <= 32768) Value = Expanded;
    }
    const QByteArray Line = QString::fromStdWString(Value).toUtf8();
    return RunCommandLineStarts(
        std::string(Line.constData(), static_cast<std::size_t>(Line.size())), ProgramPath());
}

void SetSystemStartAtLogin(bool On) {
    HKEY Key = nullptr;
    LONG Result = RegCreateKeyExW(HKEY_CURRENT_USER, RunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &Key, nullptr);
    if (Result != ERROR_SUCCESS) throw EVeskError(LoginError(Result));
    const std::wstring Name = WideOf(RunValueName);
    if (On) {
        try {
            const std::wstring Line = WideOf(RunCommandLine(ProgramPath()));
            Result = RegSetValueExW(Key, Name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(Line.c_str()),
                                    static_cast<DWORD>((Line.size() + 1) * sizeof(wchar_t)));
        } catch (...) {
            RegCloseKey(Key);
            throw;
        }
    } else {
        Result = RegDeleteValueW(Key, Name.c_str());
        if (Result == ERROR_FILE_NOT_FOUND) Result = ERROR_SUCCESS;
    }
    RegCloseKey(Key);
    if (Result != ERROR_SUCCESS) throw EVeskError(LoginError(Result));
}
