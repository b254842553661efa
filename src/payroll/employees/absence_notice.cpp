/*
 * Decides whether the notice of a long absence can be offered for an employee, and builds the
 * report code and record text it is made with.
 */
#include "payroll/employees/absence_notice.h"

#include "payroll/company/installation.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zantovar.h"

namespace zan::employees {

QString absenceNoticeCode(const Installation& installation, int ev)
{
    // The last two digits of the year lead the code, so 2025 gives "25T1011".
    const QString code = QString::number(ev).right(2) + "T1011";
    return installation.shippedFile("reports/" + code + "_mezodef.dbf").isEmpty() ? QString() : code;
}

bool offersAbsenceNotice(const Database& db, const Zantovar& employee, Date today)
{
    // Today stands for both ends of a one-day period; an employee without an absence start leaves
    // before the dictionaries are needed.
    if (employee.zan65.isEmpty() || !ido_atfedes(employee.zan65, employee.zan66, today, today))
        return false;
    const Dictionaries dictionaries(db);
    const Zankodszo* reason = dictionaries.find(Dictionary::AbsenceReason, employee.zan67);
    return reason && reason->kod42.mid(2, 2) == "71";
}

QString recordText(qint64 recno)
{
    return QString::number(recno).rightJustified(5);
}

} // namespace zan::employees
