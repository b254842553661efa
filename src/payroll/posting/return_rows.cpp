#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

// What a run over one month writes into the person's return rows beside the amounts that it routes there.
namespace zan::posting {

namespace {

using returns::ReturnTable;

constexpr int familyReliefFrom = 2011;
constexpr int ownDisabilityFieldFrom = 2021;
constexpr int firstMarriageFrom = 2015;

} // namespace

void writeReliefFields(Collection& c)
{
    if (!c.personReturns || !c.personReturns->columns(ReturnTable::Adobev).exists())
        return;
    returns::PersonReturns& rows = *c.personReturns;
    const Berlist& p = *c.payslip;
    const QString month = QStringLiteral("adt137") + QChar(u'a' + c.range.last - 1);
    const bool hasMonth = rows.columns(ReturnTable::Adobev).has(month);
    int count = 0;
    for (const Slot& slot : slotsOf(p, SlotGroup::Reliefs)) {
        const Number& a = slot.amount;
        switch (slot.code) {
        case TaxAllowance::Employee:
            if (hasMonth) {
                rows.set(ReturnTable::Adobev, "adc23", a);
                count += a > Number() ? 1 : 0;
            }
            break;
        case TaxAllowance::Disability:
            if (c.ev >= ownDisabilityFieldFrom)
                rows.set(ReturnTable::Adobev, "adh06", a);
            else if (c.ev >= familyReliefFrom)
                count += a > Number() ? 2 : 0;
            break;
        case TaxAllowance::Family:
            if (c.ev >= familyReliefFrom && rows.columns(ReturnTable::Adobev).has("adh07")) {
                rows.set(ReturnTable::Adobev, "adh07", a);
                rows.set(ReturnTable::Adobev, "adk07", c.employee->zan31 ? 1 : 2);
            }
            break;
        case TaxAllowance::FirstMarriage:
            if (c.ev >= firstMarriageFrom && rows.columns(ReturnTable::Adobev).has("adh072")) {
                rows.set(ReturnTable::Adobev, "adh072", a);
                const Number tens = round(a * c.par->par_kifad / 100 / 10) * 10;
                rows.set(ReturnTable::Adobev, "adk072", tens < 5'000 ? 2 : 1);
            }
            break;
        default: break;
        }
    }
    if (hasMonth) {
        const returns::ReturnRow* income = rows.find(ReturnTable::Adobev);
        const Number wages = income ? income->amount("adh011") + income->amount("ado181") + income->amount("ado232")
                                          + income->amount("adt22")
                                    : Number();
        rows.set(ReturnTable::Adobev, "adt23", wages > Number() ? 1 : 0);
        rows.set(ReturnTable::Adobev, month, wages > Number() ? c.range.last : 0);
    }
    if (rows.columns(ReturnTable::Adobev).has("adk403"))
        rows.set(ReturnTable::Adobev, "adk403", count);
}

} // namespace zan::posting
