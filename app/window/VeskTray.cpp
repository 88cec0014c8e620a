#include "VeskTray.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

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
                                std::function<void()> DefaultItem) {
    auto* Tray = new QSystemTrayIcon(Icon, Owner);
    Tray->setContextMenu(Menu);
    const bool ActivationIsDefault = StatusNotifierInUse();
    QObject::connect(
        Tray, &QSystemTrayIcon::activated, Owner,
        [DefaultItem, ActivationIsDefault, Menu](QSystemTrayIcon::ActivationReason Reason) {
            // A StatusNotifier host never sends a double click.
            if (Reason == QSystemTrayIcon::DoubleClick ||
                (ActivationIsDefault && Reason == QSystemTrayIcon::Trigger))
                DefaultItem();
            // A StatusNotifier host that draws no menu of its own (swaybar)
            // asks the item to show its menu, which Qt only passes on; hosts
            // that draw the menu (XFCE's panel, KDE's) never ask. The X11
            // tray and Windows have already opened it when they tell.
            if (ActivationIsDefault && Reason == QSystemTrayIcon::Context && Menu &&
                !Menu->isVisible())
                Menu->popup(QCursor::pos());
        });
    Tray->show();
    return Tray;
}

bool TrayIconDocked(const QSystemTrayIcon* Icon) {
    return Icon && Icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}
