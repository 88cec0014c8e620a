#include "VeskClipboardReader.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <windows.h>

#include "VeskClipboard.h"
#include "VeskClipboardWatch.h"
#include "VeskError.h"
#include "VeskMessages.h"
#include "VeskWinText.h"

namespace {
// The Windows clipboard itself, where the program runs on the windows
// platform (the window tests run on Qt's offscreen one, whose clipboard lives
// in the process).
bool NativeClipboard() {
    static const bool Native = QGuiApplication::platformName() == QLatin1String("windows");
    return Native;
}

// Another program may have the clipboard open for a moment (a clipboard
// manager reading what was just copied): a few short tries before giving up.
bool OpenClipboardBriefly(HWND Owner) {
    for (int Try = 0;; ++Try) {
        if (OpenClipboard(Owner)) return true;
        if (Try == 3) return false;
        Sleep(10);
    }
}

// The clipboard needs a window to own what the program puts there.
HWND ClipboardOwner() {
    static const HWND Owner =
        CreateWindowExW(0, L"STATIC", L"Vesker clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    return Owner;
}

// The marks of content not to be looked at, judged by the core's rule.
bool SecretOnClipboard() {
    static const UINT Exclude = RegisterClipboardFormatA(MonitorExclusionFormat);
    static const UINT QtHint = RegisterClipboardFormatA(SecretHintWindowsFormat);
    const bool Excluded = Exclude && IsClipboardFormatAvailable(Exclude);
    std::optional<std::string> Hint;
    if (QtHint && IsClipboardFormatAvailable(QtHint)) {
        Hint.emplace();
        const HANDLE Data = GetClipboardData(QtHint);
        const char* Bytes = Data ? static_cast<const char*>(GlobalLock(Data)) : nullptr;
        if (Bytes) {
            // The value is a word; its start is all the rule needs.
            Hint->assign(Bytes, std::min<std::size_t>(GlobalSize(Data), 64));
            GlobalUnlock(Data);
        }
    }
    return ClipboardIsSecret(Excluded, Hint);
}

// At most MaxChars characters of the clipboard's Unicode text, read in place:
// a huge text is never copied whole.
QString ClipboardTextPrefix(int MaxChars) {
    const HANDLE Data = GetClipboardData(CF_UNICODETEXT);
    const auto* Chars = Data ? static_cast<const wchar_t*>(GlobalLock(Data)) : nullptr;
    if (!Chars) return QString();
    const std::size_t Capacity = GlobalSize(Data) / sizeof(wchar_t);
    std::size_t N = 0;
    while (N < Capacity && N < static_cast<std::size_t>(MaxChars) + 1 && Chars[N] != L'\0') ++N;
    QString Text = QString::fromWCharArray(Chars, static_cast<qsizetype>(N));
    GlobalUnlock(Data);
    return Text;
}

// The reader's thread and the window's both open the clipboard, and Windows
// lets one thread at a time have it: a copy of the words waits for a read in
// progress (briefly: a read held up by another program's delayed text keeps
// the clipboard open, which is then reported like any clipboard held open).
std::timed_mutex& ClipboardInUse() {
    static std::timed_mutex InUse;
    return InUse;
}

// Holds the clipboard open for one write.
struct TOpenClipboard {
    TOpenClipboard(HWND Owner) : Turn(ClipboardInUse(), std::chrono::milliseconds(250)) {
        if (!Turn || !OpenClipboardBriefly(Owner))
            throw EVeskError(VeskMessages::CannotOpenClipboard);
    }
    ~TOpenClipboard() { CloseClipboard(); }
    std::unique_lock<std::timed_mutex> Turn;
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
};

// One read on the reader's thread. A delayed-rendering owner that never
// renders holds it in GetClipboardData; the window's deadline covers that.
class TWindowsReader final : public TClipboardReader {
public:
    // Opened in the name of the program's clipboard window, made on the
    // window's thread (it must answer the system's messages): Wine lets a
    // second opener in while the clipboard is held when both name no window.
    HWND Owner = nullptr;
    bool Open() {
        Owner = ClipboardOwner();
        return Owner != nullptr;
    }
    // WM_CLIPBOARDUPDATE, which Qt listens for, comes on every Windows Qt runs on.
    bool Notifies() const override { return true; }
    TReadResult Read(int MaxChars, const std::atomic<bool>&) override {
        TReadResult R;
        const std::lock_guard<std::timed_mutex> Turn(ClipboardInUse());
        if (!OpenClipboardBriefly(Owner)) {
            R.Outcome = TReadOutcome::Failed;
            R.Failure = VeskMessages::CannotOpenClipboard;
            return R;
        }
        if (SecretOnClipboard())
            R.Secret = true;
        else
            R.Text = ClipboardTextPrefix(MaxChars);
        CloseClipboard();
        CutText(R.Text, MaxChars);
        return R;
    }
};
} // namespace

std::unique_ptr<TClipboardReader> OpenWindowsClipboardReader() {
    auto Reader = std::make_unique<TWindowsReader>();
    if (!Reader->Open()) return nullptr;
    return Reader;
}

bool PutOnWindowsClipboard(const QString& Text) {
    if (NativeClipboard()) {
        const TOpenClipboard Open(ClipboardOwner());
        const std::size_t Bytes = (static_cast<std::size_t>(Text.size()) + 1) * sizeof(wchar_t);
        const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, Bytes);
        auto* Chars = Memory ? static_cast<wchar_t*>(GlobalLock(Memory)) : nullptr;
        if (!Chars) {
            if (Memory) GlobalFree(Memory);
            throw EVeskError(SystemErrorText(GetLastError()));
        }
        Text.toWCharArray(Chars);
        Chars[Text.size()] = L'\0';
        GlobalUnlock(Memory);
        if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, Memory)) {
            const DWORD Error = GetLastError();
            GlobalFree(Memory);
            throw EVeskError(SystemErrorText(Error));
        }
        return true;
    }
    return false;
}

// Nothing to hand over on Windows, where the words stay on the clipboard.
void HandClipboardToManager(int) {}
