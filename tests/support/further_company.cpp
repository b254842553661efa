/*
 * Puts further companies beside the one that a TestCompany has open. addCompany fills a registry
 * row and leaves the rest to createCompany, while addYear copies the open company's database and
 * inserts the registry row itself.
 */
#include "support/further_company.h"

#include "core/safe_file.h"
#include "payroll/company/company_maintenance.h"
#include "support/test_company.h"

namespace zan::test {

Alkalmazo completeEmployer(int year, const QString& subfolder, const QString& name)
{
    Alkalmazo employer;
    employer.ev = QString::number(year);
    // The subfolder lies inside the main company's folder of the same year, so the year decides
    // both ev and dir.
    employer.dir = Installation::mainCompanyDir(year) + '\\' + subfolder;
    employer.fnev = name;
    employer.irsz = "6720";
    employer.hely = "Szeged";
    employer.cim = "Kárász utca 5.";
    employer.ado = "23456783-2-06";
    employer.adotipus = 1;
    employer.kapcsolat = "Minta Márta";
    employer.telefon = "62/555-111";
    return employer;
}

Alkalmazo addCompany(TestCompany& main, const QString& subfolder, const QString& name)
{
    Registry registry(main.installation());
    Alkalmazo employer = completeEmployer(main.company().ev(), subfolder, name);
    createCompany(registry, employer);
    return employer;
}

Alkalmazo addYear(TestCompany& main, int year)
{
    // Name, address and the like come from the main company's row; the year and the folder are
    // then set anew.
    Alkalmazo employer = unstoredCopy(main.company().employer());
    employer.ev = QString::number(year);
    employer.dir = Installation::mainCompanyDir(year);
    // The folder has to be there before the database is copied into it. The row comes last, so the
    // registry names the company only once its database is in place.
    makeFolder(main.installation().resolve(employer.dir));
    main.db().copyTo(main.installation().companyDatabasePath(employer.dir));
    Registry(main.installation()).db().insert(employer);
    return employer;
}

} // namespace zan::test
