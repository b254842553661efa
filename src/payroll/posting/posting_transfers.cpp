/*
 * Turns the rows of a collection into bank files and printed transfer orders, and records in the
 * payee table what was transferred. Summary rows and deductions are built into items on separate
 * paths; exportSummaryRows() and exportDeductions() drive these, from the bank's layout and the
 * questions through the items and the notice of those passed over to the target and the file. The
 * payee table is cleared and written after the file, so a refused or failed file leaves it as it
 * was. The caller's TransferRecord gathers the summary rows over several exports and must be
 * emptied whenever the month's columns are. Deduction exports leave the payee table alone. The
 * printed orders find payees and recipients in the same way but end as text for a character
 * printer.
 */
#include "payroll/posting/posting_transfers.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/identifiers.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/daily_numbering.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/transfers/transfer_order.h"
#include "rows/alkalmazo.h"
#include "rows/zanatut.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace zan::posting {

namespace {

/// The row that the activity relief of the social contribution is posted to.
const QString activityRelief = QStringLiteral(" TESZOR adókedvezmény");

// The head of the items' identifiers, from the last month of the range: 2025 with months 1 to 3
// gives "2503".
QString yearAndMonth(int ev, Range range)
{
    return QString::number(ev).right(2) + zeroPadded(range.last, 2);
}

/// The credit account of a summary row's item: kod42 of its deduction kind for a fund's row, whose text begins with
/// its payee's code, else of its obligation kind.
QString creditAccount(const Rulebook& rules, const SummaryRow& row)
{
    // The test for an empty code comes first because startsWith() of an empty text is true:
    // without it a row that has no payee would be looked up among the deduction kinds.
    const bool fundRow = !row.atucim.isEmpty() && row.jogcim.startsWith(row.atucim);
    return trim(rules.dictionaries().szoertek(row.jogkod, fundRow ? "LEV11" : "LEV19", "kod42").text());
}

/// The digits of an account, which the merge by account compares: up to 12 in each word, with their count.
struct AccountKey {
    // The first 12 digits as one number.
    quint64 high = 0;
    // The digits after the twelfth as a number below 10^12, which fits in 40 bits, and the count
    // of digits from bit 56 up. The count keeps lengths apart: a 16-digit account ending in 0001
    // and a 24-digit one ending in 000000000001 both have 1 in the lower bits.
    quint64 low = 0;

    friend bool operator==(const AccountKey&, const AccountKey&) = default;
    friend size_t qHash(const AccountKey& key, size_t seed) { return qHashMulti(seed, key.high, key.low); }
};

/// None for an account that is not 16 or 24 digits once its dashes and blanks are gone; whether the digits are a valid
/// account, the file's check of its items tells.
std::optional<AccountKey> accountKey(QStringView account)
{
    // The words stay in registers: the loop runs over every part of a file.
    quint64 high = 0;
    quint64 low = 0;
    int digits = 0;
    for (const QChar c : account) {
        // The subtraction is unsigned, so a character below "0" wraps to a huge value and the
        // single test for above 9 catches both sides of the digits.
        quint64 value = quint64(c.unicode()) - u'0';
        if (value > 9) {
            if (c == u'-' || c == u' ')
                continue;
            // A decimal digit of another script counts by its value; any other character leaves
            // the account without a key.
            if (!c.isDigit())
                return std::nullopt;
            value = quint64(c.digitValue());
        }
        // Stops at the 25th digit, before the lower word can take a thirteenth digit and grow
        // towards the bits that hold the count.
        if (++digits > 24)
            return std::nullopt;
        if (digits <= 12)
            high = high * 10 + value;
        else
            low = low * 10 + value;
    }
    if (digits != 16 && digits != 24)
        return std::nullopt;
    return AccountKey{high, low | quint64(digits) << 56};
}

std::optional<Zanatut> payeeOf(const Database& db, const QString& code)
{
    // A blank code gives no payee without a query. Callers pass over a row whose payee is not
    // found, without a notice.
    if (trim(code).isEmpty())
        return std::nullopt;
    return db.from<Zanatut>().where(&Zanatut::atu11, trim(code)).first();
}

/// A text that the file's code page would turn into "?" refuses the file, naming the item. A text that the item
/// shares with the one before it was looked at with that one.
void checkCodePage(const BankItem& item, const BankItem* before, CodePage page)
{
    static constexpr QString BankItem::*texts[] = {&BankItem::beneficiary, &BankItem::remark1, &BankItem::remark2,
                                                   &BankItem::remark3,     &BankItem::remark,  &BankItem::note};
    for (const auto text : texts) {
        const QString& checked = item.*text;
        // Equal pointer and size mean that both strings share one buffer, which Qt's copies do
        // until one is changed. The test costs no comparison of characters; equal texts in
        // separate buffers are merely looked at again.
        if (before && (*before.*text).constData() == checked.constData() && (*before.*text).size() == checked.size())
            continue;
        for (const QChar c : checked) {
            if (c.unicode() < 0x80)
                continue; // the lower half is the same in every code page
            char byte = 0;
            encodeInto(QStringView(&c, 1), page, &byte);
            // Characters below 0x80 were left out above, so a "?" here is the encoder's substitute
            // and not a question mark of the text itself.
            if (byte == '?' && c.category() != QChar::Other_Control) // control characters become blanks
                throw Error(ErrorKind::Overflow, trim(item.beneficiary) + ": a(z) \"" + QString(c)
                                                     + "\" karakter nem írható az átutalási állományba.");
        }
    }
}

CodePage codePageOf(BankLayout layout)
{
    // Decides what checkCodePage() lets through: a layout that is not listed here is checked
    // against Cp1250.
    switch (layout) {
    case BankLayout::Treasury:
    case BankLayout::Raiffeisen:
    case BankLayout::Sberbank: return CodePage::Cp852;
    default: return CodePage::Cp1250;
    }
}

} // namespace

Date transferValueDate(const Calendar& calendar, Month month, Date today, bool kiva)
{
    // Counts from the month's last day and moves back to a working day. For March 2025 the
    // ordinary date starts from 12 April, a Saturday, and becomes Friday 11 April if the calendar
    // has that as a working day. An ordinary date that has passed gives way to today, which is
    // taken as it is, without a look at the calendar; the KIVA date stands even when it has
    // passed.
    const Date due = workingDayOnOrBefore(calendar, month.lastDay() + (kiva ? 20 : 12));
    return kiva || due >= today ? due : today;
}

QString transferPeriodText(int ev, Range range)
{
    // Months 1 to 3 of 2025 give "2025.01-03. havi", March alone "2025.03. havi".
    QString text = QString::number(ev) + u'.';
    if (!range.isSingleMonth())
        text += zeroPadded(range.first, 2) + u'-';
    return text + zeroPadded(range.last, 2) + ". havi";
}

Orderer ordererOf(const Alkalmazo& employer)
{
    // Filled by position, so the order must follow the members of Orderer.
    return {employer.fnev, employer.hely, employer.ado, employer.bank2};
}

Transfers summaryRowTransfers(const Rulebook& rules, const Cursors& cursors, const std::vector<int>& rows,
                              BankLayout layout, Range range, Date today)
{
    // `rows` holds record numbers of the summary. In the result `items` and `rows` run in
    // parallel: a row enters both or neither, so the rows that are recorded later are exactly
    // those that have an item in the file.
    const Alkalmazo& employer = rules.employer();
    const Month month = rules.month(range.last);
    // Worked out once for all rows; a KIVA row has a later due date and gets its own below.
    const Date ordinary = transferValueDate(rules.calendar(), month, today, false);
    const QString period = transferPeriodText(rules.ev(), range);
    Transfers transfers;
    for (const int recno : rows) {
        const SummaryRow& row = cursors.catalogue.summary.at(recno);
        const std::optional<Zanatut> payee = payeeOf(rules.db(), row.atucim);
        if (!payee)
            continue;
        // An amount of 0 or less makes no item but is reported by name, unlike a row without a
        // payee.
        if (row.atuossz <= 0) {
            transfers.passedOver << trim(row.jogcim) + ": az átutalandó összeg " + QString::number(row.atuossz);
            continue;
        }
        const bool kiva = row.jogkod == kivaCode;
        const QString text = trimLeft(row.jogcim);
        const QString credit = creditAccount(rules, row);
        BankItem item{.beneficiary = payee->atu12, .account = payee->atu15, .amount = row.atuossz};
        item.identifier = yearAndMonth(rules.ev(), range) + trim(row.atucim);
        item.valueDate = kiva ? transferValueDate(rules.calendar(), month, today, true) : ordinary;
        // The layouts take their texts from different fields. Sberbank gets the bare tax number,
        // the period and the title; Raiffeisen one remark and a note; the rest three remarks.
        // Where the row has a credit account, "T: " and the account take the last field and the
        // title moves up behind the period; without one the title takes the last field itself.
        switch (layout) {
        case BankLayout::Sberbank:
            item.remark1 = employer.ado;
            item.remark2 = period;
            item.remark3 = row.jogcim;
            break;
        case BankLayout::Raiffeisen:
            item.remark = credit.isEmpty() ? period : period + u' ' + text.left(20);
            item.note = credit.isEmpty() ? text.left(20) : "T: " + credit;
            break;
        default:
            item.remark1 = trim(employer.ado) + " adószám";
            item.remark2 = credit.isEmpty() ? period : period + u' ' + text;
            item.remark3 = credit.isEmpty() ? text : "T: " + credit;
            break;
        }
        // Takes back the date set above: in the OTP layout a KIVA item alone keeps a value date,
        // and the others go out with a default Date.
        if (layout == BankLayout::Otp && !kiva)
            item.valueDate = Date();
        transfers.items.push_back(std::move(item));
        transfers.rows.push_back(recno);
    }
    return transfers;
}

std::vector<std::size_t> deductionRowsOf(const Cursors& cursors, int summaryRow, const std::vector<std::size_t>& shown)
{
    // Gives indexes into the analytic rows, in the order of `shown`. Rows of another summary row,
    // without a deduction record or with nothing to pay are left out. A row with 99999 as its
    // deduction record passes here, and partsOf() sends it to the person's own account.
    std::vector<std::size_t> rows;
    const auto& all = cursors.analytics.rows();
    for (const std::size_t index : shown)
        if (all.at(index).summary == summaryRow && all[index].lev_rn > 0 && all[index].osszeg > 0)
            rows.push_back(index);
    return rows;
}

namespace {

using Deduction = RecipientRows::Deduction;

/// Whom a part of a deduction goes to.
struct Part {
    const QString* account; ///< Held, as the deduction, by the rows that the parts were made of.
    qint64 amount = 0;
    // Null when the amount goes to a person's own account or no deduction of the right kind was
    // found; deductionOrders() then leaves the remark at its default.
    const Deduction* deduction = nullptr;
};

// An empty account with a lasting address: a Part keeps a pointer, which a temporary string would
// leave dangling.
const QString noAccount;

/// Whose an item is: "1" and the employee's record number for a deduction's recipient, "3" for an employee's own
/// account, "2" for a contractor's.
struct Whose {
    char kind = '1';
    // 0 when the run holds no such person.
    RecNo recno = 0;

    /// The head, the kind and the record number in at least 3 digits.
    QString identifier(const QString& head) const
    {
        // 24 characters hold any 64-bit integer with its sign. The text is made at its full
        // length, filled with zeros, and the digits are laid over its end: head "2503", kind "1"
        // and record 7 give "25031007", record 1234 gives "250311234".
        char digits[24];
        char* const end = std::to_chars(std::begin(digits), std::end(digits), recno).ptr;
        const qsizetype length = end - digits;
        QString text(head.size() + 1 + std::max<qsizetype>(length, 3), u'0');
        QChar* at = std::copy(head.begin(), head.end(), text.begin());
        *at = QChar(kind);
        std::copy(digits, end, text.end() - length);
        return text;
    }
};

/// The deductions' recipients of one kind, looked up in what the run kept, or read from the database for cursors
/// that no run filled.
class Recipients {
public:
    Recipients(const Database& db, const Cursors& cursors, int kind) : m_kind(kind)
    {
        // The rows kept by the run serve as long as they are current for this database; otherwise
        // they are read once into this object. In the first case the cursors must outlive it, as
        // must the object itself the parts made from it.
        if (cursors.recipients.isCurrent(db)) {
            m_rows = &cursors.recipients;
        } else {
            m_read = RecipientRows::read(db);
            m_rows = &m_read;
        }
    }

    /// Where an analytic row's amount goes, into `parts`: a deduction's recipients, a contractor's or an employee's
    /// own account.
    Whose partsOf(const Cursors& cursors, const AnalyticRow& row, std::vector<Part>& parts) const
    {
        // The caller's vector is emptied and used again, so the parts of one row must be dealt
        // with before the next call. At least one part comes back, if need be with an empty
        // account.
        parts.clear();
        const RecipientRows::Person* person =
            m_rows->person(row.person, cursors.analytics.persons().at(row.person).key);
        // Rows without a deduction record, and those with 99999, fall through to the own accounts:
        // the contractor's for Group::Other, the employee's for the rest.
        if (row.lev_rn > 0 && row.lev_rn != 99999) {
            shared(row, person, parts);
            return {'1', person ? person->employee : 0};
        }
        if (row.group == Group::Other) {
            parts.push_back({person ? &person->contractorAccount : &noAccount, row.osszeg});
            return {'2', person ? person->contractor : 0};
        }
        parts.push_back({person ? &person->employeeAccount : &noAccount, row.osszeg});
        return {'3', person ? person->employee : 0};
    }

private:
    /// The person's rows of the deduction kind share the amount by what each deducted in the month; a single row, or
    /// rows that deducted nothing, leave it whole to the row that the collection chose.
    void shared(const AnalyticRow& row, const RecipientRows::Person* person, std::vector<Part>& parts) const
    {
        const std::vector<Deduction>& all = m_rows->deductions();
        int deducting = 0;
        Number total;
        // The month is tested here because it indexes `deducted`. The sharing loop further down
        // indexes without a test: it is reached with two or more deducting rows, which can be
        // counted inside this block alone.
        if (person && m_rows->hasMonths() && row.month >= 1 && row.month <= 12) {
            int ofKind = 0;
            for (const int index : person->deductions)
                ofKind += all[std::size_t(index)].kind == m_kind;
            // Adds 1 for each deduction of the kind. With a single one there is nothing to share,
            // and the months need not be summed.
            if (ofKind > 1) {
                for (const int index : person->deductions) {
                    const Deduction& deduction = all[std::size_t(index)];
                    const Number& amount = deduction.deducted[row.month - 1];
                    if (deduction.kind == m_kind && amount > Number(0)) {
                        ++deducting;
                        total += amount;
                    }
                }
            }
        }
        // With none or one deducting row the whole amount goes to the deduction that the analytic
        // row names. If that one is missing or of another kind, the part gets an empty account and
        // no deduction, so that the amount is not sent to a recipient of something else.
        if (deducting < 2) {
            const Deduction* chosen = chosenOf(row, person);
            if (!chosen || chosen->kind != m_kind)
                parts.push_back({&noAccount, row.osszeg});
            else
                parts.push_back({&chosen->lev21, row.osszeg, chosen});
            return;
        }
        // Each part is rounded on the running sum, so that the parts are never below 0 and add up to the amount.
        qint64 given = 0;
        Number running;
        for (const int index : person->deductions) {
            const Deduction& deduction = all[std::size_t(index)];
            const Number& amount = deduction.deducted[row.month - 1];
            if (deduction.kind != m_kind || !(amount > Number(0)))
                continue;
            running += amount;
            // An amount of 100 over three equal deductions: the running shares round to 33, 67 and
            // 100, and the parts become 33, 34 and 33. At the last deduction `running` equals
            // `total`, so the rest is given out in full.
            const qint64 upTo = round(Number(row.osszeg) * running / total).toInt64();
            parts.push_back({&deduction.lev21, upTo - given, &deduction});
            given = upTo;
        }
    }

    /// The row that the collection tied the amount to: one of the person's own, as a rule.
    const Deduction* chosenOf(const AnalyticRow& row, const RecipientRows::Person* person) const
    {
        // The person's own deductions come first; failing those, the record number is looked up
        // among all that are held, and the result may be null.
        if (person)
            for (const int index : person->deductions)
                if (m_rows->deductions()[std::size_t(index)].recno == row.lev_rn)
                    return &m_rows->deductions()[std::size_t(index)];
        return m_rows->deduction(row.lev_rn);
    }

    int m_kind;
    // Points to the cursors' rows or to m_read of this same object. A copy of the object would
    // still point into the original, so it is to be made in place and passed by reference.
    const RecipientRows* m_rows = nullptr;
    RecipientRows m_read;
};

} // namespace

Transfers deductionTransfers(const Rulebook& rules, const Cursors& cursors, int summaryRow,
                             const std::vector<std::size_t>& analyticRows, Range range, Date today, bool mergeByAccount)
{
    // Each analytic row is split into parts and each part becomes an item, or, with
    // mergeByAccount, is added to the earlier item of the same account. `rows` of the result stays
    // empty, since deductions are not recorded in the payee table.
    const Database& db = rules.db();
    const SummaryRow& summary = cursors.catalogue.summary.at(summaryRow);
    const QString text = trimLeft(summary.jogcim);
    const QString credit = trim(rules.dictionaries().szoertek(summary.jogkod, "LEV11", "kod42").text());
    const QString ev = QString::number(rules.ev());
    const QString period = ev + u'.' + zeroPadded(range.last, 2) + ". havi";
    const Recipients recipients(db, cursors, summary.jogkod);
    const QString remark3 = credit.isEmpty() ? QString() : "T: " + credit;
    const QString remark = period + u' ' + text;
    const QString identifierHead = yearAndMonth(rules.ev(), range);
    const QString mergedHead = ev + u'.' + zeroPadded(range.last, 2) + ".+";
    Transfers transfers;
    transfers.items.reserve(analyticRows.size());
    QHash<AccountKey, std::size_t> byAccount; ///< One past the line of each account.
    if (mergeByAccount)
        byAccount.reserve(qsizetype(analyticRows.size()));
    // Runs in parallel with the items when merging and stays empty otherwise, which makes the
    // closing loop over it do nothing.
    std::vector<int> merged; ///< By item: how many parts joined it.
    std::vector<Part> parts;
    for (const std::size_t index : analyticRows) {
        const AnalyticRow& row = cursors.analytics.rows().at(index);
        // The name is made only for a new line or a notice: a part merged into an earlier line needs none.
        std::optional<QString> proposed;
        const auto name = [&]() -> const QString& {
            if (!proposed) {
                // A name kept trimmed and in proper case is shared rather than copied.
                const QString& kept = cursors.analytics.persons().at(row.person).name;
                const QStringView trimmed = trimView(kept);
                proposed = trimmed.size() == kept.size() ? proper(kept) : proper(trimmed);
            }
            return *proposed;
        };
        const Whose whose = recipients.partsOf(cursors, row, parts);
        for (const Part& part : parts) {
            // Shares can round to 0, and a row chosen singly may hold no amount; both are told by
            // name.
            if (part.amount <= 0) {
                transfers.passedOver << name() + ": az összeg " + QString::number(part.amount);
                continue;
            }
            if (mergeByAccount) {
                // A part whose account is not valid keeps a line of its own, so that the file's check names each
                // person who would have been joined under it. A line's account is valid, and so is the same text.
                const std::optional<AccountKey> account = accountKey(*part.account);
                if (account) {
                    // 0 means that no line has this account yet. The reference stays good through
                    // the block because nothing else is put into the hash before it is used.
                    std::size_t& line = byAccount[*account]; // one look-up, whether the account has a line or not
                    // The key leaves out dashes and blanks, so two spellings can meet under one
                    // key. The same text as the line's needs no second check; a different spelling
                    // has to pass bankell() by itself.
                    const bool valid =
                        (line > 0 && transfers.items[line - 1].account == *part.account) || bankell(*part.account);
                    if (valid && line > 0) {
                        // The line keeps the name and identifier of the first part; later ones add
                        // their amount and are counted for the remark.
                        transfers.items[line - 1].amount += part.amount;
                        ++merged[line - 1];
                        continue;
                    }
                    // One past the index that the item added below will get, so it must be set
                    // before that item is added.
                    if (valid)
                        line = transfers.items.size() + 1;
                }
                // Pushed for each new line, with a valid account or not, to keep the counts in
                // step with the items.
                merged.push_back(0);
            }
            BankItem& item = transfers.items.emplace_back();
            item.beneficiary = name();
            item.account = *part.account;
            item.amount = part.amount;
            // Deductions are dated today, not by the due date of the month that the summary rows
            // take.
            item.valueDate = today;
            item.identifier = whose.identifier(identifierHead);
            // Both sets of texts are filled, the three remarks and the single remark with its
            // note, because the layout is not known here. For CIB exportDeductions() replaces the
            // first remark and the identifier afterwards.
            item.remark1 = period;
            item.remark2 = text;
            item.remark3 = remark3;
            item.remark = remark;
            item.note = remark3;
        }
    }
    // Each part joined to a line puts the month in front of its first remark, which 32 characters hold.
    std::vector<QString> mergedRemarks(std::size_t(32 / mergedHead.size() + 2));
    for (std::size_t item = 0; item < merged.size(); ++item) {
        if (merged[item] == 0)
            continue;
        // The head "2025.03.+" has 9 characters, so there are 32 / 9 + 2 = 5 slots and at most 4
        // heads. Four heads make 36 characters, beyond the 32 that are kept, so more would change
        // nothing. One joined part gives "2025.03.+2025.03. havi". Each count is put together once
        // and shared by the lines that have it.
        const std::size_t heads = std::min(std::size_t(merged[item]), mergedRemarks.size() - 1);
        if (mergedRemarks[heads].isNull())
            mergedRemarks[heads] = (mergedHead.repeated(qsizetype(heads)) + period).left(32);
        transfers.items[item].remark1 = mergedRemarks[heads];
    }
    return transfers;
}

qint64 recordedLiability(const Cursors& cursors, int summaryRow)
{
    const Summary& summary = cursors.catalogue.summary;
    const SummaryRow& row = summary.at(summaryRow);
    // The relief is taken off one row alone, the one titled as the year's `tbjogcim`. With 500000
    // on it and 20000 on the relief row, 480000 is recorded.
    if (row.jogcim != cursors.year().tbjogcim)
        return row.mindossz;
    // Record numbers start at 1, so 0 means that the summary has no relief row. The title is
    // looked up with its leading blank.
    const int relief = summary.find(activityRelief);
    return relief ? row.mindossz - summary.at(relief).mindossz : row.mindossz;
}

void TransferRecord::note(const Cursors& cursors, int summaryRow)
{
    // Keyed by the summary row, so a row that is exported again replaces its earlier amounts
    // instead of counting twice.
    m_rows.insert(summaryRow,
                  {recordedLiability(cursors, summaryRow), cursors.catalogue.summary.at(summaryRow).atuossz});
}

std::pair<qint64, qint64> TransferRecord::totalsOf(const Cursors& cursors, const QString& payee) const
{
    // The liability comes first, the transferred amount second. Several summary rows can go to one
    // payee, whose columns hold a single sum, so all the noted rows of that payee are added up.
    std::pair<qint64, qint64> totals;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (trim(cursors.catalogue.summary.at(it.key()).atucim) != trim(payee))
            continue;
        totals.first += it.value().first;
        totals.second += it.value().second;
    }
    return totals;
}

bool hasMonthColumns(const Database& db, int month)
{
    // A table may lack the columns of a month; the functions that read or write them then return
    // without doing anything, so both must be there.
    return db.has("zanatut", bermezo(month, "30").toLower()) && db.has("zanatut", bermezo(month, "31").toLower());
}

bool monthHasLiability(const Database& db, int month)
{
    if (!hasMonthColumns(db, month))
        return false;
    // Looks at the liability column alone; one payee above 0 is enough.
    const QString column = bermezo(month, "30").toLower();
    return std::ranges::any_of(db.from<Zanatut>().all(),
                               [&](const Zanatut& payee) { return payee.get(column).number() > Number(0); });
}

void clearMonth(Database& db, int month)
{
    if (!hasMonthColumns(db, month))
        return;
    // All payees are cleared in one transaction, so the month is emptied for everybody or for
    // nobody. Callers empty their TransferRecord too, or its old rows would come back with the
    // next recording.
    Transaction transaction(db);
    for (Zanatut& payee : db.from<Zanatut>().all()) {
        const Zanatut before = payee;
        payee.set(bermezo(month, "30").toLower(), Number());
        payee.set(bermezo(month, "31").toLower(), Number());
        db.update(before, payee);
    }
    transaction.commit();
}

void recordTransfers(Database& db, const Cursors& cursors, TransferRecord& record, const std::vector<int>& rows,
                     int month)
{
    // Comes before the rows are noted, so without the columns the record stays unchanged as well.
    if (!hasMonthColumns(db, month))
        return;
    QStringList payees;
    for (const int recno : rows) {
        // All rows are noted before any total is taken; a total taken inside this loop would miss
        // later rows of the same payee.
        record.note(cursors, recno);
        const QString payee = trim(cursors.catalogue.summary.at(recno).atucim);
        if (!payees.contains(payee))
            payees << payee;
    }
    Transaction transaction(db);
    for (const QString& code : payees) {
        std::optional<Zanatut> payee = payeeOf(db, code);
        if (!payee)
            continue;
        const Zanatut before = *payee;
        const auto [liability, transferred] = record.totalsOf(cursors, code);
        // The columns are overwritten with the payee's total over the whole record, not raised by
        // this export. If rows 4 and 9 belong to one payee and are exported one after the other,
        // the second export writes the sum of both.
        payee->set(bermezo(month, "30").toLower(), Number(liability));
        payee->set(bermezo(month, "31").toLower(), Number(transferred));
        db.update(before, *payee);
    }
    transaction.commit();
}

bool servesDeductions(BankLayout layout)
{
    // For any other layout exportDeductions() returns before it asks anything.
    return layout == BankLayout::Cib || layout == BankLayout::Budapest || layout == BankLayout::Raiffeisen;
}

BankFileTarget bankFileTarget(const Rulebook& rules, BankLayout layout, Date today)
{
    const QString installation = rules.company().installation().folder();
    // The setting means different things: a folder for the Treasury's numbered files, a whole path
    // for the layouts with a single file, and nothing for Sberbank, whose files go by the
    // installation's folder.
    const QString setting = trimRight(rules.employer().bank_file);
    switch (layout) {
    case BankLayout::Sberbank:
    case BankLayout::Treasury: {
        const DailySeries series = layout == BankLayout::Sberbank
                                       ? sberbankOfDay(installation, today)
                                       : treasuryOfDay(setting.isEmpty() ? installation : setting, today);
        const NumberedFile file = nextFileOfDay(series);
        // With the series in the target, the number is a proposal: writeBankFile() may end up with
        // a later one if this name is taken in the meantime.
        return {file.path, file.number, series};
    }
    default:
        if (!setting.isEmpty())
            return {setting};
        return {QDir(installation).filePath(today.toDigits() + (layout == BankLayout::Cib ? ".xls" : ".txt"))};
    }
}

std::variant<Refusal, QByteArray> bankFileBytes(const Rulebook& rules, BankLayout layout, BankFileUse use,
                                                const Transfers& transfers, const BankFileTarget& target, Range range,
                                                Date today)
{
    // The orderer is checked first, then the items, then their characters, before any byte is
    // made. The first two give a Refusal; a character that cannot be written throws Error, so a
    // caller has to deal with both.
    const Orderer orderer = ordererOf(rules.employer());
    if (Verdict refused = ordererRefusal(orderer))
        return std::move(*refused);
    // A file without items of 0, the usual one, is checked where its items lie rather than copied.
    std::optional<std::vector<BankItem>> kept;
    if (std::ranges::any_of(transfers.items, [](const BankItem& item) { return item.amount == 0; })) {
        auto checked = bankFileItems(orderer, transfers.items);
        if (auto* refusal = std::get_if<Refusal>(&checked))
            return std::move(*refusal);
        // `kept` owns the checked items, and `items` below refers to it without copying, so it has
        // to live until the file is made.
        kept = std::move(std::get<std::vector<BankItem>>(checked));
    } else if (Verdict refused = bankItemsRefusal(transfers.items)) {
        return std::move(*refused);
    }
    const std::vector<BankItem>& items = kept ? *kept : transfers.items;
    for (std::size_t item = 0; item < items.size(); ++item)
        checkCodePage(items[item], item > 0 ? &items[item - 1] : nullptr, codePageOf(layout));
    const QString ev = QString::number(rules.ev());
    const QString month = zeroPadded(range.last, 2);
    switch (layout) {
    case BankLayout::Cib: {
        std::vector<BankItem> sorted = items;
        // Stable, so items with equal identifiers keep their order. This matters for deductions,
        // where exportDeductions() gives all CIB items the same identifier.
        std::ranges::stable_sort(sorted, {}, &BankItem::identifier);
        return cibWorkbook(sorted, orderer, use);
    }
    case BankLayout::Budapest: return budapestFile(items, orderer, use).bytes();
    case BankLayout::Treasury:
        // The number handed over is one below the file's own: file 3 passes 2.
        return treasuryFile(items, orderer, today, target.number - 1,
                            ev + u'.' + month + ". havi bér utáni kötelezettségek")
            .bytes();
    case BankLayout::Raiffeisen: return raiffeisenTextFile(items, orderer, use).bytes();
    case BankLayout::Sberbank: {
        // The head depends on the target's number and path, so the bytes fit one file name. The
        // debit date is the ordinary due date for the whole file, even if it holds a KIVA item.
        const SberbankHead head{.orderer = orderer,
                                .serial = sberbankSerial({target.number, target.path}),
                                .debitDate = transferValueDate(rules.calendar(), rules.month(range.last), today, false),
                                .remark = ev + u'.' + month
                                          + ". havi adók, járulékok csoportos átutalása ZANTOVAR rendszerből"};
        return sberbankFile(head, items).bytes();
    }
    case BankLayout::Otp: return otpFile(items).bytes();
    case BankLayout::None: break;
    }
    return QByteArray();
}

namespace {

// choose() goes by position: the second button means all, the third this one alone. The three
// lists must keep that order.
const QStringList summaryExportButtons = {"Nem", "Igen, mind", "Igen, de csak ezt kérem"};
const QStringList deductionExportButtons = {"Nem", "Igen, mindenkinek", "Igen, de csak ezt kérem"};
const QStringList orderButtons = {"Nem", "Igen, mindet kérem", "Igen, de csak ezt kérem"};

Chosen choose(Prompter& prompter, const QString& question, const QStringList& buttons)
{
    switch (prompter.valasz({question, buttons})) {
    case 2: return Chosen::All;
    case 3: return Chosen::This;
    // The first button and any answer other than 2 or 3 count as a no.
    default: return Chosen::None;
    }
}

BankLayout layoutOf(const Alkalmazo& employer)
{
    // Without a bank name or an account the layout is None, and the exports return without a
    // question.
    if (trim(employer.bank1).isEmpty() || trim(employer.bank2).isEmpty())
        return BankLayout::None;
    return postingBankLayout(trim(employer.bank1));
}

QString exportQuestion(const Alkalmazo& employer)
{
    return "Mehet az átutalási megbízás exportálása ? \n(" + trimRight(employer.bank1) + " rendszerébe)";
}

/// Whether the employer's own account refuses every bank file, told before any question asks for work.
bool refusedOrderer(const Rulebook& rules, Prompter& prompter)
{
    // bankFileBytes() makes the same check again, but that comes only after the questions have
    // been answered.
    const Verdict refused = ordererRefusal(ordererOf(rules.employer()));
    if (refused)
        prompter.warn(refused->text);
    return bool(refused);
}

/// Writes the file whole or not at all, and tells a failure with the file's name. A file of the day's numbers takes
/// the next name that no other export took before it, and the target says which.
bool writeBankFile(const Rulebook& rules, Prompter& prompter, BankLayout layout, BankFileUse use,
                   const Transfers& transfers, BankFileTarget& target, Range range, Date today)
{
    const QString shown = QDir::toNativeSeparators(target.path);
    std::variant<Refusal, QByteArray> bytes;
    try {
        // The bytes are made in full before any file is opened, so a refusal or an unwritable
        // character leaves nothing on the disk.
        bytes = bankFileBytes(rules, layout, use, transfers, target, range, today);
    } catch (const Error& error) {
        prompter.stop("Az átutalási állomány (" + shown + ") nem készült el:\n" + error.message());
        return false;
    }
    if (const auto* refusal = std::get_if<Refusal>(&bytes)) {
        prompter.warn(refusal->text);
        return false;
    }
    try {
        if (target.series) {
            const NumberedFile file = writeNextFileOfDay(*target.series, [&](const NumberedFile& taken) {
                // The bytes already made fit the proposed path alone. Under another number they
                // are made again; get() finds bytes there too, since the refusals depend on the
                // orderer and the items and not on the number.
                if (taken.path == target.path)
                    return std::get<QByteArray>(bytes);
                // The head carries the number.
                return std::get<QByteArray>(
                    bankFileBytes(rules, layout, use, transfers, {taken.path, taken.number}, range, today));
            });
            // The caller returns the path from the target, which therefore has to name the file
            // that was really written.
            target.path = file.path;
            target.number = file.number;
        } else {
            writeFile(target.path, std::get<QByteArray>(bytes));
        }
    } catch (const Error& error) {
        if (layout == BankLayout::Sberbank)
            prompter.stop(shown + " export file nyitása sikertelen!");
        else
            prompter.stop("Az importfile nyitása nem sikerült!\n" + shown + "\n" + error.message());
        return false;
    }
    return true;
}

} // namespace

void tellPassedOver(Prompter& prompter, const QStringList& passedOver)
{
    if (!passedOver.isEmpty())
        prompter.warn("Nem került átutalásra:\n" + passedOver.join(u'\n'));
}

std::vector<int> rowsToTransfer(const Cursors& cursors)
{
    std::vector<int> rows;
    const Summary& summary = cursors.catalogue.summary;
    // Record numbers run from 1 to size() inclusive. Rows with nothing to transfer are dropped
    // here without a word; a single row picked by the user skips this function, and
    // summaryRowTransfers() reports it.
    for (int recno = 1; recno <= summary.size(); ++recno)
        if (!trim(summary.at(recno).atucim).isEmpty() && summary.at(recno).atuossz > 0)
            rows.push_back(recno);
    return rows;
}

bool askToClearMonth(Prompter& prompter, const Database& db, int month)
{
    // The question appears only when there is something to clear, and its default answer is no.
    return monthHasLiability(db, month)
           && prompter.confirm("Töröljük az átutalási karton " + bermezo(month) + ". havi bejegyzéseit ?", Answer::No);
}

std::optional<WrittenBankFile> exportSummaryRows(const Rulebook& rules, Prompter& prompter, const Cursors& cursors,
                                                 TransferRecord& record, int currentRow, Range range, Date today)
{
    const BankLayout layout = layoutOf(rules.employer());
    if (layout == BankLayout::None || refusedOrderer(rules, prompter))
        return std::nullopt;
    const Chosen chosen = choose(prompter, exportQuestion(rules.employer()), summaryExportButtons);
    if (chosen == Chosen::None)
        return std::nullopt;
    // Asked now but carried out after the file is written, so a failed export cannot cost the
    // entries already in the table.
    const bool clearFirst = chosen == Chosen::All && askToClearMonth(prompter, rules.db(), range.last);
    prompter.notice(QStringLiteral("Exportálás folyamatban..."));
    const Transfers transfers = summaryRowTransfers(
        rules, cursors, chosen == Chosen::All ? rowsToTransfer(cursors) : std::vector<int>{currentRow}, layout, range,
        today);
    tellPassedOver(prompter, transfers.passedOver);
    if (transfers.items.empty())
        return std::nullopt;
    BankFileTarget target = bankFileTarget(rules, layout, today);
    if (!writeBankFile(rules, prompter, layout, BankFileUse::SummaryRows, transfers, target, range, today))
        return std::nullopt;
    // Table and record are emptied together. With the record left as it was, recordTransfers()
    // would add the amounts of earlier exports to the payees' totals again.
    if (clearFirst) {
        clearMonth(rules.db(), range.last);
        record.clear();
    }
    // Takes the rows that became items, not those that were chosen, so a row passed over is not
    // recorded as transferred.
    recordTransfers(rules.db(), cursors, record, transfers.rows, range.last);
    return WrittenBankFile{target.path, layout};
}

std::optional<WrittenBankFile> exportDeductions(const Rulebook& rules, Prompter& prompter, const Cursors& cursors,
                                                int summaryRow, const std::vector<std::size_t>& shown,
                                                std::size_t currentAnalytic, Range range, Date today)
{
    const BankLayout layout = layoutOf(rules.employer());
    if (!servesDeductions(layout) || refusedOrderer(rules, prompter))
        return std::nullopt;
    const Chosen chosen = choose(prompter, exportQuestion(rules.employer()), deductionExportButtons);
    if (chosen == Chosen::None)
        return std::nullopt;
    prompter.notice(QStringLiteral("Exportálás folyamatban..."));
    // The filter of deductionRowsOf() applies when all are asked for; a single current row goes in
    // as it is, and its amount and account are judged on the way. Parts are merged by account in
    // the Budapest layout alone.
    Transfers transfers = deductionTransfers(rules, cursors, summaryRow,
                                             chosen == Chosen::All ? deductionRowsOf(cursors, summaryRow, shown)
                                                                   : std::vector<std::size_t>{currentAnalytic},
                                             range, today, layout == BankLayout::Budapest);
    // The CIB items of a deduction are identified by the summary row's payee, not by the person, and their remark is
    // the employer's tax number, as in the summary rows' file.
    if (layout == BankLayout::Cib) {
        const QString identifier =
            yearAndMonth(rules.ev(), range) + trim(cursors.catalogue.summary.at(summaryRow).atucim);
        const QString taxNumber = trim(rules.employer().ado) + " adószám";
        for (BankItem& item : transfers.items) {
            item.identifier = identifier;
            item.remark1 = taxNumber;
        }
    }
    tellPassedOver(prompter, transfers.passedOver);
    if (transfers.items.empty())
        return std::nullopt;
    BankFileTarget target = bankFileTarget(rules, layout, today);
    if (!writeBankFile(rules, prompter, layout, BankFileUse::Deductions, transfers, target, range, today))
        return std::nullopt;
    return WrittenBankFile{target.path, layout};
}

namespace {

OrderingParty partyOf(const Rulebook& rules)
{
    const Alkalmazo& employer = rules.employer();
    return {employer.bank1, employer.bank2, employer.fnev, employer.hely, employer.ado, employer.tb, rules.ev()};
}

/// The remark of a payee's orders: atu28, or in the older tables the two flags.
OrderRemark remarkOf(const Database& db, const Zanatut& payee)
{
    // Where atu28 exists, 1 to 3 are cast straight to OrderRemark, so the enumerators' values must
    // match the stored numbers; anything else means no remark.
    if (db.has(&Zanatut::atu28))
        return payee.atu28 >= 1 && payee.atu28 <= 3 ? OrderRemark(payee.atu28) : OrderRemark::None;
    // If both flags are set, the tax number wins.
    if (payee.atu29)
        return OrderRemark::TaxNumber;
    return payee.atu30 ? OrderRemark::RegistryNumber : OrderRemark::None;
}

} // namespace

Orders summaryRowOrders(const Rulebook& rules, const Cursors& cursors, const std::vector<int>& rows, Range range,
                        Date today, const CharacterPrinter& printer)
{
    Orders orders;
    const OrderingParty party = partyOf(rules);
    for (const int recno : rows) {
        const SummaryRow& row = cursors.catalogue.summary.at(recno);
        const std::optional<Zanatut> payee = payeeOf(rules.db(), row.atucim);
        if (!payee)
            continue;
        // An order of 0 is printed, as the single row asks; no form takes an amount below 0.
        if (row.atuossz < 0) {
            orders.passedOver << trim(row.jogcim) + ": az átutalandó összeg " + QString::number(row.atuossz);
            continue;
        }
        // The payee's own setting decides the remark, read anew for each row.
        OrderRemark remark = remarkOf(rules.db(), *payee);
        if (remark == OrderRemark::Text)
            remark = OrderRemark::None; // a summary row has no deduction's remark to print
        orders.text += atunyom({.beneficiary = payee->atu12,
                                .amount = row.atuossz,
                                .account = payee->atu15,
                                .remark = remark,
                                .title = row.jogcim,
                                .elho = zeroPadded(range.first, 2),
                                .felho = zeroPadded(range.last, 2)},
                               party, today, printer);
        // Holds the printed rows alone, so that a caller can record those and leave out the ones
        // passed over.
        orders.rows.push_back(recno);
    }
    return orders;
}

Orders deductionOrders(const Rulebook& rules, const Cursors& cursors, int summaryRow,
                       const std::vector<std::size_t>& analyticRows, Range range, Date today,
                       const CharacterPrinter& printer)
{
    const Database& db = rules.db();
    const SummaryRow& summary = cursors.catalogue.summary.at(summaryRow);
    const OrderingParty party = partyOf(rules);
    const Recipients recipients(db, cursors, summary.jogkod);
    Orders orders;
    std::vector<Part> parts;
    for (const std::size_t index : analyticRows) {
        const AnalyticRow& row = cursors.analytics.rows().at(index);
        const QString name = proper(trimView(cursors.analytics.persons().at(row.person).name));
        // The returned owner is not needed: an order carries no identifier.
        recipients.partsOf(cursors, row, parts);
        for (const Part& part : parts) {
            if (part.amount <= 0)
                continue; // a share of nothing
            // The account is tested for deductions alone; an amount for an employee's or
            // contractor's own account is printed with whatever account is held.
            if (row.lev_rn > 0 && row.lev_rn != 99999 && !bankell(*part.account)) {
                orders.passedOver << name + ": " + QString::number(part.amount) + " Ft, nincs érvényes számlaszám";
                continue;
            }
            TransferOrder order{.beneficiary = name,
                                .amount = part.amount,
                                .account = *part.account,
                                .title = summary.jogcim,
                                .elho = zeroPadded(range.first, 2),
                                .felho = zeroPadded(range.last, 2)};
            if (part.deduction) {
                // In the older tables without atu28 the payee is not asked, so the remark stays at
                // its default unless the deduction's own text sets it.
                if (db.has(&Zanatut::atu28))
                    if (const auto payee = payeeOf(db, part.deduction->lev19))
                        order.remark = remarkOf(db, *payee);
                // A deduction's text is printed if its payee asks for it or if it begins with "X
                // ". The mark is taken out of a copy: "X 123" prints as "123".
                if (order.remark == OrderRemark::Text || part.deduction->lev18.startsWith("X ")) {
                    order.remark = OrderRemark::Text;
                    order.levcim = trim(QString(part.deduction->lev18).remove("X "));
                }
            }
            orders.text += atunyom(order, party, today, printer);
        }
    }
    return orders;
}

Chosen askForOrders(Prompter& prompter, const QString& printerName)
{
    return choose(prompter, "Mehet a megbízás nyomtatása ? \n(" + printerName + " nyomtatóra)", orderButtons);
}

bool recordWithoutPrinter(Database& db, Prompter& prompter, const Cursors& cursors, TransferRecord& record, int month)
{
    if (!prompter.confirm("Mehet az átutalási karton " + bermezo(month) + ". havi frissítése ?"))
        return false;
    // An earlier recording of the month is dropped without a further question, together with the
    // record, and the month is built anew from all rows that have something to transfer.
    if (monthHasLiability(db, month)) {
        clearMonth(db, month);
        record.clear();
    }
    prompter.notice(QStringLiteral("Átutalások frissítése..."));
    recordTransfers(db, cursors, record, rowsToTransfer(cursors), month);
    return true;
}

} // namespace zan::posting
