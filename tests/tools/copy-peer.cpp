// copy-peer: other processes of the same user at a copy's one-copy name, for
// the tests on a real X server. The name is the one the program uses for the
// settings file SETTINGS, in $XDG_RUNTIME_DIR.
//
//   copy-peer hold SETTINGS
//       holds the name as a process does that kept what it inherited from a
//       copy (its lock and its socket) without being it: takes the lock,
//       listens at the socket, takes each connection and never answers.
//       Prints "held" once it holds the name, "asked" for each connection
//   copy-peer idle SETTINGS N SECONDS
//       keeps N connections open to the copy's socket for SECONDS and never
//       writes on them, opening a new one each time the copy closes one.
//       Prints "connections C closed K" at the end: how many it opened, and
//       how many of them the copy closed
//
// Ends with status 2 on wrong arguments, 1 when the name cannot be had.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VeskOneCopy.h"

namespace {
std::string Base(const char* Settings) {
    const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(Runtime ? Runtime : "/tmp") + "/" +
           OneCopyName(Settings, std::to_string(::getuid()));
}

sockaddr_un SocketOf(const std::string& Path) {
    sockaddr_un Socket{};
    Socket.sun_family = AF_UNIX;
    std::snprintf(Socket.sun_path, sizeof Socket.sun_path, "%s", Path.c_str());
    return Socket;
}

int Hold(const char* Settings) {
    const std::string Name = Base(Settings);
    const int Lock = ::open((Name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Lock < 0 || ::flock(Lock, LOCK_EX | LOCK_NB) != 0) {
        std::perror("copy-peer: lock");
        return 1;
    }
    const std::string SocketPath = Name + ".socket";
    ::unlink(SocketPath.c_str());
    const sockaddr_un Socket = SocketOf(SocketPath);
    const int Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Listener < 0 ||
        ::bind(Listener, reinterpret_cast<const sockaddr*>(&Socket), sizeof Socket) ||
        ::listen(Listener, 8)) {
        std::perror("copy-peer: listen");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    std::vector<int> Kept;
    for (;;) {
        const int Fd = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (Fd < 0) continue;
        Kept.push_back(Fd); // never answered, never closed
        std::printf("asked\n");
        std::fflush(stdout);
    }
}

int Idle(const char* Settings, int N, double Seconds) {
    const sockaddr_un Socket = SocketOf(Base(Settings) + ".socket");
    using TClock = std::chrono::steady_clock;
    const auto Until = TClock::now() + std::chrono::duration<double>(Seconds);
    std::vector<int> Open;
    long Connections = 0, Closed = 0;
    while (TClock::now() < Until) {
        // Fill up to N, each connection attempt without waiting.
        while (static_cast<int>(Open.size()) < N) {
            const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (Fd < 0) break;
            if (::connect(Fd, reinterpret_cast<const sockaddr*>(&Socket), sizeof Socket) != 0) {
                ::close(Fd);
                break; // the copy's queue is full: try again in a moment
            }
            Open.push_back(Fd);
            ++Connections;
        }
        std::vector<pollfd> Polled;
        for (int Fd : Open) Polled.push_back({Fd, POLLIN, 0});
        ::poll(Polled.data(), Polled.size(), 5);
        for (std::size_t I = Polled.size(); I-- > 0;) {
            char Byte;
            if (Polled[I].revents && ::read(Polled[I].fd, &Byte, 1) <= 0) {
                ::close(Polled[I].fd);
                Open.erase(Open.begin() + static_cast<std::ptrdiff_t>(I));
                ++Closed;
            }
        }
    }
    std::printf("connections %ld closed %ld\n", Connections, Closed);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const std::string Mode = argc > 1 ? argv[1] : "";
    if (Mode == "hold" && argc == 3) return Hold(argv[2]);
    if (Mode == "idle" && argc == 5) return Idle(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    std::fprintf(stderr, "usage: copy-peer hold SETTINGS | idle SETTINGS N SECONDS\n");
    return 2;
}
