/*
 * Checks how a contractor's commission becomes a registration table of one row, first for its
 * start and, once that is marked as reported, for its end. The fixture stores a contractor and an
 * item tied to him by key; a flag on the item decides which of the two reports is due. Further
 * tests cover the marking itself, the search for the employer's own tax id, and the form code
 * taken from definition files.
 */
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/entry/commission_registration.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::entry {
namespace {

class CommissionRegistration : public testing::Test {
protected:
    CommissionRegistration()
    {
        person.alk12 = "dr. horváth-kiss péter pál";
        person.alk28 = "41";
        data.db().save(person);
        item.ber11 = person.alk11;
        item.ber10 = item.ber12 = "03";
        item.ber43 = {2025, 3, 3};
        item.ber44 = {2025, 5, 31};
        data.db().insert(item);
    }
    QString column(const DataTable& table, const char* name) { return table.at(0, name).text(); }

    // Must stay declared before person and item, whose initialisers use it.
    test::TestCompany data;
    Zanalk person = data.addContractor();
    Zanber item = data.db().newRow<Zanber>();
};

TEST_F(CommissionRegistration, TheWorkTableCarriesTheStartAndOnceThatIsReportedTheEnd)
{
    Rulebook rules(data.company());
    const DataTable registration = bejelent(rules, person, item);
    ASSERT_EQ(registration.rows.size(), 1u);
    // The name is stored as one text in lower case. The title is dropped, the next word with its
    // hyphen is the family name, and the rest are given names, of which utonev1 takes the first.
    // The text is padded to the width of the column, hence the trimming.
    EXPECT_EQ(column(registration, "csaladnev").trimmed(), "HORVÁTH-KISS");
    EXPECT_EQ(column(registration, "utonev").trimmed(), "PÉTER PÁL");
    EXPECT_EQ(column(registration, "utonev1").trimmed(), "PÉTER");
    EXPECT_EQ(column(registration, "jogcim"), "1115");
    EXPECT_EQ(column(registration, "allpolg"), "HU");
    EXPECT_EQ(column(registration, "jelleg"), "U");
    EXPECT_EQ(column(registration, "zan43"), "20250303");
    // The end is held back as eight blanks although ber44 is set, because the start has not been
    // reported yet.
    EXPECT_EQ(column(registration, "zan44"), "        ");
    EXPECT_EQ(column(registration, "csaladnev").size(), 50);
    EXPECT_EQ(commissionConfirmation(item), "Sikeres a megbízási jogviszony bejelentésének feladása?");

    markStartReported(data.db(), item);
    // The flag is set on the stored row, so item is read again before the next table is built from
    // it.
    ASSERT_TRUE(data.db().reload(item));
    EXPECT_TRUE(item.ber45);
    const DataTable closing = bejelent(rules, person, item);
    EXPECT_EQ(column(closing, "jelleg"), "V");
    EXPECT_EQ(column(closing, "zan44"), "20250531");
    EXPECT_EQ(commissionConfirmation(item), "Sikeres a megbízási jogviszony lezárásának feladása?");

    person.alk28 = "39";
    EXPECT_TRUE(bejelent(rules, person, item).rows.empty()) << "no employment quality of that code";
}

TEST_F(CommissionRegistration, MarkingWritesOnlyTheFlagOverAnotherUsersChange)
{
    Zanber theirs = item;
    ASSERT_TRUE(data.db().reload(theirs));
    theirs.ber14 = 123'456;
    data.db().save(theirs);

    markStartReported(data.db(), item); // item is as this user read it, before the other change
    Zanber stored = item;
    ASSERT_TRUE(data.db().reload(stored));
    EXPECT_TRUE(stored.ber45);
    // Item still held the old ber14, so writing it back whole would have undone the 123'456 saved
    // in between.
    EXPECT_EQ(stored.ber14, 123'456);
}

TEST_F(CommissionRegistration, TheEmployersOwnRowIsTheFirstWhoseNameBeginsTheEmployersName)
{
    Zantovar owner = data.plainEmployee("Kovács János");
    owner.zan138 = "8123456789";
    data.db().insert(owner);
    // This longer name is no beginning of the employer's name, so its id must not be picked. Case
    // is ignored in the comparison, accented letters included.
    Zantovar other = data.plainEmployee("Kovács János Péter");
    other.zan138 = "8000000000";
    data.db().insert(other);
    EXPECT_EQ(employerOwnTaxId(data.db(), "KOVÁCS JÁNOS egyéni vállalkozó"), "8123456789");
    EXPECT_EQ(employerOwnTaxId(data.db(), "Egyéni vállalkozó Kovács János"), "") << "a prefix, not a part";
}

TEST_F(CommissionRegistration, FormCodeFallsBackToLastYearsDefinitions)
{
    Installation& installation = data.installation();
    EXPECT_EQ(commissionFormCode(installation, 2025), "");
    // The table has a column but no rows, so the form code can come from the file name alone. A
    // file of the year asked for goes before last year's, and with neither the code is empty.
    const DataTable definition{{{"nyomtatvan", FieldType::Text, 20}}};
    makeFolder(installation.folder() + "/reports");
    writeDbase(installation.folder() + "/reports/24T1041_mezodef.dbf", definition);
    EXPECT_EQ(commissionFormCode(installation, 2025), "24T1041");
    writeDbase(installation.folder() + "/reports/25T1041_mezodef.dbf", definition);
    EXPECT_EQ(commissionFormCode(installation, 2025), "25T1041");

    EXPECT_TRUE(hasDateToReport(item));
    item.ber45 = true;
    // With the start reported and no end date, nothing is left to send.
    item.ber44 = {};
    EXPECT_FALSE(hasDateToReport(item)) << "the closing waits for the end";
}

} // namespace
} // namespace zan::entry
