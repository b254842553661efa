/*
 * Fills a temporary company with a year of payslips and payroll items, then returns how many times
 * longer collecting everybody's wage cards takes than reading the two tables. The card persons
 * gathered while filling are the very selection that is collected, so their number also serves to
 * check the result. Each side is timed once, and the caller gets the ratio instead of having it
 * printed.
 */
#include "wage_card.h"
#include "measuring.h"

#include "core/error.h"
#include "core/progress.h"
#include "payroll/lists/wage_card.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "store/transaction.h"
#include "support/test_company.h"

#include <cstdio>

namespace zan::test {
namespace {

// This gives 12,000 payslips and 13,000 items, since each person has twelve monthly items and one
// more in May.
constexpr int persons = 1'000;

/// Twelve payslips of each person, with the base pay's monthly item and an occasional payment in May.
std::vector<lists::CardPerson> addPersons(TestCompany& company)
{
    Database& db = company.db();
    std::vector<lists::CardPerson> cards;
    Transaction transaction(db);
    for (int i = 0; i < persons; ++i) {
        Zantovar employee = company.plainEmployee("Teszt " + QString::number(i), 400'000 + i);
        db.insert(employee);
        cards.push_back(lists::cardPerson(employee));
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = employee.zan11;
            payslip.blt00 = payslip.blt10 = monthText(month);
            appendSlot(payslip, SlotGroup::WageItems, 99, employee.zan116);
            // All amounts follow from zan116. At 400,000 the two deductions are 60,000 (15%) and
            // 74,000 (18.5%), which leaves 266,000 in blt23; that line has to come after the three
            // fields it reads.
            payslip.blt12 = payslip.blt16 = payslip.blt18 = payslip.blt24 = payslip.blt25 = employee.zan116;
            payslip.blt19 = employee.zan116 * 15 / 100;
            payslip.blt192 = employee.zan116 * 185 / 1000;
            payslip.blt23 = payslip.blt16 - payslip.blt19 - payslip.blt192;
            payslip.blt32 = month == 7 ? 10 : 0;
            db.insert(payslip);

            Zanber item = db.newRow<Zanber>();
            item.ber11 = employee.zan11;
            item.ber10 = item.ber12 = monthText(month);
            item.ber13 = "0100000001";
            item.ber14 = employee.zan116;
            item.ber27 = employee.zan133;
            item.ber29 = 21;
            item.ber18 = true;
            db.insert(item);
        }
        // A second item for May with its own ber13, so it stays distinct from the monthly one. Its
        // 18,500 and 15,000 are 18.5% and 15% of the 100,000, and the May payslip above does not
        // contain the amount.
        Zanber bonus = db.newRow<Zanber>();
        bonus.ber11 = employee.zan11;
        bonus.ber10 = bonus.ber12 = "05";
        bonus.ber13 = "0100000002";
        bonus.ber14 = 100'000;
        bonus.ber15 = 18'500;
        bonus.ber20 = 15'000;
        bonus.ber27 = employee.zan133;
        db.insert(bonus);
    }
    // Everything is written in one transaction, which has to be committed before the timed reading
    // and collecting begin.
    transaction.commit();
    return cards;
}

/// The same rows with one plain query a table, and nothing made of them.
qint64 readRows(const Database& db)
{
    // Both tables are read in full without a month filter, as the cards cover all twelve months
    // too.
    return static_cast<qint64>(db.from<Berlist>().all().size() + db.from<Zanber>().all().size());
}

} // namespace

double wageCardVsRead()
{
    TestCompany company;
    const std::vector<lists::CardPerson> everybody = addPersons(company);
    qint64 rows = 0;
    const double reading = milliseconds([&] { rows = readRows(company.db()); });
    std::size_t cards = 0;
    // The rulebook and the catalogue are built inside the timed work, so their cost belongs to the
    // figure.
    const double collecting = milliseconds([&] {
        const Rulebook rules(company.company());
        const lists::CardCatalogue catalogue(rules);
        SilentProgress progress;
        for (const lists::Card& card : lists::collectCards(rules, catalogue, everybody, {1, 12}, progress))
            cards += card.empty() ? 0 : 1;
    });
    // Every person has payslips and items in the range, so each must get a card that is not empty.
    // A smaller count means that some were lost, and no ratio is returned.
    if (cards != everybody.size())
        throw Error("The wage cards lack persons");
    std::fprintf(stderr, "  %lld rows read in %.0f ms, the cards of %d persons collected in %.0f ms\n",
                 static_cast<long long>(rows), reading, persons, collecting);
    return collecting / reading;
}

} // namespace zan::test
