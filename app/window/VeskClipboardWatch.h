#pragma once

// The clipboard as the watcher sees it: its text read off the window's
// thread (by the native reader chosen in VeskClipboardReader.h), its
// changes told, the words put there, and at the end handed to a clipboard
// manager.

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "VeskClipboardReader.h"
#include "VeskWarmUp.h"

class QTimer;
class TClipboardReaderThread;

// The clipboard's text as the watcher sees it: at most the characters asked
// for, in the core's UTF-8 (ToBytes), and whether a password
// manager marked the content secret (then Text is empty: it is never read).
struct TClipboardText {
    std::string Text;
    bool Secret = false;
};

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
    // Reads through the native reader chosen for the platform Qt runs on,
    // Ahead's where it was opened ahead (VeskClipboardReader.h).
    explicit TClipboardWatch(TWarmUp<TReaderAhead> Ahead = {}, QObject* Parent = nullptr);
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
    friend class TClipboardReaderThread;
    void ClipboardChanged();
    void ReadFinished(unsigned long long Finished, int Outcome, const QString& Text, bool Secret,
                      const std::string& Message);
    TClipboardText ReadInProcess(int MaxChars);
    TClipboardReaderThread* Reader = nullptr;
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
