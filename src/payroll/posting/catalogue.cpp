/*
 * Builds the empty frame that a posting run fills: the summary rows with their codes and return
 * fields, and the posting lines with their accounts and parts. layOutCatalogue loads the payees,
 * January's parameters and the rates, lets layOutRows append the rows through a Builder, and then
 * lays out the posting lines. The order matters, because laying out the rows also settles values
 * that the lines read, such as the private pension fund's deduction kind and some rates. The year,
 * the columns present in the database and the employer's return period decide which rows exist.
 * Missing parameters end the work with a Refusal instead of a catalogue.
 */
#include "payroll/posting/catalogue.h"

#include "core/clock.h"
#include "core/text.h"
#include "payroll/returns/return_row.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/query.h"

#include <QDateTime>

#include <functional>

namespace zan::posting {

namespace {

// Years in which the catalogue changes.
constexpr int separateRatesFrom = 2006; ///< The parameters of January, the in-kind health parts.
constexpr int employersFundKindFrom = 2008;
constexpr int payersTaxRowsFrom = 2010; ///< Tax on benefits paid by the payer; health and labour-market together.
constexpr int benefitSupplementFrom = 2011;
constexpr int socialTaxFrom = 2012;
constexpr int healthChargeUntil = 2018;
constexpr int newAllowanceKindsFrom = 2019;
constexpr int singleContributionYear = 2020;
constexpr int reducedRatesYear = 2009;

// Item numbers of the obligation dictionary. The same numbers serve as row codes in the summary
// and as cases in layOutObligationLines, so the two sides must agree.
constexpr int incomeTaxAdvance = 90;
constexpr int employersFund = 91;
constexpr int pensionContribution = 92;
constexpr int healthContribution = 94;
constexpr int socialContribution = 96;
constexpr int healthCharge = 98;
constexpr int smallBusinessTax = 84;
constexpr int simplifiedEmployment = 85;

QString lower(const QString& text)
{
    return trim(text).toLower();
}

bool holds(const QString& text, const char* word)
{
    return text.contains(QString::fromUtf8(word), Qt::CaseInsensitive);
}

/// An account of exactly three characters, which the splits extend by a digit.
bool isMainAccount(const QString& account)
{
    return trim(account).size() == 3;
}

/// Lays the rows and lines out in their order.
class Builder {
public:
    // The clock is read once here, so that the posting lines of one catalogue carry the same date
    // and time. The builder keeps references to the rulebook and the catalogue, which must outlive
    // it, and has no parameters until setParameters is called; rateRow and p() need them.
    Builder(const Rulebook& rules, const Clock& clock, Catalogue& out)
        : m_rules(rules),
          m_db(rules.db()),
          m_ev(rules.ev()),
          m_out(out),
          m_period(out.values.period),
          m_laidOut(clock.now())
    {
    }

    /// The text in force now and, for a rate row, again for each later rate of the year.
    using RateRow = std::function<QString(const RateTexts&, const Zanparm&)>;

    // Returns the position of the new row, which callers use to set its payee. A row number of 0
    // means "no row" elsewhere, as in the result of find.
    int row(const QString& text, int code = 0, const QString& kind = {}, int line = 0, const QString& amount = {},
            const QString& base = {})
    {
        return m_out.summary.append(
            {.jogkod = code, .jogcim = text, .adonem = kind, .bevsor = line, .bevmez = amount, .bevamez = base});
    }

    /// A row whose text holds a rate: after it, a row for every other rate that a later parameter row of the year
    /// brings, with the same code and return fields, so that the amounts at the new rate find their row.
    void rateRow(const RateRow& text, int code = 0, const QString& kind = {}, int line = 0, const QString& amount = {},
                 const QString& base = {})
    {
        // The first row takes its text from the catalogue's own rates, not from monthRates, whose
        // wording may differ. Texts are cut to 40 characters before they are compared, so two that
        // differ only beyond that count as one.
        QStringList texts = {text(m_out.values.rates, *m_parameters).left(40)};
        row(texts.front(), code, kind, line, amount, base);
        // A month's texts are compared with those that the same rules make of the first parameters, so that only a
        // rate that really changed makes a row.
        const RateTexts first = monthRates(m_db, *m_parameters, Month::of(m_parameters->par_modat), m_out.values.rates);
        const QString unchanged = text(first, *m_parameters).left(40);
        for (const Zanparm& later : m_rules.parameterRows()) {
            // Only parameter rows of this year that are later than the ones in force can bring
            // another rate. After setParameters has moved on to July, say, a change in March no
            // longer makes a row.
            if (later.par_modat.isEmpty() || later.par_modat.year() != m_ev
                || later.par_modat <= m_parameters->par_modat)
                continue;
            const RateTexts rates = monthRates(m_db, later, Month::of(later.par_modat), m_out.values.rates);
            const QString another = text(rates, later).left(40);
            // Suppose a rate goes from 8 to 10, stays at 10 in the next parameter row and then
            // returns to 8. The first change makes a row, the second text is already in the list,
            // and the third equals the unchanged one, so there are two rows in all.
            if (another != unchanged && !texts.contains(another)) {
                texts.push_back(another);
                row(another, code, kind, line, amount, base);
            }
        }
    }

    // Affects the rows laid out after the call, and those already appended stay as they are. The
    // pointer is not owned.
    void setParameters(const Zanparm* parameters) { m_parameters = parameters; }
    const Zanparm& p() const { return *m_parameters; }
    int ev() const { return m_ev; }
    const Database& db() const { return m_db; }
    const ReturnPeriod& period() const { return m_period; }

    // Makes the line without adding it, so that the caller can derive parts from it first; post
    // adds it. The source and item become bookpart and bookline, the part in bookinv starts empty,
    // and the description is cut to 40 characters.
    PostingLine line(const QString& assets, const QString& liabilities, const QString& description,
                     const QString& source, const QString& work, int item) const
    {
        return {.bookdate = {},
                .bookassets = accountShape(assets),
                .bookliabil = accountShape(liabilities),
                .booksum1 = {},
                .booksum2 = {},
                .bookdesc = description.left(40),
                .note2 = {},
                .bookinv = {},
                .bookbank = 0,
                .bookline = item,
                .bookpart = source,
                .bookwork = work,
                .date = Date::fromQDate(m_laidOut.date()),
                .time = m_laidOut.time().toString(QStringLiteral("HHmmss")),
                .jogcim = 0};
    }
    int post(PostingLine line) { return m_out.postings.append(std::move(line)); }

private:
    const Rulebook& m_rules;
    const Database& m_db;
    int m_ev;
    Catalogue& m_out;
    const ReturnPeriod& m_period;
    QDateTime m_laidOut;
    const Zanparm* m_parameters = nullptr;
};

/// Row 4's return fields: an "ADB" rubric whose income column the year has is the base, and that column the amount.
std::pair<QString, QString> titleFields(const returns::ReturnColumns& adobev, const QString& rubric)
{
    // Returns the amount field first and the base field second. When the year has the column
    // ado12, both "ADB12" and "ADO12" give ADO12 as the amount and ADB12 as the base. Without that
    // column the rubric stands alone as the amount and the base is empty.
    const QString code = trim(rubric);
    const QString rest = code.mid(3);
    const bool hasIncome = !rest.isEmpty() && adobev.has(QStringLiteral("ado") + rest.toLower());
    if (code.startsWith(u"ADB", Qt::CaseInsensitive) && hasIncome)
        return {QStringLiteral("ADO") + rest, code};
    if (hasIncome)
        return {code, QStringLiteral("ADB") + rest};
    return {code, {}};
}

void layOutTitleLines(Builder& b, const std::vector<Berjogcm>& titles)
{
    // A title needs both a debit and a credit account to get a line; with one of them blank it is
    // passed over, and amounts of that title then find no line under its key.
    for (const Berjogcm& title : titles)
        if (!trim(title.jog41).isEmpty() && !trim(title.jog42).isEmpty())
            b.post(b.line(title.jog41, title.jog42, trim(title.jog11), QStringLiteral("JOG11"), QStringLiteral("1"),
                          title.jog10));
}

PostingLine partOf(const PostingLine& whole, const QString& assetsDigits, const QString& liabilitiesDigits,
                   const QString& prefix, const QString& part, int cashBook = -1)
{
    // Starts from a full copy, so whatever is not set here, such as the item, source, date and
    // work, comes from the whole line. Digit 1 turns account 463 into 4631, and an empty digit
    // string leaves that side's account as it is. A negative cashBook keeps the whole line's
    // jogcim.
    PostingLine line = whole;
    line.bookassets = (whole.bookassets + assetsDigits).left(10);
    line.bookliabil = (whole.bookliabil + liabilitiesDigits).left(10);
    line.bookdesc = (prefix + whole.bookdesc).left(40);
    line.bookinv = part;
    if (cashBook >= 0)
        line.jogcim = cashBook;
    return line;
}

/// A part of item 96, whose description is the whole text.
PostingLine describedPart(const PostingLine& whole, const char* digits, const QString& description, const QString& part,
                          int cashBook)
{
    // Appends the same digits to both accounts. The description built by partOf is then replaced,
    // since the caller gives the complete text and not a prefix.
    PostingLine line = partOf(whole, digits, digits, QString(), part, cashBook);
    line.bookdesc = description.left(40);
    return line;
}

// Turns each obligation item that has both accounts into one line or a set of part lines. The
// parts are told apart by bookinv, which follows the source and item in the posting key, so
// changing a part code here breaks the keys that callers build.
void layOutObligationLines(Builder& b, const Rulebook& rules, const RateTexts& rates)
{
    const std::vector<Berjogcm>& titles = rules.titles().all();
    for (const Zankodszo& item : rules.dictionaries().items(Dictionary::Obligation)) {
        if (trim(item.kod41).isEmpty() || trim(item.kod42).isEmpty())
            continue;
        const int number = item.kod2;
        // The chosen items go into work "2" and the others into "3". Item 98 moves to the earlier
        // work from 2019, the year in which layOutRows gives its code to the withheld social
        // contribution tax.
        const bool early = number == 86 || (number >= 90 && number <= 94)
                           || (b.ev() >= newAllowanceKindsFrom && number == healthCharge);
        PostingLine whole = b.line(item.kod41, item.kod42, trim(item.kod3), QStringLiteral("LEV19"),
                                   early ? QStringLiteral("2") : QStringLiteral("3"), number);
        // Only a three-character account can be split by a digit. A longer one already names a
        // particular account, so most cases below then post the line undivided. The test uses the
        // dictionary's own accounts, before accountShape.
        const bool main = isMainAccount(item.kod41) && isMainAccount(item.kod42);
        switch (number) {
        case incomeTaxAdvance:
            if (main) {
                whole.bookinv = QStringLiteral("00000");
                b.post(whole);
                b.post(partOf(whole, "1", "1", QStringLiteral(" levont  "), QStringLiteral("00001"), 5));
                b.post(partOf(whole, "2", "2", QStringLiteral(" kifizetöi "), QStringLiteral("00002")));
                // This line and the " ingatlan " one below extend the accounts by the same digit
                // 3. Their parts "3" and "00003" keep them separate, because a key ending in the
                // one does not match the beginning of the other.
                PostingLine inKind = partOf(whole, "3", "3", QStringLiteral(" természetbeni "), QStringLiteral("3"));
                inKind.bookwork = QStringLiteral("4");
                b.post(inKind);
                b.post(partOf(whole, "4", "4", QStringLiteral(" osztalék "), QStringLiteral("00004")));
                b.post(partOf(whole, "3", "3", QStringLiteral(" ingatlan "), QStringLiteral("00003")));
            } else {
                // The undivided line itself becomes the first part.
                const PostingLine before = whole;
                whole.bookdesc = (QStringLiteral(" levont  ") + before.bookdesc).left(40);
                whole.bookinv = QStringLiteral("00001");
                whole.jogcim = 5;
                b.post(whole);
                // Each title of taxation types 3 to 6 with a credit account gets its own payer's
                // line, debited to that credit account. These lines all carry part "00002", so the
                // key alone does not tell them apart and a caller must name the line directly.
                for (const Berjogcm& title : titles) {
                    if (title.jog13 < 3 || title.jog13 > 6 || trim(title.jog42).isEmpty())
                        continue;
                    PostingLine part = before;
                    part.bookassets = accountShape(title.jog42);
                    part.bookdesc = (u' ' + trim(title.jog11) + u' ' + before.bookdesc).left(40);
                    part.bookinv = QStringLiteral("00002");
                    b.post(part);
                }
            }
            break;
        case employersFund:
            whole.jogcim = 6;
            if (main) {
                whole.bookassets += u'0';
                whole.bookliabil += u'0';
            }
            b.post(whole);
            break;
        case pensionContribution:
        case healthContribution:
            // The new wording is set before the parts are made, so that they inherit it after
            // their own prefix.
            if (number == healthContribution && b.ev() >= payersTaxRowsFrom)
                whole.bookdesc = QStringLiteral("eg.bizt. és m.piaci járulék");
            // From 2012 item 94 moves from number 2 to 3. Item 96 takes over the 2 and item 93
            // gives up the 3, so these cases must change together. The parts below inherit the
            // number, since they pass none of their own.
            whole.jogcim = number == pensionContribution ? 1 : (b.ev() < socialTaxFrom ? 2 : 3);
            b.post(whole);
            if (main) {
                b.post(partOf(whole, "1", "1", QStringLiteral(" munkáltatói "), QStringLiteral("00001")));
                b.post(partOf(whole, "2", "2", QStringLiteral(" kifizetöi "), QStringLiteral("00002")));
            }
            break;
        case 93:
            whole.jogcim = b.ev() < socialTaxFrom ? 3 : 0;
            b.post(whole);
            break;
        case 95:
            whole.jogcim = 4;
            b.post(whole);
            break;
        // The line of the whole tax has part "3" when its accounts cannot be split and, when they
        // can, from 2012 on. Key "LEV19963" therefore finds it in both cases. Before 2012 the
        // divided item has "00000" for the whole, and the parts carry the contributions.
        case socialContribution:
            if (!main) {
                whole.bookinv = QStringLiteral("3");
                b.post(whole);
                break;
            }
            if (b.ev() < socialTaxFrom) {
                whole.bookinv = QStringLiteral("00000");
                whole.jogcim = 0;
            } else {
                whole.bookinv = QStringLiteral("3");
                whole.jogcim = 2;
            }
            b.post(whole);
            // Until 2009 health insurance is one part. From 2010 it is three: benefits in kind,
            // cash benefits and labour market. These three share the digits 22 and hence the
            // accounts, so parts "2", "4" and "5" are what separates them.
            if (b.ev() < payersTaxRowsFrom) {
                b.post(describedPart(whole, "11",
                                     u' ' + whole.bookdesc + QStringLiteral(" alapból ") + rates.nyb
                                         + QStringLiteral("% ny.bizt.jár."),
                                     QStringLiteral("1"), 1));
                b.post(describedPart(whole, "21", u' ' + whole.bookdesc + QStringLiteral(" alapból eg.bizt.jár."),
                                     QStringLiteral("2"), 2));
            } else {
                b.post(describedPart(
                    whole, "11", QStringLiteral(" fogl.terh. ") + rates.nyb + QStringLiteral("% nyugdíjbizt.járulék"),
                    QStringLiteral("1"), 1));
                b.post(describedPart(
                    whole, "22", QStringLiteral(" fogl.terh. ") + rates.ebt + QStringLiteral("% term. eg.bizt.járulék"),
                    QStringLiteral("2"), 2));
                b.post(describedPart(whole, "22",
                                     QStringLiteral(" fogl.terh. ") + rates.ebp
                                         + QStringLiteral("% pénzbeli eg.bizt.járulék"),
                                     QStringLiteral("4"), 2));
                b.post(describedPart(
                    whole, "22", QStringLiteral(" fogl.terh. ") + rates.mpj + QStringLiteral("% m.erőpiaci járulék"),
                    QStringLiteral("5"), 2));
            }
            break;
        case healthCharge:
            // Unlike the other split items, only the debit account is tested here, because the
            // parts of the later rates extend the debit side alone and leave the credit account
            // whole.
            if (!isMainAccount(item.kod41)) {
                b.post(whole);
                break;
            }
            whole.jogcim = 29;
            b.post(whole);
            b.post(partOf(whole, "1", "1", QStringLiteral(" fix "), QStringLiteral("6")));
            b.post(partOf(whole, "2", "2", rates.eho + QStringLiteral("% "), QStringLiteral("7")));
            // The part exists only where the database knows both the rate and the monthly column
            // that goes with it; for the fourth rate below, the parameter column alone decides.
            if (b.db().has(&Zanparm::par_eho2) && b.db().has(&Bernap::ho_04))
                b.post(partOf(whole, "3", "", rates.eho2 + QStringLiteral("% "), QStringLiteral("8")));
            if (b.db().has(&Zanparm::par_eho4))
                b.post(partOf(whole, "4", "", rates.eho4 + QStringLiteral("% "), QStringLiteral("9")));
            break;
        default: b.post(whole); break;
        }
    }
}

/// The payees whose typical deduction is the private pension fund, in code order.
std::vector<const Zanatut*> fundPayees(const Catalogue& out)
{
    // A zero kind means that no private pension fund was found among the deduction kinds, and the
    // result is then empty. deductionRows sets the kind, so it must have run first. The pointers
    // lead into out.payees, which must not change while they are in use.
    std::vector<const Zanatut*> result;
    if (out.values.gnMnp == 0)
        return result;
    for (const Zanatut& payee : out.payees)
        if (payee.atu17 == out.values.gnMnp)
            result.push_back(&payee);
    return result;
}

/// The credit account of a payee's pension-fund line.
QString fundAccount(const Builder& b, const Zankodszo& item, const Zanatut& payee)
{
    // Where payees have an account column of their own, it is used and the code plays no part.
    if (b.db().has(&Zanatut::atu34))
        return accountShape(payee.atu34);
    const QString code = trim(payee.atu11);
    if (isMainAccount(item.kod42)) {
        // A code above 99 keeps its whole number.
        const QString number = QString::number(code.toInt());
        // With main account 462, payee code "05" gives 4625 and "123" gives 462123, before any
        // shaping: the conversion to a number drops leading zeros, and a code that is not a number
        // counts as 0.
        return accountShape(item.kod42) + number;
    }
    // A longer account takes just the last two characters of the code, so "123" adds 23, and
    // payees whose codes end alike share an account.
    return accountShape(trim(item.kod42) + code.right(2));
}

void layOutDeductionLines(Builder& b, const Rulebook& rules, const Catalogue& out)
{
    for (const Zankodszo& item : rules.dictionaries().items(Dictionary::DeductionKind)) {
        if (trim(item.kod41).isEmpty() || trim(item.kod42).isEmpty())
            continue;
        PostingLine whole =
            b.line(item.kod41, item.kod42, trim(item.kod3), QStringLiteral("LEV11"), QStringLiteral("2"), item.kod2);
        // Only the private pension fund's kind is divided by payee. An empty list, whether for
        // another kind or for a fund without payees, leads to the single undivided line below.
        const std::vector<const Zanatut*> payees =
            item.kod2 == out.values.gnMnp ? fundPayees(out) : std::vector<const Zanatut*>();
        if (payees.empty()) {
            b.post(whole);
            continue;
        }
        bool first = true;
        for (const Zanatut* payee : payees) {
            PostingLine line = whole;
            // The first payee's line keeps the dictionary's spelling of the kind, and the later
            // ones have it trimmed and in lower case. The payee's code is the part of the key in
            // each of them.
            if (!first) {
                line.bookdesc = lower(item.kod3).left(40);
            }
            line.bookliabil = fundAccount(b, item, *payee);
            line.note2 = (trim(payee->atu11) + u' ' + trim(payee->atu12)).left(40);
            line.bookinv = trim(payee->atu11);
            b.post(line);
            first = false;
        }
    }
}

void titleRows(Builder& b, const std::vector<Berjogcm>& titles, const returns::ReturnColumns& adobev)
{
    for (const Berjogcm& title : titles) {
        // Titles below the aggregated types are left for the tax-free rows, which layOutRows adds
        // later with another prefix and without a base field.
        if (title.jog13 < TaxType::Aggregated)
            continue;
        // Types 8 and those above 9 are listed without the "adóköt." prefix, so a search for such
        // a title must use its bare lower-case name.
        const bool taxed = title.jog13 < 8 || title.jog13 == 9;
        const auto [amount, base] = titleFields(adobev, title.jog16);
        b.row((taxed ? QStringLiteral("adóköt.") : QString()) + lower(title.jog11), title.jog10, {}, 0, amount, base);
    }
}

// These titles are taxes that the employer pays on benefits, not payments to a person. layOutRows
// therefore lists them among the tax rows, and both the tax-free rows and the title posting lines
// leave them out.
bool isTaxOnBenefits(const Berjogcm& title)
{
    const QString rubric = trim(title.jog16).toUpper();
    return title.jog13 < TaxType::Aggregated && (rubric == u"ADO109" || rubric == u"ADO110");
}

/// Whether the employer pays this taxation type in the year: now, or before a change after the first of January.
bool paysTaxation(const Alkalmazo& employer, int type, int ev)
{
    // The former type counts only when the change is dated after 1 January: for 2019, a change on
    // 1 February 2019 still brings the row of the old type, and one on 1 January 2019 does not.
    return employer.adotipus == type
           || (employer.adotipuse == type && !employer.adotipusk.isEmpty() && employer.adotipusk > Date(ev, 1, 1));
}

void deductionRows(Builder& b, const Rulebook& rules, Catalogue& out)
{
    const Dictionaries& dictionaries = rules.dictionaries();
    const bool cooperative = rules.employer().diakszov;
    for (const Zankodszo& item : dictionaries.items(Dictionary::DeductionKind)) {
        const DeductionKinds kinds = dictionaries.deductionKinds(item.kod2);
        const QString text = lower(item.kod3);
        if (kinds.has(DeductionKind::PrivatePensionFund)) {
            // Must be set before the call to fundPayees, which selects the payees by this value.
            out.values.gnMnp = item.kod2;
            const std::vector<const Zanatut*> payees = fundPayees(out);
            if (payees.empty()) {
                b.row(text, item.kod2);
            } else {
                for (const Zanatut* payee : payees) {
                    const QString code = trim(payee->atu11);
                    // Each fund has a row of its own, whose text begins with the payee's code. It
                    // is tied to the payee only if atu15 is filled, and mezobeir adds up the sum
                    // to be transferred only on rows with a payee.
                    const int own = b.row(code + u' ' + text, item.kod2);
                    if (!trim(payee->atu15).isEmpty())
                        out.summary.at(own).atucim = code;
                    b.row(QStringLiteral(" átvállalt ") + code + u' ' + text);
                    b.row(QStringLiteral(" nettó ") + code + u' ' + text);
                }
                // The total of the funds has no code, so a search by the deduction's number meets
                // the payees' rows and not this one.
                b.row(text, 0, {}, 0, QStringLiteral("ADJ80"));
            }
        } else {
            const QString fields =
                kinds.has(DeductionKind::SupplementaryPensionFund) ? QStringLiteral("ADJ22") : QString();
            b.row(text, item.kod2, {}, 0, fields);
        }
        // Before 2008 the kind is not recorded even if the dictionary has it, and the value stays
        // as it was.
        if (b.ev() >= employersFundKindFrom && kinds.has(DeductionKind::EmployersFundPayment))
            out.values.dimb = item.kod2;
        if (cooperative && kinds.has(DeductionKind::MembershipFee)) {
            b.row(QStringLiteral(" - ebből belépési"));
            b.row(QStringLiteral(" - ebből kilépési"));
        }
    }
}

void specialTaxRow(Builder& b, Catalogue& out)
{
    // Rows are looked up by the beginning of their text. An existing row that merely contains the
    // word would not be found, so it is renamed to the bare word, keeping its own code and fields.
    // Only if there is none is a new row added.
    const int existing = out.summary.findFirst([](const SummaryRow& row) { return holds(row.jogcim, "különadó"); });
    if (existing != 0)
        out.summary.setText(existing, QStringLiteral("különadó"));
    else
        b.row(QStringLiteral("különadó"), 86, {}, 0, QStringLiteral("ADL421"), QStringLiteral("ADO421"));
}

void allowanceKindRows(Builder& b, const Dictionaries& dictionaries, int from, int to)
{
    // Kinds below 20 never get a row, whatever range is asked for. The leading space is part of
    // the text and belongs in any search for it.
    for (const Zankodszo& item : dictionaries.items(Dictionary::ContributionAllowance))
        if (item.kod2 >= 20 && item.kod2 >= from && item.kod2 <= to)
            b.row(u' ' + trim(item.kod3));
}

// Appends the summary rows in the order in which they are to stand. Other code finds them by the
// beginning of their text, so the spaces, abbreviations and punctuation are part of the contract:
// altering a literal here without its counterpart leaves amounts without a row. On the way the
// function also completes the rates, the fund's names and kinds, and the parameters that the later
// steps use.
void layOutRows(Builder& b, const Rulebook& rules, Catalogue& out)
{
    const int ev = b.ev();
    const Database& db = b.db();
    const ReturnPeriod& rp = b.period();
    const Dictionaries& dictionaries = rules.dictionaries();
    const std::vector<Berjogcm>& titles = rules.titles().all();
    const Alkalmazo& employer = rules.employer();
    const returns::ReturnColumns adobev(db, returns::ReturnTable::Adobev);
    const returns::ReturnColumns adsbev(db, returns::ReturnTable::Adsbev);
    const Zanparm& jan = b.p();
    RateTexts& rates = out.values.rates;
    // Many return lines exist in one kind of return alone; for the others the row gets 0, which is
    // also the default of a row without a line.
    const auto entrepreneur = [&](int line) { return rp.entrepreneur ? line : 0; };
    const auto yearly = [&](int line) { return rp.yearly ? line : 0; };
    const auto par2 = [](const Number& value) { return rateText(value, 2); };

    b.row(QStringLiteral("alapbér"));
    // The threshold is part of the text, so a change of it during the year makes a further pair of
    // rows, one above and one up to the new value.
    b.rateRow([](const RateTexts&, const Zanparm& p) { return "eseti megb.> " + rateText(p.par_kislim, 5); });
    b.rateRow([](const RateTexts&, const Zanparm& p) { return "eseti megb.<=" + rateText(p.par_kislim, 5); });
    titleRows(b, titles, adobev);
    b.row(QStringLiteral("adómentes költséghányad"));
    b.row(QStringLiteral("adómentes természetbeni"));
    b.row(QStringLiteral("bruttó bér"));
    b.row(QStringLiteral("bruttó jövedelem"), 0, {}, 0, QStringLiteral("ADK31"));
    b.row(QStringLiteral("nyugdíj"), 0, {}, 0, QStringLiteral("ADT20"));
    if (ev < payersTaxRowsFrom && db.has(&Bernap::ho_05))
        b.row(QStringLiteral("tb.köteles természetbeni juttatás"));
    if (ev < payersTaxRowsFrom && db.has(&Bernap::ho_06))
        b.row(QStringLiteral("eho.köteles természetbeni juttatás"));
    b.row(QStringLiteral("szja elöleg"), incomeTaxAdvance, QStringLiteral("290"));
    b.row(QStringLiteral(" bérből levont szja elöleg"), 0, {}, rp.line(2, 2, 2, 1), QStringLiteral("ADH11"));
    b.row(QStringLiteral(" egyéb levont szja elöleg"), 0, {}, 3, QStringLiteral("ADH11"));
    b.row(QStringLiteral(" vállalkozói szja elöleg"), incomeTaxAdvance, QStringLiteral("103"), 3,
          QStringLiteral("ADH11"));
    b.row(QStringLiteral(" külön adózó szja"), 0, {}, yearly(4), QStringLiteral("ADL??"));
    if (ev < payersTaxRowsFrom && db.has(&Zanparm::par_eho2) && db.has(&Bernap::ho_04)) {
        // Replaces the catalogue's value before later steps read it: the rows of this rate further
        // down and the health charge's posting lines print the same text.
        rates.eho2 = rateText(jan.par_eho2, 3);
        b.row(QStringLiteral(" cégautó szja kötelezettség"), 0, {}, rp.line(7, 7, 7, 6));
    }
    if (ev < payersTaxRowsFrom)
        b.row(QStringLiteral(" természetbeni juttatás szja"), 0, {}, rp.line(5, 5, 5, 4));
    if (ev >= payersTaxRowsFrom) {
        b.row(QStringLiteral("szja kifizetői"), incomeTaxAdvance, QStringLiteral("103"));
        // The multiplier stands in the text only from 2011. A row laid out for 2010 has the rate
        // directly after the benefit's name, so the searched text must follow the year as well.
        b.rateRow([ev](const RateTexts&, const Zanparm& p) {
            const QString supplement = ev >= benefitSupplementFrom ? QStringLiteral("1,18*") : QString();
            return " term. juttatás " + supplement + rateText(p.par_termk, 2) + "% szja";
        });
        // This row and the next two print the same parameter. They stay separate because they
        // collect the tax on different kinds of payment.
        b.rateRow([par2](const RateTexts&, const Zanparm& p) {
            return " term. juttatás utáni " + par2(p.par_terma) + "% szja";
        });
        b.rateRow([par2](const RateTexts&, const Zanparm& p) {
            return " reprezentáció utáni " + par2(p.par_terma) + "% szja";
        });
        b.rateRow([par2](const RateTexts&, const Zanparm& p) {
            return " társasházi kifizetés " + par2(p.par_terma) + "% szja";
        });
    }
    for (const Berjogcm& title : titles)
        if (isTaxOnBenefits(title))
            b.row(u' ' + lower(title.jog11), title.jog10);
    b.row(QStringLiteral("nyugdíjjárulék"));
    if (ev >= singleContributionYear)
        b.row(QStringLiteral("társ.bizt.járulék"));
    b.row(QStringLiteral(" nyugdíjjárulék kedvezmény"));
    if (ev >= singleContributionYear)
        b.row(QStringLiteral(" tb.járulék kedvezmény"));
    b.row(QStringLiteral(" számfejtett ny.járulék"));
    b.row(QStringLiteral(" átvállalt ny.járulék"));
    b.row(ev >= payersTaxRowsFrom ? QStringLiteral("eg.ügyi és m.piaci járulék") : QStringLiteral("eg.ügyi járulék"));
    b.row(QStringLiteral(" eg.ügyi járulék kedvezmény"));
    b.row(QStringLiteral(" m.piaci járulék kedvezmény"));
    b.row(QStringLiteral(" számfejtett eü.járulék"));
    b.row(QStringLiteral(" átvállalt eü.járulék"));
    b.row(QStringLiteral("m.váll. járulék"), 93, {}, rp.line(24, 24, 22, 16), QStringLiteral("ADJ159"),
          QStringLiteral("ADJ158"));
    b.row(QStringLiteral(" számfejtett mv.járulék"));
    b.row(QStringLiteral(" átvállalt mv.járulék"), 0, {}, 0, QStringLiteral("ADJ159"));
    // Needs both the dictionary item and the payslip column. The item's own name then replaces the
    // default set in layOutCatalogue, so that jogcim91 stays equal to the text of the row.
    if (const Zankodszo* fund = dictionaries.find(Dictionary::Obligation, employersFund);
        fund && db.has(&Berlist::blt191)) {
        out.values.jogcim91 = fund->kod3;
        b.row(fund->kod3, employersFund, {}, 0, QStringLiteral("ADJ20"));
    }
    deductionRows(b, rules, out);
    // Comes after the title and deduction rows, because it first looks among them for a row to
    // rename.
    specialTaxRow(b, out);
    b.row(QStringLiteral("összes levonás"));
    for (const Berjogcm& title : titles)
        if (title.jog13 < TaxType::Aggregated && !isTaxOnBenefits(title))
            b.row(QStringLiteral("adóment.") + lower(title.jog11), title.jog10, {}, 0, trim(title.jog16));
    b.row(QStringLiteral("fizetés átutalás"));
    b.row(QStringLiteral("kifizetés"));
    if (employer.diakszov)
        b.row(QStringLiteral(" kifizetés tagdíj nélkül"));
    // A title without a prefix or a deduction kind of this name may already have brought the row.
    // In that case the cooperative's companion row is not added either.
    if (out.summary.find(QStringLiteral("hóközi kifizetés")) == 0) {
        b.row(QStringLiteral("hóközi kifizetés"));
        if (employer.diakszov)
            b.row(QStringLiteral(" hóközi kifizetés tagdíj nélkül"));
    }
    if (paysTaxation(employer, Taxation::Kata, ev))
        b.row(QStringLiteral("kisadózók tételes adója (KATA)"), 83, QStringLiteral("288"));
    if (paysTaxation(employer, Taxation::Kiva, ev)) {
        const int kiva = b.row(QStringLiteral("kisvállalati adó (KIVA)"), smallBusinessTax, QStringLiteral("289"));
        // The payees are ordered by code, so the first match is the one with the lowest code.
        // Without a match the row stays, but nothing is added up for transfer.
        for (const Zanatut& payee : out.payees)
            if (payee.atu32 == smallBusinessTax) {
                out.summary.at(kiva).atucim = trim(payee.atu11);
                break;
            }
        // Kind 20 serves as the sign that the dictionary knows the contribution allowances in this
        // form; without it none of the allowance rows appear.
        if (dictionaries.find(Dictionary::ContributionAllowance, 20)) {
            b.row(QStringLiteral(" adókedvezmény nélkül"));
            if (ev < newAllowanceKindsFrom)
                allowanceKindRows(b, dictionaries, 25, 30);
            else
                allowanceKindRows(b, dictionaries, 37, 45);
        }
    }
    // The text is the same one that callers read from tbjogcim. Until 2011 the row is a plain
    // total; from 2012 it is a tax with its own code, kind and return fields.
    b.row(out.values.tbjogcim, ev >= socialTaxFrom ? socialContribution : 0,
          ev >= socialTaxFrom ? QStringLiteral("258") : QString(), 0,
          ev >= socialTaxFrom ? QStringLiteral("ADJ27") : QString(),
          ev >= socialTaxFrom ? QStringLiteral("ADJ16") : QString());
    if (ev >= newAllowanceKindsFrom) {
        b.row(QStringLiteral(" - ebből egyéni vállalkozói"), 0, QStringLiteral("258"));
        // Takes over code 98 from the health charge, whose row is laid out only up to 2018. The
        // two never stand in one catalogue, so in 2018 the code leads to the charge and in 2019 to
        // this row.
        b.row(QStringLiteral("szoc. hozzájár. adó levont"), healthCharge, QStringLiteral("258"), 0,
              QStringLiteral("ADJ27"), QStringLiteral("ADJ16"));
    }
    const int startLine = rp.line(55, 55, 31, 0);
    // For years before 2012 the start card rows are added further down, with other bases and two
    // more rates. The texts of the 0, 10 and 20 percent rows are the same in both places.
    if (ev >= socialTaxFrom) {
        b.row(QStringLiteral(" start járulék  0%-os"), 0, {}, startLine, QStringLiteral("ADJ200"),
              QStringLiteral("ADJ200s"));
        b.row(QStringLiteral(" start járulék 10%-os"), 0, {}, startLine, QStringLiteral("ADJ861"),
              QStringLiteral("ADJ861s"));
        b.row(QStringLiteral(" start járulék 20%-os"), 0, {}, startLine, QStringLiteral("ADJ862"),
              QStringLiteral("ADJ862s"));
        if (dictionaries.find(Dictionary::ContributionAllowance, 20)) {
            b.row(QStringLiteral(" adókedvezmény nélkül"));
            allowanceKindRows(b, dictionaries, 20, 999);
        }
    }
    if (ev >= newAllowanceKindsFrom) {
        b.row(QStringLiteral(" reprezentáció utáni kötelezettség"));
        b.row(QStringLiteral(" béren kívüli juttatások után"));
    }
    if (ev >= socialTaxFrom && employer.teszor > 0)
        b.row(QStringLiteral(" TESZOR adókedvezmény"));
    b.row(QStringLiteral(" tb.jár.alap"), 0, {}, entrepreneur(13));
    // Until 2005 the whole health part is returned in ADJ24. From 2006 it moves to ADJ26, because
    // ADJ24 then belongs to the benefits in kind alone, in the row that follows.
    b.rateRow([](const RateTexts& r, const Zanparm&) { return " tb.jár.alapból " + r.egb + "%"; }, 0, {},
              rp.line(41, 40, 35, 27), ev >= separateRatesFrom ? QStringLiteral("ADJ26") : QStringLiteral("ADJ24"),
              QStringLiteral("ADJ16"));
    if (ev >= separateRatesFrom) {
        b.rateRow([](const RateTexts& r, const Zanparm&) { return " - tb.jár.alapból " + r.ebt + "% term.beni"; }, 0,
                  {}, yearly(24), QStringLiteral("ADJ24"));
        b.rateRow([](const RateTexts& r, const Zanparm&) { return " - tb.jár.alapból " + r.ebp + "% pénzbeli"; }, 0, {},
                  yearly(23), QStringLiteral("ADJ23"));
    }
    // A rate of zero makes no row, since the contribution is then not charged at the start of the
    // year.
    if (rateValue(rates.mpj) > Number())
        b.rateRow([](const RateTexts& r, const Zanparm&) { return " - tb.jár.alapból " + r.mpj + "% m.erő-piaci"; }, 0,
                  {}, 0, QStringLiteral("ADJ558"));
    // Only 2009 has two sets of rates in one year, and all three reduced rates must be known.
    // These are plain rows, so no further parameter row multiplies them.
    if (ev == reducedRatesYear && !rates.egbk.isEmpty() && !rates.ebtk.isEmpty() && !rates.ebpk.isEmpty()) {
        b.row(" tb.jár.alapból " + rates.egbk + "%", 0, {}, rp.line(41, 40, 35, 27), QStringLiteral("ADJ26"),
              QStringLiteral("ADJ16k"));
        b.row(" tb.jár.alapból " + rates.ebtk + "%", 0, {}, yearly(24), QStringLiteral("ADJ24k"));
        b.row(" tb.jár.alapból " + rates.ebpk + "%", 0, {}, yearly(23), QStringLiteral("ADJ23"));
        // The reduced rates came in September; the rows after these take its parameters.
        const Zanparm* september = rules.parm_tolt(1) ? rules.parm_tolt(9) : nullptr;
        // The refusal leaves layOutRows as an exception and is turned into the return value by
        // layOutCatalogue, so a half-built catalogue is never handed out.
        if (!september)
            throw Refusal{parameterLoadFailure()};
        b.setParameters(september);
    }
    b.rateRow([](const RateTexts& r, const Zanparm&) { return " tb.jár.alapból " + r.nyb + "%"; }, 0, {},
              rp.line(32, 31, 29, 21), QStringLiteral("ADJ25"));
    if (ev >= payersTaxRowsFrom) {
        b.rateRow([par2](const RateTexts&, const Zanparm& p) { return " term. juttatás " + par2(p.par_tb1) + "% tb"; });
        b.rateRow([](const RateTexts& r, const Zanparm&) { return "  - ebből " + r.egb + "% eg.bizt."; });
        b.rateRow([](const RateTexts& r, const Zanparm&) { return "  - ebből " + r.nyb + "% ny.bizt."; });
    }
    b.row(QStringLiteral(" eg.biztosításra"), healthContribution, QStringLiteral("293"));
    b.row(QStringLiteral(" ny.biztosításra"), pensionContribution, QStringLiteral("291"));
    b.row(QStringLiteral(" ny.bizt.alap"), 0, {}, entrepreneur(14));
    const int pensionLine = rp.line(34, 33, 30, 22);
    b.rateRow([](const RateTexts& r, const Zanparm&) { return r.ny1 + "% ny.bizt. jár."; }, 0, {}, pensionLine,
              QStringLiteral("ADJ85"), QStringLiteral("ADB071"));
    b.rateRow([](const RateTexts& r, const Zanparm&) { return r.ny1 + "% ny.bizt. jár.kedv."; });
    // From 2020 the single contribution needs July's parameters. Setting them here also affects
    // the rest of the function: later rate rows read their parameters from July and look for
    // changes only after that date.
    if (ev >= singleContributionYear && !rates.tbj.isEmpty()) {
        const Zanparm* july = rules.parm_tolt(7);
        if (!july)
            throw Refusal{parameterLoadFailure()};
        b.setParameters(july);
        // Only this rate is taken over from July. The other texts in rates stay as they were, so
        // rows below that print them still show the earlier values.
        rates.tbj = rateText(july->par_tbjar, 4, 1);
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.tbj + "% társ.bizt. jár."; }, 0, {}, pensionLine,
                  QStringLiteral("ADJ85"), QStringLiteral("ADB071"));
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.tbj + "% társ.bizt. jár.kedv."; });
        // This row and the withheld one below both have code 91; the kinds 406 and 407 distinguish
        // what is paid in from what is deducted.
        b.row(QStringLiteral(" társ.bizt.jár.befiz."), employersFund, QStringLiteral("406"), 0,
              QStringLiteral("ADJ85K"), QStringLiteral("ADB071K"));
        b.row(QStringLiteral(" társ.bizt.bef.alap"), 0, {}, entrepreneur(14));
        b.row(QStringLiteral(" társ.bizt.jár.levon."), employersFund, QStringLiteral("407"));
        b.row(QStringLiteral(" társ.bizt.lev.alap"), 0, {}, entrepreneur(14));
    }
    b.rateRow([](const RateTexts& r, const Zanparm&) { return r.ny2 + "% ny.bizt. jár."; }, 0, {},
              rp.line(37, 36, 32, 24), QStringLiteral("ADJ05"), QStringLiteral("ADB071"));
    b.row(QStringLiteral(" eg.bizt.alap"), 0, {}, entrepreneur(20));
    b.rateRow([](const RateTexts& r, const Zanparm&) { return r.eg + "% eg.bizt. jár."; }, 0, {},
              rp.line(44, 43, 37, 29), QStringLiteral("ADJ151"), QStringLiteral("ADJ150"));
    b.rateRow([](const RateTexts& r, const Zanparm&) { return r.eg + "% eg.bizt. jár.kedv."; });
    // The second health rate exists from 2006 and has return lines and fields of its own, apart
    // from the quarterly and monthly line numbers, which equal those of the first rate.
    if (ev >= separateRatesFrom) {
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.eg2 + "% eg.bizt. jár."; }, 0, {},
                  rp.line(44, 43, 38, 28), QStringLiteral("ADJ182"), QStringLiteral("ADJ180"));
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.eg2 + "% eg.bizt. jár.kedv."; });
    }
    if (rateValue(rates.mp) > Number()) {
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.mp + "% munkaerő-piaci jár."; }, 0, {}, 0,
                  QStringLiteral("ADJ582"), QStringLiteral("ADJ581"));
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.mp + "% munkaerő-piaci jár.kedv."; });
    }
    b.row(QStringLiteral("eü. szolg. járulék"), 99, QStringLiteral("124"), rp.line(46, 45, 39, 0),
          QStringLiteral("ADJ153"), QStringLiteral("ADJ152"));
    b.row(QStringLiteral("bizt. napok száma"));
    // The last year with these rows is 2018. The rows for benefits in kind after this block depend
    // on the year 2010 alone and are laid out in later years too.
    if (ev <= healthChargeUntil) {
        b.row(QStringLiteral("eü. hozzájárulás"), healthCharge, QStringLiteral("152"));
        b.row(QStringLiteral(" fix eü. hozzájárulás"), 0, {}, rp.line(49, 48, 42, 34), QStringLiteral("ADJ294"));
        b.row(QStringLiteral(" fix eü. hozzáj. rész"), 0, {}, rp.line(50, 49, 47, 36), QStringLiteral("ADJ295"));
        b.row(QStringLiteral(" %-os eü. hozzájárulás"), 0, {}, rp.line(47, 46, 40, 0));
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.eho + "% eü. hozz.alap"; }, 0, {},
                  entrepreneur(30));
        b.rateRow([](const RateTexts& r, const Zanparm&) { return r.eho + "% eü. hozzájárulás"; }, 0, {},
                  entrepreneur(31), QStringLiteral("ADJ289"), QStringLiteral("ADJ288"));
        if (ev < payersTaxRowsFrom && !rates.eho2.isEmpty())
            b.row(rates.eho2 + "% eü. hozzájárulás");
        if (!rates.eho4.isEmpty()) {
            // The return fields follow the rate itself: 4 percent goes to ADJ293 with base ADJ292,
            // 14 percent to ADJ777 with base ADJ776. Any other rate still gets its row, but no
            // fields.
            const int rate = rateValue(rates.eho4).toInt();
            b.row(rates.eho4 + "% eü. hozzájárulás", 0, {}, 0,
                  rate == 4    ? QStringLiteral("ADJ293")
                  : rate == 14 ? QStringLiteral("ADJ777")
                               : QString(),
                  rate == 4    ? QStringLiteral("ADJ292")
                  : rate == 14 ? QStringLiteral("ADJ776")
                               : QString());
        }
    }
    if (ev >= payersTaxRowsFrom) {
        // Here the rate follows the word without a space, unlike in the " tb" row above, and a
        // search must spell it the same way.
        b.rateRow([](const RateTexts& r, const Zanparm&) { return " term. juttatás" + r.eho + "% eho"; });
        if (!rates.eho2.isEmpty())
            b.row(" term. juttatás" + rates.eho2 + "% eho");
    }
    b.row(QStringLiteral("m.adói járulék"), 95, {}, rp.line(23, 23, 21, 15));
    b.rateRow([par2](const RateTexts&, const Zanparm& p) { return " m.adói járulék" + par2(p.par_majar) + "%"; }, 0, {},
              0, QStringLiteral("ADJ157"), QStringLiteral("ADJ156"));
    if (db.has(&Zanparm::par_majark))
        b.rateRow([par2](const RateTexts&, const Zanparm& p) { return " m.adói járulék" + par2(p.par_majark) + "%"; },
                  0, {}, 0, QStringLiteral("ADJ157K"), QStringLiteral("ADJ156K"));
    b.row(QStringLiteral("vállalkozói jár.alap"), 0, {}, entrepreneur(35));
    b.row(QStringLiteral("vállalkozói járulék"), 88, {}, rp.line(51, 50, 25, 0));
    // Whether the row exists is decided by the column in the parameter table, not by the year. The
    // row for the reduced rate below is tested separately, so either can stand without the other.
    if (db.has(&Zanparm::par_vajar))
        b.rateRow(
            [](const RateTexts&, const Zanparm& p) { return " vállalk. járulék" + rateText(p.par_vajar, 4, 1) + "%"; },
            0, {}, 0, QStringLiteral("ADJ161"), QStringLiteral("ADJ160"));
    if (db.has(&Zanparm::par_vajark))
        b.rateRow(
            [](const RateTexts&, const Zanparm& p) { return " vállalk. járulék" + rateText(p.par_vajark, 4, 1) + "%"; },
            0, {}, 0, QStringLiteral("ADJ161K"), QStringLiteral("ADJ160K"));
    if (ev < socialTaxFrom) {
        // The base field has its own column only in some years. For ADJ209 the return table is
        // asked for "adj209s": if it is there, the base is ADJ209s, otherwise the common ADJ202.
        const auto startBase = [&](const char* code) {
            const QString withS = QString::fromLatin1(code) + u's';
            return adsbev.has(withS.toLower()) ? withS : QStringLiteral("ADJ202");
        };
        b.row(QStringLiteral("start kártyás járulék"), 87, QStringLiteral("186"));
        b.row(QStringLiteral(" start járulék  0%-os"), 0, {}, startLine, QStringLiteral("ADJ200"),
              QStringLiteral("ADJ202"));
        b.row(QStringLiteral(" start járulék 15%-os"), 0, {}, startLine, QStringLiteral("ADJ209"), startBase("ADJ209"));
        b.row(QStringLiteral(" start járulék 25%-os"), 0, {}, rp.line(56, 56, 32, 0), QStringLiteral("ADJ210"),
              startBase("ADJ210"));
        b.row(QStringLiteral(" start járulék 10%-os"), 0, {}, startLine, QStringLiteral("ADJ861"),
              QStringLiteral("ADJ861s"));
        b.row(QStringLiteral(" start járulék 20%-os"), 0, {}, startLine, QStringLiteral("ADJ862"),
              QStringLiteral("ADJ862s"));
    }
    // Unlike the ekho rows below, there is no stop at the first match: each payee of this kind
    // gets a row, and code 249 in atu33 selects the wording for fund members.
    for (const Zanatut& payee : out.payees)
        if (payee.atu32 == simplifiedEmployment) {
            const bool withFund = trim(payee.atu33) == u"249";
            const int row =
                b.row(QStringLiteral("közteher ")
                          + (withFund ? QStringLiteral("mnyp.tagsággal") : QStringLiteral("egysz.fogl.után")),
                      0, {}, 0, QStringLiteral("ADJ770B"), QStringLiteral("ADJ805D"));
            out.summary.at(row).atucim = trim(payee.atu11);
        }
    // The row is added whether or not a payee is found. With one, the first in code order becomes
    // its recipient; without one, atucim stays empty and no sum for transfer is kept.
    const auto ekhoRow = [&](const QString& text, const char* kind, const QString& amount, const QString& base) {
        const int row = b.row(text, 0, {}, 0, amount, base);
        for (const Zanatut& payee : out.payees)
            if (trim(payee.atu33) == QString::fromLatin1(kind)) {
                out.summary.at(row).atucim = trim(payee.atu11);
                break;
            }
    };
    ekhoRow(QStringLiteral("kifizetői ekho"), "190", QStringLiteral("ADJ257"), QStringLiteral("ADJ257A"));
    ekhoRow(QStringLiteral("nyugdíjas ekho"), "193", QStringLiteral("ADJ260"), QStringLiteral("ADJ260A"));
    ekhoRow(QStringLiteral("magánszemély ekho"), "191", QStringLiteral("ADJ264"), QStringLiteral("ADJ264A"));
    // The rates of these three shares are written into the text, so a later parameter row makes no
    // further rows here.
    b.row(QStringLiteral(" ekho-ból 9,5% szja"), 0, {}, 0, QStringLiteral("ADJ265"));
    b.row(QStringLiteral(" ekho-ból 3,9% nyugdíjjárulék"), 0, {}, 0, QStringLiteral("ADJ266"));
    b.row(QStringLiteral(" ekho-ból 1,6% term.eg.bizt."), 0, {}, 0, QStringLiteral("ADJ267"));
    // Up to 2012 the contribution is reported on a numbered line of the return. From 2013 that
    // line is 0 and the pair ADHJ97 and ADHJ97A takes its place, so a row never has both.
    const bool vocationalOnReturn = ev >= 2013;
    b.row(QStringLiteral("szakképz.h.járulás"), 97, QStringLiteral("182"),
          vocationalOnReturn ? 0 : rp.line(28, 28, 26, 19), vocationalOnReturn ? QStringLiteral("ADHJ97") : QString(),
          vocationalOnReturn ? QStringLiteral("ADHJ97A") : QString());
    b.row(QStringLiteral("ledolgozott órák száma"));
    b.row(QStringLiteral("rehabilitációs hozzájárulás"), 81, QStringLiteral("119"));
    b.row(QStringLiteral("összes bérköltség"));
}

} // namespace

// Picks a row's line number for the employer's kind of return. With line(41, 40, 35, 27) a monthly
// return gets 41, a quarterly one 40 and a yearly one 35. The last number serves whoever has none
// of the three flags: the entrepreneur, and the employer without a period who was recognised by
// name.
int ReturnPeriod::line(int a, int b, int c, int d) const
{
    if (monthly)
        return a;
    if (quarterly)
        return b;
    if (yearly)
        return c;
    return d;
}

QString parameterLoadFailure()
{
    return QStringLiteral("Paraméter betöltési hiba,\nbérfeladás nem végezhető!");
}

ReturnPeriod returnPeriodOf(const Rulebook& rules)
{
    const Alkalmazo& employer = rules.employer();
    const QString period = trim(employer.bevido);
    ReturnPeriod flags;
    flags.monthly = period == u"1";
    flags.quarterly = period == u"2";
    flags.entrepreneur = period == u"7";
    // An unknown code, such as "5", counts as yearly. Only a blank one leads to the search by
    // name.
    if (period == u"3" || (!period.isEmpty() && !flags.monthly && !flags.quarterly && !flags.entrepreneur)) {
        flags.yearly = true;
    } else if (period.isEmpty()) {
        // Without a period, a sole trader's name stands in the employer's.
        const QString employerName = employer.fnev.toUpper();
        bool ownName = false;
        for (const Value& name : Query<Zantovar>(rules.db()).values(&Zantovar::zan12)) {
            const QString trimmed = trim(name.text()).toUpper();
            // An empty name must be skipped, because every text contains the empty one and the
            // first nameless person would make the employer a sole trader.
            if (!trimmed.isEmpty() && employerName.contains(trimmed)) {
                ownName = true;
                break;
            }
        }
        // A match leaves all four flags false, so line() returns its last number and the lines
        // reserved for entrepreneurs stay 0.
        flags.yearly = !ownName;
    }
    return flags;
}

std::variant<Catalogue, Refusal> layOutCatalogue(const Rulebook& rules, const Clock& clock)
{
    Catalogue out;
    const int ev = rules.ev();
    const Database& db = rules.db();
    out.values.period = returnPeriodOf(rules);
    // Loaded before any row is laid out, since rows look up their recipients here. The order by
    // code decides which payee wins where only the first match is taken.
    out.payees = Query<Zanatut>(db).orderBy(&Zanatut::atu11).all();
    out.values.jogcim91 = QStringLiteral("munkáltatói nyugdíjpénztári bef.");
    out.values.tbjogcim = ev < socialTaxFrom ? QStringLiteral("tb. járulék") : QStringLiteral("szoc.hozzájárulási adó");

    const Zanparm* january = rules.parm_tolt(1);
    if (!january)
        return Refusal{parameterLoadFailure()};
    // The starting rates come from January's parameters, and layOutRows may still overwrite some
    // of them. The posting lines are therefore laid out afterwards, from the final values.
    out.values.rates = catalogueRates(db, *january, ev);

    Builder builder(rules, clock, out);
    builder.setParameters(january);
    try {
        layOutRows(builder, rules, out);
    } catch (const Refusal& refusal) {
        return refusal;
    }
    // Keeps the parameters with which the rows ended, not necessarily January's: September's where
    // the reduced rates of 2009 were laid out, and July's where the single contribution was.
    out.values.parameters = builder.p();

    // The posting lines stand in the order taxed titles, obligations, deductions, tax-free titles.
    // The title lines come in two passes for that reason, although one function makes both.
    layOutTitleLines(builder, [&] {
        std::vector<Berjogcm> taxed;
        for (const Berjogcm& title : rules.titles().all())
            if (title.jog13 >= TaxType::Aggregated)
                taxed.push_back(title);
        return taxed;
    }());
    layOutObligationLines(builder, rules, out.values.rates);
    layOutDeductionLines(builder, rules, out);
    // The taxes on benefits are left out here and were not in the first pass either, so they have
    // no line under the source JOG11.
    layOutTitleLines(builder, [&] {
        std::vector<Berjogcm> free;
        for (const Berjogcm& title : rules.titles().all())
            if (title.jog13 < TaxType::Aggregated && !isTaxOnBenefits(title))
                free.push_back(title);
        return free;
    }());
    return out;
}

} // namespace zan::posting
