/*
 * Collects a person's monthly income for a list or a certificate. IncomeList keeps the rows per
 * person, and collectIncome makes them: it settles the range of months, lets a YearReader read
 * last year if the range reaches back and then the current year, cuts the rows to the range, and
 * only then adds the total, the average and empty months. YearReader joins the employee's side,
 * from payslips or from cumulative rows, with the occasional payments of the same month. The field
 * order of the amounts array, incomeTable and IncomeList::table must agree, as values are stored
 * by position.
 */
#include "payroll/lists/income_list.h"

#include "core/data_table.h"
#include "core/error.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zantovar.h"
#include "store/database.h"

#include <QMap>

namespace zan::lists {
namespace {

/// From then the cumulative rows keep the whole tax base in ho_24, and ho_13 + ho_22 only when it is 0.
constexpr int correctedBaseFrom = law::correctedBaseKept.from.year();
/// The family contribution relief comes off the contributions.
constexpr int reliefOffContributionsFrom = law::familyContributionReliefFrom.year();
/// The last month in which a working pensioner paid the health contribution in kind.
constexpr Month pensionersPayInKindUntil{2018, 12};

QString monthKey(Month month)
{
    // The year comes first, so comparing keys as text orders them by time, which the cut in
    // collectIncome needs; monthNumber reads the month back from the two characters at position 5.
    return month.toString() + '.';
}

/// The fields of a row that hold amounts, in the order of its table.
constexpr Number IncomeRow::*amounts[] = {
    &IncomeRow::nyugdij, &IncomeRow::allbrutto, &IncomeRow::alkbrutto, &IncomeRow::allalap,  &IncomeRow::alkalap,
    &IncomeRow::allszja, &IncomeRow::alkszja,   &IncomeRow::alltbjar,  &IncomeRow::alktbjar, &IncomeRow::allnyug,
    &IncomeRow::alknyug, &IncomeRow::alleugy,   &IncomeRow::alkeugy,   &IncomeRow::allmvjar, &IncomeRow::letiltas,
};

template <class R>
QMap<QString, R> byMonth(std::vector<R>&& rows, QString R::*month)
{
    // Of several rows for a month the first is kept; the rest are dropped, not added up.
    QMap<QString, R> found;
    for (R& row : rows) {
        if (!found.contains(row.*month))
            found.insert(row.*month, std::move(row));
    }
    return found;
}

/// The occasional payments' side of a month, as both collections read it.
struct OccasionalSide {
    // Three ways lead to the base. With ho_13 = 100, ho_22 = 20 and ho_24 = 150 the old rule adds
    // up to 270, and otherwise ho_24 alone gives 150; were ho_24 0, the first two would give 120.
    // Gross prefers ho_28 where the table has that column.
    OccasionalSide(const Database& db, const Beralk& row, bool lastYearsOldRule)
        : gross(db.has(&Beralk::ho_28) ? row.ho_28 : row.ho_11),
          base(lastYearsOldRule ? row.ho_13 + row.ho_22 + row.ho_24
                                : (row.ho_24.isZero() ? row.ho_13 + row.ho_22 : row.ho_24)),
          pension(round(row.ho_09 + row.ho_19 + row.ho_10))
    {
    }

    Number gross;
    Number base;
    Number pension;
};

/// One year's rows of a person, and what is needed to turn them into rows of the list.
class YearReader {
public:
    YearReader(const Rulebook& rules, bool lastYear, const QString& personId, const Zantovar* employee)
        : m_rules(rules), m_db(rules.db()), m_lastYear(lastYear), m_personId(personId), m_employee(employee)
    {
        // Someone without a contractor row counts as no pensioner here, whatever the employee's
        // record says.
        const auto contractor = m_db.from<Zanalk>().where(&Zanalk::alk11, personId).only(&Zanalk::alk22).first();
        m_pensioner = contractor && contractor->alk22;
        m_occasional = byMonth(m_db.from<Beralk>().where(&Beralk::all11, personId).all(), &Beralk::ho_00);
    }

    /// The newer collection, over the payslips.
    void collectPayslips(std::vector<IncomeRow>& rows)
    {
        const auto payslips = byMonth(m_db.from<Berlist>().where(&Berlist::blt11, personId()).all(), &Berlist::blt00);
        if (!payslips.isEmpty())
            readDeductions();
        // A month is listed for a gross that is not 0 or for occasional income, so a payslip of 0
        // alone gives no row.
        const auto takes = [this](const Berlist* payslip, const Beralk* occasional) {
            return (payslip && !payslip->blt16.isZero()) || hasOccasionalIncome(occasional);
        };
        eachMonth(payslips, rows, takes, [this](IncomeRow& row, const Berlist* payslip, const Beralk* occasional) {
            // par_ok tells whether the month's own parameters were found; otherwise the sums go on
            // with earlier ones.
            const Zanparm* loaded = m_rules.parm_tolt(monthNumber(row));
            row.par_ok = loaded != nullptr;
            const Zanparm& par = parameters(loaded);
            // Empty rows take the place of missing ones, so the amounts come out as 0 without null
            // checks; the flag beside them tells a missing row from one of zeros.
            addPayslip(row, payslip ? *payslip : m_noPayslip, payslip != nullptr);
            addOccasionalOfPayslipYear(row, occasional ? *occasional : m_noOccasional, occasional != nullptr, par);
            // The ceilings compare finished fields, so they come last.
            if (m_rules.switches().wendrik)
                cap(row, par, par.par_mpjar.isZero());
        });
    }

    /// The older collection, over the monthly cumulative rows.
    void collectCumulative(std::vector<IncomeRow>& rows)
    {
        const auto cumulative = byMonth(m_db.from<Berall>().where(&Berall::all11, personId()).all(), &Berall::ho_00);
        if (!cumulative.isEmpty())
            readDeductions();
        const auto takes = [this](const Berall* employee, const Beralk* occasional) {
            return (employee && (!employee->ho_11.isZero() || !(employee->ho_13 + employee->ho_22).isZero()))
                   || hasOccasionalIncome(occasional);
        };
        eachMonth(cumulative, rows, takes, [this](IncomeRow& row, const Berall* employee, const Beralk* occasional) {
            const Zanparm& par = parameters(m_rules.parm_tolt(monthNumber(row)));
            if (employee)
                addCumulative(row, *employee, par);
            addOccasionalOfCumulativeYear(row, occasional ? *occasional : m_noOccasional, occasional != nullptr, par);
            if (m_rules.switches().wendrik)
                cap(row, par, false);
        });
    }

private:
    const QString& personId() const { return m_personId; }
    Month month(int number) const { return m_rules.month(number); }

    /// Each month that `takes` takes, with its rows of the employee's side and of the occasional payments; a side
    /// without a row of the month is null.
    template <class R, class Takes, class Fill>
    void eachMonth(const QMap<QString, R>& employeeSide, std::vector<IncomeRow>& rows, Takes takes, Fill fill) const
    {
        // Months run upwards because parameters falls back on the last month that loaded.
        for (int number = 1; number <= 12; ++number) {
            const QString ho = monthText(number);
            const auto employee = employeeSide.constFind(ho);
            const auto occasional = m_occasional.constFind(ho);
            const R* employeeRow = employee == employeeSide.cend() ? nullptr : &*employee;
            const Beralk* occasionalRow = occasional == m_occasional.cend() ? nullptr : &*occasional;
            if (takes(employeeRow, occasionalRow))
                fill(rows.emplace_back(newRow(number)), employeeRow, occasionalRow);
        }
    }

    IncomeRow newRow(int number) const
    {
        IncomeRow row;
        row.azon = personId();
        row.honap = monthKey(month(number));
        return row;
    }

    /// A month whose parameters cannot be loaded is computed with those of the month before.
    const Zanparm& parameters(const Zanparm* loaded)
    {
        // The copy belongs to this reader, so nothing carries over from last year's reader; until
        // a first load the fields have their defaults.
        if (loaded)
            m_parameters = *loaded;
        return m_parameters;
    }

    void readDeductions()
    {
        m_deductions = deductionsOf(m_db, personId());
        // Where the column is missing, m_items stays empty and deducted gets no withholdings from
        // it.
        if (m_db.has(&Zanber::ber36)) {
            for (Zanber& item :
                 m_db.from<Zanber>().where(&Zanber::ber11, personId()).only(&Zanber::ber12, &Zanber::ber36).all())
                m_items[item.ber12].push_back(std::move(item));
        }
    }

    /// The garnishments, the payslip's deductions that count into net income, and the items' other withholdings.
    Number deducted(int number, const Berlist& payslip) const
    {
        return letilt(m_rules, m_deductions, number) + egyeblev(m_rules, payslip)
               + egyebado(m_items.value(monthText(number)));
    }

    /// Until 2010 the tax base of last year's occasional payments was the sum of the three columns.
    bool lastYearsOldRule() const { return m_lastYear && m_rules.ev() < correctedBaseFrom; }

    bool hasOccasionalIncome(const Beralk* row) const
    {
        return row
               && (!(m_db.has(&Beralk::ho_28) ? row->ho_28 : row->ho_11).isZero()
                   || !(row->ho_13 + row->ho_22 + row->ho_24).isZero());
    }

    void addPayslip(IncomeRow& row, const Berlist& payslip, bool present)
    {
        const int number = monthNumber(row);
        const bool single = month(number) >= law::singleContributionFrom;
        const bool withoutHealth = (payslip.blt194 + payslip.blt195).isZero();
        // blt192 holds the pension or the single contribution. Once single contributions apply,
        // and with no health contribution beside it, it goes to alltbjar, otherwise to allnyug,
        // never to both: 18 500 less a relief of 3 500 puts 15 000 into one of them and 0 into the
        // other.
        const Number pensionOrSingle = payslip.blt192 - payslip.blt192k;
        row.allbrutto = payslip.blt16;
        row.allalap = payslip.blt18;
        row.allszja = payslip.blt19;
        row.alltbjar = single && withoutHealth ? pensionOrSingle : 0;
        row.allnyug = !single || !withoutHealth ? pensionOrSingle : 0;
        // blt193 comes off here because allmvjar has it and netto takes off both: 8500 and 1500
        // become 7000 and 1500, which again make 8500.
        row.alleugy = payslip.blt194 - payslip.blt193 - payslip.blt194k - payslip.blt195k;
        row.allmvjar = payslip.blt193 - payslip.blt193k;
        row.letiltas = present ? deducted(number, payslip) : 0;
    }

    void addOccasionalOfPayslipYear(IncomeRow& row, const Beralk& occasional, bool present, const Zanparm& par)
    {
        const OccasionalSide side(m_db, occasional, lastYearsOldRule());
        const bool single = month(monthNumber(row)) >= law::singleContributionFrom;
        const bool withoutHealth = occasional.ho_26.isZero();
        // Without an occasional row the pension is the one in the employee's record, and 0 for a
        // person without such a record.
        row.nyugdij = present ? side.pension : round(m_employee ? m_employee->zan128 : Number());
        row.alkbrutto = side.gross;
        row.alkalap = side.base;
        row.alkszja = occasional.ho_23;
        // The base ho_25 is charged once, with tbjar or with nyugjar, by the same kind of test as
        // for a payslip.
        row.alktbjar = single && withoutHealth ? tbjar(par, occasional.ho_25, true) : 0;
        row.alknyug = !single || !withoutHealth ? nyugjar(par, occasional.ho_25, true) : 0;
        row.alkeugy = occasionalHealth(par, occasional.ho_26, monthNumber(row));
    }

    /// Until 2018 a working pensioner paid the health contribution in kind alone, without its cash and
    /// labour-market parts.
    Number occasionalHealth(const Zanparm& par, const Number& base, int number) const
    {
        const Number cash = eugyjar(par, base, true);
        const Number inKind = eugyjar(par, base, false, true);
        const Number labourMarket = roundedPercent(base, par.par_mpjar);
        if (m_pensioner && month(number) <= pensionersPayInKindUntil)
            return inKind;
        // Someone not marked as a pensioner pays the three parts together: 3000, 4000 and 1500
        // make 8500.
        return cash + (m_pensioner ? Number() : inKind) + labourMarket;
    }

    void addCumulative(IncomeRow& row, const Berall& employee, const Zanparm& par)
    {
        // A person without a record or a known title has none of the four marks. The columns jog52
        // and jog62 are asked for first, as a table may lack them.
        const Berjogcm* title = m_employee ? m_rules.titles().find(m_employee->zan133) : nullptr;
        const bool solidarity = title && title->jog33;
        const bool cashHealth = title && title->jog31;
        const bool inKindHealth = title && m_db.has(&Berjogcm::jog52) && title->jog52;
        const bool labourMarket = title && m_db.has(&Berjogcm::jog62) && title->jog62;
        // In the relief years ho_20 comes off the pension contribution, and ho_21 with ho_17 off
        // the health one; for earlier years these columns are ignored.
        const bool reliefs = m_rules.ev() >= reliefOffContributionsFrom;
        const Zantovar person = m_employee ? *m_employee : Zantovar();

        row.nyugdij = round(employee.ho_10);
        row.allbrutto = m_rules.switches().wendrik ? employee.ho_13 : employee.ho_11 + employee.ho_13;
        row.allalap = (m_rules.ev() < correctedBaseFrom ? employee.ho_13 : employee.ho_24) + employee.ho_22;
        row.allszja = employee.ho_23;
        row.allnyug = nyugjar(par, employee.ho_25, true) - (reliefs ? employee.ho_20 : Number());
        row.alleugy = (cashHealth ? eugyjar(par, employee.ho_26, true) : Number())
                      + eugyjar(par, employee.ho_26, false, inKindHealth)
                      - (reliefs ? employee.ho_21 + employee.ho_17 : Number());
        // ho_11 joins the base only in the current year; last year's rows are charged on ho_26
        // alone.
        const Number labourMarketBase = m_lastYear ? employee.ho_26 : employee.ho_26 + employee.ho_11;
        row.allmvjar = mvjar(par, employee.ho_13, solidarity)
                       + vajar(m_rules, par, person, employee.ho_11 + employee.ho_13, solidarity)
                       + (labourMarket ? roundedPercent(labourMarketBase, par.par_mpjar) : Number());
        // There is no payslip on this path, so only the garnishments count, unlike in deducted.
        row.letiltas = letilt(m_rules, m_deductions, monthNumber(row));
    }

    void addOccasionalOfCumulativeYear(IncomeRow& row, const Beralk& occasional, bool present, const Zanparm& par)
    {
        const OccasionalSide side(m_db, occasional, lastYearsOldRule());
        // This overwrites what addCumulative wrote, so that one must run first; a sum of 0
        // replaces it too.
        if (present)
            row.nyugdij = side.pension;
        row.alkbrutto = side.gross;
        row.alkalap = side.base;
        row.alkszja = occasional.ho_23;
        row.alknyug = nyugjar(par, occasional.ho_25, true);
        row.alkeugy = eugyjar(par, occasional.ho_26, true) + eugyjar(par, occasional.ho_26, false, !m_pensioner);
    }

    /// The client's own ceilings on the employee's side, each with the month's rates.
    static void cap(IncomeRow& row, const Zanparm& par, bool withoutLabourMarketRate)
    {
        // The base is capped first, since the other ceilings are percentages of the capped base: a
        // base of 250 000 over a gross of 200 000 becomes 200 000, and a tax rate of 15 percent
        // then allows 30 000 at most.
        row.allalap = min(row.allalap, row.allbrutto);
        row.allszja = min(row.allszja, roundedPercent(row.allalap, par.par_kifad));
        row.allnyug = min(row.allnyug, roundedPercent(row.allalap, par.par_nyug1));
        if (withoutLabourMarketRate)
            return;
        // The labour-market rate is taken out of par_eujar, as that part is held in allmvjar with
        // its own ceiling.
        row.alleugy = min(row.alleugy, roundedPercent(row.allalap, par.par_eujar - par.par_mpjar));
        row.allmvjar = min(row.allmvjar, roundedPercent(row.allalap, par.par_mpjar));
    }

    static int monthNumber(const IncomeRow& row) { return row.honap.mid(5, 2).toInt(); }

    const Rulebook& m_rules;
    const Database& m_db;
    bool m_lastYear;
    QString m_personId;
    // Not owned, and null for contractors, so each use tests it first.
    const Zantovar* m_employee;
    bool m_pensioner = false;
    Zanparm m_parameters;
    QMap<QString, Beralk> m_occasional;
    const Berlist m_noPayslip = {};
    const Beralk m_noOccasional = {};
    std::vector<Zanlevon> m_deductions;
    QHash<QString, std::vector<Zanber>> m_items;
};

void collectYear(const Rulebook& rules, bool payslips, bool lastYear, const QString& personId, const Zantovar* employee,
                 std::vector<IncomeRow>& rows)
{
    YearReader reader(rules, lastYear, personId, employee);
    payslips ? reader.collectPayslips(rows) : reader.collectCumulative(rows);
}

void addTotals(std::vector<IncomeRow>& rows)
{
    IncomeRow total;
    // Needs at least one row, both for front and for the division below.
    total.azon = rows.front().azon;
    total.honap = totalKey;
    total.par_ok = true;
    for (const IncomeRow& row : rows) {
        for (const auto amount : amounts)
            total.*amount += row.*amount;
    }
    // The divisor is the number of rows, thus of months collected: 300, 300 and 330 give a total
    // of 930 and an average of 310. Empty months must be added later, or they would lower it.
    IncomeRow average = total;
    average.honap = averageKey;
    for (const auto amount : amounts)
        average.*amount = round(total.*amount / static_cast<int>(rows.size()));
    rows.push_back(std::move(total));
    rows.push_back(std::move(average));
}

void addEmptyMonths(std::vector<IncomeRow>& rows, const IncomeMonths& months)
{
    for (Month month = months.first; month <= months.last; ++month) {
        const QString key = monthKey(month);
        if (std::ranges::none_of(rows, [&](const IncomeRow& row) { return row.honap == key; }))
            rows.push_back({.azon = rows.front().azon, .honap = key});
    }
    // The months sort before the total and the average, as their first characters do.
    std::ranges::stable_sort(
        rows, [](const IncomeRow& a, const IncomeRow& b) { return a.honap.toUtf8() < b.honap.toUtf8(); });
}

} // namespace

Number IncomeRow::eugyShown(int ev) const
{
    // In the years of the single contribution the health column also shows allmvjar; netto must
    // not build on this, as it takes off allmvjar itself.
    return eugy() + (ev >= law::singleContributionFrom.year() ? allmvjar : Number());
}

Number IncomeRow::netto(int ev) const
{
    const Number withheld = szja() + nyug() + eugy() + allmvjar + letiltas;
    return brutto() - withheld - (ev >= law::singleContributionFrom.year() ? tbjar() : Number());
}

IncomeMonths incomeMonths(const IncomeChoice& choice, int ev, Date today, const Zantovar* employee,
                          bool startsAtEmployment)
{
    // This comes before the choice of kind, so from, to and certificateMonths have no effect for
    // contractors or without an employee record.
    if (choice.group == IncomeGroup::Contractors || !employee)
        return {{ev, 1}, {ev, 12}};
    if (choice.kind == IncomeKind::YearList)
        return {{ev, choice.from}, {ev, choice.to}};

    // On 15 March 2024, in the year 2024, an employee still there has February as last month, and
    // one who left on 10 March has March. Twelve certificate months then go back from February
    // 2024 to March 2023, which takes last year's rows.
    Month last;
    if (ev < today.year())
        last = {ev, 12};
    else if (!employee->zan44.isEmpty() && employee->zan44 <= today)
        last = Month::of(today);
    else
        last = Month::of(today).previous();
    // A leaver earned nothing here after the month he left in.
    if (!employee->zan44.isEmpty() && Month::of(employee->zan44) < last)
        last = Month::of(employee->zan44);
    Month first = last - (choice.certificateMonths - 1);
    // Employment begun after last puts first behind it; the range is then empty and collectIncome
    // returns no rows.
    if (startsAtEmployment && Month::of(employee->zan43) > first)
        first = Month::of(employee->zan43);
    return {first, last};
}

bool collectsPayslips(const Rulebook& rules)
{
    // The presence of blt195 selects the collection for both years, since collectIncome asks only
    // the current rulebook.
    return rules.db().has(&Berlist::blt195);
}

std::vector<IncomeRow> collectIncome(const Rulebook& rules, const IncomeChoice& choice, Date today,
                                     const QString& personId, const Zantovar* employee,
                                     const std::function<void(int, const QString&)>& lastYearFailed)
{
    if (personId.isEmpty())
        return {};
    const bool payslips = collectsPayslips(rules);
    // Without master no employee data enters the rows of a contractor, even if the caller passed a
    // record.
    const Zantovar* master = choice.group == IncomeGroup::Contractors ? nullptr : employee;
    const IncomeMonths months = incomeMonths(choice, rules.ev(), today, master, payslips);

    std::vector<IncomeRow> rows;
    if (months.first.year() < rules.ev()) {
        try {
            if (const Rulebook* previous = rules.previousYear())
                collectYear(*previous, payslips, true, personId, master, rows);
        } catch (const Error& error) {
            // A failure midway may have left some of last year's months; they go, and the list
            // carries on with the current year alone.
            rows.clear();
            if (lastYearFailed)
                lastYearFailed(rules.ev() - 1, error.message());
        }
    }
    collectYear(rules, payslips, false, personId, master, rows);

    const QString first = monthKey(months.first);
    const QString last = monthKey(months.last);
    // The readers deliver up to twelve months a year, whatever the choice; this cuts them to the
    // range, both ends included.
    std::erase_if(rows, [&](const IncomeRow& row) { return row.honap < first || row.honap > last; });
    if (rows.empty())
        return rows;
    addTotals(rows);
    if (choice.kind == IncomeKind::Certificate && master)
        addEmptyMonths(rows, months);
    return rows;
}

IncomeList::IncomeList(const Rulebook& rules, Date today,
                       std::function<void(int year, const QString& why)> lastYearFailed)
    : m_rules(rules), m_today(today), m_lastYearFailed(std::move(lastYearFailed))
{
}

void IncomeList::choose(const IncomeChoice& choice)
{
    // The group is levelled before the comparison: a new group alone keeps the collected rows, any
    // other change drops them.
    IncomeChoice same = choice;
    same.group = m_choice.group;
    if (same != m_choice)
        clear();
    m_choice = choice;
}

void IncomeList::clear()
{
    // m_lastYearTold stays as it is, so a failure already told is not told again.
    m_rows.clear();
}

const std::vector<IncomeRow>& IncomeList::collect(const QString& personId, const Zantovar* employee)
{
    // A person with no income has an empty vector stored, so contains spares a second reading. The
    // reference returned points into m_rows and must not be used after clear.
    if (personId.isEmpty() || m_rows.contains(personId))
        return rowsOf(personId);
    const auto failed = [this](int year, const QString& why) {
        // The flag is set even without a callback; of many persons only the first failure is told.
        if (!std::exchange(m_lastYearTold, true) && m_lastYearFailed)
            m_lastYearFailed(year, why);
    };
    return m_rows[personId] = collectIncome(m_rules, m_choice, m_today, personId, employee, failed);
}

const std::vector<IncomeRow>& IncomeList::rowsOf(const QString& personId) const
{
    static const std::vector<IncomeRow> none;
    const auto found = m_rows.constFind(personId);
    return found == m_rows.cend() ? none : *found;
}

bool IncomeList::hasAnyRow() const
{
    // Persons collected without income are in the map too, so its size would not tell.
    return std::ranges::any_of(m_rows, [](const std::vector<IncomeRow>& rows) { return !rows.empty(); });
}

DataTable incomeTable()
{
    DataTable table;
    const auto add = [&](const QString& name, FieldType type, int width) {
        table.fields.push_back({name, type, width});
    };
    // The fields come in the order in which IncomeList::table stores its values: 4 of identity and
    // flags, 15 amounts and 7 shown figures, 26 in all. Adding one means changing both.
    add("azon", FieldType::Text, 11);
    add("hónap", FieldType::Text, 8);
    add("par_ok", FieldType::Logical, 1);
    add("havi", FieldType::Logical, 1);
    for (const char* name : {"nyugdíj", "allbruttó", "alkbruttó", "allalap", "alkalap"})
        add(QString::fromUtf8(name), FieldType::Number, 8);
    for (const char* name :
         {"allszja", "alkszja", "alltbjar", "alktbjar", "allnyug", "alknyug", "alleugy", "alkeugy", "allmvjar"})
        add(QString::fromUtf8(name), FieldType::Number, 7);
    add("letiltás", FieldType::Number, 8);
    // What the grid shows, so that a layout need not know the rules of the year.
    for (const char* name : {"bruttó", "adóalap", "szja", "nyugjár", "eugyjár", "tbjár", "nettó"})
        add(QString::fromUtf8(name), FieldType::Number, 10);
    return table;
}

DataTable IncomeList::table(const std::vector<QString>& personIds) const
{
    DataTable table = incomeTable();
    for (const QString& personId : personIds) {
        // A person not collected before gives no rows here; nothing is read from the database.
        for (const IncomeRow& row : rowsOf(personId)) {
            std::vector<Value>& values = table.addRow();
            std::size_t at = 0;
            values[at++] = row.azon;
            values[at++] = row.honap;
            values[at++] = row.par_ok;
            values[at++] = row.isMonth();
            for (const auto amount : amounts)
                values[at++] = row.*amount;
            for (const Number& shown : {row.brutto(), row.adoalap(), row.szja(), row.nyug(),
                                        row.eugyShown(m_rules.ev()), row.tbjar(), row.netto(m_rules.ev())})
                values[at++] = shown;
        }
    }
    return table;
}

namespace {

DataTable personFields()
{
    DataTable table;
    // Eleven fields with the two dates, in the order in which incomePersons lists its values.
    for (const char* name : {"azon", "név", "adóazon", "taj", "szülhely", "szülnév", "anyjaneve", "irsz", "lakcím"})
        table.fields.push_back({QString::fromUtf8(name), FieldType::Text, 60});
    for (const char* name : {"kezdete", "vége"})
        table.fields.push_back({QString::fromUtf8(name), FieldType::Date, 8});
    return table;
}

template <class R>
QHash<QString, R> byKey(std::vector<R>&& rows, QString R::*key)
{
    // Unlike in byMonth, a repeated key keeps the last row, as insert replaces the earlier one.
    QHash<QString, R> found;
    for (R& row : rows)
        found.insert(row.*key, std::move(row));
    return found;
}

} // namespace

bool hasMonthlyTotals(const Database& db, const QString& personId, bool contractor)
{
    if (personId.isEmpty())
        return false;
    return contractor ? db.from<Beralk>().where(&Beralk::all11, personId).only(&Beralk::all11).first().has_value()
                      : db.from<Berall>().where(&Berall::all11, personId).only(&Berall::all11).first().has_value();
}

DataTable incomePersons(const Database& db, const std::vector<QString>& personIds, bool contractors)
{
    DataTable table = personFields();
    if (contractors) {
        const auto found = byKey(db.from<Zanalk>().whereOneOf(&Zanalk::alk11, personIds).all(), &Zanalk::alk11);
        // The given order of ids decides the order of rows, and an id not found still gets its
        // row, with empty fields after the id.
        for (const QString& id : personIds) {
            const Zanalk c = found.value(id);
            table.addRow() = {id,      c.alk12, c.alk38, c.alk37, c.alk13, c.alk20,
                              c.alk14, c.alk17, c.alk18, Date(),  Date()};
        }
        return table;
    }
    const auto found = byKey(db.from<Zantovar>().whereOneOf(&Zantovar::zan11, personIds).all(), &Zantovar::zan11);
    for (const QString& id : personIds) {
        const Zantovar e = found.value(id);
        table.addRow() = {id,      e.zan12, e.zan138, e.zan137, e.zan13, e.zan14,
                          e.zan21, e.zan15, e.zan16,  e.zan43,  e.zan44};
    }
    return table;
}

} // namespace zan::lists
