#pragma once

#include <QString>

// Codes that the returns and the registrations ask for.
namespace zan {

struct Alkalmazo;
struct Zantovar;

/// The benefit code of the pension records, from a pensioner status and the identifier's first digit.
int zanellatas(int status, const QString& sexDigit);

/// The legal status: 4 and 3 the owner (4 under the simplified entrepreneurial tax), 2 a member, 1 any other employee,
/// 0 nobody.
int bejel_jogcim(const Alkalmazo& employer, const Zantovar* employee);

/// Whether a row of the monthly return must be filled for a legal relation.
bool kitoltott(int ev, int row, const QString& relationCode);

/// The simplified public contribution has no code of its own.
QString ekho_kod();

} // namespace zan
