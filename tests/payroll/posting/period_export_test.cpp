/*
 * Runs the export of period totals from summary and analytic rows to the .imp files of a return,
 * and checks the values written, the refusals and the questions asked. A test sets the employer's
 * return period or taxation type, writes the form definitions that are to ship, fills the shared
 * cursors and then calls the export. The definitions must be in place before that call, because
 * the opening code is looked up from them. Files land in a temporary folder, and messages and
 * answers go through a scripted prompter.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/safe_file.h"
#include "payroll/posting/period_export.h"
#include "rows/adjbev.h"
#include "rows/alkalmazo.h"
#include "store/database.h"
#include "store/query.h"
#include "support/field_definitions.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zan::posting {
namespace {

using test::writeDefinition;

using Months = std::array<qint64, 12>;

// The remainder is the amount plus the carry, less the thousands written. 1499 gives 1 and carries
// 499; 1499 + 499 = 1998 gives 2 and carries -2; the empty month stays 0 and keeps the carry; 2 -
// 2 gives 0. The months then add up to 3, just as the forints add up to 3000.
TEST(PeriodTotals, InThousandsCarriesEachRemainderIntoTheNextMonthWithAnAmount)
{
    const struct {
        const char* what;
        Months forints;
        Months thousands;
    } cases[] = {
        {"carry up, down and past an empty month", {1'499, 1'499, 0, 2}, {1, 2, 0, 0}},
        {"a half rounds away from zero", {2'600, 2'450, 0, 1'949}, {3, 2, 0, 2}},
        {"negative amounts", {-1'500, -400, 0, 0}, {-2, 0, 0, 0}},
        {"what December leaves is dropped",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1'400},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"empty months pass the carry on",
         {499, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inThousands(c.forints), c.thousands) << c.what;
}

// Sets up a monthly filer of 2025 with an empty export folder. Tests change the employer through
// employer() and start the export through run().
class PeriodExport : public ::testing::Test {
protected:
    // The body may already use data and abev, since members are constructed before it whatever
    // their place in the class.
    PeriodExport()
    {
        employer([this](Alkalmazo& e) {
            e.abev_dir = abev.path();
            e.bevido = "1";
        });
        desk.showFile = [](const QString&, CodePage) {};
        desk.start = [](const QString&, const QStringList&, const QString&) { return true; };
    }

    // Edits a copy and stores it back, so the change reaches the company only with setEmployer.
    // Fields that the callback leaves alone keep their values from earlier calls.
    void employer(const std::function<void(Alkalmazo&)>& change)
    {
        Alkalmazo e = data.company().employer();
        change(e);
        data.company().setEmployer(e);
    }

    /// A row of the summary with its months; its total is their sum.
    int addRow(const QString& text, int bevsor, const Months& months, int jogkod = 0, const QString& bevmez = {})
    {
        SummaryRow row{.jogkod = jogkod, .jogcim = text, .bevsor = bevsor, .bevmez = bevmez, .months = months};
        for (const qint64 amount : months)
            row.mindossz += amount;
        // Both totals get the same sum, so a test that needs them to differ must change the row
        // afterwards.
        row.fo_ossz = row.mindossz;
        // The index returned is what addAnalytic takes as its summary row and run as the current
        // row.
        return cursors.summary().append(row);
    }

    // Adds one person's amount under a summary row. The row's own months are given apart in
    // addRow, so a test that compares the two must keep them in step itself.
    void addAnalytic(int summary, const QString& name, qint64 amount, int month = 3)
    {
        const int person = cursors.analytics.personIndex({name, name, {}, {}});
        AnalyticRow& row = cursors.analytics.append(summary, Group::Employee, person, month);
        row.osszeg = amount;
    }

    // The code and the tip are worked out anew on each call, so definitions and employer changes
    // made between two runs take effect.
    PeriodExported run(Range range, int current = 1)
    {
        const Installation& installation = data.installation();
        const QString code = openingFormCode(installation, data.company().employer(), 2025);
        return exportPeriodTotals({data.company(), clock, prompter, desk}, cursors,
                                  {.range = range, .current = current, .openingTip = abevTip(installation, code)});
    }

    // Returns the value lines of one form, without the header up to and including the $info line.
    // A form that was not written gives an empty list.
    QStringList written(const QString& code) const
    {
        const QString path = abev.path() + "/" + code + ".imp";
        if (!QFile::exists(path))
            return {};
        // Read back by a decoder that is not ours.
        QString text = test::outputOf("iconv", {"-f", "CP1250", "-t", "UTF-8", path});
        text.replace("\r\n", "\n");
        QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        // Without an $info line indexOf gives -1, the list starts at 0 and all lines are returned,
        // so a missing header shows up as a mismatch.
        return lines.mid(lines.indexOf(QRegularExpression("^\\$info=.*")) + 1);
    }

    test::TestCompany data;
    FixedClock clock{{2025, 4, 2}};
    ScriptedPrompter prompter;
    QTemporaryDir abev;
    returns::ExportDesk desk;
    Cursors cursors;
};

// The steps build on each other: each definition stays in place for the checks after it, so their
// order matters.
TEST_F(PeriodExport, TheOpeningCodeFollowsTheReturnPeriodAndTheTablesThatShip)
{
    const Installation& installation = data.installation();
    const Alkalmazo& monthly = data.company().employer();
    EXPECT_EQ(openingFormCode(installation, monthly, 2025), ""); // no table: no export
    writeDefinition(installation, "202512", {{"A", 1, "1"}});
    EXPECT_EQ(openingFormCode(installation, monthly, 2025), "202512");
    // The KIVA table is looked for after the year's "12" and wins when both ship, whatever the case of its name.
    writeDefinition(installation, "25kiva", {{"A", 1, "1"}});
    // The file was written in lower case, but the code comes back in capitals.
    EXPECT_EQ(openingFormCode(installation, monthly, 2025), "25KIVA");
    writeDefinition(installation, "202501", {{"A", 1, "1"}});
    // With bevido 1 the table ending in 01 goes before both 202512 and 25KIVA, which still ship.
    EXPECT_EQ(openingFormCode(installation, monthly, 2025), "202501");
    EXPECT_EQ(abevTip(installation, "202501"), "202501 Adatexport ABEV-nek");
    writeDefinition(installation, "2025081", {{"A", 1, "1"}});
    // The second form shows in the tip only once its table ships; the opening code itself stays
    // 202501.
    EXPECT_EQ(abevTip(installation, "202501"), "202501 + 2025081 Adatexport ABEV-nek");

    writeDefinition(installation, "2025584", {{"A", 1, "1"}});
    employer([](Alkalmazo& e) { e.bevido = "7"; });
    EXPECT_EQ(openingFormCode(installation, data.company().employer(), 2025), "2025584");
    // The 8 goes before the last digit, while the other function puts 84a in place of that digit.
    EXPECT_EQ(withEightInserted("202503"), "2025083");
    EXPECT_EQ(withEightyFourA("202503"), "2025084a");
}

// Values of the A lines appear once; those of the B lines are repeated per summary row, with the
// row number in brackets.
TEST_F(PeriodExport, AMonthlyReturnInThousandsInReturnLineOrder)
{
    // A plain T column is written in thousands, while T SKIP keeps forints: 1250500 becomes 1251
    // in field 102 but stays 1250500 in field 103.
    writeDefinition(data.installation(), "202501",
                    {{"A", 1, "fho"},
                     {"A", 2, "analossz('osszeg * 2', 20, 3, 3, nDataSess)"},
                     {"A", 3, "IIF(lSummary, 'össz', 'tételes') + STR(nAzonTip, 1)"},
                     {"B", 101, "jogcim", "T"},
                     {"B", 102, "mar", "T"},
                     {"B", 103, "mindossz", "T SKIP"}});
    const int tax = addRow("szja elöleg", 20, {0, 0, 187'499});
    addRow("adóköt.alapbér", 10, {0, 0, 1'250'500});
    addRow("üres sor", 0, {}); // neither a line nor a total
    // Added last but written first, because its line number 0 sorts before 10 and 20. Unlike the
    // empty row it has a total, which keeps it in.
    addRow("összes bérköltség", 0, {0, 0, 1'500'000});
    addAnalytic(tax, "Kiss Anna", 100'000);
    addAnalytic(tax, "Nagy Béla", 87'499);

    const PeriodExported exported = run({3, 3}, tax);
    EXPECT_EQ(exported.kind, PeriodExportKind::Summary);
    EXPECT_EQ(exported.codes, QStringList{"202501"});
    EXPECT_TRUE(exported.nonZeroOnly);
    EXPECT_TRUE(prompter.said("Adatexport..."));
    EXPECT_EQ(written("202501"), QStringList({"1=Mar", "2=374998", "3=össz3", "101[1]=összes bérköltség", "102[1]=1500",
                                              "103[1]=1500000", "101[2]=adóköt.alapbér", "102[2]=1251",
                                              "103[2]=1250500", "101[3]=szja elöleg", "102[3]=187", "103[3]=187499"}));
}

TEST_F(PeriodExport, TheReturnPeriodRefusesOtherRanges)
{
    // All three codes have a table and the row below has amounts, so it is the range that causes
    // the refusal.
    for (const char* code : {"202501", "202502", "202503"})
        writeDefinition(data.installation(), code, {{"A", 1, "1"}});
    addRow("szja elöleg", 20, {100'000, 100'000, 100'000});
    const struct {
        const char* bevido;
        Range range;
        const char* refusal;
    } cases[] = {
        {"2", {3, 3}, "Nem havi bevallású cég!"},       {"3", {5, 5}, "Nem havi bevallású cég!"},
        {"1", {1, 3}, "Havi bevallású cég!"},           {"1", {1, 12}, "Havi bevallású cég!"},
        {"3", {1, 3}, "Nem negyedéves bevallású cég!"},
    };
    for (const auto& c : cases) {
        employer([&](Alkalmazo& e) { e.bevido = c.bevido; });
        const PeriodExported exported = run(c.range);
        EXPECT_EQ(exported.kind, PeriodExportKind::None) << c.bevido;
        EXPECT_TRUE(prompter.said(c.refusal)) << c.bevido << " " << c.refusal;
        // A refusal must come before anything is written. The folder is shared by the cases, so a
        // file left by one would fail the later ones too.
        EXPECT_TRUE(QDir(abev.path()).isEmpty()) << c.refusal;
    }
}

TEST_F(PeriodExport, AQuarterGetsItsMonthsAndTheRehabilitationContribution)
{
    employer([](Alkalmazo& e) { e.bevido = "2"; });
    // fho1 to fho3 are the names of the quarter's months and ho1 and ho3 their two-digit numbers,
    // joined here as text.
    writeDefinition(data.installation(), "202502",
                    {{"A", 1, "fho1 + fho2 + fho3 + ho1 + ho3"}, {"A", 2, "rehab * 1000"}, {"A", 3, "zan11"}});
    const Zantovar employee = data.addEmployee("Kiss Anna");
    addRow("szja elöleg", 20, {100'000, 100'000, 100'000});
    // rehab is in thousands but not rounded: 1234567 forints are 1234.567, and the factor of 1000
    // in the definition brings back the full amount.
    addRow("rehabilitációs hozzájárulás", 0, {0, 0, 1'234'567});
    EXPECT_EQ(run({1, 3}).codes, QStringList{"202502"});
    EXPECT_EQ(written("202502"), QStringList({"1=JanFebMar0103", "2=1234567", "3=" + employee.zan11}));
}

TEST_F(PeriodExport, AYearlyFilersTwelveMonthsAlsoGetTheSecondForm)
{
    employer([](Alkalmazo& e) { e.bevido = "3"; });
    writeDefinition(data.installation(), "202503", {{"A", 1, "zan138"}, {"B", 2, "jan", "T"}});
    writeDefinition(data.installation(), "2025084a", {{"A", 1, "'második'"}});
    Zantovar owner = data.plainEmployee("Próba");
    // Set before the insert, since the row is stored by hand here and the export reads the number
    // from the database.
    owner.zan138 = "8123456789";
    data.db().insert(owner);
    addRow("szja elöleg", 20, {1'600});
    EXPECT_EQ(run({1, 12}).codes, QStringList({"202503", "2025084a"}));
    // January's 1600 forints are written as 2 thousand.
    EXPECT_EQ(written("202503"), QStringList({"1=8123456789", "2[1]=2"}));
    EXPECT_EQ(written("2025084a"), QStringList{"1=második"});
    // Half a year is accepted as well but gets the first form alone, although the table of the
    // second still ships.
    EXPECT_EQ(run({1, 6}).codes, QStringList{"202503"});
}

TEST_F(PeriodExport, ASoleTraderExportsTheOwnersYearInForintsOrIsToldWhy)
{
    employer([](Alkalmazo& e) { e.bevido = "7"; });
    writeDefinition(data.installation(), "2025584", {{"A", 1, "zan11"}, {"B", 2, "jan", "T"}});
    const Zantovar owner = data.addEmployee("Próba");
    // The owner has an Adjbev row for January only; the export is expected to add one with adt10
    // 84.
    Adjbev january = data.db().newRow<Adjbev>();
    january.zan11 = owner.zan11;
    january.adt10 = "01";
    data.db().insert(january);
    const int tax = addRow("szja elöleg", 20, {1'600});
    addAnalytic(tax, "Próba", 1'600, 1);

    const PeriodExported exported = run({1, 12});
    EXPECT_EQ(exported.codes, QStringList{"2025584"});
    EXPECT_EQ(written("2025584"), QStringList({"1=" + owner.zan11, "2[1]=1600"})); // left in forints
    EXPECT_TRUE(data.db().from<Adjbev>().where(&Adjbev::zan11, owner.zan11).where(&Adjbev::adt10, "84").exists());

    // Without a unit filter a second employee refuses the export, also one that another filter leaves out.
    data.addEmployee("Kiss Anna");
    // Narrows the export to the owner but leaves byUnit off, to show that a filter on persons does
    // not replace one by unit.
    const auto ownerAlone = [&](Range range) {
        const QString code = openingFormCode(data.installation(), data.company().employer(), 2025);
        return exportPeriodTotals({data.company(), clock, prompter, desk}, cursors,
                                  {.range = range,
                                   .current = tax,
                                   .openingTip = abevTip(data.installation(), code),
                                   .persons = [&](const Zantovar& e) { return e.zan11 == owner.zan11; }});
    };
    EXPECT_EQ(ownerAlone({1, 12}).kind, PeriodExportKind::None);
    EXPECT_TRUE(prompter.said("Nincs szervezeti egység szűrő beállítva!"));

    addAnalytic(tax, "Kiss Anna", 1'000, 1);
    // The same message was already given above, so the old texts must go or the next check would
    // pass on them.
    prompter.texts.clear();
    EXPECT_EQ(run({1, 12}).kind, PeriodExportKind::None);
    EXPECT_TRUE(prompter.said("Nincs szervezeti egység szűrő beállítva!"));

    // Sets byUnit, which lifts the previous refusal. The analytic rows still name two persons,
    // Próba and Kiss Anna, and that is refused with a different message.
    const auto withFilter = [&](Range range) {
        const QString code = openingFormCode(data.installation(), data.company().employer(), 2025);
        return exportPeriodTotals(
            {data.company(), clock, prompter, desk}, cursors,
            {.range = range, .current = tax, .openingTip = abevTip(data.installation(), code), .byUnit = true});
    };
    EXPECT_EQ(withFilter({1, 12}).kind, PeriodExportKind::None);
    EXPECT_TRUE(prompter.said("Hibás szervezeti egység szűrő!"));

    // With one person left the unit filter is accepted, and the export gets as far as the refusal
    // about the return period.
    cursors.analytics.clear();
    addAnalytic(tax, "Kiss Anna", 1'000, 1);
    EXPECT_EQ(withFilter({1, 12}).kind, PeriodExportKind::None);
    EXPECT_TRUE(prompter.said("2025084 bevalláshoz állítsa át a Bevallási időszakot: Éves 03-asra!"));
}

TEST_F(PeriodExport, TheKivaRowExportsTheKivaFormAfterAskingAboutAnOddRange)
{
    employer([](Alkalmazo& e) { e.adotipus = 3; });
    writeDefinition(data.installation(), "25KIVA",
                    {{"A", 1, "nkedvfo"}, {"A", 2, "nstatlsz * 10"}, {"B", 3, "mindossz", "T"}});
    // The code 84 together with an empty bevmez marks the row to export; the next row shares the
    // code but fills bevmez.
    const int kiva = addRow("kisvállalati adó", 0, {0, 0, 50'000, 60'000}, 84);
    addRow("kisvállalati adó alapja", 0, {0, 0, 200'000}, 84, "kiva_alap"); // has a return field: not exported
    const int without = addRow(" adókedvezmény nélkül", 0, {0, 0, 10'000});
    const int costs = addRow("összes bérköltség", 0, {0, 0, 500'000});
    // A fraction is used so that rounding would show: 2.5 * 10 must give 25, not 20 or 30.
    cursors.summary().at(costs).statlsz = *Number::parse(u"2.5");
    addAnalytic(kiva, "Kiss Anna", 50'000);
    addAnalytic(kiva, "Nagy Béla", 60'000);
    // A second month for the same person, who must still be counted once.
    addAnalytic(kiva, "Nagy Béla", 1, 4);
    addAnalytic(without, "Nagy Béla", 10'000);

    const AbevButton button =
        abevButton(data.installation(), data.company().employer(), 2025, "25KIVA", &cursors.summary().at(kiva), {3, 4});
    EXPECT_TRUE(button.visible);
    EXPECT_EQ(button.tip, "25KIVA Adatexport ABEV-nek");

    const QString question = "Nem negyedéves vagy éves időszakról történik a KIVA feladás, mégis feladja?";
    // The answer has to be queued before the run that asks. No ends the export before any file is
    // written.
    prompter.willAnswer(Answer::No);
    EXPECT_EQ(run({3, 4}, kiva).kind, PeriodExportKind::None);
    EXPECT_TRUE(prompter.said(question));
    EXPECT_TRUE(QDir(abev.path()).isEmpty());

    prompter.willAnswer(Answer::Yes);
    EXPECT_EQ(run({3, 4}, kiva).codes, QStringList{"25KIVA"});
    // The amount is 50000 + 60000, and a KIVA form keeps forints in a plain T column. The two zero
    // values are left out of the file.
    EXPECT_EQ(written("25KIVA"), QStringList{"3[1]=110000"}); // nkedvfo and nstatlsz 0

    EXPECT_EQ(run({1, 12}, kiva).kind, PeriodExportKind::Kiva);
    EXPECT_EQ(written("25KIVA"), QStringList({"1=1", "2=25", "3[1]=110000"})); // two persons, one of them without
}

TEST_F(PeriodExport, AKivaPeriodFollowsTheTaxationTypeAndTheMonthTheTypeChanged)
{
    // adotipus is the present type, adotipuse the earlier one and since the date of the change.
    // The month of the change still counts under the earlier type, so a change on 1 May leaves
    // January to May KIVA and June not.
    const struct {
        int ev;
        int adotipus;
        int adotipuse;
        Date since;
        Range range;
        bool kiva;
    } cases[] = {
        {2025, 3, 0, {}, {3, 3}, true},
        {2012, 3, 0, {}, {3, 3}, false},           // before the tax existed
        {2025, 1, 3, {2025, 5, 1}, {1, 5}, true},  // May still under the earlier type
        {2025, 1, 3, {2025, 5, 1}, {6, 6}, false}, // the new type from June
        {2025, 1, 3, {}, {3, 3}, false},           // no date of the change
        {2025, 1, 1, {2025, 5, 1}, {3, 3}, false}, // never a KIVA payer
    };
    for (const auto& c : cases) {
        // All three fields are set each time, because employer() would otherwise keep the values
        // of the case before.
        employer([&](Alkalmazo& e) {
            e.adotipus = c.adotipus;
            e.adotipuse = c.adotipuse;
            e.adotipusk = c.since;
        });
        EXPECT_EQ(isKivaPeriod(data.company().employer(), c.ev, c.range), c.kiva)
            << c.ev << " " << c.adotipus << "/" << c.adotipuse << " " << c.range.first << "-" << c.range.last;
    }
}

// Stands outside the fixture because its company must be of 2012, while the fixture's run() asks
// for 2025.
TEST(PeriodExportOf2012, TheTrainingContributionIsRefusedForADecemberWithoutTheYear)
{
    test::TestCompany data(2012);
    QTemporaryDir abev;
    Alkalmazo employer = data.company().employer();
    employer.abev_dir = abev.path();
    employer.bevido = "1";
    data.company().setEmployer(employer);
    writeDefinition(data.installation(), "201212", {{"B", 1, "mindossz", "T SKIP"}});
    Cursors cursors;
    // Both rows have the same text and differ in jogkod and amount, so the value in the file tells
    // which one was exported.
    cursors.summary().append({.jogkod = 84, .jogcim = "szakképzési hozzájárulás", .mindossz = 9'000});
    const int training =
        cursors.summary().append({.jogkod = 97, .jogcim = "szakképzési hozzájárulás", .mindossz = 15'000});
    FixedClock clock{{2013, 1, 8}};
    ScriptedPrompter prompter;
    const auto run = [&](Range range) {
        // The desk is passed empty, with none of its functions set by the test.
        return exportPeriodTotals({data.company(), clock, prompter, {}}, cursors,
                                  {.range = range, .current = training, .openingTip = "201212 Adatexport ABEV-nek"});
    };
    EXPECT_EQ(run({11, 12}).kind, PeriodExportKind::None);
    EXPECT_TRUE(prompter.said("12. hónapról nem adható fel havi bevallás,\nkészítsen kigyűjtést 01-12 hóra!"));
    // Checked before the next refusal, so the count belongs to the first one alone.
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(run({12, 12}).kind, PeriodExportKind::None); // December alone is refused too
    // The whole year is accepted even though it contains December, as the message above advises.
    EXPECT_EQ(run({1, 12}).codes, QStringList{"201212"});
    // The first five lines are the header, so the value is the sixth. It must be 15000 and not the
    // 9000 of the row with code 84.
    EXPECT_EQ(decode(readFile(abev.path() + "/201212.imp"), CodePage::Cp1250).split("\r\n").mid(5, 1),
              QStringList{"1[1]=15000"}); // only the row of code 97
}

} // namespace
} // namespace zan::posting
