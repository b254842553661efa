#include "payroll/entry/item_save.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/entry/day_counters.h"
#include "payroll/entry/item_fields.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/status.h"

namespace zan::entry {
namespace {

/// Leave and sick leave are checked alike, and each takes room from the other.
struct LeaveKind {
    SpecialTitle title;
    DayCounter counter;
    DayCounter rival;
    const char* name;
    const char* purpose;
};

constexpr LeaveKind leaveKinds[] = {
    {SpecialTitle::PaidLeaveAsWritten, Days::Leave, Days::Sick, "fizetett szabadság", "fizetett szabadságra"},
    {SpecialTitle::SickLeaveAsWritten, Days::Sick, Days::Leave, "betegszabadság", "betegszabadságra"},
};

Number daysOfAll(const std::vector<Zanber>& items)
{
    Number days;
    for (const Zanber& item : items)
        days += item.ber29;
    return days;
}

/// One save. The steps work on a copy of the item, in the order in which the user meets them.
class ItemSave {
public:
    ItemSave(const EntryContext& entry, const Zanber& item) : m_entry(entry), m_item(item) {}

    Verdict check();
    void carryOut(Zanber& item) const;

private:
    Verdict checkTitle();
    Verdict checkPostingMonth();
    Verdict checkTaxData();
    Verdict checkHoliday();
    Verdict checkLeave();
    Verdict checkPeriod();
    Verdict checkSimplifiedLimits();
    Verdict checkSimplifiedPeriod();

    bool isEmployeeTitle(SpecialTitle kind) const;
    Number daysUnder(int title) const;
    Number daysBesideItem() const;
    Number titleDays() const;
    bool isRunsOwn(const Zanber& item) const;
    Berlist& payslip();
    void offerCounter(DayCounter counter, const QString& purpose, int width);

    EntryContext m_entry;
    Zanber m_item;
    std::optional<Berlist> m_payslip;
    std::vector<DayCounter> m_acceptedCounters;
};

Verdict ItemSave::check()
{
    for (const auto step : {&ItemSave::checkTitle, &ItemSave::checkPostingMonth, &ItemSave::checkTaxData,
                            &ItemSave::checkHoliday, &ItemSave::checkLeave, &ItemSave::checkPeriod,
                            &ItemSave::checkSimplifiedLimits, &ItemSave::checkSimplifiedPeriod}) {
        if (Verdict refusal = (this->*step)())
            return refusal;
    }
    return {};
}

Verdict ItemSave::checkTitle()
{
    if (m_item.ber27 <= noTitle)
        return Refusal{missingTitleText, "cboBer27"};
    if (m_item.ber18 && m_entry.titleOf(m_item).jog13 > TaxType::Aggregated
        && m_entry.prompter.confirm("Forrásadós kifizetés!\nInkább eseti kifizetésként szeretné rögzíteni?"))
        m_item.ber18 = false;
    return {};
}

Verdict ItemSave::checkPostingMonth()
{
    const QString ho = monthText(m_entry.months.ho);
    const QString felho = monthText(m_entry.months.felho);
    if (!isLocked(m_entry, m_item) || (ho == felho && ho == m_item.ber12))
        m_item.ber10 = felho;
    if (m_item.ber12 == m_item.ber10)
        return {};
    const QString question =
        QString("A számfejtési hó (%1) és feladási hó (%2) eltér!\nEzzel az eltéréssel kívánja menteni az adatokat?");
    return m_entry.prompter.confirm(question.arg(ho, felho)) ? Verdict() : Refusal{};
}

Verdict ItemSave::checkTaxData()
{
    if ((m_item.ber29.isZero() || m_item.ber31.isZero()) && m_item.ber19 != TaxAllowance::TaxFree
        && diaktag(m_entry.rules, m_item.ber11))
        return Refusal{"Diáktag kifizetéséhez a munkanapok és munkaórák megadása kötelező !"};
    if (m_item.ber19 == TaxAllowance::IndependentActivity && m_item.ber30.isZero()
        && !m_entry.prompter.confirm("Önálló tevékenységhez nincs megadva/beállítva költséghányad!\n"
                                     "Ezzel a beállítással kívánja menteni az adatokat?"))
        return Refusal{};
    return {};
}

bool ItemSave::isEmployeeTitle(SpecialTitle kind) const
{
    return m_entry.employee && m_entry.rules.titles().kinds(m_item.ber27).has(kind);
}

Number ItemSave::daysUnder(int title) const
{
    std::vector<Zanber> items = m_entry.items();
    std::erase_if(items, [this, title](const Zanber& item) { return item.ber27 != title || isRunsOwn(item); });
    return daysOfAll(items);
}

/// What the other items of the item's title hold in the month, which the month's days of the title count with its own.
Number ItemSave::daysBesideItem() const
{
    const Number titleDays = daysUnder(m_item.ber27);
    return isRunsOwn(m_item) ? titleDays : titleDays - m_item.ber29;
}

/// The month's days of the item's title, which its counter takes. The item counts even where it is the run's own and
/// unchanged: the clerk who saves it as it stands keeps its days.
Number ItemSave::titleDays() const
{
    return daysBesideItem() + m_item.ber29;
}

/// The payroll run takes its automatic items away and makes them again from what is recorded, so the days they hold
/// are free for what the clerk records after the run. One that the clerk has changed is his.
bool ItemSave::isRunsOwn(const Zanber& item) const
{
    return item.ber24 && !m_entry.buffer.isChanged(item);
}

Berlist& ItemSave::payslip()
{
    if (!m_payslip)
        m_payslip = m_entry.payslip();
    if (!m_payslip)
        preparePayslip(m_entry, m_payslip.emplace());
    return *m_payslip;
}

void ItemSave::offerCounter(DayCounter counter, const QString& purpose, int width)
{
    Berlist& counters = payslip();
    const Number days = titleDays();
    if (m_entry.prompter.confirm(QString("Menthető a %1 %2 nap?").arg(purpose, formatPlain(days, 0, width)))) {
        counters.*counter = days;
        m_acceptedCounters.push_back(counter);
    }
}

Verdict ItemSave::checkHoliday()
{
    if (!isEmployeeTitle(SpecialTitle::PaidHolidayAsWritten))
        return {};
    if (const Number holidays = m_entry.calendar().ho_01; titleDays() > holidays)
        return m_entry.refuse("Ebben a hónapban legfeljebb " + formatPlain(holidays) + " fizetett ünnepnap van!");
    offerCounter(Days::Holiday, "fizetett ünnepre", 1);
    return {};
}

Verdict ItemSave::checkLeave()
{
    for (const LeaveKind& kind : leaveKinds) {
        if (!isEmployeeTitle(kind.title))
            continue;
        const Number roomInMonth =
            daysPresent(m_entry) - payslip().blt31 - payslip().*kind.rival - daysUnder(m_entry.employee->zan133);
        // The counter takes the month's days of the title, so the quota and the month's room must hold them all:
        // what the title's other items hold is not there for this one.
        const Number most = min(quotaLeft(m_entry, kind.counter), roomInMonth) - daysBesideItem();
        if (m_item.ber29 > most) {
            return m_entry.refuse(QString("Ebben a hónapban legfeljebb %1 napra adható %2!")
                                      .arg(formatPlain(max(0, most), 0, 3), kind.name));
        }
        offerCounter(kind.counter, kind.purpose, 2);
    }
    return {};
}

Verdict ItemSave::checkPeriod()
{
    if (m_entry.contractor && m_item.ber43 > m_item.ber44)
        return Refusal{"Hibás az időszak megadása!", "txtBer43"};
    return {};
}

Verdict ItemSave::checkSimplifiedLimits()
{
    if (!isSimplified(m_entry))
        return {};
    const QString kind = isBlank(m_item.ber46) ? m_entry.contractor->alk46 : m_item.ber46;
    const int daysAMonth = law::longerCasualWork.contains(m_entry.month()) ? 20 : 15;
    const int daysAYear = kind == "03" || kind == "06" ? 180 : 225;
    const QString tooMany =
        "Ebben a hónapban ezekkel a napokkal túllépi a megengedett %1 %2 napot,\ncsökkentse a napok számát!";
    if (daysOfAll(m_entry.items()) > daysAMonth)
        return m_entry.refuse(tooMany.arg("havi").arg(daysAMonth));
    if (daysOfAll(m_entry.buffer.peek(m_entry.db().from<Zanber>().where(&Zanber::ber11, m_item.ber11))) > daysAYear)
        return m_entry.refuse(tooMany.arg("éves").arg(daysAYear));

    const bool isFilmExtra = kind == "07";
    const Number dailyCap = round(m_entry.par().par_minber * 12 / 100, -2);
    if (isFilmExtra && m_item.ber14 > dailyCap * m_item.ber29) {
        return m_entry.refuse("A filmipari statiszták napi keresete nem haladhatja meg a hónap első napján érvényes "
                              "minimálbér 12 százalékának száz forintra kerekített összegét, azaz "
                              + formatPlain(dailyCap, 0, 5) + " forintot!");
    }
    return {};
}

Verdict ItemSave::checkSimplifiedPeriod()
{
    if (!isSimplified(m_entry))
        return {};
    const Month worked = Month::of(m_item.ber43);
    if (worked != Month::of(m_item.ber44))
        return m_entry.refuse("Az időszak kezdete és vége hónapja különbözik!");
    if (m_item.ber43.isEmpty() || (worked.text() == m_item.ber12 && worked.text() == m_item.ber10))
        return {};
    if (!m_entry.prompter.confirm("Az időszak hónapja különbözik a tárgyhó és/vagy feladási hótól!\n"
                                  "Módosítsuk a tárgyót és/vagy feladási hót az időszak hónapjára?"))
        return Refusal{};
    m_item.ber12 = m_item.ber10 = worked.text();
    return {};
}

void ItemSave::carryOut(Zanber& item) const
{
    item.ber18 = m_item.ber18;
    item.ber10 = m_item.ber10;
    item.ber12 = m_item.ber12;
    if (isSimplified(m_entry) && !isLocked(m_entry, item))
        item.ber49 = exemptionBasis(m_entry, item);
    // The next payroll run would replace an automatic item, and the user's change with it.
    if (m_entry.buffer.isChanged(item))
        item.ber24 = false;

    if (!m_payslip)
        return;
    Berlist& row = m_entry.takePayslip(m_entry.month(), [this](Berlist& payslip) { preparePayslip(m_entry, payslip); });
    for (const DayCounter counter : m_acceptedCounters)
        row.*counter = (*m_payslip).*counter;
}

} // namespace

Verdict checkItem(const EntryContext& entry, Zanber& item, FollowUp& followUp)
{
    ItemSave save(entry, item);
    if (Verdict refusal = save.check())
        return refusal;
    followUp = [save, &item] {
        save.carryOut(item);
        return Verdict();
    };
    return {};
}

} // namespace zan::entry
