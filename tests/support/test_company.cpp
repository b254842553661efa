/*
 * Gives each test a company of its own by copying a pattern instead of installing anew. patternOf
 * makes one installation for each pair of year and content when it is first wanted. The
 * constructor copies the registry and the company database into the object's temporary folder and
 * opens the copy, so a test can change its data without touching the pattern. The remaining
 * methods build made-up persons and store them there.
 */
#include "support/test_company.h"

#include "core/safe_file.h"
#include "payroll/install/installer.h"
#include "payroll/install/sample_company.h"

namespace zan::test {

namespace {

void installBareTables(const Installation& installation, const Alkalmazo& employer)
{
    makeFolder(installation.resolve(employer.dir));
    install::createRegistry(installation, employer);
    // The Database is a temporary that ends with this statement, so it is gone before the file is
    // copied.
    Database(installation.companyDatabasePath(employer.dir), Database::Mode::Create)
        .createCompanyTables(employer.ev.toInt());
}

/// Installing takes far longer than copying, so each kind of company is made once in a test program.
Installation patternOf(int year, Content content)
{
    // Static, so the folder lasts until the test program ends and later tests find the patterns in
    // it.
    static const QTemporaryDir patterns;
    // The name holds both parts of the key: 2025 with Content::Installed gives "2025-1".
    const Installation pattern(patterns.filePath(QString("%1-%2").arg(year).arg(static_cast<int>(content))));
    if (pattern.exists())
        return pattern;

    Alkalmazo employer = install::sampleEmployer(year);
    employer.fnev = "Próba Kft.";
    if (content == Content::Empty)
        installBareTables(pattern, employer);
    else
        install::install(
            pattern,
            {.employer = employer, .samplePersons = content == Content::Sample ? 40 : 0, .copyShippedFiles = false});
    return pattern;
}

} // namespace

// m_folder is declared first, so its path is ready for the installation. Destruction runs the
// other way: the company goes first and the folder last.
TestCompany::TestCompany(int year, Content content) : m_installation(std::make_unique<Installation>(m_folder.path()))
{
    const Installation pattern = patternOf(year, content);
    const QString dir = Installation::mainCompanyDir(year);
    // The company's folder must exist before its database is copied into it.
    makeFolder(m_installation->resolve(dir));
    copyFile(pattern.registryPath(), m_installation->registryPath());
    copyFile(pattern.companyDatabasePath(dir), m_installation->companyDatabasePath(dir));

    const Database registry(m_installation->registryPath());
    // The pattern was made for a single employer, so the first row is the main company.
    m_company = std::make_unique<Company>(*m_installation, registry.from<Alkalmazo>().first().value());
}

Zantovar TestCompany::plainEmployee(const QString& name, const Number& monthlyPay)
{
    return install::plainEmployee(db(), m_company->ev(), personNamed(name), monthlyPay);
}

Zantovar TestCompany::addEmployee(const QString& name, const Number& monthlyPay)
{
    Zantovar employee = plainEmployee(name, monthlyPay);
    db().insert(employee);
    return employee;
}

Zanalk TestCompany::addContractor(const QString& name)
{
    Zanalk contractor = install::plainContractor(db(), m_company->ev(), personNamed(name));
    db().insert(contractor);
    return contractor;
}

install::MadeUpPerson TestCompany::personNamed(const QString& name)
{
    // For 2025 the birth year is 1985, which makes him 40 in the tax year. Only the name is
    // replaced; the other generated data stay.
    install::MadeUpPerson person = m_people.person(install::Sex::Man, m_people.dayIn(m_company->ev() - 40));
    person.name = name;
    return person;
}

} // namespace zan::test
