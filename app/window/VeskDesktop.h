#pragma once

// Everything that talks to the desktop: the clipboard, the notification
// area, the window system choice and the signals that end the program.
// Kept in one place so the rest of the window code stays portable.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QMenu;
class QIcon;
class QSystemTrayIcon;
class QWidget;

// Reads the clipboard for the watcher. A read transfers the whole text on
// X11 and can block for seconds when the owner does not answer, so the text
// is read only after the clipboard has changed; in between, the tick looks at
// the text it already has, which gives the same result.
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
    bool Dirty = true;
    bool CachedSecret = false;
    std::string Cached;
    long long ReadCount = 0;
};

// On Linux: run on X11 (also inside Wayland, through XWayland), unless the
// user chose a platform. Call before the application object exists.
void ChooseWindowSystem(int argc, char** argv);

// SIGTERM, SIGINT and SIGHUP call OnSignal from the event loop (not from the
// signal handler). Further signals while shutting down are absorbed.
void InstallEndSignals(QObject* Context, std::function<void()> OnSignal);

// The icon in the notification area. DefaultItem runs on a double click, and
// where the area speaks StatusNotifier (which sends no double clicks) on the
// activating click. BeforeMenu runs before the menu opens.
QSystemTrayIcon* CreateTrayIcon(QWidget* Owner, const QIcon& Icon, QMenu* Menu,
                                std::function<void()> DefaultItem,
                                std::function<void()> BeforeMenu);
bool TrayIconDocked(const QSystemTrayIcon* Icon);
