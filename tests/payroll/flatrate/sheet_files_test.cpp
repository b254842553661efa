/*
 * Checks how a year's flat-rate sheet is opened, stored and kept to one user, as two dBase tables
 * and a settings file in the export folder. The tests change the rows of the OpenSheet they get,
 * store it and open again; the second table is completed at that next opening. An OpenSheet keeps
 * the year occupied while it lives, so it has to go out of scope before the same year is opened
 * again, which is what the inner blocks are for. Stored tables are also read by a Python library,
 * so a mistake shared by our own writer and reader would show.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/staged_restore.h"
#include "payroll/flatrate/sheet_files.h"
#include "support/outside_program.h"
#include "support/test_company.h"

#include <QFileInfo>

namespace zan::flatrate {
namespace {

class SheetFilesTest : public ::testing::Test {
protected:
    SheetFiles files() const { return sheetFilesOf(data.company()); }

    /// What a reader that we did not write makes of a table: its code page, its fields and its rows.
    static QString outsideReading(const QString& path)
    {
        // Prints the code page on the first line, the fields on the second and then one line for
        // each row, so row n of a table is lines[2 + n] in the tests.
        return test::runPython("import sys, dbfread\n"
                               "t = dbfread.DBF(sys.argv[1])\n"
                               "print(t.encoding)\n"
                               "print(' '.join(f'{f.name}:{f.type}{f.length}.{f.decimal_count}' for f in t.fields))\n"
                               "for r in t: print('|'.join(str(v) for v in r.values()))\n",
                               {path});
    }

    mutable test::TestCompany data{2025};
};

TEST_F(SheetFilesTest, AFirstOpeningMakesBothTablesWithoutRowsInTheExportFolder)
{
    // No folder or table is prepared here: opening has to make them.
    const OpenSheet open = openSheet(files());
    EXPECT_EQ(open.files.first(), data.installation().folder() + "/export/atalkot2025.dbf");
    EXPECT_EQ(open.files.second(), data.installation().folder() + "/export/atalkot20252.dbf");
    EXPECT_EQ(open.files.settings(), data.installation().folder() + "/export/frmatalkot2025.mem");
    EXPECT_TRUE(open.first.rows.empty());
    EXPECT_TRUE(open.second.rows.empty());
    const QString reading = outsideReading(open.files.second());
    EXPECT_EQ(reading.section('\n', 0, 1),
              "cp1250\nMEGNEV:C40.0 JAN:N9.0 FEB:N9.0 MAR:N9.0 APR:N9.0 MAY:N9.0 JUN:N9.0 JUL:N9.0 AUG:N9.0 "
              "SEP:N9.0 OCT:N9.0 NOV:N9.0 DEC:N9.0 OSSZES:N10.0 BOLD:L1.0");
}

TEST_F(SheetFilesTest, TheSecondTableGetsTheRowsAtTheNextOpeningAndKeepsItsOwnRevenue)
{
    {
        OpenSheet open = openSheet(files());
        open.first.rows = newRows();
        open.first.rows[0].months[2] = 1'000'000;
        open.first.rows[1].months[2] = 400'000;
        // The total is set by hand for this row and not for the revenue row. The stored lines show
        // 400000 here and 0 there, so storing adds nothing up.
        open.first.rows[1].osszes = 400'000;
        storeSheet(open);
    }
    {
        OpenSheet open = openSheet(files());
        ASSERT_EQ(open.second.rows.size(), 37u);
        EXPECT_EQ(open.second.rows[0].megnev, "Bevétel");
        // Only the row names are filled in; the 1'000'000 of the first table is not carried over.
        EXPECT_TRUE(open.second.rows[0].months[2].isZero());
        // An earlier version's second table of 36 rows, with a revenue typed into it.
        open.second.rows.pop_back();
        open.second.rows[0].months[2] = 300'000;
        storeSheet(open);
    }
    const OpenSheet open = openSheet(files());
    // The shortened table is back at 37 rows, and the completion has left the typed 300'000 in
    // place.
    ASSERT_EQ(open.second.rows.size(), 37u);
    EXPECT_EQ(open.second.rows[0].months[2], 300'000);
    EXPECT_EQ(open.second.rows[1].megnev, "Költség");
    EXPECT_TRUE(open.second.rows[1].months[2].isZero());
    EXPECT_TRUE(open.second.rows[36].bold);

    const QStringList lines = outsideReading(open.files.first()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2 + 37);
    EXPECT_EQ(lines[2], "Bevétel|0|0|1000000|0|0|0|0|0|0|0|0|0|0|False");
    EXPECT_EQ(lines[3], "Költség|0|0|400000|0|0|0|0|0|0|0|0|0|400000|False");
    EXPECT_EQ(lines[2 + 15].section('|', 0, 0), "Fizetendő szja");
    EXPECT_EQ(lines[2 + 15].section('|', -1), "True");
    EXPECT_EQ(lines[2 + 36], "Fizetendő szoc.hozz.adó|0|0|0|0|0|0|0|0|0|0|0|0|0|True");
}

TEST_F(SheetFilesTest, ATableThatIsNoSheetTableIsNamedAndNothingIsOverwritten)
{
    const SheetFiles where = files();
    // openSheet has not run yet, so the folder must be made before a table can be written into it.
    makeFolder(where.folder);
    DataTable reordered{sheetFields()};
    // Swaps JAN and FEB, which have the same type and length, so only the field names can give the
    // wrong order away.
    std::swap(reordered.fields[1], reordered.fields[2]);
    DataTable lacking{sheetFields()};
    lacking.fields.pop_back();
    // The table is written just to get its bytes. The two functions in the list below use the same
    // path in the same way, and the loop then writes each content afresh.
    const QByteArray sound = [&] {
        writeDbase(where.first(), toTable(Sheet{newRows()}));
        return readFile(where.first());
    }();
    const std::vector<std::pair<const char*, QByteArray>> damaged = {
        {"not a table", "Ez nem tábla"},
        {"cut short", sound.left(sound.size() / 2)},
        {"fields in another order",
         [&] {
             writeDbase(where.first(), reordered);
             return readFile(where.first());
         }()},
        {"a field missing",
         [&] {
             writeDbase(where.first(), lacking);
             return readFile(where.first());
         }()},
    };
    for (const auto& [what, content] : damaged) {
        // Starts each round without a second table, so its absence afterwards shows that openSheet
        // gave up before making one.
        QFile::remove(where.second());
        writeFile(where.first(), content);
        try {
            openSheet(where);
            ADD_FAILURE() << what;
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains("atalkot2025.dbf")) << what << ": " << error.message().toStdString();
        }
        EXPECT_EQ(readFile(where.first()), content) << what;
        EXPECT_FALSE(QFileInfo::exists(where.second())) << what;
    }
}

TEST_F(SheetFilesTest, OneUserAtATimeHasTheSheetOfAYear)
{
    // Has to stay alive to the end of the test: it is what makes the next opening fail, even
    // within the same program.
    const OpenSheet open = openSheet(files());
    try {
        openSheet(files());
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Busy);
        EXPECT_EQ(error.message(), "A 2025. évi átalányadós lapot éppen más használja, most nem nyitható meg.");
    }
    SheetFiles otherYear = files();
    // Another year opens while 2025 is still held, so the hold is on one year's sheet and not on
    // the folder.
    otherYear.ev = 2024;
    EXPECT_NO_THROW(openSheet(otherYear));
}

TEST_F(SheetFilesTest, ACompanyOutsideTheYearsFolderKeepsItsSheetsBesideItsData)
{
    Alkalmazo employer = data.company().employer();
    // Changes only a local copy of the employer and gives the folder relative to the installation.
    // A company under data\2025 is moved to the same place under export, while one elsewhere, such
    // as cegek\kft, keeps its own folder.
    const auto folderOf = [&](const QString& dir) {
        employer.dir = dir;
        return QDir(data.installation().folder()).relativeFilePath(exportFolderOf(data.installation(), employer));
    };
    EXPECT_EQ(folderOf("data\\2025"), "export");
    EXPECT_EQ(folderOf("data\\2025\\kft"), "export/kft");
    EXPECT_EQ(folderOf("cegek\\kft"), "cegek/kft");
}

} // namespace
} // namespace zan::flatrate
