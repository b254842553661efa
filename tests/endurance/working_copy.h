#pragma once

#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "support/month_end.h"

#include <QMap>
#include <QTemporaryDir>

namespace zan::test {

/// A copy of an installation of which this process holds nothing open, so that another one can work in it.
class WorkingCopy {
public:
    explicit WorkingCopy(const Installation& model);

    const Installation& installation() const { return m_installation; }
    /// The main company.
    std::unique_ptr<Company> open(int year = 2025, Access access = Access::Shared) const;

private:
    QTemporaryDir m_folder;
    Installation m_installation;
};

/// Live rows as lines of text, in stored order: by table, or by person for what the payroll writes.
using Contents = QMap<QString, QStringList>;
Contents contentsOf(const Database& db);
Contents payrollByPerson(const Database& db);
/// The keys under which the two differ.
QStringList differences(const Contents& a, const Contents& b);

} // namespace zan::test
