#pragma once

#include "core/number.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zan::run {

/// How a payslip came about, as the run form shows it. There is a page for each tax-advance method; a figure that
/// the method does not use stays 0. The members bear the names of the pages' fields.
struct ResultPage {
    /// 1 to 5: methods 2, 3, 4 and 5 have their own pages, the later ones share the last.
    int number = 1;

    // Contributions and payout, on every page
    Number max_tblap;  ///< Yearly ceiling of the contribution bases
    Number osszegalap; ///< Health bases of the earlier months
    Number ossznyalap; ///< Pension bases of the earlier months
    Number eugy_alap;
    Number eugy;
    Number nyug_alap;
    Number nyug;
    Number nyjk1; ///< Tax relief on the pension contribution
    Number mvjar;
    Number egylev;   ///< Other deductions
    Number atutalas; ///< Transferred
    Number kifiz;    ///< Paid out

    // The advance, in every method
    Number alap1;
    Number szjob;
    Number adjov;    ///< Tax credit
    Number adocsokk; ///< Tax reductions
    Number szja;     ///< The advance withheld

    // From the month's income alone
    Number ber_alap;
    Number egyber;
    Number alapb;
    Number szjo0;
    Number szjo1;
    Number szjo2;
    Number szjo3;

    // Cumulative
    Number havi_alap;
    Number osszjalap;
    Number osszja;
    Number sajat_ado;

    // Spread over the rest of the year
    Number hatra;
    Number rend_ber;
    Number osszber;
    Number alaph;
    Number rend_jov;
    Number alapj;
    Number masjovosz;
    Number alapm;
    Number osztjov;
    Number szjaj;
    Number szjam;
    Number evicsokk;
    Number szja1;

    /// Before 1996 method 5 has no page: these labelled figures are shown in its place when Space is pressed.
    std::vector<std::pair<QString, Number>> details;
};

constexpr int resultPageOf(int zan132)
{
    return std::clamp(zan132, 2, 6) - 1;
}

} // namespace zan::run
