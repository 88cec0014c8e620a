#pragma once

// Text crosses between Qt's strings and the core's byte strings here only.
// The core's text is UTF-8 on every system (paths, messages, the suffix, the
// clipboard's text); Qt's strings are the system's own text, which Qt hands
// on to the system (as wide characters on Windows). So a message that names
// a folder "Zoë" shows "Zoë" in its box, whatever the ANSI code page. Bytes
// that are not UTF-8 (a suffix an older Vesker saved in the ANSI code page)
// are read in the system's 8-bit encoding.

#include <QString>
#include <string>

std::string ToBytes(const QString& Text);
QString FromBytes(const std::string& Text);
