#include "VeskMoney.h"

TMoney MoneyOf(const TAmount& Amount) {
    TMoney M;
    M.Negative = Amount.Negative;
    M.Whole = Amount.Whole;
    unsigned Places = 0; // the four places as a number, 0 to 9999
    for (std::size_t K = 0; K < 4; ++K)
        Places =
            Places * 10 + (K < Amount.Fraction.size() ? unsigned(Amount.Fraction[K] - '0') : 0);
    M.Cents = Places / 100;
    const unsigned Rest = Places % 100;
    if (Rest > 50 || (Rest == 50 && M.Cents % 2 == 1)) ++M.Cents;
    if (M.Cents == 100) { // 0.995 is one more whole unit
        M.Cents = 0;
        std::size_t I = M.Whole.size();
        while (I > 0 && M.Whole[I - 1] == '9') M.Whole[--I] = '0';
        if (I == 0)
            M.Whole.insert(M.Whole.begin(), '1');
        else
            ++M.Whole[I - 1];
    }
    return M;
}
