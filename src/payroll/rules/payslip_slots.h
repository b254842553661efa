#pragma once

#include "payroll/rules/kinds.h"
#include "rows/berlist.h"

#include <functional>
#include <vector>

// The lines of a payslip, which stand in numbered columns of `berlist`. This is the only code that knows those
// columns: whoever reads or writes a line asks here.
namespace zan {

class Dictionaries;
class Titles;
struct Berjogcm;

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

/// What a wage item's line tells of the work that it pays. Only a wage item has it.
struct WorkedTime {
    Number hours;
    Number days;

    bool operator==(const WorkedTime&) const = default;
};

/// A line of the wage items, with its worked time.
struct WageSlot {
    int code = 0;
    Number amount;
    WorkedTime worked;

    bool operator==(const WageSlot&) const = default;
};

/// The columns of a line, for a form that binds them.
struct SlotColumns {
    int Berlist::*code;
    Number Berlist::*amount;
};
SlotColumns slotColumns(SlotGroup group, int slot);

/// The number of slots in use.
int slotCount(const Berlist& payslip, SlotGroup group);
/// The slots in use, in order.
std::vector<Slot> slotsOf(const Berlist& payslip, SlotGroup group);
std::vector<WageSlot> wageSlotsOf(const Berlist& payslip);
WorkedTime workedTimeOf(const Berlist& payslip, int slot);
void setWorkedTime(Berlist& payslip, int slot, const WorkedTime& worked);

Number slotTotal(const Berlist& payslip, SlotGroup group);
/// Of the slots whose code passes the test.
Number slotTotal(const Berlist& payslip, SlotGroup group, const std::function<bool(int code)>& counts);
Number slotTotalOfCode(const Berlist& payslip, SlotGroup group, int code);
/// Of the slots whose payment title bears the flag; a code that names no title counts nowhere.
Number slotTotalOfTitles(const Berlist& payslip, SlotGroup group, const Titles& titles, bool Berjogcm::*flag);
/// Of the slots whose payment title passes the test, such as isWageType.
Number slotTotalOfTitles(const Berlist& payslip, SlotGroup group, const Titles& titles,
                         const std::function<bool(const Berjogcm&)>& counts);
/// Of the deductions of a kind (LEV11); the slots of contributions are none.
Number slotTotalOfKind(const Berlist& payslip, const Dictionaries& dictionaries, DeductionKind kind);

bool hasFreeSlot(const Berlist& payslip, SlotGroup group);
Number& slotAmount(Berlist& payslip, SlotGroup group, int slot);

/// Takes the next slot and returns its number. Throws an Overflow that names the group when all are in use.
int appendSlot(Berlist& payslip, SlotGroup group, int code, const Number& amount);
void clearSlots(Berlist& payslip);

} // namespace zan
