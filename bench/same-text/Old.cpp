// The older TNumberToText, compiled in a namespace of its own. Its headers'
// own includes come first so that they are not opened inside the namespace.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskError.h"

namespace Old {
#include "old/NumberConvert.h"

#include "old/NumberConvert.cpp"
#if __has_include("old/NumberWords.cpp")
#include "old/NumberWords.cpp"
#endif
#if __has_include("old/NumberLanguages.cpp")
#include "old/NumberLanguages.cpp"
#endif
#if __has_include("old/NumberPrepared.cpp")
#include "old/NumberPrepared.cpp"
#endif
} // namespace Old

#include "Tables.h"

// Spells one number with a converter built afresh on each call, so no object is kept from number
// to number. The language comes first, then the custom tables if there are any, then the
// surrounding words and the number, the order NewText also follows apart from its early separator.
// The result carries the same marks as NewText's, so the two strings can be compared directly.
std::string OldText(const TTestTables& T, long double Number) {
    Old::TNumberToText C;
    C.ApplyLanguage(static_cast<Old::TNumberLanguage>(T.Language));
    if (T.Custom) {
        Old::TNumberNames Names;
        for (const TTestName& N : T.Names) Names.push_back({N.Value, N.Name, N.AltName});
        Old::TNumberOrders Orders;
        for (const TTestOrder& O : T.Orders)
            Orders.push_back(
                {O.Exponent, O.AltForm, O.FormExact, O.FormOne, O.FormFew, O.FormMany});
        C.ApplyLanguage(Old::nlCustom);
        C.SetNames(Names);
        C.SetOrders(Orders);
    }
    C.SetSeparator(T.Separator);
    C.SetIgnoreOne(T.IgnoreOne);
    C.SetMinusName(T.MinusName);
    C.SetDecimalSeparator(T.DecimalSeparator);
    C.SetNumber(Number);
    // Only Text runs inside the try; an exception from the setup above goes to the caller and does
    // not become a "!" result.
    try {
        return "=" + C.Text();
    } catch (const std::exception& E) {
        return std::string("!") + E.what();
    }
}
