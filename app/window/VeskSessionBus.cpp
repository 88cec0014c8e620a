#include "VeskSessionBus.h"

#include <cstdlib>
#include <string>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#endif

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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

TWarmUp<void> ConnectSessionBusAhead(const QGuiApplication&) {
#ifdef QT_DBUS_LIB
    // Only a bus the desktop gives the address of, to connect to. Without
    // one, D-Bus starts a bus of its own (a program forked from Qt's D-Bus
    // thread), which stays where it was: a fork while the window's thread is
    // busy creating the controls left children stuck before their exec in
    // sanitizer builds.
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").startsWith(QLatin1String("unix:")))
        return {};
    // Qt connects on a D-Bus thread of its own and keeps the connection for
    // every later use; the asking thread only waits for it.
    return TWarmUp<void>([] { QDBusConnection::sessionBus(); });
#else
    return {};
#endif
}
