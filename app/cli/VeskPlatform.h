#pragma once

// What vesker-spell asks of the operating system, one function per question,
// so that the Windows and the POSIX answers sit side by side in one file.

#include <string>

// The decimal separator of the user's number format, in the 8-bit encoding the
// core works in: on Windows the Regional Settings' decimal symbol
// (LOCALE_SDECIMAL), elsewhere LC_NUMERIC from the environment. "." when the
// system gives none.
std::string SystemDecimalSeparator();

// Readies standard input and output for the line loop. On Windows standard
// input is read as raw bytes, so that a Ctrl+Z byte does not end it early and
// a CR reaches the loop, which drops it itself; output stays in text mode, so
// each line ends in CR LF like every other Windows text. Elsewhere SIGXFSZ is
// ignored, so that output past a file size limit is a write error like a full
// disk.
void PrepareStdio();
