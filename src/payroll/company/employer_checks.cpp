/*
 * Decides whether a registry row may be saved and whether a typed folder can serve a new company,
 * and finds the start file of the form-filling program. The checks stop at the first fault; a
 * refused row comes back with a message and the column it concerns. A typed folder goes through
 * `tidyDir` first, and `checkNewDir` then judges that stored form against the year's folder and
 * the disk.
 */
#include "payroll/company/employer_checks.h"

#include "payroll/company/company_folders.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/rules/vocabulary.h"

namespace zan {
namespace {

Verdict checkRequiredColumns(const Alkalmazo& employer)
{
    const std::pair<ColumnRef, const char*> required[] = {
        {&Alkalmazo::fnev, "Kérem a vállalkozás nevét megadni!"},
        {&Alkalmazo::irsz, "Kérem a vállalkozás irányítószámát megadni!"},
        {&Alkalmazo::hely, "Kérem a vállalkozás székhelyét megadni!"},
        {&Alkalmazo::cim, "Kérem a vállalkozás címét megadni!"},
        {&Alkalmazo::ado, "Kérem az adószámot megadni!"},
        {&Alkalmazo::adotipus, "Kérem az adózási típus megadását!"},
        {&Alkalmazo::kapcsolat, "Kérem a kapcsolattartó nevét megadni!"},
        {&Alkalmazo::telefon, "Kérem a kapcsolattartó telefonját megadni!"},
    };
    // The first blank column ends the check, so the order of the table decides which message the
    // user sees first.
    for (const auto& [column, message] : required) {
        if (column.get(employer).isBlank())
            return Refusal{message, column.name()};
    }
    return {};
}

} // namespace

bool isEvaTaxNumber(const QString& ado)
{
    // In `12345678-3-42` the hyphens go first, which puts the 3 at index 8. A number that is too
    // short yields an empty string and counts as not EVA.
    return QString(ado).remove('-').mid(8, 1) == "3";
}

QString proposedDir(int year)
{
    return Installation::mainCompanyDir(year) + '\\';
}

QString tidyDir(const QString& typed)
{
    return folderNames(QString(typed).remove(' ').replace('/', '\\').split('\\', Qt::SkipEmptyParts)).join('\\');
}

DirFault checkNewDir(const Installation& installation, int year, const QString& typed)
{
    const QString yearDir = Installation::mainCompanyDir(year);
    const QString dir = tidyDir(typed);
    const QStringList steps = dir.split('\\');
    // A `..` step could lead a path that begins with the year's folder out of it again, so this
    // comes before the comparisons.
    if (std::ranges::any_of(steps, isDotsOnly))
        return DirFault::OutsideYear;
    // For 2025, `data\2025\` is one character longer than its tidy form `data\2025`: the proposal
    // was left without a name, hence Unnamed. Typed without the closing backslash it names the
    // year's own folder, hence Taken.
    if (isSameDir(dir, yearDir))
        return typed.trimmed().size() > dir.size() ? DirFault::Unnamed : DirFault::Taken;
    if (!isDirBelow(dir, yearDir))
        return DirFault::OutsideYear;
    // `resolve` finds entries in any letter case, so a name that differs from an existing folder
    // only in case is taken too.
    const bool taken = QFileInfo::exists(installation.resolve(dir)) || isInKeptFolder(installation, year, dir);
    return taken ? DirFault::Taken : DirFault::None;
}

QString messageOf(DirFault fault)
{
    switch (fault) {
    case DirFault::OutsideYear: return "Hibás könyvtárnév!";
    case DirFault::Unnamed: return "Kérek új könyvtárnevet megadni !";
    case DirFault::Taken: return "Ez már létezik, kérek új könyvtárnevet megadni !";
    case DirFault::None: break;
    }
    return {};
}

QString abevStarter(const Installation& installation, const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    // Where both files exist, the `.bat` wins.
    for (const char* name : {"/abevjava_start.bat", "/abevjava_start"}) {
        const QString path = installation.resolve(folder.trimmed() + name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool holdsAbevStarter(const Installation& installation, const QString& folder)
{
    return !abevStarter(installation, folder).isEmpty();
}

Verdict checkEmployer(const Alkalmazo& employer, bool severalCompanies)
{
    if (!employer.isStored() && isMainCompany(employer))
        return Refusal{"Hiányos könyvtárnév !", "dir"};
    // A new row is not asked for these columns; they are due once it is stored.
    if (employer.isStored() && !(severalCompanies && isMainCompany(employer))) {
        if (const Verdict missing = checkRequiredColumns(employer))
            return missing;
    }
    // Refuses a mismatch in both directions, and for the main company too, since the exemption
    // above covers only the blank columns.
    if (isEvaTaxNumber(employer.ado) != (employer.adotipus == Taxation::Eva))
        return Refusal{"Az adószám és az adózási tipus nem egyezik!", "adotipus"};
    return {};
}

const std::vector<CodeAndName>& gaTipus()
{
    static const std::vector<CodeAndName> periods = {
        {"1", "Havi 01,581-es"}, {"2", "Negyedéves 01,581-es"}, {"3", "Éves 03-as"}, {"7", "Éves 07-es"}};
    return periods;
}

const std::vector<CodeAndName>& gaOEPmegye()
{
    static const std::vector<CodeAndName> offices = {
        {"010", "Fővárosi és Pest megyei EP"},
        {"020", "Baranya megyei EP"},
        {"030", "Bács-Kiskun megyei EP"},
        {"040", "Békés megyei EP"},
        {"050", "BAZ megyei EP"},
        {"060", "Csongrád megyei EP"},
        {"070", "Fejér megyei EP"},
        {"080", "Győr-Sopron-Moson megyei EP"},
        {"090", "Hajdú-Bihar megyei EP"},
        {"100", "Heves megyei megyei EP"},
        {"110", "Komárom-Esztergom megyei EP"},
        {"120", "Nógrád megyei EP"},
        {"140", "Somogy megyei EP"},
        {"150", "Szabolcs-Szatmár-Bereg m.-i EP"},
        {"160", "Jász-Nagykun-Szolnok megyei EP"},
        {"170", "Tolna megyei EP"},
        {"180", "Vas megyei EP"},
        {"190", "Veszprém megyei EP"},
        {"200", "Zala megyei EP"},
        {"950", "Vasutas TB Igazgatóság"},
        {"990", "Országos Egészségbiztosítási Pénztár"},
    };
    return offices;
}

} // namespace zan
