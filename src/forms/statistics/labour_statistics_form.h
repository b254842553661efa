/*
 * Declares a window that owns one Rulebook and one LabourStatistics, from which its three period
 * pages, the person list under them and three print methods work. Input boxes and shown figures
 * are addressed by Period, and the drill-down takes its filter as a text condition.
 */
#pragma once

#include "kit/table_rows.h"
#include "kit/window.h"
#include "payroll/rules/rulebook.h"
#include "payroll/statistics/labour_statistics.h"
#include "report/report_data.h"

namespace zan {
class Workspace;
}

namespace zan::statistics {

/// `zankul16`: the labour statistics of a month, a quarter and the year from 2016, with the persons behind every
/// figure below the pages.
class LabourStatisticsForm : public Window {
public:
    explicit LabourStatisticsForm(Workspace& workspace);

private:
    void focusStart() override;

    enum Page { MonthPage, QuarterPage, YearPage };

    void addFigureGrid(Panel& page, Period period);
    void addHours(Panel& page, Period period);
    void addAnnualPage(Panel& page);
    void addList(Panel& panel);
    Input& figureBox(Period period, Family family, StatRow row);
    const Figures& shown(Period period) const;

    void chooseMonth();
    void chooseQuarter();
    void pageTurned();
    void focusFirstHeadcount(Period period);
    void drillDown(const QString& condition);
    void annualCellEntered();

    void printMonth();
    void printQuarter();
    void printYear();
    ReportData figureData(LabourStatistics::PeriodSet period, const QString& prefix) const;
    void exportList();

    Workspace& m_workspace;
    // Members are built in this order whatever the constructor lists, so the rules exist before
    // the statistics declared after them.
    Rulebook m_rules;
    LabourStatistics m_statistics;
    int m_month;
    int m_quarter;
    bool m_preview = true;
    bool m_ksh2241 = false;
    bool m_quarterHasPayslips = false;
    QString m_condition;
    Pages* m_pages = nullptr;
    // References have to be bound in the constructor's initialiser list and cannot be rebound
    // later, while the pointers around them start null.
    ValueRows<const AnalysisRow*>& m_list;
    TableRows& m_annual;
    Racs* m_annualGrid = nullptr;
    Racs* m_listGrid = nullptr;
    ListTotals m_totals;
};

} // namespace zan::statistics
