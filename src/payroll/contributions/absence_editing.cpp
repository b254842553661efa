/*
 * Writes the edits of one sheet line's absence and payslip to the database. `readShownAbsence`
 * fills a `ShownAbsence`; each edit works on copies of its rows and hands them to the store inside
 * `inOneTransaction`, which commits and then reads the rows again. The shown rows thus serve as
 * the state from which the next edit starts. A conflict or a refusal comes back as a `Refusal` and
 * leaves the `ShownAbsence` as it was.
 */
#include "payroll/contributions/absence_editing.h"

#include "payroll/rules/month_names.h"
#include "store/database.h"

namespace zan::contributions {
namespace {

/// A refusal where the store refuses for another user's change or a closed month; anything else goes on.
template <class Change>
Verdict inOneTransaction(Database& db, ShownAbsence& shown, Change change)
{
    try {
        Transaction transaction(db);
        change();
        transaction.commit();
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::Conflict && error.kind() != ErrorKind::Refused)
            throw;
        return Refusal{error.message()};
    }
    // Without this the next edit would start from outdated rows, and `removeShown` would take the
    // user's own last change for another user's.
    shown = readShownAbsence(db, shown.zan11, shown.ev, shown.month, shown.kind);
    return {};
}

[[noreturn]] void changedMeanwhile()
{
    throw Error(ErrorKind::Conflict, "A tételt közben egy másik felhasználó módosította vagy törölte (Huzamos "
                                     "távollétek adatai).");
}

/// The absence as shown, or a new one where none was shown; another user's row of the same key is a conflict.
Zantavol absenceToWrite(const Database& db, const ShownAbsence& shown)
{
    if (shown.absence)
        return *shown.absence;
    // The line showed no absence, but one may have been stored since it was read; inserting would
    // then give the key a second row.
    if (db.from<Zantavol>().where(&Zantavol::zan11, shown.zan11).where(&Zantavol::zan64, shown.key()).exists())
        changedMeanwhile();
    Zantavol row = db.newRow<Zantavol>();
    row.zan11 = shown.zan11;
    row.zan64 = shown.key();
    return row;
}

void store(Database& db, const ShownAbsence& shown, Zantavol& row)
{
    if (shown.absence)
        db.update(*shown.absence, row);
    else
        db.insert(row);
}

void removeShown(Database& db, const Zantavol& shown)
{
    // The row is read again into a copy and compared with what was shown, so a row that is gone or
    // has changed is not deleted.
    Zantavol stored = shown;
    if (!db.reload(stored) || !db.differences(stored, shown).empty())
        changedMeanwhile();
    db.remove(stored);
}

Date dayOf(const ShownAbsence& shown, const QString& day)
{
    // Text that is no number becomes day 0; `isDayOfMonth` tells beforehand whether a text makes a
    // date.
    return Date(shown.ev, shown.month, day.toInt());
}

} // namespace

QString ShownAbsence::key() const
{
    // Year 2015, month 5 and kind 2 give "2015052".
    return QString::number(ev) + monthText(month) + QString::number(kind);
}

ShownAbsence readShownAbsence(const Database& db, const QString& zan11, int ev, int month, int kind)
{
    ShownAbsence shown{zan11, ev, month, kind};
    shown.absence = db.from<Zantavol>().where(&Zantavol::zan11, zan11).where(&Zantavol::zan64, shown.key()).first();
    // The payslip is sought by person and month; the year is no part of the condition.
    shown.payslip = db.from<Berlist>().where(&Berlist::blt11, zan11).where(&Berlist::blt00, monthText(month)).first();
    return shown;
}

bool isDayOfMonth(int ev, int month, const QString& day)
{
    bool isNumber = false;
    const int number = day.trimmed().toInt(&isNumber);
    return isNumber && !Date(ev, month, number).isEmpty();
}

Verdict clearAbsence(Database& db, ShownAbsence& shown)
{
    if (!shown.absence)
        return {};
    return inOneTransaction(db, shown, [&] {
        const Zantavol& absence = *shown.absence;
        // The payslip's interval goes only when both its ends equal the absence's; one that
        // differs stays.
        if (shown.payslip && shown.payslip->blt35 == absence.zan65 && shown.payslip->blt36 == absence.zan66) {
            Berlist payslip = *shown.payslip;
            payslip.blt35 = payslip.blt36 = Date();
            payslip.blt37 = 0;
            db.update(*shown.payslip, payslip);
        }
        if (absence.zan139.trimmed().isEmpty()) {
            removeShown(db, absence);
        } else {
            Zantavol row = absence;
            row.zan65 = row.zan66 = Date();
            row.zan67 = 0;
            db.update(absence, row);
        }
    });
}

Verdict setAbsenceDays(Database& db, ShownAbsence& shown, const QString& fromDay, const QString& toDay)
{
    return inOneTransaction(db, shown, [&] {
        Zantavol row = absenceToWrite(db, shown);
        if (!shown.absence)
            row.zan67 = 1;
        row.zan65 = dayOf(shown, fromDay);
        row.zan66 = dayOf(shown, toDay);
        // A row that `clearAbsence` kept for its note has reason 0, and gets one again with its
        // days.
        if (row.zan67 == 0)
            row.zan67 = 1;
        store(db, shown, row);
    });
}

Verdict setAbsenceReason(Database& db, ShownAbsence& shown, int reason)
{
    if (!shown.absence)
        return {};
    return inOneTransaction(db, shown, [&] {
        Zantavol row = *shown.absence;
        row.zan67 = reason > 0 ? reason : 1;
        db.update(*shown.absence, row);
    });
}

bool payslipLacksAbsence(const ShownAbsence& shown)
{
    // The reason is compared, not the days: 3 on the absence and 0 on the payslip asks, reason 1
    // does not, and neither does an absence that lacks a start or an end.
    return shown.absence && shown.absence->zan67 > 1 && !shown.absence->zan65.isEmpty()
           && !shown.absence->zan66.isEmpty() && shown.payslip && shown.payslip->blt37 != shown.absence->zan67;
}

QString payslipQuestion(int month)
{
    return "A " + monthText(month) + ". havi bérjegyzék enélkül lett számfejtve,\nutólag bejegyezzük ?";
}

Verdict enterIntoPayslip(Database& db, ShownAbsence& shown)
{
    if (!shown.absence || !shown.payslip)
        return {};
    return inOneTransaction(db, shown, [&] {
        Berlist payslip = *shown.payslip;
        payslip.blt35 = shown.absence->zan65;
        payslip.blt36 = shown.absence->zan66;
        payslip.blt37 = shown.absence->zan67;
        db.update(*shown.payslip, payslip);
    });
}

Verdict setAbsenceNote(Database& db, ShownAbsence& shown, const QString& note)
{
    if (note.trimmed().isEmpty()) {
        if (!shown.absence)
            return {};
        return inOneTransaction(db, shown, [&] {
            if (shown.absence->zan65.isEmpty()) {
                removeShown(db, *shown.absence);
                return;
            }
            Zantavol row = *shown.absence;
            row.zan139.clear();
            db.update(*shown.absence, row);
        });
    }
    // A note alone is enough to make an absence row where none was shown.
    return inOneTransaction(db, shown, [&] {
        Zantavol row = absenceToWrite(db, shown);
        row.zan139 = note;
        store(db, shown, row);
    });
}

Verdict setPayslipQuality(Database& db, ShownAbsence& shown, int quality)
{
    // A database whose payslips lack the column takes no quality and reports no refusal.
    if (!shown.payslip || !db.has(&Berlist::blt46))
        return {};
    return inOneTransaction(db, shown, [&] {
        Berlist payslip = *shown.payslip;
        payslip.blt46 = quality;
        db.update(*shown.payslip, payslip);
    });
}

} // namespace zan::contributions
