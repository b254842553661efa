/*
 * Exports the period totals to ABEV forms. exportPeriodTotals picks one of three routes from the
 * selected summary row, the employer's taxation and the year: KIVA, the 2012 training contribution
 * or the general summary. Each route checks the period, fills an ExportScope with the values that
 * field definitions may use, builds row lists from the summary and the analytics, and hands them
 * to exportForm. A refused or declined export comes back as an empty PeriodExported.
 * openingFormCode, abevTip and abevButton decide beforehand which form is offered and under what
 * tip.
 */
#include "payroll/posting/period_export.h"

#include "core/clock.h"
#include "core/prompter.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/annual_summary.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "rows/zantovar.h"
#include "store/query.h"

#include <QSet>

#include <algorithm>

namespace zan::posting {

namespace {

constexpr int trainingContribution = 97;
constexpr int firstKivaYear = 2013;
/// From 2006 the sole trader files the yearly return "584" in place of "07"; the forms changed again in April.
constexpr int soleTraderFormFrom = 2006;
// In this year the month decides as well: ranges within January to March still follow the earlier
// forms.
constexpr int formsChangedIn = 2006;
/// The only year with a monthly return of the vocational training contribution.
constexpr int trainingReturnYear = 2012;

const QString tipSuffix = QStringLiteral(" Adatexport ABEV-nek");
const QString trainingForm2012 = QStringLiteral("201212");

QString definitionOf(const QString& code)
{
    return "reports\\" + code + "_mezodef";
}

// Whether a form can be exported depends on its definition table being among the shipped files,
// not on a list of years.
bool ships(const Installation& installation, const QString& code)
{
    return !installation.shippedFile("reports/" + code + "_mezodef.dbf").isEmpty();
}

// Two digits of the year come first: 2013 gives "13KIVA".
QString kivaForm(int ev)
{
    return QString::number(ev).right(2) + "KIVA";
}

// The result is true in every case, so that a check can show its message and report the refusal in
// one return statement.
bool isRefused(const QString& text, Prompter& prompter, int seconds = 2)
{
    prompter.refuse(text, std::chrono::seconds(seconds));
    return true;
}

/// The summary rows that a test lets through, with every field of fokfil, in record order.
DataTable summaryWhere(const Summary& summary, const std::function<bool(const SummaryRow&)>& test)
{
    DataTable table = summary.table();
    // The last column of the table holds the record number, which leads back to the SummaryRow
    // that the test needs.
    std::erase_if(table.rows, [&](const std::vector<Value>& row) {
        const int recno = static_cast<int>(row.back().number().toInt64());
        return !test(summary.at(recno));
    });
    return table;
}

/// How many persons have an analytic row of the summary row.
qsizetype personsOf(const Analytics& analytics, int summaryRow)
{
    // Row 0 stands for a name that the summary lacks, which counts as nobody.
    if (summaryRow == 0)
        return 0;
    // A person may have several analytic rows on the same summary row, so distinct persons are
    // counted, not rows.
    QSet<int> persons;
    for (const AnalyticRow& row : analytics.rows())
        if (row.summary == summaryRow)
            persons.insert(row.person);
    return persons.size();
}

/// The export's own values, with the sum of the analytic rows that the field definitions may call.
class ExportScope : public expr::Variables {
public:
    // Gives each name a starting value, so that a form definition can refer to it on any route.
    // The routes then overwrite the ones they know. The outer scope is held by pointer and has to
    // outlive this one.
    ExportScope(const expr::Scope& outer, const Cursors& cursors, const PeriodChoice& choice, bool eva)
        : expr::Variables(&outer), m_analfil(cursors.analytics.table())
    {
        set("nDataSess", Value(Number(1)))
            .set("nAzonTip", Value(Number(static_cast<int>(choice.identifier))))
            .set("lSummary", Value(choice.summaryOnly))
            .set("lEva", Value(eva))
            .set("rehab", Value(Number(0)))
            .set("nkedvfo", Value(Number(0)))
            .set("nstatlsz", Value(Number(0)));
        for (const char* name : {"fho", "fho1", "fho2", "fho3", "ho1", "ho2", "ho3", "zan11", "zan14", "zan138"})
            set(name, Value(QString()));
        functions() = analyticSums(cursors);
    }

    const DataTable& analfil() const { return m_analfil; }

private:
    DataTable m_analfil;
};

/// Hands one form to the writer, the first list selected on its first row.
void exportForm(const PeriodExporting& exporting, const expr::Scope& scope, const QString& code,
                const std::vector<const returns::RowList*>& lists, PeriodExported& result)
{
    returns::abev_export({exporting.company, scope, exporting.prompter, exporting.desk}, definitionOf(code), lists);
    result.codes << code;
}

// Exports the KIVA form. A range other than three or twelve months needs the user's consent; the
// two head count values are set for a full year only and stay zero otherwise.
PeriodExported exportKiva(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice,
                          ExportScope& scope, int ev)
{
    const Range range = choice.range;
    // The difference of the month numbers, one less than the length: 1 to 3 gives 2 and 1 to 12
    // gives 11.
    const int span = range.last - range.first;
    if (span != 2 && span != 11
        && !exporting.prompter.confirm("Nem negyedéves vagy éves időszakról történik a KIVA feladás, mégis feladja?"))
        return {};
    const Summary& summary = cursors.catalogue.summary;
    if (span == 11) {
        // Persons with an allowance are those on the selected row less those on the row without
        // allowance: 12 and 5 give 7.
        const qsizetype withAllowance = personsOf(cursors.analytics, choice.current)
                                        - personsOf(cursors.analytics, summary.find(" adókedvezmény nélkül"));
        scope.set("nkedvfo", Value(Number(static_cast<qint64>(withAllowance))));
        if (const int costs = summary.find("összes bérköltség"))
            scope.set("nstatlsz", Value(summary.at(costs).statlsz));
    }
    // Rows with a filled bevmez are left out. abevButton makes the same distinction before it
    // offers the KIVA tip.
    const DataTable rows = summaryWhere(
        summary, [](const SummaryRow& row) { return row.jogkod == kivaCode && trim(row.bevmez).isEmpty(); });
    const returns::RowList fokfil("fokfil", rows);
    const returns::RowList analfil("analfil", scope.analfil());
    PeriodExported result{PeriodExportKind::Kiva};
    exportForm(exporting, scope, kivaForm(ev), {&fokfil, &analfil}, result);
    return result;
}

// Exports the 2012 training form.
PeriodExported exportTraining(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice,
                              const ExportScope& scope)
{
    // A range that ends in December has to start in January: 12 to 12 is refused, while 1 to 12
    // and 11 to 11 pass.
    if (choice.range.last == 12 && choice.range.first != 1) {
        isRefused("12. hónapról nem adható fel havi bevallás,\nkészítsen kigyűjtést 01-12 hóra!", exporting.prompter,
                  5);
        return {};
    }
    const DataTable rows = summaryWhere(cursors.catalogue.summary,
                                        [](const SummaryRow& row) { return row.jogkod == trainingContribution; });
    const returns::RowList fokfil("fokfil", rows);
    const returns::RowList analfil("analfil", scope.analfil());
    PeriodExported result{PeriodExportKind::Training};
    exportForm(exporting, scope, trainingForm2012, {&fokfil, &analfil}, result);
    return result;
}

/// The month values of the range, and the refusals that the return period makes. True when refused.
bool periodRefuses(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice,
                   const QString& bevido, const std::vector<Zantovar>& employees, ExportScope& scope)
{
    const Range range = choice.range;
    Prompter& prompter = exporting.prompter;
    // bevido "1" and a single month require each other, so a mismatch is refused from either side.
    if (range.isSingleMonth()) {
        if (bevido != u"1")
            return isRefused("Nem havi bevallású cég!", prompter);
        scope.set("fho", bermezo(range.first));
    } else if (bevido == u"1") {
        return isRefused("Havi bevallású cég!", prompter);
    }
    // Three months are accepted for bevido "2" only. Other lengths pass through unchecked here,
    // unless bevido is "1".
    if (range.first + 2 == range.last) {
        if (bevido != u"2")
            return isRefused("Nem negyedéves bevallású cég!", prompter);
        // Fills fho1 to fho3 and ho1 to ho3: for the range 4 to 6, fho1 stands for month 4 and
        // fho3 for month 6.
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            scope.set("fho" + n, bermezo(range.first + i)).set("ho" + n, monthText(range.first + i));
        }
        const Summary& summary = cursors.catalogue.summary;
        // Passed on in thousands: a total of 250000 becomes 250. Without such a row the value is
        // zero.
        const int rehab = summary.find("rehabilitációs hozzájárulás");
        scope.set("rehab", Value(rehab ? Number(summary.at(rehab).mindossz) / 1000 : Number(0)));
        if (!employees.empty())
            scope.set("zan11", employees.front().zan11);
    }
    return false;
}

/// The sole trader's yearly return: "584" when the analytics hold the owner alone. Empty when refused.
QString soleTraderCode(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice,
                       const Alkalmazo& employer, int ev, qsizetype employees)
{
    Prompter& prompter = exporting.prompter;
    // Without a unit filter the number of stored employees decides; with one, the names in the
    // analytics are checked below.
    if (choice.byUnit == false && employees > 1) {
        isRefused("Nincs szervezeti egység szűrő beállítva!", prompter);
        return {};
    }
    // For 2005 the result is "200507". For 2007 it is "2007584" when the owner is alone in the
    // analytics, a refusal when others are there too, and otherwise "2007084", which is refused
    // below with advice to change the return period.
    QString code = QString::number(ev) + "07";
    if (ev >= soleTraderFormFrom) {
        code = QString::number(ev) + "084";
        QSet<QString> names;
        for (const AnalyticRow& row : cursors.analytics.rows())
            names.insert(cursors.analytics.persons()[row.person].name);
        const bool ownerAmong = std::any_of(names.begin(), names.end(),
                                            [&](const QString& name) { return isNamedInEmployer(name, employer); });
        if (ownerAmong) {
            if (names.size() > 1) {
                isRefused("Hibás szervezeti egység szűrő!", prompter);
                return {};
            }
            code = QString::number(ev) + "584";
        }
    }
    if (code == QString::number(ev) + "084") {
        isRefused(code + " bevalláshoz állítsa át a Bevallási időszakot: Éves 03-asra!", prompter, 3);
        return {};
    }
    return code;
}

/// The early 2006 forms of an owner who is also the firm's first employee: "58" for the fifth character, and a
/// quarterly filer's "1" before the seventh.
QString earlyOwnersCode(QString code, const QString& bevido)
{
    // "200601" becomes "2006581". For a quarterly filer "200602" becomes "2006582" and then
    // "20065812".
    code = code.left(4) + "58" + code.mid(5);
    if (bevido == u"2")
        code.insert(6, u'1');
    return code;
}

// Exports the general summary form and, where one ships, a second form from the same lists.
// Refusals come before the notice and the building of the tables, so a refused export has written
// nothing.
PeriodExported exportSummary(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice,
                             ExportScope& scope, const Rulebook& rules)
{
    const Alkalmazo& employer = rules.employer();
    const int ev = rules.ev();
    const Range range = choice.range;
    const QString bevido = trim(employer.bevido);
    // The tip begins with the form code, and its first six characters are taken. A sole trader's
    // seven-character code would be cut short, but for bevido "7" soleTraderCode replaces it
    // below.
    QString code = choice.openingTip.left(6);

    std::vector<Zantovar> employees = rules.db().from<Zantovar>().all();
    // An empty filter lets everybody through. The filtered list also decides who counts as the
    // first employee in the steps below.
    if (choice.persons)
        std::erase_if(employees, [&](const Zantovar& e) { return !choice.persons(e); });
    if (periodRefuses(exporting, cursors, choice, bevido, employees, scope))
        return {};

    std::optional<Zantovar> owner;
    if (bevido == u"3" || bevido == u"7") {
        owner = ownerOf(employees, employer);
        if (owner)
            scope.set("zan11", owner->zan11).set("zan14", owner->zan14).set("zan138", owner->zan138);
    }
    std::optional<Adjbev> annual;
    if (bevido == u"7") {
        // Without a unit filter any second employee refuses, whatever the other filter lets through.
        const qsizetype stored = rules.db().from<Zantovar>().count();
        code = soleTraderCode(exporting, cursors, choice, employer, ev, stored);
        if (code.isEmpty())
            return {};
        // The yearly relationship is collected for form "584" only, and only when the owner is
        // among the filtered employees.
        if (code.endsWith(u"584") && owner)
            annual = returns::bevgyujt(rules, owner->zan11).relationship;
    }

    exporting.prompter.notice(QStringLiteral("Adatexport..."));
    DataTable bevall = exportTable(cursors.catalogue.summary);
    // Form "584" takes the months in forints; the other forms take them in thousands. jaralap and
    // mindossz are left as they are.
    if (!code.endsWith(u"584")) {
        const int jan = bevall.indexOf("jan");
        for (std::vector<Value>& row : bevall.rows) {
            std::array<qint64, 12> months{};
            // Relies on the twelve months standing side by side from "jan" on, as exportTable lays
            // them out.
            for (int m = 0; m < 12; ++m)
                months[m] = row[jan + m].number().toInt64();
            const std::array<qint64, 12> thousands = inThousands(months);
            for (int m = 0; m < 12; ++m)
                row[jan + m] = Value(Number(thousands[m]));
        }
    }
    if (ev == formsChangedIn && range.first <= 3 && (bevido == u"1" || bevido == u"2") && !employees.empty()
        && isNamedInEmployer(employees.front().zan12, employer))
        code = earlyOwnersCode(code, bevido);

    // This list follows mindossz alone, while "bevall" also keeps rows that have a line number but
    // no total.
    const DataTable nonZero =
        summaryWhere(cursors.catalogue.summary, [](const SummaryRow& row) { return row.mindossz != 0; });
    const returns::RowList exported("bevall", bevall);
    const returns::RowList fokfil("fokfil", nonZero);
    const returns::RowList analfil("analfil", scope.analfil());
    std::vector<const returns::RowList*> lists{&exported, &fokfil, &analfil};
    // Points into annual, which therefore has to stay in place until the last form is written.
    std::vector<const Row*> annualRows;
    if (annual)
        annualRows.push_back(&*annual);
    // The list is passed even when it is empty, with its row type, so the forms get the same four
    // lists either way.
    const returns::RowList adjbev("adjbev", Adjbev::rowType(), annualRows);
    lists.push_back(&adjbev);

    PeriodExported result{PeriodExportKind::Summary};
    result.nonZeroOnly = true;
    exportForm(exporting, scope, code, lists, result);

    // Early periods pair the form with its "8" variant, and a full year with bevido "3" pairs it
    // with the "84a" variant. Elsewhere the text stays empty and no second form is tried.
    QString second;
    if (ev < formsChangedIn || (ev == formsChangedIn && range.last <= 3))
        second = withEightInserted(code);
    else if (bevido == u"3" && range.length() == 12)
        second = withEightyFourA(code);
    if (!second.isEmpty() && ships(exporting.company.installation(), second))
        exportForm(exporting, scope, second, lists, result);
    return result;
}

} // namespace

// Finds the form to offer first. For 2014 with bevido "2" it tries "201402", then "14KIVA", then
// "201412", and returns an empty text when none of them ships.
QString openingFormCode(const Installation& installation, const Alkalmazo& employer, int ev)
{
    const QString year = QString::number(ev);
    QString code = year + "0" + trim(employer.bevido);
    if (ev >= soleTraderFormFrom && code == year + "07")
        code = year + "584";
    if (ships(installation, code))
        return code;
    // The year's "12" form, and over it the KIVA form where that ships too.
    if (ships(installation, kivaForm(ev)))
        return kivaForm(ev);
    return ships(installation, year + "12") ? year + "12" : QString();
}

// "200601" becomes "2006081".
QString withEightInserted(const QString& code)
{
    return code.left(5) + "8" + code.mid(5);
}

// The sixth character is replaced, not kept: "200703" becomes "2007084a".
QString withEightyFourA(const QString& code)
{
    return code.left(5) + "84a" + code.mid(6);
}

// The tip starts with the form code because exportSummary reads the code back from there. The
// second code is named only where that form ships.
QString abevTip(const Installation& installation, const QString& code)
{
    const QString second = withEightInserted(code);
    return (ships(installation, second) ? code + " + " + second : code) + tipSuffix;
}

bool isKivaPeriod(const Alkalmazo& employer, int ev, Range range)
{
    if (ev < firstKivaYear)
        return false;
    // An employer now under KIVA qualifies for any month from 2013 on; the date is not looked at.
    if (employer.adotipus == Taxation::Kiva)
        return true;
    const Date since = employer.adotipusk;
    // For one who was under KIVA before, the range has to end no later than the month of the
    // change. With a change in May 2016 a range ending in May gives 201605 and passes, while June
    // gives 201606 and fails.
    return employer.adotipuse == Taxation::Kiva && !since.isEmpty()
           && ev * 100 + range.last <= since.year() * 100 + since.month();
}

// Decides whether the selected row offers an export and what its tip says. With no row selected
// the button stays hidden but already has its tip.
AbevButton abevButton(const Installation& installation, const Alkalmazo& employer, int ev, const QString& openingCode,
                      const SummaryRow* current, Range range)
{
    AbevButton button{false, abevTip(installation, openingCode)};
    if (!current)
        return button;
    // The training and KIVA rows show the button even when the opening form does not ship.
    button.visible = (!paysEva(employer) && current->jogkod == trainingContribution && ev == trainingReturnYear)
                     || (employer.adotipus == Taxation::Kiva && current->jogkod == kivaCode && ev >= firstKivaYear)
                     || ships(installation, openingCode);
    if (button.visible && current->jogkod == kivaCode && trim(current->bevmez).isEmpty()
        && isKivaPeriod(employer, ev, range) && ships(installation, kivaForm(ev)))
        button.tip = kivaForm(ev) + tipSuffix;
    return button;
}

// Rounds to thousands and carries the remainder on, so that the rounded months keep step with the
// running total. Three months of 400 give 0, 1 and 0: 400 rounds to 0 and carries 400, 800 rounds
// to 1 and carries -200, and 200 rounds to 0.
std::array<qint64, 12> inThousands(const std::array<qint64, 12>& months)
{
    std::array<qint64, 12> thousands{};
    qint64 carry = 0;
    for (std::size_t m = 0; m < months.size(); ++m) {
        // An empty month stays zero and passes the carry on untouched to the next month with an
        // amount.
        if (months[m] == 0)
            continue;
        const qint64 sum = carry + months[m];
        thousands[m] = round(Number(sum) / 1000).toInt64();
        carry = sum - 1000 * thousands[m];
    }
    return thousands;
}

// Builds the "bevall" table: the name, twelve months, the line number, the base and the total. The
// values are added by position, so their order has to match the fields.
DataTable exportTable(const Summary& summary)
{
    DataTable table;
    table.fields = {{"jogcim", FieldType::Text, 40}};
    for (const char* month : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
        table.fields.push_back({month, FieldType::Number, 9});
    table.fields.push_back({"bevsor", FieldType::Number, 4});
    table.fields.push_back({"jaralap", FieldType::Number, 10});
    table.fields.push_back({"mindossz", FieldType::Number, 10});
    std::vector<const SummaryRow*> rows;
    for (const SummaryRow& row : summary.rows())
        if (row.bevsor > 0 || row.mindossz > 0)
            rows.push_back(&row);
    // A stable sort keeps rows with the same line number in summary order; rows without a line
    // number come first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SummaryRow* a, const SummaryRow* b) { return a->bevsor < b->bevsor; });
    for (const SummaryRow* row : rows) {
        std::vector<Value> values{row->jogcim};
        for (const qint64 month : row->months)
            values.emplace_back(Number(month));
        values.emplace_back(Number(row->bevsor));
        values.emplace_back(Number(row->jaralap));
        values.emplace_back(Number(row->mindossz));
        table.rows.push_back(std::move(values));
    }
    return table;
}

// The first employee in list order whose name matches the employer is taken, so the order of the
// list decides between two matches.
std::optional<Zantovar> ownerOf(const std::vector<Zantovar>& employees, const Alkalmazo& employer)
{
    for (const Zantovar& employee : employees)
        if (isNamedInEmployer(employee.zan12, employer))
            return employee;
    return std::nullopt;
}

PeriodExported exportPeriodTotals(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice)
{
    // Row 0 means that no row is selected; it has to be ruled out before the summary is asked for
    // it.
    if (choice.current == 0)
        return {};
    const Rulebook rules(exporting.company);
    const Alkalmazo& employer = rules.employer();
    const int ev = rules.ev();
    const bool eva = paysEva(employer);
    const SummaryRow& current = cursors.catalogue.summary.at(choice.current);
    // Built for the last month of the range, and declared before scope, which points to it.
    const CompanyScope outer(exporting.company, exporting.clock, choice.range.last);
    ExportScope scope(outer, cursors, choice, eva);
    // KIVA is tested first. A KIVA row outside a KIVA period falls through to the general summary.
    if (current.jogkod == kivaCode && isKivaPeriod(employer, ev, choice.range))
        return exportKiva(exporting, cursors, choice, scope, ev);
    if (!eva && current.jogkod == trainingContribution && ev == trainingReturnYear)
        return exportTraining(exporting, cursors, choice, scope);
    return exportSummary(exporting, cursors, choice, scope, rules);
}

} // namespace zan::posting
