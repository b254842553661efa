#pragma once

#include "core/error.h"
#include "rows/berlist.h"
#include "rows/zantavol.h"

#include <optional>

namespace zan {
class Database;
}

// The absences that the user completes on the contribution sheet. Each edit is one transaction, written at once; a row
// that another user changed meanwhile, or one of a closed month, is refused with the store's message and nothing is
// written. No edit changes a figure of the sheet until the person is computed again.
namespace zan::contributions {

/// The absence of a sheet line and its month's payslip, as they were read when the line became current.
struct ShownAbsence {
    QString zan11;
    int ev = 0;
    int month = 0;
    int kind = 1; ///< The line's kind, 1 to 4, which is the absence's sequence digit.
    std::optional<Zantavol> absence;
    std::optional<Berlist> payslip;

    /// zan64: year, month and sequence digit.
    QString key() const;
};

ShownAbsence readShownAbsence(const Database& db, const QString& zan11, int ev, int month, int kind);

/// Whether a day of two digits forms a date with the year and the month: "31" in April does not, nor does "00".
bool isDayOfMonth(int ev, int month, const QString& day);

/// The start day emptied: the absence goes, or keeps only its note; the payslip loses the interval it shares with it.
Verdict clearAbsence(Database& db, ShownAbsence& shown);
/// The end day left: the absence, made where there is none, takes both days; a reason not set is 1.
Verdict setAbsenceDays(Database& db, ShownAbsence& shown, const QString& fromDay, const QString& toDay);
/// Item 1 when the choice is emptied.
Verdict setAbsenceReason(Database& db, ShownAbsence& shown, int reason);
/// Whether the month's payslip was computed without the absence's reason, so that the user is asked to enter it there.
bool payslipLacksAbsence(const ShownAbsence& shown);
/// "A 05. havi bérjegyzék enélkül lett számfejtve," and "utólag bejegyezzük ?"
QString payslipQuestion(int month);
/// The payslip takes the absence's interval and reason.
Verdict enterIntoPayslip(Database& db, ShownAbsence& shown);
/// An empty note of an absence without a start day deletes it.
Verdict setAbsenceNote(Database& db, ShownAbsence& shown, const QString& note);
/// The employment quality of the month's payslip; nothing without one.
Verdict setPayslipQuality(Database& db, ShownAbsence& shown, int quality);

} // namespace zan::contributions
