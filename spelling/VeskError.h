#pragma once

#include <stdexcept>
#include <string>

// The one exception type of the program. It carries the exact text the user is
// shown; the window's reporter adds the final period, nothing else does.
class EVeskError : public std::runtime_error {
public:
    explicit EVeskError(const std::string& Message) : std::runtime_error(Message), Text(Message) {}
    // The whole text: what() ends at the first NUL byte an echoed input may hold.
    const std::string& Message() const { return Text; }

private:
    std::string Text;
};

// The standard messages of the number conversions, spelled once (the
// program's others are in app/core/VeskMessages.h).
namespace VeskMessages {
inline const char* const InvalidOp = "Invalid floating point operation";
inline const char* const DivByZero = "Division by zero";
inline std::string InvalidFloat(const std::string& Text) {
    return "'" + Text + "' is not a valid floating point value";
}
} // namespace VeskMessages
