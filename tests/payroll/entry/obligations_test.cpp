/*
 * Checks that a month's vouchers are worked into the obligation fields of its calendar row at the
 * rates of their kind, and that the captions name those rates.
 */
#include "payroll/entry/obligations.h"
#include "support/test_company.h"

namespace zan::entry {
namespace {

TEST(Obligations, AreCollectedFromTheMonthsVouchers)
{
    test::TestCompany data(2021);
    const Rulebook rules(data.company());
    const auto collected = [&](int month, const char* kind) {
        Beregyeb voucher;
        voucher.egy00 = {2021, month, 10};
        voucher.egy03 = kind;
        voucher.egy04 = 100'000;
        data.db().insert(voucher);
        // The calls use different months, so vouchers stored earlier don't add up. Kind E gives
        // 100,000 x 1.18 x 15 % = 17,700; kind B goes without the 1.18.
        Bernap row = rules.calendar().month(month);
        collectVouchers(rules, row);
        return std::vector{row.ho_04, row.ho_05, row.ho_06, row.ho_07, row.ho_08};
    };
    EXPECT_EQ(collected(5, "E"), (std::vector<Number>{17'700, 0, 18'290, 0, 0}));
    EXPECT_EQ(collected(7, "R"), (std::vector<Number>{0, 17'700, 0, 0, 0}));
    EXPECT_EQ(collected(3, "B"), (std::vector<Number>{0, 0, 0, 15'000, 15'500}));
    EXPECT_EQ(
        obligationCaptions(rules, 3),
        QStringList({"Egyes juttatások utáni 1,18*15% SZJA", "Reprezentáció utáni 1,18*15% SZJA", "1,18*15,5% SZOCHO",
                     "Béren kívüli juttatások utáni 15% SZJA", "15,5% SZOCHO", "Társash. kifiz. utáni 15% adó"}));
}

} // namespace
} // namespace zan::entry
