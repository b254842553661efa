#include "core/cash_denominations.h"

namespace zan {

void CashDenominations::cimletez(const Number& amount)
{
    qint64 remaining = max(amount, 0).toInt64();
    for (Pile& pile : m_piles) {
        pile.count += remaining / pile.denomination;
        remaining %= pile.denomination;
    }
}

Number CashDenominations::total() const
{
    Number total;
    for (const Pile& pile : m_piles)
        total += Number(pile.denomination) * pile.count;
    return total;
}

} // namespace zan
