/*
 * Closes a tax year of a test company, opens the next one and compares the new database with
 * figures worked out by hand. Each test builds an Opening for the closed year, stores its rows
 * there, and only then opens the new year, because the opening reads what the closed database
 * holds at that moment. Where a further company takes part, it is added before the main company is
 * opened and its own opening comes after, since it takes its parameters from the main company's
 * new year. The prompter records questions and messages, so the texts shown to the user are
 * checked through it too.
 */
#include "core/clock.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/registry.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/service/database_service.h"
#include "payroll/service/year_opening.h"
#include "rows/berado.h"
#include "rows/zanber.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace service;

// Holds one installation and what an opening needs. Companies opened or added during a test are
// owned by the companies vector through pointers, so references to them stay valid while the
// vector grows.
struct Opening {
    explicit Opening(int year) : data(year) {}

    // The returned database belongs to the Company appended here and is usable until that entry is
    // removed. The closed company may itself be an entry of the vector, which is how a test opens
    // two years in a row.
    Database& open(Company& closed, const OpeningChoices& choices = {})
    {
        const Alkalmazo employer = openYear(closed, choices, user, progress).employer;
        return companies.emplace_back(std::make_unique<Company>(data.installation(), employer))->db();
    }
    // Adds a second employer to the closed year, copied from the main one with a subfolder of its
    // directory and another name. The copy is an unstored one, so that createCompany registers it
    // as a new row instead of touching the main company's.
    Company& addFurtherCompany(const QString& folder = "masik")
    {
        Alkalmazo employer = unstoredCopy(data.company().employer());
        employer.dir += "\\" + folder;
        employer.fnev = "Másik Kft.";
        createCompany(registry, employer);
        return *companies.emplace_back(std::make_unique<Company>(data.installation(), employer));
    }
    // The change runs after the defaults are filled and before the row is inserted, so it may
    // replace even the key zan11. The returned row is what was inserted; it does not follow later
    // changes in the database.
    Zantovar hire(
        Database& db, const Number& pay, const std::function<void(Zantovar&)>& change = [](Zantovar&) {})
    {
        Zantovar e = data.plainEmployee("Teszt Elek", pay);
        change(e);
        db.insert(e);
        return e;
    }

    // The declaration order matters: registry is built from data's installation, and companies,
    // being last, is destroyed first, while the installation still exists.
    TestCompany data;
    Registry registry{data.installation()};
    ScriptedPrompter user;
    SilentProgress progress;
    std::vector<std::unique_ptr<Company>> companies;
};

// Finds the same person in another year's database by the key zan11, which the opening carries
// over unchanged.
Zantovar in(const Database& db, const Zantovar& e)
{
    return db.from<Zantovar>().where(&Zantovar::zan11, e.zan11).first().value();
}

TEST(YearOpening, CarriesPersonsAveragesAndDebtsAndLeavesTheClosedYearAlone)
{
    Opening o(2024);
    Database& old = o.data.db();
    const Zantovar worker = o.hire(old, 266'800, [](Zantovar& e) { e.zan136 = "24001", e.zan124 = 3; });
    // The two leaving dates stand on either side of the boundary: someone whose last day is 31
    // December 2024 is left out under WithoutLeavers, someone leaving on 1 January 2025 still
    // enters the new year.
    const Zantovar leaver = o.hire(old, 300'000, [](Zantovar& e) { e.zan44 = Date(2024, 12, 31); });
    const Zantovar leaving = o.hire(old, 300'000, [](Zantovar& e) { e.zan44 = Date(2025, 1, 1); });
    const Zanalk paid = o.data.addContractor();
    const Zanalk unpaid = o.data.addContractor();
    // The worker has two rows in month 01, which add up to 200 but count as one month. The single
    // row of the paid contractor is what makes him pass PaidLastYear; the other contractor has
    // none.
    old.append("zanber", {{{"ber11"}, {"ber12"}, {"ber14"}},
                          {{worker.zan11, "01", 100},
                           {worker.zan11, "01", 100},
                           {worker.zan11, "02", 101},
                           {worker.zan11, "05", 500},
                           {paid.alk11, "03", 1}}});
    // Rows 1 and 2 differ only in the end date: one that ended on 31 December 2023, before the
    // closed year began, is dropped, and one that ended on its first day is kept. Rows 3 and 6 go
    // because their persons are not carried.
    old.append("zanlevon", {{{"zan11"}, {"lev14"}, {"lev17"}, {"mar30"}},
                            {{worker.zan11, 1, Date(2023, 12, 31), 9},
                             {worker.zan11, 2, Date(2024, 1, 1), 9},
                             {leaver.zan11, 3, Date(), 9},
                             {leaving.zan11, 4, Date(), 9},
                             {paid.alk11, 5, Date(), 9},
                             {unpaid.alk11, 6, Date(), 9}}});
    // Read before the opening, so that the comparison afterwards shows any byte the opening might
    // write into the closed database.
    const QByteArray closedYear = readFile(old.path());

    const Database& db = o.open(o.data.company(), {EmployeesToCarry::WithoutLeavers, ContractorsToCarry::PaidLastYear});
    EXPECT_EQ(readFile(old.path()), closedYear);
    EXPECT_EQ(QFileInfo(db.path()).dir().entryList({"*.nyitas*"}, QDir::Files), QStringList())
        << "nothing of the staged database stays beside the new one";
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan11), (std::vector<Value>{worker.zan11, leaving.zan11}));
    EXPECT_EQ(db.from<Zanalk>().values(&Zanalk::alk11), std::vector<Value>{paid.alk11});
    EXPECT_EQ(db.from<Zanlevon>().values(&Zanlevon::lev14), (std::vector<Value>{2, 4, 5}))
        << "the garnishment of a contractor who enters the new year goes on";
    // Each source row held 9 here, so a sum of 0 shows that the carried rows start the new year
    // with the amount cleared.
    EXPECT_EQ(db.from<Zanlevon>().sum(&Zanlevon::mar30), 0);
    // Rows marked as deleted are looked for as well: the payroll items must be absent, not merely
    // hidden.
    EXPECT_FALSE(db.from<Zanber>().withDeleted().exists());
    EXPECT_EQ(db.from<Zanparm>().values(&Zanparm::par_minber), std::vector<Value>{290'800});

    const Zantovar e = in(db, worker);
    EXPECT_EQ(e.zan116, 266'800) << "the main company's pay is not raised";
    // The months are 200, 101 and 500. The count 2 is the number of quarters with pay, 267 is 801
    // / 3, 151 is the first quarter's 301 / 2 rounded up, 500 the second quarter's single month,
    // and 0 the empty third quarter.
    EXPECT_EQ((std::vector{e.zan105, e.zan106, e.zan107, e.zan108, e.zan109}),
              (std::vector<Number>{2, 267, 151, 500, 0}));
    EXPECT_EQ((std::vector{e.zan124, e.zan126, e.zan127}), (std::vector<Number>{0, 28, 15})) << "41 years old";
    // The leading two digits follow the year while the serial part is kept: 24001 becomes 25001.
    EXPECT_EQ(e.zan136, "25001");
}

TEST(YearOpening, A2025CompanyOpens2026WithItsLaw)
{
    Opening o(2025);
    const Database& db = o.open(o.data.company());
    const Zanparm par = db.from<Zanparm>().first().value();
    EXPECT_EQ(par.par_modat, Date(2026, 1, 1));
    EXPECT_EQ((std::vector{par.par_minber, par.par_garmin, par.par_atlber}),
              (std::vector<Number>{322'800, 373'200, 715'765}));
    EXPECT_EQ((std::vector{par.par_kifad, par.par_tbjar, par.par_tb1}), (std::vector<Number>{15, 18.5_n, 13}));
    std::vector<Value> working;
    for (const Bernap& month : db.from<Bernap>().all())
        working.push_back(month.ho_00);
    // Working days month by month. April 2026, for example, has 22 weekdays, less Good Friday on
    // the 3rd and Easter Monday on the 6th, which leaves 20.
    EXPECT_EQ(working, (std::vector<Value>{21, 20, 22, 20, 19, 22, 23, 20, 22, 21, 21, 21}));
}

TEST(YearOpening, AYearWithoutBuiltInValuesStartsOnItsFirstDaySoThatABackupLoadsAtOnce)
{
    Opening o(2026);
    Company& further = o.addFurtherCompany();
    // Built here rather than through open(), because runService needs the Company and not just its
    // database. The reference outlives the later open(further), which appends to the same vector.
    Company& opened = *o.companies.emplace_back(
        std::make_unique<Company>(o.data.installation(), openYear(o.data.company(), {}, o.user, o.progress).employer));
    const Zanparm par = opened.db().from<Zanparm>().first().value();
    EXPECT_EQ(par.par_modat, Date(2027, 1, 1));
    EXPECT_EQ((std::vector{par.par_minber, par.par_atlber}), (std::vector<Number>{322'800, 715'765}))
        << "the values of 2026 stand until the clerk changes them";

    FixedClock clock{Date(2027, 1, 5)};
    const ServiceChoices backUp{ArchiveWork::BackUp, {o.data.installation().resolve("mentés.zip")}, false, false};
    ASSERT_TRUE(runService(opened, backUp, {o.user, o.progress, clock}));
    // The answer has to be queued before the restore asks its question; the backup above runs
    // without one.
    o.user.willAnswer(Answer::Yes);
    ServiceChoices restore = backUp;
    restore.work = ArchiveWork::Restore;
    EXPECT_TRUE(runService(opened, restore, {o.user, o.progress, clock})) << o.user.lastText().toStdString();
    EXPECT_EQ(opened.db().from<Zanparm>().first()->par_modat, Date(2027, 1, 1));

    // As an opening of before left the main company, until its parameter form was opened.
    opened.db().setAll(opened.db().from<Zanparm>(), &Zanparm::par_modat, Date(2026, 1, 1));
    // The further company still starts on the first day of 2027, although the main company's
    // parameter row has just been set back to 2026.
    EXPECT_EQ(o.open(further).from<Zanparm>().first()->par_modat, Date(2027, 1, 1));
}

TEST(YearOpening, TheClosingMessageNamesTheClosedYearsAmountsThatStandUntilTheUserSetsThem)
{
    const QString done =
        "Nyitás kész !\nKérem ellenőrizze/állítsa be átlépés után\naz újévi paramétereket, ünnepnapokat !";
    const QString healthServiceFee =
        "\n  – a kiegészítő tevékenység eü. szolgáltatási járuléka:\n     11\u00a0800 Ft/hó";
    // The text in kept is what follows the general closing message, and is empty when no amount
    // has to be named. Closing 2025 leaves a single amount without a new value, while closing 2026
    // leaves the whole parameter set of the old year, so its list is longer and ends with that
    // same amount.
    const struct {
        int closedYear;
        QString kept;
    } cases[] = {
        // 2021's minimum wage and guaranteed minimum rose in February: January keeps 2020's, and the structure check
        // that follows writes February's.
        {2020, ""},
        {2024, ""},
        {2025, "\n\nEzeknek az összegeknek a 2026. évi értékét a program még nem ismeri, ezért a 2025. évi maradt. Az "
               "„Adóévi paraméterek” ablakban írja be a 2026. évit:"
                   + healthServiceFee},
        {2026, "\n\nA program a 2027. év értékeit még nem ismeri: minden paraméter a 2026. évi maradt. Az „Adóévi "
               "paraméterek” ablakban írja be a 2027. évi értéket, ahol változott, elsőként ezeknél:"
               "\n  – a minimálbér: 322\u00a0800 Ft/hó"
               "\n  – a garantált bérminimum: 373\u00a0200 Ft/hó"
               "\n  – az átlagkereset, a fiatalok kedvezményének határa:\n     715\u00a0765 Ft/hó"
                   + healthServiceFee},
    };
    for (const auto& y : cases) {
        SCOPED_TRACE(y.closedYear);
        Opening o(y.closedYear);
        Company& further = o.addFurtherCompany();
        // The main company goes first, since the further one takes its parameters from it. Only
        // the main company's message asks for the parameters to be checked; the further company's
        // is the bare first sentence.
        EXPECT_EQ(closingMessage(openYear(o.data.company(), {}, o.user, o.progress)), done + y.kept);
        EXPECT_EQ(closingMessage(openYear(further, {}, o.user, o.progress)), "Nyitás kész !")
            << "a further company takes what the main company's user set";
    }
}

TEST(YearOpening, TheLimitsAndThePersonalAllowanceFollowTheNewYear)
{
    // A third of the minimum wage drops its fraction: 290,800 / 3 gives 96,933, and 322,800 / 3 is
    // exactly 107,600. In the last case the averages are equal, as 2027 has no values of its own.
    const struct {
        int closedYear;
        int oldAverage, newAverage;
        int disabled; ///< A third of the new year's minimum wage.
    } cases[] = {
        {2024, 576'601, 656'785, 96'933},
        {2025, 656'785, 715'765, 107'600},
        {2026, 715'765, 715'765, 107'600},
    };
    for (const auto& y : cases) {
        SCOPED_TRACE(y.closedYear);
        Opening o(y.closedYear);
        Database& old = o.data.db();
        // Builds the key of someone who turns 21 in the new year. For 2024 the middle part is 2024
        // - 2000 - 20 = 4, padded to 04, which gives 3040510. Without the padding the key would be
        // one digit short.
        const QString young = QString("3%1").arg(y.closedYear - 2000 - 20, 2, 10, QChar('0')) + "0510";
        o.hire(old, 300'000, [&](Zantovar& e) { e.zan11 = young; });
        // An amount equal to the old average counts as the limit and moves to the new one, under
        // both 13 and 15. The smaller 500,000 is an amount of the person's own and stays, and so
        // does the 0 under 13, whereas the 0 under 6 is filled in.
        old.append("berado", {{{"zan11"}, {"ado12"}, {"ado13"}},
                              {{young, 13, y.oldAverage},
                               {young, 13, 0},
                               {young, 13, 500'000},
                               {young, 15, y.oldAverage},
                               {young, 6, 0}}});
        const Database& db = o.open(o.data.company());
        EXPECT_EQ(db.from<Berado>().values(&Berado::ado13),
                  (std::vector<Value>{y.newAverage, 0, 500'000, y.newAverage, y.disabled}));
        EXPECT_EQ(youngAllowanceLimit(db.from<Berado>().all()[1], db.from<Zanparm>().first().value()), y.newAverage)
            << "a row without an amount exempts up to the new year's average earnings";
    }
}

// Under the default choices both persons are carried, but only the one whose last day falls in the
// new year is prepared for it; the one who left on 31 December keeps his row as it was.
TEST(YearOpening, AWorkerUnderNoticeGoesOnAsOneWhoStays)
{
    Opening o(2026);
    Database& old = o.data.db();
    const Zantovar leaving =
        o.hire(old, 300'000, [](Zantovar& e) { e.zan11 = "3050510", e.zan44 = Date(2027, 3, 31), e.zan136 = "26001"; });
    const Zantovar left = o.hire(
        old, 300'000, [](Zantovar& e) { e.zan11 = "3050610", e.zan44 = Date(2026, 12, 31), e.zan136 = "26002"; });
    old.append("zanber", {{{"ber11"}, {"ber12"}, {"ber14"}},
                          {{leaving.zan11, "10", 300'000}, {leaving.zan11, "11", 330'000}, {left.zan11, "11", 1}}});

    const Database& db = o.open(o.data.company());
    const Zantovar e = in(db, leaving);
    EXPECT_EQ(e.zan104, "2026");
    // Months 10 and 11 lie in one quarter, so the count is 1, and both the yearly and the fourth
    // quarter's average are (300,000 + 330,000) / 2 = 315,000.
    EXPECT_EQ((std::vector{e.zan105, e.zan106, e.zan110}), (std::vector<Number>{1, 315'000, 315'000}));
    EXPECT_EQ(e.zan136, "27001");
    EXPECT_EQ(e.zan131, 1);
    EXPECT_EQ(db.from<Berado>().where(&Berado::ado12, 13).values(&Berado::zan11), std::vector<Value>{leaving.zan11});
    const Zantovar gone = in(db, left);
    // The empty zan104 and the unchanged serial number show that the opening passed over the one
    // who had left, while the other has 2026 and 27001 there.
    EXPECT_EQ(std::pair(gone.zan104, gone.zan136), std::pair(QString(), QString("26002")));
}

TEST(YearOpening, WhoeverIsUnder25InAMonthOfTheNewYearHasTheAllowanceToTheEndOfHisBirthdayMonth)
{
    Opening o(2026);
    Database& old = o.data.db();
    // They turn 25 on 15 January 2027, 15 December 2026 and 20 February 2027. The second is
    // already 25 when the new year begins, so he gets no row and the one stored for him below is
    // dropped.
    for (const char* born : {"3020115", "3011215", "3020220"})
        o.hire(old, 300'000, [&](Zantovar& e) { e.zan11 = born; });
    old.append("berado", {{{"zan11"}, {"ado12"}, {"ado15"}}, {{"3011215", 13, Date(2026, 12, 31)}}});

    const Database& db = o.open(o.data.company());
    EXPECT_EQ(db.from<Berado>().values(&Berado::zan11), (std::vector<Value>{"3020115", "3020220"}));
    EXPECT_EQ(db.from<Berado>().values(&Berado::ado15), (std::vector<Value>{Date(2027, 1, 31), Date(2027, 2, 28)}));
    // zan131 agrees with the number of allowance rows of each person, so it must change whenever
    // the opening adds or drops one.
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan131), (std::vector<Value>{1, 0, 1}));
}

TEST(YearOpening, AnUnsetCitizenshipNeverTakesTheUnder25AllowanceAway)
{
    Opening o(2026);
    Database& old = o.data.db();
    // Covers both directions: a person who has the row must keep or lose it, and one without it
    // must gain it. With citizenship 0 the outcome is the same either way; 12 loses an existing
    // row, and 5 is granted a new one.
    const struct {
        const char* born;
        int citizenship;
        bool hasRow;
    } people[] = {
        {"3030510", 0, true}, {"3030610", 1, true}, {"3030710", 0, false}, {"3030810", 12, true}, {"3030910", 5, false},
    };
    for (const auto& p : people) {
        // zan131 starts at 1 or 0 to match the row stored below, so that the closed year is
        // consistent before the opening recounts it.
        o.hire(old, 300'000, [&](Zantovar& e) { e.zan11 = p.born, e.zan22 = p.citizenship, e.zan131 = p.hasRow; });
        if (p.hasRow)
            old.append("berado", {{{"zan11"}, {"ado12"}, {"ado15"}}, {{p.born, 13, Date(2028, 5, 31)}}});
    }

    const Database& db = o.open(o.data.company());
    EXPECT_EQ(db.from<Berado>().where(&Berado::ado12, 13).values(&Berado::zan11),
              (std::vector<Value>{"3030510", "3030610", "3030710", "3030910"}))
        << "none set, nobody's item, a Chinese citizen, a Ukrainian";
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan131), (std::vector<Value>{1, 1, 1, 0, 1}));
}

TEST(YearOpening, HourlyWorkersAreRaisedToTheNewMinimumsOverTheMonthsHoursAndTheOthersTold)
{
    // 2025: 290,800 and 348,800, an hour 1,671 and 2,005; 2026: 322,800 and 373,200, an hour 1,855 and 2,145.
    const auto hourly = [](int form, int hours, const char* occupation) {
        // Captures by value, because the returned function is stored in the table below and runs
        // long after this call has ended.
        return [=](Zantovar& e) { e.zan134 = form, e.zan53 = hours, e.zan51 = occupation; };
    };
    const struct {
        Number pay;
        std::function<void(Zantovar&)> change;
    } workers[] = {
        {290'800, [](Zantovar& e) { e.zan51 = "9111"; }}, {1'671, hourly(PayForm::Hourly, 8, "9111")},
        {1'671, hourly(PayForm::Hourly, 6, "2111")},      {2'005, hourly(PayForm::HourlyInShifts, 8, "9111")},
        {1'700, hourly(PayForm::Hourly, 8, "9111")},      {1'671, hourly(PayForm::PerformanceInShifts, 8, "9111")},
    };
    // OldToNewMinimum moves only pay that equals an old minimum, so 1,700 stays. ByOccupation
    // lifts pay to the minimum of the occupation: 1,671 becomes 2,145 for 2111 and 1,700 becomes
    // 1,855 for 9111. There 2,005 is already above 1,855 and stands, yet its base is filled, and
    // the count is 5 although four pays change. An hourly base is 22 days times the daily hours
    // times the pay: 22 * 8 * 1,855 = 326,480. Performance pay in shifts is left as it was in both
    // cases.
    const struct {
        WageRaise raise;
        std::vector<Value> pay, base;
        int raised;
    } cases[] = {
        {WageRaise::OldToNewMinimum,
         {322'800, 1'855, 1'855, 2'145, 1'700, 1'671},
         {322'800, 22 * 8 * 1'855, 22 * 6 * 1'855, 22 * 8 * 2'145, 1'700, 1'671},
         4},
        {WageRaise::ByOccupation,
         {322'800, 1'855, 2'145, 2'005, 1'855, 1'671},
         {322'800, 22 * 8 * 1'855, 22 * 6 * 2'145, 22 * 8 * 2'005, 22 * 8 * 1'855, 1'671},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.raise));
        Opening o(2025);
        Company& further = o.addFurtherCompany();
        for (const auto& w : workers)
            o.hire(further.db(), w.pay, w.change);
        o.open(o.data.company());

        const Database& db = o.open(further, {.raise = c.raise});
        EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan116), c.pay);
        EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan63), c.base);
        // The width of 10 right-aligns the count with the second line, whose 1 stands after nine
        // spaces.
        EXPECT_EQ(o.user.messages.back().text, QString("%1 személy részére történt béremelés\n"
                                                       "         1 személy részére NEM történt béremelés")
                                                   .arg(c.raised, 10));
    }
}

TEST(YearOpening, TheNewYearsFolderKnowsItsFirmBeforeItWasEverOpened)
{
    Opening o(2025);
    o.open(o.data.company());
    // Overwrites the registry with junk, so that the rebuild has to learn the firms from their
    // folders.
    writeFile(o.data.installation().registryPath(), QByteArray(4096, 'x'));

    const RebuiltRegistry rebuilt = rebuildRegistry(o.data.installation());
    EXPECT_EQ(rebuilt.companies, 2);
    // Two companies are found but only the one of 2025 is unknown: the opening left the firm's
    // data in the 2026 folder, while the folder of the closed year has none to read.
    ASSERT_EQ(rebuilt.unknown.size(), 1U);
    EXPECT_EQ(rebuilt.unknown.front().ev, "2025");
    // A new Registry is made after the rebuild, so the answer comes from the rebuilt file and not
    // from an object that was created before it.
    const std::optional<Alkalmazo> opened = Registry(o.data.installation()).mainCompany(2026);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->fnev, o.data.company().employer().fnev);
    EXPECT_EQ(opened->ado, o.data.company().employer().ado);
}

TEST(YearOpening, AFurtherCompanyIsRaisedToTheMinimumsOfJanuary)
{
    // The pays are 200,000, 200,001, 150,000 for 6 hours, and 260,000. The part-time minimum is
    // proportional: 150,000 is 200,000 * 6 / 8 and becomes 232,000 * 6 / 8 = 174,000, or by
    // occupation 296,400 * 6 / 8 = 222,300. One forint above the old minimum is enough for
    // OldToNewMinimum to pass someone over.
    const struct {
        WageRaise raise;
        std::vector<Value> pay;
    } cases[] = {
        {WageRaise::OldToNewMinimum, {232'000, 200'001, 174'000, 296'400}},
        {WageRaise::ByOccupation, {232'000, 296'400, 222'300, 296'400}},
        {WageRaise::None, {200'000, 200'001, 150'000, 260'000}},
    };
    for (const auto& [raise, pay] : cases) {
        Opening o(2022);
        Company& further = o.addFurtherCompany();
        o.hire(further.db(), 200'000, [](Zantovar& e) { e.zan51 = "9111"; });
        o.hire(further.db(), 200'001, [](Zantovar& e) { e.zan51 = "2111"; });
        o.hire(further.db(), 150'000, [](Zantovar& e) { e.zan51 = "2111", e.zan53 = 6; });
        o.hire(further.db(), 260'000, [](Zantovar& e) { e.zan51 = "2111"; });
        // A further company may not be opened until the main company has its new year.
        EXPECT_FALSE(mayOpenYear(further, o.user));

        Database& main = o.open(o.data.company());
        // Gives the main company a later parameter row with higher minimums. The further company
        // takes over both rows, but its raise must still use January's, or the expected pays would
        // be built on 266,800 and 326,000.
        main.append("zanparm",
                    {{{"par_modat"}, {"par_minber"}, {"par_garmin"}}, {{Date(2023, 12, 1), 266'800, 326'000}}});
        main.setAll(main.from<Bernap>(), &Bernap::ho_09, 5);
        const Database& db = o.open(further, {.raise = raise});
        EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan116), pay);
        EXPECT_EQ(db.from<Zanparm>().count(), 2);
        // The 5 written into the main company's calendar does not reach the further company,
        // although the parameters do.
        EXPECT_EQ(db.from<Bernap>().sum(&Bernap::ho_09), 0);
        EXPECT_EQ(o.user.messages.back().text.contains("részére történt béremelés"), raise != WageRaise::None);
    }
}

TEST(YearOpening, AFurtherCompanyTakesTheNewMainCompanysValuesOnceARestoreCutShortThereIsFinished)
{
    Opening o(2022);
    Company& further = o.addFurtherCompany();
    // The path is copied out as text, because the company it comes from is closed a few lines
    // below.
    const QString mainFolder = QFileInfo(o.open(o.data.company()).path()).absolutePath();
    const QString restored = mainFolder + "/.betoltes-kesz/data/zantovar.db";
    makeFolder(mainFolder + "/.betoltes-kesz/data");
    o.companies.back()->db().copyTo(restored);
    // Closes the main company, so that its database is not held open while the next opening
    // finishes the restore in its folder.
    o.companies.pop_back();
    // The extra row exists only in the restored copy. Finding two rows in the further company
    // therefore shows that the restore was completed before the parameters were taken.
    Database(restored).append("zanparm", {{{"par_modat"}, {"par_minber"}}, {{Date(2023, 12, 1), 266'800}}});

    const Database& db = o.open(further);
    EXPECT_EQ(db.from<Zanparm>().count(), 2);
    EXPECT_EQ(db.from<Zanparm>().values(&Zanparm::par_minber).back(), Value(266'800));
    EXPECT_FALSE(QFileInfo::exists(mainFolder + "/.betoltes-kesz"));
}

TEST(YearOpening, AYearInTheFolderNameMovesOnAndTheClosedYearIsStillFound)
{
    // Both names must end as ceg2025: the closed year in a name moves on by one, and a name that
    // already bears the new year stays. The previous year must then be found under either old
    // name.
    for (const char* folder : {"ceg2024", "ceg2025"}) {
        Opening o(2024);
        Company& further = o.addFurtherCompany(folder);
        o.open(o.data.company());
        o.open(further);
        const Company& opened = *o.companies.back();
        EXPECT_EQ(opened.employer().dir, "data\\2025\\ceg2025");
        const auto previous = opened.openPreviousYear();
        ASSERT_TRUE(previous) << folder;
        EXPECT_EQ(previous->path(), further.db().path());
    }
}

TEST(YearOpening, TheExpectedRaiseOf2012FollowsItsBands)
{
    Opening o(2011);
    for (const int pay : {50'001, 100'000, 62'000, 216'806})
        o.hire(o.data.db(), pay);
    o.hire(o.data.db(), 600, [](Zantovar& e) { e.zan134 = 4; });
    const Database& db = o.open(o.data.company(), {.raise = proposedRaise(2011)});
    // The raise depends on the band and not on a single rate: 100,000 gains 13,500, 62,000 gains
    // 31,000, and 216,806 gains nothing. The 600 is the pay of the worker with form 4 and rises to
    // 676.
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan116),
              (std::vector<Value>{63'100, 113'500, 93'000, 216'806, 676}));
    EXPECT_TRUE(db.from<Zanparm>().first()->par_elvart);
}

TEST(YearOpening, TheUnder25AllowanceComesAndGoesWithAge)
{
    Opening o(2024);
    Database& old = o.data.db();
    // Spells the country code in the citizenship list as HUN instead of HU; the allowance must
    // still be granted with this spelling.
    old.setAll(old.from<Zankodszo>().where(&Zankodszo::kod1, "ZAN22").where(&Zankodszo::kod41, "HU"), &Zankodszo::kod41,
               "HUN");
    for (const char* born : {"3000210", "3000110", "1991210"})
        o.hire(old, 300'000, [&](Zantovar& e) { e.zan11 = born; });
    old.append("berado", {{{"zan11"}, {"ado12"}, {"ado15"}},
                          {{"3000210", 9, Date(2025, 6, 30)},
                           {"3000110", 13, Date(2025, 1, 31)},
                           {"1991210", 13, Date(2024, 12, 31)},
                           {"1991210", 11, Date()}}});

    const Database& db = o.open(o.data.company());
    // The first person turns 25 in February 2025 and so gains a row to the 28th, appended last.
    // The second keeps his to the end of January. The third turned 25 in December 2024 and loses
    // row 13, but keeps row 11 without a date, which causes the message checked below.
    EXPECT_EQ(db.from<Berado>().values(&Berado::ado15),
              (std::vector<Value>{Date(2025, 8, 27), Date(2025, 1, 31), Date(), Date(2025, 2, 28)}));
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan131), (std::vector<Value>{2, 1, 1}));
    EXPECT_EQ(o.user.texts.last(),
              "Teszt Elek részére a családi kedvezmény lejárati ideje nincs megadva!\nEnterrel tovább");
}

TEST(YearOpening, ContributionAllowancesAreGrantedUpTo2018AndRenumberedAfter)
{
    Opening o(2017);
    o.hire(o.data.db(), 150'000, [](Zantovar& e) { e.zan51 = "9111", e.zan53 = 4; });
    o.hire(o.data.db(), 150'000, [](Zantovar& e) { e.zan51 = "2111", e.zan11 = "1950610"; });
    o.data.db().append("berado", {{{"zan11"}, {"ado12"}, {"ado13"}}, {{"1950610", 11, 200'000}}});
    const Database& first = o.open(o.data.company());
    // Half of 8 hours halves the base, 100,000 * 4 / 8 = 50,000. The second worker turns 25 in
    // June 2020, so his allowance runs to the end of the month before.
    EXPECT_EQ(first.from<Zantovar>().values(&Zantovar::zan64), (std::vector<Value>{25, 27}));
    EXPECT_EQ(first.from<Zantovar>().values(&Zantovar::zan63), (std::vector<Value>{50'000, 100'000}));
    EXPECT_EQ(first.from<Zantovar>().values(&Zantovar::zan62), (std::vector<Value>{Date(), Date(2020, 5, 31)}));

    // Closes the year that has just been opened, so 2019 is built from what the first opening
    // wrote. Code 25 becomes 38, while 27 keeps its number and now ends with 2018.
    const Database& second = o.open(*o.companies.back());
    EXPECT_EQ(second.from<Zantovar>().values(&Zantovar::zan64), (std::vector<Value>{38, 27}));
    EXPECT_EQ(second.from<Zantovar>().values(&Zantovar::zan62), (std::vector<Value>{Date(), Date(2018, 12, 31)}));
    // 200,000 * 4 / 3, with the fraction dropped.
    EXPECT_EQ(second.from<Berado>().first()->ado13, 266'666);
}

TEST(YearOpening, AFailureLeavesNoNewYearAndTheCalendarComesFromItsFileOrTheLaw)
{
    Opening o(2025);
    const QString file = o.data.company().folder() + "/2026bernap.dbf";
    // A calendar file that cannot be read makes the opening throw. Neither the registry nor the
    // data folder may then show 2026, so that the opening can be tried again.
    writeFile(file, "sérült");
    EXPECT_THROW(o.open(o.data.company()), Error);
    EXPECT_TRUE(o.registry.companies(2026).empty());
    EXPECT_EQ(QDir(o.data.installation().resolve("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"2025"});

    DataTable calendar = o.data.db().read("bernap");
    // 7 is no real count of working days, so finding it in the new year proves that the file was
    // used and not the computed calendar.
    calendar.at(0, "ho_00") = 7;
    writeDbase(file, calendar);
    EXPECT_EQ(o.open(o.data.company()).from<Bernap>().first()->ho_00, 7);
    EXPECT_FALSE(mayOpenYear(o.data.company(), o.user.willAnswer(Answer::Yes)));
    EXPECT_EQ(o.user.texts.last(), "2026 évre már meg van nyitva!");

    const Database& next = o.open(*o.companies.back());
    EXPECT_EQ(next.from<Bernap>().first()->ho_00, 20);
    const Bernap march = next.from<Bernap>().where(&Bernap::honap, "03").first().value();
    // Three holidays fall on weekdays in March 2027: the 15th, Good Friday on the 26th and Easter
    // Monday on the 29th.
    EXPECT_EQ(std::pair(march.ho_01, march.nap_29), std::pair(Number(3), QString("Ü"))) << "Easter Monday of 2027";
    const Bernap december = next.from<Bernap>().where(&Bernap::honap, "12").first().value();
    // December 2027 has 23 weekdays. The 24th is a Friday and takes one away; the 25th and 26th
    // fall on a weekend and do not count, which leaves 22 and 1.
    EXPECT_EQ(std::tuple(december.ho_00, december.ho_01, december.nap_24),
              std::tuple(Number(22), Number(1), QString("Ü")))
        << "24 December of 2027";
}

} // namespace
} // namespace zan::test
