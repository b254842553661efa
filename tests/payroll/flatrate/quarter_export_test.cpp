/*
 * Follows the sheet's status periods and computed rows into the quarterly export. The first tests
 * run tables of cases over plain functions: periodFault names a fault in the periods, monthSlots
 * turns them into one span and its codes for each month, and exemptByMonth spreads the tax-free
 * sum. The fixture then computes a whole sheet in its constructor and lets exportQuarter write it
 * out. Its results are read back from the import file, the Adjbev table and the registry, while
 * the program start is only recorded.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/registry.h"
#include "payroll/flatrate/computation.h"
#include "payroll/flatrate/period_checks.h"
#include "payroll/flatrate/quarter_export.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "support/flat_rate_year.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::flatrate {
namespace {

// The year is fixed to 2025, the same one that monthSlots is given below.
Date day(int month, int dayOfMonth)
{
    return {2025, month, dayOfMonth};
}

TEST(PeriodChecks, OverlapBeforeOrderBeforeStatusAndOnlyPairsWithBothFirstDays)
{
    // An open last day runs on, so a first period from 1 January without an end overlaps a second
    // from 1 July. Where the second runs from 1 January to 1 August and the first starts on 1
    // July, both faults hold and the overlap is named; with an end on 31 March only the order is
    // wrong.
    const QString overlap12 = "Az első és második időszak átfedésben van, kérem javítsa valamelyik dátumot!";
    const QString order12 =
        "Az első és második időszak sorrendje hibás, kérem állítsa az időszakokat növekvő időrendbe!";
    const QString order23 =
        "Az második és harmadik időszak sorrendje hibás, kérem állítsa az időszakokat növekvő időrendbe!";
    // The status is tested along with neighbouring periods that both have a first day. A third
    // period from 1 July without a status passes while the second is undated, but the one from 1
    // September is named because the second starts on 1 April.
    const struct {
        const char* what;
        StatusPeriod first, second, third;
        QString fault;
    } cases[] = {
        {"one period all year", {Foallas}, {Foallas}, {Foallas}, {}},
        {"open first period, second from July", {Foallas, day(1, 1)}, {Foallas, day(7, 1)}, {}, overlap12},
        {"second before the first", {Foallas, day(7, 1)}, {Foallas, day(1, 1), day(3, 31)}, {}, order12},
        {"overlapping and out of order", {Foallas, day(7, 1)}, {Foallas, day(1, 1), day(8, 1)}, {}, overlap12},
        {"first without a status",
         {NoStatus, day(1, 1), day(6, 30)},
         {Foallas, day(7, 1)},
         {},
         "Az első időszak státusza hibás vagy hiányos, kérem javítsa!"},
        {"second without a status",
         {Foallas, day(1, 1), day(6, 30)},
         {NoStatus, day(7, 1)},
         {},
         "A második időszak státusza hibás vagy hiányos, kérem javítsa!"},
        {"first and third: no status test", {Foallas, day(1, 1), day(6, 30)}, {Foallas}, {NoStatus, day(7, 1)}, {}},
        {"first and third overlap",
         {Foallas, day(1, 1), day(6, 30)},
         {},
         {Diak, day(6, 1)},
         "Az első és harmadik időszak átfedésben van, kérem javítsa valamelyik dátumot!"},
        {"second and third out of order",
         {Foallas, day(1, 1), day(3, 31)},
         {Foallas, day(9, 1), day(12, 31)},
         {Diak, day(4, 1), day(8, 31)},
         order23},
        {"third without a status",
         {Foallas, day(1, 1), day(3, 31)},
         {Foallas, day(4, 1), day(8, 31)},
         {NoStatus, day(9, 1)},
         "A harmadik időszak státusza hibás vagy hiányos, kérem javítsa!"},
        {"a second period with only a last day", {Foallas, day(3, 1)}, {NoStatus, {}, day(6, 30)}, {}, {}},
    };
    for (const auto& c : cases) {
        SheetParameters p;
        p.periods = {c.first, c.second, c.third};
        // Sound periods give an empty optional, which becomes the empty string that such cases
        // hold as their fault.
        EXPECT_EQ(periodFault(p).value_or(QString()), c.fault) << c.what;
    }
}

TEST(QuarterExport, GivesEachMonthOneStatusAndItsCodes)
{
    // Where a month is split, the earlier entry takes it and the other gets no span. Diak ends on
    // 15 May and Szuneteles starts on the 16th, yet May shows only 1 to 15 May with code 36;
    // Szuneteles first appears in June. In the same way an undated second period fills January and
    // February, but leaves March to the first period, which starts on the 15th.
    const struct {
        const char* what;
        StatusPeriod first, second;
        int quarter;
        std::array<const char*, 3> slots; // from-to/am/ny
    } cases[] = {
        {"one period without dates",
         {Foallas},
         {},
         1,
         {"20250101-20250131/21/0", "20250201-20250228/21/0", "20250301-20250331/21/0"}},
        {"from 15 March", {Foallas, day(3, 15)}, {}, 1, {"--/", "--/", "20250315-20250331/21/0"}},
        {"from 15 March, an undated second",
         {Nyugdijas, day(3, 15)},
         {Foallas},
         1,
         {"20250101-20250131/21/0", "20250201-20250228/21/0", "20250315-20250331/26/8"}},
        {"first to 15 May, second from 16 May",
         {Diak, {}, day(5, 15)},
         {Szuneteles, day(5, 16)},
         2,
         {"20250401-20250430/36/0", "20250501-20250515/36/0", "20250601-20250630/26/0"}},
        {"second-job",
         {Mellekallas},
         {},
         4,
         {"20251001-20251031/26/0", "20251101-20251130/26/0", "20251201-20251231/26/0"}},
    };
    for (const auto& c : cases) {
        SheetParameters p;
        // StatusPeriod{} covers no month, unlike an undated period that has a status: with the
        // first period starting on 15 March and nothing else given, January and February stay
        // empty.
        p.periods = {c.first, c.second, StatusPeriod{}};
        const std::array<MonthSlot, 3> slots = monthSlots(p, 2025, c.quarter);
        for (int i = 0; i < 3; ++i) {
            const QString shown = slots[i].stol + "-" + slots[i].stig + "/" + slots[i].am
                                  + (slots[i].am.isEmpty() ? QString() : "/" + slots[i].ny);
            // A month without a status has no dates and no code, so the joined text is just "-/";
            // the table writes that as "--/".
            const QString expected = QString(c.slots[i]) == "--/" ? "-/" : c.slots[i];
            EXPECT_EQ(shown, expected) << c.what << " month " << i + 1;
            // The shown text leaves ny out for an empty month, so its value, which is still "0",
            // is checked here.
            if (slots[i].am.isEmpty()) {
                EXPECT_EQ(slots[i].ny, "0") << c.what;
            }
        }
    }
}

TEST(QuarterExport, NoMonthTakesMoreTaxFreeIncomeThanItsIncome)
{
    // The parts add up to the exempt sum. An even share of 300'000 would be 100'000 a month;
    // January has income for only 50'000, and the other 50'000 goes to March, not February. Of
    // 1'300'000, February and March take their whole income, 500'000 and 100'000, and January
    // takes the remaining 700'000. In the second case the sum equals the whole income, so each
    // month is filled.
    const struct {
        std::array<Number, 3> income;
        Number exempt;
        std::array<Number, 3> parts;
    } cases[] = {
        {{50'000, 200'000, 200'000}, 300'000, {50'000, 100'000, 150'000}},
        {{800'000, 800'000, 100'000}, 1'700'000, {800'000, 800'000, 100'000}},
        {{800'000, 500'000, 100'000}, 1'300'000, {700'000, 500'000, 100'000}},
        {{600'000, 600'000, 600'000}, 0, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exemptByMonth(c.income, c.exempt), c.parts) << c.exempt;
}

/// The export of the family allowance example's first quarter, against a definition table with invented codes.
class QuarterExportTest : public ::testing::Test {
protected:
    QuarterExportTest()
    {
        // The folder of the import file goes into the open company and also into the registry's
        // own row, which is a separate copy in another database; marked() reads that one.
        Alkalmazo employer = data.company().employer();
        employer.abev_dir = abev.path();
        data.company().setEmployer(employer);
        Registry registry(data.installation());
        Transaction transaction(registry.db());
        registry.db().save(employer);
        transaction.commit();

        owner.zan43 = day(1, 1);
        owner.zan139 = 3;
        data.db().save(owner);

        p.par_minber6 = 0;
        p.ak25.on = true;
        p.csk.on = true;
        p.par_gyer = 3;
        p.par_gyk = 99'000;
        p.csjk.on = true;
        Sheet first{newRows()};
        // All revenue falls in January, so c7 has a line for the first month only: 900'000, which
        // is 60 percent of this amount.
        first.rows[0].months[0] = 1'500'000;
        const Sheet second{newRows()};
        const Rulebook rules(data.company());
        sheet = feltoltes({first, second, p, rules, {}, Date(2026, 1, 15)});

        // Records the call and reports success, so no outside program runs during the tests.
        desk.start = [this](const QString& program, const QStringList& arguments, const QString&) {
            started << program << arguments;
            return true;
        };
        desk.askFile = [](const returns::SaveQuestion&) { return QString(); };
        // The first export test expects this path as the started program. Empty content is enough,
        // since the recording function above never runs it.
        writeFile(abev.path() + "/abevjava_start.bat", "");
        writeDefinition();
    }

    // Numbers the expressions in the order of the two lists. The 12 scalars get 101 to 112, then
    // each monthly name gets three codes: stol 113 to 115, and c31, the twelfth name, 113 + 3 * 11
    // = 146 to 148. A name added in the middle moves the later codes and with them the expected
    // lines.
    void writeDefinition()
    {
        DataTable table{{{"nyomtatvan", FieldType::Text, 20},
                         {"lap", FieldType::Text, 13},
                         {"kod", FieldType::Number, 5},
                         {"zanfield", FieldType::Text, 200},
                         {"max_hossz", FieldType::Number, 3},
                         {"dinamikus", FieldType::Text, 20}}};
        int code = 100;
        const auto add = [&](const QString& expression) {
            table.rows.push_back({"2558", "A", ++code, expression, 40, ""});
        };
        for (const char* scalar : {"neveleje", "nevvege", "a20", "a21", "l02", "par_csjk1", "par_csjk2", "adjbev.adt10",
                                   "adjbev.adt11", "adjbev.adt14", "zantovar.zan12", "m.fnev"})
            add(scalar);
        for (const char* monthly : {"stol", "stig", "am",  "ny",  "js",  "c7",  "a7", "c8", "c28", "c29", "c30",
                                    "c31",  "c32",  "a35", "c35", "c36", "c37", "c1", "c2", "c3",  "c4"}) {
            for (int i = 1; i <= 3; ++i)
                add(QString("%1(%2)").arg(monthly).arg(i));
        }
        makeFolder(data.installation().folder() + "/reports");
        writeDbase(data.installation().folder() + "/reports/202558_mezodef.dbf", table);
    }

    ExportedQuarter run(int quarter = 1)
    {
        // The answer has to be waiting before the export starts, because exportQuarter asks for
        // the quarter itself.
        prompter.willType(Value(quarter));
        return exportQuarter({data.company(), clock, prompter, desk}, sheet.first, sheet.second, sheet.visible, p, 2);
    }

    QStringList lines() const
    {
        QString text = decode(readFile(abev.path() + "/2558.imp"), CodePage::Cp1250);
        // Without cutting the last line end, split would give an empty item at the end. The first
        // four lines come before the code=value lines and are skipped.
        text.chop(2);
        return text.split("\r\n").mid(4);
    }

    // Opens the registry anew at each call, so it sees what the export stored and not an object
    // kept from before.
    bool marked() const { return Registry(data.installation()).companyIn(data.company().employer().dir)->abevnak == 1; }

    mutable test::TestCompany data{2025};
    // The Adjbev row is expected to carry this day as adj50.
    FixedClock clock{{2025, 4, 10}};
    ScriptedPrompter prompter;
    QTemporaryDir abev;
    returns::ExportDesk desk;
    QStringList started;
    Zantovar owner = data.addEmployee("Vállalkozó Viktor");
    SheetParameters p = test::flatRateYear2025();
    SheetResult sheet;
};

TEST_F(QuarterExportTest, WritesEveryValueOfTheQuarterAndTheOwnersReturnRow)
{
    const ExportedQuarter exported = run();
    ASSERT_TRUE(exported.written) << prompter.texts.join("|").toStdString();
    EXPECT_EQ(exported.ho, 1);
    EXPECT_TRUE(prompter.notices.contains("2025.01.01-2025.03.31"));
    // Zero amounts leave no line, so codes 131 to 133 of a7 are missing, while the "0" of ny is
    // text and is written. Two of the amounts can be checked by hand: 55'500 is 18.5 percent of
    // 300'000, and 42'530 is 13 percent of 327'150, rounded up from 42'529.5.
    const QStringList expected = {
        "101=20250101", "102=20250331", "103=900000", "105=.F.", "106=.T.", "107=.F.", "108=01", "109=2", "110=001",
        "111=Vállalkozó Viktor", "112=" + data.company().employer().fnev.trimmed(),
        // stol, stig, am, ny, js
        "113=20250101", "114=20250201", "115=20250301", "116=20250131", "117=20250228", "118=20250331", "119=21",
        "120=21", "121=21", "122=0", "123=0", "124=0", "125=1", "126=1", "127=1",
        "128=900000", // c7; a7 all 0
        "134=94866",  // c8; c28, c29, c30 nothing
        "146=660000", // c31 in the flagged month only; c32 hidden
        "152=300000", // a35
        "155=300000", "156=300000", "157=300000", "158=55500", "159=55500", "160=55500", "161=54000", "164=327150",
        "165=327150", "166=327150", "167=42530", "168=42530", "169=42530"};
    EXPECT_EQ(lines(), expected);
    // value(0) gives an empty string if nothing was started, so the check fails instead of
    // stopping the program.
    EXPECT_EQ(started.value(0), abev.path() + "/abevjava_start.bat");
    EXPECT_TRUE(marked());

    // The row as anyone can read it; the second export finds it and moves no month.
    const QString sql = "select zan11, adt10, '[' || adt11 || ']', adt14, adj50 from adjbev where deleted = 0";
    // The brackets in the query make the leading blank of " 2" visible.
    const QString read = test::outputOf("sqlite3", {data.db().path(), sql});
    EXPECT_EQ(read, owner.zan11 + "|01|[ 2]|001|2025-04-10\n");
    const ExportedQuarter again = run();
    EXPECT_TRUE(again.written);
    // ho is set only when the export moves the month: 1 after the first run, empty now.
    EXPECT_FALSE(again.ho);
    EXPECT_EQ(data.db().from<Adjbev>().count(), 1);
}

TEST_F(QuarterExportTest, AFileThatIsNotWrittenLeavesTheRegistryUnmarked)
{
    Alkalmazo employer = data.company().employer();
    // Only the open company gets the missing folder; the registry row keeps the good one, so the
    // failure shows that the export takes its path from the company.
    employer.abev_dir = abev.path() + "/nincs";
    data.company().setEmployer(employer);
    EXPECT_FALSE(run().written);
    EXPECT_FALSE(marked());
}

TEST_F(QuarterExportTest, EndsSilentlyOutsideTheFourQuartersAndWithoutAnOwner)
{
    // The nearest numbers on both sides of the allowed range. The question is the only text
    // expected, so no message follows a wrong answer.
    for (const int quarter : {0, 5}) {
        EXPECT_FALSE(run(quarter).written);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Add meg a bevallási negyedévet (1/2/3/4)"});
    }
    // The sheet and the parameters stay complete, so the missing row is the only thing that can
    // stop this run.
    data.db().remove(owner);
    EXPECT_FALSE(run().written);
    EXPECT_TRUE(prompter.said("Az egyéni vállalkozó személyi adatai néveltérés miatt nem találhatók a ZANTOVARban!"));
    EXPECT_EQ(data.db().from<Adjbev>().count(), 0);
}

} // namespace
} // namespace zan::flatrate
