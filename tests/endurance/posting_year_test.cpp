/*
 * Takes one sample company through the twelve months of 2025, running payroll, posting, transfer
 * and close in that order, and compares what each stage holds with sums taken straight from the
 * payslip and fee rows. Those sums are the yardstick: the same four figures are worked out again
 * from the posting file in memory and from the file on disk after the close. The months share one
 * database, so each is run on what the earlier, closed ones left. After December the yearly
 * collections are made twice, and the second pass must change nothing.
 */
#include "working_copy.h"

#include "core/clock.h"
#include "core/progress.h"
#include "files/dbase.h"
#include "payroll/contributions/sheet_run.h"
#include "payroll/lists/wage_card.h"
#include "payroll/posting/collection.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/returns/annual_income.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "rows/adobev.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "support/payslip_identities.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>

namespace zan::test {
namespace {

/// What the payslips and the contractors' fees of a posting month hold: the net pay (in cash or transferred), the
/// tax, the contributions withheld less their reliefs, and the employer's social contribution tax.
struct MonthTotals {
    Number net, tax, contributions, socialTax;
    // Compares exactly, without tolerance: a difference of one unit in any of the four sums fails
    // the test.
    bool operator==(const MonthTotals&) const = default;
};

// Lets a failed comparison print the four sums instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const MonthTotals& t)
{
    return out << t.net << " / " << t.tax << " / " << t.contributions << " / " << t.socialTax;
}

MonthTotals paidIn(const Database& db, int month)
{
    const QString posted = Month(2025, month).text();
    MonthTotals totals;
    for (const Berlist& p : db.from<Berlist>().where(&Berlist::blt00, posted).all()) {
        totals.net += p.blt23 + p.blt199;
        totals.tax += p.blt19;
        // Two withheld amounts count, each less its own relief; blt195k is a relief that lowers
        // the sum further, with no withheld amount beside it.
        totals.contributions += p.blt192 - p.blt192k + p.blt194 - p.blt194k - p.blt195k;
        totals.socialTax += p.blt26;
    }
    // Only the fees of persons in this set are added. An item paid with the payroll is already in
    // its person's payslip and would otherwise count twice.
    const QSet<QString> contractors = personIdsIn(db.from<Zanalk>(), &Zanalk::alk11);
    for (const Zanber& fee : db.from<Zanber>().where(&Zanber::ber10, posted).all()) {
        if (!contractors.contains(fee.ber11))
            continue;
        const Number withheld = fee.ber15 + fee.ber16 + fee.ber37;
        // Of a fee of 100,000 with 15,000 tax and 18,500 withheld, 66,500 is net.
        totals.net += fee.ber14 - fee.ber20 - withheld;
        totals.tax += fee.ber20;
        totals.contributions += withheld;
        totals.socialTax += fee.ber22;
    }
    return totals;
}

/// The same as the posting file tells it: the employees' account keeps the net pay of what the earnings bring in and
/// the tax, the contributions and the deductions take out; the tax, the contributions and the social contribution tax
/// are credited to their own accounts.
MonthTotals postedTotals(const DataTable& file)
{
    std::map<QString, Number> credited, debited;
    for (const auto& row : file.rows) {
        const Number amount = row[file.indexOf("booksum1")].number();
        // Sums by main account, the text before the first dot: "471.12" and "471" both count under
        // "471".
        credited[row[file.indexOf("bookliabil")].text().section('.', 0, 0)] += amount;
        debited[row[file.indexOf("bookassets")].text().section('.', 0, 0)] += amount;
    }
    // The order must be that of the fields in MonthTotals. An account without a record is created
    // here by the map with a zero sum.
    return {credited["471"] - debited["471"], credited["462"], credited["473"], credited["463"]};
}

class PostedYear : public testing::Test {
protected:
    posting::Cursors post(Rulebook& rules, int month)
    {
        posting::Cursors cursors;
        // The collection below works on this catalogue, so it has to be laid out first; std::get
        // throws if the layout returned anything else.
        cursors.catalogue = std::get<posting::Catalogue>(posting::layOutCatalogue(rules, clock));
        const posting::RunOutcome outcome =
            posting::berkigyujtes(rules, clock, cursors, {.range = {month, month}}, progress);
        // A stopped run becomes an exception, so that no test goes on with a half-made posting.
        if (outcome.stop)
            throw Error(outcome.stop->text);
        return cursors;
    }

    // Must stay declared before db, which refers to the database inside it.
    TestCompany sample{2025, Content::Sample};
    Database& db = sample.db();
    FixedClock clock{Date(2025, 12, 31)};
    ScriptedPrompter user;
    SilentProgress progress;
};

TEST_F(PostedYear, EveryMonthIsPostedTransferredAndClosedAsItsPayslipsSayAndARepeatChangesNothing)
{
    for (int month = 1; month <= 12; ++month) {
        runMonth(sample.company(), month);
        Rulebook rules(sample.company());
        // Taken before the posting runs, so the yardstick cannot depend on it.
        const MonthTotals paid = paidIn(db, month);

        posting::Cursors first = post(rules, month);
        // The state after the first posting; the second one must leave the database exactly so.
        // Its cursors are the ones used for the transfers and the close.
        const Contents stored = contentsOf(db);
        posting::Cursors cursors = post(rules, month);
        EXPECT_EQ(differences(stored, contentsOf(db)), QStringList()) << "month " << month;
        const DataTable file = posting::postingFileTable(cursors.catalogue.postings);
        EXPECT_EQ(posting::postingFileTable(first.catalogue.postings).rows, file.rows) << "month " << month;
        EXPECT_EQ(postedTotals(file), paid) << "month " << month;
        Number returned;
        for (const Adobev& row : db.from<Adobev>().where(&Adobev::adt10, Month(2025, month).text()).all())
            returned += row.ada446;
        EXPECT_EQ(returned, paid.socialTax) << "month " << month;

        // The tax and the contributions go to the authority as they are posted.
        const posting::Transfers transfers = posting::summaryRowTransfers(
            rules, cursors, posting::rowsToTransfer(cursors), BankLayout::Otp, {month, month}, clock.today());
        // A row passed over would be missing from the sum below, so none may be.
        EXPECT_TRUE(transfers.passedOver.isEmpty()) << transfers.passedOver.join('\n').toStdString();
        Number transferred;
        for (const BankItem& item : transfers.items)
            transferred += item.amount;
        // Net pay is not among these items; only what is owed to the authority is.
        EXPECT_EQ(transferred, paid.tax + paid.contributions + paid.socialTax) << "month " << month;

        user.willAnswer(Answer::Yes);
        // Asserted, because neither the file read below nor the next month makes sense without
        // this close.
        ASSERT_EQ(posting::closeMonth(rules, user, cursors, {.month = month, .today = clock.today()}),
                  posting::CloseOutcome::Closed)
            << user.lastText().toStdString();
        EXPECT_EQ(postedTotals(readDbase(QDir(sample.company().folder()).filePath("zan2book.dbf"))), paid)
            << "month " << month;
    }
    EXPECT_TRUE(allPayslipsAddUp(sample.company()));

    // The wage cards, the contribution sheets and the annual collection, twice over.
    Rulebook rules(sample.company());
    std::vector<QString> ids;
    std::vector<lists::CardPerson> persons;
    for (const Zantovar& employee : db.from<Zantovar>().all()) {
        // Both lists are filled in step, so that one index means the same employee in each.
        ids.push_back(employee.zan11);
        persons.push_back(lists::cardPerson(employee));
    }
    const lists::CardCatalogue catalogue(rules);
    const auto cardsAndSheets = [&] {
        std::vector<Number> gross;
        for (const lists::Card& card : lists::collectCards(rules, catalogue, persons, {1, 12}, progress)) {
            const lists::CardRow* row = lists::cardRow(card, "bruttó bér");
            // A card without this row still adds a zero, which keeps gross in step with ids.
            gross.push_back(row ? row->osszesen : Number());
        }
        contributions::SheetCursor sheets;
        EXPECT_TRUE(contributions::computeSheets(rules, sheets, {}, PersonKind::Employee, ids, true).failed.empty());
        for (const QString& id : ids)
            returns::allgyujt(rules, clock, id, returns::allgyujtArgs(false), progress); // from zero
        return gross;
    };
    const std::vector<Number> gross = cardsAndSheets();
    const Contents stored = contentsOf(db);
    EXPECT_EQ(cardsAndSheets(), gross);
    EXPECT_EQ(differences(stored, contentsOf(db)), QStringList());
    int cards = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (gross[i].isZero())
            continue; // an owner's income is no wage
        Number paid;
        // No month is given, so this adds up the whole year's payslips, to be compared with the
        // card's yearly total after rounding.
        for (const Berlist& p : db.from<Berlist>().where(&Berlist::blt11, ids[i]).all())
            paid += p.blt16;
        EXPECT_EQ(round(gross[i]), paid) << ids[i].toStdString();
        ++cards;
    }
    // Guards against a loop that skipped nearly everyone and so proved nothing.
    EXPECT_GT(cards, 30);
}

} // namespace
} // namespace zan::test
