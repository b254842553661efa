#pragma once

#include "core/month.h"
#include "store/row.h"

#include <memory>
#include <vector>

namespace zan {
class Database;
}

// The monthly return tables, whose columns are the return's field codes of each tax year.
namespace zan::returns {

enum class ReturnTable { Adobev, Adjbev, Adjbev2, Adsbev, Adsbev2, Adebev };
inline constexpr ReturnTable returnTables[] = {ReturnTable::Adobev, ReturnTable::Adjbev,  ReturnTable::Adjbev2,
                                               ReturnTable::Adsbev, ReturnTable::Adsbev2, ReturnTable::Adebev};

QString nameOf(ReturnTable table);
/// adjbev and adjbev2 hold a row for each split of a person's relationship in a month; the others hold one row.
bool holdsSplits(ReturnTable table);
/// adjbev2 and adsbev2 stand in for adjbev and adsbev in the posting months July to December 2009.
ReturnTable forPostingMonth(ReturnTable table, Month month);

/// A return table as a company's tax year has it: which codes are its columns, of what type and width.
class ReturnColumns {
public:
    ReturnColumns(const Database& db, ReturnTable table);

    ReturnTable table() const { return m_table; }
    const RowType& rowType() const { return *m_type; }
    /// Whether the year has the table at all.
    bool exists() const { return m_year != nullptr; }
    /// The year's columns in their order, in small letters.
    const QStringList& codes() const { return m_codes; }
    /// Beside each of codes(): its index in the row type, and the number that codeId() gives it.
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<int>& ids() const { return m_ids; }
    /// Beside each of codes(): the blank of its type.
    const std::vector<Value>& blanks() const { return m_blanks; }
    /// A number for each code, the same in every table and year, counted from 0: for sets of values by code.
    static int codeId(const QString& code);
    static int codeCount();

    /// The column of the code as the year has it; null where it has none.
    const Column* column(const QString& code) const;
    bool has(const QString& code) const { return column(code) != nullptr; }
    /// The width in characters; 0 where the year has no such column.
    int width(const QString& code) const;
    /// Whether an amount can go there. Keys, texts, dates, flags and the item numbers of dictionaries take none.
    bool isAmount(const QString& code) const;
    /// Whether the year has a date column of the code: a period's ends are dates in every year that can be installed.
    bool isDate(const QString& code) const;

    /// The columns of the year's key that tell a person's splits of a month apart, after the person and the month;
    /// empty where the year's table has no such key.
    const QStringList& splitKey() const { return m_splitKey; }

    /// The code's index in the row type where the year has the column, else -1: one look-up for what follows.
    int presentIndex(const QString& code) const;
    bool presentAt(int index) const { return m_present[index] != nullptr; }
    /// Whether the row type's column of that index holds numbers, as an amount's column does.
    bool holdsNumber(int index) const { return m_type->member(index).storage == RowType::Storage::Number; }

private:
    ReturnTable m_table;
    const RowType* m_type;
    const Table* m_year;
    /// By the row type's index: the year's column, or null.
    std::vector<const Column*> m_present;
    QStringList m_codes;
    std::vector<int> m_indices;
    std::vector<int> m_ids;
    std::vector<Value> m_blanks;
    QStringList m_splitKey;
    /// What presentIndex() found for codes written as literals, whose texts stay where they are and as they are for
    /// the life of the program: by the place of the text, the amounts of a run need no look-up by name.
    struct Literal {
        const QChar* text = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    mutable std::vector<Literal> m_literals;
};

/// A row of a return table in memory: a person's posting month, or one split of it. It reads and writes its fields
/// by code, as far as its tax year has them.
class ReturnRow {
public:
    ReturnRow(const ReturnColumns& columns, std::unique_ptr<Row> row);
    ReturnRow(const ReturnRow& other);
    ReturnRow& operator=(const ReturnRow& other);
    ReturnRow(ReturnRow&&) noexcept = default;
    ReturnRow& operator=(ReturnRow&&) noexcept = default;

    const ReturnColumns& columns() const { return *m_columns; }
    ReturnTable table() const { return m_columns->table(); }
    const Row& row() const { return *m_row; }
    Row& row() { return *m_row; }

    QString person() const;
    QString month() const;
    bool has(const QString& code) const { return m_columns->has(code); }

    /// The field's value; the blank of its type where the year lacks it, and null for a code that no year has.
    Value get(const QString& code) const;
    /// 0 where the year has no numeric column of the code.
    Number amount(const QString& code) const;
    /// Sets the field where the year has it; false, and nothing changes, where it does not. Throws for a value of
    /// another kind.
    bool set(const QString& code, const Value& value);
    /// Adds to a numeric field; false, and nothing changes, where the year has no numeric column of the code.
    bool add(const QString& code, const Number& amount);
    /// Every field but the person and the month becomes blank.
    void clear();

private:
    const ReturnColumns* m_columns;
    std::unique_ptr<Row> m_row;
};

} // namespace zan::returns
