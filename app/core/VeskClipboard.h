#pragma once

// What the clipboard's content means to the watcher, the same rule on every
// system: the desktop code only fetches the marks, this decides.

#include <optional>
#include <string>

// The hint that password managers (KeePass-style programs, Qt's and KDE's)
// put beside a secret, with the value "secret". On Windows Qt stores it as
// the clipboard format named by SecretHintWindowsFormat.
inline constexpr const char* SecretHintFormat = "x-kde-passwordManagerHint";
inline constexpr const char* SecretHintWindowsFormat =
    "application/x-qt-windows-mime;value=\"x-kde-passwordManagerHint\"";
// Windows' own mark for content that clipboard monitors must leave alone;
// its presence alone is the mark.
inline constexpr const char* MonitorExclusionFormat =
    "ExcludeClipboardContentFromMonitorProcessing";

// Whether a hint's value marks the content secret: after any white space, NUL
// or other control bytes, it starts with "secret" in any letter case. A
// prefix, because Windows hands the value in a memory block that may be
// longer than what was written; and erring this way only leaves a text
// unspelled, while the other way would put a password back on the
// clipboard in the clear.
bool HintMeansSecret(const std::string& Value);

// Whether the content is never to be examined: it carries Windows' exclusion
// mark, or a hint (HintValue, when the hint is offered) that means secret.
bool ClipboardIsSecret(bool OffersExclusionMark, const std::optional<std::string>& HintValue);
