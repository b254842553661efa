/*
 * Builds a small payroll in a `Books` database, runs `transfers::dijfiz` for March and checks the
 * rows it stores, the text file written from them and the table for print. The fixture first ties
 * two deduction codes to columns; a test then adds employees and payslips, and `run()` turns the
 * stored rows into lines of text to compare. A run also reaches back into the payslips: `blt191`
 * is cleared or kept depending on the deductions, on whether the month is closed and on whether
 * the run is refused.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/transfers/fee_list.h"
#include "rows/bernap.h"
#include "rows/dijfiz.h"
#include "support/books.h"

#include <QTemporaryDir>

namespace zan::test {
namespace {

// Characters 8 to 10 are 123, which the rows carry as "0123" in fiz04.
const QString toth = "28503151232";
const QString kiss = "18001011238"; // the same characters 8 to 10

class FeeList : public ::testing::Test {
protected:
    FeeList()
    {
        // fiz08 takes the deduction code 05 and fiz09 the code 12, as a company sets them in its structure file.
        for (const auto& [name, comment] : {std::pair("fiz08", "*05"), std::pair("fiz09", "*12")}) {
            Column column = *books.db.table("dijfiz")->column(name);
            column.comment = comment;
            books.db.changeColumn("dijfiz", column);
        }
        books.addItem("ZAN67", 2, "fizetés nélküli szabadság", [](Zankodszo& item) { item.kod42 = "12"; });
        books.addEmployee(toth, [](Zantovar& row) {
            row.zan12 = "Tóth Éva";
            row.zan138 = "8123456789";
        });
    }

    void payslip(const QString& id, const std::vector<std::pair<int, int>>& slots, int supplement = 0)
    {
        books.addPayslip(id, 3, [&](Berlist& row) {
            for (const auto& [code, amount] : slots)
                appendSlot(row, SlotGroup::Deductions, code, amount);
            row.blt191 = supplement;
        });
    }

    QStringList run()
    {
        const auto done = transfers::dijfiz(books.rules(), 3);
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(std::holds_alternative<transfers::FeeListRun>(done));
        QStringList lines;
        for (const Dijfiz& row : books.db.from<Dijfiz>().orderBy(&Dijfiz::fiz04).all())
            lines << QStringList{row.fiz04, row.fiz05, row.fiz07, row.fiz08, row.fiz09, row.fiz10, row.fiz11}.join('|');
        return lines;
    }

    Number supplementOf(const QString& id)
    {
        return books.db.from<Berlist>().where(&Berlist::blt11, id).first()->blt191;
    }

    Books books;
};

TEST_F(FeeList, SlotsOfOneCodeAddUpAndTheSupplementStaysWithAFundFee)
{
    // Code 5 stands in two slots, 3,000 + 500 = 3,500 for fiz08; code 12 gives fiz09 its 1,200 and
    // lets the supplement stay on the payslip.
    payslip(toth, {{5, 3'000}, {12, 1'200}, {5, 500}}, 3'000);
    EXPECT_EQ(run(), QStringList({"0123|8123456789|2503|003500|001200||003000"}));
    EXPECT_EQ(supplementOf(toth), 3'000);

    QTemporaryDir folder;
    const QString path = folder.filePath("dijfiz03.txt");
    transfers::writeFeeList(books.db, path);
    // The empty fiz10 still takes six blanks and fiz05 is filled up with two, so the amounts after
    // them keep their positions.
    EXPECT_EQ(readFile(path), "00002011701238123456789  2503003500001200      003000\r\n");
    EXPECT_EQ(transfers::feeListTable(books.db).at(0, "zan12").text(), "Tóth Éva");
}

TEST_F(FeeList, WithoutTheFundFeeTheSupplementIsClearedButNotInAClosedMonth)
{
    payslip(toth, {{5, 3'000}}, 3'000);
    EXPECT_EQ(run(), QStringList({"0123|8123456789|2503|003000|000000||000000"}));
    EXPECT_EQ(supplementOf(toth), 0);

    Berlist payslip = *books.db.from<Berlist>().where(&Berlist::blt11, toth).first();
    // The run above set the supplement to 0, so it is put back before the month is closed. This
    // time the payslip must keep it, and the run reports the employee by name instead.
    payslip.blt191 = 3'000;
    books.db.save(payslip);
    books.change<Bernap>([](Bernap& month) { month.hozar = month.honap == "03"; });
    const auto done = transfers::dijfiz(books.rules(), 3);
    ASSERT_TRUE(std::holds_alternative<transfers::FeeListRun>(done));
    EXPECT_EQ(std::get<transfers::FeeListRun>(done).supplementsLeft, QStringList({"Tóth Éva"}));
    EXPECT_EQ(supplementOf(toth), 3'000);
    EXPECT_EQ(books.db.from<Dijfiz>().first()->fiz11, "003000");
}

TEST_F(FeeList, EachMemberHisOwnRowAndTheLongAbsentTheirs)
{
    books.addEmployee(kiss, [](Zantovar& row) {
        row.zan12 = "Kiss Ádám";
        row.zan138 = "8234567890";
    });
    books.addEmployee("1700101", [](Zantovar& row) { row.zan12 = "Rövid Azonosító"; }); // no characters 8 to 10
    books.addEmployee("17501011113", [](Zantovar& row) {
        row.zan12 = "Távol Lévő";
        row.zan138 = "8345678901";
        row.zan65 = {2025, 1, 1};
        row.zan67 = 2;
    });
    // This absence starts on 2 March, a day into the month, so it brings no row; the one from 1
    // January brings a row of zeros without any payslip.
    books.addEmployee("17601011125", [](Zantovar& row) {
        row.zan12 = "Később Távol";
        row.zan65 = {2025, 3, 2};
        row.zan67 = 2;
    });
    // The reason left behind without a start of the absence, or with no start of the employment: no one is away.
    books.addEmployee("17701011137", [](Zantovar& row) {
        row.zan12 = "Itt Dolgozó";
        row.zan67 = 2;
    });
    books.addEmployee("17801011149", [](Zantovar& row) {
        row.zan12 = "Sosem Belépett";
        row.zan43 = {};
        row.zan65 = {2025, 1, 1};
        row.zan67 = 2;
    });
    payslip(toth, {{5, 1'000}});
    payslip(kiss, {{5, 2'000}});
    payslip("1700101", {{5, 3'000}});
    // Two members share "0123" and still get a row each, told apart by fiz05. The seven-character
    // id gets none, in spite of its deduction of 3,000.
    EXPECT_EQ(run(),
              QStringList({"0111|8345678901|2503|000000|000000||000000", "0123|8234567890|2503|002000|000000||000000",
                           "0123|8123456789|2503|001000|000000||000000"}));
    const DataTable printed = transfers::feeListTable(books.db);
    EXPECT_EQ(printed.at(1, "zan12").text(), "Kiss Ádám");
    EXPECT_EQ(printed.at(2, "zan12").text(), "Tóth Éva");
}

TEST_F(FeeList, AFeeWiderThanItsColumnChangesNothing)
{
    // Seven digits against a column of six, which holds 999,999 at most. With no code 12 a
    // completed run would clear the supplement, so the 3,000 found at the end shows that a refusal
    // leaves the payslip alone.
    payslip(toth, {{5, 1'000'000}}, 3'000);
    const auto done = transfers::dijfiz(books.rules(), 3);
    ASSERT_TRUE(std::holds_alternative<Refusal>(done));
    EXPECT_EQ(std::get<Refusal>(done).text,
              "Tóth Éva (28503151232): a(z) fiz08 mezőbe írandó összeg nem fér el 6 jegyen: 1000000");
    EXPECT_EQ(supplementOf(toth), 3'000);
}

} // namespace
} // namespace zan::test
