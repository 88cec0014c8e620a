#pragma once

// The clipboard's native readers: one read of the system's clipboard, on
// the watch's reader thread (VeskClipboardWatch.h), never on the window's.
// One implementation per system in a file of its own (X11 in
// VeskClipboardReader_x11.cpp, Windows in VeskClipboardReader_win.cpp), and
// the one for the platform Qt runs on chosen at run time from the readers
// this build has (VeskClipboardReader.cpp): another reader for the same
// system is one more file, its line in app/window/CMakeLists.txt and one
// more line there. Where none applies (Qt's
// offscreen platform, whose clipboard lives in the process), the watch reads
// through Qt instead.

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "VeskWarmUp.h"

// What one read came to.
enum class TReadOutcome { Done, TimedOut, Failed };
struct TReadResult {
    TReadOutcome Outcome = TReadOutcome::Done;
    QString Text;
    bool Secret = false;
    std::string Failure; // the message of a failed read
};

// At most MaxChars characters, never half of a surrogate pair.
void CutText(QString& Text, int MaxChars);

// How long a reader waits for one answer of the clipboard's owner.
inline constexpr std::chrono::milliseconds AnswerWait(250);
// No more offered formats than these are looked at.
inline constexpr int MaxFormats = 300;

// One native reader, opened (its Open function, below) before it is used.
class TClipboardReader {
public:
    virtual ~TClipboardReader() = default;
    // Whether the system tells of the clipboard's changes (Qt then says
    // so); where it does not, the watcher has to poll.
    virtual bool Notifies() const = 0;
    // At most MaxChars characters of the clipboard's text, with the secret
    // mark; each answer of its owner awaited at most AnswerWait. Stop set
    // (from another thread) ends a wait at once, with no text, where the
    // system lets a wait be ended (X11; on Windows a read held by an owner
    // is left behind by the reader thread instead).
    virtual TReadResult Read(int MaxChars, const std::atomic<bool>& Stop) = 0;
};

// The readers this build has. Each opens its reader, or gives none where
// it cannot be opened.
#ifdef VESKER_XCB
// Over a private connection to the X server (the display Qt was started
// on: DISPLAY; a -display argument is not seen).
std::unique_ptr<TClipboardReader> OpenX11ClipboardReader();
#endif
#ifdef _WIN32
// The Windows clipboard, opened in the name of a window of the thread that
// opens the reader (the window's: it must answer the system's messages).
std::unique_ptr<TClipboardReader> OpenWindowsClipboardReader();
// Where the program runs on the windows platform, writes Text to the
// clipboard itself (a read in progress is waited for, briefly) and says
// true; false elsewhere (Qt's offscreen platform), where Qt writes it.
// Raises "Cannot open clipboard" when another program holds it open.
bool PutOnWindowsClipboard(const QString& Text);
#endif

// The reader opened ahead, and for which of Qt's platforms.
struct TReaderAhead {
    const char* Platform = nullptr;
    std::unique_ptr<TClipboardReader> Reader;
};

// Opens, on a thread of its own, the reader that can be opened before the
// window system starts (X11: the reader's own connection to the X server,
// three round trips, made while the window system starts instead of on the
// window's thread). Nothing on Windows, whose reader opens the clipboard in
// the name of a window of the window's thread. Start it first thing in main,
// once the start's environment is set, and pass it to the window (its
// clipboard watch chooses the reader).
TWarmUp<TReaderAhead> OpenClipboardReaderAhead(const TStartEnvironment& Set);

// The reader for the platform Qt runs on (QGuiApplication::platformName):
// Ahead's where it was opened for that platform (waiting for it), one
// opened now otherwise; none where no reader of the build applies or it
// cannot be opened. Window's thread, after the application object exists.
std::unique_ptr<TClipboardReader> ChooseClipboardReader(TWarmUp<TReaderAhead> Ahead);
