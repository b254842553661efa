/*
 * Checks which employees a notice of changed pay covers: the date range proposed, the persons
 * printed for a chosen range, and the tables handed to the report. The tests fill the fixture's
 * company through one helper and pass its database to the functions under test; the persons chosen
 * are in turn the input of the report data. The minimum wage is passed in as a plain number, so a
 * test can move it without touching the rows.
 */
#include "payroll/employees/pay_change_notice.h"
#include "rows/zanpot.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::employees {
namespace {

class PayChangeNotice : public testing::Test {
protected:
    Zantovar add(const QString& name, Date changed, const Number& pay, Date left = {})
    {
        Zantovar person = data.plainEmployee(name, pay);
        person.zan115 = changed;
        person.zan44 = left;
        data.db().insert(person);
        return person;
    }
    QStringList names(const NoticeChoice& choice)
    {
        QStringList names;
        for (const Zantovar& person : noticePersons(data.db(), choice, minimumWage))
            names << person.zan12;
        return names;
    }

    test::TestCompany data;
    const Number minimumWage = 290'800;
};

TEST_F(PayChangeNotice, TheProposalCountsOnlyThoseStillEmployedButThePrintTakesLeaversToo)
{
    add("Alma Anna", {2025, 1, 1}, 290'800);
    add("Bodza Béla", {2025, 2, 1}, 400'000);
    add("Cseresznye Cili", {2025, 3, 1}, 290'800);
    // His change of 1 July 2024 is the earliest of the four, so a proposal that counted him would
    // start there and not on 1 January 2025.
    add("Dió Dénes", {2024, 7, 1}, 290'800, {2025, 1, 31}); // left

    EXPECT_EQ(proposedNoticeRange(data.db(), false, minimumWage), std::pair(Date(2025, 1, 1), Date(2025, 3, 1)));
    EXPECT_EQ(proposedNoticeRange(data.db(), true, minimumWage), std::pair(Date(2025, 1, 1), Date(2025, 3, 1)));
    // With 400'000 as the wage, Bodza Béla alone matches and both ends fall on his change; the
    // lower 290'800 of the others does not count.
    EXPECT_EQ(proposedNoticeRange(data.db(), true, 400'000), std::pair(Date(2025, 2, 1), Date(2025, 2, 1)));

    NoticeChoice choice{.from = {2025, 1, 1}, .until = {2025, 2, 1}};
    EXPECT_EQ(names(choice), QStringList({"Alma Anna", "Bodza Béla"})) << "both ends count";
    choice.minimumWageOnly = true;
    EXPECT_EQ(names(choice), QStringList({"Alma Anna"}));
    choice.from = {2024, 1, 1};
    EXPECT_EQ(names(choice), QStringList({"Alma Anna", "Dió Dénes"})) << "a leaver in the range is printed";
}

TEST_F(PayChangeNotice, ThePrintSeesOnlyThePercentageAllowancesOfItsPersons)
{
    const Zantovar anna = add("Alma Anna", {2025, 1, 1}, 290'800);
    const Zantovar bela = add("Bodza Béla", {2025, 6, 1}, 400'000);
    const auto allowance = [this](const QString& id, const Number& amount, const Number& percent) {
        Zanpot row = data.db().newRow<Zanpot>();
        row.zan11 = id;
        row.pot11 = 20;
        row.pot12 = amount;
        row.pot14 = percent;
        data.db().insert(row);
    };
    // Of the three rows one may reach the report: the second has a zero percentage, and the third
    // belongs to Béla, whose change on 1 June lies outside January.
    allowance(anna.zan11, 0, 10);
    allowance(anna.zan11, 25'000, 0);
    allowance(bela.zan11, 0, 30);

    const NoticeChoice choice{.from = {2025, 1, 1}, .until = {2025, 1, 31}};
    // The local name hides the fixture's company, hence this->data even within its own
    // initialiser.
    const ReportData data = noticeData(this->data.db(), noticePersons(this->data.db(), choice, minimumWage), choice);
    ASSERT_EQ(data.sources().size(), 2u);
    EXPECT_EQ(data.sources()[0].table.size(), 1);
    EXPECT_EQ(data.sources()[1].name, "zanpot");
    EXPECT_EQ(data.sources()[1].table.size(), 1);
    EXPECT_EQ(data.variables().value("ddattol").date(), Date(2025, 1, 1));
}

} // namespace
} // namespace zan::employees
