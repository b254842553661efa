/*
 * Keeps the analysis rows under a month-and-person key and hands out their fields by position, by
 * name and as a table. `fields()` sets the column order on which the names, `fieldValue` and the
 * table all rely. `Analysis` keeps rows, sort keys and key index in step by row index, while the
 * name order catches up only when asked for. `AnalysisScope` lets an expression read the current
 * row and passes other names outwards.
 */
#include "payroll/statistics/analysis_rows.h"

#include "core/text.h"

#include <algorithm>

namespace zan::statistics {
namespace {

// Name, type, width and decimals of the analysis fields, as the export writes them.
const std::vector<Field>& fields()
{
    // The position is the number that `fieldValue` switches on: `ber` stands at index 10. An entry
    // moved here must move there too, or a name yields another column's value.
    static const std::vector<Field> all = {
        {"ho", FieldType::Text, 2},
        {"szem", FieldType::Text, 7},
        {"adoazon", FieldType::Text, 10},
        {"nev", FieldType::Text, 40},
        {"fizikai", FieldType::Logical, 1},
        {"nonemu", FieldType::Logical, 1},
        {"allpolg", FieldType::Text, 10},
        {"napiora", FieldType::Number, 4, 1},
        {"kora1", FieldType::Number, 2},
        {"kora31", FieldType::Number, 2},
        {"ber", FieldType::Number, 9},
        {"egyebjov", FieldType::Number, 9},
        {"premjut", FieldType::Number, 9},
        {"haviora", FieldType::Number, 12, 3},
        {"reszora", FieldType::Number, 12, 3},
        {"tavora1", FieldType::Number, 12, 3},
        {"tavora2", FieldType::Number, 12, 3},
    };
    return all;
}

} // namespace

const QStringList& analysisFields()
{
    static const QStringList names = [] {
        QStringList made;
        for (const Field& field : fields())
            made << field.name;
        return made;
    }();
    return names;
}

Value fieldValue(const AnalysisRow& row, int field)
{
    switch (field) {
    case 0: return row.ho;
    case 1: return row.szem;
    case 2: return row.adoazon;
    case 3: return row.nev;
    case 4: return row.fizikai;
    case 5: return row.nonemu;
    case 6: return row.allpolg;
    case 7: return row.napiora;
    case 8: return row.kora1;
    case 9: return row.kora31;
    case 10: return row.ber;
    case 11: return row.egyebjov;
    case 12: return row.premjut;
    case 13: return row.haviora;
    case 14: return row.reszora;
    case 15: return row.tavora1;
    case 16: return row.tavora2;
    default: return {};
    }
}

bool Analysis::add(AnalysisRow row)
{
    const QString k = key(row.ho, row.szem, row.adoazon);
    if (m_byKey.contains(k))
        return false;
    m_byKey.insert(k, int(m_rows.size()));
    // Read before the row is moved from; the sort key lands at the index the row is about to take.
    m_names.push_back(hungarianSortKey(row.nev));
    m_rows.push_back(std::move(row));
    return true;
}

// The pointer goes into the row vector, so a later `add` may invalidate it. Changing the name or a
// key part through it would leave the sort key or the index stale.
AnalysisRow* Analysis::find(const QString& ho, const QString& szem, const QString& adoazon)
{
    const auto found = m_byKey.constFind(key(ho, szem, adoazon));
    return found == m_byKey.constEnd() ? nullptr : &m_rows[*found];
}

const std::vector<int>& Analysis::nameOrder() const
{
    const std::size_t sorted = m_nameOrder.size();
    if (sorted == m_rows.size())
        return m_nameOrder;
    const auto before = [this](int a, int b) {
        const int byName = m_names[a].compare(m_names[b]);
        return byName != 0 ? byName < 0 : m_rows[a].ho < m_rows[b].ho;
    };
    for (std::size_t i = sorted; i < m_rows.size(); ++i)
        m_nameOrder.push_back(int(i));
    // Taken after the appends, which may reallocate. With 3 rows ordered and 2 new, indices 3 and
    // 4 are sorted alone, then merged into the first 3; ties keep the order of adding.
    const auto added = m_nameOrder.begin() + std::ptrdiff_t(sorted);
    std::stable_sort(added, m_nameOrder.end(), before);
    std::inplace_merge(m_nameOrder.begin(), added, m_nameOrder.end(), before);
    return m_nameOrder;
}

void Analysis::clear()
{
    m_rows.clear();
    m_names.clear();
    m_byKey.clear();
    m_nameOrder.clear();
}

QString Analysis::key(const QString& ho, const QString& szem, const QString& adoazon)
{
    // Without a separator "1" + "23" and "12" + "3" would make the same key.
    return ho + u'\x1f' + szem + u'\x1f' + adoazon;
}

std::optional<Value> AnalysisScope::value(const expr::Name& name) const
{
    // The row answers first, but only for a bare name or the alias `havianal`; variables and
    // unknown fields go outwards.
    if (!name.isVariable() && (name.alias.isEmpty() || name.alias == u"havianal") && m_row) {
        const int field = int(analysisFields().indexOf(name.field));
        if (field >= 0)
            return fieldValue(*m_row, field);
    }
    return m_outer ? m_outer->value(name) : std::nullopt;
}

std::optional<Value> AnalysisScope::call(const QString& function, expr::Arguments arguments,
                                         const expr::Scope& caller) const
{
    return m_outer ? m_outer->call(function, arguments, caller) : std::nullopt;
}

DataTable toDataTable(const std::vector<const AnalysisRow*>& rows)
{
    DataTable table{.fields = fields()};
    table.rows.reserve(rows.size());
    for (const AnalysisRow* row : rows) {
        std::vector<Value>& values = table.addRow();
        for (int f = 0; f < int(values.size()); ++f)
            values[f] = fieldValue(*row, f);
    }
    return table;
}

} // namespace zan::statistics
