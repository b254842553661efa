/*
 * Gives one contractor pay items and checks the documents made from them: the income list of
 * simplified employment, the ekho income list and the monthly day sheet. Items go straight into
 * the database, and a Rulebook on the same company supplies the parameters and titles. A list that
 * cannot be made says why in its refusal, which is empty otherwise.
 */
#include "payroll/master/contractor_documents.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanber.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::master {
namespace {

constexpr int simplifiedTitle = 33; // the first of tax type 8

class ContractorDocuments : public testing::Test {
protected:
    ContractorDocuments()
    {
        worker.alk28 = "60";
        worker.alk46 = "06";
        worker.alk51 = "9310";
        // Monday to Wednesday. The two flags set below tick Monday and Tuesday, so Wednesday falls
        // in the period without a tick.
        worker.alk43 = {2025, 5, 5};
        worker.alk44 = {2025, 5, 7};
        worker.alk54 = worker.alk55 = true;
        data.db().save(worker);
    }
    // The item covers the same three days of May as the contractor. The fill function runs after
    // these defaults and before the insert, so what it sets is what gets stored.
    Zanber addItem(
        int title, const Number& gross, const std::function<void(Zanber&)>& fill = [](Zanber&) {})
    {
        Zanber item = data.db().newRow<Zanber>();
        item.ber11 = worker.alk11;
        item.ber10 = item.ber12 = "05";
        item.ber14 = gross;
        item.ber27 = title;
        item.ber43 = {2025, 5, 5};
        item.ber44 = {2025, 5, 7};
        item.ber46 = "06";
        item.ber49 = 1;
        fill(item);
        data.db().insert(item);
        return item;
    }
    static Number column(const IncomeList& list, std::size_t row, const char* name)
    {
        return list.rows.at(row, name).number();
    }

    // Must stay above the worker, who is added to this company.
    test::TestCompany data;
    Zanalk worker = data.addContractor();
};

TEST_F(ContractorDocuments, TheIncomeListTakesEachItemsOwnKindAndItsExemptDailyAmount)
{
    addItem(simplifiedTitle, 45'000);
    addItem(simplifiedTitle, 45'000, [](Zanber& item) {
        item.ber43 = item.ber44 = {2025, 6, 2};
        item.ber10 = item.ber12 = "06";
        item.ber49 = 2;
    });
    addItem(simplifiedTitle, 45'000, [](Zanber& item) { item.ber44 = {2026, 1, 1}; }); // beyond the range

    // A cancellation has cleared the contractor's kind since; the periods keep theirs.
    worker.alk46.clear();
    Rulebook rules(data.company());
    const IncomeList list = simplifiedIncomeList(rules, worker, {2025, 1, 1}, {2025, 12, 31});
    // The third item starts inside the range but ends on 1 January 2026, so it is left out.
    ASSERT_EQ(list.rows.rows.size(), 2u);
    EXPECT_EQ(column(list, 0, "kozteher"), 8'700) << "3 days of 2,900";
    EXPECT_EQ(column(list, 0, "ber49"), 17'394) << "on the minimum wage";
    // The June item lasts one day, so it gets 2,900 once.
    EXPECT_EQ(column(list, 1, "kozteher"), 2'900);
    EXPECT_EQ(column(list, 1, "ber49"), 20'852) << "on the guaranteed wage minimum";
    EXPECT_TRUE(list.refusal.isEmpty());

    // With 0 as the second argument the occupation decides. 17,394 is 13,380 times 1.3, and 20,852
    // is 16,040 times 1.3.
    const Zanparm& may = rules.parameters(5);
    EXPECT_EQ(exemptDailyAmount(may, 0, ""), 17'394) << "no occupation: the minimum wage";
    EXPECT_EQ(exemptDailyAmount(may, 0, "7212"), 20'852);
    // The older list's one amount of the person: by the occupation alone, and the 1.3 only from 2017.
    EXPECT_EQ(personsExemptDailyAmount(may, "9310", 2025), 17'394);
    EXPECT_EQ(personsExemptDailyAmount(may, "7212", 2025), 20'852);
    // For 2016 the same daily 13,380 comes back without the multiplier.
    EXPECT_EQ(personsExemptDailyAmount(may, "", 2016), 13'380);
    // The range ends on the 6th, a day before the May item does, so no item lies wholly inside it
    // and the list is refused.
    EXPECT_EQ(simplifiedIncomeList(rules, worker, {2025, 1, 1}, {2025, 5, 6}).refusal,
              "Nincsenek listázható egyszerűsített foglalkoztatási jövedelmi adatok");
}

TEST_F(ContractorDocuments, AnEkhoListWaitsForEveryPaymentToBeOnAPayslip)
{
    Rulebook rules(data.company());
    EXPECT_EQ(ekhoIncomeList(rules, worker).refusal, "Nincsenek listázható ekho-s kifizetési adatok");
    // Takes the code of the first title of this tax type; the company's titles must include one.
    const int ekho = std::ranges::find(rules.titles().all(), TaxType::Ekho, &Berjogcm::jog13)->jog10;
    addItem(ekho, 100'000, [](Zanber& item) {
        item.ber10 = item.ber12 = "03";
        item.ber17 = true;
    });
    EXPECT_TRUE(ekhoIncomeList(rules, worker).refusal.isEmpty());
    // Unlike the March item, this one is not marked as being on a payslip. It blocks the whole
    // list, and the refusal names its month, 04.
    addItem(ekho, 100'000, [](Zanber& item) { item.ber10 = item.ber12 = "04"; });
    EXPECT_EQ(ekhoIncomeList(rules, worker).refusal,
              "Még nincs 04. hóra rögzített ekho-s kifizetési bérjegyzéke listázva");
}

TEST_F(ContractorDocuments, TheSheetCoversThePeriodAndMarksTheWeekdaysNotTicked)
{
    const employees::DayTable may = contractorDays(worker, {2025, 5});
    ASSERT_EQ(may.persons.size(), 1u);
    // The marks start at the first day of the period, not of the month: the three characters are
    // the 5th, 6th and 7th, and the table has a row for each.
    EXPECT_EQ(may.persons[0].firstDay, 5);
    EXPECT_EQ(may.persons[0].marks, "..T") << "Wednesday is not ticked";
    EXPECT_EQ(may.rows().size(), 3);
    EXPECT_EQ(may.rows().column("alk11"), 0);
}

} // namespace
} // namespace zan::master
