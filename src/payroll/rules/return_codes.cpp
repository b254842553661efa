/*
 * Turns status, sex and employer data into code numbers by small lookups that share no state.
 */
#include "payroll/rules/return_codes.h"

#include "core/identifiers.h"
#include "core/text.h"
#include "payroll/rules/status.h"
#include "rows/alkalmazo.h"
#include "rows/zantovar.h"

namespace zan {

int zanellatas(int status, const QString& sexDigit)
{
    switch (status) {
    case 2: return 1;
    // The only status that depends on sex; a digit that tells neither gives 0.
    case 3: return isMan(sexDigit) ? 1 : isWoman(sexDigit) ? 7 : 0;
    case 4: return 2;
    case 6:
    case 8:
    case 9: return 5;
    case 5:
    case 10: return 6;
    case 7: return 8;
    default: return 0;
    }
}

int bejel_jogcim(const Alkalmazo& employer, const Zantovar* employee)
{
    if (!employee)
        return 0;
    // This test goes before zan123, so a person named in the employer's data gets 3 or 4 even when
    // zan123 is set.
    if (!isBlank(employee->zan12) && isNamedInEmployer(employee->zan12, employer))
        return paysEva(employer) ? 4 : 3;
    return employee->zan123 ? 2 : 1;
}

bool kitoltott(int ev, int row, const QString& relationCode)
{
    static const QStringList codes = {"19",  "20",  "23",  "40",  "44",  "45",  "49",  "52",  "54",  "55",  "57",
                                      "58",  "63",  "64",  "70",  "71",  "72",  "73",  "84",  "90",  "100", "106",
                                      "108", "109", "110", "111", "115", "120", "121", "122", "171", "172", "173"};
    // The code is compared as text after trimming: "20 " matches, "020" does not.
    return ev >= 2023 && (row == 640 || row == 643) && codes.contains(trim(relationCode));
}

QString ekho_kod()
{
    return " ";
}

} // namespace zan
