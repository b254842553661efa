/*
 * Filters the employee list by leaving date, applies one change to many employees, and finds rows
 * that share a number. The bulk change runs in two passes: the first reads rows and computes the
 * changes, the second reads the changed rows again inside a transaction and writes them back.
 * Nothing is remembered between calls.
 */
#include "payroll/employees/employee_list.h"

#include "core/progress.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"

#include <QFileInfo>

namespace zan::employees {

bool StatusFilter::shows(const Zantovar& employee, int ev) const
{
    if (everybody)
        return true;
    if (employee.zan44.isEmpty())
        return active;
    // Groups as (active || leftThisYear) ? … : …. With ev 2024 and `everybody` off, someone who
    // left in 2023 shows only when both other boxes are unticked.
    return active || leftThisYear ? leftThisYear && employee.zan44.year() == ev : employee.zan44.year() < ev;
}

bool isOpenedForNextYear(const Company& company)
{
    const QString dir = dirInYear(company, company.ev() + 1);
    return !dir.isEmpty() && QFileInfo(company.installation().resolve(dir)).isDir();
}

void changeEmployees(Database& db, const std::vector<RecNo>& employees, const std::function<void(Zantovar&)>& change,
                     Progress& progress)
{
    const auto read = [&db](RecNo recno) { return db.from<Zantovar>().whereRecno(recno).first(); };

    std::vector<std::pair<Zantovar, std::vector<int>>> changes;
    for (qint64 done = 0; const RecNo recno : employees) {
        progress.setDone(done++, std::ssize(employees));
        const std::optional<Zantovar> before = read(recno);
        if (!before)
            continue;
        Zantovar after = *before;
        change(after);
        // The callback got a copy, so comparing it with `before` yields the changed columns. A row
        // without differences is never saved.
        if (std::vector<int> columns = db.differences(*before, after); !columns.empty())
            changes.emplace_back(std::move(after), std::move(columns));
    }

    Transaction transaction(db);
    for (const auto& [changed, columns] : changes) {
        // The row is read afresh because it may have changed or gone since the first pass; only
        // the listed columns are carried over.
        std::optional<Zantovar> stored = read(changed.recno);
        if (!stored)
            continue;
        for (const int column : columns)
            stored->set(column, changed.get(column));
        db.save(*stored);
    }
    transaction.commit();
}

DataTable rowsSharing(const Database& db, ColumnRef number, ColumnRef order, const std::vector<ColumnRef>& columns)
{
    QHash<QString, int> counts;
    std::vector<Value> shared;
    for (const Value& value : db.from(number.rowType()).values(number)) {
        // Testing for exactly 2 adds a value once, at its second occurrence: 5, 5, 5 gives one
        // entry. Blank numbers never count as shared.
        if (!value.isBlank() && ++counts[value.text()] == 2)
            shared.push_back(value);
    }
    return db.from(number.rowType()).whereOneOf(number, shared).orderBy(order).only(columns).toDataTable();
}

} // namespace zan::employees
