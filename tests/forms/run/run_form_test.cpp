/*
 * Runs the payroll through its form and checks the payslips in the database against what the form
 * shows and tells. A click on szemafor starts a batch that goes from person to person in the event
 * loop, so the tests wait for a notice or for the number of payslips before they look at results.
 * The delay typed into Spinner1 decides how a test proceeds: 0 lets the batch run through, 99
 * holds it at an announced person until Shift is pressed. Payment in mid-month is different: it
 * handles one person within the click itself.
 */
#include "core/code_page.h"
#include "core/format.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/racs.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/run/payroll_run.h"
#include "rows/berall.h"
#include "rows/bernap.h"
#include "rows/zanparm.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QStackedWidget>

namespace zan::test {
namespace {

// The members are built in the order they are declared, so workspace has to come first: user
// refers into it, and anna and bela are added to its data.
struct RunFormTest : testing::Test {
    Database& db() { return workspace.db(); }

    Window& open(const QString& delay = "0")
    {
        Window& form = workspace.open("zanhofel");
        type(form, "Spinner1", delay + "\n");
        return form;
    }
    void close(const QString& month)
    {
        db().setAll(db().from<Bernap>().where(&Bernap::honap, month), &Bernap::hozar, true);
    }
    qint64 payslips() { return db().from<Berlist>().count(); }

    // Lets events run for up to 10 seconds until the condition holds. A failed ASSERT leaves only
    // this function, so the test is marked as failed but its next lines are still carried out.
    void waitFor(const std::function<bool()>& condition) { ASSERT_TRUE(QTest::qWaitFor(condition, 10'000)); }
    void runToTheEnd(Window& form) { runToTheEnd(form, user); }
    void runToTheEnd(Window& form, ScriptedPrompter& told)
    {
        // The notices of an earlier run have to go first; an old "Kész !" would end the wait
        // before the new batch had done anything.
        told.notices.clear();
        click(form, "szemafor");
        waitFor([&] { return told.notices.contains("Kész !"); });
    }

    // Looks on the page now in front, so a box of the same name on another page is not taken. The
    // box must exist there, as the result of findChild is used without a check.
    static QString figure(Window& form, const QString& name)
    {
        return child<QStackedWidget>(form, "PageFrame1").currentWidget()->findChild<QLineEdit*>(name)->text();
    }

    TestWorkspace workspace;
    ScriptedPrompter& user = workspace.user;
    Zantovar anna = workspace.data.addEmployee("Alma Anna", 290'800);
    Zantovar bela = workspace.data.addEmployee("Barack Béla", 348'800);
};

TEST_F(RunFormTest, PaysEverybodyAndShowsTheLastResult)
{
    Window& form = open();
    EXPECT_FALSE(isPressable(form, "print"));
    EXPECT_FALSE(isPressable(form, "cmdMinber"));
    // The run must keep to the form's own month: the payslip is looked for in February although
    // the shared state now says 7.
    workspace.state().ho = 7; // another form's month
    runToTheEnd(form);

    EXPECT_EQ(findPayslip(db(), anna.zan11, 2).value().blt19, 43'620);
    EXPECT_EQ(user.lastText(), "Kész !");
    EXPECT_EQ(child<QLabel>(form, "lblSzemély").text(), " Barack Béla ");
    EXPECT_EQ(shown(form, "txtZan116"), formatNumber(348'800));
    // For a wage of 348,800 the 15 % is 52,320 and the 18.5 % is 64,528. That leaves 231,952,
    // which is paid as 231,950.
    EXPECT_EQ(figure(form, "szja"), formatNumber(52'320));
    EXPECT_EQ(figure(form, "nyug"), formatNumber(64'528));
    EXPECT_EQ(figure(form, "kifiz"), formatNumber(231'950));
    picture(form, "zanhofel");

    // The light is ready for a repeat run at once.
    EXPECT_TRUE(isPressable(form, "szemafor"));
    EXPECT_EQ(child<QPushButton>(form, "szemafor").text(), "Indítás (F5)");
    user.willChoose(1);
    runToTheEnd(form);
    EXPECT_TRUE(user.said("Erre a tárgyhóra már volt bérszámfejtés!"));
    type(form, "spBer12", "3\n");
    type(form, "spBer12", "2\n");
    user.willChoose(1);
    runToTheEnd(form);
    click(form, "exit");
    EXPECT_TRUE(user.lastText().startsWith("Bérszámfejtés ismétlés után ajánlott: \n"));
}

TEST_F(RunFormTest, PausesLocksTheListAndResumes)
{
    Window& form = open("99");
    click(form, "szemafor");
    waitFor([&] { return user.said("Bérszámfejtés: Alma Anna"); });
    EXPECT_EQ(payslips(), 0);
    // Shift cuts the long delay short for one person; the next one is announced and waits again,
    // so exactly one payslip is there when the batch is paused.
    press(form, Qt::Key_Shift);
    waitFor([&] { return payslips() == 1; });

    press(form, Qt::Key_F5);
    EXPECT_FALSE(control(form, "spBer12").takesInput());
    EXPECT_FALSE(control(form, "edtIntSearch").takesInput());
    EXPECT_FALSE(control<Racs>(form, "Racs1").goTo(1, 0));
    EXPECT_FALSE(isPressable(form, "print"));
    // Even with the delay gone no further payslip may appear, which shows that the batch is really
    // paused and not just slow.
    type(form, "Spinner1", "0\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(payslips(), 1);
    picture(form, "zanhofel_paused");

    runToTheEnd(form); // without the question of a new start
    EXPECT_EQ(payslips(), 2);
}

TEST_F(RunFormTest, ThePersonsPageStaysEmptyUntilHisFiguresAreThere)
{
    Window& form = open("99");
    EXPECT_EQ(figure(form, "szja"), "");
    click(form, "szemafor");
    waitFor([&] { return user.said("Bérszámfejtés: Alma Anna"); });
    EXPECT_EQ(child<QLabel>(form, "lblSzemély").text(), " Alma Anna ");
    for (const char* name : {"max_tblap", "nyug", "mvjar", "szjob", "szja", "kifiz"})
        EXPECT_EQ(figure(form, name), "") << name;
    picture(form, "zanhofel_announced");
    press(form, Qt::Key_Shift);
    waitFor([&] { return payslips() == 1; });
    // 15 % of 290,800, and 18.5 % of it.
    EXPECT_EQ(figure(form, "szja"), formatNumber(43'620));
    EXPECT_EQ(figure(form, "nyug"), formatNumber(53'798));
}

TEST_F(RunFormTest, AChangeOfModeStopsTheBatch)
{
    Window& form = open();
    click(form, "szemafor");
    // The mode changes before the first person is computed, so no payslip may come from the batch
    // that was started.
    choose(form, "hóközi", "Hóközi");
    QCoreApplication::processEvents();
    EXPECT_EQ(payslips(), 0);
    EXPECT_TRUE(control(form, "spBer12").takesInput());
    EXPECT_FALSE(control(form, "Spinner1").takesInput());
}

TEST_F(RunFormTest, NoTickEntersAComputationThatWaitsForAnAnswer)
{
    // Stands in for a user who takes time to answer. While the question is open it lets events run
    // five times, so with a delay of 0 a batch that did not hold its ticks would go on to the next
    // person meanwhile.
    struct SlowUser : ScriptedPrompter {
        std::optional<Value> showInput(const QString& prompt, const Value&, bool) override
        {
            for (int turn = 0; turn < 5; ++turn)
                QCoreApplication::processEvents();
            whileAsked(prompt);
            return 1000;
        }
        std::function<void(QString)> whileAsked;
    };
    struct SlowWorkspace : TestWorkspace {
        // The form asks through this prompter, so the end of the run is awaited on slowUser and
        // not on the fixture's user.
        Prompter& prompter() override { return slowUser; }
        SlowUser slowUser;
    } slow;
    slow.data.addEmployee("Alma Anna");
    slow.data.addEmployee("Barack Béla");
    // Has to be set before the run, because calling an empty std::function throws. It also fails
    // the test if a second person is asked about or a payslip exists too early.
    slow.slowUser.whileAsked = [&](const QString& prompt) {
        EXPECT_EQ(prompt, "Alma Anna SZJA-előlege:");
        EXPECT_FALSE(slow.db().from<Berlist>().exists());
    };

    Window& form = slow.open("zanhofel");
    type(form, "Spinner1", "0\n");
    press(form, Qt::Key_F8);
    runToTheEnd(form, slow.slowUser);
    // The first tax is the 1,000 given as the answer, the second is computed, so the batch went on
    // normally after the question.
    EXPECT_EQ(slow.db().from<Berlist>().values(&Berlist::blt19), (std::vector<Value>{1000, 60'000}));
    form.close();
}

TEST_F(RunFormTest, AFaultOfTheWholeFileIsToldOnceAndTheBatchWaitsUntilItIsMended)
{
    Window& form = open();
    // Without this table nobody can be computed. The batch must halt at the first person and name
    // the table once, not once for each of the two.
    db().dropTable("berall");
    click(form, "szemafor");
    waitFor([&] { return user.said("A bérszámfejtés leállt"); });
    EXPECT_EQ(user.texts.filter("berall").size(), 1);
    EXPECT_TRUE(user.lastText().endsWith("2 személy számfejtése elmaradt, korábbi adatai változatlanok."));
    EXPECT_TRUE(child<QPushButton>(form, "szemafor").text().contains("Folytatás"));
    EXPECT_EQ(shown(form, "txtZan116"), formatNumber(290'800)); // on the first person left untouched
    EXPECT_EQ(figure(form, "szja"), "");
    EXPECT_EQ(payslips(), 0);
    picture(form, "zanhofel_halted");

    // With the table back the same button carries on, and both persons get their payslips.
    db().createTable(Berall::rowType().table().ofYear(2025));
    runToTheEnd(form); // from where it stopped, without the checks of a start
    EXPECT_EQ(payslips(), 2);
}

TEST_F(RunFormTest, PaysOnePersonOfAClosedMonthInMidMonth)
{
    close("01");
    close("02");
    db().setAll(db().from<Zantovar>(), &Zantovar::zan132, TaxMethod::CumulativeBalancing);
    workspace.state().cAzon = bela.zan11;
    Window& form = open();
    EXPECT_EQ(shown(form, "spBer10"), "03");
    EXPECT_FALSE(control(form, "spBer10").takesInput());
    choose(form, "hóközi", "Hóközi");
    EXPECT_TRUE(control(form, "spBer10").takesInput());

    // Two clicks, two answers: the No leaves the database as it was, the Yes lets the payment
    // through. The question comes up because February is computed but posted to March, the first
    // open month.
    user.willAnswer(Answer::No).willAnswer(Answer::Yes);
    click(form, "szemafor");
    EXPECT_EQ(user.lastText(), "Számfejtési hó és feladási hó eltérés van,\nbiztosan így szeretné?");
    EXPECT_EQ(payslips(), 0);
    click(form, "szemafor");
    EXPECT_EQ(payslips(), 1);
    EXPECT_EQ(findPayslip(db(), bela.zan11, 2).value().blt10, "03");
    EXPECT_TRUE(control(form, "blt28").isOn());
    // From February to December, both included, 11 months are left, so the wage expected is 11 *
    // 348,800 = 3,836,800.
    EXPECT_EQ(figure(form, "hatra"), "11");
    EXPECT_EQ(figure(form, "rend_ber"), formatNumber(11 * 348'800));
    EXPECT_TRUE(isPressable(form, "szemafor"));
    picture(form, "zanhofel_mid_month");
}

TEST_F(RunFormTest, PrintsTheCurrentPayslipWithTheYearsTotals)
{
    Window& form = open();
    runToTheEnd(form);
    click(form, "chkPreview");
    click(form, "print");
    const QString text = pdfText(QDir(workspace.pdfFolder()).entryInfoList(QDir::Files).value(0).filePath());
    EXPECT_TRUE(text.contains("Barack Béla") && !text.contains("Alma Anna"));
    EXPECT_TRUE(text.contains("Havi bér összesítések"));
    EXPECT_TRUE(isPressable(form, "szemafor"));

    rightClick(form, "chkPreview");
    EXPECT_EQ(shown(form, "chkPreview"), "Nyomtatás: DOS");
    EXPECT_TRUE(control(form, "chkPreview").isOn());
    // The handler for the viewer is set inside the one for the printers, before cmdOk, because the
    // viewer is the next dialog to come up after it.
    inNextDialog([](QWidget& printers) {
        inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
        click(printers, "cmdOk");
    });
    user.willChoose(2);
    click(form, "print");
    const QString list = decode(readFile(workspace.company().folder() + "/zanber1.lst"), CodePage::Cp1250);
    EXPECT_TRUE(list.contains("Név: Barack Béla Sz.azonosító: " + formatPicture(bela.zan11, "@R 9-999999-9999")));
    EXPECT_TRUE(list.contains("\n        0/ 0/ 0/ 0 (20)  Adóelöleg számítása : "));
}

TEST_F(RunFormTest, TheListFollowsTheMonth)
{
    // The first line sets 31 March for everybody and the second overrides it for anna, so the
    // order matters. March then lists bela alone, and April has nobody left to run.
    db().setAll(db().from<Zantovar>(), &Zantovar::zan44, Date(2025, 3, 31));
    db().setAll(db().from<Zantovar>().where(&Zantovar::zan11, anna.zan11), &Zantovar::zan44, Date(2025, 2, 28));
    Window& form = open();
    type(form, "spBer12", "3\n");
    EXPECT_EQ(columnTexts(form, "Racs1", 1), QStringList{"Barack Béla"});
    EXPECT_EQ(shown(form, "spBer10"), "03");
    EXPECT_EQ(workspace.ho(), 3);
    type(form, "spBer12", "4\n");
    EXPECT_FALSE(isPressable(form, "szemafor"));
}

TEST_F(RunFormTest, ShowsTheRaisedWage)
{
    // The copy is unstored so that insert adds a second set of parameters, valid from 1 February,
    // beside the first. Its minimum of 300,000 lies above the 290,800 of anna and below the
    // 348,800 of bela.
    Zanparm february = unstoredCopy(db().from<Zanparm>().first().value());
    february.par_modat = {2025, 2, 1};
    february.par_minber = 300'000;
    db().insert(february);
    Window& form = open();
    user.willChoose(3);
    click(form, "cmdMinber");
    EXPECT_EQ(user.choices.back().captions.last(), "Csak az aktuális személynek: Alma Anna");
    EXPECT_EQ(shown(form, "txtZan116"), formatNumber(300'000));
}

TEST_F(RunFormTest, TheDeviationListBeginsAnewAtEachStart)
{
    const QString log = run::deviationLogPath(workspace.company(), {2025, 2});
    writeFile(log, "régi");
    Window& form = open();
    runToTheEnd(form);
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_FALSE(workspace.isOpen("levonás_eltérések"));

    // Now a start in mid-month with wendrik on has to do away with the list left by the earlier
    // run.
    workspace.company().setSwitches({.wendrik = true});
    choose(form, "hóközi", "Hóközi");
    user.willChoose(1);
    click(form, "szemafor");
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(RunFormTest, RefusesToOpen)
{
    close("12");
    // openForm is used instead of open, because there will be no window to return. Only December
    // is closed, and that is enough for the refusal.
    workspace.openForm("zanhofel");
    EXPECT_FALSE(workspace.isOpen("zanhofel"));
    EXPECT_EQ(user.lastText(), "A 12.hónap már le van zárva, bérszámfejtés csak nyitott hónapra lehetséges!");

    // This workspace has a prompter of its own, so the message is looked for in old.user.
    TestWorkspace old(2020);
    old.db().dropColumn("berlist", "blt193k");
    old.openForm("zanhofel");
    EXPECT_EQ(old.user.lastText(), "Teljes adatbázis szervíz szükséges,\naddig bérszámfejtés nem végezhető!");
}

} // namespace
} // namespace zan::test
