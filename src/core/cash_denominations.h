#pragma once

#include "core/number.h"

#include <array>

namespace zan {

/// Cash is paid in multiples of 5 forints.
Number kerekit(const Number& amount);

/// The notes and coins that a paymaster needs to pay a list of amounts in cash (`cimlet`).
class CashDenominations {
public:
    struct Pile {
        int denomination = 0;
        qint64 count = 0;
    };

    static constexpr const char* totalLabel = " Összesen:";

    /// Adds one person's amount, as it is paid in cash. Each is broken down by itself.
    void cimletez(const Number& amount);

    /// From the largest note to the smallest coin.
    const std::array<Pile, 12>& piles() const { return m_piles; }
    /// The value of all the piles.
    Number total() const;

private:
    std::array<Pile, 12> m_piles{
        {{20'000}, {10'000}, {5'000}, {2'000}, {1'000}, {500}, {200}, {100}, {50}, {20}, {10}, {5}}};
};

} // namespace zan
