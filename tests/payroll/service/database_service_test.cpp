/*
 * Runs backup, restore, packing, reindexing and validation on a sample company with real files,
 * and judges the outcome from what is left on disk. Each test starts from a new fixture, brings
 * the data into a known state, queues the answers to the questions it expects, and then starts the
 * service. Results are read back through SQL dumps, archive listings, file contents and the
 * messages the prompter collected. Answers have to be queued before the run, since the service
 * asks while it works.
 */
#include "payroll/service/database_service.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/login.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/company/staged_restore.h"
#include "payroll/service/validation.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/deviza.h"
#include "rows/zanlst.h"
#include "rows/zanparm.h"
#include "support/child_process.h"
#include "support/further_company.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <csignal>
#include <sys/resource.h>

namespace zan::test {
namespace {

using namespace service;

// The order of the fields matters: db, registry and zip are initialised from data, so data has to
// stay declared before them.
class DatabaseService : public testing::Test {
protected:
    bool run(const ServiceChoices& choices) { return runService(data.company(), choices, {user, progress, clock}); }
    bool save(bool all = false) { return run({ArchiveWork::BackUp, {zip, all}, false, false}); }
    // Queues the Yes for the question whether to load the backup at all. A restore that asks a
    // second question, as with another firm's backup, needs one more Yes queued by the test
    // beforehand.
    bool load(bool all = false)
    {
        user.willAnswer(Answer::Yes);
        return run({ArchiveWork::Restore, {zip, all}, false, false});
    }

    QString path(const QString& stored) { return data.installation().resolve(stored); }
    void put(const QString& stored, const QByteArray& content)
    {
        makeFolder(QFileInfo(path(stored)).path());
        writeFile(path(stored), content);
    }
    // The SQL text covers the schema and the rows but not the page layout, so a restored database
    // compares equal even if its file differs byte for byte.
    QString dump() { return outputOf("sqlite3", {db.path(), ".dump"}); }
    // Writes the row to the registry and to the open company, which hands out an employer of its
    // own; with only one of them changed, the two would disagree about the firm.
    void changeEmployer(const std::function<void(Alkalmazo&)>& change)
    {
        Alkalmazo row = *registry.mainCompany(2025);
        change(row);
        registry.db().save(row);
        data.company().setEmployer(row);
    }
    /// Runs Python with the archive open for appending as `z`.
    void tamper(const QString& lines)
    {
        // Mode 'a' creates the archive when there is none, so a test can add members to a saved
        // archive or build one from nothing. Closing writes the zip directory, without which the
        // file could not be read.
        runPython("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'a')\n" + lines + "\nz.close()", {zip});
    }

    TestCompany data{2025, Content::Sample};
    Database& db = data.db();
    Registry registry{data.installation()};
    const QString zip = path("mentés.zip");
    ScriptedPrompter user;
    SilentProgress progress;
    FixedClock clock{Date(2025, 3, 15)};
};

TEST_F(DatabaseService, ARestoreBringsBackEveryTableTheEmployerAndTheSheetsButKeepsTheFolders)
{
    changeEmployer([](Alkalmazo& row) { row.fnev = "Mentett Bt.", row.adotipus = 6, row.abev_dir = "régi"; });
    put("export/atalkot2025.dbf", "saved");
    put("export/atalkot20252.dbf", "second parts");
    put("export/frmatalkot2025.mem", "settings");
    put("export/atalanyado2025.lock", ""); // the open sheet's lock stays out
    put("hibanaplo.txt", "log");
    put("data/2025/pdf/zanber1_Mentett_Elek_202503.pdf", "%PDF"); // the PDFs stay out
    data.addEmployee("Mentett Elek");
    // Taken after the last change and before the save, so this is the exact state the restore has
    // to reproduce.
    const QString saved = dump();
    const QString journal = Database::journalPath(db.path());
    EXPECT_TRUE(QFile::exists(journal)); // it stays, but belongs to this file only
    ASSERT_TRUE(save());
    EXPECT_TRUE(user.said(zip + " file mentése megtörtént.")); // the path as it stands, which names the file
    EXPECT_TRUE(outputOf("unzip", {"-t", zip}).contains("No errors"));
    EXPECT_EQ(outputOf("unzip", {"-Z1", zip}),
              "zantovar.db\nalkalmazo.db\nhibanaplo.txt\natalkot2025.dbf\natalkot20252.dbf\nfrmatalkot2025.mem\n");
    // A rollback journal that came from elsewhere would be taken by SQLite as belonging to the
    // database beside it. The restore must leave this member out, which the count of 6 files and
    // the journal's content confirm below.
    tamper("z.writestr('zantovar.db-journal', 'x' * 512)");

    // From here the saved state is spoilt in several ways: a row added, a table dropped, two sheet
    // files overwritten, one deleted and the employer changed. Each has its own check after the
    // restore.
    data.addEmployee();
    db.dropTable("zanpot");
    put("export/atalkot2025.dbf", "later");
    put("export/frmatalkot2025.mem", "later");
    QFile::remove(path("export/atalkot20252.dbf"));
    changeEmployer([](Alkalmazo& row) { row.fnev = "Új Bt.", row.adotipus = 1, row.abev_dir = "új"; });
    // Together with the Yes from load() this makes two: one for loading, one for accepting that
    // the backup holds another firm's data.
    user.willAnswer(Answer::Yes);
    ASSERT_TRUE(load());
    EXPECT_TRUE(user.said("A mentés egy másik cég adatait tartalmazza:\nMentett Bt., adószám: "));
    const auto question = std::ranges::find_if(user.messages, [](const Message& asked) {
        return asked.text.startsWith("Biztos, hogy vissza akarja tölteni");
    });
    ASSERT_NE(question, user.messages.end());
    EXPECT_EQ(question->preselected, Answer::No); // a reflexive Enter keeps the company
    EXPECT_TRUE(user.said("6 file betöltése megtörtént."));
    EXPECT_TRUE(dump() == saved);
    EXPECT_NE(readFile(journal), QByteArray(512, 'x'));
    EXPECT_TRUE(db.table("zanpot"));
    EXPECT_EQ(data.company().employer().fnev, "Mentett Bt.");
    // The name comes back from the backup, but the folder setting stays as it was just before the
    // restore.
    EXPECT_EQ(registry.mainCompany(2025)->abev_dir, "új");
    EXPECT_EQ(readFile(path("export/atalkot2025.dbf")), "saved");
    EXPECT_EQ(readFile(path("export/atalkot20252.dbf")), "second parts");
    EXPECT_EQ(readFile(path("export/frmatalkot2025.mem")), "settings");
    // The archive's registry copy serves only the restore and must not be left among the company's
    // data.
    EXPECT_FALSE(QFile::exists(path("data/2025/alkalmazo.db")));
}

TEST_F(DatabaseService, ARestoredFolderKnowsItsFirmAsRestoredWhenTheRegistryIsRebuiltWithoutTheBackup)
{
    changeEmployer([](Alkalmazo& row) { row.fnev = "Mentett Bt.", row.ado = "12345676-2-41"; });
    ASSERT_TRUE(save());
    // Gives the live firm another name and tax number, so the values found at the end can only
    // stem from the restored backup.
    changeEmployer([](Alkalmazo& row) { row.fnev = "Új Bt.", row.ado = "23456783-2-13"; });
    user.willAnswer(Answer::Yes); // the firm of the backup, not this one's
    ASSERT_TRUE(load());

    // Overwrites the registry with bytes that are no database, so the rebuild has to learn the
    // firm from what the restore left in the company's folder.
    writeFile(data.installation().registryPath(), QByteArray(4096, 'x'));
    const RebuiltRegistry rebuilt = rebuildRegistry(data.installation());
    EXPECT_TRUE(rebuilt.unknown.empty());
    const Registry rebuiltRegistry(data.installation());
    EXPECT_EQ(rebuiltRegistry.mainCompany(2025)->fnev, "Mentett Bt.");
    EXPECT_EQ(rebuiltRegistry.mainCompany(2025)->ado, "12345676-2-41");
}

TEST_F(DatabaseService, ACompanyOutsideTheYearsFolderBacksUpTheSheetsBesideItsDataOnce)
{
    Alkalmazo outside = completeEmployer(2025, "x", "Külső Bt.");
    outside.dir = "cegek\\kulso";
    outside.adotipus = 6;
    // No company is made there any more, but an older registry may hold one.
    makeFolder(path(outside.dir));
    db.copyTo(data.installation().companyDatabasePath(outside.dir));
    registry.db().insert(outside);
    put("cegek/kulso/atalkot2025.dbf", "saved");
    put("cegek/kulso/frmatalkot2025.mem", "settings");
    auto company = openCompany(registry, *registry.companyIn(outside.dir));
    ASSERT_TRUE(runService(*company, {ArchiveWork::BackUp, {zip, false}, false, false}, {user, progress, clock}));
    // Sorted because the order of members is not the point here. The whole list is compared, so a
    // sheet packed twice would show up as an extra entry.
    QStringList members = outputOf("unzip", {"-Z1", zip}).split('\n', Qt::SkipEmptyParts);
    members.sort();
    EXPECT_EQ(members, QStringList({"alkalmazo.db", "atalkot2025.dbf", "frmatalkot2025.mem", "zantovar.db"}));
}

TEST_F(DatabaseService, ABadArchiveIsRefusedWithTheDataUntouched)
{
    ASSERT_TRUE(save());
    const QByteArray good = readFile(zip);
    // Makes the live data differ from the good archive; otherwise a restore that wrongly went
    // through would leave the dump unchanged and go unnoticed.
    data.addEmployee();
    const QString before = dump();
    // Removes the good archive first, so the new one holds nothing but the members given here.
    const auto only = [&](const QString& lines) { QFile::remove(zip), tamper(lines); };
    // The changed bytes keep the length: 4 bytes are replaced by 4, so only the content can give
    // the damage away. The link case puts a Unix mode into the upper 16 bits of the member's
    // attributes, which marks it as a symbolic link.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"cut short", [&] { writeFile(zip, good.left(good.size() / 2)); }},
        {"changed bytes", [&] { writeFile(zip, QByteArray(good).replace(good.size() / 2, 4, "XXXX")); }},
        {"no company", [&] { only("z.writestr('a.dbf', 'x')"); }},
        {"no database", [&] { only("z.writestr('zantovar.db', 'x' * 5000)"); }},
        {"upwards", [&] { tamper(R"(z.writestr('..\\x.dbf', 'x'))"); }},
        {"absolute", [&] { tamper("z.writestr('/x.dbf', 'x')"); }},
        {"link", [&] { tamper("i = zipfile.ZipInfo('x.dbf'); i.external_attr = 0o120777 << 16; z.writestr(i, '/')"); }},
        {"two companies", [&] { tamper("z.writestr('kft/zantovar.db', z.read('zantovar.db'))"); }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        // Each case spoils a fresh copy of the good archive, so no damage carries over from the
        // one before.
        writeFile(zip, good);
        spoil();
        EXPECT_FALSE(load());
        EXPECT_TRUE(user.lastText().startsWith("Az adatbetöltés nem sikerült !"));
        EXPECT_TRUE(dump() == before);
        // A refused restore must leave no unpacked sheet and no temporary entry behind. The Hidden
        // filter is needed because names beginning with a dot are otherwise not listed.
        EXPECT_EQ(QDir(path("data/2025")).entryList({"*.dbf", ".bet*"}, QDir::AllEntries | QDir::Hidden).size(), 0);
    }
}

TEST_F(DatabaseService, TheWholeYearIsSavedAndRestoredOnlyWhileNobodyWorksInIt)
{
    Alkalmazo kft = addCompany(data, "kft", "Másik Kft.");
    kft.adotipus = 6;
    registry.db().save(kft);
    put("export/kft/atalkot2025.dbf", "saved");
    // As long as this second company is open, the year is in use, and both saving and loading the
    // whole year have to be refused. Resetting the pointer closes it and lets the same call
    // succeed.
    auto colleague = openCompany(registry, kft);
    EXPECT_EQ(defaultArchiveName(*colleague), "kft2025.zip");
    EXPECT_FALSE(save(true));
    EXPECT_TRUE(user.said("kizárólagos használatra"));
    colleague.reset();
    ASSERT_TRUE(save(true));

    data.addEmployee();
    const QString changed = dump();
    colleague = openCompany(registry, kft);
    EXPECT_FALSE(load(true));
    EXPECT_TRUE(dump() == changed);
    colleague.reset();

    // Takes away the second company's data, its sheets and its registry row, so the restore has to
    // bring back all three for the company to open again.
    QDir(path("data/2025/kft")).removeRecursively();
    QDir(path("export")).removeRecursively();
    registry.db().erase(kft);
    user.willAnswer(Answer::Yes);
    ASSERT_TRUE(load(true));
    EXPECT_EQ(openCompany(registry, registry.companyIn(kft.dir).value())->employer().fnev, "Másik Kft.");
    EXPECT_EQ(readFile(path("export/kft/atalkot2025.dbf")), "saved");
}

TEST_F(DatabaseService, AnArchiveCannotRegisterAFolderOutsideTheYear)
{
    // The registry row points two levels up, out of the year's folder. The restore itself
    // succeeds, but the row must not be registered, so the year still has its one company.
    writeRegistryCopy(path("rows.db"), {completeEmployer(2025, "..\\..\\idegen", "Idegen Kft.")});
    tamper(QString("z.write('%1', 'zantovar.db'); z.write('%2', 'alkalmazo.db')").arg(db.path(), path("rows.db")));
    ASSERT_TRUE(load(true));
    EXPECT_EQ(registry.companies(2025).size(), 1U);
}

TEST_F(DatabaseService, ADamagedDatabaseIsNotSavedAndTheLastGoodArchiveStays)
{
    ASSERT_TRUE(save());
    const QByteArray first = readFile(zip);
    const qint64 pageSize = outputOf("sqlite3", {db.path(), "PRAGMA page_size"}).trimmed().toLongLong();
    QFile file(db.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Integer division puts the offset on a page boundary: 163840 bytes in pages of 4096 are 40
    // pages, half is 20, so writing starts at 81920. One whole page in the middle is ruined while
    // the file's header stays readable.
    file.seek(file.size() / pageSize / 2 * pageSize);
    file.write(QByteArray(pageSize, '\x5a'));
    file.close();

    // Clears the texts of the first, successful save, whose success message would otherwise break
    // the check below that none was given.
    user.takeTexts();
    user.willAnswer(Answer::Yes);
    EXPECT_FALSE(save());
    EXPECT_TRUE(
        user.lastText().startsWith("Az adatmentés nem sikerült !\nAz adatbázis sérült, nem menthető: zantovar.db\n"));
    EXPECT_FALSE(user.said("file mentése megtörtént"));
    EXPECT_TRUE(readFile(zip) == first);
    EXPECT_FALSE(QFile::exists(path("mentés.bak")));
}

TEST_F(DatabaseService, AnArchiveOfAnotherYearIsRefusedAndOneOfAnotherFirmAsked)
{
    // The year of a backup shows in two places, the registry row and the parameter table. Each
    // case makes just one of them 2024, and that alone has to be enough for a refusal.
    const std::pair<const char*, std::function<void()>> otherYears[] = {
        {"registry row", [&] { changeEmployer([](Alkalmazo& row) { row.ev = "2024"; }); }},
        {"parameters", [&] { db.setAll(db.from<Zanparm>(), &Zanparm::par_modat, Date(2024, 1, 1)); }},
    };
    for (const auto& [what, makeOlder] : otherYears) {
        SCOPED_TRACE(what);
        makeOlder();
        QFile::remove(zip);
        ASSERT_TRUE(save());
        // Brings the live company back to 2025 after the save, so only the archive is of the older
        // year. The dump is taken after this step, as the date need not be the one the sample
        // began with.
        outputOf("sqlite3", {db.path(), "UPDATE zanparm SET par_modat = '2025-01-01' WHERE par_modat = '2024-01-01'"});
        changeEmployer([](Alkalmazo& row) { row.ev = "2025"; });
        const QString current = dump();
        EXPECT_FALSE(load());
        EXPECT_EQ(user.lastText(),
                  "Az adatbetöltés nem sikerült !\nA mentés 2024. évi, a cég tárgyéve 2025; a betöltés nem végezhető.");
        EXPECT_TRUE(dump() == current);
        EXPECT_TRUE(registry.mainCompany(2025));
    }

    const Alkalmazo own = *registry.mainCompany(2025);
    changeEmployer([](Alkalmazo& row) { row.fnev = "Másik Kft.", row.ado = "12345676-2-41"; });
    QFile::remove(zip);
    ASSERT_TRUE(save());
    changeEmployer([&](Alkalmazo& row) { row.fnev = own.fnev, row.ado = own.ado; });
    data.addEmployee();
    const QString changed = dump();
    // Yes to loading, No to taking over another firm's data. The restore is started through run()
    // because load() would queue a further Yes.
    user.willAnswer(Answer::Yes).willAnswer(Answer::No);
    // Declining counts as success, not as a failed restore: the call returns true and the data
    // stay as they were.
    EXPECT_TRUE(run({ArchiveWork::Restore, {zip}, false, false}));
    EXPECT_TRUE(user.said("A mentés egy másik cég adatait tartalmazza:\nMásik Kft., adószám: 12345676-2-41\n"));
    EXPECT_EQ(user.messages.back().preselected, Answer::No);
    EXPECT_TRUE(dump() == changed);
    EXPECT_EQ(registry.mainCompany(2025)->fnev, own.fnev);
    user.willAnswer(Answer::Yes);
    ASSERT_TRUE(load());
    EXPECT_EQ(registry.mainCompany(2025)->fnev, "Másik Kft.");
}

TEST_F(DatabaseService, TheLastGoodArchiveOutlivesAFullDiskAndCanBeKept)
{
    ASSERT_TRUE(save());
    const QByteArray first = readFile(zip);
    data.addEmployee();
    const QString before = dump();
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and cannot disturb the later tests. The child judges its own messages and reports only
    // success or failure.
    EXPECT_TRUE(succeeded(startProcess([&] {
        // Opened before the limit is set, so that opening the company cannot be what fails.
        const auto company = openCompany(Registry(data.installation()), data.company().employer());
        // By default this signal ends the process when a file outgrows the limit. Ignored, it lets
        // the write fail with an error the service can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10'000, 10'000};
        setrlimit(RLIMIT_FSIZE, &limit);
        return std::ranges::all_of(std::array{ArchiveWork::Restore, ArchiveWork::BackUp}, [&](ArchiveWork work) {
            ScriptedPrompter own;
            own.willAnswer(Answer::Yes);
            const bool done = runService(*company, {work, {zip}, false, false}, {own, progress, clock});
            return !done && own.said("Nincs elég hely a lemezen, szervíz");
        });
    })));
    EXPECT_TRUE(readFile(zip) == first);
    EXPECT_TRUE(dump() == before);

    // Answering No to overwriting keeps the earlier archive under the .bak name, while the new one
    // takes its place.
    user.willAnswer(Answer::No);
    ASSERT_TRUE(save());
    EXPECT_TRUE(readFile(path("mentés.bak")) == first);
    EXPECT_FALSE(readFile(zip) == first);
}

TEST_F(DatabaseService, AFailedSheetArchiveFailsTheBackup)
{
    put("export/atalkot2025.dbf", "sheet");
    // A folder occupies the name of the sheets' archive, so no file can be written there; the
    // whole backup has to count as failed.
    makeFolder(path("export2025.zip"));
    EXPECT_FALSE(save(true));
    EXPECT_TRUE(user.lastText().startsWith("Az adatmentés nem sikerült !"));
}

TEST_F(DatabaseService, PackingDropsDeletedRowsButBringsTitlesBackAndLeavesOtherFilesAlone)
{
    Zantovar left = data.addEmployee();
    db.remove(left);
    const qint64 titles = db.from<Berjogcm>().count();
    db.removeAll(db.from<Berjogcm>().where(&Berjogcm::jog10, 3));
    put("utalas.dbf", "bank file");

    // Without packing, the removed row can still be reloaded; it disappears only with the packing
    // below.
    ASSERT_TRUE(run({}));
    EXPECT_TRUE(db.reload(left));
    ASSERT_TRUE(run({.pack = true}));
    EXPECT_FALSE(db.reload(left));
    EXPECT_TRUE(user.said("ZANTOVAR.DBF\nRekordszám előtte:"));
    EXPECT_EQ(db.from<Berjogcm>().count(), titles);
    EXPECT_EQ(readFile(path("utalas.dbf")), "bank file");

    addYear(data, 2024);
    db.eraseAll(db.from<Berjogcm>().where(&Berjogcm::jog10, 3));
    ASSERT_TRUE(run({.pack = true}));
    // The title returns under its own record number, 3, instead of being appended under a new one.
    EXPECT_EQ(db.from<Berjogcm>().where(&Berjogcm::jog10, 3).first().value().recno, 3);
}

TEST_F(DatabaseService, ReindexingTakesTheCalendarFileTheOfferedListsAndTheFirstCurrencies)
{
    DataTable calendar = db.read("bernap");
    calendar.at(1, "ho_02") = 3;
    calendar.at(1, "nap_03") = "Ü";
    writeDbase(path("data/2025/2025bernap.dbf"), calendar);
    // Changed only after the calendar file was written, so the file holds the older values. The
    // expected tuple shows what is taken over: the 3 in ho_02 comes from the file, while 5000 and
    // true survive from the database.
    db.setAll(db.from<Bernap>(), &Bernap::ho_09, 5000);
    db.setAll(db.from<Bernap>(), &Bernap::hozar, true);
    db.createTable(Deviza::rowType().table());
    // A list named "Régi" already exists, so of the two offered in the file only "Új" is imported,
    // which makes the reported count 1.
    db.append("zanlst", {{{"lst13"}}, {{"Régi"}}});
    const auto text = [](const char* name) { return Field{name, FieldType::Text, 40}; };
    writeDbase(path("zanlst.inp"), {{text("lst13"), text("lst18"), text("lst29")},
                                    {{"Régi", "", ""}, {"Új", "zantovar", "ADBF->zan116 > 0"}}});

    ASSERT_TRUE(run({}));
    const Bernap february = db.from<Bernap>().all().at(1);
    EXPECT_EQ(std::tuple(february.ho_01, february.ho_02, february.ho_09, february.hozar), std::tuple(1, 3, 5000, true));
    EXPECT_EQ(db.from<Deviza>().count(), 5);
    EXPECT_TRUE(user.said("zanlst.inp táblából 1 db saját lista importálva"));
    // The ADBF-> prefix is replaced by the table named in lst18, so "ADBF->zan116 > 0" turns into
    // "zantovar.zan116 > 0".
    EXPECT_EQ(db.from<Zanlst>().all().back().lst29, "zantovar.zan116 > 0");

    // A second run must not add the currencies again: the count stays 5.
    ASSERT_TRUE(run({}));
    EXPECT_EQ(db.from<Deviza>().count(), 5);
    EXPECT_FALSE(QFile::exists(path("zanlst.inp")));
}

TEST_F(DatabaseService, ValidationFindsRepeatedKeysAndRowsWithoutTheirParent)
{
    // The sample has to be free of faults first, so that what is reported later comes from the
    // rows added here.
    EXPECT_EQ(findFaults(db, progress), QStringList());
    db.append("zangyer", {{{"zan11"}}, {{"999"}}});
    const auto& tags = db.table("zantovar")->tags;
    // The unique index would refuse the second row with key 1, so it is dropped before the insert.
    // Its name is put together from the table's name and that of its first unique tag.
    outputOf("sqlite3", {db.path(), "DROP INDEX zantovar_" + std::ranges::find(tags, true, &Tag::unique)->name
                                        + "; INSERT INTO zantovar (zan11) VALUES ('1'), ('1')"});
    validate(data.company(), progress);
    const QString report = QString::fromUtf8(readFile(path("valdbc.txt")));
    EXPECT_TRUE(report.contains("zangyer.zan11: 999 nincs meg a(z) zantovar táblában (1 sor)"));
    EXPECT_TRUE(report.contains("zantovar: ismétlődő kulcs (zan11): 1"));
}

} // namespace
} // namespace zan::test
