/*
 * Builds the next tax year's database from a closed one and gives it its real name only when it is
 * complete. mayOpenYear asks the user and takes the exclusive lock; openYear then copies the
 * database and its companion files into a Workshop, changes the copy in one transaction, closes
 * it, and lets registerAndPublish enter the company and rename the files into place. startYear
 * decides where the year's law comes from: the program's own values or the main company's
 * database. After a failure before publication the Workshop's destructor clears away what was
 * added.
 */
#include "payroll/service/year_opening.h"

#include "core/format.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"
#include "payroll/company/program.h"
#include "payroll/company/registry.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/master/parameters.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/service/roll_over.h"
#include "payroll/service/yearly_values.h"
#include "rows/adotabla.h"

#include <QScopeGuard>

namespace zan::service {
namespace {

// Marks what is staged. Workshop deletes files in the target folder that bear it, so no lasting
// file may be named like this.
const QString unfinished = ".nyitas";
constexpr int guaranteedMinimumCarriedFrom = 2020;

int newYearOf(const Company& closed)
{
    return closed.ev() + 1;
}

QString newDirOf(const Company& closed)
{
    // An empty answer means that no folder could be derived for the new year; stopping here keeps
    // a later step from resolving an empty folder name.
    const QString dir = renamedDir(closed, newYearOf(closed));
    if (dir.isEmpty())
        throw Error("A cég adatkönyvtára nem az év könyvtárában van: " + closed.folder());
    return dir;
}

QString newMainDir(const Company& closed)
{
    return Installation::mainCompanyDir(newYearOf(closed));
}

/// Empty when there is none. The main company brings it along from its closed year.
QString calendarFile(const Company& closed)
{
    QStringList dirs = {newMainDir(closed)};
    if (isMainCompany(closed.employer()))
        dirs << closed.employer().dir;
    // For a closed 2024 the name sought is 2025bernap.dbf, and the new year's main folder is tried
    // first.
    for (const QString& dir : dirs) {
        const QString path = closed.installation().resolve(QString("%1\\%2bernap.dbf").arg(dir).arg(newYearOf(closed)));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

bool isProgramAdapted(const Company& closed)
{
    // Two-digit texts are compared: a closed 2024 gives 24, which is below the 25 of a version
    // 1.25, so 2025 counts as known. A closed 2025 gives 25 and needs one of the other two signs.
    return closed.employer().ev.right(2) < programVersion().section('.', 1, 1) || isMainCompanyOpened(closed)
           || !calendarFile(closed).isEmpty();
}

bool wantsToGoOn(const Company& closed, Prompter& prompter)
{
    const bool adapted = isProgramAdapted(closed);
    // The text lacks its first letter, because it follows either a capital E at the start of the
    // question or the small e that ends "és e".
    const QString notAdapted = "z a program még nincs adaptálva az új évi változások kezelésére,\n";
    const QString question = "mégis meg akarja nyitni az új évet ?";
    // With December closed, an adapted program goes on without a question. With December open
    // there is always one, and the missing adaptation is only added to it.
    if (closed.db().from<Bernap>().where(&Bernap::honap, "12").where(&Bernap::hozar, true).exists())
        return adapted || prompter.confirm("E" + notAdapted + question);
    return prompter.confirm("A december havi zárás még nem történt meg,\n" + (adapted ? "" : "és e" + notAdapted)
                            + question);
}

bool isStillUnopened(const Company& closed, Prompter& prompter)
{
    const Registry registry(closed.installation());
    // A registered namesake counts only if its database exists, so a row left by a broken opening
    // does not block a new try.
    for (const Alkalmazo& other : registry.companies(newYearOf(closed))) {
        if (other.fnev == closed.employer().fnev && registry.hasDatabase(other)) {
            prompter.warn(other.ev + " évre már meg van nyitva!");
            return false;
        }
    }
    const QString path = closed.installation().companyDatabasePath(newDirOf(closed));
    if (QFileInfo::exists(path))
        prompter.ask({.text = "Ez a könyvtár az új évre már létre van hozva !", .title = path});
    return !QFileInfo::exists(path);
}

Alkalmazo newEmployer(const Company& closed, const Registry& registry)
{
    const auto isFolder = [&](const QString& stored) {
        return !stored.isEmpty() && QFileInfo(closed.installation().resolve(stored)).isDir();
    };
    const int year = newYearOf(closed);
    Alkalmazo row = unstoredCopy(closed.employer());
    row.ev = QString::number(year);
    row.dir = newDirOf(closed);
    row.adokulcs = gakulcs(row.adotipus, year);

    // Takes its argument by value, so the stored path stays as it is. Every occurrence of the year
    // changes: with 2024 closed, D:\2024\abev2024 becomes D:\2025\abev2025.
    const auto moved = [&](QString stored) { return stored.replace(closed.employer().ev, row.ev); };
    // The renamed folder is taken if it exists, then the main company's for the new year; failing
    // both, the closed year's path stays.
    if (isFolder(moved(row.abev_dir)))
        row.abev_dir = moved(row.abev_dir);
    else if (const auto main = registry.mainCompany(year); main && isFolder(main->abev_dir))
        row.abev_dir = main->abev_dir;
    if (isFolder(moved(row.nyenyi_dir)))
        row.nyenyi_dir = moved(row.nyenyi_dir);
    return row;
}

void takeBuiltInValues(const Company& closed, RollOver& roll)
{
    Database& db = roll.db;
    db.eraseAll(db.from<Bernap>().withDeleted());
    if (const QString file = calendarFile(closed); !file.isEmpty()) {
        db.append("bernap", readDbase(file));
    } else {
        for (Bernap& month : statutoryCalendar(roll.ev))
            db.insert(month);
    }
    // Pay is not raised here: the minimums in force stay the closed year's until the user has checked the new ones.
    roll.current = db.from<Zanparm>().first().value_or(Zanparm());
    // Has to come after roll.current is read, since it replaces the rows that value is taken from.
    // It leaves exactly one row, so first() below has something to give.
    openParameters(db, roll.ev);
    roll.newMinimumWage = db.from<Zanparm>().first()->par_minber;
}

void takeMainCompanysValues(const Company& closed, RollOver& roll)
{
    Alkalmazo mainOfNewYear;
    mainOfNewYear.ev = QString::number(newYearOf(closed));
    mainOfNewYear.dir = newMainDir(closed);
    const std::unique_ptr<Database> main = openDatabaseBeside(closed.installation(), mainOfNewYear);
    if (!main)
        throw Error(ErrorKind::FileMissing, "A cég adatbázisa nem nyitható meg: "
                                                + closed.installation().companyDatabasePath(mainOfNewYear.dir));
    for (const RowType* type : {&Bernap::rowType(), &Zanparm::rowType(), &Adotabla::rowType()}) {
        roll.db.eraseAll(roll.db.from(*type).withDeleted());
        roll.db.append(type->name(), main->read(type->name()));
    }
    // A main company opened before its first row was dated to the year would pass that date on.
    master::anchorFirstValidityRow(roll.db, roll.ev);
    roll.current = roll.db.from<Zanparm>().first().value_or(Zanparm());
    roll.newMinimumWage = roll.current.par_minber;
}

void startYear(const Company& closed, bool builtInValues, RollOver& roll)
{
    // The database is still a copy of the closed year here, so the old amounts must be read before
    // either branch replaces the table. The last row counts: a 2023 that ends with a December row
    // of 266'800 gives that as the old minimum wage, not January's 232'000.
    const std::vector<Zanparm> parameters = roll.db.from<Zanparm>().all();
    const Zanparm last = parameters.empty() ? Zanparm() : parameters.back();
    roll.oldMinimumWage = last.par_minber;
    roll.oldAverageWage = last.par_atlber;
    // An opening with built-in values for a year before 2020 leaves the old guaranteed minimum
    // unset.
    if (roll.db.has(&Zanparm::par_garmin) && (!builtInValues || roll.ev >= guaranteedMinimumCarriedFrom))
        roll.oldGuaranteedMinimum = last.par_garmin;

    if (builtInValues)
        takeBuiltInValues(closed, roll);
    else
        takeMainCompanysValues(closed, roll);
    roll.newAverageWage = roll.db.from<Zanparm>().first().value_or(Zanparm()).par_atlber;
    reopenMonths(roll.db);
}

/// Where the new year is put together: under names that nothing takes for a company.
class Workshop {
public:
    // A folder that exists already is worked in directly, and there only the database gets a
    // staged name. The initial value of m_folder depends on m_isNew, so the members must stay
    // declared in this order.
    explicit Workshop(const QString& target)
        : m_target(target), m_isNew(!QFileInfo::exists(target)), m_folder(m_isNew ? target + unfinished : target)
    {
        if (m_isNew)
            m_folder.removeRecursively();
        makeFolder(m_folder.path());
        // Leftovers go before the list of files is taken, otherwise the destructor would count
        // them among the files that were there before and spare them.
        for (const QString& leftOver : m_folder.entryList({"*" + unfinished + "*"}, QDir::Files))
            m_folder.remove(leftOver);
        m_filesBefore = m_folder.entryList(QDir::Files);
    }

    ~Workshop()
    {
        if (m_published)
            return;
        // Without a refresh QDir may answer with the listing it cached in the constructor, and the
        // files added since would stay.
        m_folder.refresh();
        for (const QString& name : m_folder.entryList(QDir::Files)) {
            if (!m_filesBefore.contains(name))
                m_folder.remove(name);
        }
        if (m_isNew)
            m_folder.removeRecursively();
    }

    QString folder() const { return m_folder.path(); }
    QString databasePath() const { return m_folder.filePath(Company::databaseName() + unfinished); }

    void publish()
    {
        const QString staged = databasePath();
        // The database takes its real name first and the folder last, so a new folder appears
        // under its company name only with a finished database inside. QFile::rename does not
        // overwrite, so a database that is there already makes this fail.
        m_published = QFile::rename(staged, m_folder.filePath(Company::databaseName()));
        // The staged database is closed with everything committed, so its kept journal holds nothing to roll back
        // and would only linger beside the new one.
        if (m_published)
            QFile::remove(Database::journalPath(staged));
        m_published = m_published && (!m_isNew || QDir().rename(m_folder.path(), m_target));
        if (!m_published)
            throw Error(ErrorKind::FileAccess, "Az új év könyvtára nem hozható létre: " + m_target);
    }

private:
    QString m_target;
    bool m_isNew;
    QDir m_folder;
    QStringList m_filesBefore;
    bool m_published = false;
};

/// A row without a database counts for nothing, so the row comes first. One that a killed opening left is replaced.
void registerAndPublish(Registry& registry, Alkalmazo& employer, Workshop& workshop)
{
    Database& db = registry.db();
    Transaction transaction(db);
    if (const std::optional<Alkalmazo> leftOver = registry.companyIn(employer.dir))
        db.erase(*leftOver);
    db.insert(employer);
    transaction.commit();
    try {
        workshop.publish();
    } catch (const Error&) {
        // The row is committed by now, so a failed publication cannot roll it back and has to
        // erase it.
        db.erase(employer);
        throw;
    }
    keepRegistryCopy(registry.installation(), employer);
}

} // namespace

QString closingMessage(const OpenedYear& opened)
{
    if (!opened.hasBuiltInValues)
        return "Nyitás kész !";
    QString text = "Nyitás kész !\nKérem ellenőrizze/állítsa be átlépés után\naz újévi paramétereket, ünnepnapokat !";
    if (opened.keptAmounts.empty())
        return text;
    const int year = opened.employer.ev.toInt();
    const QString kept =
        year > lastBuiltInYear()
            ? "\n\nA program a %1. év értékeit még nem ismeri: minden paraméter a %2. évi maradt. Az „Adóévi "
              "paraméterek” ablakban írja be a %1. évi értéket, ahol változott, elsőként ezeknél:"
            : "\n\nEzeknek az összegeknek a %1. évi értékét a program még nem ismeri, ezért a %2. évi maradt. Az "
              "„Adóévi paraméterek” ablakban írja be a %1. évit:";
    text += kept.arg(year).arg(year - 1);
    // A long name would take its amount into the box's wrap.
    constexpr int shortName = 40;
    for (const YearlyAmount& amount : opened.keptAmounts) {
        text += "\n  – " + amount.name + (amount.name.size() > shortName ? ":\n     " : ": ")
                + formatForints(amount.value) + "/hó";
    }
    return text;
}

WageRaise proposedRaise(int closedYear)
{
    // The expected raise is proposed only on closing 2011. On closing 2012 it is offered too, but
    // the step from the old to the new minimum stays the proposal.
    return closedYear == 2010   ? WageRaise::ByOccupation
           : closedYear == 2011 ? WageRaise::Expected
                                : WageRaise::OldToNewMinimum;
}

bool offersExpectedRaise(int closedYear)
{
    return closedYear == 2011 || closedYear == 2012;
}

bool isMainCompanyOpened(const Company& closed)
{
    return QFileInfo::exists(closed.installation().companyDatabasePath(newMainDir(closed)));
}

bool hasStructureFiles(const Company& closed)
{
    const Installation& installation = closed.installation();
    return !installation.shippedFile("zantovar.ext").isEmpty()
           || !QDir(installation.resolve(newMainDir(closed))).entryList({"*.ext"}, QDir::Files).isEmpty();
}

bool mayOpenYear(Company& closed, Prompter& prompter)
{
    if (!isMainCompany(closed.employer()) && !QFileInfo(closed.installation().resolve(newMainDir(closed))).isDir()) {
        prompter.warn("Az új évre az (üres vagy minta) alapkönyvtár még nincs megnyitva!");
        return false;
    }
    if (!closed.lock().tryExclusive()) {
        prompter.ask({.text = "Az adatbázis nem nyitható kizárólagos használatra,\névnyitási funkció nem végezhető!",
                      .icon = Icon::Exclamation,
                      .title = closed.db().path()});
        return false;
    }
    // Covers refusals and exceptions alike; only the agreed path dismisses it and leaves the lock
    // exclusive for the caller.
    auto shareAgain = qScopeGuard([&] { closed.lock().share(); });
    if (!wantsToGoOn(closed, prompter) || !isStillUnopened(closed, prompter))
        return false;
    shareAgain.dismiss();
    return true;
}

OpenedYear openYear(Company& closed, const OpeningChoices& choices, Prompter& prompter, Progress& progress)
{
    Registry registry(closed.installation());
    // The main company has no other to take the law from, and a further company can take it only
    // from a main one that is open in the new year; otherwise the program's values are used.
    OpenedYear opened{newEmployer(closed, registry), isMainCompany(closed.employer()) || !isMainCompanyOpened(closed)};
    if (registry.hasDatabase(opened.employer))
        throw Error("Ez a könyvtár az új évre már létre van hozva !");

    progress.setText("Nyitás folyamatban...");
    Workshop workshop(closed.installation().resolve(opened.employer.dir));
    closed.db().copyTo(workshop.databasePath());
    copyCompanionFiles(closed.folder(), workshop.folder());

    QStringList messages;
    {
        // The inner block closes the database before publication, which renames its file. The
        // messages live outside it because they are shown only once the year stands.
        Database db(workshop.databasePath());
        RollOver roll{db, newYearOf(closed), opened.employer, choices, messages};
        Transaction transaction(db);
        startYear(closed, opened.hasBuiltInValues, roll);
        if (opened.hasBuiltInValues)
            opened.keptAmounts = amountsKeptAtOpening(db, roll.ev);
        rollOver(roll, progress);
        transaction.commit();
        db.compact();
    }
    registerAndPublish(registry, opened.employer, workshop);

    // In boxes: a passing notice would be replaced by the next one before it could be read.
    for (const QString& message : messages)
        prompter.inform(message);
    return opened;
}

} // namespace zan::service
