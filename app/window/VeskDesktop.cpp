#include "VeskDesktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#include "VeskError.h"
#include "VeskMessages.h"
#include "VeskSettings.h"
#include "VeskStartAtLogin.h"

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <windows.h>
#endif

#ifdef VESKER_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {
const char* const SecretHint = "x-kde-passwordManagerHint";

// At most MaxChars characters, never half of a surrogate pair.
void CutText(QString& Text, int MaxChars) {
    if (Text.size() <= MaxChars) return;
    int Keep = MaxChars;
    if (Keep > 0 && Text.at(Keep - 1).isHighSurrogate()) --Keep;
    Text.truncate(Keep);
}

std::string ToLocalBytes(const QString& Text) {
    const QByteArray Bytes = Text.toLocal8Bit();
    return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

#ifdef _WIN32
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

std::string SystemErrorText(DWORD Code) {
    wchar_t* Text = nullptr;
    const DWORD N = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    QString Message = N ? QString::fromWCharArray(Text, static_cast<qsizetype>(N)).trimmed()
                        : QStringLiteral("System Error.  Code: %1.").arg(Code);
    if (Text) LocalFree(Text);
    return ToLocalBytes(Message);
}

// What a password manager marks as not to be looked at: Windows' own format
// for clipboard monitors, and the hint Qt programs set.
bool SecretOnClipboard() {
    static const UINT Exclude =
        RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
    static const UINT QtHint = RegisterClipboardFormatW(
        L"application/x-qt-windows-mime;value=\"x-kde-passwordManagerHint\"");
    if (Exclude && IsClipboardFormatAvailable(Exclude)) return true;
    if (!QtHint || !IsClipboardFormatAvailable(QtHint)) return false;
    const HANDLE Data = GetClipboardData(QtHint);
    const void* Bytes = Data ? GlobalLock(Data) : nullptr;
    if (!Bytes) return false;
    const QByteArray Value =
        QByteArray(static_cast<const char*>(Bytes), static_cast<qsizetype>(GlobalSize(Data)))
            .trimmed();
    GlobalUnlock(Data);
    return Value.startsWith("secret");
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

// Holds the clipboard open for one read or write.
struct TOpenClipboard {
    TOpenClipboard(HWND Owner) {
        if (!OpenClipboardBriefly(Owner)) throw EVeskError(VeskMessages::CannotOpenClipboard);
    }
    ~TOpenClipboard() { CloseClipboard(); }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
};
#endif
} // namespace

TClipboardWatch::TClipboardWatch(QObject* Parent) : QObject(Parent) {
    // Qt tells us when the clipboard gets a new owner or content, ours included.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TClipboardWatch::Changed);
}

void TClipboardWatch::Changed() {
    Dirty = true;
}

std::string TClipboardWatch::Text(int MaxChars, bool& Secret) {
#ifdef _WIN32
    if (NativeClipboard()) {
        // The sequence number changes with every change of the clipboard.
        const DWORD Sequence = GetClipboardSequenceNumber();
        if (Sequence != 0 && Sequence == LastSequence) {
            Secret = CachedSecret;
            return Cached;
        }
        std::string Text = ReadText(MaxChars, Secret); // throws, to be tried at a later tick
        LastSequence = Sequence;
        return Text;
    }
#endif
    if (!Dirty) {
        Secret = CachedSecret;
        return Cached;
    }
    // Read once per change: a stalled owner costs one wait, not one a tick.
    Dirty = false;
    return ReadText(MaxChars, Secret);
}

std::string TClipboardWatch::ReadText(int MaxChars, bool& Secret) {
    ++ReadCount;
    Cached.clear();
    CachedSecret = false;
#ifdef _WIN32
    if (NativeClipboard()) {
        const TOpenClipboard Open(nullptr);
        if (SecretOnClipboard())
            CachedSecret = true;
        else {
            QString Text = ClipboardTextPrefix(MaxChars);
            CutText(Text, MaxChars);
            Cached = ToLocalBytes(Text);
        }
        Secret = CachedSecret;
        return Cached;
    }
#endif
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (Data) {
        const QStringList Formats = Data->formats();
        if (Formats.contains(QLatin1String(SecretHint)) &&
            Data->data(QLatin1String(SecretHint)).trimmed() == "secret") {
            CachedSecret = true;
        } else if (Formats.contains(QLatin1String("text/plain")) ||
                   Formats.contains(QLatin1String("text/plain;charset=utf-8"))) {
            QString Text = Data->text();
            CutText(Text, MaxChars);
            Cached = ToLocalBytes(Text);
        }
    }
    Secret = CachedSecret;
    return Cached;
}

void TClipboardWatch::Put(const QString& Text) {
#ifdef _WIN32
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
        return;
    }
#endif
    auto* Data = new QMimeData; // the clipboard owns it from here on
    Data->setText(Text);
    QClipboard* Clipboard = QGuiApplication::clipboard();
    Clipboard->setMimeData(Data, QClipboard::Clipboard);
    // The X server ignores a copy stamped earlier than the clipboard's last
    // change (after the program was stopped for a while, or while another
    // program keeps taking it back); Qt then only warns and the old content
    // stays. The clipboard is ours afterwards, or the copy did not take.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        Clipboard->mimeData(QClipboard::Clipboard) != Data)
        throw EVeskError(VeskMessages::CannotOpenClipboard);
}

bool StartsMinimised() {
#ifdef _WIN32
    STARTUPINFOW Info{};
    Info.cb = sizeof Info;
    GetStartupInfoW(&Info);
    return (Info.dwFlags & STARTF_USESHOWWINDOW) && Info.wShowWindow == SW_SHOWMINNOACTIVE;
#else
    return false;
#endif
}

TFontWarmUp::TFontWarmUp() {
#ifdef VESKER_FONTCONFIG
    // Thread-safe: Qt's own first use of fontconfig then finds it loaded, or
    // waits for it.
    Reader = std::thread([] { FcInit(); });
#endif
}

TFontWarmUp::~TFontWarmUp() {
    if (Reader.joinable()) Reader.join();
}

// The window asks for "MS Sans Serif" (11 px) and "Courier" (16 px bold) by
// name. Where a system has them it gets them; elsewhere these faces stand in,
// the first one installed, so that every caption fits and the input field
// shows its digits (left to itself, Qt under Wine picked a math face in
// which the field stayed blank).
void InstallFontStandIns() {
#ifdef _WIN32
    // Windows has both names as bitmap faces, drawn as they were meant to be
    // at these sizes. Where they are missing (Wine without its own fonts):
    // their scalable cousins, then what Wine finds through fontconfig.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier"),
                               {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("DejaVu Sans Mono")});
#else
    // Linux has neither; fontconfig's default face (DejaVu Sans) is far wider:
    // "Check Clipboard" needed 90 px of the label's 78, and the longest
    // English words 9 lines of a box that shows 6. Liberation Sans Narrow
    // (Arial Narrow's widths) puts the longest words of both languages in 6
    // lines at 11 px and the caption in 67 px; Liberation Mono has Courier
    // New's. Both come with Debian's fonts-liberation.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono"),
                                                           QStringLiteral("DejaVu Sans Mono")});
#endif
}

QStringList DesktopFaces(const QString& Family) {
#ifdef _WIN32
    // "MS Sans Serif" and "Courier" are bitmap faces on Windows, in a few
    // sizes only, and Qt asks GDI for one size larger than the layout's:
    // 11 px "MS Sans Serif" came out in the 16 px face, whose lines are so
    // tall that the longest words overflowed the output box. Windows' own
    // scalable successors are asked for first (Tahoma where they are
    // missing, as under Wine); the bitmap face is the last resort.
    if (Family == QLatin1String("MS Sans Serif"))
        return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), Family};
    if (Family == QLatin1String("Courier")) return {QStringLiteral("Courier New"), Family};
#endif
    return {Family};
}

#ifdef _WIN32
namespace {
// Sees WM_ENDSESSION before Qt, which would let the system end the process
// as soon as the message returns.
class TSessionEndFilter : public QAbstractNativeEventFilter {
public:
    explicit TSessionEndFilter(std::function<void()> Save) : SaveNow(std::move(Save)) {}
    bool nativeEventFilter(const QByteArray&, void* Message, qintptr*) override {
        const MSG* Msg = static_cast<const MSG*>(Message);
        if (Msg->message == WM_ENDSESSION && Msg->wParam && SaveNow) {
            const std::function<void()> Save = std::move(SaveNow);
            SaveNow = nullptr; // each top-level window gets the message: save once
            Save();
        }
        return false;
    }

private:
    std::function<void()> SaveNow;
};
} // namespace
#endif

void InstallSessionEnd(std::function<void()> SaveNow) {
#ifdef _WIN32
    // Lives as long as the program: the system may end it at any moment after.
    QCoreApplication::instance()->installNativeEventFilter(
        new TSessionEndFilter(std::move(SaveNow)));
#else
    (void)SaveNow;
#endif
}

void ChooseWindowSystem(int argc, char** argv) {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // Wayland lets a background program neither read the clipboard nor place
    // its own window: X11 always (XWayland inside a Wayland session), also
    // where the session sets QT_QPA_PLATFORM=wayland for every Qt program.
    // Only a platform named on the command line is taken as the user's choice.
    for (int I = 1; I < argc; ++I)
        if (std::strcmp(argv[I], "-platform") == 0 || std::strncmp(argv[I], "-platform=", 10) == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "xcb");
#else
    (void)argc;
    (void)argv;
#endif
}

namespace {
// What the window system start saw: the display asked for, and Qt's messages
// held back until it is known whether the start failed.
std::string DisplayTried;
std::string PlatformTried;
bool WaylandOnly = false;
QtMessageHandler PreviousHandler = nullptr;
struct THeldMessage {
    QtMsgType Type;
    // The context's strings are literals of Qt's; they outlive the start.
    const char *File, *Function, *Category;
    int Line;
    QString Text;
};
std::vector<THeldMessage>* HeldMessages = nullptr;

void HoldStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    if (Type != QtFatalMsg) {
        HeldMessages->push_back(
            {Type, Context.file, Context.function, Context.category, Context.line, Text});
        return;
    }
    // Qt would abort here (no platform plugin could be started).
    std::string Tried;
    std::string Needs = "Vesker needs a graphical session (an X server, or XWayland in a "
                        "Wayland session)";
    if (PlatformTried.empty())
        Tried = "cannot start the window system";
    else if (PlatformTried != "xcb")
        Tried = "cannot start on the window system \"" + PlatformTried + "\"";
    else if (DisplayTried.empty() && WaylandOnly) {
        Tried = "this Wayland session has no XWayland (DISPLAY is not set)";
        Needs = "Vesker needs XWayland on Wayland, where a program in the background may "
                "neither read nor set the clipboard";
    } else if (DisplayTried.empty())
        Tried = "no display to open (DISPLAY is not set)";
    else
        Tried = "cannot open the display \"" + DisplayTried + "\"";
    std::fprintf(stderr, "vesker: %s: %s\n", Tried.c_str(), Needs.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

TWindowSystemStart::TWindowSystemStart(int argc, char** argv) {
    PlatformTried = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const char* Display = std::getenv("DISPLAY");
    DisplayTried = Display ? Display : "";
    WaylandOnly = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    for (int I = 1; I + 1 < argc; ++I) {
        if (std::strcmp(argv[I], "-platform") == 0) PlatformTried = argv[I + 1];
        if (std::strcmp(argv[I], "-display") == 0) DisplayTried = argv[I + 1];
    }
    // "xcb:option" names the platform before the colon.
    PlatformTried = PlatformTried.substr(0, PlatformTried.find(':'));
    HeldMessages = new std::vector<THeldMessage>();
    PreviousHandler = qInstallMessageHandler(HoldStartMessage);
}

TWindowSystemStart::~TWindowSystemStart() {
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& M : *HeldMessages)
        qt_message_output(M.Type, QMessageLogContext(M.File, M.Line, M.Function, M.Category),
                          M.Text);
    delete HeldMessages;
    HeldMessages = nullptr;
}

#ifdef Q_OS_UNIX
namespace {
int SignalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const char Byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t Ignored = ::write(SignalPipe[1], &Byte, 1);
}
} // namespace
#endif

void InstallEndSignals(QObject* Context, std::function<void()> OnSignal) {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) {
        // The signals keep their default action, which ends the program at
        // once, before the settings are saved: say so, once.
        std::fprintf(stderr,
                     "vesker: cannot watch for SIGTERM, SIGINT and SIGHUP (%s); ending the "
                     "program by one of them will not save its settings\n",
                     std::strerror(errno));
        return;
    }
    for (int Fd : SignalPipe) ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) | O_NONBLOCK);
    auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, Context);
    QObject::connect(Notifier, &QSocketNotifier::activated, Context, [OnSignal] {
        char Buffer[64];
        while (::read(SignalPipe[0], Buffer, sizeof Buffer) > 0) {
        }
        OnSignal();
    });
    struct sigaction Action {};
    Action.sa_handler = OnEndSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (int Signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(Signal, &Action, nullptr);
#else
    (void)Context;
    (void)OnSignal;
#endif
}

namespace {
bool StatusNotifierInUse() {
#ifdef QT_DBUS_LIB
    const QDBusConnection Bus = QDBusConnection::sessionBus();
    return Bus.isConnected() && Bus.interface() &&
           Bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
#else
    return false;
#endif
}
} // namespace

QSystemTrayIcon* CreateTrayIcon(QWidget* Owner, const QIcon& Icon, QMenu* Menu,
                                std::function<void()> DefaultItem) {
    auto* Tray = new QSystemTrayIcon(Icon, Owner);
    Tray->setContextMenu(Menu);
    const bool ActivationIsDefault = StatusNotifierInUse();
    QObject::connect(Tray, &QSystemTrayIcon::activated, Owner,
                     [DefaultItem, ActivationIsDefault](QSystemTrayIcon::ActivationReason Reason) {
                         // A StatusNotifier host never sends a double click.
                         if (Reason == QSystemTrayIcon::DoubleClick ||
                             (ActivationIsDefault && Reason == QSystemTrayIcon::Trigger))
                             DefaultItem();
                     });
    Tray->show();
    return Tray;
}

bool TrayIconDocked(const QSystemTrayIcon* Icon) {
    return Icon && Icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

// ---- Start at login --------------------------------------------------------

#ifdef _WIN32
namespace {
const wchar_t* const RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring WideOf(const std::string& Utf8) {
    return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size())).toStdWString();
}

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
#else
bool SystemStartsAtLogin() {
    return StartsAtLogin(ConfigHome(), ProgramPath());
}

void SetSystemStartAtLogin(bool On) {
    SetStartAtLogin(ConfigHome(), ProgramPath(), On);
}
#endif

// ---- One copy at a time ----------------------------------------------------
// The copy that runs owns the name; a later start finds it by the name and
// asks it to show its window. Linux: a lock on a file in the user's private
// runtime folder (the system drops it when the program dies, however it dies)
// and a local socket beside it. Windows: a named mutex (gone with the
// process) and a message-only window of that name.

namespace {
// What a later start asks and what the copy that runs answers.
const char ShowRequest[] = "show\n";
const char HereRequest[] = "here\n"; // a start in the tray: only whether a copy runs
const char Answer[] = "ok\n";
// The copy's loop may be held up for seconds (a clipboard owner that does not
// answer holds each read up to 5 s), so a request it received is given time.
constexpr int AnswerWaitMs = 15000;
// How long a copy that is starting (not answering yet) or ending is waited for.
constexpr auto ClaimWait = std::chrono::seconds(5);
std::function<void()> ShowRequested;
} // namespace

#ifdef _WIN32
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

// Asks the copy whose window is named Name; false when there is none or it did not answer.
bool AskRunningCopy(const std::wstring& Name, bool Show) {
    const HWND Window = FindWindowExW(HWND_MESSAGE, nullptr, OneCopyClass, Name.c_str());
    if (!Window) return false;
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
} // namespace

std::string OneCopyUser() {
    wchar_t Name[257] = {};
    DWORD Size = 257;
    if (!GetUserNameW(Name, &Size)) return std::string();
    return QString::fromWCharArray(Name).toUpper().toStdString();
}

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
            WNDCLASSEXW Class{};
            Class.cbSize = sizeof Class;
            Class.lpfnWndProc = OneCopyProc;
            Class.hInstance = GetModuleHandleW(nullptr);
            Class.lpszClassName = OneCopyClass;
            RegisterClassExW(&Class);
            if (!CreateWindowExW(0, OneCopyClass, Wide.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, Class.hInstance, nullptr)) {
                Why = SystemErrorText(GetLastError());
                return TCopyClaim::Unguarded;
            }
            ShowRequested = std::move(ShowWindow);
            return TCopyClaim::First;
        }
        CloseHandle(Mutex);
        if (AskRunningCopy(Wide, Show)) return TCopyClaim::HandedOver;
        if (std::chrono::steady_clock::now() >= Deadline) return TCopyClaim::NoAnswer;
        Sleep(100); // the copy is starting (no window yet) or ending
    }
}

void PrintOut(const std::string& Text) {
    HANDLE Out = GetStdHandle(STD_OUTPUT_HANDLE);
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
    DWORD Written = 0;
    WriteFile(Out, Lines.data(), static_cast<DWORD>(Lines.size()), &Written, nullptr);
}
#else
namespace {
int OneCopyLock = -1;
int OneCopyListener = -1;

// Waits up to Ms for Fd to be readable.
bool Readable(int Fd, int Ms) {
    pollfd Poll{Fd, POLLIN, 0};
    int N;
    while ((N = ::poll(&Poll, 1, Ms)) < 0 && errno == EINTR) {
    }
    return N > 0;
}

// Asks the copy listening at Socket; false when none listens or it did not answer.
bool AskRunningCopy(const sockaddr_un& Socket, bool Show) {
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0) return false;
    bool Answered = false;
    if (::connect(Fd, reinterpret_cast<const sockaddr*>(&Socket), sizeof Socket) == 0) {
        const char* Request = Show ? ShowRequest : HereRequest;
        char Reply[8] = {};
        Answered = ::send(Fd, Request, std::strlen(Request), MSG_NOSIGNAL) ==
                       static_cast<ssize_t>(std::strlen(Request)) &&
                   Readable(Fd, AnswerWaitMs) && ::read(Fd, Reply, sizeof Reply - 1) > 0 &&
                   std::strcmp(Reply, Answer) == 0;
    }
    ::close(Fd);
    return Answered;
}

// A later start knocks: read its request (it sends it at once), answer, close.
void AnswerLaterStart() {
    for (;;) {
        const int Fd = ::accept4(OneCopyListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (Fd < 0) return; // none left waiting
        char Request[8] = {};
        if (Readable(Fd, 500) && ::read(Fd, Request, sizeof Request - 1) > 0) {
            [[maybe_unused]] const ssize_t Sent =
                ::send(Fd, Answer, std::strlen(Answer), MSG_NOSIGNAL);
            if (std::strcmp(Request, ShowRequest) == 0 && ShowRequested)
                QMetaObject::invokeMethod(QCoreApplication::instance(), ShowRequested,
                                          Qt::QueuedConnection);
        }
        ::close(Fd);
    }
}
} // namespace

std::string OneCopyUser() {
    return std::to_string(::getuid());
}

TCopyClaim ClaimOneCopy(const std::string& Name, bool Show, std::function<void()> ShowWindow,
                        std::string& Why) {
    // The user's own folder (XDG_RUNTIME_DIR; Qt checks that it is private).
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (Folder.isEmpty()) {
        Why = "no private runtime folder (XDG_RUNTIME_DIR)";
        return TCopyClaim::Unguarded;
    }
    const std::string Base = QFile::encodeName(Folder).toStdString() + "/" + Name;
    const std::string LockPath = Base + ".lock", SocketPath = Base + ".socket";
    sockaddr_un Socket{};
    Socket.sun_family = AF_UNIX;
    if (SocketPath.size() >= sizeof Socket.sun_path) {
        Why = "the runtime folder's name is too long for a socket: " + SocketPath;
        return TCopyClaim::Unguarded;
    }
    std::memcpy(Socket.sun_path, SocketPath.c_str(), SocketPath.size() + 1);
    const int Lock = ::open(LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Lock < 0) {
        Why = "cannot open " + LockPath + ": " + std::strerror(errno);
        return TCopyClaim::Unguarded;
    }
    const auto Deadline = std::chrono::steady_clock::now() + ClaimWait;
    for (;;) {
        if (::flock(Lock, LOCK_EX | LOCK_NB) == 0) {
            // Ours for the program's life. A socket left by a copy that
            // crashed is removed: only the lock's holder listens.
            ::unlink(SocketPath.c_str());
            const int Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (Listener < 0 ||
                ::bind(Listener, reinterpret_cast<const sockaddr*>(&Socket), sizeof Socket) != 0 ||
                ::listen(Listener, 8) != 0) {
                Why = "cannot listen at " + SocketPath + ": " + std::strerror(errno);
                if (Listener >= 0) ::close(Listener);
                ::close(Lock); // a later start tries for itself
                return TCopyClaim::Unguarded;
            }
            OneCopyLock = Lock;
            OneCopyListener = Listener;
            ShowRequested = std::move(ShowWindow);
            auto* Notifier =
                new QSocketNotifier(Listener, QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(Notifier, &QSocketNotifier::activated, Notifier, AnswerLaterStart);
            return TCopyClaim::First;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            Why = "cannot lock " + LockPath + ": " + std::strerror(errno);
            ::close(Lock);
            return TCopyClaim::Unguarded;
        }
        if (AskRunningCopy(Socket, Show)) {
            ::close(Lock);
            return TCopyClaim::HandedOver;
        }
        if (std::chrono::steady_clock::now() >= Deadline) {
            ::close(Lock);
            return TCopyClaim::NoAnswer;
        }
        ::usleep(100 * 1000); // the copy is starting (not listening yet) or ending
    }
}

void PrintOut(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
    std::fflush(stdout);
}
#endif
