#pragma once

#include "kit/data_form.h"
#include "rows/adotabla.h"

namespace zan::master {

/// The income-tax bands on the parameter form. Only upper bounds and rates are typed; the rest follows from them.
class TaxBandGrid {
public:
    TaxBandGrid(DataForm& form, Panel& place);

    RowSource& rows() { return m_rows; }
    void focus() { m_grid.focus(); }

private:
    /// The working copies of the rows that the grid shows.
    std::vector<Adotabla*> bands();

    void enterUpperBound();
    Verdict checkUpperBoundCell();
    void leaveUpperBound();
    void deleteBand();

    DataForm& m_form;
    Rows<Adotabla>& m_rows;
    Racs& m_grid;
    Input& m_upperBound;
    /// What the check of the upper bound has decided, for when the cell is left.
    enum class Outcome { Carry, Keep, Delete } m_outcome = Outcome::Keep;
};

} // namespace zan::master
