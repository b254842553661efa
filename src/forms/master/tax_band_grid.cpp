/*
 * Shows the tax bands in a grid and keeps neighbouring bands consistent while upper bounds and
 * rates are typed. An upper bound passes through three steps: entering joins a new band to the
 * others, the check decides what is to happen and notes it in m_outcome, and leaving carries the
 * bound on or deletes the band.
 */
#include "forms/master/tax_band_grid.h"

#include "payroll/master/band_editing.h"

namespace zan::master {
namespace {

const QString amountMask = "9,999,999";

} // namespace

TaxBandGrid::TaxBandGrid(DataForm& form, Panel& place)
    : m_form(form),
      m_rows(form.rows<Adotabla>()),
      m_grid(form.racs("Racs1", m_rows)),
      m_upperBound(form.numberField(&Adotabla::tbl12, amountMask))
{
    // Deleted bands stay out of the grid and so out of bands() too, once the rows are reloaded.
    m_rows.filter([](const Adotabla& band) { return !band.deleted; });
    m_upperBound.label("Felső határ")
        .onEnter([this] { enterUpperBound(); })
        .check([this] { return checkUpperBoundCell(); }, Told::Warning)
        .onLeave([this] { leaveUpperBound(); });
    Input& rate = form.numberField(&Adotabla::tbl13, "99 %").label("Adó mértéke");
    rate.onLeave([this] { carryTax(bands(), m_rows.current()); });

    m_grid.columns(form.numberField(&Adotabla::tbl11, amountMask).label("Alsó határ").readOnly(), m_upperBound, rate,
                   form.numberField(&Adotabla::tbl14, amountMask).label("Előző sávok adója").readOnly().wide());
    m_grid.fixedOrder().lines(3).status("Adótábla");
    m_grid.addingBelow([this] { return m_form.isEditing() && mayAppendBand(bands()); });
    place.fill(m_grid);
}

std::vector<Adotabla*> TaxBandGrid::bands()
{
    // The copies stand in grid order, so a row number of the grid is also an index here.
    std::vector<Adotabla*> copies;
    for (int row = 0; row < m_rows.count(); ++row) {
        const Adotabla& band = m_rows.at(row);
        copies.push_back(&m_form.buffer().edit(band));
    }
    return copies;
}

void TaxBandGrid::enterUpperBound()
{
    if (!m_rows->isStored())
        joinBand(bands(), m_rows.current());
}

Verdict TaxBandGrid::checkUpperBoundCell()
{
    m_outcome = Outcome::Carry;
    // Equal bounds ask for deletion: a band from 1,000 whose upper bound is typed as 1,000 leads
    // to the question below.
    if (m_rows->tbl12 != m_rows->tbl11)
        return checkUpperBound(bands(), m_rows.current());

    const bool deleting =
        m_form.prompter().confirm("Azonos sávhatárok esetén a sáv törlődik !\nBiztosan törölni akarja ?");
    m_outcome = deleting ? Outcome::Delete : Outcome::Keep;
    m_upperBound.restore();
    // Restoring may bring back a bound below the lower one, such as 0 over a lower bound of 1,000.
    // If the band is kept, the cell is then refused until a usable bound is typed.
    const bool stillUnbounded = !deleting && m_rows->tbl12 < m_rows->tbl11;
    return stillUnbounded ? Verdict(Refusal{}) : Verdict();
}

void TaxBandGrid::leaveUpperBound()
{
    if (m_outcome == Outcome::Carry)
        carryUpperBound(bands(), m_rows.current());
    else if (m_outcome == Outcome::Delete)
        deleteBand();
}

void TaxBandGrid::deleteBand()
{
    // Noted before the reload. When row 2 is deleted, the former row 3 takes its number, so
    // joinBand() gets the band after the gap.
    const int row = m_rows.current();
    m_grid.closeEditor();
    if (m_rows->isStored())
        m_rows.setDeleted(true);
    else
        m_form.buffer().discard(m_rows.row());
    m_rows.reload();
    joinBand(bands(), row);
    m_rows.moveTo(row - 1);
}

} // namespace zan::master
