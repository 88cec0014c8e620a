#pragma once

// The program's icon in the notification area (the X11 tray, StatusNotifier
// hosts, Windows' notification area).

#include <functional>

class QIcon;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The icon in the notification area. DefaultItem runs on a double click, and
// where the area speaks StatusNotifier (which sends no double clicks) on the
// activating click.
QSystemTrayIcon* CreateTrayIcon(QWidget* Owner, const QIcon& Icon, QMenu* Menu,
                                std::function<void()> DefaultItem);
bool TrayIconDocked(const QSystemTrayIcon* Icon);
