#pragma once

// Characters of the core's text, which is UTF-8 on every system (the window
// converts to and from the system's own text where it meets it). Characters
// are counted as the window's toolkit counts them, in UTF-16 units, so that
// a limit means the same on both sides.

#include <cstddef>
#include <string>
#include <string_view>

// How many characters Text holds. A UTF-8 sequence counts one (two above
// U+FFFF), so the no-break space after "Rp" counts one, and a byte that is
// no part of a sequence counts one on its own, as the toolkit shows it.
std::size_t TextChars(std::string_view Text);

// The first MaxChars characters of Text, never half a UTF-8 sequence.
std::string FirstChars(const std::string& Text, std::size_t MaxChars);
