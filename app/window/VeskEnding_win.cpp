#include "VeskEnding.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <utility>
#include <windows.h>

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

void InstallSessionEnd(std::function<void()> SaveNow) {
    // Lives as long as the program: the system may end it at any moment after.
    QCoreApplication::instance()->installNativeEventFilter(
        new TSessionEndFilter(std::move(SaveNow)));
}

// The signals keep their default action on Windows, and the end is not
// watched: the system ends a session by ending the process.
void InstallEndSignals(QObject*, std::function<void()>) {}

void WatchTheEnd() {}

int EndSignalFd() {
    return -1;
}
