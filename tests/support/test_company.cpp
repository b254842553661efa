#include "support/test_company.h"

#include "core/safe_file.h"

namespace zan::test {

TestCompany::TestCompany(int year) : m_installation(std::make_unique<Installation>(m_folder.path()))
{
    Database registry(m_installation->registryPath(), Database::Mode::Create);
    registry.createTable(Alkalmazo::rowType().table());
    auto employer = registry.newRow<Alkalmazo>();
    employer.ev = QString::number(year);
    employer.dir = Installation::mainCompanyDir(year);
    employer.fnev = "Próba Kft.";
    registry.insert(employer);

    makeFolder(m_installation->resolve(employer.dir));
    Database(m_installation->companyDatabasePath(employer.dir), Database::Mode::Create).createCompanyTables(year);
    m_company = std::make_unique<Company>(*m_installation, employer);
}

} // namespace zan::test
