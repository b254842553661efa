/*
 * Checks which contract payments are picked for transfer in a month, what amount each is given and
 * which bank account it goes to. The fixture fills the books with one title, one payee and two
 * contractors tied to that payee through different columns. Each test books payments, lists them
 * with contractPayments and hands that list, with the choice that produced it, to contractItems,
 * whose results are read by the same positions.
 */
#include "payroll/transfers/contract_transfers.h"
#include "rows/zanatut.h"
#include "support/books.h"

namespace zan::test {
namespace {

using transfers::ContractChoice;

class ContractTransfers : public ::testing::Test {
protected:
    ContractTransfers()
    {
        books.addTitle(50, "megbízási díj", 2);
        books.add<Zanatut>([](Zanatut& row) {
            row.atu11 = "0007";
            row.atu12 = "Alfa Nyugdíjpénztár";
            row.atu15 = "12000007-00000001-00000009";
        });
        // This contractor has an account of his own and names payee 0007 in alk27. The next one
        // has no account and names the payee in alk26, which decides below who is found by payee
        // and who by fund.
        books.addContractor("1700101", [](Zanalk& row) {
            row.alk12 = "Megbízott Miklós";
            row.alk33 = "117730160000000100000000";
            row.alk27 = "0007";
        });
        books.addContractor("2750202", [](Zanalk& row) {
            row.alk12 = "Alkalmi Anna";
            row.alk26 = "0007";
        });
    }

    Zanber pay(const QString& id, const Number& gross, const Fill<Zanber>& fill = {})
    {
        return books.addPayment(id, 7, 50, gross, fill);
    }

    std::vector<transfers::ContractPayment> payments(const ContractChoice& choice)
    {
        return transfers::contractPayments(books.rules(), choice);
    }

    Books books;
};

TEST_F(ContractTransfers, NetIsTheGrossLessAllThatThePaymentListWithholds)
{
    // Both columns come off the gross: 200000 - 27000 - 37000 = 136000.
    pay("1700101", 200'000, [](Zanber& item) {
        item.ber20 = 27'000;
        item.ber37 = 37'000;
    });
    const auto found = payments({.month = 7});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].amount, 136'000);
    const auto items = transfers::contractItems(books.rules(), {.month = 7}, found, Date(2025, 7, 31));
    EXPECT_EQ(items[0].bank.account, "117730160000000100000000");
    EXPECT_EQ(items[0].bank.remark, "2025.07. havi megbízási díj csoportos átutalás");
}

TEST_F(ContractTransfers, OrderPayeesAndTheFundCase)
{
    pay("2750202", 10'000);
    // Booked before the two payments of 8000 but expected after them; those two are equal and must
    // both stay in the list.
    pay("1700101", 5'000, [](Zanber& item) { item.ber35 = 450; });
    pay("1700101", 8'000);
    pay("1700101", 8'000);
    pay("1700101", 9'000, [](Zanber& item) { item.ber18 = true; }); // paid with the month's wage
    const auto all = payments({.month = 7});
    QStringList order;
    for (const auto& payment : all)
        order << payment.name + ":" + payment.gross.toString(0);
    EXPECT_EQ(order, QStringList({"Alkalmi Anna:10000", "Megbízott Miklós:8000", "Megbízott Miklós:8000",
                                  "Megbízott Miklós:5000"}));
    // Anna has no account of her own: her payee's is taken.
    const auto items = transfers::contractItems(books.rules(), {.month = 7}, all, Date(2025, 7, 31));
    EXPECT_EQ(items[0].bank.account, "12000007-00000001-00000009");

    // By payee, the one payment tied through alk26 is found. With fund set, the three tied through
    // alk27 are found instead, and the amount is ber35 (450), not the net of 5000.
    const ContractChoice byPayee{.month = 7, .byPayee = true, .payee = "0007"};
    EXPECT_EQ(payments(byPayee).size(), 1u);
    EXPECT_EQ(payments({.month = 7, .byPayee = false, .payee = "0007"}).size(), 4u); // the box is off
    const ContractChoice fund{.month = 7, .byPayee = true, .payee = "0007", .fund = true};
    const auto contributions = payments(fund);
    ASSERT_EQ(contributions.size(), 3u);
    EXPECT_EQ(contributions[2].amount, 450);
    // The fund's contribution goes to the fund, not to Miklós's own account.
    EXPECT_EQ(transfers::contractItems(books.rules(), fund, contributions, Date(2025, 7, 31))[2].bank.account,
              "12000007-00000001-00000009");
    EXPECT_EQ(payments({.month = 7, .title = 51}).size(), 0u);
}

} // namespace
} // namespace zan::test
