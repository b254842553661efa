/*
 * Checks payroll lists printed as fixed-width text, where the position of each character matters
 * as much as the amounts. payslipOf makes a payslip with known sums, rowOf reduces it to a sheet
 * row, and the functions under test turn either into one string. A form feed stands for the
 * printer's new page, so the tests split the string into pages or lines and address these by
 * position. A changed heading or column width therefore shifts many expected values.
 */
#include "payroll/lists/character_lists.h"

#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "support/test_company.h"

#include <gtest/gtest.h>

namespace zan::lists {
namespace {

QString blanks(int count)
{
    return QString(count, u' ');
}

class CharacterLists : public testing::Test {
protected:
    CharacterLists() { job.printer.ujlap = "\f"; }

    /// 400,000 gross, less 74,000 contribution and 60,000 tax.
    Payslip payslipOf(const QString& name)
    {
        Payslip payslip{company.plainEmployee(name), {}};
        payslip.person.zan43 = Date(2020, 2, 3);
        Berlist& p = payslip.row;
        p.blt11 = payslip.person.zan11;
        p.blt00 = p.blt10 = "03";
        appendSlot(p, SlotGroup::WageItems, payslip.person.zan133, 400'000);
        p.blt12 = p.blt14 = p.blt16 = p.blt18 = 400'000;
        p.blt192 = 74'000;
        p.blt19 = 60'000;
        // The deductions are 74,000 + 60,000 = 134,000, and 400,000 - 134,000 leaves 266,000 to
        // pay. These sums are set by hand, so changing one means changing the others.
        p.blt21 = 134'000;
        p.blt199 = 266'000;
        return payslip;
    }

    SheetRow rowOf(const QString& name) { return sorber(rules, payslipOf(name)); }
    QStringList sheetLines(const std::vector<SheetRow>& rows)
    {
        return characterSheet(rules, rows, 3, job).split('\n');
    }

    test::TestCompany company;
    Rulebook rules{company.company()};
    CharacterJob job{{}, {Density::Condensed, true, true, false}, QDateTime({2025, 4, 2}, {8, 30})};
};

TEST_F(CharacterLists, TheNarrowSheetHasOnlyTheColumnsInUseAndTotalsTheMidMonthRowsApart)
{
    std::vector rows = {rowOf("Ábel Éva"), rowOf("Kiss Pál"), rowOf("Tóth Ottó")};
    // rowOf puts the net pay under transfer; the swap makes this a cash payment of 266,000 with a
    // transfer of 0.
    std::swap(rows[1].atutalas, rows[1].kifizetes);
    std::swap(rows[2].atutalas, rows[2].kifizetes);
    rows[2].hokozi = true;

    // The grand total covers all three rows: 3 x 400,000 = 1,200,000 gross and 2 x 266,000 =
    // 532,000 in cash. The mid-month line repeats the third person's share of it and is not added
    // on top.
    const QStringList expected = {
        "Tárgyhó: 2025.03." + blanks(20) + "Készült:2025.04.02 08:30:00" + blanks(20) + "Lap:  1",
        "",
        "B  É  R  T  É  T  E  L   L   E   V   O   N   Á   S   O ",
        "ALAPBÉR    BRUTTÓ BÉR T.B. JÁR.  SZJA ELÖLE LEV.ÖSSZES   ÁTUTALÁS  KIFIZETÉS ",
        QString(97, u'='),
        "ÁBEL ÉVA",
        "    400000     400000      74000      60000     134000     266000          0",
        blanks(83) + "** átutalás **",
        "KISS PÁL",
        "    400000     400000      74000      60000     134000          0     266000",
        blanks(71) + "átvette:__________________",
        "TÓTH OTTÓ",
        "    400000     400000      74000      60000     134000          0     266000",
        blanks(73) + "*** hóközi kifizetés ***",
        QString(97, u'='),
        "   1200000    1200000     222000     180000     402000     266000     532000 <- Mindösszesen",
        QString(97, u'-'),
        "    400000     400000      74000      60000     134000          0     266000 <- Ebből hóközi ",
        "\f",
    };
    // The four lines that come before the month are left out of the comparison.
    EXPECT_EQ(sheetLines(rows).mid(4).join('\n'), expected.join('\n'));
}

TEST_F(CharacterLists, WidePaperGivesEachTitleAColumnUnlessItsAmountsCancelOut)
{
    job.settings.widePaper = true;
    std::vector rows = {rowOf("Ábel Éva"), rowOf("Kiss Pál")};
    const int otherTitle = rules.titles().highestCode();
    // The column would total 5,000 - 5,000 = 0, so it is dropped. Once the second entry is erased
    // the column appears, and the person without that title gets a 0 in it.
    rows[0].potlek[otherTitle] = 5'000;
    rows[1].potlek[otherTitle] = -5'000;
    EXPECT_EQ(sheetLines(rows).at(7), "ALAPBÉR    BRUTTÓ BÉR T.B. JÁR.  SZJA ELÖLE   ÁTUTALÁS ");

    rows[1].potlek.erase(otherTitle);
    const QStringList lines = sheetLines(rows);
    EXPECT_EQ(lines.at(10), "    400000       5000     400000      74000      60000     266000");
    EXPECT_EQ(lines.at(13), "    400000          0     400000      74000      60000     266000");
}

TEST_F(CharacterLists, ASheetsPageEndsWithThePersonWhoPassesItsLength)
{
    const struct {
        Density density;
        bool landscape;
        int persons;
    } cases[] = {{Density::Condensed, true, 16},
                 {Density::Normal, true, 11},
                 {Density::Elite, true, 14},
                 {Density::Condensed, false, 17}};
    // Eighteen persons are more than one page holds in each case, the largest being 17, so the
    // sheet has to run on to a second page.
    const std::vector rows(18, rowOf("Kiss Pál"));
    for (const auto& [density, landscape, persons] : cases) {
        job.settings = {density, landscape};
        // The text ends with a form feed, and the empty part after it would otherwise count as a
        // third page.
        const QStringList pages = characterSheet(rules, rows, 3, job).split('\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].count("KISS PÁL"), persons);
        EXPECT_EQ(pages[1].count("KISS PÁL"), 18 - persons);
        EXPECT_TRUE(pages[1].contains("Lap:  2"));
    }
}

TEST_F(CharacterLists, TwoPayslipsShareAPageAndAreNumberedThrough)
{
    job.settings = {};
    std::vector payslips = {payslipOf("Ábel Éva"), payslipOf("Kiss Pál"), payslipOf("Tóth Ottó")};
    // The 12 and the 1 appear as the second and fourth numbers of "0/12/ 0/ 1"; the other two stay
    // 0.
    payslips[0].row.blt32 = 12;
    payslips[0].row.blt27 = 1;

    const QStringList pages = characterPayslips(rules, payslips, {3}, job).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    // The number counts payslips, not pages: the third payslip stands on the second page and is
    // numbered 3.
    EXPECT_TRUE(pages[1].contains("Lap:  3"));
    const QStringList lines = pages[0].split('\n');
    EXPECT_TRUE(lines.at(8).startsWith("        0/12/ 0/ 1 (21)  Adóelöleg számítása : ")) << lines[8].toStdString();
    EXPECT_TRUE(lines.at(8).endsWith("  Mv.kezd: 2020.02.03"));
    EXPECT_EQ(lines.at(10), " Besorolási bér:" + blanks(23) + "400 000   Egyéb levonások:" + blanks(31));
    // indexOf finds the first row of equals signs, which closes the upper payslip 23 lines after
    // its base wage.
    EXPECT_EQ(lines.indexOf(QString(96, u'=')), 10 + 23);
}

TEST_F(CharacterLists, WithTheYearsTotalsEachPayslipHasAPageThatTheDeclarationCloses)
{
    std::vector payslips = {payslipOf("Ábel Éva"), payslipOf("Kiss Pál")};
    // The copy becomes a February row in the database, while the printed payslips have nothing set
    // in blt30. The 1,234,567 in the list can thus come only from the stored row.
    Berlist february = payslips[0].row;
    february.blt00 = "02";
    february.blt30 = 1'234'567;
    company.db().insert(february);
    Beralk fees;
    fees.all11 = february.blt11;
    fees.ho_00 = "02";
    fees.ho_11 = 98'765;
    company.db().insert(fees);

    const QString list = characterPayslips(rules, payslips, {3, true, "Teljesítette"}, job);
    // Two declarations, each straight before a form feed, and two form feeds in all show that a
    // payslip with totals has a page to itself.
    EXPECT_EQ(list.count("\n\nTeljesítette\n\f"), 2);
    EXPECT_EQ(list.count('\f'), 2);
    EXPECT_TRUE(list.contains("\n   KIVA kötelezettség" + blanks(32) + "1\u00a0234\u00a0567 (1\u00a0234\u00a0567)\n"))
        << list.toStdString();
    EXPECT_FALSE(list.contains("98 765")); // The totals leave no room for a right column.
    EXPECT_TRUE(list.contains('\n' + blanks(63) + "Bérjegyzéket átvette:___"));
}

} // namespace
} // namespace zan::lists
