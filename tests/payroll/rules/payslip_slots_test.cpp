/*
 * Fills one payslip record slot by slot, then checks that the lines read back in order and that
 * the sums by code, by title and by deduction kind agree with them. The groups share one record
 * but number their codes separately, and the sums by title or kind look the codes up in the
 * rulebook that Books builds. Clearing comes last, because every earlier check reads the same
 * record.
 */
#include "payroll/rules/payslip_slots.h"
#include "support/books.h"

namespace zan::test {
namespace {

constexpr int basePay = 2;
constexpr int overtime = 3;
constexpr int meal = 4;
// Same number as basePay, as unionFee is the same as overtime, so a sum that ignored the group
// would mix wages with deductions.
constexpr int garnishment = 2;
constexpr int unionFee = 3;
constexpr int pensionContribution = 92;

TEST(PayslipSlots, LinesReadBackWithTheirWorkAndSumByCodeTitleAndKind)
{
    Books books;
    books.addTitle(basePay, "Alapbér", TaxType::Aggregated, [](auto& t) { t.jog19 = true; });
    books.addTitle(overtime, "Túlóra", TaxType::Aggregated, [](auto& t) { t.jog14 = "I"; });
    books.addTitle(meal, "Étkezési hozzájárulás", TaxType::TaxFree, [](auto& t) { t.jog19 = true; });
    books.addItem("LEV11", garnishment, "Bírósági letiltás");
    books.addItem("LEV11", unionFee, "Szakszervezeti tagdíj");

    Berlist p;
    appendSlot(p, SlotGroup::WageItems, basePay, 300'000);
    // appendSlot returns the slot's position, which setWorkedTime needs to attach the work to that
    // line.
    setWorkedTime(p, appendSlot(p, SlotGroup::WageItems, overtime, 20'000), {Number(25) / 2, 2});
    appendSlot(p, SlotGroup::WageItems, basePay, -15'000);
    appendSlot(p, SlotGroup::WageItems, 77, 1'000); // names no title
    appendSlot(p, SlotGroup::Deductions, garnishment, 40'000);
    appendSlot(p, SlotGroup::Deductions, unionFee, 3'000);
    appendSlot(p, SlotGroup::Deductions, garnishment, 10'000);
    appendSlot(p, SlotGroup::Deductions, pensionContribution, 30'000);
    appendSlot(p, SlotGroup::TaxFree, meal, 12'000);

    EXPECT_EQ(slotCount(p, SlotGroup::WageItems), 4);
    EXPECT_EQ(slotCount(p, SlotGroup::Reliefs), 0);
    const std::vector<WageSlot> wages = wageSlotsOf(p);
    ASSERT_EQ(wages.size(), 4u);
    EXPECT_EQ(wages[1], (WageSlot{overtime, 20'000, {12.5_n, 2}}));
    EXPECT_EQ(wages[2].worked, WorkedTime());
    // Positions count from 1 here, while the vector counts from 0, so slot 2 is wages[1].
    EXPECT_EQ(workedTimeOf(p, 2), (WorkedTime{12.5_n, 2}));
    // This throws because of the position, not because the slot is empty: slot 2 reads as an empty
    // WorkedTime after clearSlots.
    EXPECT_THROW(workedTimeOf(p, 10), Error);

    const Rulebook& rules = books.rules();
    EXPECT_EQ(slotTotalOfCode(p, SlotGroup::WageItems, basePay), 285'000);
    EXPECT_EQ(slotTotalOfCode(p, SlotGroup::WageItems, meal), 0);
    // 300,000 - 15,000 = 285,000; code 77 has no title to test, so its 1,000 is left out.
    EXPECT_EQ(slotTotalOfTitles(p, SlotGroup::WageItems, rules.titles(), &Berjogcm::jog19), 285'000);
    EXPECT_EQ(slotTotalOfTitles(p, SlotGroup::TaxFree, rules.titles(), &Berjogcm::jog19), 12'000);
    EXPECT_EQ(slotTotalOfTitles(p, SlotGroup::WageItems, rules.titles(), isWageType), 20'000);
    EXPECT_EQ(slotTotalOfKind(p, rules.dictionaries(), DeductionKind::Garnishment), 50'000);
    EXPECT_EQ(slotTotalOfKind(p, rules.dictionaries(), DeductionKind::UnionFee), 3'000);
    EXPECT_EQ(slotTotalOfKind(p, rules.dictionaries(), DeductionKind::FundFee), 0);
    // Code 92 was never added as an item, yet its 30,000 counts here: 40,000 + 3,000 + 10,000 +
    // 30,000.
    EXPECT_EQ(slotTotal(p, SlotGroup::Deductions), 83'000);

    clearSlots(p);
    EXPECT_EQ(slotCount(p, SlotGroup::WageItems), 0);
    EXPECT_EQ(slotTotal(p, SlotGroup::Deductions), 0);
    EXPECT_EQ(workedTimeOf(p, 2), WorkedTime());
}

} // namespace
} // namespace zan::test
