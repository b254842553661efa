#include "payroll/company/company.h"

#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zan {

Company::Company(const Installation& installation, Alkalmazo employer, Access access)
    : m_installation(installation),
      m_employer(std::move(employer)),
      m_ev(m_employer.ev.toInt()),
      m_folder(installation.resolve(m_employer.dir)),
      m_lock(m_folder, access),
      m_db(installation.companyDatabasePath(m_employer.dir))
{
}

QString Company::databaseName()
{
    return "zantovar.db";
}

QString Company::dirOfYear(const QString& dir, int year)
{
    static const QRegularExpression yearFolder(R"((?<=^data[\\/]|[\\/]data[\\/])\d{4}(?=$|[\\/]))",
                                               QRegularExpression::CaseInsensitiveOption);
    QString moved = dir.trimmed();
    const QRegularExpressionMatch match = yearFolder.match(moved);
    return match.hasMatch() ? moved.replace(match.capturedStart(), 4, QString::number(year)) : QString();
}

std::unique_ptr<Database> Company::openPreviousYear() const
{
    const QString dir = dirInYear(*this, m_ev - 1);
    const QString path = m_installation.companyDatabasePath(dir);
    if (dir.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    return std::make_unique<Database>(path, Database::Mode::ReadOnly);
}

} // namespace zan
