#pragma once

// Everything that talks to the desktop: the clipboard, the notification
// area, the window system choice and the signals that end the program.
// Kept in one place so the rest of the window code stays portable.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

class QMenu;
class QIcon;
class QTimer;
class QSystemTrayIcon;
class QWidget;

// Text crosses between Qt's strings and the core's byte strings here only,
// both ways in the system's 8-bit encoding: UTF-8 on Linux, the ANSI code page
// on Windows (where a character the code page lacks becomes "?"). The core's
// inputs are digits, separators and signs, the same bytes in both; the words
// it makes are ASCII, but for a suffix the user typed.
std::string ToBytes(const QString& Text);
QString FromBytes(const std::string& Text);

// The clipboard's text as the watcher sees it: at most the characters asked
// for, in the system's 8-bit encoding (ToBytes), and whether a password
// manager marked the content secret (then Text is empty: it is never read).
struct TClipboardText {
    std::string Text;
    bool Secret = false;
};

class TClipboardReader;

// Reads the clipboard for the watcher without ever making the window wait on
// another program. On X11 and Windows the read runs on a thread of its own
// (on X11 over a private connection to the X server), each answer of the
// clipboard's owner awaited at most a quarter of a second, no more than 300
// offered formats looked at, and only the first characters of a huge text
// taken; Changed is emitted when the clipboard changes (the system's change
// notification: XFixes on X11, WM_CLIPBOARDUPDATE on Windows) and again when
// a read it started has its result, so the watcher's tick runs at once.
// Elsewhere (Qt's offscreen platform, whose clipboard lives in the process)
// the read is Qt's own and immediate, and the tick polls; so it does on an X
// server without XFixes, which tells no program of changes (there each poll
// reads, on the reader's thread).
//
// Text is read only after the clipboard has changed; in between, and while a
// read is under way, the tick looks at the text it already has, which gives
// the same result. A read that waited too long for the owner counts as no
// text and is tried again at the next two polls (every 1.5 s), then not until
// the clipboard changes. A clipboard another program holds open (Windows)
// raises "Cannot open clipboard" from Text, once per failed read, and is read
// again 1.5 s later; Put raises it too. On X11 Put raises it when the copy did
// not take (the program does not own the clipboard afterwards).
class TClipboardWatch : public QObject {
    Q_OBJECT
public:
    explicit TClipboardWatch(QObject* Parent = nullptr);
    ~TClipboardWatch() override;

    // At most MaxChars characters of the clipboard's text (the empty string
    // when it holds no text), with the secret mark.
    TClipboardText Text(int MaxChars);
    // Replaces the clipboard's content with Text.
    static void Put(const QString& Text);

    // Whether Changed comes when another program changes the clipboard; where
    // it does not, the watcher has to poll.
    bool Notifies() const;
    // Checking was turned on: the next tick reads the clipboard afresh, and
    // where Changed drives the tick it comes at once.
    void Recheck();

    // Reads that really went to the clipboard (for tests and measurements).
    long long Reads() const { return ReadCount; }

signals:
    void Changed();

private:
    friend class TClipboardReader;
    void ClipboardChanged();
    void ReadFinished(unsigned long long Finished, int Outcome, const QString& Text, bool Secret,
                      const std::string& Message);
    TClipboardText ReadInProcess(int MaxChars);
    TClipboardReader* Reader = nullptr;
    QTimer* Retry = nullptr;    // the next try of a read that failed or timed out
    QTimer* Deadline = nullptr; // gives up waiting for the reader
    bool Dirty = true;          // changed since the text was last read
    bool Pending = false;       // a read is under way
    int TimedOutTries = 0;
    unsigned long long Generation = 0; // counts the changes
    unsigned long long AskedGeneration = 0;
    unsigned long long Request = 0; // the read under way
    int CachedMaxChars = -1;
    std::string Failure; // the message of a failed read, until Text reports it
    // The text of the last read overtaken by a change, with its secret mark.
    std::optional<std::pair<QString, bool>> Overtaken;
    TClipboardText Cached;
    long long ReadCount = 0;
};

// At the end, before the application object goes: where a clipboard manager
// runs and the program owns the clipboard (its words), asks the manager to
// keep them, waiting at most MaxMillis for its answer; a manager that does
// not answer in time gets nothing, and the words go with the program (Qt
// would otherwise wait 5 s for it). Without a manager the words go with the
// program, as always on X11. Nothing to do on Windows, where the words stay.
void HandClipboardToManager(int MaxMillis);

// The program was started to run minimised (a Windows shortcut's show
// command 7, minimised and inactive), so it starts in the tray. Never on Linux.
bool StartsMinimised();

// Reads the system's font configuration on a thread of its own while it
// lives (Linux: fontconfig's files and caches, some milliseconds), so that
// this happens while the window system starts instead of before the first
// text is laid out. Create it first thing in main; it waits for the thread
// when it ends, before the window is created.
class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

private:
    std::thread Reader;
};

// Where the desktop gives no session bus (no address, no bus socket in the
// user's runtime folder, as in headless runs and desktops started without
// D-Bus), says so to D-Bus, which would otherwise start a bus of its own:
// Qt's accessibility bridge asks for the bus as the window is created, and
// D-Bus forks for it from Qt's D-Bus thread while other threads run (a fork
// that may never reach its exec, and holds what it inherited, the one-copy
// name among it). Call first thing in main, before any thread starts
// (Linux; nothing elsewhere).
void ChooseSessionBus();

// Asks for the connection to the desktop's session bus (where its address is
// given) on a thread of its own while it lives (Linux), so that it is made
// while the window is created: the accessibility bridge, which the window's
// first show starts, would otherwise wait for it on the window's thread, a
// millisecond and more before the first paint. Create it right after the
// application object; it waits for the thread when it ends.
class TSessionBusWarmUp {
public:
    TSessionBusWarmUp();
    ~TSessionBusWarmUp();
    TSessionBusWarmUp(const TSessionBusWarmUp&) = delete;
    TSessionBusWarmUp& operator=(const TSessionBusWarmUp&) = delete;

private:
    std::thread Connector;
};

// Opens the clipboard reader's own connection to the X server on a thread of
// its own while the window system starts (Linux), so that the window's
// clipboard watch finds it made; without one alive, the watch opens it on
// the window's thread (three round trips to the server). Create it first
// thing in main and keep it until the window exists. It does nothing on
// Windows, whose reader opens the clipboard in the name of a window of the
// window's thread.
class TClipboardLinkWarmUp {
public:
    TClipboardLinkWarmUp();
    ~TClipboardLinkWarmUp();
    TClipboardLinkWarmUp(const TClipboardLinkWarmUp&) = delete;
    TClipboardLinkWarmUp& operator=(const TClipboardLinkWarmUp&) = delete;

    struct TOpening;

private:
    std::unique_ptr<TOpening> Opening;
};

// The faces that stand in where "MS Sans Serif" or "Courier" is missing.
// Call once the application object exists, before the window is created.
void InstallFontStandIns();
// The families to ask for, the first one installed taken, where the layout
// names Family: on Windows the scalable successors of its bitmap faces; on
// Linux, where Family is missing, the first of its stand-ins installed. Call after
// InstallFontStandIns.
QStringList DesktopFaces(const QString& Family);

// The system's own text caret. Qt on Windows keeps an invisible one at the
// text cursor of a focused field (for input methods, the touch keyboard and
// the screen magnifier), and the system blinks it on a timer of the window's
// thread, twice a second for as long as it is shown, even while the field's
// own cursor stands still. HideSystemCaret hides it while Field's cursor
// stands still and says whether it did (not where Field's window has no
// caret, nor elsewhere than on Windows); ShowSystemCaret shows it again. The
// caret stays where it is, so whatever follows it finds it there.
bool HideSystemCaret(const QWidget* Field);
void ShowSystemCaret(const QWidget* Field);

// Windows ends a session by ending the program's process right after telling
// its windows: SaveNow runs then. On Linux the session's end quits the event
// loop instead, which saves on the way out.
void InstallSessionEnd(std::function<void()> SaveNow);

// On Linux: run on X11 (also inside Wayland, through XWayland), unless the
// user chose a platform. Call before the application object exists.
void ChooseWindowSystem(int argc, char** argv);

// While it lives, a failure to reach the window system (no X server, no
// DISPLAY) ends the program with status 1 and a plain message on standard
// error saying that it needs a graphical session and which display it tried,
// instead of Qt's abort. Create it after ChooseWindowSystem and before the
// application object; Qt's other messages of that time are passed on when it ends.
class TWindowSystemStart {
public:
    TWindowSystemStart(int argc, char** argv);
    ~TWindowSystemStart();
    TWindowSystemStart(const TWindowSystemStart&) = delete;
    TWindowSystemStart& operator=(const TWindowSystemStart&) = delete;
};

// SIGTERM, SIGINT and SIGHUP call OnSignal from the event loop (not from the
// signal handler). Further signals while shutting down are absorbed. The
// first one also starts WatchTheEnd.
void InstallEndSignals(QObject* Context, std::function<void()> OnSignal);
// The end has begun and nobody is at the screen to wait for it (an end
// signal, the display gone): whatever the program then waits for, it ends
// with status 1 and a line on standard error 4 s later (Linux).
void WatchTheEnd();

// The icon in the notification area. DefaultItem runs on a double click, and
// where the area speaks StatusNotifier (which sends no double clicks) on the
// activating click.
QSystemTrayIcon* CreateTrayIcon(QWidget* Owner, const QIcon& Icon, QMenu* Menu,
                                std::function<void()> DefaultItem);
bool TrayIconDocked(const QSystemTrayIcon* Icon);

// Start at login, the system's own way (VeskStartAtLogin.h): whether the
// system starts this program at login, and turning that on or off. The
// change throws with the system's reason when it is refused.
bool SystemStartsAtLogin();
void SetSystemStartAtLogin(bool On);

// One copy at a time (VeskOneCopy.h). Who the user is, for the copy's name:
// the user's number on Linux, the login name on Windows.
std::string OneCopyUser();
enum class TCopyClaim {
    First,      // this is the one copy: a later start's request calls ShowWindow
    HandedOver, // a copy runs and took the request (to show its window): end
    TookOver,   // a copy holds the name but did not answer (Why says so): this
                // start took the name over and runs as the one copy
    Ended,      // an end signal came while this start waited: end at once
    Unguarded   // the check could not be made (Why says why): run anyway
};
// Claims Name for this program, once, after the application object exists
// and the end signals are installed. A later start asks the copy that runs
// to show its window when Show is set (a start in the tray does not). The
// copy that runs answers from a thread of its own, in milliseconds however
// busy its window is; one that holds the name but does not answer within
// two seconds (stopped, or a process that inherited its name without being
// it) is treated as gone. A copy that is ending is waited for, a few seconds
// at most; one that crashed leaves nothing behind that stops the next start.
TCopyClaim ClaimOneCopy(const std::string& Name, bool Show, std::function<void()> ShowWindow,
                        std::string& Why);
// The end has begun: later starts are no longer answered (they wait for this
// copy to end, then start themselves). The name stays held until the process
// ends, so that a later start reads the settings only once they are saved.
void CloseOneCopy();
// Linux: the display this copy's window is on, which the one copy tells the
// later starts it answers; and, after a hand-over, the display the copy that
// runs told ("" when it did not, and always on Windows).
void TellLaterStartsTheDisplay(const std::string& Display);
std::string RunningCopyDisplay();

// Writes Text to standard output, also from the Windows window program,
// which has no console of its own (it writes to that of the command prompt
// it was started from, or to where its output was redirected).
void PrintOut(const std::string& Text);
// The same on standard error.
void PrintError(const std::string& Text);
