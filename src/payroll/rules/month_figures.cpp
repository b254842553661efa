/*
 * Reads single monthly figures of a person from the payslip or the return row, and adds up a
 * contribution over a quarter. For the quarter, quarterFigure() first turns the rate into a
 * function that reads one payslip, and negyedevi() applies it to three months. A missing row
 * counts as zero throughout.
 */
#include "payroll/rules/month_figures.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/berlist.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"

#include <functional>

namespace zan {
namespace {

using PayslipFigure = std::function<Number(const Berlist&)>;

/// The rules are tried in this order, and the first that fits the rate names the figure.
PayslipFigure quarterFigure(const Berjogcm& title, const Zanparm& par, const Number& rate, bool fundMember)
{
    // Rates are matched by exact equality. A fund member matches only the pension rate less the
    // fund's part: with 10 and 8 that would be 2, read from the same column.
    if (rate == par.par_nyug1 && !fundMember)
        return &Berlist::blt192;
    if (rate == par.par_nyug1 - par.par_nyug2 && fundMember)
        return &Berlist::blt192;
    if (rate == par.par_eujar)
        return &Berlist::blt194;
    if ((rate == par.par_tb0 || rate == par.par_tb1 - par.par_tb0) && (title.jog21 || title.jog22)) {
        // The social contribution is split by the share of its rate that the caller asks for.
        const Number whole = title.jog21 && title.jog22 ? par.par_tb1 : par.par_tb0;
        if (whole.isZero())
            return {};
        // Both numbers are captured by value, because the function is called after this scope has
        // ended.
        return [rate, whole](const Berlist& payslip) { return payslip.blt26 * rate / whole; };
    }
    if (rate == par.par_tb2 && title.jog24)
        return &Berlist::blt26;
    return {};
}

} // namespace

Number havi_eho(const Database& db, const QString& personId, int month)
{
    const std::optional<Berlist> payslip = findPayslip(db, personId, month);
    return payslip ? payslip->blt38 : Number();
}

Value havi_jar(const Database& db, const QString& personId, int month, const QString& column)
{
    // The column must be known to the row type and also present in this database's table, whose
    // column names are looked up in lower case; otherwise the result is 0.
    if (Adjbev::rowType().indexOf(column) < 0 || !db.has(Adjbev::rowType().name(), column.toLower()))
        return 0;
    const std::optional<Adjbev> row =
        db.from<Adjbev>().where(&Adjbev::zan11, personId).where(&Adjbev::adt10, monthText(month)).first();
    return row ? row->get(column) : Value(0);
}

Number negyedevi(const Rulebook& rules, const Zanparm& par, const Zantovar& employee, int quarter, const Number& rate,
                 bool fundMember)
{
    const PayslipFigure figure = quarterFigure(rules.titles().title(employee.zan133), par, rate, fundMember);
    Number total;
    // Quarter 2 runs over months 4 to 6. An empty figure, when no rule fitted the rate, ends the
    // loop at once and leaves the total at zero.
    for (int month = 3 * quarter - 2; figure && month <= 3 * quarter; ++month) {
        if (const std::optional<Berlist> payslip = findPayslip(rules.db(), employee.zan11, month))
            total += figure(*payslip);
    }
    return total;
}

} // namespace zan
