#pragma once

#include "core/date.h"
#include "core/month.h"
#include "payroll/posting/catalogue.h"
#include "payroll/posting/recipient_rows.h"
#include "payroll/posting/run_reading.h"
#include "rows/berado.h"
#include "rows/berall.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <QSet>

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zan {
class Clock;
class Database;
class Rulebook;
struct Zanparm;
namespace returns {
class MonthReturns;
class PersonReturns;
class MissedCodes;
} // namespace returns
} // namespace zan

namespace zan::posting {

/// What the form keeps from one run to the next: the catalogue, and the analytic rows of the last run with the
/// deduction rows and accounts that their transfers go to.
struct Cursors {
    Catalogue catalogue;
    Analytics analytics;
    RecipientRows recipients;
    RunReading reading; ///< Whether the database still holds what the last run read.

    Summary& summary() { return catalogue.summary; }
    Postings& postings() { return catalogue.postings; }
    const YearValues& year() const { return catalogue.values; }
};

/// The posting months that a run collects, "01".."12" as numbers.
struct Range {
    int first = 1;
    int last = 1;

    bool isSingleMonth() const { return first == last; }
    int length() const { return last - first + 1; }
};

/// The three states of the organisational-unit box.
enum class UnitFilter { Unset, Filtered, Everybody };

/// How a run over several months rounds its insurance totals.
enum class Rounding { ForThePeriod = 1, Monthly = 2 };

/// What a month's stored return holds of the person's social contribution tax.
struct StoredTax {
    Number ado445, ada442, ada446, ado443;
    Number adhj97, adhj97a, adh076; ///< The vocational training contribution, its base and its allowance's base.
};

/// What it holds of the employer's allowances of the person.
struct StoredAllowances {
    Number adj206n, adj208n, adj210n;
    int adt64k = 0;
};

/// What a run reads once and holds: the persons, their deductions and allowances, the calendar and the payees.
struct Held {
    std::vector<Zantovar> employees; ///< In stored order.
    QHash<QString, int> employeeByKey;
    std::vector<Zanalk> contractors;
    QHash<QString, int> contractorByKey;
    QHash<QString, std::vector<Zanlevon>> deductions; ///< By person, in stored order.
    QHash<QString, std::vector<Zantavol>> absences;
    QHash<QString, std::vector<Berado>> taxAllowances;
    std::array<Bernap, 12> calendar{}; ///< By month.
    QHash<QString, Number> pensions;   ///< A pensioner's pension by person and posting month.
    QSet<QString> chosen;              ///< The persons that the filters let through.
    std::vector<Zanatut> payees;       ///< As they stand now, in code order.
    /// The stored returns of the range's months, by person and month, for a run over several months.
    QHash<QString, StoredTax> storedTaxes;
    QHash<QString, StoredAllowances> storedAllowances;
    /// The items of the month, by person, in a run over one month.
    QHash<QString, std::vector<Zanber>> itemsOfMonth;

    const Zantovar* employee(const QString& key) const;
    const Zanalk* contractor(const QString& key) const;
};

/// The columns of a payslip row that the run sets.
struct PayslipChange {
    bool posted = false;
    std::optional<Number> blt26, blt30, blt38;

    /// The row as the run leaves it.
    Berlist appliedTo(Berlist row) const
    {
        row.blt45 = row.blt45 || posted;
        row.blt26 = blt26.value_or(row.blt26);
        row.blt30 = blt30.value_or(row.blt30);
        row.blt38 = blt38.value_or(row.blt38);
        return row;
    }
};

/// What the run writes after its last phase. The payslip marks are written as the scan leaves each payslip, and a
/// person's return rows as it leaves the person, in the same transaction.
struct Writes {
    std::map<int, Bernap> calendar; ///< By month.
    std::vector<Zanatut> payees;
    std::vector<Zanber> items;        ///< Items whose fund part the run moved.
    std::vector<Berlist> newPayslips; ///< The minimum-wage obligations, recorded as payslip rows.
    std::vector<Berall> bases;        ///< Their contribution bases.
    std::vector<Zantavol> absences;   ///< The long absences' rows of the month that the return rows made.
};

/// Where the payment items find their person's payslip row of the month, which they read whole: the stored row,
/// with what the run changed in it.
struct PayslipMark {
    RecNo recno = 0;
    PayslipChange change;
};

/// What a person's payslips of a month took off his contributions for his family, and what it was worked out on: the
/// return reports the month's, however many payslips the month has.
struct FamilyAllowance {
    Number pension;     ///< Off the pension or the single contribution.
    Number health;      ///< Off the health contribution in cash.
    Number inKind;      ///< Off the health contribution in kind.
    Number pensionBase; ///< The allowance's bases, as converted for each contribution.
    Number healthBase;
    Number inKindBase;
    Number contributionBase; ///< The pension base, which caps a member's allowance.

    /// Adds what one payslip took, of the columns that the payslips have.
    void add(const Database& db, const Berlist& payslip);
};

/// The collection's state while it runs: the range, the person in hand, his rows, and the working values that the
/// phases hand on to one another. Every phase reads and writes this one object; nothing is "current" elsewhere.
struct Collection {
    Collection(const Rulebook& rules, const Clock& clock, Cursors& cursors, Range range);
    ~Collection();

    const Rulebook& rules;
    const Clock& clock;
    Cursors& cursors;
    const int ev;
    const Range range;
    UnitFilter unitFilter = UnitFilter::Everybody;
    Rounding rounding = Rounding::ForThePeriod;
    bool personFilter = false; ///< A filter of persons is on.

    // The amount in hand
    Group csop = Group::None;
    QString szemszam;             ///< The person key.
    int postingMonth = 0;         ///< Whose month column receives the amount (fho).
    int aktho = 0;                ///< The subject month.
    Date hoeleje, hovege;         ///< Its first and last day.
    const Zanparm* par = nullptr; ///< The parameters of the subject month.
    RateTexts rates;
    /// The start card's first and second rate of the payslip in hand: 15 and 25 % in a year whose parameters lack them.
    Number startRate1, startRate2;

    /// The payslip row in hand, and what the phases write into it.
    Berlist payslipRow;
    const Berlist* payslipAsRead = nullptr;
    PayslipChange payslipChange;

    // The rows that the amount belongs to; null where there is none.
    const Zantovar* employee = nullptr;
    const Zanalk* contractor = nullptr;
    const Berlist* payslip = nullptr;
    const Zanber* item = nullptr;
    /// Of an item: its person's payslip row of the posting month, whose allowances stand on the return rows that the
    /// item's amounts reach; the subject month's where the two months are one.
    const Berlist* postedPayslip = nullptr;
    Berlist postedPayslipRow;
    /// The payment title of the item or slot in hand, as charged in its subject month; blank when there is none.
    Berjogcm title;
    /// The employee's tax allowance of kind 2, from 2012.
    const Berado* allowance = nullptr;
    /// The base title, whose flags decide the employer's contributions.
    Berjogcm baseTitle;
    bool baseTitleChosen = false;

    // Working values of the collection
    QString alkmin; ///< The employment quality of the return rows.
    QString mastol; ///< The start of a period that selects the return row.
    QString bevali; ///< "adjbev", or "adjbev2" in the second half of 2009.
    Number jan_minber, feb_minber, lnMinber;
    Number meg_ossz, mny_ossz; ///< The health and the pension contributions of the whole run.
    qint64 roundedHealth = 0;  ///< The employer's parts rounded month by month.
    qint64 roundedPension = 0;
    qint64 roundedSocial = 0;
    bool llKivas = false;    ///< The small-business tax applied to the last row that asked.
    Number osszberktg;       ///< The person's wage cost so far.
    QString taxGroup;        ///< "", "00001", "00002": the suffix of the contributions' posting keys.
    bool proprietor = false; ///< legyvall
    bool member = false;     ///< lvallal: the proprietor or a company member
    bool student = false;    ///< lldiak
    Number dailyHours;

    // The contributions of the payslip row and their contribution-free parts
    Number nyug, eugy, tbjar, nyugkedv, tbjkedv, egpkedv, egtkedv;
    Number noepalap, noetalap, nompalap;
    bool llMnp = false;
    QString fundText;      ///< The private fund's row of the payslip's deductions.
    Number membershipFee;  ///< The student cooperative's fee of the payslip.
    Number employerBase;   ///< B: the base of the employer's contribution.
    Number startCardBase;  ///< AB
    Number vocationalBase; ///< V

    Held held;
    Writes writes;
    /// The return rows of the posting month in a run over one month, with their layout; null otherwise.
    std::unique_ptr<returns::MonthReturns> returns;
    std::unique_ptr<returns::MissedCodes> missedCodes;
    /// The payslip rows' marks by person and posting month: the first row of each, as the scan met them.
    QHash<QString, PayslipMark> payslipMarks;
    /// The same of months outside the range, as the payment items asked for them; none where the person has none.
    QHash<QString, std::optional<PayslipMark>> payslipsOutside;
    /// What the payslips of a person and posting month that the scan has left took off his contributions for his
    /// family, by person and posting month.
    QHash<QString, FamilyAllowance> familyAllowances;
    /// The pension bases and the most days away of the payslips of a person's subject month that the scan has left in
    /// one posting month, by person, subject month and posting month: the minimum base is the whole month's.
    QHash<QString, std::pair<Number, Number>> monthBases;
    /// What the allowances of the young have put into the return's exempt fields, by allowance kind: of each payslip's
    /// lines, by its record, and of each person's payment items of a subject month.
    QHash<QString, Number> youngExempt;
    /// What this run added to the calendar columns, by month and column: the roll-ups do not post it again.
    std::map<std::pair<int, QString>, Number> calendarAdds;
    /// The persons whose return rows this run has built once: a later build keeps what was routed into them.
    QSet<QString> rebuilt;
    /// The persons with payment items of the posting month, whose return rows the item scan comes back to.
    QSet<QString> withItems;
    /// How far the run's own writes before its store moved the database's change stamp.
    qint64 ownChanges = 0;
    /// What the routing worked out of the person in hand; renewed at every payslip and item head.
    const Zantovar* routedPerson = nullptr;
    QString routedActivity;
    bool routedStartCard = false;
    /// The person in hand as his analytic rows hold him.
    Person heldPerson;
    /// The person's index among the analytic rows' persons; -1 until his first row.
    int analyticPerson = -1;
    /// The parameters and subject month that the rate texts were last made of.
    const Zanparm* ratesOf = nullptr;
    int ratesMonth = 0;
    /// The person's rows in hand, in a run over one month.
    returns::PersonReturns* personReturns = nullptr;

    /// Texts of titles and deduction kinds that no summary row has, with their totals, for the closing notice.
    std::map<QString, Number> missingRows;
    /// Further lines of the closing notice.
    QStringList notices;

    Summary& summary() { return cursors.summary(); }
    const Summary& summary() const { return cursors.catalogue.summary; }
    Postings& postings() { return cursors.postings(); }
    const Postings& postings() const { return cursors.catalogue.postings; }
    Analytics& analytics() { return cursors.analytics; }
    const YearValues& year() const { return cursors.year(); }

    /// The month's calendar row as the run will store it.
    Bernap& calendarRow(int month);
    /// Adds to a calendar column of the month and remembers the addition.
    void addToCalendar(int month, Number Bernap::*column, const char* name, const Number& amount);
    /// Gives the row found by the text the return field for its amounts, for this and later runs.
    void setReturnField(const QString& text, const QString& code);
};

} // namespace zan::posting
