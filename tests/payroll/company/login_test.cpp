/*
 * Covers what is decided while a company is being opened: finishing an interrupted restore, the
 * role a password gives, the switches for particular clients, whether a sole proprietor works
 * alone, and the version checks after an update. Each test builds a TestCompany in its own
 * installation, changes files or rows there and then asks the function under test. Several answers
 * depend on the year of the company as well as on its data, so the years in the cases matter. The
 * small version tables are written directly as dBase files.
 */
#include "payroll/company/login.h"

#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/program.h"
#include "payroll/company/registry.h"
#include "rows/berjogcm.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"
#include "support/further_company.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

// Writes a table of one text column and one row, which is all the version checks look at here.
// Writing the same name again replaces the stamp.
void writeVersionTable(const Installation& installation, const QString& name, const QString& column,
                       const QString& text)
{
    writeDbase(installation.resolve("data\\" + name), {{{column, FieldType::Text, 10}}, {{text}}});
}

TEST(Login, AnotherCompanysFolderIsOpenedOnlyOnceARestoreCutShortThereIsFinished)
{
    TestCompany main;
    Alkalmazo kft = completeEmployer(2025, "kft", "Másik Kft.");
    Registry registry(main.installation());
    createCompany(registry, kft);
    const QString folder = main.installation().resolve(kft.dir);
    // A folder of this name marks a restore whose data is complete but not yet moved into place;
    // opening the company has to finish that move first.
    const QString staged = folder + "/.betoltes-kesz/data";
    makeFolder(staged);
    // Added to the main company's database before it is copied, so finding this person later in
    // the other company proves that the staged database was taken.
    main.addEmployee("Visszatöltött Vera");
    main.db().copyTo(staged + "/zantovar.db");

    const std::unique_ptr<Company> opened = openCompanyFolder(main.installation(), folder);
    EXPECT_TRUE(opened->db().from<Zantovar>().where(&Zantovar::zan12, "Visszatöltött Vera").exists());
    EXPECT_EQ(opened->employer().fnev, "Másik Kft.");
    EXPECT_FALSE(QFileInfo::exists(folder + "/.betoltes-kesz"));
    // Finishing the restore must not leave the company locked against other users.
    EXPECT_EQ(opened->lock().access(), Access::Shared);
}

TEST(Login, ANewCompanyIsCopiedFromTheMainCompanyOnceARestoreCutShortThereIsFinished)
{
    TestCompany main;
    const QString folder = main.installation().resolve(main.company().employer().dir);
    const QString restored = folder + "/.betoltes-kesz/data/zantovar.db";
    makeFolder(folder + "/.betoltes-kesz/data");
    main.db().copyTo(restored);
    main.close();
    {
        Database db(restored);
        // Changes the staged copy only. The name in the new company therefore tells whether the
        // pattern was read before or after the restore was finished. The block closes this
        // database before the company is created.
        db.setAll(db.from<Berjogcm>().where(&Berjogcm::jog10, 2), &Berjogcm::jog11, QString("Visszatöltött jogcím"));
    }

    Alkalmazo kft = completeEmployer(2025, "kft", "Másik Kft.");
    Registry registry(main.installation());
    createCompany(registry, kft);
    const Database copy(main.installation().companyDatabasePath(kft.dir), Database::Mode::ReadOnly);
    EXPECT_EQ(copy.from<Berjogcm>().where(&Berjogcm::jog10, 2).first()->jog11.trimmed(), "Visszatöltött jogcím");
    EXPECT_FALSE(QFileInfo::exists(folder + "/.betoltes-kesz"));
}

TEST(Login, ThePasswordDecidesTheRole)
{
    TestCompany main;
    Passwords passwords = Passwords::load(main.installation());
    passwords.setAdministrator("főnök");
    passwords.setPrivileged("iránytű");
    passwords.setUsers({"bér"});
    // The alternative users count only under the other system title tested below; until then
    // "másik" gives no rights, and "iránytű" is privileged without the second right.
    passwords.setAlternativeUsers({"másik", "iránytű"});
    passwords.save(main.installation());

    const PasswordCheck check(main.installation());
    const std::pair<const char*, Rights> cases[] = {
        {"főnök", {Role::Administrator, true}},
        {"  bér ", {Role::Ordinary, true}},
        {"iránytű", {Role::Privileged, false}},
        {"bérx", {}},
        {"BÉR", {}},
        {"másik", {}},
        {"", {}},
    };
    for (const auto& [typed, rights] : cases)
        EXPECT_EQ(check.rightsOf(typed), rights) << typed;

    writeFile(main.installation().resolve("config.fpw"), "TITLE = ZANTOVAR Windows\r\n");
    // A new check is made after the title has changed. Under this title the alternative list
    // replaces the ordinary one, so "bér" loses its rights and "iránytű" gains the second one.
    const PasswordCheck alternative(main.installation());
    EXPECT_EQ(alternative.rightsOf("bér"), Rights());
    EXPECT_EQ(alternative.rightsOf("iránytű"), Rights(Role::Privileged, true));
    EXPECT_EQ(systemTitle(main.installation()), "ZANTOVAR Windows");
}

TEST(Login, ClientSwitchesFollowThePrefixesAndTheirYears)
{
    TestCompany main;
    Registry registry(main.installation());
    // Packs the switches that are on into a short text, one letter each in a fixed order, so that
    // "wk" means wendrik and korvet and nothing else.
    const auto switchesOf = [&](int year, const QString& ado) {
        Alkalmazo employer = completeEmployer(year, "x", "X");
        employer.ado = ado;
        const ClientSwitches s = clientSwitchesOf(registry, employer);
        return QString(s.wendrik ? "w" : "") + (s.korvet ? "k" : "") + (s.fenkar ? "f" : "") + (s.salmuz ? "s" : "")
               + (s.tiremo ? "t" : "");
    };
    // Puts a firm into the registry, whereas the employer asked about is never stored. This
    // separates switches that follow the employer's own tax number from those that follow the
    // registered firms.
    const auto registerFirm = [&](int year, const QString& ado) {
        Alkalmazo employer = completeEmployer(year, "y", "Y");
        employer.ado = ado;
        registry.db().insert(employer);
    };
    EXPECT_EQ(switchesOf(2025, "11111111-2-41"), "");

    main.installation().setClientPrefixes({.fenkar = "11111111",
                                           .korvet = "11111111",
                                           .wendrik = "11111111",
                                           .tiremo = "22222222",
                                           .salmuzBefore2020 = "33333333",
                                           .salmuzFrom2020 = "44444444"});
    // The employer's own prefix fits all three, but the year decides which apply: wendrik alone in
    // 2019, korvet too in 2022, and fenkar as well in 2023.
    EXPECT_EQ(switchesOf(2019, "11111111-2-41"), "w");
    EXPECT_EQ(switchesOf(2022, "11111111-2-41"), "wk");
    EXPECT_EQ(switchesOf(2023, "11111111-2-41"), "wkf");

    registerFirm(2017, "22222222-2-41");
    registerFirm(2019, "44444444-2-41");
    // Both firms have a listed prefix but come a year too early: tiremo counts firms from 2018,
    // and the second salmuz prefix counts them from 2020.
    EXPECT_EQ(switchesOf(2025, "99999999-2-41"), "");
    registerFirm(2018, "22222222-2-41");
    registerFirm(2015, "33333333-2-41");
    EXPECT_EQ(switchesOf(2012, "99999999-2-41"), "st");
    // In 2020 the firm with the earlier salmuz prefix no longer counts, and the one with the later
    // prefix is registered only for 2019, so just tiremo remains until the next firm is added.
    EXPECT_EQ(switchesOf(2020, "99999999-2-41"), "t");
    registerFirm(2020, "44444444-2-41");
    EXPECT_EQ(switchesOf(2020, "99999999-2-41"), "st");
}

TEST(Login, ASoleProprietorWorksAloneUntilSomeoneElseAppears)
{
    TestCompany main;
    EXPECT_FALSE(worksAlone(main.company()));
    Alkalmazo employer = main.company().employer();
    employer.adotipus = 6;
    // Without its hyphens this is 23456783106, the number by which the owner's own employee row is
    // recognised below.
    employer.ado = "23456783-1-06";
    main.company().setEmployer(employer);
    EXPECT_TRUE(worksAlone(main.company()));

    const auto addEmployee = [&](const QString& id, const QString& taxNumber) {
        main.db().append("zantovar", {{{"zan11"}, {"zan34"}}, {{id, taxNumber}}});
        return *main.db().from<Zantovar>().where(&Zantovar::zan11, id).first();
    };
    Zantovar owner = addEmployee("1", "23456783106");
    EXPECT_TRUE(worksAlone(main.company()));
    Zantovar other = addEmployee("2", "");
    // An employee without a tax number cannot be the owner, so one such row is enough to end
    // working alone.
    EXPECT_FALSE(worksAlone(main.company()));
    main.db().remove(other);
    EXPECT_TRUE(worksAlone(main.company()));
    main.db().remove(owner);
    // This is not the state before the first employee was added: once rows have been entered,
    // removing the owner's does not make the answer true again.
    EXPECT_FALSE(worksAlone(main.company()));

    main.db().recall(owner);
    main.db().append("zanalk", {{{"alk11"}}, {{"3"}}});
    // The owner's row is back, which alone would mean working alone. A row in this table still
    // counts after it has been removed.
    main.db().removeAll(main.db().from<Zanalk>());
    EXPECT_FALSE(worksAlone(main.company()));
}

TEST(Login, AnUpdateWithANewStructureAsksForOneCheckInTheCurrentYear)
{
    TestCompany main(2025);
    const Installation& installation = main.installation();
    Alkalmazo employer = main.company().employer();
    employer.prverzio = "1.24.05";
    const Date today(2025, 6, 1);
    EXPECT_FALSE(needsStructureCheck(installation, employer, today));

    writeVersionTable(installation, "ver.dbf", "struver", "1.25.00");
    EXPECT_TRUE(needsStructureCheck(installation, employer, today));
    // The company is of 2025 and today is in 2026, so a past year is left unchecked even though
    // its structure is older.
    EXPECT_FALSE(needsStructureCheck(installation, employer, Date(2026, 1, 5)));
    // A copy is stamped, so that the employer with version 1.24.05 is still at hand for the last
    // case.
    Alkalmazo stamped = employer;
    Registry(installation).markOpened(stamped);
    EXPECT_FALSE(needsStructureCheck(installation, stamped, today));

    writeVersionTable(installation, "ujver.dbf", "struver", "1.24.05");
    // The table ver.dbf still says 1.25.00, so the answer shows that ujver.dbf takes precedence
    // when it is present.
    EXPECT_FALSE(needsStructureCheck(installation, employer, today));
}

TEST(Login, TheInstalledVersionIsRaisedButNeverLowered)
{
    TestCompany main;
    for (const auto& [stamp, expected] : {std::pair<QString, QString>{"1.20.01", programVersion()}, {"9.99", "9.99"}}) {
        writeVersionTable(main.installation(), "ver.dbf", "verzio", stamp);
        raiseInstalledVersion(main.installation());
        EXPECT_EQ(readDbase(main.installation().resolve("data\\ver.dbf")).at(0, "verzio"), Value(expected));
    }
}

} // namespace
} // namespace zan::test
