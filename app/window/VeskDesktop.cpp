#include "VeskDesktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#include "VeskClipboard.h"
#include "VeskError.h"
#include "VeskMessages.h"
#include "VeskSettings.h"
#include "VeskStartAtLogin.h"

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>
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
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#ifdef VESKER_XCB
#include <poll.h>
#include <xcb/xcb.h>
#endif

namespace {
using TClock = std::chrono::steady_clock;

// How long the reader waits for one answer of the clipboard's owner.
constexpr std::chrono::milliseconds AnswerWait(250);
// How long the window waits for a read's result before it counts as timed
// out (a Windows owner that never renders its delayed text holds the reader).
constexpr int ReadDeadlineMillis = 1500;
// A read that timed out is tried again this many times, one poll apart.
constexpr int TimedOutRetries = 2;
constexpr int RetryMillis = 1500;
// No more offered formats than these are looked at.
constexpr int MaxFormats = 300;

// At most MaxChars characters, never half of a surrogate pair.
void CutText(QString& Text, int MaxChars) {
    if (Text.size() <= MaxChars) return;
    int Keep = MaxChars;
    if (Keep > 0 && Text.at(Keep - 1).isHighSurrogate()) --Keep;
    Text.truncate(Keep);
}

// What one read of the reader thread came to.
enum class TReadOutcome { Done, TimedOut, Failed };
struct TReadResult {
    TReadOutcome Outcome = TReadOutcome::Done;
    QString Text;
    bool Secret = false;
    std::string Failure; // the message of a failed read
};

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
    return ToBytes(Message);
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
struct TNativeLink {
    // Opened in the name of the program's clipboard window, made on the
    // window's thread (it must answer the system's messages): Wine lets a
    // second opener in while the clipboard is held when both name no window.
    HWND Owner = nullptr;
    bool Open() {
        Owner = ClipboardOwner();
        return Owner != nullptr;
    }
    // WM_CLIPBOARDUPDATE, which Qt listens for, comes on every Windows Qt runs on.
    bool Notifies() const { return true; }
    TReadResult Read(int MaxChars, const std::atomic<bool>&) {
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
#endif

#ifdef VESKER_XCB
// The reader's own connection to the X server: waiting there for an owner's
// answer never holds up the window's connection, which Qt reads.
struct TNativeLink {
    xcb_connection_t* C = nullptr;
    xcb_window_t Root = 0;
    xcb_atom_t Clipboard = 0, Targets = 0, Utf8 = 0, PlainUtf8 = 0, Plain = 0, Latin1 = 0, Incr = 0,
               Hint = 0, Property = 0, Manager = 0, SaveTargets = 0;

    TNativeLink() = default;
    TNativeLink(const TNativeLink&) = delete;
    TNativeLink& operator=(const TNativeLink&) = delete;
    ~TNativeLink() {
        if (C) xcb_disconnect(C);
    }

    // The display Qt was started on (DISPLAY; a -display argument is not seen).
    bool Open() {
        int Screen = 0;
        C = xcb_connect(nullptr, &Screen);
        if (xcb_connection_has_error(C)) return false;
        xcb_screen_iterator_t It = xcb_setup_roots_iterator(xcb_get_setup(C));
        for (int I = 0; I < Screen && It.rem; ++I) xcb_screen_next(&It);
        if (!It.rem) return false;
        Root = It.data->root;
        const char* Names[] = {"CLIPBOARD",   "TARGETS",
                               "UTF8_STRING", "text/plain;charset=utf-8",
                               "text/plain",  "STRING",
                               "INCR",        SecretHintFormat,
                               "VESKER_CLIP", "CLIPBOARD_MANAGER",
                               "SAVE_TARGETS"};
        xcb_atom_t* Atoms[] = {&Clipboard, &Targets, &Utf8,     &PlainUtf8, &Plain,      &Latin1,
                               &Incr,      &Hint,    &Property, &Manager,   &SaveTargets};
        xcb_intern_atom_cookie_t Cookies[std::size(Names)];
        for (std::size_t I = 0; I < std::size(Names); ++I)
            Cookies[I] =
                xcb_intern_atom(C, 0, static_cast<uint16_t>(std::strlen(Names[I])), Names[I]);
        bool All = true;
        for (std::size_t I = 0; I < std::size(Names); ++I) {
            xcb_intern_atom_reply_t* R = xcb_intern_atom_reply(C, Cookies[I], nullptr);
            if (R) *Atoms[I] = R->atom;
            All = All && R;
            std::free(R);
        }
        // Qt hears of the clipboard's changes through XFixes; a server
        // without it tells nobody, and the watcher polls.
        xcb_query_extension_reply_t* Fixes =
            xcb_query_extension_reply(C, xcb_query_extension(C, 6, "XFIXES"), nullptr);
        HasXFixes = Fixes && Fixes->present;
        std::free(Fixes);
        return All;
    }
    bool Notifies() const { return HasXFixes; }
    bool HasXFixes = false;

    // A window for one read: the owner's late answers to an abandoned read
    // go to it, and it goes with the read.
    xcb_window_t NewWindow() {
        const xcb_window_t W = xcb_generate_id(C);
        const uint32_t Mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(C, XCB_COPY_FROM_PARENT, W, Root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &Mask);
        return W;
    }

    // Waits until Until for an event Wanted accepts (the caller frees it);
    // other events are dropped. Nothing on a timeout, a stop or a lost server.
    template <class F>
    xcb_generic_event_t* WaitFor(F Wanted, TClock::time_point Until,
                                 const std::atomic<bool>& Stop) {
        xcb_flush(C);
        for (;;) {
            while (xcb_generic_event_t* E = xcb_poll_for_event(C)) {
                if (Wanted(E)) return E;
                std::free(E);
            }
            const auto Left =
                std::chrono::duration_cast<std::chrono::milliseconds>(Until - TClock::now());
            if (Left.count() <= 0 || Stop || xcb_connection_has_error(C)) return nullptr;
            pollfd Fd{xcb_get_file_descriptor(C), POLLIN, 0};
            ::poll(&Fd, 1, static_cast<int>(std::min<long long>(Left.count(), 50)));
        }
    }

    xcb_generic_event_t* WaitForNotify(xcb_window_t W, xcb_atom_t Target, TClock::time_point Until,
                                       const std::atomic<bool>& Stop) {
        return WaitFor(
            [W, Target](xcb_generic_event_t* E) {
                if ((E->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
                const auto* N = reinterpret_cast<xcb_selection_notify_event_t*>(E);
                return N->requestor == W && N->target == Target;
            },
            Until, Stop);
    }

    xcb_generic_event_t* WaitForNewValue(xcb_window_t W, TClock::time_point Until,
                                         const std::atomic<bool>& Stop) {
        const xcb_atom_t P = Property;
        return WaitFor(
            [W, P](xcb_generic_event_t* E) {
                if ((E->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
                const auto* N = reinterpret_cast<xcb_property_notify_event_t*>(E);
                return N->window == W && N->atom == P && N->state == XCB_PROPERTY_NEW_VALUE;
            },
            Until, Stop);
    }

    // At most MaxBytes of the property, and what it held in all.
    struct TProperty {
        xcb_atom_t Type = XCB_NONE;
        std::string Bytes;
        bool More = false;
    };
    TProperty GetProperty(xcb_window_t W, uint32_t MaxBytes) {
        TProperty P;
        xcb_get_property_reply_t* R = xcb_get_property_reply(
            C,
            xcb_get_property(C, 0, W, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, (MaxBytes + 3) / 4),
            nullptr);
        if (!R) return P;
        P.Type = R->type;
        const int Length = xcb_get_property_value_length(R);
        if (Length > 0)
            P.Bytes.assign(static_cast<const char*>(xcb_get_property_value(R)),
                           std::min<std::size_t>(static_cast<std::size_t>(Length), MaxBytes));
        P.More = R->bytes_after > 0 || static_cast<uint32_t>(Length) > MaxBytes;
        std::free(R);
        return P;
    }

    // The owner's answer for Target, at most MaxBytes of it: nothing when the
    // owner did not answer in time, a property of type None when it refused.
    // A text sent in pieces (INCR) is gathered until MaxBytes are there, so
    // that a long text sent in small pieces is never taken for a short one
    // (its first piece alone would be spelled as a cut number); the rest is
    // let through without being kept, so that the owner finishes its send.
    std::optional<TProperty> Convert(xcb_window_t W, xcb_atom_t Target, uint32_t MaxBytes,
                                     const std::atomic<bool>& Stop) {
        xcb_delete_property(C, W, Property);
        xcb_convert_selection(C, W, Clipboard, Target, Property, XCB_CURRENT_TIME);
        xcb_generic_event_t* E = WaitForNotify(W, Target, TClock::now() + AnswerWait, Stop);
        if (!E) return std::nullopt;
        const bool Refused =
            reinterpret_cast<xcb_selection_notify_event_t*>(E)->property == XCB_ATOM_NONE;
        std::free(E);
        if (Refused) return TProperty{};
        TProperty P = GetProperty(W, MaxBytes);
        if (P.Type != Incr) return P;
        return GatherPieces(W, MaxBytes, Stop);
    }

    // Deleting the property asks for the next piece; an empty piece ends the
    // text. The pieces together get as long as one answer may take.
    std::optional<TProperty> GatherPieces(xcb_window_t W, uint32_t MaxBytes,
                                          const std::atomic<bool>& Stop) {
        TProperty Whole;
        const TClock::time_point Until = TClock::now() + 4 * AnswerWait;
        for (;;) {
            xcb_delete_property(C, W, Property);
            xcb_generic_event_t* E =
                WaitForNewValue(W, std::min(Until, TClock::now() + AnswerWait), Stop);
            if (!E) return std::nullopt;
            std::free(E);
            const TProperty Piece =
                GetProperty(W, MaxBytes - static_cast<uint32_t>(Whole.Bytes.size()));
            if (Piece.Bytes.empty() && !Piece.More) return Whole; // the whole text is here
            Whole.Type = Piece.Type;
            Whole.Bytes += Piece.Bytes;
            if (Piece.More || Whole.Bytes.size() >= MaxBytes) {
                Whole.More = true;
                LetThrough(W, Stop);
                return Whole;
            }
        }
    }

    // Asks for the pieces after the first until the empty last one, reading
    // only their sizes; gives up after a second without a piece.
    void LetThrough(xcb_window_t W, const std::atomic<bool>& Stop) {
        for (;;) {
            xcb_delete_property(C, W, Property);
            xcb_generic_event_t* E =
                WaitForNewValue(W, TClock::now() + std::chrono::seconds(1), Stop);
            if (!E) return;
            std::free(E);
            xcb_get_property_reply_t* R = xcb_get_property_reply(
                C, xcb_get_property(C, 0, W, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
            const bool Last = !R || R->bytes_after == 0;
            std::free(R);
            if (Last) return;
        }
    }

    TReadResult Read(int MaxChars, const std::atomic<bool>& Stop) {
        TReadResult R;
        const xcb_window_t W = NewWindow();
        struct TGone {
            TNativeLink& L;
            xcb_window_t W;
            ~TGone() {
                xcb_destroy_window(L.C, W);
                xcb_flush(L.C);
            }
        } Gone{*this, W};
        const std::optional<TProperty> Formats =
            Convert(W, Targets, MaxFormats * sizeof(xcb_atom_t), Stop);
        if (!Formats) {
            R.Outcome = TReadOutcome::TimedOut;
            return R;
        }
        std::vector<xcb_atom_t> Offered(Formats->Bytes.size() / sizeof(xcb_atom_t));
        if (!Offered.empty())
            std::memcpy(Offered.data(), Formats->Bytes.data(), Offered.size() * sizeof(xcb_atom_t));
        const auto Offers = [&Offered](xcb_atom_t A) {
            return std::find(Offered.begin(), Offered.end(), A) != Offered.end();
        };
        if (Offers(Hint)) {
            const std::optional<TProperty> Value = Convert(W, Hint, 64, Stop);
            if (!Value) {
                R.Outcome = TReadOutcome::TimedOut;
                return R;
            }
            if (ClipboardIsSecret(false, Value->Bytes)) {
                R.Secret = true;
                return R;
            }
        }
        // An owner that answers no TARGETS may still give text.
        const bool Listed = Formats->Type != XCB_NONE;
        xcb_atom_t Target = XCB_NONE;
        for (xcb_atom_t A : {Utf8, PlainUtf8, Latin1, Plain})
            if (!Listed || Offers(A)) {
                Target = A;
                break;
            }
        if (Target == XCB_NONE) return R; // no text: a picture, say
        // Up to four bytes a character in UTF-8.
        const std::optional<TProperty> Text =
            Convert(W, Target, static_cast<uint32_t>(MaxChars) * 4, Stop);
        if (!Text) {
            R.Outcome = TReadOutcome::TimedOut;
            return R;
        }
        if (Text->Type == Latin1)
            R.Text =
                QString::fromLatin1(Text->Bytes.data(), static_cast<qsizetype>(Text->Bytes.size()));
        else if (Text->Type != XCB_NONE)
            R.Text =
                QString::fromUtf8(Text->Bytes.data(), static_cast<qsizetype>(Text->Bytes.size()));
        CutText(R.Text, MaxChars);
        return R;
    }
};
#endif
} // namespace

std::string ToBytes(const QString& Text) {
    const QByteArray Bytes = Text.toLocal8Bit();
    return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

QString FromBytes(const std::string& Text) {
    return QString::fromLocal8Bit(Text.data(), static_cast<qsizetype>(Text.size()));
}

#ifdef VESKER_XCB
struct TClipboardLinkWarmUp::TOpening {
    std::unique_ptr<TNativeLink> Link = std::make_unique<TNativeLink>();
    bool Opened = false;
    std::thread Opener;
};

namespace {
TClipboardLinkWarmUp::TOpening* LinkOpening = nullptr;

// The reader's connection: the one opened ahead, where it was, or one opened
// now. Null where it cannot be opened.
std::unique_ptr<TNativeLink> OpenReaderLink() {
    if (LinkOpening && LinkOpening->Opener.joinable()) {
        LinkOpening->Opener.join();
        if (!LinkOpening->Opened) return nullptr;
        return std::move(LinkOpening->Link);
    }
    auto Link = std::make_unique<TNativeLink>();
    return Link->Open() ? std::move(Link) : nullptr;
}
} // namespace

TClipboardLinkWarmUp::TClipboardLinkWarmUp() : Opening(std::make_unique<TOpening>()) {
    TOpening* O = Opening.get();
    O->Opener = std::thread([O] { O->Opened = O->Link->Open(); });
    LinkOpening = O;
}

TClipboardLinkWarmUp::~TClipboardLinkWarmUp() {
    if (Opening->Opener.joinable()) Opening->Opener.join();
    if (LinkOpening == Opening.get()) LinkOpening = nullptr;
}
#else
struct TClipboardLinkWarmUp::TOpening {};
TClipboardLinkWarmUp::TClipboardLinkWarmUp() = default;
TClipboardLinkWarmUp::~TClipboardLinkWarmUp() = default;
#endif

#if defined(_WIN32) || defined(VESKER_XCB)
// The reader thread: the window asks for a read and goes on; the result comes
// back through a queued call on the watch. It serves the latest request only,
// and a thread held by an owner is left behind at the end rather than waited
// for (its state is shared, so it outlives the watch safely).
class TClipboardReader {
public:
    static TClipboardReader* Create(TClipboardWatch* Watch) {
#ifdef _WIN32
        if (!NativeClipboard()) return nullptr;
        auto Link = std::make_unique<TNativeLink>();
        if (!Link->Open()) return nullptr;
#else
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        std::unique_ptr<TNativeLink> Link = OpenReaderLink();
        if (!Link) return nullptr;
#endif
        return new TClipboardReader(Watch, std::move(Link));
    }

    bool Notifies() const {
        return Shared->Notifies;
    }

    void Ask(unsigned long long Request, int MaxChars) {
        {
            const std::lock_guard<std::mutex> Lock(Shared->Mutex);
            Shared->Wanted = {Request, MaxChars};
        }
        Shared->Wake.notify_one();
    }

    ~TClipboardReader() {
        {
            const std::lock_guard<std::mutex> Lock(Shared->Mutex);
            Shared->Stop = true;
            Shared->Watch = nullptr;
        }
        Shared->Wake.notify_one();
        std::unique_lock<std::mutex> Lock(Shared->Mutex);
        if (Shared->Wake.wait_for(Lock, std::chrono::milliseconds(300),
                                  [this] { return Shared->Ended; })) {
            Lock.unlock();
            Thread.join();
        } else {
            Lock.unlock();
            Thread.detach();
        }
    }

private:
    struct TShared {
        std::mutex Mutex;
        std::condition_variable Wake;
        std::optional<std::pair<unsigned long long, int>> Wanted;
        std::atomic<bool> Stop{false};
        bool Ended = false;
        bool Notifies = false;
        TClipboardWatch* Watch;
        std::unique_ptr<TNativeLink> Link;
    };

    TClipboardReader(TClipboardWatch* Watch, std::unique_ptr<TNativeLink> Link)
        : Shared(std::make_shared<TShared>()) {
        Shared->Watch = Watch;
        Shared->Notifies = Link->Notifies();
        Shared->Link = std::move(Link);
        Thread = std::thread([S = Shared] { Run(*S); });
    }

    static void Run(TShared& S) {
        std::unique_lock<std::mutex> Lock(S.Mutex);
        for (;;) {
            S.Wake.wait(Lock, [&S] { return S.Stop || S.Wanted; });
            if (S.Stop) break;
            const auto [Request, MaxChars] = *S.Wanted;
            S.Wanted.reset();
            Lock.unlock();
            TReadResult Result = S.Link->Read(MaxChars, S.Stop);
            Lock.lock();
            if (S.Watch)
                QMetaObject::invokeMethod(
                    S.Watch,
                    [W = S.Watch, Request = Request, R = std::move(Result)] {
                        W->ReadFinished(Request, static_cast<int>(R.Outcome), R.Text, R.Secret,
                                        R.Failure);
                    },
                    Qt::QueuedConnection);
        }
        S.Ended = true;
        S.Link.reset();
        S.Wake.notify_all();
    }

    std::shared_ptr<TShared> Shared;
    std::thread Thread;
};
#else
class TClipboardReader {
public:
    static TClipboardReader* Create(TClipboardWatch*) { return nullptr; }
    bool Notifies() const { return false; }
    void Ask(unsigned long long, int) {}
};
#endif

TClipboardWatch::TClipboardWatch(QObject* Parent) : QObject(Parent) {
    Reader = TClipboardReader::Create(this);
    // Qt tells us when the clipboard gets a new owner or content, ours
    // included: through XFixes on X11, WM_CLIPBOARDUPDATE on Windows.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TClipboardWatch::ClipboardChanged);
    Retry = new QTimer(this);
    Retry->setSingleShot(true);
    connect(Retry, &QTimer::timeout, this, &TClipboardWatch::Changed);
    Deadline = new QTimer(this);
    Deadline->setSingleShot(true);
    Deadline->setInterval(ReadDeadlineMillis);
    connect(Deadline, &QTimer::timeout, this, [this] {
        // The reader is held (an owner that never renders): no text, for now.
        if (Pending) ReadFinished(Request, static_cast<int>(TReadOutcome::TimedOut), {}, false, {});
    });
}

TClipboardWatch::~TClipboardWatch() {
    delete Reader;
}

bool TClipboardWatch::Notifies() const {
    return Reader && Reader->Notifies();
}

void TClipboardWatch::ClipboardChanged() {
    Dirty = true;
    TimedOutTries = 0;
    ++Generation;
    if (Notifies()) emit Changed();
}

void TClipboardWatch::Recheck() {
    // Read afresh: nothing read while checking was off is trusted.
    Dirty = true;
    TimedOutTries = 0;
    if (Reader) emit Changed();
}

TClipboardText TClipboardWatch::Text(int MaxChars) {
    if (MaxChars != CachedMaxChars) Dirty = true;
    if (!Reader) return ReadInProcess(MaxChars);
    // Nothing tells of changes: each poll reads (off the window's thread).
    if (!Reader->Notifies() && !Pending) Dirty = true;
    if (!Failure.empty()) {
        // A failed read is reported once; it is tried again a poll later.
        const std::string Message = std::move(Failure);
        Failure.clear();
        throw EVeskError(Message);
    }
    if (Dirty && !Pending) {
        // Read once per change: a stalled owner costs the reader one wait.
        Pending = true;
        ++ReadCount;
        ++Request;
        AskedGeneration = Generation;
        CachedMaxChars = MaxChars;
        Reader->Ask(Request, MaxChars);
        Deadline->start();
    }
    return Cached;
}

void TClipboardWatch::ReadFinished(unsigned long long Finished, int Outcome, const QString& Text,
                                   bool Secret, const std::string& Message) {
    if (!Pending || Finished != Request) return; // a read already given up
    Pending = false;
    Deadline->stop();
    if (AskedGeneration != Generation) {
        // Changed during the read: the new content is read. An owner that
        // takes the clipboard again and again, faster than a read, would keep
        // the watcher reading for good and never let a text through; the same
        // text read twice in a row, across changes, is what the clipboard holds.
        const bool Done = static_cast<TReadOutcome>(Outcome) == TReadOutcome::Done;
        const bool SameAgain =
            Done && Overtaken && Overtaken->first == Text && Overtaken->second == Secret;
        if (!SameAgain) {
            Overtaken.reset();
            if (Done) Overtaken.emplace(Text, Secret);
            emit Changed();
            return;
        }
    }
    Overtaken.reset();
    Cached = {};
    switch (static_cast<TReadOutcome>(Outcome)) {
    case TReadOutcome::Done:
        Cached = {ToBytes(Text), Secret};
        Dirty = false;
        break;
    case TReadOutcome::TimedOut:
        if (++TimedOutTries <= TimedOutRetries)
            Retry->start(RetryMillis);
        else
            Dirty = false; // until the clipboard changes
        break;
    case TReadOutcome::Failed:
        Failure = Message;
        Retry->start(RetryMillis);
        break;
    }
    emit Changed();
}

TClipboardText TClipboardWatch::ReadInProcess(int MaxChars) {
    if (!Dirty) return Cached;
    Dirty = false;
    ++ReadCount;
    CachedMaxChars = MaxChars;
    Cached = {};
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!Data) return Cached;
    const QStringList Formats = Data->formats();
    std::optional<std::string> Hint;
    if (Formats.contains(QLatin1String(SecretHintFormat)))
        Hint = Data->data(QLatin1String(SecretHintFormat)).toStdString();
    if (ClipboardIsSecret(false, Hint)) {
        Cached.Secret = true;
    } else if (Formats.contains(QLatin1String("text/plain")) ||
               Formats.contains(QLatin1String("text/plain;charset=utf-8"))) {
        QString Text = Data->text();
        CutText(Text, MaxChars);
        Cached.Text = ToBytes(Text);
    }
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

void HandClipboardToManager(int MaxMillis) {
#ifdef VESKER_XCB
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !Clipboard->ownsClipboard())
        return;
    TNativeLink Link;
    if (!Link.Open()) return;
    xcb_get_selection_owner_reply_t* Owner = xcb_get_selection_owner_reply(
        Link.C, xcb_get_selection_owner(Link.C, Link.Manager), nullptr);
    const bool Managed = Owner && Owner->owner != XCB_NONE;
    std::free(Owner);
    if (!Managed) return; // the words go with the program
    // The manager asks Qt (this thread) for the words while we wait: Qt's
    // events are let through between short waits for the manager's answer.
    const xcb_window_t W = Link.NewWindow();
    xcb_convert_selection(Link.C, W, Link.Manager, Link.SaveTargets, Link.Property,
                          XCB_CURRENT_TIME);
    const std::atomic<bool> Stop{false};
    const auto Until = TClock::now() + std::chrono::milliseconds(MaxMillis);
    bool Answered = false;
    while (!Answered && TClock::now() < Until) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        xcb_generic_event_t* E =
            Link.WaitForNotify(W, Link.SaveTargets,
                               std::min(Until, TClock::now() + std::chrono::milliseconds(5)), Stop);
        Answered = E != nullptr;
        std::free(E);
    }
    // Qt would wait 5 s for a manager that does not answer: give up the
    // clipboard instead, so that it has nothing to hand over.
    if (!Answered) Clipboard->clear(QClipboard::Clipboard);
#else
    (void)MaxMillis;
#endif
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

void ChooseSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const char* Address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (Address && *Address) return; // the desktop's own bus
    // D-Bus's next place: the user's bus in the runtime folder, a socket of
    // the user's own.
    if (const char* Runtime = std::getenv("XDG_RUNTIME_DIR"); Runtime && *Runtime) {
        struct stat Bus;
        if (::lstat((std::string(Runtime) + "/bus").c_str(), &Bus) == 0 && S_ISSOCK(Bus.st_mode) &&
            Bus.st_uid == ::getuid())
            return;
    }
    // No bus: nothing on one the program started would listen to it anyway
    // (no notification area, no accessibility tools). An address of no
    // transport makes every request fail at once, without a fork.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
#endif
}

TSessionBusWarmUp::TSessionBusWarmUp() {
#ifdef QT_DBUS_LIB
    // Only a bus the desktop gives the address of, to connect to. Without
    // one, D-Bus starts a bus of its own (a program forked from Qt's D-Bus
    // thread), which stays where it was: a fork while the window's thread is
    // busy creating the controls left children stuck before their exec in
    // sanitizer builds.
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").startsWith(QLatin1String("unix:")))
        return;
    // Qt connects on a D-Bus thread of its own and keeps the connection for
    // every later use; the asking thread only waits for it.
    Connector = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

TSessionBusWarmUp::~TSessionBusWarmUp() {
    if (Connector.joinable()) Connector.join();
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
#else
    // Linux has neither: the first of their stand-ins installed is asked for
    // by name. Asked for by the missing name, Qt would first sort all the
    // system's faces against it (for each face and script, about half a
    // millisecond before the first paint) and end at the same face. Given a
    // second name, it would sort them once more at once, for the faces of
    // characters the first one lacks; with one name it does that only when
    // such a character comes.
    const QStringList Installed = QFontDatabase::families();
    if (!Installed.contains(Family, Qt::CaseInsensitive))
        for (const QString& Face : QFont::substitutes(Family))
            if (Installed.contains(Face, Qt::CaseInsensitive)) return {Face};
#endif
    return {Family};
}

#ifdef _WIN32
namespace {
// Field's top-level window, which Qt gives the caret; none on Qt's
// offscreen platform (the window tests), whose windows are not the system's.
HWND WindowOf(const QWidget* Field) {
    if (QGuiApplication::platformName() != QLatin1String("windows")) return nullptr;
    const QWidget* Top = Field ? Field->window() : nullptr;
    const QWindow* Window = Top ? Top->windowHandle() : nullptr;
    return Window ? reinterpret_cast<HWND>(Window->winId()) : nullptr;
}
} // namespace

bool HideSystemCaret(const QWidget* Field) {
    // Fails where the caret is not this window's (none, or another window's).
    const HWND Window = WindowOf(Field);
    return Window && HideCaret(Window);
}

void ShowSystemCaret(const QWidget* Field) {
    if (const HWND Window = WindowOf(Field)) ShowCaret(Window);
}
#else
bool HideSystemCaret(const QWidget*) {
    return false;
}

void ShowSystemCaret(const QWidget*) {}
#endif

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

// An end that has begun is bounded: whatever a thread waits for (a display
// that stopped answering, a clipboard manager, a lock), the process ends this
// long after. The settings are saved first thing in the end, before anything
// that waits for another program.
constexpr unsigned EndWatchSeconds = 4;
volatile sig_atomic_t EndWatched = 0;

void OnEndWatch(int) {
    static const char Message[] = "vesker: the end did not come within 4 s (the display or "
                                  "another program does not answer): ending now\n";
    [[maybe_unused]] const ssize_t Ignored = ::write(2, Message, sizeof Message - 1);
    ::_exit(1);
}

// Async-signal-safe: also from a signal handler.
void WatchTheEndSafely() {
    if (EndWatched) return;
    EndWatched = 1;
    struct sigaction Action {};
    Action.sa_handler = OnEndWatch;
    sigemptyset(&Action.sa_mask);
    ::sigaction(SIGALRM, &Action, nullptr);
    ::alarm(EndWatchSeconds);
}

void OnEndSignal(int) {
    WatchTheEndSafely();
    const char Byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t Ignored = ::write(SignalPipe[1], &Byte, 1);
}
} // namespace
#endif

void WatchTheEnd() {
#ifdef Q_OS_UNIX
    WatchTheEndSafely();
#endif
}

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
    QObject::connect(
        Tray, &QSystemTrayIcon::activated, Owner,
        [DefaultItem, ActivationIsDefault, Menu](QSystemTrayIcon::ActivationReason Reason) {
            // A StatusNotifier host never sends a double click.
            if (Reason == QSystemTrayIcon::DoubleClick ||
                (ActivationIsDefault && Reason == QSystemTrayIcon::Trigger))
                DefaultItem();
            // A StatusNotifier host that draws no menu of its own (swaybar)
            // asks the item to show its menu, which Qt only passes on; hosts
            // that draw the menu (XFCE's panel, KDE's) never ask. The X11
            // tray and Windows have already opened it when they tell.
            if (ActivationIsDefault && Reason == QSystemTrayIcon::Context && Menu &&
                !Menu->isVisible())
                Menu->popup(QCursor::pos());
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
// The copy that runs answers from a thread of its own (Linux) or from its
// window's (Windows), at once: one that has not answered in this time is
// stuck, and is treated as gone.
constexpr int AnswerWaitMs = 2000;
// How long a copy that holds the name without listening (ending, or just
// starting) is waited for.
constexpr auto ClaimWait = std::chrono::seconds(5);
std::function<void()> ShowRequested;
// The display this copy's window is on, told to later starts after the
// answer; and the one the copy that runs told this start ("" when unknown).
std::string OwnDisplay, RunningDisplay;
} // namespace

void TellLaterStartsTheDisplay(const std::string& Display) {
    OwnDisplay = Display;
}

std::string RunningCopyDisplay() {
    return RunningDisplay;
}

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
    DWORD Written = 0;
    WriteFile(Out, Lines.data(), static_cast<DWORD>(Lines.size()), &Written, nullptr);
}
} // namespace

void PrintOut(const std::string& Text) {
    WriteToConsole(STD_OUTPUT_HANDLE, Text);
}

void PrintError(const std::string& Text) {
    WriteToConsole(STD_ERROR_HANDLE, Text);
}
#else
namespace {
// The copy's name: a lock on a file, held for the program's life, and a
// socket beside it where the copy answers later starts.
int OneCopyLock = -1;

// What a wait ended with: what was waited for, the time, or an end signal
// (which is left pending, for the event loop to see as well).
enum class TWaited { Ready, TimedOut, EndSignal };

// Waits up to Ms (-1: for ever) for Events on Fd (-1: only for the time),
// and for an end signal: a start ends at once on SIGTERM whatever it waits for.
TWaited WaitFor(int Fd, short Events, int Ms) {
    pollfd Poll[2] = {{SignalPipe[0], POLLIN, 0}, {Fd, Events, 0}};
    const auto Until = TClock::now() + std::chrono::milliseconds(Ms);
    for (;;) {
        int Left = Ms;
        if (Ms >= 0) {
            const auto Rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(Until - TClock::now());
            Left = static_cast<int>(std::max<long long>(Rest.count(), 0));
        }
        const int N = ::poll(Poll, 2, Left);
        if (N < 0 && errno == EINTR) continue;
        if (N > 0 && (Poll[0].revents & POLLIN)) return TWaited::EndSignal;
        if (N > 0 && Poll[1].revents) return TWaited::Ready;
        if (N <= 0 && Left == 0) return TWaited::TimedOut;
        if (N < 0) return TWaited::TimedOut;
    }
}

TWaited Pause(int Ms) {
    return WaitFor(-1, 0, Ms);
}

// What asking the name's holder came to.
enum class TAsked {
    Answered, // it took the request
    NotHeard, // nobody listens (a copy that is ending, or one that crashed)
    NoAnswer, // it listens but did not answer in time
    EndSignal // an end signal came meanwhile
};

// Asks the copy listening at Socket. The connection and the request wait
// for no one: a copy that does not take the connection in time (its queue
// full) is as silent as one that takes it and never answers.
TAsked AskRunningCopy(const sockaddr_un& Socket, bool Show) {
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (Fd < 0) return TAsked::NotHeard;
    const auto Until = TClock::now() + std::chrono::milliseconds(AnswerWaitMs);
    const auto Left = [&Until] {
        const auto Rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(Until - TClock::now());
        return static_cast<int>(std::max<long long>(Rest.count(), 0));
    };
    TAsked Result = TAsked::NoAnswer;
    for (;;) {
        if (::connect(Fd, reinterpret_cast<const sockaddr*>(&Socket), sizeof Socket) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EAGAIN) { // no socket, or nobody listening at it
            ::close(Fd);
            return TAsked::NotHeard;
        }
        // Its queue of connections is full: the copy does not take them.
        if (Left() == 0) {
            ::close(Fd);
            return TAsked::NoAnswer;
        }
        if (Pause(std::min(Left(), 20)) == TWaited::EndSignal) {
            ::close(Fd);
            return TAsked::EndSignal;
        }
    }
    const char* Request = Show ? ShowRequest : HereRequest;
    const auto Length = static_cast<ssize_t>(std::strlen(Request));
    if (::send(Fd, Request, static_cast<std::size_t>(Length), MSG_NOSIGNAL) != Length) {
        ::close(Fd);
        return TAsked::NotHeard;
    }
    // "ok\n", then the copy's display and "\n" (a copy of an earlier version
    // sends only "ok\n"); it closes the connection after them.
    std::string Reply;
    const auto Whole = [&Reply] {
        return Reply.size() > sizeof Answer - 1 &&
               Reply.find('\n', sizeof Answer - 1) != std::string::npos;
    };
    while (Reply.size() < 4096 && !Whole()) {
        const TWaited W = WaitFor(Fd, POLLIN, Left());
        if (W == TWaited::EndSignal) {
            Result = TAsked::EndSignal;
            break;
        }
        if (W == TWaited::TimedOut) break;
        char Buffer[256];
        const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
        if (N < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (N <= 0) { // closed: after the answer, or without one (the copy is ending)
            if (Reply.compare(0, sizeof Answer - 1, Answer) != 0) Result = TAsked::NotHeard;
            break;
        }
        Reply.append(Buffer, static_cast<std::size_t>(N));
    }
    if (Result != TAsked::EndSignal && Reply.compare(0, sizeof Answer - 1, Answer) == 0) {
        Result = TAsked::Answered;
        const std::string Rest = Reply.substr(sizeof Answer - 1);
        RunningDisplay = Rest.substr(0, Rest.find('\n'));
    }
    ::close(Fd);
    return Result;
}

// Answers later starts on a thread of its own, so that no client, however
// slow or silent, holds up the window. A later start sends its request as
// it connects, and is answered at once. A client has PeerWaitMs from its
// connection to send its request; at most MaxPeers wait at once, and a new
// connection lets the one that waited longest go, so that clients that
// never write cannot keep a later start out: each costs one of those places
// for that time at most, and nothing on the window's thread.
constexpr int PeerWaitMs = 250;
constexpr std::size_t MaxPeers = 32;

class TLaterStarts {
public:
    explicit TLaterStarts(int Listener) : Listener(Listener) {
        if (::pipe2(Wake, O_CLOEXEC | O_NONBLOCK) != 0) Wake[0] = Wake[1] = -1;
        Thread = std::thread([this] { Run(); });
    }
    ~TLaterStarts() {
        Stop = true;
        if (Wake[1] >= 0) {
            const char Byte = 1;
            [[maybe_unused]] const ssize_t Ignored = ::write(Wake[1], &Byte, 1);
        }
        Thread.join();
        ::close(Listener);
        for (int Fd : Wake)
            if (Fd >= 0) ::close(Fd);
    }
    TLaterStarts(const TLaterStarts&) = delete;
    TLaterStarts& operator=(const TLaterStarts&) = delete;

private:
    struct TPeer {
        int Fd;
        TClock::time_point Until;
        std::string Got;
    };

    void Run() {
        std::deque<TPeer> Peers; // the oldest first
        std::vector<pollfd> Polled;
        const auto Drop = [&Peers](std::size_t I) {
            ::close(Peers[I].Fd);
            Peers.erase(Peers.begin() + static_cast<std::ptrdiff_t>(I));
        };
        while (!Stop) {
            Polled.clear();
            Polled.push_back({Wake[0], POLLIN, 0});
            Polled.push_back({Listener, POLLIN, 0});
            for (const TPeer& P : Peers) Polled.push_back({P.Fd, POLLIN, 0});
            int Ms = Wake[0] >= 0 ? -1 : 100; // without the pipe, Stop is looked at
            if (!Peers.empty()) {
                const auto Rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      Peers.front().Until - TClock::now())
                                      .count();
                const int Left = static_cast<int>(std::max<long long>(Rest, 0) + 1);
                Ms = Ms < 0 ? Left : std::min(Ms, Left);
            }
            if (::poll(Polled.data(), Polled.size(), Ms) < 0 && errno != EINTR) Pause(10);
            if (Polled[0].revents & POLLIN) break;
            for (std::size_t I = Peers.size(); I-- > 0;)
                if (Polled[I + 2].revents && Serve(Peers[I])) Drop(I);
            // A bounded number each turn, so that a flood of connections
            // does not keep the thread from the rest.
            for (int N = 0; N < 64 && (Polled[1].revents & POLLIN); ++N) {
                const int Fd = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (Fd < 0) break; // none left waiting
                TPeer P{Fd, TClock::now() + std::chrono::milliseconds(PeerWaitMs), {}};
                if (Serve(P)) { // its request came with it
                    ::close(Fd);
                    continue;
                }
                if (Peers.size() == MaxPeers) Drop(0);
                Peers.push_back(std::move(P));
            }
            while (!Peers.empty() && TClock::now() >= Peers.front().Until) Drop(0);
        }
        for (const TPeer& P : Peers) ::close(P.Fd);
    }

    // Reads what the client sent; true once it is done with (answered, or
    // it sent something else or went).
    static bool Serve(TPeer& P) {
        char Buffer[8];
        const ssize_t N = ::read(P.Fd, Buffer, sizeof Buffer);
        if (N < 0 && (errno == EINTR || errno == EAGAIN)) return false;
        if (N <= 0) return true;
        P.Got.append(Buffer, static_cast<std::size_t>(N));
        const std::size_t Line = P.Got.find('\n');
        if (Line == std::string::npos) return P.Got.size() >= 8;
        const std::string Request = P.Got.substr(0, Line + 1);
        if (Request != ShowRequest && Request != HereRequest) return true;
        // The answer, then the display this copy's window is on.
        const std::string Reply = std::string(Answer) + OwnDisplay + "\n";
        [[maybe_unused]] const ssize_t Sent =
            ::send(P.Fd, Reply.data(), Reply.size(), MSG_NOSIGNAL);
        if (Request == ShowRequest && ShowRequested)
            QMetaObject::invokeMethod(QCoreApplication::instance(), ShowRequested,
                                      Qt::QueuedConnection);
        return true;
    }

    int Listener;
    int Wake[2] = {-1, -1};
    std::atomic<bool> Stop{false};
    std::thread Thread;
};
// Ends with the program at the latest (a forced exit runs it too).
std::unique_ptr<TLaterStarts> LaterStarts;

// Takes Lock (a file held for a moment by the start that claims the name),
// waiting a little for another start that is claiming; false when it was
// not to be had (the claim then goes on without it).
bool TakeClaimLock(int Lock) {
    for (int Try = 0; Try < 100; ++Try) {
        if (::flock(Lock, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (Pause(10) == TWaited::EndSignal) return false;
    }
    return false;
}

struct TClaimLock {
    explicit TClaimLock(const std::string& Path)
        : Fd(::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        Held = Fd >= 0 && TakeClaimLock(Fd);
    }
    ~TClaimLock() {
        if (Fd >= 0) ::close(Fd);
    }
    TClaimLock(const TClaimLock&) = delete;
    TClaimLock& operator=(const TClaimLock&) = delete;
    int Fd;
    bool Held = false;
};

bool SameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Whether Path still names the file open at Fd.
bool Names(const std::string& Path, int Fd) {
    struct stat Open, Named;
    return ::fstat(Fd, &Open) == 0 && ::lstat(Path.c_str(), &Named) == 0 && SameFile(Open, Named);
}

// Listens at Socket for later starts, this start holding the name's Lock.
bool Listen(int Lock, const std::string& SocketPath, const sockaddr_un& Socket,
            std::function<void()> ShowWindow, std::string& Why) {
    // A socket left by a copy that crashed is removed: only the lock's holder listens.
    ::unlink(SocketPath.c_str());
    const int Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (Listener < 0 ||
        ::bind(Listener, reinterpret_cast<const sockaddr*>(&Socket), sizeof Socket) != 0 ||
        ::listen(Listener, 16) != 0) {
        Why = "cannot listen at " + SocketPath + ": " + std::strerror(errno);
        if (Listener >= 0) ::close(Listener);
        return false;
    }
    OneCopyLock = Lock;
    ShowRequested = std::move(ShowWindow);
    LaterStarts = std::make_unique<TLaterStarts>(Listener);
    return true;
}

// The name's holder (the lock file open at Held) does not answer: a new lock
// file, held by this start, takes the old one's name, and this start listens
// at the socket's name. Another start that claims meanwhile waits for this
// one (the claim lock) and then finds the new holder. False when the name
// changed meanwhile (another start took it over): claim again.
bool TakeOver(int Held, const std::string& LockPath, const std::string& SocketPath,
              const sockaddr_un& Socket, std::function<void()>& ShowWindow, std::string& Why,
              bool& Failed) {
    if (!Names(LockPath, Held) || ::flock(Held, LOCK_EX | LOCK_NB) == 0) return false;
    std::string Temporary = LockPath + ".XXXXXX";
    const int Lock = ::mkostemp(Temporary.data(), O_CLOEXEC);
    if (Lock < 0 || ::flock(Lock, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(Temporary.c_str(), LockPath.c_str()) != 0) {
        Why = "cannot take over " + LockPath + ": " + std::strerror(errno);
        if (Lock >= 0) {
            ::unlink(Temporary.c_str());
            ::close(Lock);
        }
        Failed = true;
        return true;
    }
    if (!Listen(Lock, SocketPath, Socket, std::move(ShowWindow), Why)) {
        ::close(Lock);
        Failed = true;
    }
    return true;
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
    const auto Deadline = TClock::now() + ClaimWait;
    for (;;) {
        const int Lock = ::open(LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Lock < 0) {
            Why = "cannot open " + LockPath + ": " + std::strerror(errno);
            return TCopyClaim::Unguarded;
        }
        {
            const TClaimLock Claiming(Base + ".claim");
            if (::flock(Lock, LOCK_EX | LOCK_NB) == 0) {
                // Ours for the program's life, unless a start that took the
                // name over renamed another file to it meanwhile.
                if (!Names(LockPath, Lock)) {
                    ::close(Lock);
                    continue;
                }
                if (!Listen(Lock, SocketPath, Socket, std::move(ShowWindow), Why)) {
                    ::close(Lock); // a later start tries for itself
                    return TCopyClaim::Unguarded;
                }
                return TCopyClaim::First;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                Why = "cannot lock " + LockPath + ": " + std::strerror(errno);
                ::close(Lock);
                return TCopyClaim::Unguarded;
            }
        }
        const TAsked Asked = AskRunningCopy(Socket, Show);
        if (Asked == TAsked::Answered || Asked == TAsked::EndSignal) {
            ::close(Lock);
            return Asked == TAsked::Answered ? TCopyClaim::HandedOver : TCopyClaim::Ended;
        }
        // Nobody listens: a copy that is ending is waited for, a while.
        if (Asked == TAsked::NotHeard && TClock::now() < Deadline) {
            ::close(Lock);
            if (Pause(100) == TWaited::EndSignal) return TCopyClaim::Ended;
            continue;
        }
        // It holds the name and does not answer: as good as gone.
        bool Failed = false;
        bool Done;
        {
            const TClaimLock Claiming(Base + ".claim");
            Done = TakeOver(Lock, LockPath, SocketPath, Socket, ShowWindow, Why, Failed);
        }
        ::close(Lock);
        if (!Done) continue; // the name changed meanwhile: ask its new holder
        if (Failed) return TCopyClaim::Unguarded;
        Why = Asked == TAsked::NoAnswer
                  ? "a copy holds the name " + LockPath + " but did not answer in " +
                        std::to_string(AnswerWaitMs / 1000) + " s"
                  : "a copy holds the name " + LockPath + " but has not listened for " +
                        std::to_string(
                            std::chrono::duration_cast<std::chrono::seconds>(ClaimWait).count()) +
                        " s";
        return TCopyClaim::TookOver;
    }
}

void CloseOneCopy() {
    LaterStarts.reset();
}

void PrintOut(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
    std::fflush(stdout);
}

void PrintError(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}
#endif
