#pragma once

#include "payroll/returns/return_row.h"

#include <vector>

namespace zan::returns {

/// The one set of named values from which a collection writes a person's rows into several return tables. Blanking
/// it for a table gives each of the table's columns the blank of its type; writing it into a row gives each column
/// the value of its name. A value set for one table carries over to the tables written after it.
class WorkingSet {
public:
    WorkingSet() : m_values(ReturnColumns::codeCount()) {}

    void blank(const ReturnColumns& columns);
    /// Where the set has no value of a column's name, the column becomes blank; a value of another kind is taken as
    /// the column's kind would read it.
    void writeInto(ReturnRow& row) const;

    bool has(const QString& code) const { return !get(code).isNull(); }
    Value get(const QString& code) const;
    QString text(const QString& code) const;
    Date date(const QString& code) const;
    Number number(const QString& code) const;
    void set(const QString& code, const Value& value);
    /// Adds where the set holds a number of the name, and tells whether it did.
    bool add(const QString& code, const Number& amount);
    bool holdsNumber(const QString& code) const { return get(code).isNumber(); }

private:
    Value& at(int id);

    std::vector<Value> m_values; ///< By the code's number; null for a code without a value.
};

} // namespace zan::returns
