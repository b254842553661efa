#pragma once

#include "kit/data_form.h"

namespace zan {

struct RunState;

/// The employees or the contractors of a form, by identifier and name, in a grid that is only for choosing.
class PersonList {
public:
    PersonList(DataForm& form, const QString& gridName, StoredRows& rows, ColumnRef key, ColumnRef name);

    Racs& grid() const { return m_grid; }
    /// Of the current person; empty when the list is.
    QString personId() const;
    QString personName() const;

    /// Makes it the list that the button bar moves and searches in.
    void takeOverBar();
    /// These two keep one person current across the forms: call them from deactivated() and activated().
    void handOn(RunState& state) const;
    void pickUp(const RunState& state);

private:
    DataForm& m_form;
    StoredRows& m_rows;
    Binding m_key;
    Binding m_name;
    Racs& m_grid;
};

/// For a form whose work has left deleted rows behind, when it closes. `work` names that work: "Áthelyezés".
void adviseServiceAfter(const QString& work, Prompter& prompter);

} // namespace zan
