/*
 * Computes one person's contribution sheet for a year in memory and gathers what has to be
 * corrected in the stored rows. `berjartoltes` runs a `Computation`: the start values, twelve
 * months in calendar order, the summary line and the result. The order matters, since the
 * cumulative amounts, the remaining maximum base and the latest month line pass from one month to
 * the next. A month first takes its payslip or, without one, the cumulative row or the insured
 * days, and then its occasional payments. Changes to absences and payslips reach the database
 * through `storeSheetWrites`, a separate call.
 */
#include "payroll/contributions/contribution_sheet.h"

#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "store/database.h"
#include "store/transaction.h"

#include <array>
#include <map>

namespace zan::contributions {
namespace {

using returns::Jarlap;

/// The year in which the payer's health contribution on occasional payments began.
constexpr int occasionalHealthChargeFrom = 1997;
/// The year from which the sheet shows the contribution reliefs.
constexpr int reliefsFrom = 2015;
/// The first subject month whose return has the further employer's health part.
constexpr Month furtherHealthPartFrom{2010, 1};
/// A ceiling above this is a monthly amount, else a daily one.
const Number monthlyCeilingAbove = 50'000;

// The numbers are the second half of a line's key and so its place within the month; 2 to 4 are
// also the sequence digits of a month's further absences. The summary has the key 12 and 5, after
// all other lines.
enum LineKind { MonthLine = 1, BonusLine = 2, ProfitShareLine = 3, LastFurtherLine = 4, SummaryLine = 5 };

/// A ratio of two parameters; 0 where the divisor is.
Number ratio(const Number& amount, const Number& numerator, const Number& divisor)
{
    // With rates of 18.5 and 10, an amount of 1850 gives 1850 * 10 / 18.5 = 1000.
    return divisor.isZero() ? Number() : amount * numerator / divisor;
}

/// The keys of the lines, shared by all of them, since a large firm's sheets are held at once.
const QString& monthKey(int month)
{
    static const std::array<QString, 13> keys = [] {
        std::array<QString, 13> made;
        for (int month = 1; month <= 12; ++month)
            made[month] = monthText(month);
        return made;
    }();
    return keys[month];
}

const QString& kindKey(int kind)
{
    static const std::array<QString, 6> keys{"", "1", "2", "3", "4", "5"};
    return keys[kind];
}

QString dayText(Date date)
{
    return date.isEmpty() ? QString() : QString::number(date.day()).rightJustified(2, u'0');
}

QString monthAndDay(Date date)
{
    // 30 April 2015 is "20150430" and gives "0430".
    return date.isEmpty() ? QString() : date.toDigits().mid(4);
}

/// The seven cumulative amounts that go from line to line.
struct Running {
    Number halmjov, halmeug, hfizny, hlevny, hmagny, hfizeg, hleveg;

    void takeFrom(const Jarlap& line)
    {
        halmjov = line.halmjov;
        halmeug = line.halmeug;
        hfizny = line.hfizny;
        hlevny = line.hlevny;
        hmagny = line.hmagny;
        hfizeg = line.hfizeg;
        hleveg = line.hleveg;
    }
    void giveTo(Jarlap& line) const
    {
        line.halmjov = halmjov;
        line.halmeug = halmeug;
        line.hfizny = hfizny;
        line.hlevny = hlevny;
        line.hmagny = hmagny;
        line.hfizeg = hfizeg;
        line.hleveg = hleveg;
    }
    void raiseTo(const Jarlap& line)
    {
        halmjov = max(halmjov, line.halmjov);
        halmeug = max(halmeug, line.halmeug);
        hfizny = max(hfizny, line.hfizny);
        hlevny = max(hlevny, line.hlevny);
        hmagny = max(hmagny, line.hmagny);
        hfizeg = max(hfizeg, line.hfizeg);
        hleveg = max(hleveg, line.hleveg);
    }
};

/// The year's totals, which the summary line shows.
struct Totals {
    // The summary line shows these under other column names: `nybmjar` stands in `havijov`,
    // `egbmjar` in `havieug`, `euszjar` in `szjament`, `forrajov` in `fizny` and `kieso` in
    // `kiesonap`. `yearEnd` does the assignment.
    Number nybalap, egbalap, nybmjar, egbmjar, euszjar, eugyhoz, hminalap, forrajov, forraeho, mnypdij, mnykdij,
        munkieg, jarkedv, kieso, hfiztb;
};

/// One computation of one person's sheet; the steps are named as the trade names them.
class Computation {
public:
    // The rulebook and the person are held by reference and must outlive the object. The absences
    // are copied, since the months change them and `finish` compares the copies with the
    // originals.
    Computation(const Rulebook& rules, const PersonYear& person, Variant variant, const FundKinds& funds)
        : m_rules(rules),
          m_db(rules.db()),
          m_person(person),
          m_variant(variant),
          m_funds(funds),
          m_ev(rules.ev()),
          m_absences(person.absences)
    {
    }

    // An object serves for one run: the months add to its members, and `finish` moves the lines
    // out.
    std::optional<Sheet> run()
    {
        if (!start())
            return std::nullopt;
        for (int month = 1; month <= 12; ++month) {
            if (!monthLoop(month))
                return std::nullopt;
        }
        yearEnd();
        return finish();
    }

private:
    bool isEmployee() const { return m_person.kind == PersonKind::Employee; }
    const Zantovar& employee() const { return m_person.employee; }
    Date entry() const { return isEmployee() ? employee().zan43 : Date(); }
    Date exit() const { return isEmployee() ? employee().zan44 : Date(); }
    Date hoeleje() const { return m_month.firstDay(); }
    Date hovege() const { return m_month.lastDay(); }
    int monthDays() const { return m_month.days(); }
    // Set by `monthLoop` and null before it, so `start` must not use it. After the loop it is
    // still December's, by which `yearEnd` computes.
    const Zanparm& par() const { return *m_par; }

    /// Where the single social-security contribution stands for the pension and health contributions.
    bool singleContribution() const { return m_baseTitle->jog34 && par().par_tbjar > 0; }
    bool sheetWithSingleContribution() const { return m_variant == Variant::Berjar2 && singleContribution(); }
    // From the first month of the single contribution on, one base serves for both, so the pension
    // base replaces the health base.
    Number healthBase(const Number& before, const Number& from) const
    {
        return m_month < law::singleContributionFrom ? before : from;
    }

    // Lines

    Jarlap* find(int month, int kind)
    {
        const auto found = m_lines.find({month, kind});
        return found == m_lines.end() ? nullptr : &found->second;
    }
    Jarlap& add(int month, int kind)
    {
        // A line that exists is kept with its amounts; only its key columns are set again.
        // References to lines stay valid while others are added, as a `std::map` does not move its
        // elements, and the steps below rely on that.
        Jarlap& line = m_lines[{month, kind}];
        line.azon = m_person.azon();
        line.ho = monthKey(month);
        line.hs = kindKey(kind);
        return line;
    }
    Jarlap& lineOf(int month, int kind)
    {
        Jarlap* line = find(month, kind);
        return line ? *line : add(month, kind);
    }
    /// A month line of the whole month, its cumulative columns the running values.
    Jarlap& addWholeMonthLine()
    {
        Jarlap& line = add(m_month.number(), MonthLine);
        line.havinap = monthDays();
        line.hoveg = monthAndDay(hovege());
        m_running.giveTo(line);
        return line;
    }
    /// The line of the latest month line begun by a payslip or a month without one; else the person's first line.
    Jarlap* previousLine()
    {
        // `m_elkul` is 0 until a payslip or a month without one has begun a line. Lines that exist
        // by then come from occasional payments, and the map's first is the earliest.
        if (m_elkul > 0)
            return find(m_elkul, MonthLine);
        return m_lines.empty() ? nullptr : &m_lines.begin()->second;
    }

    // Absences

    Zantavol* absence(int month, int sequence)
    {
        // The search is in the computation's own copies, so it also finds rows added in this run.
        // The pointer holds until `addAbsence` enlarges the vector.
        const QString key = QString::number(m_ev) + monthText(month) + QString::number(sequence);
        for (Zantavol& row : m_absences) {
            if (row.zan64 == key)
                return &row;
        }
        return nullptr;
    }
    Zantavol& addAbsence(int month)
    {
        Zantavol row = m_db.newRow<Zantavol>();
        row.zan11 = m_person.azon();
        row.zan64 = QString::number(m_ev) + monthText(month) + u'1';
        m_absences.push_back(std::move(row));
        return m_absences.back();
    }
    bool countsAsInsured(const Zantavol* row) const
    {
        return row && m_rules.dictionaries().szoertek(row->zan67, "ZAN67", "kod41").text() == u"Igen";
    }
    /// The days from the start to the end, both included; 0 without an end or when the absence counts as insured.
    int lostDays(const Zantavol& row) const
    {
        if (row.zan66.isEmpty() || countsAsInsured(&row))
            return 0;
        return row.zan66 - row.zan65 + 1;
    }

    // S: the start

    bool start()
    {
        const Zanparm* january = m_rules.parm_tolt(1);
        if (!january)
            return false;
        // The cap is January's for every person and every run, whatever was loaded before.
        m_napimax = january->par_maxber > monthlyCeilingAbove ? january->par_maxber / 30 : january->par_maxber;
        const Date eveleje(m_ev, 1, 1);
        m_evnap = Date(m_ev, 12, 31) - eveleje + 1;
        if (isEmployee()) {
            const Zantovar& e = employee();
            // For months without a payslip `zan28` goes on from here. A first payslip clears the
            // running amounts and brings it in through `monthBases`, so it counts once.
            m_running.halmjov = m_running.halmeug = e.zan28;
            m_startos = m_db.has(&Zantovar::zan64) && m_db.has(&Berlist::blt187)
                        && (e.zan64 == 2 || e.zan64 == 12 || e.zan64 == 14);
            m_nyugdijas = e.zan125;
            // Fund code 0 means that there is no such fund, and a deduction of code 0 must not
            // match it.
            for (const Zanlevon& deduction : m_person.deductions)
                m_member = m_member || (m_funds.privateFund != 0 && deduction.lev11 == m_funds.privateFund);
            // Thirty days for each unit of `zan27`, and just for an exit in this year: 2 gives 60
            // days, which `monthWithoutPayslip` uses up.
            m_vegnap = !e.zan44.isEmpty() && e.zan44.year() == m_ev ? e.zan27.toInt() * 30 : 0;
            const int daysBeforeEntry = e.zan43 > eveleje ? e.zan43 - eveleje : 0;
            // The whole year's maximum base is granted here, and the months take off the days that
            // do not count. An entry on 1 March 2015 leaves 365 - 59 = 306 days at the daily cap.
            m_maxalap = (m_evnap - daysBeforeEntry) * m_napimax;
        } else {
            // `m_maxalap` starts at 0 for a contractor, whose maximum base grows by the days of
            // the occasional payments instead.
            m_member = !m_person.contractor.alk27.trimmed().isEmpty();
            m_nyugdijas = m_person.contractor.alk22;
        }
        return true;
    }

    // M: the month loop

    bool monthLoop(int month)
    {
        m_par = m_rules.parm_tolt(month);
        if (!m_par)
            return false;
        m_month = m_rules.month(month);
        const Bernap* calendar = m_rules.calendar().find(month);
        m_workingDays = calendar ? calendar->ho_00.toInt() + calendar->ho_01.toInt() : 0;
        m_closed = calendar && calendar->hozar;
        m_berall = rowOfMonth(m_person.cumulative, &Berall::all11, &Berall::ho_00);
        m_beralk = rowOfMonth(m_person.occasionalTotals, &Beralk::all11, &Beralk::ho_00);
        m_baseTitle = &m_rules.titles().title(isEmployee() ? employee().zan133 : 0);
        m_items.clear();
        for (const Zanber& item : m_person.occasionalItems) {
            if (item.ber12 == m_month.text())
                m_items.push_back(&item);
        }
        // An employee who entered after the month's first day and has no payslip for it is passed
        // over here.
        if (const Berlist* payslip = payslipOf(month))
            payslipStep(*payslip);
        else if (isEmployee() && entry() <= hoeleje())
            monthWithoutPayslip();
        // These come last, since they add to the month line that the steps above have made, and
        // make one where there is none.
        occasionalPayments();
        return true;
    }

    template <class R>
    const R* rowOfMonth(const std::vector<R>& rows, QString R::*, QString R::*month) const
    {
        for (const R& row : rows) {
            if (row.*month == m_month.text())
                return &row;
        }
        return nullptr;
    }
    const Berlist* payslipOf(int month) const
    {
        for (const Berlist& payslip : m_person.payslips) {
            if (payslip.blt00 == monthText(month))
                return &payslip;
        }
        return nullptr;
    }

    // P: a month with a payslip

    void payslipStep(const Berlist& p)
    {
        yearBases(p);
        employersContributions(p);
        m_totals.eugyhoz += p.blt38;
        fillQuality(p);

        // The running sums and the absence code go on from the previous line.
        const bool firstLine = m_lines.empty();
        // `capsOfThePayslip` writes its results into the line and not into `m_running`, so the
        // amounts that hold at the end of the last month are read back from its line.
        m_running = {};
        m_tavoka = 0;
        if (Jarlap* previous = previousLine()) {
            m_running.takeFrom(*previous);
            m_tavoka = previous->tavoka;
        }
        // The month's own line: its days, its last day and its insured days.
        Jarlap& line = add(m_month.number(), MonthLine);
        line.havinap = monthDays();
        line.hoveg = monthAndDay(hovege());
        insuredDays(p, line);
        // Set after `previousLine` was asked: before that, the month would have been its own
        // predecessor.
        m_elkul = m_month.number();
        line.tavnap = p.blt27;

        // This lowers `m_maxalap` by the lost days, so it comes before the line takes its maximum
        // base, from which `capsOfThePayslip` computes the ceilings.
        firstLostInterval(p, line);
        line.maxalap = m_maxalap;
        monthBases(p, line, firstLine);
        employeesContributions(p, line);
        if (m_ev >= reliefsFrom) {
            const Number reliefs = p.blt192k + p.blt194k + p.blt195k;
            line.jarkedv += reliefs;
            m_totals.jarkedv += reliefs;
        }
        if (m_db.has(&Berlist::blt191) && par().par_nyug4 > 0)
            m_totals.munkieg += p.blt191;
        deductionSlots(p, line);
        // The contributions must be complete by now, from the payslip's own fields and from its
        // deduction slots, since the ceiling cuts their sum.
        capsOfThePayslip(line);
        // Filled before `taxFreePayments`, which passes over a month line that has `betegnap` and
        // puts the first payment on the next line.
        if (p.blt33 > 0) {
            line.betegnap = p.blt33;
            line.betegkul = p.blt34;
        }
        taxFreePayments(p);
        furtherAbsences();
        wageItemSlots(p);
        allowanceSlots(p);
    }

    /// The year's health and pension bases.
    void yearBases(const Berlist& p)
    {
        if (!sheetWithSingleContribution())
            m_totals.egbalap += healthBase(p.blt24, p.blt25);
        m_totals.nybalap += p.blt25;
    }

    /// The return of the payslip's posting month: the reduced one of the second half of 2009.
    bool returnContributions(const Berlist& p)
    {
        const Month subject = m_month;
        bool found = false;
        // One body serves both kinds of return, whose rows differ in type; the column for the
        // further health part differs too and is passed in. Several returns of one posting month
        // add up.
        const auto take = [&](const auto& row, const Number& furtherHealth) {
            found = true;
            m_totals.nybmjar += m_ev < law::socialTaxFrom.year() ? row.adj25 : row.adj27;
            m_totals.egbmjar += row.adj23 + row.adj24 + furtherHealth;
            m_totals.euszjar += row.adj153;
        };
        if (law::reducedEmployerRates.contains(subject)) {
            for (const Adjbev2& row : m_person.reducedReturns) {
                if (row.adt10 == p.blt10)
                    take(row, row.adj24k);
            }
        } else {
            for (const Adjbev& row : m_person.returns) {
                if (row.adt10 == p.blt10)
                    take(row, subject >= furtherHealthPartFrom ? row.adj558 : Number());
            }
        }
        return found;
    }

    /// The employer's contributions by the flags of a title, the first that applies.
    void employersByTitle(const Berjogcm& title, const Number& amount)
    {
        // The order decides: from the social tax's first year a title with `jog22` books the whole
        // amount here, even with `jog21` set, and is not split below.
        if (m_ev >= law::socialTaxFrom.year() && title.jog22) {
            m_totals.nybmjar += amount;
        } else if (title.jog21 && title.jog22) {
            // With rates of 24 and 27, an amount of 270 gives 240 to pension; the other 30 go to
            // health as a difference, so rounding loses nothing.
            const Number pension = round(ratio(amount, par().par_tb0, par().par_tb1));
            m_totals.nybmjar += pension;
            m_totals.egbmjar += amount - pension;
        } else if (title.jog22) {
            m_totals.nybmjar += amount;
        } else if (title.jog21) {
            m_totals.egbmjar += amount;
            // Remembered because `yearEnd` splits the pension part off this sum when the database
            // has no returns.
            m_unsplit += amount;
        } else if (title.jog24) {
            m_totals.euszjar += amount;
        }
    }

    /// The employer's contributions of the payslip.
    void employersContributions(const Berlist& p)
    {
        // One source serves for each payslip: `blt187`, the posted return or the title's flags.
        // Taking two would book the month twice.
        if (m_startos) {
            m_totals.egbmjar += p.blt187 - roundedPercent(p.blt40, par().par_start2);
            m_totals.nybmjar += p.blt187 - roundedPercent(p.blt39, par().par_start1);
        } else if (!returnContributions(p)) {
            employersByTitle(*m_baseTitle, p.blt26);
        }
    }

    /// A payslip without an employment quality takes the employee's.
    void fillQuality(const Berlist& p)
    {
        // Only noted here; `storeSheetWrites` looks at the payslip again before it fills the
        // field.
        if (m_db.has(&Berlist::blt46) && !hasEmploymentQuality(p.blt46) && hasEmploymentQuality(employee().zan46))
            m_writes.qualities.emplace_back(p.recno, employee().zan46);
    }

    /// The month line's insured days.
    void insuredDays(const Berlist& p, Jarlap& line)
    {
        // An entry on the 10th takes 9 days off. When the payslip's interval ends on the day
        // before the entry, those days stay in and appear as lost days instead.
        if (m_month.contains(entry()) && p.blt36 != entry() - 1)
            line.havinap -= entry().day() - 1;
        if (m_month.contains(exit()) && p.blt35 != exit() + 1)
            line.havinap -= monthDays() - exit().day();
    }

    /// The month's first lost-time interval.
    void firstLostInterval(const Berlist& p, Jarlap& line)
    {
        Zantavol* first = absence(m_month.number(), 1);
        const bool interrupted =
            (p.blt37 > 0 && m_month.contains(p.blt35)) || first || (!exit().isEmpty() && p.blt35 == exit() + 1);
        if (interrupted) {
            int lost = 0;
            if (p.blt37 > 0 || (first && (first->zan67 > 0 || !first->zan139.trimmed().isEmpty()))) {
                // A stored absence, or one the payslip reports: its interval, cut at the exit.
                if (!first)
                    first = &addAbsence(m_month.number());
                else
                    line.jegyzet = first->zan139;
                // The payslip's interval replaces a stored one that is open or ends later: the 5th
                // to the 20th becomes the 5th to the 12th when the payslip says so. `finish`
                // reports the change.
                if (p.blt37 > 0 && (first->zan66.isEmpty() || first->zan66 > p.blt36)) {
                    first->zan65 = p.blt35;
                    first->zan66 = p.blt36;
                    first->zan67 = p.blt37;
                }
                line.tol = dayText(first->zan65);
                // An exit inside the absence ends it: from the 10th with an exit on the 15th, 15 -
                // 10 + 1 = 6 days are lost.
                const bool exitWithin =
                    !exit().isEmpty() && exit() >= first->zan65 && (first->zan66.isEmpty() || exit() <= first->zan66);
                if (exitWithin) {
                    line.ig = dayText(exit());
                    lost = exit() - first->zan65 + 1;
                } else {
                    line.ig = dayText(first->zan66);
                    lost = first->zan66.isEmpty() ? 0 : first->zan66 - first->zan65 + 1;
                }
                if (countsAsInsured(first))
                    lost = 0;
                m_totals.kieso += lost;
            } else {
                // Otherwise the payslip's own interval.
                line.tol = dayText(p.blt35);
                line.ig = dayText(p.blt36);
                lost = p.blt36.isEmpty() ? 0 : p.blt36 - p.blt35 + 1;
            }
            // The lost days lower the month's maximum base.
            line.kiesonap = lost;
            m_maxalap -= lost * m_napimax;
            line.tavoka = first ? first->zan67 : 0;
        } else if (line.tavnap > 0) {
            // No interval, but days absent: the whole month, the days before the entry or after the exit, or
            // days that cannot be placed.
            if (line.tavnap == m_workingDays) {
                // The days absent equal the month's working days and weekday holidays, so the
                // whole month is lost, under the reason carried over from the previous line.
                line.tol = "01";
                line.ig = dayText(hovege());
                line.tavoka = m_tavoka;
                m_maxalap -= monthDays() * m_napimax;
                m_totals.kieso += monthDays();
                line.kiesonap = monthDays();
            } else if (p.blt35 == hoeleje() && !entry().isEmpty() && p.blt36 == entry() - 1) {
                // An entry on the 10th gives 01 to 09 and 9 days. `m_maxalap` is not lowered,
                // since `start` has already left out the days before the entry.
                line.tol = "01";
                line.ig = dayText(p.blt36);
                line.kiesonap = p.blt36.day();
            } else if (!exit().isEmpty() && p.blt35 == exit() + 1 && p.blt36 == hovege()) {
                line.tol = dayText(p.blt35);
                line.ig = dayText(hovege());
                line.kiesonap = hovege() - exit();
            } else {
                // `ig` holds a number of days here and not a day of the month; the cap and the
                // lost days stay as they are.
                line.tol = "??";
                line.ig = line.tavnap.toString().rightJustified(2);
            }
        }
    }

    /// The month line's bases.
    void monthBases(const Berlist& p, Jarlap& line, bool firstLine)
    {
        // `zan28` enters with the person's first line and is then inherited through `halmjov`:
        // with 100,000 brought in, two months of 50,000 give 150,000 and 200,000.
        const Number carried = firstLine && isEmployee() ? employee().zan28 : Number();
        line.havijov = p.blt25;
        line.havieug = healthBase(p.blt24, p.blt25);
        line.halmjov = m_running.halmjov + line.havijov + carried;
        if (!sheetWithSingleContribution())
            line.halmeug = m_running.halmeug + line.havieug + carried;
    }

    /// The single contribution of a payslip or of an item, as the sheet's variant shows it.
    void singleContributionOf(const Number& amount, Jarlap& line, Number& nyug, Number& eugy)
    {
        // With a total rate of 18.5, of which 10 is pension, 1850 splits into 1000 and 850.
        const Number pension = round(ratio(amount, par().par_nyug1, par().par_tbjar));
        if (m_variant == Variant::Berjar2) {
            // This variant shows the contribution undivided, with the pension part beside it, and
            // leaves `nyug` and `eugy` as they came. The cumulative column is taken from the
            // year's total, not from the previous line.
            line.fiztb += amount;
            line.fiztbny += pension;
            m_totals.hfiztb += amount;
            line.hfiztb = m_totals.hfiztb;
            return;
        }
        nyug += pension;
        eugy += round(ratio(amount, par().par_tbjar - par().par_nyug1, par().par_tbjar));
    }

    /// The employee's contributions of the payslip.
    void employeesContributions(const Berlist& p, Jarlap& line)
    {
        Number nyug = p.blt192;
        Number eugy = p.blt194;
        if (singleContribution()) {
            // In these months `blt192` holds the whole single contribution, so both parts are made
            // from it alone.
            nyug = eugy = Number();
            singleContributionOf(p.blt192, line, nyug, eugy);
            if (m_variant == Variant::Berjar2)
                return;
        }
        line.fizny += nyug;
        line.fizeg += eugy;
        // Withheld is the contribution less the reliefs, each of which lowers its own side:
        // `blt192k` pension, the other two health.
        line.levny += nyug - p.blt192k;
        line.leveg += eugy - p.blt194k - p.blt195k;
    }

    /// The contributions and fund fees of the payslip's deduction slots.
    void deductionSlots(const Berlist& p, Jarlap& line)
    {
        constexpr int pensionContribution = 92;
        constexpr int healthContribution = 94;
        for (const Slot& slot : slotsOf(p, SlotGroup::Deductions)) {
            if (slot.code == pensionContribution) {
                line.fizny += slot.amount;
            } else if (slot.code == healthContribution) {
                line.fizeg += slot.amount;
            } else if (m_funds.privateFund != 0 && slot.code == m_funds.privateFund) {
                m_totals.mnypdij += slot.amount;
                line.magny += slot.amount;
            } else if (m_funds.supplementaryFund != 0 && slot.code == m_funds.supplementaryFund) {
                m_totals.mnykdij += slot.amount;
                line.magny += slot.amount;
            } else if (m_funds.employersSupplement != 0 && slot.code == m_funds.employersSupplement) {
                m_totals.munkieg += slot.amount;
            }
        }
    }

    /// The cumulated contributions, under the ceiling.
    void capsOfThePayslip(Jarlap& line)
    {
        line.hfizny = m_running.hfizny + line.fizny;
        line.hmagny = m_running.hmagny + line.magny;
        if (par().par_maxber > 0) {
            // A maximum base of 1,000,000 at 10 percent gives a cap of 100,000. With 95,000 booked
            // before and 8,000 this month, the month is cut to 5,000 and the cumulative amount
            // stands at 100,000.
            const Number cap = roundedPercent(line.maxalap, par().par_nyug1);
            if (cap < line.hfizny) {
                line.fizny = cap - m_running.hfizny;
                line.hfizny = cap;
            }
        }
        line.hfizeg = m_running.hfizeg + line.fizeg;
        // The health contribution has a ceiling up to `healthCeilingUntil`; after that month the
        // cumulated amount runs on uncut.
        if (m_month <= law::healthCeilingUntil && par().par_maxber > 0) {
            const Number cap = roundedPercent(line.maxalap, par().par_eujar);
            if (cap < line.hfizeg) {
                line.fizeg = cap - m_running.hfizeg;
                line.hfizeg = cap;
            }
        }
        line.hlevny = m_running.hlevny + line.levny;
        line.hleveg = m_running.hleveg + line.leveg;
    }

    /// Each tax-free payment on a line of its own as long as there are lines; the fourth takes the rest.
    void taxFreePayments(const Berlist& p)
    {
        int kind = MonthLine;
        for (const Slot& slot : slotsOf(p, SlotGroup::TaxFree)) {
            if (slot.amount <= 0)
                continue;
            Jarlap* line = &lineOf(m_month.number(), kind);
            if (kind < LastFurtherLine && (line->betegnap > 0 || line->szjament != 0)) {
                ++kind;
                line = &lineOf(m_month.number(), kind);
            }
            if (line->szjament != 0) {
                line->szjament += slot.amount;
            } else {
                line->jogcim = slot.code;
                line->szjament = slot.amount;
            }
        }
    }

    /// The month's second to fourth absence, each on the line of its sequence.
    void furtherAbsences()
    {
        for (int kind = BonusLine; kind <= LastFurtherLine; ++kind) {
            Jarlap& line = lineOf(m_month.number(), kind);
            const Zantavol* row = absence(m_month.number(), kind);
            if (!row)
                continue;
            line.tol = dayText(row->zan65);
            line.ig = dayText(row->zan66);
            line.tavoka = row->zan67;
            line.jegyzet = row->zan139;
            const int lost = lostDays(*row);
            // The month line has its maximum base already, so these days lower the ceiling from
            // the next line on.
            m_maxalap -= lost * m_napimax;
            m_totals.kieso += lost;
            line.kiesonap = lost;
        }
    }

    /// The line of a bonus or profit share, or the month line; none for another title.
    std::optional<int> targetOfSlot(const Berjogcm& title, const Number& amount, bool raisesCeiling)
    {
        const TitleKinds kinds = m_rules.titles().kindsOf(title);
        if (kinds.has(SpecialTitle::LeaveRedemption)) {
            // The maximum base is raised to the redemption if that is greater, not increased by
            // it. Allowances do not raise it.
            if (raisesCeiling)
                m_maxalap = max(m_maxalap, amount);
            return MonthLine;
        }
        if (kinds.has(SpecialTitle::Bonus))
            return BonusLine;
        if (kinds.has(SpecialTitle::ProfitShare))
            return ProfitShareLine;
        return std::nullopt;
    }

    /// A wage item's health and pension amounts move from the month line to the line its title belongs to.
    void wageItemSlots(const Berlist& p)
    {
        for (const Slot& slot : slotsOf(p, SlotGroup::WageItems)) {
            const Berjogcm* title = m_rules.titles().find(slot.code);
            if (!title)
                continue;
            const std::optional<int> target = targetOfSlot(*title, slot.amount, true);
            if (!target)
                continue;
            // For a leave redemption both references are the month line, and the addition and the
            // subtraction cancel out.
            Jarlap& monthLine = lineOf(m_month.number(), MonthLine);
            Jarlap& line = lineOf(m_month.number(), *target);
            if (title->jog31) {
                line.havieug += slot.amount;
                monthLine.havieug -= slot.amount;
            }
            if (title->jog32) {
                line.havijov += slot.amount;
                monthLine.havijov -= slot.amount;
            }
        }
    }

    /// An allowance moves to its line only as far as the month line has the base.
    void allowanceSlots(const Berlist& p)
    {
        for (const Slot& slot : slotsOf(p, SlotGroup::Allowances)) {
            const Berjogcm* title = m_rules.titles().find(slot.code);
            if (!title)
                continue;
            const std::optional<int> target = targetOfSlot(*title, slot.amount, false);
            if (!target)
                continue;
            Jarlap& monthLine = lineOf(m_month.number(), MonthLine);
            Jarlap& line = lineOf(m_month.number(), *target);
            // The amount moves whole or not at all: 300 from a month base of 1000 leaves 700; with
            // a base of 200 it is added to the line and taken off it again.
            const auto move = [&](Number Jarlap::*base) {
                line.*base += slot.amount;
                (monthLine.*base >= slot.amount ? monthLine.*base : line.*base) -= slot.amount;
            };
            // `m_running` still holds the state before this month, so an allowance moves only once
            // earlier months have booked the contribution concerned.
            if (title->jog31 && m_running.hfizeg > 0)
                move(&Jarlap::havieug);
            if (title->jog32 && m_running.hfizny > 0)
                move(&Jarlap::havijov);
        }
    }

    // N: a month without a payslip

    void monthWithoutPayslip()
    {
        const Zantovar& e = employee();
        Jarlap* current = previousLine();
        // The months after the exit for which a severance pay is liable.
        int vegmarad = 0;
        if (m_vegnap > 0) {
            // Sixty days after an exit on 10 April, with no payslip from April on, go down by 20
            // to 40, by 31 to 9 in May, and to 0 in June.
            const int toCover = m_month.contains(exit()) ? hovege() - exit() : monthDays();
            if (m_vegnap > toCover) {
                m_vegnap -= toCover;
            } else {
                vegmarad = toCover - m_vegnap;
                m_vegnap = 0;
            }
        }
        // Once the severance days are used up, the month's pay stands only in the cumulative row.
        if (m_vegnap == 0) {
            // The month of the exit is not taken from the cumulative row. The line made here also
            // keeps the insured month line below from being made.
            if (m_berall && !m_month.contains(exit())) {
                current = &fromCumulativeRow();
                vegmarad = 0;
            } else {
                vegmarad = !exit().isEmpty() && exit().year() == m_ev ? monthDays() : 0;
            }
        }
        m_maxalap -= vegmarad * m_napimax;
        if (current)
            m_running.raiseTo(*current);

        // The insured month line.
        const Date liableUntil = exit() + e.zan27.toInt() * 30;
        if ((exit().isEmpty() || liableUntil >= hoeleje()) && !find(m_month.number(), MonthLine)) {
            // An exit on 10 April with 30 days of liability reaches 10 May, so May's line has 10
            // days and April's the whole month.
            const Date ignap = exit().isEmpty() ? hovege() : std::min(hovege(), liableUntil);
            m_totals.kieso += ignap.day();
            m_elkul = m_month.number();
            Jarlap& line = add(m_month.number(), MonthLine);
            line.havinap = ignap.day();
            line.hoveg = monthAndDay(ignap);
            line.tol = "01";
            line.ig = dayText(ignap);
            line.tavnap = m_workingDays;
            // The cumulative amounts go over unchanged, so that the next month finds them through
            // `previousLine`.
            m_running.giveTo(line);
            Zantavol* first = absence(m_month.number(), 1);
            const bool longAbsence =
                !e.zan65.isEmpty() && (e.zan66.isEmpty() || (hoeleje() >= e.zan65 && hoeleje() <= e.zan66));
            if (longAbsence) {
                line.tavoka = e.zan67;
                // `vegmarad` has already taken a month's days off the cap when it is not 0; they
                // must not go twice.
                if (vegmarad == 0 && !countsAsInsured(first))
                    m_maxalap -= monthDays() * m_napimax;
            } else {
                line.tavoka = first ? first->zan67 : 0;
            }
            // A long absence without an end gets one, and so a row, only in a closed month. In an
            // open one `tavveg` stays empty and no absence is added.
            const Date tavveg = e.zan66.isEmpty() && m_closed ? ignap : e.zan66;
            if (!first && !tavveg.isEmpty() && (e.zan65.isEmpty() || m_month >= Month::of(e.zan65))
                && m_month <= Month::of(tavveg)) {
                Zantavol& row = addAbsence(m_month.number());
                row.zan65 = hoeleje();
                row.zan66 = ignap;
                row.zan67 = std::max(e.zan67, 1);
            }
            current = &line;
        }
        // The month's maximum base and the ceiling.
        if (current) {
            current->maxalap = m_maxalap;
            applyCeiling(*current);
        }
    }

    /// The ceiling on a line's cumulated contributions.
    void applyCeiling(Jarlap& line)
    {
        if (par().par_maxber <= 0)
            return;
        const Number pensionCap = roundedPercent(line.maxalap, par().par_nyug1);
        // Here the month's amount is already in the cumulative one, so the excess is taken off
        // both: 103,000 against a cap of 100,000 lowers each by 3,000.
        if (pensionCap < line.hfizny) {
            line.fizny -= line.hfizny - pensionCap;
            line.hfizny = pensionCap;
        }
        if (m_month <= law::healthCeilingUntil) {
            const Number healthCap = roundedPercent(line.maxalap, par().par_eujar);
            if (healthCap < line.hfizeg) {
                line.fizeg -= line.hfizeg - healthCap;
                line.hfizeg = healthCap;
            }
        }
    }

    /// The month line of a month whose pay stands only in the cumulative row.
    Jarlap& fromCumulativeRow()
    {
        m_elkul = m_month.number();
        Jarlap& line = add(m_month.number(), MonthLine);
        line.havinap = monthDays();
        line.hoveg = monthAndDay(hovege());
        line.halmjov = m_running.halmjov;
        line.halmeug = m_running.halmeug;
        const Berall& all = *m_berall;
        // The occasional payments of the month book their own withheld contributions in step Z.
        const bool occasionalHere = m_beralk && m_items.empty();
        const Number occasionalPension = occasionalHere ? m_beralk->ho_25 : Number();
        const Number occasionalHealth = occasionalHere ? m_beralk->ho_26 : Number();

        const Number c = nyugjar(par(), occasionalPension, true) + nyugjar(par(), all.ho_25, true);
        // For a fund member the pension contribution is divided by the two rates: 1000 with rates
        // of 10 and 8 gives 800 to the fund and leaves 200.
        const Number f = m_member ? round(ratio(c, par().par_nyug2, par().par_nyug1)) : Number();
        line.fizny = line.levny = c - f;
        line.magny = f;
        m_running.hfizny += c - f;
        m_running.hlevny += c - f;
        m_running.hmagny += f;
        line.hfizny = m_running.hfizny;
        line.hlevny = m_running.hlevny;
        line.hmagny = m_running.hmagny;
        m_totals.mnypdij += f;

        Number h = eugyjar(par(), occasionalHealth, true) + eugyjar(par(), occasionalHealth, false, true)
                   + eugyjar(par(), all.ho_26, m_baseTitle->jog31)
                   + eugyjar(par(), all.ho_26, false, m_baseTitle->jog52);
        if (m_baseTitle->jog62)
            h += roundedPercent(all.ho_13, par().par_mpjar);
        line.fizeg = line.leveg = h;
        m_running.hfizeg += h;
        m_running.hleveg += h;
        line.hfizeg = m_running.hfizeg;
        line.hleveg = m_running.hleveg;

        const Number health = healthBase(all.ho_26, all.ho_25);
        line.havijov += all.ho_25;
        line.havieug += health;
        // The running bases are not raised here; `monthWithoutPayslip` takes them over from the
        // line with `raiseTo`.
        line.halmjov += all.ho_25;
        m_totals.nybalap += all.ho_25;
        if (!sheetWithSingleContribution()) {
            line.halmeug += health;
            m_totals.egbalap += health;
        }
        return line;
    }

    // Z: the occasional payments

    void occasionalPayments()
    {
        // A contractor goes on even without items, and so gets a line for each month of the year;
        // an employee's month is left as it is.
        if (m_items.empty() && isEmployee())
            return;
        const int month = m_month.number();
        Jarlap* existing = find(month, MonthLine);
        Jarlap& line = existing ? *existing : addWholeMonthLine();
        if (!isEmployee()) {
            const Number firstDays = m_items.empty() ? Number() : m_items.front()->ber29;
            if (!existing) {
                if (!m_items.empty()) {
                    m_maxalap += m_napimax * (firstDays.isZero() ? Number(monthDays()) : firstDays);
                    if (!firstDays.isZero())
                        line.havinap = firstDays;
                }
                line.maxalap = m_maxalap;
            } else if (!firstDays.isZero()) {
                m_maxalap += m_napimax * firstDays;
                line.havinap += firstDays;
                line.maxalap = m_maxalap;
            }
        }
        // The bases come once from the month's totals row; the items after it add contributions
        // and no bases.
        if (m_beralk) {
            line.havijov += m_beralk->ho_25;
            line.havieug += m_beralk->ho_26;
            line.halmjov += m_beralk->ho_25;
            line.halmeug += m_beralk->ho_26;
            m_totals.egbalap += healthBase(m_beralk->ho_26, m_beralk->ho_25);
            m_totals.nybalap += m_beralk->ho_25;
        }
        for (const Zanber* item : m_items)
            occasionalItem(*item);
    }

    /// One item of the month, on the line its title belongs to.
    void occasionalItem(const Zanber& item)
    {
        const Berjogcm* title = m_rules.titles().find(item.ber27);
        if (!title)
            return;
        const int month = m_month.number();
        // Unlike a payslip slot, an item of any other title is booked as well, on the month line.
        const int kind = targetOfSlot(*title, item.ber14, true).value_or(MonthLine);
        Jarlap& line = lineOf(month, kind);
        // The month's amounts go to the title's line, the cumulative ones to the month line,
        // because the next month reads them there through `previousLine`.
        Jarlap& monthLine = lineOf(month, MonthLine);

        constexpr int taxFree = 1;
        constexpr int benefitOutsideWages = 7;
        if (title->jog13 == taxFree || (title->jog13 == benefitOutsideWages && item.ber20.isZero())) {
            line.szjament += item.ber14;
            line.jogcim = item.ber27;
        }
        if (m_ev >= occasionalHealthChargeFrom && title->jog20 && !title->jog17 && m_db.has(&Zanparm::par_eho)) {
            // `ber30` is a percentage that stays out of the base: 10,000 with 10 leaves 9,000. For
            // a title with `jog32` the ceiling is `par_maxber` for each day of `ber29`, or of the
            // month where that is 0.
            Number base = item.ber14 * (Number(1) - item.ber30 / 100);
            if (title->jog32 && par().par_maxber > 0)
                base = min(base, par().par_maxber * (item.ber29.isZero() ? Number(monthDays()) : item.ber29));
            m_totals.hminalap += roundedPercent(base, par().par_eho);
        }
        Number nyug = item.ber15;
        Number eugy;
        // `ber16` is one of two things by the title's flag: the person's health contribution,
        // booked on the lines, or an amount that only the year's totals show.
        Number healthAtSource;
        (title->jog30 ? healthAtSource : eugy) = item.ber16;
        if (nyug > 0) {
            Number f;
            // `ber35` is a fund part held apart from `ber15`: 200 and 800 make 1000, of which 800
            // is `f` and 200 goes to `fizny`. Without it `f` is worked out from `ber15` by the two
            // rates.
            if (m_member) {
                f = item.ber35;
                if (item.ber35 > 0)
                    nyug += item.ber35;
                if (f.isZero())
                    f = round(ratio(nyug, par().par_nyug2, par().par_nyug1));
            }
            line.fizny += nyug - f;
            line.magny += f;
            line.levny += nyug - f;
            monthLine.hfizny += nyug - f;
            monthLine.hmagny += f;
            monthLine.hlevny += nyug - f;
            m_totals.mnypdij += f;
        }
        if (eugy > 0) {
            line.fizeg += eugy;
            line.leveg += eugy;
            monthLine.hfizeg += eugy;
            monthLine.hleveg += eugy;
        }
        if (item.ber37 > 0) {
            Number pension, health;
            // In the `Berjar2` variant both parts stay 0, since the call itself books the amount
            // on the month line, and the additions below change nothing.
            singleContributionOf(item.ber37, monthLine, pension, health);
            monthLine.fizny += pension;
            monthLine.levny += pension;
            monthLine.hfizny += pension;
            monthLine.hlevny += pension;
            monthLine.fizeg += health;
            monthLine.leveg += health;
            monthLine.hfizeg += health;
            monthLine.hleveg += health;
        }
        if (healthAtSource > 0) {
            m_totals.forrajov += item.ber14;
            m_totals.forraeho += item.ber16;
        }
        // Done after each item, so that a following month without a payslip and `yearEnd` start
        // from the amounts just booked.
        m_running.takeFrom(monthLine);
        employersByTitle(*title, item.ber22);
    }

    // E: the year's end

    void yearEnd()
    {
        if (isEmployee()) {
            const Berjogcm& title = m_rules.titles().title(employee().zan133);
            // Without a return the year splits off the pension part of what the months booked whole as health;
            // what they split already, or booked as pension, stays.
            if (!m_startos && !m_nyugdijas && !m_db.has<Adjbev>()) {
                const Number pension = round(ratio(m_unsplit, par().par_tb0, par().par_tb1));
                m_totals.nybmjar += pension;
                m_totals.egbmjar -= pension;
            }
            if (m_nyugdijas && title.jog22) {
                // For a pensioner this replaces what the months have summed by one percentage of
                // the year's base, at December's rates.
                const Number& rate = m_ev >= law::socialTaxFrom.year() ? par().par_tb1 : par().par_tb0;
                m_totals.nybmjar = roundedPercent(m_totals.nybalap, rate);
            }
        }
        // Without a December line the amounts are 0, and the comparisons below fall back on the
        // running ones.
        const Jarlap december = [&] {
            const Jarlap* line = find(12, MonthLine);
            return line ? *line : Jarlap();
        }();
        Jarlap& summary = add(12, SummaryLine);
        // Equal means that the year's base fills the cap of all its days. The contribution is then
        // worked out once from that base, less the fund fees, instead of being taken from the
        // months.
        if (m_totals.nybalap == m_evnap * m_napimax)
            summary.hfizny = roundedPercent(m_totals.nybalap, par().par_nyug1) - m_totals.mnypdij;
        else
            summary.hfizny = max(m_running.hfizny, december.hfizny);
        // What was withheld is the year's whole, December's included, also at the ceiling: the running value stands
        // before December's payslip.
        summary.hlevny = max(m_running.hlevny, december.hlevny);
        // December's cumulative base includes what `zan28` brought in; the sum of the months does
        // not.
        m_totals.egbalap = max(m_totals.egbalap, december.halmeug);
        if (m_ev <= law::healthCeilingUntil.year() && m_totals.egbalap == m_evnap * m_napimax) {
            summary.hfizeg = roundedPercent(m_totals.egbalap, par().par_eujar);
        } else {
            summary.hfizeg = max(m_running.hfizeg, december.hfizeg);
        }
        summary.hleveg =
            m_ev <= law::healthCeilingUntil.year() ? m_running.hleveg : max(m_running.hleveg, december.hleveg);

        summary.kiesonap = m_totals.kieso;
        summary.havijov = m_totals.nybmjar;
        summary.halmjov = m_totals.nybalap;
        summary.havieug = m_totals.egbmjar;
        summary.halmeug = m_totals.egbalap;
        summary.jarkedv = m_totals.jarkedv;
        summary.maxalap = m_maxalap;
        summary.hmagny = m_totals.mnypdij;
        summary.magny = m_totals.mnykdij;
        summary.hfiztb = m_variant == Variant::Berjar ? m_totals.munkieg : m_totals.hfiztb;
        summary.fizeg = m_totals.eugyhoz;
        summary.hminalap = m_totals.hminalap;
        summary.fiztb = m_totals.forraeho;
        summary.fizny = m_totals.forrajov;
        summary.szjament = m_totals.euszjar;
        if (isEmployee())
            summary.jegyzet = insuredPeriod();
        // The lines are kept and returned, but marked, the summary among them.
        if (m_totals.egbalap.isZero() && m_totals.nybalap.isZero()) {
            for (auto& [key, line] : m_lines)
                line.listara = false;
        }
    }

    /// The employee's insured period of the year: its first and last day as mmdd, the entry and the exit date.
    QString insuredPeriod() const
    {
        const Date first(m_ev, 1, 1);
        const Date last(m_ev, 12, 31);
        const QString start = monthAndDay(std::max(first, entry()));
        const QString end = monthAndDay(exit().isEmpty() ? last : std::min(last, exit()));
        // Texts of eight digits compare like dates, so an earlier entry shows as 19980101.
        const QString entered = std::max(entry().toDigits(), QStringLiteral("19980101"));
        const QString left = exit().isEmpty() ? QString(8, u' ') : exit().toDigits();
        // The text has fixed places of 4, 4, 8 and 8 characters, with blanks for a missing exit:
        // from 1 March to 15 September 2015 it is "0301", "0915", "20150301" and "20150915" in a
        // row.
        return start + end + entered + left;
    }

    Sheet finish()
    {
        Sheet sheet;
        sheet.lines.reserve(m_lines.size());
        // The map's order of month and kind becomes the order of the sheet, with the summary last.
        for (auto& [key, line] : m_lines)
            sheet.lines.push_back(std::move(line));
        sheet.writes = std::move(m_writes);
        // Rows are only ever appended to `m_absences`, so an index below the old size means the
        // same row in both vectors, and one beyond it a new row.
        for (std::size_t i = 0; i < m_absences.size(); ++i) {
            if (i >= m_person.absences.size())
                sheet.writes.addedAbsences.push_back(m_absences[i]);
            else if (!m_db.differences(m_person.absences[i], m_absences[i]).empty())
                sheet.writes.changedAbsences.emplace_back(m_person.absences[i], m_absences[i]);
        }
        return sheet;
    }

    const Rulebook& m_rules;
    const Database& m_db;
    const PersonYear& m_person;
    Variant m_variant;
    FundKinds m_funds;
    int m_ev;

    int m_evnap = 0;
    Number m_napimax;
    // What is left of the year's maximum base: lost days lower it, a leave redemption or a
    // contractor's days may raise it.
    Number m_maxalap;
    bool m_startos = false;
    bool m_nyugdijas = false;
    bool m_member = false;
    int m_vegnap = 0;

    Running m_running;
    int m_tavoka = 0;
    Totals m_totals;
    Number m_unsplit; ///< The employer's contributions booked whole as health, by a title of that alone.
    int m_elkul = 0;
    std::map<std::pair<int, int>, Jarlap> m_lines;
    std::vector<Zantavol> m_absences;
    SheetWrites m_writes;

    // The month in hand.
    Month m_month;
    const Zanparm* m_par = nullptr;
    int m_workingDays = 0; ///< Working days and weekday holidays.
    bool m_closed = false;
    const Berall* m_berall = nullptr;
    const Beralk* m_beralk = nullptr;
    const Berjogcm* m_baseTitle = nullptr;
    std::vector<const Zanber*> m_items;
};

} // namespace

FundKinds findFundKinds(const Dictionaries& dictionaries)
{
    const PensionFundItems items = dictionaries.pensionFundItems();
    return {items.membership, items.employeesSupplement, items.employersSupplement};
}

std::optional<Sheet> berjartoltes(const Rulebook& rules, const PersonYear& person, Variant variant,
                                  const FundKinds& funds)
{
    return Computation(rules, person, variant, funds).run();
}

void storeSheetWrites(Database& db, const SheetWrites& writes)
{
    if (writes.isEmpty())
        return;
    // The rows record what the month's payslips and the employee's long absence already say, also of a month that is
    // closed: a closed month's absence is written only from them.
    const UncheckedWrites fromPayslips(db);
    // All rows go in together or none does; `fromPayslips` was made first and so outlasts the
    // transaction.
    Transaction transaction(db);
    for (Zantavol row : writes.addedAbsences)
        db.insert(row);
    for (auto [before, after] : writes.changedAbsences)
        db.update(before, after);
    for (const auto& [recno, quality] : writes.qualities) {
        // A quality set meanwhile stays.
        const std::optional<Berlist> payslip = db.from<Berlist>().whereRecno(recno).first();
        // A payslip deleted since the computation is passed over without an error.
        if (payslip && !hasEmploymentQuality(payslip->blt46)) {
            Berlist filled = *payslip;
            filled.blt46 = quality;
            db.update(*payslip, filled);
        }
    }
    transaction.commit();
}

QString parameterFailureOfSheets()
{
    return QStringLiteral("Paraméter betöltési hiba,\njárulék-kigyűjtés nem végezhető!");
}

} // namespace zan::contributions
