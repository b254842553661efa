#pragma once

#include "rows/adotabla.h"

#include <vector>

namespace zan {

class Database;

/// Only 1996 had a table for wages beside the general one.
enum class TaxTable { General, Wage1996 };

/// The income-tax bands of a year. What needs a band throws a clear error when there is none.
class TaxBands {
public:
    explicit TaxBands(const Database& db);
    explicit TaxBands(std::vector<Adotabla> bands) : m_bands(std::move(bands)) {}

    /// Lowest first.
    const std::vector<Adotabla>& all() const { return m_bands; }
    const Adotabla& first() const;
    /// It is open upward, whatever its upper bound says.
    const Adotabla& last() const;
    /// The last band that begins at or below the yearly base; the first band for a base below them all.
    const Adotabla& bandOf(const Number& base) const;

    /// The tax of a yearly base, in whole forints; 0 for a base of 0 or less.
    Number szja_ev(const Number& base, TaxTable table = TaxTable::General) const;
    /// The tax of a monthly base: a twelfth of the tax of twelve such months, in whole forints.
    Number szja_ho(const Number& base, TaxTable table = TaxTable::General) const;

private:
    Number exactTax(const Number& base, TaxTable table) const;

    std::vector<Adotabla> m_bands;
};

} // namespace zan
