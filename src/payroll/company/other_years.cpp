/*
 * Works out where a company's data lie in another year, from its folder in this one.
 */
#include "payroll/company/other_years.h"

#include "payroll/company/company.h"
#include "payroll/company/installation.h"

#include <QFileInfo>

namespace zan {

QString renamedDir(const Company& company, int year)
{
    const QString own = company.employer().dir.trimmed();
    const QString moved = Company::dirOfYear(own, year);
    // What leads to the year's folder is not the company's name, whatever digits it holds.
    const qsizetype shared = std::ranges::mismatch(moved, own).in1 - moved.cbegin();
    // From `data\2024\Abc2024` to 2025 the two paths part after `data\202`, and only in the rest,
    // `5\Abc2024`, is 2024 replaced, which gives `data\2025\Abc2025`.
    return moved.left(shared) + moved.mid(shared).replace(company.employer().ev, QString::number(year));
}

QString dirInYear(const Company& company, int year)
{
    const auto exists = [&](const QString& dir) { return QFileInfo(company.installation().resolve(dir)).isDir(); };
    const QString renamed = renamedDir(company, year);
    const QString kept = Company::dirOfYear(company.employer().dir, year);
    // When neither folder exists, the renamed one is the answer.
    return !exists(renamed) && exists(kept) ? kept : renamed;
}

} // namespace zan
