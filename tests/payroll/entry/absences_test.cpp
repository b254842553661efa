/*
 * Drives the entry of absences, leaves and monthly day counters through preparing, editing,
 * checking and saving, and compares the refusal text or the rows stored. A period is added to an
 * entry buffer, prepared for the employee, given its days and checked inside the save; an empty
 * text means that it was stored. The tests with two clerks run one save before the other or inside
 * the other's check callback, so that numbers, overlaps and payslip rows have to be settled at the
 * moment of storing. Counted days of leave are read back from the month's payslip.
 */
#include "core/clock.h"
#include "entry_fixture.h"
#include "payroll/entry/absences.h"
#include "payroll/entry/day_counters.h"
#include "payroll/entry/item_save.h"
#include "payroll/install/starting_codes.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/persons.h"
#include "payroll/run/payroll_run.h"

namespace zan::entry {
namespace {

using namespace test;

// The row references that add returns stay in use while more rows are added and saved, so a test
// can edit several periods and store them again.
struct Periods : EntryFixture, testing::Test {
    template <class Period>
    Period& add(int from, int to)
    {
        // The row is prepared first and dated after, so that the days given by the test are the
        // ones that stand.
        Period& period = buffer.add<Period>();
        preparePeriod(ofEmployee(), period);
        period.zan65 = {2025, 2, from};
        period.zan66 = {2025, 2, to};
        return period;
    }

    // Returns the refusal, empty when the save went through. A save can change the employee's own
    // row, such as the bounds of the long absence, so the employee is read again; otherwise the
    // test would compare an old copy.
    template <class Period>
    QString store(Period& period)
    {
        const QString refusal = save([&](FollowUp& followUp) { return checkPeriods(ofEmployee(), period, followUp); });
        data.db().reload(employee);
        return refusal;
    }
};

TEST_F(Periods, OnlyAStoredFirstRowBecomesTheLongAbsence)
{
    ASSERT_EQ(store(add<Zanszab>(3, 4)), "");
    Zantavol& absence = add<Zantavol>(4, 6);
    EXPECT_EQ(store(absence), "Erre az időszakra már van szabadság felvéve!");
    // A refused save must leave no change of the employee waiting in the buffer, or a later save
    // could write the long absence of a row that was not stored.
    EXPECT_TRUE(buffer.pendingRows(Zantovar::rowType()).empty());

    // Moved off the shared 4th, the row from the 5th to the 6th is stored: its bounds pass to the
    // employee, and its key is made of year, month and number, 2025 02 1.
    absence.zan65 = {2025, 2, 5};
    EXPECT_EQ(store(absence), "");
    EXPECT_EQ(std::pair(employee.zan65, employee.zan66), std::pair(Date(2025, 2, 5), Date(2025, 2, 6)));
    EXPECT_EQ(absence.zan64, "2025021");
    EXPECT_EQ(store(add<Zantavol>(6, 7)), "Erre az időszakra már van távollét felvéve!");
}

TEST_F(Periods, AFirstRowInTheMonthOfTheLongAbsenceTakesAFreeNumber)
{
    Zantavol& first = add<Zantavol>(3, 3);
    ASSERT_EQ(store(first), "");
    Zantavol& second = add<Zantavol>(5, 5);
    ASSERT_EQ(store(second), "");
    Zantavol& third = add<Zantavol>(7, 7);
    ASSERT_EQ(store(third), "");
    // Numbers 1, 2 and 9 are now in use. Storing the first row again asks for a number after the
    // highest and is refused, although 3 to 8 are unused, because 9 is the last number of a month.
    third.zan64 = "2025029";
    ASSERT_EQ(store(third), "");
    EXPECT_TRUE(checkRoomForAbsence(ofEmployee()));
    EXPECT_EQ(store(first), "Több távollét a hónapban nem vehető fel!");

    // With the ninth gone the highest is 2, so the first row moves from 2025021 to 2025023. It
    // does not get number 1 back, as the long absence now begins in this month.
    buffer.remove(third);
    EXPECT_EQ(store(first), "");
    EXPECT_EQ(first.zan64, "2025023");
}

/// Two clerks each begin a new absence of February before either saves: the first on the 3rd and 4th, the second on
/// the 10th and 11th. The first stores his before the second saves, or while the second's save has made its checks
/// and not yet stored. The month may hold rows already, on later days, and the long absence may begin in it.
TEST(AbsenceNumbers, AreTakenWhenTheRowIsStored)
{
    // When the long absence begins on 20 February, number 1 stays reserved for it and the two
    // clerks get 2 and 3. With eight rows before them the first clerk gets 9 and the second is
    // refused.
    const struct {
        const char* what;
        int rowsBefore;
        Date longAbsence;
        QString first;
        QString second; ///< The key stored, or the refusal.
        Date longAbsenceAfter;
    } cases[] = {
        {"the first two of the month", 0, {}, "2025021", "2025022", {2025, 2, 3}},
        {"the first two in the month in which the long absence begins",
         0,
         {2025, 2, 20},
         "2025022",
         "2025023",
         {2025, 2, 20}},
        {"two ninth rows", 8, {}, "2025029", "Több távollét a hónapban nem vehető fel!", {}},
    };
    for (const bool duringTheChecks : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (duringTheChecks ? ", during the checks" : ", before the save"));
            EntryFixture first;
            // These rows lie on the 15th to the 22nd, clear of both clerks' days, so that a
            // refusal can come from the numbers and not from an overlap.
            for (int sequence = 1; sequence <= c.rowsBefore; ++sequence) {
                Zantavol row = first.data.db().newRow<Zantavol>();
                row.zan11 = first.employee.zan11;
                row.zan64 = "202502" + QString::number(sequence);
                row.zan65 = row.zan66 = {2025, 2, 14 + sequence};
                first.data.db().insert(row);
            }
            // The long absence is written to the database before the second clerk is set up, so
            // that both begin from the same employee.
            first.employee.zan65 = c.longAbsence;
            first.data.db().update(*findEmployee(first.data.db(), first.employee.zan11), first.employee);
            EntryFixture::Colleague second(first);
            const auto begin = [](const EntryContext& entry, int from, int to) -> Zantavol& {
                Zantavol& absence = entry.buffer.add<Zantavol>();
                preparePeriod(entry, absence);
                absence.zan65 = {2025, 2, from};
                absence.zan66 = {2025, 2, to};
                return absence;
            };
            Zantavol& mine = begin(first.ofEmployee(), 3, 4);
            Zantavol& theirs = begin(second.ofEmployee(), 10, 11);
            // The absence is taken by reference and its key read once the save has finished, so
            // this gives the key as stored and not as it was at preparation.
            const auto stored = [](const QString& refusal, const Zantavol& absence) {
                return refusal.isEmpty() ? absence.zan64 : refusal;
            };
            QString firstStored;
            const auto storeFirst = [&] {
                firstStored =
                    stored(first.save([&](FollowUp& f) { return checkPeriods(first.ofEmployee(), mine, f); }), mine);
            };
            if (!duringTheChecks)
                storeFirst();
            // The verdict is formed before the first clerk's save runs inside this callback, so it
            // knows nothing of his row. The number must be settled again when this row is written,
            // or both clerks would get the same key.
            const QString secondStored = stored(second.save([&](FollowUp& f) {
                const Verdict verdict = checkPeriods(second.ofEmployee(), theirs, f);
                if (duringTheChecks)
                    storeFirst();
                return verdict;
            }),
                                                theirs);
            EXPECT_EQ(firstStored, c.first);
            EXPECT_EQ(secondStored, c.second);

            QStringList keys;
            for (const Zantavol& absence : first.data.db().from<Zantavol>().orderBy(&Zantavol::zan64).all())
                keys << absence.zan64;
            EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size()) << keys.join(' ').toStdString();
            // Two rows join those before, up to nine: 0 + 2 gives 2, while 8 + 2 is cut to 9
            // because the last one is refused.
            EXPECT_EQ(keys.size(), std::min(c.rowsBefore + 2, 9));
            EXPECT_EQ(findEmployee(first.data.db(), first.employee.zan11)->zan65, c.longAbsenceAfter)
                << "only a first row stands for the long absence";
        }
    }
}

/// Two clerks each begin a period of the employee's February before either saves, and the first stores his before the
/// second saves, or while the second's save has made its checks and not yet stored. The second's period shares the
/// 4th with the first's, and is refused as it would have been had the first's been there when he began.
TEST(PeriodOverlaps, AreCheckedWhenTheRowIsStored)
{
    enum Kind { Absence, Leave };
    // The refusal names the kind of the period already stored, not of the one refused: an absence
    // that meets a stored leave is told of the leave.
    const struct {
        Kind first;
        Kind second;
        QString refusal;
    } cases[] = {
        {Leave, Leave, "Erre az időszakra már van szabadság felvéve!"},
        {Leave, Absence, "Erre az időszakra már van szabadság felvéve!"},
        {Absence, Leave, "Erre az időszakra már van távollét felvéve!"},
        {Absence, Absence, "Erre az időszakra már van távollét felvéve!"},
    };
    const auto begin = [](const EntryContext& entry, Kind kind, int from, int to) -> Row& {
        // The return type is spelled out as Row& because the conditional below needs one type for
        // both branches, and the two period types are not convertible to each other.
        const auto dated = [&](auto& period) -> Row& {
            preparePeriod(entry, period);
            period.zan65 = {2025, 2, from};
            period.zan66 = {2025, 2, to};
            return period;
        };
        return kind == Absence ? dated(entry.buffer.add<Zantavol>()) : dated(entry.buffer.add<Zanszab>());
    };
    // The kind must be the one the row was begun with, since the casts back from Row are not
    // checked at run time.
    const auto check = [](const EntryContext& entry, Kind kind, Row& period, FollowUp& followUp) {
        return kind == Absence ? checkPeriods(entry, static_cast<Zantavol&>(period), followUp)
                               : checkPeriods(entry, static_cast<Zanszab&>(period), followUp);
    };
    const auto count = [](Database& db) { return db.from<Zantavol>().all().size() + db.from<Zanszab>().all().size(); };
    for (const bool duringTheChecks : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.first == Absence ? "absence" : "leave") << " before "
                                            << (c.second == Absence ? "absence" : "leave")
                                            << (duringTheChecks ? ", during the checks" : ", before the save"));
            EntryFixture first;
            EntryFixture::Colleague second(first);
            Row& mine = begin(first.ofEmployee(), c.first, 3, 4);
            Row& theirs = begin(second.ofEmployee(), c.second, 4, 6);
            const auto storeFirst = [&] {
                ASSERT_EQ(first.save([&](FollowUp& f) { return check(first.ofEmployee(), c.first, mine, f); }), "");
            };
            if (!duringTheChecks)
                storeFirst();
            // When the first clerk stores during the checks, this verdict was formed while the
            // month was still empty and so cannot refuse. The refusal then has to come from a
            // second look at the time of storing.
            EXPECT_EQ(second.save([&](FollowUp& f) {
                const Verdict verdict = check(second.ofEmployee(), c.second, theirs, f);
                if (duringTheChecks)
                    storeFirst();
                return verdict;
            }),
                      c.refusal);
            EXPECT_EQ(count(first.data.db()), 1u);
            EXPECT_FALSE(theirs.isStored());
        }
    }
}

TEST_F(Periods, ARowKeptForItsNoteBlocksNothing)
{
    Zantavol& absence = add<Zantavol>(3, 5);
    Zanszab& leave = add<Zanszab>(10, 11);
    // With a note the emptied row is kept. Without one, clearing the first day marks the row as
    // deleted, as AnAbsenceGoesOntoThePayslipAndComesOffIt has it.
    absence.zan139 = leave.zan139 = "tévedés";
    EXPECT_TRUE(takeFirstDay(ofEmployee(), absence, ""));
    EXPECT_TRUE(takeFirstDay(ofEmployee(), leave, ""));
    ASSERT_EQ(store(absence), "");
    EXPECT_EQ(std::tuple(absence.isStored(), absence.zan66, absence.zan67), std::tuple(true, Date(), 0));

    // 20 is the full number of working days in February 2025, so the two emptied rows take none
    // off, and days they once covered can be booked again below.
    EXPECT_EQ(daysPresent(ofEmployee()), 20);
    EXPECT_EQ(store(add<Zantavol>(3, 4)), "");
    EXPECT_EQ(store(add<Zanszab>(10, 11)), "");
    EXPECT_EQ(daysPresent(ofEmployee()), 18);
}

TEST_F(Periods, OnlyTheFirstLeaveFillsThePayslip)
{
    ASSERT_EQ(store(add<Zanszab>(6, 11)), "");
    // The first leave covers Thursday, Friday, Monday and Tuesday, 4 days. This one has 2 working
    // days more, yet the payslip stays at 4 and does not go to 6.
    ASSERT_EQ(store(add<Zanszab>(20, 21)), "");
    EXPECT_EQ(findPayslip(data.db(), employee.zan11, 2)->blt32, 4);
    EXPECT_EQ(store(add<Zanszab>(11, 12)), "Erre az időszakra már van szabadság felvéve!");
}

TEST(LeaveDays, AreWorkingDaysWithinTheBoundsOfTheMonth)
{
    // February 2025 has 20 working days and no holiday; the 6th is a Thursday. A day past the 28th is one of March.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> leaves;
        int quota;
        Date entered;
        QString refusal;
        int days;
        int holiday = 0;
    } cases[] = {
        {"Thursday to Tuesday", {{6, 11}}, 25, {2023, 1, 1}, "", 4},
        {"to the end of the month", {{6, 28}}, 25, {2023, 1, 1}, "", 17},
        {"a weekend alone", {{8, 9}}, 25, {2023, 1, 1}, "", 0},
        {"two at once", {{3, 4}, {6, 11}}, 25, {2023, 1, 1}, "", 6},
        {"over a holiday of the calendar", {{6, 11}}, 25, {2023, 1, 1}, "", 3, 10},
        {"on into March", {{24, 35}}, 25, {2023, 1, 1}, "", 5},
        {"more than the quota", {{3, 28}}, 15, {2023, 1, 1}, "Értéke  0 és 15 között lehet !", 0},
        {"before the entry", {{3, 21}}, 25, {2025, 2, 17}, "Értéke  0 és 10 között lehet !", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryFixture f;
        f.employee.zan126 = c.quota;
        f.employee.zan124 = 0;
        f.employee.zan43 = c.entered;
        if (c.holiday) {
            // The month is a copy, so the order matters: mark the day, recount the paid holidays
            // from the marks, save the row, then refresh the rules so that the check below counts
            // with the new holiday.
            Bernap february = f.rules.calendar().month(2);
            setDayMark(february, c.holiday, DayMark::Holiday);
            countPaidHolidays(february);
            f.data.db().save(february);
            f.rules.refresh();
        }
        Zanszab* last = nullptr;
        // All the leaves go into one buffer and one save, so 3 to 4 and 6 to 11 come to 2 + 4 = 6
        // days, although the check is called with the last row alone.
        for (const auto& [from, to] : c.leaves) {
            last = &f.buffer.add<Zanszab>();
            preparePeriod(f.ofEmployee(), *last);
            last->zan65 = {2025, 2, from};
            // Counted on from the 1st, since 35 is no day of February: 1 February + 34 days is 7
            // March. The part inside the month, the 24th to the 28th, gives the 5 days expected.
            last->zan66 = Date(2025, 2, 1) + (to - 1);
        }
        EXPECT_EQ(f.save([&](FollowUp& followUp) { return checkPeriods(f.ofEmployee(), *last, followUp); }), c.refusal);
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(f.user.messages.size(), 1u);
            EXPECT_EQ(f.user.messages[0].icon, Icon::Information) << "as the save tells an overlap";
        }
        const std::optional<Berlist> payslip = findPayslip(f.data.db(), f.employee.zan11, 2);
        // A missing payslip reads as 0, so a case without days passes whether or not the save made
        // a row.
        EXPECT_EQ(payslip ? payslip->blt32 : Number(), c.days);
    }
}

TEST(LeaveDays, FollowTheStatutoryCalendarOf2025)
{
    // Good Friday 18 and Easter Monday 21 April; 2 May a rest day worked off on Saturday 17 May; 24 December a rest
    // day, 25 and 26 December holidays.
    const struct {
        int month;
        Date from, to;
        int days;
    } cases[] = {
        {4, {2025, 4, 14}, {2025, 4, 25}, 8},
        {5, {2025, 5, 12}, {2025, 5, 18}, 6},
        {12, {2025, 12, 22}, {2025, 12, 31}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString());
        EntryFixture f(2025, c.month);
        f.employee.zan126 = 25;
        f.employee.zan124 = 0;
        f.employee.zan43 = {2023, 1, 1};
        Zanszab& leave = f.buffer.add<Zanszab>();
        preparePeriod(f.ofEmployee(), leave);
        leave.zan65 = c.from;
        leave.zan66 = c.to;
        EXPECT_EQ(f.save([&](FollowUp& followUp) { return checkPeriods(f.ofEmployee(), leave, followUp); }), "");
        const std::optional<Berlist> payslip = findPayslip(f.data.db(), f.employee.zan11, c.month);
        EXPECT_EQ(payslip ? payslip->blt32 : Number(), c.days);
    }
}

// December 2026 rests on the 12th, a Saturday no longer worked, and on the 24th and the 25th, its holidays.
TEST(LeaveDays, OfDecember2026LeaveOutTheTwelfthAndTheHolidays)
{
    // 7 to 13 December has 5 weekdays, and its Saturday adds none. 21 to 31 December has 9
    // weekdays less the 24th and the 25th, which leaves 7.
    const struct {
        int from;
        int to;
        int days;
    } cases[] = {{7, 13, 5}, {21, 31, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << '-' << c.to);
        EntryFixture f(2026, 12);
        f.employee.zan126 = 25;
        f.employee.zan43 = {2023, 1, 1};
        Zanszab& leave = f.buffer.add<Zanszab>();
        preparePeriod(f.ofEmployee(), leave);
        leave.zan65 = {2026, 12, c.from};
        leave.zan66 = {2026, 12, c.to};
        ASSERT_EQ(f.save([&](FollowUp& followUp) { return checkPeriods(f.ofEmployee(), leave, followUp); }), "");
        const Berlist payslip = findPayslip(f.data.db(), f.employee.zan11, 12).value();
        // The month's 2 paid holidays stand on the payslip whichever days the leave covers, even 7
        // to 13. The 26th falls on a Saturday and adds no third.
        EXPECT_EQ(std::pair(payslip.blt32, payslip.blt31), std::pair(Number(c.days), Number(2)));
    }
}

TEST_F(Periods, DaysMustLieInTheMonthAndInOrder)
{
    Zanszab& leave = add<Zanszab>(10, 12);
    // February 2025 ends on the 28th, so 29 is refused at both ends. The last day may be neither
    // empty nor before the first, the 10th; an empty first day is left out here because it clears
    // the row.
    for (const char* day : {"00", "29"})
        EXPECT_FALSE(takeFirstDay(ofEmployee(), leave, day));
    for (const char* day : {"", "09", "29"})
        EXPECT_FALSE(takeLastDay(ofEmployee(), leave, day));
    // A first day after the last, 13 against 12, is accepted while it is typed, so that the two
    // ends can be changed one after the other; their order is checked at the save.
    EXPECT_TRUE(takeFirstDay(ofEmployee(), leave, "13"));
    EXPECT_EQ(store(leave), "Hibás az időszak megadása!");
}

TEST_F(Periods, AnAbsenceGoesOntoThePayslipAndComesOffIt)
{
    addPayslip("02");
    Zantavol& absence = add<Zantavol>(3, 5);
    absence.zan67 = 2;
    // The answer has to be in place before the offer, which asks during the call. On Yes the
    // payslip takes the last day of the absence, the 5th.
    user.willAnswer(Answer::Yes);
    offerForPayslip(ofEmployee(), absence);
    EXPECT_EQ(user.lastText(), "A(z) 02. havi bérjegyzék enélkül lett számfejtve,\nutólag bejegyezzük ?");
    EXPECT_EQ(ofEmployee().payslip()->blt36, Date(2025, 2, 5));

    // This row has no note, so emptying its first day deletes it and also brings blt37 on the
    // payslip back to 0.
    takeFirstDay(ofEmployee(), absence, "");
    EXPECT_TRUE(absence.deleted);
    EXPECT_EQ(ofEmployee().payslip()->blt37, 0);
}

TEST(DayCounters, HaveTheirBounds)
{
    EntryFixture f(2025, 4);
    f.employee.zan126 = 20;
    f.employee.zan124 = 0;
    f.employee.zan127 = 15;
    // January uses up 18 days each of leave and sick leave, against yearly quotas of 20 and 15.
    f.addPayslip("01", 18, 18);
    const auto refusal = [&](DayCounter counter, int days) {
        return textOf(checkCounter(f.ofEmployee(), counter, days));
    };
    // April 2025 has 22 weekdays less Good Friday and Easter Monday, so 20 unpaid days and 2
    // holidays are the most. Leave is bounded by what is left of the quota, 20 - 18 = 2.
    EXPECT_EQ(refusal(Days::Unpaid, 20), "");
    EXPECT_EQ(refusal(Days::Unpaid, 21), "Értéke 0 és 20 között lehet !");
    EXPECT_EQ(refusal(Days::Holiday, 3), "Értéke 0 és  2 között lehet !");
    EXPECT_EQ(refusal(Days::Leave, 3), "Értéke  0 és  2 között lehet !");
    // 15 - 18 falls below zero, but the upper bound must not, or even 0 days would be refused.
    EXPECT_EQ(refusal(Days::Sick, 0), "") << "an overdrawn quota";
    // From the 30th on the month has a single working day, fewer than the 2 left of the quota, and
    // the smaller bound holds. The entry also drops the holidays before it from the yearly count
    // below.
    f.employee.zan43 = {2025, 4, 30};
    EXPECT_EQ(refusal(Days::Leave, 2), "Értéke  0 és  1 között lehet !");

    // 1 May, 9 June, 20 August, 23 October, and the two days of Christmas.
    EXPECT_EQ(yearlyQuota(f.ofEmployee(), Days::Holiday), 6);
    // The day of leaving is still counted, so 1 May and 9 June remain.
    f.employee.zan44 = {2025, 6, 9};
    EXPECT_EQ(yearlyQuota(f.ofEmployee(), Days::Holiday), 2);
}

/// The counters are checked as they are typed; a save of them has nothing left to check.
Verdict noChecks(FollowUp&)
{
    // A default Verdict refuses nothing.
    return {};
}

/// A clerk begins to type the counters of May, which has one paid holiday, while the employee has no payslip row of
/// the month. Meanwhile, before his save or while it has made its checks and not yet stored, someone else makes that
/// row. His save is refused once, as for any row that someone else changed, and the next one stores his counters on
/// that row.
TEST(DayCounters, GoOntoTheRowOfTheMonthThatWasMadeMeanwhile)
{
    const auto begin = [](const EntryContext& entry) -> Berlist& {
        Berlist& payslip = entry.buffer.add<Berlist>();
        prepareCountersPayslip(entry, payslip);
        return payslip;
    };
    const auto countersOf = [](const Berlist& payslip) {
        return std::tuple(payslip.blt10, payslip.blt27, payslip.blt31, payslip.blt32, payslip.blt33);
    };
    using Counters = decltype(countersOf(Berlist()));
    // In each case the 2 unpaid days are this clerk's and the rest comes from the other side. What
    // his row got at preparation does not overwrite the stored row: the holiday stays at 0 in the
    // first case, and the posting month stays empty in the other two.
    const struct {
        const char* what;
        std::function<void(EntryFixture&)> meanwhile;
        Counters stored; ///< posting month, unpaid days, paid holidays, paid leave, sick leave
    } cases[] = {
        {"another clerk, who gives 3 days of leave and takes the holiday off",
         [&](EntryFixture& f) {
             EntryFixture::Colleague other(f);
             Berlist& theirs = begin(other.ofEmployee());
             theirs.blt31 = 0;
             theirs.blt32 = 3;
             ASSERT_EQ(other.save(noChecks), "");
         },
         {"05", 2, 0, 3, 0}},
        {"an item of 4 days' sick leave",
         [&](EntryFixture& f) {
             EntryFixture::Colleague other(f);
             Zanber& item = other.buffer.add<Zanber>();
             item.ber11 = f.employee.zan11;
             item.ber10 = item.ber12 = "05";
             item.ber18 = true;
             item.ber27 = install::title::sickLeave;
             item.ber29 = 4;
             // Saving such an item puts a question to the clerk, so the answer is lined up before
             // the save.
             other.user.willAnswer(Answer::Yes);
             ASSERT_EQ(other.save([&](FollowUp& followUp) { return checkItem(other.ofEmployee(), item, followUp); }),
                       "");
         },
         {"", 2, 1, 0, 4}},
        {"a leave from Monday the 5th to Wednesday the 7th",
         [&](EntryFixture& f) {
             EntryFixture::Colleague other(f);
             Zanszab& leave = other.buffer.add<Zanszab>();
             preparePeriod(other.ofEmployee(), leave);
             leave.zan65 = {2025, 5, 5};
             leave.zan66 = {2025, 5, 7};
             ASSERT_EQ(
                 other.save([&](FollowUp& followUp) { return checkPeriods(other.ofEmployee(), leave, followUp); }), "");
         },
         {"", 2, 1, 3, 0}},
    };
    for (const bool duringTheChecks : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (duringTheChecks ? ", during the checks" : ", before the save"));
            EntryFixture f(2025, 5);
            f.employee.zan127 = 15;
            // The quota is written to the database too and not just to the fixture's copy, because
            // the other clerk works on the same stored employee.
            f.data.db().update(*findEmployee(f.data.db(), f.employee.zan11), f.employee);
            Berlist& mine = begin(f.ofEmployee());
            mine.blt27 = 2;
            if (!duringTheChecks)
                c.meanwhile(f);
            // The refusal is the same whether the row appears before this save or from inside its
            // check. The buffer keeps what was typed, so the next save goes through without any
            // new entry.
            EXPECT_EQ(f.save([&](FollowUp&) {
                if (duringTheChecks)
                    c.meanwhile(f);
                return Verdict();
            }),
                      changedMeanwhileText);
            ASSERT_EQ(f.save(noChecks), "");
            const std::vector<Berlist> rows =
                f.data.db().from<Berlist>().where(&Berlist::blt11, f.employee.zan11).all();
            // A single row means that the typed days joined the row made meanwhile and did not add
            // a second one to the month.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(countersOf(rows[0]), c.stored);
        }
    }
}

/// A payroll run of February makes the row while a clerk types its unpaid days; the run's figures stay.
TEST(DayCounters, TypedBesideAPayrollRunGoOntoTheRowThatItMade)
{
    EntryFixture f;
    Berlist& mine = f.buffer.add<Berlist>();
    // Prepared before the run, so the clerk starts from a month that has no payslip yet.
    prepareCountersPayslip(f.ofEmployee(), mine);
    mine.blt27 = 2;
    run::PayrollRun(f.data.company(), {{2025, 2}, {2025, 2}}, f.user, FixedClock(Date(2025, 2, 28)))
        .runPerson(f.employee.zan11);
    // Read before the clerk's save, so that the comparison at the end is with the run's own
    // figures. They stay as they are despite the 2 unpaid days, since storing the counters does
    // not compute the pay again.
    const Berlist computed = *findPayslip(f.data.db(), f.employee.zan11, 2);
    ASSERT_EQ(computed.blt14, 348'000);

    EXPECT_EQ(f.save(noChecks), changedMeanwhileText);
    ASSERT_EQ(f.save(noChecks), "");
    const std::vector<Berlist> rows = f.data.db().from<Berlist>().where(&Berlist::blt11, f.employee.zan11).all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].blt27, 2);
    EXPECT_EQ(std::tuple(rows[0].blt10, rows[0].blt14, rows[0].blt31),
              std::tuple(computed.blt10, computed.blt14, computed.blt31));
}

} // namespace
} // namespace zan::entry
