/*
 * Tests the income list, which gathers a person's payslips, occasional payments or, for older
 * years, cumulative rows into one row a month and ends with a total and an average. A test fills
 * the Books of a year, and where needed those of lastYear(), then calls collectIncome() or drives
 * an IncomeList step by step. The choice is either a range of months or a certificate that counts
 * months back from a given day; incomeMonths() is also tested alone for the limits of that period.
 * Expected amounts follow from the entered bases and the rates of the year.
 */
#include "payroll/lists/income_list.h"

#include "core/data_table.h"
#include "core/safe_file.h"
#include "payroll/rules/month_names.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/zanalk.h"
#include "rows/zanlevon.h"
#include "support/books.h"

namespace zan::test {
namespace {

using lists::IncomeChoice;
using lists::IncomeKind;
using lists::IncomeRow;

IncomeChoice yearList(int from = 1, int to = 12)
{
    return {.from = from, .to = to};
}

IncomeChoice certificate(int months)
{
    return {.kind = IncomeKind::Certificate, .certificateMonths = months};
}

std::vector<QString> keysOf(const std::vector<IncomeRow>& rows)
{
    std::vector<QString> keys;
    for (const IncomeRow& row : rows)
        keys.push_back(row.honap);
    return keys;
}

// Returns a reference into rows, so the vector must live as long as the result is used. A missing
// key throws and so ends the test, where an empty row could pass for a month without income.
const IncomeRow& rowOf(const std::vector<IncomeRow>& rows, const QString& key)
{
    for (const IncomeRow& row : rows) {
        if (row.honap == key)
            return row;
    }
    throw Error("no row " + key);
}

void addOccasional(Ledger& books, int month, const Fill<Beralk>& fill)
{
    // The person and the month are set before fill runs, so a caller gives just the amounts.
    // Taking a Ledger lets the same helper write to lastYear().
    books.add<Beralk>([&](Beralk& row) {
        row.all11 = someone;
        row.ho_00 = monthText(month);
        fill(row);
    });
}

/// Payslips in January to March, an occasional payment in May.
void addSpring(Books& books)
{
    // Of 400,000 a month, 15 % tax is 60,000 and 18.5 % contribution 74,000, which leaves 266,000
    // net.
    for (int month = 1; month <= 3; ++month) {
        books.addPayslip(someone, month, [](Berlist& p) {
            p.blt16 = p.blt18 = 400'000;
            p.blt19 = 60'000;
            p.blt192 = 74'000;
        });
    }
    // The payment carries its tax but no amount of contribution; the list works that out as 18.5 %
    // of 100,000, and 66,500 remains net.
    addOccasional(books, 5, [](Beralk& row) {
        row.ho_28 = row.ho_13 = row.ho_24 = row.ho_25 = 100'000;
        row.ho_23 = 15'000;
    });
}

TEST(IncomeList, MonthsOfTheYearWithTheirTotalAndAverage)
{
    Books books;
    const Zantovar person = books.addEmployee(someone);
    addSpring(books);
    const auto rows = lists::collectIncome(books.rules(), yearList(), {2025, 6, 1}, someone, &person);

    // April has neither a payslip nor a payment and gets no row in a list of the year, unlike in a
    // certificate, which keeps its empty months.
    EXPECT_EQ(keysOf(rows),
              (std::vector<QString>{"2025.01.", "2025.02.", "2025.03.", "2025.05.", "Összesen", "átlag"}));
    const IncomeRow& january = rows[0];
    EXPECT_EQ(january.tbjar(), 74'000);
    EXPECT_EQ(january.nyug(), 0);
    EXPECT_EQ(january.netto(2025), 266'000);
    const IncomeRow& may = rows[3];
    EXPECT_EQ(may.brutto(), 100'000);
    EXPECT_EQ(may.alktbjar, 18'500);
    EXPECT_EQ(may.alknyug, 0);
    EXPECT_EQ(may.netto(2025), 66'500);

    // Gross is 3 * 400,000 + 100,000, and net 3 * 266,000 + 66,500.
    const IncomeRow& total = rowOf(rows, lists::totalKey);
    EXPECT_EQ(total.brutto(), 1'300'000);
    EXPECT_EQ(total.netto(2025), 864'500);
    EXPECT_TRUE(total.par_ok);
    // The divisor is the four months with income, not the twelve asked for: 1,300,000 / 4 =
    // 325,000.
    const IncomeRow& average = rowOf(rows, lists::averageKey);
    EXPECT_EQ(average.brutto(), 325'000);
    EXPECT_EQ(average.szja(), 48'750);
    EXPECT_EQ(average.tbjar(), 60'125);
    EXPECT_EQ(average.netto(2025), 216'125);

    EXPECT_EQ(keysOf(lists::collectIncome(books.rules(), yearList(2, 3), {2025, 6, 1}, someone, &person)),
              (std::vector<QString>{"2025.02.", "2025.03.", "Összesen", "átlag"}));
    // A range that runs backwards, or an empty identifier, gives no rows at all, not even a total
    // and an average.
    EXPECT_TRUE(lists::collectIncome(books.rules(), yearList(7, 3), {2025, 6, 1}, someone, &person).empty());
    EXPECT_TRUE(lists::collectIncome(books.rules(), yearList(), {2025, 6, 1}, {}, &person).empty());
}

TEST(IncomeList, DeductionsOfAMonthWithAPayslip)
{
    Books books;
    const Zantovar person = books.addEmployee(someone);
    books.addItem("LEV11", 2, "Bírósági Letiltás");
    books.addItem("LEV11", 5, "Szakszervezeti tagdíj", [](Zankodszo& item) { item.kod6 = true; });
    books.add<Zanlevon>([](Zanlevon& row) {
        row.zan11 = someone;
        row.lev11 = 2;
        row.feb30 = row.may30 = 30'000;
    });
    books.addPayslip(someone, 2, [](Berlist& p) {
        p.blt16 = 300'000;
        p.blt20 = 1;
        p.blk201 = 5;
        p.blp201 = 2'000;
    });
    books.addPayment(someone, 2, 1, 10'000, [](Zanber& item) { item.ber36 = 700; });
    // Without this payment May would have no row, and rowOf() below would throw before the
    // deduction could be checked.
    addOccasional(books, 5, [](Beralk& row) { row.ho_28 = 50'000; });

    const auto rows = lists::collectIncome(books.rules(), yearList(), {2025, 6, 1}, someone, &person);
    // 30,000 from feb30 of the standing deduction, 2,000 from the payslip's own item of code 5 and
    // 700 from ber36 of the payment.
    EXPECT_EQ(rowOf(rows, "2025.02.").letiltas, 32'700);
    EXPECT_EQ(rowOf(rows, "2025.05.").letiltas, 0) << "no payslip in May";
}

TEST(IncomeList, CertificateReachesBackIntoLastYear)
{
    Books books;
    // The start in 2023 lies before the whole period, so it does not shorten the certificate.
    const Zantovar person = books.addEmployee(someone, [](Zantovar& e) { e.zan43 = {2023, 4, 1}; });
    addSpring(books);
    addOccasional(books.lastYear(), 10, [](Beralk& row) { row.ho_13 = row.ho_24 = 100'000; });
    books.lastYear().addPayslip(someone, 12, [](Berlist& p) { p.blt16 = p.blt18 = 350'000; });

    const auto rows = lists::collectIncome(books.rules(), certificate(6), {2025, 3, 10}, someone, &person);
    // Counted from 10 March the last full month is February, and six months back from there reach
    // September. September and November are listed although nothing was paid in them.
    EXPECT_EQ(keysOf(rows), (std::vector<QString>{"2024.09.", "2024.10.", "2024.11.", "2024.12.", "2025.01.",
                                                  "2025.02.", "Összesen", "átlag"}));
    EXPECT_EQ(rowOf(rows, "2024.10.").alkalap, 100'000) << "ho_24 holds the other two already";
    EXPECT_EQ(rowOf(rows, "2024.11.").brutto(), 0);
    EXPECT_EQ(rowOf(rows, lists::totalKey).brutto(), 350'000 + 800'000);
    // October adds a base but nothing to the gross, yet it counts as a month with income, so the
    // divisor is 4: October, December, January and February.
    EXPECT_EQ(rowOf(rows, lists::averageKey).brutto(), 1'150'000 / 4) << "over the months with income";
}

TEST(IncomeList, CertificatePeriods)
{
    struct Case {
        const char* what;
        Date start;
        Date end;
        Date today;
        int months;
        Month first;
        Month last;
    };
    // The period ends with the month before today, or with the month of leaving if that day has
    // passed, but not after December of the company's year. It reaches back the given number of
    // months, yet not before the start of employment. Leaving on 5 March gives October to March,
    // while a leaving date still ahead changes nothing.
    const Case cases[] = {
        {"active", {2023, 4, 1}, {}, {2025, 3, 10}, 6, {2024, 9}, {2025, 2}},
        {"left on 5 March", {2023, 4, 1}, {2025, 3, 5}, {2025, 3, 10}, 6, {2024, 10}, {2025, 3}},
        {"leaves later", {2023, 4, 1}, {2025, 6, 30}, {2025, 3, 10}, 3, {2024, 12}, {2025, 2}},
        {"started this year", {2025, 1, 1}, {}, {2025, 3, 10}, 6, {2025, 1}, {2025, 2}},
        {"a year over", {2023, 4, 1}, {}, {2026, 2, 1}, 12, {2025, 1}, {2025, 12}},
        {"left on 20 August", {2023, 4, 1}, {2025, 8, 20}, {2025, 12, 5}, 3, {2025, 6}, {2025, 8}},
        {"left, the year over", {2023, 4, 1}, {2025, 8, 20}, {2026, 1, 12}, 6, {2025, 3}, {2025, 8}},
        {"left on the month's last day", {2023, 4, 1}, {2025, 4, 30}, {2025, 5, 2}, 3, {2025, 2}, {2025, 4}},
        {"leaves next year", {2023, 4, 1}, {2026, 3, 31}, {2026, 2, 1}, 12, {2025, 1}, {2025, 12}},
        {"left soon after starting", {2025, 7, 1}, {2025, 8, 20}, {2025, 12, 5}, 6, {2025, 7}, {2025, 8}},
    };
    for (const Case& c : cases) {
        Zantovar person;
        person.zan43 = c.start;
        person.zan44 = c.end;
        const auto months = lists::incomeMonths(certificate(c.months), 2025, c.today, &person, true);
        EXPECT_EQ(months.first, c.first) << c.what;
        EXPECT_EQ(months.last, c.last) << c.what;
    }
    Zantovar person;
    person.zan43 = {2025, 1, 1};
    // The same person as in "started this year", but with false as the last argument the start of
    // employment no longer cuts the period, so it begins in September 2024.
    EXPECT_EQ(lists::incomeMonths(certificate(6), 2025, {2025, 3, 10}, &person, false).first, Month(2024, 9))
        << "the older collection starts before the employment";
    // For contractors the months 4 to 5 are ignored and the whole year is taken; no person is
    // needed for that.
    const auto contractor = lists::incomeMonths({.group = lists::IncomeGroup::Contractors, .from = 4, .to = 5}, 2025,
                                                {2025, 3, 10}, nullptr, true);
    EXPECT_EQ(contractor.first, Month(2025, 1));
    EXPECT_EQ(contractor.last, Month(2025, 12));
}

TEST(IncomeList, ALeaversCertificateEndsWithHisLastMonth)
{
    Books books;
    const Zantovar person = books.addEmployee(someone, [](Zantovar& e) {
        e.zan43 = {2023, 4, 1};
        e.zan44 = {2025, 8, 20};
    });
    // The pay differs from month to month, so the total shows which months were taken: May's
    // 350,000 must stay out of it.
    for (int month = 5; month <= 8; ++month)
        books.addPayslip(someone, month, [month](Berlist& p) { p.blt16 = p.blt18 = 300'000 + 10'000 * month; });

    // Seen from 5 December three months would be September to November; the end on 20 August moves
    // them to June to August.
    const auto rows = lists::collectIncome(books.rules(), certificate(3), {2025, 12, 5}, someone, &person);
    EXPECT_EQ(keysOf(rows), (std::vector<QString>{"2025.06.", "2025.07.", "2025.08.", "Összesen", "átlag"}));
    EXPECT_EQ(rowOf(rows, lists::totalKey).brutto(), 360'000 + 370'000 + 380'000);
    EXPECT_EQ(rowOf(rows, lists::averageKey).brutto(), 370'000);
}

TEST(IncomeList, AWorkingPensionerPaysTheHealthContributionInKindAlone)
{
    Books books(2017);
    const QString pensioner = "1500101";
    books.addContractor(pensioner, [](Zanalk& c) { c.alk22 = true; });
    books.addContractor(someone);
    // Both contractors get the same row, so the difference in the result can come from alk22
    // alone.
    for (const QString& id : {pensioner, someone}) {
        books.add<Beralk>([&](Beralk& row) {
            row.all11 = id;
            row.ho_00 = monthText(3);
            row.ho_28 = row.ho_13 = row.ho_26 = 200'000;
        });
    }
    const IncomeChoice contractors{.group = lists::IncomeGroup::Contractors};
    const auto health = [&](const QString& id) {
        // The list is a temporary that lasts to the end of this statement, long enough for the
        // reference from rowOf() to be read.
        return rowOf(lists::collectIncome(books.rules(), contractors, {2017, 6, 1}, id, nullptr), "2017.03.").eugy();
    };
    // 4 % in kind; the others pay 3 % in cash and 1.5 % to the labour market beside it.
    EXPECT_EQ(health(pensioner), 8'000);
    EXPECT_EQ(health(someone), 17'000);
}

TEST(IncomeList, LastYearsMonthsGoByTheirOwnMonth)
{
    Books books(2021);
    const Zantovar person = books.addEmployee(someone, [](Zantovar& e) { e.zan43 = {2019, 1, 1}; });
    books.lastYear().add<Zanparm>([](Zanparm& par) {
        par.par_modat = {2020, 1, 1};
        par.par_nyug1 = 10;
    });
    // The two payslips lie on either side of the change of July 2020. The same field blt192 holds
    // 10 % pension contribution in June and the joint 18.5 % in July, and the list must sort them
    // into allnyug and alltbjar by the month, not by the year of the books.
    books.lastYear().addPayslip(someone, 6, [](Berlist& p) {
        p.blt16 = 200'000;
        p.blt192 = 20'000;
    });
    books.lastYear().addPayslip(someone, 7, [](Berlist& p) {
        p.blt16 = 200'000;
        p.blt192 = 37'000;
    });

    const auto rows = lists::collectIncome(books.rules(), certificate(12), {2021, 6, 10}, someone, &person);
    EXPECT_EQ(rows.front().honap, "2020.06.");
    EXPECT_EQ(rows.front().allnyug, 20'000);
    EXPECT_EQ(rows.front().alltbjar, 0);
    EXPECT_EQ(rows[1].alltbjar, 37'000);
    EXPECT_EQ(rowOf(rows, "2021.05.").brutto(), 0);
}

TEST(IncomeList, ADamagedLastYearIsToldAndLeftEmpty)
{
    Books books;
    const Zantovar person = books.addEmployee(someone);
    addSpring(books);
    const Installation& installation = books.company().installation();
    const QString dir = Installation::mainCompanyDir(2024);
    makeFolder(installation.resolve(dir));
    // The database file of 2024 is filled with 8,192 letters x, so it exists but cannot be opened
    // as a database.
    writeFile(installation.companyDatabasePath(dir), QByteArray(8192, 'x'));

    std::vector<int> told;
    lists::IncomeList list(books.rules(), {2025, 3, 10}, [&](int year, const QString&) { told.push_back(year); });
    list.choose(certificate(6));
    const auto& rows = list.collect(someone, &person);
    // Four months of the certificate fall in 2024, yet the damaged year is reported once.
    EXPECT_EQ(told, std::vector<int>{2024});
    EXPECT_EQ(rowOf(rows, "2024.12.").brutto(), 0);
    // The months of the damaged year stay in the list as empty rows, and January and February
    // still add up to 800,000.
    EXPECT_EQ(rowOf(rows, lists::totalKey).brutto(), 800'000);
}

TEST(IncomeList, KeepsWhomItCollectedUntilTheChoiceChanges)
{
    Books books;
    const Zantovar person = books.addEmployee(someone);
    addSpring(books);
    lists::IncomeList list(books.rules(), {2025, 6, 1}, {});
    EXPECT_EQ(list.collect(someone, &person).size(), 6u);

    // This payslip comes after the first collection. The list must go on giving its six rows, four
    // months, total and average, until the choice changes.
    books.addPayslip(someone, 4, [](Berlist& p) { p.blt16 = 1; });
    EXPECT_EQ(list.collect(someone, &person).size(), 6u) << "collected already";
    list.choose({.group = lists::IncomeGroup::Left});
    EXPECT_TRUE(list.holds(someone)) << "another group alone keeps the list";
    // Another range of months drops what was collected, so the next collect() reads the books
    // again and finds April as a seventh row.
    list.choose(yearList(1, 11));
    EXPECT_FALSE(list.holds(someone));
    EXPECT_EQ(list.collect(someone, &person).size(), 7u);

    // "other" was not collected and adds no rows to the table. Rows count from 0, so the average
    // is row 6.
    const DataTable table = list.table({someone, "other"});
    ASSERT_EQ(table.rows.size(), 7u);
    EXPECT_EQ(table.at(6, "hónap").text(), "átlag");
    EXPECT_EQ(table.at(0, "nettó").number(), 266'000);
}

TEST(IncomeList, ContractorsHealthByPension)
{
    Books books;
    books.addContractor(someone, [](Zanalk& c) { c.alk22 = true; });
    addOccasional(books, 8, [](Beralk& row) {
        row.ho_28 = row.ho_13 = row.ho_25 = row.ho_26 = 100'000;
        row.ho_10 = 50'000;
    });
    // The payment of August is found although months 2 to 3 are asked for, as a contractor's list
    // covers the whole year.
    const auto rows = lists::collectIncome(
        books.rules(), {.group = lists::IncomeGroup::Contractors, .from = 2, .to = 3}, {2025, 9, 1}, someone, nullptr);
    ASSERT_EQ(rows.size(), 3u);
    // With ho_26 filled the contribution is split into its parts, 10 % pension here and 3 % and
    // 1.5 % below, where the May payment of addSpring(), without ho_26, gives the joint 18.5 %.
    EXPECT_EQ(rows[0].alknyug, 10'000) << "a health base keeps the pension contribution";
    EXPECT_EQ(rows[0].alktbjar, 0);
    EXPECT_EQ(rows[0].alkeugy, 3'000 + 1'500) << "cash part and labour market, no in-kind part";
    EXPECT_EQ(rows[0].nyugdij, 50'000);
}

TEST(IncomeList, ClientCapsEachRowByItsMonthsRates)
{
    Books books;
    books.company().setSwitches({.wendrik = true});
    const Zantovar person = books.addEmployee(someone);
    // Every amount exceeds what the gross of 100,000 allows. The base is cut from 120,000 to
    // 100,000, and the deductions to 15 %, 10 %, 7 % and 1.5 % of it.
    books.addPayslip(someone, 1, [](Berlist& p) {
        p.blt16 = 100'000;
        p.blt18 = 120'000;
        p.blt19 = 20'000;
        p.blt192 = 20'000;
        p.blt194 = 9'000;
        p.blt193 = 2'000;
    });
    const auto rows = lists::collectIncome(books.rules(), yearList(), {2025, 6, 1}, someone, &person);
    EXPECT_EQ(rows[0].allalap, 100'000);
    EXPECT_EQ(rows[0].allszja, 15'000);
    EXPECT_EQ(rows[0].allnyug, 10'000);
    EXPECT_EQ(rows[0].alleugy, 7'000);
    EXPECT_EQ(rows[0].allmvjar, 1'500);
}

TEST(IncomeList, OlderYearsReadTheCumulativeRows)
{
    Books books(2005);
    // The test is about the cumulative rows, so it stops here if the books of 2005 would be read
    // from payslips.
    ASSERT_FALSE(lists::collectsPayslips(books.rules()));
    books.addTitle(2, "Alapbér", 1, [](Berjogcm& t) { t.jog31 = true; });
    // zan133 points to the title of code 2 added above, whose jog31 flag is set.
    const Zantovar person = books.addEmployee(someone, [](Zantovar& e) { e.zan133 = 2; });
    books.add<Berall>([](Berall& row) {
        row.all11 = someone;
        row.ho_00 = "03";
        row.ho_11 = 20'000;
        row.ho_13 = row.ho_24 = row.ho_25 = row.ho_26 = 200'000;
        row.ho_23 = 30'000;
        row.ho_10 = 7'000;
    });
    const auto rows = lists::collectIncome(books.rules(), yearList(), {2005, 6, 1}, someone, &person);
    ASSERT_EQ(rows.size(), 3u);
    // The gross is the 200,000 plus the 20,000 of ho_11, while the contributions below are taken
    // from 200,000: 10 % is 20,000 and 8.5 % is 17,000.
    EXPECT_EQ(rows[0].allbrutto, 220'000);
    EXPECT_EQ(rows[0].allalap, 200'000) << "ho_13 before 2010";
    EXPECT_EQ(rows[0].allnyug, 20'000);
    EXPECT_EQ(rows[0].alleugy, 17'000) << "a rate without parts";
    EXPECT_EQ(rows[0].nyugdij, 7'000);
    EXPECT_FALSE(rows[0].par_ok);
}

} // namespace
} // namespace zan::test
