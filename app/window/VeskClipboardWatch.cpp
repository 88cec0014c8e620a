#include "VeskClipboardWatch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "VeskClipboard.h"
#include "VeskError.h"
#include "VeskMessages.h"
#include "VeskTextBytes.h"

namespace {
// How long the window waits for a read's result before it counts as timed
// out (a Windows owner that never renders its delayed text holds the reader).
constexpr int ReadDeadlineMillis = 1500;
// A read that timed out is tried again this many times, one poll apart.
constexpr int TimedOutRetries = 2;
constexpr int RetryMillis = 1500;
} // namespace

// The reader thread: the window asks for a read and goes on; the result comes
// back through a queued call on the watch. It serves the latest request only,
// and a thread held by an owner is left behind at the end rather than waited
// for (its state is shared, so it outlives the watch safely).
class TClipboardReaderThread {
public:
    static TClipboardReaderThread* Create(TClipboardWatch* Watch, TWarmUp<TReaderAhead> Ahead) {
        std::unique_ptr<TClipboardReader> Link = ChooseClipboardReader(std::move(Ahead));
        if (!Link) return nullptr;
        return new TClipboardReaderThread(Watch, std::move(Link));
    }

    bool Notifies() const { return Shared->Notifies; }

    void Ask(unsigned long long Request, int MaxChars) {
        {
            const std::lock_guard<std::mutex> Lock(Shared->Mutex);
            Shared->Wanted = {Request, MaxChars};
        }
        Shared->Wake.notify_one();
    }

    ~TClipboardReaderThread() {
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
        std::unique_ptr<TClipboardReader> Link;
    };

    TClipboardReaderThread(TClipboardWatch* Watch, std::unique_ptr<TClipboardReader> Link)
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

TClipboardWatch::TClipboardWatch(TWarmUp<TReaderAhead> Ahead, QObject* Parent) : QObject(Parent) {
    Reader = TClipboardReaderThread::Create(this, std::move(Ahead));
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
    if (PutOnWindowsClipboard(Text)) return;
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
