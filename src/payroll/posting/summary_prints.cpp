/*
 * Builds the printed, reported and exported forms of a run from its cursors without changing them.
 * The summary's record number ties the parts together: it counts from 1, stands one above the
 * index in the table's rows, and appears as text in the jogrek field of the analytics. The report
 * functions gather tables and the analossz function into a ReportData and finish it with withHead,
 * while characterSummary writes its pages straight into a string from a table it is given.
 */
#include "payroll/posting/summary_prints.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/posting/month_close.h"
#include "payroll/rules/analytic_sum.h"
#include "payroll/rules/rulebook.h"

#include <QHash>

#include <memory>

namespace zan::posting {

namespace {

// The sum of the columns: 40 for the title, 13 for the total, and three groups of 13 for an amount
// and 4 for a headcount. A change to one width needs the headings and this number changed too.
constexpr int listWidth = 104;
constexpr int linesOfPage = 60;

QString amount(const Value& value)
{
    // The picture is 13 characters long, so shorter results are padded to the same width and the
    // columns stay aligned.
    return formatPicture(value, QStringLiteral("9,999,999,999")).rightJustified(13);
}

QString headcount(const Value& value)
{
    return formatPlain(value.number(), 0, 4);
}

} // namespace

DataTable shownSummary(const Cursors& cursors)
{
    const Summary& summary = cursors.catalogue.summary;
    // Has one row for each record, in record order, which is what allows the index recno - 1
    // below. A row without content is still shown if its statlsz is not zero.
    const DataTable all = summary.table(false);
    DataTable shown{.fields = all.fields};
    for (int recno = 1; recno <= summary.size(); ++recno)
        if (summary.at(recno).hasContent() || summary.at(recno).statlsz != Number(0))
            shown.rows.push_back(all.rows[recno - 1]);
    return shown;
}

QString characterSummary(const Rulebook& rules, const DataTable& summary, const PrintHead& head,
                         const CharacterPrinter& printer)
{
    // Shortens wide gaps in a single pass: four spaces become one, and eight become two.
    const QString caption = QString(head.caption).replace(QStringLiteral("    "), QStringLiteral(" "));
    const QString period = "Feladási hó: " + periodText(rules.ev(), head.range);
    QString text = printer.setUp;
    const auto write = [&](const QString& line) { text += line + '\n'; };
    int lines = 0;
    int page = 0;
    const auto pageHead = [&] {
        // Closes the page before, so it is left out on the first one. The last page is closed
        // after the loop.
        if (page > 0)
            text += QString(listWidth, u'-') + '\n' + printer.ujlap;
        ++page;
        write(caption);
        write({});
        write(padCentre(summaryListName, listWidth));
        write(period + padCentre("Készült:" + head.today.toString(), 70) + "Lap:" + padLeft(QString::number(page), 3));
        write({});
        // Counts the lines written so far, and has to be kept in step with them by hand. With the
        // column headings a page starts at 8, or at 10 if there is a filter.
        lines = 5;
        if (!head.filter.isEmpty()) {
            write(head.filter);
            write({});
            lines += 2;
        }
        write(QString(60, u' ') + "Főállásúak      Nyugdíjasok      Megbízottak");
        write(
            "Jogcím megnevezése                       Mindösszesen       Összeg  Fő       Összeg  Fő       Összeg  Fő");
        write(QString(listWidth, u'='));
        lines += 3;
    };
    for (std::size_t row = 0; row < summary.rows.size(); ++row) {
        // Tested before a row and not between its two lines, so a base is not parted from its
        // title. A row that starts at 60 and has a base brings the page to 62 lines.
        if (page == 0 || lines > linesOfPage)
            pageHead();
        const auto field = [&](const char* name) { return summary.at(row, name); };
        write(padRight(field("jogcim").text(), 40) + amount(field("mindossz")) + amount(field("fo_ossz"))
              + headcount(field("fo_fo")) + amount(field("ny_ossz")) + headcount(field("ny_fo"))
              + amount(field("mb_ossz")) + headcount(field("mb_fo")));
        ++lines;
        if (field("jaralap").number() != Number(0)) {
            write(padLeft(QStringLiteral("alapja:"), 40) + amount(field("jaralap")));
            ++lines;
        }
    }
    // An empty summary never calls pageHead, so its output is just the printer's set-up, this rule
    // and the page feed.
    write(QString(listWidth, u'='));
    return text + printer.ujlap;
}

DataTable postingSummary(const Cursors& cursors)
{
    const Summary& summary = cursors.catalogue.summary;
    QString lastText;
    // Searched from the end: the title of the last row with content becomes the bookdesc of all
    // the rows of the result. Without such a row it stays empty.
    for (int recno = summary.size(); recno >= 1; --recno)
        if (summary.at(recno).hasContent()) {
            lastText = summary.at(recno).jogcim;
            break;
        }
    DataTable table{{{"bookassets", FieldType::Text, 10},
                     {"bookliabil", FieldType::Text, 10},
                     {"booksum1", FieldType::Number, 13, 2},
                     {"bookbank", FieldType::Number, 5},
                     {"bookdesc", FieldType::Text, 40},
                     {"pairdesc", FieldType::Text, 40}}};
    QHash<QString, std::size_t> byPair;
    std::vector<const PostingLine*> lines;
    for (const PostingLine& line : cursors.catalogue.postings.lines())
        if (line.booksum1 != Number(0))
            lines.push_back(&line);
    // Lines of a pair come together with the lowest bookline first. That first line supplies the
    // pairdesc, so the order decides which description is shown.
    std::ranges::stable_sort(lines, [](const PostingLine* a, const PostingLine* b) {
        return std::tuple(a->bookassets, a->bookliabil, a->bookline)
               < std::tuple(b->bookassets, b->bookliabil, b->bookline);
    });
    for (const PostingLine* line : lines) {
        // Padding the first account keeps different pairs apart: without it 12 with 34 and 123
        // with 4 would both give 1234.
        const QString pair = padRight(line->bookassets, 10) + line->bookliabil;
        if (const auto found = byPair.constFind(pair); found != byPair.cend()) {
            auto& row = table.rows[*found];
            // Positions 2 and 3 are booksum1 and bookbank in the field list above, so reordering
            // the fields needs a change here. A pair whose lines cancel out stays in the table
            // with a sum of zero.
            row[2] = row[2].number() + line->booksum1;
            row[3] = row[3].number() + line->bookbank;
            continue;
        }
        byPair.insert(pair, table.rows.size());
        table.rows.push_back(
            {line->bookassets, line->bookliabil, line->booksum1, line->bookbank, lastText, line->bookdesc});
    }
    return table;
}

namespace {

ReportData& withHead(ReportData& data, const Rulebook& rules, const PrintHead& head)
{
    return data.set("elho", zeroPadded(head.range.first, 2))
        .set("felho", zeroPadded(head.range.last, 2))
        .set("idoszak", periodText(rules.ev(), head.range))
        .set("szűrés", head.filter);
}

} // namespace

ReportData summaryReport(const Rulebook& rules, const Cursors& cursors, const PrintHead& head)
{
    ReportData data("fokfil", shownSummary(cursors));
    data.add("sbooking", postingSummary(cursors));
    data.addFunctions(analyticSums(cursors));
    return withHead(data, rules, head);
}

ReportData analyticsReport(const Rulebook& rules, const Cursors& cursors, const std::vector<int>& rows,
                           const PrintHead& head, Identifier identifier, bool summaryOnly, Group group)
{
    const DataTable all = cursors.catalogue.summary.table(false);
    DataTable chosen{.fields = all.fields};
    // The numbers given are record numbers, as rowsChosenForAnalytics returns them, and the order
    // of the list becomes the order of the report.
    for (const int recno : rows)
        chosen.rows.push_back(all.rows.at(recno - 1));
    DataTable analytics = cursors.analytics.table();
    // The analytics hold the record number as text, so a numeric copy is added for the relation to
    // recno below. It goes last, which leaves the positions of the other columns unchanged.
    analytics.fields.push_back({"sor", FieldType::Number, 3});
    const int jogrek = analytics.indexOf("jogrek");
    const int csoport = analytics.indexOf("csoport");
    // Group::None stands for no restriction here, so the lines of all groups are kept.
    if (group != Group::None)
        std::erase_if(analytics.rows,
                      [&](const std::vector<Value>& row) { return trim(row[csoport].text()) != groupCode(group); });
    for (auto& row : analytics.rows)
        row.push_back(trim(row[jogrek].text()).toInt());
    ReportData data("fokfil", chosen);
    data.child("analfil", analytics, "sor", "recno");
    data.set("nAzonTip", static_cast<int>(identifier)).set("lSummary", summaryOnly).set("nDataSess", 1);
    data.addFunctions(analyticSums(cursors));
    return withHead(data, rules, head);
}

expr::Functions analyticSums(const Cursors& cursors)
{
    // The tables are copied once and shared by the function, which can therefore be called after
    // the cursors have changed or gone, and still sees the state of this moment.
    const auto fokfil = std::make_shared<const DataTable>(cursors.catalogue.summary.table());
    const auto analfil = std::make_shared<const DataTable>(cursors.analytics.table());
    expr::Functions functions;
    // The fifth argument named the form's data, which are the only data here.
    functions.add("analossz", 4, 5, [fokfil, analfil](expr::Arguments arguments, const expr::Scope& caller) {
        // The first argument is the text of an expression, which analossz receives together with
        // the caller's scope; the next three are read as whole numbers.
        const expr::Expression amount(arguments[0].text());
        const auto whole = [&](int i) { return static_cast<int>(arguments[i].number().toInt64()); };
        return Value(analossz(*fokfil, *analfil, amount, whole(1), whole(2), whole(3), caller));
    });
    return functions;
}

std::vector<int> rowsChosenForAnalytics(const Cursors& cursors)
{
    std::vector<int> rows;
    const Summary& summary = cursors.catalogue.summary;
    // Takes rows that are marked for listing and have a total other than zero, and returns their
    // record numbers, not indexes.
    for (int recno = 1; recno <= summary.size(); ++recno)
        if (summary.at(recno).listaz && summary.at(recno).mindossz != 0)
            rows.push_back(recno);
    return rows;
}

DataTable analyticsExport(const Cursors& cursors, int summaryRow)
{
    const DataTable all = cursors.analytics.table();
    static const char* const names[] = {"szemely", "taj", "adoszam", "szemnev", "honap", "osszeg", "jaralap"};
    DataTable table;
    std::vector<int> columns;
    for (const char* name : names) {
        // Positions are looked up once by name, so the export keeps the order of the list above
        // whatever the order in the analytics.
        columns.push_back(all.indexOf(name));
        table.fields.push_back(all.fields[columns.back()]);
    }
    // jogrek is compared untrimmed, so the key needs the same padding: row 7 is two spaces and a
    // 7.
    const QString key = padLeft(QString::number(summaryRow), 3);
    const int jogrek = all.indexOf("jogrek");
    for (const auto& row : all.rows) {
        if (row[jogrek].text() != key)
            continue;
        auto& exported = table.rows.emplace_back();
        for (const int column : columns)
            exported.push_back(row[column]);
    }
    return table;
}

QString analyticsExportName(int summaryRow)
{
    // Filled with zeros, unlike the key in analyticsExport, so that the name has no spaces: row 7
    // gives anal007.
    return "anal" + zeroPadded(summaryRow, 3);
}

} // namespace zan::posting
