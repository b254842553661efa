/*
 * Resolves return codes to columns and moves field values in and out of rows by those codes. The
 * row type lists a table's columns whatever the year, and the company's year decides which of them
 * are present; ReturnColumns matches the two once, when it is constructed. ReturnRow reads and
 * writes through that match, so set() and add() refuse a code that the year lacks. A row keeps
 * only a pointer to its ReturnColumns, which must therefore outlive it.
 */
#include "payroll/returns/return_row.h"

#include "core/error.h"
#include "store/database.h"

namespace zan::returns {
namespace {

const QString personColumn = "zan11";
const QString monthColumn = "adt10";
const QString splitTag = "szem_hojv";

QHash<QString, int>& codeIds()
{
    // Shared by every ReturnColumns and never emptied, so a number once given stays valid until
    // the program ends.
    static QHash<QString, int> ids;
    return ids;
}

constexpr Month first2009Twin{2009, 7};
constexpr Month last2009Twin{2009, 12};

} // namespace

QString nameOf(ReturnTable table)
{
    switch (table) {
    case ReturnTable::Adobev: return "adobev";
    case ReturnTable::Adjbev: return "adjbev";
    case ReturnTable::Adjbev2: return "adjbev2";
    case ReturnTable::Adsbev: return "adsbev";
    case ReturnTable::Adsbev2: return "adsbev2";
    case ReturnTable::Adebev: return "adebev";
    }
    return {};
}

bool holdsSplits(ReturnTable table)
{
    return table == ReturnTable::Adjbev || table == ReturnTable::Adjbev2;
}

ReturnTable forPostingMonth(ReturnTable table, Month month)
{
    // Both ends belong to the range: July and December 2009 switch tables, June 2009 and January
    // 2010 do not.
    if (month < first2009Twin || month > last2009Twin)
        return table;
    if (table == ReturnTable::Adjbev)
        return ReturnTable::Adjbev2;
    if (table == ReturnTable::Adsbev)
        return ReturnTable::Adsbev2;
    return table;
}

ReturnColumns::ReturnColumns(const Database& db, ReturnTable table)
    : m_table(table), m_type(rowTypeNamed(nameOf(table))), m_year(db.table(nameOf(table)))
{
    if (!m_type)
        throw Error("Ismeretlen bevallási tábla: " + nameOf(table));
    // Sized by the row type even when the year lacks the table, so that presentAt() can take any
    // index of the row type.
    m_present.assign(m_type->columnCount(), nullptr);
    m_literals.resize(1024);
    if (m_year)
        for (int index = 0; index < m_type->columnCount(); ++index)
            if ((m_present[index] = m_year->column(m_type->column(index).name))) {
                // The four lists grow together, one entry for each present column, which keeps
                // them aligned by position.
                m_codes << m_type->column(index).name.toLower();
                m_indices.push_back(index);
                m_ids.push_back(codeId(m_codes.back()));
                m_blanks.push_back(m_type->blank().get(index));
            }
    if (!m_year || !holdsSplits(table))
        return;
    for (const Tag& tag : m_year->tags) {
        // The person and the month are the same in all of a person's splits of a month, so they
        // tell none apart. A key column that has() does not find is left out too.
        if (tag.name.compare(splitTag, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& column : tag.columns)
            if (column.compare(personColumn, Qt::CaseInsensitive) != 0
                && column.compare(monthColumn, Qt::CaseInsensitive) != 0 && has(column))
                m_splitKey << column.toLower();
    }
}

int ReturnColumns::presentIndex(const QString& code) const
{
    // A literal has no data block of its own: nothing frees or changes its text.
    const bool literal = !code.data_ptr().isMutable() && !code.isEmpty();
    Literal* kept = nullptr;
    if (literal) {
        // The address is counted in characters and its higher bits are mixed in before the
        // remainder picks a slot: place 0x1234 gives 0x1234 ^ 0x12 = 0x1226, which is slot 550 of
        // 1024.
        const std::size_t place = reinterpret_cast<std::uintptr_t>(code.constData()) / sizeof(QChar);
        kept = &m_literals[(place ^ place >> 8) % m_literals.size()];
        // Two literals can fall on one slot, so the address and the length must both match;
        // otherwise the look-up runs and the newer literal takes the slot. An absent code is kept
        // as -1 and is answered just as quickly.
        if (kept->text == code.constData() && kept->size == code.size())
            return kept->index;
    }
    int index = m_type->indexOf(code);
    index = index >= 0 && presentAt(index) ? index : -1;
    if (kept)
        *kept = {code.constData(), code.size(), index};
    return index;
}

const Column* ReturnColumns::column(const QString& code) const
{
    const int index = presentIndex(code);
    return index >= 0 ? m_present[index] : nullptr;
}

int ReturnColumns::width(const QString& code) const
{
    const Column* found = column(code);
    return found ? found->width : 0;
}

bool ReturnColumns::isAmount(const QString& code) const
{
    const int index = presentIndex(code);
    return index >= 0 && holdsNumber(index);
}

int ReturnColumns::codeId(const QString& code)
{
    QHash<QString, int>& ids = codeIds();
    const auto found = ids.constFind(code);
    if (found != ids.constEnd())
        return *found;
    // The spelling given and the one in small letters share a number. In an empty table "X1" gets
    // 0 and fills two entries, so the next new code gets 2: numbers may have gaps, but each is
    // below codeCount().
    const QString lower = code.toLower();
    const int id = ids.value(lower, int(ids.size()));
    ids.insert(code, id);
    ids.insert(lower, id);
    return id;
}

int ReturnColumns::codeCount()
{
    // Counts spellings, not codes, and grows as codes are met: an array sized by it can be too
    // short for a code numbered later.
    return int(codeIds().size());
}

bool ReturnColumns::isDate(const QString& code) const
{
    const int index = presentIndex(code);
    return index >= 0 && m_type->member(index).storage == RowType::Storage::Date;
}

ReturnRow::ReturnRow(const ReturnColumns& columns, std::unique_ptr<Row> row)
    : m_columns(&columns), m_row(std::move(row))
{
    // Types are compared by address. A row of another type would have other columns under the same
    // indices.
    if (&m_row->type() != &columns.rowType())
        throw Error("A sor nem a(z) " + nameOf(columns.table()) + " tábla sora.");
}

ReturnRow::ReturnRow(const ReturnRow& other) : m_columns(other.m_columns), m_row(other.m_row->clone()) {}

ReturnRow& ReturnRow::operator=(const ReturnRow& other)
{
    if (this != &other) {
        m_columns = other.m_columns;
        // The copy gets fields of its own. A row that was moved from holds none and must not be
        // copied or read.
        m_row = other.m_row->clone();
    }
    return *this;
}

QString ReturnRow::person() const
{
    return m_row->get(personColumn).text();
}

QString ReturnRow::month() const
{
    return m_row->get(monthColumn).text();
}

Value ReturnRow::get(const QString& code) const
{
    const int index = m_columns->rowType().indexOf(code);
    if (index < 0)
        return {};
    // Taken from the blank and not from the row, so that whatever the row holds in a column the
    // year lacks stays hidden.
    return m_columns->presentAt(index) ? m_row->get(index) : m_columns->rowType().blank().get(index);
}

Number ReturnRow::amount(const QString& code) const
{
    const int index = m_columns->presentIndex(code);
    return index >= 0 && m_columns->holdsNumber(index) ? m_row->get(index).number() : Number();
}

bool ReturnRow::set(const QString& code, const Value& value)
{
    const int index = m_columns->presentIndex(code);
    if (index < 0)
        return false;
    m_row->set(index, value);
    return true;
}

bool ReturnRow::add(const QString& code, const Number& amount)
{
    const int index = m_columns->presentIndex(code);
    if (index < 0 || !m_columns->holdsNumber(index))
        return false;
    m_row->set(index, m_row->get(index).number() + amount);
    return true;
}

void ReturnRow::clear()
{
    const Row& blank = m_columns->rowType().blank();
    // Goes over all columns of the row type and writes to the row directly, because set() would
    // leave those that the year lacks as they were.
    for (int index = 0; index < m_columns->rowType().columnCount(); ++index) {
        const QString& name = m_columns->rowType().column(index).name;
        if (name != personColumn && name != monthColumn)
            m_row->set(index, blank.get(index));
    }
}

} // namespace zan::returns
