/*
 * Checks what is drawn up from a payslip: its text, the year to date, its row on the sheet,
 * running totals and the pages for a character printer. The fixture makes one payslip in memory
 * with figures that agree with one another, and the tests change it through the reference `p`
 * before they call the code under test. That payslip itself is never stored, so a test that needs
 * rows in the database inserts them first. Expected sums are worked out from the fixture's
 * 800,000.
 */
#include "payroll/lists/character_lists.h"
#include "payroll/lists/egyber.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/lists/payslip_totals.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/adobev.h"
#include "rows/berall.h"
#include "support/test_company.h"

namespace zan::lists {
namespace {

using namespace install;

// `simplified()` turns the no-break spaces that group the digits into plain ones and shrinks runs
// of spaces, so the expected texts here can be typed with single spaces. A test of the grouping
// itself has to read `amount` directly.
QStringList textOf(const Entries& entries)
{
    QStringList lines;
    for (const Entry& entry : entries) {
        // Entries without a caption are dropped, so an index into this list can differ from the
        // index in `entries`.
        if (!entry.caption.isEmpty())
            lines << (entry.caption + ' ' + entry.amount).simplified();
    }
    return lines;
}

class Payslips : public testing::Test {
protected:
    /// 800,000 gross, with 15% tax, 18.5% contribution and a garnishment of 30,000.
    Payslips()
    {
        p.blt11 = slip.person.zan11;
        p.blt00 = p.blt10 = "03";
        p.blt12 = p.blt14 = p.blt16 = p.blt18 = 800'000;
        appendSlot(p, SlotGroup::WageItems, 99, 800'000);
        appendSlot(p, SlotGroup::Deductions, deduction::garnishment, 30'000);
        p.blt19 = 120'000;
        p.blt192 = 148'000;
        // 120,000 + 148,000 + 30,000 = 298,000, and 800,000 less that is the 502,000 below. The
        // fixture computes none of these, so a test that changes one has to set the others it
        // wants to agree.
        p.blt21 = 298'000;
        p.blt199 = 502'000;
        p.blt26 = 104'000;
    }

    // Takes the name of a deduction from the dictionary, so the expected text follows the stored
    // data.
    QString kind(int code) const { return rules.dictionaries().szoertek(code, "LEV11"); }
    // A form feed as the page break lets the tests split and count pages, and the fixed time keeps
    // the output the same on any day.
    CharacterJob job(CharacterSettings settings = {}) const
    {
        CharacterPrinter printer;
        printer.ujlap = "\f";
        return {printer, settings, QDateTime({2025, 4, 2}, {8, 0})};
    }

    test::TestCompany t;
    Rulebook rules{t.company()};
    Payslip slip{t.addEmployee("Kiss Pál"), {}};
    // The order of these members matters: `rules` needs the company, `slip` the stored employee,
    // and `p` refers into `slip`.
    Berlist& p = slip.row;
};

TEST_F(Payslips, APlainMonthReadsFromTheGrossToTheTransfer)
{
    const PayslipText text = egyber(rules, slip, 3, false);
    EXPECT_EQ(textOf(text.earnings),
              QStringList({"Besorolási bér: 800 000", "Alapbér: 800 000", "Bruttó bér: 800 000",
                           "Bruttó jövedelem: 800 000", "Adóalap: 800 000", "SZJA elöleg: 120 000"}));
    // The contribution takes number 1 ahead of the stored deductions, so the garnishment is 2. The
    // insured days are the 31 of March.
    EXPECT_EQ(textOf(text.deductions),
              QStringList({"Egyéb levonások:", "1. társ.biztosítási járulék 148 000",
                           "2. " + kind(deduction::garnishment) + " 30 000", "Levonások összesen: 298 000",
                           "Átutalás: 502 000", "Munkáltatói kötelezettségek bérfeladás előtt",
                           "biztosított napok száma 31", "szoc.hozzájárulási adó 104 000"}));
}

TEST_F(Payslips, APensionerWithoutEmployersChargesHasNoEmptyHeading)
{
    // A working pensioner pays no contribution, and the employer owes no social tax on the pay.
    p.blt192 = p.blt26 = 0;
    // Without the contribution 120,000 + 30,000 = 150,000 is withheld, which leaves 650,000.
    p.blt21 = 150'000;
    p.blt199 = 650'000;
    const QStringList deductions = textOf(egyber(rules, slip, 3, false).deductions);
    EXPECT_FALSE(deductions.join('|').contains("Munkáltatói kötelezettségek")) << qPrintable(deductions.join('|'));
    // The transfer comes last, so the line of insured days has gone together with the heading.
    EXPECT_EQ(deductions.last(), "Átutalás: 650 000");
}

TEST_F(Payslips, HoursReliefsLeavingAndThePostedSocialTaxShow)
{
    // A second wage item makes the list number its items, so the base pay becomes "1. Alapbér:".
    appendSlot(p, SlotGroup::WageItems, title::overtime, 1);
    // Fills the slot that the line above appended. `Number(29) / 4` is 7.25 hours, where plain
    // integers would give 7.
    setWorkedTime(p, 2, {Number(29) / 4, 3});
    p.blt192k = 8'000;
    slip.person.zan44 = Date(2025, 3, 20);
    // A posted return row of the same person and month takes precedence: the text shows its 66,196
    // and not the payslip's 104,000. Leaving on the 20th likewise cuts the insured days from 31 to
    // 20.
    Adobev posted;
    posted.zan11 = p.blt11;
    posted.adt10 = "03";
    posted.ada446 = 66'196;
    t.db().insert(posted);

    const PayslipText text = egyber(rules, slip, 3, false);
    EXPECT_EQ(text.earnings[1].caption, "1. Alapbér:");
    EXPECT_EQ(text.earnings[2].caption, "2. " + rules.titles().name(title::overtime) + "  7,25 óra  3 nap");
    for (const char* line :
         {"2. tb.járulék kedvezmény -8 000", "biztosított napok száma 20", "szoc.hozzájárulási adó 66 196"})
        EXPECT_TRUE(textOf(text.deductions).contains(line)) << line;
}

TEST_F(Payslips, TheYearEndsWithTheMonthAndKeepsEveryDigit)
{
    // April is stored to show that it stays out: three months of 800,000 make 2,400,000, of
    // 400,000 make 1,200,000, and of 2 days make 6. `blt10` stays "03" on all four copies, so the
    // months are told apart by `blt00`.
    for (const char* month : {"01", "02", "03", "04"}) {
        Berlist row = p;
        row.blt00 = month;
        row.blt30 = 400'000;
        row.blt32 = 2;
        t.db().insert(row);
        Berall sums;
        sums.all11 = p.blt11;
        sums.ho_00 = month;
        sums.ho_09 = sums.ho_13 = 800'000;
        t.db().insert(sums);
    }
    const YearToDate year = egyber(rules, slip, 3, true).year.value();
    EXPECT_EQ(textOf(year.income), QStringList{"Felvett bruttó bér 2 400 000"});
    EXPECT_EQ(year.contributions[0].amount, "444\u00a0000 (148\u00a0000)"); // grouped like every amount
    EXPECT_EQ(textOf(year.contributions)[1], "KIVA kötelezettség 1 200 000 (400 000)");
    EXPECT_TRUE(year.contributions[2].amount.startsWith("kivett/ö.:   6 /"));
}

// The employer bears 4,000 of the 9,000 fund fee, so 5,000 is left in its column and the
// deductions fall from 298,000 to 294,000. Those 4,000 stay out of `epotlek`, which has the travel
// allowance's 7,000 alone.
TEST_F(Payslips, TheSheetTakesWhatTheEmployerBearsOffTheContribution)
{
    appendSlot(p, SlotGroup::Deductions, deduction::privatePensionFund, 9'000);
    appendSlot(p, SlotGroup::TaxFree, deduction::privatePensionFund, 4'000);
    appendSlot(p, SlotGroup::TaxFree, title::travelAllowance, 7'000);
    const SheetRow row = sorber(rules, slip);
    EXPECT_EQ(row.alap_ber, 800'000);
    EXPECT_EQ(row.potlek.at(1), 800'000);
    EXPECT_EQ(row.vall_jar, 148'000);
    EXPECT_EQ(row.letiltas, 30'000);
    // The garnishment has a column of its own and must not be counted among the other deductions
    // as well.
    EXPECT_FALSE(row.levonas.contains(deduction::garnishment));
    EXPECT_EQ(row.mag_nyug, 5'000);
    EXPECT_EQ(row.levonasok, 294'000);
    EXPECT_EQ(row.epotlek, 7'000);
}

TEST_F(Payslips, TotalsFollowTheLawOfTheSubjectMonthAndCountMonthEndCashOnly)
{
    PayslipTotals totals;
    // With nothing transferred, the payslip counts as paid in cash.
    p.blt199 = 0;
    p.blt23 = 20'505;
    p.blt00 = "06";
    totals.add(p, 2020);
    p.blt00 = "07";
    // The second payslip is a mid-month one: its 20,505 goes to `hokozos` and into `kifizos`,
    // 41,010 for both, but not into the cash to be counted out at the month's end.
    p.blt28 = true;
    totals.add(p, 2020);
    EXPECT_EQ(totals.nyugdjs, 148'000);
    EXPECT_EQ(totals.majars, 148'000);
    EXPECT_EQ(totals.kifizos, 41'010);
    EXPECT_EQ(totals.hokozos, 20'505);
    EXPECT_EQ(totals.cash.total(), 20'505);
    EXPECT_EQ(totals.cashPayees, 1);
}

TEST_F(Payslips, TheCharacterSheetHasOnlyUsedColumnsAndSixteenPersonsToAPage)
{
    const std::vector<SheetRow> rows(17, sorber(rules, slip));
    const QStringList pages = characterSheet(rules, rows, 3, job({Density::Condensed, true, true, false})).split('\f');
    // Sixteen persons fill the first page, and the seventeenth shares the second with the totals.
    // The third piece is what `split` leaves after the second form feed.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].count("KISS PÁL"), 16);
    const QStringList lines = pages[1].split('\n');
    EXPECT_EQ(lines[6], "ALAPBÉR    BRUTTÓ BÉR T.B. JÁR.  SZJA ELÖLE LEV.ÖSSZES   ÁTUTALÁS ");
    EXPECT_EQ(lines[10], QString("** átutalás **").rightJustified(86));
    // Seventeen equal rows: 17 x 800,000 = 13,600,000, 17 x 148,000 = 2,516,000 and 17 x 502,000 =
    // 8,534,000.
    EXPECT_EQ(lines[12], "  13600000   13600000    2516000    2040000    5066000    8534000 <- Mindösszesen");
}

TEST_F(Payslips, CharacterPayslipsShareAPageUnlessTheyHaveTheYear)
{
    const std::vector<Payslip> three(3, slip);
    const QString halves = characterPayslips(rules, three, {3}, job());
    // Two payslips share the first page and the third has the second, so three payslips make two
    // form feeds. With the year each takes a page of its own, closed by the declaration.
    EXPECT_EQ(halves.count('\f'), 2);
    EXPECT_TRUE(halves.contains("Lap:  3"));
    EXPECT_TRUE(halves.contains("\n Besorolási bér:                       800 000   Egyéb levonások:"));

    const QString wholes = characterPayslips(rules, three, {3, true, "Nyilatkozom"}, job());
    EXPECT_EQ(wholes.count("\n\nNyilatkozom\n\f"), 3);
    EXPECT_TRUE(wholes.contains("\n   Havi bér összesítések a tárgyhóig                  összeg (előző havi)\n"));
}

} // namespace
} // namespace zan::lists
