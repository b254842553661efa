/*
 * Binds a read-only grid to a key and a name column of one set of stored rows, and carries the
 * current person between forms through the shared RunState: handOn() writes the identifier there
 * and pickUp() seeks it again.
 */
#include "forms/person_list.h"

#include "forms/workspace.h"

namespace zan {

PersonList::PersonList(DataForm& form, const QString& gridName, StoredRows& rows, ColumnRef key, ColumnRef name)
    : m_form(form), m_rows(rows), m_key(rows.column(key)), m_name(rows.column(name)), m_grid(form.racs(gridName, rows))
{
    m_grid.readOnly().columns(form.field(m_key).mask("9-999999-9999").label("Személyi azonosító"),
                              form.field(m_name).label("Személy neve").width(20).wide());
    m_grid.widget()->setMinimumWidth(310);
}

QString PersonList::personId() const
{
    return m_key.get(m_rows.currentItem()).text();
}

QString PersonList::personName() const
{
    return m_name.get(m_rows.currentItem()).text();
}

void PersonList::takeOverBar()
{
    m_form.setMainRows(m_rows);
    m_form.picbtns().searchBy({m_name, m_key});
}

void PersonList::handOn(RunState& state) const
{
    // An empty list leaves the identifier of an earlier form in place.
    if (m_rows.hasRow())
        state.cAzon = personId();
}

void PersonList::pickUp(const RunState& state)
{
    // A seek would leave the record being edited, so an editing form keeps its row.
    if (!m_form.isEditing() && !state.cAzon.isEmpty() && state.cAzon != personId())
        m_rows.seekValue(*m_key.stored, state.cAzon);
}

void adviseServiceAfter(const QString& work, Prompter& prompter)
{
    prompter.notice(work
                        + " után ajánlott: \nAdatbázis szervíz menüpontban \n"
                          "Rendezés + Törölt rekordok eltávolítása\n\nHa elolvastad, kattints !",
                    Prompter::untilKey);
}

} // namespace zan
