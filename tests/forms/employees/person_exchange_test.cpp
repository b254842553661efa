/*
 * Checks the two exchanges of the employee form: the notice of an absence written as an import
 * file for ABEV, and e-mail addresses read from a text file into zan97. An address file goes from
 * csv() through pickNext to the form's Command3 button, by way of the email_cimek.dbf table, and
 * ends in the employees' rows; names without a match go to a text file of their own.
 * makeAddressTable has to come before csv(), since it also creates the import folder. The tests
 * read results back from the database and the disk, so what the form shows is checked separately.
 */
#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "forms/employees/employee_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/zankodszo.h"
#include "support/field_definitions.h"

#include <QFile>
#include <QTemporaryDir>

namespace zan::test {
namespace {

using employees::EmployeeForm;

class PersonExchange : public testing::Test {
protected:
    EmployeeForm& open() { return workspace.open<EmployeeForm>("zantovar"); }

    // The change is applied before the insert, so its values are part of the row from the first
    // write on.
    Zantovar add(
        const QString& name, const std::function<void(Zantovar&)>& change = [](Zantovar&) {})
    {
        Zantovar employee = workspace.data.plainEmployee(name);
        change(employee);
        db.insert(employee);
        return employee;
    }
    // Works on a copy, so the caller's record keeps the values it was added with while the stored
    // address is fetched afresh.
    QString addressOf(Zantovar person)
    {
        EXPECT_TRUE(db.reload(person));
        return person.zan97;
    }
    QString importFolder() { return workspace.data.installation().folder() + "/import"; }
    // The table starts with one old address, which an import has to replace with the lines of its
    // own file.
    void makeAddressTable()
    {
        makeFolder(importFolder());
        writeDbase(importFolder() + "/email_cimek.dbf",
                   {{{"név", FieldType::Text, 60}, {"e_mail", FieldType::Text, 80}}, {{"Kiss Anna", "régi@pelda.hu"}}});
    }
    QString csv(const QString& name, const QString& text, bool utf8)
    {
        const QString path = importFolder() + "/" + name;
        writeFile(path, utf8 ? text.toUtf8() : encode(text, CodePage::Cp1250));
        return path;
    }
    QString unmatched() { return workspace.data.installation().folder() + "/nemtalált.txt"; }

    TestWorkspace workspace;
    Database& db = workspace.db();
};

TEST_F(PersonExchange, TheNoticeOfALongAbsenceGoesToTheFormProgram)
{
    // Ties each field number of the form to the expression that fills it. The export then has
    // lines of the shape number=value, such as "1=Távol Tamás" for zan12.
    writeDefinition(workspace.data.installation(), "25T1011",
                    {{"A", 1, "zan12"}, {"A", 2, "m.nMb"}, {"A", 3, "m.lcRec"}});
    QTemporaryDir abev;
    makeFolder(abev.path() + "/import");
    Alkalmazo employer = workspace.company().employer();
    employer.abev_dir = abev.path();
    workspace.company().setEmployer(employer);
    Zankodszo reason = db.newRow<Zankodszo>();
    reason.kod1 = "ZAN67";
    reason.kod2 = 99;
    reason.kod3 = "fizetés nélküli szabadság";
    reason.kod42 = "  71";
    db.insert(reason);
    const Zantovar absent = add("Távol Tamás", [](Zantovar& employee) {
        employee.zan65 = {2025, 2, 1};
        // Refers to the reason stored above, whose kod2 is 99.
        employee.zan67 = 99;
    });

    EmployeeForm& form = open();
    ASSERT_TRUE(isPressable(form, "cmdAbev"));
    EXPECT_EQ(widgetNamed(form, "cmdAbev").toolTip(), "25T1011 adatexport ABEV-nek");
    // The third choice is Cancel ("Mégsem"), which must leave no file behind and the button usable
    // for the second attempt.
    workspace.user.willChoose(3);
    click(form, "cmdAbev");
    EXPECT_FALSE(QFile::exists(abev.path() + "/import/25T1011.imp")) << "Mégsem";
    EXPECT_TRUE(workspace.user.said("Kíván a 25T1011 nyomtatványhoz Távol Tamás\nrészére adatokat exportálni?"));

    workspace.user.willChoose(2);
    ASSERT_TRUE(isPressable(form, "cmdAbev"));
    click(form, "cmdAbev");
    const QStringList lines = decode(readFile(abev.path() + "/import/25T1011.imp"), CodePage::Cp1250).split("\r\n");
    EXPECT_TRUE(lines.contains("1=Távol Tamás"));
    // The number of the chosen answer goes into the export through m.nMb: choice 2 gives "2=2".
    EXPECT_TRUE(lines.contains("2=2"));
    EXPECT_TRUE(lines.contains("3=" + QString::number(absent.recno)));
    EXPECT_EQ(form.persons.count(), 1);
}

TEST_F(PersonExchange, AddressesComeFromAFileOfEitherCodePageAndOnlyTheAddressIsWritten)
{
    // One name is the beginning of the other, so a match on the beginning alone would give Anna's
    // address to Anna Mária too.
    const Zantovar anna = add("Kiss Anna"), annaMaria = add("Kiss Anna Mária");
    const Zantovar odon = add("Árvai Ödön");
    makeAddressTable();
    EmployeeForm& form = open();
    ASSERT_TRUE(isPressable(form, "Command3"));
    picture(form, "zantovar_exchange");

    // A pending edit of another person is saved with the import, and the form stays in edit mode.
    click(form, "cmdEdit");
    type(form, "zan17", "06-1-234-5678\t");
    // Of the four lines the heading is neither imported nor reported, one name matches, one is
    // empty and one is unknown. That makes one address, two lines of unmatched names and three
    // rows in the table.
    pickNext(
        csv("címek.csv", "név;e_mail\nKiss Anna;kiss.anna@pelda.hu\n;x@pelda.hu\nSenki Sándor;s@pelda.hu\n", false));
    click(form, "Command3");
    EXPECT_TRUE(workspace.user.said("         1 db cím importálva"));
    EXPECT_EQ(addressOf(anna), "kiss.anna@pelda.hu");
    EXPECT_EQ(addressOf(annaMaria), "");
    EXPECT_EQ(QString::fromUtf8(readFile(unmatched())),
              "Nem azonosítható név: \r\nNem azonosítható név: Senki Sándor\r\n");
    EXPECT_TRUE(form.isEditing());
    // The form opened on Ödön, so the telephone number typed above is his. His row is not in the
    // file and is saved all the same.
    Zantovar edited = odon;
    ASSERT_TRUE(db.reload(edited));
    EXPECT_EQ(edited.zan17, "06-1-234-5678");
    EXPECT_EQ(readDbase(importFolder() + "/email_cimek.dbf").rows.size(), 3u) << "the table keeps the file's lines";

    click(form, "cmdAdd"); // leaves edit mode
    // This file has no heading, so its first line must be taken as data.
    pickNext(csv("utf8.csv", "Árvai Ödön;odon@pelda.hu\n", true));
    click(form, "Command3");
    EXPECT_EQ(addressOf(odon), "odon@pelda.hu");
    // The list left by the first import has to disappear, or it would be read as the result of
    // this one.
    EXPECT_FALSE(QFile::exists(unmatched())) << "every name was found";
}

TEST_F(PersonExchange, TheAddressOfThePersonBeingEditedIsSavedWithTheEditAndTheUsersOwnSaveGoesThrough)
{
    const Zantovar anna = add("Kiss Anna");
    add("Nagy Béla");
    makeAddressTable();
    EmployeeForm& form = open();
    // The rest of the test depends on the form standing on the very person whose address is
    // imported.
    ASSERT_EQ(form.person().zan11, anna.zan11);

    click(form, "cmdEdit");
    type(form, "zan17", "06-1-234-5678\t");
    pickNext(csv("címek.csv", "Kiss Anna;kiss.anna@pelda.hu\n", true));
    click(form, "Command3");
    EXPECT_TRUE(workspace.user.said("         1 db cím importálva"));
    Zantovar stored = anna;
    ASSERT_TRUE(db.reload(stored));
    EXPECT_EQ(stored.zan97, "kiss.anna@pelda.hu");
    EXPECT_EQ(stored.zan17, "06-1-234-5678") << "the pending change goes with the import";
    EXPECT_TRUE(form.isEditing());
    EXPECT_EQ(control(form, "zan97").text(), "kiss.anna@pelda.hu");

    // The import has changed the row under the open edit. Saving again shows that the form has
    // taken over the new state of the row and does not mistake its own write for that of another
    // user ("másik felhasználó").
    type(form, "zan17", "06-1-876-5432\t");
    click(form, "cmdAdd");
    EXPECT_FALSE(form.isEditing()) << workspace.user.lastText().toStdString();
    EXPECT_FALSE(workspace.user.lastText().contains("másik felhasználó"));
    ASSERT_TRUE(db.reload(stored));
    EXPECT_EQ(stored.zan17, "06-1-876-5432");
    EXPECT_EQ(stored.zan97, "kiss.anna@pelda.hu");
}

TEST_F(PersonExchange, AFailedSaveIsToldWithTheCountAndTheUnmatchedNamesAreStillShown)
{
    const Zantovar anna = add("Kiss Anna");
    makeAddressTable();
    EmployeeForm& form = open();
    // Set after add(), so that the fixture's own insert still goes through; from here on a write
    // to an employee fails.
    db.checkWrites(Zantovar::rowType(), [](const Row&) { throw Error(ErrorKind::Busy, "A tábla foglalt."); });
    pickNext(csv("címek.csv", "Kiss Anna;kiss.anna@pelda.hu\nSenki Sándor;s@pelda.hu\n", true));
    click(form, "Command3");
    EXPECT_TRUE(workspace.user.said("         1 db cím mentése sikertelen")) << workspace.user.lastText().toStdString();
    EXPECT_FALSE(workspace.user.said("         1 db cím importálva"));
    EXPECT_EQ(addressOf(anna), "");
    EXPECT_EQ(QString::fromUtf8(readFile(unmatched())), "Nem azonosítható név: Senki Sándor\r\n");
}

TEST_F(PersonExchange, ADamagedTableStopsTheImportNamingIt)
{
    add("Kiss Anna");
    makeAddressTable();
    EmployeeForm& form = open();
    // Damaged after the form was opened, so it is the button press that meets the bad table.
    writeFile(importFolder() + "/email_cimek.dbf", "not a table");
    click(form, "Command3");
    EXPECT_TRUE(workspace.user.lastText().contains("email_cimek.dbf")) << workspace.user.lastText().toStdString();
}

} // namespace
} // namespace zan::test
