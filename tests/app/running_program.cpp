/*
 * Drives the real application through its windows for the tests. The constructor prepares the
 * installation's passwords and builds the program, and nothing may touch the main window until a
 * start has succeeded. Steps for a dialog are queued before the action that opens it, then carried
 * out while that action runs. Other methods find menu actions by id, trigger them and work on the
 * window that becomes active.
 */
#include "app/running_program.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/passwords.h"
#include "support/further_company.h"

#include <QDir>

namespace zan::test {

PlainForm::PlainForm(Workspace& workspace, const QString& name) : Window(workspace.windowContext(), name, name)
{
    body().row(textField("txtSzoveg").label("Szöveg:"));
    setPreferredSize(400, 200);
}

RunningProgram::RunningProgram()
{
    // Window sizes last for a run of the program, and each test is one.
    for (const QByteArray& name : qApp->dynamicPropertyNames()) {
        // Setting an invalid QVariant removes a dynamic property; the loop walks a returned list
        // of names, so removal does not disturb it.
        if (name.startsWith("wpref_"))
            qApp->setProperty(name, {});
    }
    Passwords passwords = Passwords::load(data.installation());
    passwords.setAdministrator(adminPassword);
    passwords.setPrivileged(privilegedPassword);
    // The privileged password is listed among the users' as well as being set on its own.
    passwords.setUsers({userPassword, privilegedPassword});
    passwords.save(data.installation());
    app = std::make_unique<ProgramUnderTest>(data.installation(), clock, user);
}

bool RunningProgram::start(Steps atLogin)
{
    inNextDialog(std::move(atLogin));
    const bool running = app->start();
    if (running) {
        app->mainWindow().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app->mainWindow()));
    }
    return running;
}

void RunningProgram::startAs(const QString& password)
{
    // A failed assertion ends only this function, so the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(start([&](QWidget& login) {
        type(login, "txtPassword", password);
        click(login, "cmdOpen");
    }));
    user.takeTexts();
}

void RunningProgram::relogin(Steps atLogin)
{
    inNextDialog(std::move(atLogin));
    pressKey(Qt::Key_F2);
}

void RunningProgram::provideForm(const QString& name)
{
    // The name is captured by value because the callback outlives this call.
    app->addForm(name, [name](Workspace& workspace, const FormArguments&) {
        workspace.present(name, std::make_unique<PlainForm>(workspace, name));
        return Value();
    });
}

QString RunningProgram::liveBars(const QStringList& ids)
{
    QStringList live;
    for (const QString& id : ids) {
        // Unknown ids are skipped like disabled ones, and the order given is kept: "a b c" with b
        // disabled yields "a c".
        if (bar(id) && bar(id)->isEnabled())
            live << id;
    }
    return live.join(' ');
}

void RunningProgram::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget& window = app->mainWindow();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // QTest sends the key to the widget it is given, so the focused one is chosen, or the window
    // when none has focus.
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, modifiers);
}

QByteArray RunningProgram::programFile(const QString& name)
{
    const QString path = data.installation().resolve(name);
    // A missing file and an empty one both give an empty array.
    return QFileInfo(path).isFile() ? readFile(path) : QByteArray();
}

Window& RunningProgram::open(const QString& name)
{
    if (!bar(name))
        throw Error("No bar " + name);
    bar(name)->trigger();
    return dynamic_cast<Window&>(*app->mainWindow().workArea().activeWindow());
}

void RunningProgram::leave(Window& form)
{
    // Copied before Esc, since closing may destroy the form; only the name is used afterwards.
    const QString name = form.objectName();
    press(form, Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (app->isOpen(name))
        throw Error(name + " stays open: " + user.lastText());
}

QString RunningProgram::backUp()
{
    QString archive;
    inNextDialog([&](QWidget& form) {
        choose(form, "optSzerviz", "mentése");
        archive = shown(form, "txtHova");
        click(form, "cmdOk");
    });
    bar("addzip")->trigger();
    return archive;
}

Alkalmazo RunningProgram::openSoleProprietorship(const QString& returnsFolder)
{
    Registry registry(app->installation());
    Alkalmazo sole = completeEmployer(2025, "egyeni", "Vállalkozó Viktor egyéni vállalkozó");
    sole.adotipus = 6;
    if (!returnsFolder.isEmpty()) {
        sole.abev_dir = returnsFolder;
        QDir().mkpath(returnsFolder);
    }
    createCompany(registry, sole);
    // Switching first makes app->db() the new company's database, so the owner's row is inserted
    // there.
    app->switchCompany(sole);
    Zantovar owner = app->db().newRow<Zantovar>();
    owner.zan11 = "17906224911";
    owner.zan12 = "Vállalkozó Viktor";
    // The copy keeps the hyphens in sole.ado itself.
    owner.zan34 = QString(sole.ado).remove('-').trimmed();
    owner.zan43 = Date(2025, 1, 1);
    app->db().insert(owner);
    app->switchCompany(sole); // opened again, it knows him as its only person
    return sole;
}

} // namespace zan::test
