/*
 * Brings the stored rows up to what the tax year's tables expect. For each table, upgradeTable()
 * runs what hangs on its "table.column" triggers and then the table's own rule; the closing rules
 * and the corrections to employees, titles, pay and tax bands follow once all the tables are done.
 * Column and table rules are looked up by name in two maps and share nothing but the Upgrade, so
 * one sees another's work only in the data. All of it runs in one transaction.
 */
#include "payroll/service/upgrade_rules.h"

#include "core/identifiers.h"
#include "core/month.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/service/column_properties.h"
#include "payroll/service/dictionary_changes.h"
#include "payroll/service/employee_upgrade.h"
#include "payroll/service/standard_payees.h"
#include "payroll/service/title_upgrade.h"
#include "payroll/service/yearly_values.h"
#include "rows/adobev.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zangyer.h"
#include "rows/zanlevon.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <map>

namespace zan::service {

namespace {

using Rule = std::function<void(const Upgrade&)>;

// Rules of a column

template <class R>
Rule emptyCodeBecomesNotSet(int R::*column)
{
    // Rows that already hold noItem do not match the filter, so running it again finds nothing.
    return [=](const Upgrade& u) { u.db.setAll(u.db.from<R>().where(column, 0), column, noItem); };
}

void fillContractorBirthNames(const Upgrade& u)
{
    changeEveryRow<Zanalk>(u.db, [](Zanalk& contractor) {
        // Only an empty value is filled; a birth name that was entered stays.
        if (contractor.alk20.isEmpty())
            contractor.alk20 = contractor.alk12;
    });
}

void fillContractorPensionerStatuses(const Upgrade& u)
{
    changeEveryRow<Zanalk>(u.db, [](Zanalk& contractor) {
        // Codes at or below noItem count as not set. They become earlyPensioner if alk22 is set
        // and alk24 is at most earlyPensionsUntil, and noItem otherwise; any higher code is kept.
        if (contractor.alk29 <= noItem)
            contractor.alk29 = contractor.alk22 && contractor.alk24 <= earlyPensionsUntil ? earlyPensioner : noItem;
    });
}

/// A year's payslips are many and wide, so only those with an absence are read.
void fillAbsenceLengths(const Upgrade& u)
{
    // Either sign of an absence is enough. A payslip with both is visited twice, and the second
    // visit finds the maximum already stored.
    for (const auto& withAbsence : {u.db.from<Berlist>().where(&Berlist::blt27, Is::Greater, 0),
                                    u.db.from<Berlist>().where(&Berlist::blt35, Is::NotEqual, Date())}) {
        changeRows<Berlist>(u.db, withAbsence, [](Berlist& payslip) {
            const bool hasInterval = !payslip.blt35.isEmpty() && !payslip.blt36.isEmpty();
            // Both end days count: from the 3rd to the 5th is 5 - 3 + 1 = 3 days. If either date
            // is missing, the interval adds nothing.
            const int days = hasInterval ? payslip.blt36 - payslip.blt35 + 1 : 0;
            // The largest of the three wins, so a stored length is never shortened: blt27 = 2,
            // blt42 = 0 and an interval of 3 days give 3.
            payslip.blt42 = max(max(payslip.blt27, payslip.blt42), days);
        });
    }
}

/// The code of `gye25` for the allowances that a parent's return shows.
QString allowanceKind(const Adobev& declared)
{
    // The first amount tested below decides if both are declared: with adh07, adh607 and adh609
    // all above 0 the code is "5", not "3". With none of them it is empty, and the dependant stays
    // open for the next run.
    const bool family = declared.adh07 > 0;
    if (declared.adh607 > 0) // mother under 30
        return family ? "5" : "4";
    if (declared.adh609 > 0) // mother of four
        return family ? "3" : "2";
    return family ? "1" : "";
}

void fillDependantAllowanceKinds(const Upgrade& u)
{
    // The query below reads both columns, and a year's table may lack them.
    if (!u.db.has(&Adobev::adh607) || !u.db.has(&Adobev::adh609))
        return;
    changeEveryRow<Zangyer>(u.db, [&](Zangyer& dependant) {
        if (!dependant.gye25.isEmpty())
            return;
        auto returns = u.db.from<Adobev>().where(&Adobev::zan11, dependant.zan11);
        // Reads just the three columns that allowanceKind() looks at. Without a return for this
        // zan11 the dependant is left as it is.
        if (const auto declared = returns.only(&Adobev::adh07, &Adobev::adh607, &Adobev::adh609).first())
            dependant.gye25 = allowanceKind(*declared);
    });
}

// The keys must equal the trigger that upgradeTable() builds, letter for letter; a key that no
// column produces never runs.
const std::map<QString, Rule> columnRules = {
    {"berlist.blt42", fillAbsenceLengths},
    {"zanalk.alk20", fillContractorBirthNames},
    {"zanalk.alk29", fillContractorPensionerStatuses},
    {"zangyer.gye25", fillDependantAllowanceKinds},
    {"zantovar.zan46", emptyCodeBecomesNotSet(&Zantovar::zan46)},
    {"zantovar.zan64", emptyCodeBecomesNotSet(&Zantovar::zan64)},
    {"zantovar.zan76", emptyCodeBecomesNotSet(&Zantovar::zan76)},
    {"zantovar.zan80", emptyCodeBecomesNotSet(&Zantovar::zan80)},
    {"zantovar.zan101", emptyCodeBecomesNotSet(&Zantovar::zan101)},
    {"zantovar.zan139", emptyCodeBecomesNotSet(&Zantovar::zan139)},
    {"zantovar.zan144", emptyCodeBecomesNotSet(&Zantovar::zan144)},
};

// Rules of a table

/// The key of an absence was once its serial alone.
void dateAbsenceKeys(const Upgrade& u)
{
    // The longer key needs the wider column, so with any other width the keys stay as they are.
    if (u.db.column(&Zantavol::zan64).width != 7)
        return;
    changeEveryRow<Zantavol>(u.db, [](Zantavol& absence) {
        // A single character marks a key still in the old form. Once the month stands before it
        // the key is longer, so the next run passes it by. An absence without a date keeps its
        // serial.
        if (const QString serial = absence.zan64.trimmed(); serial.size() == 1 && !absence.zan65.isEmpty())
            absence.zan64 = Month::of(absence.zan65).toDigits() + serial;
    });
}

void upgradePayees(const Upgrade& u)
{
    enum RemarkKind { NotChosen, TaxNumber, RegistrationNumber };
    changeEveryRow<Zanatut>(u.db, [](Zanatut& payee) {
        payee.atu32 = std::max(payee.atu32, noItem);
        // A kind already chosen is kept. If both flags are set, atu30 goes before atu29 and the
        // result is RegistrationNumber.
        if (payee.atu28 == NotChosen)
            payee.atu28 = payee.atu30 ? RegistrationNumber : payee.atu29 ? TaxNumber : NotChosen;
    });
    // Runs after the column triggers of this table, so payees that they added are covered too.
    renameTaxAuthority(u);
}

/// Before a deduction had a column for it, its bank account was typed as the recipient.
void moveDeductionAccounts(const Upgrade& u)
{
    // The has() test must come first, because column() is asked about a column that the year's
    // table may not have.
    if (!u.db.has(&Zanlevon::lev21) || u.db.column(&Zanlevon::lev21).width != 24)
        return;
    changeEveryRow<Zanlevon>(u.db, [](Zanlevon& deduction) {
        // Only a recipient that bankell() accepts as an account is moved; a real name stays in
        // lev18.
        if (QString recipient = deduction.lev18.trimmed(); !recipient.isEmpty() && bankell(recipient)) {
            deduction.lev21 = recipient.remove(u'-').trimmed();
            // Emptying the recipient also keeps the next run from moving it again.
            deduction.lev18.clear();
        }
    });
}

// At most one rule for each table, run after all its column triggers, so it can build on what they
// filled in.
const std::map<QString, Rule> tableRules = {
    {"berjogcm", convertTitleFlags},     {"zanatut", upgradePayees},
    {"zanlevon", moveDeductionAccounts}, {"zanparm", [](const Upgrade& u) { writeParameters(u.db, u.ev); }},
    {"zantavol", dateAbsenceKeys},
};

void applyRulesOf(const Upgrade& upgrade, Trigger trigger)
{
    // Payees go before dictionaries, as changeStandardPayees() requires. For closingRules the
    // lookup in columnRules finds nothing and the other three calls do the work.
    setColumnProperties(upgrade, trigger);
    if (const auto rule = columnRules.find(trigger.toString()); rule != columnRules.end())
        rule->second(upgrade);
    changeStandardPayees(upgrade, trigger);
    changeDictionaries(upgrade, trigger);
}

/// Tags and relations need no rule: the store keeps them as schema/ has them.
void upgradeTable(const Upgrade& upgrade, const CheckedTable& table)
{
    Database& db = upgrade.db;
    // A Trigger is only a view. The QString built here lives until the call returns, so a rule
    // must not keep the trigger.
    for (const QString& column : table.columns)
        applyRulesOf(upgrade, QString(table.name + "." + column));

    // Until the column came, every workplace was a permanent one.
    if (table.name == "zantovar" && table.renewedColumns.contains("zan74"))
        db.setAll(db.from<Zantovar>(), &Zantovar::zan74, true);

    if (const auto rule = tableRules.find(table.name); rule != tableRules.end())
        rule->second(upgrade);
    // Fills an empty caption only, and only for a table declared in schema/.
    if (const RowType* type = rowTypeNamed(table.name); type && db.table(table.name)->caption.isEmpty())
        db.setTableCaption(table.name, type->table().caption);
}

} // namespace

void applyUpgradeRules(const Upgrade& upgrade, Date today, const std::vector<CheckedTable>& tables)
{
    // In a structure check this lies inside the caller's own transaction, which is committed after
    // this one.
    Transaction transaction(upgrade.db);
    // Asked first, because the rules of the tables bring the dictionary into the new numbering.
    const bool statusesOf2013 = hasPensionerStatusesOf2013(upgrade.db);
    for (const CheckedTable& table : tables)
        upgradeTable(upgrade, table);

    if (!statusesOf2013)
        renumberPensionerStatuses(upgrade);
    correctEmployees(upgrade, today);
    applyRulesOf(upgrade, closingRules);
    // Comes after the table rules, so the flags that convertTitleFlags() derives are already in
    // place when the year's change is made.
    changeTitlesOfYear(upgrade);
    changePayOfYear(upgrade, today);
    writeTaxBands(upgrade.db, upgrade.ev);
    transaction.commit();
}

// For a run without structure lists: the tables are taken as they are stored. No column counts as
// renewed, so the filling of zan74 is left out.
void applyUpgradeRules(const Upgrade& upgrade, Date today)
{
    std::vector<CheckedTable> tables;
    for (const QString& name : upgrade.db.tableNames()) {
        CheckedTable& table = tables.emplace_back(CheckedTable{name});
        for (const Column& column : upgrade.db.table(name)->columns)
            table.columns << column.name;
        // The same order by name as in a structure check, so the column rules run in the same
        // sequence either way.
        table.columns.sort();
    }
    applyUpgradeRules(upgrade, today, tables);
}

QString upgradedComment(const QString& table, const Column& listed)
{
    // Characters 2 and 3 name the deduction kind that the fund return puts into the column.
    if (table == "dijfiz" && listed.name == "fiz11")
        return "*91 - munkáltatói nyugdíjpénztári befiz.";
    return listed.comment;
}

} // namespace zan::service
