/*
 * Checks how one posted amount spreads to three places: the summary row named by its text, the
 * analytic row of the person and month, and the posting line named by its key. Person, group,
 * month and payslip are not arguments but are read from the shared Collection `c`. A test
 * therefore sets them before it posts, and they stay in force for the posts after that. The
 * catalogue has to be laid out first, because its rows and lines are what the amounts are added
 * to.
 */
#include "core/clock.h"
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::posting {
namespace {

struct Accumulation : ::testing::Test {
    Accumulation()
    {
        const Rulebook catalogueRules(company.company());
        // `std::get` throws if the layout was refused, so a broken setup fails here and not in a
        // later look-up.
        cursors.catalogue = std::get<Catalogue>(layOutCatalogue(catalogueRules, clock));
        employee = company.plainEmployee("Kovács Anna");
        employee.zan133 = 2;
        other = company.plainEmployee("Ács Béla");
        c.postingMonth = c.aktho = 3;
        c.csop = Group::Employee;
        // `c` holds a pointer to the member, so what a test changes in `employee` afterwards
        // applies to the next post.
        c.employee = &employee;
    }

    // `find` gives 0 for a text it does not know, so pass these two helpers only names that the
    // catalogue has.
    const SummaryRow& row(const QString& text) { return c.summary().at(c.summary().find(text)); }
    const PostingLine& line(const QString& key) { return c.postings().at(c.postings().find(key)); }
    // Without a base the post leaves the base sums alone.
    Accumulated post(const QString& text, const Number& amount, std::optional<Number> base = {},
                     const QString& key = {})
    {
        return zan::posting::post(c, text, {.amount = amount, .base = base, .key = key});
    }

    test::TestCompany company{2025};
    FixedClock clock{Date(2025, 3, 5)};
    Cursors cursors;
    Rulebook rules{company.company()};
    // `c` is built before the constructor's body fills `cursors`, and reaches the catalogue
    // through them. It has to be declared after the three objects it is given.
    Collection c{rules, clock, cursors, Range{3, 3}};
    Zantovar employee;
    Zantovar other;
};

TEST_F(Accumulation, CountsEachPersonOnceARowAndKeepsAMonthARow)
{
    post("adóköt.alapbér", 400'000, 400'000, "JOG11 2");
    c.aktho = 2;
    post("adóköt.alapbér", -1'000, {}, "JOG11 2");
    c.employee = &other;
    c.csop = Group::Pensioner;
    post("adóköt.alapbér", 100'000, 100'000, "JOG11 2");
    post("adóköt.alapbér", 0, 50'000, "JOG11 2");

    const SummaryRow& pay = row("adóköt.alapbér");
    // 400,000 - 1,000 + 100,000 = 499,000 in all, of which 399,000 is Kovács Anna's, counted once
    // for two posts. The bases are 400,000 + 100,000 + 50,000, as the row takes the base of the
    // zero amount too.
    EXPECT_EQ(std::tuple(pay.mindossz, pay.fo_ossz, pay.fo_fo, pay.ny_ossz, pay.ny_fo, pay.jaralap),
              std::tuple(qint64(499'000), qint64(399'000), 1, qint64(100'000), 1, qint64(550'000)));
    // The February amount also stands under March, since the column follows the posting month and
    // not `aktho`.
    EXPECT_EQ(pay.months[2], 499'000);
    ASSERT_EQ(c.analytics().size(), 3u);
    const DataTable table = c.analytics().table();
    // By name in Hungarian order within the group: Kovács Anna's February before her March.
    EXPECT_EQ(table.at(0, "szemnev").text() + table.at(0, "honap").text() + table.at(0, "csoport").text(),
              "Kovács Anna02FO ");
    EXPECT_EQ(table.at(0, "osszeg").number(), Number(-1'000));
    EXPECT_EQ(table.at(1, "honap").text(), "03");
    EXPECT_EQ(table.at(2, "szemnev").text() + table.at(2, "csoport").text(), "Ács BélaNY ");
    EXPECT_EQ(table.at(2, "jaralap").number(), Number(100'000)); // a zero amount makes no row, even with a base
    EXPECT_EQ(table.at(2, "jogrek").text(), padLeft(QString::number(c.summary().find("adóköt.alapbér")), 3));
    EXPECT_EQ(line("JOG11 2").booksum1, Number(499'000));
    EXPECT_EQ(line("JOG11 2").booksum2, Number(500'000)); // nor does it reach the posting line
}

TEST_F(Accumulation, AHundredthListsThePersonWithoutChangingTheForints)
{
    // 0.01 rounds to nothing in whole forints, yet unlike a zero it makes an analytic row and
    // counts the person. The posting line keeps the hundredth.
    const Accumulated marker = post("szoc.hozzájárulási adó", Number::scaled(1, 2), 0, "LEV1996");
    ASSERT_TRUE(marker.analytic);
    EXPECT_EQ(marker.analytic->osszeg, 0);
    EXPECT_EQ(row("szoc.hozzájárulási adó").fo_fo, 1);
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 0);
    EXPECT_EQ(line("LEV1996").booksum1, Number::scaled(1, 2));
}

TEST_F(Accumulation, AContractorIsPostedAtHisGrossAndTheEmployerWithoutAPerson)
{
    const Zanalk contractor = company.addContractor();
    c.employee = nullptr;
    c.contractor = &contractor;
    c.csop = Group::Other;
    // The summary and the analytic row take the 80,000, while the posting line takes the base of
    // 100,000, the gross fee.
    const Accumulated fee = post("adóköt.megbízási díj", 80'000, 100'000, "JOG1126");
    EXPECT_EQ(fee.analytic->osszeg, 80'000);
    EXPECT_EQ(row("adóköt.megbízási díj").mb_ossz, 80'000);
    EXPECT_EQ(line("JOG1126").booksum1, Number(100'000));
    EXPECT_EQ(std::tuple(fee.amountCode, fee.baseCode), std::tuple(QString("ADO202"), QString("ADB202")));

    c.summary().at(c.summary().find("rehabilitációs hozzájárulás")).atucim = "6281";
    // With `Group::None` the amount reaches the total, the month and the payee's sum but no
    // group's columns, and makes no analytic row: the one counted below is the contractor's.
    zan::posting::mezobeir(c, c.summary().find("rehabilitációs hozzájárulás"), Group::None, {.amount = 12'345});
    const SummaryRow& rehab = row("rehabilitációs hozzájárulás");
    EXPECT_EQ(std::tuple(rehab.mindossz, rehab.atuossz, rehab.months[2], rehab.mb_ossz, rehab.mb_fo),
              std::tuple(qint64(12'345), qint64(12'345), qint64(12'345), qint64(0), 0));
    EXPECT_EQ(c.analytics().size(), 1u);
}

TEST_F(Accumulation, AnObligationPaidByTransferGoesToABankTwinOfItsLine)
{
    Berlist transferred;
    // One forint in `blt199` is enough to mark the payslip as paid by transfer.
    transferred.blt199 = 1;
    Berlist cash;
    c.payslip = &transferred;
    post(" bérből levont szja elöleg", 60'000, {}, "LEV199000001");
    c.payslip = &cash;
    post(" bérből levont szja elöleg", 10'000, {}, "LEV199000001");
    c.payslip = &transferred;
    post(" bérből levont szja elöleg", 5'000, {}, "LEV199000001");
    std::vector<std::pair<int, Number>> parts;
    for (const PostingLine& l : c.postings().lines())
        if (l.bookpart == u"LEV19" && l.bookline == 90 && l.bookinv == u"00001")
            parts.emplace_back(l.bookbank, l.booksum1);
    // The first transferred post makes the twin and the third adds to it, 60,000 + 5,000, while
    // the cash payslip's 10,000 stays on the original line.
    EXPECT_EQ(parts, (std::vector<std::pair<int, Number>>{{0, 10'000}, {1, 65'000}}));
    // A title's line gets no twin.
    c.payslip = &transferred;
    post("adóköt.alapbér", 1'000, {}, "JOG11 2");
    EXPECT_EQ(line("JOG11 2").bookbank, 1);
}

TEST_F(Accumulation, BasePayGoesToTheCostCentreOfTheWorkNumber)
{
    // The digits of the work number name the account, 541100 becoming "541.100". The amount moves
    // to that line and is not copied, so the line of the title stays at zero.
    employee.zan136 = "AB541100";
    employee.zan48 = 3;
    post("adóköt.alapbér", 400'000, 400'000, "JOG11 2");
    const int cost = c.postings().findAccounts("541.100", "471.", 2);
    ASSERT_NE(cost, 0);
    EXPECT_EQ(c.postings().at(cost).booksum1, Number(400'000));
    EXPECT_EQ(c.postings().at(cost).note2, "termelés");
    EXPECT_EQ(line("JOG11 2").booksum1, Number());

    // Digits of zero name no cost centre, so the pay goes to the title's own line again.
    employee.zan136 = "AB000000";
    post("adóköt.alapbér", 1'000, {}, "JOG11 2");
    EXPECT_EQ(line("JOG11 2").booksum1, Number(1'000));
    EXPECT_EQ(c.postings().at(cost).booksum1, Number(400'000));
}

TEST_F(Accumulation, PaidLeaveTakesTheReturnFieldsOfTheBasePay)
{
    // The row gets a field of its own to show that it is not used: `zan133` is 2, the code of the
    // base pay, whose field ADH011 is returned. With 77 the code is empty and does not fall back
    // to ADH04.
    c.summary().at(c.summary().find("adóköt.fizetett szabadság")).bevmez = "ADH04";
    const Accumulated leave = post("adóköt.fizetett szabadság", 20'000);
    EXPECT_EQ(leave.amountCode, "ADH011");
    employee.zan133 = 77;
    EXPECT_EQ(post("adóköt.fizetett szabadság", 20'000).amountCode, "");
}

TEST_F(Accumulation, ATextThatNamesNoRowStillReachesThePostingLine)
{
    // A missing row must not lose money: the posting line is still written, and the amount is kept
    // in `missingRows` under its text.
    const Accumulated lost = postNamed(c, "adóköt.új jogcím", {.amount = 5'000, .key = "JOG11 2"});
    EXPECT_EQ(lost.summaryRow, 0);
    EXPECT_FALSE(lost.analytic);
    EXPECT_EQ(line("JOG11 2").booksum1, Number(5'000));
    EXPECT_EQ(c.missingRows.at("adóköt.új jogcím"), Number(5'000));
}

} // namespace
} // namespace zan::posting
