#pragma once

// TNumberToText's prepared tables and words, which only the component's own
// files see (NumberConvert.cpp, NumberPrepared.cpp, NumberRules.h): made
// once per change of the tables or the separator, so that spelling does no
// searching and mostly copies words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "NumberConvert.h"

// For speed the words are worked out ahead: every value below MemoLimit in
// each form and IgnoreOne setting, each order's word for each kind of
// multiplier, and the fraction digits, each stored after a separator in one
// pool. A spelling whose prepared words would fail, or anything out of the
// ordinary, goes the plain way, which raises exactly.
inline constexpr std::uint32_t MemoLimit = 1000;
inline constexpr std::uint32_t FailSize = 0xFFFFFFFF;
// A slot: a word and the separator after it, copied whole (SlotSize bytes)
// wherever the word goes; its last byte says how many of those bytes are the
// word and its separator (0 for no word).
inline constexpr std::size_t SlotSize = 32;
inline std::size_t SlotLength(const char* Slot) {
    return static_cast<unsigned char>(Slot[SlotSize - 1]);
}
inline std::size_t MemoIndex(int Alt, bool IgnoreOneFlag, std::uint64_t V) {
    return (static_cast<std::size_t>(Alt) * 2 + (IgnoreOneFlag ? 1 : 0)) * MemoLimit + V;
}

struct TNumberToText::TChunk {
    std::uint32_t Offset = 0; // of the text in Pool; the separator is just before it
    std::uint32_t Size = 0;   // FailSize: spelling this raises
};

struct TNumberToText::TPreparedOrder {
    std::uint64_t Power = 0;
    std::uint32_t Index = 0;
    std::uint8_t AltForm = 0;
    std::uint8_t MemoForm = 0; // the form whose prepared words it takes
    // Division by Power as a multiplication and shifts.
    std::uint64_t Magic = 0;
    std::uint32_t Shift = 0;
    TChunk Words[4]; // by TOrderForm (NumberRules.h), the empty forms already replaced
    // The spoken forms' words again, each in a slot (the exact form's is
    // empty: a spoken multiplier never takes it).
    char WordSlot[4][SlotSize] = {};
    std::uint64_t Divide(std::uint64_t V) const;
};

struct TNumberToText::TPrepared {
    struct TPreparedName {
        std::uint64_t Value;
        std::uint32_t Index;
    };

    // The plain way's lookups.
    std::vector<TPreparedOrder> FOrdersByPower;
    std::vector<TPreparedName> FNamesByValue;
    std::string FTableError; // raised by every integer spelling when set
    std::int32_t FDigitName[10] = {};

    bool FFast = false;                 // the prepared words below are usable
    bool FOrdersByDigits = false;       // every power is a power of ten
    std::int8_t FBestByDigits[21] = {}; // order for a value of so many digits, -1 none
    std::string FPool;
    std::vector<TChunk> FMemo; // [(Alt * 2 + IgnoreOne) * MemoLimit + value]
    TChunk FDigitWords[10];    // NameOfValue of each digit
    // Where every power of a thousand up to some order has its own order and
    // nothing lies between them, a value below FGroupLimit is spelled group
    // by group of three digits, with the order of group I at FGroupOrder[I].
    std::uint64_t FGroupLimit = 0;
    std::int8_t FGroupOrder[7] = {};
    bool FFiveGroups = false; // FGroupLimit reaches 10^15: groups 1 to 4 have their orders
    // When every word a group uses without IgnoreOne fits a slot, the words
    // of each value in a slot of its own, at [Form][value], so that a group's
    // words are found without a lookup.
    bool FSlots = false;
    std::vector<char> FMemoSlots[2];
    // With FSlots and FFiveGroups, the multipliers' form and the order's word
    // slots of groups 1 to 4 (copied from their orders), so that an amount's
    // groups need no lookup of their orders.
    struct TGroupSlots {
        std::uint8_t MemoForm = 0;
        char WordSlot[4][SlotSize] = {};
    };
    TGroupSlots FGroupSlots[5];
    // With FSlots, the digits' words for fractions in slots too.
    char FDigitSlot[10][SlotSize] = {};
    // The minus and decimal separator words in slots, made again whenever
    // they or the separator change; FSignSlots when both fit.
    char FMinusSlot[SlotSize] = {};
    char FPointSlot[SlotSize] = {};
    bool FSignSlots = false;
};
