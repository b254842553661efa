/*
 * Fills a company's database with made-up staff, each person shaped by a set of traits taken in
 * turn from a fixed list. SampleBuilder first writes the payees, then builds each person as a
 * contractor with quarterly fees or as an employee with post, period, supplements, children,
 * deductions and absences. An employee's row gathers values and row counts from these steps and is
 * inserted after them. The random draws come from one generator, so their order decides the
 * outcome. plainEmployee and plainContractor give the basic rows that the builder then adapts.
 */
#include "payroll/install/sample_company.h"

#include "core/identifiers.h"
#include "core/text.h"
#include "payroll/install/installer.h"
#include "payroll/install/starting_codes.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/law.h"
#include "payroll/rules/leave_quota.h"
#include "payroll/rules/vocabulary.h"
#include "rows/berado.h"
#include "rows/berlist.h"
#include "rows/zanatut.h"
#include "rows/zanber.h"
#include "rows/zangyer.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "rows/zanpot.h"
#include "rows/zanszab.h"
#include "rows/zantavol.h"
#include "store/database.h"

#include <QHash>

namespace zan::install {

namespace {

// Bits that are joined with | into one person's traits. Plain has no bit, so it can be listed
// among the staff but not tested for with is().
enum Trait : unsigned {
    Plain = 0,
    Contractor = 1 << 0,
    Manager = 1 << 1,
    Member = 1 << 2,
    Pensioner = 1 << 3,
    Hourly = 1 << 4,
    PartTime = 1 << 5,
    Entrant = 1 << 6,
    Leaver = 1 << 7,
    Young = 1 << 8,
    OneChild = 1 << 9,
    ThreeChildren = 1 << 10,
    Garnished = 1 << 11,
    PaysChildSupport = 1 << 12,
    PaidInCash = 1 << 13,
    FallsSick = 1 << 14,
    Commuter = 1 << 15,
    UnionMember = 1 << 16,
    InShifts = 1 << 17,
};

/// The staff, repeated as often as it takes. The commonest cases come first, so that a small sample has them too.
// clang-format off
constexpr unsigned staff[] = {
    Manager,              Hourly | PaidInCash,  OneChild,              PartTime,                 Entrant,
    Leaver,               Young,                Garnished | Hourly,    FallsSick | Commuter,     Contractor,
    Plain,                ThreeChildren,        Hourly | InShifts,     PaysChildSupport,         Pensioner | PartTime,
    UnionMember,          Member,               Hourly | FallsSick,    OneChild | Commuter,      Contractor,
    PaidInCash,           Young | Entrant,      Hourly | UnionMember,  PartTime | OneChild,      Plain,
    Garnished | OneChild, Leaver | Hourly,      Commuter,              FallsSick,                Contractor,
    Plain,                Young | Hourly,       Entrant | PaidInCash,  ThreeChildren | Hourly,   Hourly | InShifts,
    OneChild | FallsSick, Plain,                PartTime | PaidInCash, Commuter | UnionMember,   Contractor,
};
// clang-format on

/// A job with its items of `ZAN49`, `ZAN48` and `ZAN76`, and its least pay in percent of the minimum wage.
struct Post {
    int job;
    int unit;
    int schooling;
    // The least pay is topped up by a drawn 1 to 30 points in givePost, so a post of 145 pays 146
    // to 175 percent.
    int payPercent;
    bool physical;
};

// The only post for managers, so givePost makes no draw for them here.
constexpr Post managersPost{2, 2, 11, 420, false};
constexpr Post salariedPosts[] = {{3, 2, 8, 145, false}, {4, 2, 8, 145, false},  {5, 2, 10, 210, false},
                                  {6, 2, 7, 180, false}, {8, 3, 11, 280, false}, {9, 2, 11, 330, false},
                                  {10, 4, 6, 140, true}, {19, 5, 6, 170, true},  {21, 2, 3, 100, true}};
constexpr Post hourlyPosts[] = {{15, 3, 6, 165, true}, {16, 3, 6, 185, true}, {18, 3, 6, 180, true},
                                {20, 5, 6, 145, true}, {22, 3, 3, 108, true}, {24, 5, 3, 112, true}};

constexpr int fullDayHours = 8;
// Turns a full-time monthly pay into an hourly wage; the way back to a monthly base goes through
// baseDaysInAMonth instead, so the two differ slightly.
constexpr int hoursInAMonth = 174;
/// The contribution base of an hourly wage counts this many days a month.
constexpr int baseDaysInAMonth = 22;
constexpr int workWeekDays = 5;
constexpr int sickLeavePercent = 70;
constexpr int familyAllowanceRaisedIn = 2016;
/// From 2026 the family allowance is twice what it was before July 2025.
constexpr int familyAllowanceDoubledIn = 2026;
constexpr int familyContributionReliefFrom = 2014;

// Dictionary items
constexpr int mutualAgreement = 2;
constexpr int unpaidLeave = 17;
constexpr int yearlyLeave = 2;

/// The item of `ZAN139`, which was numbered anew in 2012 and again in 2013.
int oldAgePensionerIn(int year)
{
    // This gives 8 for 2011, 11 for 2012 and 9 for 2013 and later.
    return year < 2012 ? 8 : year == 2012 ? 11 : 9;
}

// These codes tie the rows together: payees are stored under them, and contractors, employees and
// deductions refer to them.
const QString bankPayee = "0101";
const QString bailiffPayee = "0201";
const QString unionPayee = "0301";

// Holds what the whole sample shares: the calendar, the dictionaries, the parameter rows, the
// generator and the payees' accounts. The constructor reads all the Zanparm rows at once, and
// since the code takes the first and the last of them, the table must not be empty.
class SampleBuilder {
public:
    SampleBuilder(Database& db, int ev)
        : m_db(db), m_ev(ev), m_calendar(db, ev), m_dictionaries(db), m_parameters(db.from<Zanparm>().all())
    {
    }

    // Has to run before the first addPerson, because addDeductions looks up the payees' accounts
    // that it collects. A code that is not there would give an empty account.
    void addPayees();
    void addPerson(unsigned traits);

private:
    // True when any one of the given bits is set, so is(Member | Leaver) means one or the other,
    // not both.
    bool is(unsigned trait) const { return m_traits & trait; }
    Date birthday();
    void addContractor(const MadeUpPerson& person);
    void addEmployee(const MadeUpPerson& person);
    void givePost(Zantovar& employee);
    void givePeriod(Zantovar& employee);
    void addSupplements(Zantovar& employee);
    void addChildren(Zantovar& employee, const MadeUpPerson& parent);
    void addYouthAllowance(Zantovar& employee, Date born);
    void addDeductions(Zantovar& employee);
    void addLeave(const Zantovar& employee);
    void addSickness(const Zantovar& employee);
    Date firstFullWeek(int month) const;
    Berlist payslipRow(const Zantovar& employee, int month) const;
    Zanber paymentItem(const QString& personId, int month, int jog10, const Number& amount) const;

    Database& m_db;
    int m_ev;
    Calendar m_calendar;
    Dictionaries m_dictionaries;
    std::vector<Zanparm> m_parameters;
    MadeUpPeople m_people;
    QHash<QString, QString> m_payeeAccounts; ///< atu15 by atu11.
    unsigned m_traits = Plain;               ///< Of the person in hand.
};

void SampleBuilder::addPayees()
{
    const auto add = [this](const QString& code, const char* name, int deductionKind, bool hasAccount = true) {
        auto payee = m_db.newRow<Zanatut>();
        payee.atu11 = code;
        payee.atu12 = name;
        payee.atu13 = "Budapest";
        // Drawn even when it is not kept, so that every made-up person after it stays the same.
        const QString account = m_people.bankAccount();
        payee.atu15 = hasAccount ? account : QString();
        payee.atu17 = deductionKind;
        payee.atu32 = noItem;
        m_db.insert(payee);
        // The bank payee is entered with an empty account; bank transfers take the employee's own
        // account and do not look here.
        m_payeeAccounts.insert(code, payee.atu15);
    };
    // The net pays are grouped under one payee, but each goes to its person's own account, which an account of the
    // payee's would override.
    add(bankPayee, "Munkabér-átutalások", deduction::bankTransfer, false);
    add(bailiffPayee, "Példa Végrehajtói Iroda", deduction::garnishment);
    add(unionPayee, "Példa Szakszervezet", deduction::unionFee);
}

void SampleBuilder::addPerson(unsigned traits)
{
    // Has to come first, since birthday() and the steps after it read the traits from this field
    // and not from a parameter.
    m_traits = traits;
    const Sex sex = m_people.between(0, 1) ? Sex::Woman : Sex::Man;
    const MadeUpPerson person = m_people.person(sex, birthday());
    if (is(Contractor))
        addContractor(person);
    else
        addEmployee(person);
}

Date SampleBuilder::birthday()
{
    // The first match wins. For 2025 a Young person is born in 2001 to 2004 and so stays under 25
    // all year. A parent is at least 33 and the eldest child 11, which leaves 22 years between
    // their birth years.
    const int age = is(Young)                      ? m_people.between(21, 24)
                    : is(Pensioner)                ? m_people.between(67, 70)
                    : is(OneChild | ThreeChildren) ? m_people.between(33, 45)
                                                   : m_people.between(31, 60);
    return m_people.dayIn(m_ev - age);
}

// The contractor's row and its fee items refer to each other through the person's id, and alk30 is
// copied into each item.
void SampleBuilder::addContractor(const MadeUpPerson& person)
{
    Zanalk contractor = plainContractor(m_db, m_ev, person);
    contractor.alk33 = m_people.bankAccount();
    contractor.alk26 = bankPayee;
    m_db.insert(contractor);

    // A drawn 20 to 120 percent of the minimum wage, rounded to thousands: a wage of 300 000 and a
    // draw of 75 give 225 000.
    const Number fee = round(m_parameters.back().par_minber * m_people.between(20, 120) / 100, -3);
    // Starting in one of the first three months and stepping by three gives four fees a year; a
    // start in February leads to months 2, 5, 8 and 11.
    for (int month = m_people.between(1, 3); month <= 12; month += 3) {
        Zanber item = paymentItem(person.id, month, title::commissionFee, fee);
        item.ber19 = TaxAllowance::IndependentActivity;
        item.ber30 = contractor.alk30;
        item.ber28 = m_parameters.front().par_kifad;
        item.ber25 = true;
        // The item covers its whole month, so the number of days is that of the calendar month.
        item.ber43 = Month(m_ev, month).firstDay();
        item.ber44 = Month(m_ev, month).lastDay();
        item.ber29 = Month(m_ev, month).days();
        m_db.insert(item);
    }
}

// The pay is passed as 0 because givePost sets it.
void SampleBuilder::addEmployee(const MadeUpPerson& person)
{
    Zantovar employee = plainEmployee(m_db, m_ev, person, 0);
    employee.zan97 = withoutAccents(person.name).toLower().replace(' ', '.') + "@example.com";
    // The order of these steps matters. givePost sets the hours, the pay and zan46, which
    // givePeriod, addSupplements and addDeductions use. The steps also raise the counters in the
    // employee's row, so the row is inserted only after the last of them.
    givePost(employee);
    givePeriod(employee);
    addSupplements(employee);
    addChildren(employee, person);
    addYouthAllowance(employee, person.born);
    addDeductions(employee);
    m_db.insert(employee);

    // The leave weeks fall between March and August, when an entrant may not have started yet and
    // a leaver may already be gone.
    if (!is(Member | Entrant | Leaver))
        addLeave(employee);
    if (is(FallsSick))
        addSickness(employee);
    // One in four gets half a month's base pay in December; leavers are gone by October at the
    // latest. The draw is made only for those who pass the test on the traits, so changing that
    // test shifts the later draws too.
    if (!is(Member | Pensioner | Leaver) && m_people.between(1, 4) == 1) {
        Zanber bonus = paymentItem(person.id, 12, title::bonus, round(employee.zan63 / 2, -3));
        bonus.ber18 = true;
        m_db.insert(bonus);
    }
}

void SampleBuilder::givePost(Zantovar& employee)
{
    // Only the branch that is taken draws a number. A manager's post comes before the hourly ones,
    // whatever other traits are set.
    const Post& post = is(Manager)  ? managersPost
                       : is(Hourly) ? m_people.oneOf(hourlyPosts)
                                    : m_people.oneOf(salariedPosts);
    employee.zan49 = post.job;
    employee.zan51 = m_dictionaries.item(Dictionary::Job, post.job).kod42;
    employee.zan48 = post.unit;
    employee.zan76 = post.schooling;
    employee.zan24 = post.physical;
    // Gives 4 or 6 hours a day; the others keep the full day that plainEmployee set.
    if (is(PartTime))
        employee.zan53 = m_people.between(2, 3) * 2;

    // A post of 145 with a draw of 15 gives 160 percent of the minimum wage. This is the pay for a
    // full day; shorter hours are taken into account below.
    const Number fullTimePay = m_parameters.back().par_minber * (post.payPercent + m_people.between(1, 30)) / 100;
    if (is(Hourly)) {
        employee.zan134 = is(InShifts) ? PayForm::HourlyInShifts : PayForm::Hourly;
        // A full-time pay of 348 000 gives 348 000 / 174 = 2000 an hour, rounded to tens. The
        // monthly base is then 2000 * 22 * 8 = 352 000. Part time lowers the base through the
        // hours, not the wage.
        employee.zan116 = round(fullTimePay / hoursInAMonth, -1);
        employee.zan112 = employee.zan116;
        employee.zan63 = employee.zan116 * baseDaysInAMonth * employee.zan53;
    } else {
        // With 6 hours out of 8, a pay of 400 000 becomes 300 000.
        employee.zan116 = round(fullTimePay * employee.zan53 / fullDayHours, -3);
        employee.zan63 = employee.zan116;
    }

    // This replaces the employment quality from plainEmployee, and it must happen before
    // givePeriod, which passes zan46 on to betszab_nap.
    if (is(Member)) {
        employee.zan123 = true;
        employee.zan46 = quality::companyMember;
        employee.zan133 = title::memberIncome;
    }
    if (is(Pensioner)) {
        employee.zan125 = true;
        employee.zan129 = Date(m_ev - 2, 1, 1);
        employee.zan133 = title::pensionerBasePay;
        employee.zan139 = oldAgePensionerIn(m_ev);
    }
}

// Needs the final zan46 from givePost. The end date stays unset for everyone but a leaver, and it
// has to be settled before the two calls at the end that take it.
void SampleBuilder::givePeriod(Zantovar& employee)
{
    // An entrant starts on the Monday after the month's first full week: for April 2025, whose
    // first full week begins on the 7th, that is the 14th. The others started one to ten years
    // earlier, a Young one at most two.
    const Date start = is(Entrant) ? firstFullWeek(m_people.between(2, 9)) + 7
                                   : m_people.dayIn(m_ev - m_people.between(1, is(Young) ? 2 : 10));
    employee.zan43 = start;
    // For those who came in an earlier year this is 1 January of the year, for an entrant the day
    // of starting.
    employee.zan115 = std::max(start, Date(m_ev, 1, 1));
    if (is(Leaver)) {
        // Monday plus 5 - 1 days is the Friday of that week, so a leaver's last day is a working
        // day.
        employee.zan44 = firstFullWeek(m_people.between(4, 10)) + workWeekDays - 1;
        employee.zan45 = mutualAgreement;
    }
    employee.zan126 = fizszab_nap(m_ev, employee.zan11, start, employee.zan44);
    employee.zan127 = betszab_nap(m_dictionaries, m_ev, start, employee.zan44, employee.zan46);
}

void SampleBuilder::addSupplements(Zantovar& employee)
{
    // Each row also raises zan121, so the counter and the rows inserted here stay in step. A
    // supplement is given either as an amount or as a percentage, and the other one is 0.
    const auto add = [&](int jog10, const Number& amount, const Number& percent) {
        Zanpot row;
        row.zan11 = employee.zan11;
        row.pot11 = jog10;
        row.pot12 = amount;
        row.pot14 = percent;
        m_db.insert(row);
        ++employee.zan121;
    };
    if (is(Manager))
        add(title::managerSupplement, 0, 10);
    // A tenth of the monthly base, rounded to thousands, so 352 000 gives 35 000.
    if (is(InShifts))
        add(title::shiftSupplement, round(employee.zan63 / 10, -3), 0);
    if (is(Commuter))
        add(title::travelAllowance, m_people.between(6, 18) * 1000, 0);
}

void SampleBuilder::addChildren(Zantovar& employee, const MadeUpPerson& parent)
{
    // Without children no allowance is written either, and zan131 and zan31 stay as they were.
    employee.zan29 = is(ThreeChildren) ? 3 : is(OneChild) ? 1 : 0;
    if (employee.zan29 == 0)
        return;
    for (int i = 0; i < employee.zan29; ++i) {
        // The birth years lie 11, 7 and 3 years back: 2014, 2018 and 2022 for a sample of 2025. A
        // single child is the eldest of these.
        const MadeUpPerson child = m_people.child(parent, m_people.dayIn(m_ev - 11 + 4 * i));
        auto row = m_db.newRow<Zangyer>();
        row.zan11 = employee.zan11;
        row.gye12 = child.name;
        row.gye14 = child.birthplace;
        row.gye15 = child.postcode;
        row.gye16 = child.address;
        row.gye17 = child.born;
        row.gye18 = child.taxId;
        row.gye21 = child.mothersName;
        row.gye37 = child.taj;
        row.gye20 = 12;
        row.gye19 = "1"; // a favoured dependant,
        row.gye23 = "4"; // through the child benefit,
        row.gye25 = "1"; // for the family allowance
        m_db.insert(row);
    }

    // The raise of July 2025 is left to the upgrade rules of 2025; a later year has no such rule and starts raised.
    const bool raised = m_ev >= familyAllowanceRaisedIn;
    // With three children this is 220 000 each for 2025 and 440 000 for 2026; a single child gets
    // 66 670 and 133 340.
    const int perChild = (is(ThreeChildren) ? (raised ? 220'000 : 206'250) : (raised ? 66'670 : 62'500))
                         * (m_ev >= familyAllowanceDoubledIn ? 2 : 1);
    Berado allowance;
    allowance.zan11 = employee.zan11;
    allowance.ado12 = TaxAllowance::Family;
    // The row holds the sum for all the children, so three of them in 2025 give 3 * 220 000 = 660
    // 000.
    allowance.ado13 = perChild * employee.zan29;
    allowance.ado14 = m_ev >= familyContributionReliefFrom;
    m_db.insert(allowance);
    // The counter is shared with addYouthAllowance, which adds its own row to it.
    ++employee.zan131;
    employee.zan31 = true;
}

void SampleBuilder::addYouthAllowance(Zantovar& employee, Date born)
{
    // For a year before the rule begins, a Young person is left without this allowance.
    if (!is(Young) || m_ev < law::under25From.year())
        return;
    Berado allowance;
    allowance.zan11 = employee.zan11;
    allowance.ado12 = TaxAllowance::Under25;
    allowance.ado13 = m_parameters.front().par_atlber;
    // The allowance lasts to the end of the month of the 25th birthday: born on 14 May 2001, it
    // runs to 31 May 2026. Given the ages that birthday() draws, this is after the sample's year.
    allowance.ado15 = Month::of(born.addYears(25)).lastDay();
    m_db.insert(allowance);
    ++employee.zan131;
}

void SampleBuilder::addDeductions(Zantovar& employee)
{
    // Writes one deduction and raises zan122 with it. An empty payee means that a new account is
    // drawn for the recipient, as happens with child support.
    const auto add = [&](int kind, const Number& percent, const QString& payee, const QString& recipient,
                         const Number& debt = 0) {
        Zanlevon row;
        row.zan11 = employee.zan11;
        row.lev11 = kind;
        row.lev13 = debt;
        row.lev16 = percent;
        row.lev19 = payee;
        row.lev18 = recipient;
        // The account that the deduction is paid into, as the garnishment order or the member's declaration gives
        // it: the bailiff's or the union's own. The garnishment list sends the amount there, and only the
        // commission to the payee's account.
        if (kind == deduction::bankTransfer)
            row.lev21 = employee.zan33;
        else if (payee.isEmpty())
            row.lev21 = m_people.bankAccount();
        else
            row.lev21 = m_payeeAccounts.value(payee);
        // The row refers to the employee by zan11 alone, so it can be written although the
        // employee's own row is inserted later.
        m_db.insert(row);
        ++employee.zan122;
    };
    if (is(PaysChildSupport))
        add(deduction::childSupport, 20, {}, "a gyermek gondviselője");
    // The debt is four times the monthly base, so givePost must have set zan63 by now.
    if (is(Garnished))
        add(deduction::garnishment, 33, bailiffPayee, QString("0123.V.%1").arg(m_people.between(100, 999)),
            4 * employee.zan63);
    if (is(UnionMember))
        add(deduction::unionFee, 1, unionPayee, {});
    if (!is(PaidInCash)) {
        // Must be set before add() below, which copies zan33 into the deduction's row. Those paid
        // in cash get neither an account nor a transfer.
        employee.zan33 = m_people.bankAccount();
        employee.zan26 = bankPayee;
        add(deduction::bankTransfer, 99.99_n, bankPayee, employee.zan12);
    }
}

/// A week in the spring and another in the summer.
void SampleBuilder::addLeave(const Zantovar& employee)
{
    // Braces evaluate their items from left to right, so the two draws keep their order. The
    // ranges do not overlap, so the two weeks are in different months and each gets a payslip row
    // of its own.
    for (const int month : {m_people.between(3, 5), m_people.between(6, 8)}) {
        Zanszab leave;
        leave.zan11 = employee.zan11;
        leave.zan65 = firstFullWeek(month);
        // The first and the last day both count, hence the - 1: a leave from Monday the 7th ends
        // on Friday the 11th.
        leave.zan66 = leave.zan65 + workWeekDays - 1;
        leave.zan67 = yearlyLeave;
        m_db.insert(leave);

        Berlist payslip = payslipRow(employee, month);
        payslip.blt32 = workWeekDays;
        m_db.insert(payslip);
    }
}

/// Three days of sick leave in February, and two days off without pay in October.
void SampleBuilder::addSickness(const Zantovar& employee)
{
    constexpr int february = 2;
    constexpr int days = 3;
    // The day's pay is the wage times the daily hours for hourly staff. For the others the monthly
    // pay is divided by the month's ho_00 from the calendar.
    const Number dayPay =
        is(Hourly) ? employee.zan116 * employee.zan53 : employee.zan116 / m_calendar.month(february).ho_00;
    // With 2000 an hour and 8 hours a day this is 3 * 16 000 * 70 / 100 = 33 600.
    Zanber item =
        paymentItem(employee.zan11, february, title::sickLeave, round(days * dayPay * sickLeavePercent / 100));
    item.ber18 = true;
    item.ber29 = days;
    m_db.insert(item);
    // addLeave writes payslip rows for March to August only, so this February row does not meet
    // one of them.
    Berlist payslip = payslipRow(employee, february);
    payslip.blt33 = days;
    m_db.insert(payslip);

    const Month october(m_ev, 10);
    Zantavol absence;
    absence.zan11 = employee.zan11;
    absence.zan64 = october.toDigits() + '2'; // Row 1 of a month is kept for the long absence.
    absence.zan65 = firstFullWeek(october.number());
    // Monday and Tuesday of the first full week, as the last day is included.
    absence.zan66 = absence.zan65 + 1;
    absence.zan67 = unpaidLeave;
    m_db.insert(absence);
}

/// The Monday of the month's first week of five working days.
Date SampleBuilder::firstFullWeek(int month) const
{
    Date day(m_ev, month, 1);
    // The working days are counted only on Mondays. A week with a public holiday is passed over,
    // and the search goes on to the next Monday; it does not check that the day is still in the
    // month.
    while (day.dayOfWeek() != 1 || munka_napok(m_calendar, day, day + workWeekDays - 1) < workWeekDays)
        ++day;
    return day;
}

// Fills in the person and the month only; the caller adds the days and inserts the row.
Berlist SampleBuilder::payslipRow(const Zantovar& employee, int month) const
{
    Berlist row;
    row.blt11 = employee.zan11;
    row.blt00 = Month(m_ev, month).text();
    return row;
}

// Builds the item without inserting it, so that callers can add their own fields first.
Zanber SampleBuilder::paymentItem(const QString& personId, int month, int jog10, const Number& amount) const
{
    auto item = m_db.newRow<Zanber>();
    item.ber11 = personId;
    item.ber12 = Month(m_ev, month).text();
    // Both month fields get the same month.
    item.ber10 = item.ber12;
    // Two digits with a leading zero: 2025 gives 25 and 2005 gives 05.
    item.ber13 = zeroPadded(m_ev % 100, 2);
    item.ber27 = jog10;
    item.ber14 = amount;
    return item;
}

} // namespace

// Overwrites the name and fills in the contact and identity fields, but keeps the year, the folder
// and the tax settings that proposedEmployer derived from the year.
Alkalmazo sampleEmployer(int year)
{
    Alkalmazo employer = proposedEmployer(year);
    employer.fnev = "Minta Gépgyártó Kft.";
    employer.irsz = "1117";
    employer.hely = "Budapest";
    employer.cim = "Példa utca 12.";
    employer.ado = "12345676-2-43";
    employer.ksh = "12345676-2562-113-01";
    employer.cegj = "0109123456";
    employer.teaor = "2562";
    employer.oep_megye = "010";
    employer.kapcsolat = "Minta Margit";
    employer.telefon = "06-1-555-0100";
    employer.e_mail = "berszamfejtes@example.com";
    employer.bank1 = "OTP Bank";
    employer.bank2 = "11773016-12345676-00000000";
    employer.vallkezd = Date(1998, 3, 1);
    employer.adotipusk = employer.vallkezd;
    return employer;
}

void addSamplePersons(Database& db, int ev, int count)
{
    // With no persons asked for, the payees are not written either.
    if (count <= 0)
        return;
    Transaction transaction(db);
    SampleBuilder builder(db, ev);
    builder.addPayees();
    // The list has 40 entries, so the 41st person is a manager again, like the first. The traits
    // repeat, but the names and numbers are drawn anew.
    for (int i = 0; i < count; ++i)
        builder.addPerson(staff[i % std::size(staff)]);
    transaction.commit();
}

// Returns a row that has not been inserted: a full-day employee on monthly pay, with no unit or
// job chosen. addEmployee passes 0 as the pay and overwrites many of these defaults before
// inserting it.
Zantovar plainEmployee(const Database& db, int ev, const MadeUpPerson& person, const Number& monthlyPay)
{
    auto employee = db.newRow<Zantovar>();
    employee.zan11 = person.id;
    employee.zan12 = person.name;
    employee.zan13 = person.birthplace;
    employee.zan14 = person.name;
    employee.zan15 = QString::number(person.postcode);
    employee.zan16 = person.address;
    employee.zan21 = person.mothersName;
    employee.zan22 = hungarianCitizen;
    employee.zan137 = person.taj;
    employee.zan138 = person.taxId;

    employee.zan43 = Date(ev - 2, 1, 1);
    employee.zan46 = quality::employment;
    employee.zan48 = noItem;
    employee.zan49 = noItem;
    employee.zan53 = fullDayHours;
    employee.zan74 = true;
    // Computed for an open-ended employment since the start date above; givePeriod computes it
    // again once the real dates are known.
    employee.zan126 = fizszab_nap(ev, person.id, employee.zan43, {});
    employee.zan127 = 15;

    employee.zan115 = employee.zan43;
    employee.zan116 = monthlyPay;
    employee.zan63 = monthlyPay; // Left at 0, it would raise the contribution base.
    employee.zan132 = TaxMethod::Monthly;
    employee.zan133 = title::basePay;
    employee.zan134 = PayForm::Monthly;
    return employee;
}

// Like plainEmployee, this leaves the insertion to the caller, who can still set the account and
// the payee.
Zanalk plainContractor(const Database& db, int ev, const MadeUpPerson& person)
{
    auto contractor = db.newRow<Zanalk>();
    contractor.alk11 = person.id;
    contractor.alk12 = person.name;
    contractor.alk13 = person.birthplace;
    contractor.alk14 = person.mothersName;
    contractor.alk17 = QString::number(person.postcode);
    contractor.alk18 = person.address;
    contractor.alk20 = person.name;
    contractor.alk37 = person.taj;
    contractor.alk38 = person.taxId;

    contractor.alk28 = "41"; // commission
    contractor.alk30 = 10;
    contractor.alk32 = TaxMethod::Monthly;
    // The contract spans the whole year, so any month in which addContractor puts a fee lies
    // within it.
    contractor.alk43 = Date(ev, 1, 1);
    contractor.alk44 = Date(ev, 12, 31);
    return contractor;
}

} // namespace zan::install
