/*
 * Keeps a payee's deduction kind and obligation mutually exclusive, and gathers the payees and
 * last month for a transfer card.
 */
#include "payroll/master/payees.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/vocabulary.h"

namespace zan::master {
namespace {

void clearTransferDetails(Zanatut& payee)
{
    payee.atu29 = false;
    payee.atu30 = false;
    payee.atu31.clear();
}

Number liability(const Zanatut& payee, int month)
{
    return payee.get(bermezo(month, "30")).number();
}

} // namespace

void deductionKindChosen(Zanatut& payee)
{
    // Clearing the kind changes nothing else; choosing one removes the obligation and the transfer
    // details.
    if (payee.atu17 <= noItem)
        return;
    clearTransferDetails(payee);
    payee.atu32 = noItem;
}

void obligationChosen(Zanatut& payee)
{
    if (payee.atu32 > noItem)
        payee.atu17 = noItem;
    else
        clearTransferDetails(payee);
}

TransferCard transferCard(std::vector<Zanatut> payees)
{
    std::erase_if(payees, [](const Zanatut& payee) {
        Number total;
        for (int month = 1; month <= 12; ++month)
            total += liability(payee, month);
        // The yearly sum decides, so 100 in one month and -100 in another drop the payee.
        return total <= 0;
    });
    TransferCard card{std::move(payees)};
    for (int month = 1; month <= 12; ++month) {
        Number total;
        for (const Zanatut& payee : card.payees)
            total += liability(payee, month);
        // Ends as the latest month with a positive total; empty months before it do not matter.
        if (total > 0)
            card.lastMonth = month;
    }
    return card;
}

} // namespace zan::master
