/*
 * Turns the rows that a list has read into a typed table and display texts, and writes the texts
 * as files. exportList splits the definition's line texts into terms and fills two results side by
 * side: a table column for a term that names a known field, and a text cell for every term. The
 * table can therefore have fewer columns than the header and the cells. writeListTexts takes that
 * result, builds each line with headerLine or textLine and encodes it.
 */
#include "payroll/ownlists/list_export.h"

#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/ownlists/line_terms.h"
#include "store/database.h"

namespace zan::ownlists {
namespace {

struct Term {
    expr::Expression expression;
    bool secondLine = false;
};

struct ExportedField {
    const RowType* type;
    int column;
    bool secondTable;
};

QString quoted(const QString& cell)
{
    // A cell a"b is written as "a""b"; a cell with none of these characters goes out unchanged.
    const bool needsQuotes = cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r');
    return needsQuotes ? u'"' + QString(cell).replace(u'"', "\"\"") + u'"' : cell;
}

} // namespace

ListExport exportList(const OwnList& list, const ListRows& rows)
{
    const Zanlst& definition = list.definition();
    ListExport result;
    std::vector<Term> terms;
    std::vector<ExportedField> fields;
    QStringList lines{definition.lst27};
    if (list.isOneToMany())
        lines << definition.lst28;
    for (int line = 0; line < lines.size(); ++line) {
        for (const QString& text : lineTerms(lines[line])) {
            terms.push_back({expr::Expression(text), line == 1});
            const expr::Name name = expr::Name::parse(termField(text));
            // A bare name belongs to the first table, as in ListScope. An alias that is neither of
            // the list's tables gives null and so no column.
            const RowType* type = name.alias.isEmpty() || name.alias == list.firstType()->name() ? list.firstType()
                                  : list.secondType() && name.alias == list.secondType()->name() ? list.secondType()
                                                                                                 : nullptr;
            const int column = type && !name.field.isEmpty() ? type->indexOf(name.field) : -1;
            if (column < 0) {
                // The empty caption keeps the header in step with the cells, which get an entry
                // for this term too.
                result.header << QString();
                continue;
            }
            const Column& declared = type->column(column);
            result.header << declared.caption;
            QString fieldName = declared.name;
            // A field named by two terms needs a second name: ABCDEFGHIJ, once taken, becomes
            // ABCDEFGH2, then ABCDEFGH3. The cut to 8 characters leaves room for the number.
            for (int n = 2; result.table.indexOf(fieldName) >= 0; ++n)
                fieldName = declared.name.left(8) + QString::number(n);
            result.table.fields.push_back(
                {fieldName, declared.type, declared.width, declared.decimals, declared.caption});
            // Pushed together with the table's field, so one index serves both in the loop that
            // fills a row.
            fields.push_back({type, column, type == list.secondType()});
        }
    }

    const auto add = [&](const ListLine& line, const Row* second) {
        std::vector<Value>& row = result.table.addRow();
        for (std::size_t field = 0; field < fields.size(); ++field) {
            const Row* from = fields[field].secondTable ? second : line.first;
            row[field] = from ? from->get(fields[field].column) : blankValue(result.table.fields[field].type);
        }
        QStringList& cells = result.cells.emplace_back();
        for (const Term& term : terms) {
            const Value value = list.evaluate(term.expression, *line.first, second);
            // The term has been evaluated by now even if its cell stays empty, so an error in a
            // second-line term is thrown for a row without linked rows too.
            cells << (term.secondLine && !second ? QString() : value.isText() ? value.text() : QString());
        }
    };
    for (const ListLine& line : rows.lines) {
        // In a one-to-one list the first linked row alone is used; further ones add no rows.
        if (!list.isOneToMany() || line.linked.empty())
            add(line, line.firstLinked());
        else
            for (const Row* linked : line.linked)
                add(line, linked);
    }
    return result;
}

QString textLine(const QStringList& cells)
{
    QStringList written;
    // The blanks are added before the quoting, so they stand inside the quotes: a;b becomes " a;b
    // ".
    for (const QString& cell : cells)
        written << quoted(u' ' + trimRight(cell) + u' ');
    return written.join(u';');
}

QString headerLine(const QStringList& captions)
{
    QStringList written;
    for (const QString& caption : captions)
        written << quoted(caption);
    return written.join(u';');
}

void writeListTexts(const QString& path, const ListExport& list, CodePage codePage)
{
    const QByteArray header = encode(headerLine(list.header) + "\r\n", codePage);
    QByteArray data;
    for (const QStringList& cells : list.cells)
        data += encode(textLine(cells) + "\r\n", codePage);
    writeFile(path + "f.txt", header);
    writeFile(path + "s.txt", data);
    writeFile(path + ".CSV", header + data);
}

} // namespace zan::ownlists
