#pragma once

class QWidget;

// The "About Vesker" box: the core's About text. One box at a time, not
// modal (the watcher goes on while it is open); a second call raises it.
void ShowAboutBox(QWidget* Parent);
