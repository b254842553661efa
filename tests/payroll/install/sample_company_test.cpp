/*
 * Tests what install() writes for a sample company: persons that pass the validity checks, family
 * allowances that fit the year, identical rows on a second installation, and closed months ahead
 * of the first open one. The early tests build a company of their own and read its tables. The
 * SampleAtTheYearsEnd tests share one installation with ten months closed and open a new Company
 * on it for each test, so what one test writes to the folder stays there for the next. Several
 * loops are backed by a row count, since a loop over no rows would pass unnoticed.
 */
#include "core/clock.h"
#include "core/identifiers.h"
#include "payroll/company/employer_checks.h"
#include "payroll/install/installer.h"
#include "payroll/install/sample_company.h"
#include "payroll/posting/opening.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/run/batch.h"
#include "payroll/service/upgrade_rules.h"
#include "payroll/statistics/labour_statistics.h"
#include "payroll/transfers/employee_transfers.h"
#include "rows/adjbev.h"
#include "rows/berado.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zanpot.h"
#include "support/month_end.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <gtest/gtest.h>

namespace zan::install {
namespace {

using test::Content;
using test::TestCompany;

// Walks the table names of a and compares the rows of both databases as whole lists, so a failure
// names the table but not the row that differs.
void expectSameRows(const Database& a, const Database& b)
{
    for (const QString& table : a.tableNames())
        EXPECT_TRUE(a.read(table).rows == b.read(table).rows) << qPrintable(table);
}

TEST(SampleCompany, HasValidPersonsOfEveryKind)
{
    TestCompany t(2025, Content::Sample);
    const Database& db = t.db();
    EXPECT_EQ(checkEmployer(t.company().employer(), false), std::nullopt);
    EXPECT_TRUE(bankell(t.company().employer().bank2));
    EXPECT_EQ(db.from<Zantovar>().count(), 36);
    EXPECT_EQ(db.from<Zanalk>().count(), 4);

    for (const Zantovar& e : db.from<Zantovar>().all()) {
        SCOPED_TRACE(e.zan12.toStdString());
        // The length is tested first, so zanszem_ gets nothing but identifiers of eleven
        // characters.
        EXPECT_TRUE(e.zan11.size() == 11 && zanszem_(e.zan11) && isValidTaj(e.zan137) && isValidTaxId(e.zan138));
        EXPECT_TRUE(e.zan33.isEmpty() || bankell(e.zan33));
        // The 2025 minimum wage of 290,800 is for eight hours a day and shrinks with zan53: at 4
        // hours the floor is 290,800 * 4 / 8 = 145,400.
        EXPECT_GE(e.zan63, 290'800 * e.zan53 / 8);
        // zan121, zan122 and zan131 are counts stored with the person; they must match the rows
        // really present in the three tables, or the person's record contradicts its details.
        EXPECT_EQ(e.zan121, db.from<Zanpot>().where(&Zanpot::zan11, e.zan11).count());
        EXPECT_EQ(e.zan122, db.from<Zanlevon>().where(&Zanlevon::zan11, e.zan11).count());
        EXPECT_EQ(e.zan131, db.from<Berado>().where(&Berado::zan11, e.zan11).count());
    }
    // Every deduction reaches an account, and a net pay its person's own: a payee's account would take it away.
    for (const Zanlevon& d : db.from<Zanlevon>().all()) {
        SCOPED_TRACE(d.zan11.toStdString());
        // A lev19 that finds no payee and a payee without an account both end up as an empty
        // payeeAccount, and the checks below treat them alike.
        const auto payee = db.from<Zanatut>().where(&Zanatut::atu11, d.lev19).first();
        const QString payeeAccount = payee ? payee->atu15 : QString();
        if (d.lev11 == deduction::bankTransfer) {
            EXPECT_EQ(payeeAccount, "");
            EXPECT_EQ(d.lev21, db.from<Zantovar>().where(&Zantovar::zan11, d.zan11).first()->zan33);
        } else {
            // A garnishment or a fee is paid into the account of its order, as a firm keeps it: the bailiff's or
            // the union's own, when these are its payees.
            EXPECT_TRUE(bankell(d.lev21)) << d.lev21.toStdString();
            // A payee without an account of its own leaves nothing to compare with; then the valid
            // account number checked above is enough.
            if (!payeeAccount.isEmpty()) {
                EXPECT_EQ(d.lev21, payeeAccount);
            }
        }
    }
    // From here on the sample must show variety: somebody paid by the hour, a part-timer, a start
    // and an end of employment after January, an under-25 allowance, an allowance row dated 1 July
    // and a garnishment.
    EXPECT_TRUE(db.from<Zantovar>().where(&Zantovar::zan134, PayForm::Hourly).exists());
    EXPECT_TRUE(db.from<Zantovar>().where(&Zantovar::zan53, Is::Less, 8).exists());
    EXPECT_TRUE(db.from<Zantovar>().where(&Zantovar::zan43, Is::Greater, Date(2025, 1, 31)).exists());
    EXPECT_TRUE(db.from<Zantovar>().where(&Zantovar::zan44, Is::Greater, Date(2025, 1, 31)).exists());
    EXPECT_TRUE(db.from<Berado>().where(&Berado::ado12, TaxAllowance::Under25).exists());
    EXPECT_TRUE(db.from<Berado>().where(&Berado::ado05, Date(2025, 7, 1)).exists());
    EXPECT_TRUE(db.from<Zanlevon>().where(&Zanlevon::lev11, deduction::garnishment).exists());
}

// A clerk who types in the family allowances of the year types that year's amounts: 2026 doubles those before July
// 2025.
TEST(SampleCompany, ClaimsTheFamilyAllowanceOfItsYear)
{
    const struct {
        int ev;
        int oneChild, perChildOfThree;
    } cases[] = {{2024, 66'670, 220'000}, {2026, 133'340, 440'000}};
    for (const auto& [ev, oneChild, perChildOfThree] : cases) {
        SCOPED_TRACE(ev);
        TestCompany t(ev, Content::Sample);
        const Database& db = t.db();
        int parents = 0;
        for (const Zantovar& e : db.from<Zantovar>().where(&Zantovar::zan29, Is::Greater, 0).all()) {
            SCOPED_TRACE(e.zan12.toStdString());
            const std::vector<Berado> rows =
                db.from<Berado>().where(&Berado::zan11, e.zan11).where(&Berado::ado12, TaxAllowance::Family).all();
            // In 2024 and 2026 one family row covers the year. The assertion stops the test before
            // rows[0] is read from an empty result.
            ASSERT_EQ(rows.size(), 1u);
            // Just a count of three takes the higher rate: three children in 2024 make 3 * 220,000
            // = 660,000, one child 66,670.
            EXPECT_EQ(rows[0].ado13, e.zan29 * (e.zan29 == 3 ? perChildOfThree : oneChild));
            ++parents;
        }
        // Proves that the loop above met at least two parents and did not pass for want of any.
        EXPECT_GT(parents, 1);
    }

    // 2025 raises by half in July, to 100,000 for one child and 330,000 a child of three.
    TestCompany t(2025, Content::Sample);
    const Database& db = t.db();
    for (const Zantovar& e : db.from<Zantovar>().where(&Zantovar::zan29, Is::Greater, 0).all()) {
        SCOPED_TRACE(e.zan12.toStdString());
        const int perChildInJuly = e.zan29 == 3 ? 330'000 : 100'000;
        // The row is found by its starting date ado05, because the raised amount has a row of its
        // own from July: 3 * 330,000 = 990,000 for three children.
        const auto july = db.from<Berado>()
                              .where(&Berado::zan11, e.zan11)
                              .where(&Berado::ado12, TaxAllowance::Family)
                              .where(&Berado::ado05, Date(2025, 7, 1))
                              .first();
        ASSERT_TRUE(july);
        EXPECT_EQ(july->ado13, e.zan29 * perChildInJuly);
    }
}

TEST(SampleCompany, IsTheSameEveryTimeAndNeedsNoUpgrade)
{
    for (const int year : {2011, 2012, 2013, 2020, 2021, 2025}) {
        SCOPED_TRACE(year);
        // One company comes from the test support, the other is installed by hand below for the
        // same employer. The 40 persons are the 36 employees and 4 contractors counted in the
        // first test.
        TestCompany first(year, Content::Sample);
        const QTemporaryDir folder;
        const Installation again(folder.path());
        const Alkalmazo& employer = first.company().employer();
        install(again, {.employer = employer, .samplePersons = 40, .copyShippedFiles = false});

        Company second(again, employer);
        // The upgrade rules run on the second company alone. Equal rows therefore prove two things
        // at once: installing gives the same result again, and the rules find nothing to change in
        // a new company.
        service::applyUpgradeRules({second.db(), year, employer}, Date(2026, 1, 1));
        expectSameRows(first.db(), second.db());
    }
}

TEST(SampleCompany, IsAFirmInTheMiddleOfItsYearWhoseProposedMonthCanBePaid)
{
    EXPECT_EQ(sampleMonthsClosed(2025, FixedClock(Date(2025, 1, 20))), 0);
    // A year that is long over still stops at 11 closed months, which leaves December open.
    EXPECT_EQ(sampleMonthsClosed(2025, FixedClock(Date(2026, 12, 28))), 11);

    // The folder is declared before the installation and the company, so it is destroyed, and its
    // directory removed, after them.
    const QTemporaryDir folder;
    const Installation installation(folder.path());
    Alkalmazo employer = sampleEmployer(2025);
    const int closed = sampleMonthsClosed(2025, FixedClock(Date(2025, 6, 10)));
    ASSERT_EQ(closed, 4); // May is proposed
    install(installation,
            {.employer = employer, .samplePersons = 40, .sampleMonthsClosed = closed, .copyShippedFiles = false});

    Company company(installation, employer);
    Database& db = company.db();
    EXPECT_EQ(firstOpenMonth(db), 5);
    for (const int month : {1, 2, 3, 4}) {
        SCOPED_TRACE(month);
        // Builds a new query at each call, so the count and the narrower search below both start
        // from the month alone.
        const auto payslips = [&] { return db.from<Berlist>().where(&Berlist::blt00, monthText(month)); };
        // The bound stays below the 36 employees, some of whom start after January or leave during
        // the year.
        EXPECT_GE(payslips().count(), 30);
        EXPECT_TRUE(payslips().where(&Berlist::blt12, Is::Greater, 0).exists()); // with a grade pay: computed
    }
    // May may already have payslip rows, but none with a grade pay, which is how an uncomputed
    // month is told from the four before it.
    EXPECT_FALSE(db.from<Berlist>().where(&Berlist::blt00, "05").where(&Berlist::blt12, Is::Greater, 0).exists());

    ScriptedPrompter user;
    const FixedClock clock(Date(2025, 6, 10));
    // The batch runs from May to May, the first open month. If it refuses to start, the last text
    // shown to the user is printed as the reason.
    run::Batch batch(company, {{2025, 5}, {2025, 5}}, user, clock);
    EXPECT_TRUE(batch.startMonthEnd()) << qPrintable(user.lastText());
}

/// The sample as it is installed at the end of 2026: January to October paid, posted and closed.
class SampleAtTheYearsEnd : public testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the ten months are
    // computed and closed a single time.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        installation = new Installation(folder->path());
        // With the clock at 29 December 2026 sampleMonthsClosed gives 10, so November is the first
        // open month, as the first test below confirms.
        install(*installation, {.employer = sampleEmployer(2026),
                                .samplePersons = 40,
                                .sampleMonthsClosed = sampleMonthsClosed(2026, FixedClock(Date(2026, 12, 29))),
                                .copyShippedFiles = false});
    }
    static void TearDownTestSuite()
    {
        // The installation goes before the folder, whose destructor deletes the directory the
        // installation lies in.
        delete installation;
        delete folder;
    }

    static QTemporaryDir* folder;
    static Installation* installation;
    // GoogleTest makes a new fixture object for each test, so the company is opened anew each
    // time. It must stay declared before db, which refers into it and is initialised in
    // declaration order.
    Company company{*installation, sampleEmployer(2026)};
    Database& db = company.db();
};

QTemporaryDir* SampleAtTheYearsEnd::folder = nullptr;
Installation* SampleAtTheYearsEnd::installation = nullptr;

TEST_F(SampleAtTheYearsEnd, EveryClosedMonthWasPostedSoThatTheThirdQuarterHasItsStatistics)
{
    EXPECT_EQ(firstOpenMonth(db), 11);
    for (int month = 1; month <= 10; ++month) {
        SCOPED_TRACE(month);
        const int paid = db.from<Berlist>().where(&Berlist::blt00, monthText(month)).count();
        // A return row for every payslip of the month, and the posting file of the last close.
        EXPECT_GE(db.from<Adjbev>().where(&Adjbev::adt10, Month(2026, month).text()).count(), paid);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(company.folder()).filePath("zan2book.dbf")));

    Rulebook rules(company);
    statistics::LabourStatistics statistics(rules);
    // Quarter 3 is July to September, which lies wholly within the ten closed months.
    const statistics::Figures& quarter = statistics.computeQuarter(3);
    using statistics::Family, statistics::StatRow, statistics::Hours;
    EXPECT_GT(quarter(Family::sl, StatRow::R08), 0);
    EXPECT_LE(quarter(Family::sl, StatRow::R08), 36); // never more than the employees
    EXPECT_GT(quarter(Family::l, StatRow::R08), 0);
    EXPECT_GT(quarter[Hours::m2a], 0);
    // The two parts are added because either may be zero by itself.
    EXPECT_GT(quarter[Hours::m2a1] + quarter[Hours::m2a2], 0);
}

TEST_F(SampleAtTheYearsEnd, EachClosedMonthListedItsOccasionalPaymentsSoThatTheirTaxWasPosted)
{
    const Rulebook rules(company);
    for (int month = 1; month <= 10; ++month) {
        SCOPED_TRACE(month);
        // A posting collected again over a closed month asks nothing about payments left unlisted.
        EXPECT_EQ(posting::unlistedItemQuestion(rules, {month, month}, {}), QString());
    }
    // Each contractor's fee of each quarter is taxed: 15 % of what is left after his cost share of 10 %.
    int fees = 0;
    for (const Zanalk& contractor : db.from<Zanalk>().all()) {
        // The 90 / 100 in the tax formula below holds for a cost share of 10 %, so another share
        // has to stop the test here.
        ASSERT_EQ(contractor.alk30, 10);
        // Months are kept as two-digit text, which sorts like the numbers, so "10" as the upper
        // bound takes in January to October.
        for (const Zanber& fee :
             db.from<Zanber>().where(&Zanber::ber11, contractor.alk11).where(&Zanber::ber12, Is::AtMost, "10").all()) {
            SCOPED_TRACE(qPrintable(contractor.alk12 + " " + fee.ber12));
            EXPECT_TRUE(fee.ber17);
            // A fee of 200,000 leaves 180,000 after the cost share, and 15 % of that is 27,000.
            EXPECT_EQ(fee.ber20, round(fee.ber14 * 90 / 100 * 15 / 100));
            ++fees;
        }
    }
    EXPECT_GT(fees, 0);
}

TEST_F(SampleAtTheYearsEnd, TheGarnishmentListOfNovemberCarriesTheGarnishmentsAndTheUnionDues)
{
    constexpr int november = 11;
    // The installation stops at October, so November has to be run before its deductions can be
    // listed.
    test::runMonth(company, november);
    Rulebook rules(company);
    const auto selected =
        transfers::selectPairs(rules, {.month = november, .fund = transfers::fundKinds(rules.dictionaries())});
    // std::get below throws when the variant holds another alternative, so this is settled first.
    ASSERT_TRUE(std::holds_alternative<transfers::EmployeeSelection>(selected));
    const DataTable list =
        transfers::garnishmentTable(rules, std::get<transfers::EmployeeSelection>(selected).pairs, november);

    std::map<QString, std::vector<Number>> listed; // by payee
    std::map<QString, QString> accounts;
    for (const auto& row : list.rows) {
        const QString payee = row[list.indexOf("lev19")].text();
        // Amounts are appended in the order of the table's rows and later compared as ordered
        // lists, so a change in the sorting fails the test just as a wrong amount does.
        listed[payee].push_back(row[list.indexOf("összeg")].number());
        // Dashes are dropped here and from the payee's account below, so the two compare by digits
        // whatever their grouping.
        accounts[payee] = row[list.indexOf("bankszamla")].text().remove('-');
    }
    const struct {
        const char* payee;
        std::vector<Number> amounts; ///< In the order of the persons' identifiers.
    } cases[] = {
        // Of each garnished person all of the net pay above the 200,000 that the law protects, which is more than a
        // third of it: 584,000 - 67,599 tax (on what the family allowance of 133,340 for one child leaves) - 108,040
        // contributions - 200,000, and 608,160 - 91,224 - 112,510 - 200,000; 412,787 in all.
        {"0201", {208'361, 204'426}},
        // 1 % of each member's gross pay of 576,240, 381,000 and 462,000; 14,192 in all.
        {"0301", {5'762, 3'810, 4'620}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payee);
        // A payee missing from the list gets an empty vector from operator[], which then fails
        // against the expected amounts.
        EXPECT_EQ(listed[c.payee], c.amounts);
        EXPECT_EQ(accounts[c.payee], db.from<Zanatut>().where(&Zanatut::atu11, c.payee).first()->atu15.remove('-'));
    }
}

} // namespace
} // namespace zan::install
