/*
 * Declares the window whose month fields read their values through one accessor, shown(), and
 * whose year table is filled on the first turn to the year page.
 */
#pragma once

#include "kit/table_rows.h"
#include "kit/window.h"
#include "payroll/rules/rulebook.h"
#include "payroll/statistics/statistics_before_2016.h"

namespace zan {
class Workspace;
}

namespace zan::statistics {

/// `zankul10`: the labour statistics of a month and of the year before 2016.
class StatisticsBefore2016Form : public Window {
public:
    explicit StatisticsBefore2016Form(Workspace& workspace);

private:
    void chooseMonth();
    void pageTurned();
    Number shown(std::array<Number, 8> Figures10::*family, int row) const;
    void printMonth();
    void printYear();

    Workspace& m_workspace;
    Rulebook m_rules;
    // Has to stay below m_rules, because it is constructed from it and members are built in this
    // order.
    LabourStatistics10 m_statistics;
    int m_month;
    bool m_monthHasPayslips = false;
    bool m_preview = true;
    Pages* m_pages = nullptr;
    TableRows& m_annual;
};

} // namespace zan::statistics
