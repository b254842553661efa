/*
 * Runs the yearly income collections allgyujt and alkgyujt on a small company database and checks
 * the totals they return as well as the Adobev row they leave behind. Each test builds a Year,
 * which adds one employee, inserts that person's months, items or previous sheet, and then calls
 * employee() or contractor(). Rows and changed titles have to be saved before the collection runs.
 * Some tests run a collection several times on the same Year, and there the order of the runs
 * decides the expected figures.
 */
#include "core/clock.h"
#include "core/progress.h"
#include "payroll/returns/annual_income.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::returns {
namespace {

constexpr Date today{2025, 12, 31};

/// A company of 2025 with the installer's titles, and the rows of one person that the collections read.
struct Year {
    Year() { id = company.addEmployee().zan11; }

    // The person and the month are set before fill runs, so fill could still replace them; the row
    // is inserted as fill left it.
    void month(const QString& ho, const std::function<void(Berall&)>& fill)
    {
        Berall row = db().newRow<Berall>();
        row.all11 = id;
        row.ho_00 = ho;
        fill(row);
        db().insert(row);
    }
    void occasional(const QString& ho, const std::function<void(Beralk&)>& fill)
    {
        Beralk row = db().newRow<Beralk>();
        row.all11 = id;
        row.ho_00 = ho;
        fill(row);
        db().insert(row);
    }
    Zanber item(const QString& ho, int title, const Number& gross, const std::function<void(Zanber&)>& fill = {})
    {
        Zanber row = db().newRow<Zanber>();
        row.ber11 = id;
        row.ber10 = row.ber12 = ho;
        row.ber27 = title;
        row.ber14 = gross;
        // An empty std::function throws when called, and empty is the default here.
        if (fill)
            fill(row);
        db().insert(row);
        return row;
    }
    // Returns a reference to the one member edited, so a second call overwrites what the first
    // returned: read or save one title before asking for the next. If no row has the code, the
    // loop does not run and edited keeps its earlier content, so the code must exist.
    Berjogcm& title(int code)
    {
        for (Berjogcm t : db().from<Berjogcm>().where(&Berjogcm::jog10, code).all())
            edited = t;
        return edited;
    }
    void save(Berjogcm& t) { db().save(t); }

    Adobev employee(const EmployeeCollection& how)
    {
        const Rulebook rules(company.company());
        return allgyujt(rules, clock, id, how, progress);
    }
    Adobev contractor(const ContractorCollection& how)
    {
        const Rulebook rules(company.company());
        return alkgyujt(rules, clock, id, how, progress);
    }
    // Deleted rows are read as well, so a collection that left an old row deleted and added a new
    // one would show up as two rows.
    std::vector<Adobev> stored() const
    {
        return company.db().from<Adobev>().where(&Adobev::zan11, id).withDeleted().all();
    }
    Database& db() { return company.db(); }

    // Declared before id, which the constructor fills from it, and mutable so that the const
    // stored() can ask a non-const company for its database.
    mutable test::TestCompany company{2025};
    FixedClock clock{today};
    SilentProgress progress;
    QString id;
    Berjogcm edited;
};

constexpr int basePay = 2;
constexpr int travel = 27;

TEST(AnnualIncome, AnEmployeesWageIsNotLoweredByATaxFreeMonthlyItem)
{
    Year year;
    // The figures below rest on what the installer wrote for these two titles; a different
    // installation stops the test here instead of giving misleading sums later.
    ASSERT_EQ(year.title(basePay).jog16.trimmed(), "ADH011");
    ASSERT_EQ(year.title(travel).jog13, 1);
    ASSERT_EQ(year.title(travel).jog16.trimmed(), "");
    year.month("01", [](Berall& m) {
        m.ho_13 = m.ho_25 = m.ho_26 = 440'000;
        m.ho_23 = 66'000;
    });
    // The two items come to 420'000 against a month of 440'000, and the expected wage stays
    // 440'000: neither item is taken off it.
    year.item("01", basePay, 400'000, [](Zanber& i) { i.ber18 = true; });
    year.item("01", travel, 20'000, [](Zanber& i) { i.ber18 = true; });

    const Adobev totals = year.employee(allgyujtArgs(false, true));
    EXPECT_EQ(totals.adh011, 440'000);
    EXPECT_EQ(totals.adh11, 66'000);
    EXPECT_EQ(totals.adb071, 440'000);
    EXPECT_EQ(totals.adt23, 1);
    const std::vector<Adobev> rows = year.stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].adh011, 440'000);
    EXPECT_EQ(rows[0].adj50, today);
    EXPECT_EQ(rows[0].adt10, "");

    // Without arguments the totals go on from the row; with one they start again.
    EXPECT_EQ(year.employee(allgyujtArgs()).adh011, 880'000);
    // The run before added the month to the stored 440'000 and left 880'000; this one drops that
    // and counts the month once.
    EXPECT_EQ(year.employee(allgyujtArgs(false)).adh011, 440'000);
    EXPECT_EQ(year.stored().size(), 1u);
}

TEST(AnnualIncome, ItemsAboveTheWageLowerTheOtherIncomeAndTaxGoesByTheItemsOwnTitle)
{
    Year year;
    Berjogcm& bonus = year.title(3);
    bonus.jog16 = "ADM181";
    bonus.jog13 = 3;
    bonus.jog31 = bonus.jog32 = false;
    // Must be saved before title(4) is called: that call loads the other title into the same
    // object, and from then on bonus and fee are one.
    year.save(bonus);
    Berjogcm& fee = year.title(4);
    fee.jog16 = "ADB81";
    fee.jog13 = 2;
    fee.jog31 = fee.jog32 = false;
    year.save(fee);
    year.month("01", [](Berall& m) {
        m.ho_13 = 100'000;
        m.ho_11 = 30'000;
    });
    year.item("01", 3, 120'000, [](Zanber& i) { i.ber20 = 1'000; }); // kind 3: ada19
    year.item("01", 0, 0, [](Zanber& i) { i.ber20 = 700; });         // no title: kind 0, adh11
    year.item("02", 4, 50'000, [](Zanber& i) {                       // rubric ADB81 with its tax
        i.ber20 = 5'000;
        i.ber19 = 5;
        i.ber30 = 20;
    });
    year.item("02", 0, 8'000, [](Zanber& i) { i.ber19 = 13; });    // no title: by treatment
    year.item("02", 3, 99'000, [](Zanber& i) { i.ber21 = true; }); // small-amount: counted in the total only

    const Adobev totals = year.employee(allgyujtArgs(false));
    // 120,000 + 50,000 + 8,000 + 99,000 = 277,000 takes the wage of 100,000 and 30,000 of the rest.
    EXPECT_EQ(totals.adh011, 0);
    EXPECT_EQ(totals.adb18, 0);
    // The item of 99'000 has this same title 3, so a figure of 219'000 here would mean that the
    // small amount was put under its rubric.
    EXPECT_EQ(totals.adm181, 120'000);
    EXPECT_EQ(totals.adb181, 120'000);
    EXPECT_EQ(totals.adb81, 50'000);
    EXPECT_EQ(totals.ada81, 5'000);
    EXPECT_EQ(totals.ado81, 40'000); // 50,000 less its cost of 20 %
    EXPECT_EQ(totals.adb202, 0);
    EXPECT_EQ(totals.adb14, 8'000);
    EXPECT_EQ(totals.ada19, 1'000);
    // The 700 of the item without a title and the 5'000 of the fee; the 1'000 of kind 3 stands in
    // ada19 instead.
    EXPECT_EQ(totals.adh11, 5'700);
}

TEST(AnnualIncome, AContractorsPaymentsFromTheFirstMonthOfTheRangeOn)
{
    Year year;
    for (const QString ho : {"02", "03"})
        year.occasional(ho, [](Beralk& m) {
            m.ho_13 = m.ho_25 = 100'000;
            m.ho_23 = 15'000;
        });
    ContractorCollection how = alkgyujtArgs(true, true);
    how.firstMonth = 1;
    const Adobev totals = year.contractor(how);
    EXPECT_EQ(totals.adb202, 200'000);
    EXPECT_EQ(totals.adh11, 30'000);
    EXPECT_EQ(totals.adb071, 200'000);
    EXPECT_EQ(year.stored().at(0).adb202, 200'000);

    // March alone is left in the range. The result is 100'000 and not 300'000, so this run does
    // not add to the row stored by the first.
    how.firstMonth = 3;
    EXPECT_EQ(year.contractor(how).adb202, 100'000);

    // Not stored: the row keeps what it had.
    how = alkgyujtArgs(false, true);
    // The fresh arguments also drop firstMonth = 3, so February counts again.
    EXPECT_EQ(year.contractor(how).adb202, 200'000);
    EXPECT_EQ(year.stored().at(0).adb202, 100'000);
}

TEST(AnnualIncome, AnEmployeeWithoutItemsTakesTheCreditOfTheOccasionalMonths)
{
    Year year;
    year.occasional("05", [](Beralk& m) {
        m.ho_13 = 50'000;
        m.ho_20 = 1'500;
        m.ho_23 = 7'500;
    });
    // There is no Berall month and no item here. The occasional 50'000 goes to adh011, while the
    // contractor collection puts such rows into adb202.
    const Adobev totals = year.employee(allgyujtArgs(false));
    EXPECT_EQ(totals.adh071, 1'500);
    EXPECT_EQ(totals.adh11, 7'500);
    EXPECT_EQ(totals.adh011, 50'000);
}

TEST(AnnualIncome, APreviousEmployersSheetIsTakenInAndTheTotalsGoOnFromIt)
{
    Year year;
    Adolap sheet = year.db().newRow<Adolap>();
    sheet.zan11 = year.id;
    sheet.adj00 = "20251";
    sheet.adh011 = 300'000;
    sheet.adh03 = 20'000;
    sheet.adh04 = 5'000;
    sheet.adh012 = 7'000;
    sheet.adm181 = 4'000;
    sheet.adb181 = 9'000;
    sheet.adh11 = 45'000;
    sheet.ada13 = 1'000;
    sheet.ada27 = 2'500;
    year.db().insert(sheet);
    year.month("06", [](Berall& m) {
        m.ho_13 = 100'000;
        m.ho_23 = 15'000;
    });
    // An old row of the person, deleted, is recalled; its figures give way to the sheet's.
    Adobev old = year.db().newRow<Adobev>();
    old.zan11 = year.id;
    old.adb202 = 77;
    year.db().insert(old);
    // Removing marks the row as deleted but keeps it in the table, where the collection can find
    // it again.
    year.db().remove(old);

    const Adobev totals = year.employee(allgyujtArgs(true));
    // Comes to 415'000: the sheet's wage with adh03 added and adh04 taken off, then the month of
    // June.
    EXPECT_EQ(totals.adh011, 300'000 + 20'000 - 5'000 + 100'000);
    EXPECT_EQ(totals.adb18, 7'000);
    // The sheet's fields change places: its adb181 arrives in adm181, and its adm181 in adm182 and
    // adb182.
    EXPECT_EQ(totals.adm181, 9'000);
    EXPECT_EQ(totals.adm182, 4'000);
    EXPECT_EQ(totals.adb182, 4'000);
    EXPECT_EQ(totals.adh11, 45'000 + 1'000 + 15'000);
    EXPECT_EQ(totals.ada19, 2'500);
    EXPECT_EQ(totals.adb202, 0);
    const std::vector<Adobev> rows = year.stored();
    // One row, counting deleted ones, means that the old row was used again and no second one
    // inserted.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].deleted);
}

} // namespace
} // namespace zan::returns
