#pragma once

#include "payroll/lists/cash_summary.h"

namespace zan {
class Rulebook;
struct Zanber;
struct Zanparm;
struct Zantovar;
} // namespace zan

namespace zan::lists {

/// What a month's occasional payments add up to.
struct OccasionalTotals {
    Number bruttos, szjalos, szjossz, nyugdjs, egugyjs, majars, kifizos, tb_alapo, tsbizos, mvjars, atutalos;
    CashDenominations cash;

    /// The employee is blank for a contractor.
    void addSettled(const Rulebook& rules, const Zanparm& par, const Zantovar& employee, const Zanber& item);
    void addSmallAmount(const Rulebook& rules, const Zanparm& par, const Zanber& item);

private:
    void addPayment(const Zanber& item, const Number& net);
};

struct OccasionalTotalLine {
    QString name;
    QString caption;
    Number OccasionalTotals::*amount;
};

/// The totals in the order in which they are shown and printed.
std::vector<OccasionalTotalLine> occasionalTotalLines(int ev, bool smallAmounts);

DataTable cashSummary(const OccasionalTotals& totals, int ev, bool smallAmounts);

} // namespace zan::lists
