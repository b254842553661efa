#pragma once

#include "forms/workspace.h"
#include "payroll/master/wage_calculator.h"

namespace zan::master {

/// The wage calculator beside the tax bands, and its gross-pay table.
class CalculatorPage {
public:
    /// The allowances and the list's bounds go to `settings`, the amounts to `amounts`.
    CalculatorPage(Workspace& workspace, Window& form, Panel& settings, Panel& amounts);

    /// From now on it computes with this validity row.
    void load(const Zanparm& parameters);
    void focus() { m_gross.focus(); }
    /// Exports the gross-pay table, or prints it if the export is declined.
    void print();

private:
    enum class Direction { None, FromGross, FromNet };

    void addAllowances(Panel& group);
    void addListBounds(Panel& group);
    void addTerms(Panel& group);
    void addResults(Panel& group);
    Input& amountBox(const QString& name, Number& amount, Direction direction);
    Input& result(const QString& name, Number Wage::*value, const QString& label);

    /// Takes the bands and the title as they are stored now. False, and says so, if there are no bands.
    bool prepare();
    void compute(Direction direction);
    void computeFrom(const Number& gross);
    void changePeriod();
    void takeDependants();
    void readTitle();
    void openTitle();

    Workspace& m_workspace;
    Window& m_form;
    WageLaw m_law;
    WageTerms m_terms;
    Wage m_wage;
    GrossRange m_range;
    int m_titleCode = 2;
    int m_dependants = 0;
    Direction m_direction = Direction::None;
    Input& m_gross;
    Input& m_familyAllowance;
};

} // namespace zan::master
