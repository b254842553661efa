#pragma once

#include "rows/zanatut.h"

// A payee receives either a kind of deduction or one of the employer's obligations, never both.
namespace zan::master {

void deductionKindChosen(Zanatut& payee);
void obligationChosen(Zanatut& payee);

/// The yearly card of what is owed to the payees.
struct TransferCard {
    std::vector<Zanatut> payees; ///< Those with a liability.
    int lastMonth = 0;           ///< With a liability; 0 when there is none.
};
TransferCard transferCard(std::vector<Zanatut> payees);

} // namespace zan::master
