/*
 * Sets up a database with one employee, records his pay data, runs and posts his payroll and reads
 * the results back. The constructor leaves his key in `id`, and the later writes, runs and lookups
 * for a person go by it, so a test that assigns another key moves them to that person. Recorded
 * data goes straight into the database, where the next run or posting finds it.
 */
#include "payroll.h"

#include "core/format.h"
#include "core/progress.h"
#include "payroll/install/starting_data.h"
#include "payroll/posting/catalogue.h"
#include "payroll/posting/collection.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/unpaid_days.h"
#include "rows/adotabla.h"
#include "rows/berjogcm.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"
#include "rows/zantavol.h"
#include "store/edit_buffer.h"
#include "support/payslip_identities.h"

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Slot.
void zan::PrintTo(const Slot& slot, std::ostream* stream)
{
    *stream << slot.code << ": " << slot.amount;
}

namespace zan::run {
namespace {

template <class R>
void store(Database& db, R row, const std::function<void(R&)>& change)
{
    // An omitted `change` arrives as an empty std::function, and calling one throws.
    if (change)
        change(row);
    db.save(row);
}

void addLawOf2008(Database& db, int year)
{
    Zanparm par;
    par.par_modat = Date(year, 1, 1);
    const std::pair<Number Zanparm::*, Number> values[] = {
        {&Zanparm::par_minber, 69'000}, {&Zanparm::par_maxber, 19'500}, {&Zanparm::par_euhoz, 1'950},
        {&Zanparm::par_tb1, 29},        {&Zanparm::par_tb0, 24},        {&Zanparm::par_ebt, 4.5_n},
        {&Zanparm::par_eujar, 6},       {&Zanparm::par_etjar, 4},       {&Zanparm::par_nyug1, 9.5_n},
        {&Zanparm::par_nyug2, 8},       {&Zanparm::par_nyug3, 2},       {&Zanparm::par_mvjar, 1.5_n},
        {&Zanparm::par_majar, 3},       {&Zanparm::par_vajar, 4},       {&Zanparm::par_start1, 15},
        {&Zanparm::par_start2, 25},     {&Zanparm::par_maxjov, 11'340}, {&Zanparm::par_adojov, 18},
        {&Zanparm::par_jovisz, 9},      {&Zanparm::par_tbdat, 12},      {&Zanparm::par_nyad1, 25},
        {&Zanparm::par_nyad3, 30},      {&Zanparm::par_kifad, 36},
    };
    for (const auto& [column, value] : values)
        par.*column = value;
    db.insert(par);

    // The last figure is the tax on everything below the band: 18 % of 1,700,000 is 306,000. An
    // income of 2,000,000 thus owes 306,000 + 36 % of 300,000 = 414,000.
    for (const auto& [from, to, rate, below] : {std::array{1, 1'700'000, 18, 0}, {1'700'001, 9'999'999, 36, 306'000}}) {
        Adotabla band;
        band.tbl11 = from;
        band.tbl12 = to;
        band.tbl13 = rate;
        band.tbl14 = below;
        db.insert(band);
    }
}

// The item codes and titles are copied from a model company of the first installable year, while
// the calendar and the parameters are made for `year` itself.
void setUpOldYear(Database& db, int year)
{
    test::TestCompany model(install::firstInstallableYear);
    Transaction transaction(db);
    addLawOf2008(db, year);
    for (Bernap& month : statutoryCalendar(year))
        db.insert(month);
    for (const Zankodszo& item : model.db().from<Zankodszo>().all())
        db.insert(unstoredCopy(item));
    for (Berjogcm title : model.db().from<Berjogcm>().all()) {
        title.jog20 = title.jog10 == title::basePay;
        title.jog23 = title.jog61;
        title.jog33 = title.jog62;
        db.insert(unstoredCopy(title));
    }
    transaction.commit();
}

} // namespace

Payroll::Payroll(int year, const Number& monthlyPay)
    : ev(year),
      test(year, year < install::firstInstallableYear ? test::Content::Empty : test::Content::Installed),
      clock(Date(year, 12, 31))
{
    // The comparison is the one that chose Content::Empty above; the two must agree, or a year
    // gets its law twice or not at all.
    if (year < install::firstInstallableYear)
        setUpOldYear(db(), year);
    id = test.addEmployee("Teszt Elek", monthlyPay).zan11;
}

void Payroll::employee(const std::function<void(Zantovar&)>& change)
{
    store(db(), findEmployee(db(), id).value(), change);
}

void Payroll::item(int month, int title, const Number& amount, const std::function<void(Zanber&)>& change)
{
    auto row = db().newRow<Zanber>();
    row.ber10 = row.ber12 = monthText(month);
    row.ber11 = id;
    row.ber14 = amount;
    row.ber18 = true;
    row.ber27 = title;
    // `change` runs after the defaults, so it can take back any of them, as the tests do that
    // clear `ber18`.
    store(db(), row, change);
}

void Payroll::allowance(int title, const Number& amount, const Number& percent)
{
    Zanpot row;
    row.zan11 = id;
    row.pot11 = title;
    row.pot12 = amount;
    row.pot14 = percent;
    db().insert(row);
}

void Payroll::relief(int kind, const Number& amount, const std::function<void(Berado&)>& change)
{
    Berado row;
    row.zan11 = id;
    row.ado12 = kind;
    row.ado13 = amount;
    store(db(), row, change);
}

void Payroll::deduction(int kind, const Number& amount, const Number& percent,
                        const std::function<void(Zanlevon&)>& change)
{
    Zanlevon row;
    row.zan11 = id;
    row.lev11 = kind;
    row.lev15 = amount;
    row.lev16 = percent;
    store(db(), row, change);
}

void Payroll::absence(Date from, Date to, int sequence)
{
    Zantavol row;
    row.zan11 = id;
    // The key's month is that of `from` alone; two absences that start in one month need different
    // sequence digits to get different keys.
    row.zan64 = Month::of(from).toDigits() + QString::number(sequence);
    row.zan65 = from;
    row.zan66 = to;
    db().insert(row);
}

void Payroll::daysOff(int month, Number Berlist::*counter, const Number& days)
{
    EditBuffer buffer(db());
    const std::optional<Berlist> stored = findPayslip(db(), id, month);
    Berlist& row = stored ? buffer.edit(*stored) : buffer.add<Berlist>();
    row.blt11 = id;
    row.blt00 = monthText(month);
    row.*counter = days;
    // ASSERT_FALSE returns from the function on failure, so it compiles here only because the
    // return type is void.
    ASSERT_FALSE(buffer.save([&] {
        keepEnteredUnpaidDays(buffer);
        return Verdict();
    }));
}

void Payroll::certificate(const std::function<void(Adolap&)>& change, int sheet)
{
    Adolap row;
    row.zan11 = id;
    // 2025 and sheet 2 give "20252". A sheet above 9 would carry into the year: sheet 10 gives
    // "20260".
    row.adj00 = QString::number(ev * 10 + sheet);
    store(db(), row, change);
}

void Payroll::close(int month)
{
    db().setAll(db().from<Bernap>().where(&Bernap::honap, monthText(month)), &Bernap::hozar, true);
}

void Payroll::client(bool ClientSwitches::*which)
{
    // Starts from default switches, so a second call hands over its own switch alone and not the
    // earlier one.
    ClientSwitches switches;
    switches.*which = true;
    test.company().setSwitches(switches);
}

PersonResult Payroll::runOnce(int month)
{
    return PayrollRun(test.company(), {{ev, month}, {ev, month}}, user, clock).runPerson(id);
}

PersonResult Payroll::runMidMonth(int month, int posting)
{
    return PayrollRun(test.company(), {{ev, month}, {ev, posting}, RunMode::MidMonth}, user, clock).runPerson(id);
}

Berlist Payroll::pay(int month)
{
    const PersonResult result = runOnce(month);
    EXPECT_EQ(result.outcome, Outcome::Stored) << user.lastText().toStdString();
    page = result.page;

    // The snapshot has to be taken between the two runs. `page` stays that of the first, and a
    // question asked by the repeat would use up a scripted answer of its own.
    const std::string once = storedData();
    runOnce(month);
    EXPECT_EQ(storedData(), once) << "The repeated run changed something.";
    EXPECT_TRUE(test::addsUp(test.company(), payslip(month)));
    return payslip(month);
}

Berlist Payroll::payslip(int month)
{
    return findPayslip(db(), id, month).value();
}

Berall Payroll::totals(int month)
{
    return db().from<Berall>().where(&Berall::all11, id).where(&Berall::ho_00, monthText(month)).first().value();
}

std::vector<Zanber> Payroll::items(int month)
{
    return itemsOf(db(), id, month);
}

posting::Cursors Payroll::post(int month)
{
    Rulebook rules(test.company());
    posting::Cursors cursors;
    // The catalogue has to be in the cursors before the collection starts; std::get throws if the
    // layout ended in anything else.
    cursors.catalogue = std::get<posting::Catalogue>(posting::layOutCatalogue(rules, clock));
    SilentProgress progress;
    EXPECT_FALSE(posting::berkigyujtes(rules, clock, cursors, {.range = {month, month}}, progress).stop)
        << "the posting of month " << month << " stopped";
    return cursors;
}

std::string Payroll::storedData()
{
    QStringList lines;
    for (const char* table : {"berlist", "berall", "beralk", "zanber", "zanpot", "berado", "zanlevon", "zantovar"}) {
        const RowType& type = *rowTypeNamed(table);
        for (const auto& row : db().from(type).rows()) {
            // A row with nothing filled in still leaves its table's name as a line, so an added
            // empty row counts as a change.
            QString& line = lines.emplace_back(table);
            for (int column = 0; column < type.columnCount(); ++column) {
                if (const Value value = row->get(column); !value.isBlank())
                    line += " " + type.column(column).name + "=" + formatValue(value);
            }
        }
    }
    // Sorting makes the text independent of the order in which rows are read.
    lines.sort();
    return lines.join('\n').toStdString();
}

Number netPay(const Berlist& payslip)
{
    Number net = payslip.blt23 + payslip.blt199;
    // The rounding is already inside the sum, so taking it off restores the exact pay: 250,000
    // with a rounding of -3 gives 250,003.
    for (const Slot& slot : slotsOf(payslip, SlotGroup::TaxFree))
        net -= slot.code == title::rounding ? slot.amount : 0;
    return net;
}

posting::SummaryRow summaryRow(posting::Cursors& cursors, const char* text)
{
    const int found = cursors.summary().find(QString::fromUtf8(text));
    return found ? cursors.summary().at(found) : posting::SummaryRow();
}

} // namespace zan::run
