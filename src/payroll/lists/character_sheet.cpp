/*
 * Builds the wage payment sheet as one string of plain text for a character printer.
 * characterSheet first lets columnsOf settle which columns the rows need, and from their number
 * gets the width for captions, rules and totals. It then writes the rows page by page, three lines
 * a person, and ends with two lines of totals. Headings, figures and totals run over the same
 * column list, so a change to that list moves them together.
 */
#include "payroll/lists/character_lists.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/company/program.h"
#include "payroll/rules/rulebook.h"

namespace zan::lists {
namespace {

constexpr int figureWidth = 10;
constexpr int columnWidth = figureWidth + 1;
constexpr int headerLines = 10;
// Name, figures and receipt, as characterSheet writes them; the page count goes wrong once the two
// differ.
constexpr int linesOfPerson = 3;

enum class Group { Earnings, Deductions, Other, Net };

struct SheetColumn {
    QString heading;
    Group group;
    std::function<Number(const SheetRow&)> amount;
};

Number totalOf(const SheetColumn& column, std::span<const SheetRow> rows, bool midMonthOnly = false)
{
    Number total;
    for (const SheetRow& row : rows) {
        if (row.hokozi || !midMonthOnly)
            total += column.amount(row);
    }
    return total;
}

std::vector<SheetColumn> columnsOf(const Rulebook& rules, std::span<const SheetRow> rows, bool widePaper)
{
    using R = SheetRow;
    std::vector<SheetColumn> columns;
    // The sum decides, so a column also stays out when its amounts cancel out, such as 500 and
    // -500.
    const auto ifUsed = [&](SheetColumn column) {
        if (totalOf(column, rows) != 0)
            columns.push_back(std::move(column));
    };
    // The inner lambda copies the member pointer and the code, as the column outlives this call.
    // The rows are const and may lack the code, hence contains before at.
    const auto ifUsedCode = [&](const QString& name, Group group, std::map<int, Number> R::*amounts, int code) {
        ifUsed({name.toUpper(), group,
                [=](const R& row) { return (row.*amounts).contains(code) ? (row.*amounts).at(code) : 0; }});
    };
    const auto titles = [&](Group group, std::map<int, Number> R::*amounts) {
        for (int code = 1; code <= rules.titles().highestCode(); ++code)
            ifUsedCode(rules.titles().name(code), group, amounts, code);
    };

    if (widePaper)
        titles(Group::Earnings, &R::potlek);
    else
        columns.push_back({"ALAPBÉR", Group::Earnings, &R::alap_ber});
    columns.push_back({"BRUTTÓ BÉR", Group::Earnings, &R::brutto_ber});
    ifUsed({"NY.JÁRULÉK", Group::Deductions, &R::nyug_jar});
    ifUsed({"EÜ.JÁRULÉK", Group::Deductions, &R::eugy_jar});
    ifUsed({"MV.JÁRULÉK", Group::Deductions, &R::mv_jarulek});
    ifUsed({"T.B. JÁR.", Group::Deductions, &R::vall_jar});
    ifUsed({"SZJA ELÖLE", Group::Deductions, &R::szja});
    if (widePaper) {
        for (const Zankodszo& kind : rules.dictionaries().items(Dictionary::DeductionKind))
            ifUsedCode(kind.kod3, Group::Deductions, &R::levonas, kind.kod2);
        titles(Group::Other, &R::egyeb);
    } else {
        ifUsed({"MNY.TAGDIJ", Group::Deductions, &R::mag_nyug});
        columns.push_back({"LEV.ÖSSZES", Group::Deductions, &R::levonasok});
        ifUsed({"EGYÉB PÓT.", Group::Other, &R::epotlek});
    }
    ifUsed({"  ÁTUTALÁS", Group::Net, &R::atutalas});
    ifUsed({" KIFIZETÉS", Group::Net, &R::kifizetes});
    return columns;
}

QString groupTitles(const std::vector<SheetColumn>& columns)
{
    // gaps is the number of dots in the title, each of which turns into the same run of blanks.
    // Three columns are 33 wide, so with 10 dots each becomes 33 / 10 = 3 blanks. The titles stand
    // over their columns only while columnsOf keeps the groups together in the order earnings,
    // deductions, other.
    const auto spread = [&](Group group, QString title, int gaps) {
        const int width = int(std::ranges::count(columns, group, &SheetColumn::group)) * columnWidth;
        return padRight(title.replace('.', QString(width / gaps, u' ')), width);
    };
    return spread(Group::Earnings, "B.É.R.T.É.T.E.L.E.K.", 10) + spread(Group::Deductions, ".L.E.V.O.N.Á.S.O.K.", 10)
           + spread(Group::Other, ".E.G.Y.É.B.", 6);
}

QString figures(const std::vector<SheetColumn>& columns, const std::function<Number(const SheetColumn&)>& amountIn)
{
    QStringList cells;
    for (const SheetColumn& column : columns)
        cells << formatPlain(amountIn(column), 0, figureWidth);
    return cells.join(' ');
}

int pageLength(const CharacterSettings& settings)
{
    if (!settings.landscape)
        return 60;
    return settings.density == Density::Condensed ? 55 : settings.density == Density::Normal ? 40 : 50;
}

QString receiptOf(const SheetRow& row)
{
    // The zero amount is tested first, so a mid-month row with nothing paid out also reads as a
    // transfer.
    if (row.kifizetes.isZero())
        return "** átutalás **";
    return row.hokozi ? "*** hóközi kifizetés ***" : "átvette:__________________";
}

} // namespace

QString captionLine(const Rulebook& rules, int width)
{
    const QString left = QString("%1 %2. ").arg(systemTitle(rules.company().installation())).arg(rules.ev());
    return left + rules.employer().fnev.trimmed().rightJustified(width - left.size());
}

QString periodLine(const Rulebook& rules, int ho, const QDateTime& now, int timeWidth, int page)
{
    const QString time = "Készült:" + formatDateTime(now);
    // The field grows to the length of the text where a sheet of few columns gives too little
    // room: 2 columns make a width of 42 and a timeWidth of 12.
    return "Tárgyhó: " + rules.month(ho).toString() + '.' + padCentre(time, std::max<int>(timeWidth, time.size()))
           + "Lap:" + formatPlain(page, 0, 3);
}

QString characterSheet(const Rulebook& rules, std::span<const SheetRow> rows, int ho, const CharacterJob& job)
{
    const std::vector<SheetColumn> columns = columnsOf(rules, rows, job.settings.widePaper.value_or(true));
    // The extra 20 hold the labels to the right of the totals, the longer of which takes 17
    // characters.
    const int width = int(columns.size()) * columnWidth + 20;
    const QString doubleRule(width, u'=');
    QString headings;
    for (const SheetColumn& column : columns)
        headings += padRight(column.heading, figureWidth) + ' ';

    QString list = job.printer.setUp + '\n';
    const auto write = [&](const QStringList& lines) { list += lines.join('\n') + '\n'; };
    int page = 0;
    int used = 0;
    for (const SheetRow& row : rows) {
        // used has to pass the limit before a page is closed. In portrait 10 + 3 * 16 = 58 still
        // lets one more person in, and 61 breaks the page, so it takes 17.
        if (page == 0 || used > pageLength(job.settings)) {
            if (page++ > 0)
                list += doubleRule + '\n' + job.printer.ujlap;
            write({captionLine(rules, width), "", padCentre("Soros bérfizetési jegyzék", width + 6),
                   periodLine(rules, ho, job.now, width - 30, page), "", groupTitles(columns), headings, doubleRule});
            used = headerLines;
        }
        write({row.name.toUpper(), figures(columns, [&](const SheetColumn& column) { return column.amount(row); }),
               receiptOf(row).rightJustified(width)});
        used += linesOfPerson;
    }
    // Both totals run over the whole list, not over the last page; without rows they are written
    // with no page header before them.
    write({doubleRule, figures(columns, [&](const auto& column) { return totalOf(column, rows); }) + " <- Mindösszesen",
           QString(width, u'-'),
           figures(columns, [&](const auto& column) { return totalOf(column, rows, true); }) + " <- Ebből hóközi "});
    return list + job.printer.ujlap;
}

} // namespace zan::lists
