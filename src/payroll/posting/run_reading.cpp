#include "payroll/posting/run_reading.h"

#include "store/database.h"

#include <QScopeGuard>

namespace zan::posting {

void RunReading::taken(const Database& db)
{
    m_at = db.changeStamp();
}

void RunReading::besides(const Database& db, const std::function<void()>& write)
{
    // Only this database's own changes are counted, so that another user's commit during the write is never taken
    // for one of ours.
    const qint64 before = db.ownChanges();
    const auto count = qScopeGuard([&] {
        if (m_at)
            *m_at += db.ownChanges() - before;
    });
    write();
}

bool RunReading::stands(const Database& db) const
{
    return m_at && *m_at == db.changeStamp();
}

} // namespace zan::posting
