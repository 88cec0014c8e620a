#include "VeskFormRules.h"

#include "VeskAmount.h"
#include "VeskAscii.h"

std::string TrimControls(const std::string& Text) {
    std::size_t Begin = 0, End = Text.size();
    while (Begin < End && static_cast<unsigned char>(Text[Begin]) <= ' ') ++Begin;
    while (End > Begin && static_cast<unsigned char>(Text[End - 1]) <= ' ') --End;
    return Text.substr(Begin, End - Begin);
}

std::optional<std::string> ClipboardTick(MainWindowState& State, const std::string& ClipboardText,
                                         const std::string& DecimalSeparator) {
    if (TextChars(ClipboardText) > std::size_t(ClipboardAmountLength + ClipboardBlankRoom)) {
        // It may go on beyond what was read. Remembered untrimmed: longer
        // than any text examined whole, it never hides a short one.
        State.LastClipboardText = ClipboardText;
        return std::nullopt;
    }
    const std::string T = TrimControls(ClipboardText);
    if (T.empty() || T == State.LastClipboardText) return std::nullopt;
    // Words and pictures are remembered too, so each content is looked at once.
    State.LastClipboardText = T;
    const bool Amounts = State.Words.Amounts == TAmountReading::Indonesian;
    if (TextChars(T) > std::size_t(Amounts ? ClipboardAmountLength : ClipboardPrefixLength))
        return std::nullopt; // longer than a number the watcher spells
    // The amount its writer meant, or nothing: "1.250.000,00" is 1,250,000,
    // "1,234.56" has cents, "12,34,567" and a phone number are none.
    const TAmountRead Read = ReadWrittenAmount(T, TAmountRules{DecimalSeparator, Amounts});
    if (!Read) return std::nullopt;
    // Indonesian has no words for cents but as money (Rupiah ... Sen): an
    // amount with cents is otherwise left alone, never spelled as its whole part.
    if (State.CurrentLanguage == LangIndonesian && !Read.Amount.HasNoFraction() &&
        State.Words.Currency == TCurrency::None)
        return std::nullopt;
    // A number written without separators goes into the field as it is
    // (-5, 1e5), any other as the amount read, which the field reads back the same.
    if (!Amounts && T.find_first_of(",.") == std::string::npos &&
        (DecimalSeparator.empty() || T.find(DecimalSeparator) == std::string::npos))
        return T;
    return AmountFieldText(Read.Amount, DecimalSeparator);
}

bool NominalKeyAllowed(const std::string& Typed, bool Inserts, int Length, int Selected) {
    if (!Inserts) return true;
    if (Typed.size() != 1 || !IsDigit(Typed[0])) return false;
    return Length - Selected + 1 <= NominalMaxTyped;
}

bool SettingMeansIndonesian(const std::string& LanguageSetting) {
    return UpperAscii(LanguageSetting) == "INDONESIA";
}

bool SettingMeansChecking(const std::string& CheckClipboardSetting) {
    return UpperAscii(CheckClipboardSetting) == "TRUE";
}

std::string DisplayMessage(const std::string& Message) {
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}

TWindowPos DragTarget(TWindowPos Window, std::int32_t StartX, std::int32_t StartY, std::int32_t X,
                      std::int32_t Y) {
    // Computed wide: a far-off window and a long drag cannot overflow.
    const auto Clamp = [](std::int64_t V) {
        return static_cast<std::int32_t>(V < INT32_MIN ? INT32_MIN : V > INT32_MAX ? INT32_MAX : V);
    };
    return {Clamp(std::int64_t{Window.Left} + X - StartX),
            Clamp(std::int64_t{Window.Top} + Y - StartY)};
}

bool SettingsHoldPosition(const std::optional<TIniText>& Ini) {
    if (!Ini) return false;
    // A key that is there reads the same whatever the default; one that is
    // missing reads as the default given.
    const auto Holds = [&Ini](const char* Key) {
        return Ini->ReadString("Form", Key, "") == Ini->ReadString("Form", Key, "-");
    };
    return Holds("ZTop") || Holds("ZLeft");
}

TWindowPos OpeningPosition(bool PositionSaved, TWindowPos Saved, TScreenArea Available) {
    if (PositionSaved) return Saved;
    return {Available.Left, Available.Top};
}
