#pragma once

// The desktop's session bus (D-Bus, Linux): where there is none, saying so
// before any thread starts; where there is one, connecting to it ahead.

#include <QGuiApplication>

#include "VeskWarmUp.h"

// Where the desktop gives no session bus (no address, no bus socket in the
// user's runtime folder, as in headless runs and desktops started without
// D-Bus), says so to D-Bus, which would otherwise start a bus of its own:
// Qt's accessibility bridge asks for the bus as the window is created, and
// D-Bus forks for it from Qt's D-Bus thread while other threads run (a fork
// that may never reach its exec, and holds what it inherited, the one-copy
// name among it). Call first thing in main, before any thread starts
// (Linux; nothing elsewhere).
void ChooseSessionBus();

// Asks for the connection to the desktop's session bus (where its address is
// given) on a thread of its own (Linux), so that it is made while the window
// is created: the accessibility bridge, which the window's first show
// starts, would otherwise wait for it on the window's thread, a millisecond
// and more before the first paint. Start it right after the application
// object, and keep it while the window is created; nothing elsewhere.
TWarmUp<void> ConnectSessionBusAhead(const QGuiApplication& Application);
