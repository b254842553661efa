#pragma once

#include "core/date.h"
#include "core/error.h"

namespace zan {

class Prompter;

// The person identifier: a digit for sex and century, the birth date as yymmdd, a serial and a check digit. Only the
// first seven digits are required, and an identifier of fewer than eleven has no check digit.

/// The empty date when the identifier holds none.
Date szuldate(const QString& personId);
bool isMan(const QString& personId);
bool isWoman(const QString& personId);

/// Why the identifier is not valid; nothing when it is.
Verdict personIdFault(const QString& personId);
bool zanszem_(const QString& personId);
/// These also tell the reason in a notice; szemell_() leaves the length out of the check.
bool zanszem_(const QString& personId, Prompter& prompter);
bool szemell_(const QString& personId, Prompter& prompter);

/// Ten digits, the last of them the right check digit.
bool isValidTaxId(const QString& taxId);
/// The first six digits of the tax identifier of one born on that day; empty for the empty date.
QString taxIdBeginning(Date birth);
Date birthDateOfTaxId(const QString& taxId);
/// Nine digits, the last of them the right check digit.
bool isValidTaj(const QString& taj);
/// The form that field rules use. In tax mode: a tax identifier or a whole person identifier; otherwise a TAJ number.
bool checksum(const QString& identifier, bool taxMode);

// Bank accounts: 16 or 24 digits, with or without dashes.

/// Why the number is not valid; nothing when it is. An empty number is refused with an empty text.
Verdict bankAccountFault(const QString& account);
bool bankell(const QString& account);
/// Also tells the reason in a notice.
bool bankell(const QString& account, Prompter& prompter);
/// The account as a bank file takes it: its digits, without dashes and blanks. Nothing when they are no valid account.
std::optional<QString> accountDigits(const QString& account);
/// Whether the last digit of a block is the check digit of the others.
bool checkcdv(const QString& digits);

} // namespace zan
