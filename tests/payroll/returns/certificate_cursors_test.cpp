/*
 * Checks four functions that each append one row per person to a DataTable for certificates:
 * insured periods with their bases, lost time, absences with monthly bases, and the employment
 * between absences. The fixture fills a bare company and, on request, the database of the year
 * before. A test inserts employees, payslips and absences, loads a person through certificateRows,
 * and passes the result on, for two of the functions with a sheet of Jarlap lines. The first call
 * lays out the table's columns and later calls add rows to the same layout. The rows are then
 * compared column by column as maps.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/returns/certificate_cursors.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berlist.h"
#include "rows/zankodszo.h"
#include "rows/zantavol.h"
#include "store/transaction.h"
#include "support/test_company.h"

namespace zan::returns {
namespace {

using test::Content;
using test::TestCompany;

/// A line of a month without lost time: the month's days insured, both bases and both contributions as given.
Jarlap sheetLine(const QString& azon, int month, const Number& base, const Number& contribution, int ev = 2025)
{
    const int days = daysInMonth(ev, month);
    Jarlap line{azon, monthText(month), "1"};
    line.havinap = days;
    // Month and last day run together: January gives "0131".
    line.hoveg = monthText(month) + QString::number(days);
    line.havijov = line.havieug = base;
    // The running total, on the assumption that every earlier month had the same base: 400'000 in
    // March gives 1'200'000.
    line.halmjov = line.halmeug = base * month;
    line.fizny = contribution;
    // Half of the pension contribution, so that the two kinds cannot be mistaken for each other in
    // the expected sums.
    line.fizeg = contribution / 2;
    return line;
}

/// A company of bare tables, with the reasons of absence that the tests name.
class Certificates : public ::testing::Test {
protected:
    Certificates()
    {
        // The numbers are those that addAbsence writes into zan67; mv_oepb1 is expected to show
        // the text in its ok columns.
        for (const auto& [number, text] : {std::pair(3, "táppénz"), std::pair(4, "gyermekgondozási segély")}) {
            Zankodszo item;
            item.kod1 = "ZAN67";
            item.kod2 = number;
            item.kod3 = text;
            db().insert(item);
        }
    }

    Database& db() { return company.db(); }

    QString newId() { return company.people().person(install::Sex::Woman, {1980, 5, 5}).id; }

    // The entry date lies before every tested year, so a period starts on 1 January unless fill
    // sets a later entry. fill runs before the insert, so its changes reach the database as well
    // as the returned copy.
    Zantovar addEmployee(const std::function<void(Zantovar&)>& fill = {})
    {
        Zantovar employee = db().newRow<Zantovar>();
        employee.zan11 = newId();
        employee.zan12 = "Teszt Elek";
        employee.zan43 = {2000, 1, 1};
        if (fill)
            fill(employee);
        db().insert(employee);
        return employee;
    }

    // Takes the database as a parameter because payslips go into the current year's as well as
    // into the one from lastYear().
    static void addPayslip(Database& db, const QString& id, int month, const std::function<void(Berlist&)>& fill)
    {
        Berlist payslip = db.newRow<Berlist>();
        payslip.blt11 = id;
        payslip.blt00 = payslip.blt10 = monthText(month);
        fill(payslip);
        db.insert(payslip);
    }

    // An absence may be stored in either year's database, whatever its dates. An empty end date
    // means that it still lasts.
    static void addAbsence(Database& db, const QString& id, Date from, Date to, int reason = 3)
    {
        Zantavol absence = db.newRow<Zantavol>();
        absence.zan11 = id;
        // The year and month of the first day followed by "1": 20 December 2024 gives "2024121".
        absence.zan64 = from.toDigits().left(6) + "1";
        absence.zan65 = from;
        absence.zan66 = to;
        absence.zan67 = reason;
        db.insert(absence);
    }

    /// The company's database of the year before, made at the first call.
    Database& lastYear()
    {
        // A test that does not call this runs without the earlier database. The folder has to
        // exist before the file is created in it, and the tables are made before anyone can
        // insert.
        if (!m_lastYear) {
            const int year = company.company().ev() - 1;
            const QString dir = Installation::mainCompanyDir(year);
            makeFolder(company.installation().resolve(dir));
            m_lastYear =
                std::make_unique<Database>(company.installation().companyDatabasePath(dir), Database::Mode::Create);
            m_lastYear->createCompanyTables(year);
        }
        return *m_lastYear;
    }

    /// The person's row of the cursor, by column.
    static std::map<QString, Value> rowOf(const DataTable& cursor, std::size_t row = 0)
    {
        std::map<QString, Value> values;
        for (std::size_t i = 0; i < cursor.fields.size(); ++i) {
            // Blank cells are left out, so comparing with an expected map also proves that every
            // column not named there is blank. The row itself must exist, since the index is not
            // checked.
            if (!cursor.rows[row][i].isBlank())
                values[cursor.fields[i].name] = cursor.rows[row][i];
        }
        return values;
    }

    TestCompany company{2025, Content::Empty};

private:
    // Declared after company and so destroyed before it: the earlier year's database closes while
    // the installation it lies in still exists.
    std::unique_ptr<Database> m_lastYear;
};

using Values = std::map<QString, Value>;

TEST_F(Certificates, InsuredPeriodsSplitWhereTheQualityChanges)
{
    const Zantovar employee = addEmployee();
    // Item 1 and 0 alike mean that the payslip has no quality.
    const int qualities[] = {1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1};
    std::vector<Jarlap> sheet;
    for (int month = 1; month <= 12; ++month) {
        addPayslip(db(), employee.zan11, month, [&](Berlist& p) { p.blt46 = qualities[month - 1]; });
        sheet.push_back(sheetLine(employee.zan11, month, 400'000, 40'000));
    }
    sheet[4].magny = 5'000; // a private fund fee in May
    Jarlap summary = sheetLine(employee.zan11, 12, 4'800'000, 480'000);
    // With "5" in hs the line is passed over; otherwise its 4'800'000 would swell the third
    // period's base of 2'400'000.
    summary.hs = "5";
    sheet.push_back(summary);

    const Rulebook rules(company.company());
    DataTable bizt;
    bizt_ido(rules, bizt, certificateRows(rules, employee.zan11), PersonKind::Employee, sheet);

    ASSERT_EQ(bizt.rows.size(), 1u);
    // The person, three pairs of dates, three m columns, and four amounts for each of three
    // periods: 22 columns.
    EXPECT_EQ(bizt.fields.size(), 1u + 6 + 3 + 12);
    EXPECT_EQ(bizt.fields[7].name, "m1");
    EXPECT_EQ(bizt.fields[10].name, "nyugalap1");
    // The pension pairs of all three periods come first, in columns 10 to 15, and the health pairs
    // follow.
    EXPECT_EQ(bizt.fields[16].name, "eugyalap1");
    // m2 is 1 because of May's private fund fee; the periods without one have 2. The fee is not
    // added to nyugjar2, which is three times 40'000.
    const Values expected{
        {"azon", employee.zan11},
        {"tol1", Date(2025, 1, 1)},
        {"ig1", Date(2025, 3, 31)},
        {"tol2", Date(2025, 4, 1)},
        {"ig2", Date(2025, 6, 30)},
        {"tol3", Date(2025, 7, 1)},
        {"ig3", Date(2025, 12, 31)},
        {"m1", 2},
        {"m2", 1},
        {"m3", 2},
        {"nyugalap1", 1'200'000},
        {"nyugjar1", 120'000},
        {"eugyalap1", 1'200'000},
        {"eugyjar1", 60'000},
        {"nyugalap2", 1'200'000},
        {"nyugjar2", 120'000},
        {"eugyalap2", 1'200'000},
        {"eugyjar2", 60'000},
        {"nyugalap3", 2'400'000},
        {"nyugjar3", 240'000},
        {"eugyalap3", 2'400'000},
        {"eugyjar3", 120'000},
    };
    EXPECT_EQ(rowOf(bizt), expected);
}

TEST_F(Certificates, InsuredPeriodsCutByLostTimeAtTheMonthsEnds)
{
    const Zantovar employee = addEmployee();
    // January and February form the first period, March the second and May the third; June differs
    // from May, and July has May's value again.
    const int qualities[] = {1, 1, 2, 3, 3, 1, 3};
    std::vector<Jarlap> sheet;
    for (int month = 1; month <= 7; ++month) {
        addPayslip(db(), employee.zan11, month, [&](Berlist& p) { p.blt46 = qualities[month - 1]; });
        // Every month has a base of its own, so a sum reveals which months went into it: 300'000
        // is January with February, or March alone.
        sheet.push_back(sheetLine(employee.zan11, month, 100'000 * month, 1'000 * month));
    }
    // The lost days shorten the period but not the amounts: March still counts with its whole
    // 300'000.
    sheet[2].tol = "01"; // lost from 1 to 10 March: the piece begins on the 11th
    sheet[2].ig = "10";
    // Without a piece, April's 400'000 is counted nowhere, and the third period holds May's
    // 500'000 alone.
    sheet[3].tol = "01"; // all of April lost: no piece
    sheet[3].ig = "30";
    sheet.push_back(sheetLine(employee.zan11, 8, 1, 1)); // no payslip in August

    const Rulebook rules(company.company());
    DataTable bizt;
    bizt_ido(rules, bizt, certificateRows(rules, employee.zan11), PersonKind::Employee, sheet);
    // June would open a fourth period: the walk ends there, and July does not reach the third.
    const Values expected{
        {"azon", employee.zan11},
        {"tol1", Date(2025, 1, 1)},
        {"ig1", Date(2025, 2, 28)},
        {"tol2", Date(2025, 3, 11)},
        {"ig2", Date(2025, 3, 31)},
        {"tol3", Date(2025, 5, 1)},
        {"ig3", Date(2025, 5, 31)},
        {"m1", 2},
        {"m2", 2},
        {"m3", 2},
        {"nyugalap1", 300'000},
        {"nyugjar1", 3'000},
        {"eugyalap1", 300'000},
        {"eugyjar1", 1'500},
        {"nyugalap2", 300'000},
        {"nyugjar2", 3'000},
        {"eugyalap2", 300'000},
        {"eugyjar2", 1'500},
        {"nyugalap3", 500'000},
        {"nyugjar3", 5'000},
        {"eugyalap3", 500'000},
        {"eugyjar3", 2'500},
    };
    EXPECT_EQ(rowOf(bizt), expected);
}

TEST_F(Certificates, InsuredPeriodsOfAnEmployeeWhoLeftAndOfOneWithoutASheet)
{
    const Zantovar left = addEmployee([](Zantovar& e) { e.zan44 = {2025, 6, 15}; });
    const Zantovar entered = addEmployee([](Zantovar& e) { e.zan43 = {2025, 3, 15}; });
    std::vector<Jarlap> sheet;
    // The months between have neither a payslip nor a line, yet for an employee January and June
    // of equal quality make one period. It ends on the exit day, 15 June, and not on the 30th.
    for (const int month : {1, 6}) {
        addPayslip(db(), left.zan11, month, [&](Berlist& p) { p.blt46 = 1; });
        sheet.push_back(sheetLine(left.zan11, month, 10'000, 1'000));
    }

    const Rulebook rules(company.company());
    DataTable bizt;
    // The same sheet is passed for everyone; the lines are picked by person. The second employee
    // has none, so the period comes from the entry date and carries no amounts.
    for (const Zantovar& employee : {left, entered})
        bizt_ido(rules, bizt, certificateRows(rules, employee.zan11), PersonKind::Employee, sheet);
    const QString contractor = newId();
    bizt_ido(rules, bizt, certificateRows(rules, contractor), PersonKind::Contractor, sheet);

    const Values leftRow{
        {"azon", left.zan11},  {"tol1", Date(2025, 1, 1)}, {"ig1", Date(2025, 6, 15)}, {"m1", 2},
        {"nyugalap1", 20'000}, {"nyugjar1", 2'000},        {"eugyalap1", 20'000},      {"eugyjar1", 1'000},
    };
    EXPECT_EQ(rowOf(bizt, 0), leftRow);
    const Values enteredRow{{"azon", entered.zan11}, {"tol1", Date(2025, 3, 15)}, {"ig1", Date(2025, 12, 31)}};
    EXPECT_EQ(rowOf(bizt, 1), enteredRow);
    // A contractor without lines has no dates to fall back on, and the row holds the person alone.
    EXPECT_EQ(rowOf(bizt, 2), (Values{{"azon", contractor}}));
}

TEST_F(Certificates, InsuredPeriodsOfAContractor)
{
    const QString id = newId();
    // The contractor has no payslips, and the lines count all the same, whereas an employee's
    // month without a payslip is left out.
    std::vector<Jarlap> sheet{sheetLine(id, 3, 100'000, 10'000), sheetLine(id, 3, 50'000, 5'000),
                              sheetLine(id, 4, 100'000, 10'000), sheetLine(id, 6, 80'000, 8'000)};
    sheet[1].hs = "2";
    const Rulebook rules(company.company());
    CertificateRows rows = certificateRows(rules, id);
    rows.employee = Zantovar(); // an employee's exit date, which a contractor's periods never read
    rows.employee->zan44 = {2025, 12, 31};

    DataTable bizt;
    // March gives 100'000 and 50'000, April 100'000, together 250'000. A further line with "2" in
    // hs counts, unlike the summary line with "5".
    bizt_ido(rules, bizt, rows, PersonKind::Contractor, sheet);
    // Both lines of March count; June does not follow on April, and so opens a period of its own.
    const Values expected{
        {"azon", id},
        {"tol1", Date(2025, 3, 1)},
        {"ig1", Date(2025, 4, 30)},
        {"tol2", Date(2025, 6, 1)},
        {"ig2", Date(2025, 6, 30)},
        {"m1", 2},
        {"m2", 2},
        {"nyugalap1", 250'000},
        {"nyugjar1", 25'000},
        {"eugyalap1", 250'000},
        {"eugyjar1", 12'500},
        {"nyugalap2", 80'000},
        {"nyugjar2", 8'000},
        {"eugyalap2", 80'000},
        {"eugyjar2", 4'000},
    };
    EXPECT_EQ(rowOf(bizt), expected);
}

TEST_F(Certificates, LostTimeOfTheSheetJoinedIntoTenPeriods)
{
    const Zantovar stays = addEmployee();
    const Zantovar left = addEmployee([](Zantovar& e) { e.zan44 = {2025, 6, 15}; });
    std::vector<Jarlap> sheet;
    // Adds a line and sets its lost days as two-digit text. The reference from emplace_back is
    // used at once, since the next addition may move the lines.
    const auto lost = [&](const Zantovar& employee, int month, const char* hs, const char* from, const char* to) {
        Jarlap& line = sheet.emplace_back(sheetLine(employee.zan11, month, 1, 1));
        line.hs = hs;
        line.tol = from;
        line.ig = to;
    };
    for (int month = 1; month <= 11; ++month)
        lost(stays, month, "1", "05", "06"); // eleven apart: the eleventh has no slot
    lost(stays, 12, "1", "??", " 3");        // counted but not placed
    lost(left, 1, "1", "20", "31");
    lost(left, 2, "1", "01", "28"); // follows on January's
    lost(left, 3, "2", "10", "12"); // a further line of the month
    lost(left, 6, "1", "10", "30"); // beyond the exit
    lost(left, 7, "1", "01", "05"); // after the exit

    const Rulebook rules(company.company());
    DataTable mv;
    for (const Zantovar& employee : {stays, left})
        mv_tavido(rules, mv, certificateRows(rules, employee.zan11), sheet);

    // The person and ten pairs of dates, so ig10 is the last column.
    ASSERT_EQ(mv.fields.size(), 21u);
    EXPECT_EQ(mv.fields[20].name, "ig10");
    Values expected{{"azon", stays.zan11}};
    for (int month = 1; month <= 10; ++month) {
        // Dates are month and day as text here: the first period runs from "01.05" to "01.06".
        expected["tol" + QString::number(month)] = monthText(month) + ".05";
        expected["ig" + QString::number(month)] = monthText(month) + ".06";
    }
    EXPECT_EQ(rowOf(mv, 0), expected);
    // January's and February's lines touch and become one period. June is cut from the 30th to the
    // exit on the 15th, and July's line yields nothing.
    const Values leftRow{{"azon", left.zan11}, {"tol1", "01.20"}, {"ig1", "02.28"}, {"tol2", "03.10"},
                         {"ig2", "03.12"},     {"tol3", "06.10"}, {"ig3", "06.15"}};
    EXPECT_EQ(rowOf(mv, 1), leftRow);

    DataTable other;
    // This lays the table out with the 25 columns of the other cursor. Lost time needs 21, so
    // adding its row must throw instead of filling the wrong columns.
    mv_idoszak(rules, other, certificateRows(rules, stays.zan11));
    EXPECT_THROW(mv_tavido(rules, other, certificateRows(rules, stays.zan11), sheet), Error);
}

TEST_F(Certificates, AbsencesOfTwoYearsWithTheirReasonsAndTheMonthlyBases)
{
    const Zantovar employee = addEmployee([](Zantovar& e) { e.zan44 = {2025, 3, 31}; });
    const QString& id = employee.zan11;
    // Stored in both years' databases, this absence must appear once. It then joins with the one
    // from 6 January into a period from 20 December to 10 January.
    addAbsence(lastYear(), id, {2024, 12, 20}, {2025, 1, 5});
    addAbsence(lastYear(), id, {2023, 5, 1}, {2023, 5, 10}); // of neither year
    addAbsence(db(), id, {2024, 12, 20}, {2025, 1, 5});      // the same again
    addAbsence(db(), id, {2025, 1, 6}, {2025, 1, 10});       // follows, of the same reason
    addAbsence(db(), id, {2025, 2, 1}, {2025, 2, 10});
    addAbsence(db(), id, {2025, 2, 11}, {2025, 2, 20}, 4); // follows, of another reason
    addAbsence(db(), id, {2025, 3, 25}, {}, 4);            // lasts: ends with the exit
    addAbsence(db(), id, {2025, 4, 2}, {2025, 4, 5});      // after the exit: an empty slot
    addPayslip(db(), id, 1, [](Berlist& p) { p.blt24 = 100'000, p.blt25 = 110'000; });
    // Goes to talap12, for the year before, while the payslip of January goes to alap01. In both
    // the expected base is blt25.
    addPayslip(lastYear(), id, 12, [](Berlist& p) { p.blt24 = 90'000, p.blt25 = 95'000; });
    // The same month in both years: March must give 20'000 in talap03 and in alap03, without one
    // year leaking into the other.
    for (Database* year : {&db(), &lastYear()}) {
        Beralk occasional = year->newRow<Beralk>();
        occasional.all11 = id;
        occasional.ho_00 = "03";
        occasional.ho_25 = 20'000;
        occasional.ho_26 = 10'000;
        year->insert(occasional);
    }

    const Rulebook rules(company.company());
    DataTable mv;
    mv_oepb1(rules, mv, certificateRows(rules, id));

    const QStringList head = {"azon", "tol1", "ig1", "ok1", "talap01", "alap01", "tol2"};
    for (int i = 0; i < head.size(); ++i)
        EXPECT_EQ(mv.fields[i].name, head[i]);
    // The first twelve periods share their five columns with the months, which makes 60. Period 13
    // has three, and the totals follow from index 64, ahead of the periods 14 to 20.
    EXPECT_EQ(mv.fields[1 + 12 * 5 + 3].name, "talapossz");
    EXPECT_EQ(mv.fields.size(), 1u + 20 * 3 + 12 * 2 + 2);
    // Four periods are filled; the fifth, after the exit, has no columns here and so must be
    // blank. The totals are 110'000 with 20'000 and 95'000 with 20'000.
    const Values expected{
        {"azon", id},
        {"tol1", Date(2024, 12, 20)},
        {"ig1", Date(2025, 1, 10)},
        {"ok1", "táppénz"},
        {"tol2", Date(2025, 2, 1)},
        {"ig2", Date(2025, 2, 10)},
        {"ok2", "táppénz"},
        {"tol3", Date(2025, 2, 11)},
        {"ig3", Date(2025, 2, 20)},
        {"ok3", "gyermekgondozási segély"},
        {"tol4", Date(2025, 3, 25)},
        {"ig4", Date(2025, 3, 31)},
        {"ok4", "gyermekgondozási segély"},
        {"alap01", 110'000},
        {"alap03", 20'000},
        {"alapossz", 130'000},
        {"talap12", 95'000},
        {"talap03", 20'000},
        {"talapossz", 115'000},
    };
    EXPECT_EQ(rowOf(mv), expected);
}

TEST(CertificateBases, HealthInsuranceBaseBeforeJuly2020)
{
    // The fixture's company is of 2025, so this test builds one of 2021, for which the year before
    // is 2020 and holds the change of July.
    TestCompany company(2021, Content::Empty);
    const QString id = company.people().person(install::Sex::Man, {1970, 1, 1}).id;
    const auto pay = [&](Database& db, int month, int healthBase, int pensionBase) {
        Berlist payslip = db.newRow<Berlist>();
        payslip.blt11 = id;
        payslip.blt00 = monthText(month);
        payslip.blt24 = healthBase;
        payslip.blt25 = pensionBase;
        db.insert(payslip);
    };
    const QString dir = Installation::mainCompanyDir(2020);
    makeFolder(company.installation().resolve(dir));
    Database lastYear(company.installation().companyDatabasePath(dir), Database::Mode::Create);
    lastYear.createCompanyTables(2020);
    // June takes the health base of 1'000 and July the pension base of 20'000, hence the total of
    // 21'000.
    pay(lastYear, 6, 1'000, 2'000);
    pay(lastYear, 7, 10'000, 20'000);
    pay(company.db(), 1, 5, 7);

    const Rulebook rules(company.company());
    DataTable mv;
    mv_oepb1(rules, mv, certificateRows(rules, id));
    const Values expected{{"azon", id},          {"talap06", 1'000}, {"talap07", 20'000},
                          {"talapossz", 21'000}, {"alap01", 7},      {"alapossz", 7}};
    // Does the work of rowOf, which belongs to the fixture and is out of reach in a plain TEST.
    std::map<QString, Value> found;
    for (std::size_t i = 0; i < mv.fields.size(); ++i) {
        if (!mv.rows[0][i].isBlank())
            found[mv.fields[i].name] = mv.rows[0][i];
    }
    EXPECT_EQ(found, expected);
}

TEST_F(Certificates, EmploymentBetweenTheAbsences)
{
    const Zantovar allYear = addEmployee();
    addAbsence(db(), allYear.zan11, {2025, 1, 20}, {2025, 2, 28});
    addAbsence(db(), allYear.zan11, {2025, 5, 1}, {2025, 5, 10});
    // The first absence is cut at the end of January, one piece for each month's payslip, while
    // the expected periods treat it as a whole.
    const std::pair<Date, Date> cut[] = {
        {{2025, 1, 20}, {2025, 1, 31}}, {{2025, 2, 1}, {2025, 2, 28}}, {{2025, 5, 1}, {2025, 5, 10}}};
    for (const auto& [from, to] : cut) {
        addPayslip(db(), allYear.zan11, from.month(), [&](Berlist& p) {
            // These dates lie on the payslip of the month in which the piece begins, as
            // from.month() chooses it.
            p.blt35 = from;
            p.blt36 = to;
        });
    }
    // An absence from the first of a later month does not continue a period that began on a first.
    const Zantovar firsts = addEmployee();
    addAbsence(db(), firsts.zan11, {2025, 2, 1}, {2025, 2, 28});
    addAbsence(db(), firsts.zan11, {2025, 6, 1}, {2025, 6, 10});
    const Zantovar entered = addEmployee([](Zantovar& e) { e.zan43 = {2025, 3, 15}; });
    // Back from a long absence that the year began in, and gone before an absence of October.
    const Zantovar back = addEmployee([](Zantovar& e) {
        e.zan65 = {2024, 11, 1};
        e.zan66 = {2025, 2, 14};
        e.zan44 = {2025, 9, 30};
    });
    // The long absence stands in the employee's own row and on the payslips, not among the
    // absences. Employment starts the day after it, on 15 February, and the exit of 30 September
    // ends it.
    addPayslip(db(), back.zan11, 1, [](Berlist& p) { p.blt35 = {2025, 1, 1}, p.blt36 = {2025, 1, 31}; });
    addPayslip(db(), back.zan11, 2, [](Berlist& p) { p.blt35 = {2025, 2, 1}, p.blt36 = {2025, 2, 14}; });
    addAbsence(db(), back.zan11, {2025, 10, 5}, {2025, 10, 10});
    // On a long absence without end since last year.
    const Zantovar away = addEmployee([](Zantovar& e) { e.zan65 = {2024, 6, 1}; });
    // A day away in each month: the twelfth absence would open a thirteenth period.
    const Zantovar often = addEmployee();
    // Each absence ends one period on the 9th and opens the next on the 11th, so the one of
    // November opens the twelfth and last slot.
    for (int month = 1; month <= 12; ++month)
        addAbsence(db(), often.zan11, {2025, month, 10}, {2025, month, 10});

    const Rulebook rules(company.company());
    std::vector<QString> ids;
    for (const Zantovar* employee : {&allYear, &firsts, &entered, &back, &away, &often})
        ids.push_back(employee->zan11);
    ids.push_back(newId()); // no employee
    DataTable mv;
    // The rows come in the order of ids, and the expected values below are matched to them by
    // position.
    for (const CertificateRows& person : certificateRows(rules, ids))
        mv_idoszak(rules, mv, person);

    // Stops here if a row is missing, because rowOf would read past the end.
    ASSERT_EQ(mv.rows.size(), 7u);
    EXPECT_EQ(mv.fields.size(), 25u);
    Values expected[] = {
        {{"azon", allYear.zan11},
         {"tol1", "01.01"},
         {"ig1", "01.19"},
         {"tol2", "03.01"},
         {"ig2", "04.30"},
         {"tol3", "05.11"},
         {"ig3", "12.31"}},
        {{"azon", firsts.zan11},
         {"tol1", "01.01"},
         {"ig1", "01.31"},
         {"tol2", "03.01"},
         {"ig2", "05.31"},
         {"tol3", "06.11"},
         {"ig3", "12.31"}},
        {{"azon", entered.zan11}, {"tol1", "03.15"}, {"ig1", "12.31"}},
        {{"azon", back.zan11}, {"tol1", "02.15"}, {"ig1", "09.30"}},
        {{"azon", away.zan11}},
        {},
        {{"azon", ids.back()}},
    };
    Values& oftenRow = expected[5];
    oftenRow["azon"] = often.zan11;
    for (int month = 1; month <= 12; ++month) {
        const QString n = QString::number(month);
        oftenRow["tol" + n] = month == 1 ? "01.01" : monthText(month - 1) + ".11";
        // With no slot for a thirteenth period, the twelfth runs from 11 November to the year's
        // end instead of stopping on 9 December.
        oftenRow["ig" + n] = month == 12 ? "12.31" : monthText(month) + ".09";
    }
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(rowOf(mv, i), expected[i]) << i;
}

} // namespace
} // namespace zan::returns
