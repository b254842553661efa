#include "core/clock.h"
#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/person_returns.h"
#include "payroll/returns/return_row.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

// What a run over one month writes into the person's return rows beside the amounts that it routes there.
namespace zan::posting {

namespace {

using returns::ReturnRow;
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

void splitReturnRows(Collection& c)
{
    if (!c.personReturns || !c.range.isSingleMonth())
        return;
    const ReturnTable table = c.bevali == u"adjbev2" ? ReturnTable::Adjbev2 : ReturnTable::Adjbev;
    returns::PersonReturns& rows = *c.personReturns;
    if (!rows.columns(table).exists())
        return;
    // The items' amounts that bear an employee's contribution, by their employment quality.
    std::map<QString, Number> groups;
    for (const Zanber& item : c.held.itemsOfMonth.value(c.payslip->blt11)) {
        const Berjogcm& t = c.rules.titles().title(item.ber27);
        if (t.jog31 || t.jog32 || t.jog33 || t.jog52 || t.jog62 || t.jog34)
            groups[trim(item.ber38)] += item.ber14;
    }
    ReturnRow* own = rows.find(table);
    if (groups.size() < 2 || !own)
        return;
    // Without a pension base the amounts stay undivided on the person's own row.
    const Number base = c.payslip->blt25;
    if (base == Number())
        return;
    const returns::ReturnColumns& columns = rows.columns(table);
    std::map<QString, Value> copy;
    for (const QString& code : columns.codes())
        copy[code] = own->get(code);
    static const char* const shared[] = {"adb071j", "adb072j", "adb557j", "adj85j", "adj05j", "adj154j", "adj155j"};
    for (const auto& [code, total] : groups) {
        const Number p = total / base;
        if (!code.isEmpty() && code != trim(copy["adt12"].text()))
            copy["adt12"] = code;
        ReturnRow* target = own;
        if (trim(copy["adt12"].text()) != trim(c.alkmin)) {
            const int sequence = copy["adt14"].text().toInt() + 1;
            copy["adt14"] = QString::number(sequence).rightJustified(3, u'0');
            returns::SplitKey key;
            for (const QString& column : columns.splitKey())
                key[column] = copy[column];
            target = rows.findOrMakeSplit(table, key, returns::OtherSplits::Keep, c.clock.today());
            if (!target)
                continue;
            for (const auto& [column, value] : copy)
                if (!value.isNull() && column != u"zan11" && column != u"adt10")
                    target->set(column, value);
            for (const char* hours : {"adj163a", "adj163b", "adj163c", "adj164a", "adj164b", "adj164c"})
                target->set(QString::fromLatin1(hours), columns.blanks()[columns.codes().indexOf(hours)]);
        }
        for (const char* column : shared)
            if (columns.has(QString::fromLatin1(column)))
                target->set(QString::fromLatin1(column), round(copy[QString::fromLatin1(column)].number() * p));
    }
}

} // namespace zan::posting
