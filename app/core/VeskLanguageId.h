#pragma once

// The window's two languages, as its state and its settings file keep them
// (1 and 2); vesker-spell's languages each belong to one of them.

#include <cstdint>

enum TLanguageId : std::int32_t { LangIndonesian = 1, LangEnglish = 2 };
