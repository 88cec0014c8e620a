#include "VeskDesktop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
const char* const SecretHint = "x-kde-passwordManagerHint";
}

TClipboardWatch::TClipboardWatch(QObject* Parent) : QObject(Parent) {
    // Qt tells us when the clipboard gets a new owner or content, ours included.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TClipboardWatch::Changed);
}

void TClipboardWatch::Changed() {
    Dirty = true;
}

std::string TClipboardWatch::Text(int MaxChars, bool& Secret) {
    if (!Dirty) {
        Secret = CachedSecret;
        return Cached;
    }
    // Read once per change: a stalled owner costs one wait, not one a tick.
    Dirty = false;
    ++ReadCount;
    Cached.clear();
    CachedSecret = false;
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (Data) {
        const QStringList Formats = Data->formats();
        if (Formats.contains(QLatin1String(SecretHint)) &&
            Data->data(QLatin1String(SecretHint)).trimmed() == "secret") {
            CachedSecret = true;
        } else if (Formats.contains(QLatin1String("text/plain")) ||
                   Formats.contains(QLatin1String("text/plain;charset=utf-8"))) {
            QString Text = Data->text();
            if (Text.size() > MaxChars) {
                int Keep = MaxChars;
                if (Keep > 0 && Text.at(Keep - 1).isHighSurrogate()) --Keep;
                Text.truncate(Keep);
            }
            const QByteArray Bytes = Text.toLocal8Bit();
            Cached.assign(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
        }
    }
    Secret = CachedSecret;
    return Cached;
}

void TClipboardWatch::Put(const QString& Text) {
    QGuiApplication::clipboard()->setText(Text, QClipboard::Clipboard);
}

void ChooseWindowSystem(int argc, char** argv) {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // Wayland lets a background program neither read the clipboard nor place
    // its own window: use X11 (XWayland) unless the user chose otherwise.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    for (int I = 1; I < argc; ++I)
        if (std::strcmp(argv[I], "-platform") == 0 || std::strncmp(argv[I], "-platform=", 10) == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "xcb");
#else
    (void)argc;
    (void)argv;
#endif
}

#ifdef Q_OS_UNIX
namespace {
int SignalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const char Byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t Ignored = ::write(SignalPipe[1], &Byte, 1);
}
} // namespace
#endif

void InstallEndSignals(QObject* Context, std::function<void()> OnSignal) {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
    for (int Fd : SignalPipe) ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) | O_NONBLOCK);
    auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, Context);
    QObject::connect(Notifier, &QSocketNotifier::activated, Context, [OnSignal] {
        char Buffer[64];
        while (::read(SignalPipe[0], Buffer, sizeof Buffer) > 0) {
        }
        OnSignal();
    });
    struct sigaction Action {};
    Action.sa_handler = OnEndSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (int Signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(Signal, &Action, nullptr);
#else
    (void)Context;
    (void)OnSignal;
#endif
}

namespace {
bool StatusNotifierInUse() {
#ifdef QT_DBUS_LIB
    const QDBusConnection Bus = QDBusConnection::sessionBus();
    return Bus.isConnected() && Bus.interface() &&
           Bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
#else
    return false;
#endif
}
} // namespace

QSystemTrayIcon* CreateTrayIcon(QWidget* Owner, const QIcon& Icon, QMenu* Menu,
                                std::function<void()> DefaultItem,
                                std::function<void()> BeforeMenu) {
    auto* Tray = new QSystemTrayIcon(Icon, Owner);
    Tray->setContextMenu(Menu);
    QObject::connect(Menu, &QMenu::aboutToShow, Owner, BeforeMenu);
    const bool ActivationIsDefault = StatusNotifierInUse();
    QObject::connect(Tray, &QSystemTrayIcon::activated, Owner,
                     [DefaultItem, ActivationIsDefault](QSystemTrayIcon::ActivationReason Reason) {
                         // A StatusNotifier host never sends a double click.
                         if (Reason == QSystemTrayIcon::DoubleClick ||
                             (ActivationIsDefault && Reason == QSystemTrayIcon::Trigger))
                             DefaultItem();
                     });
    Tray->show();
    return Tray;
}

bool TrayIconDocked(const QSystemTrayIcon* Icon) {
    return Icon && Icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}
