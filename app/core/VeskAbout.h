#pragma once

// What the program says about itself: its version, its licence, where its
// source is and whose work it carries. One text for the window's "About
// Vesker" box and for "vesker --version" and "vesker-spell --version".

#include <string>

// "1.0.0": the version being built.
const char* VeskerVersion();
// Where the source is kept.
const char* VeskerHomepage();
// The file beside the Windows programs with the licences and notices of the
// libraries they carry.
inline constexpr const char* ThirdPartyNoticesFile = "THIRD-PARTY-NOTICES.txt";

// Whose languages the text names: the programs' together ("--version", where
// vesker-spell's Serbian counts), or the window's own (its About box).
enum class TAboutOf { Programs, Window };
// Lines of ASCII text, each ending in "\n", the first one "Vesker 1.0.0".
// Windows says that its programs carry the libraries (linked in) and where
// their notices are; elsewhere the system's own libraries are used.
std::string AboutText(bool ForWindows, TAboutOf Of = TAboutOf::Programs);
// The text for the system the program was built for.
std::string AboutText(TAboutOf Of = TAboutOf::Programs);
