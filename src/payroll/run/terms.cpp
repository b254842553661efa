/*
 * Derives the terms under which a person is employed in the month: the employment code, entry and
 * exit, pensioner status, the base-pay title with its contribution rate, the wage floor and the
 * right to the tax credit. termsOfEmployment() fills a local Terms step by step, and later steps
 * read earlier ones, so its order is binding. The private helpers therefore get that Terms as an
 * argument instead of using s.terms. The public predicates also answer such questions for other
 * phases.
 */
#include "payroll/run/terms.h"

#include "payroll/rules/status.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/run/phases.h"

namespace zan::run {
namespace {

/// The employment qualities (zan46) below this one are insured in full.
constexpr int supplementaryActivity = 6;
/// The first school qualification (zan76) that entitles to the guaranteed wage minimum.
constexpr int secondaryEducation = 6;

/// Apprentices, foster parents, church persons and the like go on paying the separate contributions.
bool keepsSeparateContributions(const QString& alkmin)
{
    static const QStringList codes{"46", "53", "68", "69"};
    return codes.contains(alkmin);
}

bool isPaidByCalendarDays(const Zantovar& employee, const Terms& terms)
{
    // Only the first two characters of the code are compared, and the list matters only when
    // zan116 is zero; with any amount there, a member or a person named in the employer's data is
    // paid by calendar days.
    static const QStringList mayDrawNoPay{"21", "22", "26", "35", "36", "37", "38", "39", "40"};
    if (employee.zan116.isZero() && mayDrawNoPay.contains(terms.alkmin.left(2)))
        return false;
    return employee.zan123 || terms.egyvall;
}

/// A taxable wage that bears the whole employer's contribution.
Berjogcm standInTitle(const Zantovar& employee)
{
    Berjogcm title;
    title.jog10 = untitledBasePay;
    title.jog13 = TaxType::Aggregated;
    title.jog21 = title.jog22 = title.jog51 = title.jog61 = true;
    // These charges apply only to qualities below supplementaryActivity: 5 bears them, 6 does not.
    // The flags above are set for everyone.
    title.jog17 = title.jog20 = title.jog23 = employee.zan46 < supplementaryActivity;
    title.jog31 = title.jog32 = title.jog33 = employee.zan46 < supplementaryActivity;
    return title;
}

void chooseBasePayTitle(const PayrollState& s, Terms& terms)
{
    const Berjogcm* title = s.rules.titles().find(s.employee.zan133);
    if (!title) {
        const bool workingPensioner = s.employee.zan46 == supplementaryActivity && s.employee.zan125;
        terms.alapjog = standInTitle(s.employee);
        terms.tb_kulcs = workingPensioner ? s.par.par_tb2 : s.par.par_tb1;
        return;
    }
    if (title->jog13 > TaxType::Aggregated)
        throw Error(QString("Az alapbér jogcíme (%1) forrásadós, havi bérként nem számfejthető !").arg(title->jog11));
    terms.alapjog = asChargedIn(s.month, *title);
    // A jog24 title pays par_tb2 alone. For others par_mpj is added here, because
    // employerInsuranceRate() leaves it out.
    terms.tb_kulcs =
        title->jog24 ? s.par.par_tb2 : employerInsuranceRate(s.par, *title) + when(title->jog61, s.par.par_mpj);
}

Number minimumWageOfFloors(const PayrollState& s)
{
    const bool qualified = s.employee.zan76 >= secondaryEducation;
    // From this month schooling alone decides. Earlier, the guaranteed minimum also needed an
    // occupation code that is not blank and does not begin with 9.
    if (s.month >= law::floorByQualificationFrom) {
        if (qualified)
            return s.par.par_garmin;
        // Until floorOfTheMonthFrom the floor stays at January's minimum wage, even if the month's
        // own parameter differs.
        return s.month >= law::floorOfTheMonthFrom ? s.par.par_minber : s.basis.jan_minber;
    }
    const QString& occupation = s.employee.zan51;
    const bool skilledJob = !occupation.trimmed().isEmpty() && !occupation.startsWith(u'9');
    return qualified && skilledJob ? max(s.par.par_garmin, s.par.par_minber) : s.par.par_minber;
}

bool mayGetTaxCredit(const PayrollState& s, const Terms& terms)
{
    const Adolap& certificate = s.history.certificate;
    // Matters only in the month of entry. Someone entering in June gets no credit if adt23 is 6,
    // but does if it is 5.
    const bool usedByPreviousEmployer = terms.belep && s.employee.zan43.month() <= certificate.adt23;
    return s.month >= law::taxCreditFrom && isWageType(terms.alapjog) && !usedByPreviousEmployer;
}

} // namespace

// Takes alkmin as an argument because termsOfEmployment() calls it before its result can be in
// s.terms.
bool holidaysAreWorkingDays(const PayrollState& s, const QString& alkmin)
{
    return !isApprentice(s, alkmin) && !s.client.korvet && !(s.client.tiremo && s.employee.zan134 == PayForm::Hourly);
}

bool isApprentice(const PayrollState& s, const QString& alkmin)
{
    return alkmin == u"46" && !s.client.tiremo;
}

bool paysLumpHealthService(const PayrollState& s)
{
    // Reads s.terms, so it is valid only once the result of termsOfEmployment() has been stored
    // there.
    return s.terms.alapjog.jog24 && s.month >= law::lumpHealthServiceFrom;
}

bool isSparedAsPensioner(const PayrollState& s, Month from)
{
    return zan::isSparedAsPensioner(s.employee.zan125, s.month, from);
}

bool bearsSocialTax(const PayrollState& s)
{
    return zan::bearsSocialTax(s.employee.zan125, s.month);
}

Number employerInsuranceRate(const Zanparm& par, const Berjogcm& title)
{
    // What remains of par_tb1 without its other three parts. With 33 in all, made up of 18, 4 and
    // 3 besides, this is 8; a title with jog21, jog51 and jog22 gets 8 + 4 + 18 = 30, and the 3 of
    // par_mpj is left to the caller.
    const Number cashHealth = par.par_tb1 - par.par_tb0 - par.par_ebt - par.par_mpj;
    // jog24 replaces both health parts by par_tb2, but the par_tb0 part is still added if jog22 is
    // set.
    const Number health = title.jog24 ? par.par_tb2 : when(title.jog21, cashHealth) + when(title.jog51, par.par_ebt);
    return health + when(title.jog22, par.par_tb0);
}

Terms termsOfEmployment(const PayrollState& s)
{
    const Zantovar& employee = s.employee;
    Terms terms;
    terms.alkmin = s.rules.dictionaries().employmentCode(employee.zan46);
    terms.llTbjar = s.month >= law::singleContributionFrom && !keepsSeparateContributions(terms.alkmin);
    terms.llJarkedv = jarkedv(s.rules.employer(), terms.alkmin, s.month);
    // Entry on the first day of the month does not count as entering during it, and likewise
    // leaving on the last day is not an exit.
    terms.belep = employee.zan43 > s.hoeleje;
    terms.kilep = !employee.zan44.isEmpty() && employee.zan44 < s.hovege;
    terms.nyugdijas = (employee.zan125 || employee.zan128 > 0) && employee.zan129 <= s.hovege;
    terms.lldiaktag = s.rules.employer().diakszov && employee.zan123 && diaktag(s.rules, employee);
    terms.egyvall = isNamedInEmployer(employee.zan12, s.rules.employer());
    // Reads alkmin and egyvall, so both must be set above.
    terms.lnaptari = isPaidByCalendarDays(employee, terms);

    chooseBasePayTitle(s, terms);
    terms.lvalljar = terms.lnaptari && s.has(&Berlist::blt188) && (terms.alapjog.jog53 || !s.has(&Berjogcm::jog53));
    // Needs belep and the base-pay title, hence its place after chooseBasePayTitle().
    terms.adojov = mayGetTaxCredit(s, terms);
    terms.lnMinber = minimumWageOfFloors(s);
    terms.absenceTitles = terms.nyugdijas ? s.basis.titles.ofPensioners : s.basis.titles.ordinary;

    terms.napok = s.basis.calendar.ho_00;
    // Stays 0 where holidays are not working days, as for apprentices.
    terms.unnep = when(holidaysAreWorkingDays(s, terms.alkmin), s.basis.calendar.ho_01);
    return terms;
}

} // namespace zan::run
