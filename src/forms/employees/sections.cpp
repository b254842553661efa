/*
 * Builds the small controls that the pages of the employee form share: captions, buttons, the
 * payee list and the child grids. Their conditions and handlers are lambdas that hold the form and
 * the related control by reference and read them anew at each call, so both have to outlive the
 * control that is built.
 */
#include "forms/employees/sections.h"

#include "core/text.h"
#include "payroll/rules/dictionaries.h"
#include "rows/zanatut.h"

namespace zan::employees {

Label& caption(EmployeeForm& form, const Control& field, const QString& text)
{
    return form.label(text).visibleIf([&field] { return field.isWanted(); });
}

Button& updateButton(EmployeeForm& form, const QString& name, const QString& status, Action action)
{
    Button& button = form.button(name, "!", std::move(action)).small().status(status).tip("Aktualizálás");
    return button.enabledIf([&form] { return form.persons.hasRow(); });
}

Button& dictionaryButton(EmployeeForm& form, const QString& name, const Combo& list, const QString& subject)
{
    // Title, filter and key are put together at the press, from the item selected then. The item's
    // number is padded to two characters, so item 7 is looked up as the dictionary, a semicolon
    // and a two-character 7.
    Button& button = form.button(name, "...", [&form, &list, subject] {
        const QString dictionary = dictionaryOf(list.binding().column);
        form.workspace().openForm("zankod",
                                  {.title = capitalised(list.display(list.value())) + ' ' + subject + " beállításai",
                                   .filter = "kod1=\"" + dictionary + '"',
                                   .key = dictionary + ';' + padLeft(QString::number(list.integer()), 2),
                                   .order = "szotarmezo"});
    });
    button.small().visibleIf([&list] { return list.isWanted(); });
    // Without a chosen item there is no key at which to open the dictionary.
    return button.enabledIf([&list] { return list.integer() > noItem; });
}

Button& citizenshipButton(EmployeeForm& form, const QString& name, const Combo& list)
{
    return dictionaryButton(form, name, list, "állampolgárság")
        .status("Szótár ablak megnyitása a beállított állampolgársággal")
        .tip("Állampolgárság adatok");
}

Combo& payeeCombo(EmployeeForm& form, ColumnRef column, const QString& aboveCode)
{
    return form.combo(column, [&form, aboveCode] {
        auto payees = form.db().from<Zanatut>().where(&Zanatut::atu11, Is::Greater, aboveCode);
        // The blank first line lets the user choose no payee.
        Options lines = {{QString(), QString()}};
        for (const Zanatut& payee : payees.only(&Zanatut::atu11, &Zanatut::atu12).orderBy(&Zanatut::atu11).all())
            lines.push_back({payee.atu11, payee.atu11 + "  " + payee.atu12});
        return lines;
    });
}

Racs& addChildGrid(EmployeeForm& form, Panel& panel, const ChildGrid& grid)
{
    Racs& racs = form.racs(grid.name, grid.rows).fixedOrder().lines(2).status(grid.status);
    for (Input* column : grid.columns)
        racs.addColumn(*column);

    // The column pointer is copied, so the handler does not need the ChildGrid later. The columns
    // must reach the given index: at least two for the default of 1. Counting the rows tells
    // whether addRow() really added one; if not, no cell is opened.
    racs.adding(grid.addHint).onDoubleClick([&racs, column = grid.columns[grid.columnAfterDoubleClick]] {
        const int before = racs.rows().count();
        racs.addRow();
        if (racs.rows().count() > before)
            racs.edit(*column);
    });
    racs.deleting([&form, question = grid.deleteQuestion] {
        const QString undoing = form.isEditing() ? "visszavonható!)" : "visszavonása törlősávra kattintással)";
        return form.prompter().confirm(question + "\n(A törlés " + undoing, Answer::No, Icon::Exclamation);
    });

    panel.row(form.field(grid.counter).label(grid.counterLabel).readOnly()).fill(racs);
    return racs;
}

} // namespace zan::employees
