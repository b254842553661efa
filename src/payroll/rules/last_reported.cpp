#include "payroll/rules/last_reported.h"

#include "core/text.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/berlist.h"

namespace zan {
namespace {

/// A column of the person's latest row up to the month; blank when there is none.
template <class R, class T>
T latest(const Rulebook& rules, const QString& personId, int month, QString R::*personColumn, QString R::*monthColumn,
         T R::*column)
{
    const Rulebook* year = month > 0 ? &rules : rules.previousYear();
    if (!year)
        return {};
    auto rows = year->db().template from<R>().where(personColumn, personId).only(column);
    // Not the yearly summary row, which sorts after December.
    rows.where(monthColumn, Is::AtMost, monthText(month > 0 ? month : 12));
    const auto row = rows.orderBy(monthColumn, Order::Descending).first();
    return row ? (*row).*column : T();
}

} // namespace

QString get_adj162a(const Rulebook& rules, const QString& personId, int month, const QString& fallback)
{
    const QString code = latest(rules, personId, month, &Adjbev::zan11, &Adjbev::adt10, &Adjbev::adj162a);
    return isBlank(code) ? fallback : code;
}

Number get_blt53(const Rulebook& rules, const QString& personId, int month, const Number& fallback)
{
    const Number hours = latest(rules, personId, month, &Berlist::blt11, &Berlist::blt00, &Berlist::blt53);
    if (!hours.isZero())
        return hours;
    const auto reported = rules.db()
                              .from<Adjbev>()
                              .where(&Adjbev::zan11, personId)
                              .where(&Adjbev::adt10, monthText(month))
                              .only(&Adjbev::adj163a, &Adjbev::adj164a)
                              .first();
    const Number weekly = reported ? reported->adj163a + reported->adj164a : 0;
    return weekly > 0 ? weekly / 5 : fallback;
}

QString allami_ado(const Rulebook& rules, const QString& personId)
{
    const Rulebook* lastYear = rules.previousYear();
    if (!lastYear)
        return "N";
    const auto row = lastYear->db().from<Adobev>().where(&Adobev::zan11, personId).where(&Adobev::adt10, "M3").first();
    return row && row->adl660 ? "I" : "N";
}

} // namespace zan
