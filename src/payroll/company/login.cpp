/*
 * Works out what a typed password allows and prepares a company for work. `openCompany` opens the
 * database and then sets the client switches, some of which depend on the whole registry and not
 * just on the employer's own row. The other functions answer what the login needs next: whether
 * the owner works alone, which parameters hold at first and whether the structure is due for a
 * check.
 */
#include "payroll/company/login.h"

#include "core/text.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "payroll/company/registry.h"
#include "payroll/rules/law.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zanalk.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"

namespace zan {
namespace {

bool hasPrefix(const Alkalmazo& employer, const QString& prefix)
{
    return !prefix.isEmpty() && employer.ado.startsWith(prefix);
}

} // namespace

PasswordCheck::PasswordCheck(const Installation& installation)
    : m_passwords(Passwords::load(installation)),
      m_alternativeList(installation.configValue("TITLE").contains('w', Qt::CaseInsensitive))
{
}

Rights PasswordCheck::rightsOf(const QString& typed) const
{
    const PasswordMatch match = m_passwords.match(trim(typed));
    const bool listed = m_alternativeList ? match.alternativeUser : match.user;
    // The highest role wins when one text is several passwords, and only the administrator's opens
    // a company without being on the selected list.
    if (match.administrator)
        return {Role::Administrator, true};
    if (match.privileged)
        return {Role::Privileged, listed};
    return {listed ? Role::Ordinary : Role::None, listed};
}

std::unique_ptr<Company> openCompany(const Registry& registry, const Alkalmazo& employer, Access access)
{
    auto company = openCompanyBeside(registry.installation(), employer, access);
    company->setSwitches(clientSwitchesOf(registry, company->employer()));
    return company;
}

ClientSwitches clientSwitchesOf(const Registry& registry, const Alkalmazo& employer)
{
    const ClientPrefixes prefixes = registry.installation().clientPrefixes();
    const int year = employer.ev.toInt();
    const auto everyone = registry.db().from<Alkalmazo>().only(&Alkalmazo::ev, &Alkalmazo::ado).all();
    // These two clients keep other firms' payroll too, and their rules hold for all of those.
    const auto isRegistered = [&](const QString& prefix, int fromYear) {
        // One row of any firm is enough, from `fromYear` on and with no upper limit: a 2025 row
        // with the prefix switches `tiremo` on for a 2016 company too.
        return std::ranges::any_of(
            everyone, [&](const Alkalmazo& row) { return hasPrefix(row, prefix) && row.ev.toInt() >= fromYear; });
    };
    return {
        .wendrik = hasPrefix(employer, prefixes.wendrik),
        .korvet = hasPrefix(employer, prefixes.korvet) && year >= 2020,
        .salmuz =
            year < 2020 ? isRegistered(prefixes.salmuzBefore2020, 2015) : isRegistered(prefixes.salmuzFrom2020, 2020),
        .tiremo = isRegistered(prefixes.tiremo, 2018),
        .fenkar = hasPrefix(employer, prefixes.fenkar) && year >= 2023,
    };
}

bool worksAlone(const Company& company)
{
    const Database& db = company.db();
    // A `Zanalk` row rules it out even when it is marked as deleted.
    if (company.employer().adotipus != Taxation::FlatRateIncomeTax || db.from<Zanalk>().withDeleted().exists())
        return false;
    if (!db.from<Zantovar>().withDeleted().exists())
        return true;
    const QString ownTaxNumber = QString(company.employer().ado).remove('-').trimmed();
    // Reached when the table has rows. If all of them are deleted, the first test fails; otherwise
    // every remaining row must hold the owner's tax number without hyphens, `12345678142` for
    // `12345678-1-42`.
    return db.from<Zantovar>().exists()
           && !db.from<Zantovar>().where(&Zantovar::zan34, Is::NotEqual, ownTaxNumber).exists();
}

Zanparm openingParameters(const Company& company)
{
    // An empty table gives a default row, so the caller gets parameters in either case.
    Zanparm par = company.db().from<Zanparm>().first().value_or(Zanparm());
    if (company.ev() < law::labourMarketContributionFrom.year() && company.db().has(&Zanparm::par_mpj))
        par.par_mpj = par.par_mpjar = 0;
    return par;
}

bool needsStructureCheck(const Installation& installation, const Alkalmazo& employer, Date today)
{
    // The published version comes last, so it is looked up only for a row of the current year
    // whose version is behind the program's.
    return employer.prverzio < programVersion() && employer.ev.toInt() == today.year()
           && publishedStructureVersion(installation) > employer.prverzio;
}

} // namespace zan
