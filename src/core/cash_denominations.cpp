/*
 * Rounds amounts to multiples of 5 and splits them among the piles, largest denomination first.
 */
#include "core/cash_denominations.h"

namespace zan {

Number kerekit(const Number& amount)
{
    const Number rest = mod(amount, 10);
    // 1243 gives 1245, and 1248 gives 1250.
    return rest >= 2.5_n && rest <= 7.49_n ? amount - rest + 5 : round(amount, -1);
}

void CashDenominations::cimletez(const Number& amount)
{
    // A negative amount adds nothing.
    qint64 remaining = max(kerekit(amount), 0).toInt64();
    for (Pile& pile : m_piles) {
        pile.count += remaining / pile.denomination;
        // The last pile leaves 0, as kerekit gave a multiple of 5.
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
