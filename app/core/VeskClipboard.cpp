/*
 * Decides whether clipboard content is secret, from the exclusion mark or from the hint's value.
 */
#include "VeskClipboard.h"

#include <cstddef>

bool HintMeansSecret(const std::string& Value) {
    std::size_t I = 0;
    while (I < Value.size() && static_cast<unsigned char>(Value[I]) <= ' ') ++I;
    static constexpr char Secret[] = "secret";
    // sizeof counts the closing NUL, so K covers six letters: "SECRETS" passes, "secre" runs out
    // and fails.
    for (std::size_t K = 0; K + 1 < sizeof Secret; ++K, ++I) {
        if (I == Value.size()) return false;
        char C = Value[I];
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
        if (C != Secret[K]) return false;
    }
    return true;
}

bool ClipboardIsSecret(bool OffersExclusionMark, const std::optional<std::string>& HintValue) {
    return OffersExclusionMark || (HintValue && HintMeansSecret(*HintValue));
}
