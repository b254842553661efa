/*
 * Checks two things about the flat-rate sheet's parameters: that they survive being written as
 * text and read back, and that their starting values follow the year's rules and the owner. The
 * first two tests need no company; they hand text to readSettings together with a defaults object,
 * which supplies whatever the text does not settle. The fixture tests store claims and the owner's
 * row in a test company first and then ask sheetDefaults for the result.
 */
#include "payroll/flatrate/parameters.h"
#include "payroll/rules/rulebook.h"
#include "rows/berado.h"
#include "support/test_company.h"

namespace zan::flatrate {
namespace {

TEST(SheetSettings, KeepEveryOwnParameterAndTakeTheYearsValuesFromElsewhere)
{
    SheetParameters saved;
    saved.periods[0] = {Foallas, Date(2025, 3, 15), Date(2025, 9, 30), true};
    saved.periods[1] = {Diak, Date(2025, 10, 1), {}};
    saved.par_ktg = "80%";
    saved.par_minber6 = 1'700'000;
    saved.par_szocho = 13;
    saved.ak25 = {true, {}, Date(2025, 6, 30)};
    saved.csk = {true, Date(2025, 2, 1), {}};
    saved.par_gyer = 3;
    saved.par_gyk = 99'000;
    saved.csjk.on = true;
    saved.par_minber = 1; // typed on the sheet, but the parameters say otherwise at the next opening
    const QByteArray text = settingsText(saved);
    // Each line holds name, kind and value parted by tabs: a yes goes out as kind L with Igen, a
    // date as kind D with dots.
    EXPECT_TRUE(text.contains("par_közép\tL\tIgen\n"));
    EXPECT_TRUE(text.contains("par_stattol\tD\t2025.03.15\n"));

    SheetParameters defaults;
    defaults.par_minber = 290'800;
    // Of the defaults only par_minber is changed, so equality shows that the other fields set
    // above came from the text, while the 1 of the sheet gave way to 290'800.
    const ReadSettings read = readSettings(text, 2025, defaults);
    EXPECT_TRUE(read.ignored.isEmpty()) << read.ignored.join(',').toStdString();
    SheetParameters expected = saved;
    expected.par_minber = 290'800;
    EXPECT_EQ(read.parameters, expected);
}

TEST(SheetSettings, NameWhatIsUnknownOrBadAndLeaveTheDefaultsForIt)
{
    SheetParameters defaults;
    defaults.periods[0].status = Mellekallas;
    // The sound par_gyer line stands last, so its 2 also proves that reading goes on after bad
    // lines.
    const QByteArray text = "par_stat\tN\t9\n"             // out of range
                            "par_stattol\tD\t2024.03.01\n" // another year
                            "par_ktg\tC\t50%\n"            // not in the list
                            "par_gyk\tD\t2025.01.01\n"     // wrong kind
                            "par_modat\tD\t2025.01.01\n"   // not the sheet's
                            "\x01\x02garbage\n"
                            "par_gyer\tN\t2\n";
    const ReadSettings read = readSettings(text, 2025, defaults);
    // Names are listed in the order of the text; a line without tabs has no name to cut out and is
    // listed whole.
    EXPECT_EQ(read.ignored,
              QStringList({"par_stat", "par_stattol", "par_ktg", "par_gyk", "par_modat", "\x01\x02garbage"}));
    EXPECT_EQ(read.parameters.periods[0].status, Mellekallas);
    EXPECT_EQ(read.parameters.par_ktg, "40%");
    EXPECT_EQ(read.parameters.par_gyer, 2);
}

class SheetDefaultsTest : public ::testing::Test {
protected:
    void claim(int kind, Date until = {}, Number amount = 0, bool contribution = false)
    {
        Berado row;
        row.zan11 = owner.zan11;
        row.ado12 = kind;
        row.ado13 = amount;
        row.ado15 = until;
        row.ado14 = contribution;
        data.db().save(row);
    }

    // Builds a new Rulebook at each call and passes the current owner, so a test can change the
    // owner and ask again.
    SheetParameters defaults()
    {
        const Rulebook rules(data.company());
        return sheetDefaults(rules, &owner);
    }

    // Must stay above owner, whose initializer already adds an employee to it.
    test::TestCompany data{2025};
    Zantovar owner = data.addEmployee("Egyéni Vállalkozó");
};

TEST_F(SheetDefaultsTest, TakeTheYearsMinimumsRatesAndTheOwnersAllowances)
{
    claim(13, Date(2025, 12, 31));
    claim(15, Date(2025, 8, 31)); // expired before December
    // This one row accounts for both csk and csjk below: no other claim ends on 30 November.
    claim(11, Date(2025, 11, 30), 200'000, true);
    claim(6, Date(2026, 3, 31));
    owner.zan29 = 2;
    owner.zan76 = 6;
    data.db().save(owner);
    const SheetParameters p = defaults();
    EXPECT_EQ(p.par_minber, 290'800); // the year's own parameters hold the same
    EXPECT_EQ(p.par_minber6, 1'744'800);
    EXPECT_EQ(p.par_atlber, 656'785); // the parameters have it, so the sheet keeps theirs
    EXPECT_EQ(p.par_kifad, 15);
    EXPECT_EQ(p.par_tbjar, 18.5_n);
    EXPECT_EQ(p.par_szocho, 13);
    EXPECT_EQ(p.par_ktg, "40%");
    EXPECT_TRUE(p.periods[0].kozep && p.periods[1].kozep && p.periods[2].kozep);
    // 31 December still lies in the sheet's year, so it stays a date; the claim ending on 31 March
    // 2026 gets an empty last day instead.
    EXPECT_EQ(p.ak25, (Allowance{true, {}, Date(2025, 12, 31)}));
    EXPECT_EQ(p.szk, (Allowance{true, {}, {}})); // its expiry lies in the next year
    EXPECT_EQ(p.csk, (Allowance{true, {}, Date(2025, 11, 30)}));
    EXPECT_EQ(p.csjk, (Allowance{true, {}, Date(2025, 11, 30)}));
    EXPECT_FALSE(p.netak.on || p.anya30.on || p.ehk.on || p.szocak.on);
    EXPECT_EQ(p.par_gyer, 2);
    EXPECT_EQ(p.par_gyk, 30'000);
    EXPECT_EQ(p.periods[0].status, Foallas);
    EXPECT_EQ(p.periods[1].status, Foallas);
    EXPECT_EQ(p.periods[2].status, Foallas);
}

TEST_F(SheetDefaultsTest, TheStatusFollowsPensionAndWorkingHours)
{
    owner.zan125 = true;
    data.db().save(owner);
    EXPECT_EQ(defaults().periods[0].status, Nyugdijas);
    // Cleared again so that the second result rests on zan53 alone.
    owner.zan125 = false;
    owner.zan53 = 4;
    data.db().save(owner);
    EXPECT_EQ(defaults().periods[0].status, Mellekallas);
}

} // namespace
} // namespace zan::flatrate
