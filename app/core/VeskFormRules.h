#pragma once

// The window's decisions that need no toolkit: the clipboard watcher's tick,
// the typing filter of the input field, how settings turn into behaviour, the
// text of an error message and the arithmetic of dragging the window.

#include <cstdint>
#include <optional>
#include <string>

#include "VeskCore.h"
#include "VeskIni.h"
#include "VeskText.h"

// The watcher examines no more than this many characters of a copied text,
// the longest grouped 15-digit amount, "999,999,999,999,999".
inline constexpr int ClipboardPrefixLength = 19;
// With Indonesian Amounts on, enough for the longest amount as invoices write
// it, "IDR. 999.999.999.999.999,00" (27), with room for five more spaces.
inline constexpr int ClipboardAmountLength = 32;
// Spaces and line ends around a copied text (a spreadsheet's cell ends in CR
// LF) are not examined: this many of them are read beyond the limit.
inline constexpr int ClipboardBlankRoom = 8;
// How many characters of the clipboard's text the window reads for a tick, in
// either mode (so that a text read for one mode never stands in for the other
// mode's read): one more than a whole text may have, and one more again,
// because the window never keeps half of a surrogate pair where it cuts.
inline constexpr int ClipboardCharsToRead = ClipboardAmountLength + ClipboardBlankRoom + 2;

// The input field takes at most this many typed characters.
inline constexpr int NominalMaxTyped = 15;

// Delphi's Trim: characters up to and including the space (controls too) go
// from both ends.
std::string TrimControls(const std::string& Text);

// One tick of the clipboard watcher with checking on, given at most
// ClipboardCharsToRead characters of the clipboard's text: the text for the
// input field, or nothing. Each text is examined once: it is remembered in
// LastClipboardText. A text that may go on beyond
// what was read, or that holds more than the limit once trimmed
// (ClipboardPrefixLength, or ClipboardAmountLength with State.Words.Amounts
// Indonesian), is never examined, so that no cut of a longer number is
// spelled. Only a written amount (VeskAmount.h, with the system's
// DecimalSeparator, and Indonesian Amounts where chosen) gives a text, and
// in Indonesian only a whole one; the field gets the amount as read
// (1250000 for "1.250.000,00"), a number without separators as written.
std::optional<std::string> ClipboardTick(MainWindowState& State, const std::string& ClipboardText,
                                         const std::string& DecimalSeparator);

// Whether a key press reaches the input field. Typed is the text of the key
// press (UTF-8); Inserts whether the field would insert that text (keys that
// are commands to it, such as Ctrl+C, Ctrl+V or the arrows, insert nothing);
// Length the field's current length and Selected the length of the selection
// an insertion replaces. A key that inserts nothing is not typing and always
// passes; one that inserts, whatever modifiers are held (Alt+V, Super+A), is
// typing: only one digit, and only while the field keeps at most 15 characters.
bool NominalKeyAllowed(const std::string& Typed, bool Inserts, int Length, int Selected);

// What the settings mean: only "INDONESIA" (any case) is Indonesian, only
// "TRUE" (any case) turns clipboard checking on.
bool SettingMeansIndonesian(const std::string& LanguageSetting);
bool SettingMeansChecking(const std::string& CheckClipboardSetting);

// An exception's text as the error box shows it: a period is added when the
// last character's code is above that of the period.
std::string DisplayMessage(const std::string& Message);

// Where the window goes when a drag on the skin ends: it jumps by the
// pointer's offset between press and release, in skin coordinates.
struct TWindowPos {
    std::int32_t Left;
    std::int32_t Top;
};
TWindowPos DragTarget(TWindowPos Window, std::int32_t StartX, std::int32_t StartY, std::int32_t X,
                      std::int32_t Y);

// Where the window opens. A position the settings file holds (either key of
// [Form]) is applied as it is, off the screen too. Without one (no file, or a
// file without [Form]), the window opens at the top-left corner of the
// screen's free area (Available: the screen less its panels), so that a
// panel at the top does not cover the window's top row.
struct TScreenArea {
    std::int32_t Left, Top, Width, Height;
};
bool SettingsHoldPosition(const std::optional<TIniText>& Ini);
TWindowPos OpeningPosition(bool PositionSaved, TWindowPos Saved, TScreenArea Available);
