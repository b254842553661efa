#pragma once

#include "core/error.h"
#include "payroll/transfers/employee_transfers.h"

// The month's transfers of the payments made outside the monthly wage: the employees' occasional items and the
// contractors' fees.
namespace zan::transfers {

struct ContractChoice {
    int month = 1;
    bool byPayee = false;
    QString payee;     ///< The payee chosen; it counts only while the payee box is on.
    int title = 1;     ///< The payment title (jog10) when no payee is filtered; 1 for all.
    bool fund = false; ///< The private pension fund's contributions rather than the net amounts.
};

/// Whether the form's filters ask for the fund's contributions: the payee box on with a payee, the deduction title
/// the membership fee and the title box on.
bool isFundCase(const EmployeeChoice& form);

/// One payment item with its person and payee, a row of `zanber2`.
struct ContractPayment {
    QString personId;
    QString name;
    QString address;
    QString taj, taxId;
    bool contractor = false;
    Number gross, contribution, other, tax; ///< ber14, ber15 with ber35, ber16, ber20
    int title = 1;
    QString titleName;
    bool solidarity = false; ///< jog33
    Number fundContribution; ///< ber35
    std::optional<Zanatut> payee;
    QString ownAccount;
    Number amount; ///< The fund's contribution, or the gross less what the payment list withholds.
};

/// In name order, then by gross amount from the largest; every item keeps its row.
std::vector<ContractPayment> contractPayments(const Rulebook& rules, const ContractChoice& choice);

/// `zanber2` of the layouts.
DataTable contractTable(const std::vector<ContractPayment>& payments);

/// The Sberbank items, one per payment in its order: to the own account, else the payee's; in the fund case to the
/// fund's account.
std::vector<TransferItem> contractItems(const Rulebook& rules, const ContractChoice& choice,
                                        const std::vector<ContractPayment>& payments, Date valueDate);

} // namespace zan::transfers
