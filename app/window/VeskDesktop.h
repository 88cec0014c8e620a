#pragma once

// Everything that talks to the desktop: the clipboard, the notification
// area, the window system choice and the signals that end the program.
// Kept in one place so the rest of the window code stays portable.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <thread>

class QMenu;
class QIcon;
class QSystemTrayIcon;
class QWidget;

// Reads the clipboard for the watcher. A read transfers the whole text on
// X11 and can block for seconds when the owner does not answer, so the text
// is read only after the clipboard has changed; in between, the tick looks at
// the text it already has, which gives the same result. On Windows the
// system's clipboard sequence number says whether it changed, and a clipboard
// another program holds open raises "Cannot open clipboard", for the read and
// for Put alike. On X11 Put raises it when the copy did not take (the
// program does not own the clipboard afterwards).
class TClipboardWatch : public QObject {
    Q_OBJECT
public:
    explicit TClipboardWatch(QObject* Parent = nullptr);

    // At most MaxChars characters of the clipboard's text as UTF-8 (the
    // empty string when it holds no text). Secret is set for content a
    // password manager marks as secret, which must not be examined.
    std::string Text(int MaxChars, bool& Secret);
    // Replaces the clipboard's content with Text.
    static void Put(const QString& Text);

    // Reads that really went to the clipboard (for tests and measurements).
    long long Reads() const { return ReadCount; }

private:
    void Changed();
    std::string ReadText(int MaxChars, bool& Secret);
    bool Dirty = true;
    unsigned long LastSequence = 0;
    bool CachedSecret = false;
    std::string Cached;
    long long ReadCount = 0;
};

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

// The faces that stand in where "MS Sans Serif" or "Courier" is missing.
// Call once the application object exists, before the window is created.
void InstallFontStandIns();
// The families to ask for, the first one installed taken, where the layout
// names Family: on Windows the scalable successors of its bitmap faces.
QStringList DesktopFaces(const QString& Family);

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
// signal handler). Further signals while shutting down are absorbed.
void InstallEndSignals(QObject* Context, std::function<void()> OnSignal);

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
    NoAnswer,   // a copy runs but did not answer for seconds
    Unguarded   // the check could not be made (Why says why): run anyway
};
// Claims Name for this program, once, after the application object exists.
// A later start asks the copy that runs to show its window when Show is set
// (a start in the tray does not). A copy that is just starting or ending is
// waited for, a few seconds at most, and one that is busy up to 15 s; one
// that crashed leaves nothing behind that stops the next start.
TCopyClaim ClaimOneCopy(const std::string& Name, bool Show, std::function<void()> ShowWindow,
                        std::string& Why);

// Writes Text to standard output, also from the Windows window program,
// which has no console of its own (it writes to that of the command prompt
// it was started from, or to where its output was redirected).
void PrintOut(const std::string& Text);
