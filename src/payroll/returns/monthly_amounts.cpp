#include "payroll/returns/monthly_amounts.h"

#include "core/progress.h"
#include "payroll/returns/annual_income.h"
#include "payroll/returns/income_routing.h"
#include "payroll/returns/working_set.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "store/database.h"

namespace zan::returns {
namespace {

/// The set as the rubric rule sees it: a field is one that the set holds as a number.
struct SetSums {
    WorkingSet& set;
    bool has(const QString& code) const { return set.holdsNumber(code); }
    void add(const QString& code, const Number& amount) { set.add(code, amount); }
};

void takePayroll(const Rulebook& rules, WorkingSet& set, const Berall& month, const Zanlevon* fund, const Zanparm& par)
{
    const Number wage = month.ho_13 - month.ho_16;
    set.set("adb18", month.ho_11);
    set.set("adh011", wage);
    set.set("adb181", month.ho_14);
    set.set("adt23", wage > 0 ? 1 : 0);
    set.set("adc23", month.ho_15);
    set.set("adh04", month.ho_16);
    set.set("adh07", month.ho_27);
    set.set("ado54", month.ho_27 + month.ho_28);
    set.set("adh091", month.ho_17);
    set.set("adh092", month.ho_21);
    set.set("adh06", month.ho_18);
    set.set("adh072", month.ho_19);
    set.set("adh071", month.ho_20);
    set.set("adb071", month.ho_25);
    set.set("adh11", month.ho_23);
    if (fundDeductedIn(fund, month.ho_00.toInt()))
        set.set("adb076", month.ho_25);
    const Number credit = par.par_maxjov + par.par_maxjo2;
    if (credit > 0) {
        set.set("adc23", std::min(set.number("adc23"), 12 * credit));
        const int number = month.ho_00.toInt();
        const QString byMonth = "adt137" + QString(QChar(u'a' + number - 1));
        if (number >= 1 && number <= 12 && set.holdsNumber(byMonth))
            set.set(byMonth, wage > 0 ? number : 0);
    }
    (void)rules;
}

} // namespace

void collectAmounts(const Rulebook& rules, PersonReturns& rows, CollectedPerson& person, const MonthlyCollection& how,
                    WorkingSet& set, Progress& progress)
{
    Database& db = rules.db();
    const QString id = personOf(person);
    const Zanparm& par = rules.parameters(how.month.toInt());
    const Zanlevon* fund = privateFundOf(rules, person.deductions);
    for (const QString& code : rows.columns(ReturnTable::Adobev).codes())
        if (rows.columns(ReturnTable::Adobev).isAmount(code) && !set.holdsNumber(code))
            set.set(code, Number());

    const std::optional<Berall> month =
        db.from<Berall>().where(&Berall::all11, id).where(&Berall::ho_00, how.month).first();
    const std::optional<Beralk> occasional =
        db.from<Beralk>().where(&Beralk::all11, id).where(&Beralk::ho_00, how.month).first();
    std::vector<Zanber> items = db.from<Zanber>().where(&Zanber::ber11, id).where(&Zanber::ber12, how.month).all();
    if (month)
        takePayroll(rules, set, *month, fund, par);
    if (occasional) {
        set.add("adb18", occasional->ho_11);
        set.add("adh011", occasional->ho_13 - occasional->ho_16);
        set.add("adb181", occasional->ho_14);
        set.add("adb071", occasional->ho_25);
        if (items.empty()) {
            set.add("adh11", occasional->ho_23);
            set.add("adh071", occasional->ho_20);
        }
    }

    std::vector<const Zanber*> counted;
    for (const Zanber& item : items)
        counted.push_back(&item);
    Number rest = itemsCountedAsWage(rules, counted);
    const Number wage = set.number("adh011");
    set.set("adh011", std::max(Number(), wage - rest));
    rest = std::max(Number(), rest - wage);
    set.set("adb18", std::max(Number(), set.number("adb18") - rest));

    SetSums sums{set};
    const Number pensionBase = (month ? month->ho_25 : Number()) + (occasional ? occasional->ho_25 : Number());
    const Number healthBase = (month ? month->ho_26 : Number()) + (occasional ? occasional->ho_26 : Number());
    for (Zanber& item : items) {
        if (item.ber21)
            continue;
        const Zanber before = item;
        const Berjogcm* title = validTitle(rules, item);
        if (!item.ber14.isZero()) {
            bool collected = false;
            if (title) {
                const ItemPension pension =
                    completeContributions(rules, par, item, *title, pensionBase, healthBase, fund);
                if (title->jog32) {
                    set.add(pension.ofMember ? "adj05" : "adj85", item.ber15);
                    if ((!occasional || occasional->ho_20.isZero()) && !item.ber18)
                        set.add("adh071", round(pension.contribution * par.par_nyad1 / 100));
                    if (rules.titles().is(*title, SpecialTitle::Bonus) && set.number("adb071") > item.ber14) {
                        set.add("adb071", -item.ber14);
                        set.add("adb072", item.ber14);
                    }
                }
                if (title->jog31) {
                    set.add("adj150", item.ber14);
                    set.add("adj151", item.ber16);
                }
                collected = takeByRubric(sums, title->jog16.trimmed(), item, taxablePart(item), true);
            }
            if (!collected)
                takeByTreatment(set, item, title);
        }
        takeTaxAdvance(set, item, title);
        if (!sameValues(item, before))
            db.save(item);
    }

    progress.setText(collectionProgress(2));
    if (ReturnRow* income = rows.find(ReturnTable::Adobev))
        set.writeInto(*income);
    const ReturnColumns& relationship = rows.columns(ReturnTable::Adjbev);
    if (const Zantovar* e = person.employee) {
        const Month posting(rules.ev(), how.month.toInt());
        if (relationship.isAmount("adj43")) {
            set.set("adj43", posting.contains(e->zan43) ? e->zan43.day() : 1);
            set.set("adj44", posting.contains(e->zan44) ? e->zan44.day() : how.monthTo.day());
        }
        if (const Berlist* slip = person.payslip) {
            set.set("adj16", slip->blt16);
            set.set("adj26", slip->blt26);
            set.set("adj25", slip->blt25);
            set.set("adj24", slip->blt24);
        }
    }
    SplitKey key;
    for (const QString& column : relationship.splitKey())
        key[column] = set.get(column);
    ReturnRow* row =
        relationship.splitKey().empty() ? rows.find(ReturnTable::Adjbev) : rows.findSplit(ReturnTable::Adjbev, key);
    if (row)
        set.writeInto(*row);
    progress.setText(collectionProgress(3));
    progress.setText(collectionProgress(4));
}

} // namespace zan::returns
