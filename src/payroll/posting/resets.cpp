/*
 * Prepares the state that a posting run works on and offers small lookups for its later steps. The
 * tables of the range are read into `c.held`, mostly keyed by person or by person and month, so
 * that later steps look rows up in memory. Whether the range is a single month decides what is
 * loaded: one month gets its payment items and return tables, a longer range the stored taxes and
 * allowances of its months. Payees are attached from the held rows and matched by tax kind, so the
 * range has to be held and the cursors reset before that. Missing parameters end the run by
 * throwing `StopRun`.
 */
#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"
#include "rows/berado.h"
#include "store/database.h"
#include "store/query.h"

namespace zan::posting {

namespace {

/// From 2020 the health-service contribution of a run over July or later is paid under a tax kind of its own.
constexpr Month healthServiceKindFrom{2020, 7};
// Compared with `jogkod`. Being above 87, such a row also loses its `atucim` in `resetCursors`.
constexpr int healthServiceCode = 99;

/// The frequency of the payees that a range of this many months pays.
QString frequencyOf(int months)
{
    // The first limit that fits decides: 1 month gives "H", 2 or 3 give "N", 4 to 6 give "F", and
    // 7 or more give "E".
    if (months <= 1)
        return QStringLiteral("H");
    if (months <= 3)
        return QStringLiteral("N");
    if (months <= 6)
        return QStringLiteral("F");
    return QStringLiteral("E");
}

} // namespace

void holdRange(Collection& c, const RunOptions& options)
{
    const Database& db = c.rules.db();
    Held& held = c.held;
    held.employees = db.from<Zantovar>().all();
    for (int i = 0; i < int(held.employees.size()); ++i) {
        // The hash holds positions in `held.employees`, not pointers, so the vector must not be
        // reordered or shortened afterwards. `contractorByKey` depends on its vector in the same
        // way.
        held.employeeByKey.insert(held.employees[i].zan11, i);
        // Without a `persons` predicate everyone is chosen. An employee who is not chosen is still
        // held and can be found by key.
        if (!options.persons || options.persons(held.employees[i]))
            held.chosen.insert(held.employees[i].zan11);
    }
    held.payees = db.from<Zanatut>().orderBy(&Zanatut::atu11).all();
    held.contractors = db.from<Zanalk>().all();
    for (int i = 0; i < int(held.contractors.size()); ++i)
        held.contractorByKey.insert(held.contractors[i].alk11, i);
    std::vector<Zanlevon> deductions = db.from<Zanlevon>().all();
    // This has to come before the loop below, which moves the rows out of `deductions` and would
    // leave nothing to copy the payees, accounts and amounts from.
    c.cursors.recipients = RecipientRows(held.employees, held.contractors, deductions, db.has("zanlevon", "jan30"));
    for (Zanlevon& deduction : deductions)
        held.deductions[deduction.zan11].push_back(std::move(deduction));
    for (Zantavol& absence : db.from<Zantavol>().all())
        held.absences[absence.zan11].push_back(std::move(absence));
    for (Berado& allowance : db.from<Berado>().all())
        held.taxAllowances[allowance.zan11].push_back(std::move(allowance));
    for (Bernap& month : db.from<Bernap>().all()) {
        // January goes to index 0. A row whose month text gives no number from 1 to 12 is skipped,
        // as it would index outside the calendar.
        const int number = monthNumber(month.honap);
        if (number >= 1 && number <= 12)
            held.calendar[number - 1] = std::move(month);
    }
    for (const Berall& row : db.from<Berall>()
                                 .where(&Berall::ho_00, Is::AtLeast, monthText(c.range.first))
                                 .where(&Berall::ho_00, Is::AtMost, monthText(c.range.last))
                                 .all())
        if (row.ho_10 != Number())
            held.pensions.insert(row.all11 + row.ho_00, row.ho_10);

    // `routeAmount` takes these for ranges of several months, by person key and month text. Where
    // the columns are missing the map stays empty, and the amounts remain as computed.
    if (!c.range.isSingleMonth() && db.has(&Adobev::ado445) && db.has(&Adobev::ada446)) {
        // The insert passes the values by position, so their order must agree with the fields of
        // `StoredTax`; a column added there has to be named in `only` as well.
        for (const Adobev& row :
             db.from<Adobev>()
                 .where(&Adobev::adt10, Is::AtLeast, monthText(c.range.first))
                 .where(&Adobev::adt10, Is::AtMost, monthText(c.range.last))
                 .only(&Adobev::zan11, &Adobev::adt10, &Adobev::ado445, &Adobev::ada442, &Adobev::ada446,
                       &Adobev::ado443, &Adobev::adhj97, &Adobev::adhj97a, &Adobev::adh076)
                 .all())
            held.storedTaxes.insert(row.zan11 + row.adt10, {row.ado445, row.ada442, row.ada446, row.ado443, row.adhj97,
                                                            row.adhj97a, row.adh076});
    }
    if (!c.range.isSingleMonth() && db.has<Adsbev>()) {
        for (const Adsbev& row : db.from<Adsbev>()
                                     .where(&Adsbev::adt10, Is::AtLeast, monthText(c.range.first))
                                     .where(&Adsbev::adt10, Is::AtMost, monthText(c.range.last))
                                     .only(&Adsbev::zan11, &Adsbev::adt10, &Adsbev::adj206n, &Adsbev::adj208n,
                                           &Adsbev::adj210n, &Adsbev::adt64k)
                                     .all())
            held.storedAllowances.insert(row.zan11 + row.adt10, {row.adj206n, row.adj208n, row.adj210n,
                                                                 Number::parseLeading(trim(row.adt64k)).toInt()});
    }
    if (c.range.isSingleMonth())
        for (Zanber& item : db.from<Zanber>().where(&Zanber::ber12, monthText(c.range.last)).all())
            held.itemsOfMonth[item.ber11].push_back(std::move(item));
    if (c.range.isSingleMonth() && db.has<Adjbev>()) {
        // Created before the returns, which receive it as a raw pointer: in the other order they
        // would be given null.
        c.missedCodes = std::make_unique<returns::MissedCodes>();
        // Without a filter the month is rebuilt whole: its rows are made afresh and the store replaces them all.
        const QString month = monthText(c.range.first);
        // These items are picked by `ber10`, while `itemsOfMonth` above goes by `ber12`, so the
        // two sets can differ.
        for (const Zanber& item : db.from<Zanber>()
                                      .where(&Zanber::ber10, month)
                                      .only(&Zanber::ber11, &Zanber::ber12, &Zanber::ber18, &Zanber::ber21)
                                      .all())
            if (isCollected(c, item))
                c.withItems.insert(item.ber11);
        c.returns = c.personFilter ? std::make_unique<returns::MonthReturns>(db, month, c.missedCodes.get())
                                   : std::make_unique<returns::MonthReturns>(db, month, returns::MonthReturns::Afresh{},
                                                                             c.missedCodes.get());
    }
}

void resetCursors(Collection& c)
{
    const Database& db = c.rules.db();
    // The month's return rows of an unfiltered run go: each person's are rebuilt as the scans meet him, and the
    // store drops those of persons whom it did not meet.
    c.hoeleje = c.rules.month(c.range.last).firstDay();
    c.hovege = c.rules.month(c.range.last).lastDay();

    const Date bookdate = c.rules.month(c.range.last).lastDay();
    for (PostingLine& line : c.postings().lines()) {
        line.bookdate = bookdate;
        // The lines themselves stay, and routing adds to `booksum1`; a sum left from before would
        // be counted again.
        line.booksum1 = line.booksum2 = Number();
    }
    c.analytics().clear();
    for (SummaryRow& row : c.summary().rows()) {
        row.clearAmounts();
        // `attachPayees` fills `atucim` again where a payee matches. A row below 87 keeps its old
        // one if none does.
        if (row.jogkod >= 87)
            row.atucim.clear();
    }
    // The payment-item scan adds the month's tax on benefits to the calendar again.
    if (c.ev >= 2010 && trim(c.rules.employer().egyebkot) == u"1" && !c.personFilter) {
        // A run with a person filter does not come here and leaves the calendar's sums as they
        // are.
        for (int month = c.range.first; month <= c.range.last; ++month) {
            Bernap& row = c.calendarRow(month);
            row.ho_04 = row.ho_06 = row.ho_07 = Number();
            if (db.has(&Bernap::ho_08))
                row.ho_08 = Number();
        }
    }
    // The last month decides for the whole range: May to July 2020 takes "408", May to June 2020
    // keeps "124". `attachPayees` compares `adonem` with the payee's tax kind, so the change must
    // be made before it runs.
    if (c.rules.month(c.range.last) >= healthServiceKindFrom || c.ev >= 2021) {
        for (SummaryRow& row : c.summary().rows())
            if (row.jogkod == healthServiceCode && row.adonem == u"124")
                row.adonem = QStringLiteral("408");
    }
}

void attachPayees(Collection& c)
{
    const Database& db = c.rules.db();
    // Without these columns no payee can be matched, and none is queued for writing either.
    if (!db.has(&Zanatut::atu31) || !db.has(&Zanatut::atu32) || !db.has(&Zanatut::atu33))
        return;
    const QString frequency = frequencyOf(c.range.length());
    for (const Zanatut& payee : c.held.payees) {
        if (payee.atu32 < 80 || trim(payee.atu31) != frequency)
            continue;
        // Payees are held in the order of `atu11`, so when several match the same row, the last in
        // that order stays.
        for (SummaryRow& row : c.summary().rows())
            if (row.jogkod == payee.atu32 && trim(row.adonem) == trim(payee.atu33))
                row.atucim = trim(payee.atu11);
        if (c.range.isSingleMonth()) {
            // A copy is zeroed, so the held payee keeps its amounts. It is queued even when no
            // summary row matched.
            Zanatut zeroed = payee;
            zeroed.set(bermezo(c.range.last, "30"), Number());
            zeroed.set(bermezo(c.range.last, "31"), Number());
            c.writes.payees.push_back(std::move(zeroed));
        }
    }
}

void loadJanuaryAndFebruary(Collection& c)
{
    // Both months are loaded whatever the range is; the caps of the social contribution allowances
    // are multiples of `jan_minber`, for example twice it for kind 42.
    for (const int month : {1, 2}) {
        const Zanparm* parameters = c.rules.parm_tolt(month);
        if (!parameters)
            throw StopRun{parameterFailure(month, QStringLiteral("bérfeladás nem végezhető!"))};
        (month == 1 ? c.jan_minber : c.feb_minber) = parameters->par_minber;
    }
}

// Returns a reference to what the rulebook handed out, not a copy, so callers need no null check
// but must not keep it longer than the rulebook does.
const Zanparm& monthParameters(const Collection& c, int month)
{
    const Zanparm* parameters = c.rules.parm_tolt(month);
    if (!parameters)
        throw StopRun{parameterLoadFailure()};
    return *parameters;
}

QString employmentCodeOf(const Collection& c, int zan46)
{
    const QString code = c.rules.dictionaries().szoertek(zan46, Dictionary::EmploymentQuality, "kod42").text();
    // A code with a small "x" anywhere loses one leading character, any other two: "x46" gives
    // "46", and "0020" gives "20". Spaces are trimmed after the cut, so a leading one counts as a
    // character.
    return trim(code.contains(u'x') ? code.mid(1) : code.mid(2));
}

void keepAbsences(Collection& c, const QString& person, returns::CollectedPerson& collected)
{
    // Replaces the person's held list instead of adding to it, so `collected.absences` must be
    // complete.
    c.held.absences[person] = collected.absences;
    for (Zantavol& absence : collected.added)
        c.writes.absences.push_back(std::move(absence));
    // The rows were moved out above; without clearing, a second call for the same person would
    // queue the emptied rows for writing.
    collected.added.clear();
}

} // namespace zan::posting
