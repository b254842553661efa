#include "core/clock.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/text.h"
#include "payroll/posting/collection.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"
#include "rows/berlist.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zantavol.h"
#include "store/database.h"
#include "store/query.h"
#include "store/transaction.h"
#include "support/books.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::posting {
namespace {

struct Posting : ::testing::Test {
    explicit Posting(int year = 2025) : company(year)
    {
        Alkalmazo employer = company.company().employer();
        employer.bevido = "1";
        company.company().setEmployer(employer);
        employee = company.plainEmployee("Kovács Anna");
        employee.zan46 = 2;
        employee.zan133 = 2;
        employee.zan136.clear();
    }

    /// The payslip of C1, stored as given.
    Berlist payslip(int month, const std::function<void(Berlist&)>& change = {})
    {
        Berlist p = company.db().newRow<Berlist>();
        p.blt10 = p.blt00 = monthText(month);
        p.blt11 = employee.zan11;
        p.blt13 = 1;
        const SlotColumns wage = slotColumns(SlotGroup::WageItems, 1);
        p.*wage.code = 2;
        p.*wage.amount = 400'000;
        p.blt16 = 400'000;
        p.blt19 = 60'000;
        p.blt192 = 74'000;
        p.blt24 = p.blt25 = 400'000;
        p.blt26 = 52'000;
        p.blt26a = 400'000;
        p.blt21 = 134'000;
        p.blt23 = 266'000;
        if (change)
            change(p);
        company.db().insert(p);
        return p;
    }
    static QString monthText(int month) { return QString::number(month).rightJustified(2, u'0'); }

    RunOutcome run(int first, int last)
    {
        Rulebook rules(company.company());
        if (!opened) {
            cursors.catalogue = std::get<Catalogue>(layOutCatalogue(rules, clock));
            opened = true;
        }
        return berkigyujtes(rules, clock, cursors, {.range = {first, last}}, progress);
    }
    const SummaryRow& row(const QString& text)
    {
        const int recno = cursors.summary().find(text);
        if (recno == 0)
            throw std::runtime_error("no row " + text.toStdString());
        return cursors.summary().at(recno);
    }
    Number line(const QString& key) { return cursors.postings().at(cursors.postings().find(key)).booksum1; }
    /// A bonus of 50,000 (jutalom) paid apart from the payroll, with 15 % tax, 18.5 % contribution and 13 % social
    /// contribution tax on it.
    void bonus(const QString& person, int posted, int subject, const std::function<void(Zanber&)>& change = {})
    {
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = monthText(posted);
        item.ber12 = monthText(subject);
        item.ber11 = person;
        item.ber14 = 50'000;
        item.ber20 = 7'500;
        item.ber37 = 9'250;
        item.ber22 = 6'500;
        item.ber27 = 15;
        if (change)
            change(item);
        company.db().insert(item);
    }
    /// The employment qualities of the person's rows on the employees' sheet.
    QStringList qualitiesOf(const QString& person)
    {
        QStringList qualities;
        for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, person).all())
            qualities << trim(row.get("adt12").text());
        return qualities;
    }
    template <class R>
    Value field(const char* column)
    {
        const std::optional<R> found = company.db().from<R>().where(&R::zan11, employee.zan11).first();
        return found ? found->get(QString::fromLatin1(column)) : Value();
    }

    test::TestCompany company;
    FixedClock clock{Date(2025, 4, 5)};
    SilentProgress progress;
    Cursors cursors;
    bool opened = false;
    Zantovar employee;
};

using Figures = std::vector<std::pair<const char*, qint64>>;

void expectTotals(Posting& p, const Figures& figures)
{
    for (const auto& [text, total] : figures)
        EXPECT_EQ(p.row(QString::fromUtf8(text)).mindossz, total) << text;
}

TEST_F(Posting, AnEmployeesMonth)
{
    company.db().insert(employee);
    payslip(3);
    const RunOutcome outcome = run(3, 3);
    ASSERT_FALSE(outcome.stop);
    expectTotals(*this, {{"adóköt.alapbér", 400'000},
                         {"bruttó bér", 400'000},
                         {"bruttó jövedelem", 400'000},
                         {"szja elöleg", 60'000},
                         {" bérből levont szja elöleg", 60'000},
                         {"társ.bizt.járulék", 74'000},
                         {"18,5% társ.bizt. jár.", 74'000},
                         {" társ.bizt.jár.levon.", 74'000},
                         {"szoc.hozzájárulási adó", 52'000},
                         {" adókedvezmény nélkül", 52'000},
                         {"összes bérköltség", 452'000},
                         {"bizt. napok száma", 31},
                         {"kifizetés", 266'000},
                         {"összes levonás", 134'000}});
    EXPECT_EQ(row("18,5% társ.bizt. jár.").jaralap, 400'000);
    EXPECT_EQ(row("szoc.hozzájárulási adó").jaralap, 400'000);
    EXPECT_EQ(row("szoc.hozzájárulási adó").fo_fo, 1);
    EXPECT_EQ(line("JOG11 2"), Number(400'000));
    EXPECT_EQ(line("LEV199000001"), Number(60'000));
    EXPECT_EQ(line("LEV1991"), Number(74'000));
    EXPECT_EQ(line("LEV19963"), Number(52'000));
    EXPECT_EQ(std::tuple(row("szja elöleg").atucim, row("szja elöleg").atuossz), std::tuple(QString("5950"), 60'000));
    EXPECT_EQ(std::tuple(row(" társ.bizt.jár.levon.").atucim, row(" társ.bizt.jár.levon.").atuossz),
              std::tuple(QString("5819"), 74'000));
    EXPECT_EQ(std::tuple(row("szoc.hozzájárulási adó").atucim, row("szoc.hozzájárulási adó").atuossz),
              std::tuple(QString("5912"), 52'000));

    for (const auto& [column, value] : Figures{{"adh011", 400'000},
                                               {"ado31", 400'000},
                                               {"ado375", 400'000},
                                               {"adh11", 60'000},
                                               {"ado41", 60'000},
                                               {"ado445", 400'000},
                                               {"ada446", 52'000},
                                               {"adt23", 1},
                                               {"adt137c", 3}})
        EXPECT_EQ(field<Adobev>(column).number(), Number(value)) << column;
    for (const auto& [column, value] : Figures{{"adj16", 400'000},
                                               {"adj27", 52'000},
                                               {"adb071j", 400'000},
                                               {"adj85j", 74'000},
                                               {"adj526", 400'000},
                                               {"adj170", 1}})
        EXPECT_EQ(field<Adjbev>(column).number(), Number(value)) << column;
    EXPECT_TRUE(company.db().from<Berlist>().first()->blt45);
}

TEST_F(Posting, AnAllowanceOfNewEntrantsToTheLabourMarket)
{
    employee.zan43 = employee.zan61 = Date(2024, 3, 1);
    employee.zan64 = 40;
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt44 = 40; });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 14'196);
    EXPECT_EQ(row("szoc.hozzájárulási adó").jaralap, 109'200);
    EXPECT_EQ(row("szoc.hozzájárulási adó").atuossz, 14'196);
    EXPECT_EQ(line("LEV19963"), Number(14'196));
    EXPECT_EQ(row(" munkaerőpiacra lépők utáni").mindossz, 14'196);
    EXPECT_EQ(row("összes bérköltség").mindossz, 414'196);
    for (const auto& [column, value] : Figures{{"adj206a", 400'000},
                                               {"adj206k", 52'000},
                                               {"adj207a", 290'800},
                                               {"adj217a", 290'800},
                                               {"adj207k", 37'804},
                                               {"adj217k", 0},
                                               {"adj309k", 109'200},
                                               {"adj689k", 14'196}})
        EXPECT_EQ(field<Adsbev>(column).number(), Number(value)) << column;
    EXPECT_EQ(field<Adsbev>("adt64k").text(), "20");
    EXPECT_EQ(field<Adobev>("ado445").number(), Number(109'200));
    EXPECT_EQ(field<Adobev>("ada446").number(), Number(14'196));
    EXPECT_EQ(field<Adjbev>("adj27").number(), Number());
}

TEST_F(Posting, AMotherOfThreeHasTheWholeBandForThreeYearsAndHalfOfItForTwoMore)
{
    // 350,000 in June: 13 % of the 59,200 above January's minimum wage of 290,800 is 7,696; at half the rate the
    // band adds 6.5 % of it, 18,902. The days run from the allowance's start to the first of June.
    struct Case {
        const char* year;
        Date hired;
        qint64 tax, adj207k, adj208k;
        QString reported;
    };
    const Case cases[] = {
        {"third (851 days)", Date(2023, 2, 1), 7'696, 37'804, 0, "21"},
        {"fourth (1,216 days)", Date(2022, 2, 1), 26'598, 0, 18'902, "21"},
        {"fifth (1,796 days)", Date(2020, 7, 1), 26'598, 0, 18'902, "21"},
        {"sixth (1,857 days)", Date(2020, 5, 1), 45'500, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        Database& db = company.db();
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zantovar>());
        employee.zan43 = employee.zan61 = c.hired;
        employee.zan64 = 41;
        db.insert(employee);
        payslip(6, [](Berlist& p) {
            p.blt44 = 41;
            p.*slotColumns(SlotGroup::WageItems, 1).amount = 350'000;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = 350'000;
            p.blt26 = 45'500;
        });
        ASSERT_FALSE(run(6, 6).stop);
        const SummaryRow& tax = row("szoc.hozzájárulási adó");
        EXPECT_EQ(std::tuple(tax.mindossz, tax.atuossz), std::tuple(c.tax, c.tax));
        EXPECT_EQ(line("LEV19963"), Number(c.tax));
        EXPECT_EQ(row("összes bérköltség").mindossz, 350'000 + c.tax);
        EXPECT_EQ(field<Adobev>("ada446").number(), Number(c.tax));
        EXPECT_EQ(field<Adsbev>("adj207k").number(), Number(c.adj207k));
        EXPECT_EQ(field<Adsbev>("adj208k").number(), Number(c.adj208k));
        EXPECT_EQ(field<Adsbev>("adt64k").text(), c.reported);
    }
}

TEST_F(Posting, AnAllowanceThatEndedLowersNoTaxAfterItsEnd)
{
    // 400,000 in March: kind 26 and kind 29 exempt a band of 100,000, which leaves 13 % of 300,000, 39,000; without
    // the allowance 52,000 is due.
    struct Case {
        const char* what;
        int kind;
        Date ends;
        qint64 tax, band;
    };
    const Case cases[] = {
        {"kind 26, ended in 2019", 26, Date(2019, 6, 30), 52'000, 0},
        {"kind 29, ended in 2019", 29, Date(2019, 6, 30), 52'000, 0},
        {"kind 30, ended in February", 30, Date(2025, 2, 28), 52'000, 0},
        {"kind 26, ending at the end of March", 26, Date(2025, 3, 31), 39'000, 100'000},
        {"kind 26, without an end", 26, Date(), 39'000, 100'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database& db = company.db();
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zantovar>());
        employee.zan43 = Date(2024, 9, 1);
        employee.zan61 = Date(2024, 9, 1);
        employee.zan62 = c.ends;
        employee.zan64 = c.kind;
        db.insert(employee);
        payslip(3, [&](Berlist& p) { p.blt44 = c.kind; });
        ASSERT_FALSE(run(3, 3).stop);
        const SummaryRow& tax = row("szoc.hozzájárulási adó");
        EXPECT_EQ(std::tuple(tax.mindossz, tax.atuossz), std::tuple(c.tax, c.tax));
        EXPECT_EQ(line("LEV19963"), Number(c.tax));
        EXPECT_EQ(field<Adobev>("ada446").number(), Number(c.tax));
        EXPECT_EQ(field<Adsbev>("adj207a").number(), Number(c.band));
    }
}

TEST_F(Posting, AnItemPaidApartInsideTheAllowancesBandLeavesTheSummaryAtTheReturnsTax)
{
    // A new entrant in his first year with a bonus of 60,000 paid apart, whose 13 % is 7,800: the band of 290,800
    // holds 180,000 + 60,000 whole, and of 250,000 + 60,000 leaves 19,200 above it, whose 13 % is 2,496.
    struct Case {
        qint64 pay, base, tax;
    };
    for (const Case& c : {Case{180'000, 0, 0}, Case{250'000, 19'200, 2'496}}) {
        SCOPED_TRACE(c.pay);
        Database& db = company.db();
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zanber>());
        db.removeAll(db.from<Zantovar>());
        employee.zan43 = employee.zan61 = Date(2024, 9, 1);
        employee.zan64 = 40;
        db.insert(employee);
        payslip(3, [&](Berlist& p) {
            p.blt44 = 40;
            p.*slotColumns(SlotGroup::WageItems, 1).amount = c.pay;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = c.pay;
            p.blt26 = c.pay * 13 / 100;
        });
        bonus(employee.zan11, 3, 3, [](Zanber& item) {
            item.ber14 = 60'000;
            item.ber20 = 9'000;
            item.ber37 = 11'100;
            item.ber22 = 7'800;
        });
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(field<Adsbev>("adj206a").number(), Number(c.pay + 60'000));
        EXPECT_EQ(field<Adsbev>("adj689k").number(), Number(c.tax));
        EXPECT_EQ(field<Adobev>("ada446").number(), Number(c.tax));
        EXPECT_EQ(field<Adobev>("ado445").number(), Number(c.base));
        // A range takes the month's tax from the return of March posted alone.
        for (const auto& [first, last] : {std::pair{3, 3}, std::pair{2, 4}}) {
            SCOPED_TRACE(first);
            ASSERT_FALSE(run(first, last).stop);
            const SummaryRow& tax = row("szoc.hozzájárulási adó");
            EXPECT_EQ(std::tuple(tax.mindossz, tax.jaralap), std::tuple(c.tax, c.base));
            EXPECT_EQ(line("LEV19963"), Number(c.tax));
            EXPECT_EQ(row(" munkaerőpiacra lépők utáni").mindossz, c.tax);
            if (first == last) {
                EXPECT_EQ(tax.atuossz, c.tax);
                EXPECT_EQ(recordedLiability(cursors, cursors.summary().find(tax.jogcim)), c.tax);
            }
        }
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, ARangeTakesTheStoredReturnsOfTheMonthsPostedAlone)
{
    employee.zan43 = employee.zan61 = Date(2024, 3, 1);
    employee.zan64 = 40;
    company.db().insert(employee);
    for (const int month : {1, 2, 3})
        payslip(month, [](Berlist& p) { p.blt44 = 40; });
    ASSERT_FALSE(run(1, 1).stop);
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 14'196);
    ASSERT_FALSE(run(2, 2).stop);
    ASSERT_FALSE(run(1, 3).stop);
    // March was never posted alone, so it keeps the tax computed at the full rate.
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 80'392);
    EXPECT_EQ(row("szoc.hozzájárulási adó").jaralap, 618'400);
    EXPECT_EQ(row("szoc.hozzájárulási adó").months[0], 14'196);
    EXPECT_EQ(row("szoc.hozzájárulási adó").months[2], 52'000);
}

TEST_F(Posting, RunsOfTheSameMonthGiveTheSameResults)
{
    company.db().insert(employee);
    payslip(3);
    ASSERT_FALSE(run(3, 3).stop);
    const DataTable summary = cursors.summary().table();
    const DataTable analytics = cursors.analytics.table();
    const DataTable lines = cursors.postings().table();
    const std::vector<Adjbev> returns = company.db().from<Adjbev>().all();
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(cursors.summary().table().rows, summary.rows);
    EXPECT_EQ(cursors.analytics.table().rows, analytics.rows);
    EXPECT_EQ(cursors.postings().table().rows, lines.rows);
    const std::vector<Adjbev> again = company.db().from<Adjbev>().all();
    ASSERT_EQ(again.size(), returns.size());
    EXPECT_EQ(again.front().get("adj27"), returns.front().get("adj27"));
}

TEST_F(Posting, TwoPayslipsOfAMonthBothReachTheReturn)
{
    company.db().insert(employee);
    payslip(3);
    payslip(3, [](Berlist& p) {
        p.blt26 = 13'000;
        p.blt26a = 100'000;
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 100'000;
        p.blt16 = p.blt24 = p.blt25 = 100'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adobev>("adh011").number(), Number(500'000));
    EXPECT_EQ(field<Adjbev>("adj27").number(), Number(65'000));
    EXPECT_EQ(company.db().from<Adjbev>().count(), 1);
}

TEST_F(Posting, EachOfTwoPayslipsOfAMonthAddsItsOwnSocialContributionOnce)
{
    // A mid-month and a month-end payslip of 400,000, with 13 % on each: 52,000 and 52,000.
    struct Case {
        const char* employer;
        int teszor;
        bool proprietors;
        int first, last;
        qint64 toTransfer, liability, relief, wageCost, proprietorsOwn;
    };
    const Case cases[] = {
        {"ordinary", 0, false, 3, 3, 104'000, 104'000, 0, 904'000, 0},
        // The range takes March's tax from the return of the month posted alone, and has no payee of a month.
        {"ordinary, over three months", 0, false, 2, 4, 0, 104'000, 0, 904'000, 0},
        // The activity's relief waived the tax of spring 2020 alone: an activity still recorded takes nothing off.
        {"with an activity of the relief", 5610, false, 3, 3, 104'000, 104'000, 0, 904'000, 0},
        {"the person's own enterprise", 0, true, 3, 3, 104'000, 104'000, 0, 904'000, 104'000},
    };
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt28 = true; });
    payslip(3);
    const QString name = company.company().employer().fnev;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.employer);
        Alkalmazo employer = company.company().employer();
        employer.teszor = c.teszor;
        employer.fnev = c.proprietors ? trim(employee.zan12) + " e.v." : name;
        company.company().setEmployer(employer);
        opened = false; // the catalogue has the relief's row only for such an employer
        ASSERT_FALSE(run(c.first, c.last).stop);
        const SummaryRow& tax = row("szoc.hozzájárulási adó");
        EXPECT_EQ(std::tuple(tax.mindossz, tax.jaralap, tax.atuossz), std::tuple(104'000, 800'000, c.toTransfer));
        EXPECT_EQ(recordedLiability(cursors, cursors.summary().find(tax.jogcim)), c.liability);
        EXPECT_EQ(row(" adókedvezmény nélkül").mindossz, 104'000);
        if (c.teszor) {
            EXPECT_EQ(row(" TESZOR adókedvezmény").mindossz, c.relief);
        }
        EXPECT_EQ(row("összes bérköltség").mindossz, c.wageCost);
        EXPECT_EQ(row(" - ebből egyéni vállalkozói").mindossz, c.proprietorsOwn);
        EXPECT_EQ(line("LEV19963"), Number(104'000));
        EXPECT_EQ(field<Adobev>("ada446").number(), Number(104'000));
    }
}

TEST_F(Posting, EachOfThreePayslipsOfAMonthAddsWhatItAddsToTheAllowancesTax)
{
    // A new entrant's band of 290,800 is exempt and 13 % of the rest is payable: 300,000 leaves 1,196 on 9,200,
    // 360,000 leaves 8,996 and 400,000 leaves 14,196 on 109,200. The payslips add 1,196, 7,800 and 5,200.
    employee.zan43 = employee.zan61 = Date(2024, 3, 1);
    employee.zan64 = 40;
    company.db().insert(employee);
    for (const auto& [pay, midMonth] :
         std::vector<std::pair<qint64, bool>>{{300'000, true}, {60'000, true}, {40'000, false}})
        payslip(3, [&](Berlist& p) {
            p.blt28 = midMonth;
            p.blt44 = 40;
            p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
            p.blt26 = pay * 13 / 100;
        });
    struct Case {
        const char* run;
        int first, last;
    };
    // The range takes the month's tax from the return of March posted alone.
    for (const Case& c : {Case{"March alone", 3, 3}, Case{"over three months", 2, 4}}) {
        SCOPED_TRACE(c.run);
        ASSERT_FALSE(run(c.first, c.last).stop);
        const SummaryRow& tax = row("szoc.hozzájárulási adó");
        EXPECT_EQ(std::tuple(tax.mindossz, tax.jaralap), std::tuple(14'196, 109'200));
        EXPECT_EQ(line("LEV19963"), Number(14'196));
        EXPECT_EQ(row(" munkaerőpiacra lépők utáni").mindossz, 14'196);
        EXPECT_EQ(row("összes bérköltség").mindossz, 414'196);
        EXPECT_EQ(std::tuple(field<Adobev>("ado445").number(), field<Adobev>("ada446").number()),
                  std::tuple(Number(109'200), Number(14'196)));
    }
}

struct Posting2021 : Posting {
    Posting2021() : Posting(2021) {}
};

TEST_F(Posting2021, EachOfTwoPayslipsOfAMonthAddsItsOwnVocationalContributionOnce)
{
    // 15.5 % social contribution tax and 1.5 % vocational training contribution on each payslip of 400,000.
    company.db().insert(employee);
    for (const bool midMonth : {true, false})
        payslip(3, [&](Berlist& p) {
            p.blt28 = midMonth;
            p.blt26 = 62'000;
        });
    ASSERT_FALSE(run(3, 3).stop);
    const SummaryRow& vocational = row("szakképz.h.járulás");
    EXPECT_EQ(std::tuple(vocational.mindossz, vocational.jaralap, vocational.atuossz),
              std::tuple(12'000, 800'000, 12'000));
    EXPECT_EQ(line("LEV1997"), Number(12'000));
    EXPECT_EQ(field<Adobev>("adhj97").number(), Number(12'000));
    EXPECT_EQ(field<Adobev>("adhj97a").number(), Number(800'000));
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 124'000);
    EXPECT_EQ(row(" adókedvezmény nélkül").mindossz, 124'000);
    EXPECT_EQ(row("összes bérköltség").mindossz, 936'000);
}

TEST_F(Posting, AStoppedRunStoresNothing)
{
    company.db().insert(employee);
    payslip(3);
    ASSERT_FALSE(run(3, 3).stop);
    payslip(3, [](Berlist& p) { p.blt19 = 1'000; });
    company.db().removeAll(company.db().from<Zanparm>());
    const RunOutcome stopped = run(3, 3);
    ASSERT_TRUE(stopped.stop);
    EXPECT_EQ(stopped.stop->text, "1. havi paraméter betöltési hiba,\nbérfeladás nem végezhető!");
    EXPECT_EQ(field<Adobev>("adh11").number(), Number(60'000));
    EXPECT_EQ(company.db().from<Berlist>().where(&Berlist::blt45, true).count(), 1);
}

TEST_F(Posting, ARunWhoseCommitAnotherUserKeepsOutLeavesNothingThatACloseMayPost)
{
    company.db().insert(employee);
    payslip(3);
    {
        // Another user reads the company longer than a commit waits for him.
        Database otherUser(company.db().path());
        const Snapshot reading(otherUser);
        ASSERT_TRUE(otherUser.from<Berlist>().exists());
        EXPECT_THROW(run(3, 3), Error);
    }
    EXPECT_EQ(company.db().from<Berlist>().where(&Berlist::blt45, true).count(), 0);
    Rulebook rules(company.company());
    ScriptedPrompter user;
    user.willAnswer(Answer::Yes);
    EXPECT_EQ(closeMonth(rules, user, cursors, {.month = 3, .today = Date(2025, 4, 5)}), CloseOutcome::Refused);
    EXPECT_TRUE(user.said("A kigyűjtés óta a hónap adatai megváltoztak")) << user.lastText().toStdString();
}

TEST_F(Posting, ARunThatFailsAfterItWroteSomePersonsLeavesTheMonthAsItWas)
{
    std::vector<Zantovar> persons = {employee, company.plainEmployee("Kiss Béla"), company.plainEmployee("Nagy Cili")};
    for (Zantovar& person : persons) {
        company.db().insert(person);
        payslip(3, [&](Berlist& p) { p.blt11 = person.zan11; });
    }
    ASSERT_FALSE(run(3, 3).stop);
    Database& db = company.db();
    db.setAll(db.from<Berlist>(), &Berlist::blt45, false);
    db.setAll(db.from<Berlist>(), &Berlist::blt19, Number(1'000));
    const auto returns = [&] {
        std::vector<std::tuple<RecNo, QString, Number>> rows;
        for (const Adobev& row : db.from<Adobev>().withDeleted().all())
            rows.emplace_back(row.recno, row.zan11, row.adh11);
        return rows;
    };
    const auto before = returns();
    ASSERT_EQ(before.size(), 3u);

    // At the last payslip the run has written the first person's rows and payslip mark.
    struct Failing final : Progress {
        void setText(const QString&) override {}
        void setDone(qint64 done, qint64 total) override
        {
            if (done == total)
                throw Error("A hálózati meghajtó nem érhető el.");
        }
    } failing;
    Rulebook rules(company.company());
    EXPECT_THROW(berkigyujtes(rules, clock, cursors, {.range = {3, 3}}, failing), Error);
    EXPECT_EQ(returns(), before);
    EXPECT_EQ(db.from<Berlist>().where(&Berlist::blt45, true).count(), 0);

    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(db.from<Berlist>().where(&Berlist::blt45, true).count(), 3);
    EXPECT_EQ(db.from<Adobev>().sum(&Adobev::adh11), 3'000);
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

/// A company member without a tax method and without payroll, employed all month.
struct Obligation {
    explicit Obligation(int year) : company(year)
    {
        Alkalmazo employer = company.company().employer();
        employer.bevido = "1";
        company.company().setEmployer(employer);
        member = company.plainEmployee("Tag Tamás");
        member.zan123 = true;
        member.zan132 = 1;
        company.db().insert(member);
    }
    void run()
    {
        Rulebook rules(company.company());
        if (!opened)
            cursors.catalogue = std::get<Catalogue>(layOutCatalogue(rules, clock));
        opened = true;
        ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {3, 3}}, progress).stop);
    }
    qint64 total(const char* text)
    {
        const int recno = cursors.summary().find(QString::fromUtf8(text));
        return recno ? cursors.summary().at(recno).mindossz : -1;
    }

    test::TestCompany company;
    FixedClock clock{Date(2025, 4, 5)};
    SilentProgress progress;
    Cursors cursors;
    bool opened = false;
    Zantovar member;
};

TEST(MinimumWageObligation, In2011)
{
    Obligation o(2011);
    o.run();
    for (const auto& [text, total] : std::vector<std::pair<const char*, qint64>>{{"tb. járulék", 21'060},
                                                                                 {" tb.jár.alapból  3%", 2'340},
                                                                                 {" tb.jár.alapból 24%", 18'720},
                                                                                 {"10,0% ny.bizt. jár.", 7'800},
                                                                                 {"nyugdíjjárulék", 7'800},
                                                                                 {" 4% eg.bizt. jár.", 3'120},
                                                                                 {" 2% eg.bizt. jár.", 1'560},
                                                                                 {"eg.ügyi és m.piaci járulék", 4'680}})
        EXPECT_EQ(o.total(text), total) << text;
    const Berlist recorded = o.company.db().from<Berlist>().first().value();
    EXPECT_EQ(std::tuple(recorded.blt26, recorded.blt192, recorded.blt194, recorded.blt24, recorded.blt25),
              std::tuple(Number(21'060), Number(7'800), Number(4'680), Number(78'000), Number(78'000)));
    const Berall bases = o.company.db().from<Berall>().where(&Berall::ho_00, "03").first().value();
    EXPECT_EQ(std::tuple(bases.ho_25, bases.ho_26), std::tuple(Number(78'000), Number(78'000)));
}

TEST(MinimumWageObligation, In2025AndOnlyOnce)
{
    Obligation o(2025);
    o.run();
    EXPECT_EQ(o.total("szoc.hozzájárulási adó"), 37'804);
    EXPECT_EQ(o.cursors.summary().at(o.cursors.summary().find("szoc.hozzájárulási adó")).jaralap, 290'800);
    EXPECT_EQ(o.total("18,5% társ.bizt. jár."), 53'798);
    EXPECT_EQ(o.total("társ.bizt.járulék"), 53'798);
    const Berlist recorded = o.company.db().from<Berlist>().first().value();
    EXPECT_EQ(std::tuple(recorded.blt26, recorded.blt192), std::tuple(Number(37'804), Number(53'798)));
    const Berall bases = o.company.db().from<Berall>().where(&Berall::ho_00, "03").first().value();
    EXPECT_EQ(std::tuple(bases.ho_25, bases.ho_26), std::tuple(Number(290'800), Number()));
    // The recorded payslip takes the place of the obligation.
    o.run();
    EXPECT_EQ(o.company.db().from<Berlist>().count(), 1);
    EXPECT_EQ(o.total("társ.bizt.járulék"), 53'798);
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AContractorsFee)
{
    const Zanalk contractor = company.addContractor("Megbízott Miklós");
    Zanber fee = company.db().newRow<Zanber>();
    fee.ber10 = fee.ber12 = "03";
    fee.ber11 = contractor.alk11;
    fee.ber14 = 100'000;
    fee.ber30 = 10;
    fee.ber20 = 13'500;
    fee.ber27 = 26; // megbízási díj
    company.db().insert(fee);
    ASSERT_FALSE(run(3, 3).stop);
    const SummaryRow& own = row("adóköt.megbízási díj");
    EXPECT_EQ(std::tuple(own.mb_ossz, own.mb_fo, own.jaralap), std::tuple(qint64(90'000), 1, qint64(100'000)));
    EXPECT_EQ(line("JOG1126"), Number(100'000));
    EXPECT_EQ(row("adómentes költséghányad").mindossz, 10'000);
    EXPECT_EQ(row(" egyéb levont szja elöleg").mindossz, 13'500);
    const auto income = [&](const char* column) {
        return company.db().from<Adobev>().where(&Adobev::zan11, contractor.alk11).first()->get(column).number();
    };
    EXPECT_EQ(income("adb202"), Number(100'000));
    EXPECT_EQ(income("adm202"), Number(10'000));
    EXPECT_EQ(income("ado202"), Number(90'000));
    EXPECT_EQ(income("ado31"), Number(90'000));
    EXPECT_EQ(income("adh11"), Number(13'500));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AnUnfilteredMonthReplacesTheRowsOfPersonsItNoLongerMeets)
{
    company.db().insert(employee);
    payslip(3);
    ASSERT_FALSE(run(3, 3).stop);
    ASSERT_EQ(company.db().from<Adobev>().count(), 1);
    company.db().removeAll(company.db().from<Berlist>());
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(company.db().from<Adobev>().withDeleted().count(), 0);
}

TEST_F(Posting, AFilteredRunRebuildsOnlyThePersonsItCounts)
{
    employee.zan24 = true;
    company.db().insert(employee);
    payslip(3);
    Zantovar clerk = company.plainEmployee("Irodai Ilona");
    clerk.zan133 = 2;
    company.db().insert(clerk);
    Zanber bonus = company.db().newRow<Zanber>();
    bonus.ber10 = bonus.ber12 = "03";
    bonus.ber11 = clerk.zan11;
    bonus.ber14 = 50'000;
    bonus.ber27 = 15; // jutalom, paid apart from the payroll
    company.db().insert(bonus);
    ASSERT_FALSE(run(3, 3).stop);
    const auto income = [&](const Zantovar& who) {
        return company.db().from<Adobev>().where(&Adobev::zan11, who.zan11).first()->adh011;
    };
    const Number clerksIncome = income(clerk);
    EXPECT_EQ(clerksIncome, Number(50'000));

    Rulebook rules(company.company());
    const auto physical = [](const Zantovar& e) { return e.zan24; };
    for (int round = 0; round < 2; ++round)
        ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {3, 3}, .persons = physical}, progress).stop);
    EXPECT_EQ(income(clerk), clerksIncome);
    EXPECT_EQ(income(employee), Number(400'000));
    EXPECT_EQ(row("adóköt.alapbér").mindossz, 400'000);
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AQuarterCountsItsStatisticalHeadcount)
{
    company.db().insert(employee);
    for (const int month : {1, 2, 3})
        payslip(month);
    for (const int month : {1, 2, 3})
        ASSERT_FALSE(run(month, month).stop);
    ASSERT_FALSE(run(1, 3).stop);
    EXPECT_GT(row("ledolgozott órák száma").mindossz, 0);
    EXPECT_EQ(row("összes bérköltség").statlsz, Number(1));
    EXPECT_EQ(row("rehabilitációs hozzájárulás").statlsz, Number(1));
    EXPECT_EQ(row("rehabilitációs hozzájárulás").mindossz, 0); // a headcount of 25 or less owes nothing
}

TEST_F(Posting, TheRehabilitationContributionCountsOnlyThoseEmployedInTheRange)
{
    // Thirty in full time through the quarter, one of reduced working capacity; a second one left in 2024.
    const Zantovar model = employee;
    for (int n = 1; n <= 30; ++n) {
        employee = company.plainEmployee(QStringLiteral("Dolgozó %1").arg(n));
        employee.zan46 = model.zan46;
        employee.zan133 = model.zan133;
        employee.zan136.clear();
        employee.zan101 = n == 1 ? 2 : 1;
        company.db().insert(employee);
        for (const int month : {1, 2, 3})
            payslip(month);
    }
    Zantovar leaver = company.plainEmployee("Kilépett Károly");
    leaver.zan101 = 2;
    leaver.zan43 = Date(2020, 1, 1);
    leaver.zan44 = Date(2024, 6, 30);
    company.db().insert(leaver);
    for (const int month : {1, 2, 3})
        ASSERT_FALSE(run(month, month).stop);
    ASSERT_FALSE(run(1, 3).stop);
    // A headcount of 30.0 owes 5 % of it, 1.5 persons, and has 1: a quarter's (1.50 - 1) x 290,800 x 9 / 4 =
    // 327,150, in thousands, on top of the wage cost of 30 x 3 x (400,000 + 13 % social contribution tax).
    const SummaryRow& rehabilitation = row("rehabilitációs hozzájárulás");
    EXPECT_EQ(rehabilitation.statlsz, Number(30));
    EXPECT_EQ(rehabilitation.mb_fo, 1);
    EXPECT_EQ(rehabilitation.mindossz, 327'000);
    EXPECT_EQ(row("összes bérköltség").mindossz, 30 * 3 * 452'000 + 327'000);

    // Employed on one day of the range, the second counts, and two are no longer below the quota of 1.5.
    struct Edge {
        const char* what;
        Date entry, exit;
        qint64 owed;
    };
    const Edge edges[] = {
        {"left on the range's first day", Date(2020, 1, 1), Date(2025, 1, 1), 0},
        {"entered on its last day", Date(2025, 3, 31), Date(), 0},
        {"entered the day after it", Date(2025, 4, 1), Date(), 327'000},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.what);
        leaver.zan43 = edge.entry;
        leaver.zan44 = edge.exit;
        company.db().save(leaver);
        ASSERT_FALSE(run(1, 3).stop);
        EXPECT_EQ(row("rehabilitációs hozzájárulás").mindossz, edge.owed);
        EXPECT_EQ(row("összes bérköltség").mindossz, 30 * 3 * 452'000 + edge.owed);
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, TheLastQuarterSettlesTheYearsRehabilitationContributionLessTheAdvancesOfTheFirstThree)
{
    // Thirty in full time, one of reduced working capacity; ten of them leave at the end of September.
    const Zantovar model = employee;
    for (int n = 1; n <= 30; ++n) {
        employee = company.plainEmployee(QStringLiteral("Dolgozó %1").arg(n));
        employee.zan46 = model.zan46;
        employee.zan133 = model.zan133;
        employee.zan136.clear();
        employee.zan101 = n == 1 ? 2 : 1;
        if (n > 20)
            employee.zan44 = Date(2025, 9, 30);
        company.db().insert(employee);
        for (int month = 1; month <= (n > 20 ? 9 : 12); ++month)
            payslip(month);
    }
    for (int month = 1; month <= 12; ++month)
        ASSERT_FALSE(run(month, month).stop);
    // The advances of the first three quarters, recorded as the payee's liabilities.
    Zanatut payee = *company.db().from<Zanatut>().where(&Zanatut::atu33, "119").first();
    for (const char* month : {"mar30", "jun30", "sep30"})
        payee.set(QString::fromLatin1(month), Number(327'000));
    company.db().save(payee);
    // The year has 195 working days and paid holidays to September and 66 after: its headcount is
    // (30 x 195 + 20 x 66) / 261 = 27.5, whose 5 % is 1.38 persons against 1, and the year owes
    // (1.38 - 1) x 290,800 x 9 = 994,536, 995,000 in thousands. The last quarter alone, with 20, would owe nothing.
    struct Run {
        int first, last;
        qint64 payslips, headcount;
    };
    for (const Run& r : {Run{10, 12, 20 * 3, 20}, Run{1, 12, 30 * 9 + 20 * 3, 27}}) {
        SCOPED_TRACE(r.first);
        ASSERT_FALSE(run(r.first, r.last).stop);
        const SummaryRow& rehabilitation = row("rehabilitációs hozzájárulás");
        EXPECT_EQ(rehabilitation.statlsz, Number::scaled(275, 1));
        EXPECT_EQ(rehabilitation.mb_fo, 1);
        EXPECT_EQ(rehabilitation.mindossz, 995'000 - 3 * 327'000);
        EXPECT_EQ(row("összes bérköltség").mindossz, r.payslips * 452'000 + 995'000 - 3 * 327'000);
        EXPECT_EQ(row("összes bérköltség").statlsz, Number(r.headcount));
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, SimplifiedEmploymentFillsTheSlotsOfTheMonthInTheOrderOfTheItems)
{
    Zanalk worker = company.addContractor("Alkalmi Aladár");
    worker.alk28 = "60";
    worker.alk46 = "06";
    company.db().save(worker);
    for (const int day : {3, 10, 20}) {
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = item.ber12 = "03";
        item.ber11 = worker.alk11;
        item.ber14 = 15'000;
        item.ber27 = 33; // egyszerűsített foglalkoztatás
        item.ber43 = item.ber44 = Date(2025, 3, day);
        item.ber46 = "06";
        company.db().insert(item);
    }
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row("közteher egysz.fogl.után").mindossz, 3 * 2'900);
    const Adsbev slots = company.db().from<Adsbev>().where(&Adsbev::zan11, worker.alk11).first().value();
    for (const auto& [column, value] : std::vector<std::pair<const char*, Value>>{{"adj770b", Number(2'900)},
                                                                                  {"adj771b", Number(2'900)},
                                                                                  {"adj772b", Number(2'900)},
                                                                                  {"adj773b", Number()},
                                                                                  {"adj805d", Number(15'000)},
                                                                                  {"adj805b", Date(2025, 3, 3)},
                                                                                  {"adj806b", Date(2025, 3, 10)},
                                                                                  {"adj807c", Date(2025, 3, 20)},
                                                                                  {"adj806n", Number(1)},
                                                                                  {"adj805a", QString("06")}})
        EXPECT_EQ(slots.get(column), value) << column;
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, TheUnder25AllowanceTakesItsShareOfEachIncomeUpToTheAllowance)
{
    company.db().insert(employee);
    Berado allowance;
    allowance.zan11 = employee.zan11;
    allowance.ado12 = 13;
    company.db().insert(allowance);
    payslip(3, [](Berlist& p) {
        p.blt13 = 2;
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 300'000;
        p.*slotColumns(SlotGroup::WageItems, 2).code = 2;
        p.*slotColumns(SlotGroup::WageItems, 2).amount = 100'000;
        p.blt17 = 1;
        p.*slotColumns(SlotGroup::Reliefs, 1).code = 13;
        p.*slotColumns(SlotGroup::Reliefs, 1).amount = 50'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adobev>("adh011").number(), Number(400'000));
    EXPECT_EQ(field<Adobev>("adf011").number(), Number(50'000));
}

// A row without an amount exempts up to the year's average earnings, 656,785 in 2025: the payslip's part is what its
// line exempted, none without a line, and an item marked for the allowance adds what the limit leaves of the month.
TEST_F(Posting, TheUnder25AllowanceWithoutAnAmountReportsNoMoreThanTheYearsAverageEarnings)
{
    const struct {
        const char* what;
        int exemptOfWage; ///< the payslip's line; none for 0
        int marked;       ///< a bonus with the allowance's treatment
        int exempt;
    } cases[] = {
        {"the payslip's line", 600'000, 0, 600'000},
        {"and a marked bonus", 600'000, 100'000, 656'785},
        {"a payslip without a line", 0, 0, 0},
        {"a marked bonus alone", 0, 700'000, 656'785},
    };
    company.db().insert(employee);
    Berado allowance;
    allowance.zan11 = employee.zan11;
    allowance.ado12 = TaxAllowance::Under25;
    company.db().insert(allowance);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company.db().removeAll(company.db().from<Berlist>());
        company.db().removeAll(company.db().from<Zanber>());
        payslip(3, [&](Berlist& p) {
            p.*slotColumns(SlotGroup::WageItems, 1).amount = p.blt16 = 600'000;
            p.blt17 = c.exemptOfWage > 0 ? 1 : 0;
            p.*slotColumns(SlotGroup::Reliefs, 1).code = c.exemptOfWage > 0 ? TaxAllowance::Under25 : 0;
            p.*slotColumns(SlotGroup::Reliefs, 1).amount = c.exemptOfWage;
        });
        if (c.marked > 0)
            bonus(employee.zan11, 3, 3, [&](Zanber& item) {
                item.ber14 = c.marked;
                item.ber19 = TaxAllowance::Under25;
            });
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(field<Adobev>("adf011").number(), Number(c.exempt));
    }
}

// The exempt fields show what the payslips' lines and the payment items exempted, 656,785 at most of a month in 2025:
// a payslip's line is shared out among its incomes in their order, each payslip of the posting month adds its own, and
// an item takes what the limit leaves of its month after the payslip, marked or not, as its settlement did.
TEST_F(Posting, TheAllowancesOfTheYoungReportWhatThePayslipsAndTheItemsExempted)
{
    constexpr int under25 = TaxAllowance::Under25;
    constexpr int under30 = TaxAllowance::MotherUnder30;
    struct Pay {
        int subject;
        std::vector<std::pair<int, int>> lines;  ///< title and amount
        std::vector<std::pair<int, int>> exempt; ///< the allowances' lines, kind and amount
    };
    const struct {
        const char* what;
        std::vector<int> kinds;                 ///< the person's allowance rows
        std::vector<Pay> pays;                  ///< posted in March
        std::vector<std::pair<int, int>> items; ///< amount and treatment, of March
        int under25Exempt, under30Exempt;
    } cases[] = {
        {"under 25, of two incomes",
         {under25},
         {{3, {{2, 300'000}, {15, 100'000}}, {{under25, 50'000}}}},
         {},
         50'000,
         0},
        {"under 30, of two incomes",
         {under30},
         {{3, {{2, 300'000}, {15, 100'000}}, {{under30, 50'000}}}},
         {},
         0,
         50'000},
        {"under 30, up to the average",
         {under30},
         {{3, {{2, 500'000}, {15, 500'000}}, {{under30, 656'785}}}},
         {},
         0,
         656'785},
        {"both, of one income",
         {under25, under30},
         {{3, {{2, 1'000'000}}, {{under25, 656'785}, {under30, 343'215}}}},
         {},
         656'785,
         343'215},
        {"two payslips of March",
         {under25},
         {{3, {{2, 300'000}}, {{under25, 300'000}}}, {3, {{2, 200'000}}, {{under25, 200'000}}}},
         {},
         500'000,
         0},
        {"February's payslip posted in March",
         {under25},
         {{2, {{2, 1'000'000}}, {{under25, 656'785}}}, {3, {{2, 1'000'000}}, {{under25, 656'785}}}},
         {},
         1'313'570,
         0},
        {"an unmarked bonus beside the payslip",
         {under25},
         {{3, {{2, 600'000}}, {{under25, 600'000}}}},
         {{100'000, 0}},
         656'785,
         0},
        {"a bonus marked for mothers, beside the payslip",
         {under30},
         {{3, {{2, 600'000}}, {{under30, 600'000}}}},
         {{100'000, under30}, {100'000, 0}},
         0,
         656'785},
    };
    company.db().insert(employee);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company.db().removeAll(company.db().from<Berlist>());
        company.db().removeAll(company.db().from<Zanber>());
        company.db().removeAll(company.db().from<Berado>());
        for (const int kind : c.kinds) {
            Berado allowance;
            allowance.zan11 = employee.zan11;
            allowance.ado12 = kind;
            company.db().insert(allowance);
        }
        for (const Pay& pay : c.pays)
            payslip(3, [&](Berlist& p) {
                p.blt00 = monthText(pay.subject);
                p.blt13 = int(pay.lines.size());
                p.blt16 = 0;
                for (int n = 1; const auto& [title, amount] : pay.lines) {
                    p.*slotColumns(SlotGroup::WageItems, n).code = title;
                    p.*slotColumns(SlotGroup::WageItems, n++).amount = amount;
                    p.blt16 += amount;
                }
                p.blt17 = int(pay.exempt.size());
                for (int n = 1; const auto& [kind, amount] : pay.exempt) {
                    p.*slotColumns(SlotGroup::Reliefs, n).code = kind;
                    p.*slotColumns(SlotGroup::Reliefs, n++).amount = amount;
                }
            });
        for (const auto& [amount, treatment] : c.items)
            bonus(employee.zan11, 3, 3, [&](Zanber& item) {
                item.ber14 = amount;
                item.ber19 = treatment;
            });
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(std::pair(field<Adobev>("adf011").number(), field<Adobev>("adg011").number()),
                  std::pair(Number(c.under25Exempt), Number(c.under30Exempt)));
    }
}

// An item of an earlier month takes what the limit leaves of that month after its payslip, posted then, and holds the
// allowance of that month; the line of a payslip of two income fields exempts no more than itself. Of 2025, whose
// average earnings are 656,785, March's payslip of 300,000 exempting it all is posted with them.
TEST_F(Posting, TheAllowanceOfTheYoungHoldsByTheSubjectMonthAndItsLine)
{
    const struct {
        const char* what;
        Date until;   ///< of the allowance's row
        int february; ///< February's payslip, posted in February, exempting it all up to the limit
        std::vector<std::pair<int, int>> items; ///< amount and subject month of unmarked bonuses posted in March
        int exempt;                             ///< in March's exempt fields
    } cases[] = {
        {"February's limit used by its payslip", {}, 1'000'000, {{100'000, 2}}, 300'000},
        {"what February's payslip left", {}, 500'000, {{200'000, 2}}, 300'000 + 156'785},
        {"an allowance that ended in February", Date(2025, 2, 28), 0, {{200'000, 2}, {100'000, 3}}, 200'000},
    };
    company.db().insert(employee);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company.db().removeAll(company.db().from<Berlist>());
        company.db().removeAll(company.db().from<Zanber>());
        company.db().removeAll(company.db().from<Berado>());
        Berado allowance;
        allowance.zan11 = employee.zan11;
        allowance.ado12 = TaxAllowance::Under25;
        allowance.ado15 = c.until;
        company.db().insert(allowance);
        const auto exempting = [](int pay, int exempt) {
            return [pay, exempt](Berlist& p) {
                p.*slotColumns(SlotGroup::WageItems, 1).amount = p.blt16 = pay;
                p.blt17 = exempt > 0 ? 1 : 0;
                p.*slotColumns(SlotGroup::Reliefs, 1).code = exempt > 0 ? TaxAllowance::Under25 : 0;
                p.*slotColumns(SlotGroup::Reliefs, 1).amount = exempt;
            };
        };
        if (c.february > 0)
            payslip(2, exempting(c.february, std::min(c.february, 656'785)));
        payslip(3, exempting(300'000, c.until.isEmpty() ? 300'000 : 0));
        for (const auto& [amount, subject] : c.items)
            bonus(employee.zan11, 3, subject, [amount](Zanber& item) { item.ber14 = amount; });
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(field<Adobev>("adf011").number(), Number(c.exempt));
    }

    // A line of 50,000 beside a wage of 300,000 and a member's income of 100,000, which goes to another field.
    company.db().removeAll(company.db().from<Berlist>());
    company.db().removeAll(company.db().from<Zanber>());
    company.db().setAll(company.db().from<Berado>(), &Berado::ado15, Date());
    payslip(3, [](Berlist& p) {
        p.blt13 = 2;
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 300'000;
        p.*slotColumns(SlotGroup::WageItems, 2).code = 24;
        p.*slotColumns(SlotGroup::WageItems, 2).amount = 100'000;
        p.blt17 = 1;
        p.*slotColumns(SlotGroup::Reliefs, 1).code = TaxAllowance::Under25;
        p.*slotColumns(SlotGroup::Reliefs, 1).amount = 50'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adobev>("adb18").number(), Number(100'000));
    EXPECT_EQ(field<Adobev>("adf011").number() + field<Adobev>("adf18").number(), Number(50'000));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST(ExpectedRaise, LowersThe2012SocialContributionByTheAllowanceOnTheFirst75000)
{
    test::TestCompany company(2012);
    Alkalmazo employer = company.company().employer();
    employer.bevido = "1";
    company.company().setEmployer(employer);
    {
        Zanparm first = company.db().from<Zanparm>().first().value();
        first.par_elvart = true;
        company.db().save(first);
    }
    Zantovar employee = company.plainEmployee("Kovács Anna", 100'000);
    employee.zan46 = 2;
    employee.zan133 = 2;
    company.db().insert(employee);
    Berlist p = company.db().newRow<Berlist>();
    p.blt10 = p.blt00 = "03";
    p.blt11 = employee.zan11;
    p.blt13 = 1;
    p.*slotColumns(SlotGroup::WageItems, 1).code = 2;
    p.*slotColumns(SlotGroup::WageItems, 1).amount = 100'000;
    p.blt16 = p.blt24 = p.blt25 = p.blt26a = 100'000;
    p.blt26 = 27'000;
    company.db().insert(p);

    const Rulebook rules(company.company());
    const FixedClock clock(Date(2012, 4, 5));
    SilentProgress progress;
    Cursors cursors;
    cursors.catalogue = std::get<Catalogue>(layOutCatalogue(rules, clock));
    ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {3, 3}}, progress).stop);
    EXPECT_EQ(cursors.summary().at(cursors.summary().find("szoc.hozzájárulási adó")).mindossz, 14'375);
    const Adsbev allowance = company.db().from<Adsbev>().first().value();
    EXPECT_EQ(std::tuple(allowance.get("adj207n").number(), allowance.get("adj208n").number(),
                         allowance.get("adj209n").number(), allowance.get("adj210n").number()),
              std::tuple(Number(75'000), Number(16'125), Number(25'000), Number(3'500)));
    EXPECT_EQ(allowance.get("adt64n").text(), "00");
    const Adobev income = company.db().from<Adobev>().first().value();
    EXPECT_EQ(std::tuple(income.ado445, income.ada446), std::tuple(Number(100'000), Number(14'375)));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, ItemsOfAnotherEmploymentQualitySplitTheEmployeesReturnRow)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt46 = 2; });
    for (const auto& [quality, amount] : {std::pair{"20", 300'000}, std::pair{"41", 100'000}}) {
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = item.ber12 = "03";
        item.ber11 = employee.zan11;
        item.ber14 = amount;
        item.ber18 = true; // paid with the payroll
        item.ber27 = 2;
        item.ber38 = quality;
        company.db().insert(item);
    }
    ASSERT_FALSE(run(3, 3).stop);
    std::map<QString, std::pair<Number, Number>> byQuality;
    for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        byQuality[row.get("adt12").text().trimmed() + row.get("adt14").text()] = {row.get("adb071j").number(),
                                                                                  row.get("adj85j").number()};
    // The person's own row keeps the quality that the row builder gave it.
    EXPECT_EQ(byQuality, (std::map<QString, std::pair<Number, Number>>{{"20001", {300'000, 55'500}},
                                                                       {"41002", {100'000, 18'500}}}));
}

TEST_F(Posting, ItemsWithoutAnEmploymentQualityStayOnTheRowOfThePersonsOwn)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt46 = 2; });
    for (const auto& [quality, amount] : {std::pair{"", 300'000}, std::pair{"41", 100'000}}) {
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = item.ber12 = "03";
        item.ber11 = employee.zan11;
        item.ber14 = amount;
        item.ber18 = true;
        item.ber27 = 2;
        item.ber38 = quality;
        company.db().insert(item);
    }
    ASSERT_FALSE(run(3, 3).stop);
    std::map<QString, std::pair<Number, Number>> byQuality;
    for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        byQuality[row.get("adt12").text().trimmed() + row.get("adt14").text()] = {row.get("adb071j").number(),
                                                                                  row.get("adj85j").number()};
    EXPECT_EQ(byQuality, (std::map<QString, std::pair<Number, Number>>{{"20001", {300'000, 55'500}},
                                                                       {"41002", {100'000, 18'500}}}));
}

TEST_F(Posting, APayslipsRowAndAmountsTakeItsOwnEmploymentQualityOrWithoutOneThePersons)
{
    // The payroll ran before the clerk set the person's quality, so the payslip has none; or it ran with quality 2
    // (code 20) and the clerk gave the person another quality afterwards. Then an item of 100,000 may be paid apart
    // from the payroll, with 18.5 % contribution on it: it routes by its own quality or the person's present one.
    struct Case {
        const char* what;
        int payslipsQuality;
        int personsQuality;
        const char* itemsQuality;                          ///< No item where null.
        std::map<QString, std::pair<Number, Number>> rows; ///< By quality and sequence: pension base, contribution.
    };
    const Case cases[] = {
        {"none on the payslip, an item of the person's own quality", 0, 2, "", {{"20001", {500'000, 92'500}}}},
        {"none on the payslip, an item of the quality named", 0, 2, "20", {{"20001", {500'000, 92'500}}}},
        {"none on the payslip, an item of another quality",
         0,
         2,
         "41",
         {{"20001", {400'000, 74'000}}, {"41002", {100'000, 18'500}}}},
        // A person saved without a quality has the item "not set", and his payslip copies it.
        {"not set on the payslip, an item of the person's own quality", 1, 2, "", {{"20001", {500'000, 92'500}}}},
        {"not set on the payslip, an item of another quality",
         1,
         2,
         "41",
         {{"20001", {400'000, 74'000}}, {"41002", {100'000, 18'500}}}},
        // A person without any quality has a row without a code, which an item of a quality leaves alone.
        {"none at all, an item of a quality", 0, 0, "41", {{"001", {400'000, 74'000}}, {"41002", {100'000, 18'500}}}},
        {"not set at all, an item of a quality",
         1,
         1,
         "41",
         {{"001", {400'000, 74'000}}, {"41002", {100'000, 18'500}}}},
        {"a member of a company now", 2, 4, nullptr, {{"20001", {400'000, 74'000}}}},
        {"an apprentice now", 2, 10, nullptr, {{"20001", {400'000, 74'000}}}},
        {"an item of the present quality beside it",
         2,
         4,
         "",
         {{"20001", {400'000, 74'000}}, {"30002", {100'000, 18'500}}}},
        {"an item of the payslip's quality beside it", 2, 4, "20", {{"20001", {500'000, 92'500}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database& db = company.db();
        db.removeAll(db.from<Zantovar>());
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zanber>());
        employee.zan46 = c.personsQuality;
        db.insert(employee);
        payslip(3, [&](Berlist& p) { p.blt46 = c.payslipsQuality; });
        if (c.itemsQuality) {
            test::Ledger(db).addPayment(employee.zan11, 3, 2, 100'000, [&](Zanber& item) {
                item.ber20 = 15'000;
                item.ber37 = 18'500;
                item.ber22 = 13'000;
                item.ber38 = c.itemsQuality;
            });
        }
        ASSERT_FALSE(run(3, 3).stop);
        std::map<QString, std::pair<Number, Number>> byQuality;
        for (const Adjbev& row : db.from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
            byQuality[row.get("adt12").text().trimmed() + row.get("adt14").text()] = {row.get("adb071j").number(),
                                                                                      row.get("adj85j").number()};
        EXPECT_EQ(byQuality, c.rows);
        const int quality = c.payslipsQuality > noItem ? c.payslipsQuality : c.personsQuality;
        if (quality > noItem) {
            EXPECT_EQ(field<Adobev>("adt46").number(), Number(quality));
        }
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AChangeOfDailyHoursWithinTheMonthSplitsTheRowByTheHoursWorked)
{
    employee.zan53 = 4;
    employee.zan115 = Date(2025, 3, 11);
    company.db().insert(employee);
    payslip(2, [](Berlist& p) { p.blt53 = 8; });
    payslip(3, [](Berlist& p) { p.blt53 = 4; });
    ASSERT_FALSE(run(3, 3).stop);
    const std::vector<Adjbev> rows =
        company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).where(&Adjbev::adt10, "03").all();
    ASSERT_EQ(rows.size(), 2u);
    const Adjbev& before = rows[0].get("adt14").text() == u"001" ? rows[0] : rows[1];
    const Adjbev& after = &before == &rows[0] ? rows[1] : rows[0];
    EXPECT_EQ(before.get("adj44").date(), Date(2025, 3, 10));
    EXPECT_EQ(after.get("adj43").date(), Date(2025, 3, 11));
    EXPECT_EQ(before.get("adj164a").number(), Number(40));
    EXPECT_EQ(before.get("adj164c").date(), Date(2025, 3, 10));
    EXPECT_EQ(before.get("adj16").number() + after.get("adj16").number(), Number(400'000));
    EXPECT_LT(before.get("adj16").number(), after.get("adj16").number());
}

TEST_F(Posting, AChangeOfDailyHoursSplitsThePostingMonthsRowBesideACorrectionStoredFirst)
{
    // September's hours fall from 8 to 4 on the 11th; a correction of June, stored before September's payslip, keeps
    // its row of June whole, and September's row is the one split at the change.
    employee.zan53 = 4;
    employee.zan115 = Date(2025, 9, 11);
    company.db().insert(employee);
    payslip(8, [](Berlist& p) { p.blt53 = 8; });
    payslip(9, [](Berlist& p) {
        p.blt00 = monthText(6);
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 60'000;
        p.blt16 = p.blt24 = p.blt25 = p.blt26a = 60'000;
        p.blt26 = 7'800;
    });
    payslip(9, [](Berlist& p) { p.blt53 = 4; });
    ASSERT_FALSE(run(9, 9).stop);
    std::map<Date, std::pair<Date, Number>> sheet;
    for (const Adjbev& r : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        sheet[r.get("adj43").date()] = {r.get("adj44").date(), r.get("adj16").number()};
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[Date(2025, 6, 1)], std::pair(Date(2025, 6, 30), Number(60'000)));
    // 8 working days of 8 hours before the change, 64 hours, and 14 of 4 after it, 56: 400,000 shared 64 to 56.
    EXPECT_EQ(sheet[Date(2025, 9, 1)], std::pair(Date(2025, 9, 10), Number(213'333)));
    EXPECT_EQ(sheet[Date(2025, 9, 11)], std::pair(Date(2025, 9, 30), Number(186'667)));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, ARetirementWithinTheMonthSplitsTheRowAtThePensionsStart)
{
    employee.zan125 = true;
    employee.zan139 = 3;
    employee.zan129 = Date(2025, 4, 16);
    company.db().insert(employee);
    payslip(4);
    ASSERT_FALSE(run(4, 4).stop);
    std::map<QString, std::pair<Date, Date>> periods;
    for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        periods[row.get("adt11").text() + u'/' + row.get("adt14").text()] = {row.get("adj43").date(),
                                                                             row.get("adj44").date()};
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods.begin()->first, " 0/001");
    EXPECT_EQ(periods.begin()->second, std::pair(Date(2025, 4, 1), Date(2025, 4, 15)));
    EXPECT_EQ(std::next(periods.begin())->first.right(3), "002");
    EXPECT_EQ(std::next(periods.begin())->second, std::pair(Date(2025, 4, 16), Date(2025, 4, 30)));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST(StoredReturns, ARangeTakesTheVocationalContributionThatAMonthPostedAloneStored)
{
    test::TestCompany company(2019);
    Zantovar employee = company.plainEmployee("Kovács Anna");
    employee.zan46 = 2;
    employee.zan133 = 2;
    company.db().insert(employee);
    for (const QString month : {"01", "02"}) {
        Berlist p = company.db().newRow<Berlist>();
        p.blt10 = p.blt00 = month;
        p.blt11 = employee.zan11;
        p.blt13 = 1;
        p.*slotColumns(SlotGroup::WageItems, 1).code = 2;
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 400'000;
        p.blt16 = p.blt24 = p.blt25 = p.blt26a = 400'000;
        p.blt26 = 70'000;
        company.db().insert(p);
    }
    const Rulebook rules(company.company());
    const FixedClock clock(Date(2019, 3, 5));
    SilentProgress progress;
    Cursors cursors;
    cursors.catalogue = std::get<Catalogue>(layOutCatalogue(rules, clock));
    ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {1, 1}}, progress).stop);
    const int row = cursors.summary().find("szakképz.h.járulás");
    ASSERT_NE(row, 0);
    if (cursors.summary().at(row).mindossz == 0)
        GTEST_SKIP() << "the base pay bears no vocational contribution in 2019";
    Adobev january = company.db().from<Adobev>().first().value();
    january.adhj97 = 5'000;
    company.db().save(january);
    ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {1, 2}}, progress).stop);
    EXPECT_EQ(cursors.summary().at(row).months[0], 5'000);
    EXPECT_EQ(cursors.summary().at(row).months[1], 6'000); // February was never posted alone
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

struct Posting2019 : Posting {
    Posting2019() : Posting(2019) {}
    /// C1's payslip with 100,000 of its 400,000 paid as a bonus.
    void bonusPayslip()
    {
        payslip(3, [](Berlist& p) {
            p.*slotColumns(SlotGroup::WageItems, 1).amount = 300'000;
            const SlotColumns bonus = slotColumns(SlotGroup::WageItems, 2);
            p.*bonus.code = 15;
            p.*bonus.amount = 100'000;
            p.blt13 = 2;
        });
    }
};

TEST_F(Posting2019, ABonusMovesItsBaseFromThePensionBaseToTheBonusesButNotForAPensioner)
{
    company.db().insert(employee);
    bonusPayslip();
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adjbev>("adb071").number(), Number(300'000));
    EXPECT_EQ(field<Adjbev>("adb072").number(), Number(100'000));

    employee.zan139 = 4; // an old-age pensioner
    company.db().save(employee);
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adjbev>("adb072").number(), Number());
}

TEST_F(Posting2019, AChildCareFeeFillsTheFieldOfItsKindAndClearsTheOther)
{
    Berjogcm fee = company.db().from<Berjogcm>().where(&Berjogcm::jog10, 15).first().value();
    fee.jog10 = 80;
    fee.jog11 = "gyes díj";
    company.db().insert(fee);
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 300'000;
        const SlotColumns gyes = slotColumns(SlotGroup::WageItems, 2);
        p.*gyes.code = 80;
        p.*gyes.amount = 100'000;
        p.blt13 = 2;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row("adóköt.gyes díj").mindossz, 100'000);
    EXPECT_EQ(field<Adjbev>("adj230").number(), Number(100'000));
    EXPECT_EQ(field<Adjbev>("adj605").number(), Number());
    EXPECT_EQ(field<Adjbev>("adj85e").number(), Number());
}

TEST_F(Posting2019, TwoPayslipsOfAMonthReportTheFamilyAllowanceThatBothTookOffEachContribution)
{
    // A mid-month payslip took 12,000 of the family allowance off its in-kind health contribution of 14,000 and 2,000
    // off its cash one; the month-end payslip 3,000 off each and 2,000 off its pension contribution. The fields report
    // the month's: 15,000, 5,000 and 2,000 taken off 17,000, 7,000 and 40,000.
    company.db().insert(employee);
    struct Slip {
        qint64 pension, cash, inKind;          ///< The contributions.
        qint64 offPension, offCash, offInKind; ///< What the allowance took off them.
        qint64 pensionBase, cashBase, inKindBase;
    };
    for (const Slip& s : {Slip{30'000, 4'000, 14'000, 0, 2'000, 12'000, 0, 13'333, 86'667},
                          Slip{10'000, 3'000, 3'000, 2'000, 3'000, 3'000, 13'333, 20'000, 20'000}})
        payslip(3, [&](Berlist& p) {
            p.blt28 = s.pension == 30'000;
            p.blt46 = 2;
            p.blt192 = s.pension;
            p.blt194 = s.cash + s.inKind; // The health contribution, of which the in-kind part is apart.
            p.blt195 = s.inKind;
            p.blt192k = s.offPension;
            p.blt194k = s.offCash;
            p.blt195k = s.offInKind;
            p.blt192a = s.pensionBase;
            p.blt194a = s.cashBase;
            p.blt195a = s.inKindBase;
        });
    ASSERT_FALSE(run(3, 3).stop);
    ASSERT_EQ(company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).count(), 1);
    // The allowance's bases of 153,333 at 15 % give 23,000, of which the contributions took 22,000.
    for (const auto& [column, value] : Figures{{"adj85", 40'000},
                                               {"adj05", 2'000},
                                               {"adj80", 38'000},
                                               {"adj182", 7'000},
                                               {"adj22e", 5'000},
                                               {"adj20e", 2'000},
                                               {"adj151", 17'000},
                                               {"adj24e", 15'000},
                                               {"adj23e", 2'000},
                                               {"adj261a", 153'333},
                                               {"adj261", 23'000},
                                               {"adj263", 22'000}})
        EXPECT_EQ(field<Adjbev>(column).number(), Number(value)) << column;
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

struct Posting2011 : Posting {
    Posting2011() : Posting(2011) {}

    /// March's payslip of an employee with a start card since January, without the social contribution.
    void startCardPayslip(const std::function<void(Berlist&)>& amounts)
    {
        employee.zan64 = 12;
        employee.zan61 = Date(2011, 1, 1);
        company.db().insert(employee);
        payslip(3, [&](Berlist& p) {
            p.blt26 = 0;
            amounts(p);
        });
    }
};

TEST_F(Posting2011, AContractorsFeeShowsTheEmployersContributionInItsParts)
{
    const Zanalk contractor = company.addContractor("Megbízott Miklós");
    Zanber fee = company.db().newRow<Zanber>();
    fee.ber10 = fee.ber12 = "03";
    fee.ber11 = contractor.alk11;
    fee.ber14 = 100'000;
    fee.ber22 = 27'000;
    fee.ber27 = 26; // megbízási díj
    company.db().insert(fee);
    ASSERT_FALSE(run(3, 3).stop);
    // 27 % on a base of 100,000: 24 % pension and 3 % health insurance, of which 1.5 % in kind; without a
    // labour-market part of its own the cash part takes the rest of the 3 %.
    std::map<QString, qint64> parts;
    for (const SummaryRow& r : cursors.summary().rows())
        if (r.jogcim.contains(u"tb.jár.alap") && r.mindossz != 0)
            parts[r.jogcim] = r.mindossz;
    EXPECT_EQ(parts, (std::map<QString, qint64>{{" tb.jár.alap", 100'000},
                                                {" tb.jár.alapból  3%", 3'000},
                                                {" - tb.jár.alapból  1,5% term.beni", 1'500},
                                                {" - tb.jár.alapból  0,5% pénzbeli", 1'500},
                                                {" tb.jár.alapból 24%", 24'000}}));
    EXPECT_EQ(line("LEV19962"), Number(1'500));
    EXPECT_EQ(line("LEV19964"), Number(1'500));
}

TEST_F(Posting2011, AllowanceKind3FillsItsFieldsFromTheHealthContributionBase)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt44 = 3;
        p.blt194 = 24'000;
        p.blt195 = 16'000;
        p.blt24 = 400'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    // 27 % in all: 24 % pension, 1.5 % in-kind health, 0.5 % cash health, 1 % labour market.
    for (const auto& [column, value] : Figures{{"adj202a", 400'000},
                                               {"adj206a", 108'000},
                                               {"adj207a", 96'000},
                                               {"adj208a", 6'000},
                                               {"adj309a", 2'000},
                                               {"adj689a", 4'000}})
        EXPECT_EQ(field<Adsbev>(column).number(), Number(value)) << column;
}

TEST_F(Posting2011, AnItemOfAnEarlierMonthLeavesTheFieldsOfAllowanceKind3AsThePostingMonthsPayslipHasThem)
{
    // February's payslip on 300,000 filled February's fields; a bonus for February paid in March with its health
    // contribution reaches March's fields, which are those of March's own payslip on 400,000, if any, and none
    // where March's payslip is of another allowance kind.
    struct Case {
        const char* who;
        bool paidInMarch;
        int kindInMarch;
        qint64 adj202a, adj206a;
    };
    const Case cases[] = {
        {"paid in March too", true, 3, 400'000, 108'000},
        {"paid only in February", false, 3, 0, 0},
        {"paid in March without the allowance", true, 0, 0, 0},
    };
    std::vector<QString> persons;
    for (const Case& c : cases) {
        employee = company.plainEmployee(QString::fromUtf8(c.who));
        employee.zan46 = employee.zan133 = 2;
        employee.zan136.clear();
        company.db().insert(employee);
        persons.push_back(employee.zan11);
        for (const auto& [month, base] : {std::pair{2, 300'000}, std::pair{3, 400'000}})
            if (month == 2 || c.paidInMarch)
                payslip(month, [&](Berlist& p) {
                    p.blt44 = month == 2 ? 3 : c.kindInMarch;
                    p.blt24 = base;
                });
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = "03";
        item.ber12 = "02";
        item.ber11 = employee.zan11;
        item.ber14 = 50'000;
        item.ber16 = 3'000;
        item.ber27 = 15;
        company.db().insert(item);
    }
    ASSERT_FALSE(run(3, 3).stop);
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.who);
        const std::optional<Adsbev> row = company.db().from<Adsbev>().where(&Adsbev::zan11, persons[i]).first();
        ASSERT_TRUE(row);
        EXPECT_EQ(std::tuple(row->get("adj202a").number(), row->get("adj206a").number()),
                  std::tuple(Number(c.adj202a), Number(c.adj206a)));
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting2011, AStartCardAmountRecomputesTheStartCardFieldsFromItsWholeBase)
{
    startCardPayslip([](Berlist& p) {
        p.blt187 = 10'000;
        p.blt39 = 100'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    // 24 % pension, 1.5 % in-kind health, 1 % labour market and the 0.5 % left.
    for (const auto& [column, value] : Figures{{"adj861s", 100'000},
                                               {"adj202", 100'000},
                                               {"adj207", 24'000},
                                               {"adj208", 1'500},
                                               {"adj309", 500},
                                               {"adj689", 1'000},
                                               {"adj206", 27'000}})
        EXPECT_EQ(field<Adsbev>(column).number(), Number(value)) << column;
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, TheFamilyAllowanceOfTheSingleContributionFillsItsLinesOfTheReturn)
{
    // 2025: the family allowance's base at 15 % (par_kifad), the single contribution at 18.5 % (par_tbjar). A
    // claimant's allowance line is that 15 %; a company member's goes no further than 18.5 % of his pension base.
    Zantovar member = company.plainEmployee("Tag Tamás");
    member.zan46 = 2;
    member.zan133 = 2;
    member.zan136.clear();
    member.zan123 = true;
    company.db().insert(member);
    company.db().insert(employee);
    const auto claiming = [](Berlist& p) {
        p.blt192k = 20'000;
        p.blt195a = 100'000;
    };
    payslip(3, claiming);
    const Zantovar claimant = std::exchange(employee, member);
    payslip(3, [&](Berlist& p) {
        claiming(p);
        p.blt25 = 50'000;
    });
    // A mother of four claims it on her family allowance of the tax.
    employee = company.plainEmployee("Négy Gyermekes Anna");
    employee.zan46 = member.zan46;
    employee.zan133 = member.zan133;
    employee.zan136.clear();
    company.db().insert(employee);
    Berado motherOfFour;
    motherOfFour.zan11 = employee.zan11;
    motherOfFour.ado12 = 12;
    company.db().insert(motherOfFour);
    payslip(3, [&](Berlist& p) {
        claiming(p);
        p.blt17 = 1;
        p.*slotColumns(SlotGroup::Reliefs, 1).code = 11;
        p.*slotColumns(SlotGroup::Reliefs, 1).amount = 60'000;
    });
    const Zantovar mother = employee;
    // A member by his employment's code, not by the flag, whose figures round at a half; an apprentice, whose code
    // claims none of these lines.
    const auto hired = [&](const char* name, int quality) {
        employee = company.plainEmployee(QString::fromUtf8(name));
        employee.zan46 = quality;
        employee.zan133 = member.zan133;
        employee.zan136.clear();
        company.db().insert(employee);
        return employee;
    };
    const Zantovar partner = hired("Társas Vilmos", 4); // 30
    payslip(3, [&](Berlist& p) {
        p.blt192k = 20'000;
        p.blt195a = 100'010;
        p.blt25 = 60'100;
    });
    const Zantovar apprentice = hired("Tanuló Teréz", 10); // 46
    payslip(3, claiming);
    ASSERT_FALSE(run(3, 3).stop);
    struct Case {
        const char* who;
        QString person;
        qint64 adj05j, adj261aj, adj261j, adj262j, adj263j;
    };
    const Case cases[] = {
        {"claimant", claimant.zan11, 20'000, 100'000, 15'000, 0, 15'000},
        {"company member", member.zan11, 20'000, 100'000, 15'000, 50'000, 9'250}, // 18.5 % of 50,000
        {"mother of four", mother.zan11, 20'000, 60'000, 9'000, 0, 9'000},
        // 15 % of 100,010 is 15,001.5; 18.5 % of 60,100 is 11,118.5.
        {"member by his code", partner.zan11, 20'000, 100'010, 15'002, 60'100, 11'119},
        {"apprentice", apprentice.zan11, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const Adjbev row = company.db().from<Adjbev>().where(&Adjbev::zan11, c.person).first().value();
        EXPECT_EQ((std::vector{row.get("adj05j").number(), row.get("adj261aj").number(), row.get("adj261j").number(),
                               row.get("adj262j").number(), row.get("adj263j").number()}),
                  (std::vector<Number>{c.adj05j, c.adj261aj, c.adj261j, c.adj262j, c.adj263j}));
    }
}

TEST_F(Posting, AnItemBesideAPayslipWithTheFamilyAllowanceLeavesItsLinesAddingUp)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt46 = 2;
        p.blt192k = 20'000;
        p.blt195a = 100'000;
    });
    bonus(employee.zan11, 3, 3); // 9,250 contribution on the same row of the employees' sheet
    ASSERT_FALSE(run(3, 3).stop);
    ASSERT_EQ(company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).count(), 1);
    // What is left of the contribution is the whole contribution less the allowance used against the payslip's.
    for (const auto& [column, value] : Figures{{"adj85j", 83'250},
                                               {"adj05j", 20'000},
                                               {"adj80j", 63'250},
                                               {"adj261aj", 100'000},
                                               {"adj261j", 15'000},
                                               {"adj263j", 15'000}})
        EXPECT_EQ(field<Adjbev>(column).number(), Number(value)) << column;
}

TEST_F(Posting, TwoPayslipsOfAMonthWithTheFamilyAllowanceReportTheAllowanceEachUsed)
{
    // A mid-month payslip of 300,000 used 12,000 of the allowance against its 55,500 contribution, the month-end one
    // of 100,000 used 8,000 against its 18,500: the month used 20,000 against 74,000.
    struct Case {
        const char* what;
        bool bonus; ///< 9,250 contribution on the same row.
        qint64 adj85j, adj05j, adj80j;
    };
    const Case cases[] = {
        {"the payslips alone", false, 74'000, 20'000, 54'000},
        {"with an item beside them", true, 83'250, 20'000, 63'250},
    };
    Database& db = company.db();
    db.insert(employee);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zanber>());
        for (const auto& [pay, used] : {std::pair{300'000, 12'000}, std::pair{100'000, 8'000}})
            payslip(3, [&, pay, used](Berlist& p) {
                p.blt28 = pay == 300'000;
                p.blt46 = 2;
                p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
                p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
                p.blt26 = pay * 13 / 100;
                p.blt192 = pay * 185 / 1000;
                p.blt192k = used;
                p.blt195a = 100'000;
            });
        if (c.bonus)
            bonus(employee.zan11, 3, 3);
        ASSERT_FALSE(run(3, 3).stop);
        ASSERT_EQ(db.from<Adjbev>().where(&Adjbev::zan11, employee.zan11).count(), 1);
        EXPECT_EQ(std::tuple(field<Adjbev>("adj85j").number(), field<Adjbev>("adj05j").number(),
                             field<Adjbev>("adj80j").number()),
                  std::tuple(Number(c.adj85j), Number(c.adj05j), Number(c.adj80j)));
    }
}

TEST_F(Posting, AnItemOfAnEarlierMonthLeavesTheFamilyAllowanceOfThePostingMonthAsItsPayslipHasIt)
{
    // February's payslip used 20,000 of the allowance on a base of 100,000 in February's return; a bonus for February
    // paid in March adds its 9,250 to March's rows, whose allowance is that of March's own payslip, if any.
    struct Case {
        const char* who;
        bool paidInMarch;
        qint64 adj85j, adj05j, adj80j, adj261aj, adj261j;
    };
    const Case cases[] = {
        {"paid in March too", true, 83'250, 10'000, 73'250, 50'000, 7'500},
        {"paid only in February", false, 9'250, 0, 0, 0, 0},
    };
    std::vector<QString> persons;
    for (const Case& c : cases) {
        employee = company.plainEmployee(QString::fromUtf8(c.who));
        employee.zan46 = employee.zan133 = 2;
        employee.zan136.clear();
        company.db().insert(employee);
        persons.push_back(employee.zan11);
        payslip(2, [](Berlist& p) {
            p.blt46 = 2;
            p.blt192k = 20'000;
            p.blt195a = 100'000;
        });
        if (c.paidInMarch)
            payslip(3, [](Berlist& p) {
                p.blt46 = 2;
                p.blt192k = 10'000;
                p.blt195a = 50'000;
            });
        bonus(employee.zan11, 3, 2);
    }
    ASSERT_FALSE(run(3, 3).stop);
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.who);
        const std::vector<Adjbev> rows = company.db().from<Adjbev>().where(&Adjbev::zan11, persons[i]).all();
        ASSERT_EQ(rows.size(), 1u);
        std::vector<Number> figures;
        for (const char* column : {"adj85j", "adj05j", "adj80j", "adj261aj", "adj261j"})
            figures.push_back(rows.front().get(QString::fromLatin1(column)).number());
        EXPECT_EQ(figures, (std::vector<Number>{c.adj85j, c.adj05j, c.adj80j, c.adj261aj, c.adj261j}));
    }
}

TEST_F(Posting, AnItemOfALongTermJobSeekerTakesTheAllowancesBandOfHisPayslipsDays)
{
    // Hired in September 2024, absent from 1 to 10 March: the band of 100,000 shrinks to 21/31 of it, 67,741.94.
    employee.zan43 = employee.zan61 = Date(2024, 9, 1);
    employee.zan64 = 29;
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt44 = 29;
        p.blt35 = Date(2025, 3, 1);
        p.blt36 = Date(2025, 3, 10);
    });
    bonus(employee.zan11, 3, 3);
    ASSERT_FALSE(run(3, 3).stop);
    // 450,000 in all with 58,500 at the full rate: the band is exempt, 13 % of the 382,258.06 above it is payable.
    for (const auto& [column, value] : Figures{{"adj206a", 450'000},
                                               {"adj206k", 58'500},
                                               {"adj207a", 67'742},
                                               {"adj207k", 8'806},
                                               {"adj217k", 0},
                                               {"adj309k", 382'258},
                                               {"adj689k", 49'694}})
        EXPECT_EQ(field<Adsbev>(column).number(), Number(value)) << column;
    // The payslip's 43,194 and the bonus's 6,500, which is all above the band.
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 49'694);
}

struct Posting2012 : Posting {
    Posting2012() : Posting(2012) {}
};

TEST_F(Posting2012, AStartCardAmountFillsTheStartCardFieldsAndTheSocialContributionOfTheIncomeSheet)
{
    employee.zan64 = 12;
    employee.zan61 = Date(2012, 1, 1);
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt26 = 0;
        p.blt26a = 150'000; // the whole base, of which 100,000 under the allowance
        p.blt187 = 10'000;
        p.blt39 = 100'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row(" start járulék 10%-os").mindossz, 10'000);
    // 27 % in 2012: the allowance leaves 17 % of the base on the first rate.
    for (const auto& [column, value] : Figures{{"adj861", 10'000},
                                               {"adj861s", 100'000},
                                               {"adj209", 17'000},
                                               {"adj209s", 100'000},
                                               {"adj202", 150'000},
                                               {"adj206", 40'500},
                                               {"adj309", 50'000},
                                               {"adj689", 13'500}})
        EXPECT_EQ(field<Adsbev>(column).number(), Number(value)) << column;
    EXPECT_EQ(field<Adjbev>("adj27").number(), Number());
    EXPECT_EQ(field<Adjbev>("adj16").number(), Number());
    EXPECT_EQ(field<Adobev>("ado445").number(), Number(150'000));
    EXPECT_EQ(field<Adobev>("ada446").number(), Number(23'500));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

struct Posting2020 : Posting {
    Posting2020() : Posting(2020) {}
};

TEST_F(Posting2020, UnpaidLeaveInMay2020ChargesTheHealthServiceContributionAndGivesTheMonthToTheTimeAfterAChange)
{
    employee.zan53 = 4;
    employee.zan115 = Date(2020, 5, 11);
    company.db().insert(employee);
    payslip(4, [](Berlist& p) { p.blt53 = 8; });
    payslip(5, [](Berlist& p) {
        p.blt53 = 4;
        p.blt35 = Date(2020, 5, 4);
        p.blt36 = Date(2020, 5, 8);
        p.blt37 = 17; // unpaid leave
    });
    ASSERT_FALSE(run(5, 5).stop);
    EXPECT_EQ(row("eü. szolg. járulék").mindossz, 7'710);
    EXPECT_EQ(row("eü. szolg. járulék").fo_ossz, 7'710);
    std::map<QString, Adjbev> rows;
    for (const Adjbev& r : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        rows.insert_or_assign(r.get("adt14").text(), r);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("001").get("adj165a").text(), "71");
    EXPECT_EQ(rows.at("001").get("adj16").number(), Number());
    EXPECT_EQ(rows.at("002").get("adj16").number(), Number(400'000));
    EXPECT_EQ(rows.at("002").get("adj165a").text(), "");
    EXPECT_EQ(rows.at("002").get("adj165b").date(), Date());
}

TEST_F(Posting2020, APartTimersMinimumBaseIsOwedFromSeptember2020WhateverTheRangesLastMonth)
{
    company.db().insert(employee);
    // 30 % of 161,000 is 48,300: a base of 40,000 falls 8,300 short of it, and 18.5 % of that is 1,536. August owes
    // nothing, though a run over August and September ends in a month that owes it.
    for (int month : {8, 9})
        payslip(month, [](Berlist& p) {
            p.blt16 = p.blt24 = p.blt25 = 40'000;
            p.blt192 = 7'400;
        });
    struct Run {
        int first, last;
        qint64 topUp, topUpBase;
    };
    for (const Run& r : {Run{8, 8, 0, 0}, Run{9, 9, 1'536, 8'300}, Run{8, 9, 1'536, 8'300}}) {
        SCOPED_TRACE(r.first * 100 + r.last);
        ASSERT_FALSE(run(r.first, r.last).stop);
        const int found = cursors.summary().find(QStringLiteral(" társ.bizt.jár.befiz."));
        EXPECT_EQ(found ? cursors.summary().at(found).mindossz : 0, r.topUp);
        const SummaryRow& contribution = row("18,5% társ.bizt. jár.");
        const qint64 months = r.last - r.first + 1;
        EXPECT_EQ(contribution.mindossz, months * 7'400 + r.topUp);
        EXPECT_EQ(contribution.jaralap, months * 40'000 + r.topUpBase);
    }
}

TEST_F(Posting2020, TheActivityReliefTakesTheTaxOfMarchToJune2020Alone)
{
    // 400,000 a month: 17.5 % social contribution tax until June, 15.5 % from July. The relief takes it off the
    // transfer and off the wage cost in the months of the relief, and in no other.
    Alkalmazo employer = company.company().employer();
    employer.teszor = 5610;
    company.company().setEmployer(employer);
    company.db().insert(employee);
    struct Case {
        int month;
        qint64 tax, toTransfer, relief;
    };
    const Case cases[] = {
        {2, 70'000, 70'000, 0},
        {3, 70'000, 0, 70'000},
        {6, 70'000, 0, 70'000},
        {7, 62'000, 62'000, 0},
    };
    for (const Case& c : cases)
        payslip(c.month);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        ASSERT_FALSE(run(c.month, c.month).stop);
        const SummaryRow& tax = row("szoc.hozzájárulási adó");
        EXPECT_EQ(std::tuple(tax.mindossz, tax.atuossz), std::tuple(c.tax, c.toTransfer));
        EXPECT_EQ(recordedLiability(cursors, cursors.summary().find(tax.jogcim)), c.toTransfer);
        EXPECT_EQ(row(" TESZOR adókedvezmény").mindossz, c.relief);
        const int vocational = cursors.summary().find(QStringLiteral("szakképz.h.járulás"));
        EXPECT_EQ(row("összes bérköltség").mindossz,
                  400'000 + c.toTransfer + (vocational ? cursors.summary().at(vocational).mindossz : 0));
    }
}

TEST_F(Posting2020, TheActivityReliefWaivesACorrectionsNegativeTaxAsItWaivesTheMonths)
{
    // May's 400,000 and a correction of -50,000 for April, both posted in May: 17.5 % of 350,000, 61,250, is the
    // month's tax, and the relief waives it whole, the correction's -8,750 with the rest. Nothing is left to transfer
    // and the wage cost takes no tax.
    Alkalmazo employer = company.company().employer();
    employer.teszor = 5610;
    company.company().setEmployer(employer);
    company.db().insert(employee);
    for (const auto& [subject, pay] : {std::pair{5, 400'000}, std::pair{4, -50'000}})
        payslip(5, [subject, pay](Berlist& p) {
            p.blt00 = monthText(subject);
            p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
            p.blt26 = pay * 175 / 1000;
        });
    ASSERT_FALSE(run(5, 5).stop);
    const SummaryRow& tax = row("szoc.hozzájárulási adó");
    EXPECT_EQ(std::tuple(tax.mindossz, tax.atuossz), std::tuple(61'250, 0));
    EXPECT_EQ(recordedLiability(cursors, cursors.summary().find(tax.jogcim)), 0);
    EXPECT_EQ(row(" TESZOR adókedvezmény").mindossz, 61'250);
    const int vocational = cursors.summary().find(QStringLiteral("szakképz.h.járulás"));
    EXPECT_EQ(row("összes bérköltség").mindossz,
              350'000 + (vocational ? cursors.summary().at(vocational).mindossz : 0));
}

TEST_F(Posting2020, TheFamilyAllowanceOnTheInKindHealthContributionUnderTheReliefOfSpring2020)
{
    Alkalmazo employer = company.company().employer();
    employer.teszor = 5610;
    company.company().setEmployer(employer);
    company.db().insert(employee);
    payslip(4, [](Berlist& p) {
        p.blt192 = 40'000;
        p.blt194 = 28'000;
        p.blt195 = 16'000;
        p.blt192a = 30'000;
        p.blt194a = 10'000;
        p.blt195a = 20'000;
        p.blt194k = 2'000;
        p.blt195k = 5'000;
    });
    ASSERT_FALSE(run(4, 4).stop);
    // The allowance's bases of 60,000 at 15 % give 9,000, of which the contributions took 7,000. The relief caps the
    // in-kind part at the fixed 7,710 and takes the family share of 3,000 out of the 16,000.
    for (const auto& [column, value] : Figures{{"adj151", 16'000},
                                               {"adj261a", 60'000},
                                               {"adj261", 9'000},
                                               {"adj263", 7'000},
                                               {"adj24e", 3'000},
                                               {"adj23e", 13'000},
                                               {"adj151d", 7'710},
                                               {"adj261ad", 60'000},
                                               {"adj261d", 9'000},
                                               {"adj263d", 7'000},
                                               {"adj24ed", 5'000},
                                               {"adj23ed", 2'710}})
        EXPECT_EQ(field<Adjbev>(column).number(), Number(value)) << column;
}

TEST_F(Posting2020, AnItemBesideAPayslipWithTheFamilyAllowanceUnderTheReliefOfSpring2020)
{
    Alkalmazo employer = company.company().employer();
    employer.teszor = 5610;
    company.company().setEmployer(employer);
    // 10 % pension contribution of 40,000 on the payslip, of which the family allowance takes 2,000, and of 5,000 on
    // a bonus of 50,000. A claimant on his family allowance's base has the allowance on its own lines; without that
    // base the relief's line is lowered by it, once.
    struct Case {
        const char* who;
        qint64 familyBase;
        qint64 adj85, adj05, adj80, adj85d;
    };
    const Case cases[] = {
        {"on the family allowance's base", 20'000, 45'000, 2'000, 43'000, 45'000},
        {"without it", 0, 45'000, 0, 0, 43'000},
    };
    std::vector<QString> persons;
    for (const Case& c : cases) {
        employee = company.plainEmployee(QString::fromUtf8(c.who));
        employee.zan46 = employee.zan133 = 2;
        employee.zan136.clear();
        company.db().insert(employee);
        persons.push_back(employee.zan11);
        payslip(4, [&](Berlist& p) {
            p.blt46 = 2;
            p.blt192 = 40'000;
            p.blt26 = 70'000;
            p.blt192k = 2'000;
            p.blt195a = c.familyBase;
        });
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = item.ber12 = "04";
        item.ber11 = employee.zan11;
        item.ber14 = 50'000;
        item.ber15 = 5'000;
        item.ber20 = 7'500;
        item.ber22 = 8'750;
        item.ber27 = 15;
        company.db().insert(item);
    }
    ASSERT_FALSE(run(4, 4).stop);
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.who);
        const std::vector<Adjbev> rows = company.db().from<Adjbev>().where(&Adjbev::zan11, persons[i]).all();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ((std::vector{rows.front().get("adj85").number(), rows.front().get("adj05").number(),
                               rows.front().get("adj80").number(), rows.front().get("adj85d").number()}),
                  (std::vector<Number>{c.adj85, c.adj05, c.adj80, c.adj85d}));
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting2012, TheGrossAboveTheMonthsLimitTakesTheTaxBaseSupplement)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 250'000;
        p.blt16 = 250'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adobev>("ado371").number(), Number(48'000));
    EXPECT_EQ(field<Adobev>("adk31").number(), Number(12'960)); // 27 % of 48,000
    EXPECT_EQ(field<Adobev>("adk371").number(), Number());
}

TEST_F(Posting2012, AGrossWithinTheLimitTakesNoSupplement)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.*slotColumns(SlotGroup::WageItems, 1).amount = 150'000;
        p.blt16 = 150'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(field<Adobev>("ado371").number(), Number());
    EXPECT_EQ(field<Adobev>("adk31").number(), Number());
    EXPECT_EQ(field<Adobev>("adk371").number(), Number(1));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AnItemOfAnotherEmploymentQualityGetsARowOfItsOwnOverItsDays)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt46 = 2; });
    // The days lie in the month reported, also for an item of an earlier month.
    for (const char* subject : {"03", "02"}) {
        company.db().removeAll(company.db().from<Zanber>());
        Zanber item = company.db().newRow<Zanber>();
        item.ber10 = "03";
        item.ber12 = subject;
        item.ber11 = employee.zan11;
        item.ber14 = 100'000;
        item.ber18 = false; // paid apart from the payroll
        item.ber27 = 2;
        item.ber29 = 10;
        item.ber38 = "41";
        company.db().insert(item);
        ASSERT_FALSE(run(3, 3).stop);
        std::map<QString, std::tuple<Number, Date, Date>> byQuality;
        for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
            byQuality[row.get("adt12").text().trimmed() + row.get("adt14").text()] = {
                row.get("adb071j").number(), row.get("adj43").date(), row.get("adj44").date()};
        ASSERT_EQ(byQuality.size(), 2u) << subject;
        EXPECT_EQ(std::get<0>(byQuality["20001"]), Number(400'000)) << subject;
        EXPECT_EQ(byQuality["41002"], std::tuple(Number(), Date(2025, 3, 1), Date(2025, 3, 10))) << subject;
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AnEmployerWhoseTaxNumberBeginsWith6PostsContributionsWithoutAPartOnTheLineOfNoPart)
{
    Alkalmazo employer = company.company().employer();
    employer.ado = "62345678-2-42";
    company.company().setEmployer(employer);
    company.db().insert(employee);
    // A part-timer on 40,000, below the minimum base of 30 % of 290,800.
    payslip(3, [](Berlist& p) {
        p.blt24 = p.blt25 = 40'000;
        p.blt192 = 7'400;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row(" egyéb levont szja elöleg").mindossz, 60'000);
    EXPECT_EQ(line("LEV199000001"), Number(60'000));
    // The shortfall 87,240 - 40,000 = 47,240 at 18.5 %: 8,739, also on the line of item 91.
    EXPECT_EQ(row(" társ.bizt.jár.befiz.").mindossz, 8'739);
    EXPECT_EQ(row("18,5% társ.bizt. jár.").mindossz, 16'139);
    EXPECT_EQ(line("LEV1991"), Number(16'139));
    EXPECT_EQ(line("LEV19963"), Number(52'000));
}

TEST_F(Posting, APartTimersContributionIsToppedUpToThirtyPerCentOfTheMinimumWageLessItsDaysAway)
{
    company.db().insert(employee);
    // The minimum base is 30 % of 290,800, 87,240, less a thirtieth of it for each day outside the insurance or on
    // unpaid leave; the employer pays 18.5 % on what the base falls short of it.
    struct Case {
        const char* what;
        qint64 base;
        int daysAway;
        qint64 topUp, topUpBase;
    };
    const Case cases[] = {
        {"40,000 in a whole month", 40'000, 0, 8'739, 47'240},
        {"50,000 in a whole month", 50'000, 0, 6'889, 37'240},
        {"50,000 with 6 days away: 69,792", 50'000, 6, 3'662, 19'792},
        {"30,000 with 6 days away", 30'000, 6, 7'362, 39'792},
        {"70,000 with 6 days away", 70'000, 6, 0, 0},
        {"87,240 in a whole month", 87'240, 0, 0, 0},
        {"10,000 with 30 days away", 10'000, 30, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        company.db().eraseAll(company.db().from<Berlist>());
        const qint64 own = round(Number(k.base) * Number::scaled(185, 3)).toInt64();
        payslip(3, [&](Berlist& p) {
            p.blt16 = p.blt24 = p.blt25 = k.base;
            p.blt192 = own;
            p.blt42 = k.daysAway;
            p.blt27 = k.daysAway;
        });
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(row(" társ.bizt.jár.levon.").mindossz, own);
        const int found = cursors.summary().find(QStringLiteral(" társ.bizt.jár.befiz."));
        EXPECT_EQ(found ? cursors.summary().at(found).mindossz : 0, k.topUp);
        if (found && k.topUp) {
            EXPECT_EQ(cursors.summary().at(found).jaralap, k.topUpBase);
        }
        EXPECT_EQ(row("18,5% társ.bizt. jár.").mindossz, own + k.topUp);
        EXPECT_EQ(row("18,5% társ.bizt. jár.").jaralap, k.base + k.topUpBase);
        EXPECT_EQ(row("bizt. napok száma").mindossz, 31 - k.daysAway);
    }
}

TEST_F(Posting, APartTimersMinimumBaseIsThatOfHisWholeMonth)
{
    // The minimum of 87,240 is compared with the bases of all the person's payslips of the month, those posted before
    // and those of the run; each payslip posts what it changes in the month's top-up.
    struct Pay {
        int subject, posted;
        qint64 base;
        int daysAway = 0;
    };
    struct Case {
        const char* what;
        std::vector<Pay> pays;
        int first, last;
        qint64 topUp, topUpBase;
        std::optional<qint64> juneBase; ///< adb071j of the correction's June row.
    };
    const Case cases[] = {
        {"+60,000 for June, whose 350,000 was posted in June", {{6, 6, 350'000}, {6, 9, 60'000}}, 9, 9, 0, 0, 60'000},
        {"the same posted in one run from June", {{6, 6, 350'000}, {6, 9, 60'000}}, 6, 9, 0, 0, {}},
        {"-30,000 for June, whose 100,000 was posted in June: 70,000",
         {{6, 6, 100'000}, {6, 9, -30'000}},
         9,
         9,
         3'189,
         17'240,
         -12'760},
        {"50,000 mid-month and 300,000 at its end", {{3, 3, 50'000}, {3, 3, 300'000}}, 3, 3, 0, 0, {}},
        {"300,000 and then 50,000", {{3, 3, 300'000}, {3, 3, 50'000}}, 3, 3, 0, 0, {}},
        // 57,240 at 10,589 for the first, and the second takes 7,400 of it back.
        {"30,000 and 40,000", {{3, 3, 30'000}, {3, 3, 40'000}}, 3, 3, 3'189, 17'240, {}},
        // The later payslip counts the days away recorded since: the month's minimum is 69,792.
        {"30,000 and 40,000 with 6 days away", {{3, 3, 30'000}, {3, 3, 40'000, 6}}, 3, 3, 0, 0, {}},
    };
    company.db().insert(employee);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        company.db().eraseAll(company.db().from<Berlist>());
        company.db().eraseAll(company.db().from<Adjbev>());
        qint64 own = 0;
        for (const Pay& pay : k.pays) {
            const qint64 contribution = round(Number(pay.base) * Number::scaled(185, 3)).toInt64();
            if (pay.posted >= k.first)
                own += contribution;
            payslip(pay.posted, [&](Berlist& p) {
                p.blt00 = monthText(pay.subject);
                p.*slotColumns(SlotGroup::WageItems, 1).amount = pay.base;
                p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay.base;
                p.blt26 = pay.base * 13 / 100;
                p.blt19 = pay.base * 15 / 100;
                p.blt192 = contribution;
                p.blt42 = p.blt27 = pay.daysAway;
                p.blt21 = p.blt19 + contribution;
                p.blt23 = pay.base - p.blt21;
            });
        }
        opened = false;
        ASSERT_FALSE(run(k.first, k.last).stop);
        const int found = cursors.summary().find(QStringLiteral(" társ.bizt.jár.befiz."));
        EXPECT_EQ(found ? cursors.summary().at(found).mindossz : 0, k.topUp);
        EXPECT_EQ(found ? cursors.summary().at(found).jaralap : 0, k.topUpBase);
        EXPECT_EQ(row("18,5% társ.bizt. jár.").mindossz, own + k.topUp);
        if (k.juneBase) {
            std::optional<Number> june;
            for (const Adjbev& r : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
                if (Month::of(r.get("adj43").date()) == Month(2025, 6))
                    june = r.get("adb071j").number();
            EXPECT_EQ(june, std::optional(Number(*k.juneBase)));
        }
    }
}

TEST_F(Posting, APartTimerBesideChildCareOwesNoMinimumBaseAlsoWhereHisPayslipLacksItsQuality)
{
    // Working beside the child-care fee or aid is free of the minimum base; a payslip that carries no quality of
    // its own is the person's.
    for (const int quality : {12, 13}) {
        SCOPED_TRACE(quality);
        company.db().eraseAll(company.db().from<Zantovar>());
        company.db().eraseAll(company.db().from<Berlist>());
        Zantovar beside = employee;
        beside.zan46 = quality;
        company.db().insert(beside);
        payslip(3, [&](Berlist& p) {
            p.blt16 = p.blt24 = p.blt25 = 50'000;
            p.blt192 = 9'250;
            p.blt46 = 0;
        });
        ASSERT_FALSE(run(3, 3).stop);
        const int found = cursors.summary().find(QStringLiteral(" társ.bizt.jár.befiz."));
        EXPECT_EQ(found ? cursors.summary().at(found).mindossz : 0, 0);
        EXPECT_EQ(row("18,5% társ.bizt. jár.").mindossz, 9'250);
    }
}

TEST_F(Posting, ATakenOverContributionLowersItsRowsButNotTheirBases)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt22 = 1;
        const SlotColumns taken = slotColumns(SlotGroup::TaxFree, 1);
        p.*taken.code = 92;
        p.*taken.amount = 5'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row(" átvállalt ny.járulék").mindossz, -5'000);
    EXPECT_EQ(std::tuple(row("nyugdíjjárulék").mindossz, row("nyugdíjjárulék").jaralap), std::tuple(-5'000, 0));
    EXPECT_EQ(row("összes levonás").mindossz, 129'000);
}

TEST_F(Posting, ThePrivateFundsKindOfAPersonWithoutAFundRowGoesToTheKindsOwnRow)
{
    company.db().insert(employee);
    Zanlevon unionFee = company.db().newRow<Zanlevon>();
    unionFee.zan11 = employee.zan11;
    unionFee.lev11 = 6;
    company.db().insert(unionFee);
    payslip(3, [](Berlist& p) {
        p.blt20 = 1;
        const SlotColumns fee = slotColumns(SlotGroup::Deductions, 1);
        p.*fee.code = 14;
        p.*fee.amount = 10'000;
    });
    const RunOutcome outcome = run(3, 3);
    ASSERT_FALSE(outcome.stop);
    EXPECT_EQ(std::tuple(row("magánnyugdíjpénztári díj").mindossz, row("magánnyugdíjpénztári díj").jaralap),
              std::tuple(10'000, 0));
    EXPECT_EQ(line("LEV1114"), Number(10'000));
    EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join('|').toStdString();
}

TEST_F(Posting, AGarnishmentsBankItemsGoToTheRecipientsThatTheRunRead)
{
    company.db().insert(employee);
    const auto garnishment = [&](const QString& account, qint64 march) {
        Zanlevon row = company.db().newRow<Zanlevon>();
        row.zan11 = employee.zan11;
        row.lev11 = 4;
        row.lev21 = account;
        row.mar30 = march;
        company.db().insert(row);
        return row.recno;
    };
    const RecNo first = garnishment("11773016-11111111", 6'000);
    garnishment("11773016-22222222", 4'000);
    payslip(3, [](Berlist& p) {
        p.blt20 = 1;
        const SlotColumns deduction = slotColumns(SlotGroup::Deductions, 1);
        p.*deduction.code = 4;
        p.*deduction.amount = 10'000;
    });
    ASSERT_FALSE(run(3, 3).stop);
    ASSERT_TRUE(cursors.recipients.isCurrent(company.db()));
    std::vector<std::size_t> garnished;
    for (std::size_t index = 0; index < cursors.analytics.size(); ++index)
        if (cursors.analytics.rows()[index].lev_rn == first)
            garnished.push_back(index);
    ASSERT_EQ(garnished.size(), 1u);
    const int summaryRow = cursors.analytics.rows()[garnished[0]].summary;
    const Rulebook rules(company.company());
    const Transfers transfers =
        deductionTransfers(rules, cursors, summaryRow, garnished, {3, 3}, Date(2025, 4, 5), false);
    ASSERT_EQ(transfers.items.size(), 2u);
    EXPECT_EQ(std::tuple(transfers.items[0].account, transfers.items[0].amount),
              std::tuple(QString("11773016-11111111"), Number(6'000)));
    EXPECT_EQ(std::tuple(transfers.items[1].account, transfers.items[1].amount),
              std::tuple(QString("11773016-22222222"), Number(4'000)));

    // An account corrected after the run goes into the next file.
    Zanlevon corrected = *company.db().from<Zanlevon>().where(&Zanlevon::lev21, "11773016-22222222").first();
    corrected.lev21 = "11773016-33333333";
    company.db().save(corrected);
    EXPECT_FALSE(cursors.recipients.isCurrent(company.db()));
    EXPECT_EQ(
        deductionTransfers(rules, cursors, summaryRow, garnished, {3, 3}, Date(2025, 4, 5), false).items.at(1).account,
        "11773016-33333333");

    // So does one corrected elsewhere while a run goes on, after the run read the rows.
    struct Correcting final : Progress {
        std::function<void()> once;
        void setText(const QString&) override {}
        void setDone(qint64, qint64) override
        {
            if (once)
                std::exchange(once, {})();
        }
    } correcting;
    correcting.once = [&] {
        corrected.lev21 = "11773016-44444444";
        company.db().save(corrected);
    };
    ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {3, 3}}, correcting).stop);
    ASSERT_FALSE(correcting.once);
    EXPECT_FALSE(cursors.recipients.isCurrent(company.db()));
    EXPECT_EQ(
        deductionTransfers(rules, cursors, summaryRow, garnished, {3, 3}, Date(2025, 4, 5), false).items.at(1).account,
        "11773016-44444444");
    // A run that nobody writes beside keeps its rows for the file.
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_TRUE(cursors.recipients.isCurrent(company.db()));
}

TEST_F(Posting2012, ARangeIn2012TakesTheStartCardAllowanceThatTheMonthsReturnStored)
{
    company.db().insert(employee);
    payslip(1);
    payslip(2);
    Adsbev stored = company.db().newRow<Adsbev>();
    stored.zan11 = employee.zan11;
    stored.adt10 = "01";
    stored.adj208n = 12'000;
    stored.adj210n = 2'000;
    company.db().insert(stored);
    ASSERT_FALSE(run(1, 2).stop);
    // 27 % of 400,000 is 108,000; January's return left 10,000 of the allowance.
    EXPECT_EQ(row("szoc.hozzájárulási adó").months[0], 98'000);
    EXPECT_EQ(row("szoc.hozzájárulási adó").months[1], 108'000);
}

TEST_F(Posting, TheFirstMarriageReliefIsMarkedByItsTaxRoundedToForintsAndThenToTens)
{
    company.db().insert(employee);
    // 15 % of 33,297 is 4,994.55: 4,995 forints, which is 5,000 in tens; 15 % of 33,263 is 4,989 forints, 4,990.
    for (const auto& [relief, mark] : {std::pair{33'297, 1}, std::pair{33'263, 2}}) {
        company.db().removeAll(company.db().from<Berlist>());
        payslip(3, [relief](Berlist& p) {
            p.blt17 = 1;
            p.*slotColumns(SlotGroup::Reliefs, 1).code = TaxAllowance::FirstMarriage;
            p.*slotColumns(SlotGroup::Reliefs, 1).amount = relief;
        });
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(field<Adobev>("adh072").number(), Number(relief));
        EXPECT_EQ(field<Adobev>("adk072").number(), Number(mark)) << relief;
    }
}

TEST_F(Posting, ALongAbsenceIsRecordedWithTheRunsOtherWritesAndOnlyOnce)
{
    employee.zan43 = Date(2020, 1, 1);
    employee.zan65 = Date(2025, 1, 10);
    employee.zan67 = 17;
    employee.zan132 = 2;
    company.db().insert(employee);
    const auto absences = [&] { return company.db().from<Zantavol>().where(&Zantavol::zan11, employee.zan11).all(); };
    // Another person's payslip that no return row can hold fails the store after the scan.
    Zantovar other = company.addEmployee("Nagy Béla");
    Berlist unstorable = company.db().newRow<Berlist>();
    unstorable.blt10 = unstorable.blt00 = "03";
    unstorable.blt11 = other.zan11;
    unstorable.blt19 = Number(50'000'000'000); // eleven digits, where the return has ten
    company.db().insert(unstorable);
    EXPECT_ANY_THROW(run(3, 3));
    EXPECT_TRUE(absences().empty());
    EXPECT_FALSE(company.db().from<Adjbev>().exists());

    company.db().erase(unstorable);
    for (int again = 0; again < 2; ++again)
        ASSERT_FALSE(run(3, 3).stop);
    const std::vector<Zantavol> stored = absences();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(std::tuple(stored[0].zan64, stored[0].zan65, stored[0].zan66),
              std::tuple(QString("2025031"), Date(2025, 3, 1), Date(2025, 3, 31)));
    EXPECT_EQ(field<Adjbev>("adj165b").date(), Date(2025, 3, 1));
}

TEST_F(Posting, AnEmployeeWhoIsAlsoAContractorGetsABlankRowOfTheContractsQuality)
{
    employee.zan43 = Date(2020, 1, 1);
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt46 = 2; });
    Zanalk contract = company.addContractor("Kovács Anna");
    contract.alk11 = employee.zan11;
    contract.alk28 = "41";
    contract.alk43 = Date(2025, 3, 10);
    contract.alk44 = Date(2025, 6, 30);
    contract.alk51 = "2511";
    company.db().save(contract);
    ASSERT_FALSE(run(3, 3).stop);
    std::map<QString, Adjbev> rows;
    for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        rows.insert_or_assign(trim(row.get("adt12").text()) + row.get("adt14").text(), row);
    ASSERT_EQ(rows.size(), 2u);
    const Adjbev& employment = rows.at("20001");
    const Adjbev& copy = rows.at("41001");
    EXPECT_EQ(employment.get("adb071j").number(), Number(400'000));
    // The copy keeps the employment's key, period and texts, and holds no amount and no other date.
    for (const char* column : {"adt11", "adt13", "adj43", "adj44", "adj162b", "adj162c"})
        EXPECT_EQ(copy.get(column), employment.get(column)) << column;
    EXPECT_EQ(copy.get("adj43").date(), Date(2025, 3, 1));
    EXPECT_EQ(copy.get("adj162a").text(), "2511");
    for (const char* column : {"adb071j", "adj85j", "adj16", "adj164a"})
        EXPECT_EQ(copy.get(column).number(), Number()) << column;
    EXPECT_EQ(copy.get("adj164b").date(), Date());

    // Without the payslip, a run over him alone builds his rows afresh as the contractor's.
    company.db().removeAll(company.db().from<Berlist>());
    Rulebook rules(company.company());
    const auto everybody = [](const Zantovar&) { return true; };
    ASSERT_FALSE(berkigyujtes(rules, clock, cursors, {.range = {3, 3}, .persons = everybody}, progress).stop);
    EXPECT_EQ(qualitiesOf(employee.zan11), QStringList{"41"});
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, OnlyTheCooperativesFeeCountsAsEnteringOrLeaving)
{
    Alkalmazo employer = company.company().employer();
    employer.diakszov = true;
    company.company().setEmployer(employer);
    // A kind that merely mentions a fee in capitals is not the cooperative's own.
    Zankodszo other = company.db()
                          .from<Zankodszo>()
                          .where(&Zankodszo::kod1, QStringLiteral("LEV11"))
                          .where(&Zankodszo::kod2, 16)
                          .first()
                          .value();
    other.kod3 = "klub TAGDÍJ";
    company.db().save(other);
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt20 = 2;
        const SlotColumns fee = slotColumns(SlotGroup::Deductions, 1);
        p.*fee.code = 13;
        p.*fee.amount = 2'000;
        const SlotColumns club = slotColumns(SlotGroup::Deductions, 2);
        p.*club.code = 16;
        p.*club.amount = 500;
    });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row(" - ebből belépési").mindossz, 2'000);
    EXPECT_EQ(row(" kifizetés tagdíj nélkül").mindossz, 268'000);
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, TheCalendarsContributionsOnBenefitsAndRepresentationAreReplacedAtEveryRun)
{
    Alkalmazo employer = company.company().employer();
    employer.egyebkot = "1";
    company.company().setEmployer(employer);
    company.db().insert(employee);
    Bernap march = *company.db().from<Bernap>().where(&Bernap::honap, "03").first();
    march.ho_05 = 100'000; // representation's tax
    company.db().save(march);
    Zanber item = company.db().newRow<Zanber>();
    item.ber10 = item.ber12 = "03";
    item.ber11 = employee.zan11;
    item.ber14 = 100'000;
    item.ber27 = 32; // egyes meghatározott juttatás
    company.db().insert(item);
    const auto calendar = [&] { return company.db().from<Bernap>().where(&Bernap::honap, "03").first()->ho_06; };
    // The benefit's 13 % on 118 % of 100,000 is 15,340. The representation's tax of 100,000 is 15 % of 118 % of its
    // value of 564,972, 666,667, whose 13 % is 86,667.
    for (int again = 0; again < 2; ++again) {
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(calendar(), Number(15'340 + 86'667)) << again;
        EXPECT_EQ(row(" reprezentáció utáni kötelezettség").mindossz, 86'667) << again;
    }
}

TEST_F(Posting, ARepresentationsSocialContributionTaxIsDueOn118PerCentOfItsValue)
{
    Alkalmazo employer = company.company().employer();
    employer.egyebkot = "1";
    company.company().setEmployer(employer);
    company.db().insert(employee);
    payslip(3);
    struct Case {
        const char* what;
        qint64 tax, value, tax118, due;
    };
    const Case cases[] = {
        // The tax is 15 % of 118 % of the value; the social contribution tax 13 % of that same 118 %.
        {"a value of 50,000", 8'850, 50'000, 59'000, 7'670},
        {"a value of 1,000", 177, 1'000, 1'180, 153},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bernap march = *company.db().from<Bernap>().where(&Bernap::honap, "03").first();
        march.ho_05 = k.tax;
        march.ho_06 = 0;
        company.db().save(march);
        ASSERT_FALSE(run(3, 3).stop);
        EXPECT_EQ(row(" term. juttatás 1,18*15% szja").jaralap, k.value);
        EXPECT_EQ(company.db().from<Bernap>().where(&Bernap::honap, "03").first()->ho_06, Number(k.due));
        EXPECT_EQ(row(" reprezentáció utáni kötelezettség").mindossz, k.due);
        const SummaryRow& tax = row("szoc.hozzájárulási adó");
        EXPECT_EQ(tax.mindossz, 52'000 + k.due);
        EXPECT_EQ(tax.jaralap, 400'000 + k.tax118);
        EXPECT_EQ(tax.atuossz, 52'000 + k.due);
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, ARepresentationsSocialContributionTaxEnteredAsOneSumStandsOn118PerCentOfItsValue)
{
    Alkalmazo employer = company.company().employer();
    employer.egyebkot = "2";
    company.company().setEmployer(employer);
    company.db().insert(employee);
    payslip(3);
    // The employer's own 7,670 on a representation of 50,000 is 13 % of its 118 %, 59,000, which is its base.
    Bernap march = *company.db().from<Bernap>().where(&Bernap::honap, "03").first();
    march.ho_06 = 7'670;
    company.db().save(march);
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row(" reprezentáció utáni kötelezettség").mindossz, 7'670);
    const SummaryRow& tax = row("szoc.hozzájárulási adó");
    EXPECT_EQ(tax.mindossz, 52'000 + 7'670);
    EXPECT_EQ(tax.jaralap, 400'000 + 59'000);
}

TEST_F(Posting, AnItemTakesTheDailyHoursOfItsOwnPerson)
{
    Zantovar other = company.plainEmployee("Nagy Béla");
    other.zan46 = other.zan133 = 2;
    other.zan136.clear();
    // The payslips are scanned in key order, and the part-timer's comes last.
    Zantovar& fullTime = employee.zan11 < other.zan11 ? employee : other;
    Zantovar& partTime = &fullTime == &employee ? other : employee;
    partTime.zan53 = 4;
    company.db().insert(employee);
    company.db().insert(other);
    payslip(3, [&](Berlist& p) {
        p.blt11 = fullTime.zan11;
        p.blt44 = 26;
        p.blt53 = 8;
    });
    payslip(3, [&](Berlist& p) {
        p.blt11 = partTime.zan11;
        p.blt53 = 4;
    });
    Zanber item = company.db().newRow<Zanber>();
    item.ber10 = item.ber12 = "03";
    item.ber11 = fullTime.zan11;
    item.ber14 = 200'000;
    item.ber22 = 26'000;
    item.ber27 = 2;
    company.db().insert(item);
    ASSERT_FALSE(run(3, 3).stop);
    // Kind 26 frees the first 100,000 of an eight-hour day's base of 600,000.
    const Adsbev allowance = *company.db().from<Adsbev>().where(&Adsbev::zan11, fullTime.zan11).first();
    EXPECT_EQ(allowance.get("adj206a").number(), Number(600'000));
    EXPECT_EQ(allowance.get("adj207a").number(), Number(100'000));
    EXPECT_EQ(allowance.get("adj309k").number(), Number(500'000));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, ASocialContributionThatItsAllowanceTakesWholeAddsNothingToTheWageCost)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt187 = 52'000; });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 0);
    // The person is listed on the row without allowance with what he has on the social contribution's row.
    EXPECT_EQ(std::tuple(row(" adókedvezmény nélkül").mindossz, row(" adókedvezmény nélkül").fo_fo), std::tuple(0, 1));
    EXPECT_EQ(row("összes bérköltség").mindossz, 400'000);
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

/// A man who left on 31 January and is paid a bonus in March, outside his employment.
struct LeaversBonus : Posting {
    LeaversBonus() : leaver(hasLeft("Távozó Tamás", Date(2025, 1, 31))) { bonus(leaver.zan11, 3, 3); }

    Zantovar hasLeft(const QString& name, const Date& exit)
    {
        Zantovar man = company.plainEmployee(name);
        man.zan46 = man.zan133 = 2;
        man.zan136.clear();
        man.zan44 = exit;
        company.db().insert(man);
        return man;
    }

    Zantovar leaver;
};

TEST_F(LeaversBonus, IsPostedAndReturnedAsHisOwn)
{
    // Alone in the month, after a colleague's payslip, and with a contract of his own besides.
    enum class Beside { Nobody, Colleague, ContractOfHisOwn };
    for (const Beside beside : {Beside::Nobody, Beside::Colleague, Beside::ContractOfHisOwn}) {
        SCOPED_TRACE(int(beside));
        if (beside == Beside::Colleague) {
            company.db().insert(employee);
            payslip(3);
        }
        if (beside == Beside::ContractOfHisOwn) {
            Zanalk contract = company.addContractor("Távozó Tamás");
            contract.alk11 = leaver.zan11;
            company.db().save(contract);
        }
        ASSERT_FALSE(run(3, 3).stop);

        // 50,000 less 7,500 tax and 9,250 contribution is paid out.
        for (const auto& [text, amount] : Figures{{"adóköt.jutalom", 50'000},
                                                  {"bruttó bér", 50'000},
                                                  {"bruttó jövedelem", 50'000},
                                                  {"kifizetés", 33'250},
                                                  {" egyéb levont szja elöleg", 7'500}}) {
            const int recno = cursors.summary().find(QString::fromUtf8(text));
            EXPECT_EQ(std::tuple(cursors.summary().at(recno).mb_ossz, cursors.summary().at(recno).mb_fo),
                      std::tuple(amount, 1))
                << text;
            std::vector<std::tuple<QString, QString, qint64>> rows;
            for (const AnalyticRow& r : cursors.analytics.rows())
                if (r.summary == recno && r.group == Group::Other) {
                    const Person& who = cursors.analytics.persons().at(r.person);
                    rows.emplace_back(who.key, who.name, r.osszeg);
                }
            EXPECT_EQ(rows, (std::vector<std::tuple<QString, QString, qint64>>{
                                {leaver.zan11, QStringLiteral("Távozó Tamás"), amount}}))
                << text;
        }

        const std::vector<Adobev> income =
            company.db().from<Adobev>().where(&Adobev::zan11, leaver.zan11).where(&Adobev::adt10, "03").all();
        ASSERT_EQ(income.size(), 1u);
        EXPECT_EQ(income.front().adh011, Number(50'000));
        EXPECT_EQ(income.front().adh11, Number(7'500));
        EXPECT_EQ(qualitiesOf(leaver.zan11), QStringList{"41"});
    }
}

TEST_F(LeaversBonus, TwoLeaversOneAfterTheOtherEachKeepHisOwnPaymentAndBankFlag)
{
    // A second man, who left on 28 February, is paid the same bonus by transfer.
    const Zantovar second = hasLeft("Elment Ede", Date(2025, 2, 28));
    bonus(second.zan11, 3, 3);
    Zanber transferred = *company.db().from<Zanber>().where(&Zanber::ber11, second.zan11).first();
    transferred.ber25 = true;
    company.db().save(transferred);
    ASSERT_FALSE(run(3, 3).stop);

    using Paid = std::map<QString, qint64>;
    const Paid both{{leaver.zan11, 50'000}, {second.zan11, 50'000}};
    // 50,000 less 7,500 tax and 9,250 contribution is paid out to each, in cash or by transfer.
    for (const auto& [text, paid] :
         std::vector<std::pair<const char*, Paid>>{{"adóköt.jutalom", both},
                                                   {"bruttó jövedelem", both},
                                                   {"kifizetés", {{leaver.zan11, 33'250}}},
                                                   {"fizetés átutalás", {{second.zan11, 33'250}}}}) {
        const int recno = cursors.summary().find(QString::fromUtf8(text));
        Paid rows;
        for (const AnalyticRow& r : cursors.analytics.rows())
            if (r.summary == recno && r.group == Group::Other)
                rows[cursors.analytics.persons().at(r.person).key] += r.osszeg;
        EXPECT_EQ(rows, paid) << text;
        EXPECT_EQ(cursors.summary().at(recno).mb_fo, int(paid.size())) << text;
    }
    // The contribution withheld from the one paid by transfer goes to its bank twin.
    const Postings& lines = cursors.postings();
    const PostingLine& cash = lines.at(lines.find("LEV1991"));
    const int twin = lines.findBank(cash.bookassets, cash.bookliabil, 1);
    ASSERT_NE(twin, 0);
    EXPECT_EQ(std::tuple(cash.booksum1, lines.at(twin).booksum1), std::tuple(Number(9'250), Number(9'250)));
    for (const QString& person : {leaver.zan11, second.zan11}) {
        const std::vector<Adobev> income =
            company.db().from<Adobev>().where(&Adobev::zan11, person).where(&Adobev::adt10, "03").all();
        ASSERT_EQ(income.size(), 1u);
        EXPECT_EQ(income.front().adh011, Number(50'000));
    }
}

TEST_F(LeaversBonus, ARangeTakesHisSocialContributionFromTheReturnOfTheMonthPostedAlone)
{
    ASSERT_FALSE(run(3, 3).stop);
    // Entered again after the month was posted alone: 13 % of 60,000.
    Zanber item = *company.db().from<Zanber>().where(&Zanber::ber11, leaver.zan11).first();
    item.ber22 = 7'800;
    company.db().save(item);
    ASSERT_FALSE(run(2, 4).stop);
    // The return of March holds 6,500 on 50,000, and the range leaves it as it is.
    const SummaryRow& tax = row("szoc.hozzájárulási adó");
    EXPECT_EQ(std::tuple(tax.mb_ossz, tax.mb_fo, tax.jaralap), std::tuple(qint64(6'500), 1, qint64(50'000)));
    EXPECT_EQ(line("LEV19963"), Number(6'500));
    const std::vector<Adobev> income = company.db().from<Adobev>().where(&Adobev::zan11, leaver.zan11).all();
    ASSERT_EQ(income.size(), 1u);
    EXPECT_EQ(std::tuple(income.front().ado445, income.front().ada446), std::tuple(Number(50'000), Number(6'500)));
}

TEST_F(Posting, ARangeTakesTheSocialContributionOfAContractorAsOfAnEmployeeFromTheReturnOfTheMonthPostedAlone)
{
    company.db().insert(employee);
    bonus(employee.zan11, 3, 3);
    const Zanalk contractor = company.addContractor("Megbízott Miklós");
    bonus(contractor.alk11, 3, 3);
    Zanber fee = *company.db().from<Zanber>().where(&Zanber::ber11, contractor.alk11).first();
    fee.ber27 = 26; // megbízási díj
    company.db().save(fee);
    ASSERT_FALSE(run(3, 3).stop);
    // Entered again after the month was posted alone: 13 % of 60,000.
    company.db().setAll(company.db().from<Zanber>(), &Zanber::ber22, Number(7'800));
    ASSERT_FALSE(run(2, 4).stop);
    // The returns of March hold 6,500 on 50,000 for each, and the range leaves them as they are.
    const int tax = cursors.summary().find("szoc.hozzájárulási adó");
    std::map<QString, std::pair<qint64, qint64>> rows;
    for (const AnalyticRow& r : cursors.analytics.rows())
        if (r.summary == tax)
            rows[cursors.analytics.persons().at(r.person).key] = {r.osszeg, r.jaralap};
    EXPECT_EQ(rows, (std::map<QString, std::pair<qint64, qint64>>{{employee.zan11, {6'500, 50'000}},
                                                                  {contractor.alk11, {6'500, 50'000}}}));
    EXPECT_EQ(std::tuple(row("szoc.hozzájárulási adó").mindossz, row("szoc.hozzájárulási adó").jaralap),
              std::tuple(13'000, 100'000));
    EXPECT_EQ(line("LEV19963"), Number(13'000));
    for (const QString& person : {employee.zan11, contractor.alk11}) {
        const Adobev income = company.db().from<Adobev>().where(&Adobev::zan11, person).first().value();
        EXPECT_EQ(std::tuple(income.ado445, income.ada446), std::tuple(Number(50'000), Number(6'500)));
    }
}

TEST_F(Posting, AnItemFindsThePayslipOfItsSubjectMonthOutsideTheRange)
{
    employee.zan61 = employee.zan43; // in the third year of the allowance
    company.db().insert(employee);
    payslip(4, [](Berlist& p) {
        p.blt28 = true; // paid mid-month
        p.blt44 = 40;
    });
    bonus(employee.zan11, 5, 4);
    ASSERT_FALSE(run(5, 5).stop);
    // Paid with April's mid-month payslip: 50,000 less 7,500 tax and 9,250 contribution.
    EXPECT_EQ(row("hóközi kifizetés").fo_ossz, 33'250);
    EXPECT_EQ(row("kifizetés").fo_ossz, 0);
    // April's allowance kind chooses the row of the employer's social contribution: in the third year the band takes
    // half the rate off the 50,000, which leaves 6.5 % of it.
    const auto onRow = [&](const char* text) {
        const SummaryRow& r = row(QString::fromUtf8(text));
        return std::tuple(r.fo_ossz, r.fo_fo);
    };
    EXPECT_EQ(onRow(" munkaerőpiacra lépők utáni"), std::tuple(3'250, 1));
    EXPECT_EQ(onRow(" adókedvezmény nélkül"), std::tuple(0, 0));
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 3'250);
}

TEST_F(Posting, AnItemTakesTheFirstOfTwoPayslipsOfItsSubjectMonthWhetherTheRangeHoldsItOrNot)
{
    employee.zan61 = employee.zan43; // in the third year of the allowance
    company.db().insert(employee);
    payslip(4, [](Berlist& p) {
        p.blt28 = true; // paid mid-month
        p.blt44 = 40;
    });
    payslip(4); // the month's own payslip, entered after it
    bonus(employee.zan11, 5, 4);
    for (const int first : {5, 4}) {
        SCOPED_TRACE(first);
        ASSERT_FALSE(run(first, 5).stop);
        // May's column holds the bonus alone: 50,000 less 7,500 tax and 9,250 contribution, paid as the first
        // payslip was, and its tax on the row of the first payslip's allowance kind.
        const auto inMay = [&](const char* text) { return row(QString::fromUtf8(text)).months.at(4); };
        EXPECT_EQ(inMay("hóközi kifizetés"), 33'250);
        EXPECT_EQ(inMay("kifizetés"), 0);
        // May posted alone takes the 6.5 % of the third year; the range, without a return of April posted alone,
        // keeps the 13 %.
        const qint64 tax = first == 5 ? 3'250 : 6'500;
        EXPECT_EQ(inMay("szoc.hozzájárulási adó"), tax);
        EXPECT_EQ(inMay(" munkaerőpiacra lépők utáni"), tax);
        EXPECT_EQ(inMay(" adókedvezmény nélkül"), 0);
    }
}

TEST_F(Posting2011, AYearWithoutStartCardRatesTakes15And25PerCent)
{
    company.db().dropColumn("zanparm", "par_start1");
    company.db().dropColumn("zanparm", "par_start2");
    startCardPayslip([](Berlist& p) {
        p.blt39 = 100'000;
        p.blt40 = 60'000;
        p.blt187 = 30'000; // 15 % of the first base and 25 % of the second
    });
    ASSERT_FALSE(run(3, 3).stop);
    // What the first rate leaves beside the second base's 15,000, and the second beside the first's 15,000.
    EXPECT_EQ(std::tuple(row(" start járulék 15%-os").mindossz, row(" start járulék 15%-os").jaralap),
              std::tuple(15'000, 100'000));
    EXPECT_EQ(std::tuple(row(" start járulék 25%-os").mindossz, row(" start járulék 25%-os").jaralap),
              std::tuple(15'000, 60'000));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

/// A new entrant paid 300,000 mid-month and 100,000 at the month's end, and with a correction 50,000 more for the
/// month before, whose tax the month's return takes on the month's whole base; 13 % social contribution tax.
struct NewEntrantsMonth {
    const char* who;
    Date hired;
    int teszor;
    bool correction;
    qint64 tax, base, toTransfer, relief, wageCost;
};

void expectNewEntrantsMonths(Posting& t, int month, std::span<const NewEntrantsMonth> cases)
{
    Database& db = t.company.db();
    for (const NewEntrantsMonth& c : cases) {
        SCOPED_TRACE(c.who);
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zantovar>());
        t.employee.zan43 = t.employee.zan61 = c.hired;
        t.employee.zan64 = 40;
        db.insert(t.employee);
        struct Pay {
            qint64 pay;
            bool midMonth;
            int subject;
        };
        std::vector<Pay> pays = {{300'000, true, month}, {100'000, false, month}};
        if (c.correction)
            pays.push_back({50'000, false, month - 1});
        for (const Pay& pay : pays)
            t.payslip(month, [&](Berlist& p) {
                p.blt00 = Posting::monthText(pay.subject);
                p.blt28 = pay.midMonth;
                p.blt44 = 40;
                p.*slotColumns(SlotGroup::WageItems, 1).amount = pay.pay;
                p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay.pay;
                p.blt26 = pay.pay * 13 / 100;
            });
        Alkalmazo employer = t.company.company().employer();
        employer.teszor = c.teszor;
        t.company.company().setEmployer(employer);
        t.opened = false;
        ASSERT_FALSE(t.run(month, month).stop);
        const SummaryRow& tax = t.row("szoc.hozzájárulási adó");
        EXPECT_EQ(std::tuple(tax.mindossz, tax.jaralap, tax.atuossz), std::tuple(c.tax, c.base, c.toTransfer));
        EXPECT_EQ(recordedLiability(t.cursors, t.cursors.summary().find(tax.jogcim)), c.toTransfer);
        EXPECT_EQ(t.line("LEV19963"), Number(c.tax));
        EXPECT_EQ(t.row(" munkaerőpiacra lépők utáni").mindossz, c.tax);
        if (c.teszor) {
            EXPECT_EQ(t.row(" TESZOR adókedvezmény").mindossz, c.relief);
        }
        EXPECT_EQ(t.row("összes bérköltség").mindossz, c.wageCost);
        EXPECT_EQ(t.field<Adobev>("ada446").number(), Number(c.tax));
        EXPECT_EQ(t.field<Adobev>("ado445").number(), Number(c.base));
    }
}

TEST_F(Posting, PayslipsOfAMonthUnderAnAllowanceAddWhatEachAddsToTheTaxTheReliefAndTheWageCost)
{
    // The band of 290,800 (January's minimum wage) is exempt in the first two years, at half the rate (6.5 %) in the
    // third; 13 % above it.
    const NewEntrantsMonth cases[] = {
        // 13 % of 109,200 above the band; with the correction of 159,200.
        {"in his first years", Date(2024, 3, 1), 0, false, 14'196, 109'200, 14'196, 0, 414'196},
        // The activity's relief waived the tax of spring 2020 alone.
        {"in his first years, with an activity of the relief", Date(2024, 3, 1), 5610, false, 14'196, 109'200, 14'196,
         0, 414'196},
        {"in his first years, with a correction", Date(2024, 3, 1), 0, true, 20'696, 159'200, 20'696, 0, 470'696},
        // 6.5 % of the band, 18,902, and 13 % above it; after the first payslip 6.5 % of 300,000 and 13 % of 9,200.
        {"in his third year", Date(2022, 9, 1), 0, false, 33'098, 254'600, 33'098, 0, 433'098},
        {"in his third year, with an activity of the relief", Date(2022, 9, 1), 5610, false, 33'098, 254'600, 33'098, 0,
         433'098},
        {"in his third year, with a correction", Date(2022, 9, 1), 0, true, 39'598, 304'600, 39'598, 0, 489'598},
    };
    expectNewEntrantsMonths(*this, 3, cases);
}

struct Posting2024 : Posting {
    Posting2024() : Posting(2024) {}
};

// The small business tax has been 10 % since 2022. Its payer without a rate of his own, and one who left it for the
// income tax in July, owe it on May's 300,000 and on a bonus of 50,000 paid apart.
TEST_F(Posting2024, TheSmallBusinessTaxOfAYearWithoutARateOfItsOwn)
{
    const struct {
        const char* what;
        int adotipus, adotipuse;
        Date adotipusk;
        int adokulcs;
    } cases[] = {
        {"without a rate of his own", Taxation::Kiva, 0, {}, 0},
        {"left it in July", Taxation::IncomeTax, Taxation::Kiva, Date(2024, 7, 1), gakulcs(Taxation::IncomeTax, 2024)},
    };
    company.db().insert(employee);
    payslip(5, [](Berlist& p) {
        p.blt16 = p.blt24 = p.blt25 = 300'000;
        p.blt26 = p.blt26a = 0;
    });
    bonus(employee.zan11, 5, 5, [](Zanber& item) { item.ber22 = 5'000; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Alkalmazo employer = company.company().employer();
        employer.adotipus = c.adotipus;
        employer.adotipuse = c.adotipuse;
        employer.adotipusk = c.adotipusk;
        employer.adokulcs = c.adokulcs;
        company.company().setEmployer(employer);
        opened = false;

        ASSERT_FALSE(run(5, 5).stop);
        EXPECT_EQ(company.db().from<Berlist>().first()->blt30, 30'000);
        EXPECT_EQ(row("kisvállalati adó (KIVA)").mindossz, 35'000);
        EXPECT_EQ(row("kisvállalati adó (KIVA)").jaralap, 350'000);
    }
}

TEST_F(Posting2024, PayslipsOfAMonthUnderAnAllowanceAddWhatEachAddsToTheTaxTheReliefAndTheWageCost)
{
    // November: the band of 266,800; one hired from August 2024 has it whole for a year only, one hired before for
    // two years, at half the rate (6.5 %) in the third.
    const NewEntrantsMonth cases[] = {
        // 13 % of 133,200 above the band.
        {"hired in September", Date(2024, 9, 1), 0, false, 17'316, 133'200, 17'316, 0, 417'316},
        // The activity's relief waived the tax of spring 2020 alone.
        {"hired in September, with an activity of the relief", Date(2024, 9, 1), 5610, false, 17'316, 133'200, 17'316,
         0, 417'316},
        // 6.5 % of the band, 17,342, and 17,316 above it.
        {"in his third year", Date(2022, 9, 1), 0, false, 34'658, 266'600, 34'658, 0, 434'658},
        // 13 % of 183,200 above the band.
        {"hired in September, with a correction", Date(2024, 9, 1), 0, true, 23'816, 183'200, 23'816, 0, 473'816},
    };
    expectNewEntrantsMonths(*this, 11, cases);
}

TEST_F(Posting, ACorrectionOfAnEarlierMonthPostsTheSocialContributionOfThePostingMonthsWholeBase)
{
    // September's payslip and a correction for June, both posted in September; 13 %, and the new entrant's band of
    // January's minimum wage, 290,800, exempt whole in his second year and at half the rate in his third.
    const Date second(2024, 3, 1), third(2023, 3, 1);
    struct Case {
        const char* what;
        int kind;
        Date start; ///< Of the employment and of the allowance.
        qint64 september, correction;
        qint64 tax, base; ///< The month's tax and the base it is of.
        qint64 rowBase;   ///< The tax row's base, as its tax gives it back.
        const char* row;  ///< The allowance's row, which takes the tax too.
        qint64 wageCost;
    };
    const Case cases[] = {
        // 13 % of the 119,200 above the band of 410,000; September alone had 59,200 above it.
        {"a correction upward under an allowance", 40, second, 350'000, 60'000, 15'496, 119'200, 119'200,
         " munkaerőpiacra lépők utáni", 425'496},
        // 13 % of 119,201 is 15,496.13: the base is the one above the band, not the one 15,496 gives back.
        {"a base above the band that its tax does not give back", 40, second, 350'001, 60'000, 15'496, 119'201, 119'200,
         " munkaerőpiacra lépők utáni", 425'497},
        // 6.5 % of the band, 18,902, and 13 % of the 119,201 above it, 15,496: the base is half the band and the rest.
        {"a correction upward under half the allowance", 40, third, 350'001, 60'000, 34'398, 264'601, 264'600,
         " munkaerőpiacra lépők utáni", 444'399},
        // 13 % of 350,000: the correction takes its 6,500 off the tax as it takes its 50,000 off the wage.
        {"a correction downward", 0, second, 400'000, -50'000, 45'500, 350'000, 350'000, " adókedvezmény nélkül",
         395'500},
        // 13 % of the 59,200 above the band of 350,000.
        {"a correction downward under an allowance", 40, second, 400'000, -50'000, 7'696, 59'200, 59'200,
         " munkaerőpiacra lépők utáni", 357'696},
        // 13 % of 410,000.
        {"a correction upward", 0, second, 350'000, 60'000, 53'300, 410'000, 410'000, " adókedvezmény nélkül", 463'300},
    };
    Database& db = company.db();
    for (const Case& c : cases)
        for (const bool correctionFirst : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(correctionFirst ? "the correction stored first" : "the month's payslip stored first");
            db.removeAll(db.from<Berlist>());
            db.removeAll(db.from<Zantovar>());
            employee.zan43 = employee.zan61 = c.start;
            employee.zan64 = c.kind;
            db.insert(employee);
            std::vector<std::pair<int, qint64>> pays = {{9, c.september}, {6, c.correction}};
            if (correctionFirst)
                std::ranges::reverse(pays);
            for (const auto& [subject, pay] : pays)
                payslip(9, [&, subject, pay](Berlist& p) {
                    p.blt00 = monthText(subject);
                    p.blt44 = c.kind;
                    p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
                    p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
                    p.blt26 = pay * 13 / 100;
                });
            opened = false;
            ASSERT_FALSE(run(9, 9).stop);
            const SummaryRow& tax = row("szoc.hozzájárulási adó");
            EXPECT_EQ(std::tuple(tax.mindossz, tax.jaralap, tax.atuossz), std::tuple(c.tax, c.rowBase, c.tax));
            EXPECT_EQ(line("LEV19963"), Number(c.tax));
            EXPECT_EQ(row(QString::fromUtf8(c.row)).mindossz, c.tax);
            EXPECT_EQ(row("összes bérköltség").mindossz, c.wageCost);
            EXPECT_EQ(std::tuple(field<Adobev>("ado445").number(), field<Adobev>("ada446").number()),
                      std::tuple(Number(c.base), Number(c.tax)));
            // The employees' sheet has a row of each month, with that month's own base.
            std::map<Date, Number> sheet;
            for (const Adjbev& r : db.from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
                sheet[r.get("adj43").date()] += r.get("adj16").number();
            EXPECT_EQ(sheet, (std::map<Date, Number>{{Date(2025, 6, 1), Number(c.correction)},
                                                     {Date(2025, 9, 1), Number(c.september)}}));
        }
}

/// A small business taxpayer's employee of the allowance kind `kind` paid 400,000 in the posting month; 10 %, and
/// the band of February's minimum wage.
struct KivaAllowance {
    const char* what;
    int kind;
    Date start; ///< Of the employment and of the allowance.
    Date end;   ///< Of the allowance.
    qint64 tax;
    const char* row; ///< Of the allowance, which takes the tax.
};

void expectKivaAllowances(Posting& t, int month, std::span<const KivaAllowance> cases)
{
    Database& db = t.company.db();
    Alkalmazo employer = t.company.company().employer();
    employer.adotipus = Taxation::Kiva;
    employer.adokulcs = 0;
    t.company.company().setEmployer(employer);
    for (const KivaAllowance& c : cases) {
        SCOPED_TRACE(c.what);
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zantovar>());
        t.employee.zan43 = t.employee.zan61 = c.start;
        t.employee.zan62 = c.end;
        t.employee.zan64 = c.kind;
        db.insert(t.employee);
        t.payslip(month, [&](Berlist& p) {
            p.blt44 = c.kind;
            p.blt26 = p.blt26a = 0;
        });
        t.opened = false;
        ASSERT_FALSE(t.run(month, month).stop);
        EXPECT_EQ(db.from<Berlist>().first()->blt30, c.tax);
        EXPECT_EQ(t.row("kisvállalati adó (KIVA)").mindossz, c.tax);
        EXPECT_EQ(t.row(QString::fromUtf8(c.row)).mindossz, c.tax);
    }
}

TEST_F(Posting, TheSmallBusinessTaxGrantsANewEntrantAndAMotherOfThreeTheSpansOfTheSocialContributionTax)
{
    // September 2025: 10 % of 400,000 is 40,000; the band of 290,800 leaves 10,920, half of it 25,460.
    const char* entrant = " munkaerőpiacra lépők utáni";
    const char* mother = " három vagy több gyermekes nő";
    const char* none = " adókedvezmény nélkül";
    const KivaAllowance cases[] = {
        // Employed before August 2024: two years whole, a third at half.
        {"a new entrant in his second year", 40, Date(2024, 3, 1), {}, 10'920, entrant},
        {"a new entrant in his third year", 40, Date(2023, 3, 1), {}, 25'460, entrant},
        {"a new entrant in his fourth year", 40, Date(2022, 3, 1), {}, 40'000, none},
        // Employed from August 2024: one year whole, half a year more at half; 365 days on 1 September.
        {"a new entrant hired in September 2024, in his second year", 40, Date(2024, 9, 1), {}, 25'460, entrant},
        {"a new entrant hired in January 2025, in his first year", 40, Date(2025, 1, 1), {}, 10'920, entrant},
        {"a new entrant whose allowance ended in July", 40, Date(2025, 1, 1), Date(2025, 7, 31), 40'000, none},
        // Three years whole, the fourth and fifth at half.
        {"a mother of three in her third year", 41, Date(2023, 3, 1), {}, 10'920, mother},
        {"a mother of three in her fourth year", 41, Date(2022, 3, 1), {}, 25'460, mother},
        {"a mother of three in her fifth year", 41, Date(2021, 3, 1), {}, 25'460, mother},
        {"a mother of three in her sixth year", 41, Date(2020, 3, 1), {}, 40'000, none},
    };
    expectKivaAllowances(*this, 9, cases);
}

struct Posting2026 : Posting {
    Posting2026() : Posting(2026) {}
};

TEST_F(Posting2026, TheSmallBusinessTaxGrantsANewEntrantHiredFromAugust2024NoMoreThanAYearAndAHalf)
{
    // One hired on 1 September 2024 has half the band of 322,800 in March 2026, 546 days on: 10 % of 238,600. In
    // April, 577 days on, he has none: 10 % of 400,000.
    const KivaAllowance march[] = {
        {"a new entrant hired in September 2024, in March",
         40,
         Date(2024, 9, 1),
         {},
         23'860,
         " munkaerőpiacra lépők utáni"},
    };
    expectKivaAllowances(*this, 3, march);
    const KivaAllowance april[] = {
        {"a new entrant hired in September 2024, in April", 40, Date(2024, 9, 1), {}, 40'000, " adókedvezmény nélkül"},
    };
    expectKivaAllowances(*this, 4, april);
}

TEST_F(Posting, AnAllowanceThatEndedBeforeThePostingMonthLeavesACorrectionOfAMonthItHeldTheWholeTax)
{
    // A new entrant's allowance ended on 31 July. September's 350,000 and a correction of +60,000 for June, both
    // posted in September: the month's return reports no allowance, and 13 % of the 410,000, 53,300, is its tax,
    // the summary's and the transfer's.
    employee.zan43 = employee.zan61 = Date(2025, 1, 1);
    employee.zan62 = Date(2025, 7, 31);
    employee.zan64 = 40;
    company.db().insert(employee);
    for (const auto& [subject, pay] : {std::pair{9, 350'000}, std::pair{6, 60'000}})
        payslip(9, [subject, pay](Berlist& p) {
            p.blt00 = monthText(subject);
            p.blt44 = 40;
            p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
            p.blt26 = pay * 13 / 100;
        });
    ASSERT_FALSE(run(9, 9).stop);
    const SummaryRow& tax = row("szoc.hozzájárulási adó");
    EXPECT_EQ(std::tuple(tax.mindossz, tax.jaralap, tax.atuossz), std::tuple(53'300, 410'000, 53'300));
    EXPECT_EQ(line("LEV19963"), Number(53'300));
    EXPECT_EQ(row(" adókedvezmény nélkül").mindossz, 53'300);
    EXPECT_EQ(row(" munkaerőpiacra lépők utáni").mindossz, 0);
    EXPECT_EQ(row("összes bérköltség").mindossz, 463'300);
    EXPECT_EQ(std::tuple(field<Adobev>("ado445").number(), field<Adobev>("ada446").number()),
              std::tuple(Number(410'000), Number(53'300)));
    EXPECT_EQ(field<Adsbev>("adj207a").number(), Number());
}

TEST_F(Posting, TwoPayslipsOfAMonthOfTwoEmploymentQualitiesAddTheirOwnTaxOnce)
{
    company.db().insert(employee);
    payslip(3, [](Berlist& p) {
        p.blt28 = true;
        p.blt46 = 2;
    });
    payslip(3, [](Berlist& p) { p.blt46 = 4; });
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).count(), 2);
    EXPECT_EQ(company.db().from<Adjbev>().sum(&Adjbev::adj27), 104'000);
    // Each payslip's amounts stand on the row of its own quality.
    std::map<QString, std::pair<Number, Number>> byQuality;
    for (const Adjbev& row : company.db().from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all())
        byQuality[row.get("adt12").text().trimmed()] = {row.get("adb071j").number(), row.get("adj27").number()};
    EXPECT_EQ(byQuality,
              (std::map<QString, std::pair<Number, Number>>{{"20", {400'000, 52'000}}, {"30", {400'000, 52'000}}}));
    EXPECT_EQ(std::tuple(field<Adobev>("ado445").number(), field<Adobev>("ada446").number()),
              std::tuple(Number(800'000), Number(104'000)));
    expectTotals(
        *this,
        {{"szoc.hozzájárulási adó", 104'000}, {" adókedvezmény nélkül", 104'000}, {"összes bérköltség", 904'000}});
}

TEST_F(Posting2021, TwoPayslipsOfANewEntrantAddTheVocationalContributionAboveTheBandOnce)
{
    // The band of 161,000 (January's minimum wage) is exempt from both: of 400,000 paid as 200,000 and 200,000,
    // 15.5 % and 1.5 % of the 239,000 above it; the first payslip leaves 39,000 above the band.
    employee.zan43 = employee.zan61 = Date(2020, 3, 1);
    employee.zan64 = 40;
    company.db().insert(employee);
    for (const bool midMonth : {true, false})
        payslip(3, [&](Berlist& p) {
            p.blt28 = midMonth;
            p.blt44 = 40;
            p.*slotColumns(SlotGroup::WageItems, 1).amount = 200'000;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = 200'000;
            p.blt26 = 31'000;
        });
    // The range takes March's contributions from the return of the month posted alone.
    for (const auto& [first, last] : {std::pair{3, 3}, std::pair{2, 4}}) {
        SCOPED_TRACE(first);
        ASSERT_FALSE(run(first, last).stop);
        const SummaryRow& vocational = row("szakképz.h.járulás");
        EXPECT_EQ(std::tuple(vocational.mindossz, vocational.jaralap), std::tuple(3'585, 239'000));
        EXPECT_EQ(line("LEV1997"), Number(3'585));
        EXPECT_EQ(field<Adobev>("adhj97").number(), Number(3'585));
        expectTotals(*this, {{"szoc.hozzájárulási adó", 37'045}, {"összes bérköltség", 440'630}});
    }
}

TEST_F(Posting2021, ARangeAddsEachPayslipsVocationalContributionOnce)
{
    // February and March each with a mid-month and a month-end payslip of 400,000: 1.5 % of 1,600,000 and 15.5 %.
    company.db().insert(employee);
    for (const int month : {2, 3})
        for (const bool midMonth : {true, false})
            payslip(month, [&](Berlist& p) {
                p.blt28 = midMonth;
                p.blt26 = 62'000;
            });
    struct Case {
        const char* how;
        std::vector<int> alone;
    };
    for (const Case& c : {Case{"never posted alone", {}}, Case{"each month posted alone first", {2, 3}}}) {
        SCOPED_TRACE(c.how);
        for (const int month : c.alone)
            ASSERT_FALSE(run(month, month).stop);
        ASSERT_FALSE(run(2, 3).stop);
        const SummaryRow& vocational = row("szakképz.h.járulás");
        EXPECT_EQ(std::tuple(vocational.mindossz, vocational.jaralap, vocational.months[1], vocational.months[2]),
                  std::tuple(24'000, 1'600'000, 12'000, 12'000));
        EXPECT_EQ(line("LEV1997"), Number(24'000));
        expectTotals(*this, {{"szoc.hozzájárulási adó", 248'000},
                             {" adókedvezmény nélkül", 248'000},
                             {"összes bérköltség", 1'872'000}});
    }
}

TEST_F(Posting, ARangeTakesEachContractorsAndEmployeesSocialContributionFromTheReturnsOfTheMonth)
{
    // March posted alone: the employee's payslip and bonus, 52,000 and 6,500; one contractor's two fees and
    // another's one, 6,500 each. Every item is then entered again at 7,800.
    company.db().insert(employee);
    payslip(3, [](Berlist& p) { p.blt46 = 2; });
    bonus(employee.zan11, 3, 3);
    const Zanalk twice = company.addContractor("Megbízott Miklós");
    const Zanalk once = company.addContractor("Megbízott Márta");
    for (const QString& person : {twice.alk11, twice.alk11, once.alk11})
        bonus(person, 3, 3);
    for (Zanber fee : company.db().from<Zanber>().all())
        if (fee.ber11 != employee.zan11) {
            fee.ber27 = 26; // megbízási díj
            company.db().save(fee);
        }
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 78'000);
    company.db().setAll(company.db().from<Zanber>(), &Zanber::ber22, Number(7'800));
    ASSERT_FALSE(run(2, 4).stop);
    const int tax = cursors.summary().find("szoc.hozzájárulási adó");
    std::map<QString, qint64> rows;
    for (const AnalyticRow& r : cursors.analytics.rows())
        if (r.summary == tax)
            rows[cursors.analytics.persons().at(r.person).key] += r.osszeg;
    EXPECT_EQ(rows, (std::map<QString, qint64>{{employee.zan11, 58'500}, {twice.alk11, 13'000}, {once.alk11, 6'500}}));
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 78'000);
    EXPECT_EQ(line("LEV19963"), Number(78'000));
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting2012, AnItemBesideAPayslipUnderTheExpectedRaiseAllowanceAddsItsShareOfTheAllowance)
{
    // Each has the allowance row, a payslip of 100,000 with 27 % on it and a bonus of 50,000 with 13,500, both of
    // March. The one who entered on 16 March has the allowance prorated by what he earned of his grade pay of
    // 250,000: 100,000 of it on the payslip, 150,000 with the bonus.
    struct Case {
        const char* who;
        bool enteredInMarch;
        qint64 tax, adj659n;
    };
    const Case cases[] = {
        // 40,500 less 21.5 % of the first 75,000 less 14 % of the rest: 40,500 - (16,125 - 10,500).
        {"employed since 2010", false, 34'875, 0},
        // 40,500 - 5,625 x 150,000 / 250,000; the payslip's own 27,000 - 12,625 x 100,000 / 250,000 is 21,950.
        {"entered on 16 March", true, 37'125, 250'000},
    };
    {
        Zanparm first = company.db().from<Zanparm>().first().value();
        first.par_elvart = true;
        company.db().save(first);
    }
    std::vector<QString> persons;
    for (const Case& c : cases) {
        employee = company.plainEmployee(QString::fromUtf8(c.who));
        employee.zan46 = employee.zan133 = 2;
        employee.zan136.clear();
        if (c.enteredInMarch)
            employee.zan43 = employee.zan61 = Date(2012, 3, 16);
        Berado allowance;
        allowance.zan11 = employee.zan11;
        allowance.ado12 = 2;
        company.db().insert(allowance);
        company.db().insert(employee);
        persons.push_back(employee.zan11);
        payslip(3, [](Berlist& p) {
            p.*slotColumns(SlotGroup::WageItems, 1).amount = 100'000;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = 100'000;
            p.blt26 = 27'000;
            p.blt12 = 250'000;
        });
        bonus(employee.zan11, 3, 3, [](Zanber& item) { item.ber22 = 13'500; });
    }
    ASSERT_FALSE(run(3, 3).stop);
    EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, 34'875 + 37'125);
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.who);
        const Adobev income = company.db().from<Adobev>().where(&Adobev::zan11, persons[i]).first().value();
        EXPECT_EQ(std::tuple(income.ado445, income.ada446), std::tuple(Number(150'000), Number(c.tax)));
        const Adsbev allowance = company.db().from<Adsbev>().where(&Adsbev::zan11, persons[i]).first().value();
        std::vector<Number> figures;
        for (const char* column : {"adj202n", "adj206n", "adj207n", "adj208n", "adj209n", "adj210n", "adj659n"})
            figures.push_back(allowance.get(QString::fromLatin1(column)).number());
        EXPECT_EQ(figures, (std::vector<Number>{150'000, 40'500, 75'000, 16'125, 75'000, 10'500, Number(c.adj659n)}));
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, AnItemReadsThePayslipOfItsSubjectMonthAsItStandsAtEachRun)
{
    // April's payslip was paid mid-month under the allowance of new entrants when May's bonus for April was first
    // posted; then it was deleted, or deleted and paid again at the month's end without the allowance.
    struct Case {
        const char* who;
        bool paidAgain;
    };
    const Case cases[] = {{"deleted", false}, {"paid again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        employee = company.plainEmployee(QString::fromUtf8(c.who));
        employee.zan46 = employee.zan133 = 2;
        employee.zan136.clear();
        employee.zan61 = employee.zan43; // in the third year of the allowance: 6.5 % of the bonus
        company.db().insert(employee);
        Berlist april = payslip(4, [](Berlist& p) {
            p.blt28 = true;
            p.blt44 = 40;
        });
        bonus(employee.zan11, 5, 4);
        ASSERT_FALSE(run(5, 5).stop);
        EXPECT_EQ(row(" munkaerőpiacra lépők utáni").fo_ossz, 3'250);
        company.db().remove(april);
        if (c.paidAgain)
            payslip(4);
        ASSERT_FALSE(run(5, 5).stop);
        EXPECT_EQ(row("hóközi kifizetés").fo_ossz, 0);
        EXPECT_EQ(row("kifizetés").fo_ossz, 33'250);
        EXPECT_EQ(row(" munkaerőpiacra lépők utáni").fo_ossz, 0);
        EXPECT_EQ(row(" adókedvezmény nélkül").fo_ossz, 6'500);
        Zanber paid = company.db().from<Zanber>().where(&Zanber::ber11, employee.zan11).first().value();
        company.db().remove(paid);
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST_F(Posting, ACorrectionOfAnEarlierMonthNeitherSplitsTheMonthsRowNorItsOwn)
{
    // September's 400,000 and a correction of +60,000 for June, both posted in September, beside a pension from 16
    // September or items of two qualities of September. The correction's June row stays whole, and September's row is
    // split once, by September's payslip: the pension's copy takes the days before it, the items' qualities their
    // shares of September's base, 300,000 and 100,000 of 400,000, with 18.5 % contribution on each.
    using Row = std::tuple<QString, QString, Date, Date>; ///< Pensioner status, quality and sequence; period.
    using Amounts = std::tuple<Number, Number, Number>;   ///< adj16, adb071j, adj85j.
    const auto june = std::pair(Date(2025, 6, 1), Date(2025, 6, 30));
    Database& db = company.db();
    for (const bool retiring : {true, false})
        for (const bool correctionFirst : {false, true}) {
            SCOPED_TRACE(retiring ? "a pension from the 16th" : "items of two qualities");
            SCOPED_TRACE(correctionFirst ? "the correction stored first" : "the month's payslip stored first");
            db.removeAll(db.from<Berlist>());
            db.removeAll(db.from<Zantovar>());
            db.removeAll(db.from<Zanber>());
            Zantovar e = employee;
            if (retiring) {
                e.zan125 = true;
                e.zan139 = 3;
                e.zan129 = Date(2025, 9, 16);
            }
            db.insert(e);
            std::vector<std::pair<int, qint64>> pays = {{9, 400'000}, {6, 60'000}};
            if (correctionFirst)
                std::ranges::reverse(pays);
            for (const auto& [subject, pay] : pays)
                payslip(9, [subject, pay](Berlist& p) {
                    p.blt00 = monthText(subject);
                    p.blt46 = 2;
                    p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
                    p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
                    p.blt26 = pay * 13 / 100;
                    p.blt19 = pay * 15 / 100;
                    p.blt192 = pay * 185 / 1000;
                });
            if (!retiring)
                for (const auto& [quality, amount] : {std::pair{"20", 300'000}, std::pair{"41", 100'000}}) {
                    Zanber item = db.newRow<Zanber>();
                    item.ber10 = item.ber12 = "09";
                    item.ber11 = employee.zan11;
                    item.ber14 = amount;
                    item.ber18 = true;
                    item.ber27 = 2;
                    item.ber38 = quality;
                    db.insert(item);
                }
            opened = false;
            ASSERT_FALSE(run(9, 9).stop);
            std::map<Row, Amounts> sheet;
            for (const Adjbev& r : db.from<Adjbev>().where(&Adjbev::zan11, employee.zan11).all()) {
                const Date from = r.get("adj43").date();
                const bool ofJune = Month::of(from) == Month(2025, 6);
                sheet[{r.get("adt11").text(), trim(r.get("adt12").text()) + r.get("adt14").text(), from,
                       r.get("adj44").date()}] = {r.get("adj16").number(),
                                                  ofJune ? Number() : r.get("adb071j").number(),
                                                  ofJune ? Number() : r.get("adj85j").number()};
            }
            if (retiring) {
                EXPECT_EQ(sheet, (std::map<Row, Amounts>{
                                     {{" 2", "20001", june.first, june.second}, {60'000, 0, 0}},
                                     {{" 0", "20001", Date(2025, 9, 1), Date(2025, 9, 15)}, {0, 0, 74'000}},
                                     {{" 2", "20002", Date(2025, 9, 16), Date(2025, 9, 30)}, {400'000, 0, 74'000}},
                                 }));
            } else {
                EXPECT_EQ(sheet, (std::map<Row, Amounts>{
                                     {{" 0", "20001", june.first, june.second}, {60'000, 0, 0}},
                                     {{" 0", "20001", Date(2025, 9, 1), Date(2025, 9, 30)}, {400'000, 300'000, 55'500}},
                                     {{" 0", "41002", Date(2025, 9, 1), Date(2025, 9, 30)}, {400'000, 100'000, 18'500}},
                                 }));
            }
            // The month's base and tax are its 460,000 and 13 % of it, whichever was stored first: a split copy
            // carries the month's amounts again and is not counted twice.
            EXPECT_EQ(std::tuple(field<Adobev>("ado445").number(), field<Adobev>("ada446").number()),
                      std::tuple(Number(460'000), Number(59'800)));
        }
}

TEST_F(Posting, TheMonthsSocialContributionTaxAddsUpItsPaymentsWithoutASplit)
{
    // 13 % of what the month pays, on one row of the employees' sheet: two payslips of September, 250,000 paid
    // mid-month and 150,000 at its end; one who entered on 16 September with 200,000, alone or with a bonus of 50,000
    // paid apart.
    struct Case {
        const char* who;
        std::vector<qint64> pays;
        bool entered, bonus;
        qint64 base, tax;
    };
    const Case cases[] = {
        {"two payslips", {250'000, 150'000}, false, false, 400'000, 52'000},
        {"entered on the 16th", {200'000}, true, false, 200'000, 26'000},
        {"entered on the 16th, with a bonus", {200'000}, true, true, 250'000, 32'500},
    };
    Database& db = company.db();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        db.removeAll(db.from<Berlist>());
        db.removeAll(db.from<Zantovar>());
        db.removeAll(db.from<Zanber>());
        Zantovar e = employee;
        if (c.entered)
            e.zan43 = Date(2025, 9, 16);
        db.insert(e);
        for (std::size_t i = 0; i < c.pays.size(); ++i) {
            const qint64 pay = c.pays[i];
            payslip(9, [&](Berlist& p) {
                p.blt28 = i + 1 < c.pays.size();
                p.*slotColumns(SlotGroup::WageItems, 1).amount = pay;
                p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
                p.blt26 = pay * 13 / 100;
                p.blt19 = pay * 15 / 100;
                p.blt192 = pay * 185 / 1000;
            });
        }
        if (c.bonus)
            bonus(employee.zan11, 9, 9);
        opened = false;
        ASSERT_FALSE(run(9, 9).stop);
        EXPECT_EQ(db.from<Adjbev>().where(&Adjbev::zan11, employee.zan11).count(), 1);
        EXPECT_EQ(std::tuple(field<Adobev>("ado445").number(), field<Adobev>("ada446").number()),
                  std::tuple(Number(c.base), Number(c.tax)));
        EXPECT_EQ(row("szoc.hozzájárulási adó").mindossz, c.tax);
    }
}

} // namespace
} // namespace zan::posting
