/*
 * Drives the setup in two ways on a throwaway folder: through the dialog, with typed text and
 * mouse clicks, and as the separate zantovar-setup program, with arguments and an environment. The
 * outcome is read back through Registry, Passwords and the settings, or from the disk. open() has
 * to come before type() and confirm(), which work on the dialog it makes; runProgram() needs no
 * dialog. Steps within a test share one installation, so later ones depend on what earlier ones
 * left.
 */
#include "core/clock.h"
#include "core/safe_file.h"
#include "payroll/company/passwords.h"
#include "payroll/company/registry.h"
#include "setup/setup_dialog.h"
#include "support/folders.h"
#include "support/scripted_prompter.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <filesystem>
#include <sys/stat.h>

namespace zan {
namespace {

struct SetupProgram : testing::Test {
    QTemporaryDir temporary;
    Installation installation{temporary.filePath("bér")};
    ScriptedPrompter prompter;
    FixedClock clock{Date(2025, 3, 1)};
    std::unique_ptr<SetupDialog> dialog;

    void open(const Alkalmazo& employer)
    {
        dialog = std::make_unique<SetupDialog>(WindowContext{prompter, clock}, installation, install::Plan{employer});
        dialog->show();
        // Keys go to the widget that has the focus, so the window must be active before a test
        // types. A failed ASSERT leaves this function only, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    void type(const QString& name, const QString& text)
    {
        ASSERT_TRUE(dialog->control(name)->focus()) << qPrintable(name);
        QWidget* input = QApplication::focusWidget();
        // Selecting everything first makes the new text replace what the field held, such as the
        // proposed year. The letters then go as the text of an unknown key, because
        // QTest::keyClick takes key codes or plain chars and these texts contain ő and ű.
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }

    /// What the dialog says to OK.
    QString confirm()
    {
        QTest::mouseClick(dialog->control("cmdOk")->widget(), Qt::LeftButton);
        return prompter.takeTexts().join('\n');
    }

    /// The exit code, a blank and the error output of the program, which gets no screen.
    QString runProgram(const QString& arguments, const char* password)
    {
        // Starts out empty, so no display variable reaches the program and it can't open a window.
        // A null password leaves the variable unset, which is a different case from a blank one.
        QProcessEnvironment environment;
        environment.insert("LANG", "C.UTF-8");
        if (password)
            environment.insert("ZANTOVAR_ADMIN_PASSWORD", password);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(test::buildFolder() + "/zantovar-setup",
                      QStringList{"--folder", installation.folder()} + arguments.split(' '));
        EXPECT_TRUE(program.waitForFinished());
        // A silent success therefore reads as "0 ", the exit code and the blank.
        return QString("%1 %2").arg(program.exitCode()).arg(QString::fromUtf8(program.readAllStandardError()));
    }
};

TEST_F(SetupProgram, TheDialogInstallsOnceAllIsGiven)
{
    open(install::proposedEmployer(2025));
    // Each confirm() reports the first thing still missing or wrong: no password, then two that
    // differ, then the address. Until all is given, nothing may appear on the disk.
    EXPECT_EQ(confirm(), "Kérem a rendszergazdai jelszót megadni!");
    type("txtAdmin", "Főnök1");
    type("txtAdminAgain", "Főnök2");
    EXPECT_EQ(confirm(), "A két rendszergazdai jelszó nem egyezik!");
    type("txtAdminAgain", "Főnök1");
    type("txtUsers", "egy, kettő");
    type("txtPrivileged", "kettő");
    EXPECT_EQ(confirm(), "Kérem a vállalkozás irányítószámát megadni!");
    EXPECT_FALSE(QFileInfo::exists(installation.folder()));

    type("ev", "2023");
    for (const auto& [name, text] : {std::pair("fnev", "Árvíztűrő Bt."),
                                     {"irsz", "6720"},
                                     {"hely", "Szeged"},
                                     {"cim", "Tisza utca 1."},
                                     {"ado", "12345676206"},
                                     {"kapcsolat", "Kiss Éva"},
                                     {"telefon", "123"},
                                     {"korvet", "87654321"}})
        type(name, text);
    EXPECT_EQ(confirm(), "");
    ASSERT_TRUE(dialog->wasAccepted());

    const Alkalmazo employer = Registry(installation).mainCompany(2023).value();
    EXPECT_EQ(employer.fnev, "Árvíztűrő Bt.");
    EXPECT_EQ(employer.ado, "12345676-2-06");
    EXPECT_EQ(installation.clientPrefixes().korvet, "87654321");
    const Passwords passwords = Passwords::load(installation);
    EXPECT_TRUE(passwords.match("Főnök1").administrator);
    EXPECT_EQ(passwords.match("kettő"), (PasswordMatch{.privileged = true, .user = true}));
}

TEST_F(SetupProgram, TheKeyboardFindsHelpTheInstallButtonAndLabelsInWords)
{
    open(install::proposedEmployer(2025));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    auto* help = dialog->findChild<QTextBrowser*>("edtSugo");
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_TRUE(help->toPlainText().startsWith("Telepítés és beállítások"));
    help->window()->close();

    EXPECT_EQ(static_cast<QPushButton*>(dialog->control("cmdOk")->widget())->text(), "&Telepítés");
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        for (const char* code : {"fenkar", "korvet", "wendrik", "tiremo", "salmuz"})
            EXPECT_FALSE(label->text().contains(code)) << qPrintable(label->text());
    }
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Alt+T is the shortcut marked in &Telepítés. It is sent to the window, not to a widget, and
    // needs the dialog active again after the help has closed. No password was typed, so the
    // complaint about it proves that the button was pressed.
    QTest::keyClick(dialog->windowHandle(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompter.said("Kérem a rendszergazdai jelszót megadni!"); }, 1000));
}

TEST_F(SetupProgram, OnlyTheAdministratorChangesAnInstallation)
{
    install::install(installation, {.employer = install::proposedEmployer(2025),
                                    .passwords = {.administrator = "régi", .users = {"dolgozó"}},
                                    .copyShippedFiles = false});
    open(Registry(installation).mainCompany(2025).value());
    // This is a valid user password but not the administrator's, so the change must be refused and
    // the stored passwords stay as they were.
    type("txtPresent", "dolgozó");
    type("txtAdmin", "új");
    type("txtAdminAgain", "új");
    EXPECT_EQ(confirm(), "Hibás rendszergazdai jelszó!");
    EXPECT_FALSE(Passwords::load(installation).match("új").administrator);

    // The new password is still in its two fields from the refused attempt, so only the present
    // one is typed again.
    type("txtPresent", "régi");
    type("txtUpdateHost", "frissites.example");
    type("txtUpdateUser", "frissito");
    type("txtUpdatePassword", "jelszo1234");
    EXPECT_EQ(confirm(), "");
    EXPECT_EQ(installation.setting("update/host"), "frissites.example");
    EXPECT_EQ(installation.setting("update/password"), "jelszo1234");
    EXPECT_EQ(installation.setting("update/www"), "0");
    const Passwords passwords = Passwords::load(installation);
    EXPECT_TRUE(passwords.match("új").administrator);
    EXPECT_FALSE(passwords.match("régi").administrator);
    EXPECT_TRUE(passwords.match("dolgozó").user);
}

TEST_F(SetupProgram, ADamagedRegistryIsNeverOverwrittenButRebuiltWhenAsked)
{
    ASSERT_EQ(runProgram("--year 2024", "titok"), "0 ");
    // Damages the registry alone and leaves the year's data in place. The refused runs that follow
    // must not touch the file: the last check finds the same 4096 bytes under .serult, beside the
    // rebuilt registry.
    writeFile(installation.registryPath(), QByteArray(4096, 'x'));
    EXPECT_TRUE(
        runProgram("--year 2024", nullptr).contains("A cégnyilvántartás újraépíthető: zantovar-setup --folder"));
    EXPECT_EQ(runProgram("--from-archive x.zip", nullptr).left(3), "1 A");
    EXPECT_EQ(runProgram("--rebuild-registry --from-archive nincs.zip", nullptr).left(2), "1 ");
    EXPECT_EQ(runProgram("--rebuild-registry", nullptr), "0 ");
    EXPECT_EQ(Registry(installation).mainCompany(2024)->dir, "data\\2024");
    EXPECT_EQ(readFile(installation.registryPath() + ".serult"), QByteArray(4096, 'x'));
}

TEST_F(SetupProgram, TheProgramAsksNothingWhenItHasThePassword)
{
    // The order matters, as all cases share one folder. The first seven must fail without
    // installing, or the --update-files among them would find an installation. The eighth installs
    // 2024, so the ninth is refused and the last has something to update. A blank password is an
    // error, while none at all leads to the dialog, which has no screen.
    const struct {
        const char* arguments;
        const char* password;
        const char* answer;
    } cases[] = {
        {"--year 2o25", "titok", "1 A --year értéke nem szám"},
        {"--year 2010", "titok", "1 A tárgyév 2011 és 2026 között lehet."},
        {"--sample -1", "titok", "1 A mintacég létszáma"},
        {"--yaer 2024", "titok", "1 Hibás parancssor."},
        {"--year 2024", " ", "1 A ZANTOVAR_ADMIN_PASSWORD nem lehet üres."},
        {"--year 2024", nullptr, "1 Nincs grafikus felület."},
        {"--update-files", nullptr, "1 Ebben a mappában nincs telepítés"},
        {"--year 2024 --sample 5", "titok", "0 "},
        {"--year 2025", "másik", "1 Itt már van telepítés"},
        {"--update-files", nullptr, "0 "},
    };
    // Compares only the start of the output, cut to the answer's length in characters, not in
    // UTF-8 bytes. For the two successes this checks the exit code alone.
    for (const auto& c : cases)
        EXPECT_EQ(runProgram(c.arguments, c.password).left(QString(c.answer).size()), c.answer);

    EXPECT_EQ(yearsOf(Registry(installation).offered()), std::vector{2024});
    EXPECT_TRUE(Passwords::load(installation).match("titok").administrator);

    // The update server, with its password from the environment and never from the command line.
    QProcessEnvironment environment;
    environment.insert("ZANTOVAR_UPDATE_PASSWORD", "jelszo1234");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(test::buildFolder() + "/zantovar-setup",
                  {"--folder", installation.folder(), "--update-server", "ftp.example:2121", "--update-user",
                   "frissito", "--update-www"});
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(installation.setting("update/host"), "ftp.example");
    EXPECT_EQ(installation.setting("update/port"), "2121");
    EXPECT_EQ(installation.setting("update/user"), "frissito");
    EXPECT_EQ(installation.setting("update/password"), "jelszo1234");
    EXPECT_EQ(installation.setting("update/www"), "1");
}

TEST_F(SetupProgram, UnderAWideUmaskWhatItMakesIsForTheOwnerAndTheGroupOnly)
{
    // The program inherits this umask, which takes only the write right from group and others, so
    // new files would normally be readable by everyone. That others get no right at all must be
    // the program's own doing. The guard puts the old umask back even when an ASSERT returns
    // early.
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    ASSERT_EQ(runProgram("--year 2025 --sample 5", "titok"), "0 ");

    using std::filesystem::perms;
    QStringList made, open;
    QDirIterator entries(installation.folder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        made << QDir(installation.folder()).relativeFilePath(path);
        const perms rights = std::filesystem::symlink_status(path.toStdString()).permissions();
        if ((rights & perms::others_all) != perms::none || (rights & perms::group_write) != perms::none)
            open << made.back();
    }
    EXPECT_EQ(open, QStringList());
    // An empty folder would pass the check above, so these names have to be among those visited.
    for (const char* name : {"alkalmazo.db", "data", "data/2025", "data/2025/zantovar.db", "zantovar.ini"})
        EXPECT_TRUE(made.contains(name)) << name;
    // The iterator doesn't list the folder it starts from, so that one is checked by itself. It
    // must be 0750, with bits outside the nine rights masked off.
    const perms installed = std::filesystem::status(installation.folder().toStdString()).permissions();
    EXPECT_EQ(installed & perms::all, perms::owner_all | perms::group_read | perms::group_exec);
}

} // namespace
} // namespace zan
