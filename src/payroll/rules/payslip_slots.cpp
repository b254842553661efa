/*
 * Maps a group of payslip lines and a slot number to the `berlist` columns that hold them, through
 * tables of member pointers, so that one set of functions serves all five groups. Reading starts
 * from the group's count column: slotsOf walks from slot 1 to that count, and the totals are sums
 * over the list it returns. Writing a new line goes through appendSlot, which raises the count and
 * fills the slot it then points to. The worked time of wage items has its own table under the same
 * slot numbers.
 */
#include "payroll/rules/payslip_slots.h"

#include "core/error.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/titles.h"
#include "payroll/rules/vocabulary.h"

#include <algorithm>

namespace zan {
namespace {

using B = Berlist;

// Ties a group to its name for the error message, the column that counts its used slots, and the
// code and amount columns of its lines, with slot 1 at index 0.
struct GroupColumns {
    SlotGroup group;
    QStringView name;
    int Berlist::*count;
    SlotColumns lines[slotsPerGroup];
};

// clang-format off
const GroupColumns groups[] = {
    {SlotGroup::WageItems, u"Bértételek", &B::blt13, {
        {&B::blk131, &B::blp131}, {&B::blk132, &B::blp132}, {&B::blk133, &B::blp133},
        {&B::blk134, &B::blp134}, {&B::blk135, &B::blp135}, {&B::blk136, &B::blp136},
        {&B::blk137, &B::blp137}, {&B::blk138, &B::blp138}, {&B::blk139, &B::blp139},
    }},
    {SlotGroup::Allowances, u"Pótlékok, juttatások", &B::blt15, {
        {&B::blk151, &B::blp151}, {&B::blk152, &B::blp152}, {&B::blk153, &B::blp153},
        {&B::blk154, &B::blp154}, {&B::blk155, &B::blp155}, {&B::blk156, &B::blp156},
        {&B::blk157, &B::blp157}, {&B::blk158, &B::blp158}, {&B::blk159, &B::blp159},
    }},
    {SlotGroup::Reliefs, u"Adózási kedvezmények", &B::blt17, {
        {&B::blk171, &B::blp171}, {&B::blk172, &B::blp172}, {&B::blk173, &B::blp173},
        {&B::blk174, &B::blp174}, {&B::blk175, &B::blp175}, {&B::blk176, &B::blp176},
        {&B::blk177, &B::blp177}, {&B::blk178, &B::blp178}, {&B::blk179, &B::blp179},
    }},
    {SlotGroup::Deductions, u"Levonások", &B::blt20, {
        {&B::blk201, &B::blp201}, {&B::blk202, &B::blp202}, {&B::blk203, &B::blp203},
        {&B::blk204, &B::blp204}, {&B::blk205, &B::blp205}, {&B::blk206, &B::blp206},
        {&B::blk207, &B::blp207}, {&B::blk208, &B::blp208}, {&B::blk209, &B::blp209},
    }},
    {SlotGroup::TaxFree, u"Adómentes juttatások", &B::blt22, {
        {&B::blk221, &B::blp221}, {&B::blk222, &B::blp222}, {&B::blk223, &B::blp223},
        {&B::blk224, &B::blp224}, {&B::blk225, &B::blp225}, {&B::blk226, &B::blp226},
        {&B::blk227, &B::blp227}, {&B::blk228, &B::blp228}, {&B::blk229, &B::blp229},
    }},
};

struct WorkedTimeColumns {
    Number Berlist::*hours;
    Number Berlist::*days;
};

// Runs parallel to the lines of WageItems: index 0 belongs to blk131 and blp131, index 8 to blk139
// and blp139. The two tables must keep the same order, or a wage would get another line's hours.
const WorkedTimeColumns workedTimes[slotsPerGroup] = {
    {&B::bli131, &B::bln131}, {&B::bli132, &B::bln132}, {&B::bli133, &B::bln133},
    {&B::bli134, &B::bln134}, {&B::bli135, &B::bln135}, {&B::bli136, &B::bln136},
    {&B::bli137, &B::bln137}, {&B::bli138, &B::bln138}, {&B::bli139, &B::bln139},
};
// clang-format on

const GroupColumns& columnsOf(SlotGroup group)
{
    // The search result is used without a test for "not found", so every SlotGroup value needs its
    // entry in `groups`.
    return *std::ranges::find(groups, group, &GroupColumns::group);
}

int indexOf(int slot)
{
    // Slot 1 gives index 0 and slot 9 gives index 8; 0 and 10 throw here, before a column table is
    // indexed.
    if (slot < 1 || slot > slotsPerGroup)
        throw Error(QString("A bérjegyzéknek nincs %1. sora.").arg(slot));
    return slot - 1;
}

int Berlist::*slotCountColumn(SlotGroup group)
{
    return columnsOf(group).count;
}

const WorkedTimeColumns& workedTimeColumns(int slot)
{
    return workedTimes[indexOf(slot)];
}

} // namespace

int slotCount(const Berlist& payslip, SlotGroup group)
{
    return payslip.*slotCountColumn(group);
}

SlotColumns slotColumns(SlotGroup group, int slot)
{
    return columnsOf(group).lines[indexOf(slot)];
}

WorkedTime workedTimeOf(const Berlist& payslip, int slot)
{
    const auto [hours, days] = workedTimeColumns(slot);
    return {payslip.*hours, payslip.*days};
}

void setWorkedTime(Berlist& payslip, int slot, const WorkedTime& worked)
{
    const auto [hours, days] = workedTimeColumns(slot);
    payslip.*hours = worked.hours;
    payslip.*days = worked.days;
}

std::vector<WageSlot> wageSlotsOf(const Berlist& payslip)
{
    std::vector<WageSlot> used;
    // slotsOf returns the lines from slot 1 on without gaps, so a counter that runs along gives
    // the slot number under which the hours and days stand.
    for (int slot = 1; const auto& [code, amount] : slotsOf(payslip, SlotGroup::WageItems))
        used.push_back({code, amount, workedTimeOf(payslip, slot++)});
    return used;
}

std::vector<Slot> slotsOf(const Berlist& payslip, SlotGroup group)
{
    std::vector<Slot> used;
    // A count of 0 gives an empty list. A count above slotsPerGroup ends in the Error of indexOf
    // when the loop reaches slot 10.
    for (int slot = 1; slot <= payslip.*slotCountColumn(group); ++slot) {
        const auto [code, amount] = slotColumns(group, slot);
        used.push_back({payslip.*code, payslip.*amount});
    }
    return used;
}

Number slotTotal(const Berlist& payslip, SlotGroup group)
{
    Number total;
    for (const Slot& slot : slotsOf(payslip, group))
        total += slot.amount;
    return total;
}

Number slotTotal(const Berlist& payslip, SlotGroup group, const std::function<bool(int code)>& counts)
{
    Number total;
    for (const Slot& slot : slotsOf(payslip, group)) {
        if (counts(slot.code))
            total += slot.amount;
    }
    return total;
}

Number slotTotalOfCode(const Berlist& payslip, SlotGroup group, int code)
{
    return slotTotal(payslip, group, [code](int slotCode) { return slotCode == code; });
}

Number slotTotalOfTitles(const Berlist& payslip, SlotGroup group, const Titles& titles, bool Berjogcm::*flag)
{
    return slotTotalOfTitles(payslip, group, titles, [flag](const Berjogcm& title) { return title.*flag; });
}

Number slotTotalOfTitles(const Berlist& payslip, SlotGroup group, const Titles& titles,
                         const std::function<bool(const Berjogcm&)>& counts)
{
    return slotTotal(payslip, group, [&](int code) {
        const Berjogcm* title = titles.find(code);
        return title && counts(*title);
    });
}

Number slotTotalOfKind(const Berlist& payslip, const Dictionaries& dictionaries, DeductionKind kind)
{
    return slotTotal(payslip, SlotGroup::Deductions, [&](int code) {
        // The comparison has to come first: it keeps the codes of contributions from being looked
        // up among the deductions.
        return code < firstContributionSlotCode && dictionaries.deductionKinds(code).has(kind);
    });
}

bool hasFreeSlot(const Berlist& payslip, SlotGroup group)
{
    return payslip.*slotCountColumn(group) < slotsPerGroup;
}

Number& slotAmount(Berlist& payslip, SlotGroup group, int slot)
{
    // The slot is checked against 1 to 9 but not against the count, so this also reaches a slot
    // that is not in use. The reference points into the payslip and lives no longer than it does.
    return payslip.*slotColumns(group, slot).amount;
}

// Leaves the hours and days of the slot as they are; for a wage item, the returned number is what
// setWorkedTime needs to fill them.
int appendSlot(Berlist& payslip, SlotGroup group, int code, const Number& amount)
{
    // Tested before the count is raised, so a full group is unchanged when this throws.
    if (!hasFreeSlot(payslip, group)) {
        throw Error(ErrorKind::Overflow, QString("A bérjegyzék \"%1\" csoportja megtelt, legfeljebb %2 tétele lehet.")
                                             .arg(columnsOf(group).name)
                                             .arg(slotsPerGroup));
    }
    // With three slots in use the count becomes 4, which is at once the number of the new slot and
    // the result.
    const int slot = ++(payslip.*slotCountColumn(group));
    payslip.*slotColumns(group, slot).code = code;
    slotAmount(payslip, group, slot) = amount;
    return slot;
}

void clearSlots(Berlist& payslip)
{
    // Clears all nine lines and not just those in use, because slotColumns and slotAmount also
    // reach the lines beyond the count.
    for (const GroupColumns& group : groups) {
        payslip.*group.count = 0;
        for (const auto [code, amount] : group.lines) {
            payslip.*code = 0;
            payslip.*amount = 0;
        }
    }
    // appendSlot does not reset these, so old hours and days would otherwise turn up beside the
    // next wage item in the slot.
    for (const auto [hours, days] : workedTimes)
        payslip.*hours = payslip.*days = 0;
}

} // namespace zan
