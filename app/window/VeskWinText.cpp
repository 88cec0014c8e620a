/*
 * Turns system error codes into UTF-8 messages and UTF-8 into wide strings, both by way of
 * QString.
 */
#include "VeskWinText.h"

#include <QString>

#include "VeskTextBytes.h"

std::string SystemErrorText(DWORD Code) {
    wchar_t* Text = nullptr;
    // The system allocates the buffer and stores its address in Text, hence the cast.
    const DWORD N = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    QString Message = N ? QString::fromWCharArray(Text, static_cast<qsizetype>(N)).trimmed()
                        : QStringLiteral("System Error.  Code: %1.").arg(Code);
    // Message has its own copy by now; Text stays null if the lookup failed.
    if (Text) LocalFree(Text);
    return ToBytes(Message);
}

std::wstring WideOf(const std::string& Utf8) {
    return FromBytes(Utf8).toStdWString();
}
