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

    // The columns below the certificates do not read. On the year's summary the numbers hold the year's totals,
    // some of them under the name of another column: see docs/contribution_sheets.md.
    int tavoka = 0;      ///< Reason of the lost time, an item of ZAN67; 0 for none.
    Number tavnap;       ///< Unpaid days of the month.
    Number kiesonap;     ///< Days lost from the insured time on this line.
    Number minalap;      ///< Not filled.
    Number hminalap;     ///< Summary: health contribution (EHO) on occasional payments.
    Number maxalap;      ///< The year's maximum base reached after this month.
    Number fiztb;        ///< Single social-security contribution.
    Number hfiztb;       ///< The same, cumulated.
    Number fiztbny;      ///< Of the single contribution, the pension's share, each payslip's and item's rounded.
    Number hfizny;       ///< Pension contribution, cumulated.
    Number hmagny;       ///< Pension fund fees, cumulated.
    Number hfizeg;       ///< Health insurance contribution, cumulated.
    int jogcim = 0;      ///< Payment title of the line's tax-free payment.
    Number szjament;     ///< Amount of the tax-free payment.
    Number betegnap;     ///< Sick-leave days.
    Number betegkul;     ///< Sick pay.
    QString jegyzet;     ///< Note of the line's absence; on an employee's summary his insured period of the year.
    Number jarkedv;      ///< Contribution reliefs.
    Number levny;        ///< Pension contribution withheld: charged less relief.
    Number hlevny;       ///< The same, cumulated.
    Number leveg;        ///< Health insurance contribution withheld.
    Number hleveg;       ///< The same, cumulated.
    bool listara = true; ///< listára: false on every line of a person whose year has no base at all.
};

/// The kind of the year's summary line, whose columns hold totals of their own.
inline const QString yearSummaryLine = QStringLiteral("5");

} // namespace zan::returns
