/*
 * Follows e-mail addresses from the bytes of a semicolon-separated file to the employees' zan97,
 * in three steps: readAddressLines makes rows, matchAddresses finds a person for each name, and
 * storeAddresses writes and reports what it could not store. Matching and storing are separate
 * calls, and the tests use the gap between them to let another user change the same people. Two
 * shorter tests cover the import folder and the offer of an absence notice.
 */
#include "core/code_page.h"
#include "payroll/employees/absence_notice.h"
#include "payroll/employees/email_import.h"
#include "rows/zankodszo.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::employees {
namespace {

// The order is that of the fields in a line, and the names are the ones by which the tests read
// the rows back.
const std::vector<Field> columns = {{"név", FieldType::Text, 60}, {"e_mail", FieldType::Text, 80}};

class AddressImportTest : public testing::Test {
protected:
    Zantovar add(const QString& name, Date left = {})
    {
        Zantovar person = data.plainEmployee(name);
        person.zan44 = left;
        data.db().insert(person);
        return person;
    }
    DataTable rows(const QByteArray& csv) { return readAddressLines(csv, columns).rows; }
    // Takes the person by value, so reloading leaves the caller's copy as it was.
    QString addressOf(Zantovar person)
    {
        EXPECT_TRUE(data.db().reload(person));
        return person.zan97;
    }

    test::TestCompany data;
    StatusFilter active{.active = true, .leftThisYear = false};
};

TEST_F(AddressImportTest, LinesAreReadAsUtf8OrElseAsWindows1250AndOnlyThoseWithAnAddressCount)
{
    const QString text = "név;e_mail\r\nKiss Anna;kiss.anna@pelda.hu\r\nÁrvai Ödön;odon@pelda.hu\nNagy Béla;nincs\n"
                         "Rövid sor\n";
    // The accented letters encoded in Windows-1250 are not valid UTF-8, which is what makes the
    // second reading possible. Line ends are mixed on purpose. The heading and the line with
    // "nincs" are in neither list: they have enough fields but no address, whereas "Rövid sor" is
    // reported.
    for (const QByteArray& file : {text.toUtf8(), encode(text, CodePage::Cp1250)}) {
        const AddressLines lines = readAddressLines(file, columns);
        ASSERT_EQ(lines.rows.rows.size(), 2u);
        EXPECT_EQ(lines.rows.at(1, "név").text(), "Árvai Ödön");
        EXPECT_EQ(lines.rows.at(1, "e_mail").text(), "odon@pelda.hu");
        EXPECT_EQ(lines.unreadable, QStringList{"Rövid sor"}) << "too few fields";
    }
}

TEST_F(AddressImportTest, TheFirstPersonInNameOrderWhoseNameBeginsWithTheLinesGetsTheAddress)
{
    const Zantovar anna = add("Kiss Anna"), annaMaria = add("Kiss Anna Mária");
    const Zantovar bela = add("Nagy Béla"), otherBela = add("Nagy Béla");
    const Zantovar left = add("Régi Rózsa", {2024, 6, 30});
    // "Kiss Anna" is also the beginning of "Kiss Anna Mária", but the shorter name sorts first and
    // takes the address. An empty name would begin every name, so it has to be ruled out
    // separately. Régi Rózsa left in 2024 and is outside the filter for 2025.
    const AddressImport imported = storeAddresses(
        data.db(),
        matchAddresses(
            data.db(), 2025,
            rows(
                "Kiss Anna;kiss.anna@pelda.hu\nNagy Béla;nagy.bela@pelda.hu\n;x@pelda.hu\nRégi Rózsa;rozsa@pelda.hu\n"),
            active));

    EXPECT_EQ(imported.stored, 2);
    EXPECT_EQ(addressOf(anna), "kiss.anna@pelda.hu");
    EXPECT_EQ(addressOf(annaMaria), "");
    EXPECT_EQ(addressOf(bela), "nagy.bela@pelda.hu") << "the earlier record of the two";
    EXPECT_EQ(addressOf(otherBela), "");
    EXPECT_EQ(imported.notFound, QStringList({"", "Régi Rózsa"})) << "an empty name matches nobody";
    EXPECT_EQ(addressOf(left), "");
    EXPECT_EQ(unmatchedNames(imported.notFound), "Nem azonosítható név: \r\nNem azonosítható név: Régi Rózsa\r\n");
}

TEST_F(AddressImportTest, OnlyTheAddressIsWrittenAndAnotherUsersAddressIsKept)
{
    const Zantovar anna = add("Kiss Anna"), bela = add("Nagy Béla");
    // The matches are made before the other user's saves below, so they rest on addresses that are
    // out of date by the time they are stored.
    const AddressMatches matches =
        matchAddresses(data.db(), 2025, rows("Kiss Anna;anna@pelda.hu\nNagy Béla;bela@pelda.hu\n"), active);

    // Meanwhile another user raises Anna's pay and gives Béla an address.
    Zantovar raised = anna, mailed = bela;
    ASSERT_TRUE(data.db().reload(raised) && data.db().reload(mailed));
    raised.zan116 = 555'000;
    mailed.zan97 = "bela@masik.hu";
    data.db().save(raised);
    data.db().save(mailed);

    const AddressImport imported = storeAddresses(data.db(), matches);
    // Only Anna counts: her changed pay does not stand in the way, while Béla's changed address
    // does.
    EXPECT_EQ(imported.stored, 1);
    const AddressImport twice = storeAddresses(
        data.db(), matchAddresses(data.db(), 2025, rows("Kiss Anna;a@pelda.hu\nKiss Anna;b@pelda.hu\n"), active));
    EXPECT_EQ(twice.stored, 2) << "a later line for the same person is no other user's change";
    EXPECT_EQ(imported.conflicting, QStringList{"Nagy Béla"});
    Zantovar stored = anna;
    ASSERT_TRUE(data.db().reload(stored));
    EXPECT_EQ(std::pair(stored.zan97, stored.zan116), std::pair(QString("b@pelda.hu"), Number(555'000)));
    EXPECT_EQ(addressOf(bela), "bela@masik.hu");
}

TEST_F(AddressImportTest, TheImportFolderStandsForTheYearsDataFolder)
{
    EXPECT_EQ(emailImportFolder(data.company()), data.installation().folder() + "/import");
    EXPECT_EQ(emailTable(data.company()), "") << "no table yet";
}

TEST_F(AddressImportTest, TheNoticeIsOfferedWhileTodayLiesInAnAbsenceOfCode71)
{
    Zankodszo reason = data.db().newRow<Zankodszo>();
    reason.kod1 = "ZAN67";
    reason.kod2 = 99;
    reason.kod3 = "fizetés nélküli szabadság";
    // The absence reason carries its code as text padded on the left. The person's zan67 points to
    // the reason by kod2, here 99, so it is the 71 found there that decides and not the 99.
    reason.kod42 = "  71";
    data.db().insert(reason);
    Zantovar person = data.plainEmployee();
    person.zan65 = {2025, 2, 1};
    person.zan67 = 99;
    EXPECT_TRUE(offersAbsenceNotice(data.db(), person, {2025, 3, 15}));
    // An empty zan66 above means an absence without an end; a date is the last day of the absence,
    // so the 14th no longer covers the 15th.
    person.zan66 = {2025, 3, 14};
    EXPECT_FALSE(offersAbsenceNotice(data.db(), person, {2025, 3, 15})) << "ended yesterday";
    person.zan66 = {};
    person.zan67 = 1;
    EXPECT_FALSE(offersAbsenceNotice(data.db(), person, {2025, 3, 15}));
    EXPECT_EQ(recordText(42), "   42");
}

} // namespace
} // namespace zan::employees
