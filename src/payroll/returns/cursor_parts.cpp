/*
 * Gives the certificate cursors their common tools: columns found by name, rows appended under a
 * fixed layout, a person's sheet lines in order, and dates made from month and day texts. A cursor
 * builds its CursorLayout once, looks up the places it fills, and writes by those places into the
 * row that appendRow returns.
 */
#include "payroll/returns/cursor_parts.h"

#include "core/error.h"
#include "core/number.h"
#include "core/text.h"

#include <algorithm>

namespace zan::returns {

CursorLayout::CursorLayout(std::vector<Field> fields) : m_fields(std::move(fields))
{
    for (int i = 0; i < std::ssize(m_fields); ++i)
        m_places.insert(m_fields[i].name, i);
}

int CursorLayout::place(const QString& name) const
{
    const auto found = m_places.constFind(name);
    if (found == m_places.constEnd())
        throw Error("A munkatáblának nincs ilyen oszlopa: " + name);
    return *found;
}

int CursorLayout::place(const char* stem, int number, int digits) const
{
    return place(QString::fromLatin1(stem) + zeroPadded(number, digits));
}

std::vector<Value>& appendRow(DataTable& cursor, const CursorLayout& layout)
{
    if (cursor.fields.empty())
        cursor.fields = layout.fields();
    else if (cursor.fields != layout.fields())
        throw Error("A munkatábla más oszlopokkal készült, mint amit ez az eljárás tölt.");
    return cursor.addRow();
}

std::vector<const Jarlap*> linesOf(std::span<const Jarlap> sheet, const QString& person, bool withSummary)
{
    std::vector<const Jarlap*> lines;
    for (const Jarlap& line : sheet) {
        // Trailing blanks are ignored on both sides, so a padded key matches a bare one.
        if (trimRight(line.azon) == trimRight(person) && (withSummary || line.hs != yearSummaryLine))
            lines.push_back(&line);
    }
    // Stable, so that lines of the same month and kind stay in sheet order.
    std::ranges::stable_sort(lines, {}, [](const Jarlap* line) { return std::pair(line->ho, line->hs); });
    return lines;
}

Date dayOf(int ev, const QString& month, const QString& day)
{
    const std::optional<Number> m = Number::parse(month);
    const std::optional<Number> d = Number::parse(day);
    // Day 31 passes here for every month; a key such as "0230" is left to the constructor of Date.
    if (!m || !d || !m->isInteger() || !d->isInteger() || *m < 1 || *m > 12 || *d < 1 || *d > 31)
        return {};
    return {ev, m->toInt(), d->toInt()};
}

Date dayOf(int ev, const QString& monthAndDay)
{
    return dayOf(ev, monthAndDay.left(2), monthAndDay.mid(2, 2));
}

QString textDate(Date date)
{
    return date.isEmpty() ? QString() : zeroPadded(date.month(), 2) + u'.' + zeroPadded(date.day(), 2);
}

Date laterOf(Date a, Date b)
{
    // Needs no case for an empty date because that one orders before all others; earlierOf has to
    // test for it.
    return std::max(a, b);
}

Date earlierOf(Date a, Date b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : std::min(a, b);
}

} // namespace zan::returns
