/*
 * Fills an empty company's database from the text tables of the start folder, within one
 * transaction. StartingTable picks the lines that hold in a year and turns them into rows, with
 * setFromText converting each cell by the type of its column. Dictionaries go in first, then the
 * parameters are carried forward year by year up to the employer's, and item counts, titles and
 * calendar follow. A value that does not fit its column throws before the commit.
 */
#include "payroll/install/starting_data.h"

#include "files/text_table.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/service/dictionary_changes.h"
#include "payroll/service/yearly_values.h"
#include "rows/alkalmazo.h"
#include "rows/berjogcm.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"

namespace zan::install {

namespace {

/// The upgrade rules bring the list of absence reasons only in this year, but earlier years need it just as much.
constexpr int absenceReasonsListedIn = 2021;

/// Sets a column from its text in a file; a logical is "yes" or empty.
void setFromText(Row& row, const QString& column, const QString& text)
{
    // The type of the blank column decides, not the look of the text, so digits meant for a text
    // column stay text.
    const Value blank = row.get(column);
    if (blank.isText())
        row.set(column, text);
    else if (blank.isLogical() && text == "yes")
        row.set(column, true);
    else if (const auto number = Number::parse(text); number && blank.isNumber())
        row.set(column, *number);
    else
        throw Error(ErrorKind::Damaged, QString("Hibás érték az induló adatokban: %1 = %2").arg(column, text));
}

/// One file of share/start/.
class StartingTable {
public:
    StartingTable(const QString& shareFolder, const char* name)
        : m_table(readTextTable(QString("%1/start/%2.txt").arg(shareFolder, name)))
    {
    }

    size_t size() const { return m_table.rows.size(); }
    QString cell(size_t line, const QString& column) const { return m_table.at(line, column).text(); }

    /// The `years` cell: "2011", "2012-2018", "2019-", or empty for every year.
    bool holdsIn(size_t line, int year) const
    {
        // "2019-" splits into 2019 and an empty end, so 2018 fails and 2025 holds. "2011" is its
        // own first and last end, and an empty cell gives 0 with no upper end.
        const QStringList ends = cell(line, "years").split('-');
        return year >= ends.first().toInt() && (ends.last().isEmpty() || year <= ends.last().toInt());
    }

    /// The row that the line's cells make, as far as they are named after its columns.
    template <class R>
    R row(size_t line) const
    {
        R row;
        for (const Field& field : m_table.fields) {
            // An empty cell, or one whose heading is no column of the row, leaves the row's
            // default in place.
            if (R::rowType().indexOf(field.name) >= 0 && !cell(line, field.name).isEmpty())
                setFromText(row, field.name, cell(line, field.name));
        }
        return row;
    }

private:
    DataTable m_table;
};

void writeDictionaries(Database& db, const StartingTable& dictionaries, const StartingTable& items)
{
    for (size_t line = 0; line < dictionaries.size(); ++line) {
        auto dictionary = dictionaries.row<Zankod>(line);
        db.insert(dictionary);

        // Item 1 of a dictionary means unknown or none, and is made here for every line of the
        // dictionaries table.
        Zankodszo notSet;
        notSet.kod1 = dictionary.kod1;
        notSet.kod2 = 1;
        notSet.kod3 = "ismeretlen v. nincs";
        db.insert(notSet);
    }
    for (size_t line = 0; line < items.size(); ++line)
        db.insert(items.row<Zankodszo>(line));
}

// Stores in each dictionary of the table the number of its items, the one for "not set" included.
void countItems(Database& db, const StartingTable& dictionaries)
{
    for (size_t line = 0; line < dictionaries.size(); ++line) {
        const QString code = dictionaries.cell(line, "kod1");
        db.setAll(db.from<Zankod>().where(&Zankod::kod1, code), &Zankod::kod2,
                  db.from<Zankodszo>().where(&Zankodszo::kod1, code).count());
    }
}

/// Writes the year's lines into the row that the year will be opened from.
void prepareParameters(Database& db, const StartingTable& parameters, int year)
{
    const std::vector<Zanparm> rows = db.from<Zanparm>().all();
    // A column without a line for this year keeps what the last row already holds; the first year
    // may start from a blank row.
    Zanparm last = rows.empty() ? Zanparm() : rows.back();
    for (size_t line = 0; line < parameters.size(); ++line) {
        if (parameters.holdsIn(line, year))
            setFromText(last, parameters.cell(line, "column"), parameters.cell(line, "value"));
    }
    db.save(last);
}

// The first line that matches burden and year wins, so the order of the table matters. No match
// means that no flag is set.
QStringList flagsOf(const StartingTable& burdens, const QString& burden, int year)
{
    for (size_t line = 0; line < burdens.size(); ++line) {
        if (burdens.cell(line, "burden") == burden && burdens.holdsIn(line, year))
            return burdens.cell(line, "flags").split(' ', Qt::SkipEmptyParts);
    }
    return {};
}

void writeTitles(Database& db, const StartingTable& titles, const StartingTable& burdens, int year)
{
    for (size_t line = 0; line < titles.size(); ++line) {
        if (!titles.holdsIn(line, year))
            continue;
        auto title = titles.row<Berjogcm>(line);
        title.jog17 = title.jog18 > 0;
        for (const QString& flag : flagsOf(burdens, titles.cell(line, "burden"), year))
            title.set(flag, true);
        db.insert(title);
        // Code and record number must agree, so a title left out for its year ahead of others
        // would put the later ones out of step.
        if (title.jog10 != title.recno)
            throw Error(ErrorKind::Damaged, "Hibás jogcímkód az induló adatokban: " + title.jog11);
    }
}

} // namespace

void writeStartingData(Database& db, const Alkalmazo& employer, const QString& shareFolder)
{
    const int ev = employer.ev.toInt();
    const StartingTable dictionaries(shareFolder, "dictionaries");
    const StartingTable parameters(shareFolder, "parameters");

    Transaction transaction(db);
    writeDictionaries(db, dictionaries, {shareFolder, "items"});
    // Each year is opened from the row prepared just before it, so the two calls must alternate
    // and no year may be skipped: 2013 runs 2011, 2012 and 2013.
    for (int year = firstInstallableYear; year <= ev; ++year) {
        prepareParameters(db, parameters, year);
        service::applyYearlyValues({db, year, employer});
    }
    // A loop that reached 2021 needs no extra pass; for an employer of 2018 the dictionary change
    // of 2021 is run here out of its year.
    if (ev < absenceReasonsListedIn)
        service::changeDictionaries({db, absenceReasonsListedIn, employer}, service::closingRules);
    // Counted only now, because the dictionary changes above can add items.
    countItems(db, dictionaries);

    writeTitles(db, {shareFolder, "titles"}, {shareFolder, "burdens"}, ev);
    for (Bernap& month : statutoryCalendar(ev))
        db.insert(month);
    transaction.commit();
}

} // namespace zan::install
