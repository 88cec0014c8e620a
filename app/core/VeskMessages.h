#pragma once

// The program's own standard messages, beside the speller's (VeskError.h):
// the settings file's, the clipboard's and the integer reader's, spelled once.

#include <string>

namespace VeskMessages {
inline const char* const CannotOpenClipboard = "Cannot open clipboard";
inline std::string InvalidInteger(const std::string& Text) {
    return "'" + Text + "' is not a valid integer value";
}
inline std::string UnableToWrite(const std::string& FileName) {
    return "Unable to write to " + FileName;
}
} // namespace VeskMessages
