/*
 * Selects the employees' deductions that are to be transferred in a month, turns them into bank
 * items and lists, and writes the bank files. selectPairs joins each deduction to its employee and
 * payee and yields two lists: the pairs that meet the filters and, within them, those to be paid.
 * sberbankItems or raiffeisenItems makes items of such pairs, each with its own rule for the
 * account. The items can then be listed with their faults by itemTable, and checkItems drops the
 * struck ones and checks the rest. writeSberbank and writeRaiffeisen check their items again
 * before they write, so a refusal leaves no file behind.
 */
#include "payroll/transfers/employee_transfers.h"

#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "rows/berlist.h"
#include "store/database.h"

#include <QDir>
#include <QHash>

namespace zan::transfers {
namespace {

// Whole months are compared, not days: someone who joins on 31 March is employed in March, and
// someone who leaves on 1 April is still employed in April. An empty zan44 sets no end.
bool employedIn(const Zantovar& employee, Month month)
{
    return Month::of(employee.zan43) <= month && (employee.zan44.isEmpty() || Month::of(employee.zan44) >= month);
}

/// A blank name stands in every employer's name, but makes no one the owner.
bool isOwnerByName(const Zantovar& employee, const Alkalmazo& employer)
{
    return !isBlank(employee.zan12) && isNamedInEmployer(employee.zan12, employer);
}

QString titleText(const Rulebook& rules, const EmployeeChoice& choice)
{
    return rules.dictionaries().szoertek(choice.title, "LEV11");
}

// The kind of the title decides where the amounts come from: an advance is read from lev15, every
// other title from the column of the month.
bool isAdvance(const Rulebook& rules, const EmployeeChoice& choice)
{
    return rules.dictionaries().deductionKinds(choice.title).has(DeductionKind::Advance);
}

/// What the rows and the filters of one month need, each read once.
struct MonthRows {
    Month month;
    QHash<QString, bool> midMonth; ///< Whose payslip of the month is there, and whether it is a mid-month one.
    QHash<QString, std::shared_ptr<const Zanatut>> payees;
};

MonthRows monthRows(const Rulebook& rules, int month)
{
    MonthRows rows{rules.month(month)};
    rules.db()
        .from<Berlist>()
        .where(&Berlist::blt00, rows.month.text())
        .only(&Berlist::blt11, &Berlist::blt28)
        .scan([&](RecNo, const std::vector<Value>& payslip) {
            const QString person = payslip[0].text();
            // One mid-month payslip is enough to mark the person, in whatever order the payslips
            // are read. A person without a payslip has no key at all, and meetsCondition treats
            // that as not mid-month.
            rows.midMonth[person] = rows.midMonth.value(person) || payslip[1].logical();
        });
    for (Zanatut& payee : rules.db().from<Zanatut>().all()) {
        // The code is copied before the row is moved into the shared pointer, as the key is still
        // needed afterwards. The first row of a repeated code stays.
        const QString code = payee.atu11;
        if (!rows.payees.contains(code))
            rows.payees.insert(code, std::make_shared<const Zanatut>(std::move(payee)));
    }
    return rows;
}

/// The rows of a query one by one on the heap: a long table is never moved whole as a vector grows, and each row can
/// be kept or let go alone.
template <class R>
std::vector<std::unique_ptr<R>> rowsOf(const Query<R>& query)
{
    std::vector<std::unique_ptr<R>> rows;
    // Ownership passes from the base pointer to one of the row's own type. The cast is unchecked
    // and rests on the query making rows of type R.
    for (std::unique_ptr<Row>& row : query.rows())
        rows.emplace_back(static_cast<R*>(row.release()));
    return rows;
}

/// The deductions that can meet the title filter: those of the title, and for the fund's membership fee those of
/// its supplements too.
Query<Zanlevon> deductionsOfTitle(const Database& db, const EmployeeChoice& choice)
{
    // This only narrows what is read from the database; meetsCondition tests the title again.
    // Without the title box, or with title 1, which stands for any, the whole table is read.
    Query<Zanlevon> query = db.from<Zanlevon>();
    if (choice.byTitle && choice.title > 1) {
        if (choice.title == choice.fund.membership)
            query.whereOneOf(&Zanlevon::lev11, {choice.title, choice.employeesSupplement, choice.employersSupplement});
        else
            query.where(&Zanlevon::lev11, choice.title);
    }
    return query;
}

Number amountOf(const Zanlevon& deduction, bool advance, int month)
{
    // deductedColumn gives a pointer to the member that holds the month's deducted sum, so one
    // expression serves all the months.
    return advance ? deduction.lev15 : deduction.*deductedColumn(month);
}

// Holds the filters that concern a single deduction. Whether the person is employed is not asked
// here but in selectPairs, which keeps those who are not in `meeting`.
bool meetsCondition(const Zantovar& employee, const Zanlevon& deduction, const EmployeeChoice& choice, bool advance,
                    const MonthRows& rows)
{
    // A deduction with no account of the employee, no recipient, no payee code and no account of
    // its own has nowhere to go.
    if (isBlank(employee.zan33) && isBlank(deduction.lev18) && isBlank(deduction.lev19) && isBlank(deduction.lev21))
        return false;
    if (!overlaps(deduction.lev07, deduction.lev17, rows.month))
        return false;
    const bool fund = choice.title == choice.fund.membership;
    if (choice.byTitle && choice.title > 1) {
        if (fund) {
            if (deduction.lev11 != choice.title && deduction.lev11 != choice.employeesSupplement
                && deduction.lev11 != choice.employersSupplement)
                return false;
        } else if (deduction.lev11 != choice.title) {
            return false;
        }
    }
    // The mid-month choice counts only while the title box is on. A person without a payslip in
    // the month passes "excluded" and fails "only".
    if (choice.byTitle) {
        const auto payslip = rows.midMonth.constFind(employee.zan11);
        const bool midMonth = payslip != rows.midMonth.cend() && *payslip;
        if (choice.midMonth == MidMonth::Only && !midMonth)
            return false;
        if (choice.midMonth == MidMonth::Excluded && midMonth)
            return false;
    }
    // Unlike in the contract payments, the box filters even when no payee is chosen: lev19 is then
    // compared with the empty code.
    if (choice.byPayee && deduction.lev19 != choice.payee)
        return false;
    // The fund's title lets deductions of 0 through, so they reach `meeting`. Otherwise an advance
    // has to be above 0, while other deductions need only differ from 0, so negative ones pass.
    if (!fund) {
        if (advance ? deduction.lev15 <= 0 : amountOf(deduction, false, rows.month.number()) == 0)
            return false;
    }
    return true;
}

/// Groups of eight digits joined by dashes, as an account is read out.
QString readableAccount(const QString& account)
{
    // The dashes are taken out first, so accounts stored in different groupings read the same. An
    // account of 24 digits becomes three groups, 26 characters with the two dashes, which is the
    // width of the account columns below; 20 digits end in a group of four.
    const QString digits = accountWithoutDashes(account);
    QStringList groups;
    for (int at = 0; at < digits.size(); at += 8)
        groups << digits.mid(at, 8);
    return groups.join(u'-');
}

QString cutTo(const QString& text, int width)
{
    return text.left(width);
}

} // namespace

FundKinds fundKinds(const Dictionaries& dictionaries)
{
    const PensionFundItems items = dictionaries.pensionFundItems();
    return {items.membership, items.employeesSupplement, items.employersSupplement};
}

bool isFundChoice(const EmployeeChoice& choice)
{
    // The test against 0 keeps a missing membership title from matching a choice whose title is 0
    // as well. The title box is not asked here; isFundCase adds that.
    return choice.fund.membership != 0 && choice.title == choice.fund.membership && choice.byPayee
           && !choice.payee.isEmpty();
}

// Reads the deductions first, grouped by person, then goes through the employees in name order, so
// the pairs come out by employee name. `meeting` holds every pair that passes the filters and
// `pairs` those of them that are to be paid.
std::variant<Refusal, EmployeeSelection> selectPairs(const Rulebook& rules, const EmployeeChoice& choice)
{
    // The supplements go along with the membership fee and cannot be chosen on their own. When
    // both supplements are set to the same title above 1, any particular title is refused, but a
    // choice of all titles still goes through.
    if (choice.byTitle && choice.title > 1
        && (choice.title == choice.employeesSupplement || choice.title == choice.employersSupplement
            || (choice.employersSupplement == choice.employeesSupplement && choice.employersSupplement > 1)))
        return Refusal{"Hibás jogcím beállítás!"};

    const MonthRows rows = monthRows(rules, choice.month);
    const bool advance = isAdvance(rules, choice);
    const Alkalmazo& employer = rules.employer();
    QHash<QString, std::vector<std::shared_ptr<const Zanlevon>>> deductions;
    // The grouped deductions become shared, because a pair may stand in both lists of the
    // selection and outlive this hash.
    for (std::unique_ptr<Zanlevon>& deduction : rowsOf(deductionsOfTitle(rules.db(), choice)))
        deductions[deduction->zan11].push_back(std::move(deduction));

    EmployeeSelection selection;
    bool ownerFound = false;
    for (std::unique_ptr<Zantovar>& read :
         rowsOf(rules.db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian))) {
        // Each row is let go at the end of its turn unless a pair keeps it.
        std::unique_ptr<Zantovar> row = std::move(read);
        const bool employed = employedIn(*row, rows.month);
        const bool ownerByName = isOwnerByName(*row, employer);
        // The owner is looked for before the deductions, so an owner without any still gives the
        // tax number. Of several employed people whose names fit, the first in name order counts.
        if (!ownerFound && ownerByName && employed) {
            selection.ownerTaxId = row->zan138;
            ownerFound = true;
        }
        const auto own = deductions.constFind(row->zan11);
        if (own == deductions.cend())
            continue;
        // Stays empty until a deduction passes, and then takes the row over. From there on `row`
        // is null, which is why the condition below reads through whichever of the two holds the
        // employee. All pairs of one person share that single row.
        std::shared_ptr<const Zantovar> employee;
        for (const std::shared_ptr<const Zanlevon>& deduction : *own) {
            if (!meetsCondition(employee ? *employee : *row, *deduction, choice, advance, rows))
                continue;
            if (!employee)
                employee = std::move(row);
            const Number amount = amountOf(*deduction, advance, choice.month);
            // A code that is not among the payees gives a null payee, which the users of the pair
            // have to test for.
            DeductionPair pair{employee, deduction, rows.payees.value(deduction->lev19), amount};
            // An advance is paid to someone employed when lev15 is above 0, with no exception for
            // the owner. Any other deduction needs an employed person and an amount other than 0,
            // unless the person is the owner by name, whose pairs stay even at 0 or outside
            // employment.
            const bool kept = advance ? employed && deduction->lev15 > 0 : (employed && amount != 0) || ownerByName;
            // The copy for `pairs` has to come first, as the next step moves the pair away.
            if (kept)
                selection.pairs.push_back(pair);
            selection.meeting.push_back(std::move(pair));
        }
    }
    return selection;
}

QString choiceInWords(const Rulebook& rules, const EmployeeChoice& choice)
{
    QStringList words{QString("Tárgyhó: %1").arg(rules.month(choice.month).toString())};
    if (choice.byPayee)
        words << "Átutalási cím: " + (choice.payee.isEmpty() ? QString("nincs kiválasztva") : choice.payee);
    if (choice.byTitle) {
        words << "Levonási jogcím: " + (choice.title > 1 ? titleText(rules, choice) : QString("bármely"));
        // The words are picked by the number of the enumerator, so their order and count have to
        // follow MidMonth. They are given only with the title box on, since the choice has no
        // effect without it.
        static const char* const midMonth[] = {"hóköziekkel", "hóköziek nélkül", "csak hóköziek"};
        words << midMonth[static_cast<int>(choice.midMonth)];
    }
    return words.join(", ");
}

std::vector<TransferItem> sberbankItems(const Rulebook& rules, const EmployeeChoice& choice,
                                        const std::vector<DeductionPair>& pairs, Date valueDate)
{
    // One remark serves all the items. It is cut to 70 characters below, so a long title costs the
    // end of the text.
    const QString remark = QString("%1.%2. havi %3 csoportos átutalás ZANTOVAR rendszerből")
                               .arg(rules.ev())
                               .arg(rules.month(choice.month).text(), trim(titleText(rules, choice)));
    std::vector<TransferItem> items;
    for (const DeductionPair& pair : pairs) {
        const Zantovar& employee = *pair.employee;
        // A recipient's account pays the recipient: only without one does the deduction go to the employee's own.
        QString account = pair.payee ? trim(pair.payee->atu15) : QString();
        // The deduction's own account, lev21, comes before the employee's. The last choice is not
        // tested, so the account can stay empty.
        if (account.isEmpty())
            account = !isBlank(pair.deduction->lev21) ? trim(pair.deduction->lev21) : trim(employee.zan33);
        items.push_back({.bank = {.beneficiary = cutTo(employee.zan12, 32),
                                  .account = account,
                                  .amount = pair.amount,
                                  .valueDate = valueDate,
                                  .remark1 = employee.zan138,
                                  .remark2 = cutTo(employee.zan12, 32),
                                  .remark3 = cutTo(employee.zan16, 32),
                                  .remark = cutTo(remark, 70)},
                         .personId = employee.zan11,
                         .name = employee.zan12});
    }
    return items;
}

// Differs from the Sberbank items in the account and the texts: a deduction with a named recipient
// is not turned to the employee's account, and the beneficiary is that recipient.
std::vector<TransferItem> raiffeisenItems(const Rulebook& rules, const EmployeeChoice& choice,
                                          const std::vector<DeductionPair>& pairs, Date valueDate)
{
    const QString start =
        QString("%1.%2. havi %3").arg(rules.ev()).arg(rules.month(choice.month).text(), trim(titleText(rules, choice)));
    std::vector<TransferItem> items;
    for (const DeductionPair& pair : pairs) {
        const Zantovar& employee = *pair.employee;
        const Zanlevon& deduction = *pair.deduction;
        QString account = pair.payee ? trim(pair.payee->atu15) : QString();
        if (account.isEmpty())
            account = trim(deduction.lev21);
        // A deduction that names no one is paid to the employee's own account.
        if (account.isEmpty() && isBlank(deduction.lev18) && isBlank(deduction.lev19))
            account = trim(employee.zan33);
        const QString recipient = trim(deduction.lev18);
        // lev18 may hold a name and a reference parted by a comma. From "Fund A, 77/12" the
        // beneficiary is "Fund A" and the reason starts with "77/12", followed by the month, the
        // title and the employee's name. Without a comma the reason starts with the month, and
        // with lev18 blank it leaves the employee's name out. The cut to 70 characters takes from
        // the end, so the employee's name goes first.
        QString reason = start;
        if (recipient.contains(u','))
            reason = trim(recipient.section(u',', 1, 1)) + u' ' + start + u' ' + trim(employee.zan12);
        else if (!recipient.isEmpty())
            reason = start + u' ' + trim(employee.zan12);
        items.push_back({.bank = {.beneficiary = cutTo(
                                      recipient.isEmpty() ? employee.zan12 : trim(recipient.section(u',', 0, 0)), 32),
                                  .account = account,
                                  .amount = pair.amount,
                                  .valueDate = valueDate,
                                  .remark = cutTo(reason, 70),
                                  .reference = employee.zan138},
                         .personId = employee.zan11,
                         .name = employee.zan12});
    }
    return items;
}

// Struck items are left out before the check, so a fault in one of them does not hold the file up.
// A fault in any other refuses the whole file.
std::variant<Refusal, std::vector<BankItem>> checkItems(const Orderer& orderer, const std::vector<TransferItem>& items)
{
    std::vector<BankItem> kept;
    for (const TransferItem& item : items) {
        if (item.struck)
            continue;
        kept.push_back(item.bank);
        // The beneficiary may be a third party, so the employee's name goes along for the refusal
        // to name.
        kept.back().whose = item.name;
    }
    return bankFileItems(orderer, std::move(kept));
}

std::optional<ListedIdentifier> identifierOfPayee(const Database& db, const Zanatut& payee)
{
    // Where the table has atu28, it alone decides: a value other than 1 or 2 gives no identifier,
    // and the two flags are not consulted. Without that column, atu30 goes before atu29 when both
    // are on.
    if (db.has(&Zanatut::atu28)) {
        if (payee.atu28 == 1)
            return ListedIdentifier::TaxId;
        if (payee.atu28 == 2)
            return ListedIdentifier::Taj;
        return std::nullopt;
    }
    if (db.has(&Zanatut::atu30) && payee.atu30)
        return ListedIdentifier::Taj;
    if (db.has(&Zanatut::atu29) && payee.atu29)
        return ListedIdentifier::TaxId;
    return std::nullopt;
}

DataTable pairTable(const Rulebook& rules, const std::vector<DeductionPair>& pairs, ListedIdentifier identifier)
{
    DataTable table{{
        {"zan11", FieldType::Text, 11},
        {"zan12", FieldType::Text, 40},
        {"azon", FieldType::Text, 13},
        {"jogcim", FieldType::Text, 40},
        {"lev18", FieldType::Text, 60},
        {"atu12", FieldType::Text, 60},
        {"bankszamla", FieldType::Text, 26},
        {"osszeg", FieldType::Number, 11},
    }};
    for (const DeductionPair& pair : pairs) {
        const Zantovar& employee = *pair.employee;
        QString id;
        switch (identifier) {
        case ListedIdentifier::PersonId: id = employee.zan11; break;
        case ListedIdentifier::Taj: id = employee.zan137; break;
        case ListedIdentifier::TaxId: id = employee.zan138; break;
        case ListedIdentifier::None: break;
        }
        // The same order of accounts as in sberbankItems: the payee's, the deduction's, the
        // employee's. A change in one belongs in the other, or the list shows accounts other than
        // those transferred to.
        QString account = pair.payee ? trim(pair.payee->atu15) : QString();
        if (account.isEmpty())
            account = !isBlank(pair.deduction->lev21) ? trim(pair.deduction->lev21) : trim(employee.zan33);
        table.rows.push_back({employee.zan11, employee.zan12, id,
                              rules.dictionaries().szoertek(pair.deduction->lev11, "LEV11"), pair.deduction->lev18,
                              pair.payee ? pair.payee->atu12 : QString(), readableAccount(account), pair.amount});
    }
    return table;
}

// Splits each deduction into lines by the account that gets the money, with the payee's commission
// taken from the recipient and given to the payee. The sums come from the month's column, not from
// the amount of the pair, so they are the month's deductions for an advance too.
DataTable garnishmentTable(const Rulebook& rules, const std::vector<DeductionPair>& pairs, int month)
{
    DataTable table{{
        {"zan11", FieldType::Text, 11},
        {"bankszamla", FieldType::Text, 26},
        {"zan137", FieldType::Text, 9},
        {"zan138", FieldType::Text, 10},
        {"zan12", FieldType::Text, 40},
        {"lev13", FieldType::Number, 10},
        {"lev14", FieldType::Number, 10},
        {"lev15", FieldType::Number, 9},
        {"lev16", FieldType::Number, 6, 2},
        {"lev07", FieldType::Date, 8},
        {"lev17", FieldType::Date, 8},
        {"lev18", FieldType::Text, 60},
        {"lev19", FieldType::Text, 4},
        {"jogcim", FieldType::Text, 40},
        {"összeg", FieldType::Number, 11},
    }};
    struct Line {
        // Points into the caller's vector, which stays unchanged while the lines exist.
        const DeductionPair* pair;
        QString account;
        QString recipient;
        int kind;
        Number amount;
    };
    std::vector<Line> lines;
    for (const DeductionPair& pair : pairs) {
        const Zanlevon& deduction = *pair.deduction;
        const Number deducted = deduction.*deductedColumn(month);
        // With 50000 deducted and atu35 at 2 the commission is 1000. The recipient's account then
        // has lines of 50000 and -1000, and the payee's account one of 1000, together 50000 again.
        // It is rounded once, so the two commission lines cancel exactly.
        const Number commission = pair.payee ? round(deducted * pair.payee->atu35 / 100) : Number();
        if (!isBlank(deduction.lev21)) {
            lines.push_back({&pair, deduction.lev21, deduction.lev18, deduction.lev11, deducted});
            if (pair.payee)
                lines.push_back({&pair, deduction.lev21, deduction.lev18, deduction.lev11, -commission});
        }
        if (pair.payee && !isBlank(pair.payee->atu15))
            lines.push_back({&pair, pair.payee->atu15, pair.payee->atu12, pair.payee->atu17, commission});
    }
    // Accounts are compared without dashes, so one account written in two ways stays together.
    // Lines equal in person and account keep the order they were made in, which leaves a deduction
    // ahead of the commission taken from it.
    std::ranges::stable_sort(lines, [](const Line& a, const Line& b) {
        const QString& x = a.pair->employee->zan11;
        const QString& y = b.pair->employee->zan11;
        return x != y ? x < y : accountWithoutDashes(a.account) < accountWithoutDashes(b.account);
    });
    for (const Line& line : lines) {
        // Drops the lines of 0, such as both commission lines of a payee whose rate is 0.
        if (line.amount == 0)
            continue;
        const Zantovar& employee = *line.pair->employee;
        const Zanlevon& deduction = *line.pair->deduction;
        table.rows.push_back({employee.zan11, readableAccount(line.account), employee.zan137, employee.zan138,
                              employee.zan12, deduction.lev13, deduction.lev14, deduction.lev15, deduction.lev16,
                              deduction.lev07, deduction.lev17, line.recipient, deduction.lev19,
                              rules.dictionaries().szoertek(line.kind, "LEV11"), line.amount});
    }
    return table;
}

// Lists faulty items along with the others, with the reason in the last column, so that they can
// be seen before a file is refused for them.
DataTable itemTable(const std::vector<TransferItem>& items, const Rulebook& rules)
{
    DataTable table{{
        {"tkdat", FieldType::Date, 8},
        {"kedvnev", FieldType::Text, 35},
        {"zan12", FieldType::Text, 40},
        {"zan16", FieldType::Text, 60},
        {"adoazon", FieldType::Text, 10},
        {"pfjsz", FieldType::Text, 26},
        {"osszeg", FieldType::Number, 11},
        {"hiba", FieldType::Text, 60},
    }};
    QHash<QString, QString> addresses; ///< zan16 by zan11, the last stored of each.
    rules.db()
        .from<Zantovar>()
        .only(&Zantovar::zan11, &Zantovar::zan16)
        .scan([&](RecNo, const std::vector<Value>& employee) {
            addresses.insert(employee[0].text(), employee[1].text());
        });
    for (const TransferItem& item : items) {
        if (item.struck)
            continue;
        const QString fault = bankItemFault(item.bank);
        const auto employee = addresses.constFind(item.personId);
        // The address comes whole from the employees' table. Only for a person not found there
        // does the item's third remark stand in, which the Sberbank items cut to 32 characters and
        // the Raiffeisen items leave empty.
        const QString address = employee != addresses.cend() ? *employee : item.bank.remark3;
        // The tax number sits in remark1 of the Sberbank items and in the reference of the
        // Raiffeisen ones, so whichever is filled is taken.
        table.rows.push_back({item.bank.valueDate, item.bank.beneficiary, item.name, address,
                              item.bank.remark1.isEmpty() ? item.bank.reference : item.bank.remark1,
                              readableAccount(item.bank.account), item.bank.amount, fault});
    }
    return table;
}

Orderer ordererOf(const Rulebook& rules)
{
    const Alkalmazo& employer = rules.employer();
    // The four values are all texts matched by position: name, seat, tax number, account. A swap
    // would still compile.
    return {employer.fnev, employer.hely, employer.ado, employer.bank2};
}

std::variant<Refusal, QString> writeSberbank(const Rulebook& rules, const QString& folder, const QDateTime& now,
                                             int month, const std::vector<BankItem>& items)
{
    const Orderer orderer = ordererOf(rules);
    // Checks before a file number is asked for, and leaves out the items of 0.
    auto checked = bankFileItems(orderer, items);
    if (auto* refusal = std::get_if<Refusal>(&checked))
        return std::move(*refusal);
    const std::vector<BankItem>& kept = std::get<std::vector<BankItem>>(checked);
    const QString remark =
        QString("%1.%2. havi csoportos átutalás ZANTOVAR rendszerből").arg(rules.ev()).arg(rules.month(month).text());
    // The bytes are made only once the number is known, because the head record carries the serial
    // taken from the file's name. The serial goes by today's date, while the debit date may be
    // later: a file made at 16:30 on 31 March is numbered under 31 March and debited on a later
    // day.
    const NumberedFile file =
        writeNextFileOfDay(sberbankOfDay(folder, Date::fromQDate(now.date())), [&](const NumberedFile& taken) {
            return sberbankFile({orderer, sberbankSerial(taken), transferValueDate(rules.calendar(), now), remark},
                                kept)
                .bytes();
        });
    return file.path;
}

std::variant<Refusal, QString> writeRaiffeisen(const Rulebook& rules, const QString& folder, Date today,
                                               const std::vector<BankItem>& items)
{
    const Orderer orderer = ordererOf(rules);
    auto checked = bankFileItems(orderer, items);
    if (auto* refusal = std::get_if<Refusal>(&checked))
        return std::move(*refusal);
    // Nothing in the table depends on the file's number, so the bytes are made beforehand. An
    // Error over a value that does not fit then comes before any file is begun.
    const QByteArray bytes =
        raiffeisenTableBytes(QDir::toNativeSeparators(folder), std::get<std::vector<BankItem>>(checked), orderer);
    return writeNextFileOfDay(serialOfDay(folder, today, ".dbf"), [&](const NumberedFile&) { return bytes; }).path;
}

} // namespace zan::transfers
