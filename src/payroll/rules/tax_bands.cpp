#include "payroll/rules/tax_bands.h"

#include "store/database.h"

namespace zan {
namespace {

/// The wage table of 1996 is the general one with this much of the year's wage free of tax.
constexpr int taxFreeWage1996 = 110'000;

/// The income that the lower bands take. The first band begins at 1, or at 0, and has nothing below it either way.
Number incomeBelow(const Adotabla& band)
{
    return max(band.tbl11 - 1, 0);
}

} // namespace

TaxBands::TaxBands(const Database& db) : m_bands(db.from<Adotabla>().all()) {}

const Adotabla& TaxBands::first() const
{
    if (m_bands.empty())
        throw Error("Az adótábla üres, az adó nem számítható ki!");
    return m_bands.front();
}

const Adotabla& TaxBands::last() const
{
    return m_bands.size() > 1 ? m_bands.back() : first();
}

const Adotabla& TaxBands::bandOf(const Number& base) const
{
    const Adotabla* found = &first();
    for (const Adotabla& band : m_bands) {
        if (band.tbl11 > base)
            break;
        found = &band;
    }
    return *found;
}

Number TaxBands::szja_ev(const Number& base, TaxTable table) const
{
    return round(exactTax(base, table));
}

Number TaxBands::szja_ho(const Number& base, TaxTable table) const
{
    return round(exactTax(base * 12, table) / 12);
}

Number TaxBands::exactTax(const Number& base, TaxTable table) const
{
    if (base <= 0)
        return 0;
    if (table == TaxTable::Wage1996)
        return exactTax(base, TaxTable::General) - exactTax(min(base, taxFreeWage1996), TaxTable::General);
    const Adotabla& band = bandOf(ceil(base));
    return band.tbl14 + max(base - incomeBelow(band), 0) * band.tbl13 / 100;
}

} // namespace zan
