#pragma once

#include "payroll/returns/person_returns.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanlevon.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <vector>

namespace zan {
class Clock;
class Database;
class Progress;
class Rulebook;
} // namespace zan

// The person's rows of a posting month in the return tables, laid out before the posting routes the amounts into
// them: the key, the classification codes, the periods, the working hours, the absences and the private fund.
namespace zan::returns {

/// Whose rows are collected, and what the collection reads of the person. The caller gives either an employee or a
/// contractor.
struct CollectedPerson {
    /// An employee, with the payslip of the month, or none (during a long absence, for instance).
    const Zantovar* employee = nullptr;
    const Berlist* payslip = nullptr;

    /// A contractor, with the amount and the period of the item, and the person's employee row where he is one too.
    const Zanalk* contractor = nullptr;
    const Zantovar* alsoEmployee = nullptr;
    Number ber14;
    Date ber43;
    Date ber44;

    /// A start in another month than the posting month, as a text: set where the caller's is empty.
    QString mastol;

    /// The person's deductions, in stored order; of an employee only.
    std::vector<Zanlevon> deductions;
    /// The person's absences. A long absence without a payslip adds its row of the month here, and to `added`.
    std::vector<Zantavol> absences;
    /// The absence rows that the collection made, for the caller to store with the return rows.
    std::vector<Zantavol> added;
};

struct MonthlyCollection {
    QString month;  ///< The posting month: "01" to "12".
    Date monthFrom; ///< The first day of the payslip's subject month.
    Date monthTo;   ///< Its last day.
    /// The person's rows are blanked and filled again. Without it (a contractor's further items of the month) a row
    /// that exists keeps its contents and the other splits stay; only a missing row is made and filled.
    bool rebuild = true;
    /// A contractor's employment quality, and the code of a further relationship row.
    QString quality;
    /// Also take the month's amounts from the payroll and the items into the rows, in place of the posting.
    bool amounts = false;
};

/// Collects into the person's rows in memory; the caller stores the rows and the absences it added, in one
/// transaction.
void abevgyujt(const Rulebook& rules, const Clock& clock, PersonReturns& rows, CollectedPerson& person,
               const MonthlyCollection& how, Progress& progress);

/// The same for one person on its own: reads the rows and the person's deductions and absences, and stores the
/// rows and the added absences, all in one transaction, which joins the caller's.
void abevgyujt(const Rulebook& rules, const Clock& clock, CollectedPerson& person, const MonthlyCollection& how,
               Progress& progress);

/// The employment quality of an employee's month (an item of ZAN46): the payslip's, or the person's own where the
/// payslip has none, as a payroll run before the quality was set leaves it, with 0 or with item 1. The quality at the
/// run stays the month's when the person's changes afterwards; the rows of the month and the payslip's amounts both
/// take it.
int qualityOfMonth(const Database& db, const Zantovar& employee, const Berlist* payslip);

/// The person key of the person collected.
QString personOf(const CollectedPerson& person);

} // namespace zan::returns
