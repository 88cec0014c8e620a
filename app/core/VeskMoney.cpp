/*
 * Splits an amount into whole units and rounded cents, and picks the currency word that agrees
 * with a number, working on decimal digits so that a long whole needs no integer type.
 */
#include "VeskMoney.h"

#include "NumberRules.h"

TMoney MoneyOf(const TAmount& Amount) {
    TMoney M;
    M.Negative = Amount.Negative;
    M.Whole = Amount.Whole;
    unsigned Places = 0; // the four places as a number, 0 to 9999
    // Missing places count as zeros: a fraction "5" gives 5000, so 50 cents.
    for (std::size_t K = 0; K < 4; ++K)
        Places =
            Places * 10 + (K < Amount.Fraction.size() ? unsigned(Amount.Fraction[K] - '0') : 0);
    M.Cents = Places / 100;
    const unsigned Rest = Places % 100;
    // An exact half moves only odd cents: 1250 stays 12, 1350 becomes 14.
    if (Rest > 50 || (Rest == 50 && M.Cents % 2 == 1)) ++M.Cents;
    if (M.Cents == 100) { // 0.995 is one more whole unit
        M.Cents = 0;
        // The carry runs from the right: "199" becomes "200", and "999", all nines, becomes
        // "1000".
        std::size_t I = M.Whole.size();
        while (I > 0 && M.Whole[I - 1] == '9') M.Whole[--I] = '0';
        if (I == 0)
            M.Whole.insert(M.Whole.begin(), '1');
        else
            ++M.Whole[I - 1];
    }
    return M;
}

const char* UnitWord(const TCurrencyWords& Words, std::string_view Digits, bool Minor) {
    const char* One = Minor ? Words.MinorOne : Words.One;
    const char* Many = Minor ? Words.MinorMany : Words.Many;
    if (Words.Agreement == TUnitAgreement::WholeOne) return Digits == "1" ? One : Many;
    // The last two digits decide, as they decide the form of an order word.
    std::uint64_t Last2 = 0;
    for (std::size_t I = Digits.size() > 2 ? Digits.size() - 2 : 0; I < Digits.size(); ++I)
        Last2 = Last2 * 10 + std::uint64_t(Digits[I] - '0');
    switch (OrderWordForm(Last2, true)) {
    case ofOneSpoken: return One;
    // Few and MinorFew may be null in WholeOne rows, which returned above; a LastWord row must set
    // both.
    case ofFew: return Minor ? Words.MinorFew : Words.Few;
    default: return Many;
    }
}
