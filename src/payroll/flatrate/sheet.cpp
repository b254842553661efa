/*
 * Defines the rows of a sheet and carries them to and from the stored table. Rows are looked up by
 * the beginning of their label, so the order of the labels is part of the lookup and not just of
 * the display. Table columns are addressed by position, and for that reason toTable, fromTable and
 * sheetFields have to change together. A sheet that lacks one particular row can be completed in
 * place.
 */
#include "payroll/flatrate/sheet.h"

#include "core/error.h"

namespace zan::flatrate {

int Sheet::find(QStringView label) const
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first match matters, because some labels begin with another one: "Jövedelem" also
        // starts "Jövedelem-mentesített-előző jár.alap", and "Családi kedvezmény" starts "Családi
        // kedvezmény alapja". The shorter label must stay higher up.
        if (rows[i].megnev.startsWith(label))
            return static_cast<int>(i);
    }
    return -1;
}

Number Sheet::amount(QStringView label, int month) const
{
    const int at = find(label);
    // `month` runs from 1 to 12 and is not checked.
    return at < 0 ? Number() : rows[at].months[month - 1];
}

void Sheet::zeroAmounts()
{
    for (SheetRow& row : rows) {
        row.months.fill(Number());
        row.osszes = Number();
    }
}

std::span<const QStringView> rowLabels()
{
    // Static, since the returned span only points at the array.
    static const QStringView labels[] = {
        row::bevetel,
        row::koltseg,
        row::jovedelem,
        row::adomentes,
        row::korrigalt,
        row::szamitottSzja,
        row::negyGyermek,
        row::fiatal25,
        row::anya30,
        row::szemelyi,
        row::elsoHazas,
        row::csaladi,
        row::csokkentettSzja,
        row::csaladiJarulekra,
        row::csaladiAlap,
        row::fizetendoSzja,
        row::gongyolitett,
        row::elozoJarulekalap,
        row::mentesitettJarulekalap,
        row::elmeletiJarulekalap,
        row::minimumJarulekalap,
        row::tenylegesJarulekalap,
        row::tenylegesJarulek,
        row::csaladiJarulekAlap,
        row::csaladiJarulek,
        row::csokkentettJarulek,
        row::fizetendoJarulek,
        row::elozoSzochoAlap,
        row::mentesitettSzochoAlap,
        row::elmeletiSzochoAlap,
        row::minimumSzochoAlap,
        row::tenylegesSzochoAlap,
        row::tenylegesSzocho,
        row::szochoKedvezmenyAlap,
        row::szochoKedvezmeny,
        row::csokkentettSzocho,
        row::fizetendoSzocho,
    };
    return labels;
}

std::vector<SheetRow> newRows()
{
    std::vector<SheetRow> rows;
    for (const QStringView label : rowLabels()) {
        SheetRow& row = rows.emplace_back();
        row.megnev = label.toString();
        // The three payable amounts are the bold rows.
        row.bold = label == row::fizetendoSzja || label == row::fizetendoJarulek || label == row::fizetendoSzocho;
    }
    return rows;
}

bool isAllowanceRow(const SheetRow& row)
{
    // The fragment also catches labels such as "Kedvezménnyel csökkentett szja", where the word
    // begins with a capital and is inflected.
    return row.megnev.contains(u"kedvezm", Qt::CaseInsensitive);
}

bool insertMissingRows(Sheet& sheet)
{
    if (sheet.find(row::csaladiJarulekAlap) >= 0)
        return false;
    const int contribution = sheet.find(row::tenylegesJarulek);
    // Without the contribution row there is no place to insert after, so the sheet stays unchanged
    // and the result is false here too.
    if (contribution < 0)
        return false;
    // The new row takes the place below the contribution; it keeps the flag of the row that moved away from there.
    const auto at = sheet.rows.begin() + contribution + 1;
    SheetRow added;
    added.megnev = row::csaladiJarulekAlap.toString();
    // Read before the insertion, which invalidates `at`. In a sheet with the usual order the
    // contribution is at index 22 and the new row lands at 23.
    added.bold = at == sheet.rows.end() ? false : at->bold;
    sheet.rows.insert(at, added);
    return true;
}

QString monthField(int month)
{
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    return names[month - 1];
}

const std::vector<Field>& sheetFields()
{
    static const std::vector<Field> fields = [] {
        std::vector<Field> made{{"megnev", FieldType::Text, 40}};
        for (int month = 1; month <= 12; ++month)
            made.push_back({monthField(month), FieldType::Number, 9});
        made.push_back({"osszes", FieldType::Number, 10});
        made.push_back({"bold", FieldType::Logical, 1});
        return made;
    }();
    return fields;
}

DataTable toTable(const Sheet& sheet)
{
    DataTable table{sheetFields()};
    for (const SheetRow& row : sheet.rows) {
        std::vector<Value>& values = table.addRow();
        values[0] = row.megnev;
        // Column 0 is the label, so January goes to column 1 and December to 12, followed by the
        // total and the flag. Rounding affects the table only; the sheet in memory keeps its
        // fractions.
        for (int month = 0; month < 12; ++month)
            values[month + 1] = round(row.months[month]);
        values[13] = round(row.osszes);
        values[14] = row.bold;
    }
    return table;
}

Sheet fromTable(const DataTable& table, const QString& file)
{
    const std::vector<Field>& wanted = sheetFields();
    bool same = table.fields.size() == wanted.size();
    // Starts only when the field counts agree, which keeps the index inside both lists. Names may
    // differ in case; type and decimals must match.
    for (std::size_t i = 0; same && i < wanted.size(); ++i) {
        const Field& field = table.fields[i];
        same = field.name.compare(wanted[i].name, Qt::CaseInsensitive) == 0 && field.type == wanted[i].type
               && field.decimals == wanted[i].decimals;
    }
    if (!same) {
        throw Error(ErrorKind::Damaged,
                    "Az átalányadós lap táblája nem a várt szerkezetű (megnev, jan … dec, osszes, bold): " + file);
    }
    Sheet sheet;
    for (const std::vector<Value>& values : table.rows) {
        SheetRow& row = sheet.rows.emplace_back();
        row.megnev = values[0].text();
        for (int month = 0; month < 12; ++month)
            row.months[month] = values[month + 1].number();
        row.osszes = values[13].number();
        row.bold = values[14].logical();
    }
    return sheet;
}

} // namespace zan::flatrate
