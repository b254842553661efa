/*
 * Runs a caller's write function on one company database after another and keeps account of the
 * results. `visitOtherCompanies` picks the targets and `visitCompany` handles each, turning an
 * `Error` into a failed outcome so that one company cannot stop the walk. The resulting `Visits`
 * feed the counts and the summary file. `copyColumns` is the column-by-column copy that the write
 * functions use.
 */
#include "payroll/master/push_walk.h"

#include "core/safe_file.h"
#include "payroll/company/company_walk.h"
#include "payroll/company/installation.h"

namespace zan::master {
namespace {

void tell(const Visit& visit, Prompter& prompter)
{
    // Nothing was attempted there, so there is neither success nor failure to tell.
    if (visit.outcome == Outcome::Missing)
        return;
    const bool inserting = visit.outcome == Outcome::Inserted || visit.outcome == Outcome::InsertFailed;
    prompter.notice(visit.dir + (inserting ? " beszúrás" : " módosítás") + (visit.failed() ? " sikertelen!" : " OK!"));
}

} // namespace

Visit visitCompany(const Installation& installation, const Alkalmazo& employer, Access access, Prompter& prompter,
                   const Write& write)
{
    // The outcome starts as `UpdateFailed`, which is also what a company that cannot be opened
    // ends with.
    Visit visit{employer.dir.trimmed()};
    try {
        const std::unique_ptr<Company> target = openCompanyBeside(installation, employer, access);
        Transaction transaction(target->db());
        const Outcome outcome = write(target->db(), visit);
        // A failure that is returned, not thrown, must not be committed either. The temporary
        // `Visit` only lends its `failed` test.
        if (!Visit{{}, outcome}.failed())
            transaction.commit();
        // Assigned after the commit: if that throws, the failure that `write` had set stays in
        // place of a false success.
        visit.outcome = outcome;
    } catch (const Error&) {
        visit.detail.clear(); // The outcome still says that it failed, which is what the user is told.
    }
    // By now the block above has closed the target.
    tell(visit, prompter);
    return visit;
}

Visits visitOtherCompanies(const Company& company, Access access, Prompter& prompter, const Write& write)
{
    std::vector<Alkalmazo> targets = companiesWithData(Registry(company.installation()), company.ev());
    std::ranges::sort(targets, {}, &Alkalmazo::recno);
    Visits visits;
    for (const Alkalmazo& target : targets) {
        // The open company is the source and must not be written over itself.
        if (!isSameDir(target.dir, company.employer().dir))
            visits.push_back(visitCompany(company.installation(), target, access, prompter, write));
    }
    prompter.notice("Kész!", std::chrono::seconds(1));
    return visits;
}

int countOf(const Visits& visits, std::initializer_list<Outcome> outcomes)
{
    return int(std::ranges::count_if(visits, [&](const Visit& v) { return std::ranges::count(outcomes, v.outcome); }));
}

// The number is padded to three places, so that 7 and 12 line up under each other.
QString countLine(const QString& label, int count)
{
    return label + QString("%1 adatkönyvtárban").arg(count, 3);
}

PushSummary writeSummary(const Company& company, const QString& fileName, const QString& header,
                         const QStringList& folders, const QStringList& counts)
{
    const QString rule(80, '=');
    const QStringList lines = QStringList{header, rule} + folders + QStringList{rule} + counts;
    writeFile(company.installation().resolve(fileName), lines.join('\r').toUtf8());
    return {fileName, lines.join('\n')};
}

// Both rows must be of the same type, because the columns are taken from the source's type and
// used on both.
void copyColumns(const Database& sourceDb, const Row& source, Row& target, const std::function<bool(ColumnRef)>& keep)
{
    for (int index = 0; index < source.type().columnCount(); ++index) {
        const ColumnRef column(source.type(), index);
        // A column that the source's database lacks holds no real value in the row, and would wipe
        // the target's. `keep` is tested first since calling an empty `std::function` throws.
        if (sourceDb.has(column) && column.declared().type != FieldType::Memo && !(keep && keep(column)))
            column.set(target, column.get(source));
    }
}

} // namespace zan::master
