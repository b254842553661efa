/*
 * Checks what the user sees and what is written to disk when an operation of the program fails.
 * Errors are thrown inside guarded or attempt, the way a form's action would fail, and the
 * program's handler turns them into a message with buttons. Each test queues the user's answer
 * before the failure, because the handler asks while the call is still running. Afterwards it
 * compares the message, the log and the dump files, and whether the program goes on or ends.
 */
#include "app/running_program.h"

#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "payroll/company/program.h"
#include "rows/bernap.h"

#include <QScopeGuard>
#include <sys/stat.h>

namespace zan::test {
namespace {

// Kept in one place because some tests want this notice and others want it absent; a differing
// copy would let the second kind pass unnoticed.
const QString savedNotice =
    "A mentett hibaüzenet az Adatbázis szervízből történő adatmentéssel elküldhető a fejlesztőnek";

class Failure : public RunningProgram {
protected:
    /// Fails as the action of a form's button would.
    void fail(ErrorKind kind)
    {
        guarded([kind] { throw Error(kind, "Próbahiba"); });
    }
};

// Runs the kinds one after another in a single session. Retriable kinds offer abort, retry and
// ignore and stay out of the log; a broken rule is not logged either, though it cannot be retried.
TEST_F(Failure, EachKindHasItsTextItsButtonsAndItsPlaceInTheLog)
{
    startAs(userPassword);
    struct Case {
        ErrorKind kind;
        const char* text;
        bool retriable;
        bool logged;
    };
    const Case cases[] = {
        {ErrorKind::Overflow, "Numerikus túlcsordulási hiba: a számított adat nem fér az adatmezőbe\n", false, true},
        {ErrorKind::FileInUse, "Külső állományműveleti hiba: ha nyitva van a külső állomány, zárja be", true, false},
        {ErrorKind::Duplicate, "Egyedi azonosítót nem lehet duplázni, kérem a törölteket eltávolítani", false, true},
        {ErrorKind::Rule, "Próbahiba\nAdatmező érvényességi hiba\n\nEljárás:    ", false, false},
        {ErrorKind::FileAccess, "Próbahiba\nÁllomány elérési hiba", true, false},
        {ErrorKind::Printer, "Próbahiba\nNyomtató elérési hiba", true, false},
        {ErrorKind::PrinterDriver, "Próbahiba\nNyomtató meghajtó betöltési hiba", true, false},
        {ErrorKind::General, "Hibakód:        100\nHibaüzenet: Próbahiba", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log grows from case to case, so each case compares with the size just before its own
        // failure.
        const qsizetype logSize = programFile(errorFiles::log).size();
        // Clears what was collected, so that the first message below belongs to this kind.
        user.takeTexts();
        // Both answers leave the program running, which the next case needs.
        user.willAnswer(c.retriable ? Answer::Ignore : Answer::Cancel);
        fail(c.kind);
        const Message& shown = user.messages.at(0);
        EXPECT_TRUE(shown.text.startsWith(c.text)) << shown.text.toStdString();
        EXPECT_EQ(shown.buttons, c.retriable ? Buttons::AbortRetryIgnore : Buttons::OkCancel);
        EXPECT_EQ(shown.title, c.retriable ? "Figyelmeztető kérdés" : "Kritikus hibaüzenet");
        EXPECT_EQ(programFile(errorFiles::log).size() > logSize, c.logged);
        EXPECT_EQ(user.said(savedNotice), c.logged);
    }
}

TEST_F(Failure, TheDumpsAreForTheOwnerOnlyAndTheLogForTheGroupToo)
{
    // This umask would let group and others read new files, so tighter permissions can only come
    // from the program itself.
    const mode_t umaskBefore = ::umask(022);
    // The umask belongs to the whole process; the guard puts it back even when the test stops
    // early.
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    app = std::make_unique<ProgramUnderTest>(data.installation(), clock, user); // started under that umask
    startAs(userPassword);
    user.willAnswer(Answer::Ok);
    fail(ErrorKind::General);
    const auto readers = [&](const QString& name) {
        // Keeps only the two read bits of group and others: an empty result means that neither may
        // read.
        return QFile::permissions(data.installation().resolve(name)) & (QFile::ReadGroup | QFile::ReadOther);
    };
    EXPECT_EQ(readers(errorFiles::memory), QFile::Permissions());
    EXPECT_EQ(readers(errorFiles::status), QFile::Permissions());
    EXPECT_EQ(readers(errorFiles::log), QFile::ReadGroup);
}

TEST_F(Failure, AMissingFormIsOnlyTold)
{
    startAs(userPassword);
    user.willAnswer(Answer::Ok);
    app->attempt([&] { app->openForm("nincsilyen"); });
    EXPECT_TRUE(user.said("'nincsilyen' űrlap nem létezik vagy fejlesztés alatt"));
    EXPECT_EQ(programFile(errorFiles::log), "");
}

TEST_F(Failure, RetryRepeatsTheOperationAndAbortEndsTheProgram)
{
    startAs(userPassword);
    int tries = 0;
    // Two answers for three tries: the first and second throw and are retried, the third succeeds
    // and asks nothing.
    user.willAnswer(Answer::Retry).willAnswer(Answer::Retry);
    EXPECT_TRUE(guarded([&] {
        if (++tries < 3)
            throw Error(ErrorKind::FileInUse, "lista.xls");
    }));
    EXPECT_EQ(tries, 3);

    user.willAnswer(Answer::Abort);
    fail(ErrorKind::Printer);
    // The end comes through the event loop, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->hasEnded(); }));
}

// A failure in the middle of a transaction must undo the write, keep the open window and leave a
// full log without either secret.
TEST_F(Failure, GoingOnRollsBackAndKeepsTheWindowsAndLogsNoPassword)
{
    provideForm("zankod");
    // A second secret beside the login password, to be looked for in every error file.
    data.installation().setSettings({{"mail/password", "leveltitok"}});
    startAs(userPassword);
    app->openForm("zankod");
    user.willAnswer(Answer::Ok);
    guarded([&] {
        Transaction transaction(app->db());
        app->db().setAll(app->db().from<Bernap>(), &Bernap::hozar, true);
        // Not one of the program's own errors. Unwinding destroys the transaction before a handler
        // runs, so the change is rolled back without a commit.
        throw std::out_of_range("vector");
    });
    EXPECT_FALSE(app->db().from<Bernap>().where(&Bernap::hozar, true).exists());
    EXPECT_TRUE(app->isOpen("zankod"));

    const QString log = programFile(errorFiles::log);
    EXPECT_TRUE(log.contains("Dátum: 2025.03.15 12:00:00  Verzió: " + programVersion() + "  Cég: "));
    EXPECT_TRUE(log.contains(" 1. Nyitott ablak: zankod\r\nHívó objektum: zankod.txtSzoveg")) << log.toStdString();
    for (const QString& name : errorFiles::all) {
        const QString text = programFile(name);
        // Each file must have content as well; an empty one would hold no secret and prove
        // nothing.
        EXPECT_FALSE(text.isEmpty() || text.contains(userPassword) || text.contains("leveltitok"))
            << name.toStdString();
    }
}

// For the administrator, Cancel leaves the log empty, while Ok writes it, opens a viewer and then
// ends the program.
TEST_F(Failure, TheAdministratorDecidesWhetherToLog)
{
    startAs(adminPassword);
    user.willAnswer(Answer::Cancel);
    fail(ErrorKind::General);
    EXPECT_TRUE(user.messages.at(0).text.endsWith("Hibakörnyezet mentése?"));
    EXPECT_EQ(programFile(errorFiles::log), "");

    bool shown = false;
    user.willAnswer(Answer::Ok);
    inNextDialog([&](QWidget& viewer) { shown = viewer.close(); });
    fail(ErrorKind::General);
    EXPECT_TRUE(shown && programFile(errorFiles::log).contains("Próbahiba"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->hasEnded(); }));
}

TEST_F(Failure, ALogThatCannotBeWrittenIsNotAnnouncedAsSaved)
{
    startAs(userPassword);
    // A folder under the log's name makes writing fail whatever rights the user running the test
    // has.
    makeFolder(data.installation().resolve(errorFiles::log));
    user.willAnswer(Answer::Ok);
    fail(ErrorKind::General);
    EXPECT_TRUE(user.said("A hibaüzenet mentése nem sikerült"));
    EXPECT_FALSE(user.said(savedNotice));
}

TEST_F(Failure, WithTheProgramFolderGoneNothingIsLogged)
{
    startAs(userPassword);
    // The missing registry file is what the program takes for a lost program folder.
    QFile::remove(data.installation().registryPath());
    user.willAnswer(Answer::Ok);
    fail(ErrorKind::General);
    EXPECT_TRUE(user.said("Próbahiba\nMunkakönyvtár lekapcsolva ?"));
    EXPECT_EQ(programFile(errorFiles::log), "");
}

} // namespace
} // namespace zan::test
