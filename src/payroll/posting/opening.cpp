/*
 * Settles, from the stored tables, what has to be known before a posting run starts: whether the
 * return key is recent enough, which month to offer, and whether there is anything to post or
 * still to be listed. The functions are independent of one another and keep no state between
 * calls, so each answer reflects the database at that moment. Person filters arrive as callbacks,
 * and a null one lets everybody through. Only setting the expected-raise answer writes, in a
 * transaction of its own.
 */
#include "payroll/posting/opening.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "rows/bernap.h"
#include "rows/zanparm.h"
#include "store/database.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QSet>

#include <algorithm>

namespace zan::posting {

Verdict returnKeyIsCurrent(const Database& db)
{
    const Table* table = db.table("adjbev");
    if (!table || db.has<Adjbev>() == false || db.table("adjbev") == nullptr)
        return {};
    // Column names are lowered because the comparisons below are with lower-case names. Without a
    // tag `szem_hojv` the key stays empty, so a table that has `adt11` is then refused.
    QStringList key;
    for (const Tag& tag : table->tags)
        if (tag.name == u"szem_hojv")
            for (const QString& column : tag.columns)
                key << column.toLower();
    const Column* period = table->column("adj43");
    const bool lacksStatus = table->column("adt11") && !key.contains(u"adt11");
    const bool lacksPeriod = period && period->type == FieldType::Date && !key.contains(u"adj43");
    if (lacksStatus || lacksPeriod)
        return Refusal{QStringLiteral("Teljes adatbázis szervíz szükséges,\naddig bérfeladás nem végezhető!")};
    return {};
}

int defaultPostingMonth(const Database& db)
{
    // The cap matters when no month is open: a result past December, such as 13, becomes 12.
    return std::min(firstOpenMonth(db), 12);
}

bool hasPayrollOrItems(const Database& db, Range range, const std::function<bool(const QString&)>& counts)
{
    QSet<QString> persons;
    // Only keys found in Zantovar enter the set, so a payslip of anybody else never counts below,
    // even without a filter.
    for (const Value& key : db.from<Zantovar>().values(&Zantovar::zan11))
        if (!counts || counts(key.text()))
            persons.insert(key.text());
    // The first payslip from the first month on, unless it is of a month after the range; then one of the first
    // month itself.
    for (int month = range.first; month <= 12; ++month) {
        const std::vector<Berlist> payslips = db.from<Berlist>()
                                                  .where(&Berlist::blt10, monthText(month))
                                                  .orderBy(&Berlist::blt11)
                                                  .only(&Berlist::blt11, &Berlist::blt00)
                                                  .all();
        // One payslip decides for the month: the first, by person, whose person is in the set.
        const auto firstPayslip =
            std::ranges::find_if(payslips, [&](const Berlist& p) { return persons.contains(p.blt11); });
        if (firstPayslip == payslips.end())
            continue;
        // For the range 3 to 3, a payslip posted in month 4 counts when its `blt00` is month 3.
        // With month 4 there, the search ends at the break and the payment items decide.
        if (month == range.first || monthNumber(firstPayslip->blt00) <= range.last)
            return true;
        break;
    }
    // The payment items that the monthly payroll does not pay, of the persons that the filters count.
    for (const Zanber& item : db.from<Zanber>()
                                  .where(&Zanber::ber10, Is::AtLeast, monthText(range.first))
                                  .only(&Zanber::ber11, &Zanber::ber18, &Zanber::ber21)
                                  .all())
        if ((!item.ber18 || item.ber21) && (!counts || counts(item.ber11)))
            return true;
    return false;
}

QString unlistedItemQuestion(const Rulebook& rules, Range range, const std::function<bool(const QString&)>& counts)
{
    if (!range.isSingleMonth())
        return {};
    for (const Zanber& item : rules.db()
                                  .from<Zanber>()
                                  .where(&Zanber::ber10, Is::AtLeast, monthText(range.first))
                                  .orderBy(&Zanber::ber10)
                                  .orderBy(&Zanber::ber11)
                                  .all()) {
        if (item.ber18 && !item.ber21)
            continue;
        if (counts && !counts(item.ber11))
            continue;
        const int month = monthNumber(item.ber12);
        // `ber10` only bounds the query from below; the month in `ber12` must lie within the
        // range. An item with `ber17` set counts as listed.
        if (month < range.first || month > range.last || item.ber17)
            continue;
        return QStringLiteral("Még nem volt minden havi eseti kifizetés vagy megbízás listázva,\n(pl. azonosító: ")
               + trim(item.ber11) + u' ' + szoertek(rules, item.ber27, Dictionary::Titles)
               + formatPlain(item.ber14, 0, 10) + QStringLiteral(")\nezek járulékai nélkül kéri a bérfeladást?");
    }
    return {};
}

bool asksExpectedRaise(const Rulebook& rules)
{
    return rules.db().has(&Zanparm::par_elvart) && (rules.ev() == 2012 || rules.ev() == 2013)
           && rules.employer().adotipus != Taxation::Kiva;
}

std::optional<bool> expectedRaise(const Rulebook& rules)
{
    // Until some month is closed the stored flag is not an answer yet, so the result is empty
    // rather than false.
    const bool anyClosed = rules.db().from<Bernap>().where(&Bernap::hozar, true).exists();
    const std::vector<Zanparm>& rows = rules.parameterRows();
    if (!anyClosed || rows.empty())
        return {};
    return rows.front().par_elvart;
}

void setExpectedRaise(Database& db, bool done)
{
    Transaction transaction(db);
    // The answer lives in the first parameter row, the one expectedRaise() reads. With no row
    // nothing is saved.
    if (std::optional<Zanparm> first = db.from<Zanparm>().first()) {
        first->par_elvart = done;
        db.save(*first);
    }
    transaction.commit();
}

} // namespace zan::posting
