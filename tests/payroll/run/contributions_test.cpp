/*
 * Checks the contributions, employer charges and reliefs of a month against amounts worked out by
 * hand. Each case builds its own company for a year and a monthly pay, sets fields, switches,
 * items or reliefs, and then has the month calculated; what is set later counts only from the next
 * calculation. Paying the same month again replaces its figures, which several tests use to
 * compare two settings. The ceiling test needs its months paid in order, and the pensioner's month
 * is also posted and followed into the tax return.
 */
#include "payroll.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/zanparm.h"

namespace zan::run {
namespace {

// Overwrites all three fields, so a second call replaces the earlier allowance and does not add to
// it. Without an until date the allowance has no recorded end.
void grantAllowance(Payroll& p, int kind, Date from, Date until = {})
{
    p.employee([&](Zantovar& e) {
        e.zan64 = kind;
        e.zan61 = from;
        e.zan62 = until;
    });
}

TEST(ContributionFloors, TheEmployerTakesOverWhatOnlyTheFloorMakesDue)
{
    Payroll p(2018, 100'000);
    p.set(&Zantovar::zan63, 0); // 1.3 x 138,000 = 179,400
    const Berlist payslip = p.pay(9);
    EXPECT_EQ(payslip.blt24, 179'400);
    // The floor lies 79,400 above the pay, and the slots hold 7 %, 1.5 % and 10 % of that. The
    // employee's own deductions stay at 33.5 % of 100,000, hence the net pay of 66,500.
    EXPECT_EQ(slotsOf(payslip, SlotGroup::TaxFree), (Slots{{94, 5'558}, {93, 1'191}, {92, 7'940}}));
    EXPECT_EQ(netPay(payslip), 66'500);
}

TEST(ContributionFloors, AMemberPaysOnMultiplesOfTheMinimumWage)
{
    Payroll p(2018, 150'000);
    p.set(&Zantovar::zan123, true);
    Berlist payslip = p.pay(9);
    // 1.125 x 138,000 for the employer's base and 1.5 x 138,000 for the member's. No slot is
    // filled, so here the employer takes nothing over.
    EXPECT_EQ(payslip.blt26a, 155'250);
    EXPECT_EQ(payslip.blt24, 207'000);
    EXPECT_EQ(slotCount(payslip, SlotGroup::TaxFree), 0);

    // With this switch the same factors apply to the member's own 150,000 instead of 138,000.
    p.client(&ClientSwitches::salmuz);
    payslip = p.pay(9);
    EXPECT_EQ(payslip.blt26a, 168'750);
    EXPECT_EQ(payslip.blt24, 225'000);
}

TEST(ContributionFloors, ASupplementaryActivityBearsTheLumpSumForItsDays)
{
    Payroll p(2018, 100'000);
    p.set(&Zantovar::zan133, title::sidelineIncome);
    EXPECT_EQ(p.pay(7).blt26, 7'320);
    // The exit leaves 10 of September's 30 days, and a third of 7,320 is 2,440.
    p.set(&Zantovar::zan44, Date(2018, 9, 10));
    EXPECT_EQ(p.pay(9).blt26, 2'440);
}

TEST(ContributionCeiling, StopsThePensionBaseAndGivesALeaverTheExcessBack)
{
    Payroll p(2008, 2'000'000);
    // Paid in order, because the ceiling is measured against the bases of the months before.
    for (int month : {1, 2, 3})
        EXPECT_EQ(p.pay(month).blt25, 2'000'000);
    // The ceiling of the whole leap year is 7,137,000. Three months have used 6,000,000, so April
    // gets 1,137,000 and May nothing.
    EXPECT_EQ(p.pay(4).blt25, 366 * 19'500 - 6'000'000);
    EXPECT_EQ(p.pay(5).blt25, 0);

    p.set(&Zantovar::zan44, Date(2008, 6, 30));
    const Berlist last = p.pay(6);
    // Leaving on 30 June cuts the ceiling to 182 days. The base already charged for 366 is too
    // high by 184 x 19,500 = 3,588,000, and 9.5 % of that goes back.
    EXPECT_EQ(last.blt25, (182 - 366) * 19'500);
    EXPECT_EQ(last.blt192, -340'860);
}

TEST(EmployerAllowance, AStartCardCoversItsDaysOfTheMonth)
{
    Payroll p(2008, 100'000);
    // The card covers 21 of 30 days, so 70,000 of the base bears 15 %. The other 30,000 bears the
    // ordinary 29 % and 3 %.
    grantAllowance(p, 12, Date(2008, 9, 10));
    Berlist payslip = p.pay(9);
    EXPECT_EQ(payslip.blt39, 70'000);
    EXPECT_EQ(payslip.blt187, 10'500);
    EXPECT_EQ(payslip.blt26, 8'700);
    EXPECT_EQ(payslip.blt30, 900);
    EXPECT_EQ(payslip.blt38, 585);
    EXPECT_EQ(payslip.blt44, 12);

    grantAllowance(p, 12, Date(2007, 9, 10)); // The second rate begins after the 10th.
    payslip = p.pay(9);
    // 10 days at 15 % give 5,000 and 20 days at 25 % give 16,667; the base of the second rate is
    // 66,667.
    EXPECT_EQ(payslip.blt187, 21'667);
    EXPECT_EQ(payslip.blt40, 66'667);

    grantAllowance(p, 14, Date(2008, 1, 1)); // Its first year is free.
    payslip = p.pay(9);
    EXPECT_EQ(payslip.blt187 + payslip.blt39 + payslip.blt26 + payslip.blt38, 0);
}

TEST(EmployerAllowance, BonusAndJobseekerFreeTheDeclaredBaseOfTheirDays)
{
    Payroll p(2012, 150'000);
    // Ten of September's 30 days are free, which leaves 27 % of 100,000. October is free
    // throughout, but its base of 150,000 is still declared.
    grantAllowance(p, 16, Date(2012, 9, 21));
    EXPECT_EQ(p.pay(9).blt26, 27'000);
    EXPECT_EQ(p.pay(10).blt26, 0);
    EXPECT_EQ(p.payslip(10).blt39, 150'000);

    // September comes to 27,000 again, this time because the first ten days are free: the relief
    // from 10 June has run out by then, and October is charged in full.
    grantAllowance(p, 3, Date(2012, 6, 10));
    EXPECT_EQ(p.pay(9).blt26, 27'000);
    EXPECT_EQ(p.pay(10).blt26, 40'500);
    EXPECT_EQ(p.payslip(10).blt44, noItem);
    EXPECT_EQ(p.payslip(10).blt39, 0);
}

TEST(EmployerAllowance, AMonthWithoutInsuredDaysHasNoProportion)
{
    Payroll p(2008, 100'000);
    grantAllowance(p, 2, Date(2008, 1, 1));
    // Absent all September, he has no insured days by which the relief could be shared out. The
    // item alone is paid and bears the full 29 %.
    p.set(&Zantovar::zan65, Date(2008, 8, 1));
    p.item(9, title::bonus, 10'000);
    EXPECT_EQ(p.pay(9).blt26, 2'900);
}

TEST(EmployerCharges, Late2009HasLowerRatesUpToTwiceTheMinimumWage)
{
    Payroll p(2009, 200'000);
    Zanparm par = p.first<Zanparm>();
    // The limit is 2 x 71,500 = 143,000. That part of the pay takes the lower rates, and the
    // remaining 57,000 those from the fields ending in k.
    par.par_minber = 71'500;
    par.par_mszor = 2;
    par.par_tb1 = 26;
    par.par_tb1k = 29;
    par.par_ebt = 1.5_n;
    par.par_ebtk = 4.5_n;
    par.par_majar = 1;
    par.par_majark = 3;
    p.db().save(par);

    const Berlist payslip = p.pay(9);
    // For the total, 26 % of 143,000 is 37,180 and 29 % of 57,000 is 16,530, together 53,710.
    EXPECT_EQ((std::vector{payslip.blt26t, payslip.blt26tk, payslip.blt26p, payslip.blt26pk, payslip.blt26}),
              (std::vector<Number>{2'145, 2'565, 715, 285, 53'710}));
    EXPECT_EQ(payslip.blt30, 3'140);
    EXPECT_EQ(payslip.blt30m, 1'430);
}

void retire(Payroll& p)
{
    p.set(&Zantovar::zan125, true);
    p.set(&Zantovar::zan139, 4); // old-age pension
}

// From 2019 a pensioner's pay bears no social contribution tax, whatever its title, and a member's floor does not
// raise it; before, it bore what the title bore. Each keeps the base-pay title "alapbér".
TEST(EmployerCharges, APensionersPayBearsNoSocialContributionTaxFrom2019)
{
    // The bonus of 20,000 added below belongs to the base: 400,000 in 2018. The member reaches
    // 320,000, short of the floor of 363,150, so a floor still in force would show.
    const struct {
        const char* what;
        Month month;
        int pay;
        bool member;
        int base;
        int tax;
    } cases[] = {
        {"before 2019", {2018, 12}, 380'000, false, 400'000, 78'000}, // 19.5 %
        {"from 2019", {2019, 1}, 380'000, false, 0, 0},
        {"today", {2026, 11}, 380'000, false, 0, 0},
        {"a member below the floor", {2026, 11}, 300'000, true, 0, 0}, // else 13 % of 1.125 x 322,800
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(c.month.year(), c.pay);
        retire(p);
        if (c.member) {
            p.employee([](Zantovar& e) {
                e.zan46 = install::quality::companyMember;
                e.zan123 = true;
                e.zan133 = title::memberIncome;
            });
        }
        p.item(c.month.number(), title::bonus, 20'000);
        const Berlist payslip = p.pay(c.month.number());
        EXPECT_EQ(payslip.blt26a, c.base);
        EXPECT_EQ(payslip.blt26, c.tax);
        // The charge is also kept on each item, and the items must add up to the payslip's tax, so
        // no single title may carry a charge of its own.
        Number charged;
        for (const Zanber& item : p.items(c.month.number()))
            charged += item.ber22;
        EXPECT_EQ(charged, c.tax);
    }
}

// The payslip's tax of 0 is what the posting books, the transfer pays and the return reports, for the items beside
// the base pay too. Up to 2021 the vocational contribution, charged on the same base, is 0 with it.
TEST(EmployerCharges, APensionersMonthPostsAndReportsNoSocialContributionTax)
{
    for (const int year : {2019, 2026}) {
        SCOPED_TRACE(year);
        Payroll p(year, 380'000);
        retire(p);
        p.item(11, title::bonus, 100'000);
        p.item(11, title::overtime, 30'000, [](Zanber& item) { item.ber31 = 10; });
        // The month must be calculated before it is posted, since the posting works from the
        // stored results.
        EXPECT_EQ(p.pay(11).blt26, 0);

        posting::Cursors cursors = p.post(11);
        const auto row = [&](const char* text) {
            // Checks that the row exists, so that an expected 0 cannot come from a line that was
            // not posted at all.
            EXPECT_NE(cursors.summary().find(QString::fromUtf8(text)), 0) << text;
            return summaryRow(cursors, text);
        };
        EXPECT_EQ(row("bruttó bér").mindossz, 510'000);
        EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 0);
        EXPECT_EQ(row("szoc.hozzájárulási adó").atuossz, 0);
        EXPECT_EQ(row("összes bérköltség").mindossz, 510'000);
        // The full 380,000 + 100,000 + 30,000 arrives in the return, which shows that the zeros
        // below stand in a return that was filled in.
        EXPECT_EQ(p.returnField<Adobev>("adh011"), 510'000);
        for (const char* column : {"ado445", "ada446"})
            EXPECT_EQ(p.returnField<Adobev>(column), 0) << column;
        for (const char* column : {"adj16", "adj27"})
            EXPECT_EQ(p.returnField<Adjbev>(column), 0) << column;
        if (year == 2019) {
            EXPECT_EQ(row("szakképz.h.járulás").mindossz, 0);
            EXPECT_EQ(row("szakképz.h.járulás").atuossz, 0);
            for (const char* column : {"adhj97a", "adhj97"})
                EXPECT_EQ(p.returnField<Adobev>(column), 0) << column;
        }
    }
}

TEST(ContributionReliefs, TheFamilyReliefFillsInKindThenCashHealthThenPension)
{
    Payroll p(2018, 200'000);
    // The tax uses 200,000 of the relief. 15 % of the other 100,000 is 15,000, which takes all of
    // the 4 % and 3 % contributions and 1,000 of the pension contribution.
    p.relief(TaxAllowance::Family, 300'000, [](Berado& row) { row.ado14 = true; });
    const Berlist payslip = p.pay(9);
    EXPECT_EQ((std::vector{payslip.blt195k, payslip.blt194k, payslip.blt192k}),
              (std::vector<Number>{8'000, 6'000, 1'000}));
    // The same amounts turned back into relief base by dividing by 15 %; together they make the
    // 100,000 left over.
    EXPECT_EQ((std::vector{payslip.blt195a, payslip.blt194a, payslip.blt192a}),
              (std::vector<Number>{53'333, 40'000, 6'667}));
    EXPECT_EQ(p.totals(9).ho_21, 8'000);
}

// The family allowance is what the exemptions leave of the tax base, whichever relief row was stored first, and
// however many rows it is split into.
TEST(ContributionReliefs, TheFamilyReliefIsOnWhatTheExemptionsLeaveOfTheBase)
{
    // A claim not asked for is stored all the same, with ado14 off. It still lowers the tax, but
    // its unused part does not reduce the contributions.
    struct Claim {
        int kind, amount;
        bool asked = true;
    };
    using Claims = std::vector<Claim>;
    constexpr int family = TaxAllowance::Family;
    constexpr int four = TaxAllowance::MotherOfFour;
    constexpr int under30 = TaxAllowance::MotherUnder30;
    constexpr int under25 = TaxAllowance::Under25;
    constexpr int marriage = TaxAllowance::FirstMarriage;
    constexpr int personal = TaxAllowance::Disability;
    // With the first marriage, 266,665 of the base is left for the family allowance of 300,000, so
    // 33,335 is unused and 15 % of it is 5,000. The mother of four could get 132,000 but stops at
    // her whole contribution, 18.5 % of 500,000.
    const struct {
        const char* what;
        int pay;
        Claims claims;
        int relief, net;
    } cases[] = {
        // clang-format off
        // what                           pay      kind and amount in stored order             relief  net
        {"mother of four, then family",   500'000, {{four, 0}, {family, 880'000}},             92'500, 500'000},
        {"family, then mother of four",   500'000, {{family, 880'000}, {four, 0}},             92'500, 500'000},
        {"mother under 30, all exempt",   400'000, {{family, 133'330}, {under30, 0}},          20'000, 346'000},
        {"mother under 30 up to 300,000", 400'000, {{under30, 300'000}, {family, 133'330}},    5'000,  331'000},
        {"under 25, all exempt",          400'000, {{family, 133'330}, {under25, 0}},          20'000, 346'000},
        {"under 25 up to 500,000",        400'000, {{under25, 500'000}, {family, 133'330}},    20'000, 346'000},
        {"no exemption",                  400'000, {{family, 500'000}},                        15'000, 341'000},
        {"first marriage, then family",   300'000, {{marriage, 33'335}, {family, 300'000}},    5'000,  249'500},
        {"family, then first marriage",   300'000, {{family, 300'000}, {marriage, 33'335}},    5'000,  249'500},
        {"personal, then family",         300'000, {{personal, 96'900}, {family, 300'000}},    14'535, 259'035},
        {"not asked for",                 400'000, {{family, 500'000, false}},                 0,      326'000},
        {"two rows, smaller first",       200'000, {{family, 100'000}, {family, 300'000}},    30'000, 193'000},
        {"two rows, larger first",        200'000, {{family, 300'000}, {family, 100'000}},     30'000, 193'000},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2025, c.pay);
        // Stored one by one in the order of the table, which is what the pairs with swapped rows
        // depend on.
        for (const Claim& claim : c.claims)
            p.relief(claim.kind, claim.amount, [&](Berado& row) { row.ado14 = claim.asked; });
        const Berlist payslip = p.pay(3);
        EXPECT_EQ(payslip.blt19, 0);
        EXPECT_EQ(payslip.blt192k, c.relief);
        EXPECT_EQ(netPay(payslip), c.net);
    }
}

// The costs of an independent activity are no income that the family allowance could be taken from.
TEST(ContributionReliefs, TheFamilyReliefIsOnTheTaxBaseAfterCosts)
{
    Payroll p(2025, 400'000);
    // The fee counts as an independent activity, so 10,000 of it is taken off as costs: the gross
    // stays 500,000 while the tax base is 490,000.
    p.item(3, title::commissionFee, 100'000, [](Zanber& item) { item.ber19 = TaxAllowance::IndependentActivity; });
    p.relief(TaxAllowance::Family, 500'000, [](Berado& row) { row.ado14 = true; });
    const Berlist payslip = p.pay(3);
    EXPECT_EQ(payslip.blt16, 500'000);
    EXPECT_EQ(payslip.blt19, 0);
    EXPECT_EQ(payslip.blt192k, 1'500) << "15 % of the 10,000 that the base of 490,000 leaves unused";
}

TEST(ContributionReliefs, InSpring2020OnlyTheLumpSumOfHealthInsuranceStayedDue)
{
    Payroll p(2020, 300'000);
    Alkalmazo employer = p.test.company().employer();
    employer.teszor = 1;
    p.test.company().setEmployer(employer);
    // 15 % tax on 300,000 plus the lump sum, in place of the full 18.5 % contribution of 55,500
    // that the same month bears once teszor is 0.
    EXPECT_EQ(p.pay(3).blt21, 45'000 + 7'710);
    EXPECT_EQ(p.payslip(3).blt193k, 4'500);

    employer.teszor = 0;
    p.test.company().setEmployer(employer);
    EXPECT_EQ(p.pay(3).blt21, 45'000 + 55'500);
}

} // namespace
} // namespace zan::run
