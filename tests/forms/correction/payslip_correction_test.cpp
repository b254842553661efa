/*
 * Drives the form "zanberj" through its own widgets and then reads the database back, so a test
 * passes on what was stored and not only on what the form displays. The fixture's constructor runs
 * the payroll before each test: months 1 and 2 for anna, month 1 for bela. Tests open the form,
 * edit, delete or print a payslip, and compare the payslips, items, totals and loan left behind.
 * Answers and dialog steps are registered before the click that needs them. Several tests close a
 * month while the form is open, to prove that the check is made again at the moment of writing.
 */
#include "core/format.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/persons.h"
#include "payroll/run/payroll_run.h"
#include "rows/berall.h"
#include "rows/bernap.h"
#include "rows/zanlevon.h"
#include "support/pdf_text.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace zan::test {
namespace {

namespace title = install::title;

struct PayslipCorrection : testing::Test {
    PayslipCorrection()
    {
        // With 10'000 in lev15 and two months paid, the loan has moved twice; the deletion test
        // relies on that and expects lev14 back at 10'000, the share of the month that stays.
        Zanlevon loan = db().newRow<Zanlevon>();
        loan.zan11 = anna.zan11;
        loan.lev11 = install::deduction::advance;
        loan.lev13 = 100'000;
        loan.lev15 = 10'000;
        db().insert(loan);
        addItem("2500000001", title::bonus, [](Zanber& item) { item.ber18 = true; });
        pay(anna, 1);
        pay(anna, 2);
        pay(bela, 1);
    }

    Database& db() { return workspace.db(); }
    void pay(const Zantovar& employee, int month)
    {
        // Both ends of the period are the same month, so one call pays one employee for exactly
        // one month.
        run::PayrollRun(workspace.company(), {{2025, month}, {2025, month}}, user, workspace.today)
            .runPerson(employee.zan11);
    }
    void addItem(const QString& workNumber, int title, const std::function<void(Zanber&)>& change)
    {
        Zanber item;
        item.ber11 = anna.zan11;
        item.ber10 = item.ber12 = "02";
        item.ber13 = workNumber;
        item.ber27 = title;
        item.ber14 = 50'000;
        // The change comes after the defaults, so a test can override any of them, and before the
        // insert, so it is stored with the row.
        change(item);
        db().insert(item);
    }
    void close(const QString& month)
    {
        // Writes the flag straight into the table, behind the back of an open form, which is how
        // the tests play another user closing the month.
        db().setAll(db().from<Bernap>().where(&Bernap::honap, month), &Bernap::hozar, true);
    }
    // Reads the row afresh on each call and takes it for granted that anna has a payslip for month
    // 2, so it must not be used after a deletion until she is paid again.
    Berlist payslip() { return findPayslip(db(), anna.zan11, 2).value(); }
    Query<Berall> totals() { return db().from<Berall>().where(&Berall::ho_00, "02"); }
    void remove(Window& form)
    {
        user.willAnswer(Answer::Yes);
        click(form, "cmdDelete");
    }

    // The order of these members matters: the reference and both employees are initialised from
    // workspace, which must therefore come first. The constructor body runs after all four and can
    // use them.
    TestWorkspace workspace;
    ScriptedPrompter& user = workspace.user;
    Zantovar anna = workspace.data.addEmployee("Alma Anna");
    Zantovar bela = workspace.data.addEmployee("Barack Béla");
};

TEST_F(PayslipCorrection, ShowsTheMonthsPayslips)
{
    Window& form = workspace.open("zanberj");
    // Month 2 is on show, where only anna was paid: 400'000 and the bonus of 50'000 make 450'000.
    // Month 1 below has both employees and no bonus, hence 400'000.
    EXPECT_EQ(columnTexts(form, "Racs1", 1), QStringList{"Alma Anna"});
    EXPECT_EQ(shown(form, "blt16"), formatNumber(450'000));
    EXPECT_TRUE(child(form, "blk201").isVisible());
    EXPECT_FALSE(child(form, "blk202").isVisible());
    picture(form, "zanberj");

    type(form, "spBer12", "1\n");
    EXPECT_EQ(columnTexts(form, "Racs1", 1), (QStringList{"Alma Anna", "Barack Béla"}));
    EXPECT_EQ(shown(form, "blt16"), formatNumber(400'000));

    click(form, "cmdPrint");
    const QString text = pdfText(QDir(workspace.pdfFolder()).entryInfoList(QDir::Files).value(0).filePath());
    // Both employees are in the list by now, so the missing second name proves that only the
    // selected payslip is printed.
    EXPECT_TRUE(text.contains("Alma Anna") && text.contains("400 000") && !text.contains("Barack Béla"));
}

TEST_F(PayslipCorrection, AContributionInADeductionSlotIsOnlyNamed)
{
    // Puts code 94 into the first deduction slot of every payslip; the form must then hide the
    // input and give the name as plain text instead.
    db().setAll(db().from<Berlist>(), &Berlist::blk201, 94);
    Window& form = workspace.open("zanberj");
    EXPECT_FALSE(child(form, "blk201").isVisible());
    EXPECT_EQ(shown(form, "blk201Text"), "Egészségbiztosítási járulék");
}

TEST_F(PayslipCorrection, ChangesTitlesAndThePostingMonthButNoAmount)
{
    close("01");
    Window& form = workspace.open("zanberj");
    click(form, "cmdEdit");
    EXPECT_FALSE(control(form, "blp131").takesInput());
    EXPECT_FALSE(control(form, "zan116").takesInput());
    // "00", "13" and the empty text are no months, while "01" is one but was closed above; all
    // four get the same message. Each round expects exactly one text, so an extra message would
    // fail the test too.
    for (const char* month : {"00\n", "13\n", "\n", "01\n"}) {
        type(form, "blt10", month);
        EXPECT_EQ(user.takeTexts(), QStringList{"Hibás feladási hónap !"}) << month;
    }
    type(form, "blt10", "03\n");
    EXPECT_THROW(choose(form, "blk131", "sztalék"), Error);
    choose(form, "blk131", "rémium");
    click(form, "cmdAdd");
    // The row is still found as the payslip of month 2 although its posting month is now "03": the
    // two months are independent of each other.
    EXPECT_EQ(payslip().blt10, "03");
    EXPECT_EQ(payslip().blk131, title::premium);
}

TEST_F(PayslipCorrection, AMonthClosedMeanwhileFreezesThePayslip)
{
    Window& form = workspace.open("zanberj");
    click(form, "cmdEdit");
    type(form, "blt53", "6\n");
    // The month was open when the edit began, so only a check made on saving can refuse the 6 and
    // leave the 8 in place.
    close("02");
    click(form, "cmdAdd");
    EXPECT_EQ(payslip().blt53, 8);
    click(form, "cmdEdit");
    EXPECT_FALSE(isPressable(form, "cmdEdit"));
    EXPECT_FALSE(isPressable(form, "cmdDelete"));

    type(form, "spBer12", "1\n");
    close("01");
    remove(form);
    // The Yes given in remove() does not help against a month closed after it was shown: the three
    // payslips made by the constructor are all still there.
    EXPECT_EQ(db().from<Berlist>().count(), 3);
}

TEST_F(PayslipCorrection, DeletingTakesBackTheRunAndNothingElse)
{
    addItem("2500000002", title::rent, [](Zanber& copy) { copy.ber23 = copy.ber24 = true; });
    const Berlist before = payslip();
    Window& form = workspace.open("zanberj");
    remove(form);

    EXPECT_TRUE(columnTexts(form, "Racs1", 1).isEmpty());
    EXPECT_FALSE(totals().exists());
    const std::vector<Zanber> items = itemsOf(db(), anna.zan11, 2);
    // The two rows left are those put in by addItem: the bonus, no longer marked with ber17, and
    // the rent, entered after the run. Month 1 still has items although addItem gave it none, so
    // the deletion must keep to its own month.
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[0].ber17);
    EXPECT_EQ(items[1].ber27, title::rent);
    EXPECT_FALSE(itemsOf(db(), anna.zan11, 1).empty());
    const Zanlevon loan = db().from<Zanlevon>().first().value();
    EXPECT_EQ(loan.lev14, 10'000);
    EXPECT_EQ(loan.feb30, 0);
    // Deletion keeps the row and marks it with "22" in blt00, so it can still be reached by its
    // recno when deleted rows are asked for.
    EXPECT_EQ(db().from<Berlist>().withDeleted().whereRecno(before.recno).first().value().blt00, "22");

    // A second run giving the same payslip shows that the items and the loan really went back to
    // their state before the first one.
    pay(anna, 2);
    EXPECT_TRUE(sameValues(payslip(), before));
}

TEST_F(PayslipCorrection, TotalsFromBeforeTheEntryAreZeroedNotDeleted)
{
    // Moves the entry to 1 March, after the month being deleted. The totals row then has to
    // survive with zeros, whereas in the test above it disappears.
    db().setAll(db().from<Zantovar>(), &Zantovar::zan43, Date(2025, 3, 1));
    remove(workspace.open("zanberj"));
    EXPECT_EQ(totals().first().value().ho_13, 0);
}

TEST_F(PayslipCorrection, TheRecordEditorStoresOnlyOnYes)
{
    workspace.loggedInAs = Role::None;
    Window& form = workspace.open("zanberj");
    const auto typeBase = [&](const QString& amount, Answer answer) {
        // The steps are registered before the right click because the modal editor holds that call
        // until it is closed.
        inNextDialog([=](QWidget& editor) {
            EXPECT_FALSE(control(editor, "blt39").takesInput());
            type(editor, "blt40", amount);
            click(editor, "cmdExit");
        });
        user.willAnswer(answer);
        rightClick(form, "cmdPrint");
    };
    typeBase("111", Answer::No);
    // Saving the form after the No proves that the rejected 111 was not left behind in the form's
    // own pending values.
    click(form, "cmdEdit");
    click(form, "cmdAdd");
    EXPECT_EQ(payslip().blt40, 0);
    typeBase("222", Answer::Yes);
    EXPECT_EQ(payslip().blt40, 222);
}

TEST_F(PayslipCorrection, UnpaidDaysTypedIntoTheRecordCountInTheNextRun)
{
    EXPECT_EQ(payslip().blt14, 450'000);
    Window& form = workspace.open("zanberj");
    inNextDialog([](QWidget& editor) {
        type(editor, "blt27", "2");
        click(editor, "cmdExit");
    });
    user.willAnswer(Answer::Yes);
    rightClick(form, "cmdPrint");
    // The payslip is not deleted first: the new run has to pick up the 2 days from the existing
    // row and replace its amounts.
    pay(anna, 2);
    EXPECT_EQ(payslip().blt14, 410'000); // 18 of the 20 working days at 20,000, and the bonus
}

TEST_F(PayslipCorrection, TheRecordEditorWritesNothingIntoAClosedMonth)
{
    const QString frozen = "A bérjegyzék feladási hónapja már le van zárva, ezért nem módosítható!";
    const Berlist before = payslip();
    Window& form = workspace.open("zanberj");
    inNextDialog([&](QWidget& editor) {
        type(editor, "blt40", "222");
        close("02"); // by another user, meanwhile
        click(editor, "cmdExit");
    });
    user.willAnswer(Answer::Yes);
    rightClick(form, "cmdPrint");
    EXPECT_EQ(user.lastText(), frozen);
    EXPECT_TRUE(sameValues(payslip(), before));

    // Emptied so that the message checked below can come only from the second attempt.
    user.texts.clear();
    bool editorOpened = false; // an editor that opened would wait for ever: close it, and fail
    QTimer closer;
    // A modal editor runs its own event loop, in which this timer still fires; without it the
    // right click would not return if an editor did open.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* editor = QApplication::activeModalWidget()) {
            editorOpened = true;
            editor->close();
        }
    });
    closer.start(20);
    rightClick(form, "cmdPrint"); // no editor opens on a closed month
    closer.stop();
    EXPECT_FALSE(editorOpened);
    EXPECT_EQ(user.lastText(), frozen);
    EXPECT_TRUE(sameValues(payslip(), before));
}

} // namespace
} // namespace zan::test
