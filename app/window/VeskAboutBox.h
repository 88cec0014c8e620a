#pragma once

class QIcon;
class QWidget;

// The "About Vesker" box: the core's About text. One box at a time, not
// modal (the watcher goes on while it is open); a second call raises it.
// Icon: the program's.
void ShowAboutBox(QWidget* Parent, const QIcon& Icon);
