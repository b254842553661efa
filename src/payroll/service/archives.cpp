/*
 * Saves a company's data into a zip archive and puts such an archive back. A backup locks the
 * further companies, replaces each database in the file list with a checked snapshot, adds a copy
 * of the registry rows, and lets the new archive take its final name only after it has been
 * tested. A restore unpacks into a staging area, checks databases, year and firm there, and
 * touches the company at the commit, so a refusal before that leaves it as it was. Flat-rate
 * sheets travel inside the archive of a single company, but in a separate yearly archive when
 * subfolders are included.
 */
#include "payroll/service/archives.h"

#include "core/disposal.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "files/zip.h"
#include "payroll/company/company.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "payroll/company/staged_restore.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zanparm.h"

#include <QScopeGuard>
#include <QTemporaryDir>

namespace zan::service {
namespace {

using namespace std::chrono_literals;

// The registry rows travel under this name at the top of the archive. dataFiles leaves out a file
// so named in the company folder, which keeps the name free for the copy that backUp writes.
const QString registryCopyName = "alkalmazo.db";
// These masks are wide: *.d* also matches a name like x.db-journal, or x.db.zip. dataFiles
// therefore filters the matches again.
const QStringList dataMasks = {"*.c*", "*.d*", "*.fpt"};

QStringList sheetMasks(const Company& company)
{
    return {QString("*atalkot%1*.*").arg(company.ev())};
}

// There is one sheet archive for a year, export2025.zip for 2025, whatever name the user gave the
// main archive. offerSheetRestore has to compare dates for that reason.
QString sheetArchivePath(const Company& company)
{
    return company.installation().resolve(QString("export%1.zip").arg(company.ev()));
}

bool isFlatRate(const Alkalmazo& employer)
{
    return employer.adotipus == Taxation::FlatRateIncomeTax;
}

bool isInFolderOf(const Alkalmazo& row, const Company& company)
{
    return isSameDir(row.dir, company.employer().dir) || isDirBelow(row.dir, company.employer().dir);
}

QString fileNameOf(const QString& path)
{
    return path.section('/', -1);
}

/// Locks, journals and half-made copies mean something only to the process that made them.
bool isTransient(const QString& path)
{
    const QString name = fileNameOf(path);
    // The dot tests cover hidden files and folders at any depth. The last test catches names that
    // begin with the database's name but go on, such as a copy with .tmp added.
    return path.startsWith('.') || path.contains("/.") || name == CompanyLock::fileName() || Database::isJournal(name)
           || (name.startsWith(Company::databaseName(), Qt::CaseInsensitive) && name != Company::databaseName());
}

/// A private folder that goes with all that is in it.
class Scratch : public QTemporaryDir {
public:
    // Qt adds a random ending to the name given, so two runs do not share a folder. The folder is
    // removed by the destructor, so the object must outlive each use of its files.
    explicit Scratch(const Installation& installation) : QTemporaryDir(workFolder(installation) + "/mentes")
    {
        if (!isValid())
            throw Error(ErrorKind::FileAccess, "A munkakönyvtár nem írható: " + workFolder(installation));
    }
};

// Backup

QString keptCopyOf(const QString& archive)
{
    return (archive.endsWith(".zip", Qt::CaseInsensitive) ? archive.chopped(4) : archive) + ".bak";
}

// Reads the archive afresh from the disk and compares the number of intact members with the number
// of files packed, so a member that is absent is noticed as well as a damaged one.
void testArchive(const QString& path, qsizetype packed, Progress& progress)
{
    progress.setText(QString("%1 file mentés OK. Tesztelés...").arg(packed, 4));
    const ZipReader reader(path);
    const qsizetype intact = std::ranges::count_if(
        reader.members(), [&](const ZipMember& member) { return reader.isIntact(member, progress); });
    if (intact != packed) {
        throw Error(ErrorKind::Damaged, QString("%1 mentett file tesztelése OK %2 összes mentett file-ból,\n"
                                                "az adatmentés tesztelése nem sikerült, tovább {ENTER} !")
                                            .arg(intact)
                                            .arg(packed));
    }
}

void packSafely(const QString& path, const std::vector<ZipSource>& files, const Scratch& scratch, Prompter& prompter,
                Progress& progress)
{
    // Asked before the long work begins. Yes overwrites the old archive, No keeps it under the
    // .bak name; the new archive gets the chosen name either way.
    const bool keepsOld = QFileInfo(path).isFile()
                          && !prompter.confirm(path + " már létezik, felülírható? (Igen) vagy átnevezzük? (Nem)");
    const QString packed = scratch.filePath("packed.zip");
    writeZip(packed, files, progress);

    // What is tested is the copy that has been flushed to the target's own disk.
    const QString candidate = path + ".tmp";
    // Removes the candidate if a copy or the test throws. After a successful move there is nothing
    // left under that name, and the call does no harm.
    const auto tidy = qScopeGuard([&] { QFile::remove(candidate); });
    copyFile(packed, candidate);
    testArchive(candidate, std::ssize(files), progress);
    // Comes after the test, so a failed backup leaves an earlier .bak alone too. It is a copy and
    // not a move, so the old archive stays under its own name until the new one takes it.
    if (keepsOld)
        copyFile(path, keptCopyOf(path));
    moveFile(candidate, path);
    prompter.notice(QString("%1 mentett file tesztelése OK.").arg(files.size(), 4), 2s);
}

QStringList dataFiles(const Company& company, const Archive& archive)
{
    // Both ways give paths relative to the company's folder, which serve as member names in the
    // archive. Only the first one goes into subfolders, where the further companies are.
    QStringList files = archive.withSubfolders ? filesBelow(company.folder(), dataMasks)
                                               : QDir(company.folder()).entryList(dataMasks, QDir::Files);
    files.removeIf([](const QString& file) {
        return isTransient(file) || file == registryCopyName || file.endsWith(".zip", Qt::CaseInsensitive);
    });
    return files;
}

// A single company saves just its own row. With subfolders, the registry is narrowed to the rows
// whose folder is the company's or lies below it.
std::vector<Alkalmazo> rowsToSave(const Company& company, const Archive& archive)
{
    if (!archive.withSubfolders)
        return {company.employer()};
    std::vector<Alkalmazo> rows = Registry(company.installation()).db().from<Alkalmazo>().all();
    std::erase_if(rows, [&](const Alkalmazo& row) { return !isInFolderOf(row, company); });
    return rows;
}

void addFiles(std::vector<ZipSource>& sources, const QString& folder, const QStringList& files)
{
    for (const QString& file : files) {
        // The first file under a name wins, so the order of the calls in backUp decides: an error
        // file of the installation does not displace a company file of the same name. Names must
        // not repeat, since extractAll refuses an archive with duplicates.
        if (std::ranges::find(sources, file, &ZipSource::name) == sources.end())
            sources.push_back({folder + '/' + file, file});
    }
}

/// An archive of a damaged database would be refused by the restore, and could have taken the last good one's place.
void requireSound(const Database& db, const QString& name)
{
    QStringList problems;
    try {
        problems = db.problems();
    } catch (const Error& error) {
        // A page that cannot even be read stops the check itself.
        if (error.kind() != ErrorKind::Damaged)
            throw;
        // Turned into an ordinary problem so that the message below can name the database. Errors
        // of other kinds, such as one that is in use, go on to the caller unchanged.
        problems << error.message();
    }
    if (!problems.isEmpty()) {
        throw Error(ErrorKind::Damaged, "Az adatbázis sérült, nem menthető: " + QDir::toNativeSeparators(name) + '\n'
                                            + problems.mid(0, 5).join('\n'));
    }
}

// Only the path of a source is changed, not its name, so the snapshot is packed in the place of
// the original. Files other than databases are read from the company's folder at packing time.
void takeSnapshots(std::vector<ZipSource>& sources, const Scratch& scratch, Progress& progress)
{
    int done = 0;
    for (ZipSource& source : sources) {
        progress.setDone(done++, std::ssize(sources));
        if (fileNameOf(source.name) != Company::databaseName())
            continue;
        progress.setText("Az adatbázis ellenőrzése: " + QDir::toNativeSeparators(source.name));
        // The running number was raised just above, so it differs for each source: databases of
        // several companies have the same file name and would otherwise overwrite each other in
        // the scratch folder.
        const QString snapshot = scratch.filePath(QString::number(done));
        const Database db(source.path, Database::Mode::ReadOnly);
        requireSound(db, source.name);
        db.copyTo(snapshot);
        source.path = snapshot;
    }
}

// Restore

/// Nothing is written unless every member has a place of its own inside the folder.
int extractAll(const QString& archive, const QString& folder, bool withFolders, Progress& progress)
{
    // Plans first and writes second, so a bad member at the end of the archive is found before the
    // first file is written.
    const ZipReader reader(archive);
    std::vector<std::pair<ZipMember, QString>> planned;
    QSet<QString> taken;
    for (const ZipMember& member : reader.members()) {
        if (!member.isSafe())
            throw Error(ErrorKind::Damaged, "Az archívum egyik eleme a mappán kívülre mutat: " + member.name);
        // Without folders just the file name is kept: kft/a.dbf and bt/a.dbf both become a.dbf,
        // and the duplicate check below refuses the archive.
        const QString name = withFolders ? QDir::cleanPath(member.name) : fileNameOf(member.name);
        if (isTransient(name))
            continue;
        // Compared in lower case, because on a file system that ignores case A.DBF and a.dbf would
        // be one file.
        if (taken.contains(name.toLower()))
            throw Error(ErrorKind::Duplicate, "Az archívumban több azonos nevű állomány (több cég) van: " + name);
        taken << name.toLower();
        planned.emplace_back(member, name);
    }
    for (const auto& [member, name] : planned)
        reader.extract(member, folder + '/' + name, progress);
    return int(planned.size());
}

void requireSoundCompanies(const QString& folder, Progress& progress)
{
    const QStringList databases = filesBelow(folder, {Company::databaseName()});
    if (databases.isEmpty())
        throw Error(ErrorKind::Damaged, "Az archívumban nincs cégadatbázis.");
    for (const QString& file : databases) {
        progress.setText("A mentett adatok ellenőrzése: " + file);
        const Database db(folder + '/' + file, Database::Mode::ReadOnly);
        // Being intact is not enough: a database without the zantovar table is refused too, as it
        // does not hold a company's data.
        if (!db.table("zantovar") || !db.problems().isEmpty())
            throw Error(ErrorKind::Damaged, "Az archívumban lévő adatbázis sérült: " + file);
    }
}

// Reads the registry copy and deletes it, so that it is not committed along with the company's
// data. A second call on the folder finds nothing, so the caller must keep the result. An archive
// without the copy gives an empty list, which is no error.
std::vector<Alkalmazo> takeArchivedRows(const QString& folder)
{
    const QString path = folder + '/' + registryCopyName;
    if (!QFileInfo::exists(path))
        return {};
    const std::vector<Alkalmazo> rows = readRegistryCopy(path);
    disposeOf(path, Disposal::ForGood);
    return rows;
}

std::vector<Alkalmazo> missingRows(const Company& company, std::vector<Alkalmazo> archived)
{
    const Registry registry(company.installation());
    // A company already in the registry keeps its present row; the archive supplies rows only for
    // folders that the registry does not know. Rows from outside the main company's folder are
    // dropped.
    std::erase_if(archived,
                  [&](const Alkalmazo& row) { return !isInFolderOf(row, company) || registry.companyIn(row.dir); });
    return archived;
}

/// The company keeps its folders, and the year that its folder stands for.
std::vector<Alkalmazo> mergedRow(const Company& company, const std::vector<Alkalmazo>& archived)
{
    const Alkalmazo& own = company.employer();
    // A lone row is taken whatever it says. Among several, it must be marked utolso and be of the
    // company's own year; if none is, the result is empty and the registry row stays as it is.
    const auto found = std::ranges::find_if(
        archived, [&](const Alkalmazo& row) { return archived.size() == 1 || (row.utolso && row.ev == own.ev); });
    if (found == archived.end())
        return {};
    Alkalmazo merged = *found;
    merged.ev = own.ev;
    for (const Column& column : Alkalmazo::rowType().table().columns) {
        // Folder columns are recognised by "dir" in their name, so a new column with those letters
        // would also keep the company's own value.
        if (column.name.contains("dir"))
            merged.set(column.name, own.get(column.name));
    }
    return {merged};
}

[[noreturn]] void refuseYear(int archived, int own)
{
    throw Error(QString("A mentés %1. évi, a cég tárgyéve %2; a betöltés nem végezhető.").arg(archived).arg(own));
}

/// Another year's data would be taken for this year's, and the next payroll would compute on them.
void requireSameYear(const Company& company, const QString& folder, const std::vector<Alkalmazo>& archived)
{
    // The registry rows are looked at first, then the date in each database. The second check also
    // covers an archive that came without registry rows; a database with no Zanparm row or with an
    // empty date passes.
    for (const Alkalmazo& row : archived) {
        if (row.ev.toInt() != company.ev())
            refuseYear(row.ev.toInt(), company.ev());
    }
    for (const QString& file : filesBelow(folder, {Company::databaseName()})) {
        const Database db(folder + '/' + file, Database::Mode::ReadOnly);
        const std::optional<Zanparm> first = db.has<Zanparm>() ? db.from<Zanparm>().first() : std::nullopt;
        if (first && !first->par_modat.isEmpty() && first->par_modat.year() != company.ev())
            refuseYear(first->par_modat.year(), company.ev());
    }
}

QString taxNumberDigits(const QString& taxNumber)
{
    // Lets two spellings of one number compare equal: 11111111-1-11 and 11111111 1 11 both become
    // 11111111111.
    return QString(taxNumber).remove('-').remove(' ');
}

/// The archived firm takes the company's place only when the user says so, knowing which firm it is.
bool mayTakeFirm(const Company& company, const std::vector<Alkalmazo>& archived, const Archive& archive,
                 Prompter& prompter)
{
    const Alkalmazo& own = company.employer();
    std::optional<Alkalmazo> taken;
    if (!archive.withSubfolders) {
        // The row compared here is the same one that restore will write for a single company.
        if (const std::vector<Alkalmazo> merged = mergedRow(company, archived); !merged.empty())
            taken = merged.front();
    } else if (const auto found =
                   std::ranges::find_if(archived, [&](const Alkalmazo& row) { return isSameDir(row.dir, own.dir); });
               found != archived.end()) {
        taken = *found;
    }
    // No question is asked when the archive has no row to compare, or when both the trimmed name
    // and the tax number agree. A difference in either one is enough to ask.
    if (!taken
        || (taken->fnev.trimmed() == own.fnev.trimmed() && taxNumberDigits(taken->ado) == taxNumberDigits(own.ado)))
        return true;
    return prompter.confirm("A mentés egy másik cég adatait tartalmazza:\n" + taken->fnev.trimmed()
                                + ", adószám: " + taken->ado.trimmed() + "\nBiztosan betölti a(z) " + own.fnev.trimmed()
                                + " adatai helyére?",
                            Answer::No, Icon::Exclamation);
}

// Works entirely within the staging area, so it must run before the commit. A flat-rate company's
// sheets were packed among its data files and belong in the export folder.
void setSheetsAside(const StagedRestore& staged)
{
    makeFolder(staged.exportFolder());
    for (const QString& file : filesBelow(staged.dataFolder(), {"*atalkot*"}))
        moveFile(staged.dataFolder() + '/' + file, staged.exportFolder() + '/' + file);
}

std::vector<Alkalmazo> rowsOfArchive(const QString& archive, const Scratch& scratch, Progress& progress)
{
    const ZipReader reader(archive);
    // Unpacks the registry copy alone, so the rows can be had without extracting the whole
    // archive.
    const auto copy = std::ranges::find(reader.members(), registryCopyName, &ZipMember::name);
    if (copy == reader.members().end())
        return {};
    reader.extract(*copy, scratch.filePath(registryCopyName), progress);
    return takeArchivedRows(scratch.path());
}

} // namespace

QString defaultArchiveName(const Company& company)
{
    const QString year = QString::number(company.ev());
    // Takes what follows the year in the folder and drops the separators: data\2025\kft leaves
    // \kft and then kft. A folder that ends with the year, or does not contain it, leaves nothing
    // and gets the zantovar name.
    const QString subfolder = company.employer().dir.trimmed().section(year, 1).remove('\\').remove('/');
    return (subfolder.isEmpty() ? "zantovar" : subfolder) + year + ".zip";
}

bool offersSubfolders(const Company& company)
{
    return isMainCompany(company.employer())
           && (company.installation().multiCompany()
               || holdsSeveralCompanies(Registry(company.installation()), company.ev()));
}

// Collects everything under locks that last until the function returns, so the further companies
// stay closed to others while their files are being packed.
void backUp(Company& company, const Archive& archive, Prompter& prompter, Progress& progress)
{
    progress.setText("Adatmentés folyamatban...");
    const Installation& installation = company.installation();
    const QStringList files = dataFiles(company, archive);
    const auto locks = lockFurtherCompanies(company.folder(), files);
    const Scratch scratch(installation);

    std::vector<ZipSource> sources;
    addFiles(sources, company.folder(), files);
    // Runs before the registry copy and the error files are added, so it sees company files only.
    takeSnapshots(sources, scratch, progress);
    writeRegistryCopy(scratch.filePath(registryCopyName), rowsToSave(company, archive));
    addFiles(sources, scratch.path(), {registryCopyName});
    addFiles(sources, installation.folder(), QDir(installation.folder()).entryList(errorFiles::all, QDir::Files));
    const QString sheetFolder = exportFolderOf(installation, company.employer());
    if (!archive.withSubfolders && isFlatRate(company.employer()))
        addFiles(sources, sheetFolder, QDir(sheetFolder).entryList(sheetMasks(company), QDir::Files));
    packSafely(archive.path, sources, scratch, prompter, progress);

    std::vector<ZipSource> sheets;
    // Kept with their subfolders and packed after the main archive is in place, so a failure here
    // leaves that archive complete.
    if (archive.withSubfolders)
        addFiles(sheets, sheetFolder, filesBelow(sheetFolder, sheetMasks(company)));
    if (!sheets.empty())
        packSafely(sheetArchivePath(company), sheets, scratch, prompter, progress);
}

std::optional<int> restore(Company& company, const Archive& archive, Prompter& prompter, Progress& progress)
{
    progress.setText("Adatbetöltés folyamatban...");
    StagedRestore staged(company);
    const int count = extractAll(archive.path, staged.dataFolder(), archive.withSubfolders, progress);
    requireSoundCompanies(staged.dataFolder(), progress);

    const std::vector<Alkalmazo> archived = takeArchivedRows(staged.dataFolder());
    requireSameYear(company, staged.dataFolder(), archived);
    // Declining leaves before the commit. The staged files are dropped and the company is
    // unchanged.
    if (!mayTakeFirm(company, archived, archive, prompter))
        return std::nullopt;
    const auto rows = archive.withSubfolders ? missingRows(company, archived) : mergedRow(company, archived);
    // The tax form is read from the row that will be in force after the restore: the archived one
    // if there is one, otherwise the present one.
    if (!archive.withSubfolders && isFlatRate(rows.empty() ? company.employer() : rows.front()))
        setSheetsAside(staged);

    progress.setText(QString("%1 file betöltése sikerült").arg(count, 10));
    staged.commit(rows);
    // The commit may have rewritten the registry row, so the one in memory is read again. If the
    // registry has no row for the folder, the present one is kept.
    company.setEmployer(
        Registry(company.installation()).companyIn(company.employer().dir).value_or(company.employer()));
    return count;
}

std::vector<Alkalmazo> registryRowsOf(const Installation& installation, const QString& archive, Progress& progress)
{
    const Scratch scratch(installation);
    return rowsOfArchive(archive, scratch, progress);
}

void offerSheetRestore(const Company& company, const Archive& archive, Prompter& prompter, Progress& progress)
{
    const QFileInfo sheets(sheetArchivePath(company));
    // A shared day of last modification is the only link between the two archives, so a sheet
    // archive from another day is passed over without a question.
    if (!sheets.isFile() || sheets.lastModified().date() != QFileInfo(archive.path).lastModified().date())
        return;
    const Scratch scratch(company.installation());
    if (!std::ranges::any_of(rowsOfArchive(archive.path, scratch, progress), isFlatRate)
        || !prompter.confirm("Betöltsük az átalánydíjas egyéni vállalkozók mentett bevételi adatait is?"))
        return;
    try {
        // The scratch folder served for the registry copy a moment ago, but takeArchivedRows
        // deleted that file, so the listing below finds just the sheets.
        const int count = extractAll(sheets.filePath(), scratch.path(), true, progress);
        for (const QString& file : filesBelow(scratch.path())) {
            const QString target = exportFolderOf(company.installation(), company.employer()) + '/' + file;
            makeFolder(QFileInfo(target).path());
            moveFile(scratch.filePath(file), target);
        }
        prompter.notice(QString("%1 file betöltése megtörtént.").arg(count));
    } catch (const Error& error) {
        // The company's own data are already restored by now, so a failure here is a warning and
        // not an error. Files are moved one by one, and those moved before the failure stay in
        // place.
        prompter.warn("Fájlok betöltése sikertelen.\n" + error.message());
    }
}

} // namespace zan::service
