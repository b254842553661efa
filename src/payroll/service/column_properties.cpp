/*
 * Brings the default, mask, rule and message of certain columns in a company's database to the
 * state that belongs to one trigger of an upgrade. setColumnProperties() picks the rows of the
 * property table that carry the trigger and passes them to apply(). That copies the column, lets
 * the row's change function alter the copy and stores it if one of the four values differs, so a
 * column already as wanted is not written.
 */
#include "payroll/service/column_properties.h"

#include "payroll/service/yearly_values.h"
#include "rows/alkalmazo.h"

namespace zan::service {

namespace {

/// Changes the column as the company has it; `declared` is how schema/ has it.
using Change = void (*)(Column& column, const Column& declared, const Upgrade& upgrade);

void restoreDefault(Column& column, const Column& declared, const Upgrade&)
{
    column.defaultValue = declared.defaultValue;
}

// Fills a missing default and leaves an existing one, even where it differs from the declared one;
// restoreDefault() overwrites it.
void ensureDefault(Column& column, const Column& declared, const Upgrade&)
{
    if (column.defaultValue.isNull())
        column.defaultValue = declared.defaultValue;
}

void defaultToBlanks(Column& column, const Column&, const Upgrade&)
{
    column.defaultValue = "  ";
}

void defaultToFundFee(Column& column, const Column&, const Upgrade& upgrade)
{
    column.defaultValue = fundFee(upgrade.ev);
}

void ensureMask(Column& column, const Column& declared, const Upgrade&)
{
    if (column.mask.isEmpty())
        column.mask = declared.mask;
}

void restoreRule(Column& column, const Column& declared, const Upgrade&)
{
    column.rule = declared.rule;
    column.message = declared.message;
}

void ensureIdentifierRule(Column& column, const Column& declared, const Upgrade& upgrade)
{
    // A rule that mentions zanszem_ in any letter case stays together with its message. Otherwise
    // both are replaced, so that the message keeps matching the rule.
    if (!column.rule.contains("zanszem_", Qt::CaseInsensitive))
        restoreRule(column, declared, upgrade);
}

void requireStudentsTajNumber(Column& column, const Column&, const Upgrade& upgrade)
{
    if (!upgrade.employer.diakszov)
        return;
    // With a blank in the first nine characters the number passes only if it is wholly empty:
    // "12345678" is padded to nine, holds a blank, is not empty and fails. Nine characters without
    // a blank go to the check digit test.
    column.rule = "IIF(' ' $ PADR(zan137, 9), EMPTY(zan137), checksum(zan137, .F.))";
    column.message = "Kérem a TB azonosító jelet javítani!";
}

struct Property {
    Trigger trigger;
    Change change;
    QStringView column = {}; ///< Where it is not the trigger's own.
};

const Property properties[] = {
    {u"dijfiz.fiz01", ensureDefault},
    {u"dijfiz.fiz02", ensureDefault},
    {u"dijfiz.fiz03", ensureDefault},
    {u"dijfiz.fiz08", ensureDefault},
    {u"dijfiz.fiz09", ensureDefault},
    {u"dijfiz.fiz10", defaultToFundFee},
    {u"dijfiz.fiz11", ensureDefault},
    {u"zanalk.alk12", restoreRule, u"zanalk.alk11"},
    {u"zanalk.alk12", restoreRule},
    {u"zanalk.alk17", ensureMask},
    {u"zanalk.alk29", restoreDefault},
    {u"zanalk.alk46", defaultToBlanks},
    {u"zantovar.zan11", ensureIdentifierRule},
    {u"zantovar.zan15", ensureMask},
    {u"zantovar.zan46", ensureDefault},
    {u"zantovar.zan64", ensureDefault},
    {u"zantovar.zan76", restoreDefault},
    {u"zantovar.zan80", ensureDefault},
    {u"zantovar.zan101", ensureDefault},
    {u"zantovar.zan137", requireStudentsTajNumber},
    {u"zantovar.zan139", ensureDefault},
    {u"zantovar.zan144", ensureDefault},
    {closingRules, restoreRule, u"zantovar.zan148"},
    {closingRules, restoreDefault, u"zantovar.zan45"},
    {closingRules, restoreDefault, u"zantovar.zan67"},
    {closingRules, restoreDefault, u"berjogcm.jog13"},
};

void apply(const Upgrade& upgrade, const Property& property)
{
    // A row without a column of its own uses its trigger as the name: "zantovar.zan11" gives the
    // table "zantovar" and the column "zan11".
    const QString name = (property.column.isEmpty() ? property.trigger : property.column).toString();
    const QString table = name.section(u'.', 0, 0);
    const ColumnRef target(*rowTypeNamed(table), name.section(u'.', 1));
    if (!upgrade.db.has(target))
        return;

    const Column& present = upgrade.db.column(target);
    Column column = present;
    property.change(column, target.declared(), upgrade);
    if (column.defaultValue != present.defaultValue || column.mask != present.mask || column.rule != present.rule
        || column.message != present.message)
        upgrade.db.changeColumn(table, column);
}

} // namespace

void setColumnProperties(const Upgrade& upgrade, Trigger trigger)
{
    for (const Property& property : properties) {
        if (property.trigger == trigger)
            apply(upgrade, property);
    }
}

} // namespace zan::service
