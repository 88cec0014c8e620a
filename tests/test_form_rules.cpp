// The window's decisions that need no toolkit.

#include <gtest/gtest.h>

#include "VeskFormRules.h"

namespace {

TEST(FormRules, TrimRemovesSpacesAndControlsAtTheEnds) {
    EXPECT_EQ(TrimControls(" \t\r\n12 3\x01\x1f "), "12 3");
    EXPECT_EQ(TrimControls("\x01\x02"), "");
    EXPECT_EQ(TrimControls("\xC2\xA0"
                           "5"),
              "\xC2\xA0"
              "5"); // bytes above the space stay
}

TEST(FormRules, TickExaminesEachTextOnce) {
    MainWindowState State;
    State.LastClipboardText = AbsolutelyUnaware;
    State.CurrentLanguage = LangIndonesian;
    EXPECT_EQ(ClipboardTick(State, "1,250,000", "."), "1250000");
    EXPECT_EQ(State.LastClipboardText, "1,250,000");
    EXPECT_EQ(ClipboardTick(State, "1,250,000", "."), std::nullopt);    // seen
    EXPECT_EQ(ClipboardTick(State, " 1,250,000\n", "."), std::nullopt); // the same once trimmed
    EXPECT_EQ(ClipboardTick(State, "Satu Juta", "."), std::nullopt);
    EXPECT_EQ(State.LastClipboardText, "Satu Juta"); // words are remembered too
    EXPECT_EQ(ClipboardTick(State, "1,250,000", "."), "1250000");
    EXPECT_EQ(ClipboardTick(State, "", "."), std::nullopt);
    EXPECT_EQ(State.LastClipboardText, "1,250,000"); // an empty text is not remembered
    EXPECT_EQ(ClipboardTick(State, ".,", "."), std::nullopt);
    EXPECT_EQ(ClipboardTick(State, "satu juta", "."), std::nullopt);
    EXPECT_EQ(ClipboardTick(State, "Satu Juta", "."), std::nullopt);
    EXPECT_EQ(State.LastClipboardText, "Satu Juta"); // comparison is case-sensitive
}

// What the field gets from a copied text: the amount its writer meant, in
// the field's own way, or nothing where the text is no amount or has no
// words in the language.
TEST(FormRules, TickGivesTheFieldTheAmountMeant) {
    struct TCase {
        const char* Copied;
        const char* Point; // the system's decimal separator
        TLanguageId Language;
        std::optional<std::string> Field;
    };
    const TCase Cases[] = {
        {"1.250.000,00", ".", LangIndonesian, "1250000"},
        {"1.250.000,00", ",", LangEnglish, "1250000"},
        {"1,234.56", ".", LangEnglish, "1234.56"},
        {"1,234.56", ",", LangEnglish, "1234,56"},
        {"12.50", ".", LangEnglish, "12.50"},
        {"12,50", ".", LangEnglish, "12.50"},
        // Indonesian has no words for cents: the amount is left alone, never
        // spelled as its whole part.
        {"1,234.56", ".", LangIndonesian, std::nullopt},
        {"12.50", ".", LangIndonesian, std::nullopt},
        {"12.0", ".", LangIndonesian, "12"},
        // Thousands, or either where the system's decimal separator is that one.
        {"1,250", ".", LangIndonesian, "1250"},
        {"1,250", ",", LangIndonesian, std::nullopt},
        {"1.250", ",", LangEnglish, "1250"},
        // No amounts.
        {"1,2,3", ".", LangEnglish, std::nullopt},
        {"192.168.1.1", ".", LangEnglish, std::nullopt},
        {"081234567890", ".", LangIndonesian, std::nullopt},
        {", 5", ".", LangEnglish, std::nullopt},
        {"1.23456", ".", LangEnglish, std::nullopt},
        // Without separators the text goes as it is, for the speller to decide.
        {"-5", ".", LangIndonesian, "-5"},
        {"1e5", ".", LangEnglish, "1e5"},
        {"\t+5\r\n", ".", LangEnglish, "+5"},
    };
    for (const TCase& C : Cases) {
        MainWindowState State;
        State.LastClipboardText = AbsolutelyUnaware;
        State.CurrentLanguage = C.Language;
        EXPECT_EQ(ClipboardTick(State, C.Copied, C.Point), C.Field)
            << C.Copied << " with " << C.Point << " in " << C.Language;
    }
}

// What the window reads for a tick: at most ClipboardCharsToRead characters
// of the clipboard's text, never half of a surrogate pair.
std::string AsRead(const std::string& Utf8) {
    return FirstChars(Utf8, ClipboardCharsToRead);
}

TEST(FormRules, TickLeavesLongerTextsAlone) {
    struct TCase {
        std::string Copied;
        bool Amounts; // Indonesian Amounts on
        std::optional<std::string> Digits;
    };
    const std::string Nbsp = "\xC2\xA0";
    const TCase Cases[] = {
        // The longest grouped amount fits; one more group is never cut to fit.
        {"999,999,999,999,999", false, "999999999999999"},
        {"1,234,567,890,123,456", false, std::nullopt},
        {"12345678901234567890123", false, std::nullopt},
        {"1,234,567,890,123,456,789,012,345,678,901", false, std::nullopt},
        // Spaces and line ends around a number are not examined.
        {"999,999,999,999,999\r\n", false, "999999999999999"},
        {"  999,999,999,999,999        ", false, "999999999999999"},
        {"1,000" + std::string(40, ' ') + "5", false, std::nullopt},
        {"1,000" + std::string(60, ' '), false, std::nullopt},
        // A character above U+FFFF where the window cuts is dropped whole.
        {"1,000" + std::string(34, ' ') + "\xF0\x9F\x98\x80", false, std::nullopt},
        // Indonesian Amounts: the longest amounts as invoices write them.
        {"IDR 100.000.000.000.000", true, "100000000000000"},
        {"IDR. 999.999.999.999.999,00", true, "999999999999999"},
        {"Rp" + Nbsp + "999.999.999.999.999,00", true, "999999999999999"},
        {"Rp. 100.000.000.000,75", true, std::nullopt},
        {"Rp 1.000.000.000.000.000.000.000,00", true, std::nullopt},
        {"Rp 1.000,000000000000000000000000", true, std::nullopt},
        {"IDR 100.000.000.000.000", false, std::nullopt}, // plain: 23 characters
    };
    for (const TCase& C : Cases) {
        MainWindowState State;
        State.LastClipboardText = AbsolutelyUnaware;
        State.CurrentLanguage = LangIndonesian;
        if (C.Amounts) State.Words.Amounts = TAmountReading::Indonesian;
        EXPECT_EQ(ClipboardTick(State, AsRead(C.Copied), "."), C.Digits) << C.Copied;
        // Remembered either way: the same text is not looked at again.
        EXPECT_EQ(ClipboardTick(State, AsRead(C.Copied), "."), std::nullopt);
    }
}

TEST(FormRules, TickCountsCharactersAsTheWindowDoes) {
    // 32 characters of Indonesian amount: the no-break space is one.
    const std::string Text = "Rp\xC2\xA0       999.999.999.999.999,00";
    ASSERT_EQ(TextChars(Text), 32u);
    MainWindowState State;
    State.Words.Amounts = TAmountReading::Indonesian;
    EXPECT_EQ(ClipboardTick(State, Text, "."), "999999999999999");
    EXPECT_EQ(ClipboardTick(State, Text + "0", "."), std::nullopt);
}

TEST(FormRules, CharactersOfTheSystemsText) {
    EXPECT_EQ(TextChars("Rp\xC2\xA0"
                        "5"),
              4u);
    EXPECT_EQ(TextChars("\xE2\x82\xAC\xF0\x9F\x98\x80"), 3u); // euro, emoji
    // Bytes that are no part of a sequence count one each, as the window shows them.
    EXPECT_EQ(TextChars("\x80\x80\xC2"), 3u);
    EXPECT_EQ(TextChars("\xE2\x82"
                        "5"),
              2u);
    EXPECT_EQ(FirstChars("ab\xC2\xA0"
                         "cd",
                         3),
              "ab\xC2\xA0");
    EXPECT_EQ(FirstChars("ab\xF0\x9F\x98\x80", 3), "ab");
    EXPECT_EQ(FirstChars("\x80\x80\x80", 2), "\x80\x80");
}

TEST(FormRules, TypingFilter) {
    struct TCase {
        const char* Typed;
        bool Inserts; // whether the field would insert the key's text
        int Length, Selected;
        bool Allowed;
    };
    const TCase Cases[] = {
        {"5", true, 0, 0, true},
        {"5", true, 14, 0, true},
        {"5", true, 15, 0, false},
        {"5", true, 15, 1, true},
        {"5", true, 20, 0, false},
        {"a", true, 0, 0, false},
        {",", true, 0, 0, false},
        {"-", true, 0, 0, false},
        {" ", true, 0, 0, false},
        {"\xD9\xA5", true, 0, 0, false}, // an Arabic-Indic five is not a digit here
        {"12", true, 0, 0, false},
        {"v", true, 3, 0, false},  // Alt+V, Super+V: typed text like any other
        {"6", true, 15, 0, false}, // Alt+6 counts against the limit
        // Keys the field takes as commands or that have no text to insert.
        {"\b", false, 15, 0, true},
        {"\x16", false, 3, 0, true}, // Ctrl+V from X11
        {"v", false, 15, 0, true},   // Ctrl+V from a test tool
        {"", false, 15, 0, true},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(NominalKeyAllowed(C.Typed, C.Inserts, C.Length, C.Selected), C.Allowed)
            << C.Typed << " " << C.Inserts << " " << C.Length;
}

TEST(FormRules, SettingsMeaningAndMessages) {
    EXPECT_TRUE(SettingMeansIndonesian("Indonesia"));
    EXPECT_TRUE(SettingMeansIndonesian("iNdOnEsIa"));
    EXPECT_FALSE(SettingMeansIndonesian(""));
    EXPECT_FALSE(SettingMeansIndonesian("Indonesian"));
    EXPECT_FALSE(SettingMeansIndonesian(" Indonesia"));
    EXPECT_TRUE(SettingMeansChecking("true"));
    EXPECT_FALSE(SettingMeansChecking("1"));
    EXPECT_FALSE(SettingMeansChecking(""));

    EXPECT_EQ(DisplayMessage("'x' is not a valid integer value"),
              "'x' is not a valid integer value.");
    EXPECT_EQ(DisplayMessage("Unsupported feature."), "Unsupported feature.");
    EXPECT_EQ(DisplayMessage("Assertion failure (NumberConvert, line 285)"),
              "Assertion failure (NumberConvert, line 285)");
    EXPECT_EQ(DisplayMessage("line 285"), "line 285.");
    EXPECT_EQ(DisplayMessage("a-"), "a-");
    EXPECT_EQ(DisplayMessage("a/"), "a/.");
    EXPECT_EQ(DisplayMessage(""), "");
}

TEST(FormRules, DragTarget) {
    EXPECT_EQ(DragTarget({100, 50}, 10, 10, 10, 10).Left, 100);
    const TWindowPos Moved = DragTarget({100, 50}, 10, 10, 40, 5);
    EXPECT_EQ(Moved.Left, 130);
    EXPECT_EQ(Moved.Top, 45);
    EXPECT_EQ(DragTarget({-500, -20}, 0, 0, -3, 7).Left, -503);
    EXPECT_EQ(DragTarget({INT32_MAX, 0}, 0, 0, 10, 0).Left, INT32_MAX);
}

// A position saved in the file is kept, even 0,0 or off the screen; without
// one the window opens at the free area's corner.
TEST(FormRules, OpeningPosition) {
    const std::pair<const char*, bool> Files[] = {
        {"", false},
        {"[General]\r\nLanguage=English\r\n", false},
        {"[Form]\r\n", false},
        {"[Form]\r\nZTopX=5\r\n[Other]\r\nZTop=5\r\n", false},
        {"[Form]\r\nZTop=0\r\nZLeft=0\r\n", true},
        {"[Form]\r\nZLeft=12\r\n", true},
        {"[form]\r\nztop=-40\r\n", true},
        {"[Form]\r\nZTop=\r\n", true},
    };
    EXPECT_FALSE(SettingsHoldPosition(std::nullopt));
    for (const auto& [Text, Holds] : Files)
        EXPECT_EQ(SettingsHoldPosition(TIniText(Text)), Holds) << Text;
    const TScreenArea BelowPanel{0, 28, 1024, 740};
    const TWindowPos Default = OpeningPosition(false, {0, 0}, BelowPanel);
    EXPECT_EQ(Default.Left, 0);
    EXPECT_EQ(Default.Top, 28);
    const TWindowPos Saved = OpeningPosition(true, {-500, 3}, BelowPanel);
    EXPECT_EQ(Saved.Left, -500);
    EXPECT_EQ(Saved.Top, 3);
}

} // namespace
