/*
 * Turns the month's occasional wage items into payments with a person, a payee and an amount, and
 * those payments into a table for the layouts and into bank items. contractPayments does the
 * reading: it loads payees, employees and contractors into hashes, matches each item to its person
 * by code, filters and sorts. contractTable and contractItems then take its result as it stands
 * and keep its order, so the printed list and the transfers run alike. The fund switch of the
 * choice has to be the same in contractPayments and contractItems, since the first picks the
 * amount by it and the second the account.
 */
#include "payroll/transfers/contract_transfers.h"

#include "core/text.h"
#include "payroll/rules/payment_list.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "store/database.h"

#include <QHash>

#include <algorithm>

namespace zan::transfers {
namespace {

// Either flag, ber18 or ber21, takes the item out; both have to be off.
bool isOccasional(const Zanber& item)
{
    return !item.ber18 && !item.ber21;
}

// A blank code gives no payee even when the table holds a row with a blank code. The iterator is
// read only after the comparison with the end.
std::optional<Zanatut> payeeOf(const QHash<QString, Zanatut>& payees, const QString& code)
{
    const auto found = payees.constFind(code);
    return isBlank(code) || found == payees.cend() ? std::nullopt : std::optional<Zanatut>(*found);
}

ContractPayment paymentOf(const Rulebook& rules, const Zanber& item)
{
    const Berjogcm& title = rules.titles().title(item.ber27);
    ContractPayment payment;
    payment.personId = item.ber11;
    payment.gross = item.ber14;
    // The contribution already contains ber35, which is also kept apart in fundContribution, so
    // adding the two fields would count it twice: ber15 of 1000 and ber35 of 200 give 1200 and
    // 200.
    payment.contribution = item.ber15 + item.ber35;
    payment.other = item.ber16;
    payment.tax = item.ber20;
    payment.title = item.ber27;
    payment.titleName = trim(title.jog11);
    payment.solidarity = title.jog33;
    payment.fundContribution = item.ber35;
    return payment;
}

} // namespace

bool isFundCase(const EmployeeChoice& form)
{
    return isFundChoice(form) && form.byTitle;
}

std::vector<ContractPayment> contractPayments(const Rulebook& rules, const ContractChoice& choice)
{
    const Database& db = rules.db();
    const Zanparm& par = rules.parameters(choice.month);
    // The payee box without a payee filters nothing here, and the title filter then applies again.
    const bool byPayee = choice.byPayee && !choice.payee.isEmpty();
    QHash<QString, Zanatut> payees;
    // Of several payee rows with one code the first read stays, whereas for the employees and
    // contractors below a later row replaces the earlier one.
    for (Zanatut& payee : db.from<Zanatut>().all())
        if (!payees.contains(payee.atu11))
            payees.insert(payee.atu11, std::move(payee));
    QHash<QString, Zantovar> employees;
    for (Zantovar& employee : db.from<Zantovar>().all())
        employees.insert(employee.zan11, std::move(employee));
    QHash<QString, Zanalk> contractors;
    for (Zanalk& contractor : db.from<Zanalk>().all())
        contractors.insert(contractor.alk11, std::move(contractor));

    // The record number travels with each payment because the sort needs it as its last key.
    std::vector<std::pair<ContractPayment, RecNo>> found;
    for (const Zanber& item : db.from<Zanber>().where(&Zanber::ber12, rules.month(choice.month).text()).all()) {
        // A chosen payee switches the title filter off; without one, a title above 1 has to match
        // exactly.
        if (!isOccasional(item) || (!byPayee && choice.title > 1 && item.ber27 != choice.title))
            continue;
        ContractPayment payment = paymentOf(rules, item);
        // The employees are searched first, so a code found in both tables counts as an
        // employee's. An item whose person is in neither is left out.
        if (const auto employee = employees.constFind(item.ber11); employee != employees.cend()) {
            // With a payee chosen the employee's payee code has to equal it. Without one, an
            // employee needs a payee code or an own account to be listed; contractors face no such
            // test and may come out with no account at all.
            if (byPayee ? employee->zan26 != choice.payee : isBlank(employee->zan26) && isBlank(employee->zan33))
                continue;
            payment.name = employee->zan12;
            payment.address = employee->zan16;
            payment.taj = employee->zan137;
            payment.taxId = employee->zan138;
            payment.ownAccount = trim(employee->zan33);
            payment.payee = payeeOf(payees, employee->zan26);
            payment.amount = choice.fund ? item.ber35 : item.ber14 - withheld(rules, par, ListedPayee(*employee), item);
        } else if (const auto contractor = contractors.constFind(item.ber11); contractor != contractors.cend()) {
            // A contractor has a separate payee code for the fund, alk27, while an employee's
            // zan26 serves both cases.
            const QString& payeeCode = choice.fund ? contractor->alk27 : contractor->alk26;
            if (byPayee && payeeCode != choice.payee)
                continue;
            payment.contractor = true;
            payment.name = contractor->alk12;
            payment.address = contractor->alk18;
            payment.taj = contractor->alk37;
            payment.taxId = contractor->alk38;
            payment.ownAccount = trim(contractor->alk33);
            payment.payee = payeeOf(payees, payeeCode);
            payment.amount =
                choice.fund ? item.ber35 : item.ber14 - withheld(rules, par, ListedPayee(*contractor), item);
        } else {
            continue;
        }
        found.emplace_back(std::move(payment), item.recno);
    }
    // The collation key of each name is made once here, not at every comparison. The index beside
    // it points into `found`, which must not change until the sort is over.
    std::vector<std::pair<QCollatorSortKey, std::size_t>> keys;
    for (std::size_t i = 0; i < found.size(); ++i)
        keys.emplace_back(hungarianSortKey(found[i].first.name), i);
    // Equal names go by gross from the largest, and equal gross by record number, which gives a
    // fixed order although the sort itself is not stable. Two items of one person with gross 80000
    // and 120000 come out as 120000, 80000.
    std::ranges::sort(keys, [&](const auto& a, const auto& b) {
        if (const int byName = a.first.compare(b.first); byName != 0)
            return byName < 0;
        const ContractPayment& x = found[a.second].first;
        const ContractPayment& y = found[b.second].first;
        if (x.gross != y.gross)
            return x.gross > y.gross;
        return found[a.second].second < found[b.second].second;
    });
    // Each index occurs once among the keys, so no payment is moved from twice.
    std::vector<ContractPayment> payments;
    for (const auto& [key, at] : keys)
        payments.push_back(std::move(found[at].first));
    return payments;
}

DataTable contractTable(const std::vector<ContractPayment>& payments)
{
    DataTable table{{
        {"zan12", FieldType::Text, 40},   {"ber11", FieldType::Text, 11},    {"ber14", FieldType::Number, 11},
        {"ber15", FieldType::Number, 11}, {"ber16", FieldType::Number, 11},  {"ber20", FieldType::Number, 11},
        {"ber27", FieldType::Number, 4},  {"jog33", FieldType::Logical, 1},  {"zan16", FieldType::Text, 60},
        {"jog11", FieldType::Text, 40},   {"zan137", FieldType::Text, 9},    {"zan138", FieldType::Text, 10},
        {"atu11", FieldType::Text, 4},    {"atu12", FieldType::Text, 60},    {"atu15", FieldType::Text, 26},
        {"atu17", FieldType::Number, 2},  {"atu26", FieldType::Text, 12},    {"lev21", FieldType::Text, 24},
        {"ber35", FieldType::Number, 11}, {"osszeg", FieldType::Number, 11},
    }};
    for (const ContractPayment& payment : payments) {
        std::vector<Value>& row = table.addRow();
        // The values are matched to the columns by position alone: a column added or moved above
        // needs the same change here. A payment without a payee gets empty texts and 0 in the five
        // atu columns.
        row = {payment.name,
               payment.personId,
               payment.gross,
               payment.contribution,
               payment.other,
               payment.tax,
               payment.title,
               payment.solidarity,
               payment.address,
               payment.titleName,
               payment.taj,
               payment.taxId,
               payment.payee ? payment.payee->atu11 : QString(),
               payment.payee ? payment.payee->atu12 : QString(),
               payment.payee ? payment.payee->atu15 : QString(),
               payment.payee ? payment.payee->atu17 : 0,
               payment.payee ? payment.payee->atu26 : QString(),
               payment.ownAccount,
               payment.fundContribution,
               payment.amount};
    }
    return table;
}

std::vector<TransferItem> contractItems(const Rulebook& rules, const ContractChoice& choice,
                                        const std::vector<ContractPayment>& payments, Date valueDate)
{
    std::vector<TransferItem> items;
    for (const ContractPayment& payment : payments) {
        const QString payeeAccount = payment.payee ? trim(payment.payee->atu15) : QString();
        // The fund's contribution belongs to the fund, whatever account the person has.
        const QString account =
            choice.fund ? payeeAccount : (payment.ownAccount.isEmpty() ? payeeAccount : payment.ownAccount);
        // The month and the title go in with one call, so a percent sign with a digit in the title
        // is not taken for a place to fill.
        const QString remark = QString("%1.%2. havi %3 csoportos átutalás")
                                   .arg(rules.ev())
                                   .arg(rules.month(choice.month).text(), payment.titleName);
        // The texts in the bank part are cut to 32 and 70 characters, but the name beside them
        // stays whole for the lists and messages. An item is made even when no account was found.
        items.push_back({.bank = {.beneficiary = payment.name.left(32),
                                  .account = account,
                                  .amount = payment.amount,
                                  .valueDate = valueDate,
                                  .remark1 = payment.taxId,
                                  .remark2 = payment.name.left(32),
                                  .remark3 = payment.address.left(32),
                                  .remark = remark.left(70)},
                         .personId = payment.personId,
                         .name = payment.name});
    }
    return items;
}

} // namespace zan::transfers
