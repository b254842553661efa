/*
 * Checks an employee's data and answers with a verdict: an empty one lets the value pass, a
 * refusal carries the message and often the column to return to. Most checks only read the row
 * they are given, while those on identifiers and codes also search the database. Where the user
 * may decide, the check asks through the prompter, and a no becomes a refusal without text, as he
 * has already seen the question. The tax allowance check returns the faulty row instead of a
 * verdict.
 */
#include "payroll/employees/checks.h"

#include "core/identifiers.h"
#include "core/prompter.h"
#include "core/text.h"
#include "net/smtp.h"
#include "payroll/company/company.h"
#include "payroll/rules/law.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"

namespace zan::employees {
namespace {

const QString saveAnyway = QStringLiteral("Mégis lementi?");

// The kinds of social-contribution tax allowance (ZAN64) since the reform.
constexpr int firstReformedAllowance = 37;
constexpr int lastReformedAllowance = 45;
// These kinds are judged by their end date in the check below, the other old kinds by their start
// year.
constexpr std::array allowancesUntilMidYear = {26, 29, 30, 31};

// Finds a different employee with the same value in the given column. An empty value matches
// nobody, so any number of persons may go without one, and the record number keeps the employee's
// own stored row from counting as a duplicate.
std::optional<Zantovar> otherEmployeeWith(const Database& db, const Zantovar& employee, QString Zantovar::*column)
{
    if ((employee.*column).isEmpty())
        return {};
    for (const Zantovar& other : db.from<Zantovar>().where(column, employee.*column).all()) {
        if (other.recno != employee.recno)
            return other;
    }
    return {};
}

// Looks for another row of the same kind whose period overlaps this one. The row itself is told
// apart by its address, so it must be an element of the span: a copy would be found to overlap its
// own original.
bool overlapsAnother(const Berado& row, std::span<const Berado> rows)
{
    return std::ranges::any_of(rows, [&row](const Berado& other) {
        return &other != &row && other.ado12 == row.ado12
               && ido_atfedes(row.ado05, row.ado15, other.ado05, other.ado15);
    });
}

} // namespace

Verdict checkIdentifierIsFree(const Database& db, const Zantovar& employee)
{
    const QString taken = "Ezzel az azonosítóval már fel van véve %1\nkérem az azonosítót módosítani";
    if (const auto other = otherEmployeeWith(db, employee, &Zantovar::zan11))
        return Refusal{taken.arg(trim(other->zan12)), "zan11"};
    // Contractors are searched only for a person not yet stored, because a stored employee may
    // rightly have a contractor row under the same identifier, as a further relationship creates
    // one.
    if (const auto contractor = employee.isStored() ? std::nullopt : findContractor(db, employee.zan11))
        return Refusal{taken.arg("a megbízottaknál " + trim(contractor->alk12)), "zan11"};
    return {};
}

Verdict checkName(const Zantovar& employee)
{
    if (isBlank(employee.zan12))
        return Refusal{"A személy nevének megadása kötelező !", "zan12"};
    return {};
}

Verdict checkOwnCode(const Database& db, const Zantovar& employee)
{
    if (const auto other = otherEmployeeWith(db, employee, &Zantovar::zan10))
        return Refusal{"Ezzel a kóddal már fel van véve " + trim(other->zan12) + "\nkérem a kódot módosítani", "zan10"};
    return {};
}

Verdict checkEmail(const QString& address)
{
    if (!isBlank(address) && !isMailAddress(address.trimmed()))
        return Refusal{"Érvénytelen e-mail cím!"};
    return {};
}

Verdict checkStart(const Zantovar& employee)
{
    // An empty end means that the employment is still open, so there is nothing to compare.
    if (!employee.zan44.isEmpty() && employee.zan43 > employee.zan44)
        return Refusal{"A munkaviszony nem kezdődhet a munkaviszony vége után!"};
    return {};
}

Verdict checkEnd(const Zantovar& employee)
{
    if (!employee.zan44.isEmpty() && employee.zan44 < employee.zan43)
        return Refusal{"A munkaviszony vége nem lehet a kezdete előtt !", "zan44"};
    return {};
}

Verdict checkLongAbsenceEnd(const Zantovar& employee)
{
    if (!employee.zan66.isEmpty() && employee.zan66 < employee.zan65)
        return Refusal{"A huzamos távollét vége nem lehet a kezdete előtt !", "zan66"};
    return {};
}

Verdict checkFixedTerm(const Zantovar& employee)
{
    // Unlike the other end dates, this one may not be empty: a fixed term needs its last day.
    if (employee.zan75.isEmpty())
        return Refusal{"Hiányzik a határozott idő vége"};
    if (employee.zan75 < employee.zan43)
        return Refusal{"Nem lehet a munkaviszony kezdete előtt"};
    return {};
}

Verdict confirmOtherYear(Prompter& prompter, const QString& warning, Date before, Date typed, int ev)
{
    // Only the first filling of the field is questioned: changing a date that was already there,
    // or clearing it, passes without a word.
    const bool suspect = before.isEmpty() && !typed.isEmpty() && typed.year() != ev;
    if (suspect && !prompter.confirm(warning + "\nBiztos, hogy ezt akarta ?"))
        return Refusal{};
    return {};
}

Verdict checkBankAccount(const QString& account)
{
    return isBlank(account) ? Verdict() : bankAccountFault(account);
}

Verdict checkContributionAllowance(Zantovar& employee, int ev)
{
    const int kind = employee.zan64;
    const bool reformed = kind >= firstReformedAllowance && kind <= lastReformedAllowance;
    // Passes years before the reform, rows without an allowance, and the kinds 37 to 45 that the
    // reform brought in.
    if (Month(ev, 1) < law::socialTaxAllowancesReformedFrom || kind <= noItem || reformed)
        return {};
    if (std::ranges::count(allowancesUntilMidYear, kind) > 0) {
        // An open end counts as running past the middle of the year and is refused too. The kind
        // stays in the row here, so that the user can still correct the date.
        if (employee.zan62.isEmpty() || employee.zan62 >= Date(ev, 6, 30))
            return Refusal{"Ez a kedvezmény legfeljebb 2019.06.30-ig választható!"};
    } else if (employee.zan61.isEmpty() || employee.zan61.year() >= ev) {
        employee.zan64 = noItem;
        return Refusal{"Ez a kedvezmény ebben az évben már nem választható!"};
    }
    return {};
}

Verdict checkDependantsTaxId(const Zangyer& dependant)
{
    // The number counts as complete when it has as many digits as the column is wide; the check
    // digit is looked at only then, so a half-typed one does not stop the user.
    const bool complete = digitsOf(dependant.gye18).size() == ColumnRef(&Zangyer::gye18).declared().width;
    if (complete && !isValidTaxId(dependant.gye18))
        return Refusal{"Érvénytelen adóazonosító szám"};
    return {};
}

Verdict checkTaxId(const QString& taxId, const QString& field)
{
    if (!isBlank(taxId) && !isValidTaxId(taxId))
        return Refusal{"Kérem az adóazonosító jelet javítani!", field};
    return {};
}

Verdict checkOwnIdentifiers(const Zantovar& employee)
{
    // The first fault found is returned, so a wrong TAJ number is reported only after the tax
    // identifier is right.
    if (Verdict refusal = checkTaxId(employee.zan138, "zan138"))
        return refusal;
    if (!isBlank(employee.zan137) && !isValidTaj(employee.zan137))
        return Refusal{"Kérem a TB azonosító jelet javítani!", "zan137"};
    return {};
}

Verdict confirmMissingData(const Company& company, const Zantovar& employee, Prompter& prompter)
{
    const Alkalmazo& employer = company.employer();
    // A person also counts as the owner when the employer's name begins with his, in upper or
    // lower case; his schooling is then asked for, unless the employer is a student cooperative.
    const bool owner = employee.zan123 || employer.fnev.startsWith(trim(employee.zan12), Qt::CaseInsensitive);
    const struct {
        bool needed;
        int Zantovar::*column;
        const char* warning;
    } data[] = {
        {owner && !employer.diakszov, &Zantovar::zan76,
         "Az iskolai végzettsége nincs megadva, emiatt hibás lehet a járulék kötelezettsége!\n"},
        {true, &Zantovar::zan46, "Az alkalmazás minősége nincs megadva, emiatt kimaradhat a bérszámfejtésből!\n"},
        {true, &Zantovar::zan132, "Az adóelőleg számítás módja nincs megadva, emiatt kimaradhat a bérszámfejtésből!\n"},
        {true, &Zantovar::zan133, "A kötelezettségek jogcíme nincs megadva, emiatt kimaradhat a bérszámfejtésből!\n"},
        {employee.zan125, &Zantovar::zan139,
         "A nyugdíjas státusza nincs megadva, emiatt hibás lehet a havi bevallás! "},
    };
    for (const auto& [needed, column, warning] : data) {
        // The conditions stand in this order so that a question comes up only for a datum that is
        // needed, has a column in this year's database and is not filled in. The first no ends the
        // round and names the column; each yes goes on to the next.
        if (needed && company.db().has(column) && employee.*column <= noItem && !prompter.confirm(warning + saveAnyway))
            return Refusal{{}, ColumnRef(column).name()};
    }
    return {};
}

// Goes through the rows in order and stops at the first unfit one. The pointer leads into the
// caller's rows and is good only as long as they are. A missing expiry may be accepted by the
// user, but overlapping family periods may not: he is only told of them.
const Berado* unfitTaxAllowance(const Database& db, std::span<const Berado> rows, Prompter& prompter)
{
    for (const Berado& row : rows) {
        const bool family = row.ado12 == TaxAllowance::Family;
        if (row.ado15.isEmpty() && (family || row.ado12 == TaxAllowance::FirstMarriage)) {
            const QString kind = family ? "A családi" : "Az első házasok";
            if (!prompter.confirm(kind + " kedvezmény lejárati ideje nincs megadva!\n" + saveAnyway))
                return &row;
        }
        // Databases without the start column cannot tell periods apart, so there the overlap is
        // not looked for.
        if (family && db.has(&Berado::ado05) && overlapsAnother(row, rows)) {
            prompter.inform("A családi kedvezmény időszakok átfedésben vannak, kérem módosítani!");
            return &row;
        }
    }
    return nullptr;
}

} // namespace zan::employees
