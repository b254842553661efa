/*
 * Guards and undoes a month's payslip. The small queries and checks tell who has a payslip and
 * whether it may still be changed or posted to a month. Deletion runs in one transaction:
 * everything that can refuse comes first, then the totals, deductions and items are taken back,
 * and the payslip is retired under a key that no real month uses.
 */
#include "payroll/entry/payslip_correction.h"

#include "core/text.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "rows/berall.h"
#include "rows/bernap.h"
#include "store/database.h"

#include <QRandomGenerator>

namespace zan::entry {
namespace {

void takeBackTotals(Database& db, const Zantovar& employee, Month month)
{
    auto totals = db.from<Berall>().where(&Berall::all11, employee.zan11).where(&Berall::ho_00, month.text()).first();
    if (!totals)
        return;
    // With a zan43 no later than the month's last day the whole row goes; otherwise it stays with
    // its amounts cleared.
    if (!employee.zan43.isEmpty() && employee.zan43 <= month.lastDay())
        return db.remove(*totals);
    // Only the record number and the key are carried over, so the save overwrites the same row and
    // every other field falls back to its default.
    Berall zeroed;
    zeroed.recno = totals->recno;
    zeroed.all11 = totals->all11;
    zeroed.ho_00 = totals->ho_00;
    db.save(zeroed);
}

void takeBackDeductions(Database& db, const QString& zan11, Month month)
{
    for (Zanlevon& row : deductionsOf(db, zan11)) {
        // Reads the month's amount and clears it in one step, as it is still needed for lev14.
        const Number deducted = std::exchange(row.*deductedColumn(month.number()), 0);
        // Only rows with a positive lev13 have their lev14 reduced, and never below zero: 30000
        // less 5000 leaves 25000, but 3000 less 5000 leaves 0.
        if (row.lev13 > 0)
            row.lev14 = max(row.lev14 - deducted, 0);
        db.save(row);
    }
}

void takeBackItems(Database& db, const QString& zan11, Month month)
{
    for (Zanber& item : itemsOf(db, zan11, month.number())) {
        // The payroll does not make the copies of regular occasional payments, and their totals stay in beralk.
        const bool isRegularCopy = item.ber23 && !item.ber18;
        // The order matters: an item with both ber24 and ber18 is removed, not reset. Items that
        // match neither branch stay untouched.
        if (item.ber24 && !isRegularCopy) {
            db.remove(item);
        } else if (item.ber18 && !item.ber21) {
            item.ber17 = false;
            item.ber22 = 0;
            db.save(item);
        }
    }
}

/// A subject month above 12 that ends in the month's own digit, and that the person has no payslip under.
std::optional<QString> spareMonthOf(const Database& db, const QString& zan11, Month month)
{
    // March tries 13, 23 and so on up to 93. January and February skip 11 and 12, which are real
    // months, and start at 21 and 22.
    for (int number = month.number() + 10; number <= 99; number += 10) {
        const QString text = QString::number(number);
        if (number > 12 && !db.from<Berlist>().where(&Berlist::blt11, zan11).where(&Berlist::blt00, text).exists())
            return text;
    }
    return std::nullopt;
}

/// The key is spoilt, so that the row can never be recalled beside the month's next payslip.
void retire(Database& db, Berlist& payslip, const QString& spareMonth)
{
    constexpr int keptCharacters = 7;
    const int random = QRandomGenerator::global()->bounded(10'000);
    payslip.blt00 = spareMonth;
    payslip.blt11 = padRight(payslip.blt11, keptCharacters) + padLeft(QString::number(random), 4);
    // Saved before the removal, so that the removed row already carries the spoilt key.
    db.save(payslip);
    db.remove(payslip);
}

} // namespace

QSet<QString> employeesWithPayslip(const Database& db, Month month)
{
    return personIdsIn(db.from<Berlist>().where(&Berlist::blt00, month.text()), &Berlist::blt11);
}

Query<Berlist> payslipOf(const Database& db, const QString& zan11, Month month)
{
    return db.from<Berlist>().where(&Berlist::blt11, zan11).where(&Berlist::blt00, month.text());
}

// A month with no row in the calendar is refused just like a closed one.
Verdict checkPostingMonth(const Database& db, const QString& blt10)
{
    if (db.from<Bernap>().where(&Bernap::honap, blt10).where(&Bernap::hozar, false).exists())
        return {};
    return Refusal{"Hibás feladási hónap !", "blt10"};
}

Verdict checkNotFrozen(const Database& db, const Berlist& payslip)
{
    if (!isInClosedMonth(db, payslip))
        return {};
    return Refusal{"A bérjegyzék feladási hónapja már le van zárva, ezért nem módosítható!"};
}

QString contributionSlotName(int code)
{
    switch (code) {
    case 92: return "Nyugdíjbiztosítási járulék";
    case 93: return "Munkavállalói járulék";
    case 94: return "Egészségbiztosítási járulék";
    default: return {};
    }
}

Verdict deletePayslip(Database& db, const QString& zan11, Month month)
{
    Transaction transaction(db);
    const auto employee = findEmployee(db, zan11);
    auto payslip = findPayslip(db, zan11, month.number());
    if (!employee || !payslip)
        return Refusal{"A bérjegyzéket közben egy másik felhasználó törölte."};
    if (Verdict frozen = checkNotFrozen(db, *payslip))
        return frozen;
    // Found before the first write, because retiring the payslip depends on it and a refusal must
    // leave everything as it was.
    const auto spareMonth = spareMonthOf(db, zan11, month);
    if (!spareMonth) {
        return Refusal{"Az ujabb számfejtés előtt ajánlott:\nAdatbázis szervíz menüpontban\n"
                       "Rendezés + Törölt rekordok eltávolítása\n\nHa elolvastad, kattints !"};
    }

    takeBackTotals(db, *employee, month);
    takeBackDeductions(db, zan11, month);
    takeBackItems(db, zan11, month);
    retire(db, *payslip, *spareMonth);
    transaction.commit();
    return {};
}

} // namespace zan::entry
