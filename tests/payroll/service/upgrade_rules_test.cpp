/*
 * Runs the yearly values and the upgrade rules on hand-made rows and on sample companies of the
 * installable years, and compares what they leave with expected figures. Rows go in through add(),
 * employee() or addItem(), upgrade() or carryTo() works on them, and now() or a query reads them
 * back, since the copies a test holds do not follow the database. Expected values are those after
 * the second of upgrade()'s two runs. Where a test loops over cases in one company, the rows of
 * earlier cases are still there.
 */
#include "structure_fixture.h"

#include "core/identifiers.h"
#include "expr/expression.h"
#include "payroll/install/starting_data.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/service/upgrade_rules.h"
#include "payroll/service/yearly_values.h"
#include "rows/adobev.h"
#include "rows/adotabla.h"
#include "rows/berado.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/dijfiz.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zangyer.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

namespace zan::service {
namespace {

class Upgraded : public CheckedCompany {
public:
    using CheckedCompany::CheckedCompany;

    /// Twice, so that every test also shows that its rule can be repeated.
    void upgrade()
    {
        // The date is that of the fixture's clock, 1 September 2025 unless a test sets another,
        // and does not follow the company's year.
        for (int run = 0; run < 2; ++run)
            applyUpgradeRules({db(), company().ev(), company().employer()}, clock.today());
    }
    void carryTo(int year) { applyYearlyValues({db(), year, company().employer()}); }

    // Numbers people 1800101, 1800102 and so on, and sets zan53 to 8 before calling fill, which
    // can therefore override both.
    Zantovar employee(const std::function<void(Zantovar&)>& fill)
    {
        return add<Zantovar>([&](Zantovar& e) {
            e.zan11 = QString::number(1'800'101 + m_persons++);
            e.zan53 = 8;
            fill(e);
        });
    }

    Zankodszo addItem(const QString& code, int number, const QString& text)
    {
        return add<Zankodszo>([&](Zankodszo& i) { i.kod1 = code, i.kod2 = number, i.kod3 = text; });
    }
    Query<Zankodszo> items(const QString& code) { return db().from<Zankodszo>().where(&Zankodszo::kod1, code); }
    // A missing item comes back as a default one, so a test fails in its comparison instead of
    // dereferencing an empty result.
    Zankodszo item(const QString& code, int number)
    {
        return items(code).where(&Zankodszo::kod2, number).first().value_or(Zankodszo());
    }
    Query<Zanatut> payees(const QString& code) { return db().from<Zanatut>().where(&Zanatut::atu11, code); }

private:
    int m_persons = 0;
};

std::vector<int> numbers(Query<Zankodszo> items)
{
    std::vector<int> found;
    for (const Zankodszo& item : items.orderBy(&Zankodszo::kod2).all())
        found.push_back(item.kod2);
    return found;
}

TEST(YearlyValues, EachYearFollowsFromTheOneBefore)
{
    const struct {
        // lastPeriodFrom is the month in which the last parameter row begins: 1 means a single row
        // for the year, 7 a first row from January and a second from July.
        int year, lastPeriodFrom, minimumWage, guaranteed, healthServiceFee;
        Number employerRate, incomeTax;
    } years[] = {
        {2011, 1, 78'000, 0, 5'100, 27, 16},
        {2012, 1, 93'000, 108'000, 6'390, 27, 16},
        {2013, 1, 98'000, 114'000, 6'660, 27, 16},
        {2014, 1, 101'500, 118'000, 6'810, 27, 16},
        {2015, 1, 105'000, 122'000, 6'930, 27, 16},
        {2016, 1, 111'000, 129'000, 7'050, 27, 15},
        {2017, 1, 127'500, 161'000, 7'110, 22, 15},
        {2018, 1, 138'000, 180'500, 7'320, 19.5_n, 15},
        {2019, 7, 149'000, 195'000, 7'500, 17.5_n, 15},
        {2020, 7, 161'000, 210'600, 7'710, 15.5_n, 15},
        {2021, 2, 167'400, 219'000, 8'000, 15.5_n, 15},
        {2022, 1, 200'000, 260'000, 8'400, 13, 15},
        {2023, 12, 266'800, 326'000, 9'600, 13, 15},
        {2024, 1, 266'800, 326'000, 11'300, 13, 15},
        {2025, 1, 290'800, 348'800, 11'800, 13, 15},
        {2026, 1, 322'800, 373'200, 11'800, 13, 15},
    };
    // One company passes through the years in turn, each starting from what the one before left,
    // so the order of the table matters.
    Upgraded c(2025);
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        c.carryTo(y.year);
        const auto rows = c.db().from<Zanparm>().all();
        ASSERT_EQ(rows.size(), y.lastPeriodFrom == 1 ? 1u : 2u);
        EXPECT_EQ(rows.front().par_modat, Date(y.year, 1, 1));
        const Zanparm& last = rows.back();
        EXPECT_EQ(last.par_modat, Date(y.year, y.lastPeriodFrom, 1));
        EXPECT_EQ((std::vector{last.par_minber, last.par_garmin, last.par_tb2, last.par_tb1, last.par_kifad}),
                  (std::vector<Number>{y.minimumWage, y.guaranteed, y.healthServiceFee, y.employerRate, y.incomeTax}));
        EXPECT_EQ(last.par_szjar, y.year < 2022 ? 1.5_n : 0);
        EXPECT_EQ(c.db().from<Adotabla>().values(&Adotabla::tbl13), std::vector<Value>{y.incomeTax});
    }

    EXPECT_EQ(numbers(c.items("ZAN64")), (std::vector{1,  2,  4,  6,  7,  12, 14, 15, 16, 20, 21, 23, 24, 26, 27,
                                                      28, 29, 30, 31, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45}));
    EXPECT_EQ(numbers(c.items("ZAN64").where(&Zankodszo::kod6, true)),
              (std::vector{26, 27, 29, 30, 31, 37, 40, 41, 42, 44, 45}));
    EXPECT_EQ(c.item("ZAN64", 45).kod3, "doktorjelölt foglalkoztatása utáni");
    EXPECT_EQ(c.item("ZAN139", 9).kod41, "11");
    EXPECT_EQ(c.item("JOG13", 8).kod3, "egysz. foglalkoztatás közterhe");
    EXPECT_EQ(c.payees("6212").first()->atu15, "1003200006055912");
    EXPECT_EQ(c.payees("6229").first()->atu12, "NAV EBA");
}

TEST(YearlyValues, TheOpeningKeepsWhatItHasNoValueOrNoRoomFor)
{
    Upgraded c(2023);
    Column narrow = c.db().column(&Zanparm::par_tb2);
    // Four places hold the 9,600 of 2023 but not the 11,300 that 2024 would bring.
    narrow.width = 4;
    c.db().changeColumn("zanparm", narrow);
    c.upgrade();
    // 2024 has a fee without room for it, 2099 has no values at all; both times the old figure
    // stays while the row is dated to the new year.
    for (int year : {2024, 2099}) {
        openParameters(c.db(), year);
        const auto rows = c.db().from<Zanparm>().all();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].par_modat, Date(year, 1, 1)) << "a backup would pass for the year before's";
        EXPECT_EQ(rows[0].par_tb2, 9'600);
        EXPECT_EQ(rows[0].par_atlber, 574'945);
    }
}

TEST(YearlyValues, TheSecondRowIsRebuiltKeptOrLeftAloneByYear)
{
    const struct {
        int year;
        Date secondFrom;
        // True means that the February row keeps its own par_nkor and at most gets a new date,
        // such as 1 September in 2006; false means that it ends up with the first row's.
        int secondKeepsOwnValue;
    } cases[] = {{2006, {2006, 9, 1}, true},   {2007, {2007, 2, 1}, true}, {2009, {2009, 7, 1}, true},
                 {2010, {2010, 10, 1}, false}, {2012, {2012, 2, 1}, true}, {2019, {2019, 7, 1}, false}};
    for (const auto& y : cases) {
        SCOPED_TRACE(y.year);
        Upgraded c(y.year);
        // par_nkor holds the month a row was made for, so afterwards it tells which row a value
        // came from.
        for (int month : {1, 2, 11})
            c.add<Zanparm>([&](Zanparm& p) { p.par_modat = Date(y.year, month, 1), p.par_nkor = month; });
        writeParameters(c.db(), y.year);
        const auto rows = c.db().from<Zanparm>().all();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].par_modat, y.secondFrom);
        EXPECT_EQ(rows[1].par_nkor, y.secondKeepsOwnValue ? 2 : 1);
        EXPECT_EQ(rows[2].par_modat, Date(y.year, 11, 1));
        EXPECT_EQ(rows[0].par_jovisz, y.year == 2012 ? 0 : y.year == 2010 ? 12 : 18);
        // The November row has 18 even where the first row has 0 or 12, though in 2010 it does get
        // a par_kozte of 30.
        EXPECT_EQ(rows[2].par_jovisz, 18);
        EXPECT_EQ(rows[2].par_kozte, y.year == 2010 ? 30 : 0);
        EXPECT_EQ(rows[0].par_osztb, y.year == 2019 ? 480'000 : 0);
    }
}

TEST(YearlyValues, MovesTheBandsAndSetsTheFundFee)
{
    Upgraded c(2009);
    // Without tax bands the rules for 2009 throw; the two rows added next let the same call
    // succeed.
    EXPECT_THROW(c.upgrade(), Error);
    const auto lower = c.add<Adotabla>([](Adotabla& b) { b.tbl11 = 1, b.tbl13 = 18; });
    const auto upper = c.add<Adotabla>([](Adotabla& b) { b.tbl12 = 9'999'999, b.tbl13 = 36; });
    c.upgrade();
    // The bands meet at 1,900,000, and the upper one's tbl14 is the tax on the full lower band:
    // 18% of 1,900,000 is 342,000.
    EXPECT_EQ(c.now(lower).tbl12, 1'900'000);
    EXPECT_EQ((std::vector{c.now(upper).tbl11, c.now(upper).tbl13, c.now(upper).tbl14}),
              (std::vector<Number>{1'900'001, 36, 342'000}));
    EXPECT_EQ(c.db().newRow<Dijfiz>().fiz10, "000231");
    EXPECT_EQ(c.db().from<Berjogcm>().values(&Berjogcm::jog11), std::vector<Value>{"családi pótlék"});
}

TEST(UpgradeRules, FindsAPayeeByItsAccountAndKeepsTheUsersChoices)
{
    Upgraded c(2012);
    c.changeEmployer([](Alkalmazo& e) { e.ado = "12345678-3-42"; });
    // The account number identifies this payee in spite of its code: the code becomes 6229 and
    // APEH turns into NAV, while the user's own word after it stays and no second 6229 is added.
    const auto own =
        c.add<Zanatut>([](Zanatut& p) { p.atu11 = "EBA", p.atu12 = "APEH saját", p.atu15 = "1003200006056229"; });
    const auto old = c.add<Zanatut>([](Zanatut& p) { p.atu11 = "1", p.atu29 = p.atu30 = true; });
    const auto chosen = c.add<Zanatut>([](Zanatut& p) { p.atu11 = "2", p.atu29 = true, p.atu28 = 4; });
    c.upgrade();

    EXPECT_EQ(c.payees("6229").count(), 1);
    EXPECT_EQ(c.now(own).atu11 + c.now(own).atu12 + c.now(own).atu33, "6229NAV saját124");
    EXPECT_FALSE(c.payees("6061").exists());
    EXPECT_EQ(c.now(old).atu28, 2);
    EXPECT_EQ(c.now(old).atu32, 1);
    EXPECT_EQ(c.now(chosen).atu28, 4);

    // A payee that was deleted must not come back, while 6061, absent until now, is added once the
    // tax number has changed.
    EXPECT_EQ(c.db().removeAll(c.payees("6105")), 1);
    c.changeEmployer([](Alkalmazo& e) { e.ado = "12345673-2-42"; });
    c.upgrade();
    EXPECT_TRUE(c.payees("6061").exists());
    EXPECT_FALSE(c.payees("6105").exists());
}

TEST(UpgradeRules, ConvertsTheTitleFlagsOnlyInYearsThatHaveTheNewOnes)
{
    // 2015 has no jog34, so there the wage title has to keep jog32; in 2020 it gives up jog32 for
    // jog34.
    for (int year : {2015, 2020}) {
        Upgraded c(year);
        const auto wage = c.add<Berjogcm>([](Berjogcm& t) { t.jog17 = t.jog31 = t.jog32 = t.jog52 = t.jog62 = true; });
        // With jog13 at 5 the title keeps jog32 in both years; jog20 and jog33 end up cleared,
        // with jog30 and jog53 set.
        const auto securities = c.add<Berjogcm>([](Berjogcm& t) { t.jog13 = 5, t.jog20 = t.jog33 = t.jog32 = true; });
        c.upgrade();
        EXPECT_EQ(c.now(wage).jog34, year == 2020);
        EXPECT_EQ(c.now(wage).jog32, year != 2020);
        EXPECT_EQ(c.now(wage).jog18, 100);
        const Berjogcm t = c.now(securities);
        EXPECT_EQ((std::vector{t.jog30, t.jog20, t.jog53, t.jog33, t.jog32}),
                  (std::vector{true, false, true, false, true}));
    }
}

TEST(UpgradeRules, EveryRuleLeavesOnASecondRunWhatTheFirstLeft)
{
    for (int year = install::firstInstallableYear; year <= lastBuiltInYear(); ++year) {
        SCOPED_TRACE(year);
        test::TestCompany c(year, test::Content::Sample);
        Database& db = c.db();
        // A title as the law of an earlier year left it, with the employer's and the person's old contributions.
        auto old = db.newRow<Berjogcm>();
        old.jog10 = int(db.from<Berjogcm>().withDeleted().count()) + 1;
        old.jog11 = "régi munkabér";
        old.jog13 = TaxType::Aggregated;
        old.jog20 = old.jog21 = old.jog22 = old.jog23 = old.jog31 = old.jog32 = old.jog33 = true;
        db.insert(old);

        const Upgrade upgrade{db, year, c.company().employer()};
        // Later than the raise of February 2021 tested below, so a rule that waits for that day is
        // due in both runs.
        const Date today(2026, 1, 15);
        applyUpgradeRules(upgrade, today);
        std::map<QString, DataTable> first;
        for (const QString& table : db.tableNames())
            first.emplace(table, db.read(table));
        applyUpgradeRules(upgrade, today);
        for (const QString& table : db.tableNames())
            EXPECT_EQ(db.read(table).rows, first.at(table).rows) << table.toStdString();
    }
}

TEST(UpgradeRules, MarksTheEndedTitlesOf2011Once)
{
    Upgraded c(2011);
    const auto small = c.add<Berjogcm>([](Berjogcm& t) { t.jog13 = 3, t.jog11 = QString(40, u'x'); });
    const auto rent = c.add<Berjogcm>([](Berjogcm& t) { t.jog13 = 6; });
    c.upgrade();
    // The mark takes nine characters with its blank, and 40 - 9 leaves 31 of the old name. It
    // stands there once although the rules ran twice.
    EXPECT_EQ(c.now(small).jog11, "megszűnt " + QString(31, u'x'));
    EXPECT_EQ(c.now(rent).jog13, 2);
    EXPECT_EQ(c.now(rent).jog16, "ADB202");
}

TEST(UpgradeRules, FillsWhatThePersonsRowsLack)
{
    Upgraded c(2024);
    const auto hourly = c.employee([](Zantovar& e) {
        e.zan12 = "Kiss Pál", e.zan134 = 4, e.zan116 = 2'000, e.zan53 = 7.5_n, e.zan61 = Date(2020, 1, 1);
        e.zan117 = e.zan123 = e.zan125 = true, e.zan132 = 7, e.zan46 = 0;
    });
    const auto contractor = [&](const char* id, int status, Date pensionFrom) {
        return c.add<Zanalk>([&](Zanalk& a) {
            a.alk11 = id, a.alk12 = "Nagy Éva", a.alk22 = true, a.alk24 = pensionFrom, a.alk29 = status;
        });
    };
    const auto early = contractor("2450101", 1, {});
    const auto chosen = contractor("2450102", 9, Date(2005, 1, 1));
    const auto late = contractor("2450103", 0, Date(2008, 1, 1));
    const auto payslip = c.add<Berlist>([](Berlist& p) { p.blt35 = Date(2024, 3, 3), p.blt36 = Date(2024, 3, 12); });
    const auto absence = c.add<Zantavol>([](Zantavol& a) { a.zan64 = "2", a.zan65 = Date(2024, 3, 3); });
    const auto byAccount = c.add<Zanlevon>([](Zanlevon& d) { d.lev18 = " 10032000-06056229"; });
    const auto byName = c.add<Zanlevon>([](Zanlevon& d) { d.lev18 = "Végrehajtó"; });
    c.add<Adobev>([&](Adobev& r) { r.zan11 = hourly.zan11, r.adh07 = r.adh609 = 1; });
    const auto child = c.add<Zangyer>([&](Zangyer& d) { d.zan11 = hourly.zan11; });
    c.upgrade();

    const Zantovar e = c.now(hourly);
    EXPECT_EQ(e.zan14, "Kiss Pál");
    // 2,000 in zan116 times 7.5 in zan53 times 22 gives 330,000.
    EXPECT_EQ(e.zan63, 330'000);
    EXPECT_TRUE(e.zan61.isEmpty());
    EXPECT_FALSE(e.zan117);
    EXPECT_EQ((std::vector{e.zan132, e.zan46, e.zan139}), (std::vector{6, 1, 2}));
    // Status 1 without a date becomes 2, 0 with a date in 2008 becomes 1, and the 9 stays in spite
    // of its date.
    EXPECT_EQ((std::vector{c.now(early).alk29, c.now(chosen).alk29, c.now(late).alk29}), (std::vector{2, 9, 1}));
    EXPECT_EQ(c.now(early).alk20, "Nagy Éva");
    // Both ends count: 3 to 12 March is ten days.
    EXPECT_EQ(c.now(payslip).blt42, 10);
    // Year and month of zan65 go in front of the old digit: 202403, then 2.
    EXPECT_EQ(c.now(absence).zan64, "2024032");
    // The account moves to lev21 without its blank and hyphen and leaves lev18 empty; a text that
    // is no account stays where it is.
    EXPECT_EQ(c.now(byAccount).lev21 + "|" + c.now(byAccount).lev18, "1003200006056229|");
    EXPECT_EQ(c.now(byName).lev18, "Végrehajtó");
    EXPECT_EQ(c.now(child).gye25, "3");
}

TEST(UpgradeRules, AStudentCooperativeChecksTheTajNumber)
{
    Upgraded c(2025);
    c.changeEmployer([](Alkalmazo& e) { e.diakszov = true; });
    c.upgrade();
    const Column& column = c.db().column(&Zantovar::zan137);
    EXPECT_EQ(column.message, QString("Kérem a TB azonosító jelet javítani!"));

    // The column's rule is an expression evaluated for a row, so the checksum function has to be
    // registered for it first.
    expr::Variables row;
    row.functions().add("checksum", 2, 2,
                        [](expr::Arguments a) { return Value(checksum(a[0].text(), a[1].logical())); });
    // In 123456788 the first eight digits, weighted 3 and 7 in turn, add up to 188, whose last
    // digit is the check digit 8; with 9 it fails. An empty number passes, one with a blank inside
    // or a digit missing does not.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"123456788", true}, {"123456789", false}, {"1234 6788", false}, {"12345678", false}};
    for (const auto& [taj, accepted] : cases)
        EXPECT_EQ(expr::Expression(column.rule).holds(row.set("zan137", taj)), accepted) << taj;
}

TEST(UpgradeRules, ShiftsThePensionerStatusesOf2013OnlyOnce)
{
    Upgraded c(2013);
    // Puts 2012's values into the company, the state from which the first upgrade is to start.
    c.carryTo(2012);
    for (int status : {4, 5, 10, 9, 11, 8})
        c.employee([&](Zantovar& e) { e.zan139 = status; });
    c.upgrade();
    c.employee([](Zantovar& e) { e.zan139 = 11; });
    c.upgrade();
    // 4, 5, 10, 9 and 11 become 3, 4, 5, 6 and 9, and 8 stays. New numbers coincide with old ones,
    // so a second shift would take the former 5 from 4 on to 3. The 11 entered after the first
    // upgrade already follows the new numbering and is left.
    EXPECT_EQ(c.db().from<Zantovar>().values(&Zantovar::zan139), (std::vector<Value>{3, 4, 5, 6, 9, 8, 11}));
}

TEST(UpgradeRules, RaisesTheMinimumWagesOfFebruary2021)
{
    // 80,500 for 4 hours is half of 161,000 and becomes half of 167,400. 210,600 becomes 219,000,
    // dated from the start of employment because that is after 1 February. 80,501 is one above the
    // half and so no minimum wage, and the last employment ended before the raise.
    const struct {
        Number pay, hours;
        Date start, end;
        Number raised;
        Date changed;
    } cases[] = {
        {80'500, 4, {2019, 1, 1}, {}, 83'700, {2021, 2, 1}},
        {210'600, 8, {2021, 3, 8}, {}, 219'000, {2021, 3, 8}},
        {80'501, 4, {2019, 1, 1}, {}, 80'501, {}},
        {161'000, 8, {2019, 1, 1}, {2021, 1, 31}, 161'000, {}},
    };
    Upgraded c(2021);
    c.add<Zanparm>([](Zanparm& p) { p.par_minber = 161'000, p.par_garmin = 210'600; });
    std::vector<Zantovar> employees;
    for (const auto& p : cases) {
        employees.push_back(
            c.employee([&](Zantovar& e) { e.zan116 = p.pay, e.zan53 = p.hours, e.zan43 = p.start, e.zan44 = p.end; }));
    }
    // On 1 February the raise is not yet applied; a day later it is.
    c.clock.set(Date(2021, 2, 1));
    c.upgrade();
    EXPECT_EQ(c.now(employees[0]).zan116, 80'500);

    c.clock.set(Date(2021, 2, 2));
    c.upgrade();
    for (std::size_t i = 0; i < employees.size(); ++i) {
        const Zantovar e = c.now(employees[i]);
        EXPECT_EQ(std::tie(e.zan116, e.zan63, e.zan115), std::tie(cases[i].raised, cases[i].raised, cases[i].changed));
    }
}

TEST(UpgradeRules, LeavesAnAbsenceReasonThatIsInUse)
{
    Upgraded c(2021);
    c.addItem("ZAN67", 10, "saját ok");
    c.addItem("ZAN67", 11, "másik ok");
    // Item 10 is in use by this employee and keeps its text; item 11 is not, and is overwritten
    // with the built-in reason.
    c.employee([](Zantovar& e) { e.zan67 = 10; });
    c.upgrade();
    EXPECT_EQ(c.item("ZAN67", 10).kod3, "saját ok");
    const Zankodszo unused = c.item("ZAN67", 11);
    EXPECT_EQ(unused.kod3 + unused.kod41 + unused.kod42, "szabadságvesztésNem1242");
    EXPECT_EQ(c.items("ZAN67").count(), 21);
}

TEST(UpgradeRules, SplitsTheFamilyAllowanceAtTheRaisesOf2025)
{
    // An allowance with no start date is split at 1 July 2025 and 1 January 2026 as far as its
    // expiry reaches: one ending on 30 September gets no third row. The last two have a start date
    // and stay whole, although the fourth runs across July.
    const struct {
        Date start, expiry;
        QStringList rows;
    } cases[] = {
        {{}, {}, {"-2025.06.30 66670", "2025.07.01-2025.12.31 100000", "2026.01.01- 133340"}},
        {{}, {2025, 9, 30}, {"-2025.06.30 66670", "2025.07.01-2025.09.30 100000"}},
        {{}, {2026, 5, 31}, {"-2025.06.30 66670", "2025.07.01-2025.12.31 100000", "2026.01.01-2026.05.31 133340"}},
        {{2025, 2, 1}, {2025, 12, 31}, {"2025.02.01-2025.12.31 66670"}},
        {{2025, 8, 1}, {}, {"2025.08.01- 66670"}},
    };
    Upgraded c(2025);
    for (const auto& a : cases) {
        const Zantovar parent = c.employee([](Zantovar& e) { e.zan131 = 1; });
        c.add<Berado>([&](Berado& r) {
            r.zan11 = parent.zan11, r.ado12 = 11, r.ado13 = 66'670, r.ado05 = a.start, r.ado15 = a.expiry;
        });
        c.upgrade();

        QStringList rows;
        for (const Berado& r : c.db().from<Berado>().where(&Berado::zan11, parent.zan11).all())
            rows << r.ado05.toString() + "-" + r.ado15.toString() + " " + r.ado13.toString();
        EXPECT_EQ(rows, a.rows);
        // zan131 starts at 1 and has to follow the number of rows after the split.
        EXPECT_EQ(c.now(parent).zan131, rows.size());
    }

    // Two children, three, and half of one child's allowance shared with the other parent.
    for (const auto& [before, july, january] :
         {std::tuple(266'660, 400'000, 533'320), {660'000, 990'000, 1'320'000}, {33'335, 50'000, 66'670}}) {
        SCOPED_TRACE(before);
        const Zantovar parent = c.employee([](Zantovar& e) { e.zan131 = 1; });
        c.add<Berado>([&](Berado& r) { r.zan11 = parent.zan11, r.ado12 = 11, r.ado13 = before; });
        c.upgrade();
        std::vector<Number> amounts;
        for (const Berado& r : c.db().from<Berado>().where(&Berado::zan11, parent.zan11).all())
            amounts.push_back(r.ado13);
        // July is one and a half times the old amount brought to a round figure: 266,660 x 1.5 =
        // 399,990 gives 400,000. January is exactly double the old amount, 533,320, and so does
        // not build on the rounded one.
        EXPECT_EQ(amounts, (std::vector<Number>{before, july, january}));
    }
}

} // namespace
} // namespace zan::service
