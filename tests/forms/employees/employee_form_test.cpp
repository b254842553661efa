/*
 * Drives the employee form the way a clerk does, with simulated keys, clicks and prepared answers,
 * and checks messages, focus, shown texts and the rows left in the database. A typical test
 * inserts people straight into the workspace's database, opens the form on them, edits, and then
 * compares the form's own person with what a fresh read gives. F2 begins a new person while
 * browsing and saves while editing; F4 begins an edit and, pressed again, abandons it, so the
 * meaning of a key press depends on the state the earlier steps left. Answers, picks and dialog
 * handlers have to be queued before the press that raises the question. Later tests also run a
 * month's payroll on what was saved, measure the layout and read the printed sheets.
 */
#include "forms/employees/employee_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"
#include "rows/berlist.h"
#include "support/further_company.h"
#include "support/month_end.h"
#include "support/pdf_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableView>

namespace zan::test {
namespace {

using employees::childRowsOf;
using employees::EmployeeForm;

class EmployeeFormTest : public testing::Test {
protected:
    // The year is the payroll year the workspace stands in. Many expected dates below, such as
    // which leavers are listed at the start, hold for 2025 and would shift with another default.
    explicit EmployeeFormTest(int year = 2025) : workspace(year) {}

    EmployeeForm& open() { return workspace.open<EmployeeForm>("zantovar"); }

    // The change is applied before the insert, so a test can store values that the form itself
    // would refuse. The returned copy does not follow later saves; use stored() to see those.
    Zantovar add(
        const QString& name, const std::function<void(Zantovar&)>& change = [](Zantovar&) {})
    {
        Zantovar employee = workspace.data.plainEmployee(name);
        change(employee);
        db.insert(employee);
        return employee;
    }
    // The default date lies in the default payroll year, so such a leaver is still listed when the
    // form opens. One who left in an earlier year is not.
    Zantovar addLeaver(const QString& name, Date left = {2025, 2, 28})
    {
        return add(name, [left](Zantovar& employee) { employee.zan44 = left; });
    }
    // Writes the child row alone and leaves the person's own row as it is. The identifier need not
    // belong to anybody, which one test uses to leave rows without a person.
    void addAllowance(const QString& personId, int amount)
    {
        Zanpot row;
        row.zan11 = personId;
        row.pot12 = amount;
        db.insert(row);
    }
    // Reads the database anew, past anything the form holds unsaved. It takes the first match by
    // name, so a test should not give two people the same name, and the person has to exist.
    Zantovar stored(const QString& name) { return db.from<Zantovar>().where(&Zantovar::zan12, name).first().value(); }

    /// Presses Enter until the focus is on that control.
    static void enterUntil(QWidget& form, const QString& name) { pressUntil(form, Qt::Key_Return, name); }
    /// Moves on to that control with Enter and types the text there.
    static void fill(QWidget& form, const QString& name, const QString& text)
    {
        // Getting there by Enter instead of setting the focus passes through the controls in
        // between, so what the form offers or checks on the way happens as it would for a clerk.
        enterUntil(form, name);
        keys(form, text);
    }
    /// Types in a new person with the fields of a first payroll, up to his monthly tax method; saving is the caller's.
    static void typeIn(EmployeeForm& form, const QString& name, const QString& personId, const QString& entered,
                       const QString& pay)
    {
        // The form must be browsing here: during an edit the same key would save instead.
        press(form, Qt::Key_F2);
        keys(form, name + "\n" + personId + "\n");
        fill(form, "zan13", "eger\n");
        fill(form, "zan43", entered + "\n");
        fill(form, "zan46", "m\n");
        fill(form, "zan116", pay + "\n");
        // One string serves two controls: the "h" goes to zan134 and the 8 to whichever control
        // Enter reaches next.
        fill(form, "zan134", "h\n8\n");
        fill(form, "zan133", "a\n");
        enterUntil(form, "zan132");
        choose(form, "zan132", "havi jövedelemből");
    }

    // The references below are bound to parts of the workspace, and members are initialised in the
    // order they are declared, so it has to stay first.
    TestWorkspace workspace;
    ScriptedPrompter& user = workspace.user;
    Database& db = workspace.db();
};

TEST_F(EmployeeFormTest, AnEmployeeIsEnteredWithAFamilyAndAGarnishmentFromTheKeyboardAlone)
{
    auto& form = open();
    press(form, Qt::Key_F2);
    // The seven digits carry the birth date: 1950312 is 12 March 1995, with the leading 1 placing
    // it in the 1900s.
    keys(form, "kiss péter\n1950312\n");
    // Just the last four digits are typed, because the form already offers 846821, worked out from
    // the birth date. Together they make the 8468211230 expected below.
    fill(form, "zan138", "1230\n");
    fill(form, "zan21", "nagy éva\neger\n");
    fill(form, "zan15", "3300\neger, Fő u. 1.\n");
    fill(form, "zan43", "2025.06.15\n");
    fill(form, "zan46", "m\n");
    fill(form, "zan49", "tak\n");
    fill(form, "zan116", "400000\n");
    fill(form, "zan134", "h\n8\n");
    fill(form, "zan133", "a\n");
    enterUntil(form, "zan132");
    press(form, Qt::Key_End);

    enterUntil(form, "taxAllowances");
    press(form, Qt::Key_Insert);
    // The bare line breaks step over cells that keep what they hold, so the number of Enters has
    // to match the order of the grid's columns.
    keys(form, "cs\n100000\n\n\n20251231\n \n");
    enterUntil(form, "deductions");
    press(form, Qt::Key_Insert);
    keys(form, "let\n250000\n\n\n33\n");
    enterUntil(form, "dependants");
    press(form, Qt::Key_Insert);
    keys(form, "c");
    fill(form, "gye17", "2020.05.01\nkiss anna\n");
    // The second F2 saves, as the form is now editing. When the save is refused, the last prompt
    // is printed, which tells the field at fault.
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();

    // A second connection to the same file shows that the rows were really written, not just held
    // by the form or by the workspace's connection.
    const Database reopened(db.path());
    const Zantovar saved = findEmployee(reopened, "1950312").value();
    // Names and towns were typed in lower case and come back capitalised. zan14 was never typed:
    // it follows the name in zan12.
    EXPECT_EQ(QStringList({saved.zan12, saved.zan14, saved.zan21, saved.zan13, saved.zan15, saved.zan16, saved.zan138}),
              QStringList({"Kiss Péter", "Kiss Péter", "Nagy Éva", "Eger", "3300", "Eger, Fő u. 1.", "8468211230"}));
    // None of these three was typed. zan115 repeats the entry date given in zan43.
    EXPECT_EQ(std::tuple(saved.zan126, saved.zan127, saved.zan115), std::tuple(12, 8, Date(2025, 6, 15)));
    EXPECT_EQ(std::tuple(saved.zan51, saved.zan24, saved.zan63), std::tuple("9112", true, 400'000));
    // zan121 is the number of allowance rows, and none was entered here.
    EXPECT_EQ(std::tuple(saved.zan121, saved.zan131, saved.zan122, saved.zan29), std::tuple(0, 1, 1, 1));
    const Berado family = childRowsOf<Berado>(reopened, saved.zan11).first().value();
    EXPECT_EQ(std::tuple(family.ado12, family.ado13, family.ado14), std::tuple(TaxAllowance::Family, 100'000, true));
    const Zanlevon debt = childRowsOf<Zanlevon>(reopened, saved.zan11).first().value();
    EXPECT_EQ(std::tuple(debt.lev11, debt.lev13, debt.lev16), std::tuple(install::deduction::garnishment, 250'000, 33));
    const Zangyer child = childRowsOf<Zangyer>(reopened, saved.zan11).first().value();
    EXPECT_EQ(std::tuple(child.gye12, child.gye22, child.gye25), std::tuple("Kiss Anna", 2, "1"));
}

TEST_F(EmployeeFormTest, TheBoxesChooseWhoIsListedAndThePersonIsHandedOn)
{
    add("Aktív Anna");
    // The state carries the identifier of the current person between forms. It is set before the
    // form opens, which is why the form starts on Idei Ida although Aktív Anna comes first in the
    // list.
    workspace.state().cAzon = addLeaver("Idei Ida").zan11;
    const Zantovar earlier = addLeaver("Régi Rita", {2024, 5, 31});
    auto& form = open();
    EXPECT_EQ(form.person().zan12, "Idei Ida");
    EXPECT_EQ(columnTexts(form, "persons", 1), (QStringList{"Aktív Anna", "Idei Ida"}));
    click(form, "chkAktív");
    EXPECT_EQ(columnTexts(form, "persons", 1), QStringList{"Idei Ida"});
    click(form, "chkKilépett");
    EXPECT_EQ(columnTexts(form, "persons", 1), QStringList{"Régi Rita"});
    // Shows the active person and both leavers at once, whatever the boxes said before. The person
    // stood on stays the same, as the identifier handed on at exit shows.
    click(form, "cmdAll");
    EXPECT_EQ(form.persons.count(), 3);
    click(form, "cmdExit");
    EXPECT_EQ(workspace.state().cAzon, earlier.zan11);
}

TEST_F(EmployeeFormTest, RefusedValuesGetTheirMessagesAndStayAsTyped)
{
    const Zantovar first = add("Első Elek");
    // The code is stored in capitals and typed below as "ab", so the duplicate has to be found
    // regardless of case.
    const Zantovar other = add("Másik Mária", [](Zantovar& employee) { employee.zan10 = "AB"; });
    // Gives the deductions grid a row, without which there would be no lev21 box to type into.
    Zanlevon deduction = db.newRow<Zanlevon>();
    deduction.zan11 = first.zan11;
    deduction.lev11 = install::deduction::garnishment;
    db.insert(deduction);
    auto& form = open();
    // The account numbers are checked in blocks of eight with the weights 9, 7, 3, 1 repeated, and
    // each sum must end in 0. 11773016 gives 9+7+21+7+27+0+3+6 = 80 and passes, while 11111112
    // gives 41 and is refused as digits 9 to 16. With a leading 2 the first block comes to 89. The
    // identifier 1851341 fails because it would mean month 13, day 41.
    const struct {
        QString field, typed, message;
    } cases[] = {
        {"zan11", "1851341", "születési dátum hibás"},
        {"zan11", other.zan11, "Ezzel az azonosítóval már fel van véve Másik Mária\n"},
        {"zan10", "ab", "Ezzel a kóddal már fel van véve Másik Mária\n"},
        {"zan97", "senki", "Érvénytelen e-mail cím!"},
        {"zan97", "elek@pelda.hu, maria@pelda.hu", "Érvénytelen e-mail cím!"},
        {"zan97", "elek@pelda", "Érvénytelen e-mail cím!"},
        {"zan116", "12345678901234567890", "Összege: legfeljebb 8 jegyű szám fér el a mezőben!"},
        {"zan43", "2025.02.30", "Érvénytelen dátum!"},
        {"zan33", "11111111111111111111", "hibás hossz"},
        // The account boxes take digits alone, so letters never reach their check.
        {"zan33", "1177301611111112", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"zan33", "11773016", "A bankszámla szám érvénytelen (hibás hossz) !"},
        {"lev21", "1177301611111112", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"lev21", "2177301611111111", "A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"},
        {"lev21", "11773016", "A bankszámla szám érvénytelen (hibás hossz) !"},
        {"zan148", "8123456780", "Kérem a házastárs adóazonosító jelét javítani !"},
    };
    // Each round opens an edit, tries to save one bad value and abandons the edit, so the next
    // round starts again from the stored person.
    for (const auto& [field, typed, message] : cases) {
        SCOPED_TRACE(typed.toStdString());
        press(form, Qt::Key_F4);
        // lev21 belongs to the deductions on the second page, while the other fields are on the
        // first.
        form.enterPage(field == "lev21" ? 1 : 0);
        type(form, field, typed + '\n');
        press(form, Qt::Key_F2);
        // Some of the expected texts are just a part of the message, hence the search instead of a
        // comparison.
        EXPECT_TRUE(user.lastText().contains(message)) << user.lastText().toStdString();
        EXPECT_EQ(focusedName(form), field);
        // The box may show hyphens or capitals of its own, so both are levelled before comparing.
        // What matters is that the refused text is still there to be corrected.
        EXPECT_EQ(shown(form, field).remove('-').toLower(), typed);
        press(form, Qt::Key_F4);
    }
    // An empty field proves that none of the refused account numbers got past the check into the
    // database.
    EXPECT_EQ(stored("Első Elek").zan33, "");
    EXPECT_EQ(childRowsOf<Zanlevon>(db, first.zan11).first()->lev21, "");

    press(form, Qt::Key_F4);
    // The message comes on leaving the field with Enter, before any attempt to save.
    type(form, "zan116", "-5000\n");
    EXPECT_EQ(user.lastText(), "Az alapbér nem lehet negatív!");
    EXPECT_EQ(focusedName(form), "zan116");
    press(form, Qt::Key_F4);
    EXPECT_EQ(db.from<Zantovar>().where(&Zantovar::zan116, Is::Less, 0).count(), 0);
}

TEST_F(EmployeeFormTest, ChildRowsWaitForThePersonAndFollowAChangedIdentifier)
{
    const Zantovar before =
        add("Korai Károly", [](Zantovar& employee) { employee.zan125 = true, employee.zan139 = 2; });
    addAllowance(before.zan11, 100);
    auto& form = open();
    form.enterPage(1);
    // The first round abandons the edit and the second saves it, with the same steps in both. The
    // abandoned round must leave just the one stored allowance, and the saved one makes 1 + 2 = 3.
    for (const bool keep : {false, true}) {
        for (const char* amount : {"200", "300"}) {
            doubleClick(form, "allowances");
            keys(form, amount);
        }
        // The count already includes the two unsaved rows beside the stored one.
        EXPECT_EQ(shown(form, "zan121"), "3");
        control(form, "zan11").focus();
        // Enter passes over the identifier without changing it, so the flag set by hand has to
        // survive.
        keys(form, "\n");
        EXPECT_TRUE(form.person().zan125) << "only a changed identifier proposes the pensioner flag";
        // 1700101 means a birth on 1 January 1970. The new identifier makes the form propose the
        // pensioner flag afresh, and for that age it is off.
        type(form, "zan11", "1700101\n");
        EXPECT_FALSE(form.person().zan125);
        // During an edit these buttons act as F2 and F4 do: cmdAdd saves and cmdEdit abandons.
        click(form, keep ? "cmdAdd" : "cmdEdit");
        EXPECT_EQ(db.from<Zanpot>().count(), keep ? 3 : 1);
    }
    // The allowance of 100 was stored under the old identifier, so the save has to rewrite that
    // row too, besides adding the new ones.
    EXPECT_EQ(childRowsOf<Zanpot>(db, "1700101").values(&Zanpot::pot12), (std::vector<Value>{100, 200, 300}));
    EXPECT_EQ(form.allowances.count(), 3);
    EXPECT_EQ(stored("Korai Károly").zan121, 3);
}

TEST_F(EmployeeFormTest, ADeletionWhileBrowsingIsStoredWhicheverRowTheGridIsLeftOn)
{
    const Zantovar employee = add("Első Elek");
    for (const int amount : {100, 200})
        addAllowance(employee.zan11, amount);
    auto& form = open();
    control<Racs>(form, "allowances").focus();
    // The answer must be queued first, because the key press below asks for confirmation before it
    // returns.
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(user.lastText(),
              "Biztosan törölni akarja ezt a pótlékot ?\n(A törlés visszavonása törlősávra kattintással)");
    // Moves off the deleted row, so storing the deletion cannot depend on which row is current.
    press(form, Qt::Key_Down);
    // Tab leaves the grid, and that alone stores the deletion: neither F4 nor F2 is pressed in
    // this test.
    keys(form, "\t");
    EXPECT_EQ(db.from<Zanpot>().values(&Zanpot::pot12), std::vector<Value>{200});
    EXPECT_EQ(stored("Első Elek").zan121, 1);
}

TEST_F(EmployeeFormTest, ADependantNeedsANameButCanBeDeletedWithoutOne)
{
    add("Első Elek");
    auto& form = open();
    form.enterPage(2);
    doubleClick(form, "dependants");
    EXPECT_EQ(focusedName(form), "gye19");
    // The save is refused for want of a name, and the focus goes to the name box gye12, not back
    // to gye19 where the row was opened.
    press(form, Qt::Key_F2);
    EXPECT_EQ(focusedName(form), "gye12");
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_Delete, Qt::ControlModifier);
    // With the nameless row deleted nothing is left to object to, so the same key now saves, and
    // no row may reach the table.
    press(form, Qt::Key_F2);
    EXPECT_FALSE(form.isEditing());
    EXPECT_FALSE(db.from<Zangyer>().exists());
}

TEST_F(EmployeeFormTest, ANewPersonTakesOverAnEarlierEntryButNotADeletedPersonsRows)
{
    const Zantovar earlier = addLeaver("Volt Vince");
    // The allowance goes under the seven digits that the new person will be given, so it looks
    // like a row left behind by somebody already deleted.
    const QString personId = earlier.zan11.left(7);
    addAllowance(personId, 999);
    workspace.alone = true;
    auto& form = open();
    press(form, Qt::Key_F2);
    user.willAnswer(Answer::Yes);
    // The leading Enter leaves the name empty at first, so the identifier is entered before it.
    // The queued Yes accepts taking over the earlier entry.
    keys(form, '\n' + personId + "\nvolt vince\n");
    // The address is carried over from the earlier employment but the base pay is not: it starts
    // at 0.
    EXPECT_EQ(std::tuple(form.person().zan15, form.person().zan116), std::tuple(earlier.zan15, 0));

    // Answers are used up in the order the questions come. The No to the second one stops the save
    // and leaves the form editing, with the focus on zan132.
    user.willAnswer(Answer::Yes).willAnswer(Answer::No);
    press(form, Qt::Key_F2);
    EXPECT_EQ(focusedName(form), "zan132");
    // The save is tried again from the start, so its questions come again and need fresh answers.
    // This time all are accepted.
    user.willAnswer(Answer::Yes).willAnswer(Answer::Yes).willAnswer(Answer::Yes);
    press(form, Qt::Key_F2);
    EXPECT_EQ(form.person().zan11, personId);
    // The leftover allowance is removed, not adopted by the new person.
    EXPECT_FALSE(db.from<Zanpot>().exists());
    EXPECT_FALSE(workspace.alone);
}

TEST_F(EmployeeFormTest, TheEmploymentsDatesGuardEachOther)
{
    // zan43 is the start of the employment. zan65 opens a long absence that has no end yet, which
    // the leaving date is to supply below.
    add("Első Elek", [](Zantovar& employee) { employee.zan43 = {2020, 1, 1}, employee.zan65 = {2025, 1, 10}; });
    auto& form = open();
    press(form, Qt::Key_F4);
    // zan45 goes with the leaving date, so it takes no input while zan44 is empty.
    EXPECT_FALSE(control(form, "zan45").takesInput());
    // The leaving date typed next lies in the year before the payroll year, and the form asks
    // about it. The No keeps the focus on the field.
    user.willAnswer(Answer::No);
    type(form, "zan44", "2024.03.31\n");
    EXPECT_EQ(focusedName(form), "zan44");
    type(form, "zan44", "2025.03.31\n");
    EXPECT_EQ(focusedName(form), "zan45");
    // The open absence is closed on the day the employment ends.
    EXPECT_EQ(form.person().zan66, Date(2025, 3, 31));

    // A start after the end of 31 March is not kept: the box goes back to the stored date.
    type(form, "zan43", "2025.04.01\n");
    EXPECT_EQ(shown(form, "zan43"), "2020.01.01");
    control(form, "idohat").focus();
    // The space ticks the box for a fixed term, and Enter then moves on without an end date having
    // been given.
    keys(form, " \n");
    EXPECT_EQ(user.lastText(), "Hiányzik a határozott idő vége");
    keys(form, "2025.12.31\n");
    EXPECT_EQ(form.person().zan75, Date(2025, 12, 31));
    // Clearing the tick also empties the end date and hides its box, so no date remains out of
    // sight.
    click(form, "idohat");
    EXPECT_TRUE(form.person().zan75.isEmpty());
    EXPECT_FALSE(control(form, "zan75").isWanted());
}

TEST_F(EmployeeFormTest, AnEndBeforeTheStartIsRefusedOnLeavingTheFieldAndOnSaving)
{
    const QString refused = "A munkaviszony vége nem lehet a kezdete előtt !";
    add("Első Elek", [](Zantovar& employee) { employee.zan43 = {2025, 6, 1}; });
    // Stored so before the check was made: it is saved again only once it is mended.
    const Zantovar earlier = add("Régi Rita", [](Zantovar& employee) {
        employee.zan43 = {2025, 6, 1}, employee.zan44 = {2025, 5, 31};
    });
    auto& form = open();
    press(form, Qt::Key_F4);
    type(form, "zan44", "2025.05.31\n");
    EXPECT_EQ(std::tuple(user.lastText(), focusedName(form)), std::tuple(refused, "zan44"));
    // Ending on the very day of the start is allowed. The day before it, tried above, is the
    // nearest date that is refused.
    type(form, "zan44", "2025.06.01\n");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
    EXPECT_EQ(stored("Első Elek").zan44, Date(2025, 6, 1));

    form.showPerson(earlier.zan11);
    press(form, Qt::Key_F4);
    // The edit touches just zan17, yet the save checks the dates that were already stored and
    // takes the focus to zan44.
    type(form, "zan17", "06 1 234 5678\n");
    press(form, Qt::Key_F2);
    EXPECT_EQ(std::tuple(form.isEditing(), user.lastText(), focusedName(form)), std::tuple(true, refused, "zan44"));
    // The refusal holds back the whole row, including the harmless change.
    EXPECT_EQ(stored("Régi Rita").zan17, "");
}

TEST_F(EmployeeFormTest, ALongAbsenceThatEndsBeforeItBeginsIsRefusedOnLeavingTheEndAndOnSaving)
{
    const QString refused = "A huzamos távollét vége nem lehet a kezdete előtt !";
    add("Első Elek");
    const Zantovar earlier = add("Régi Rita", [](Zantovar& employee) {
        employee.zan65 = {2025, 3, 20}, employee.zan66 = {2025, 3, 5}, employee.zan67 = 2;
    });
    auto& form = open();
    press(form, Qt::Key_F4);
    // zan65 and zan66 are the first and last day of a long absence. Leaving the end's box compares
    // the two, and an absence of a single day is accepted.
    type(form, "zan65", "2025.03.20\n");
    type(form, "zan66", "2025.03.05\n");
    EXPECT_EQ(std::tuple(user.lastText(), focusedName(form)), std::tuple(refused, "zan66"));
    picture(form, "zantovar_huzamos_tavollet");
    type(form, "zan66", "2025.03.20\n");
    // The start moved past the end, which the end's box never saw.
    type(form, "zan65", "2025.03.21\n");
    press(form, Qt::Key_F2);
    EXPECT_EQ(std::tuple(form.isEditing(), user.lastText(), focusedName(form)), std::tuple(true, refused, "zan66"));
    // The focus is already on the end, and a date after the moved start lets the save through.
    type(form, "zan66", "2025.03.31\n");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
    EXPECT_EQ(std::pair(stored("Első Elek").zan65, stored("Első Elek").zan66),
              std::pair(Date(2025, 3, 21), Date(2025, 3, 31)));

    form.showPerson(earlier.zan11);
    press(form, Qt::Key_F4);
    type(form, "zan17", "06 1 234 5678\n");
    press(form, Qt::Key_F2);
    EXPECT_EQ(std::tuple(form.isEditing(), user.lastText(), focusedName(form)), std::tuple(true, refused, "zan66"));
    EXPECT_EQ(stored("Régi Rita").zan17, "");
}

TEST_F(EmployeeFormTest, TheOwnTaxIdentifierAndTajNumberAreCheckedOnSavingAndMayStayEmpty)
{
    add("Első Elek");
    auto& form = open();
    // For the tax identifier the first nine digits are weighted 1 to 9, and the sum modulo 11 must
    // equal the tenth: 846821123 gives 132, remainder 0, so 8468211230 passes and a final 4 does
    // not. For the TAJ number the first eight digits are weighted 3 and 7 in turn: 12345678 gives
    // 48 + 140 = 188, so the ninth must be 8. An empty message marks a value that has to be saved,
    // the empty value included.
    const struct {
        QString field, typed, message;
    } cases[] = {
        {"zan138", "8468211234", "Kérem az adóazonosító jelet javítani!"},
        {"zan138", "846821123", "Kérem az adóazonosító jelet javítani!"},
        {"zan137", "123456789", "Kérem a TB azonosító jelet javítani!"},
        {"zan137", "12345678", "Kérem a TB azonosító jelet javítani!"},
        {"zan138", "8468211230", ""},
        {"zan137", "123456788", ""},
        {"zan138", "", ""},
        {"zan137", "", ""},
    };
    for (const auto& [field, typed, message] : cases) {
        SCOPED_TRACE((field + ' ' + typed).toStdString());
        const Zantovar before = stored("Első Elek");
        // Clears the prompts of the earlier cases, so an old message cannot pass for this one's.
        user.takeTexts();
        press(form, Qt::Key_F4);
        type(form, field, typed + '\n');
        press(form, Qt::Key_F2);
        const Zantovar after = stored("Első Elek");
        const QString storedValue = field == "zan138" ? after.zan138 : after.zan137;
        if (message.isEmpty()) {
            EXPECT_FALSE(form.isEditing()) << user.lastText().toStdString();
            EXPECT_EQ(storedValue, typed);
            // An accepted save has already ended the edit. Going on to the F4 below would open a
            // new one and put the next case out of step.
            continue;
        }
        EXPECT_EQ(std::tuple(user.lastText(), focusedName(form)), std::tuple(message, field));
        EXPECT_EQ(std::tuple(after.zan138, after.zan137), std::tuple(before.zan138, before.zan137));
        press(form, Qt::Key_F4);
    }
}

TEST_F(EmployeeFormTest, ATaxIdentifierPassedOverWithWhatItOffersIsSavedEmpty)
{
    add("Első Elek", [](Zantovar& employee) { employee.zan11 = "1950312", employee.zan138 = ""; });
    auto& form = open();
    press(form, Qt::Key_F4);
    enterUntil(form, "zan138");
    // The offer is an 8 followed by the number of days from 1 January 1867 to the birth date: 12
    // March 1995 is day 46,821.
    EXPECT_EQ(shown(form, "zan138"), "846821");
    // Enter passes over the offer without completing it. Six digits alone would fail the check, so
    // the form has to treat them as nothing typed.
    press(form, Qt::Key_Return);
    press(form, Qt::Key_F2);
    EXPECT_FALSE(form.isEditing()) << user.lastText().toStdString();
    EXPECT_EQ(stored("Első Elek").zan138, "");
}

TEST_F(EmployeeFormTest, AnExpiredContributionAllowanceIsRefusedOnlyWhenTheListIsLeft)
{
    add("Első Elek");
    auto& form = open();
    press(form, Qt::Key_F4);
    control(form, "zan64").focus();
    // Stepping through the list with the arrows takes each choice at once and raises no message,
    // so one can pass over an expired item on the way to another.
    press(form, Qt::Key_Down);
    EXPECT_EQ(form.person().zan64, 2);
    // Enter leaves the list, and here the expired choice is refused: the value goes back to 1 and
    // the focus stays.
    keys(form, "\n");
    EXPECT_EQ(user.lastText(), "Ez a kedvezmény ebben az évben már nem választható!");
    EXPECT_EQ(std::tuple(form.person().zan64, focusedName(form)), std::tuple(1, "zan64"));
}

TEST_F(EmployeeFormTest, ALeaverIsCopiedHereAndElsewhereAndThenMovedToTheContractors)
{
    const Zantovar leaver = addLeaver("Volt Vince");
    const Alkalmazo sister = addCompany(workspace.data, "masik", "Másik Kft.");
    auto& form = open();
    user.willAnswer(Answer::Yes).willAnswer(Answer::No);
    // The folder is chosen in advance, since the click below asks for it before it returns.
    pickNext(workspace.installation().resolve(sister.dir));
    click(form, "cmdCopy");
    // Opens the other company's database directly to see that the copy arrived there.
    EXPECT_TRUE(findEmployee(Database(workspace.installation().companyDatabasePath(sister.dir)), leaver.zan11));

    user.willAnswer(Answer::Yes).willAnswer(Answer::Yes).willAnswer(Answer::Yes);
    press(form, Qt::Key_F6);
    // The copy made in the same company is a new employment that starts on the workspace's current
    // day.
    EXPECT_EQ(form.person().zan43, workspace.today.today());
    // The form now stands on the new employment, which has no leaving date, and the copy button is
    // meant for leavers.
    EXPECT_FALSE(isPressable(form, "cmdCopy"));

    // Goes back to the leaver. A right click on the same button moves him to the contractors
    // instead of copying him.
    click(form, "cmdTop");
    user.willAnswer(Answer::Yes);
    rightClick(form, "cmdCopy");
    EXPECT_TRUE(findContractor(db, leaver.zan11));
    // The leaver's row is gone from the employees, and the new employment remains.
    EXPECT_EQ(form.persons.count(), 1);
    click(form, "cmdExit");
    EXPECT_TRUE(user.lastText().startsWith("Áthelyezés után ajánlott: "));
}

TEST_F(EmployeeFormTest, TheFinderListsDuplicatesAndGoesToTheChosenOne)
{
    const Zantovar first = add("Első Elek");
    add("Más Márta");
    // Rita shares the first person's TAJ number but left in 2020, so the finder has to look beyond
    // the people listed by default.
    add("Régi Rita", [&](Zantovar& employee) { employee.zan137 = first.zan137, employee.zan44 = {2020, 1, 31}; });
    auto& form = open();
    click(form, "cmd2zan138");
    EXPECT_EQ(user.lastText(), "Nincsenek adóazonosító duplázások");
    // The handler is set before the click, because the dialog holds up the click until it is
    // closed. Down and Enter pick the second line, Rita.
    inNextDialog([](QWidget& list) {
        EXPECT_EQ(columnTexts(list, "duplicates", 1), (QStringList{"Első Elek", "Régi Rita"}));
        picture(list, "zantovar-duplicates");
        press(list, Qt::Key_Down);
        press(list, Qt::Key_Return);
    });
    click(form, "cmd2zan137");
    EXPECT_EQ(form.person().zan12, "Régi Rita");
}

TEST_F(EmployeeFormTest, TheSmallButtonsOpenOtherFormsAndRecomputeThoseListed)
{
    // A quota of 0 makes a recomputed one easy to tell from one that was left alone.
    const auto withoutQuota = [](Zantovar& employee) { employee.zan126 = 0, employee.zan49 = 5; };
    const Zantovar first = add("Első Elek", withoutQuota);
    add("Más Márta", withoutQuota);
    add("Régi Rita", [](Zantovar& employee) { employee.zan126 = 0, employee.zan44 = {2020, 1, 31}; });
    // The stubs stand in for the other forms and record how they were opened, so at(0) is the
    // first opening.
    const auto& dictionary = workspace.stub("zankod");
    const auto& contractors = workspace.stub("zanalk");
    auto& form = open();

    click(form, "cmdBeosztás");
    EXPECT_EQ(dictionary.at(0).title, "Könyvelő beosztás beállításai");
    // The key joins the field's name with the person's current value, the 5 set above.
    EXPECT_EQ(dictionary.at(0).key, Value("ZAN49; 5"));
    click(form, "cmdFurther");
    EXPECT_TRUE(contractors.at(0).modal);
    // Opening the contractors has also made a contractor row for this person, with the tax
    // identifier carried over.
    EXPECT_EQ(findContractor(db, first.zan11).value().alk38, first.zan138);

    user.willChoose(2);
    click(form, "cmdLeaveQuotas");
    // The two people listed get their 27 days. Rita left in an earlier year, is not in the list
    // and keeps her 0.
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan126), (std::vector<Value>{27, 27, 0}));

    form.enterPage(1);
    click(form, "cmdJogcím");
    EXPECT_EQ(workspace.openWindow("berjogcm").windowTitle(), "Alapbér jogcím beállításai");
    workspace.openWindow("berjogcm").close();
    user.willType("13");
    click(form, "cmdAbsenceFee");
    EXPECT_EQ(user.lastText(), "Hibás hónap");
    // The month is joined to the payroll year to give 202503. With this choice just the current
    // person is changed, while the other two stay empty.
    user.willType("03").willChoose(3);
    click(form, "cmdAbsenceFee");
    EXPECT_EQ(db.from<Zantovar>().values(&Zantovar::zan113), (std::vector<Value>{"202503", "", ""}));
}

TEST_F(EmployeeFormTest, WithoutTheFamilyTableThereAreTwoPages)
{
    add("Első Elek");
    // The table and the column are dropped before the form opens, as in a database that has never
    // had them. The form has to leave out the family page and still be able to save.
    db.dropTable("zangyer");
    db.dropColumn("zanlevon", "lev07");
    auto& form = open();
    EXPECT_EQ(child<QTabWidget>(form, "pages").count(), 2);
    press(form, Qt::Key_F4);
    // No Enter follows the text, so the save itself has to take in what is still being typed.
    type(form, "zan17", "1234");
    press(form, Qt::Key_F2);
    EXPECT_EQ(stored("Első Elek").zan17, "1234");
}

TEST_F(EmployeeFormTest, TheUnder25AllowanceProposedForANewPersonStaysDeletedOverLaterSaves)
{
    auto& form = open();
    press(form, Qt::Key_F2);
    // 3050601 is a birth on 1 June 2005: a leading 3 or 4 means a year from 2000 on. The 25th
    // birthday falls on 1 June 2030, so the allowance proposed runs to the end of that month.
    keys(form, "fiatal ferenc\n3050601\n");
    fill(form, "zan21", "nagy éva\neger\n");
    fill(form, "zan15", "3300\neger, Fő u. 1.\n");
    fill(form, "zan43", "2025.06.15\n");
    fill(form, "zan46", "m\n");
    fill(form, "zan49", "tak\n");
    fill(form, "zan116", "400000\n");
    fill(form, "zan134", "h\n8\n");
    fill(form, "zan133", "a\n");
    choose(form, "zan22", "magyar");
    enterUntil(form, "zan132");
    press(form, Qt::Key_End);
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
    const QString personId = stored("Fiatal Ferenc").zan11;
    // A function and not a value, so that each call reads the rows again after another save.
    const auto expiries = [&] { return childRowsOf<Berado>(db, personId).values(&Berado::ado15); };
    EXPECT_EQ(expiries(), std::vector<Value>{Date(2030, 6, 30)});

    press(form, Qt::Key_F4);
    control<Racs>(form, "taxAllowances").focus();
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_Delete, Qt::ControlModifier);
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
    press(form, Qt::Key_F4);
    // An unrelated change, to see that an ordinary save does not bring the deleted allowance back.
    type(form, "zan17", "06 1 234 5678\n");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
    EXPECT_TRUE(expiries().empty()) << "declined once, not proposed again";
}

// The first payroll names no citizenship: the new person is taken for a Hungarian and gets his allowance.
TEST_F(EmployeeFormTest, AYoungPersonEnteredWithoutACitizenshipGetsHisUnder25AllowanceAndPaysNoTax)
{
    auto& form = open();
    // Born on 1 June 2003, so the allowance has to expire on 30 June 2028, the end of the month of
    // the 25th birthday.
    typeIn(form, "fiatal ferenc", "3030601", "2025.01.01", "400000");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();

    picture(form, "zantovar-new-young-pay");
    child<QTabWidget>(form, "pages").setCurrentIndex(0);
    picture(form, "zantovar-new-young-person");
    const Zantovar saved = stored("Fiatal Ferenc");
    EXPECT_EQ(std::tuple(saved.zan22, saved.zan132), std::tuple(CitizenshipItem::Hungarian, TaxMethod::Monthly));
    const std::vector<Berado> rows = childRowsOf<Berado>(db, saved.zan11).all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::tuple(rows[0].ado12, rows[0].ado15), std::tuple(TaxAllowance::Under25, Date(2028, 6, 30)));
    runMonth(workspace.company(), 1);
    const Berlist payslip =
        db.from<Berlist>().where(&Berlist::blt11, saved.zan11).where(&Berlist::blt00, "01").first().value();
    EXPECT_EQ(std::tuple(payslip.blt14, payslip.blt19), std::tuple(400'000, 0)) << "15 % of 400,000 without it";
}

// TEST_F creates its fixture without arguments, so another payroll year needs a class of its own.
struct EmployeeFormTestOf2026 : EmployeeFormTest {
    EmployeeFormTestOf2026() : EmployeeFormTest(2026) {}
};

// The row that the save adds has no amount, and exempts up to the year's average earnings, 715,765 in 2026: of
// 1,000,000 in May, 15 % of the 284,235 above it is due, and the payslip's line shows the 715,765 that it exempted.
TEST_F(EmployeeFormTestOf2026, AYoungPersonPaidAboveTheAverageEarningsPaysTaxOnWhatIsAboveThem)
{
    auto& form = open();
    typeIn(form, "fiatal ferenc", "3030601", "2026.01.01", "1000000");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();

    const Zantovar saved = stored("Fiatal Ferenc");
    EXPECT_EQ(childRowsOf<Berado>(db, saved.zan11).values(&Berado::ado13), std::vector<Value>{0});
    runMonth(workspace.company(), 5);
    const Berlist payslip =
        db.from<Berlist>().where(&Berlist::blt11, saved.zan11).where(&Berlist::blt00, "05").first().value();
    // 1,000,000 - 715,765 = 284,235 is the taxed part, and 15 % of it is 42,635.25, stored as
    // 42,635.
    EXPECT_EQ(std::tuple(payslip.blt16, payslip.blt18, payslip.blt19), std::tuple(1'000'000, 284'235, 42'635));
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Reliefs), (std::vector<Slot>{{TaxAllowance::Under25, 715'765}}));
}

// Whoever the clerk types in, with a citizenship chosen or not, gets the under-25 row only while under 25, and the
// month's tax that goes with it.
TEST_F(EmployeeFormTest, ANewPersonTypedInGetsTheRowsAndTheTaxOfHisAge)
{
    // The identifiers decide the outcome. 3030601 and 4040301 are births in 2003 and 2004, so no
    // tax is due; 2980601 and 1900601 are births in 1998 and 1990, so the full 15 % of 400,000 is
    // due, which is 60,000.
    const struct {
        const char* name;
        const char* personId;
        const char* citizenship; ///< none chosen when empty
        bool under25;
        int tax;
    } cases[] = {
        {"fiatal ferenc", "3030601", "magyar", true, 0},   {"fiatal fanni", "4040301", "", true, 0},
        {"anya anna", "2980601", "", false, 60'000}, // 27: the mothers' allowance is the clerk's to add
        {"anya aliz", "2980602", "magyar", false, 60'000}, {"idos imre", "1900601", "", false, 60'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = open();
        typeIn(form, c.name, c.personId, "2025.01.01", "400000");
        // Tests the first character, so an empty text leaves the citizenship as the form proposed
        // it.
        if (*c.citizenship)
            choose(form, "zan22", c.citizenship);
        press(form, Qt::Key_F2);
        ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
        // Looked up by identifier, because the name is capitalised on saving and would not match
        // the one typed.
        const Zantovar saved = findEmployee(db, QString(c.personId)).value();
        EXPECT_EQ(saved.zan22, CitizenshipItem::Hungarian);
        EXPECT_EQ(childRowsOf<Berado>(db, saved.zan11).values(&Berado::ado12),
                  c.under25 ? std::vector<Value>{TaxAllowance::Under25} : std::vector<Value>{});
        // Closes this form and lets the pending events run, so that the next round begins with a
        // newly opened one.
        form.close();
        QCoreApplication::processEvents();
    }
    // One run pays all five people, so it has to wait until the last of them is saved.
    runMonth(workspace.company(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Berlist payslip =
            db.from<Berlist>().where(&Berlist::blt11, QString(c.personId)).where(&Berlist::blt00, "01").first().value();
        EXPECT_EQ(std::tuple(payslip.blt14, payslip.blt19), std::tuple(400'000, c.tax));
    }
}

// One saved without a citizenship before it was proposed gets the allowance once the clerk picks one that may claim it;
// one who declined it is not asked again while his citizenship stays.
TEST_F(EmployeeFormTest, ChoosingACitizenshipThatMayClaimItGivesTheUnder25AllowanceThatAPersonLacks)
{
    // Inserted straight into the table and not through the form, so none of the three has an
    // allowance row to begin with.
    const auto young = [&](const QString& name, const QString& personId, int citizenship) {
        return add(name, [&](Zantovar& employee) {
            employee.zan11 = personId;
            employee.zan22 = citizenship;
        });
    };
    const Zantovar unset = young("Fiatal Ferenc", "3030601", 0);
    const Zantovar chinese = young("Fiatal Feng", "3030602", 12);
    // A Hungarian who is under 25 and has no allowance row looks just like one who deleted it,
    // which is how the form has to take him.
    const Zantovar declined = young("Fiatal Frigyes", "3030603", CitizenshipItem::Hungarian);
    const auto kinds = [&](const Zantovar& employee) {
        return childRowsOf<Berado>(db, employee.zan11).values(&Berado::ado12);
    };
    auto& form = open();
    // An ASSERT leaves just the function it stands in, here this one, and needs it to return
    // nothing. After a failed save the test goes on with the next person.
    const auto save = [&](const Zantovar& employee, const std::function<void()>& change) {
        ASSERT_TRUE(form.persons.seek(&Zantovar::zan11, employee.zan11));
        press(form, Qt::Key_F4);
        change();
        press(form, Qt::Key_F2);
        ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();
    };
    save(unset, [&] { choose(form, "zan22", "magyar"); });
    EXPECT_EQ(kinds(unset), std::vector<Value>{TaxAllowance::Under25});
    save(chinese, [&] { choose(form, "zan22", "magyar"); });
    EXPECT_EQ(kinds(chinese), std::vector<Value>{TaxAllowance::Under25});
    save(declined, [&] { type(form, "zan17", "06 1 234 5678\n"); });
    EXPECT_TRUE(kinds(declined).empty());
}

TEST(EmployeeFormLook, TheTaxAllowanceTitlesAreShownWholeInTheCellsAndInTheOpenList)
{
    TestWorkspace workspace(2025, Content::Sample);
    auto& form = workspace.open<EmployeeForm>("zantovar");
    // Chooses somebody who has a family row, so the form shows a person with real content.
    form.showPerson(workspace.db().from<Zangyer>().first().value().zan11);
    // The narrowest width the form allows is the hardest case for the titles.
    form.resize(form.minimumSizeHint().width(), 620);
    press(form, Qt::Key_F4);
    form.enterPage(1);
    auto& grid = child<QTableView>(form, "taxAllowances");
    grid.setFocus(Qt::TabFocusReason);
    press(form, Qt::Key_Insert);
    // The cell's editor is made when the row is inserted and takes the focus, which is the way to
    // get hold of it.
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    keys(form, "cs");
    picture(form, "zantovar-tax-allowance-open");
    // Carries out the layout work still waiting, since the widths measured below would otherwise
    // be those from before it.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The titles in the cells are not cut either.
    // The style keeps a margin on each side of the text twice: once for the cell and once as it draws.
    const int margins = 4 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QModelIndex cell = grid.model()->index(row, 0);
        // A cell may ask for a font of its own. Measuring with the grid's font would then give the
        // wrong width.
        const QVariant font = cell.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid.font());
        EXPECT_GE(grid.columnWidth(0), metrics.horizontalAdvance(cell.data().toString()) + margins)
            << cell.data().toString().toStdString();
    }

    QStyleOptionComboBox option;
    // Describes the box to the style as it is drawn, so that the style can tell how much room is
    // left for the text beside the arrow and the frame.
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // With an empty list the loop below would check nothing and pass.
    ASSERT_GT(box->count(), 1);
    for (int line = 0; line < box->count(); ++line) {
        const int text = box->fontMetrics().horizontalAdvance(box->itemText(line));
        EXPECT_GE(field.width(), text) << box->itemText(line).toStdString();
        EXPECT_GE(box->view()->minimumWidth(), text) << box->itemText(line).toStdString();
    }
    // It may reach over the next cells, but not out of the grid.
    EXPECT_LE(box->geometry().right(), grid.viewport()->width());
}

TEST(EmployeeFormLook, EveryPageFitsASmallScreenAndTheSheetsPrint)
{
    for (const int year : {2017, 2025}) {
        TestWorkspace workspace(year, Content::Sample);
        auto& form = workspace.open<EmployeeForm>("zantovar");
        form.showPerson(workspace.db().from<Zangyer>().first().value().zan11);
        form.resize(1340, 620);
        press(form, Qt::Key_F4);
        // Set directly on the person being edited, without going through a control.
        form.editPerson().zan123 = true;
        for (int page = 0; page < 3; ++page) {
            form.enterPage(page);
            picture(form, QString("zantovar-%1-%2").arg(year).arg(page + 1));
            if (page == 1) {
                // Even at its narrowest, no grid of the pay page scrolls sideways, so no heading is cut.
                form.resize(form.minimumSizeHint().width(), 620);
                QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                for (const char* name : {"allowances", "taxAllowances", "deductions"}) {
                    const auto& grid = child<QAbstractItemView>(form, name);
                    // A scroll bar whose maximum is 0 has nowhere to go, which means that all the
                    // columns fit.
                    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << name << ' ' << form.width();
                }
                form.resize(1340, 620);
            }
        }
        if (year == 2025) {
            form.enterPage(0);
            for (const char* control : {"zan139", "zan125"}) {
                child(form, control).setFocus(Qt::TabFocusReason);
                picture(form, QString("zantovar-focus-") + control);
            }
        }
        // These are the limits of the small screen. The form's least size has to stay within them,
        // or the window could not be made to fit.
        EXPECT_LE(form.minimumSizeHint().width(), 1340) << year;
        EXPECT_LE(form.minimumSizeHint().height(), 620) << year;
        // Abandons the edit before printing, so the flag set above is not saved.
        press(form, Qt::Key_F4);

        form.enterPage(0);
        click(form, "cmdPotszab");
        // The sheet is read back from the PDF as text, and finding the dependant's name shows that
        // it was filled from the person on view.
        EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/potszab.pdf").contains(form.dependants->gye12));
        if (year == 2025) {
            workspace.openForm("zantovar_karton");
            EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/zantovar.pdf").contains(form.dependants->gye18));
        }
    }
}

} // namespace
} // namespace zan::test
