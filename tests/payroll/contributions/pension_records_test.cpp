/*
 * Runs the path from stored payslips and returns to the written pension records file, for two
 * persons who both lack a taj. The test fills an empty company, defines a small three-element file
 * layout, computes sheets and lists, and exports them into a temporary folder. The text read back
 * must hold one block per person, each with its own working time.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/safe_file.h"
#include "payroll/contributions/pension_records.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/zanparm.h"
#include "support/field_definitions.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QTemporaryDir>

namespace zan::contributions {
namespace {

using test::TestCompany;

TEST(PensionRecords, TwoPersonsWithoutATajNumberAreTwoInTheRecordsFile)
{
    // The company starts empty, so the parameters and titles are inserted here, ahead of the
    // Rulebook and the sheets.
    TestCompany company(2010, test::Content::Empty);
    Database& db = company.db();
    Zanparm parameters = db.newRow<Zanparm>();
    parameters.par_modat = {2010, 1, 1};
    parameters.par_nyug1 = 9.5_n;
    db.insert(parameters);
    for (const int code : {1, 2}) {
        Berjogcm title = db.newRow<Berjogcm>();
        title.jog10 = code;
        db.insert(title);
    }
    std::vector<QString> ids;
    for (const char* name : {"Első Ádám", "Második Béla"}) {
        Zantovar person = company.plainEmployee(name);
        // With the taj cleared on both, only other data such as zan11 can keep the two persons
        // apart.
        person.zan137.clear();
        person.zan133 = 2;
        db.insert(person);
        ids.push_back(person.zan11);
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = person.zan11;
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt25 = 200'000;
            db.insert(payslip);
            Adjbev row = db.newRow<Adjbev>();
            row.zan11 = person.zan11;
            row.adt10 = monthText(month);
            row.adt12 = "20";
            row.adj164a = 40;
            row.adj164b = Month(2010, month).firstDay();
            row.adj164c = Month(2010, month).lastDay();
            row.adb071 = 200'000;
            db.insert(row);
        }
    }
    // Shortens the layout rows: the expression is used for two fields of the definition, and so is
    // from. An element without a table leaves table and from empty.
    const auto element = [](const char* kod, const char* expression, const char* flags, const char* table = "",
                            const char* from = "") {
        return test::RecordsDefinition{kod, expression, flags, table, from, from, ".T.", expression};
    };
    // Element 01 opens a person's block, 02 writes his rows of mvidolap, found through
    // mvtorzs.kulcs, and 03 closes it. A key shared by both persons would mix up their working
    // times.
    test::writeRecordsDefinition(company.installation(), "nyenyi2010",
                                 {element("01", "'<szemely>' + alltrim(zan12)", "T"),
                                  element("02", "'<ido>' + mvidolap.ora + dtos(mvidolap.datig) + '</ido>'", "T SKIPREC",
                                          "mvidolap", "mvtorzs.kulcs"),
                                  element("03", "'</szemely>'", "T SKIP")});

    const Rulebook rules(company.company());
    SheetCursor sheets;
    computeSheets(rules, sheets, {}, PersonKind::Employee, ids, true);
    // ListsFor::Records asks for the lists in the form meant for the file, and the same lists
    // object is then passed to the export.
    const PensionLists lists =
        pensionLists(rules, PersonKind::Employee, ids, sheets, Variant::Berjar, {}, ListsFor::Records);
    QTemporaryDir folder;
    Alkalmazo employer = company.company().employer();
    employer.nyenyi_dir = folder.path();
    // The employer is a copy, so the changed folder takes effect only once it is set back, which
    // must happen before the export.
    company.company().setEmployer(employer);
    // A fixed day keeps the export independent of the date on which the test runs.
    const FixedClock clock({2011, 2, 1});
    const CompanyScope scope(company.company(), clock);
    ScriptedPrompter prompter;
    returns::ExportDesk desk;
    // The desk's callbacks stand in for the user: the suggested file name is accepted inside the
    // temporary folder, and showing the file does nothing.
    desk.askFile = [&](const returns::SaveQuestion& question) { return folder.path() + "/" + question.defaultName; };
    desk.showFile = [](const QString&, CodePage) {};
    const returns::NyenyiExport written = exportPensionRecords({company.company(), scope, prompter, desk}, 2010, lists);
    ASSERT_TRUE(written.written);
    // The bytes are decoded from the Cp1250 code page, so that the accented names can be compared
    // as text.
    const QString file = decode(readFile(written.path), CodePage::Cp1250);
    EXPECT_EQ(file.count("<szemely>"), 2) << file.toStdString();
    // Twelve monthly rows of 40 hours become one period: T40, followed by its last day, 31
    // December 2010, as dtos writes it.
    EXPECT_TRUE(file.contains("<szemely>Első Ádám\r\n<ido>T4020101231</ido>")) << file.toStdString();
    EXPECT_TRUE(file.contains("<szemely>Második Béla\r\n<ido>T4020101231</ido>"));
}

} // namespace
} // namespace zan::contributions
