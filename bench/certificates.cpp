/*
 * Compares making four certificate cursors for many persons with merely reading the rows behind
 * them. The same persons get a year of payroll rows in the company's own database and in a second
 * one for the year before, and a list of monthly lines is built for each by hand. The source rows
 * are fetched for everybody in one call, then each person passes through the four cursor
 * functions, which append to tables shared by all persons. The result is the cursors' time divided
 * by the reading time.
 */
#include "certificates.h"
#include "measuring.h"

#include "core/safe_file.h"
#include "payroll/returns/certificate_cursors.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berlist.h"
#include "rows/zantavol.h"
#include "store/transaction.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

constexpr int persons = 10'000;
constexpr int ev = 2025;

/// Twelve payslips, an absence cut at a month's end and an ad-hoc payment of each person.
void addYear(Database& db, int year, const std::vector<QString>& ids, bool withEmployees)
{
    // One transaction holds the rows of all persons, so the filling does not wait for a commit at
    // each insert.
    Transaction transaction(db);
    for (const QString& id : ids) {
        // Only the current year's database gets the employee rows; the earlier one is filled with
        // payslips, absences and payments alone.
        if (withEmployees) {
            Zantovar employee = db.newRow<Zantovar>();
            employee.zan11 = id;
            employee.zan43 = {2000, 1, 1};
            db.insert(employee);
        }
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = id;
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt24 = payslip.blt25 = 400'000;
            // The value changes in July, so each year holds both kinds of payslip.
            payslip.blt46 = month < 7 ? 1 : 2;
            // The payslip bears only the part of the absence that falls in its own month: 20 to 31
            // March, while the absence row below runs on to 10 April.
            if (month == 3) {
                payslip.blt35 = {year, 3, 20};
                payslip.blt36 = {year, 3, 31};
            }
            db.insert(payslip);
        }
        Zantavol absence = db.newRow<Zantavol>();
        absence.zan11 = id;
        absence.zan64 = QString::number(year) + "031";
        absence.zan65 = {year, 3, 20};
        absence.zan66 = {year, 4, 10};
        absence.zan67 = 3;
        db.insert(absence);
        Beralk occasional = db.newRow<Beralk>();
        occasional.all11 = id;
        occasional.ho_00 = "05";
        occasional.ho_25 = occasional.ho_26 = 50'000;
        db.insert(occasional);
    }
    transaction.commit();
}

// Builds a person's twelve monthly lines directly, without computing them from the database. The
// amounts agree with the payslips of addYear, and March carries the same days, 20 to 31.
std::vector<returns::Jarlap> sheetOf(const QString& id)
{
    std::vector<returns::Jarlap> sheet;
    for (int month = 1; month <= 12; ++month) {
        returns::Jarlap& line = sheet.emplace_back(returns::Jarlap{id, monthText(month), "1"});
        line.havinap = daysInMonth(ev, month);
        // The month's text followed by its last day, so March ends in 31 and February 2025 in 28.
        line.hoveg = monthText(month) + QString::number(daysInMonth(ev, month));
        line.havijov = line.havieug = 400'000;
        // Running totals since January: the March line holds 1,200,000.
        line.halmjov = line.halmeug = 400'000 * month;
        line.fizny = 40'000;
        line.fizeg = 28'000;
        if (month == 3) {
            line.tol = "20";
            line.ig = "31";
        }
    }
    return sheet;
}

/// The same rows with one plain query a table, and nothing made of them.
qint64 readRows(const Database& db, const Database& lastYear)
{
    // Employees are read from the current year only, as addYear puts none in the other. A person
    // brings 1 row here and 12 + 1 + 1 in each of the two years, 29 in all.
    qint64 rows = db.from<Zantovar>()
                      .only(&Zantovar::zan11, &Zantovar::zan43, &Zantovar::zan44, &Zantovar::zan65, &Zantovar::zan66,
                            &Zantovar::zan125)
                      .all()
                      .size();
    for (const Database* year : {&db, &lastYear}) {
        rows += year->from<Berlist>()
                    .only(&Berlist::blt11, &Berlist::blt00, &Berlist::blt24, &Berlist::blt25, &Berlist::blt35,
                          &Berlist::blt36, &Berlist::blt46)
                    .all()
                    .size();
        rows += year->from<Zantavol>()
                    .only(&Zantavol::zan11, &Zantavol::zan65, &Zantavol::zan66, &Zantavol::zan67)
                    .all()
                    .size();
        rows += year->from<Beralk>().only(&Beralk::all11, &Beralk::ho_00, &Beralk::ho_25, &Beralk::ho_26).all().size();
    }
    return rows;
}

} // namespace

double certificatesVsRead()
{
    TestCompany company(ev, Content::Empty);
    std::vector<QString> ids;
    // The remainders spread the birth dates and stay valid in every month, as no day exceeds 28: i
    // = 31 gives 4 August 1971.
    for (int i = 0; i < persons; ++i)
        ids.push_back(company.people().person(install::Sex::Man, {1970 + i % 30, 1 + i % 12, 1 + i % 28}).id);
    addYear(company.db(), ev, ids, true);
    const QString dir = Installation::mainCompanyDir(ev - 1);
    // The folder has to exist before the database file can be created in it, and the tables before
    // addYear can insert.
    makeFolder(company.installation().resolve(dir));
    Database lastYear(company.installation().companyDatabasePath(dir), Database::Mode::Create);
    lastYear.createCompanyTables(ev - 1);
    addYear(lastYear, ev - 1, ids, false);

    // Made ahead of the timing and in the order of ids, since the loop below pairs sheets[i] with
    // all[i].
    std::vector<std::vector<returns::Jarlap>> sheets;
    for (const QString& id : ids)
        sheets.push_back(sheetOf(id));

    qint64 rows = 0;
    const double reading = milliseconds([&] { rows = readRows(company.db(), lastYear); });
    DataTable bizt, lostTime, healthFund, employment;
    const double cursors = milliseconds([&] {
        // Setting up the rulebook counts towards the cursors' time.
        const Rulebook rules(company.company());
        const std::vector<returns::CertificateRows> all = returns::certificateRows(rules, ids);
        for (std::size_t i = 0; i < all.size(); ++i) {
            returns::bizt_ido(rules, bizt, all[i], PersonKind::Employee, sheets[i]);
            returns::mv_tavido(rules, lostTime, all[i], sheets[i]);
            returns::mv_oepb1(rules, healthFund, all[i]);
            returns::mv_idoszak(rules, employment, all[i]);
        }
    });
    // Guards the figure: a run that dropped persons would look fast. These two tables must have
    // one row for each person.
    if (bizt.rows.size() != ids.size() || employment.rows.size() != ids.size())
        throw Error("The certificate cursors lack persons");
    std::fprintf(stderr, "  %lld rows read in %.0f ms, the four cursors of %d persons made in %.0f ms\n",
                 static_cast<long long>(rows), reading, persons, cursors);
    return cursors / reading;
}

} // namespace zan::test
