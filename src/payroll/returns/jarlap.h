#pragma once

#include "core/number.h"

#include <QString>

namespace zan::returns {

/// A line of a person's yearly contribution sheet, as the contribution-sheet form computes it and the certificates
/// read it. The sheet is kept in order of person, month and kind.
struct Jarlap {
    QString azon;   ///< Person: an employee's zan11 or a contractor's alk11.
    QString ho;     ///< Month, "01" to "12".
    QString hs;     ///< Kind: "1" the month's line, "2" to "4" its further lines, "5" the year's summary.
    QString tol;    ///< First day of the month's lost time, two digits; "??" when only a count of days is known.
    QString ig;     ///< Last day of it, two digits; after "??" the count of days.
    Number havinap; ///< Insured days of the month.
    QString hoveg;  ///< Month and day (mmdd) of the month's last insured day.
    Number havijov; ///< Pension contribution base of the month.
    Number halmjov; ///< Pension contribution base, cumulated.
    Number havieug; ///< Health insurance contribution base of the month.
    Number halmeug; ///< Health insurance contribution base, cumulated.
    Number fizny;   ///< Pension contribution.
    Number fizeg;   ///< Health insurance contribution.
    Number magny;   ///< Private pension fund fee.
};

/// The kind of the year's summary line, whose columns hold totals of their own.
inline const QString yearSummaryLine = QStringLiteral("5");

} // namespace zan::returns
