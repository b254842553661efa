/*
 * Checks the table that transfers::bejelent builds for a month and the numbered file that
 * transfers::writeJ08 makes of it. The fixture fills a Books with one employee; the derived one
 * moves him to 2006 and gives the employer the data needed for the file. In the file test the
 * steps build on one another, because the files already in the folder decide the next number.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "payroll/transfers/registration.h"
#include "rows/adjbev.h"
#include "support/books.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zan::test {
namespace {

const QString toth = "28503151232";

class Registration : public ::testing::Test {
protected:
    explicit Registration(int year = 2025) : books(year)
    {
        books.addItem("ZAN46", 2, "munkaviszony", [](Zankodszo& item) { item.kod41 = "20"; });
        books.addEmployee(toth, [year](Zantovar& row) {
            row.zan12 = "Tóth Éva Mária";
            row.zan137 = "123456788";
            // Refers to item 2 of ZAN46 added above, whose kod41 "20" comes out in the jogcim
            // column.
            row.zan46 = 2;
            row.zan43 = {year, 3, 10};
            row.zan44 = {year, 3, 25};
            // The table shows five times this value: 8 here, 40 in the rows.
            row.zan53 = 8;
        });
    }

    QStringList rows(bool startsAndEnds, int month = 3)
    {
        const DataTable table = transfers::bejelent(books.rules(), {.month = month, .startsAndEnds = startsAndEnds});
        QStringList found;
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            found << QStringList{table.at(i, "csaladnev").text(), table.at(i, "utonev").text(),
                                 table.at(i, "jelleg").text(),    table.at(i, "zan43").text(),
                                 table.at(i, "zan44").text(),     table.at(i, "zan53").text(),
                                 table.at(i, "jogcim").text()}
                         .join('|');
        return found;
    }

    Books books;
};

TEST_F(Registration, AStartAndAnEndInTheMonthAreTwoRows)
{
    // The start row (U) leaves zan44 blank although an end date is stored, while the end row (V)
    // carries both dates. The name is split at its first blank.
    EXPECT_EQ(rows(true),
              QStringList({"TÓTH|ÉVA MÁRIA|U|20250310||40|20", "TÓTH|ÉVA MÁRIA|V|20250310|20250325|40|20"}));
    EXPECT_EQ(rows(true, 4), QStringList());
    EXPECT_EQ(rows(false, 4).size(), 3); // every employee in each of the three sets
}

TEST_F(Registration, AContractorsLastReportedJobCodeStandsBesideHisOwn)
{
    const QString id = "17501011113";
    books.addContractor(id, [](Zanalk& row) {
        row.alk12 = "Megbízott Miklós";
        row.alk28 = "41";
        row.alk43 = {2025, 3, 3};
        row.alk51 = "9310";
    });
    // Dated "02", before the month asked for, and with a code unlike alk51, so that mixing up the
    // two columns would show.
    books.add<Adjbev>([&](Adjbev& row) {
        row.zan11 = id;
        row.adt10 = "02";
        row.adj162a = "8111";
    });
    const DataTable table = transfers::bejelent(books.rules(), {.month = 3, .startsAndEnds = true});
    const auto contractor =
        std::ranges::find_if(table.rows, [&](const auto& row) { return row[table.indexOf("zan11")].text() == id; });
    ASSERT_NE(contractor, table.rows.end());
    EXPECT_EQ((*contractor)[table.indexOf("adj162a")].text(), "8111");
    EXPECT_EQ((*contractor)[table.indexOf("zan51")].text(), "9310");
}

class RegistrationOf2006 : public Registration {
protected:
    RegistrationOf2006() : Registration(2006)
    {
        Alkalmazo employer = books.company().employer();
        employer.ado = "12345678-2-42";
        employer.oep_megye = "01";
        employer.fnev = "Minta Kft.";
        books.company().setEmployer(employer);
    }
};

TEST_F(RegistrationOf2006, TheThirdFileOfTheYearAndItsItems)
{
    QTemporaryDir folder;
    // Empty files are enough here, as the number is taken from the file names.
    writeFile(folder.filePath("J0801T12345678242001.601"), "");
    writeFile(folder.filePath("J0801T12345678242002.602"), "");
    EXPECT_EQ(transfers::nextJ08Number(books.rules(), folder.path()), 3);

    DataTable table = transfers::bejelent(books.rules(), {.month = 3, .startsAndEnds = false});
    table.rows.resize(3); // the review left three of them
    const QString path = transfers::writeJ08(books.rules(), folder.path(), 3, table, Date(2006, 4, 3));
    EXPECT_EQ(QFileInfo(path).fileName(), "J0801T12345678242003.603");
    const QStringList lines = decode(readFile(path), CodePage::Cp1252).split("\r\n");
    // A header, three records and the empty piece after the last line end make five.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].size(), 351);
    EXPECT_EQ(lines[0].mid(0, 36), "083    3    J0801T12345678242003.603");
    EXPECT_EQ(lines[0].mid(340), "12345678242");
    EXPECT_EQ(lines[1].size(), 195);
    // Eleven leading characters, the nine digits of zan137 and the employer's tax number without
    // dashes fill the 31 positions before the name.
    EXPECT_EQ(lines[1].mid(0, 31), "3    1    N12345678812345678242");
    EXPECT_EQ(lines[1].mid(31, 4), "TÓTH");
    EXPECT_EQ(lines[1].mid(114, 10), "2006.03.10");

    // With the second file removed, the next takes the number after the last in use rather than the second again.
    QFile::remove(folder.filePath("J0801T12345678242002.602"));
    EXPECT_EQ(transfers::nextJ08Number(books.rules(), folder.path()), 4);
    // Asking reserves nothing: the answer stays 4 until a file with that number stands in the
    // folder.
    EXPECT_EQ(transfers::nextJ08Number(books.rules(), folder.path()), 4);
}

} // namespace
} // namespace zan::test
