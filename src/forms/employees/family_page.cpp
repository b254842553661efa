// "Családi adatok"

#include "core/identifiers.h"
#include "forms/employees/sections.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/proposals.h"

namespace zan::employees {
namespace {

// The empty pair lets the field stay blank, which differs from "0", a deliberate choice that the
// dependant does not count.
const Options gaGye19 = {
    {"", ""},
    {"1", "Kedvezményezett eltartott"},
    {"2", "Eltartott"},
    {"3", "Felváltva gondozott gyermek"},
    {"4", "Beteg illetve súlyosan fogyatékos személy"},
    {"5", "Felváltva gondozott beteg illetve súlyosan fogyatékos gyermek"},
    {"0", "Kedvezménybe nem számítható"},
};

const Options gaGye23 = {
    {"", ""},
    {"4", "Gyermek után családi pótlékra jogosult"},
    {"5", "Várandós vagy várandós nő közös háztartásban élő házastársa"},
    {"6", "Családi pótlékra saját jogán jogosult"},
    {"7", "Rokkantsági járadékban részesülő vagy ilyen személlyel közös háztartásban élő hozzátartozó"},
};

// Codes 3 and 5 are combinations: 3 claims what 1 and 2 do, 5 what 1 and 4 do. No code joins 2
// with 4.
const Options gaGye25 = {
    {"", ""},
    {"1", "Családi kedvezmény"},
    {"2", "Négy vagy több gyermeket nevelő anyák kedvezménye"},
    {"3", "Együttesen családi kedvezmény és négy vagy több gyermeket nevelő anyák kedvezménye"},
    {"4", "30 év alatti anyák kedvezménye"},
    {"5", "Együttesen családi kedvezmény és 30 év alatti anya"},
};

const Options gaGye30 = {
    {"", ""},
    {"1", "2022. december 31. után született gyermek"},
    {"2", "Magzatra tekintettel (a várandósság 91. napja 2022. december 31. utáni nap)"},
    {"3", "2022. december 31. után örökbefogadott gyermek"},
};

/// Shown in every year; where the database lacks it, what is typed is not stored.
Binding everShown(EmployeeForm& form, ColumnRef column)
{
    // The flag is set on this copy of the binding, for the one input built from it.
    Binding binding = form.dependants.column(column);
    binding.exists = true;
    return binding;
}

/// A choice from it goes on to the next column.
Input* codeColumn(EmployeeForm& form, Binding column, const Options& codes, const QString& label)
{
    Input& list = form.combo(std::move(column), codes).label(label).width(20);
    // The grid is looked up by name when a choice is made, because the columns are built before
    // the grid that holds them. The name must match `.name` in `addDependants`, and the control
    // must be a `Racs`, since the cast is unchecked.
    return &list.onChange([&form] { static_cast<Racs*>(form.control("dependants"))->advance(true); });
}

Input* taxIdColumn(EmployeeForm& form)
{
    Rows<Zangyer>& rows = form.dependants;
    // The beginning is worked out on demand from the current row's `gye17`, so it follows a birth
    // date entered later in a column further to the right.
    TextInput& input = form.textField(&Zangyer::gye18).beginningWith([&rows] { return taxIdBeginning(rows->gye17); });
    input.check([&rows] { return checkDependantsTaxId(rows.row()); });
    // The row is passed through `edit()`, so whatever is filled in on leaving the field belongs to
    // the pending changes and is saved or discarded with them.
    return &input.label("Adóazonosító\njele:").onLeave([&rows] { dependantsTaxIdEntered(rows.edit()); });
}

Racs& addDependants(EmployeeForm& form, Panel& page)
{
    const auto name = [&form](ColumnRef column, const QString& label) -> Input& {
        return form.field(column).label(label).ltrim().proper().width(18);
    };
    // Counted from 0 in `.columns` below: `gye25` is 0, `gye18` is 1, `gye12` is 6 and `gye19` is
    // 10. Inserting or removing a column before `gye19` means changing this number too.
    constexpr int statusColumn = 10;
    // `.counter` must be the same member that the form gave to `childRows` for the dependants, or
    // the number shown would not be the one kept up to date. The braces evaluate the columns from
    // left to right, so the inputs are created in the order in which they are listed.
    return addChildGrid(
        form, page,
        {.name = "dependants",
         .rows = form.dependants,
         .counter = &Zantovar::zan29,
         .counterLabel = "Eltartottak száma:",
         .status = "Családi adókedvezmény igénybevételére jogosító eltartottak",
         .addHint = "Dupla kattintás: új eltartott",
         .deleteQuestion = "Biztosan törölni akarja az eltartott adatait ?",
         .columns = {codeColumn(form, &Zangyer::gye25, gaGye25, "Kedvezmény\ntípusa:"), taxIdColumn(form),
                     &form.field(everShown(form, &Zangyer::gye24)).label("Eltartotti minőség\nváltozása:"),
                     codeColumn(form, everShown(form, &Zangyer::gye23), gaGye23, "Jogosultság\njogcíme:"),
                     &form.field(everShown(form, &Zangyer::gye20)).label("Kedvezmény\nhónapok:").range(0, 12),
                     &form.field(&Zangyer::gye17).label("Születési\nideje:"),
                     &name(&Zangyer::gye12, "Eltartott\nneve:").required().wide(),
                     &name(&Zangyer::gye14, "Születési\nhelye:"), &name(&Zangyer::gye21, "Anyja\nleánykori neve:"),
                     &form.szotar(&Zangyer::gye22).label("Állampolgársága:"),
                     codeColumn(form, &Zangyer::gye19, gaGye19, "Eltartotti\nminőség:"),
                     &form.field(&Zangyer::gye15).label("Lakcím\nirsz.:").mask("@Z 9999"),
                     &form.field(&Zangyer::gye16).label("Állandó\nlakcíme:"),
                     &form.field(&Zangyer::gye37).label("TAJ száma:"),
                     codeColumn(form, &Zangyer::gye30, gaGye30, "30 év alatti anya\njogcíme:")},
         .columnAfterDoubleClick = statusColumn});
}

void addSpouse(EmployeeForm& form, Panel& group)
{
    // Made ahead of the cells because the button needs the same combo that is placed beside it.
    // The spouse's fields are members of the person's own row, so unlike the dependants they need
    // no key or counter.
    Combo& citizenship = form.szotar(&Zantovar::zan144);
    group.cells(form.field(&Zantovar::zan142).label("A házastárs neve:").ltrim().proper(),
                form.field(&Zantovar::zan148).label("adóazonosító jele:"));
    group.cells(form.field(&Zantovar::zan143).label("születési helye:").ltrim().proper(),
                citizenship.label("állampolgársága:"), citizenshipButton(form, "cmdSpouseAllpolg", citizenship));
}

} // namespace

void addFamilyPage(EmployeeForm& form, Pages& pages)
{
    Panel& page = pages.add("Családi adatok");
    Racs& grid = addDependants(form, page);
    addSpouse(form, page.group("Házastárs"));
    // The callback outlives this function, but what it captures are references to the form, the
    // pages, the page and the grid, not to local objects. The grid takes the focus only if there
    // is a dependant to stand on.
    pages.onChange([&] {
        if (pages.isCurrent(page) && form.dependants.hasRow())
            grid.focus();
    });
}

} // namespace zan::employees
