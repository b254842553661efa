/*
 * Lists and totals the payments of one month made outside the regular wage, for the payees and
 * title chosen. The predicates build on each other: isListed() narrows isWalked(), which narrows
 * isChosen(), and both public passes hand one of them to itemsByPerson(), so totals and printed
 * rows start from the same choice. settleAndTotal() recalculates the payees and commits, while
 * occasionalRows() reads the items from the database again, so it shows those results when it runs
 * afterwards. The headings and the condition text are worked out from the choice and the rules
 * alone, without looking at the items.
 */
#include "payroll/lists/occasional_list.h"

#include "core/progress.h"
#include "core/text.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/payment_list.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "rows/deviza.h"

#include <map>

namespace zan::lists {
namespace {

using ItemsByPerson = std::map<QString, std::vector<Zanber>>;

bool isChosen(const OccasionalChoice& choice, const Zanber& item)
{
    return (choice.smallAmounts ? item.ber21 : isOccasional(item))
           && (choice.title == noTitle || item.ber27 == choice.title);
}

/// The items that the print settles: a group found by the posting month has only those posted in the month.
bool isWalked(const OccasionalChoice& choice, const Zanber& item)
{
    // For Everybody the posting month is ignored even when findsByPostingMonth is set.
    // itemsByPerson() has already fixed ber12 to the chosen month, so comparing ber10 with it
    // amounts to comparing with that month.
    const bool byPosting = choice.findsByPostingMonth && choice.group != PayeeGroup::Everybody;
    return isChosen(choice, item) && (!byPosting || item.ber10 == item.ber12);
}

/// The items that the list shows: the walked ones of the currency and the working day chosen. The totals are those of
/// the walked items, whatever the list shows of them.
bool isListed(const OccasionalChoice& choice, const Zanber& item)
{
    if (!isWalked(choice, item))
        return false;
    // Small amounts pass whatever currency or day is set. An empty currency or a default date
    // means no restriction, and both ends of the period count: an item from the 10th to the 12th
    // is listed for the 12th but not for the 13th.
    return choice.smallAmounts
           || ((choice.currency.isEmpty() || item.ber32 == choice.currency)
               && (choice.workDay == Date() || (item.ber43 <= choice.workDay && choice.workDay <= item.ber44)));
}

// The query narrows by month and by one flag; the finer decision is left to `wanted`, which runs
// on each loaded item. A person with no wanted item gets no entry, so an empty map means that
// nothing was found. The map also fixes the order of the persons, by identifier.
ItemsByPerson itemsByPerson(const Database& db, const OccasionalChoice& choice, const ItemFilter& wanted)
{
    ItemsByPerson found;
    auto items = db.from<Zanber>().where(&Zanber::ber12, monthText(choice.month));
    if (choice.smallAmounts)
        items.where(&Zanber::ber21, true);
    else
        items.where(&Zanber::ber18, false);
    for (Zanber& item : items.all()) {
        if (wanted(item))
            found[item.ber11].push_back(std::move(item));
    }
    return found;
}

/// Nothing for a person outside the group. Who is both an employee and a contractor counts as a contractor, except
/// among the employees' small amounts.
std::optional<ListedPayee> payeeInGroup(const Database& db, const OccasionalChoice& choice, const QString& id)
{
    const bool employeesOnly = choice.group == PayeeGroup::Employees;
    // The contractor is looked up first, and this return settles the case of a person found in
    // both: nothing for Employees, the contractor's record otherwise. Only the employees' small
    // amounts go on to the employee lookup.
    if (const auto contractor = findContractor(db, id); contractor && !(employeesOnly && choice.smallAmounts))
        return employeesOnly ? std::nullopt : std::optional(ListedPayee(*contractor));
    if (const auto employee = findEmployee(db, id); employee && choice.group != PayeeGroup::Contractors)
        return ListedPayee(*employee);
    return std::nullopt;
}

// The payee is not owned: it points into the map of occasionalRows(), which has to outlive the
// lines. As the map holds one entry per identifier, equal pointers mean the same person.
struct Line {
    const ListedPayee* payee;
    Zanber item;
};

void sortForPrint(std::vector<Line>& lines, const OccasionalChoice& choice)
{
    // Ties keep the order in which the lines were gathered, by identifier and then as queried;
    // small amounts with equal names rely on this.
    std::ranges::stable_sort(lines, [&choice](const Line& a, const Line& b) {
        if (const int byName = compareHungarian(a.payee->name, b.payee->name); byName != 0)
            return byName < 0;
        // Namesakes must not share a block.
        if (choice.individual && a.payee != b.payee)
            return a.payee->id < b.payee->id;
        if (choice.smallAmounts)
            return false;
        if (choice.individual && a.item.ber43 != b.item.ber43)
            return a.item.ber43 < b.item.ber43;
        // Descending, unlike the keys before it: an item with ber13 of 5 comes before one with 3.
        return a.item.ber13 > b.item.ber13;
    });
}

DataTable paymentRows(const Rulebook& rules, const OccasionalChoice& choice, std::vector<Line>& lines)
{
    const bool hidesAmountsInCurrency = choice.currency.isEmpty() && offersCurrencyFilter(rules.db());
    DataTable table = paymentTable();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        auto& [payee, item] = lines[at];
        // Only the lines' own copies are changed here, for the print; nothing is written back to
        // the database.
        item.ber32 = choice.currency;
        if (hidesAmountsInCurrency)
            item.ber34 = 0;
        addPaymentRow(table, rules, choice.month, *payee, item);
        // Closes a payee's block at the last line or where the next line has another payee. This
        // needs each payee's lines side by side, which sortForPrint() ensures for the individual
        // list.
        if (choice.individual && (at + 1 == lines.size() || lines[at + 1].payee != payee)) {
            // The size is taken beforehand because the call may add no row; without the check
            // below, the mark could go to a row that does not exist.
            const std::size_t summary = table.rows.size();
            addEarlierMonthsRow(table, rules, choice.month, *payee);
            if (summary < table.rows.size())
                table.at(summary, "alkalmi") = true;
        }
    }
    return table;
}

} // namespace

QStringList payeeGroupCaptions()
{
    return {"Mindenki", "Főállásúak", "Megbízottak"};
}

OccasionalHeadings headingsOf(const Rulebook& rules, const OccasionalChoice& choice)
{
    constexpr int longestSubject = 41;
    // The groups are numbered from 1 and the captions from 0, so Contractors, 3, takes the caption
    // at index 2.
    const QString group = payeeGroupCaptions().at(static_cast<int>(choice.group) - 1);
    const QString subject = choice.title == noTitle
                                ? "Eseti kifizetések"
                                : capitalised(rules.titles().name(choice.title)).left(longestSubject);
    OccasionalHeadings headings{subject + " egyéni jegyzéke", {}, group, subject};
    if (!choice.individual) {
        const Zanparm* par = rules.parm_tolt(choice.month);
        QString beginning;
        if (choice.group != PayeeGroup::Everybody)
            beginning = group + " részére fizetendő ";
        else if (par && par->par_kislim > 0)
            beginning = "A " + round(par->par_kislim).toString().rightJustified(5) + " Ft feletti ";
        headings.listacim = beginning + subject + " soros jegyzéke";
        headings.szures = "Szűrő: " + group + " " + subject;
    }
    if (!choice.currency.isEmpty())
        headings.szures += " " + choice.currency + "-ban";
    if (choice.workDay != Date())
        headings.szures = choice.workDay.toString() + ". napra";
    return headings;
}

QString conditionText(const Rulebook& rules, const OccasionalChoice& choice)
{
    QStringList parts{"Tárgyhó: " + monthText(choice.month),
                      choice.smallAmounts ? "kis összegű kifizetés" : "eseti kifizetés"};
    if (choice.title != noTitle)
        parts << "jogcím: " + rules.titles().name(choice.title);
    if (!choice.currency.isEmpty())
        parts << "devizanem: " + choice.currency;
    if (choice.workDay != Date())
        parts << "munkavégzés napja: " + choice.workDay.toString();
    return parts.join(", ");
}

bool offersCurrencyFilter(const Database& db)
{
    return db.has<Deviza>() && db.has(&Zanber::ber32);
}

QStringList foreignCurrencies(const Database& db)
{
    QStringList codes;
    for (const Deviza& currency :
         db.from<Deviza>().where(&Deviza::devizanem, Is::NotEqual, "HUF").orderBy(&Deviza::devizanem).all())
        codes << currency.devizanem;
    return codes;
}

std::optional<OccasionalTotals> settleAndTotal(const Rulebook& rules, const OccasionalChoice& choice,
                                               Prompter& prompter, Progress& progress)
{
    Database& db = rules.db();
    const ItemFilter walked = [&choice](const Zanber& item) { return isWalked(choice, item); };
    ItemsByPerson payees = itemsByPerson(db, choice, walked);
    // Done before any settling, so that nobody outside the group is recalculated.
    if (choice.group != PayeeGroup::Everybody)
        std::erase_if(payees, [&](const auto& payee) { return !payeeInGroup(db, choice, payee.first); });
    if (payees.empty())
        return std::nullopt;

    // Asked here, so that missing parameters are told once, and outside the transaction.
    const bool settles = !choice.smallAmounts && checkParameters(rules, choice.month, prompter);
    // Without parameters for the month a default set stands in, so the totals are still added up.
    const Zanparm par = rules.parm_tolt(choice.month) ? rules.parameters(choice.month) : Zanparm();
    OccasionalTotals totals;
    Transaction transaction(db);
    qint64 done = 0;
    for (auto& [id, items] : payees) {
        progress.setDone(done++, std::ssize(payees));
        // When the parameter check fails, settling is skipped but the stored items are still
        // totalled.
        if (settles)
            totals.tb_alapo += megber(rules, prompter, id, choice.month, isOccasional, walked);
        const Zantovar employee = findEmployee(db, id).value_or(Zantovar());
        // The items were read before megber() ran, so each is reloaded to count its present
        // amounts; one that cannot be reloaded is left out. Small amounts are not settled and need
        // no reload.
        for (Zanber& item : items) {
            if (choice.smallAmounts)
                totals.addSmallAmount(rules, par, item);
            else if (db.reload(item))
                totals.addSettled(rules, par, employee, item);
        }
    }
    // Reached only after the last payee, so the whole month is committed together.
    transaction.commit();
    return totals;
}

DataTable occasionalRows(const Rulebook& rules, const OccasionalChoice& choice)
{
    const ItemFilter listed = [&choice](const Zanber& item) { return isListed(choice, item); };
    std::map<QString, ListedPayee> payees;
    std::vector<Line> lines;
    for (auto& [id, items] : itemsByPerson(rules.db(), choice, listed)) {
        if (auto payee = payeeInGroup(rules.db(), choice, id)) {
            // Map nodes do not move when others are inserted, so the addresses put into the lines
            // stay valid while the map grows.
            const ListedPayee& kept = payees.emplace(id, std::move(*payee)).first->second;
            for (Zanber& item : items)
                lines.push_back({&kept, std::move(item)});
        }
    }
    sortForPrint(lines, choice);
    if (!choice.smallAmounts)
        return paymentRows(rules, choice, lines);

    DataTable table = smallAmountTable();
    for (const Line& line : lines)
        addSmallAmountRow(table, rules, *line.payee, line.item);
    return table;
}

} // namespace zan::lists
