/*
 * Sums the payslips of one print and turns the sums into labelled lines. PayslipTotals::add takes
 * one payslip at a time, totalLines pairs each caption with a sum, and summaryTable sets these
 * beside the cash denominations. The same year must go to all of them, since both the split of
 * contributions and a caption depend on it.
 */
#include "payroll/lists/payslip_totals.h"

#include "payroll/lists/cash_summary.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "rows/berlist.h"

namespace zan::lists {

bool isSingleContribution(const Berlist& payslip, int ev)
{
    return Month(ev, monthNumber(payslip.blt00)) >= law::singleContributionFrom && payslip.blt194.isZero();
}

void PayslipTotals::add(const Berlist& p, int ev)
{
    fizetos += p.blt14;
    bruttos += p.blt16;
    szjalos += p.blt18;
    szjossz += p.blt19;
    (isSingleContribution(p, ev) ? majars : nyugdjs) += p.blt192;
    // From that year on blt194 includes blt193, which has its own total: 8500 with 1500 inside
    // gives 7000 here and 1500 in mvjars.
    egugyjs += ev >= law::labourMarketContributionFrom.year() ? p.blt194 - p.blt193 : p.blt194;
    mvjars += p.blt193;
    tsbizos += p.blt26;
    eujars += p.blt38;
    kifizos += p.blt199 + p.blt23;
    atutalos += p.blt199;
    // hokozos is a part of kifizos, not an addition to it.
    if (p.blt28) {
        hokozos += p.blt199 + p.blt23;
    } else if (p.blt23 > 0) {
        // A payslip paid wholly by transfer needs no notes and counts no cash payee.
        cash.cimletez(p.blt23);
        ++cashPayees;
    }
    ++payslips;
}

std::vector<TotalLine> totalLines(int ev)
{
    using T = PayslipTotals;
    const bool labourMarket = ev >= law::labourMarketContributionFrom.year();
    return {
        {"fizetos", "Bruttó bér:", &T::fizetos},
        {"bruttos", "Bruttó jövedelem:", &T::bruttos},
        {"szjalos", "Adóalap:", &T::szjalos},
        {"szjossz", "SZJA előleg:", &T::szjossz},
        {"majars", "Társ.bizt. járulék:", &T::majars},
        {"nyugdjs", "Ny. bizt. járulék:", &T::nyugdjs},
        {"egugyjs", "Eg. bizt. járulék:", &T::egugyjs},
        {"mvjars", labourMarket ? "M.piaci járulék" : "M.erőpiaci járulék:", &T::mvjars},
        {"tsbizos", "Fizetendő szocho:", &T::tsbizos},
        {"eujars", "Eü. hozzájárulás:", &T::eujars},
        {"kifizos", "Fiz. járandóság:", &T::kifizos},
        {"hokozos", "Ebből hóközi kif.:", &T::hokozos},
        {"atutalos", "Átutalások:", &T::atutalos},
    };
}

DataTable summaryTable(const PayslipTotals& totals, int ev)
{
    std::vector<CaptionedTotal> lines;
    for (const TotalLine& line : totalLines(ev))
        lines.push_back({line.label, totals.*line.amount});
    return cashSummary(lines, totals.cash);
}

} // namespace zan::lists
