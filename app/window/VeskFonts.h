#pragma once

// The window's faces: the system's font configuration read ahead, the faces
// that stand in for the layout's "MS Sans Serif" and "Courier", and the
// families the window asks for.

#include <QString>
#include <QStringList>

#include "VeskWarmUp.h"

// Reads the system's font configuration on a thread of its own (Linux:
// fontconfig's files and caches, some milliseconds), so that this happens
// while the window system starts instead of before the first text is laid
// out. Start it first thing in main, once the start's environment is set,
// and hand it to InstallFontStandIns. Nothing on Windows.
TWarmUp<void> ReadFontsAhead(const TStartEnvironment& Set);

// The faces that stand in where "MS Sans Serif" or "Courier" is missing,
// once the font configuration read ahead is there (FontsAhead, waited for).
// Call once the application object exists, before the window is created.
void InstallFontStandIns(TWarmUp<void> FontsAhead = {});
// The families to ask for, the first one installed taken, where the layout
// names Family: on Windows the scalable successors of its bitmap faces; on
// Linux, where Family is missing, the first of its stand-ins installed. Call after
// InstallFontStandIns.
QStringList DesktopFaces(const QString& Family);
