/*
 * Turns the sheet's two tables and its parameters into the import file of a quarterly return.
 * exportQuarter drives it: the quarter typed by the user selects three months, whose figures are
 * gathered into a QuarterValues, and the owner's return row is found or added. The figures are
 * then published as names and one-argument functions in an expression scope, which the export
 * reads together with the year's definition table. Those functions refer to the QuarterValues
 * instead of copying it, so it has to outlive the scope. The registry is marked last, and only
 * after a file was written.
 */
#include "payroll/flatrate/quarter_export.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/format.h"
#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/company/registry.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "rows/alkalmazo.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"

namespace zan::flatrate {

int proposedQuarter(int ho)
{
    // Integer division drops the months of an unfinished quarter: 5 gives 1, 6 gives 2, 12 gives
    // 4. Months 1 and 2 give 0, which is raised to 1.
    return std::max(1, ho / 3);
}

namespace {

struct StatusCodes {
    const char* legalRelation;
    const char* pensioner;
};

/// By status, from "Főállás" to "Szünetelés".
constexpr StatusCodes statusCodes[] = {{"21", "0"}, {"26", "0"}, {"26", "8"}, {"36", "0"}, {"26", "0"}};

Month firstMonthOf(int ev, int quarter)
{
    // Quarter 2 starts in month 3 * 1 + 1 = 4, quarter 4 in month 10.
    return {ev, 3 * (quarter - 1) + 1};
}

} // namespace

std::array<MonthSlot, 3> monthSlots(const SheetParameters& parameters, int ev, int quarter)
{
    // A month that no period reaches keeps the defaults of its slot: empty texts and "0" for `ny`.
    std::array<MonthSlot, 3> slots;
    for (int i = 0; i < 3; ++i) {
        const Month month = firstMonthOf(ev, quarter) + i;
        const Date f = month.firstDay();
        const Date l = month.lastDay();
        for (const StatusPeriod& period : parameters.periods) {
            if (period.status == NoStatus || !ido_atfedes(period.from, period.to, f, l))
                continue;
            // The period is cut to the month, and an empty end counts as open. A period from 10
            // February without a last day gives February the 10th to the month's last day, and
            // March its whole length.
            const Date from = period.from.isEmpty() ? f : std::max(f, period.from);
            const Date to = period.to.isEmpty() ? l : std::min(l, period.to);
            // Statuses count from 1 and the table from 0, so status 1 takes the first entry.
            // NoStatus was skipped above; a new status needs an entry of its own at the end of the
            // table.
            const StatusCodes& codes = statusCodes[period.status - 1];
            slots[i] = {from.toDigits(), to.toDigits(), codes.legalRelation, codes.pensioner};
            // The first matching period wins. Without this, a later period in the same month would
            // overwrite the slot.
            break;
        }
    }
    return slots;
}

const std::array<Number, 3>& QuarterValues::month(const QString& name) const
{
    // The result is a reference, so an unknown name needs zeros that live on after the call; hence
    // the static array.
    static const std::array<Number, 3> none{};
    const auto found = std::ranges::find(months, name, &std::pair<QString, std::array<Number, 3>>::first);
    return found == months.end() ? none : found->second;
}

// The parts add up to `exempt` in every case. Income 200, 150, 40 with 300 exempt starts as 100,
// 100, 100; the last month is 60 over, the second takes 50 of that and the first 10, which gives
// 110, 150, 40. With income 10, 10, 10 and 60 exempt, 30 finds no place and returns to the last
// month: 10, 10, 40.
std::array<Number, 3> exemptByMonth(const std::array<Number, 3>& income, const Number& exempt)
{
    const Number third = round(exempt / 3);
    std::array<Number, 3> parts{min(income[0], third), min(income[1], third), Number()};
    // The last month is the remainder, not another rounded third, so rounding cannot change the
    // sum. It also picks up what the first two months could not take.
    parts[2] = exempt - parts[0] - parts[1];
    // No month has more tax-free income than income: the excess goes back, the month before first.
    Number excess = max(Number(), parts[2] - income[2]);
    parts[2] -= excess;
    for (int k = 1; k >= 0 && excess > 0; --k) {
        const Number taken = min(excess, max(Number(), income[k] - parts[k]));
        parts[k] += taken;
        excess -= taken;
    }
    parts[2] += excess; // what no month can take stays where the return has always put it
    return parts;
}

QuarterValues quarterValues(const Sheet& first, const Sheet& second, const std::vector<bool>& visible,
                            const SheetParameters& parameters, int ev, int quarter)
{
    const Month start = firstMonthOf(ev, quarter);
    QuarterValues values;
    values.neveleje = start.firstDay();
    values.nevvege = (start + 2).lastDay();
    values.slots = monthSlots(parameters, ev, quarter);

    // A row is read as the sheet shows it: the first shown row of that label.
    const auto shown = [&](QStringView label, int i) {
        // Rows past the end of `visible` count as shown. A hidden row does not end the search: the
        // next shown row whose label begins with the text is taken.
        for (std::size_t r = 0; r < first.rows.size(); ++r) {
            // The array counts months from 0: the first month of quarter 2 is index 4 - 1 + 0 = 3,
            // April.
            if ((r >= visible.size() || visible[r]) && first.rows[r].megnev.startsWith(label))
                return first.rows[r].months[start.number() - 1 + i];
        }
        return Number();
    };
    const auto both = [&](QStringView label, int i) {
        // Sheet::amount counts months from 1, so nothing is subtracted here. Visibility applies to
        // the first table only; the second part of a split month is added regardless.
        return shown(label, i) + second.amount(label, start.number() + i);
    };
    // The three values are computed at once, so whatever a lambda reads must be complete before
    // its line below.
    const auto monthly = [&](const QString& name, const std::function<Number(int)>& value) {
        values.months.push_back({name, {value(0), value(1), value(2)}});
    };

    // Set before the flagged values, which read it. The parameter alone is not enough: the month
    // must also show an amount above 0.
    for (int i = 0; i < 3; ++i)
        values.csjk[i] = parameters.csjk.on && shown(row::csaladiJarulek, i) > 0;
    const auto flagged = [&](QStringView label) {
        // `label` is copied because it is a parameter of the outer lambda and is gone when the
        // inner one runs; the other two live until quarterValues returns.
        return [&values, &shown, label](int i) { return values.csjk[i] ? shown(label, i) : Number(); };
    };

    std::array<Number, 3> income;
    for (int i = 0; i < 3; ++i) {
        income[i] = both(row::jovedelem, i);
        values.a20 += income[i];
        values.a21 += both(row::adomentes, i);
    }
    values.months.push_back({"c7", income});
    // The exempt sum of the whole quarter is spread anew over the months, so `a7` can differ from
    // the sheet's own monthly exempt amounts. `a21` is complete only after the loop above.
    values.months.push_back({"a7", exemptByMonth(income, values.a21)});
    monthly("c8", [&](int i) { return shown(row::fiatal25, i); });
    monthly("c28", [&](int i) { return shown(row::anya30, i); });
    monthly("c29", [&](int i) { return shown(row::szemelyi, i); });
    monthly("c30", [&](int i) { return parameters.ehk.on ? 5000 - shown(row::elsoHazas, i) : Number(); });
    monthly("c31", flagged(row::csaladiAlap));
    monthly("c32", flagged(row::csokkentettSzja));
    monthly("a35", flagged(row::elmeletiJarulekalap));
    monthly("c35", [&](int i) { return shown(row::tenylegesJarulekalap, i); });
    monthly("c36", [&](int i) { return shown(row::tenylegesJarulek, i); });
    monthly("c37", flagged(row::csaladiJarulek));
    monthly("c1", [&](int i) { return shown(row::tenylegesSzochoAlap, i); });
    monthly("c2", [&](int i) { return shown(row::tenylegesSzocho, i); });
    monthly("c3", [&](int i) { return shown(row::szochoKedvezmenyAlap, i); });
    monthly("c4", [&](int i) { return shown(row::szochoKedvezmeny, i); });
    return values;
}

namespace {

void addMonthly(expr::Variables& scope, const QString& name, std::function<Value(int)> value)
{
    // Expressions count the quarter's months from 1 and the arrays from 0: `c7(2)` reads index 1.
    // A fraction, 0 or 4 throws before the array is touched. The function is moved into the
    // closure, as it is called long after this returns.
    scope.functions().add(name, 1, 1, [value = std::move(value)](expr::Arguments arguments) {
        const Number at = arguments[0].number();
        if (!at.isInteger() || at < 1 || at > 3)
            throw Error(ErrorKind::Expression, "A negyedév hónapja 1, 2 vagy 3 lehet.");
        return value(at.toInt() - 1);
    });
}

void addPeriodNames(expr::Variables& scope, const StatusPeriod& period, const QString& stat, const QString& kozep,
                    const QString& plainKozep)
{
    // The name in `stat` is also the stem of two more: "par_stat2" gives "par_stat2tol" and
    // "par_stat2ig".
    scope.set(stat, period.status);
    scope.set(stat + "tol", period.from);
    scope.set(stat + "ig", period.to);
    // One value under two spellings, accented and plain, so an expression may use either.
    scope.set(kozep, period.kozep);
    scope.set(plainKozep, period.kozep);
}

void addAllowanceNames(expr::Variables& scope, const Allowance& allowance, const QString& on, const QString& from,
                       const QString& to)
{
    scope.set(on, allowance.on);
    scope.set(from, allowance.from);
    scope.set(to, allowance.to);
}

} // namespace

void addQuarterValues(expr::Variables& scope, const QuarterValues& values, const SheetParameters& p)
{
    scope.set("neveleje", values.neveleje);
    scope.set("nevvege", values.nevvege);
    scope.set("a20", values.a20);
    scope.set("a21", values.a21);
    scope.set("l02", false);
    // `par_csjk1` to `par_csjk3` tell for each month whether the allowance was granted;
    // `par_csjk`, set further down, is its switch in the parameters.
    for (int i = 0; i < 3; ++i)
        scope.set(QString("par_csjk%1").arg(i + 1), values.csjk[i]);
    addMonthly(scope, "stol", [&values](int i) { return values.slots[i].stol; });
    addMonthly(scope, "stig", [&values](int i) { return values.slots[i].stig; });
    addMonthly(scope, "am", [&values](int i) { return values.slots[i].am; });
    addMonthly(scope, "ny", [&values](int i) { return values.slots[i].ny; });
    addMonthly(scope, "js", [](int) { return QString("1"); });
    // `amounts` refers to the element inside `values.months`, not to a loop copy, so it stays
    // valid after the loop. Adding to that vector while the scope is in use could leave these
    // references dangling.
    for (const auto& [name, amounts] : values.months)
        addMonthly(scope, name, [&amounts](int i) { return amounts[i]; });

    scope.set("par_minber", p.par_minber);
    scope.set("par_garmin", p.par_garmin);
    scope.set("par_atlber", p.par_atlber);
    scope.set("par_kifad", p.par_kifad);
    scope.set("par_tbjar", p.par_tbjar);
    addPeriodNames(scope, p.periods[0], "par_stat", "par_közép", "par_kozep");
    addPeriodNames(scope, p.periods[1], "par_stat2", "par_közép2", "par_kozep2");
    addPeriodNames(scope, p.periods[2], "par_stat3", "par_közép3", "par_kozep3");
    scope.set("par_ktg", p.par_ktg);
    scope.set("par_minber6", p.par_minber6);
    scope.set("par_szocho", p.par_szocho);
    addAllowanceNames(scope, p.netak, "par_netak", "par_netaktol", "par_netakig");
    addAllowanceNames(scope, p.ak25, "par_25ak", "par_25aktol", "par_25akig");
    addAllowanceNames(scope, p.anya30, "par_30anya", "par_30anyatol", "par_30anyaig");
    addAllowanceNames(scope, p.szk, "par_szk", "par_szktol", "par_szkig");
    addAllowanceNames(scope, p.ehk, "par_ehk", "par_ehktol", "par_ehkig");
    addAllowanceNames(scope, p.csk, "par_csk", "par_csktol", "par_cskig");
    scope.set("par_gyer", p.par_gyer);
    scope.set("par_gyk", p.par_gyk);
    addAllowanceNames(scope, p.csjk, "par_csjk", "par_csjktol", "par_csjkig");
    addAllowanceNames(scope, p.szocak, "par_szocak", "par_szocaktol", "par_szocakig");
}

namespace {

/// The employment-quality code of the return row: after an "x" three characters, else two from the third on.
QString employmentQuality(const Dictionaries& dictionaries, int zan46)
{
    // The width is fixed by padding with spaces: "x12" becomes "12" and one space, "abcd" becomes
    // "cd", and an empty code two spaces.
    const QString code = dictionaries.szoertek(zan46, "ZAN46", "kod42").text();
    if (code.contains('x'))
        return code.mid(1, 3).leftJustified(3);
    return code.mid(2, 2).leftJustified(2);
}

QString twoDigits(int month)
{
    // The zero keeps text order equal to month order: "09" comes before "10", whereas "9" would
    // come after it. The search in quarterRow depends on this.
    return QString::number(month).rightJustified(2, '0');
}

} // namespace

QuarterRow quarterRow(Database& db, const Dictionaries& dictionaries, const Zantovar& owner, int quarter, Date today)
{
    const int firstMonth = 3 * (quarter - 1) + 1;
    Transaction transaction(db);
    // A row of any month of the quarter will do, not just of its first; when there are several,
    // the earliest month is taken.
    std::optional<Adjbev> present = db.from<Adjbev>()
                                        .where(&Adjbev::zan11, owner.zan11)
                                        .where(&Adjbev::adt10, Is::AtLeast, twoDigits(firstMonth))
                                        .where(&Adjbev::adt10, Is::AtMost, twoDigits(firstMonth + 2))
                                        .orderBy(&Adjbev::adt10)
                                        .first();
    // Leaves without a commit, as nothing has been changed.
    if (present)
        return {*present, false};
    Adjbev row;
    row.zan11 = owner.zan11;
    row.adt10 = twoDigits(firstMonth);
    // One less than `zan139`, never below 0, padded with a space to two characters: 5 gives " 4",
    // 0 and 1 both give " 0".
    row.adt11 = QString::number(std::max(0, owner.zan139 - 1)).rightJustified(2);
    row.adt12 = employmentQuality(dictionaries, owner.zan46);
    // Drops the century from yyyymmdd: 20250310 becomes 250310. An empty date stays an empty text.
    row.adt13 = owner.zan43.isEmpty() ? QString() : owner.zan43.toDigits().mid(2);
    row.adt14 = "001";
    row.adj50 = today;
    db.save(row);
    transaction.commit();
    return {row, true};
}

QString quarterDefinition(int ev)
{
    return "reports\\" + QString::number(ev) + "58_mezodef";
}

namespace {

/// The registry shows that the company's return was exported. A registry that cannot be written is left as it is.
void markExported(const Company& company)
{
    // The import file already exists at this point, so an Error here must not make the export look
    // failed. Other kinds of exception still reach the caller.
    try {
        Registry registry(company.installation());
        std::optional<Alkalmazo> row = registry.companyIn(company.employer().dir);
        if (!row)
            return;
        row->abevnak = 1;
        Transaction transaction(registry.db());
        registry.db().save(*row);
        transaction.commit();
    } catch (const Error&) {
    }
}

} // namespace

ExportedQuarter exportQuarter(const QuarterlyReturn& context, const Sheet& first, const Sheet& second,
                              const std::vector<bool>& visible, const SheetParameters& parameters, int ho)
{
    Company& company = context.company;
    const int ev = company.ev();
    const Value answer = context.prompter.egyinput("Add meg a bevallási negyedévet (1/2/3/4)", proposedQuarter(ho));
    // An answer that is no number counts as 0 and so fails the range test like 5 or 2.5 does. The
    // export then ends with nothing written and no month moved.
    const Number typed = answer.isNumber() ? answer.number() : Number();
    if (!typed.isInteger() || typed < 1 || typed > 4)
        return {};
    const int quarter = typed.toInt();
    const QuarterValues values = quarterValues(first, second, visible, parameters, ev, quarter);
    context.prompter.notice(values.neveleje.toString() + "-" + values.nevvege.toString());

    const std::optional<Zantovar> owner = company.db().from<Zantovar>().first();
    if (!owner) {
        context.prompter.inform("Az egyéni vállalkozó személyi adatai néveltérés miatt nem találhatók a ZANTOVARban!");
        return {};
    }
    const Rulebook rules(company);
    // The row is committed inside this call, so it remains, and `ho` is reported, even when the
    // export below writes no file.
    const QuarterRow quarterly = quarterRow(company.db(), rules.dictionaries(), *owner, quarter, context.clock.today());
    ExportedQuarter exported;
    // A row added for quarter 3 moves the month to 3 * 2 + 1 = 7; a row that was already there
    // leaves `ho` empty.
    if (quarterly.added)
        exported.ho = 3 * (quarter - 1) + 1;

    // Declared before `scope`, which keeps a pointer to it. Locals are destroyed in reverse order,
    // so `outer`, `values` and `quarterly` all outlast the scope.
    const CompanyScope outer(company, context.clock, exported.ho.value_or(ho));
    expr::Variables scope(&outer);
    addQuarterValues(scope, values, parameters);
    // Both lists hold pointers to local rows, which therefore must stay in place until the export
    // has returned.
    const returns::RowList zantovar("zantovar", std::vector<const Row*>{&*owner});
    const returns::RowList adjbev("adjbev", std::vector<const Row*>{&quarterly.row});
    const returns::AbevExport written = returns::abev_export({company, scope, context.prompter, context.desk},
                                                             quarterDefinition(ev), {&zantovar, &adjbev});
    exported.written = written.written;
    if (written.written)
        markExported(company);
    return exported;
}

} // namespace zan::flatrate
