// SpellIndonesian on any bytes. It never throws. It spells exactly the inputs
// that, without their commas, are 1 to 15 digits not all zero, and gives the
// empty text for everything else. The words are those of its tables joined by
// single spaces, and read back they name exactly the number of the digits.
// Seribu stands only for a number of four digits starting with one; a digit
// one before a place word always takes the prefix (Seratus, Sepuluh, Sebelas).

#include "FuzzCommon.h"
#include "VeskCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Input(reinterpret_cast<const char*>(Data), Size);
    const std::string Case = "input " + Shown(Input);

    std::string Words;
    try {
        Words = SpellIndonesian(Input);
    } catch (...) {
        Require(false, "SpellIndonesian threw; " + Case);
    }

    const std::string Digits = WithoutChar(Input, ',');
    bool Number = !Digits.empty() && Digits.size() <= 15;
    std::uint64_t Expected = 0;
    for (char C : Digits) {
        if (!IsDigitChar(C)) {
            Number = false;
            break;
        }
        Expected = Expected * 10 + std::uint64_t(C - '0');
    }
    const bool Spelled = Number && Expected != 0;
    Require(Words.empty() == !Spelled, "words " + Shown(Words) + "; " + Case);

    if (Spelled) {
        std::uint64_t Value = 0;
        std::string Why;
        Require(IndonesianValue(Words, Value, Why), Why + " in " + Shown(Words) + "; " + Case);
        Require(Value == Expected, Shown(Words) + " reads " + std::to_string(Value) + "; " + Case);
        const bool Seribu = Digits.size() == 4 && Digits[0] == '1';
        Require((Words.find("Seribu") != std::string::npos) == Seribu, Shown(Words) + "; " + Case);
        for (const char* NotJoined : {"Satu Ratus", "Satu Puluh", "Satu Belas"})
            Require(Words.find(NotJoined) == std::string::npos, Shown(Words) + "; " + Case);
    }

    // The appending form clears what its buffer held first.
    std::string Out = "stale words ";
    SpellIndonesianInto(Input, Out);
    Require(Out == Words, "SpellIndonesianInto gave " + Shown(Out) + "; " + Case);
    return 0;
}
