/*
 * Builds the data that the print layout `atalkot` is filled from, out of two tables, a mask of
 * visible rows and the parameters. sheetReport copies the rows to be shown, adds the second parts
 * when there are any, and stores each text from parameterLines as a numbered value of its own. The
 * tables passed in stay as they are, since totals are worked out on copies.
 */
#include "payroll/flatrate/sheet_print.h"

#include "core/format.h"

namespace zan::flatrate {

namespace {

// An open end prints as four dots, so a period with only an end date reads "...._" and then that
// date. Without either date it is the whole year.
QString period(Date from, Date to)
{
    if (from.isEmpty() && to.isEmpty())
        return "egész évben";
    return (from.isEmpty() ? QString("....") : from.toString()) + "_"
           + (to.isEmpty() ? QString("....") : to.toString());
}

QString money(const Number& amount)
{
    return formatNumber(amount, 0) + " Ft";
}

QString percent(const Number& rate)
{
    return formatNumber(rate, rate.isInteger() ? 0 : 1) + "%";
}

} // namespace

QStringList parameterLines(const SheetParameters& p)
{
    QStringList lines;
    QStringList periods;
    for (int i = 0; i < 3; ++i) {
        const StatusPeriod& s = p.periods[i];
        // An undated later period takes the months that those before it leave; after such a one nothing is left.
        const bool undatedBefore =
            std::any_of(p.periods.begin(), p.periods.begin() + i, [](const StatusPeriod& e) { return e.hasNoDates(); });
        // With the first period dated and the other two undated, the second is printed as the
        // remaining months and the third is left out.
        if (s.status == NoStatus || (i > 0 && s.hasNoDates() && undatedBefore))
            continue;
        // A status counts from 1, so status 1 takes the first text. NoStatus was skipped above and
        // never reaches this index.
        periods << QString("%1. %2 %3%4")
                       .arg(i + 1)
                       .arg(statusTexts()[s.status - 1])
                       .arg(i > 0 && s.hasNoDates() ? QString("a többi hónapban") : period(s.from, s.to))
                       .arg(s.kozep ? " (középfokú végzettséget igényel)" : "");
    }
    lines << "Státusz: " + periods.join(";  ");
    lines << QString("Költséghányad: %1;  szja: %2;  tb-járulék: %3;  szoc.ho.adó: %4")
                 .arg(p.par_ktg, percent(p.par_kifad), percent(p.par_tbjar), percent(p.par_szocho));
    lines << QString("Minimálbér: %1;  6 havi: %2;  garantált bérminimum: %3;  előző évi átlagkereset: %4")
                 .arg(money(p.par_minber), money(p.par_minber6), money(p.par_garmin), money(p.par_atlber));
    const std::pair<const char*, const Allowance*> allowances[] = {
        {"Négy vagy több gyermeket nevelő anya", &p.netak},
        {"25 év alatti fiatal", &p.ak25},
        {"30 év alatti anya", &p.anya30},
        {"Személyi kedvezmény", &p.szk},
        {"Első házas kedvezmény", &p.ehk},
        {"Családi kedvezmény", &p.csk},
        {"Családi járulékkedvezmény", &p.csjk},
        {"Szoc.ho.adó kedvezmény", &p.szocak},
    };
    QStringList on;
    for (const auto& [name, allowance] : allowances) {
        if (!allowance->on)
            continue;
        QString line = QString("%1 %2").arg(name, period(allowance->from, allowance->to));
        if (allowance == &p.csk)
            line += QString(" (%1 eltartott, %2/hó)").arg(p.par_gyer).arg(money(p.par_gyk));
        on << line;
    }
    lines << "Kedvezmények: " + (on.isEmpty() ? QString("nincsenek") : on.join(";  "));
    return lines;
}

ReportData sheetReport(const Sheet& first, const Sheet& second, const std::vector<bool>& visible,
                       const SheetParameters& parameters, int ev)
{
    Sheet shown;
    // A row beyond the end of `visible` is shown, so an empty mask prints every row.
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        if (i >= visible.size() || visible[i])
            shown.rows.push_back(first.rows[i]);
    }
    // The second parts: the revenue and its figures, in the months that have them.
    Sheet parts;
    for (std::size_t i = 0; i < std::min<std::size_t>(6, second.rows.size()); ++i) {
        SheetRow row = second.rows[i];
        // The sum is taken afresh from the months, whatever total the row carried, and hasParts
        // below rests on it.
        row.osszes = 0;
        for (const Number& amount : row.months)
            row.osszes += amount;
        parts.rows.push_back(row);
    }
    const bool hasParts = std::ranges::any_of(parts.rows, [](const SheetRow& row) { return !row.osszes.isZero(); });
    ReportData data("atalkot", toTable(shown));
    // The second table is added even when it is empty, so the data has both names in either case,
    // and `masodik` tells the two cases apart.
    data.add("atalkot2", toTable(hasParts ? parts : Sheet()));
    // Four lines come back whatever the parameters hold, so the values run from parameter1 to
    // parameter4.
    const QStringList lines = parameterLines(parameters);
    for (int i = 0; i < lines.size(); ++i)
        data.set(QString("parameter%1").arg(i + 1), lines[i]);
    data.set("ev", QString::number(ev));
    data.set("masodik", hasParts);
    return data;
}

} // namespace zan::flatrate
