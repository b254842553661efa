/*
 * Checks that an absence edited for one month and kind is stored, copied into the payslip and then
 * picked up by the contribution sheet. A test reads a ShownAbsence, hands it to the editing calls,
 * which change it in place along with the database, and compares the two. An empty Verdict means
 * the change was accepted, a filled one carries the text of the refusal. Sheets are computed into
 * a SheetCursor the test owns, so what one run leaves there is still present for the next.
 */
#include "payroll/contributions/absence_editing.h"
#include "payroll/contributions/sheet_run.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"
#include "support/test_company.h"

namespace zan::contributions {
namespace {

using test::TestCompany;

constexpr int unpaidLeave = 17;

/// An employee with a payslip in every month and no absence.
class AbsenceEditing : public ::testing::Test {
protected:
    AbsenceEditing()
    {
        // The sheet looks the reason up in this dictionary row: "Nem" in kod41 marks its days as
        // not insured, which is why they count as lost days.
        Zankodszo item = db().newRow<Zankodszo>();
        item.kod1 = "ZAN67";
        item.kod2 = unpaidLeave;
        item.kod3 = "fizetés nélküli szabadság";
        item.kod41 = "Nem";
        db().insert(item);
        employee = company.addEmployee();
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db().newRow<Berlist>();
            payslip.blt11 = employee.zan11;
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt25 = 400'000;
            db().insert(payslip);
        }
    }

    Database& db() { return company.db(); }
    ShownAbsence shown(int month, int kind = 1) { return readShownAbsence(db(), employee.zan11, 2025, month, kind); }

    SheetRunResult compute(SheetCursor& sheets, const std::vector<QString>& ids, bool refresh = true)
    {
        // Building the Rulebook anew for each run keeps a run independent of what an earlier one
        // had read, which matters once a test erases parameter rows.
        const Rulebook rules(company.company());
        return computeSheets(rules, sheets, {}, PersonKind::Employee, ids, refresh);
    }

    TestCompany company;
    Zantovar employee;
};

TEST_F(AbsenceEditing, AnAbsenceEnteredInMayReachesThePayslipAndTheNextSheet)
{
    ShownAbsence may = shown(5);
    EXPECT_EQ(setAbsenceDays(db(), may, "10", "14"), Verdict());
    ASSERT_TRUE(may.absence);
    // Entering the days creates the row with reason 1, and with that reason the payslip is not yet
    // reported as lacking the absence. Only the change to reason 17 below raises the question.
    EXPECT_EQ(may.absence->zan67, 1);
    EXPECT_FALSE(payslipLacksAbsence(may));
    EXPECT_EQ(setAbsenceReason(db(), may, unpaidLeave), Verdict());
    ASSERT_TRUE(payslipLacksAbsence(may));
    EXPECT_EQ(payslipQuestion(5), "A 05. havi bérjegyzék enélkül lett számfejtve,\nutólag bejegyezzük ?");
    EXPECT_EQ(enterIntoPayslip(db(), may), Verdict());

    const Zantavol stored = *db().from<Zantavol>().where(&Zantavol::zan11, employee.zan11).first();
    // The key is the year, the two-digit month and the kind: 2025, 05 and 1.
    EXPECT_EQ(stored.zan64, "2025051");
    EXPECT_EQ(stored.zan65, Date(2025, 5, 10));
    EXPECT_EQ(stored.zan66, Date(2025, 5, 14));
    EXPECT_EQ(stored.zan67, unpaidLeave);
    EXPECT_EQ(may.payslip->blt35, stored.zan65);
    EXPECT_EQ(may.payslip->blt36, stored.zan66);
    EXPECT_EQ(may.payslip->blt37, unpaidLeave);

    SheetCursor sheets;
    compute(sheets, {employee.zan11});
    const returns::Jarlap& line = *sheets.line(employee.zan11, "05", "1");
    EXPECT_EQ(line.tol, "10");
    EXPECT_EQ(line.ig, "14");
    // Both end days count: 14 - 10 + 1 = 5.
    EXPECT_EQ(line.kiesonap, 5);
    EXPECT_EQ(sheets.summaryOf(employee.zan11)->kiesonap, 5);
}

TEST_F(AbsenceEditing, ADayMustBeADayOfTheMonth)
{
    // 2025 is not a leap year, so February ends on the 28th.
    const struct {
        int month;
        const char* day;
        bool valid;
    } cases[] = {{4, "31", false}, {4, "30", true},  {2, "29", false},
                 {2, "28", true},  {1, "00", false}, {1, "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isDayOfMonth(2025, c.month, c.day), c.valid) << c.month << " " << c.day;
}

TEST_F(AbsenceEditing, ClearingTheStartKeepsOnlyANoteAndFreesThePayslip)
{
    for (const bool withNote : {false, true}) {
        SCOPED_TRACE(withNote);
        // Each pass takes a month of its own, so the second does not start from a row or payslip
        // the first one changed.
        const int month = withNote ? 7 : 6;
        ShownAbsence absence = shown(month, 1);
        setAbsenceDays(db(), absence, "01", "03");
        setAbsenceReason(db(), absence, unpaidLeave);
        enterIntoPayslip(db(), absence);
        if (withNote)
            setAbsenceNote(db(), absence, "kérésre");
        EXPECT_EQ(clearAbsence(db(), absence), Verdict());
        EXPECT_EQ(absence.absence.has_value(), withNote);
        if (withNote) {
            EXPECT_TRUE(absence.absence->zan65.isEmpty());
            EXPECT_EQ(absence.absence->zan67, 0);
            EXPECT_EQ(absence.absence->zan139, "kérésre");
        }
        EXPECT_TRUE(absence.payslip->blt35.isEmpty());
        EXPECT_EQ(absence.payslip->blt37, 0);
    }
    // A note alone is deleted with its emptying.
    ShownAbsence noted = shown(8, 3);
    setAbsenceNote(db(), noted, "megjegyzés");
    EXPECT_EQ(noted.absence->zan64, "2025083");
    setAbsenceNote(db(), noted, "");
    EXPECT_FALSE(noted.absence);
}

TEST_F(AbsenceEditing, AnotherUsersChangeIsRefusedAndNothingIsWritten)
{
    ShownAbsence mine = shown(3);
    setAbsenceDays(db(), mine, "01", "02");
    ShownAbsence theirs = shown(3);
    setAbsenceDays(db(), theirs, "01", "05");

    // The other copy was read after the first write and moved the end to the 5th. This one still
    // holds the row ending on the 2nd, so its write no longer matches what is stored.
    const Verdict refused = setAbsenceDays(db(), mine, "01", "09");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains("másik felhasználó"));
    EXPECT_EQ(shown(3).absence->zan66, Date(2025, 3, 5));
}

TEST_F(AbsenceEditing, AYearWithoutParametersLeavesThePersonsWithoutSheetAndWritesNothing)
{
    SheetCursor sheets;
    EXPECT_EQ(compute(sheets, {employee.zan11}).computed, 1);
    EXPECT_EQ(compute(sheets, {employee.zan11}, false).computed, 0); // a sheet stays without refresh

    for (Zanparm row : db().from<Zanparm>().all())
        db().erase(row);
    const Zantovar other = company.addEmployee("Második Ödön");
    Berlist payslip = db().newRow<Berlist>();
    payslip.blt11 = other.zan11;
    payslip.blt00 = payslip.blt10 = "01";
    db().insert(payslip);
    // The first person still has a sheet from the runs above. A refresh that fails has to remove
    // it, or outdated figures would pass for current ones.
    const SheetRunResult result = compute(sheets, {employee.zan11, other.zan11});
    EXPECT_EQ(result.computed, 0);
    EXPECT_EQ(result.failed, (std::vector<QString>{employee.zan11, other.zan11}));
    EXPECT_FALSE(sheets.has(employee.zan11));
    EXPECT_EQ(db().from<Berlist>().where(&Berlist::blt11, other.zan11).first()->blt46, 0);
}

} // namespace
} // namespace zan::contributions
