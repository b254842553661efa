/*
 * Checks the yearly contribution sheet by storing rows for one person, computing the sheet and
 * comparing its lines with amounts worked out by hand. The fixtures build on one another: a base
 * one supplies helpers for parameters, titles, persons and payslips, and derived ones fix a year,
 * a ceiling or a full set of payslips. Rows have to be stored before the sheet is computed,
 * because the rulebook and the person's year are read at that moment. Computing only collects
 * changes to absences and payslips; they reach the database when a test stores them.
 */
#include "payroll/contributions/contribution_sheet.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"
#include "support/test_company.h"

namespace zan::contributions {
namespace {

using returns::Jarlap;
using test::Content;
using test::TestCompany;

// Matches jog10 of the title; employees refer to it through zan133 and single items through ber27.
constexpr int basePay = 2;
constexpr int unpaidLeave = 17;

/// A company of one tax year with an employee or a contractor whose rows each test adds.
class Sheets : public ::testing::Test {
protected:
    explicit Sheets(int year = 2025, Content content = Content::Installed) : company(year, content) {}

    Database& db() { return company.db(); }
    int ev() { return company.company().ev(); }

    /// Sets a parameter in every validity period of the year.
    void setParameter(Number Zanparm::*column, const Number& value)
    {
        // Every validity period is changed, since a year can have several and a month governed by
        // an unchanged one would still be computed with the old value.
        for (Zanparm row : db().from<Zanparm>().all()) {
            // The update takes the row as read beside the changed one, so the copy has to be made
            // before the assignment.
            const Zanparm before = row;
            row.*column = value;
            db().update(before, row);
        }
    }

    /// The base-pay title, with the flags of the single contribution and of the social contribution tax only.
    void flagBasePay(const std::function<void(Berjogcm&)>& flags)
    {
        Berjogcm title = *db().from<Berjogcm>().where(&Berjogcm::jog10, basePay).first();
        const Berjogcm before = title;
        // Only these flags are cleared. Others, such as jog34, jog22, jog20 and jog17, keep their
        // stored value until the callback sets them, so a test that depends on one has to set it
        // explicitly.
        title.jog21 = title.jog24 = title.jog31 = title.jog32 = title.jog52 = title.jog62 = false;
        flags(title);
        db().update(before, title);
    }

    void addReason(int number, const QString& text, const QString& insured)
    {
        Zankodszo item = db().newRow<Zankodszo>();
        item.kod1 = "ZAN67";
        item.kod2 = number;
        item.kod3 = text;
        // This text decides whether days off for the reason count as lost: "Nem" makes them count,
        // "Igen" leaves the interval visible with no lost days.
        item.kod41 = insured;
        db().insert(item);
    }

    Zantovar addEmployee(Date entry, const std::function<void(Zantovar&)>& fill = {})
    {
        Zantovar employee = company.plainEmployee();
        employee.zan43 = entry;
        employee.zan133 = basePay;
        // The callback runs after the defaults and before the insert, so it can override the entry
        // date or the title as well as add fields.
        if (fill)
            fill(employee);
        db().insert(employee);
        return employee;
    }

    void addPayslip(const QString& id, int month, const std::function<void(Berlist&)>& fill)
    {
        Berlist payslip = db().newRow<Berlist>();
        payslip.blt11 = id;
        payslip.blt00 = payslip.blt10 = monthText(month);
        fill(payslip);
        db().insert(payslip);
    }

    Sheet sheetOf(const QString& id, Variant variant = Variant::Berjar2, PersonKind kind = PersonKind::Employee)
    {
        const Rulebook rules(company.company());
        const std::optional<PersonYear> person = readPersonYear(rules, kind, id);
        // A non-fatal check is needed here, because GoogleTest's ASSERT macros return without a
        // value and cannot be used in a function that returns a Sheet.
        EXPECT_TRUE(person);
        std::optional<Sheet> sheet = berjartoltes(rules, *person, variant, findFundKinds(rules.dictionaries()));
        EXPECT_TRUE(sheet);
        // An empty sheet in place of a missing one lets the test go on to fail at its own
        // expectations, where the line lookup falls back to its placeholder.
        return sheet ? std::move(*sheet) : Sheet();
    }

    static const Jarlap& line(const Sheet& sheet, int month, int kind = 1)
    {
        // The result refers into the sheet passed in, so a caller must keep that sheet alive for
        // as long as it uses the line.
        for (const Jarlap& line : sheet.lines) {
            if (line.ho == monthText(month) && line.hs == QString::number(kind))
                return line;
        }
        // The placeholder is static so that a reference to it stays valid after the return; a
        // missing line then shows up as a failed comparison of its fields.
        static const Jarlap none{"none"};
        return none;
    }
    // The year's summary is stored as a fifth kind of December, after the kinds 1 to 4 that a
    // month can have.
    static const Jarlap& summary(const Sheet& sheet) { return line(sheet, 12, 5); }

    TestCompany company;
};

/// The employee of the first cases: 400,000 a month all year on a title of the single contribution.
class SingleContribution : public Sheets {
protected:
    SingleContribution()
    {
        // With jog34 the title falls under the single contribution, which the variants either show
        // whole or split.
        flagBasePay([](Berjogcm& t) { t.jog34 = t.jog22 = true; });
        setParameter(&Zanparm::par_tbjar, 18.5_n);
        setParameter(&Zanparm::par_nyug1, 10);
        // A ceiling of 0 means that there is none, so the base is not cut and maxalap stays 0.
        setParameter(&Zanparm::par_maxber, 0);
        employee = addEmployee({2015, 6, 1});
        for (int month = 1; month <= 12; ++month) {
            addPayslip(employee.zan11, month, [](Berlist& p) {
                // The amounts follow the rates set above: 18.5 % of 400,000 is 74,000. The 52,000
                // is the employer's share, 13 % of the same base.
                p.blt25 = 400'000;
                p.blt192 = 74'000;
                p.blt26 = 52'000;
            });
        }
    }

    Zantovar employee;
};

TEST_F(SingleContribution, SecondVariantShowsItAsAContributionOfItsOwn)
{
    const Sheet sheet = sheetOf(employee.zan11, Variant::Berjar2);
    // An employee has four lines a month whether or not they are filled, and one summary: 12 x 4 +
    // 1 = 49.
    ASSERT_EQ(sheet.lines.size(), 12u * 4 + 1);
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const Jarlap& l = line(sheet, month);
        EXPECT_EQ(l.havinap, daysInMonth(2025, month));
        EXPECT_EQ(l.hoveg, monthText(month) + QString::number(daysInMonth(2025, month)));
        EXPECT_EQ(l.havijov, 400'000);
        EXPECT_EQ(l.fiztb, 74'000);
        EXPECT_EQ(l.fizny, 0);
        EXPECT_EQ(l.fizeg, 0);
        EXPECT_EQ(l.maxalap, 0);
        EXPECT_EQ(l.hfiztb, 74'000 * month);
    }
    const Jarlap& december = line(sheet, 12);
    EXPECT_EQ(december.halmjov, 4'800'000);
    EXPECT_EQ(december.hfiztb, 888'000);
    EXPECT_EQ(december.halmeug, 0);

    const Jarlap& year = summary(sheet);
    EXPECT_EQ(year.ho, "12");
    EXPECT_EQ(year.halmjov, 4'800'000);
    // In the summary this field holds the employer's share and not a month's base as in the month
    // lines: 12 x 52,000 = 624,000.
    EXPECT_EQ(year.havijov, 624'000);
    EXPECT_EQ(year.hfiztb, 888'000);
    EXPECT_EQ(year.halmeug, 0);
    EXPECT_TRUE(year.listara);
    // The note is made of fixed-width parts: the insured period 0101 to 1231, the entry date
    // 20150601 and eight blanks. The blanks belong to the expected text and must not be trimmed.
    EXPECT_EQ(year.jegyzet, "0101123120150601        ");
}

TEST_F(SingleContribution, FirstVariantSplitsItIntoPensionAndHealth)
{
    const Sheet sheet = sheetOf(employee.zan11, Variant::Berjar);
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const Jarlap& l = line(sheet, month);
        // The withheld 74,000 is divided by the rates: 74,000 x 10 / 18.5 = 40,000 goes to pension
        // and the remaining 34,000 to health.
        EXPECT_EQ(l.fizny, 40'000);
        EXPECT_EQ(l.fizeg, 34'000);
        EXPECT_EQ(l.fiztb, 0);
        EXPECT_EQ(l.halmeug, 400'000 * month);
        EXPECT_EQ(l.hfizny, 40'000 * month);
        EXPECT_EQ(l.hleveg, 34'000 * month);
    }
    EXPECT_EQ(summary(sheet).halmeug, 4'800'000);
    EXPECT_EQ(summary(sheet).hfizny, 480'000);
}

TEST_F(SingleContribution, RefusesAYearWithAMonthWithoutParameters)
{
    for (Zanparm row : db().from<Zanparm>().all())
        db().erase(row);
    // The rulebook is created after the rows are erased, so it finds no parameters for the months,
    // and the result is an empty optional instead of a sheet filled with zeros.
    const Rulebook rules(company.company());
    EXPECT_FALSE(
        berjartoltes(rules, *readPersonYear(rules, PersonKind::Employee, employee.zan11), Variant::Berjar2, {}));
}

TEST_F(Sheets, EntryInTheYearStartsTheLinesAndTheInsuredPeriod)
{
    setParameter(&Zanparm::par_maxber, 0);
    for (const bool intervalBeforeEntry : {false, true}) {
        SCOPED_TRACE(intervalBeforeEntry);
        const Zantovar employee = addEmployee({2025, 4, 10});
        for (int month = 4; month <= 12; ++month) {
            addPayslip(employee.zan11, month, [&](Berlist& p) {
                p.blt25 = 400'000;
                if (month == 4 && intervalBeforeEntry) {
                    p.blt35 = {2025, 4, 1};
                    p.blt36 = {2025, 4, 9};
                    p.blt27 = 7;
                }
            });
        }
        const Sheet sheet = sheetOf(employee.zan11);
        EXPECT_EQ(sheet.lines.front().ho, "04");
        const Jarlap& april = line(sheet, 4);
        // Entry on 10 April leaves 30 - 10 + 1 = 21 days. When the payslip itself names the days
        // before the entry as an interval, the month counts in full with 30 days and those nine
        // appear as lost, so they are not taken off twice.
        EXPECT_EQ(april.havinap, intervalBeforeEntry ? 30 : 21);
        if (intervalBeforeEntry) {
            EXPECT_EQ(april.tol, "01");
            EXPECT_EQ(april.ig, "09");
            EXPECT_EQ(april.kiesonap, 9);
        }
        // The insured period starts with the entry date in both cases; the interval on the payslip
        // does not move it.
        EXPECT_TRUE(summary(sheet).jegyzet.startsWith("04101231"));
    }
}

TEST_F(Sheets, AnAbsenceOfThePayslipShowsItsIntervalAndLostDays)
{
    addReason(unpaidLeave, "fizetés nélküli szabadság", "Nem");
    addReason(3, "táppénz", "Igen");
    const Zantovar employee = addEmployee({2020, 1, 1});
    const Zantovar insured = addEmployee({2020, 1, 1});
    // Both persons get the same absence and payslips and differ only in the reason, so a
    // difference between their sheets comes from the insured flag alone.
    for (const auto& [person, reason] : {std::pair(employee, unpaidLeave), std::pair(insured, 3)}) {
        Zantavol absence = db().newRow<Zantavol>();
        absence.zan11 = person.zan11;
        absence.zan64 = "2025051";
        absence.zan65 = {2025, 5, 10};
        absence.zan66 = {2025, 5, 14};
        absence.zan67 = reason;
        db().insert(absence);
        for (int month = 1; month <= 12; ++month) {
            addPayslip(person.zan11, month, [&](Berlist& p) {
                p.blt25 = 300'000;
                if (month == 5) {
                    p.blt35 = absence.zan65;
                    p.blt36 = absence.zan66;
                    p.blt37 = reason;
                    // These are the three weekdays among 10 to 14 May 2025. The sheet nevertheless
                    // shows five lost days, because it counts the calendar days of the interval.
                    p.blt27 = 3;
                }
            });
        }
    }
    const Sheet sheet = sheetOf(employee.zan11);
    const Jarlap& may = line(sheet, 5);
    EXPECT_EQ(may.tol, "10");
    EXPECT_EQ(may.ig, "14");
    EXPECT_EQ(may.tavoka, unpaidLeave);
    EXPECT_EQ(may.kiesonap, 5);
    EXPECT_EQ(summary(sheet).kiesonap, 5);
    // The stored absence already agrees with the payslip in its days and reason, so there is
    // nothing to write back.
    EXPECT_TRUE(sheet.writes.addedAbsences.empty());
    EXPECT_TRUE(sheet.writes.changedAbsences.empty());

    const Sheet insuredSheet = sheetOf(insured.zan11);
    EXPECT_EQ(line(insuredSheet, 5).tol, "10");
    EXPECT_EQ(line(insuredSheet, 5).kiesonap, 0);
    EXPECT_EQ(summary(insuredSheet).kiesonap, 0);
}

TEST_F(Sheets, UnpaidDaysWithoutAnIntervalShowTheirCount)
{
    const Zantovar employee = addEmployee({2020, 1, 1});
    const Rulebook rules(company.company());
    const Bernap& march = rules.calendar().month(3);
    // The whole month is taken from the calendar row, because the sheet recognises a fully unpaid
    // month by comparing blt27 with the sum of these two counts.
    const int wholeMonth = march.ho_00.toInt() + march.ho_01.toInt();
    addPayslip(employee.zan11, 2, [](Berlist& p) { p.blt27 = 3; });
    addPayslip(employee.zan11, 3, [&](Berlist& p) { p.blt27 = wholeMonth; });
    const Sheet sheet = sheetOf(employee.zan11);
    // Three unpaid days without dates cannot be placed in the month, so the start is marked
    // unknown and the end holds the count, padded to two characters. They become a real interval
    // only if they fill the month, as in March.
    EXPECT_EQ(line(sheet, 2).tol, "??");
    EXPECT_EQ(line(sheet, 2).ig, " 3");
    EXPECT_EQ(line(sheet, 3).tol, "01");
    EXPECT_EQ(line(sheet, 3).ig, "31");
    EXPECT_EQ(line(sheet, 3).kiesonap, 31);
}

TEST_F(Sheets, EveryTaxFreePaymentGetsALineAndTheFourthTakesTheRest)
{
    const Zantovar employee = addEmployee({2020, 1, 1});
    addPayslip(employee.zan11, 3, [](Berlist& p) {
        for (const int amount : {10'000, 5'000, 20'000})
            appendSlot(p, SlotGroup::TaxFree, 40, amount);
    });
    addPayslip(employee.zan11, 4, [](Berlist& p) {
        p.blt33 = 2;
        for (const int amount : {1'000, 2'000, 3'000, 4'000})
            appendSlot(p, SlotGroup::TaxFree, 40, amount);
    });
    const Sheet sheet = sheetOf(employee.zan11);
    EXPECT_EQ(line(sheet, 3, 1).szjament, 10'000);
    EXPECT_EQ(line(sheet, 3, 2).szjament, 5'000);
    EXPECT_EQ(line(sheet, 3, 3).szjament, 20'000);
    EXPECT_EQ(line(sheet, 3, 3).jogcim, 40);
    // Sick days keep the month line free of them.
    EXPECT_EQ(line(sheet, 4, 1).szjament, 0);
    EXPECT_EQ(line(sheet, 4, 2).szjament, 1'000);
    EXPECT_EQ(line(sheet, 4, 3).szjament, 2'000);
    EXPECT_EQ(line(sheet, 4, 4).szjament, 7'000);
}

TEST_F(Sheets, FurtherAbsencesCountAlsoOnALineOfATaxFreePayment)
{
    addReason(unpaidLeave, "fizetés nélküli szabadság", "Nem");
    const Zantovar employee = addEmployee({2020, 1, 1});
    Zantavol second = db().newRow<Zantavol>();
    second.zan11 = employee.zan11;
    // The last digit is the kind, so this absence belongs to the month's second line, the one that
    // the second tax-free payment also uses.
    second.zan64 = "2025032";
    second.zan65 = {2025, 3, 20};
    second.zan66 = {2025, 3, 21};
    second.zan67 = unpaidLeave;
    db().insert(second);
    for (int month = 1; month <= 12; ++month) {
        addPayslip(employee.zan11, month, [&](Berlist& p) {
            for (const int amount : {10'000, 5'000})
                appendSlot(p, SlotGroup::TaxFree, 40, month == 3 ? amount : 0);
        });
    }
    const Sheet sheet = sheetOf(employee.zan11);
    EXPECT_EQ(line(sheet, 3, 2).szjament, 5'000);
    EXPECT_EQ(line(sheet, 3, 2).tol, "20");
    // The 20th and 21st count although the line exists for a payment too; the year's total must
    // contain them once.
    EXPECT_EQ(line(sheet, 3, 2).kiesonap, 2);
    EXPECT_EQ(summary(sheet).kiesonap, 2);
}

TEST_F(Sheets, MonthsWithoutPayslipAreLostAndClosedOnesGetAnAbsence)
{
    const Zantovar employee = addEmployee({2020, 1, 1});
    for (int month = 1; month <= 10; ++month)
        addPayslip(employee.zan11, month, [](Berlist& p) { p.blt25 = 300'000; });
    Bernap november = *db().from<Bernap>().where(&Bernap::honap, "11").first();
    const Bernap before = november;
    // November is closed and December stays open. Both are without a payslip and count as lost,
    // but only the closed month gets an absence row.
    november.hozar = true;
    db().update(before, november);

    const Sheet sheet = sheetOf(employee.zan11);
    for (const int month : {11, 12}) {
        SCOPED_TRACE(month);
        EXPECT_EQ(line(sheet, month).tol, "01");
        EXPECT_EQ(line(sheet, month).ig, QString::number(daysInMonth(2025, month)));
        // Months without a payslip carry the running base on unchanged: 10 x 300,000 = 3,000,000.
        EXPECT_EQ(line(sheet, month).halmjov, 3'000'000);
    }
    EXPECT_EQ(summary(sheet).kiesonap, 30 + 31);
    ASSERT_EQ(sheet.writes.addedAbsences.size(), 1u);
    const Zantavol& added = sheet.writes.addedAbsences.front();
    EXPECT_EQ(added.zan64, "2025111");
    EXPECT_EQ(added.zan65, Date(2025, 11, 1));
    EXPECT_EQ(added.zan66, Date(2025, 11, 30));
    EXPECT_EQ(added.zan67, 1);

    storeSheetWrites(db(), sheet.writes);
    EXPECT_EQ(db().from<Zantavol>().where(&Zantavol::zan11, employee.zan11).count(), 1);
    // Computing again after the store must yield no further writes; otherwise each run would add
    // or change rows once more.
    EXPECT_TRUE(sheetOf(employee.zan11).writes.isEmpty());
}

TEST_F(Sheets, APayslipsAbsenceAndQualityAreWrittenBack)
{
    addReason(unpaidLeave, "fizetés nélküli szabadság", "Nem");
    // The person's value is what payslips without one of their own receive through the write-back.
    const Zantovar employee = addEmployee({2020, 1, 1}, [](Zantovar& e) { e.zan46 = 5; });
    addPayslip(employee.zan11, 5, [](Berlist& p) {
        p.blt35 = {2025, 5, 10};
        p.blt36 = {2025, 5, 14};
        p.blt37 = unpaidLeave;
    });
    addPayslip(employee.zan11, 6, [](Berlist& p) { p.blt46 = 3; });
    addPayslip(employee.zan11, 7, [](Berlist& p) { p.blt46 = noItem; });
    const Sheet sheet = sheetOf(employee.zan11);
    EXPECT_EQ(line(sheet, 5).kiesonap, 5);
    ASSERT_EQ(sheet.writes.addedAbsences.size(), 1u);
    EXPECT_EQ(sheet.writes.addedAbsences.front().zan64, "2025051");
    EXPECT_EQ(sheet.writes.addedAbsences.front().zan66, Date(2025, 5, 14));

    storeSheetWrites(db(), sheet.writes);
    const std::vector<Berlist> payslips = db().from<Berlist>().where(&Berlist::blt11, employee.zan11).all();
    // An unset value and noItem are both replaced by the person's 5, while the 3 already entered
    // on the June payslip is kept.
    EXPECT_EQ(payslips[0].blt46, 5);
    EXPECT_EQ(payslips[1].blt46, 3);
    EXPECT_EQ(payslips[2].blt46, 5);
    const Zantavol stored = *db().from<Zantavol>().where(&Zantavol::zan11, employee.zan11).first();
    EXPECT_EQ(stored.zan67, unpaidLeave);
}

TEST_F(Sheets, AContractorHasALineEveryMonthAndBooksHisItems)
{
    // The empty callback is intended: the call is needed only for the flags it clears.
    flagBasePay([](Berjogcm&) {});
    setParameter(&Zanparm::par_tbjar, 18.5_n);
    setParameter(&Zanparm::par_nyug1, 10);
    const Zanalk contractor = company.addContractor();
    Zanber item = db().newRow<Zanber>();
    item.ber11 = contractor.alk11;
    item.ber12 = item.ber10 = "03";
    item.ber27 = basePay;
    item.ber14 = 100'000;
    item.ber37 = 18'500;
    db().insert(item);
    Beralk totals = db().newRow<Beralk>();
    totals.all11 = contractor.alk11;
    // The month's totals repeat the item's 100,000. The base expected below is 100,000 and not
    // 200,000, so with an item present the totals must not be added to it.
    totals.ho_00 = "03";
    totals.ho_25 = totals.ho_26 = 100'000;
    db().insert(totals);

    for (const Variant variant : {Variant::Berjar, Variant::Berjar2}) {
        const Sheet sheet = sheetOf(contractor.alk11, variant, PersonKind::Contractor);
        // A contractor has one line a month and the summary, 12 + 1, instead of an employee's four
        // a month.
        EXPECT_EQ(sheet.lines.size(), 13u);
        const Jarlap& march = line(sheet, 3);
        EXPECT_EQ(march.havijov, 100'000);
        if (variant == Variant::Berjar) {
            // The item's 18,500 is divided like an employee's contribution: 10 / 18.5 of it is
            // 10,000, and 8,500 remains for health.
            EXPECT_EQ(march.fizny, 10'000);
            EXPECT_EQ(march.fizeg, 8'500);
            EXPECT_EQ(line(sheet, 12).hfizny, 10'000);
        } else {
            EXPECT_EQ(march.fiztb, 18'500);
            EXPECT_EQ(summary(sheet).hfiztb, 18'500);
        }
        EXPECT_EQ(summary(sheet).halmjov, 100'000);
    }
}

TEST_F(Sheets, AMonthOfTheCumulativeRowChargesOccasionalPaymentsOnce)
{
    flagBasePay([](Berjogcm& t) { t.jog22 = true; });
    setParameter(&Zanparm::par_nyug1, 10);
    const Zantovar employee = addEmployee({2020, 1, 1});
    // There are no payslips here; the cumulative rows stand in for them. March and April have
    // equal amounts, and only March also has an item behind its totals.
    for (const QString month : {"03", "04"}) {
        Berall all = db().newRow<Berall>();
        all.all11 = employee.zan11;
        all.ho_00 = month;
        all.ho_25 = 200'000;
        db().insert(all);
        Beralk totals = db().newRow<Beralk>();
        totals.all11 = employee.zan11;
        totals.ho_00 = month;
        totals.ho_25 = totals.ho_26 = 50'000;
        db().insert(totals);
    }
    Zanber item = db().newRow<Zanber>();
    item.ber11 = employee.zan11;
    item.ber12 = item.ber10 = "03";
    item.ber27 = basePay;
    item.ber14 = 50'000;
    item.ber15 = 5'000;
    db().insert(item);

    const Sheet sheet = sheetOf(employee.zan11);
    // The cumulative row gives 10 % of 200,000 = 20,000, to which 5,000 is added in either month.
    // Charging March's totals on top of its item would give 30,000.
    EXPECT_EQ(line(sheet, 3).fizny, 25'000); // the item's own 5,000 and no more
    EXPECT_EQ(line(sheet, 4).fizny, 25'000); // the totals', as there is no item
    EXPECT_EQ(line(sheet, 4).hfizny, 50'000);
    // March counts 200,000 + 50,000 and April only its 200,000, which makes 450,000.
    EXPECT_EQ(line(sheet, 4).halmjov, 450'000); // an employee's totals without items add no base
}

TEST_F(Sheets, FundKindsThatWereNotFoundMatchNothing)
{
    const Zantovar employee = addEmployee({2020, 1, 1});
    Zanlevon deduction = db().newRow<Zanlevon>();
    deduction.zan11 = employee.zan11;
    deduction.lev11 = 1;
    db().insert(deduction);
    addPayslip(employee.zan11, 1, [](Berlist& p) { appendSlot(p, SlotGroup::Deductions, 1, 5'000); });
    const Rulebook rules(company.company());
    const std::optional<Sheet> sheet =
        berjartoltes(rules, *readPersonYear(rules, PersonKind::Employee, employee.zan11), Variant::Berjar, FundKinds{});
    EXPECT_EQ(line(*sheet, 1).magny, 0);
    EXPECT_EQ(summary(*sheet).hmagny, 0);
}

TEST_F(Sheets, TheHealthChargeOfAnOccasionalPaymentHasNoLimitWithoutACeiling)
{
    flagBasePay([](Berjogcm& t) {
        t.jog20 = t.jog32 = true;
        t.jog17 = false;
    });
    setParameter(&Zanparm::par_maxber, 0);
    setParameter(&Zanparm::par_eho, 15);
    const Zanalk contractor = company.addContractor();
    Zanber item = db().newRow<Zanber>();
    item.ber11 = contractor.alk11;
    item.ber12 = item.ber10 = "02";
    item.ber27 = basePay;
    item.ber14 = 100'000;
    item.ber29 = 2;
    db().insert(item);
    // The charge is 15 % of 100,000 = 15,000. If a ceiling of 0 were taken as a limit, nothing
    // would be left to charge.
    EXPECT_EQ(summary(sheetOf(contractor.alk11, Variant::Berjar2, PersonKind::Contractor)).hminalap, 15'000);
}

TEST_F(Sheets, AnItemOfTheEmployersSupplementToThePrivateFundLeavesTheFeesToTheirOwnItems)
{
    // Its words fit all three fees; it stands before the items of the membership fee (14) and the employee's
    // supplement (15).
    Zankodszo item = *db().from<Zankodszo>().where(&Zankodszo::kod1, "LEV11").where(&Zankodszo::kod2, 13).first();
    const Zankodszo before = item;
    item.kod3 = "munkáltatói kiegészítés magánnyugdíjpénztárba";
    db().update(before, item);
    constexpr int supplement = 13;
    constexpr int membership = 14;
    constexpr int employeesSupplement = 15;
    const Rulebook rules(company.company());
    const FundKinds kinds = findFundKinds(rules.dictionaries());
    EXPECT_EQ(kinds.employersSupplement, supplement);
    EXPECT_EQ(kinds.supplementaryFund, employeesSupplement);
    EXPECT_EQ(kinds.privateFund, membership);

    const Zantovar member = addEmployee({2020, 1, 1});
    for (const int kind : {membership, supplement}) {
        Zanlevon deduction = db().newRow<Zanlevon>();
        deduction.zan11 = member.zan11;
        deduction.lev11 = kind;
        db().insert(deduction);
    }
    for (int month = 1; month <= 3; ++month) {
        addPayslip(member.zan11, month, [](Berlist& p) {
            appendSlot(p, SlotGroup::Deductions, membership, 8'000);
            appendSlot(p, SlotGroup::Deductions, employeesSupplement, 3'000);
            appendSlot(p, SlotGroup::Deductions, supplement, 2'000);
        });
    }
    // The month's fund fees are the member's own two; the employer's supplement stands apart, in the first variant's
    // summary.
    const Sheet sheet = sheetOf(member.zan11, Variant::Berjar);
    // The month holds 8,000 + 3,000 = 11,000; the employer's 2,000 is left out.
    EXPECT_EQ(line(sheet, 1).magny, 11'000);
    EXPECT_EQ(line(sheet, 3).hmagny, 33'000);
    // The summary separates what the months add up: 3 x 8,000 membership fees here, 3 x 3,000 of
    // the employee's supplement in magny and 3 x 2,000 of the employer's in hfiztb.
    EXPECT_EQ(summary(sheet).hmagny, 24'000);
    EXPECT_EQ(summary(sheet).magny, 9'000);
    EXPECT_EQ(summary(sheet).hfiztb, 6'000);
}

/// A year of the daily ceiling, with its law as installed: the daily ceiling, the pension contribution's rate, and
/// the monthly base and contribution of a year's base at the ceiling.
using CeilingCase = std::tuple<int, int, int, int, int>;

class YearAtTheCeiling : public Sheets, public ::testing::WithParamInterface<CeilingCase> {
protected:
    // GetParam is static in GoogleTest, so the year can be read here although the base that
    // provides it is constructed after Sheets.
    YearAtTheCeiling() : Sheets(std::get<0>(GetParam())) {}
};

TEST_P(YearAtTheCeiling, CertifiesTheWholeYearsWithheldPensionContribution)
{
    const auto& [year, daily, rate, monthlyBase, monthlyContribution] = GetParam();
    const Rulebook rules(company.company());
    // The installed law is checked first, so that changed parameter data fails here and not as a
    // puzzling difference in the amounts below.
    for (const int month : {1, 12}) {
        ASSERT_EQ(rules.parm_tolt(month)->par_maxber, daily);
        ASSERT_EQ(rules.parm_tolt(month)->par_nyug1, rate);
    }
    const Zantovar employee = addEmployee({2005, 1, 1});
    for (int month = 1; month <= 12; ++month) {
        addPayslip(employee.zan11, month, [&](Berlist& p) {
            p.blt24 = p.blt25 = monthlyBase;
            p.blt192 = monthlyContribution;
        });
    }
    const Sheet sheet = sheetOf(employee.zan11);
    const Jarlap& wholeYear = summary(sheet);
    const int days = QDate::isLeapYear(year) ? 366 : 365;
    // The year's base meets the ceiling exactly, so no withheld contribution is cut off and twelve
    // full months have to be certified.
    ASSERT_EQ(wholeYear.halmjov, days * daily);
    EXPECT_EQ(line(sheet, 12).hlevny, 12 * monthlyContribution);
    EXPECT_EQ(wholeYear.hfizny, 12 * monthlyContribution);
    EXPECT_EQ(wholeYear.hlevny, 12 * monthlyContribution); // not the eleven months before December's
}

// 365 x 21,000 = 7,665,000, a twelfth 638,750, its 10 % 63,875; 366 x 21,700 = 7,942,200, 661,850 and 66,185.
INSTANTIATE_TEST_SUITE_P(DailyCeilings, YearAtTheCeiling,
                         ::testing::Values(CeilingCase{2011, 21'000, 10, 638'750, 63'875},
                                           CeilingCase{2012, 21'700, 10, 661'850, 66'185}));

/// A year around the month from which one base serves both contributions: the year, the health base of June and of
/// July, and the year's health base.
using HealthBaseCase = std::tuple<int, int, int, int>;

class HealthBaseOfTheYear : public Sheets, public ::testing::WithParamInterface<HealthBaseCase> {
protected:
    HealthBaseOfTheYear() : Sheets(std::get<0>(GetParam())) {}
};

TEST_P(HealthBaseOfTheYear, IsThePayslipsHealthBaseUntilJune2020AndItsPensionBaseFromJuly)
{
    const auto& [year, june, july, wholeYear] = GetParam();
    flagBasePay([](Berjogcm& t) { t.jog34 = false; });
    const Zantovar employee = addEmployee({2010, 6, 1});
    for (int month = 1; month <= 12; ++month) {
        addPayslip(employee.zan11, month, [](Berlist& p) {
            // The two bases differ on purpose, 100,000 for health and 400,000 for pension, so the
            // result shows which one a month used. In 2020 that is 6 x 100,000 + 6 x 400,000 =
            // 3,000,000.
            p.blt24 = 100'000;
            p.blt25 = 400'000;
        });
    }
    const Sheet sheet = sheetOf(employee.zan11);
    EXPECT_EQ(line(sheet, 6).havieug, june);
    EXPECT_EQ(line(sheet, 7).havieug, july);
    EXPECT_EQ(line(sheet, 12).halmeug, wholeYear);
    EXPECT_EQ(summary(sheet).halmeug, wholeYear);
    // The pension base is the same in every year tested; the change in July 2020 concerns the
    // health base alone.
    EXPECT_EQ(summary(sheet).halmjov, 4'800'000);
}

INSTANTIATE_TEST_SUITE_P(Years, HealthBaseOfTheYear,
                         ::testing::Values(HealthBaseCase{2019, 100'000, 100'000, 1'200'000},
                                           HealthBaseCase{2020, 100'000, 400'000, 3'000'000},
                                           HealthBaseCase{2021, 400'000, 400'000, 4'800'000}));

/// A year of the ceiling, as a bare company of its own.
class Ceiling : public Sheets {
protected:
    Ceiling() : Sheets(2010, Content::Empty)
    {
        // The company starts without installed content, so this single row governs the whole year
        // unless a test adds another.
        Zanparm january = db().newRow<Zanparm>();
        january.par_modat = {2010, 1, 1};
        january.par_maxber = 7'710;
        january.par_nyug1 = 9.5_n;
        db().insert(january);
        Berjogcm title = db().newRow<Berjogcm>();
        title.jog10 = 1;
        db().insert(title);
        title = db().newRow<Berjogcm>();
        title.jog10 = basePay;
        title.jog11 = "alapbér";
        db().insert(title);
        employee = addEmployee({2005, 1, 1});
        for (int month = 1; month <= 12; ++month) {
            addPayslip(employee.zan11, month, [](Berlist& p) {
                p.blt25 = p.blt24 = 300'000;
                // This is 9.5 % of 300,000, withheld in full even in months after the ceiling is
                // reached; the sheet has to do the cutting.
                p.blt192 = 28'500;
            });
        }
    }

    Zantovar employee;
};

TEST_F(Ceiling, ThePensionContributionStopsAtTheYearsMaximum)
{
    // A later ceiling is not the year's: the daily cap is January's.
    Zanparm july = db().newRow<Zanparm>();
    july.par_modat = {2010, 7, 1};
    july.par_maxber = 9'000;
    july.par_nyug1 = 9.5_n;
    db().insert(july);

    const Sheet sheet = sheetOf(employee.zan11);
    // The year's maximum is 365 x 7,710 = 2,814,150; July's 9,000 does not enter into it.
    EXPECT_EQ(line(sheet, 1).maxalap, 2'814'150);
    EXPECT_EQ(line(sheet, 9).hfizny, 256'500);
    // Nine months use up 2,700,000 of the maximum. October has 114,150 left, 9.5 % of which is
    // 10,844 after rounding, and the months after it have nothing.
    EXPECT_EQ(line(sheet, 10).fizny, 10'844);
    EXPECT_EQ(line(sheet, 10).hfizny, 267'344);
    EXPECT_EQ(line(sheet, 11).fizny, 0);
    EXPECT_EQ(line(sheet, 12).fizny, 0);
    EXPECT_EQ(summary(sheet).hfizny, 267'344);
    EXPECT_EQ(summary(sheet).maxalap, 2'814'150);
}

TEST_F(Ceiling, AMonthlyCeilingIsCutIntoDays)
{
    Zanparm january = *db().from<Zanparm>().first();
    const Zanparm before = january;
    january.par_maxber = 60'000;
    db().update(before, january);
    // 60,000 is treated as a monthly amount and divided by 30 to give 2,000 a day, whereas the
    // fixture's 7,710 is used as a daily one.
    EXPECT_EQ(line(sheetOf(employee.zan11), 1).maxalap, 365 * 2'000);
}

TEST_F(Ceiling, WithoutAReturnTableTheEmployersShareIsSplitOnce)
{
    db().dropTable("adjbev");
    ASSERT_FALSE(db().has<Adjbev>());
    Zanparm january = *db().from<Zanparm>().first();
    const Zanparm before = january;
    january.par_tb0 = 24;
    january.par_tb1 = 29;
    db().update(before, january);
    for (Berlist payslip : db().from<Berlist>().all()) {
        const Berlist asRead = payslip;
        // This is the employer's 29 % of 300,000, the rate par_tb1 holds; the year adds up to
        // 1,044,000.
        payslip.blt26 = 87'000;
        db().update(asRead, payslip);
    }
    // Split in the months by a title of both contributions, or at the year's end by one of the health contribution
    // alone: the year's pension part 24/29 of 1,044,000 either way.
    for (const bool pensionToo : {true, false}) {
        Berjogcm title = *db().from<Berjogcm>().where(&Berjogcm::jog10, basePay).first();
        const Berjogcm asRead = title;
        title.jog21 = true;
        title.jog22 = pensionToo;
        db().update(asRead, title);
        const Sheet sheet = sheetOf(employee.zan11);
        const Jarlap& year = summary(sheet);
        // A second split of the pension part would lower it to about 715,034, so 864,000 with
        // 180,000 for health shows that the division took place once.
        EXPECT_EQ(year.havijov, 864'000) << pensionToo;
        EXPECT_EQ(year.havieug, 180'000) << pensionToo;
    }

    // An occasional payment's pension part leaves the months' health part to be split all the same.
    Berjogcm bonus = db().newRow<Berjogcm>();
    bonus.jog10 = 3;
    bonus.jog11 = "prémium";
    bonus.jog22 = true;
    db().insert(bonus);
    Zanber item = db().newRow<Zanber>();
    item.ber11 = employee.zan11;
    item.ber12 = item.ber10 = "03";
    item.ber27 = 3;
    item.ber14 = 100'000;
    // 24 % of 100,000, booked as pension from the start and not to be split.
    item.ber22 = 24'000;
    db().insert(item);
    const Sheet sheet = sheetOf(employee.zan11);
    // The last pass left the base-pay title with health alone, so the year-end split still has to
    // run although a pension part exists by then: 864,000 + 24,000 = 888,000.
    EXPECT_EQ(summary(sheet).havijov, 888'000);
    EXPECT_EQ(summary(sheet).havieug, 180'000);
}

} // namespace
} // namespace zan::contributions
