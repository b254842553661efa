#pragma once

#include "payroll/posting/collection.h"
#include "payroll/posting/context.h"
#include "payroll/returns/person_returns.h"

namespace zan::returns {
struct CollectedPerson;
} // namespace zan::returns

// The phases of berkigyujtes(), in the order in which they run. Each reads and writes the one collection.
namespace zan::posting {

/// A month whose parameters cannot be loaded stops the run with the stop box's text.
struct StopRun {
    QString text;
};

/// Reads the persons, deductions, allowances, calendar and payees that the run holds.
void holdRange(Collection& c, const RunOptions& options);

// Resets, payees and the parameters of January and February
void resetCursors(Collection& c);
void attachPayees(Collection& c);
void loadJanuaryAndFebruary(Collection& c);

// The payslip scan, for each payslip row
void payslipHead(Collection& c, const Berlist& payslip, Progress& progress);
void postEarnings(Collection& c);
void postEmployerCharges(Collection& c);
void postRateRows(Collection& c);
/// Within postEarnings(): the relief fields of the month's income-tax sheet.
void writeReliefFields(Collection& c);
/// The person's row of the employees' sheet split by the employment qualities of his items.
void splitReturnRows(Collection& c);
void markPosted(Collection& c);
/// Leaves the payslip row, writing what the phases set in it.
void endPayslip(Collection& c);
/// After the person's last payslip row: writes his return rows, and lets them go unless a later phase comes back to
/// them.
void leavePerson(Collection& c, const QString& person);

/// The statistical headcount of a quarter or a year, and the rehabilitation contribution.
void headcount(Collection& c);
/// The return rows of the persons who have no payslip row in a one-month run.
void personsWithoutPayslip(Collection& c, Progress& progress);

/// Whether the payment-item scan takes the item: one that the monthly payroll does not pay, of a chosen person.
bool isCollected(const Collection& c, const Zanber& item);
/// The payment-item scan, for each item.
void collectItem(Collection& c, Zanber& item, Progress& progress);

// The monthly loops and the closing totals
void minimumWageMonth(Collection& c, int month);
/// Before 2010, the month's benefits in kind that bear contributions, from the calendar.
void benefitsLiableToContributions(Collection& c, int month);
void monthlyRounding(Collection& c, int month);
void periodRounding(Collection& c);
void secondMonthlyLoop(Collection& c);
void closingTotals(Collection& c);
void openBalances(Collection& c);

/// The closing notice's lines of amounts that found no row.
void noteMissingRows(Collection& c);
/// The final filter of the summary rows and the date of the posting lines.
void closeCursors(Collection& c);

/// Everything that the run writes after its last phase, in the run's transaction.
/// Returns the database's change stamp as the store found it, less the run's own writes.
qint64 storeRun(Collection& c);
/// Writes the payslip row's changes, unless its month is closed.
void storePayslip(Collection& c, const Berlist& asRead, const PayslipChange& change);

/// The base of an amount at a rate: the first candidate that gives the amount, else the amount taken back.
Number recognisedBase(const Number& amount, const Number& rate, std::initializer_list<Number> candidates);

/// Loads the parameters of the month, or stops the run.
const Zanparm& monthParameters(const Collection& c, int month);
/// Whether the employer pays the small-business tax in the subject month: its type now, or before a type that began
/// after the month's first day.
bool paysKiva(const Collection& c);
/// The person's social-contribution allowance kind of the month: of the payslip row, else of the employee.
int allowanceKindOf(const Collection& c);
/// Whether the posting month is one of the spring of 2020, when unpaid leave cost the employer the health-service
/// contribution; and that charge for the person's month, posted in the employees' group.
bool unpaidLeaveMonth(const Collection& c);
void chargeUnpaidLeave(Collection& c, const Zantovar& e);
/// The text of an employment quality as the return rows hold it.
QString employmentCodeOf(const Collection& c, int zan46);
/// The rows of the employees' sheet that are the posting month's: those that start within it, or have no start. A
/// correction of an earlier month has a row of its own month beside them.
returns::RowFilter postingMonthRows(const Collection& c);
/// Holds the person's absences as the row builder left them, and keeps the rows it added for storing.
void keepAbsences(Collection& c, const QString& person, returns::CollectedPerson& collected);

} // namespace zan::posting
