/*
 * Works the contractor master form through entering, renaming, deleting, moving to the employees
 * and copying into another company. The tests press the form's buttons and then compare the
 * database with what the form reported. Answers to questions are queued before the click that
 * raises them. cmdAdd starts a new record when the form is idle and saves while it is being
 * edited; cmdEdit starts editing, and pressed again it abandons it. Payments in closed months and
 * rows changed by someone else must stop an operation as a whole.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "rows/beralk.h"
#include "rows/bernap.h"
#include "support/pdf_text.h"

#include <QLabel>

namespace zan::test {
namespace {

// Starts without a contractor, so each test adds the people and items that it needs.
class ContractorFormTest : public testing::Test {
protected:
    // Adds an item with a person and an amount but no month, so it is not tied to a month that a
    // test has closed.
    void addItem(const QString& person) { db.append("zanber", {{{"ber11"}, {"ber14"}}, {{person, 1000}}}); }
    void agreeTwice() { workspace.user.willAnswer(Answer::Yes).willAnswer(Answer::Yes); }

    TestWorkspace workspace;
    Database& db = workspace.db();
};

// Enters one contractor through a series of refused saves, correcting one field after each, and
// prints the card at the end.
TEST_F(ContractorFormTest, AContractorIsEnteredCheckedAndPrinted)
{
    const Zantovar employee = workspace.data.addEmployee();
    Window& form = workspace.open("zanalk");
    // There is no contractor yet, hence nothing to print; the same button is expected to be
    // enabled after the save.
    EXPECT_FALSE(isPressable(form, "cmdPrint"));
    click(form, "cmdAdd");
    // An identifier held by an employee is refused here too, and the message names its owner.
    keys(form, employee.zan11 + "\n");
    EXPECT_EQ(workspace.user.lastText(),
              "Ezzel az azonosítóval már fel van véve a főállásúaknál Teszt Elek\nkérem az azonosítót módosítani");
    type(form, "alk11", "1700101\nkiss pál\n");
    EXPECT_EQ(focusedName(form), "alk38");
    // The prefilled part is 8 followed by 37620, the number of days from 1 January 1867 to 1
    // January 1970. That agrees with the 700101 in the identifier just typed.
    EXPECT_EQ(shown(form, "alk38"), "837620");
    // The last digit is a check digit: the first eight, weighted 3 and 7 in turn, give 3 + 14 + 9
    // + 28 + 15 + 42 + 21 + 56 = 188, so it must be 8. The 9 typed here is refused and the 8 typed
    // later passes.
    type(form, "alk37", "123456789\n");
    type(form, "alk51", "9111\n");
    click(form, "cmdAdd");
    EXPECT_EQ(workspace.user.lastText(), "Kérem a TB azonosítót javítani!");

    type(form, "alk37", "123456788\n");
    // The prefilled beginning alone, then a wrong check digit: 8·1 + 3·2 + 7·3 + 6·4 + 2·5 + 0·6 + 1·7 + 2·8 + 3·9 is
    // 119, which leaves 9 over elevens.
    for (const char* taxId : {"837620", "8376201238"}) {
        SCOPED_TRACE(taxId);
        type(form, "alk38", QString(taxId) + '\n');
        click(form, "cmdAdd");
        // The text and the focus are compared together, so a failure shows both for the tax number
        // named by the trace.
        EXPECT_EQ(std::tuple(workspace.user.lastText(), focusedName(form)),
                  std::tuple("Kérem az adóazonosító jelet javítani!", "alk38"));
        picture(form, "zanalk_adoazonosito");
    }
    type(form, "alk38", "8376201239\n");
    // A No to the question raised by this save leads to alk30 instead of storing the record.
    workspace.user.willAnswer(Answer::No);
    click(form, "cmdAdd");
    EXPECT_EQ(focusedName(form), "alk30");
    // The line breaks carry the typing through three fields: the code, the start and an end that
    // lies before the start.
    type(form, "alk28", "41\n2025.03.01\n2025.02.01\n");
    EXPECT_EQ(workspace.user.lastText(), "A jogviszony vége nem lehet a kezdete előtt !");
    picture(form, "zanalk");
    // The code's name stands whole where the line has room for it.
    const QString quality = "munkavégzésre irányuló egyéb jogviszony (megbízás)";
    QList<QLabel*> names = form.findChildren<QLabel*>();
    // Keeps just the labels that show exactly this text, so that the one left can be measured
    // against the width its text needs.
    names.removeIf([&](const QLabel* label) { return label->text() != quality; });
    ASSERT_EQ(names.size(), 1);
    EXPECT_GE(names[0]->width(), names[0]->fontMetrics().horizontalAdvance(quality));
    // Clears the refused end date before the code is changed to 60 and the record is saved.
    type(form, "alk44", "\n");
    type(form, "alk28", "60\n");
    click(form, "cmdAdd");

    const Zanalk saved = findContractor(db, "1700101").value();
    EXPECT_EQ(saved.alk12, "Kiss Pál");
    EXPECT_EQ(saved.alk38, "8376201239");
    // Nothing was typed into alk46; the 06 goes with the code 60 entered in alk28.
    EXPECT_EQ(saved.alk46, "06");
    EXPECT_TRUE(saved.alk25);
    EXPECT_TRUE(isPressable(form, "cmdPrint"));
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkKarton");
        click(dialog, "cmdPrint");
    });
    click(form, "cmdPrint");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/zanalk.pdf").contains("Kiss Pál"));
}

// The item has to be found under the new identifier, otherwise it would belong to nobody after the
// rename.
TEST_F(ContractorFormTest, TheItemsFollowAnEditedIdentifier)
{
    addItem(workspace.data.addContractor().alk11);
    Window& form = workspace.open("zanalk");
    click(form, "cmdEdit");
    type(form, "alk11", "1700101\n");
    type(form, "alk30", "10\n");
    click(form, "cmdAdd");
    EXPECT_EQ(db.from<Zanber>().first()->ber11, "1700101");
}

// One of the two contractors is also an employee with the same identifier. Items are found by that
// identifier alone, so deleting the contractor must leave them to the employee.
TEST_F(ContractorFormTest, ThePaymentsGoWithADeletedContractorButNotWithAFurtherRelationship)
{
    const Zantovar employee = workspace.data.addEmployee();
    db.append("zanalk", {{{"alk11"}, {"alk12"}}, {{employee.zan11, employee.zan12}, {"1700101", "Kiss Pál"}}});
    addItem(employee.zan11);
    addItem("1700101");
    db.append("beralk", {{{"all11"}}, {{"1700101"}}});
    // The two answers serve the two deletions below. The first is for Kiss Pál, on whom the form
    // opens, and the second for the row that the filter selects.
    agreeTwice();

    click(workspace.open("zanalk"), "cmdDelete");
    EXPECT_EQ(workspace.user.lastText(), "Biztosan törölni akarja Kiss Pál adatait?\n(a korábbi tételek törlésével)");
    click(workspace.open("zanalk", {.filter = "alk12 = \"Teszt\""}), "cmdDelete");

    EXPECT_FALSE(db.from<Zanalk>().exists() || db.from<Beralk>().exists());
    ASSERT_EQ(db.from<Zanber>().count(), 1);
    EXPECT_EQ(db.from<Zanber>().first()->ber11, employee.zan11);
}

// A closed month is a Bernap row with hozar set, and the item belongs to it by its month 01.
// Agreeing to the question does not help: the contractor and the payment both stay.
TEST_F(ContractorFormTest, AContractorPaidInAClosedMonthIsKept)
{
    const Zanalk contractor = workspace.data.addContractor();
    db.append("zanber", {{{"ber11"}, {"ber10"}, {"ber12"}, {"ber14"}}, {{contractor.alk11, "01", "01", 1000}}});
    db.setAll(db.from<Bernap>().where(&Bernap::honap, "01"), &Bernap::hozar, true);
    workspace.user.willAnswer(Answer::Yes);
    click(workspace.open("zanalk"), "cmdDelete");
    EXPECT_EQ(workspace.user.lastText(), closedMonthText);
    EXPECT_TRUE(db.from<Zanalk>().exists());
    EXPECT_EQ(db.from<Zanber>().count(), 1);
}

TEST_F(ContractorFormTest, AContractorPaidInAClosedMonthIsNotMovedToTheEmployees)
{
    const Zanalk contractor = workspace.data.addContractor();
    db.append("zanber", {{{"ber11"}, {"ber10"}, {"ber12"}, {"ber14"}}, {{contractor.alk11, "01", "01", 1000}}});
    db.setAll(db.from<Bernap>().where(&Bernap::honap, "01"), &Bernap::hozar, true);
    agreeTwice();
    click(workspace.open("zanalk"), "cmdMove");
    EXPECT_EQ(workspace.user.lastText(), closedMonthText);
    // The closed month is reported by its own message, not as a copy that failed.
    EXPECT_FALSE(workspace.user.said("Törzsadat másolás sikertelen"));
    EXPECT_FALSE(db.from<Zantovar>().exists());
    EXPECT_TRUE(db.from<Zanalk>().exists());
    EXPECT_EQ(db.from<Zanber>().count(), 1);
}

// First expects a failed move to leave no employee behind, then repeats it on a fresh row and
// expects the contractor and the items to be gone.
TEST_F(ContractorFormTest, AMoveIsAllOrNothing)
{
    const Zanalk contractor = workspace.data.addContractor();
    addItem(contractor.alk11);
    Window& form = workspace.open("zanalk");
    // Changes the row behind the form's back, as another user would, after the form has loaded it.
    db.setAll(db.from<Zanalk>(), &Zanalk::alk13, "Más írta át");
    agreeTwice();
    click(form, "cmdMove");
    EXPECT_TRUE(workspace.user.lastText().startsWith("Törzsadat másolás sikertelen"));
    EXPECT_FALSE(db.from<Zantovar>().exists());

    // Starting and abandoning the edit makes the form read the row again, so the next move is no
    // longer stopped by the change.
    click(form, "cmdEdit");
    click(form, "cmdEdit");
    agreeTwice();
    click(form, "cmdMove");
    EXPECT_TRUE(workspace.user.said("(a korábbi tételek törlésével)"));
    EXPECT_EQ(findEmployee(db, contractor.alk11)->zan43, Date(2025, 3, 15));
    EXPECT_FALSE(db.from<Zanalk>().exists() || db.from<Zanber>().exists());
}

// A worker with code 60 and items is copied, not moved, so both contractors and the items stay.
// The copy needs an identifier of its own: 17001011 is taken by Zala Pál, so it gets 17001012.
TEST_F(ContractorFormTest, ACasualWorkerWithItemsIsCopiedUnderAFreeIdentifier)
{
    db.append("zanalk",
              {{{"alk11"}, {"alk12"}, {"alk28"}}, {{"1700101", "Ács Pál", "60"}, {"17001011", "Zala Pál", ""}}});
    addItem("1700101");
    Window& form = workspace.open("zanalk");
    agreeTwice();
    click(form, "cmdMove");
    EXPECT_EQ(db.from<Zantovar>().first()->zan11, "17001012");
    EXPECT_EQ(db.from<Zanalk>().count(), 2);
    EXPECT_TRUE(db.from<Zanber>().exists());
}

// The same copy is asked for twice. The first round handles the one marked person and clears the
// mark, so the second finds nobody, and the other company ends up with a single employee.
TEST_F(ContractorFormTest, TheMarkedOnesAreCopiedIntoAnotherCompanyOnce)
{
    TestCompany other;
    db.append("zanalk",
              {{{"alk11"}, {"alk12"}, {"alk36"}}, {{"1700101", "Ács Pál", true}, {"1710101", "Zala Pál", false}}});
    Window& form = workspace.open("zanalk");
    // The typed date becomes zan43 of the copied employee. It is queued once, since the second
    // round ends before a date is needed.
    workspace.user.willType(Date(2025, 4, 1));
    for (const char* outcome : {"         1/1 db adatmásolás kész!", "Nincsenek másolásra kijelölt személyek"}) {
        workspace.user.willAnswer(Answer::No);
        pickNext(other.company().folder());
        rightClick(form, "cmdMove");
        EXPECT_EQ(workspace.user.lastText(), outcome);
    }
    EXPECT_EQ(other.db().from<Zantovar>().values(&Zantovar::zan43), std::vector<Value>{Date(2025, 4, 1)});
}

} // namespace
} // namespace zan::test
