/*
 * Builds a new sheet by value on each call, so a test may change its copy freely.
 */
#include "support/flat_rate_year.h"

namespace zan::test {

flatrate::SheetParameters flatRateYear2025()
{
    using namespace flatrate;
    SheetParameters p;
    p.par_minber = 290'800;
    p.par_garmin = 348'800;
    p.par_atlber = 632'440;
    p.par_kifad = 15;
    p.par_tbjar = 18.5_n;
    p.par_szocho = 13;
    // Six times par_minber: 6 × 290,800 = 1,744,800, so the two change together.
    p.par_minber6 = 1'744'800;
    p.periods = {StatusPeriod{Foallas}, StatusPeriod{Foallas}, StatusPeriod{Foallas}};
    return p;
}

} // namespace zan::test
