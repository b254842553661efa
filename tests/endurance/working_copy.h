#pragma once

#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/posting/context.h"
#include "support/month_end.h"

#include <QMap>
#include <QTemporaryDir>

namespace zan {
class Progress;
}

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

/// Gives the installation's main company of 2025 a bank whose files the posting's transfers write: "20250205.txt"
/// in the installation's folder on 5 February.
void giveBank(const Installation& installation);

/// The wage posting of January, as its form collects it before a close or a transfer, on 5 February.
posting::Cursors postedJanuary(const Rulebook& rules, Progress& progress);

/// Live rows as lines of text, in stored order: by table, or by person for what the payroll writes.
using Contents = QMap<QString, QStringList>;
Contents contentsOf(const Database& db);
Contents payrollByPerson(const Database& db);
/// The keys under which the two differ.
QStringList differences(const Contents& a, const Contents& b);

} // namespace zan::test
