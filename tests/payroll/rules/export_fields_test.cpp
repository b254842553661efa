/*
 * Checks the functions that export expressions call, both directly and through expression text
 * evaluated in a scope. A scope supplies the variables: the company's scope gives the year, month
 * and person, and a row can be laid over it. Several functions answer with a neutral value such as
 * zero, false or another field when a month, column or expression cannot be used, and the cases
 * pin that down. The last test covers the fund return, where a value out of range comes back as a
 * refusal instead of an amount.
 */
#include "core/clock.h"
#include "core/text.h"
#include "expr/expression.h"
#include "payroll/company/registry.h"
#include "payroll/rules/export_fields.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/fund_return.h"
#include "payroll/rules/month_figures.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "store/row_scope.h"
#include "support/books.h"

namespace zan::test {
namespace {

const QString person = "18001011238";

/// Months 3 to 7 of a payslip each: the pension contribution a thousand times the month, the health contribution a
/// hundred times, the employer's health contribution ten times, and a social contribution of 13,000.
void addPayslips(Books& books)
{
    // Each contribution is a different multiple of the month, so a sum shows both which field and
    // which months were read. Months 3 and 7 lie just outside the second quarter.
    for (int month = 3; month <= 7; ++month) {
        books.addPayslip(person, month, [&](Berlist& p) {
            p.blt192 = month * 1'000;
            p.blt194 = month * 100;
            p.blt38 = month * 10;
            p.blt26 = 13'000;
        });
    }
}

TEST(MonthFigures, QuarterByTheRateThatTheCallerPasses)
{
    // The rate passed in selects the contribution by matching it against the parameters; it is not
    // multiplied with anything. The flags of the employee's title then decide whether the social
    // contribution counts in full, in part or not at all.
    Books books;
    addPayslips(books);
    books.addTitle(2, "Alapbér", TaxType::Aggregated, [](auto& t) { t.jog21 = t.jog22 = true; });
    books.addTitle(3, "Egy járulékos", TaxType::Aggregated, [](auto& t) { t.jog22 = true; });
    books.addTitle(4, "Kiegészítő", TaxType::Aggregated, [](auto& t) { t.jog24 = true; });
    Zanparm par;
    par.par_nyug1 = 10;
    par.par_nyug2 = 2;
    par.par_eujar = 7;
    par.par_tb0 = 4;
    par.par_tb1 = 13;
    par.par_tb2 = 4'000;
    // Copied after `par` is filled, so it differs in this one rate only.
    Zanparm withoutTb0 = par;
    withoutTb0.par_tb0 = 0;

    struct Case {
        const char* what;
        int title;
        // A reference, so the parameter sets must outlive the table of cases; both are locals of
        // the test.
        const Zanparm& par;
        Number rate;
        bool fundMember;
        Number expected;
    };
    // The second quarter's months 4 to 6: pension 15,000, health 1,500, social contribution 39,000.
    const Case cases[] = {
        {"pension, no fund", 2, par, 10, false, 15'000},
        {"pension, fund member", 2, par, 8, true, 15'000},
        {"the member's rate, no fund", 2, par, 8, false, 0},
        {"health", 2, par, 7, false, 1'500},
        {"employer's pension share of both", 2, par, 4, false, 39'000 * 4 / 13},
        {"the rest of both", 2, par, 9, false, 39'000 * 9 / 13},
        {"one flag: by par_tb0", 3, par, 4, false, 39'000},
        {"one flag, no par_tb0", 3, withoutTb0, 13, false, 0},
        {"supplementary activity", 4, par, 4'000, false, 39'000},
        {"the flag is missing", 2, par, 4'000, false, 0},
    };
    for (const Case& c : cases) {
        Zantovar employee;
        employee.zan11 = person;
        employee.zan133 = c.title;
        EXPECT_EQ(negyedevi(books.rules(), c.par, employee, 2, c.rate, c.fundMember), c.expected) << c.what;
    }
}

TEST(MonthFigures, MonthOfThePersonInTheExportScope)
{
    Books books;
    addPayslips(books);
    books.addEmployee(person, [](auto& e) { e.zan133 = 2; });
    books.addTitle(2, "Alapbér", TaxType::Aggregated);
    books.add<Adjbev>([](Adjbev& row) {
        row.zan11 = person;
        row.adt10 = "05";
        row.adj16 = 1'234;
    });

    const FixedClock clock({2025, 6, 1});
    // The scope stands in May, yet the functions can read other months of the year, such as July
    // below.
    CompanyScope scope(books.company(), clock, 5);
    // The functions take the person from this variable, and the empty `mnyp` makes `negyedevi` use
    // the rate for someone outside a fund.
    scope.set("zan11", person);
    scope.set("mnyp", QString());
    // Months are accepted as text or number, and column names in capitals. A month without a row
    // and an unknown column add 0, so each sum shows only the values that exist.
    const std::pair<const char*, Value> cases[] = {
        {"havi_eho('05') + havi_eho(7) + havi_eho('08')", 50 + 70},
        {"havi_jar('05', 'ADJ16') + havi_jar('04', 'adj16') + havi_jar('05', 'nincs')", 1'234},
        {"negyedevi(2, par_nyug1)", 15'000},
        {"zan_var('zanalk')", true},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(expr::Expression(text).evaluate(scope), value) << text;
}

TEST(ExportFields, AccountingFirmOfTheYear)
{
    Books books;
    const FixedClock clock({2025, 6, 1});
    const Alkalmazo firm = books.company().employer();
    {
        CompanyScope scope(books.company(), clock);
        // The argument is itself an expression, evaluated on the firm's row with the year at hand.
        // An unknown name or a syntax error does not throw but falls back to `ado`.
        const std::pair<const char*, Value> cases[] = {
            {"konyvelo_ceg()", trim(firm.fnev)},
            {"konyvelo_ceg('irsz + \"-\" + ev')", trim(firm.irsz) + "-2025"},
            {"konyvelo_ceg('nincs_ilyen')", firm.ado},
            {"konyvelo_ceg('(')", firm.ado},
        };
        for (const auto& [text, value] : cases)
            EXPECT_EQ(expr::Expression(text).evaluate(scope), value) << text;
    }

    Registry registry(books.company().installation());
    Alkalmazo empty = firm;
    // The word "üres" in the name makes the function return the contact person instead. The scope
    // used for the check is built after the save.
    empty.fnev = "üres";
    empty.kapcsolat = "Könyvelő Kata";
    registry.saveChanges(firm, empty);
    EXPECT_EQ(expr::Expression("konyvelo_ceg()").evaluate(CompanyScope(books.company(), clock)), "Könyvelő Kata");
    // Without a firm there is nothing to fall back to, and the result is an empty text.
    EXPECT_EQ(konyvelo_ceg(std::nullopt), "");
}

TEST(ExportFields, CertificateHasSomethingToPrint)
{
    Books books;
    const FixedClock clock({2025, 6, 1});
    CompanyScope company(books.company(), clock);
    const expr::Expression test("igazolk_nyom()");
    // The row is filled step by step and keeps its earlier values. Neither `adk181` at 1 nor a
    // negative `adh04` is enough to print; `adb181` is.
    Adobev row;
    row.adk181 = 1; // a one-digit code
    EXPECT_EQ(test.evaluate(RowScope(row, company)), false);
    row.adh04 = -5;
    EXPECT_EQ(test.evaluate(RowScope(row, company)), false);
    row.adb181 = 1;
    EXPECT_EQ(test.evaluate(RowScope(row, company)), true);
    // With no row laid over the company there is nothing to print, and the test gives false
    // instead of failing.
    EXPECT_EQ(test.evaluate(company), false);
}

TEST(ExportFields, ContractorSeenAsAnEmployee)
{
    expr::Variables outer;
    // These outer values are decoys: for a contractor `zan12` and `zan22` must come from the row,
    // while `ev` is not in it and has to be found here.
    outer.set("zan12", "a deklarált változó").set("zan22", 1).set("ev", 2025);
    const QHash<QString, Value> contractor = {
        {"alk11", "18001011238"}, {"alk12", "Megbízott Miklós"}, {"alk38", "8123456789"}};
    const QHash<QString, Value> employee = {{"zan11", "18001011239"}, {"zan12", "Teszt Elek"}};
    // The returned function keeps a reference to the row, so the row must live as long as the
    // variables built on it.
    const auto current = [](const QHash<QString, Value>& row) {
        return
            [&row](const QString& column) { return row.contains(column) ? std::optional(row[column]) : std::nullopt; };
    };
    // Covers the translated names in one text: `zan11`, with or without a prefix, and `zan12` read
    // the matching `alk` columns, but `zan138` reads `alk38`. `zan22` gives 2 for a contractor,
    // and `zan44` is empty.
    const expr::Expression shown(
        "zan12 + '/' + m.zan11 + '/' + zan138 + STR(zan22, 2) + IIF(EMPTY(zan44), ' -', ' !') + STR(ev, 5)");
    EXPECT_EQ(shown.evaluate(ContractorVariables("ZANALK", current(contractor), outer)),
              "Megbízott Miklós/18001011238/8123456789 2 - 2025");
    // The table has another name here, so the contractor is recognised by the columns of the row.
    EXPECT_EQ(shown.evaluate(ContractorVariables("sajat", current(contractor), outer)),
              "Megbízott Miklós/18001011238/8123456789 2 - 2025");
    // For an employee's table nothing is translated or taken from the row, and the outer values
    // show through.
    EXPECT_EQ(
        expr::Expression("zan12 + STR(zan22, 2)").evaluate(ContractorVariables("zantovar", current(employee), outer)),
        "a deklarált változó 1");
}

TEST(FundReturn, FeesAndTheirRefusals)
{
    const Refusal refused{"Nem megengedett érték"};
    EXPECT_EQ(tagdijalap(100'000, 1.5_n), FundFee(1'500));
    // Fees are rounded to whole amounts, here 4.995 to 5. A negative base is refused.
    EXPECT_EQ(tagdijalap(333, 1.5_n), FundFee(5)); // 4.995
    EXPECT_EQ(tagdijalap(-1, 1), FundFee(refused));
    EXPECT_EQ(tagdijmkieg(100'001, 1.5_n), FundFee(1'500));
    // A rate of 4 is accepted and 5 is refused; in `tagdijvkieg` 0 is still allowed and anything
    // tried below it is not.
    EXPECT_EQ(tagdijmkieg(100'000, 4), FundFee(4'000));
    EXPECT_EQ(tagdijmkieg(100'000, 5), FundFee(refused));
    EXPECT_EQ(tagdijvkieg(100'000, 0), FundFee(0));
    EXPECT_EQ(tagdijvkieg(100'000, -0.1_n), FundFee(refused));

    InsertSheetSums sums;
    sums.page = 3;
    // The total reports one less than this counter, 10 for 11.
    sums.tagok = 11;
    sums.mindosszes = 90'000;
    sums.mindnov = 6'000;
    sums.mindcsokk = 5'000;
    sums.elldatum = {2025, 3, 10};
    InsertSheetTotals totals = betetlap_ossz(sums);
    EXPECT_EQ(totals.lapszam, 3);
    EXPECT_EQ(totals.ossztag, 10);
    EXPECT_EQ(totals.osszdij, 90'000);
    // Fifteen days after `elldatum`. The date is given only while `mindnov` and `mindcsokk`
    // differ; once both are 6,000 it stays empty.
    EXPECT_EQ(totals.esedatum, Date(2025, 3, 25));
    sums.mindcsokk = 6'000;
    EXPECT_EQ(betetlap_ossz(sums).esedatum, Date());
}

} // namespace
} // namespace zan::test
