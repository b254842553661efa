#pragma once

#include "payroll/rules/law.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/run/berszamfejtes.h"
#include "payroll/run/run_basis.h"

// The working quantities of one person's computation, grouped by the phase that makes them.
namespace zan::run {

/// Day fractions of a month counted in calendar days are thirtieths, whatever its length.
inline constexpr int daysOfPayMonth = 30;

/// The rules that the person falls under in this month.
struct Terms {
    QString alkmin;         ///< Return code of the employment quality
    bool llTbjar = false;   ///< Pays the single social-security contribution
    bool llJarkedv = false; ///< Gets the contribution relief of spring 2020
    bool belep = false;     ///< Entered after the month's first day
    bool kilep = false;     ///< Left before its last day
    bool nyugdijas = false; ///< Draws a pension
    bool lldiaktag = false; ///< Member of a student cooperative
    bool egyvall = false;   ///< The owner
    bool lnaptari = false;  ///< Paid by calendar days, as members and owners are
    bool lvalljar = false;  ///< Pays the entrepreneur's contribution
    bool adojov = false;    ///< May get the tax credit
    Berjogcm alapjog;       ///< Title of the base pay; its flags decide the employer's charges
    Number tb_kulcs;        ///< Employer's rate on the base pay, in per cent
    Number lnMinber;        ///< The minimum wage that the floors of the bases go by
    AbsenceTitles absenceTitles;
    Number napok; ///< Working days of the month
    Number unnep; ///< Paid holidays that count as working days

    Number payableDays() const { return napok + unnep; }
};

struct GradePay {
    bool isStored = false; ///< An earlier grade pay holds, not today's base pay
    Number besorolas;      ///< By the month or by the hour
    Number atlagber;       ///< The monthly amount that day fractions are taken of
};

/// Sums of the earlier months of the year, the previous employer's included.
struct YearSoFar {
    // Income
    Number osszber;   ///< Wages
    Number osszjov;   ///< Other income
    Number osszjalap; ///< The whole tax base
    Number esberosz;  ///< Wages among the occasional payments
    Number esjovosz;  ///< Other income among them
    Number masjovosz; ///< Income from another source
    Number masjov;    ///< The same of this month
    Number osztjov;   ///< Income taxed at source
    Number ossznyug;  ///< Pension
    Number osszcsp;   ///< Family benefit
    Number osszanj;   ///< Other income that bears no tax

    // Tax
    Number osszja;     ///< Advances withheld
    Number masosszja;  ///< Advances withheld by the other source
    Number lnMkadossz; ///< Special tax

    // Reliefs
    Number osszadj;       ///< Tax credit
    Number jovho;         ///< Months with a tax credit
    Number osszalk;       ///< Employee allowance of 1991 and 1993
    Number oszgyer;       ///< Family allowance
    Number firstMarriage; ///< First-marriage allowance
    Number oszrokk;       ///< Disability allowance
    Number oszszak;       ///< Union fee
    Number ossznyj;       ///< On the pension contribution
    Number ossznyp;       ///< On pension-fund payments
    Number osszegp;       ///< On mutual-fund payments

    // Contribution bases
    Number ossznyalap;
    Number osszegalap;

    // The last month at the previous employer
    Number utrend; ///< Regular income
    Number utszja; ///< Tax
};

/// What the yearly ceiling of the contribution bases is counted from.
struct InsuredDays {
    Number evnap;  ///< Days of the year, up to retirement
    Number belnap; ///< Before entry
    Number tavnap; ///< Absent
    Number kilnap; ///< After the insurance ends; negative when it outlasts the year
};

/// All 0 outside the years in which the pension counted as income.
struct Pension {
    Number hnyugdij; ///< Monthly
    Number enyugdij; ///< Yearly
    Number enyugado; ///< Tax of the yearly pension
    Number hnyugado; ///< The month's share of that tax
};

struct Days {
    Number naptari_nap; ///< Calendar days of the month, less the leave of those paid by calendar days
    Number nap;         ///< Working days and holidays without pay
    Number nnap;        ///< Calendar days missing
    Number dnap;        ///< Days paid in a foreign currency
    Number mnap;        ///< Days of the recorded items
    Number sznap;       ///< Leave days that an item pays
    Number autonap;     ///< Days left for the automatic base pay
    Number ofMonth;     ///< Days of the month that the base pay and time-proportional allowances are shares of
    Number missed;      ///< Those of them missed, at least the unpaid days entered
};

/// The sums of the month's pay by the contribution flags of its titles.
struct Bases {
    Number tb_alap;    ///< Employer's social security, later the social contribution tax
    Number ma_alap;    ///< Employer's solidarity or labour market
    Number va_alap;    ///< Entrepreneur's
    Number eho_alap;   ///< Percentage health contribution
    Number nyug_alap;  ///< Pension, later the single contribution
    Number mv_alap;    ///< Employee's solidarity or labour market
    Number eugy_alap;  ///< Health
    Number eugy_alap1; ///< Its cash part
    Number eugy_alap2; ///< Its in-kind part
    Number tb_egy;     ///< Non-regular pay that bears the employee's solidarity contribution

    // Made when the bases are settled
    Number tb_jaralap;   ///< tb_alap before any floor
    Number nyug_jaralap; ///< nyug_alap before any floor
    Number eugy_jaralap; ///< eugy_alap before any floor
    Number declared;     ///< The base declared for a whole month
    Number kedv_alap;    ///< Its share for the insured days
    Number alap_nap;     ///< The insured days
    Number otb_alap;     ///< What the employer's contribution is charged on
    Number max_tblap;    ///< Yearly ceiling
};

/// The parts of the month's pay that the tax rules treat apart.
struct Income {
    Number egyber;     ///< Non-regular wages
    Number egyjov;     ///< Other non-regular income
    Number sajat_ado;  ///< Advances fixed on the items
    Number gy4adokedv; ///< Covered by the allowance of mothers of four
    Number am25kedv;   ///< Covered by the under-25 allowance
    Number anya30kedv; ///< Covered by the allowance of mothers under 30
    Number hcsp;       ///< Family benefit
    Number hanj;       ///< Other income that bears no tax
    Number nyelvpot;   ///< Language allowances
    Number nyugpot;    ///< The employer's payment into a pension fund
    Number egpot;      ///< The same into a health fund
    Number potsz;      ///< Its percentage

    Number egyszeri() const { return egyber + egyjov; }
};

/// The employee's contributions.
struct Contributions {
    Number eugy1; ///< Health, cash part
    Number eugy2; ///< Health, in-kind part
    Number mpjar; ///< Labour market
    Number eugy;  ///< These three together
    Number nyug;  ///< Pension, later the single contribution
    Number mvjar; ///< Solidarity
    /// The tax-free slot with the part of `nyug` that the employer takes over; 0 for none.
    int takenOverPensionSlot = 0;
};

struct TaxBase {
    Number ber_alap;         ///< Wages of the month
    Number previousWage;     ///< The part of them that the previous employer paid
    Number jov_alap;         ///< Other income
    Number havialap_kieg;    ///< Supplement of 2010 to 2012
    Number havi_alap;        ///< The month's base, before havialap_csokk
    Number egyszeri;         ///< Its non-regular part
    Number mejar;            ///< Solidarity contribution on that part, 1994 and 1995
    Number havialap_csokk;   ///< Reliefs that come off the base
    Number adocsokk;         ///< Reliefs that come off the tax
    Number evicsokk;         ///< Tax and such reliefs of the earlier months
    Number nyjk1;            ///< Relief on the pension contribution
    Number szdij;            ///< Union fee on the regular pay
    Number szdijmax;         ///< Union fee on the whole gross
    Number youngExempt;      ///< What the allowances of the young have exempted of the month's income
    bool csajarkedv = false; ///< The rest of the family allowance comes off the contributions

    // Relief slots whose amounts are settled later; 0 for none
    int familySlot = 0;
    int employeeAllowanceSlot = 0;
    int motherOfFourSlot = 0;
    int under25Slot = 0;
    int motherUnder30Slot = 0;
};

struct Advance {
    Number szja;
    Number adjov;    ///< Tax credit; negative when it is taken back
    Number lnMkado;  ///< Special tax
    Number lnMkalap; ///< Its base
};

struct PayrollState {
    PayrollState(const RunBasis& basis, const PersonHistory& history, Payslip& result);

    // Given
    const RunBasis& basis;
    const Rulebook& rules;
    const Zanparm& par;
    const ClientSwitches& client;
    const PersonHistory& history;
    const Zantovar& employee;
    const Month month;
    const int ev;
    const Date hoeleje;
    const Date hovege;

    // What is being made
    Payslip& result;
    PersonRows& rows;
    Berlist& payslip;
    Berall& totals;

    // Working quantities
    QString munkaszam;                   ///< Work number of the next automatic item
    std::vector<Zanber> earlierBenefits; ///< The occasional items that an earlier run made
    Terms terms;
    GradePay grade;
    YearSoFar soFar;
    InsuredDays insured;
    Pension pension;
    Days days;
    Bases bases;
    Income income;
    Contributions contributions;
    TaxBase tax;
    Advance advance;

    /// Whether the year has got the column.
    bool has(ColumnRef column) const { return rules.db().has(column); }
};

inline PayrollState::PayrollState(const RunBasis& runBasis, const PersonHistory& personHistory, Payslip& made)
    : basis(runBasis),
      rules(basis.rules),
      par(basis.par),
      client(rules.switches()),
      history(personHistory),
      employee(made.rows.employee),
      month(basis.request.month),
      ev(month.year()),
      hoeleje(month.firstDay()),
      hovege(month.lastDay()),
      result(made),
      rows(made.rows),
      payslip(rows.payslip),
      totals(rows.totals)
{
}

/// Not rounded.
inline Number percentOf(const Number& amount, const Number& percent)
{
    return amount * percent / 100;
}

inline Number atLeastZero(const Number& amount)
{
    return max(amount, 0);
}

/// 0 when there is no whole to take a part of.
inline Number proportion(const Number& part, const Number& whole)
{
    return whole.isZero() ? Number() : part / whole;
}

inline Number when(bool condition, const Number& amount)
{
    return condition ? amount : Number();
}

/// A relief, allowance or deduction that expires on a month's first day no longer applies in it.
inline bool isInForce(Date expiry, Month month)
{
    return expiry.isEmpty() || expiry > month.firstDay();
}

} // namespace zan::run
