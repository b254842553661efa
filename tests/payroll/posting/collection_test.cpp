#include "core/clock.h"
#include "core/progress.h"
#include "payroll/posting/collection.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"
#include "rows/berlist.h"
#include "store/database.h"
#include "store/query.h"
#include "support/test_company.h"

namespace zan::posting {
namespace {

struct Posting : ::testing::Test {
    Posting()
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
    template <class R>
    Value field(const char* column)
    {
        const std::optional<R> found = company.db().from<R>().where(&R::zan11, employee.zan11).first();
        return found ? found->get(QString::fromLatin1(column)) : Value();
    }

    test::TestCompany company{2025};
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

} // namespace
} // namespace zan::posting
