#include "payroll.h"
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"

namespace zan::run {
namespace {

// The employer's charge on a fringe benefit is the posting's own, on the benefit's value (118 % of it before 2019),
// so settling the month's items leaves the benefit without a charge of its own, whether or not another item of the
// month has a base; the bonus beside it keeps its 13 % (19.5 % in 2018), and the person's return row holds the bonus
// alone. Each payment is 100,000 of an employee.
TEST(OccasionalBenefitOfAnEmployee, IsChargedOnceBesideABonus)
{
    const struct {
        const char* what;
        int year;
        bool bonus;
        bool benefit;
        int bonusCharge;   // the bonus's `ber22`
        int socialTax;     // the posting's social contribution tax, the bonus's and from 2019 the benefit's
        int benefitCharge; // before 2019 the benefit's health contribution on 118,000 at 14 %
    } cases[] = {
        {"bonus alone, 2026", 2026, true, false, 13'000, 13'000, 0},
        {"benefit alone, 2026", 2026, false, true, 0, 13'000, 0},
        {"bonus and benefit, 2026", 2026, true, true, 13'000, 26'000, 0},
        {"bonus alone, 2018", 2018, true, false, 19'500, 19'500, 0},
        {"benefit alone, 2018", 2018, false, true, 0, 0, 16'520},
        {"bonus and benefit, 2018", 2018, true, true, 19'500, 19'500, 16'520},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int month = 11;
        Payroll p(c.year, 380'000);
        if (c.bonus) {
            p.item(month, title::bonus, 100'000, [](Zanber& item) {
                item.ber18 = false;
                item.ber28 = 15;
            });
        }
        if (c.benefit)
            p.item(month, title::fringeBenefit, 100'000, [](Zanber& item) { item.ber18 = false; });
        Rulebook rules(p.test.company());
        EXPECT_EQ(megber(rules, p.user, p.id, month), c.bonus ? 100'000 : 0)
            << "the base of the social contribution tax";
        for (const Zanber& item : p.items(month))
            EXPECT_EQ(item.ber22, item.ber27 == title::bonus ? c.bonusCharge : 0) << "title " << item.ber27;

        posting::Cursors cursors = p.post(month);
        EXPECT_EQ(summaryRow(cursors, "szoc.hozzájárulási adó").mindossz, c.socialTax);
        EXPECT_EQ(summaryRow(cursors, "eü. hozzájárulás").mindossz, c.benefitCharge);

        EXPECT_EQ(p.returnField<Adjbev>("adj27"), c.bonusCharge);
        EXPECT_EQ(p.returnField<Adjbev>("adj16"), c.bonus ? 100'000 : 0);
    }
}

} // namespace
} // namespace zan::run
