#include "payroll/lists/year_to_date.h"

#include "core/format.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zantovar.h"

namespace zan::lists {
namespace {

// The columns before these hold the key and figures that are not summed.
constexpr int firstIncomeColumn = 4;
constexpr int firstOccasionalColumn = 3;

template <class R>
std::vector<R> rowsUpTo(const Database& db, const QString& zan11, int ho)
{
    return db.from<R>().where(&R::all11, zan11).where(&R::ho_00, Is::AtMost, monthText(ho)).orderBy(&R::ho_00).all();
}

/// A line for each column whose total is above zero, under the company's own caption.
template <class R>
Entries columnTotals(const Database& db, const std::vector<R>& rows, std::size_t firstColumn, bool showsAdvance = false)
{
    Entries entries;
    if (rows.empty())
        return entries;
    for (const Column& column : db.table(R::rowType().name())->columns | std::views::drop(firstColumn)) {
        const int index = R::rowType().indexOf(column.name);
        if (index < 0 || column.type != FieldType::Number)
            continue;
        Number total;
        for (const R& row : rows)
            total += row.get(index).number();
        if (total <= 0)
            continue;
        if (showsAdvance && column.name == "ho_10") {
            const Number& first = rows.front().ho_10;
            entries.push_back(Entry::item("Előleg", first));
            entries.back().amount += " (" + Entry::item({}, total - first).amount.trimmed() + ')';
        } else {
            entries.push_back(Entry::item(column.caption, total));
        }
    }
    return entries;
}

struct Sums {
    Berlist total;
    Berlist previous;
};

Sums payslipSums(const Database& db, const QString& zan11, int ho)
{
    using B = Berlist;
    const auto summed = {&B::blt186, &B::blt187, &B::blt188, &B::blt192, &B::blt193, &B::blt194,
                         &B::blt26,  &B::blt30,  &B::blt32,  &B::blt33,  &B::blt38};
    std::vector<ColumnRef> read(summed.begin(), summed.end());
    read.push_back(&B::blt00);
    Query<Berlist> rows = db.from<Berlist>().where(&B::blt11, zan11).where(&B::blt00, Is::AtMost, monthText(ho));
    rows.Selection::only(read);

    Sums sums;
    for (const Berlist& row : rows.all()) {
        for (const auto column : summed)
            sums.total.*column += row.*column;
        if (monthNumber(row.blt00) == ho - 1)
            sums.previous = row;
    }
    return sums;
}

Entries contributionTotals(const Rulebook& rules, const Zantovar& person, int ho, const Sums& sums)
{
    const Berlist& total = sums.total;
    Entries entries;
    const auto add = [&](const QString& caption, const QString& amount) {
        entries.push_back({Entry::Kind::Item, caption, amount});
    };
    // The widths are minimums; the thousands are grouped, as every amount of the payslip.
    const auto both = [](const Number& sum, const Number& last, int sumWidth = 0, int lastWidth = 0) {
        return formatNumber(sum).rightJustified(sumWidth) + " (" + formatNumber(last).rightJustified(lastWidth) + ')';
    };
    const auto column = [&](const QString& caption, Number Berlist::*amount, int sumWidth = 6, int lastWidth = 5) {
        if (total.*amount != 0)
            add(caption, both(total.*amount, sums.previous.*amount, sumWidth, lastWidth));
    };

    const bool labourMarket = rules.ev() >= law::labourMarketContributionFrom.year();
    const auto health = [&](const Berlist& p) { return labourMarket ? p.blt194 - p.blt193 : p.blt194; };
    const bool healthService = rules.titles().title(person.zan133).jog24;
    const Zanparm* par = rules.parm_tolt(ho);

    column(rules.ev() >= law::singleContributionFrom.year() ? "Társ.biztosítási járulék" : "Nyugdíjjárulék",
           &Berlist::blt192, 7, 7);
    column(labourMarket ? "Munkaerő-piaci járulék" : "Munkavállalói járulék", &Berlist::blt193);
    if (total.blt194 != 0)
        add("Egészségbizt. járulék", both(health(total), health(sums.previous)));
    column("Különadó", &Berlist::blt186);
    column("Vállalkozói járulék", &Berlist::blt188);
    column("Egészségügyi hozzájárulás", &Berlist::blt38);
    column("START járulék", &Berlist::blt187);
    if (rules.ev() < law::socialTaxFrom.year() || healthService)
        column(healthService ? "Eü. szolg. járulék" : "TB. járulék", &Berlist::blt26, 7, 6);
    column(par && par->par_majar > 0 ? "Munkaadói járulék" : "KIVA kötelezettség", &Berlist::blt30);
    add("Fizetett szabadságnapok",
        "kivett/ö.:" + formatPlain(total.blt32, 0, 4) + " /" + formatPlain(person.zan124 + person.zan126, 0, 3));
    add("Betegszabadságnapok", "kiírt/ö.:" + formatPlain(total.blt33, 0, 4) + " /" + formatPlain(person.zan127, 0, 3));
    return entries;
}

} // namespace

YearToDate yearToDate(const Rulebook& rules, const Zantovar& person, int ho)
{
    const Database& db = rules.db();
    const auto occasional = rowsUpTo<Beralk>(db, person.zan11, ho);
    const Sums sums = payslipSums(db, person.zan11, ho);
    return {
        .income =
            columnTotals(db, rowsUpTo<Berall>(db, person.zan11, ho), firstIncomeColumn, rules.employer().diakszov),
        .contributions = contributionTotals(rules, person, ho, sums),
        .beginsWithPension = sums.total.blt192 != 0,
        .hasOccasional = !occasional.empty(),
        .occasional = columnTotals(db, occasional, firstOccasionalColumn),
        .certificateReceipt = ho == 1 && person.zan43.year() < rules.ev() && rules.switches().tiremo,
    };
}

} // namespace zan::lists
