// This tree's TNumberToText, one object per table set and way of use, kept
// from number to number as a program keeps it.
#include <cmath>
#include <memory>

#include "NumberConvert.h"
#include "Tables.h"

namespace {

// Builds a speller from T; both values of SeparatorFirst end with the same settings and differ
// only in the order of the calls.
std::unique_ptr<TNumberToText> Make(const TTestTables& T, bool SeparatorFirst) {
    auto C = std::make_unique<TNumberToText>();
    if (SeparatorFirst) C->SetSeparator(T.Separator);
    C->ApplyLanguage(static_cast<TNumberLanguage>(T.Language));
    if (T.Custom) {
        TNumberNames Names;
        for (const TTestName& N : T.Names) Names.push_back({N.Value, N.Name, N.AltName});
        TNumberOrders Orders;
        for (const TTestOrder& O : T.Orders)
            Orders.push_back(
                {O.Exponent, O.AltForm, O.FormExact, O.FormOne, O.FormFew, O.FormMany});
        // By now the object has already held T.Language, so the custom names and orders replace
        // tables that were in use.
        C->ApplyLanguage(nlCustom);
        C->SetNames(Names);
        C->SetOrders(Orders);
    }
    C->SetSeparator(T.Separator);
    C->SetIgnoreOne(T.IgnoreOne);
    C->SetMinusName(T.MinusName);
    C->SetDecimalSeparator(T.DecimalSeparator);
    return C;
}

} // namespace

std::string NewText(const TTestTables& T, long double Number, int How) {
    static const TTestTables* Last = nullptr;
    static std::unique_ptr<TNumberToText> Made[2];
    // The cache goes by address, not contents: T must stay unchanged between calls, and a
    // different set needs a different address.
    if (Last != &T) {
        Last = &T;
        Made[0] = Make(T, false);
        Made[1] = Make(T, true);
    }
    // Ways 0, 1 and 3 share one object, so each number meets whatever state the previous one left.
    TNumberToText& C = *Made[How == 2 ? 1 : 0];
    C.SetNumber(Number);
    try {
        if (How == 1) {
            const TNumberToText Copy(C);
            return "=" + Copy.Text();
        }
        const long double Whole = std::trunc(Number);
        // The bounds lie just inside the 64-bit range, so the cast cannot overflow; 2.5 (truncated
        // to 2), 9.3e18 and NaN fail the test and go through Text.
        if (How == 3 && Whole == Number && Whole > -9.2e18L && Whole < 9.2e18L) {
            std::string S = "x"; // appended to, the x stays
            C.AppendWholeText(static_cast<std::int64_t>(Whole), S);
            return "=" + S.substr(1);
        }
        return "=" + C.Text();
    } catch (const std::exception& E) {
        return std::string("!") + E.what();
    }
}
