// The data view of an own list over employees and their deductions, against reading both tables through the store
// with one query each; and the list's data export against the view.

#include "own_lists.h"
#include "measuring.h"

#include "core/clock.h"
#include "files/table_export.h"
#include "payroll/install/sample_company.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/ownlists/list_export.h"
#include "payroll/ownlists/own_list.h"
#include "payroll/rules/expression_functions.h"
#include "rows/zanlevon.h"
#include "store/database.h"
#include "support/test_company.h"

#include <QTemporaryDir>

namespace zan::test {
namespace {

// Defines a list over two tables: the terms in lst27 all come from ZANTOVAR, those in lst28 all
// from ZANLEVON.
Zanlst deductionsList()
{
    using ownlists::fieldTerm;
    Zanlst list;
    list.lst13 = "Levonások";
    list.lst18 = "zantovar";
    list.lst19 = "ZAN12";
    list.lst20 = "ZANTOVAR.ZAN11";
    list.lst21 = "zanlevon";
    list.lst22 = "szem";
    list.lst23 = true;
    // The mask of the first term has eleven nines in groups of one, six and four.
    list.lst27 =
        ownlists::joinTerms({fieldTerm("ZANTOVAR.ZAN11", "13", 0, "9-999999-9999"),
                             fieldTerm("ZANTOVAR.ZAN12", "40", 0, ""), fieldTerm("ZANTOVAR.ZAN116", " 8", 0, "")});
    list.lst28 =
        ownlists::joinTerms({fieldTerm("ZANLEVON.LEV11", "40", 0, ""), fieldTerm("ZANLEVON.LEV15", " 9", 0, "")});
    // All three conditions have to hold. The date bound is exclusive: 31 December 2029 passes, 1
    // January 2030 does not.
    list.lst29 = "ZANTOVAR.ZAN116>0 .AND. !EMPTY(ZANTOVAR.ZAN12) .AND. ZANTOVAR.ZAN43<{2030.01.01}";
    return list;
}

} // namespace

// Takes three timings that build on each other: reading both tables, making the list's lines, and
// exporting them. The export uses the list and the rows that the view left behind, so the view has
// to run before it.
void measureOwnLists(const std::function<void(const char*, double)>& print)
{
    TestCompany data;
    Database& db = data.db();
    install::addSamplePersons(db, 2025, 10'000);
    const FixedClock clock({2025, 6, 1});
    CompanyScope scope(data.company(), clock);
    const Zanlst definition = deductionsList();

    qint64 rowsRead = 0;
    const double read =
        milliseconds([&] { rowsRead = qint64(db.from<Zantovar>().all().size() + db.from<Zanlevon>().all().size()); });
    // Declared outside the timed work so that they outlive it. The optional lets the list be
    // constructed within the timing, so that its setup counts as part of the view.
    ownlists::ListRows rows;
    std::optional<ownlists::OwnList> list;
    qint64 lines = 0;
    // Asks for the text of each line and counts those that are not empty. A person with two linked
    // rows adds at most three: one first line and two second lines.
    const double view = milliseconds([&] {
        list.emplace(db, definition, scope);
        rows = list->read();
        for (const ownlists::ListLine& line : rows.lines) {
            lines += !list->firstLine(line).isEmpty();
            for (const Row* linked : line.linked)
                lines += !list->secondLine(line, linked).isEmpty();
        }
    });
    const QTemporaryDir folder;
    // Covers building the export table, writing it and writing the list's texts, both under the
    // same base path.
    const double exported = milliseconds([&] {
        const ownlists::ListExport table = ownlists::exportList(*list, rows);
        const QString path = folder.filePath("zangelis");
        writeExport(table.table, {path, ExportType::Excel5});
        ownlists::writeListTexts(path, table, CodePage::Cp1250);
    });
    std::fprintf(stderr, "  %lld rows read in %.0f ms; the list's %lld lines in %.0f ms, their export in %.0f ms\n",
                 rowsRead, read, lines, view, exported);
    // The view is the divisor of the second ratio: 100 ms of reading, 300 ms of view and 150 ms of
    // export give 3 and 0.5.
    print("ownlist_view_vs_read", view / read);
    print("ownlist_export_vs_view", exported / view);
}

} // namespace zan::test
