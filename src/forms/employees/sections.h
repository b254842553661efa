#pragma once

#include "forms/employees/employee_form.h"

// The sections of the employee form, and what they share.
namespace zan::employees {

enum Page { PersonPage, PayPage, FamilyPage };

void addHeader(EmployeeForm& form, Panel& panel, Action onTransferred);
void addPersonPage(EmployeeForm& form, Panel& page);
void addPayPage(EmployeeForm& form, Panel& page);
void addPayGrids(EmployeeForm& form, Panel& page);
void addFamilyPage(EmployeeForm& form, Pages& pages);

/// A few words, such as a unit, that come and go with their field.
Label& caption(EmployeeForm& form, const Control& field, const QString& text);
/// A "!" that brings something up to date, outside the order of Tab.
Button& updateButton(EmployeeForm& form, const QString& name, const QString& status, Action action);

/// The "..." that opens the dictionary at a list's item. `subject` follows the item's text in that window's title.
Button& dictionaryButton(EmployeeForm& form, const QString& name, const Combo& list, const QString& subject);
Button& citizenshipButton(EmployeeForm& form, const QString& name, const Combo& list);

/// `cmdAbev`: the notice of the long absence to the tax authority's form program; null while its field definitions
/// do not ship.
Button* absenceNoticeButton(EmployeeForm& form);
/// `Command3`: imports the employees' e-mail addresses; null while the import folder has no `email_cimek.dbf`.
Button* addressImportButton(EmployeeForm& form);

/// The payees by code, each with its name.
Combo& payeeCombo(EmployeeForm& form, ColumnRef column, const QString& aboveCode = {});

/// What tells the four child grids apart.
struct ChildGrid {
    QString name;
    RowSource& rows;
    ColumnRef counter;
    QString counterLabel;
    QString status;
    QString addHint;
    QString deleteQuestion;
    std::vector<Input*> columns;
    /// The index of the column at which a double click opens its new row. Insert opens it at the first.
    int columnAfterDoubleClick = 1;
};

/// The grid under its counter.
Racs& addChildGrid(EmployeeForm& form, Panel& panel, const ChildGrid& grid);

} // namespace zan::employees
