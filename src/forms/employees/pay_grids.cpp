// The allowances, the tax allowances and the deductions on the pay page.

#include "forms/employees/sections.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/proposals.h"
#include "payroll/rules/rulebook.h"

namespace zan::employees {
namespace {

constexpr int workNumberStem = 8;

// The grid gets both the allowance rows and the field on the employee's record that counts them.
// The masks bound what can be typed: at most 999,999 Ft for an amount and 99.99 for a percentage.
void addAllowances(EmployeeForm& form, Panel& panel)
{
    addChildGrid(
        form, panel,
        {.name = "allowances",
         .rows = form.allowances,
         .counter = &Zantovar::zan121,
         .counterLabel = "Pótlékok száma:",
         .status = "Pótlékok, állandó jellegű juttatások",
         .addHint = "Dupla kattintás: új pótlék",
         .deleteQuestion = "Biztosan törölni akarja ezt a pótlékot ?",
         .columns = {&form.szojog(&Zanpot::pot11).label("Pótlék\njogcíme:").width(14).wide(),
                     &form.field(&Zanpot::pot12).label("Összege\nFt:").mask("999,999"),
                     &form.field(&Zanpot::pot14).label("Pótlék\n%:").mask("99.99"),
                     &form.field(&Zanpot::pot13).label("Lejárati\nidő:"),
                     &form.textField(&Zanpot::pot16, workNumberStem).label("Munka-\nszáma:").mask("").width(8)}});
}

void addTaxAllowances(EmployeeForm& form, Panel& panel)
{
    // The handlers below capture by reference and run long after this function has returned. That
    // works because form and rows are references to objects that live on; a plain local variable
    // captured the same way would dangle.
    Rows<Berado>& rows = form.taxAllowances;
    // Tests each line of the code list by its number against the rules and the person, so the
    // choice differs from one employee to another.
    Combo& kind = form.szotar(&Berado::ado12).narrow([&form](const Option& line) {
        return isTaxAllowanceOffered(form.rules(), form.person(), line.value.number().toInt());
    });
    kind.onChange([&] { taxAllowanceChosen(form.rules(), form.person(), rows.edit()); });

    Input& amount = form.field(&Berado::ado13).width(8);
    // The proposal is made on entering the field, when the kind of allowance has normally been
    // chosen already, and the user can still overwrite it.
    amount.onEnter([&] { proposeTaxAllowanceAmount(form.rules(), form.workspace().ho(), rows.edit()); });
    // The question waits until the amount is left, so it sees the finished row. It is handed the
    // person for editing but the row only for reading.
    amount.onLeave([&] { askWhetherClaimedAlone(form.editPerson(), rows.row(), form.prompter()); });

    Input& relief = form.checkBox(&Berado::ado14, {});
    // Depends on the current row as well as the year, so the box may be open in one row and closed
    // in the next.
    relief.enabledIf([&] { return mayClaimContributionRelief(rows.row(), form.ev()); });

    addChildGrid(form, panel,
                 {.name = "taxAllowances",
                  .rows = rows,
                  .counter = &Zantovar::zan131,
                  .counterLabel = "Adókedv. száma:",
                  .status = "A havi adóelőleg számításánál figyelembe vehető rendszeres havi kedvezmények",
                  .addHint = "Dupla kattintás: új adókedvezmény",
                  .deleteQuestion = "Biztosan törölni akarja ezt az adókedvezményt ?",
                  .columns = {&kind.label("Adókedvezmény\njogcíme:").width(16).wide(), &amount.label("Összege\nFt:"),
                              &form.field(&Berado::ado16).label("Kedvezmény\nmértéke %:").mask("99.99"),
                              &form.field(&Berado::ado05).label("Kedvezmény\nkezdete:"),
                              &form.field(&Berado::ado15).label("Lejárati\nidő:"),
                              &relief.label("Családi járulék-\nkedv. kért:")}});
}

void addDeductions(EmployeeForm& form, Panel& panel)
{
    Rows<Zanlevon>& rows = form.deductions;
    // Gives the debt, repaid and deduction columns one mask and width, up to 99,999,999 Ft. It
    // returns a pointer because the column list takes pointers.
    const auto amount = [&form](ColumnRef column, const QString& label) {
        return &form.field(column).label(label).mask("99,999,999").width(9);
    };
    Input& payee = payeeCombo(form, &Zanlevon::lev19).width(9);
    payee.onChange([&] { payeeChosen(form.rules(), rows.edit(), form.prompter()); });
    // Reads the account from the current row at the moment of the check, and a failed check is
    // told as a notice.
    Input& account = form.field(&Zanlevon::lev21).check([&] { return checkBankAccount(rows->lev21); }, Told::Notice);

    Racs& grid = addChildGrid(
        form, panel,
        {.name = "deductions",
         .rows = rows,
         .counter = &Zantovar::zan122,
         .counterLabel = "Levonások száma:",
         .status = "Nettó kifizetést csökkentő, nem kötelező levonások",
         .addHint = "Dupla kattintás: új levonás",
         .deleteQuestion = "Biztosan törölni akarja ezt a levonást ?",
         .columns = {&form.szotar(&Zanlevon::lev11).label("Levonás\njogcíme:").width(14).wide(),
                     amount(&Zanlevon::lev13, "Tartozás\nFt:"), amount(&Zanlevon::lev14, "Törlesztett\nFt:"),
                     amount(&Zanlevon::lev15, "Levonás\nFt:"),
                     &form.field(&Zanlevon::lev16).label("Levonás\n%:").mask("99.99"),
                     &form.field(&Zanlevon::lev07).label("Levonás\nkezdete:"),
                     &form.field(&Zanlevon::lev17).label("Lejárati\nidő:"), &payee.label("Átut. cím\nkódja:"),
                     &form.field(&Zanlevon::lev18).label("Címzett,\nmegjegyzés:").width(14),
                     &account.label("Átutalási\nszla.szám:")}});
    // Moves on to the family page when the grid is finished, but only during editing. Otherwise
    // the condition stops at isEditing() and the page is not entered.
    grid.followedBy([&form] { return form.isEditing() && form.enterPage(FamilyPage); });
}

} // namespace

// Allowances and tax allowances share the width 5 to 7, and the deductions take a section of their
// own below. The grids must be added before the loop at the end, which finds them by the names
// given in the three functions above. A renamed grid has to be renamed there too, and a control of
// another type under such a name would make the dynamic_cast throw std::bad_cast.
void addPayGrids(EmployeeForm& form, Panel& page)
{
    auto [left, right] = page.split(5, 7);
    addAllowances(form, left);
    addTaxAllowances(form, right);
    addDeductions(form, page.section());
    // The page has room for every column of its grids, so none of them needs to scroll sideways.
    for (const char* grid : {"allowances", "taxAllowances", "deductions"})
        dynamic_cast<Racs&>(*form.control(grid)).keepsColumns();
}

} // namespace zan::employees
