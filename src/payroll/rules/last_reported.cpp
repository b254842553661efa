/*
 * Looks up a person's occupation code, daily hours and tax assessment mark in the payslip and
 * return rows of this year or the previous one. The free functions query the database for one
 * person at a time, while LastReported reads the rows once in its constructor and then answers
 * from its hashes. Both ways must choose the same row and fall back in the same order, so a change
 * to one selection belongs in the other too.
 */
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
    // The search stays within one year: month 3 looks at this year's rows up to March, and when
    // there are none the previous year is not tried. Only month 0 goes to the previous year, up to
    // its December.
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
    // The latest row alone decides. If its code is blank the fallback is returned, even when an
    // older row has a code.
    const QString code = latest(rules, personId, month, &Adjbev::zan11, &Adjbev::adt10, &Adjbev::adj162a);
    return isBlank(code) ? fallback : code;
}

Number get_blt53(const Rulebook& rules, const QString& personId, int month, const Number& fallback)
{
    // Zero hours on the latest payslip count as unknown and lead on to the return row, not to an
    // earlier payslip.
    const Number hours = latest(rules, personId, month, &Berlist::blt11, &Berlist::blt00, &Berlist::blt53);
    if (!hours.isZero())
        return hours;
    // Unlike the payslip, the return row must be of exactly this month; an earlier one does not
    // serve.
    const auto reported = rules.db()
                              .from<Adjbev>()
                              .where(&Adjbev::zan11, personId)
                              .where(&Adjbev::adt10, monthText(month))
                              .only(&Adjbev::adj163a, &Adjbev::adj164a)
                              .first();
    // The two columns add up to weekly hours, and a week has five days: 30 + 10 gives 40, so 8 a
    // day. A sum of zero gives the fallback.
    const Number weekly = reported ? reported->adj163a + reported->adj164a : 0;
    return weekly > 0 ? weekly / 5 : fallback;
}

LastReported::LastReported(const Rulebook& rules, int month)
{
    const QString upTo = monthText(month > 0 ? month : 12);
    // Of several rows of one month, the first stored one counts, as the single look-up finds it.
    const auto keep = [](QHash<QString, Latest>& latest, const QString& personId, Latest row) {
        // The query asks for no order, so the months are compared here. The comparison is strict:
        // a second row for month 5 does not replace the first.
        const auto found = latest.constFind(personId);
        if (found == latest.cend() || row.month > found->month)
            latest.insert(personId, std::move(row));
    };
    // Without a previous year, month 0 leaves both hashes empty, and the look-ups go on to their
    // next source.
    if (const Rulebook* year = month > 0 ? &rules : rules.previousYear()) {
        if (year->db().has<Adjbev>())
            for (const Adjbev& row : year->db().from<Adjbev>().where(&Adjbev::adt10, Is::AtMost, upTo).all())
                keep(m_occupations, row.zan11, {row.adt10, row.adj162a, {}});
        for (const Berlist& row : year->db().from<Berlist>().where(&Berlist::blt00, Is::AtMost, upTo).all())
            keep(m_hours, row.blt11, {row.blt00, {}, row.blt53});
    }
    // As in get_blt53(), this takes the rows of the month itself from the current rulebook, and a
    // person's first row wins.
    if (rules.db().has<Adjbev>())
        for (const Adjbev& row : rules.db().from<Adjbev>().where(&Adjbev::adt10, monthText(month)).all())
            if (!m_reportedWeekly.contains(row.zan11))
                m_reportedWeekly.insert(row.zan11, row.adj163a + row.adj164a);
}

QString LastReported::adj162a(const QString& personId, const QString& fallback) const
{
    // An unknown person yields a default entry with a blank code, and so the fallback.
    const QString code = m_occupations.value(personId).occupation;
    return isBlank(code) ? fallback : code;
}

Number LastReported::blt53(const QString& personId, const Number& fallback) const
{
    const Number hours = m_hours.value(personId).hours;
    if (!hours.isZero())
        return hours;
    const Number weekly = m_reportedWeekly.value(personId);
    return weekly > 0 ? weekly / 5 : fallback;
}

QString allami_ado(const Rulebook& rules, const QString& personId)
{
    // A missing previous year, a missing "M3" row and an unset adl660 all give "N".
    const Rulebook* lastYear = rules.previousYear();
    if (!lastYear)
        return "N";
    const auto row = lastYear->db().from<Adobev>().where(&Adobev::zan11, personId).where(&Adobev::adt10, "M3").first();
    return row && row->adl660 ? "I" : "N";
}

} // namespace zan
