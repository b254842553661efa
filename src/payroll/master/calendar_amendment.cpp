#include "payroll/master/calendar_amendment.h"

#include "core/error.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/public_holidays.h"
#include "store/transaction.h"

namespace zan::master {
namespace {

/// The changes of the law that the company's clerk has been told of, a bit each, kept in the database's user
/// version so that every workstation knows.
constexpr int christmasEveTold = 1;

constexpr int christmasEveYear = 2026;
constexpr int december = 12;

const QString christmasEveLaw = "December 24-e 2026-tól munkaszüneti nap, és december 12-e nem munkanap.";

enum class Step { None, Amend, KeepClosed, KeepEdited };

/// December 2026 as this program made it before 24 December became a public holiday: the decree's rest day on the
/// 24th for a working Saturday on the 12th.
Bernap decemberAsMadeBefore()
{
    Bernap row = statutoryCalendar(christmasEveYear).at(december - 1);
    setDayMark(row, 12, DayMark::Working);
    setDayMark(row, 24, DayMark::Saturday);
    row.ho_02 = row.ho_03 = 0;
    countPaidHolidays(row);
    row.ho_00 = munka_napok(row);
    return row;
}

/// The calendar's own columns; not the month's amounts, nor whether it is closed.
bool hasSameDays(const Bernap& a, const Bernap& b)
{
    for (int day = 1; day <= 31; ++day) {
        if (dayMark(a, day) != dayMark(b, day))
            return false;
    }
    return a.ho_00 == b.ho_00 && a.ho_01 == b.ho_01 && a.ho_02 == b.ho_02 && a.ho_03 == b.ho_03;
}

void takeDays(Bernap& row, const Bernap& from)
{
    for (int day = 1; day <= 31; ++day)
        setDayMark(row, day, dayMark(from, day));
    row.ho_00 = from.ho_00;
    row.ho_01 = from.ho_01;
    row.ho_02 = from.ho_02;
    row.ho_03 = from.ho_03;
}

std::optional<Bernap> storedDecember(const Database& db)
{
    return db.from<Bernap>().where(&Bernap::honap, monthText(december)).first();
}

Step stepFor(const Database& db, const std::optional<Bernap>& row)
{
    if (!row || hasSameDays(*row, statutoryCalendar(christmasEveYear).at(december - 1)))
        return Step::None;
    // A December that a clerk opens again is brought up to date then, even after he was told that it stays.
    if (!row->hozar && hasSameDays(*row, decemberAsMadeBefore()))
        return Step::Amend;
    if (db.userVersion() & christmasEveTold)
        return Step::None;
    return row->hozar ? Step::KeepClosed : Step::KeepEdited;
}

QString noticeOf(Step step)
{
    switch (step) {
    case Step::None: break;
    case Step::Amend:
        return christmasEveLaw
               + "\nA számfejtési naptár ennek megfelelően módosult: decemberben 21 munkanap és 2 fizetett ünnep van."
                 "\nA decemberre már rögzített szabadságok napjai nem változtak: ha december 12-ét is magukban "
                 "foglalják, javítsa őket!"
                 "\nHa a decemberi béreket már számfejtette, számfejtse újra őket!";
    case Step::KeepClosed: return christmasEveLaw + "\nA december le van zárva, ezért a naptár nem változott.";
    case Step::KeepEdited:
        return christmasEveLaw + "\nA december naptárát kézzel módosították, ezért nem változott, kérem, ellenőrizze!";
    }
    return {};
}

} // namespace

void amendCalendar(CompanyYear& company, Prompter& prompter)
{
    Database& db = company.db();
    if (company.ev() != christmasEveYear || stepFor(db, storedDecember(db)) == Step::None)
        return;
    const auto takeStep = [&] {
        Transaction transaction(db);
        // Read again under the write lock: another workstation may have done it meanwhile.
        const std::optional<Bernap> row = storedDecember(db);
        const Step due = stepFor(db, row);
        if (due == Step::None)
            return due;
        if (due == Step::Amend) {
            Bernap amended = *row;
            takeDays(amended, statutoryCalendar(christmasEveYear).at(december - 1));
            db.save(*row, amended);
        }
        db.setUserVersion(db.userVersion() | christmasEveTold);
        transaction.commit();
        return due;
    };
    Step step = Step::None;
    try {
        step = takeStep();
    } catch (const Error& error) {
        // A database that cannot be written from here is left for the next opening by someone who can write it; the
        // opening itself goes on.
        if (error.kind() != ErrorKind::FileAccess)
            throw;
    }
    if (step != Step::None)
        prompter.inform(noticeOf(step));
}

} // namespace zan::master
