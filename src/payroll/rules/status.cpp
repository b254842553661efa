/*
 * Answers yes-or-no questions about persons, employers and countries. Some answers come from the
 * arguments alone, while zanstag() and the diaktag() that takes an identifier query the rulebook's
 * database at every call. The narrower questions build on the general ones: bearsSocialTax() on
 * isSparedAsPensioner(), and acceptsCitizenship() on EU_tag().
 */
#include "payroll/rules/status.h"

#include "core/text.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/law.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

namespace zan {

bool diaktag(const Rulebook& rules, const QString& personId)
{
    const auto employee = findEmployee(rules.db(), personId);
    return employee && diaktag(rules, *employee);
}

bool diaktag(const Rulebook& rules, const Zantovar& employee)
{
    const QString code = rules.dictionaries().employmentCode(employee.zan46);
    // The codes are compared as text; an empty code sorts before "15" and so gives false.
    return code >= "15" && code <= "19";
}

bool zanstag(const Rulebook& rules, const Zanparm& par, const QString& personId)
{
    const auto payslips = rules.db().from<Berlist>().where(&Berlist::blt11, personId);
    const qint64 months = payslips.count();
    // The test for months comes first because it guards the division. The average is over the
    // payslips found, not over twelve months: with par_minber at 174,000 the threshold is 60,000,
    // which three payslips totalling 180,000 just reach.
    return months > 0 && payslips.sum(&Berlist::blt16) / months >= par.par_minber * 60 / 174;
}

bool isSparedAsPensioner(bool isPensioner, Month month, Month from)
{
    return isPensioner && month >= from;
}

bool bearsSocialTax(bool isPensioner, Month month)
{
    return !isSparedAsPensioner(isPensioner, month, law::pensionersFreeOfSocialTaxFrom);
}

bool isLongAbsent(const Zantovar& employee, Date begun, Date lasting)
{
    // Both ends count: an absence ending on 1 April still lasts when `lasting` is 1 April.
    return !employee.zan65.isEmpty() && employee.zan65 <= begun
           && (employee.zan66.isEmpty() || employee.zan66 >= lasting);
}

bool isNamedInEmployer(const QString& name, const Alkalmazo& employer)
{
    return employer.fnev.toUpper().contains(trim(name).toUpper());
}

bool paysEva(const Alkalmazo& employer)
{
    // Without the hyphens the ninth digit is at index 8. A shorter number gives an empty text
    // there, hence false.
    return QString(employer.ado).remove(u'-').mid(8, 1) == "3";
}

bool EU_tag(int ev, const QString& country, bool forAllowance)
{
    // Older dictionaries hold SV for Slovakia and HUN for Hungary.
    static const QStringList members = {"HU", "HUN", "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES",
                                        "FI", "FR",  "GR", "HR", "IE", "IS", "IT", "LI", "LT", "LU", "LV",
                                        "MT", "NL",  "NO", "PL", "PT", "RO", "SE", "SI", "SK", "SV"};
    constexpr int lastYearOfBritain = 2020;
    const QString code = trim(country);
    return members.contains(code) || (code == "GB" && ev <= lastYearOfBritain)
           || (forAllowance && (code == "RS" || code == "UA"));
}

bool acceptsCitizenship(const Dictionaries& dictionaries, int ev, int citizenship)
{
    if (citizenship <= noItem)
        return true;
    // Spaces inside the code go too; EU_tag() itself trims only the ends.
    return EU_tag(ev, QString(dictionaries.item(Dictionary::Citizenship, citizenship).kod41).remove(' '), true);
}

} // namespace zan
