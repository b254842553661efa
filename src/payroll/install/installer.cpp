/*
 * Sets up a program folder by building everything in a temporary folder inside the target and
 * moving the finished items up at the end. The shipped files and passwords come first, then the
 * registry, the company and its sample months. Two scope guards act when an exception passes: one
 * moves items back into the temporary folder, the other removes the folders that were newly made.
 */
#include "payroll/install/installer.h"

#include "core/safe_file.h"
#include "payroll/company/passwords.h"
#include "payroll/company/program.h"
#include "payroll/install/sample_company.h"
#include "payroll/install/shipped_files.h"
#include "payroll/install/starting_data.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/service/structure_file.h"
#include "payroll/service/upgrade_rules.h"
#include "payroll/service/yearly_values.h"
#include "store/database.h"

#include <QScopeGuard>
#include <QTemporaryDir>

namespace zan::install {

namespace {

/// A malformed one would otherwise show only at the first structure check, with people's data at stake.
void checkStructureFiles(const QString& shareFolder)
{
    for (const QFileInfo& file : QDir(shareFolder).entryInfoList({"*.ext"}, QDir::Files))
        service::readStructureFile(file.filePath());
}

// Tables, starting data, people and upgrade rules share one transaction. The people come after the
// starting data because their pay is worked out from the Zanparm rows, which must be there by
// then.
void createCompany(const Installation& installation, const Plan& plan)
{
    const int ev = plan.employer.ev.toInt();
    makeFolder(installation.resolve(plan.employer.dir));
    Database db(installation.companyDatabasePath(plan.employer.dir), Database::Mode::Create);
    Transaction transaction(db);
    db.createCompanyTables(ev);
    writeStartingData(db, plan.employer, plan.shareFolder);
    addSamplePersons(db, ev, plan.samplePersons);
    // On the year's last day every rule of the year is due, and the outcome does not hang on the day of installing.
    service::applyUpgradeRules({db, ev, plan.employer}, Date(ev, 12, 31));
    transaction.commit();
}

[[noreturn]] void refuseToOverwrite(const QString& path)
{
    throw Error("Itt már van telepítés vagy azonos nevű állomány, nem írom felül: " + path);
}

/// The registry goes last, since it is what makes a folder an installation.
void moveIntoPlace(const Installation& staged, const Installation& installation)
{
    const QDir from(staged.folder());
    const QString registry = QFileInfo(staged.registryPath()).fileName();
    QStringList names = from.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // With a registry R, the names A, R, B become A, B, R. The registry must already be in the
    // staged folder, which is why install() calls createRegistry first.
    names.move(names.indexOf(registry), names.size() - 1);

    QStringList moved;
    // What was moved goes back into the staging folder, and the QTemporaryDir in install() then
    // deletes it along with the rest.
    auto undo = qScopeGuard([&] {
        for (const QString& name : moved)
            QDir().rename(installation.resolve(name), from.filePath(name));
    });
    for (const QString& name : names) {
        const QString target = installation.resolve(name);
        if (QFileInfo::exists(target))
            refuseToOverwrite(target);
        if (!QDir().rename(from.filePath(name), target))
            throw Error(ErrorKind::FileAccess, "Nem hozható létre: " + target);
        // Noted only after the rename has succeeded, so the undo never touches an item that this
        // call did not move.
        moved << name;
    }
    undo.dismiss();
}

/// The folder and those above it that do not exist yet, innermost first.
QStringList missingFolders(QString folder)
{
    // If only /a exists, /a/b/c gives /a/b/c and then /a/b. The contains() test ends the loop at a
    // path that is its own parent, such as the root of an absent drive.
    QStringList missing;
    for (; !QFileInfo::exists(folder) && !missing.contains(folder); folder = QFileInfo(folder).path())
        missing << folder;
    return missing;
}

} // namespace

Alkalmazo proposedEmployer(int year)
{
    Alkalmazo employer;
    employer.ev = QString::number(year);
    employer.dir = Installation::mainCompanyDir(year);
    employer.fnev = "Új vállalkozás";
    employer.adotipus = Taxation::CorporateTax;
    // The rate follows from the tax type, so the type has to be set before this line.
    employer.adokulcs = gakulcs(employer.adotipus, year);
    employer.bevido = "1";
    employer.egyebkot = "1";
    employer.prverzio = programVersion();
    return employer;
}

Verdict checkYear(int year)
{
    if (year >= firstInstallableYear && year <= service::lastBuiltInYear())
        return {};
    return Refusal{
        QString("A tárgyév %1 és %2 között lehet.").arg(firstInstallableYear).arg(service::lastBuiltInYear()), "ev"};
}

void install(const Installation& installation, const Plan& plan)
{
    if (const Verdict refusal = checkYear(plan.employer.ev.toInt()))
        throw Error(refusal->text);
    if (installation.exists())
        refuseToOverwrite(installation.folder());

    // The list is taken before makeFolder creates anything. The guard is declared before the
    // staging folder and so runs after that one is deleted; this matters because rmdir removes
    // only empty folders.
    auto removeNewFolders = qScopeGuard([folders = missingFolders(installation.folder())] {
        for (const QString& folder : folders)
            QDir().rmdir(folder);
    });
    makeFolder(installation.folder());
    const QTemporaryDir staging(installation.folder() + "/.setup-XXXXXX");
    if (!staging.isValid())
        throw Error(ErrorKind::FileAccess, "A mappa nem írható: " + installation.folder());

    // The steps below get this Installation instead of the real one, so the paths they resolve lie
    // in the staging folder.
    const Installation staged(staging.path());
    if (plan.copyShippedFiles) {
        checkStructureFiles(plan.shareFolder);
        updateShippedFiles(staged, plan.shareFolder);
    }
    staged.setClientPrefixes(plan.clientPrefixes);
    changePasswords(staged, plan.passwords);
    createRegistry(staged, plan.employer);
    createCompany(staged, plan);
    // Without sample persons there is nobody to pay, so the number of months becomes 0 whatever
    // the plan says.
    paySampleMonths(staged, plan.employer, plan.samplePersons > 0 ? plan.sampleMonthsClosed : 0);

    moveIntoPlace(staged, installation);
    removeNewFolders.dismiss();
}

void createRegistry(const Installation& installation, Alkalmazo employer)
{
    Database registry(installation.registryPath(), Database::Mode::Create);
    Transaction transaction(registry);
    registry.createTable(Alkalmazo::rowType().table());
    registry.insert(employer);
    transaction.commit();
}

void changePasswords(const Installation& installation, const NewPasswords& passwords)
{
    // Starting from the stored set lets the passwords that were left blank survive when the whole
    // set is saved below.
    Passwords stored = Passwords::load(installation);
    // Trimming serves the test alone: spaces by themselves count as empty, but any other password
    // is passed on as typed, with its spaces.
    if (!passwords.administrator.trimmed().isEmpty())
        stored.setAdministrator(passwords.administrator);
    if (!passwords.privileged.trimmed().isEmpty())
        stored.setPrivileged(passwords.privileged);
    if (!passwords.users.isEmpty())
        stored.setUsers(passwords.users);
    if (!passwords.alternativeUsers.isEmpty())
        stored.setAlternativeUsers(passwords.alternativeUsers);
    stored.save(installation);
}

} // namespace zan::install
