#pragma once

#include "rows/berlist.h"

#include <vector>

namespace zan {

/// The five groups of lines on a payslip. The number is the one in the column names: blt13, blk131, blp131.
enum class SlotGroup { WageItems = 13, Allowances = 15, Reliefs = 17, Deductions = 20, TaxFree = 22 };

inline constexpr SlotGroup allSlotGroups[] = {SlotGroup::WageItems, SlotGroup::Allowances, SlotGroup::Reliefs,
                                              SlotGroup::Deductions, SlotGroup::TaxFree};

/// Slots are counted from 1.
inline constexpr int slotsPerGroup = 9;

/// One line of a payslip. The code is a payment title, or an item of ADO12 (reliefs) or of LEV11 (deductions).
struct Slot {
    int code = 0;
    Number amount;

    bool operator==(const Slot&) const = default;
};

struct SlotColumns {
    int Berlist::*code;
    Number Berlist::*amount;
};

/// Only a wage item has these.
struct WorkedTimeColumns {
    Number Berlist::*hours;
    Number Berlist::*days;
};

int Berlist::*slotCountColumn(SlotGroup group);
SlotColumns slotColumns(SlotGroup group, int slot);
WorkedTimeColumns workedTimeColumns(int slot);

/// The slots in use, in order.
std::vector<Slot> slotsOf(const Berlist& payslip, SlotGroup group);
Number slotTotal(const Berlist& payslip, SlotGroup group);
bool hasFreeSlot(const Berlist& payslip, SlotGroup group);
Number& slotAmount(Berlist& payslip, SlotGroup group, int slot);

/// Takes the next slot and returns its number. Throws an Overflow that names the group when all are in use.
int appendSlot(Berlist& payslip, SlotGroup group, int code, const Number& amount);
void clearSlots(Berlist& payslip);

} // namespace zan
