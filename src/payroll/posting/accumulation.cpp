/*
 * Carries an amount of the collection to its results: the summary row, the person's analytic row,
 * the posting line and, last, the return routing. The entry functions look a row up by its text
 * and end in mezobeir, which does the accumulating and calls postLine for the ledger side. Without
 * a row the summary side is skipped, but the posting line is still tried. Collection holds what
 * successive calls share, such as the person in hand, the group and the months, so these must be
 * right before an amount is posted.
 */
#include "payroll/posting/accumulation.h"

#include "core/text.h"
#include "payroll/posting/return_routing.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "store/database.h"

namespace zan::posting {

namespace {

/// The person of the amount, as his analytic rows hold him.
Person personOf(const Collection& c)
{
    if (c.employee)
        return {c.employee->zan11, trim(c.employee->zan12), c.employee->zan137, c.employee->zan138};
    if (c.contractor)
        return {c.contractor->alk11, trim(c.contractor->alk12), c.contractor->alk37, c.contractor->alk38};
    return {};
}

const Person noPerson;

/// Two decimals, as posting lines keep them.
Number cents(const Number& amount)
{
    return round(amount, 2);
}

// Rounds after every addition, so small fractions vanish one by one: 0.004 added three times to
// 0.00 leaves 0.00, not 0.01. The bank mark can only rise, never fall back to 0.
void addToLine(PostingLine& line, const Number& amount, const std::optional<Number>& base, int bank)
{
    line.booksum1 = cents(line.booksum1 + amount);
    if (base)
        line.booksum2 = cents(line.booksum2 + *base);
    line.bookbank = std::max(line.bookbank, bank);
}

/// The account of the person's cost centre: characters 3 to 8 of the work number, shaped "999.999".
QString costCentreAccount(const Zantovar& employee)
{
    // Work number "12345678" gives "345.678". Two characters or fewer give an empty account, for
    // which postLine makes no cost-centre line.
    const QString number = employee.zan136;
    if (number.size() <= 2)
        return {};
    return number.mid(2, 3) + u'.' + number.mid(5, 3);
}

/// The posting line, its bank twin and the cost-centre line.
int postLine(Collection& c, Group group, const Amount& a)
{
    // A zero amount ends here even when it has a base, so such a base reaches no line.
    if (a.key.isEmpty() || a.amount == Number())
        return 0;
    Postings& postings = c.postings();
    const int found = a.line != 0 ? a.line : postings.find(a.key);
    if (found == 0)
        return 0;
    const int bank = paidByTransfer(c) ? 1 : 0;
    int target = found;
    // Obligation lines keep transfers and other payments apart: the amount goes to the line with
    // the same accounts and the payment's own bank mark, made on first need as a copy with empty
    // sums.
    if (postings.at(found).bookpart == u"LEV19" && postings.at(found).bookbank != bank) {
        const PostingLine& line = postings.at(found);
        target = postings.findBank(line.bookassets, line.bookliabil, bank);
        if (target == 0) {
            PostingLine twin = line;
            twin.booksum1 = twin.booksum2 = Number();
            twin.bookbank = bank;
            target = postings.append(std::move(twin));
        }
    }
    Number onLine = a.amount;
    // In this group a title's line takes the larger figure: amount 800 with base 1000 puts 1000 on
    // it. The cost-centre step below still moves 800.
    if (group == Group::Other && a.key.startsWith(u"JOG11") && a.base)
        onLine = max(a.amount, *a.base);
    addToLine(postings.at(target), onLine, a.base, bank);

    if (c.employee && a.key == postingKey(QStringLiteral("JOG11"), c.employee->zan133)) {
        const QString account = costCentreAccount(*c.employee);
        const PostingLine& titleLine = postings.at(found);
        // A text comparison with the first seven characters of the title's debit account: against
        // "541.100", the account "345.678" is smaller and makes no cost-centre line, while
        // "541.200" does.
        if (!account.isEmpty() && QStringView(account).compare(titleLine.bookassets.left(7)) >= 0) {
            const int unit = c.employee->zan48;
            const QString unitName =
                unit > noItem ? c.rules.dictionaries().szoertek(unit, Dictionary::Unit) : QString();
            int cost = postings.findAccounts(account, titleLine.bookliabil, c.employee->zan133);
            if (cost == 0) {
                PostingLine line = titleLine;
                line.bookassets = account;
                line.booksum1 = line.booksum2 = Number();
                line.note2 = unitName.left(40);
                cost = postings.append(std::move(line));
            }
            PostingLine& costLine = postings.at(cost);
            if (costLine.note2.isEmpty() && unit > noItem)
                costLine.note2 = unitName.left(40);
            addToLine(costLine, a.amount, a.base, bank);
            // Takes the amount and base off the line of the key again, so that they do not stand
            // both there and on the cost-centre line.
            PostingLine& own = postings.at(postings.find(a.key));
            own.booksum1 = cents(own.booksum1 - a.amount);
            if (a.base)
                own.booksum2 = cents(own.booksum2 - *a.base);
            target = cost;
        }
    }
    return target;
}

bool isPaidLeaveRow(const QString& text)
{
    return text.contains(u"fiz") && (text.contains(u"szab") || text.contains(u"ünnep"));
}

} // namespace

Accumulated postWithoutReturn(Collection& c, Group group, const QString& text, const Amount& amount)
{
    const int row = c.summary().find(text);
    if (row == 0)
        return mezobeir(c, 0, group, amount);
    SummaryRow& r = c.summary().at(row);
    // mezobeir reads the return fields off the row itself, so they are emptied for this one call
    // and put back after it.
    const QString amountCode = std::exchange(r.bevmez, QString());
    const QString baseCode = std::exchange(r.bevamez, QString());
    const Accumulated done = mezobeir(c, row, group, amount);
    c.summary().at(row).bevmez = amountCode;
    c.summary().at(row).bevamez = baseCode;
    return done;
}

QString postingKey(const QString& source, int number, const QString& part)
{
    return source + padLeft(QString::number(number), 2) + part;
}

QString contributionKey(const Collection& c, int item, const QString& withoutGroup)
{
    const QString source = QStringLiteral("LEV19");
    if (c.taxGroup.isEmpty())
        return postingKey(source, item, withoutGroup);
    const QString key = postingKey(source, item, c.taxGroup);
    return c.postings().find(key) != 0 ? key : postingKey(source, item, withoutGroup);
}

bool paidByTransfer(const Collection& c)
{
    return (c.payslip && c.payslip->blt199 != Number()) || (c.item && c.item->ber25);
}

Accumulated mezobeir(Collection& c, int summaryRow, Group group, const Amount& a)
{
    Accumulated result;
    result.summaryRow = summaryRow;
    if (group != Group::None) {
        const QString key = c.employee ? c.employee->zan11 : c.contractor ? c.contractor->alk11 : QString();
        if (key != c.heldPerson.key)
            c.heldPerson = personOf(c);
    }
    const Person& person = group == Group::None ? noPerson : c.heldPerson;
    if (group != Group::None)
        c.szemszam = person.key;
    // The summary and analytic rows count in whole forints, while postLine gets the amount with
    // its fraction and keeps two decimals.
    const qint64 whole = wholeForints(a.amount);

    if (summaryRow != 0) {
        SummaryRow& row = c.summary().at(summaryRow);
        // Steps 1 and 2: the totals of the row.
        if (group != Group::None)
            row.total(group) += whole;
        row.months.at(c.postingMonth - 1) += whole;
        row.mindossz += whole;
        if (a.base)
            row.jaralap += wholeForints(*a.base);

        // The person's row of the subject month.
        if (group != Group::None && !person.key.isEmpty() && a.amount != Number()) {
            Analytics& analytics = c.analytics();
            if (c.analyticPerson < 0 || analytics.persons()[c.analyticPerson].key != person.key)
                c.analyticPerson = analytics.personIndex(person);
            const int who = c.analyticPerson;
            // Must come before the analytic row is appended: afterwards hasAny would find that row
            // and the person would not be counted. A further month of the same person adds an
            // analytic row but no head.
            if (!analytics.hasAny(summaryRow, group, who))
                ++row.headcount(group);
            AnalyticRow* analytic = analytics.find(summaryRow, group, who, c.aktho);
            if (!analytic) {
                analytic = &analytics.append(summaryRow, group, who, c.aktho);
                if (a.deduction)
                    analytic->lev_rn = *a.deduction;
            }
            analytic->osszeg += whole;
            if (a.base)
                analytic->jaralap += wholeForints(*a.base);
            result.analytic = analytic;
        }
    }

    result.line = postLine(c, group, a);
    if (summaryRow == 0)
        return result;

    SummaryRow& row = c.summary().at(summaryRow);
    // What the row's payee is to receive.
    if (!row.atucim.isEmpty())
        row.atuossz += whole;

    // The return fields. Paid leave and holidays go where the person's base pay goes.
    result.amountCode = trimRight(row.bevmez);
    result.baseCode = trimRight(row.bevamez);
    if (isPaidLeaveRow(row.jogcim)) {
        const int baseTitle = c.employee ? c.employee->zan133 : 0;
        // Rows with a payee are passed over. Without a base pay row both codes end empty, whatever
        // the leave row itself holds.
        const int basePay =
            c.summary().findFirst([&](const SummaryRow& r) { return r.jogkod == baseTitle && r.atucim.isEmpty(); });
        result.amountCode = basePay ? trimRight(c.summary().at(basePay).bevmez) : QString();
        result.baseCode = basePay ? trimRight(c.summary().at(basePay).bevamez) : QString();
    }

    // The allowance kind of the month.
    const Database& db = c.rules.db();
    // The choice depends on the column the database has, not on the record in hand: with blt44
    // present and no payslip the kind is 0, and zan64 is not consulted.
    if (db.has(&Berlist::blt44))
        result.allowanceKind = c.payslip ? c.payslip->blt44 : 0;
    else if (db.has(&Zantovar::zan64))
        result.allowanceKind = c.employee ? c.employee->zan64 : 0;

    // The return tables of a one-month run, or the stored returns of a longer one.
    routeAmount(c, group, a, result);
    return result;
}

Accumulated post(Collection& c, const QString& text, const Amount& amount)
{
    return mezobeir(c, c.summary().find(text), c.csop, amount);
}

Accumulated postNamed(Collection& c, const QString& text, const Amount& amount)
{
    const int row = c.summary().find(text);
    // The amount is noted as missing, yet it still goes on with row 0, so that its posting line is
    // not lost.
    if (row == 0 && amount.amount != Number())
        c.missingRows[text] += amount.amount;
    return mezobeir(c, row, c.csop, amount);
}

} // namespace zan::posting
