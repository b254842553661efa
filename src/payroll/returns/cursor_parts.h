#pragma once

#include "core/data_table.h"
#include "core/date.h"
#include "payroll/returns/jarlap.h"

#include <QHash>

#include <span>
#include <vector>

// What the certificate cursors share.
namespace zan::returns {

/// A cursor's columns in their order, and where each lies.
class CursorLayout {
public:
    explicit CursorLayout(std::vector<Field> fields);

    const std::vector<Field>& fields() const { return m_fields; }
    /// Throws for a column that the layout lacks.
    int place(const QString& name) const;
    /// Of a numbered column: ("tol", 3) is tol3, ("alap", 3, 2) is alap03.
    int place(const char* stem, int number, int digits = 1) const;

private:
    std::vector<Field> m_fields;
    QHash<QString, int> m_places;
};

/// Appends a row of blanks to the cursor, which is made with the layout's columns where the caller has none; throws
/// where it has others.
std::vector<Value>& appendRow(DataTable& cursor, const CursorLayout& layout);

/// The person's lines of the sheet other than the year's summary where `withSummary` is false, in order of month
/// and kind.
std::vector<const Jarlap*> linesOf(std::span<const Jarlap> sheet, const QString& person, bool withSummary);

/// The day of the tax year that a month and a day text name ("03", "15"); empty where there is no such day.
Date dayOf(int ev, const QString& month, const QString& day);
/// The day of the tax year that a key of month and day names ("0315"); empty where there is no such day.
Date dayOf(int ev, const QString& monthAndDay);
/// "03.15"; empty for the empty date.
QString textDate(Date date);

/// The later and the earlier of two dates, where an empty one counts for nothing.
Date laterOf(Date a, Date b);
Date earlierOf(Date a, Date b);

} // namespace zan::returns
