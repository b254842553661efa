/*
 * Builds the eight tables of the pension lists from the contribution sheets, the return rows, the
 * payslips and the private fund deductions of the chosen persons. A builder first reads the store
 * and hangs the rows on their persons by person key, then makes the tables one after the other.
 * Rows are gathered under kulcs, which several person keys with one TAJ number share. The working
 * times have to come before the two earnings tables, because these look up the merged periods left
 * in the builder.
 */
#include "payroll/contributions/pension_lists.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/adsbev.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"

#include <QHash>

#include <map>

namespace zan::contributions {
namespace {

using returns::Jarlap;

/// From this year the pension base of a return row has four parts.
constexpr int fourPartBaseFrom = 2020;
/// A membership without a start began then, or at the entry when that was later.
constexpr Date fundStartsAtLatest{2009, 1, 1};

/// The return code of a part-time-less row that is kept all the same.
const QString keptWithoutPeriod = QStringLiteral("35");

/// A person of the lists, as his rows are read.
struct Person {
    QString kulcs; ///< The TAJ number, or for a person without one his person key.
    QString taj;
    QString azon;
    QString name;
    // Filled for employees; a contractor's stays empty, and jobPeriods() then leaves the ends as
    // the return rows give them.
    Date exit;
    int allowance = 1; ///< zan64: 2, 12 and 14 are the START-card kinds.
    QString ownCode;   ///< alkmin: a contractor's employment-quality code.
    QString feor;
    // The pointers from here on reach into the sheet cursor's lines and the builder's own row
    // vectors, so neither may change while the lists are built.
    std::vector<const Jarlap*> monthLines;
    std::vector<const Jarlap*> allLines;
    std::vector<const Adjbev*> returns;
    std::vector<const Adsbev*> startReturns;
    std::vector<const Berlist*> payslips;

    bool startCard() const { return allowance == 2 || allowance == 12 || allowance == 14; }
    // Months are compared as text, so both sides need the same form. The rows keep the order in
    // which they were read, and earnings() books the month's own amounts with the first of them.
    std::vector<const Adjbev*> returnsOf(const QString& month) const
    {
        std::vector<const Adjbev*> found;
        for (const Adjbev* row : returns) {
            if (row->adt10 == month)
                found.push_back(row);
        }
        return found;
    }
};

DataTable tableOf(std::vector<Field> fields)
{
    DataTable table;
    table.fields = std::move(fields);
    return table;
}

Field text(const char* name, int width = 0)
{
    return {name, FieldType::Text, width};
}
Field number(const char* name, int width = 12, int decimals = 0)
{
    return {name, FieldType::Number, width, decimals};
}
Field date(const char* name)
{
    return {name, FieldType::Date};
}
Field logical(const char* name)
{
    return {name, FieldType::Logical};
}

// The letter tells which pair of columns gave the hours, adj163a going before adj164a. The hours
// are rounded and padded with a blank to two places: 8 in adj163a gives "R 8", 20 in adj164a gives
// "T20". A row with neither counts as "R01".
QString hoursCode(const Adjbev& row)
{
    const auto code = [](QChar letter, const Number& hours) {
        return letter + QString::number(round(hours).toInt()).rightJustified(2);
    };
    if (row.adj163a > 0)
        return code(u'R', row.adj163a);
    if (row.adj164a > 0)
        return code(u'T', row.adj164a);
    return QStringLiteral("R01");
}

// The month in two places: 3 gives " 3" with a blank as fill and "03" with a zero.
QString monthTwo(int month, QChar fill)
{
    return QString::number(month).rightJustified(2, fill);
}

/// The absence's code in the pension records: characters 3 and 4 of its reason's kod42.
QString recordsCode(const Rulebook& rules, int reason)
{
    // mid() counts from 0, so a kod42 of "0122" gives "22". A text of two characters or fewer
    // gives an empty code, and absences() leaves such a reason out.
    return rules.dictionaries().szoertek(reason, "ZAN67", "kod42").text().mid(2, 2).trimmed();
}

// An empty or unreadable day gives 0, which absences() takes as no day at all.
int dayNumber(const QString& day)
{
    bool ok = false;
    const int number = day.trimmed().toInt(&ok);
    return ok ? number : 0;
}

/// A working-time period as the return rows give it, before the periods that follow on each other are merged.
struct TimeRow {
    const Person* person;
    const Jarlap* line;
    // Its address is the key under which m_periodOf remembers the merged period.
    const Adjbev* source;
    QString zan11, adt12, ora, hotol;
    Date dattol, datig;
};

// A merged stretch of working time of one person key, quality code and hours code. hotol is the
// start month of its first row and does not move when later rows lengthen the period.
struct Period {
    QString kulcs, zan11, adt12, ora, hotol;
    Date dattol, datig;

    // Compares whole months: a period from 15 March to 10 April covers both March and April.
    bool covers(Month month) const { return Month::of(dattol) <= month && month <= Month::of(datig); }
};

// Serves a single build(): persons, rows and periods gather in the members and are not cleared
// between calls.
class Builder {
public:
    Builder(const Rulebook& rules, PersonKind kind, const SheetCursor& sheets, Variant variant, const FundKinds& funds,
            ListsFor purpose)
        : m_rules(rules),
          m_db(rules.db()),
          m_kind(kind),
          m_sheets(sheets),
          m_variant(variant),
          m_funds(funds),
          m_ev(rules.ev()),
          m_bike(purpose == ListsFor::Bike)
    {
    }

    PensionLists build(const std::vector<QString>& ids)
    {
        readPersons(ids);
        PensionLists lists;
        lists.mvtorzs = persons();
        lists.mvnyplap = fundMemberships();
        lists.mvjarlap = employmentCodes();
        lists.mvidolap = workingTimes();
        // One walk serves both earnings lists: the flag picks the persons without or with a START
        // card, so a person stands in one of the two.
        lists.mvjovlap = earnings(false);
        lists.mvstalap = earnings(true);
        lists.mvkorlap = jobPeriods();
        lists.mvtavlap = absences();
        return lists;
    }

private:
    // Takes the persons in the order of ids, then fills them from the tables. The lookup by person
    // key is made once m_persons has its final size, so that the pointers in it stay valid.
    void readPersons(const std::vector<QString>& ids)
    {
        QHash<QString, Person*> byId;
        m_persons.reserve(ids.size());
        for (const QString& id : ids) {
            // A person without a summary of the year comes into none of the lists.
            if (!m_sheets.summaryOf(id))
                continue;
            Person& person = m_persons.emplace_back();
            person.azon = id;
            for (const Jarlap& line : m_sheets.linesOf(id)) {
                if (line.hs == u"1")
                    person.monthLines.push_back(&line);
                // The month's further lines are kept too, because absences() reads them; the
                // year's summary belongs to no month and stays out.
                if (line.hs != returns::yearSummaryLine)
                    person.allLines.push_back(&line);
            }
        }
        for (Person& person : m_persons)
            byId.insert(person.azon, &person);
        if (m_kind == PersonKind::Employee) {
            m_employees = m_db.from<Zantovar>().all();
            for (const Zantovar& e : m_employees) {
                if (Person* person = byId.value(e.zan11)) {
                    person->taj = e.zan137.trimmed();
                    person->name = e.zan12;
                    person->exit = e.zan44;
                    // Where the store has no such column the person counts as kind 1, which is not
                    // a START card.
                    person->allowance = m_db.has(&Zantovar::zan64) ? e.zan64 : 1;
                    person->feor = e.zan51.left(4).trimmed();
                    m_employeeOf.insert(e.zan11, &e);
                }
            }
        } else {
            m_contractors = m_db.from<Zanalk>().all();
            for (const Zanalk& c : m_contractors) {
                if (Person* person = byId.value(c.alk11)) {
                    person->taj = c.alk37.trimmed();
                    person->name = c.alk12;
                    person->ownCode = c.alk28.trimmed();
                    // Being filled, this also keeps jobPeriods() from falling back on the return
                    // row's occupation code.
                    person->feor = "0000";
                    m_contractorOf.insert(c.alk11, &c);
                }
            }
        }
        // Has to wait until the TAJ numbers are read. The # keeps a person key from passing for a
        // TAJ number: person key 123 without one becomes "#123", and tajOf() recognises the mark.
        for (Person& person : m_persons)
            person.kulcs = person.taj.isEmpty() ? u'#' + person.azon : person.taj;
        // Without this table no person has return rows, so no working-time period arises and the
        // earnings tables come out empty as well.
        if (m_db.has<Adjbev>()) {
            m_returns = m_db.from<Adjbev>().all();
            for (const Adjbev& row : m_returns) {
                if (Person* person = byId.value(row.zan11))
                    person->returns.push_back(&row);
            }
        }
        // These rows serve the START-card list alone, for its jaralap; without the table that
        // column stays zero there.
        if (m_db.has<Adsbev>()) {
            m_startReturns = m_db.from<Adsbev>().all();
            for (const Adsbev& row : m_startReturns) {
                if (Person* person = byId.value(row.zan11))
                    person->startReturns.push_back(&row);
            }
        }
        // Five columns are read, not the whole payslip. A list that needs another payslip field
        // has to name it here first.
        m_payslips = m_db.from<Berlist>()
                         .only(&Berlist::blt11, &Berlist::blt00, &Berlist::blt187, &Berlist::blt39, &Berlist::blt40)
                         .all();
        for (const Berlist& row : m_payslips) {
            if (Person* person = byId.value(row.blt11))
                person->payslips.push_back(&row);
        }
    }

    /// mvtorzs, one row a key: the first person who has it.
    DataTable persons()
    {
        DataTable table =
            tableOf({text("kulcs", 12), text("taj", 9), text("zan11", 11), text("zan12", 40), text("zan13", 40),
                     text("zan14", 40), text("zan21", 40), number("zan22", 2), date("zan44"), number("zan46", 2),
                     number("zan49", 2), text("zan51", 4), number("zan53", 4, 1), number("zan64", 2), logical("zan125"),
                     date("zan129"), logical("lEgyjov"), text("alkmin", 3)});
        const QString employer = m_rules.employer().fnev.toUpper();
        QSet<QString> keys;
        for (const Person& person : m_persons) {
            // Persons with the same TAJ number share a key. The later ones get no row here, but
            // their amounts and periods still go into the other lists under that key.
            if (keys.contains(person.kulcs))
                continue;
            keys.insert(person.kulcs);
            const QString name = person.name.trimmed().toUpper();
            // The empty name is ruled out first, since any employer's name contains the empty
            // text.
            const bool owner = !name.isEmpty() && employer.contains(name);
            // Only the later of the variants shows the exit date.
            const Date exit = m_bike && m_variant == Variant::Berjar2 ? person.exit : Date();
            // readPersons() fills just one of the two maps, by the kind of the persons, so the
            // kind decides which branch runs.
            if (const Zantovar* e = m_employeeOf.value(person.azon)) {
                table.rows.push_back({person.kulcs, person.taj, e->zan11, e->zan12, e->zan13, e->zan14, e->zan21,
                                      Number(e->zan22), exit, Number(e->zan46), Number(e->zan49), person.feor, e->zan53,
                                      Number(person.allowance), e->zan125, e->zan129, owner, "  "});
            } else if (const Zanalk* c = m_contractorOf.value(person.azon)) {
                // The values have to follow the order of the table's fields, as in the employee's
                // row; columns that the contractor's record does not give take fixed values.
                table.rows.push_back({person.kulcs, person.taj, c->alk11, c->alk12, c->alk13, c->alk20, c->alk14,
                                      Number(2), Date(), Number(c->alk46.toInt()), Number(1), "0000", Number(8),
                                      Number(1), c->alk22, c->alk24, owner, person.ownCode});
            }
        }
        // The sheet walks the persons in order of their TAJ number.
        std::stable_sort(table.rows.begin(), table.rows.end(),
                         [](const auto& a, const auto& b) { return a[0].text() < b[0].text(); });
        return table;
    }

    /// mvnyplap: the employees' private fund deductions, one row a key and fund, in order of their start.
    DataTable fundMemberships()
    {
        DataTable table = tableOf(
            {text("kulcs", 12), text("taj", 9), text("lev19", 4), text("zan11", 11), date("lev07"), date("lev17")});
        if (m_kind != PersonKind::Employee || m_funds.privateFund == 0)
            return table;
        // The map finds a group, and order remembers when it was first met. After the sort below,
        // groups with the same key and start therefore still stand in the order of reading.
        std::map<std::pair<QString, QString>, std::vector<Value>> groups;
        std::vector<std::pair<QString, QString>> order;
        QHash<QString, const Person*> byId;
        for (const Person& person : m_persons)
            byId.insert(person.azon, &person);
        for (const Zanlevon& row : m_db.from<Zanlevon>().where(&Zanlevon::lev11, m_funds.privateFund).all()) {
            const Person* person = byId.value(row.zan11);
            // Both are needed: the person must be on the lists, and his employee record gives the
            // entry date for a missing start.
            const Zantovar* employee = m_employeeOf.value(row.zan11);
            if (!person || !employee)
                continue;
            Date start = row.lev07;
            // An entry on 2015-03-01 gives that day as the start, an entry on 2003-05-01 gives
            // 2009-01-01.
            if (start.isEmpty())
                start = employee->zan43 > fundStartsAtLatest ? employee->zan43 : fundStartsAtLatest;
            const std::pair key{person->kulcs, row.lev19};
            // Has to be asked before the assignment below, which creates the group.
            if (!groups.contains(key))
                order.push_back(key);
            // The group's last row gives the columns.
            groups[key] = {person->kulcs, person->taj, row.lev19, row.zan11, start, row.lev17};
        }
        for (const auto& key : order)
            table.rows.push_back(groups[key]);
        std::stable_sort(table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) {
            return std::pair(a[0].text(), a[4].date()) < std::pair(b[0].text(), b[4].date());
        });
        return table;
    }

    /// mvjarlap: each key's codes with the first month of each.
    DataTable employmentCodes()
    {
        DataTable table = tableOf({text("kulcs", 12), text("taj", 9), text("hotol", 2), text("adt12", 3)});
        std::map<std::pair<QString, QString>, QString> first;
        for (const Person& person : m_persons) {
            for (const Jarlap* line : person.monthLines) {
                for (const Adjbev* row : person.returnsOf(line->ho)) {
                    // A contractor's own code takes the place of the row's, so his months gather
                    // under one code. A month without a return row adds nothing even then.
                    const QString code = person.ownCode.isEmpty() ? row->adt12.trimmed() : person.ownCode;
                    const std::pair key{person.kulcs, code};
                    // Persons who share a key are read one after the other, so a later one can
                    // bring an earlier month: "05" and then "02" leave "02".
                    if (!first.contains(key) || line->ho < first[key])
                        first[key] = line->ho;
                }
            }
        }
        for (const auto& [key, month] : first)
            table.rows.push_back({key.first, tajOf(key.first), month, key.second});
        // Codes that begin in the same month keep the map's order, which is by code.
        std::stable_sort(table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) {
            return std::pair(a[0].text(), a[2].text()) < std::pair(b[0].text(), b[2].text());
        });
        return table;
    }

    // The reverse of the key's making: a key marked with # has no TAJ number and gives an empty
    // text.
    QString tajOf(const QString& kulcs) const { return kulcs.startsWith(u'#') ? QString() : kulcs; }

    /// mv_mido merged into mvidolap. Each return row remembers the period that it went into.
    DataTable workingTimes()
    {
        std::vector<TimeRow> rows;
        for (const Person& person : m_persons) {
            for (const Jarlap* line : person.monthLines) {
                const Month month = m_rules.month(line->ho.toInt());
                for (const Adjbev* row : person.returnsOf(line->ho)) {
                    // A row is dropped when both starts are empty, the line has nothing in havijov
                    // and the code is not the kept one. It then has no entry in m_periodOf, and
                    // periodOf() looks for a period by the month.
                    if (row->adj163b.isEmpty() && row->adj164b.isEmpty() && line->havijov <= 0
                        && row->adt12.trimmed() != keptWithoutPeriod)
                        continue;
                    TimeRow time{&person, line, row, row->zan11, row->adt12.trimmed(), hoursCode(*row)};
                    // Follows the same precedence as hoursCode(), so that the hours and the dates
                    // come from the same group of columns.
                    if (row->adj163a > 0) {
                        time.dattol = row->adj163b;
                        time.datig = row->adj163c;
                    } else if (row->adj164a > 0) {
                        time.dattol = row->adj164b;
                        time.datig = row->adj164c;
                    } else {
                        // Without hours the period begins with the month and ends on the line's
                        // hoveg, read together with the year: 2021 and "0315" make 20210315. When
                        // no date comes of it, the month's last day stands in.
                        time.dattol = month.firstDay();
                        time.datig = Date::fromDigits(QString::number(m_ev) + line->hoveg);
                        if (time.datig.isEmpty())
                            time.datig = month.lastDay();
                    }
                    // A period without a start date is booked to the month of its line.
                    const int startMonth = time.dattol.isEmpty() ? month.number() : time.dattol.month();
                    time.hotol = monthTwo(startMonth, u' ');
                    rows.push_back(time);
                }
            }
        }
        // The merge below compares a row with the last period alone, so rows that may join have to
        // stand next to each other. The stable sort leaves them in the order of the sheet's
        // months.
        std::stable_sort(rows.begin(), rows.end(), [](const TimeRow& a, const TimeRow& b) {
            return std::tie(a.person->kulcs, a.zan11, a.adt12, a.ora)
                   < std::tie(b.person->kulcs, b.zan11, b.adt12, b.ora);
        });
        for (const TimeRow& row : rows) {
            Period* running = m_periods.empty() ? nullptr : &m_periods.back();
            // A row joins when all four keys agree and it starts on the day after the running end:
            // 1 to 31 January and 1 to 28 February become 1 January to 28 February. A gap of a
            // single day, or an overlap, opens a new period.
            const bool continues = running && running->kulcs == row.person->kulcs && running->zan11 == row.zan11
                                   && running->adt12 == row.adt12 && running->ora == row.ora
                                   && row.dattol == running->datig + 1;
            if (continues)
                running->datig = row.datig;
            else
                m_periods.push_back(
                    {row.person->kulcs, row.zan11, row.adt12, row.ora, row.hotol, row.dattol, row.datig});
            // An index and not a pointer, because m_periods is still growing and may move its
            // elements.
            m_periodOf.insert(row.source, int(m_periods.size()) - 1);
        }
        DataTable table = tableOf({text("kulcs", 12), text("taj", 9), text("zan11", 11), text("adt12", 3),
                                   text("felev", 1), text("ora", 3), text("hotol", 2), date("dattol"), date("datig")});
        for (const Period& p : m_periods)
            table.rows.push_back({p.kulcs, tajOf(p.kulcs), p.zan11, p.adt12, "1", p.ora, p.hotol, p.dattol, p.datig});
        return table;
    }

    /// The period that a month's row counts in: the one that it was merged into, else the first that covers the month.
    const Period* periodOf(const Person& person, const Adjbev* row, Month month, bool anyPersonKey) const
    {
        // The row's own period goes first, even when another one covers the same month.
        if (row) {
            const auto merged = m_periodOf.constFind(row);
            if (merged != m_periodOf.cend())
                return &m_periods[*merged];
        }
        // Of several periods the first in the order of m_periods wins, which within one person key
        // is the lowest quality code, then the lowest hours code. With anyPersonKey a period of
        // another person key under the same kulcs will do. Null means that none covers the month,
        // and earnings() then leaves the row out.
        for (const Period& period : m_periods) {
            if (period.kulcs == person.kulcs && (anyPersonKey || period.zan11 == person.azon) && period.covers(month))
                return &period;
        }
        return nullptr;
    }

    // One row of an earnings table in the making: the amounts add up over the months while the
    // dates widen.
    struct EarningsGroup {
        std::vector<Value> key; // kulcs, adt12, felev, zan11, oraho
        QString zan11;
        Date dattol, datig;
        // Lies above any month, so that the first min() replaces it.
        int hotol = 13;
        QString hoig;
        QString tavoka = "1";
        QString adt64k;
        Number halmjov, halmjut, jaralap, hfizny, halmeug, nybmjar, st1alap, st2alap, st1jar, st2jar;
    };

    /// mvjovlap, or mvstalap of the START-card persons: each return row once, in its period, and the month's sheet,
    /// payslip and START-card amounts once, with the month's first return row.
    DataTable earnings(bool startCard)
    {
        std::vector<Field> fields{text("kulcs", 12), text("taj", 9),    text("adt12", 3),  text("felev", 1),
                                  text("zan11", 11), text("oraho", 5),  date("dattol"),    date("datig"),
                                  text("hotol", 2),  text("hoig", 4),   text("tavoka", 1), number("halmjov"),
                                  number("halmjut"), number("jaralap"), number("hfizny"),  number("halmeug"),
                                  number("nybmjar")};
        if (startCard) {
            for (Field field : {text("adt64k", 2), number("st1alap"), number("st2alap"), number("st1jar", 14, 4),
                                number("st2jar", 14, 4)})
                fields.push_back(field);
        }
        DataTable table = tableOf(fields);
        std::map<QString, EarningsGroup> groups;
        std::vector<QString> order;
        // Read once and used for the payslips of all months. It may be null, which is tested
        // before the percentages are taken.
        const Zanparm* par = m_rules.parm_tolt(12);
        for (const Person& person : m_persons) {
            if (person.startCard() != startCard)
                continue;
            for (const Jarlap* line : person.monthLines) {
                const Month month = m_rules.month(line->ho.toInt());
                const std::vector<const Adjbev*> rows = person.returnsOf(line->ho);
                // A month without return rows is still walked once, with a null row, so that its
                // sheet amounts are not lost. Its quality code is then empty and the person's own
                // key stands in zan11.
                const std::vector<const Adjbev*> joined = rows.empty() ? std::vector<const Adjbev*>{nullptr} : rows;
                for (std::size_t i = 0; i < joined.size(); ++i) {
                    const Adjbev* row = joined[i];
                    const Period* period = periodOf(person, row, month, startCard);
                    if (!period)
                        continue;
                    const QString adt12 = row ? row->adt12.trimmed() : QString();
                    const QString zan11 = row ? row->zan11 : person.azon;
                    // The period's hours code and start month keep its amounts apart from those of
                    // other periods: "R 8" and " 1" make "R 8 1".
                    const QString oraho = period->ora + period->hotol;
                    const QString id = person.kulcs + '|' + adt12 + '|' + zan11 + '|' + oraho;
                    EarningsGroup& g = groups[id];
                    // The lookup above creates a missing group, and its empty key tells that it is
                    // new.
                    if (g.key.empty()) {
                        order.push_back(id);
                        g.key = {person.kulcs, adt12, "1", zan11, oraho};
                        g.zan11 = zan11;
                    }
                    // The row's own dates go before the period's, each end by itself: a row with
                    // just adj43 takes its end from the period.
                    const Date from = row && !row->adj43.isEmpty() ? row->adj43 : period->dattol;
                    const Date to = row && !row->adj44.isEmpty() ? row->adj44 : period->datig;
                    // The first row sets the start outright, because min() with the unset date
                    // could keep the empty value.
                    g.dattol = g.dattol.isEmpty() ? from : std::min(g.dattol, from);
                    g.datig = std::max(g.datig, to);
                    g.hotol = std::min(g.hotol, row && !row->adj43.isEmpty() ? row->adj43.month() : 0);
                    if (row && !row->adj44.isEmpty()) {
                        // Month and day without the year: 2021-03-31 leaves "0331". As the texts
                        // have the same length, the greater one is also the later day.
                        const QString end = row->adj44.toDigits().mid(4);
                        g.hoig = g.hoig.trimmed().isEmpty() ? end : std::max(g.hoig, end);
                    } else if (g.hoig.isEmpty()) {
                        g.hoig = "    ";
                    }
                    const QString code = recordsCode(m_rules, line->tavoka);
                    // Set anew with each row, so the last month of the group decides.
                    g.tavoka = code == u"22" || code == u"23" ? "2" : "1";
                    if (row) {
                        g.halmjov += row->adb071;
                        // The START-card list and the lists for other purposes show adb071 alone,
                        // whatever the year.
                        if (!startCard && m_bike && m_ev >= fourPartBaseFrom)
                            g.halmjov += row->adb071n + row->adb071j + row->adb071k;
                        g.halmjut += row->adb072;
                        // The START-card list takes these two columns from other rows further
                        // down; adding them here too would mix two sources.
                        if (!startCard) {
                            g.jaralap += row->adj16;
                            g.nybmjar += row->adj25;
                        }
                    }
                    // With two return rows in a month and a fizny of 1000, going on here would
                    // book 2000.
                    if (i > 0)
                        continue;                            // the month's own amounts go with its first return row
                    g.hfizny += line->fizny + line->fiztbny; // the pension's share of a single contribution held apart
                    g.halmeug += line->havieug;
                    if (startCard) {
                        // Persons of other kinds were passed over at the top, so what is neither 2
                        // nor 12 is 14 here.
                        g.adt64k = person.allowance == 2 ? "01" : person.allowance == 12 ? "05" : "06";
                        for (const Adsbev* start : person.startReturns) {
                            if (start->adt10 == line->ho)
                                g.jaralap += start->adj202;
                        }
                        for (const Berlist* payslip : person.payslips) {
                            if (payslip->blt00 != line->ho)
                                continue;
                            g.nybmjar += payslip->blt187;
                            g.st1alap += payslip->blt39;
                            g.st2alap += payslip->blt40;
                            // The rates are percentages: a base of 100000 at a rate of 10 adds
                            // 10000. A payslip with zero in blt187 adds its bases above but no
                            // contribution.
                            if (!payslip->blt187.isZero() && par) {
                                g.st1jar += payslip->blt39 * par->par_start1 / 100;
                                g.st2jar += payslip->blt40 * par->par_start2 / 100;
                            }
                        }
                    }
                }
            }
        }
        // The rows leave in the order in which their groups were first met; walking the map would
        // give the order of the joined id texts.
        for (const QString& id : order) {
            const EarningsGroup& g = groups[id];
            std::vector<Value> row{g.key[0],
                                   tajOf(g.key[0].text()),
                                   g.key[1],
                                   g.key[2],
                                   g.key[3],
                                   g.key[4],
                                   g.dattol,
                                   g.datig,
                                   monthTwo(g.hotol == 13 ? 0 : g.hotol, u'0'),
                                   g.hoig,
                                   g.tavoka,
                                   g.halmjov,
                                   g.halmjut,
                                   g.jaralap,
                                   g.hfizny,
                                   g.halmeug,
                                   g.nybmjar};
            if (startCard) {
                // The order has to match the five fields that were added to the table for this
                // list.
                for (Value value :
                     {Value(g.adt64k), Value(g.st1alap), Value(g.st2alap), Value(g.st1jar), Value(g.st2jar)})
                    row.push_back(value);
            }
            table.rows.push_back(std::move(row));
        }
        return table;
    }

    /// mvkorlap: the FEOR periods of the return rows, by key, code and occupation.
    DataTable jobPeriods()
    {
        DataTable table =
            tableOf({text("kulcs", 12), text("taj", 9), text("adt12", 3), text("felev", 1), text("zan51", 4),
                     text("hotol", 2), date("dattol"), date("datig"), text("munkakor", 40)});
        struct Group {
            QString kulcs, adt12, zan51, munkakor;
            int hotol = 13;
            Date dattol, datig;
        };
        std::map<QString, Group> groups;
        std::vector<QString> order;
        const std::vector<Zankodszo>& jobs = m_rules.dictionaries().items("ZAN49");
        for (const Person& person : m_persons) {
            for (const Jarlap* line : person.monthLines) {
                for (const Adjbev* row : person.returnsOf(line->ho)) {
                    // Without a start date the row describes no occupation period.
                    if (row->adj162b.isEmpty())
                        continue;
                    // The person's own code goes before the row's, so an employee whose record has
                    // one keeps it through the year, even where the return rows differ.
                    const QString zan51 = person.feor.isEmpty() ? row->adj162a.left(4) : person.feor;
                    const QString id = person.kulcs + '|' + row->adt12.trimmed() + '|' + zan51;
                    Group& g = groups[id];
                    // A key is never empty, since it holds a TAJ number or begins with #, so an
                    // empty kulcs marks a group just created.
                    if (g.kulcs.isEmpty()) {
                        order.push_back(id);
                        g = {person.kulcs, row->adt12.trimmed(), zan51};
                    }
                    g.hotol = std::min(g.hotol, row->adj162b.month());
                    g.dattol = g.dattol.isEmpty() ? row->adj162b : std::min(g.dattol, row->adj162b);
                    Date end = row->adj162c;
                    // The exit date can lengthen the group but not shorten it: an end of 31 March
                    // and an exit on 15 May give 15 May, while an exit on 10 March changes
                    // nothing.
                    if (m_bike && m_variant == Variant::Berjar2 && !person.exit.isEmpty())
                        end = std::max(end, person.exit);
                    g.datig = std::max(g.datig, end);
                    // The name is looked up by the row's full code, not by zan51. The question
                    // mark stays when the code is empty, is not in the dictionary or has no name
                    // there. The group's last row gives the name.
                    QString name = "?";
                    for (const Zankodszo& job : jobs) {
                        if (!row->adj162a.trimmed().isEmpty() && job.kod42.trimmed() == row->adj162a.trimmed()) {
                            if (!job.kod3.trimmed().isEmpty())
                                name = job.kod3.trimmed();
                            break;
                        }
                    }
                    g.munkakor = name.leftJustified(40);
                }
            }
        }
        for (const QString& id : order) {
            const Group& g = groups[id];
            table.rows.push_back({g.kulcs, tajOf(g.kulcs), g.adt12, "1", g.zan51, monthTwo(g.hotol, u' '), g.dattol,
                                  g.datig, g.munkakor});
        }
        // By key, start month and first day. The month is padded with a blank, which sorts before
        // the digits, so " 9" comes before "10".
        std::stable_sort(table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) {
            return std::tuple(a[0].text(), a[2].text(), a[5].text())
                   < std::tuple(b[0].text(), b[2].text(), b[5].text());
        });
        return table;
    }

    /// mv_tavol merged into mvtavlap: each absence of the sheet once for each employment-quality code of its month.
    DataTable absences()
    {
        struct Absence {
            QString kulcs, adt12, zan64;
            Date zan65, zan66;
            int zan67 = 0;
        };
        std::vector<Absence> rows;
        for (const Person& person : m_persons) {
            for (const Jarlap* line : person.allLines) {
                const int from = dayNumber(line->tol);
                const int to = dayNumber(line->ig);
                // Lines without a first or last day hold no absence, and a reason without a code
                // in the pension records is not reported.
                if (from <= 0 || to <= 0 || recordsCode(m_rules, line->tavoka).isEmpty())
                    continue;
                const Month month = m_rules.month(line->ho.toInt());
                // Each code is taken once, so that two return rows with the same code do not
                // double the absence. A month without return rows gives no code and so no absence.
                QStringList codes;
                for (const Adjbev* row : person.returnsOf(line->ho)) {
                    if (!codes.contains(row->adt12.trimmed()))
                        codes.push_back(row->adt12.trimmed());
                }
                for (const QString& code : codes) {
                    // zan64 joins year, month and line kind: 2021, "03" and "1" make "2021031".
                    rows.push_back({person.kulcs, code, QString::number(m_ev) + line->ho + line->hs, month.day(from),
                                    month.day(to), line->tavoka});
                }
            }
        }
        // Brings the rows of one key and code together for the merge, which looks at the last
        // absence alone; within them the order of the sheet's lines stays.
        std::stable_sort(rows.begin(), rows.end(), [](const Absence& a, const Absence& b) {
            return std::tie(a.kulcs, a.adt12) < std::tie(b.kulcs, b.adt12);
        });
        std::vector<Absence> merged;
        for (const Absence& row : rows) {
            Absence* running = merged.empty() ? nullptr : &merged.back();
            // An absence running over the end of a month is joined again: 28 to 31 March and 1 to
            // 5 April with the same reason become 28 March to 5 April. The joined row keeps the
            // zan64 of its first part.
            if (running && running->kulcs == row.kulcs && running->adt12 == row.adt12 && running->zan67 == row.zan67
                && row.zan65 == running->zan66 + 1)
                running->zan66 = row.zan66;
            else
                merged.push_back(row);
        }
        DataTable table = tableOf({text("kulcs", 12), text("taj", 9), text("adt12", 3), text("zan64", 7), date("zan65"),
                                   date("zan66"), number("zan67", 2)});
        for (const Absence& a : merged)
            table.rows.push_back({a.kulcs, tajOf(a.kulcs), a.adt12, a.zan64, a.zan65, a.zan66, Number(a.zan67)});
        return table;
    }

    const Rulebook& m_rules;
    const Database& m_db;
    PersonKind m_kind;
    const SheetCursor& m_sheets;
    Variant m_variant;
    FundKinds m_funds;
    int m_ev;
    bool m_bike;

    std::vector<Person> m_persons;
    // These vectors own the rows that the persons and the two maps point to. readPersons() fills
    // them once; adding to them later could move the rows and leave the pointers dangling.
    std::vector<Zantovar> m_employees;
    std::vector<Zanalk> m_contractors;
    std::vector<Adjbev> m_returns;
    std::vector<Adsbev> m_startReturns;
    std::vector<Berlist> m_payslips;
    QHash<QString, const Zantovar*> m_employeeOf;
    QHash<QString, const Zanalk*> m_contractorOf;
    // Filled by workingTimes(), in order of key, person key, quality code and hours code;
    // periodOf() relies on that order when it takes the first match.
    std::vector<Period> m_periods;
    QHash<const Adjbev*, int> m_periodOf;
};

} // namespace

PensionLists pensionLists(const Rulebook& rules, PersonKind kind, const std::vector<QString>& personIds,
                          const SheetCursor& sheets, Variant variant, const FundKinds& funds, ListsFor purpose)
{
    // The builder holds references to the rules and the sheets and lives for this expression
    // alone, so the arguments need not outlast the call.
    return Builder(rules, kind, sheets, variant, funds, purpose).build(personIds);
}

} // namespace zan::contributions
