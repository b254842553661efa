/*
 * Covers the registry of companies and the work done on it: rebuilding a damaged one, listing,
 * upgrading and editing its rows, creating and deleting companies with their folders, and walking
 * or searching all companies of a year. A row in the registry and a folder with its database are
 * two separate things, and many cases set up one without the other. Beside each database lies a
 * copy of the company's registry row, which a rebuild reads when the registry itself is lost.
 * Tests that damage the registry do so after their own Registry object has gone out of scope.
 */
#include "payroll/company/registry.h"

#include "core/clock.h"
#include "core/safe_file.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/company_search.h"
#include "payroll/company/company_walk.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/login.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/company/trace.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/zanatut.h"
#include "rows/zanparm.h"
#include "support/child_process.h"
#include "support/further_company.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

// Keeps the order of the rows, so a comparison of the names also checks the sorting.
QStringList namesOf(const std::vector<Alkalmazo>& companies)
{
    QStringList names;
    for (const Alkalmazo& company : companies)
        names << company.fnev;
    return names;
}

// Overwrites the registry with bytes that are no database and leaves a journal next to it. No
// Registry may be open on the file at that moment.
void damageRegistry(const Installation& installation)
{
    writeFile(installation.registryPath(), QByteArray(4096, 'x'));
    writeFile(installation.registryPath() + "-journal", "régi");
}

TEST(Registry, ADamagedOneIsMadeAnewFromABackupsCopyOrTheFoldersOwnWithTheOldFileKept)
{
    TestCompany main;
    // Taken while the registry is still whole; it later plays the part of the row found in a
    // backup.
    const Alkalmazo own = main.company().employer();
    addYear(main, 2024);
    addCompany(main, "kft", "Másik Kft.");
    {
        // Opened, then renamed: the folder keeps the row as it stands.
        Registry registry(main.installation());
        Alkalmazo kft = *registry.companyIn("data\\2025\\kft");
        registry.markOpened(kft);
        Alkalmazo renamed = kft;
        renamed.fnev = "Másik Új Kft.";
        renamed.ado = "12345676-2-41";
        registry.saveChanges(kft, renamed);
    }
    const QString path = main.installation().registryPath();
    damageRegistry(main.installation());

    QStringList asked;
    // The callback is asked only about firms that neither the given rows nor the folders' copies
    // can name. Of the three, the main company comes from the backup row and "kft" from its
    // folder, leaving 2024.
    const RebuiltRegistry rebuilt = rebuildRegistry(main.installation(), {own}, [&](Alkalmazo& row) {
        asked << row.ev + ' ' + row.dir;
        row.fnev = "Régi Bt.";
        row.ado = "23456783-2-13";
    });
    EXPECT_EQ(rebuilt.companies, 3);
    EXPECT_EQ(asked, QStringList{"2024 data\\2024"});
    // A firm named by the callback is still reported as unknown, with the values the callback
    // filled in.
    ASSERT_EQ(rebuilt.unknown.size(), 1U);
    EXPECT_EQ(rebuilt.unknown.front().fnev, "Régi Bt.");
    const Registry registry(main.installation());
    EXPECT_EQ(registry.mainCompany(2025)->fnev, own.fnev);
    EXPECT_EQ(registry.mainCompany(2025)->ado, own.ado);
    // The name after the edit, not the one at opening: saving the changes has to refresh the
    // folder's copy as well.
    EXPECT_EQ(registry.companyIn("data\\2025\\kft")->fnev, "Másik Új Kft.");
    EXPECT_EQ(registry.companyIn("data\\2025\\kft")->ado, "12345676-2-41");
    EXPECT_EQ(registry.mainCompany(2024)->fnev, "Régi Bt.");
    EXPECT_EQ(registry.mainCompany(2024)->ado, "23456783-2-13");
    EXPECT_EQ(readFile(path + ".serult"), QByteArray(4096, 'x'));
    EXPECT_EQ(readFile(path + ".serult-journal"), "régi");
    // The journal is moved away along with the old file, as one left here would be taken for the
    // new registry's own.
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    main.close();
    EXPECT_EQ(openCompany(registry, *registry.companyIn("data\\2025\\kft"))->ev(), 2025);
}

TEST(Registry, ARebuildThatIsToldNothingNamesAFirmByItsYearAndFolderWithoutAPath)
{
    TestCompany main;
    addCompany(main, "kft", "Másik Kft.");
    {
        Registry registry(main.installation());
        Alkalmazo kft = *registry.companyIn("data\\2025\\kft");
        registry.markOpened(kft);
    }
    // A copy that cannot be read is none.
    writeFile(main.installation().companyDatabasePath("data\\2025\\kft") + ".ceg", QByteArray(4096, 'x'));
    damageRegistry(main.installation());

    const RebuiltRegistry rebuilt = rebuildRegistry(main.installation());
    EXPECT_EQ(rebuilt.companies, 2);
    // The main company was never opened through the registry and has no copy, so both firms are
    // unknown.
    EXPECT_EQ(rebuilt.unknown.size(), 2U);
    const Registry registry(main.installation());
    EXPECT_EQ(registry.mainCompany(2025)->fnev, "Helyreállított cég (2025)");
    // Only the last part of the folder is used in the name, and the tax number stays empty because
    // nothing is known of it.
    EXPECT_EQ(registry.companyIn("data\\2025\\kft")->fnev, "Helyreállított cég (2025, kft)");
    EXPECT_EQ(registry.companyIn("data\\2025\\kft")->ado, "");
}

TEST(Registry, ANameTooLongForTheRegistryIsCutRatherThanFailingTheRebuild)
{
    TestCompany main;
    for (const char* folder : {"masodik_telephely", "harmadik_telephely"})
        addCompany(main, folder, "Telephely Kft.");
    // Without these copies the folders cannot supply the names, so each firm needs the callback or
    // a made-up name.
    for (const char* folder : {"data\\2025", "data\\2025\\masodik_telephely", "data\\2025\\harmadik_telephely"})
        QFile::remove(main.installation().companyDatabasePath(folder) + ".ceg");
    damageRegistry(main.installation());

    // Names just one of the firms; the others are left as they were handed over and keep the name
    // the rebuild makes up.
    const RebuiltRegistry rebuilt = rebuildRegistry(main.installation(), {}, [](Alkalmazo& row) {
        if (row.dir.endsWith("masodik_telephely"))
            row.fnev = "Második Telephely Kereskedelmi és Szolgáltató Korlátolt Felelősségű Társaság";
    });
    EXPECT_EQ(rebuilt.companies, 3);
    const Registry registry(main.installation());
    // Cut to 40 characters, counted as letters and not as bytes: "Második Telephely Kereskedelmi
    // és " is 34 and "Szolgá" fills the remaining six.
    EXPECT_EQ(registry.companyIn("data\\2025\\masodik_telephely")->fnev, "Második Telephely Kereskedelmi és Szolgá");
    // The made-up name is cut at the same 40 characters, which here costs it the end of the
    // folder's name and the closing bracket.
    EXPECT_EQ(registry.companyIn("data\\2025\\harmadik_telephely")->fnev, "Helyreállított cég (2025, harmadik_telep");
}

TEST(Registry, AFirmJustMadeIsKnownByItsFolderBeforeItWasEverOpened)
{
    TestCompany main;
    addCompany(main, "kft", "Másik Kft.");
    damageRegistry(main.installation());

    const RebuiltRegistry rebuilt = rebuildRegistry(main.installation());
    EXPECT_EQ(rebuilt.companies, 2);
    // Creating "kft" has already written its copy; the main company has none and so is the one
    // left unknown.
    ASSERT_EQ(rebuilt.unknown.size(), 1U);
    EXPECT_EQ(rebuilt.unknown.front().dir, "data\\2025");
    EXPECT_EQ(Registry(main.installation()).companyIn("data\\2025\\kft")->fnev, "Másik Kft.");
}

TEST(Registry, TwoAccountsKeepingTheFoldersCopyAtOnceBothSucceedAndLeaveOneOfTheirRows)
{
    TestCompany main;
    const Alkalmazo own = main.company().employer();
    const auto keep = [&](const QString& name) {
        // The name is captured by value, because the parameter of the outer lambda is gone by the
        // time the process runs this.
        return [&, name] {
            Alkalmazo row = own;
            for (int round = 0; round < 150; ++round) {
                row.fnev = name + QString::number(round % 2); // a row that differs each time is written each time
                keepRegistryCopy(main.installation(), row);
            }
            return true;
        };
    };
    const pid_t first = test::startProcess(keep("Első Kft. "));
    const pid_t second = test::startProcess(keep("Második Kft. "));
    EXPECT_TRUE(test::succeeded(first));
    EXPECT_TRUE(test::succeeded(second));

    damageRegistry(main.installation());
    // Nothing unknown means that the copy could be read, so the two writers have not left a
    // mixture of their rows.
    EXPECT_TRUE(rebuildRegistry(main.installation()).unknown.empty());
    // Round numbers run to 149, and 149 % 2 is 1, so whichever process wrote last has left a name
    // ending in 1.
    EXPECT_TRUE(QStringList({"Első Kft. 1", "Második Kft. 1"})
                    .contains(Registry(main.installation()).mainCompany(2025)->fnev.trimmed()));
}

TEST(Registry, OffersTheCompaniesWhoseFolderExistsInHungarianOrder)
{
    TestCompany main;
    Registry registry(main.installation());
    const QString mainName = main.company().employer().fnev;
    addYear(main, 2024);
    // The same firm in two years is still one company.
    EXPECT_FALSE(hasSeveralCompanies(registry.offered()));

    addCompany(main, "zs", "Zsák Bt.");
    addCompany(main, "a", "Ács Kft.");
    // Registered but without a folder on disk, so it must not show up in the list.
    registry.db().insert(completeEmployer(2025, "nincs", "Mappa Nélküli Kft."));
    // The main company of 2024 comes first, then the firms of 2025 by name. "Ács" belongs before
    // the main company's name although its first letter has a higher code than Z.
    EXPECT_EQ(namesOf(registry.offered()), QStringList({mainName, "Ács Kft.", mainName, "Zsák Bt."}));
    // The years are given newest first, the opposite of the order in the list above.
    EXPECT_EQ(yearsOf(registry.offered()), std::vector({2025, 2024}));
    EXPECT_TRUE(hasSeveralCompanies(registry.offered()));
}

TEST(Registry, AnOlderOneGetsItsColumnsAndTheirValues)
{
    TestCompany main;
    Registry registry(main.installation());
    Alkalmazo eva = completeEmployer(2025, "eva", "Eva Bt.");
    eva.ado = "23456783-3-06";
    eva.vallkezd = Date(2004, 5, 1);
    registry.db().insert(eva);
    registry.db().insert(completeEmployer(2025, "tao", "Tao Kft."));
    // Dropping the columns puts the registry into the shape that the upgrade has to deal with.
    for (const char* column : {"bevido", "egyebkot", "adotipus", "adotipusk", "adokulcs", "teaor"})
        registry.db().dropColumn("alkalmazo", column);

    registry.upgrade();
    // The object in memory still has its values from before the columns were dropped, so it must
    // be read again.
    registry.db().reload(eva);
    // A folder is found whatever its letter case, its kind of slash or a slash at its end.
    const Alkalmazo tao = *registry.companyIn("DATA/2025/TAO/");
    EXPECT_TRUE(registry.db().has(&Alkalmazo::teaor));
    EXPECT_EQ(eva.bevido + eva.egyebkot, "31");
    // The 3 in the middle of the tax number leads to type 2 with a rate of 37, and the type's
    // starting date is taken from vallkezd.
    EXPECT_EQ(std::tuple(eva.adotipus, eva.adokulcs, eva.adotipusk), std::tuple(2, Number(37), Date(2004, 5, 1)));
    EXPECT_EQ(std::tuple(tao.adotipus, tao.adokulcs), std::tuple(1, Number(10)));
}

TEST(Registry, ANewFolderMustBeAFreeOneInsideTheYear)
{
    TestCompany main;
    addCompany(main, "van", "Van Kft.");
    // With a backslash at the end the year's folder is a path whose last name is still missing;
    // without it, it is the main company's own folder. A "pdf" folder is taken only below a folder
    // that belongs to a company, so "van\pdf" is refused and "nincs\pdf" is not.
    const std::pair<const char*, DirFault> cases[] = {
        {"data\\2025\\uj ceg\\", DirFault::None},
        {"DATA/2025/uj2025\\", DirFault::None},
        {"data\\2025\\", DirFault::Unnamed},
        {"data\\2025", DirFault::Taken},
        {"data\\2025\\VAN", DirFault::Taken},
        // The folders that a company keeps for itself, also before they are made.
        {"data\\2025\\pdf", DirFault::Taken},
        {"data\\2025\\PDF\\uj", DirFault::Taken},
        {"data\\2025\\van\\pdf", DirFault::Taken},
        {"data\\2025\\.betoltes", DirFault::Taken},
        {"data\\2025\\van\\uj", DirFault::None},
        {"data\\2025\\nincs\\pdf", DirFault::None},
        {"data\\2024\\uj", DirFault::OutsideYear},
        {"data\\2025x", DirFault::OutsideYear},
        {"data\\2025\\..\\..\\ki", DirFault::OutsideYear},
        {"data\\2025\\. .\\ki", DirFault::OutsideYear},
        {"data\\2025\\...\\ki", DirFault::OutsideYear},
        {"", DirFault::OutsideYear},
        // Windows drops a name's trailing dots and spaces, so these are the folders above on a network share.
        {"data\\2025\\Pdf.", DirFault::Taken},
        {"data\\2025\\pdf. \\uj", DirFault::Taken},
        {"data\\2025\\van . .", DirFault::Taken},
        {"data\\2025.\\van", DirFault::Taken},
        {"data\\2025\\van.\\pdf", DirFault::Taken},
        {"data\\2025\\u.j.", DirFault::None},
    };
    for (const auto& [typed, fault] : cases)
        EXPECT_EQ(checkNewDir(main.installation(), 2025, typed), fault) << typed;
    EXPECT_EQ(tidyDir("data\\2025\\uj ceg\\"), "data\\2025\\ujceg");
    EXPECT_EQ(tidyDir("data\\2025\\uj ceg. .\\"), "data\\2025\\ujceg");
    // Each part of the path loses its blanks and the dots at its end, while dots within a name
    // stay: "u.j." becomes "u.j" and "b t.." becomes "bt".
    EXPECT_EQ(tidyDir("data\\2025\\u.j.\\b t.."), "data\\2025\\u.j\\bt");
}

/// A company stored in the main company's PDF folder before that was refused, under a name that Windows takes for it.
TEST(Registry, KnowsAFolderByItsNameWithoutTrailingDotsAndSpaces)
{
    TestCompany main;
    addCompany(main, "van", "Van Kft.");
    // Only a folder named exactly "pdf" after trailing dots and blanks are dropped counts, and
    // only if a company lives in the folder above, which "nincs" does not have.
    const std::pair<const char*, bool> cases[] = {
        {"data\\2025\\pdf", true},        {"data\\2025\\PDF.", true},   {"data\\2025\\pdf . \\", true},
        {"data\\2025\\van.\\pdf ", true}, {"data\\2025\\pdf.x", false}, {"data\\2025\\nincs\\pdf.", false},
    };
    for (const auto& [dir, isPdfFolder] : cases)
        EXPECT_EQ(isPdfFolderOfCompanyAbove(main.installation(), 2025, dir), isPdfFolder) << dir;
    EXPECT_TRUE(isSameDir("data\\2025\\Van. ", "DATA/2025/van"));
}

TEST(Registry, SaveRulesComeInTheirOrder)
{
    // Turns "no objection" into an empty refusal, so that the cases can compare texts directly.
    const auto refusal = [](const Alkalmazo& row, bool several) {
        return checkEmployer(row, several).value_or(Refusal());
    };
    Alkalmazo row;
    row.ev = "2025";
    row.dir = "data\\2025\\";
    // The path ends in a backslash, so the folder has no name of its own. For a new row this comes
    // before the missing company name.
    EXPECT_EQ(refusal(row, true).text, "Hiányos könyvtárnév !");
    row.recno = 1;
    EXPECT_FALSE(checkEmployer(row, true));
    // The same row passed when there were several companies; when it is the only one, its name is
    // required.
    EXPECT_EQ(refusal(row, false), Refusal("Kérem a vállalkozás nevét megadni!", "fnev"));

    row = completeEmployer(2025, "kft", "Kft.");
    row.telefon.clear();
    EXPECT_FALSE(checkEmployer(row, true)); // a new company may be completed later
    // Gives the row a record number, which makes it a stored one; from then on the missing
    // telephone is refused.
    row.recno = 2;
    EXPECT_EQ(refusal(row, true), Refusal("Kérem a kapcsolattartó telefonját megadni!", "telefon"));

    // Filled in first, because the missing telephone would otherwise be reported before the
    // mismatch tested below.
    row.telefon = "1";
    // The middle digit of the tax number has to suit the type: 3 goes with type 2, while 3 with
    // type 1 and 2 with type 2 are refused.
    for (const auto& [ado, adotipus, agree] :
         {std::tuple{"23456783-3-06", 1, false}, {"23456783-2-06", 2, false}, {"23456783-3-06", 2, true}}) {
        row.ado = ado;
        row.adotipus = adotipus;
        EXPECT_EQ(refusal(row, true).text, agree ? "" : "Az adószám és az adózási tipus nem egyezik!");
    }
}

TEST(NewCompany, KeepsTheMasterDataAndNothingOfThePatternsPeopleOrMoney)
{
    TestCompany main;
    Database& source = main.db();
    // The pattern gets a person, a payee, amounts and flags, so that each thing to be emptied is
    // certainly there to be copied. The columns for the first and last months catch a loop that
    // stops too early.
    source.append("zantovar", {{{"zan11"}, {"zan12"}}, {{"1", "Titkos Tihamer"}}});
    source.append("beregyeb", {{{"egy03"}}, {{"B"}}});
    source.append("zanatut", {{{"atu11"}, {"atu31"}}, {{"X999", "H"}}});
    for (const ColumnRef column : {ColumnRef(&Zanatut::jan30), ColumnRef(&Zanatut::dec31)})
        source.setAll(source.from<Zanatut>(), column, 5000);
    source.setAll(source.from<Bernap>(), &Bernap::hozar, true);
    for (const ColumnRef column : {ColumnRef(&Bernap::ho_04), ColumnRef(&Bernap::ho_09)})
        source.setAll(source.from<Bernap>(), column, 700);
    source.setAll(source.from<Zanparm>(), &Zanparm::par_nyug4, 2);
    source.setAll(source.from<Zanparm>(), &Zanparm::par_elvart, true);
    writeFile(main.company().folder() + "/2026bernap.dbf", "x");

    const Company fresh(main.installation(), addCompany(main, "uj", "Új Kft."));
    const Database& db = fresh.db();
    EXPECT_TRUE(db.read("zantovar").rows.empty());
    EXPECT_TRUE(db.read("beregyeb").rows.empty());
    // Searches the raw file, because text from deleted rows can remain in a database file after
    // the tables read as empty.
    EXPECT_FALSE(readFile(db.path()).contains("Titkos"));
    const Zanatut payee = db.from<Zanatut>().where(&Zanatut::atu11, "X999").first().value();
    // The payee itself is master data and stays with its atu31, while its amounts go back to zero.
    EXPECT_EQ(std::tuple(payee.jan30, payee.dec31, payee.atu31), std::tuple(Number(0), Number(0), QString("H")));
    EXPECT_EQ(db.from<Bernap>().where(&Bernap::hozar, false).count(), 12);
    EXPECT_EQ(db.from<Bernap>().sum(&Bernap::ho_04) + db.from<Bernap>().sum(&Bernap::ho_09), 0);
    // The monthly columns are emptied, but ho_00 must keep the same total as in the pattern.
    EXPECT_EQ(db.from<Bernap>().sum(&Bernap::ho_00), source.from<Bernap>().sum(&Bernap::ho_00));
    EXPECT_EQ(db.from<Berjogcm>().count(), source.from<Berjogcm>().count());
    const Zanparm par = db.from<Zanparm>().first().value();
    EXPECT_EQ(par.par_nyug4, 0);
    EXPECT_FALSE(par.par_elvart);
    EXPECT_TRUE(QFile::exists(fresh.folder() + "/2026bernap.dbf"));
    // The person is still in the main company, so the emptying was done on the copy and not on the
    // pattern.
    EXPECT_EQ(source.read("zantovar").rows.size(), 1u);
}

TEST(NewCompany, TakesAnotherPatternOrLeavesNothingBehind)
{
    TestCompany main;
    Registry registry(main.installation());
    const Alkalmazo first = addCompany(main, "elso", "Első Kft.");
    // With the main database gone, the new company has to take its pattern from another one.
    QFile::remove(main.db().path());
    EXPECT_TRUE(registry.hasDatabase(addCompany(main, "masodik", "Második Kft.")));

    // Now the pattern is a file that exists but cannot be read as a database. The creation fails,
    // and both the registry row and the folder begun for it must be gone afterwards.
    writeFile(main.installation().companyDatabasePath(first.dir), "nem adatbázis, csak egy hosszú sor szemét");
    EXPECT_THROW(addCompany(main, "harmadik", "Harmadik Kft."), Error);
    EXPECT_FALSE(registry.companyIn("data\\2025\\harmadik"));
    EXPECT_FALSE(QFileInfo::exists(main.installation().resolve("data\\2025\\harmadik")));
}

TEST(DeleteCompany, SparesTheMainOneABusyOneAndCompaniesInside)
{
    TestCompany main;
    Registry registry(main.installation());
    const Alkalmazo outer = addCompany(main, "kulso", "Külső Kft.");
    const Alkalmazo inner = addCompany(main, "kulso\\belso", "Belső Kft.");
    EXPECT_FALSE(canDeleteCompany(main.company().employer()));
    // A folder that leads out of the data folder is refused, as deleting it would reach files that
    // belong to no company.
    EXPECT_FALSE(canDeleteCompany(completeEmployer(2025, "..\\..", "Kint")));
    {
        // An open company holds its lock, so the deletion must fail before it has touched either
        // the row or the database. The block ends that use, and the next attempt succeeds.
        const Company inUse(main.installation(), outer);
        EXPECT_THROW(deleteCompany(registry, outer, Disposal::ForGood), Error);
        EXPECT_TRUE(registry.companyIn(outer.dir) && registry.hasDatabase(outer));
    }
    deleteCompany(registry, outer, Disposal::ForGood);
    EXPECT_FALSE(registry.companyIn(outer.dir) || registry.hasDatabase(outer));
    // The inner company lies within the folder of the deleted one and must outlive it.
    EXPECT_TRUE(registry.hasDatabase(inner));
}

TEST(DeleteCompany, LeavesInItsFolderWhatIsAnotherCompanys)
{
    TestCompany main;
    Registry registry(main.installation());
    const QString data = main.company().folder();
    // Made before the main company's PDF folder was kept from other companies.
    Alkalmazo inPdfs = completeEmployer(2025, "pdf", "Régi Kft.");
    makeFolder(data + "/pdf");
    main.db().copyTo(main.installation().companyDatabasePath(inPdfs.dir));
    registry.db().insert(inPdfs);
    const Alkalmazo kft = addCompany(main, "kft", "Kft.");
    addCompany(main, "kft\\belso", "Belső Kft.");
    const Alkalmazo bt = addCompany(main, "bt", "Bt.");
    Alkalmazo deleted = addCompany(main, "bt\\torolt", "Törölt Kft.");
    // Only the registry row goes; the folder stays with its database, which makes this a company
    // that could still be restored.
    registry.db().remove(deleted); // its folder kept, to be restored
    const Alkalmazo plain = addCompany(main, "egyedul", "Egyedül Kft.");
    // A restore begun by the company itself is its own property and goes with its folder, unlike
    // the folder of another company.
    const QString ownRestore = data + "/egyedul/.betoltes/data/zantovar.db";

    for (const QString& file :
         {data + "/pdf/berjegyzek_202503.pdf", data + "/pdf/pdf/sajat.pdf", data + "/kft/lista.txt", ownRestore}) {
        makeFolder(QFileInfo(file).path());
        writeFile(file, "%PDF");
    }
    // The cases run one after another on the same data. In turn they keep the main company's PDFs,
    // a registered company inside, and an unregistered one that still has its database; the last
    // folder holds nothing of others and goes entirely.
    const struct {
        Alkalmazo company;
        QStringList kept, removed;
    } cases[] = {
        {inPdfs, {data + "/pdf/berjegyzek_202503.pdf"}, {data + "/pdf/zantovar.db", data + "/pdf/pdf"}},
        {kft, {data + "/kft/belso/zantovar.db"}, {data + "/kft/zantovar.db", data + "/kft/lista.txt"}},
        {bt, {data + "/bt/torolt/zantovar.db"}, {data + "/bt/zantovar.db"}},
        {plain, {}, {data + "/egyedul"}},
    };
    for (const auto& [company, kept, removed] : cases) {
        // Names the company in a failure message, since all the cases share the same expectations.
        SCOPED_TRACE(company.dir.toStdString());
        deleteCompany(registry, company, Disposal::ForGood);
        for (const QString& path : kept)
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        for (const QString& path : removed)
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
}

/// Stored before the folders were compared without their trailing dots, in a folder that the disk keeps as it is named.
TEST(DeleteCompany, KeepsThePdfsOfACompanyWhoseFolderEndsInADot)
{
    TestCompany main;
    Registry registry(main.installation());
    addCompany(main, "ceg.", "Pontos Kft.");
    const Alkalmazo inPdfs = addCompany(main, "ceg.\\pdf", "Régi Kft.");
    const QString pdfs = main.installation().resolve(inPdfs.dir);
    writeFile(pdfs + "/berjegyzek_202503.pdf", "%PDF");
    deleteCompany(registry, inPdfs, Disposal::ForGood);
    // The folder is the PDF folder of the company in "ceg.", so the payslip there belongs to that
    // company; only the database of the deleted one may go.
    EXPECT_TRUE(QFile::exists(pdfs + "/berjegyzek_202503.pdf"));
    EXPECT_FALSE(QFile::exists(main.installation().companyDatabasePath(inPdfs.dir)));
}

TEST(DeleteCompany, CanBeRestoredOnceItsFolderIsBack)
{
    TestCompany main;
    Registry registry(main.installation());
    const Alkalmazo gone = addCompany(main, "volt", "Volt Kft.");
    deleteCompany(registry, gone, Disposal::ForGood);
    EXPECT_FALSE(registry.hasFolder(gone));
    // The registry still remembers the row, but without a folder there is nothing to offer.
    EXPECT_FALSE(restorableCompany(registry, 2025));

    makeFolder(main.installation().resolve(gone.dir));
    EXPECT_EQ(restorableCompany(registry, 2025).value().fnev, "Volt Kft.");
    // Another company now occupies the folder, and bringing the old one back would put two firms
    // on the same data.
    registry.db().insert(completeEmployer(2025, "volt", "Utód Kft."));
    EXPECT_FALSE(restorableCompany(registry, 2025));
}

TEST(CompanyWalk, GoesOnAfterACompanyThatCannotBeOpened)
{
    TestCompany main;
    addYear(main, 2024);
    // Held exclusively for the whole test, so the walk cannot open this company.
    const Company busy(main.installation(), addCompany(main, "a", "A Foglalt Kft."), Access::Exclusive);
    addCompany(main, "zs", "Zsák Bt.");
    QStringList seen;
    forEachCompany(
        Registry(main.installation()), 2025, [&](Company& company) { seen << company.employer().fnev; },
        [&](const Alkalmazo& employer, const Error&) { seen << "!" + employer.fnev; });
    EXPECT_EQ(seen, QStringList({"!A Foglalt Kft.", main.company().employer().fnev, "Zsák Bt."}));
}

TEST(Registry, AnEditKeepsWhatOthersChangedUnlessItIsTheSameColumn)
{
    TestCompany main;
    Registry registry(main.installation());
    const Alkalmazo before = addCompany(main, "kft", "Kft.");
    // Both edits start from the same row, as when two users have opened it at the same time.
    Alkalmazo theirs = before;
    Alkalmazo mine = before;
    theirs.hely = "Makó";
    mine.cim = "Fő tér 1.";
    registry.saveChanges(before, theirs);
    // Only columns that differ from the earlier row are written, so the new address does not put
    // the old town back over "Makó".
    registry.saveChanges(before, mine);
    mine.hely = "Baja";
    // The town in the registry is neither the one this edit started from nor the one it wants, so
    // the save is refused as a whole.
    EXPECT_THROW(registry.saveChanges(before, mine), Error);
    const Alkalmazo stored = registry.companyIn(before.dir).value();
    EXPECT_EQ(stored.hely + ' ' + stored.cim, "Makó Fő tér 1.");
}

TEST(FindAll, ListsTheHitsOfTheYearsCompaniesInAFreshFile)
{
    TestCompany main;
    Company other(main.installation(), addCompany(main, "zs", "Zsák Bt."));
    other.db().insert(main.plainEmployee("Kovács Béla"));
    main.addEmployee("Kovács Anna");
    main.addEmployee("Szabó Pál");
    addYear(main, 2024);
    ScriptedPrompter user;
    // Gives the path of the result file, or nothing when there is none to show.
    const auto find = [&](const QString& filter) {
        return FindAll(Registry(main.installation()), 2025, Zantovar::rowType(), filter, FixedClock({}), user);
    };

    const QString found = readFile(find("zan12 = 'Kovács'").value());
    EXPECT_TRUE(found.startsWith("zan12 = 'Kovács' szűrővel talált rekordok:\r\n\r\n"));
    // The heading appears once for each company with hits, here the main one and "Zsák Bt.".
    EXPECT_EQ(found.count(" adatbázisban ralált rekordok"), 2);
    EXPECT_LT(found.indexOf("Kovács Anna"), found.indexOf("Kovács Béla"));
    EXPECT_FALSE(found.contains("Szabó Pál"));

    // No hit, a filter that is not a condition and a column that does not exist all end the same
    // way, without a file.
    for (const char* fruitless : {"zan12 = 'Tóth'", "zan12", "nincs > 0"})
        EXPECT_FALSE(find(fruitless)) << fruitless;
    EXPECT_FALSE(QFile::exists(main.installation().resolve("found.txt")));
}

TEST(Trace, AppendsLinesAndGivesABareNameItsExtension)
{
    TestCompany main;
    dump(main.installation(), "első");
    dump(main.installation(), "második");
    dump(main.installation(), "levél", "emailcmd.log");
    // Each call writes its line break in front of the text, so the file begins with an empty line
    // and does not end with a break. A name that already has an extension keeps it.
    EXPECT_EQ(readFile(main.installation().resolve("dump.txt")), "\r\nelső\r\nmásodik");
    EXPECT_EQ(readFile(main.installation().resolve("emailcmd.log")), "\r\nlevél");
}

} // namespace
} // namespace zan::test
