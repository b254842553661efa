/*
 * Exercises the login window and what follows from it: passwords and roles, choosing, editing,
 * creating and deleting companies, and repair of damaged files. The steps given to start or
 * relogin run while the login window is up, and the value of start tells whether the program came
 * up with a company. Answers to questions are queued before the gesture that raises them. Most
 * checks are made after the window has closed, on the program's company and role, the messages
 * shown, and the registry read afresh.
 */
#include "app/running_program.h"

#include "core/progress.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "gui_support/gestures.h"
#include "payroll/company/program.h"
#include "payroll/company/registry.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/service/archives.h"
#include "store/transaction.h"
#include "support/further_company.h"

namespace zan::test {
namespace {

using Login = RunningProgram;

// Gives the enabled buttons in a fixed order, so a whole state can be compared as one string.
QString liveButtons(QWidget& login)
{
    QStringList live;
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdPrint", "cmdFind"}) {
        if (child(login, name).isEnabled())
            live << name;
    }
    return live.join(' ');
}

/// Moves from the password to the list and on to its last company.
void chooseLastCompany(QWidget& login)
{
    // Return moves from the password to the list without opening anything. Two steps down are
    // enough for the lists used here, which hold at most two companies.
    press(login, Qt::Key_Return);
    press(login, Qt::Key_Down);
    press(login, Qt::Key_Down);
}

// With a single company the list stays hidden and Return opens it at once.
TEST_F(Login, WithOneCompanyThePasswordAndEnterAreEnough)
{
    // The clock is two years past the only year there is, and the login still has to open 2025.
    clock.set(Date(2027, 2, 1));
    ASSERT_TRUE(start([&](QWidget& login) {
        EXPECT_FALSE(child(login, "lstFnev").isVisible());
        EXPECT_FALSE(child(app->mainWindow(), "cmdexit").isEnabled());
        // The blanks around the password must not count.
        QTest::keyClicks(login.focusWidget(), " " + userPassword + " ");
        // Escape must not close the login.
        press(login, Qt::Key_Escape);
        EXPECT_TRUE(login.isVisible());
        press(login, Qt::Key_Return);
    }));
    EXPECT_EQ(app->role(), Role::Ordinary);
    EXPECT_EQ(app->company().ev(), 2025);
    const QString caption = app->mainWindow().windowTitle();
    EXPECT_TRUE(caption.startsWith("ZANTOVAR bér- és adóelszámolási rendszer 2025.  ")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(data.company().employer().fnev));
    const Alkalmazo row = Registry(data.installation()).mainCompany(2025).value();
    EXPECT_TRUE(row.utolso);
    EXPECT_EQ(row.prverzio, programVersion());
}

TEST_F(Login, TheThirdWrongPasswordEndsTheProgram)
{
    EXPECT_FALSE(start([&](QWidget& login) {
        user.takeTexts();
        // A letter too many, nothing at all, and the wrong case each use up one of the three
        // tries.
        for (const QString& wrong : {userPassword + "x", QString(), userPassword.toUpper()}) {
            type(login, "txtPassword", wrong);
            press(login, Qt::Key_Return);
        }
    }));
    EXPECT_EQ(user.texts, QStringList({"Hibás jelszó, még 2-szer próbálkozhat !",
                                       "Hibás jelszó, még 1-szer próbálkozhat !", "Hibás jelszó, kilépek !"}));
    EXPECT_FALSE(app->hasCompany());
}

TEST_F(Login, TheButtonsFollowThePasswordAsItIsTyped)
{
    // No Return is pressed: the buttons must follow the text alone. The steps leave by cmdExit, so
    // start reports false.
    EXPECT_FALSE(start([&](QWidget& login) {
        const std::pair<QString, QString> cases[] = {
            {adminPassword, "cmdAdd cmdEdit cmdDelete cmdPrint cmdFind"},
            {privilegedPassword, "cmdAdd cmdEdit cmdDelete cmdPrint"},
            {userPassword, ""},
            {adminPassword + "2", ""},
        };
        // Each password replaces the one before, so the buttons also have to go dead again; the
        // last case is a right password with one character too many.
        for (const auto& [password, buttons] : cases) {
            type(login, "txtPassword", password);
            EXPECT_EQ(liveButtons(login), buttons);
        }
        // The masked form is compared first, and the plain text only after cmdSzem has been
        // clicked.
        EXPECT_EQ(child<QLineEdit>(login, "txtPassword").displayText(), "@@@@@@");
        click(login, "cmdSzem");
        EXPECT_EQ(child<QLineEdit>(login, "txtPassword").displayText(), adminPassword + "2");
        click(login, "cmdExit");
    }));
}

// The role is kept without a password being typed, so the field must come up empty and without the
// button that reveals it.
TEST_F(Login, AReloginNeedsOnlyOkAndRevealsNothing)
{
    addCompany(data, "zsak", "Zsák Bt.");
    startAs(adminPassword);
    relogin([&](QWidget& login) {
        EXPECT_EQ(child<QLineEdit>(login, "txtPassword").text(), "");
        EXPECT_FALSE(child(login, "cmdSzem").isVisible());
        chooseLastCompany(login);
        press(login, Qt::Key_Return);
    });
    EXPECT_EQ(app->company().employer().fnev, "Zsák Bt.");
    EXPECT_EQ(app->role(), Role::Administrator);

    // Opened without choosing anything, so the company used last must be the one already selected.
    relogin([&](QWidget& login) { click(login, "cmdOpen"); });
    EXPECT_EQ(app->company().employer().fnev, "Zsák Bt.") << "the last used company is offered first";
    EXPECT_FALSE(Registry(data.installation()).mainCompany(2025)->utolso);
}

// What is typed or chosen in a relogin counts only when a company is opened. A changed year is the
// exception: leaving after that ends the program.
TEST_F(Login, LeavingAReloginKeepsTheEarlierCompanyAndRoleUnlessTheYearWasChanged)
{
    addCompany(data, "zsak", "Zsák Bt.");
    addYear(data, 2024);
    startAs(userPassword);
    relogin([&](QWidget& login) {
        type(login, "txtPassword", adminPassword);
        chooseLastCompany(login);
        click(login, "cmdExit");
    });
    EXPECT_EQ(app->role(), Role::Ordinary);
    EXPECT_TRUE(isMainCompany(app->company().employer()));
    // Of the two menu items only the first is live, so the administrator's password typed above
    // has given no rights.
    EXPECT_EQ(liveBars({"zantovar", "beropen"}), "zantovar");

    relogin([&](QWidget& login) {
        // Goes back from the password to the choice of year, whose last entry is then taken.
        press(login, Qt::Key_Backtab);
        press(login, Qt::Key_End);
        click(login, "cmdExit");
    });
    EXPECT_TRUE(app->hasEnded());
}

// Damages the same database in five ways. Each time an ordinary user is only told of it, while the
// administrator is offered the backup and gets a working company back.
TEST_F(Login, TheAdministratorRestoresADamagedOrMissingCompanyFromTheLogin)
{
    const QString archive = data.installation().resolve("zantovar2025.zip");
    SilentProgress progress;
    service::backUp(data.company(), {archive}, user, progress);
    // Added after the backup, so the absence of this employee later proves that the rows came from
    // the archive.
    data.addEmployee("Mentés Utáni");
    const QString path = data.db().path();
    // The undamaged bytes, from which each kind of damage is made afresh.
    const QByteArray whole = readFile(path);
    data.close();
    // An SQLite file begins with a header of 100 bytes. It is kept and the next 3996 are replaced,
    // which makes up the first 4096 bytes.
    const auto withPage1 = [&](const QByteArray& page) { return whole.left(100) + page + whole.mid(4096); };
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"header destroyed", [&] { writeFile(path, QByteArray(100, 'x') + whole.mid(100)); }},
        {"schema page destroyed", [&] { writeFile(path, withPage1(QByteArray(3996, '\xff'))); }},
        {"cut short", [&] { writeFile(path, whole.left(whole.size() / 3)); }},
        {"empty", [&] { writeFile(path, ""); }},
        {"missing", [&] { QFile::remove(path); }},
    };
    bool first = true;
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        QByteArray damaged;
        user.takeTexts();
        const Steps steps = [&](QWidget& login) {
            // The damage is done while the login is up, so the first start and the later relogins
            // meet it in the same way.
            damage();
            // Kept for comparison: the damaged file must be set aside byte for byte.
            damaged = QFile::exists(path) ? readFile(path) : QByteArray();
            type(login, "txtPassword", userPassword);
            press(login, Qt::Key_Return);
            EXPECT_TRUE(user.lastText().contains(QDir::toNativeSeparators(path))) << user.lastText().toStdString();
            EXPECT_TRUE(user.lastText().endsWith("A mentésből való visszatöltést a rendszergazda végezheti el."));
            EXPECT_TRUE(login.isVisible());

            type(login, "txtPassword", adminPassword);
            // The choice 1 is the first caption, the restore; the answer Yes is for a question
            // raised on the way.
            user.willChoose(1).willAnswer(Answer::Yes);
            inNextDialog([&](QWidget& form) {
                EXPECT_EQ(shown(form, "txtHova"), archive);
                EXPECT_FALSE(control(form, "optSzerviz").takesInput());
                picture(form, "addzip_repair");
                press(form, Qt::Key_Return);
            });
            press(login, Qt::Key_Return);
        };
        // The program is started only once; the later rounds log in again from the company just
        // restored.
        if (first)
            ASSERT_TRUE(start(steps));
        else
            relogin(steps);
        first = false;
        const Choice offer = user.choices.at(0);
        EXPECT_TRUE(offer.question.contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(offer.captions, (QStringList{"&Visszatöltés mentésből", "&Mégsem"}));
        ASSERT_TRUE(app->hasCompany());
        EXPECT_TRUE(app->company().db().problems().isEmpty());
        EXPECT_FALSE(app->company().db().from<Zantovar>().where(&Zantovar::zan12, "Mentés Utáni").exists());
        const bool kept = QFile::exists(path + ".serult");
        // An empty file still counts as one to be kept; only the missing one leaves nothing
        // behind. The string_view makes this a comparison of text, not of pointers.
        EXPECT_EQ(kept, what != std::string_view("missing"));
        if (kept) {
            EXPECT_TRUE(readFile(path + ".serult") == damaged);
        }
        // Otherwise the next round could find the file of this one.
        QFile::remove(path + ".serult");
    }
}

// The login survives two failures in a row, first a lock held by someone else and then an
// unreadable file, and still opens another company.
TEST_F(Login, ABusyOrDamagedCompanyIsReportedAndAnotherCanBeChosen)
{
    addCompany(data, "zsak", "Zsák Bt.");
    ASSERT_TRUE(start([&](QWidget& login) {
        type(login, "txtPassword", userPassword);
        EXPECT_TRUE(data.company().lock().tryExclusive());
        click(login, "cmdOpen");
        EXPECT_EQ(user.messages.at(0).text,
                  "Az adatbázis nem nyitható kizárólagos használatra,\na kért funkció nem végezhető!");
        // The lock is given back first, so that the second failure comes from the damage alone.
        data.company().lock().share();
        writeFile(data.db().path(), QByteArray(4096, 'x'));
        click(login, "cmdOpen");
        EXPECT_TRUE(user.messages.at(1).text.contains("zantovar.db"));
        chooseLastCompany(login);
        click(login, "cmdOpen");
    }));
    EXPECT_EQ(app->company().employer().fnev, "Zsák Bt.");
}

// Goes through leaving, a wrong password, a rebuild with questions and a rebuild without them. The
// damaged file must stay untouched until the administrator's password has been given.
TEST_F(Login, ADamagedRegistryIsRebuiltByTheAdministratorOrEndsTheProgram)
{
    const QString path = data.installation().registryPath();
    const QByteArray damaged(4096, 'x');
    writeFile(path, damaged);
    // Choices count from 1, so this is the third caption, which leaves the program.
    user.willChoose(3);
    EXPECT_FALSE(app->start());
    EXPECT_TRUE(user.messages.at(0).text.startsWith("Tábla nyitási hiba\nHibakód:"));
    EXPECT_TRUE(user.choices.at(0).question.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(user.choices.at(0).captions, (QStringList{"&Cégmappákból", "&Mentésből", "&Kilépés"}));

    // A program that did not start is replaced by a new one on the same installation.
    app = std::make_unique<ProgramUnderTest>(data.installation(), clock, user);
    user.willChoose(1).willType(userPassword);
    EXPECT_FALSE(app->start());
    EXPECT_TRUE(user.said("Hibás jelszó, a cégnyilvántartás nem épül újra."));
    EXPECT_TRUE(readFile(path) == damaged);

    // Of a firm that nothing else knows, the administrator gives the name and the tax number.
    const auto rebuildAndLogin = [&] {
        // The assignment builds the new program before it destroys the old one.
        app = std::make_unique<ProgramUnderTest>(data.installation(), clock, user);
        return start([&](QWidget& login) {
            EXPECT_TRUE(user.said("A cégnyilvántartás újraépült, 1 céggel.")) << user.lastText().toStdString();
            type(login, "txtPassword", userPassword);
            press(login, Qt::Key_Return);
        });
    };
    // The answers in the order of the questions: rebuild from the folders, password, name, a tax
    // number that is too short and is refused, and the full one, stored as 12345676-2-41.
    user.willChoose(1).willType(adminPassword).willType("Árvíz Kft.").willType("1234567").willType("12345676241");
    ASSERT_TRUE(rebuildAndLogin());
    ASSERT_TRUE(app->hasCompany());
    EXPECT_EQ(app->company().employer().fnev, "Árvíz Kft.");
    EXPECT_EQ(app->company().employer().ado, "12345676-2-41");
    EXPECT_TRUE(user.said("Hibás adószám: 1234567"));
    EXPECT_TRUE(user.said("kérem a cégadatoknál kiegészíteni:\nÁrvíz Kft. (2025)"));
    // Nothing left over means that every question expected was really asked.
    EXPECT_FALSE(user.hasAnswersLeft());
    EXPECT_TRUE(readFile(path + ".serult") == damaged);

    // Once the firm has been opened, its folder knows it.
    app.reset();
    writeFile(path, damaged);
    user.takeTexts();
    // No name or tax number is queued this time, as the company's folder is to supply both.
    user.willChoose(1).willType(adminPassword);
    ASSERT_TRUE(rebuildAndLogin());
    EXPECT_EQ(app->company().employer().fnev, "Árvíz Kft.");
    EXPECT_EQ(app->company().employer().ado, "12345676-2-41");
    EXPECT_FALSE(user.said("kiegészíteni"));
}

TEST_F(Login, MissingDataFoldersEndTheProgramWithAMessage)
{
    QDir(data.company().folder()).removeRecursively();
    EXPECT_FALSE(app->start());
    EXPECT_TRUE(user.said("Hiányzó vagy hibás adatmappák, kilépek!"));
}

// The registry says 1.24.00 and the version file 1.25.00; the difference must start the service
// form.
TEST_F(Login, ANewStructureStartsTheDatabaseServiceAfterwards)
{
    Registry registry(data.installation());
    registry.db().setAll(registry.db().from<Alkalmazo>(), &Alkalmazo::prverzio, "1.24.00");
    writeDbase(data.installation().resolve("data/ver.dbf"), {{{"struver", FieldType::Text, 10}}, {{"1.25.00"}}});
    std::vector<Value> calledWith;
    // Stands in for the real form and only records its extra arguments.
    app->addForm("addzip", [&](Workspace&, const FormArguments& arguments) {
        calledWith = arguments.extra;
        return Value();
    });
    startAs(userPassword);
    // The form opens after the login has finished, so the test waits for the call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calledWith.empty(); }));
    EXPECT_EQ(calledWith, std::vector<Value>{1});
}

// Puts an outdated December into the new year's calendar and expects it to be corrected, with a
// message, on switching to that company.
TEST_F(Login, OpeningACompanyOf2026BringsTheDecemberItWasMadeWithUpToTheLaw)
{
    const Alkalmazo next = addYear(data, 2026);
    {
        // The block closes this second connection before the program opens the same file.
        Database db(data.installation().companyDatabasePath(next.dir));
        // One transaction for erasing and refilling: a failure in between would roll back to the
        // calendar that was there.
        Transaction transaction(db);
        db.eraseAll(db.from<Bernap>());
        for (Bernap& month : statutoryCalendar(2026))
            db.insert(month);
        Bernap december = db.from<Bernap>().where(&Bernap::honap, "12").first().value();
        // Made outdated by hand: opening has to turn day 12 from a dot to S, day 24 from S to Ü,
        // and ho_00 from 22 to 21.
        december.nap_12 = ".";
        december.nap_24 = "S";
        december.ho_00 = 22;
        december.ho_01 = 1;
        december.ho_02 = 25;
        december.ho_03 = 0;
        db.save(december);
        transaction.commit();
    }
    startAs(userPassword);
    app->switchCompany(next);
    EXPECT_TRUE(user.said("December 24-e 2026-tól munkaszüneti nap")) << user.lastText().toStdString();
    const Bernap december = app->db().from<Bernap>().where(&Bernap::honap, "12").first().value();
    EXPECT_EQ(std::tuple(december.nap_12, december.nap_24, december.ho_00), std::tuple("S", "Ü", 21));
}

// On 30 December 2025 the month offered for 2025 is 11, the one before, and for 2026 it is 1, as
// that year lies ahead.
TEST_F(Login, TheMonthInProcessBelongsToItsYear)
{
    clock.set(Date(2025, 12, 30));
    const Alkalmazo next = addYear(data, 2026);
    startAs(userPassword);
    EXPECT_EQ(app->ho(), 11);
    app->switchCompany(next);
    EXPECT_EQ(app->ho(), 1) << "2026 has not begun";
    // Set by hand to a value the clock would not give, so keeping it can be told from working it
    // out again.
    app->state().ho = 3;
    app->switchCompany(next);
    EXPECT_EQ(app->ho(), 3) << "the same year keeps its month";
    app->switchCompany(data.company().employer());
    EXPECT_EQ(app->ho(), 11);
}

// Goes through the checks of the editor one by one. A refused entry keeps or regains the focus,
// and nothing can be opened while editing.
TEST_F(Login, TheEditorChecksAndSavesACompanysData)
{
    const Alkalmazo zsak = addCompany(data, "zsak", "Zsák Bt.");
    const QString abev = data.installation().resolve("abev");
    makeFolder(abev);
    // An empty file is enough here; it is in place before the folder is entered as abev_dir.
    writeFile(abev + "/ABEVJAVA_START.BAT", "");
    ASSERT_TRUE(start([&](QWidget& login) {
        type(login, "txtPassword", privilegedPassword);
        chooseLastCompany(login);
        click(login, "cmdEdit");
        EXPECT_EQ(login.focusWidget()->objectName(), "fnev");
        EXPECT_TRUE(child<QLineEdit>(login, "dir").isReadOnly());
        EXPECT_FALSE(child(login, "cmdOpen").isEnabled());

        type(login, "hely", "");
        click(login, "cmdAdd");
        EXPECT_EQ(user.lastText(), "Kérem a vállalkozás székhelyét megadni!");
        EXPECT_EQ(login.focusWidget()->objectName(), "hely");
        type(login, "hely", "Makó");

        // The last digit is a check digit. With the weights 9, 7, 3, 1 the second group gives 32,
        // so 8 is right, making 40, and the 9 typed here is refused.
        type(login, "bank2", "1177301611111019");
        press(login, Qt::Key_Return);
        EXPECT_EQ(login.focusWidget()->objectName(), "bank2");
        type(login, "bank2", "1177301611111018");
        type(login, "cegj", "0609123456");
        type(login, "abev_dir", abev);
        user.willAnswer(Answer::Yes);
        type(login, "joge_ado", "");
        press(login, Qt::Key_Return);
        // The last entry of the list, saved as adotipus 6 with the rate 15.
        press(login, Qt::Key_End); // SZJA átalány
        click(login, "cmdAdd");
        click(login, "cmdOpen");
    }));
    const Alkalmazo& saved = app->company().employer();
    // The same record number shows that the row was changed and not added a second time.
    EXPECT_EQ(saved.recno, zsak.recno);
    EXPECT_EQ(QStringList({saved.hely, saved.bank2, saved.cegj}),
              QStringList({"Makó", "11773016-11111018", "0609123456"}));
    EXPECT_EQ(std::tuple(saved.adotipus, saved.adokulcs), std::tuple(6, Number(15)));
    // The folder is stored with a closing backslash, whichever system the program runs on.
    EXPECT_EQ(Registry(data.installation()).mainCompany(2025)->abev_dir, abev + '\\');
}

// The folder name is tried unchanged, as an existing folder, with a step upwards and at last in a
// form that only needs tidying. The new company is then saved and entered.
TEST_F(Login, ASecondCompanyIsMadeFromTheCompactLayoutAndEntered)
{
    data.addEmployee();
    // These are the first eight digits of the tax number typed below, which is what turns the
    // switch on.
    data.installation().setClientPrefixes({.wendrik = "23456783"});
    ASSERT_TRUE(start([&](QWidget& login) {
        type(login, "txtPassword", adminPassword);
        user.willAnswer(Answer::Ok);
        rightClick(login, "cmdOpen");
        EXPECT_FALSE(child<QLineEdit>(login, "dir").hasSelectedText());
        press(login, Qt::Key_Return);
        EXPECT_EQ(user.lastText(), "Kérek új könyvtárnevet megadni !");
        // On a Windows share this is the main company's PDF folder.
        type(login, "dir", "data\\2025\\Pdf. ");
        press(login, Qt::Key_Return);
        EXPECT_EQ(user.lastText(), "Ez már létezik, kérek új könyvtárnevet megadni !");
        picture(login, "login_pdf_folder");
        type(login, "dir", "data\\2025\\..\\kint");
        press(login, Qt::Key_Return);
        EXPECT_EQ(user.lastText(), "Hibás könyvtárnév!");
        // Typed without clicking, as the focus is expected to be on the folder field after the
        // refusal. Blanks, the dot and the closing backslash disappear, leaving "ujceg".
        QTest::keyClicks(login.focusWidget(), "uj ceg. \\");
        type(login, "fnev", "Új Cég e.v.");
        type(login, "ado", "23456783106");
        type(login, "joge_ado", "");
        press(login, Qt::Key_Return);
        press(login, Qt::Key_End);
        click(login, "cmdAdd");
    }));
    EXPECT_EQ(app->company().employer().dir, "data\\2025\\ujceg");
    EXPECT_TRUE(app->mainWindow().windowTitle().endsWith("Új Cég e.v."));
    EXPECT_TRUE(app->company().switches().wendrik);
    EXPECT_TRUE(app->worksAlone());
    EXPECT_EQ(bar("adobev")->text(), "&Negyedévi bevallás");
    // The main company and the new one: the refused names have left no rows behind.
    EXPECT_EQ(Registry(data.installation()).db().from<Alkalmazo>().count(), 2);
}

// The search is made while the login is open, and leaving that login must still return to the
// earlier company.
TEST_F(Login, ASearchOfAllCompaniesChangesNothingOfTheLogin)
{
    addCompany(data, "zsak", "Zsák Bt.");
    data.addEmployee("Kovács Anna");
    startAs(adminPassword);
    relogin([&](QWidget& login) {
        inNextDialog([&](QWidget& search) {
            // The filter gives only the family name and still has to find the full name, so the
            // comparison goes by the beginning of the text.
            type(search, "txtSzuro", "zan12 = 'Kovács'");
            // The steps for the list of hits are set before the click that opens it, inside those
            // of the search window.
            inNextDialog([](QWidget& hits) { hits.close(); });
            click(search, "cmdOk");
        });
        click(login, "cmdFind");
        click(login, "cmdExit");
    });
    EXPECT_TRUE(programFile("found.txt").contains("Kovács Anna"));
    EXPECT_TRUE(isMainCompany(app->company().employer()));
}

// Deletes a company in two stages, moves its folder back out of the trash by hand, and has the
// login take it up again.
TEST_F(Login, ACompanyGoesToTheTrashAndComesBack)
{
    const Alkalmazo zsak = addCompany(data, "zsak", "Zsák Bt.");
    const QString folder = data.installation().resolve(zsak.dir);
    const QString dataHome = data.installation().resolve("home");
    makeFolder(dataHome);
    const QByteArray ownDataHome = qgetenv("XDG_DATA_HOME");
    // Sends the trash to a folder of the test, so that the user's own is not touched. The
    // variables hold for the whole process and are put back at the end.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    const QByteArray ownHome = qgetenv("HOME");
    qputenv("HOME", dataHome.toUtf8());
    Registry registry(data.installation());
    start([&](QWidget& login) {
        type(login, "txtPassword", privilegedPassword);
        click(login, "cmdDelete");
        EXPECT_EQ(user.lastText(), "Ez a felhasználó nem törölhető !");
        chooseLastCompany(login);
        // One choice for each of the two deletions: after the first the database is still there,
        // after the second both the registry's row and the folder are gone.
        user.willChoose(1).willChoose(2);
        click(login, "cmdDelete");
        EXPECT_TRUE(registry.hasDatabase(zsak));
        click(login, "cmdDelete");
        EXPECT_FALSE(registry.companyIn(zsak.dir) || registry.hasFolder(zsak));
        rightClick(login, "cmdDelete");
        EXPECT_EQ(user.lastText(), "Nincs visszaállítható cégmappa");

        // Done outside the program, as a user would in the file manager; the same right click that
        // found nothing before now has a folder to restore.
        EXPECT_TRUE(QDir().rename(dataHome + "/Trash/files/zsak", folder));
        user.willAnswer(Answer::Yes);
        rightClick(login, "cmdDelete");
        click(login, "cmdExit");
    });
    qputenv("HOME", ownHome);
    qputenv("XDG_DATA_HOME", ownDataHome);
    EXPECT_TRUE(registry.companyIn(zsak.dir) && registry.hasDatabase(zsak));
}

} // namespace
} // namespace zan::test
