/*
 * Evaluates the texts of expressions and export definitions against books held in a fixture and
 * compares the values with figures worked out by hand. Names in an expression are resolved through
 * the scope of a row laid over that of the company, so one text can read a column of the employee,
 * a parameter of the month or a value set by the caller. The month and the clock are fixed, which
 * keeps the results independent of the day of the run. Further tests hold the sets of codes in use
 * against the questions about a single code, and sum the rows of an analytic table.
 */
#include "core/clock.h"
#include "payroll/rules/analytic_sum.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/titles.h"
#include "rows/zanpot.h"
#include "store/row_scope.h"
#include "support/books.h"

namespace zan::test {
namespace {

TEST(ExpressionFunctions, SeeTheCompanyAndTheCurrentEmployee)
{
    Books books;
    // The column must be in the table before the items are added, since item 4 keeps its "sick
    // pay" there.
    books.db.addColumn("zankodszo", *Zankodszo::rowType().table().column("angol"));
    // szoertek drops the blank before gyes but keeps those of kod42: the case with SUBSTR finds 22
    // from the third character on. Item 3 has no angol, so asking for it yields the ordinary text.
    books.addItem("ZAN67", 3, " gyes", [](auto& item) { item.kod42 = "  22"; });
    books.addItem("ZAN67", 4, "táppénz", [](auto& item) { item.angol = "sick pay"; });
    books.addTitle(2, "Alapbér", TaxType::Aggregated, [](auto& t) { t.jog31 = true; });
    // The figures are easy to trace: 1,950 is 30 days at 65, so day 31 alone gives 65, and 16 % of
    // 500,000 is 80,000 where par_maxjov does not cut it to 12,100.
    books.add<Zanparm>([](auto& par) {
        par.par_modat = {2025, 5, 1};
        par.par_nyug1 = 20;
        par.par_euhoz = 1'950;
        par.par_tb2 = 9'000;
        par.par_adojov = 16;
        par.par_maxjov = 12'100;
        par.par_tbdat = 12;
    });
    const Zantovar employee = books.addEmployee("18001011238", [](auto& e) {
        e.zan43 = {2025, 5, 11};
        e.zan67 = 3;
        e.zan45 = 7;
        e.zan133 = 2;
        e.zan140 = 1234567.5_n;
    });
    books.addPayment(employee.zan11, 5, 2, 1'000);
    // megmagnyug leaves out the item with ber18: 1,000 times the par_nyug1 of 20 is the expected
    // 20,000.
    books.addPayment(employee.zan11, 5, 2, 70'000, [](auto& item) { item.ber18 = true; });

    // TRANS_FORM pads a number to the width asked for, and the separators come on top: 1234567.50
    // has ten characters, two blanks make it 12 and two no-break spaces 14. For the 7 in zan45 no
    // text was added, so the number itself is shown. hiany_nap packs its counts into two
    // characters each: 7 weekdays and 10 calendar days of May before the entry on the 11th.
    const std::pair<const char*, Value> cases[] = {
        {"m.ev + m.ho + ' ' + fnev", "202505 Próba Kft."},
        {"nyugjar(1000, .T.) + par_nyug1", 220},
        {"eujar(30, 0, 0) + eujar(31, 30, 1)", 1'950 + 65},
        {"euszjar(31) + euszjar(31, zan43 + 10, zan43)", 9'000 + 6'000},
        {"adojov_hatar() - adojov_hatar(2)", 1'750'000},
        {"adojov_2000(500000) + adojov_2000(500000, 100000, 0, 12)", 80'000 + 12'100},
        {"szoertek(zan67, 'ZAN67')", "gyes"},
        {"szoertek('3', 'zan67', 'angol')", "gyes"},
        {"szoertek(4, 'ZAN67', 'angol')", "sick pay"},
        {"SUBSTR(szoertek(3, 'ZAN67', 'kod42'), 3, 2)", "22"},
        {"szoertek(99, 'ZAN67')", ""},
        {"szoertek(2, 'berjogcm')", "Alapbér"},
        {"szoertek(2, 'berjogcm', 'jog31') AND !szoertek(9, 'berjogcm', 'jog31')", true},
        {"szotarban('ZAN39', 7) AND szotarban('ZAN67', 3) AND jogcimvan(2)", true},
        {"szotarban('ZAN67', 4) OR szotarban('ZAN999', 1) OR szotarban('GYE22', 1) OR jogcimvan(3)", false},

        {"TRANS_FORM('ZANTOVAR.ZAN67', 6, 0, '')", "gyes  "},
        {"TRANS_FORM('zantovar.zan45', 3, 0, '')", "7  "},
        {"TRANS_FORM('zantovar.zan133', 20, 0, '')", "Alapbér"},
        {"TRANS_FORM('zantovar.zan11', 14, 0, '')", "1-800101-1238 "},
        {"TRANS_FORM('zantovar.zan123')", "Nem "},
        {"TRANS_FORM('zantovar.zan43')", "2025.05.11"},
        {"TRANS_FORM('zan140 + 0', 12, 2)", "  1\u00a0234\u00a0567,50"},
        {"TRANS_FORM('zantovar.nincs', 3)", "   "},
        {"kartossz('Szabadság/maradék', .F.)", " 12/ 25/ 13"},

        {"hiany_nap('05')", " 710 0"},
        {"munka_napok() + munka_napok(1, 2, .T.)", 23},
        {"bizkezd('01', '01', '1')", "0511"},
        {"bejel_jogcim()", 1},
        {"nyugjog_2009(zan11)", false},
        {"megmagnyug(zan11, '05', 'ber14 * par_nyug1')", 20'000},
        {"magnyug(0, zan11, 'atu12') + magnyug(0, zan11, 'nincs')", ""},
        {"bérelőleg(zan11, '05') + letilt(zan11, '05', 'zanlevon') + egyebado(zan11, '05', 'tavalyi')", 0},
        {"kitöltött('2023', 643, '20 ') AND !kitöltött('2022', 643, '20')", true},
        {"zanellatas(3, '2') + gakulcs(3)", 17},
        {"bermezo('01', 30) + hava(3, 3) + tele_num('(1) 234-56/7') + onespace(' a   b ')", "Jan30Már1234567a b"},
    };
    const FixedClock clock({2025, 6, 1});
    CompanyScope company(books.company(), clock, 5);
    company.set("osszesen", 12.25_n);
    for (const auto& [text, value] : cases)
        EXPECT_EQ(expr::Expression(text).evaluate(RowScope(employee, company)), value) << text;
}

TEST(ExpressionFunctions, BuildTheInsuredPeriodsIncomeRecordFromTheExportsScope)
{
    Books books;
    const Zantovar employee = books.addEmployee("18001011238", [](auto& e) {
        e.zan43 = {2025, 5, 11};
        e.zan64 = 4;
    });
    const FixedClock clock({2025, 8, 1});
    CompanyScope company(books.company(), clock, 7);
    // hotol names a month alone; the record begins with 0511 because the employee entered after
    // the first of May.
    company.set("hotol", "05").set("hoig", "0731").set("tavoka", "");
    // The .4 shows the rounding to whole forints: the record has 120000.
    company.set("halmjov", 1'200'000).set("hfizny", 120000.4_n).set("nybmjar", 1'180'000);
    company.set("st15alap", 100'000).set("st25alap", 10'002);

    // From the entry on 11 May to 31 July: 21 + 30 + 31 days; 15 % of 100,000 and 25 % of 10,002 (2,500.5 rounded).
    const QString expected = QString("0511") + "0731" + " 82" + " 1200000" + "       0" + "  120000" + "  120000"
                             + "   1200000" + "   1180000" + "02" + "  100000" + "   15000" + "   15000" + "     10002"
                             + "    2501" + "    2501";
    const QString record = expr::Expression("nyenyi_jov()").evaluate(RowScope(employee, company)).text();
    // The fields have no separators, so their widths alone tell them apart: 43 characters up to
    // the second 120000, 22 more up to the 02 and 50 after it.
    EXPECT_EQ(record.size(), 115);
    EXPECT_EQ(record, expected);
}

TEST(ExpressionFunctions, TheCodesInUseAreThoseThatEachOneIsFoundIn)
{
    Books books;
    const Zantovar employee = books.addEmployee("18001011238", [](auto& e) {
        e.zan133 = 2;
        e.zan67 = 3;
        e.zan45 = 7;
    });
    books.add<Zanpot>([&](auto& allowance) {
        allowance.zan11 = employee.zan11;
        allowance.pot11 = 5;
    });
    books.addPayment(employee.zan11, 5, 9, 1'000);
    // A deleted payment does not hold its title, so 11 must be absent from the set.
    Zanber gone = books.addPayment(employee.zan11, 5, 11, 1'000);
    books.db.remove(gone);

    const QSet<int> titles = titlesInUse(books.db);
    EXPECT_EQ(titles, (QSet<int>{2, 5, 9}));
    // Both ways of asking must agree on codes held, codes free and zero.
    for (int code = 0; code <= 12; ++code)
        EXPECT_EQ(titles.contains(code), jogcimvan(books.db, code)) << code;
    for (const QString dictionary : {"ZAN67", "ZAN39", "zan46 ", "LEV11", "LEV19", "GYE22"}) {
        const QSet<int> items = itemsInUse(books.db, dictionary);
        for (int item = 0; item <= 12; ++item)
            EXPECT_EQ(items.contains(item), szotarban(books.db, dictionary, item)) << qPrintable(dictionary) << item;
    }
    // Agreement alone would also pass if both ways missed the item, so one set is fixed: its 7
    // comes from zan45.
    EXPECT_EQ(itemsInUse(books.db, "ZAN39"), QSet<int>{7});
}

TEST(Analossz, SumsOneSummaryRowOverTheMonths)
{
    // The position of the row links the tables, not its bevsor: 12 is in the second row, hence
    // jogrek "  2". February and March give 300 + 4,000, doubled 8,600; a bevsor that is not there
    // gives 0.
    const DataTable fokfil{{{"bevsor", FieldType::Number}}, {{7}, {12}}};
    const DataTable analfil{{{"jogrek"}, {"honap"}, {"osszeg", FieldType::Number}},
                            {{"  1", "02", 1}, {"  2", "01", 20}, {"  2", "02", 300}, {"  2", "03", 4'000}}};
    const expr::Expression amount("analfil.osszeg * 2");
    EXPECT_EQ(analossz(fokfil, analfil, amount, 12, 2, 3, expr::Variables()), 8'600);
    EXPECT_EQ(analossz(fokfil, analfil, amount, 99, 1, 12, expr::Variables()), 0);
}

} // namespace
} // namespace zan::test
