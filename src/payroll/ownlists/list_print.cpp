/*
 * Chooses the layout of a print and builds the data that the layout shows. choosePrint decides
 * from the definition and the print mode, and its summarised flag has the same meaning as the
 * parameter of listReportData, which shapes the rows either as one sorted table or as a first
 * table with an optional child table. The definition's texts are then added as variables,
 * whichever shape was built.
 */
#include "payroll/ownlists/list_print.h"

#include "core/text.h"
#include "payroll/company/program.h"

#include <QDir>

#include <algorithm>

namespace zan::ownlists {
namespace {

constexpr int widestPortraitLine = 80;

void setHeaderLines(ReportData& data, const QString& header, const QString& first, const QString& second)
{
    // Lines end at the carriage return, whether or not a line feed follows. Lines after the second
    // are dropped, and a missing one becomes an empty text.
    const QStringList lines = QString(header).remove(u'\n').split(u'\r');
    data.set(first, lines.value(0)).set(second, lines.value(1));
}

} // namespace

PrintChoice choosePrint(const Zanlst& definition, PrintMode mode)
{
    const bool twoLines = !definition.lst28.trimmed().isEmpty();
    const QString portrait = twoLines ? "zangelis2" : "zangelis";
    const QString landscape = portrait + u'f';
    switch (mode) {
    case PrintMode::Portrait:
        // A summary needs a list of one line, a summary expression in lst31 and a blank lst32;
        // otherwise the plain portrait layout is used.
        if (!twoLines && !definition.lst31.trimmed().isEmpty() && definition.lst32.trimmed().isEmpty())
            return {"zangelisql1", true};
        return {portrait};
    case PrintMode::Landscape: return {landscape};
    case PrintMode::File: {
        const int width = definition.lst12.toInt();
        // A width of 80 stays portrait with 90 columns and 63 lines; 81 turns to landscape with 91
        // columns and 50 lines.
        const bool wide = width > widestPortraitLine;
        return {wide ? landscape : portrait, false, width + 10, wide ? 50 : 63};
    }
    case PrintMode::Export: break;
    }
    return {};
}

ReportData listReportData(const OwnList& list, const ListRows& rows, bool summarised)
{
    const Zanlst& definition = list.definition();
    ReportData data;
    if (summarised) {
        std::vector<std::pair<Value, QString>> lines;
        for (const ListLine& line : rows.lines)
            lines.emplace_back(list.evaluate(list.summary(), *line.first, line.firstLinked()), list.firstLine(line));
        // Rows with equal summary values must stand together to be grouped. Within a group the
        // line's text decides, and full ties keep the order in which the list was read.
        std::ranges::stable_sort(lines, [](const auto& a, const auto& b) {
            const int byKey = compare(a.first, b.first);
            return byKey != 0 ? byKey < 0 : compare(a.second, b.second) < 0;
        });
        DataTable table{{{"adatsum1", FieldType::Text}, {"adatsor", FieldType::Text}}};
        for (const auto& [key, text] : lines)
            table.rows.push_back({key, text});
        data = ReportData("clista", table);
    } else {
        DataTable first{{{"sor", FieldType::Text}, {"sorszam", FieldType::Number}}};
        DataTable second{{{"sor2", FieldType::Text}, {"sorszam", FieldType::Number}}};
        for (std::size_t row = 0; row < rows.lines.size(); ++row) {
            const ListLine& line = rows.lines[row];
            // The row's index, from 0, is the key that ties the child rows to it: the linked rows
            // of the third line all carry 2.
            first.rows.push_back({list.firstLine(line), Number(qint64(row))});
            if (!list.isOneToMany())
                continue;
            for (const Row* linked : line.linked)
                second.rows.push_back({list.secondLine(line, linked), Number(qint64(row))});
        }
        data = ReportData("lista", first);
        if (list.isOneToMany())
            data.child("lista2", second, "sorszam", "sorszam");
    }
    // Variables are set after both branches because the assignment to data there replaces the
    // whole object, with whatever was set before.
    data.setAll(definition);
    setHeaderLines(data, definition.lst16, "fej1", "fej2");
    setHeaderLines(data, definition.lst17, "fej3", "fej4");
    data.set("listasor", trimRight(definition.lst27)).set("listasor2", trimRight(definition.lst28));
    data.set("lcrelkey", list.isOneToMany() ? list.firstKey() : QString());
    return data;
}

QString textPrintPath(const Installation& installation, const QString& layout)
{
    return QDir(workFolder(installation)).filePath(layout + ".txt");
}

} // namespace zan::ownlists
