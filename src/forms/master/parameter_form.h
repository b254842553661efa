#pragma once

#include "forms/master/calculator_page.h"
#include "forms/master/calendar_page.h"
#include "forms/master/rates_page.h"
#include "forms/master/tax_band_grid.h"

namespace zan::master {

/// `zanparm`: the tax bands with the wage calculator, the rates and limits, and the payroll calendar. The three pages
/// are edited and saved together.
class ParameterForm : public DataForm {
public:
    explicit ParameterForm(Workspace& workspace);

    bool mayAdd() const override { return false; }
    bool mayEdit() const override { return true; }
    void print() override;

private:
    enum Page { TaxPage, RatePage, DayPage };

    void setUpBar();
    void pageShown();
    /// The calculator goes on with the validity row that the second page shows.
    void loadShownRow();

    void editEnded(bool saved) override;
    void focusEditing() override;
    void focusStart() override;

    Workspace& m_workspace;
    Pages& m_pages;
    /// The left and the right side of the first page.
    std::tuple<Panel&, Panel&> m_taxSides;
    TaxBandGrid m_bands;
    CalculatorPage m_calculator;
    RatesPage m_rates;
    CalendarPage m_calendar;
    /// The bar's list on the calendar, where there is nowhere to move.
    RowSource& m_noRows;
};

} // namespace zan::master
