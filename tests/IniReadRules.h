/*
 * Supplies INI reading cases as plain data, with no reader and no assertion of its own. One
 * accessor hands out the table; a test gives a row's text to a reader, asks for the row's section
 * and key, and compares the answer with the expected value. The rows do not depend on each other,
 * so one can be added anywhere in the list.
 */
#pragma once

// The read rules of the settings file's INI text, each a fixture, the section
// and key asked for and the value read (the default given is "dflt"). The
// settings tests read them through TIniText; the Windows tests also through
// TIniFile and GetPrivateProfileStringA, which agrees on every one.

#include <string>
#include <vector>

// Rows fill this by position, and a string literal fits every field, so reordering the fields
// would still compile while mixing up the cases.
struct TIniReadRule {
    const char* Rule;
    // The whole file text with its line breaks spelled out, as some rows use LF or CR alone or end
    // without a break. Writing it to disk needs binary mode, since text mode on Windows turns LF
    // into CR LF.
    std::string Fixture;
    const char* Section;
    const char* Key;
    // "dflt" means that no value was found, an empty string that the key is there with nothing in
    // it: "Language=" gives "", while "Language" without the sign gives "dflt".
    std::string Expected;
};

inline const std::vector<TIniReadRule>& IniReadRules() {
    // Built on the first call and shared by all later ones. A \x escape swallows every hex digit
    // after it, so the UTF-8 row splits its literals before letters such as "e" and "a".
    static const std::vector<TIniReadRule> Rules = {
        {"names ignore case", "[General]\r\nLanguage=English\r\n", "gEnErAl", "LANGUAGE",
         "English"},
        {"blanks around names and value", "[ General ]\r\n   Language   =   English words   \r\n",
         "General", "Language", "English words"},
        {"tabs too", "\t[\tGeneral\t]\t\r\n\tLanguage\t=\tEnglish\t\r\n", "General", "Language",
         "English"},
        {"outer double quotes", "[General]\r\nLanguage=\"  English  \"\r\n", "General", "Language",
         "  English  "},
        {"outer single quotes", "[General]\r\nLanguage='English'\r\n", "General", "Language",
         "English"},
        {"one pair only", "[General]\r\nLanguage=\"\"x\"\"\r\n", "General", "Language", "\"x\""},
        {"unmatched quote kept", "[General]\r\nLanguage=\"English\r\n", "General", "Language",
         "\"English"},
        {"mixed quotes kept", "[General]\r\nLanguage=\"English'\r\n", "General", "Language",
         "\"English'"},
        {"a lone quote kept", "[General]\r\nLanguage=\"\r\n", "General", "Language", "\""},
        {"empty quotes", "[General]\r\nLanguage=\"\"\r\n", "General", "Language", ""},
        {"no inline comment", "[General]\r\nLanguage=English ; note\r\n", "General", "Language",
         "English ; note"},
        {"comment line", "[General]\r\n;Language=Serbian\r\nLanguage=English\r\n", "General",
         "Language", "English"},
        {"indented comment line", "[General]\r\n  ; Language=Serbian\r\n", "General", "Language",
         "dflt"},
        {"empty value is a value", "[General]\r\nLanguage=\r\n", "General", "Language", ""},
        {"blank value is empty", "[General]\r\nLanguage=  \t\r\n", "General", "Language", ""},
        {"no = is no key", "[General]\r\nLanguage\r\n", "General", "Language", "dflt"},
        {"first = splits", "[General]\r\na=b=c\r\n", "General", "a", "b=c"},
        {"first duplicate key", "[General]\r\nLanguage=A\r\nLanguage=B\r\n", "General", "Language",
         "A"},
        {"first duplicate section", "[General]\r\nLanguage=A\r\n[General]\r\nLanguage=B\r\n",
         "General", "Language", "A"},
        {"only the first duplicate section counts",
         "[General]\r\nOther=1\r\n[General]\r\nLanguage=B\r\n", "General", "Language", "dflt"},
        {"before the first header is no section", "Language=Top\r\n[General]\r\n", "General",
         "Language", "dflt"},
        {"header with junk after it", "[General] junk\r\nLanguage=English\r\n", "General",
         "Language", "English"},
        {"unclosed header is no header", "[Form]\r\n[General\r\nLanguage=English\r\n", "General",
         "Language", "dflt"},
        {"keys stop at the next header", "[General]\r\n[Form]\r\nLanguage=English\r\n", "General",
         "Language", "dflt"},
        {"missing section", "[Form]\r\nZTop=1\r\n", "General", "Language", "dflt"},
        {"empty file", "", "General", "Language", "dflt"},
        {"LF endings", "[General]\nLanguage=English\nX=1", "General", "Language", "English"},
        {"CR endings", "[General]\rLanguage=English\rX=1", "General", "Language", "English"},
        {"no final line break", "[General]\r\nLanguage=English", "General", "Language", "English"},
        {"byte-order mark skipped", "\xEF\xBB\xBF[General]\r\nLanguage=English\r\n", "General",
         "Language", "English"},
        {"UTF-8 bytes pass",
         "[Op\xC3\xA7\xC3\xB5"
         "es]\r\nJezik=Srpski \xC4\x8D"
         "ak\r\n",
         "Op\xC3\xA7\xC3\xB5"
         "es",
         "Jezik",
         "Srpski \xC4\x8D"
         "ak"},
        {"code page bytes pass", "[General]\r\nLanguage=\xE8\x9A\r\n", "General", "Language",
         "\xE8\x9A"},
    };
    // The reference stays good until static objects are destroyed at exit, so callers can loop
    // over it without a copy.
    return Rules;
}
