/*
 * Lays out the boxes that narrow a person list and turns their state into a filter and a heading.
 * The boxes write straight into the fields of PersonNarrowing, which filter() and unitHeading()
 * read on demand.
 */
#include "forms/person_narrowing.h"

#include "payroll/rules/dictionaries.h"

namespace zan {

Input& dictionaryBox(Window& window, Database& db, const QString& name, int& item, const QString& dictionary)
{
    // The dictionary name is copied because the lambda can run after this function has returned;
    // the database is held by reference and must outlive the box.
    const auto lines = [&db, dictionary] {
        const Dictionaries dictionaries(db);
        Options options;
        for (const Zankodszo& entry : dictionaries.items(dictionary))
            options.push_back({entry.kod2, entry.kod3});
        return options;
    };
    return window.combo(variable(name, item), lines).width(24);
}

void PersonNarrowing::place(Window& window, Database& db, Panel& panel)
{
    const auto filterBox = [&window](const QString& name, bool& on, const QString& label) -> Input& {
        return window.igenem(variable(name, on)).captions("Szűrve", "Mindenki").label(label);
    };
    // The lambdas and variables refer to this object, so it must stay in place while the window
    // lives.
    const auto kind = [this] { return byKind; };
    panel.row(
        filterBox("chkZan46", byKind, "A munkaviszony jellege szerint:"),
        dictionaryBox(window, db, "cboZan46", chosen.zan46, Dictionary::EmploymentQuality).wide().enabledIf(kind));
    panel.row(window.igenem(variable("chkZan125", chosen.pensionersOnly)).label("Csak nyugdíjasok:").enabledIf(kind));
    panel.row(filterBox("chkZan48", byUnit, "Szervezeti egység szerint:"),
              dictionaryBox(window, db, "cboZan48", chosen.zan48, Dictionary::Unit).wide().enabledIf([this] {
                  return byUnit;
              }));
}

lists::PersonFilter PersonNarrowing::filter() const
{
    // A half that is switched off keeps the defaults of PersonFilter, whatever its box still
    // shows.
    lists::PersonFilter filter;
    if (byKind) {
        filter.zan46 = chosen.zan46;
        filter.pensionersOnly = chosen.pensionersOnly;
    }
    if (byUnit)
        filter.zan48 = chosen.zan48;
    return filter;
}

QString PersonNarrowing::unitHeading(Database& db) const
{
    if (!byUnit || chosen.zan48 <= noItem)
        return {};
    return "Szervezeti egység: " + Dictionaries(db).szoertek(chosen.zan48, Dictionary::Unit);
}

} // namespace zan
