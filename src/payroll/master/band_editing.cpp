/*
 * Edits the band rows in place through the caller's pointers. An upper bound is checked first,
 * then carried into the next band's lower bound, and from there the tax runs up through all higher
 * bands.
 */
#include "payroll/master/band_editing.h"

namespace zan::master {
namespace {

// Both bounds belong to the band, hence the 1: from 1 to 1000 at 15 percent the tax is 150.
Number taxOfWholeBand(const Adotabla& band)
{
    return (band.tbl12 - band.tbl11 + 1) * band.tbl13 / 100;
}

} // namespace

bool mayAppendBand(Bands bands)
{
    return bands.empty() || bands.back()->tbl12 < highestBandBound;
}

void joinBand(Bands bands, std::size_t index)
{
    // So it is when the last band was deleted.
    if (index >= bands.size())
        return;
    if (index > 0)
        return carryUpperBound(bands, index - 1);
    bands.front()->tbl11 = 1;
    bands.front()->tbl14 = 0;
    carryTax(bands, 0);
}

Verdict checkUpperBound(Bands bands, std::size_t index)
{
    const Adotabla& band = *bands[index];
    if (band.tbl12 < band.tbl11)
        return Refusal{"A felső összeghatár nagyobb legyen, mint az alsó !"};
    // The next band must keep at least one unit: if it ends at 500, this one may end at 499 at
    // most.
    if (index + 1 < bands.size() && band.tbl12 + 1 > bands[index + 1]->tbl12)
        return Refusal{"Ellentmondó sávhatárok miatt először a következő sávot kell módosítani!"};
    return {};
}

void carryUpperBound(Bands bands, std::size_t index)
{
    if (index + 1 < bands.size())
        bands[index + 1]->tbl11 = bands[index]->tbl12 + 1;
    carryTax(bands, index);
}

void carryTax(Bands bands, std::size_t index)
{
    Number tax = bands[index]->tbl14 + taxOfWholeBand(*bands[index]);
    for (Adotabla* band : bands.subspan(index + 1)) {
        // Only the stored value is rounded; the running sum is not, so roundings do not add up.
        band->tbl14 = round(tax);
        tax += taxOfWholeBand(*band);
    }
}

} // namespace zan::master
