/*
 * Turns one payslip into the entries of its left and right columns, with the running totals of the
 * year on request. egyber makes a Writer for a single payslip and calls earnings, then deductions;
 * both fill the shared m_column, hand it over and leave it empty. Within deductions the order is
 * fixed: the contributions count their lines and note whether the person is insured, the deduction
 * slots go on from that count, and the employer's charges read the insured mark last. Amounts come
 * from the payslip, and some charges from the rows of the monthly returns.
 */
#include "payroll/lists/egyber.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/lists/payslip_totals.h"
#include "payroll/lists/year_to_date.h"
#include "payroll/rules/law.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/run/terms.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"

namespace zan::lists {
namespace {

constexpr int fundSupplementItem = 91;
/// From this year the employer's social contribution is taken from the monthly return.
constexpr int socialTaxShownFrom = 2013;

QString amountText(const Number& amount)
{
    // An amount longer than 10 characters is kept whole, since rightJustified does not cut.
    return formatNumber(amount).replace(groupSeparator, u' ').rightJustified(10);
}

QString numbered(int number, const QString& caption, int width = 1)
{
    // The number is padded, not the caption: 3 at width 2 gives " 3. " before the caption.
    return QString::number(number).rightJustified(width) + ". " + caption;
}

QString workedTimeText(const WorkedTime& worked)
{
    const auto& [hours, days] = worked;
    // One decimal where tenths suffice, else two: 7.5 * 10 = 75 is whole and gives 7.5, while 7.25
    // * 10 = 72.5 gives 7.25. A part that is not above 0 is left out.
    return (hours > 0 ? formatPlain(hours, (hours * 10).isInteger() ? 1 : 2, 6) + " óra" : QString())
           + (days > 0 ? formatPlain(days, 0, 3) + " nap" : QString());
}

class Writer {
public:
    Writer(const Rulebook& rules, const Payslip& payslip, int ho)
        : rules(rules), person(payslip.person), p(payslip.row), month(rules.month(ho))
    {
    }

    Entries earnings()
    {
        add(Entry::item("Besorolási bér:", p.blt12));
        wageItems();
        addTotal("Bruttó bér:", p.blt14);
        allowances();
        addTotal("Bruttó jövedelem:", p.blt16);
        taxBase();
        reliefs();
        addTotal("SZJA elöleg:", p.blt19);
        // The exchange leaves the column empty for certain, so that deductions does not start with
        // these entries.
        return std::exchange(m_column, {});
    }

    Entries deductions()
    {
        // Any of the three contributions brings the heading even if no deduction slot is filled.
        if (slotCount(p, SlotGroup::Deductions) > 0 || p.blt192 != 0 || p.blt193 != 0 || p.blt194 != 0) {
            add(Entry::heading("Egyéb levonások:"));
            contributions();
            deductionSlots();
            add(Entry::rule());
        }
        add(Entry::total("Levonások összesen:", p.blt21));
        add(Entry::rule());
        taxFreeItems();
        // blt23 goes first and blt199 is shown only when blt23 is 0: 0 and 250 000 give a transfer
        // of 250 000, 50 000 and 200 000 give 50 000 to pay, and two zeros give 0 to pay.
        add(Entry::total(p.blt199 != 0 && p.blt23 == 0 ? "Átutalás:" : "Fizetendö:",
                         p.blt23 == 0 ? p.blt199 : p.blt23));
        m_column.resize(m_column.size() + 2);
        if (diaktag(rules, person))
            add({});
        else
            employersCharges();
        return std::exchange(m_column, {});
    }

private:
    void add(Entry entry) { m_column.push_back(std::move(entry)); }
    void addTotal(const QString& caption, const Number& amount)
    {
        add(Entry::rule());
        add(Entry::total(caption, amount));
    }
    QString itemText(int number, const QString& dictionary) const
    {
        return rules.dictionaries().szoertek(number, dictionary);
    }
    const Zanparm& par() const
    {
        static const Zanparm none;
        // Without parameters for the month an empty row answers, so callers get default values and
        // need no null check. It is static because a reference to it goes out.
        const Zanparm* found = rules.parm_tolt(month.number());
        return found ? *found : none;
    }

    void wageItems()
    {
        // Base pay is numbered only beside other items; the other wage items have a number even
        // when alone.
        const bool several = slotCount(p, SlotGroup::WageItems) > 1;
        for (int n = 1; const auto& [code, amount, worked] : wageSlotsOf(p)) {
            if (code == run::untitledBasePay)
                add(Entry::item(several ? numbered(n, "Alapbér:") : "Alapbér:", amount));
            else
                add(Entry::item(numbered(n, rules.titles().name(code) + workedTimeText(worked)), amount));
            ++n;
        }
    }

    void allowances()
    {
        if (slotCount(p, SlotGroup::Allowances) <= 0)
            return;
        add(Entry::rule());
        add(Entry::heading("Pótlékok, juttatások:"));
        for (int n = 1; const auto& [code, amount] : slotsOf(p, SlotGroup::Allowances)) {
            // The caption before begins with its number, so its word 1 is the first word of the
            // name: "1. Éjszakai pótlék" gives "Éjszakai". With n at 1 the last entry would be the
            // heading, which has no such name.
            QString name = rules.titles().name(code);
            // The sick-leave share of an allowance follows that allowance.
            if (n > 1 && rules.titles().kinds(code).has(SpecialTitle::SickLeaveAsWritten))
                name = m_column.back().caption.section(' ', 1, 1, QString::SectionSkipEmpty) + " pótlék " + name;
            add(Entry::item(numbered(n++, name), amount));
        }
    }

    void taxBase()
    {
        Number base = p.blt16;
        if (law::baseSupplement.contains(month) && base > 0) {
            SupplementTerms terms{person.zan132, {}, p.blt19, {}};
            if (rules.db().has(&Zantovar::zan140))
                terms.limit = person.zan140;
            // Only the growth is shown as an entry: a base of 100 000 that comes back as 127 000
            // gives a correction of 27 000. No growth leaves both the column and the base alone.
            if (const Number correction = szuper_brutto(par(), month.year(), base, terms) - base; correction > 0) {
                add(Entry::item("Adóalap korrekció:", correction));
                base += correction;
            }
        }
        // The pension joins after the correction, so it is not itself corrected.
        if (person.zan128 > 0 && law::pensionCountsAsIncome(month)) {
            add(Entry::item("Havi nyugdíj:", person.zan128));
            base += person.zan128;
        }
        addTotal("Adóalap:", base);
    }

    void reliefs()
    {
        if (slotCount(p, SlotGroup::Reliefs) <= 0)
            return;
        add(Entry::rule());
        add(Entry::heading("Adózási kedvezmények:"));
        for (int n = 1; const auto& [code, amount] : slotsOf(p, SlotGroup::Reliefs))
            add(Entry::item(numbered(n++, itemText(code, Dictionary::TaxAllowance)), amount));
        addTotal("Nettó adóalap:", p.blt18);
    }

    void addNumbered(const QString& caption, const Number& amount)
    {
        // A zero amount takes no number, because the counter moves only inside this branch.
        if (amount != 0)
            add(Entry::item(numbered(++m_contributionLines, caption, 2), amount));
    }
    void addContribution(const QString& caption, const Number& amount)
    {
        addNumbered(caption, amount);
        m_insured |= amount != 0;
    }
    // A relief is shown with a minus, 5000 as -5000; one below 0 becomes 0 and so gets no entry.
    void addRelief(const QString& caption, const Number& amount) { addNumbered(caption, -max(amount, 0)); }

    void contributions()
    {
        const bool labourMarket = month >= law::labourMarketContributionFrom;
        if (rules.db().has(&Berlist::blt195)) {
            // blt194 includes blt195 and, once labourMarket holds, blt193, which have entries of
            // their own. With 8500, 4000 and 1500 the cash part is 3000.
            addContribution("eg.bizt. pénzbeli járulék ", p.blt194 - p.blt195 - (labourMarket ? p.blt193 : 0));
            addRelief("eg.bizt.járulék kedvezmény", p.blt194k);
            addContribution("eg.bizt. term.beni járulék ", p.blt195);
            addRelief("eg.bizt.járulék kedvezmény", p.blt195k);
        } else {
            addContribution("egészségbiztosítási járulék ", p.blt194);
        }
        if (p.blt193 != 0) {
            const QString caption = labourMarket ? "munkaerő-piaci járulék" : "munkavállalói járulék";
            addContribution(caption, p.blt193);
            addRelief(caption + " kedvezmény", p.blt193k);
        }
        if (p.blt192 != 0) {
            const bool single = isSingleContribution(p, month.year());
            addContribution(single ? "társ.biztosítási járulék " : "nyugdijbiztosítási járulék ", p.blt192);
            addRelief(single ? "tb.járulék kedvezmény" : "nyugdijjárulék kedvezmény", p.blt192k);
        }
        if (person.zan123)
            addNumbered("vállalkozói járulék", p.blt188);
        addNumbered("különadó", p.blt186);
    }

    void deductionSlots()
    {
        for (int n = 1; const auto& [code, amount] : slotsOf(p, SlotGroup::Deductions)) {
            const bool isContribution = code > firstContributionSlotCode;
            m_insured |= isContribution;
            // Contribution slots keep the slot's own number, the others go on after the entries of
            // contributions: with 3 of those, an ordinary first slot is number 4. So contributions
            // must have run before.
            add(Entry::item(isContribution
                                ? numbered(n, itemText(code, Dictionary::Obligation))
                                : numbered(n + m_contributionLines, itemText(code, Dictionary::DeductionKind), 2),
                            amount));
            ++n;
        }
    }

    void taxFreeItems()
    {
        if (slotCount(p, SlotGroup::TaxFree) <= 0)
            return;
        add(Entry::heading("Adómentes juttatások:"));
        for (int n = 1; const auto& [code, amount] : slotsOf(p, SlotGroup::TaxFree))
            add(Entry::item(numbered(n++, rules.titles().name(code)), amount));
        add(Entry::rule());
    }

    int insuredDays() const
    {
        const Date last = month.lastDay();
        // A leaving date within the month ends the count, unless the absence runs to the last day;
        // then the month counts in full before the absence comes off.
        const Date end = person.zan44.isEmpty() || person.zan44 > last || p.blt36 == last ? last : person.zan44;
        const bool insuredMeanwhile =
            rules.dictionaries().item(Dictionary::AbsenceReason, p.blt37).kod41.trimmed() == "Igen";
        // Both ends of the absence count: from the 10th to the 14th is 5 days, so 30 days leave
        // 25. No absence, or a reason marked "Igen", takes off nothing.
        return end.day() - (p.blt36.isEmpty() || insuredMeanwhile ? 0 : p.blt36 - p.blt35 + 1);
    }

    Query<Adobev> returnRow() const
    {
        return rules.db().from<Adobev>().where(&Adobev::zan11, person.zan11).where(&Adobev::adt10, month.text());
    }

    /// Once the month is posted the return has the amount, with the employer's allowances taken off.
    Number socialTax() const
    {
        const int taxation = rules.employer().adotipus;
        if (month.year() < socialTaxShownFrom || p.blt26 == 0 || taxation == Taxation::Kiva
            || taxation == Taxation::Kata)
            return 0;
        // A sum of 0 counts as not found. Three sources are tried in turn: this return, the rows
        // of Adsbev, then blt26 of the payslip.
        Number amount = returnRow().sum(&Adobev::ada446);
        if (amount != 0)
            return amount;
        for (const Adsbev& row : rules.db()
                                     .from<Adsbev>()
                                     .where(&Adsbev::zan11, person.zan11)
                                     .where(&Adsbev::adt10, month.text())
                                     .only(&Adsbev::adj218k, &Adsbev::adj220k, &Adsbev::adj689k)
                                     .all())
            amount += row.adj218k + row.adj220k + row.adj689k;
        return amount != 0 ? amount : p.blt26;
    }

    void employersCharges()
    {
        QString heading = "Munkáltatói kötelezettségek";
        if (rules.db().has(&Berlist::blt45))
            heading += p.blt45 ? " bérfeladás után" : " bérfeladás előtt";
        // An index, since adding entries may reallocate the vector and would invalidate an
        // iterator.
        const std::size_t headingAt = m_column.size();
        add(Entry::heading(heading));
        addEmployersCharges();
        // A pensioner's payslip, say, has none: no heading stands over nothing.
        if (std::none_of(m_column.begin() + qsizetype(headingAt), m_column.end(),
                         [](const Entry& entry) { return entry.kind == Entry::Kind::Item; }))
            m_column.erase(m_column.begin() + qsizetype(headingAt), m_column.end());
    }

    void addEmployersCharges()
    {
        // This entry is made for 0 too, and being an Item it keeps the heading in those months.
        if (month <= law::specialHealthContributionUntil)
            add(Entry::item("1. egészségügyi hozzájárulás", p.blt38));
        if (p.blt187 != 0 && month.year() < socialTaxShownFrom)
            add(Entry::item("1. Start kártyás járulék", p.blt187));
        if (m_insured)
            add(Entry::item("   biztosított napok száma", insuredDays()));

        const bool healthService = rules.titles().title(person.zan133).jog24;
        if (const Number amount = socialTax(); amount > 0)
            add(Entry::item(healthService ? "eü. szolg. járulék" : "szoc.hozzájárulási adó", amount));
        else if (month < law::socialTaxFrom || healthService || p.blt26 > 0)
            add({});

        // blt30 carries one of two charges, and the month's par_majar tells which; the return is
        // asked for the training contribution only when blt30 is not above 0.
        if (p.blt30 > 0)
            add(Entry::item(par().par_majar > 0 ? "3. munkaadói járulék" : "   KIVA kötelezettség", p.blt30));
        else if (const Number training = returnRow().sum(&Adobev::adhj97); training > 0)
            add(Entry::item("szakképzési hozzájárulás", training));
        if (p.blt191 != 0) {
            const bool voluntary =
                rules.dictionaries().obligationKinds(fundSupplementItem).has(ObligationKind::VoluntaryFund);
            add(Entry::item(voluntary ? "önk. nyugdíjpénzt. kiegészítés" : "magánnyugdíj kiegészítés", p.blt191));
        }
    }

    const Rulebook& rules;
    const Zantovar& person;
    const Berlist& p;
    const Month month;
    Entries m_column;
    int m_contributionLines = 0;
    // Set by addContribution and deductionSlots; reading it before both are done could lose the
    // entry of the insured days.
    bool m_insured = false;
};

} // namespace

Entry Entry::item(const QString& caption, const Number& amount)
{
    return {Kind::Item, caption, amountText(amount)};
}

Entry Entry::total(const QString& caption, const Number& amount)
{
    return {Kind::Total, caption, amountText(amount)};
}

PayslipText egyber(const Rulebook& rules, const Payslip& payslip, int ho, bool withYear)
{
    Writer writer(rules, payslip, ho);
    PayslipText text{writer.earnings(), writer.deductions(), {}};
    if (withYear)
        text.year = yearToDate(rules, payslip.person, ho);
    return text;
}

} // namespace zan::lists
