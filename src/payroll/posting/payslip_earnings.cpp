/*
 * Spreads one payslip at a time over the rows of the period totals. payslipHead fills the shared
 * Collection with the person, the month, the rates and cleared accumulators, postEarnings runs the
 * posting steps, and endPayslip stores the changes and drops the pointers. The steps hand results
 * on through the Collection: the tax-free items and the payout read the fund text and the
 * membership fee that the deductions leave there, so their order matters. Changes to the payslip
 * gather in payslipChange and are stored by endPayslip, so markPosted has to come before it.
 */
#include "core/identifiers.h"
#include "core/progress.h"
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "store/database.h"

#include <algorithm>

// The head of each payslip row, and the person's side of it: earnings, tax advance, contributions, deductions, payout.
namespace zan::posting {

namespace {

constexpr int basePayCode = 99; ///< A wage slot of the base pay under its own code.
constexpr int taxAllowancesFrom = 2012;
// From this year code 93 shares the joint row of code 94; before it, code 93 has a row of its own.
constexpr int healthAndLabourMarketFrom = 2010;
// Inclusive: items of this year still carry the contribution.
constexpr int vocationalPerItemUntil = 2008;
/// From July 2021 the floor of a person's minimum wage is the month's own.
constexpr Month monthlyMinimumFrom{2021, 7};

// Kinds for postingKey. The same number can occur under several kinds, such as 92 as a
// contribution and as a deduction, so a code means nothing without its kind.
const QString jog11 = QStringLiteral("JOG11");
const QString lev19 = QStringLiteral("LEV19");
const QString lev11 = QStringLiteral("LEV11");

// An omitted base or deduction stays unset, which differs from zero: itemVocational can pass an
// explicit zero base, while a plain total passes none.
Amount amount(const Number& value, std::optional<Number> base = {}, const QString& key = {},
              std::optional<int> deduction = {})
{
    return {.amount = value, .base = base, .key = key, .deduction = deduction};
}

QString lowerName(const Berjogcm& title)
{
    return trim(title.jog11).toLower();
}

// One filled account is enough here. postWageItems uses this to choose between the item's own code
// and the base title's code for the key.
bool hasAccounts(const Berjogcm& title)
{
    return !trim(title.jog41).isEmpty() || !trim(title.jog42).isEmpty();
}

// Stricter than hasAccounts: a tax-free item gets a key, and with it a base, only when both
// accounts are filled.
bool hasBothAccounts(const Berjogcm& title)
{
    return !trim(title.jog41).isEmpty() && !trim(title.jog42).isEmpty();
}

/// The title of a code as charged in the subject month; blank for a code that names none.
Berjogcm titleOf(const Collection& c, int code)
{
    return asChargedIn(c.rules.month(c.aktho), c.rules.titles().title(code));
}

// Contributions, deductions and tax-free items take the row name from here, so the amounts of one
// year meet on the same row.
QString healthRow(const Collection& c)
{
    return c.ev >= healthAndLabourMarketFrom ? QStringLiteral("eg.ügyi és m.piaci járulék")
                                             : QStringLiteral("eg.ügyi járulék");
}

/// An employer under the simplified entrepreneurial tax pays no vocational contribution on the items.
bool simplifiedTaxEmployer(const Collection& c)
{
    // The ninth digit decides. A tax number with fewer than nine digits counts as not simplified.
    const QString digits = digitsOf(c.rules.employer().ado);
    return c.ev >= 2004 && digits.size() >= 9 && digits.at(8) == u'3';
}

// Posts the contribution of a single item at the percentage par_szjar: at 1.5 an item of 200000
// gives 3000. Nothing is posted after 2008, for a title without jog25, or when the dictionary
// lacks obligation 97.
void itemVocational(Collection& c, const Berjogcm& title, const Number& itemAmount)
{
    const Database& db = c.rules.db();
    if (c.ev > vocationalPerItemUntil || !db.has(&Berjogcm::jog25) || !title.jog25
        || !c.rules.dictionaries().find(Dictionary::Obligation, 97))
        return;
    // Such an employer still gets a posting, with base and amount both zero, rather than none.
    const Number base = simplifiedTaxEmployer(c) ? Number() : itemAmount;
    post(c, QStringLiteral("szakképz.h.járulás"),
         amount(round(base * c.par->par_szjar / 100), base, postingKey(lev19, 97)));
}

// Gathers the items that are left out of some contribution bases but not of others. With only
// jog31 set, an item of 1000 goes to noetalap and nompalap but not to noepalap. jog34 blocks all
// three sums, and a title with none of the four flags adds nothing either.
void addContributionFreeParts(Collection& c, const Berjogcm& title, const Number& a)
{
    if (!(title.jog31 || title.jog52 || title.jog62 || title.jog34))
        return;
    if (!title.jog31 && !title.jog34)
        c.noepalap += a;
    if (!title.jog52 && !title.jog34)
        c.noetalap += a;
    if (!title.jog62 && !title.jog34)
        c.nompalap += a;
}

bool isCutRubric(const QString& rubric)
{
    const QString code = trim(rubric).toUpper();
    return code == u"ADB122" || code == u"ADB702" || code == u"ADB703" || code == u"ADB704" || code == u"ADB705";
}

void postPension(Collection& c)
{
    if (c.csop != Group::Pensioner)
        return;
    // Pensions are keyed by person and month joined together; a zero amount posts no row.
    const Number pension = c.held.pensions.value(c.payslip->blt11 + c.payslip->blt10);
    if (pension > Number())
        post(c, QStringLiteral("nyugdíj"), amount(pension));
}

// Posts the wage slots and settles c.baseTitle on the way. Base pay and items of a wage type also
// count towards "bruttó bér"; the other items stay on their own row.
void postWageItems(Collection& c)
{
    const int baseTitle = c.employee->zan133;
    for (const Slot& slot : slotsOf(*c.payslip, SlotGroup::WageItems)) {
        // Code 99 stands for whatever title the person has in zan133: with zan133 at 12 the slot
        // uses title 12, while its row is still called "alapbér".
        const int code = slot.code == basePayCode ? baseTitle : slot.code;
        c.title = titleOf(c, code);
        const QString text = slot.code == basePayCode ? QStringLiteral("alapbér")
                                                      : (QStringLiteral("adóköt.") + lowerName(c.title)).left(40);
        // The person's own title wins wherever it turns up with a non-zero jog10, even over one
        // chosen earlier. Failing that, the first title with jog20 is kept, and baseTitleChosen
        // holds off later ones.
        if (code == baseTitle && c.title.jog10 != 0) {
            c.baseTitle = c.title;
            c.baseTitleChosen = true;
        } else if (!c.baseTitleChosen && c.title.jog20) {
            c.baseTitle = c.title;
            c.baseTitleChosen = true;
        }
        addContributionFreeParts(c, c.title, slot.amount);
        // An item whose title has no account is posted under the base title's key instead of its
        // own.
        QString key = postingKey(jog11, hasAccounts(c.title) ? code : baseTitle);
        Number cut;
        // The cut lowers only the posted amount: the full item remains as the base and in the
        // gross wage. Such an item keeps its own key even when its title has no accounts.
        if (isCutRubric(c.title.jog16)) {
            cut = round(slot.amount * Number::scaled(1, 1));
            key = postingKey(jog11, code);
        }
        postNamed(c, text, amount(slot.amount - cut, slot.amount, key));
        if (slot.code == basePayCode || isWageType(c.title))
            post(c, QStringLiteral("bruttó bér"), amount(slot.amount));
        itemVocational(c, c.title, slot.amount);
    }
}

// Unlike wage slots, allowances are keyed by their own code whether or not the title has accounts,
// and they play no part in choosing the base title.
void postAllowances(Collection& c)
{
    for (const Slot& slot : slotsOf(*c.payslip, SlotGroup::Allowances)) {
        c.title = titleOf(c, slot.code);
        postNamed(c, (QStringLiteral("adóköt.") + lowerName(c.title)).left(40),
                  amount(slot.amount, {}, postingKey(jog11, slot.code)));
        if (isWageType(c.title))
            post(c, QStringLiteral("bruttó bér"), amount(slot.amount));
        itemVocational(c, c.title, slot.amount);
        addContributionFreeParts(c, c.title, slot.amount);
    }
}

// The advance goes to a total row and again to a keyed sub-row, whose name starts with a space.
// For a proprietor the total is left out and just the sub-row is posted.
void postGrossAndTaxAdvance(Collection& c)
{
    const Berlist& p = *c.payslip;
    post(c, QStringLiteral("bruttó jövedelem"), amount(p.blt16));
    c.osszberktg = p.blt16;
    if (!c.proprietor)
        post(c, QStringLiteral("szja elöleg"), amount(p.blt19));
    // An empty tax number gives a null character. It sorts below '4', so such an employer takes
    // the second branch and at(0) is not called on an empty text.
    const QChar first = trim(c.rules.employer().ado).isEmpty() ? QChar() : trim(c.rules.employer().ado).at(0);
    if (first >= u'4' && first <= u'7') {
        // The group is part of the posting key. The other branch also posts under 00001 but leaves
        // c.taxGroup empty, so a filled c.taxGroup marks an employer whose number starts with 4 to
        // 7.
        c.taxGroup = c.proprietor ? QStringLiteral("00002") : QStringLiteral("00001");
        post(c, c.proprietor ? QStringLiteral(" vállalkozói szja elöleg") : QStringLiteral(" egyéb levont szja elöleg"),
             amount(p.blt19, {}, postingKey(lev19, 90, c.taxGroup)));
    } else {
        post(c, QStringLiteral(" bérből levont szja elöleg"), amount(p.blt19, {}, postingKey(lev19, 90, "00001")));
        c.taxGroup.clear();
    }
}

// Posts each non-zero contribution and keeps its amount in the Collection. Reliefs are posted with
// a minus but kept as they stand: a relief of 3000 lowers the row by 3000 while nyugkedv holds
// 3000.
void postEmployeeContributions(Collection& c)
{
    const Berlist& p = *c.payslip;
    // Until July 2020 the first contribution is always the pension contribution.
    const bool pension = p.blt194 != Number() || c.rules.month(c.aktho) < law::singleContributionFrom;
    // blt192 holds one of two contributions. A non-zero blt194 makes it the pension contribution
    // in any month; without it the subject month decides.
    if (p.blt192 != Number()) {
        if (pension) {
            post(c, QStringLiteral("nyugdíjjárulék"), amount(p.blt192, p.blt25, contributionKey(c, 92)));
            c.nyug = p.blt192;
        } else {
            post(c, QStringLiteral("társ.bizt.járulék"), amount(p.blt192, p.blt25, postingKey(lev19, 91)));
            c.tbjar = p.blt192;
        }
    }
    if (p.blt192k != Number()) {
        if (pension) {
            post(c, QStringLiteral(" nyugdíjjárulék kedvezmény"),
                 amount(-p.blt192k, -p.blt192a, contributionKey(c, 92)));
            c.nyugkedv = p.blt192k;
        } else {
            post(c, QStringLiteral(" tb.járulék kedvezmény"), amount(-p.blt192k, -p.blt192a, contributionKey(c, 91)));
            c.tbjkedv = p.blt192k;
        }
    }
    if (p.blt194 != Number()) {
        post(c, healthRow(c), amount(p.blt194, p.blt24, contributionKey(c, 94)));
        c.eugy = p.blt194;
    }
    if (p.blt194k != Number()) {
        post(c, QStringLiteral(" eg.ügyi járulék kedvezmény"), amount(-p.blt194k, -p.blt194a, contributionKey(c, 94)));
        c.egpkedv = p.blt194k;
    }
    if (p.blt195k != Number()) {
        post(c, QStringLiteral(" eg.ügyi járulék kedvezmény"), amount(-p.blt195k, -p.blt195a, contributionKey(c, 94)));
        c.egtkedv = p.blt195k;
    }
    // The base is worked back from the amount: blt24, blt25 and the gross blt16 are tried in that
    // order.
    if (c.ev <= 2009 && p.blt193 != Number())
        post(c, QStringLiteral("m.váll. járulék"),
             amount(p.blt193, recognisedBase(p.blt193, c.par->par_mvjar, {p.blt24, p.blt25, p.blt16}),
                    postingKey(lev19, 93)));
}

/// The first of the person's deduction rows of the kind whose bank account is valid; 0 when none.
int deductionRecord(const Collection& c, int kind)
{
    // A row of the right kind whose account fails bankell is passed over and the search goes on.
    for (const Zanlevon& row : c.held.deductions.value(c.payslip->blt11))
        if (row.lev11 == kind && bankell(row.lev21))
            return int(row.recno);
    return 0;
}

// Finds the row text, the key and, where there is one, the deduction record of each slot, then
// writes the amount through mezobeir. An unknown code ends in a notice instead of a posting.
void postDeductions(Collection& c)
{
    const Berlist& p = *c.payslip;
    const Dictionaries& dictionaries = c.rules.dictionaries();
    const std::vector<Zanlevon>& rows = c.held.deductions.value(p.blt11);
    const int fund = c.year().gnMnp;
    QString fundText;
    c.llMnp = false;
    Number membershipFee;
    for (const Slot& slot : slotsOf(p, SlotGroup::Deductions)) {
        const int k = slot.code;
        const Number a = slot.amount;
        QString text;
        std::optional<int> record;
        bool fundFlag = false;
        // Contribution codes are tested before the fund and the dictionary. Codes 92 and 94, and
        // 93 from 2010, also overwrite the nyug or eugy that postEmployeeContributions may have
        // set.
        if (k == 92) {
            text = QStringLiteral("nyugdíjjárulék");
            c.nyug = a;
        } else if (k == 94 || (k == 93 && c.ev >= healthAndLabourMarketFrom)) {
            text = healthRow(c);
            c.eugy = a;
        } else if (k == 93) {
            text = QStringLiteral("m.váll. járulék");
        } else if (const auto member = std::ranges::find(rows, fund, &Zanlevon::lev11);
                   k == fund && fund != 0 && member != rows.end()) {
            // The fund code comes from the person's first deduction row of that kind. Over several
            // months the first stored return of the same person and month replaces it, provided
            // the database has adj167a.
            QString code = trim(member->lev19);
            if (!c.range.isSingleMonth()) {
                // A run over several months keeps the fund that the month's return names.
                const Database& db = c.rules.db();
                for (const Adjbev& stored :
                     db.from<Adjbev>().where(&Adjbev::zan11, p.blt11).where(&Adjbev::adt10, p.blt10).all())
                    if (db.has(&Adjbev::adj167a)) {
                        code = trim(stored.adj167a);
                        break;
                    }
            }
            // Later steps cut this text with left(4) and mid(5), so they count on a fund code of
            // four characters: "ABCD pénztár" splits into the payee "ABCD" and the common row
            // "pénztár".
            text = (code + u' ' + dictionaries.szoertek(fund, Dictionary::DeductionKind).toLower()).left(40);
            fundText = text;
            fundFlag = true;
        }
        // A text set above skips the dictionary. For a code that the dictionary lacks, continue
        // keeps the amount out of the rows, so the notice is its only trace.
        if (text.isEmpty()) {
            if (!dictionaries.find(Dictionary::DeductionKind, k)) {
                c.notices << QStringLiteral("%1: ismeretlen levonási jogcím (%2), összege %3 Ft")
                                 .arg(trim(c.employee->zan12))
                                 .arg(k)
                                 .arg(a.toString(0));
                continue;
            }
            text = dictionaries.szoertek(k, Dictionary::DeductionKind).toLower();
            // For the kind dimb the record stays unset. For other kinds it is set, to 0 when no
            // row has a valid account.
            if (k != c.year().dimb)
                record = deductionRecord(c, k);
        }
        int row = 0;
        // The amount goes to two rows: the fund's own, under the fund's key, and the one whose
        // name contains both "kieg" and "nyug". The first needs the fund's slot to come earlier in
        // the loop, since fundText is empty until then.
        if (dictionaries.deductionKinds(k).has(DeductionKind::SupplementaryPensionFund)) {
            if (!fundText.isEmpty()) {
                const int fundRow = c.summary().find(fundText);
                const QString payee = fundRow ? c.summary().at(fundRow).jogcim.left(4) : QString();
                mezobeir(c, fundRow, c.csop, amount(a, {}, postingKey(lev11, fund, payee)));
            }
            row = c.summary().findFirst(
                [](const SummaryRow& r) { return r.jogcim.contains(u"kieg") && r.jogcim.contains(u"nyug"); });
        } else {
            // Row 0 means that the summary has no such row. The amount is then summed under its
            // text in c.missingRows.
            row = c.summary().find(text);
            if (row == 0 && a != Number())
                c.missingRows[text] += a;
        }
        // The amount goes to the fund's row with its payee, and again to a row without the fund
        // code, where different funds meet.
        if (fundFlag) {
            const QString payee = row ? c.summary().at(row).jogcim.left(4) : QString();
            mezobeir(c, row, c.csop, amount(a, p.blt25, postingKey(lev11, k, payee)));
            c.llMnp = true;
            post(c, text.mid(5), amount(a, p.blt25));
        } else {
            mezobeir(c, row, c.csop, amount(a, {}, postingKey(lev11, k), record));
        }
        // The sign chooses the row: above zero "belépési", otherwise "kilépési".
        if (c.rules.employer().diakszov && dictionaries.deductionKinds(k).has(DeductionKind::MembershipFee)) {
            post(c, a > Number() ? QStringLiteral(" - ebből belépési") : QStringLiteral(" - ebből kilépési"),
                 amount(a));
            membershipFee = a;
        }
    }
    // postPayment reads the fee and postTaxFreeItems the fund text, so both have to run after this
    // method.
    c.membershipFee = membershipFee;
    c.fundText = fundText;
}

// Posts real tax-free items as they are and turns the sign of amounts taken over from the person.
// A negative amount also lowers "összes levonás", which postEarnings has filled from blt21 just
// before.
void postTaxFreeItems(Collection& c)
{
    const Berlist& p = *c.payslip;
    const Titles& titles = c.rules.titles();
    for (const Slot& slot : slotsOf(p, SlotGroup::TaxFree)) {
        const int k = slot.code;
        const Number a = slot.amount;
        Number t = a;
        QString key;
        QString text;
        bool ownTitle = false;
        // Without a fund text from postDeductions the code is treated like any other by the
        // branches below.
        if (k == c.year().gnMnp && k != 0 && !c.fundText.isEmpty()) {
            t = -a;
            text = (QStringLiteral(" átvállalt ") + c.fundText).left(40);
        } else if (k >= 0 && k <= titles.highestCode()) {
            // Code 0 is read as title 1, the lowest that is asked for.
            c.title = titleOf(c, std::max(1, k));
            ownTitle = c.title.jog10 != 0;
            const QString rubric = trim(c.title.jog16).toLower();
            // These two rubrics reduce the tax: an item of 5000 is posted as -5000 on "szja
            // elöleg" and on its own row.
            if (c.title.jog13 < TaxType::Aggregated && (rubric == u"ado109" || rubric == u"ado110")) {
                t = -a;
                post(c, QStringLiteral("szja elöleg"), amount(t));
                text = (u' ' + lowerName(c.title)).left(40);
            } else {
                text = (QStringLiteral("adóment.") + lowerName(c.title)).left(40);
                if (hasBothAccounts(c.title))
                    key = postingKey(jog11, k);
            }
        } else if (k == 92) {
            // A contribution taken over is posted with a minus on its "átvállalt" row and then on
            // the contribution's own row: 8000 lowers each by 8000.
            t = -a;
            post(c, QStringLiteral(" átvállalt ny.járulék"), amount(t));
            text = QStringLiteral("nyugdíjjárulék");
        } else if (k == 93 && c.ev < healthAndLabourMarketFrom) {
            t = -a;
            post(c, QStringLiteral(" átvállalt mv.járulék"), amount(t));
            text = QStringLiteral("m.váll. járulék");
        } else if (k == 94 || k == 93) {
            t = -a;
            post(c, QStringLiteral(" átvállalt eü.járulék"), amount(t));
            text = healthRow(c);
        }
        // Only an item posted onto its title's line brings its base.
        const Accumulated done = key.isEmpty() ? postNamed(c, text, amount(t)) : postNamed(c, text, amount(t, t, key));
        // A summaryRow of 0 means that no summary row was found. atuossz grows by the positive
        // amount, in whole forints.
        if (k == 93 && t < Number() && done.summaryRow)
            c.summary().at(done.summaryRow).atuossz += wholeForints(a);
        // A rounding item can be negative without being a deduction, so it is kept out of "összes
        // levonás" and goes on to the wage type test.
        const bool rounding =
            ownTitle && c.rules.titles().is(c.rules.titles().title(std::max(1, k)), SpecialTitle::Rounding);
        if (t < Number() && !rounding)
            post(c, QStringLiteral("összes levonás"), amount(t));
        else if (ownTitle && isWageType(c.title)) {
            post(c, QStringLiteral("bruttó bér"), amount(t));
            itemVocational(c, c.title, t);
        }
    }
}

// Posts either the transfer or the payment: with a non-zero blt199 the method returns before the
// payment rows.
void postPayment(Collection& c)
{
    const Berlist& p = *c.payslip;
    if (p.blt199 != Number()) {
        int record = 0;
        // The transfer is tied to the first deduction row with lev16 of at least 99 and a valid
        // account, or to record 0 when there is none.
        for (const Zanlevon& row : c.held.deductions.value(p.blt11))
            if (row.lev16 >= 99 && bankell(row.lev21)) {
                record = int(row.recno);
                break;
            }
        post(c, QStringLiteral("fizetés átutalás"), amount(p.blt199, {}, {}, record));
        return;
    }
    post(c, p.blt28 ? QStringLiteral("hóközi kifizetés") : QStringLiteral("kifizetés"), amount(p.blt23));
    // The fee was already taken from the payout, so it is added back: 95000 paid with a fee of
    // 5000 shows 100000.
    if (c.rules.employer().diakszov)
        post(c,
             p.blt28 ? QStringLiteral(" hóközi kifizetés tagdíj nélkül") : QStringLiteral(" kifizetés tagdíj nélkül"),
             amount(p.blt23 + c.membershipFee));
}

} // namespace

// Finds the base that an amount was reckoned from. For 1500 at a rate of 1.5, a candidate of
// 100000 fits, as round(100000 * 1.5 / 100) is 1500. Several candidates may fit, so their order
// matters: the first one wins.
Number recognisedBase(const Number& amount, const Number& rate, std::initializer_list<Number> candidates)
{
    for (const Number& base : candidates)
        if (round(base * rate / 100) == amount)
            return base;
    // With no fit the base is computed back from the amount; a zero rate gives zero instead of a
    // division by zero.
    return rate == Number() ? Number() : round(amount * 100 / rate);
}

// Prepares the Collection for one payslip. The subject month is settled first, because the
// parameters, rates, month limits and minimum wage below all depend on it.
void payslipHead(Collection& c, const Berlist& payslip, Progress& progress)
{
    const Database& db = c.rules.db();
    // c.payslip points at this copy, so changes made while posting leave the row as it was read.
    // payslipAsRead points at the caller's row, which has to live until endPayslip.
    c.payslipRow = payslip;
    c.payslipAsRead = &payslip;
    c.payslipChange = PayslipChange();
    c.payslip = &c.payslipRow;
    c.item = nullptr;
    c.contractor = nullptr;
    // The person has to be in c.held already, as the pointer is dereferenced right below.
    c.employee = c.held.employee(payslip.blt11);
    c.routedPerson = nullptr;
    const Zantovar& e = *c.employee;
    progress.setText(trim(e.zan12));

    c.baseTitle = Berjogcm();
    c.baseTitleChosen = false;
    // The subject month comes from blt00; when that gives no month from 1 to 12, blt10 serves
    // instead. postingMonth further down is taken from blt10 in either case.
    c.aktho = monthNumber(payslip.blt00);
    if (c.aktho < 1 || c.aktho > 12)
        c.aktho = monthNumber(payslip.blt10);
    c.par = &monthParameters(c, c.aktho);
    const Month subject = c.rules.month(c.aktho);
    // Rates are worked out again only when the parameter row or the month differs from the last
    // payslip's, so both marks must be updated together with them.
    if (c.ratesOf != c.par || c.ratesMonth != c.aktho) {
        c.rates = monthRates(db, *c.par, subject, c.rates);
        c.ratesOf = c.par;
        c.ratesMonth = c.aktho;
    }
    c.bevali =
        subject >= Month(2009, 7) && subject <= Month(2009, 12) ? QStringLiteral("adjbev2") : QStringLiteral("adjbev");
    // A database without par_start1 gets the fixed rates 15 and 25.
    const bool startRates = db.has(&Zanparm::par_start1);
    c.startRate1 = startRates ? c.par->par_start1 : Number(15);
    c.startRate2 = startRates ? c.par->par_start2 : Number(25);
    c.hoeleje = subject.firstDay();
    c.hovege = subject.lastDay();
    c.postingMonth = monthNumber(payslip.blt10);
    // With par_garmin in the database, zan76 above 5 selects it; others get the month's par_minber
    // from July 2021 and c.jan_minber before.
    if (db.has(&Zanparm::par_garmin))
        c.lnMinber = e.zan76 > 5 ? c.par->par_garmin : subject >= monthlyMinimumFrom ? c.par->par_minber : c.jan_minber;
    else
        c.lnMinber = c.par->par_minber;

    // The posting steps add to some of these and set others only for non-zero amounts, so a value
    // left here would count for the next payslip.
    c.nyug = c.eugy = c.tbjar = c.nyugkedv = c.tbjkedv = c.egpkedv = c.egtkedv = Number();
    c.noepalap = c.noetalap = c.nompalap = Number();
    c.llMnp = false;
    c.employerBase = c.startCardBase = c.vocationalBase = Number();
    c.osszberktg = Number();
    c.membershipFee = Number();
    c.fundText.clear();

    c.csop = e.zan125 ? Group::Pensioner : Group::Employee;
    const QString name = trim(e.zan12).toUpper();
    // A blank name is ruled out first: an empty text is contained in any employer name and would
    // turn the person into a proprietor.
    c.proprietor = !name.isEmpty() && c.rules.employer().fnev.toUpper().contains(name);
    c.member = c.proprietor || e.zan123;
    c.student = diaktag(c.rules, e);
    // The payslip's rows and amounts keep the quality that it was paid with, whatever the person has since.
    c.alkmin = employmentCodeOf(c, returns::qualityOfMonth(db, e, c.payslip));
    c.szemszam = payslip.blt11;
    c.allowance = nullptr;
    if (c.ev >= taxAllowancesFrom) {
        const auto found = c.held.taxAllowances.constFind(e.zan11);
        if (found != c.held.taxAllowances.cend())
            c.allowance = validAllowance(found.value(), TaxAllowance::Employee, subject);
    }
    // The payslip's own hours win when the column exists and is above zero; otherwise the person's
    // zan53 applies.
    c.dailyHours = db.has(&Berlist::blt53) && payslip.blt53 > Number() ? payslip.blt53 : e.zan53;

    c.personReturns = nullptr;
    if (c.returns) {
        c.mastol.clear();
        returns::PersonReturns& rows = c.returns->of(e.zan11);
        returns::CollectedPerson person;
        person.employee = &e;
        person.payslip = c.payslip;
        person.deductions = c.held.deductions.value(e.zan11);
        person.absences = c.held.absences.value(e.zan11);
        // rebuild is true for a person's first payslip of the run only. The person enters
        // c.rebuilt after the call, so later payslips find the flag off.
        returns::MonthlyCollection how{.month = payslip.blt10,
                                       .monthFrom = c.hoeleje,
                                       .monthTo = c.hovege,
                                       .rebuild = !c.rebuilt.contains(e.zan11),
                                       .quality = {},
                                       .amounts = false};
        returns::abevgyujt(c.rules, c.clock, rows, person, how, progress);
        keepAbsences(c, e.zan11, person);
        c.mastol = person.mastol;
        c.rebuilt.insert(e.zan11);
        c.personReturns = &rows;
    }
}

// Runs the posting steps in the order they depend on: the wage items may choose the base title,
// and the deductions have to precede the tax-free items and the payout.
void postEarnings(Collection& c)
{
    postPension(c);
    postWageItems(c);
    postAllowances(c);
    writeReliefFields(c);
    postGrossAndTaxAdvance(c);
    postEmployeeContributions(c);
    postDeductions(c);
    post(c, QStringLiteral("összes levonás"), amount(c.payslip->blt21));
    postTaxFreeItems(c);
    postPayment(c);

    // The base title decides the employer's contributions.
    if (!c.baseTitleChosen)
        c.baseTitle = titleOf(c, c.employee->zan133);
    // The item loops leave c.title at the last item they handled, so it is set back to the base
    // title here.
    c.title = c.baseTitle;
}

// Sets the mark on the working copy and in the change record; endPayslip does the storing. A run
// over several months leaves payslips unmarked.
void markPosted(Collection& c)
{
    if (c.range.isSingleMonth() && c.rules.db().has(&Berlist::blt45)) {
        c.payslipRow.blt45 = true;
        c.payslipChange.posted = true;
    }
}

void endPayslip(Collection& c)
{
    // A payslip with none of these four changes is not written back.
    const PayslipChange& change = c.payslipChange;
    if (change.posted || change.blt26 || change.blt30 || change.blt38)
        storePayslip(c, *c.payslipAsRead, change);
    // A payment item reads the person's first payslip of the month, as it reads one of a month outside the range.
    const QString mark = c.payslipRow.blt11 + c.payslipRow.blt10;
    // An existing mark is kept, so a second payslip of the same person and month does not replace
    // the first. The family allowances below do add up over both.
    if (!c.payslipMarks.contains(mark))
        c.payslipMarks.insert(mark, {.recno = c.payslipAsRead->recno, .change = change});
    c.familyAllowances[mark].add(c.rules.db(), c.payslipRow);
    c.payslip = nullptr;
    c.employee = nullptr;
    c.personReturns = nullptr;
}

} // namespace zan::posting
