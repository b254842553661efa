#pragma once

#include "core/date.h"
#include "core/month.h"

#include <QString>

// What a person counts as.
namespace zan {

class Dictionaries;
class Rulebook;
struct Alkalmazo;
struct Zanparm;
struct Zantovar;

/// Whether the employee is a member of a student cooperative. False for one who is no employee.
bool diaktag(const Rulebook& rules, const QString& personId);
bool diaktag(const Rulebook& rules, const Zantovar& employee);

/// Whether a company member's average monthly pay of the year reaches 60 hours' minimum wage, which makes the member
/// count as employed.
bool zanstag(const Rulebook& rules, const Zanparm& par, const QString& personId);

/// The owner's test: whether the name stands in the employer's name. An empty name stands in every name.
bool isNamedInEmployer(const QString& name, const Alkalmazo& employer);

/// Whether the employee's long absence, from `zan65` to `zan66` (an empty end is open), had begun by `begun` and had
/// not ended before `lasting`. An empty start is no absence, though the empty date is earlier than every other.
bool isLongAbsent(const Zantovar& employee, Date begun, Date lasting);

/// Whether the pay of a person marked as a pensioner (an employee's zan125, a contractor's alk22) is free in the month
/// of a charge that the law lifted from pensioners from the month `from`, whatever the titles of the pay.
bool isSparedAsPensioner(bool isPensioner, Month month, Month from);
/// Whether the person's pay of the month bears the employer's social contribution tax where its titles do.
bool bearsSocialTax(bool isPensioner, Month month);

/// The ninth digit of the tax number tells a payer of the simplified entrepreneurial tax.
bool paysEva(const Alkalmazo& employer);

/// Whether the country is in the European Economic Area. For the tax allowances Serbia and Ukraine count too.
bool EU_tag(int ev, const QString& country, bool forAllowance = false);

/// Whether the people of a citizenship (an item of ZAN22) may claim the allowances of the young in the year. A
/// citizenship that nobody has set never takes them away.
bool acceptsCitizenship(const Dictionaries& dictionaries, int ev, int citizenship);

} // namespace zan
