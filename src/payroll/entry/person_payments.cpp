/*
 * Gathers one payee's payments of a month into a table for printing, in one of two layouts chosen
 * by the item's ber21. Small amounts are listed as they are stored, while the other payments go
 * through megber before they are read.
 */
#include "payroll/entry/person_payments.h"

#include "core/text.h"
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/payment_list.h"
#include "payroll/rules/persons.h"

namespace zan::entry {

PersonPayments listPayments(const EntryContext& entry, const Zanber& item)
{
    constexpr int longestSubject = 41;
    const int month = entry.months.ho;
    // The entry must hold an employee or a contractor; the employee wins if both are there.
    const ListedPayee payee = entry.employee ? ListedPayee(*entry.employee) : ListedPayee(*entry.contractor);
    const QString title = capitalised(entry.rules.titles().name(item.ber27)).left(longestSubject);
    const QString subject = title.isEmpty() ? "Eseti kifizetés" : title;

    if (item.ber21) {
        DataTable rows = smallAmountTable();
        for (const Zanber& paid : itemsOf(entry.db(), payee.id, month)) {
            if (paid.ber21)
                addSmallAmountRow(rows, entry.rules, payee, paid);
        }
        return {"zanber3e", "zanber3", rows, subject, 0};
    }

    // Where a month of the items is closed, the list shows what was posted.
    const auto notMonthly = [](const Zanber& paid) { return !paid.ber18; };
    const Number tb_alap = megber(entry.rules, entry.prompter, payee.id, month, notMonthly);
    // Read only after megber, so that the rows show what it stored. The stable sort keeps the
    // stored order among items of equal ber43.
    std::vector<Zanber> items = itemsOf(entry.db(), payee.id, month);
    std::ranges::stable_sort(items, {}, &Zanber::ber43);
    // Without a deviza table the currency is ignored and every occasional item is listed.
    const bool byCurrency = entry.db().table("deviza") != nullptr;
    DataTable rows = paymentTable();
    for (const Zanber& paid : items) {
        if (isOccasional(paid) && (!byCurrency || paid.ber32 == item.ber32))
            addPaymentRow(rows, entry.rules, month, payee, paid);
    }
    addEarlierMonthsRow(rows, entry.rules, month, payee);
    return {"zanber2e", "zanber2", rows, subject, tb_alap};
}

} // namespace zan::entry
