#include "VeskDesktopOneCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "VeskEnding.h"

using namespace OneCopyProtocol;

namespace {
using TClock = std::chrono::steady_clock;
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
    pollfd Poll[2] = {{EndSignalFd(), POLLIN, 0}, {Fd, Events, 0}};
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
