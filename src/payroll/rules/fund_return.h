#pragma once

#include "core/date.h"
#include "core/error.h"
#include "core/number.h"

#include <variant>

// Figures of the private pension fund's return.
namespace zan {

/// A fee as the fund return's edit window stores it, or why it takes none.
using FundFee = std::variant<Number, Refusal>;

/// The membership fee `tagdij`: the base times the rate, in whole forints; a negative base is refused.
FundFee tagdijalap(const Number& base, const Number& rate);
/// The employer's supplement `emkiegdij`; a rate outside 0 to 4 per cent is refused.
FundFee tagdijmkieg(const Number& base, const Number& rate);
/// The employee's supplement `ekiegdij`; a rate outside 0 to 4 per cent is refused.
FundFee tagdijvkieg(const Number& base, const Number& rate);

/// The totals of the insert sheet (and of its correction sheet) as its report sums them.
struct InsertSheetSums {
    int page = 0;
    Number tagok; ///< One more than the members listed.
    Number mindosszes, osszalap, mindkieg, mindmkieg, mkmertek;
    Number mindnov, mindcsokk, mindpot, emkmertek;
    Date elldatum;
};

/// What the sheet's total band prints.
struct InsertSheetTotals {
    int lapszam = 0;
    Number ossztag, osszalap, osszdij, osszkieg, osszmkieg, mkmertek;
    Number ossznov, osszcsokk, osszpotlek, emkmertek;
    Date elldatum;
    Date esedatum; ///< Where the increases exceed the decreases, 15 days after `elldatum`; else empty.
};

/// betétlap_össz and betétlap_összh.
InsertSheetTotals betetlap_ossz(const InsertSheetSums& sums);

} // namespace zan
