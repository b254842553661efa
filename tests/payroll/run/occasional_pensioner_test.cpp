#include "payroll.h"
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"

namespace zan::run {
namespace {

// From 2019 an occasional payment to one marked as a pensioner, an employee (zan125) or a contractor (alk22), bears no
// social contribution tax whatever its title, nor, up to 2021, the vocational contribution charged on the same base;
// from July 2020 his pension base is 0, so no single contribution is withheld. Until then his pension contribution
// stays. Each payment is 100,000, a bonus ("jutalom") of an employee, a fee ("megbízási díj") of a contractor.
TEST(OccasionalItemsOfAPensioner, BearNoSocialContributionTaxFrom2019InTheItemThePostingAndTheReturn)
{
    const struct {
        const char* what;
        bool employee;
        bool pensioner;
        Month month;
        int tax;        // 13 % from 2025, 17.5 % in 2019 and the first half of 2020
        int vocational; // 1.5 % up to 2021
        int single;     // 18.5 % from July 2020
        int pension;    // 10 % before
    } cases[] = {
        {"employee, 2019", true, false, {2019, 11}, 17'500, 1'500, 0, 10'000},
        {"pensioner employee, 2019", true, true, {2019, 11}, 0, 0, 0, 10'000},
        {"employee, 2026", true, false, {2026, 11}, 13'000, 0, 18'500, 0},
        {"pensioner employee, 2026", true, true, {2026, 11}, 0, 0, 0, 0},
        {"contractor, 2019", false, false, {2019, 11}, 17'500, 1'500, 0, 10'000},
        {"pensioner contractor, 2019", false, true, {2019, 11}, 0, 0, 0, 10'000},
        {"pensioner contractor, June 2020", false, true, {2020, 6}, 0, 0, 0, 10'000},
        {"pensioner contractor, July 2020", false, true, {2020, 7}, 0, 0, 0, 0},
        {"contractor, 2026", false, false, {2026, 11}, 13'000, 0, 18'500, 0},
        {"pensioner contractor, 2026", false, true, {2026, 11}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int month = c.month.number();
        Payroll p(c.month.year(), 380'000);
        if (c.employee) {
            p.employee([&](Zantovar& e) { e.zan125 = c.pensioner; });
        } else {
            Zanalk contractor = p.test.addContractor("Megbízott Miklós");
            contractor.alk22 = c.pensioner;
            p.db().save(contractor);
            p.id = contractor.alk11;
        }
        p.item(month, c.employee ? title::bonus : title::commissionFee, 100'000, [](Zanber& item) {
            item.ber18 = false;
            item.ber28 = 15;
        });
        Rulebook rules(p.test.company());
        const Number base = megber(rules, p.user, p.id, month);
        EXPECT_EQ(base, c.tax ? 100'000 : 0) << "the base of the social contribution tax";
        const Zanber item = p.items(month).at(0);
        EXPECT_EQ(item.ber22, c.tax);
        EXPECT_EQ(item.ber37, c.single);
        EXPECT_EQ(item.ber15, c.pension);

        posting::Cursors cursors = p.post(month);
        EXPECT_EQ(summaryRow(cursors, "szoc.hozzájárulási adó").mindossz, c.tax);
        EXPECT_EQ(summaryRow(cursors, "szoc.hozzájárulási adó").atuossz, c.tax);
        EXPECT_EQ(summaryRow(cursors, "társ.bizt.járulék").mindossz, c.single);
        EXPECT_EQ(summaryRow(cursors, "szakképz.h.járulás").mindossz, c.vocational);
        EXPECT_EQ(summaryRow(cursors, "szakképz.h.járulás").atuossz, c.vocational);

        EXPECT_EQ(p.returnField<Adjbev>("adj27"), c.tax);
        EXPECT_EQ(p.returnField<Adjbev>("adj16"), c.tax ? 100'000 : 0);
        if (c.month.year() < 2022) {
            EXPECT_EQ(p.returnField<Adobev>("adhj97"), c.vocational);
        }
    }
}

} // namespace
} // namespace zan::run
