#include "payroll/rules/labour_market_entry.h"

namespace zan {
namespace {

TEST(LabourMarketEntry, TheBandOfANewEntrantAndOfAMotherOfThreeByTheDaysSinceTheAllowanceStarted)
{
    const Date before(2024, 7, 31), from(2024, 8, 1);
    const struct {
        int kind;
        Date hired;
        int days;
        EntryBand band;
    } cases[] = {
        // Employed before August 2024: two years whole, the third at half.
        {40, before, -10, EntryBand::Full},
        {40, before, 729, EntryBand::Full},
        {40, before, 730, EntryBand::Half},
        {40, before, 1'095, EntryBand::Half},
        {40, before, 1'096, EntryBand::None},
        // From August 2024: one year whole, half a year more at half.
        {40, from, 364, EntryBand::Full},
        {40, from, 365, EntryBand::Half},
        {40, from, 547, EntryBand::Half},
        {40, from, 548, EntryBand::None},
        // Three years whole and two more at half, whenever employed.
        {41, before, 1'094, EntryBand::Full},
        {41, from, 1'094, EntryBand::Full},
        {41, from, 1'095, EntryBand::Half},
        {41, from, 1'825, EntryBand::Half},
        {41, before, 1'826, EntryBand::None},
        {38, before, 10, EntryBand::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryBand(c.kind, c.days, c.hired), c.band)
            << c.kind << " " << c.hired.toIso().toStdString() << " " << c.days;
}

} // namespace
} // namespace zan
