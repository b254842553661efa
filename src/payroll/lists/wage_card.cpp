/*
 * Makes wage cards for a list of persons and a range of months. Persons go through in groups:
 * readSources gathers the payslips, items, pensions and return rows of a group, and collect then
 * fills one CardWork per person, which finds its rows by text. Payslips and items come first, then
 * the averages, then the leave rule, and copyOut keeps the rows that hold something. The card
 * functions rely on that order, because the averages put markers on the totals that the leave rule
 * cuts off again.
 */
#include "payroll/lists/wage_card.h"

#include "core/progress.h"
#include "payroll/lists/wage_card_work.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "rows/berall.h"
#include "rows/zanalk.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"

#include <QSet>

namespace zan::lists {
namespace {

using returns::ReturnColumns;
using returns::ReturnRow;
using returns::ReturnTable;

/// Reads at most this many persons' rows with one query.
constexpr std::size_t personsPerQuery = 500;
/// Makes the cards of this many persons from one reading.
constexpr std::size_t personsPerGroup = 100;

// Reads the rows of the given persons in chunks: 1200 keys make queries of 500, 500 and 200.
// Without keys no query runs and the result is empty. The optional narrow adds further conditions
// to each chunk's query.
template <class R>
std::vector<R> rowsOfPersons(const Database& db, ColumnRef person, const std::vector<QString>& keys,
                             const std::function<void(Query<R>&)>& narrow = {})
{
    std::vector<R> rows;
    for (std::size_t at = 0; at < keys.size(); at += personsPerQuery) {
        std::vector<Value> chunk;
        for (std::size_t i = at; i < std::min(keys.size(), at + personsPerQuery); ++i)
            chunk.push_back(keys[i]);
        Query<R> query = db.from<R>();
        query.Selection::whereOneOf(person, std::move(chunk));
        if (narrow)
            narrow(query);
        std::ranges::move(query.all(), std::back_inserter(rows));
    }
    return rows;
}

/// The rows of the posting months, for the employer's contributions.
void readReturns(const Database& db, const std::vector<QString>& keys, std::map<QString, CardSources*>& sources)
{
    const ReturnTable tables[] = {ReturnTable::Adobev, ReturnTable::Adjbev, ReturnTable::Adjbev2, ReturnTable::Adsbev};
    // Shared by the sources of the group, so that the columns live as long as any source that
    // holds return rows pointing at them.
    auto kept = std::make_shared<std::vector<ReturnColumns>>();
    kept->reserve(std::size(tables)); // a row points at its table's columns, which must not move
    for (const auto& [key, source] : sources)
        source->returnColumns = kept;
    for (const ReturnTable table : tables) {
        const ReturnColumns& columns = kept->emplace_back(db, table);
        // The columns are kept even for a table that is passed over; the space reserved above
        // covers all four.
        if (!columns.exists() || !Selection(db, columns.rowType()).exists())
            continue;
        for (std::size_t at = 0; at < keys.size(); at += personsPerQuery) {
            std::vector<Value> chunk(keys.begin() + at, keys.begin() + std::min(keys.size(), at + personsPerQuery));
            Selection rows(db, columns.rowType());
            rows.whereOneOf(ColumnRef(columns.rowType(), "zan11"), std::move(chunk));
            for (std::unique_ptr<Row>& stored : rows.rows()) {
                ReturnRow row(columns, std::move(stored));
                if (table == ReturnTable::Adsbev && row.get("adt12").text().trimmed() == u"60")
                    continue; // not an employment that the card shows
                // Looked up with find, since indexing the map with an unknown key would insert a
                // null pointer.
                const auto found = sources.find(row.person().trimmed());
                if (found == sources.end())
                    continue;
                CardReturns& month = found->second->returnsByMonth[row.month()];
                std::optional<ReturnRow>& slot = table == ReturnTable::Adobev    ? month.adobev
                                                 : table == ReturnTable::Adjbev  ? month.adjbev
                                                 : table == ReturnTable::Adjbev2 ? month.adjbev2
                                                                                 : month.adsbev;
                if (!slot) // of several splits, the first
                    slot.emplace(std::move(row));
            }
        }
    }
}

// Reads what the cards of one group need and sorts it by person. It also sets fundMember in the
// persons themselves, so it must run before their cards are made. The keys must be trimmed,
// because rows are matched by their trimmed key, and distinct within the group, because the map
// keeps one source for each key.
std::vector<CardSources> readSources(const Rulebook& rules, const CardCatalogue& catalogue,
                                     std::span<CardPerson> persons, CardRange range)
{
    const Database& db = rules.db();
    std::vector<QString> keys;
    std::map<QString, CardSources*> byKey;
    // Sized at once, because byKey points at the elements and growing the vector would leave those
    // pointers dangling.
    std::vector<CardSources> sources(persons.size());
    for (std::size_t i = 0; i < persons.size(); ++i) {
        keys.push_back(persons[i].key);
        byKey[persons[i].key] = &sources[i];
    }

    // Payslips are read for every month, not just the range: hasLatePosting looks at all of them,
    // and collect leaves out the others.
    for (Berlist& payslip : rowsOfPersons<Berlist>(db, &Berlist::blt11, keys))
        byKey[payslip.blt11.trimmed()]->payslips.push_back(std::move(payslip));
    // The months are compared as stored texts, so this holds only while the texts of monthText
    // sort in the order of the months.
    const auto inRange = [range](Query<Zanber>& items) {
        items.where(&Zanber::ber12, Is::AtLeast, monthText(range.from))
            .where(&Zanber::ber12, Is::AtMost, monthText(range.to));
    };
    for (Zanber& item : rowsOfPersons<Zanber>(db, &Zanber::ber11, keys, inRange))
        byKey[item.ber11.trimmed()]->items.push_back(std::move(item));

    std::vector<QString> pensioners;
    for (const CardPerson& person : persons) {
        if (person.pensioner && !person.contractor)
            pensioners.push_back(person.key);
    }
    for (const Berall& row : rowsOfPersons<Berall>(db, &Berall::all11, pensioners))
        byKey[row.all11.trimmed()]->pensions[row.ho_00] = row.ho_10;

    // Code 0 means there is no such deduction, and fundMember stays as cardPerson set it.
    if (catalogue.gnMnp() != 0) {
        const auto ofFund = [&catalogue](Query<Zanlevon>& rows) { rows.where(&Zanlevon::lev11, catalogue.gnMnp()); };
        QSet<QString> members;
        for (const Zanlevon& deduction : rowsOfPersons<Zanlevon>(db, &Zanlevon::zan11, keys, ofFund))
            members.insert(deduction.zan11.trimmed());
        for (CardPerson& person : persons) {
            // A contractor's flag comes from his own record and must not be overwritten by this
            // search.
            if (!person.contractor)
                person.fundMember = members.contains(person.key);
        }
    }
    readReturns(db, keys, byKey);

    for (CardSources& source : sources) {
        // A stable sort keeps rows with equal keys in the order they were read.
        std::ranges::stable_sort(source.payslips, {}, &Berlist::blt00);
        std::ranges::stable_sort(source.items, [](const Zanber& a, const Zanber& b) {
            return std::tie(a.ber12, a.ber13) < std::tie(b.ber12, b.ber13);
        });
    }
    return sources;
}

/// The leave rows hold the days taken as their whole part, and the quota as hundredths.
void applyLeaveRule(CardWork& card)
{
    if (card.person.contractor || !card.cooperativeTest)
        return;
    std::vector<CardRow>& rows = card.rows();
    CardRow& leave = rows[card.catalogue.find("fiz. szabadság/keret/maradék")];
    // Cutting to the whole part first removes the markers that the averages added, so the decimals
    // hold the quota alone: a total of 12.03 with a quota of 25 days becomes 12.25. A quota of 100
    // days or more would run into the days taken.
    leave.osszesen = trunc(leave.osszesen) + card.person.leaveQuota / 100;
    if (card.columns.zan127) {
        CardRow& sick = rows[card.catalogue.find("betegszabadság/keret")];
        sick.osszesen = trunc(sick.osszesen) + card.person.sickQuota / 100;
    }
}

// Moves the rows out, so the CardWork must not be used afterwards.
Card copyOut(CardWork& card)
{
    // A row filled by CardWork::set can have a total of 0; a value in the last month of the range
    // still keeps it.
    const auto kept = [&card](const CardRow& row) { return row.osszesen != 0 || row.month(card.range.to) != 0; };
    Card result;
    result.reserve(static_cast<std::size_t>(std::ranges::count_if(card.rows(), kept)));
    for (CardRow& row : card.rows()) {
        if (kept(row))
            result.push_back(std::move(row));
    }
    return result;
}

// One late payslip is enough, even outside the range of the card.
bool hasLatePosting(const std::vector<Berlist>& payslips)
{
    return std::ranges::any_of(payslips, [](const Berlist& p) { return p.blt10.trimmed() != p.blt00.trimmed(); });
}

Card collect(const Rulebook& rules, const CardCatalogue& catalogue, const CardColumns& columns,
             const CardPerson& person, CardRange range, const CardSources& sources)
{
    CardWork card(rules, catalogue, columns, person, range);
    const bool latePosting = hasLatePosting(sources.payslips);
    for (const Berlist& payslip : sources.payslips) {
        const int m = monthNumber(payslip.blt00);
        if (!range.contains(m))
            continue;
        // When any payslip was late, the punctual months are filled in too. A payslip for month 3
        // posted in month 5 puts 5 into month 3 and adds 2 to the total; a punctual one adds 0.
        if (latePosting) {
            const int p = monthNumber(payslip.blt10);
            card.set("feladási hónap", m, p);
            card.addToTotal("feladási hónap", p - m);
        }
        addPayslip(card, payslip, sources);
    }
    for (const Zanber& item : sources.items) {
        // An item with ber18 set gets in only when ber21 is set as well. The averages below still
        // receive the unfiltered list.
        if (!item.ber18 || item.ber21)
            addItem(card, item);
    }
    // Runs after all payslips and items, because it marks each row by its finished total.
    addAverages(card, sources.items);
    applyLeaveRule(card);
    return copyOut(card);
}

} // namespace

// Asks the database once which optional columns and tables it has; collectCards makes one such
// object and uses it for all persons.
CardColumns::CardColumns(const Database& db)
    : blt42(db.has(&Berlist::blt42)),
      blt44(db.has(&Berlist::blt44)),
      blt45(db.has(&Berlist::blt45)),
      blt53(db.has(&Berlist::blt53)),
      blt186(db.has(&Berlist::blt186)),
      blt188(db.has(&Berlist::blt188)),
      blt191(db.has(&Berlist::blt191)),
      blt192k(db.has(&Berlist::blt192k)),
      blt193k(db.has(&Berlist::blt193k)),
      blt194k(db.has(&Berlist::blt194k)),
      blt195k(db.has(&Berlist::blt195k)),
      ber35(db.has(&Zanber::ber35)),
      ber36(db.has(&Zanber::ber36)),
      ber37(db.has(&Zanber::ber37)),
      jog19(db.has(&Berjogcm::jog19)),
      zan64(db.has(&Zantovar::zan64)),
      zan124(db.has(&Zantovar::zan124)),
      zan127(db.has(&Zantovar::zan127)),
      adjbev2(ReturnColumns(db, ReturnTable::Adjbev2).exists()),
      adj161(ReturnColumns(db, ReturnTable::Adjbev).has("adj161")),
      ado445(ReturnColumns(db, ReturnTable::Adobev).has("ado445")),
      adj217a(ReturnColumns(db, ReturnTable::Adsbev).has("adj217a"))
{
}

// Starts from the catalogue's blank rows. The card keeps its own copy in the same order, so an
// index from catalogue.find fits m_rows as long as no row is added, removed or moved.
CardWork::CardWork(const Rulebook& rules, const CardCatalogue& catalogue, const CardColumns& columns,
                   const CardPerson& person, CardRange range)
    : rules(rules),
      catalogue(catalogue),
      columns(columns),
      person(person),
      range(range),
      ev(rules.ev()),
      m_rows(catalogue.rows())
{
    const Alkalmazo& employer = rules.employer();
    // Decides whether a monthly average is 30 or 22 times the daily one.
    calendarDays = person.member || isNamedInEmployer(person.name, employer);
    student = !person.contractor && diaktag(rules, person.key);
    // False only for a member at an employer with diakszov set; applyLeaveRule then leaves the
    // card alone.
    cooperativeTest = !(employer.diakszov && person.member);
}

CardRow* CardWork::row(const QString& text)
{
    if (text.isEmpty()) // of an item that does not exist
        return nullptr;
    // The search also accepts a row that merely begins with the text, so a shortened text can
    // reach a longer row.
    const int found = catalogue.find(text);
    return found < 0 ? nullptr : &m_rows[found];
}

// Adds to the month and the total alike; a text without a row is ignored, here and in the three
// methods below. The month must be from 1 to 12, as CardRow::month does not check it.
void CardWork::add(const QString& text, int m, const Number& amount)
{
    if (CardRow* found = row(text)) {
        found->month(m) += amount;
        found->osszesen += amount;
    }
}

// Overwrites the month but adds to the total: calls with 100 and then 150 for one month leave 150
// in the month and 250 in the total.
void CardWork::setAdding(const QString& text, int m, const Number& value)
{
    if (CardRow* found = row(text)) {
        found->month(m) = value;
        found->osszesen += value;
    }
}

// Leaves the total untouched, for values whose sum over months means nothing, such as the posting
// month; addToTotal supplies a total where one is wanted.
void CardWork::set(const QString& text, int m, const Number& value)
{
    if (CardRow* found = row(text))
        found->month(m) = value;
}

void CardWork::addToTotal(const QString& text, const Number& amount)
{
    if (CardRow* found = row(text))
        found->osszesen += amount;
}

QString cardTitleText(const Rulebook& rules, int code)
{
    return rules.titles().name(code).toLower();
}

bool hasHoursRow(TitleKinds kinds)
{
    using enum SpecialTitle;
    return kinds.has(Overtime) || kinds.has(Supplement) || kinds.has(BasePay);
}

Berjogcm cardTitle(const Rulebook& rules, int code, int ev, int m)
{
    return asChargedIn({ev, m}, rules.titles().title(code));
}

// Trims the key, which readSources needs to match rows to persons. The fundMember flag stays false
// here and is filled in from the deductions later.
CardPerson cardPerson(const Zantovar& employee)
{
    return {
        .key = employee.zan11.trimmed(),
        .name = employee.zan12.trimmed(),
        .member = employee.zan123,
        .pensioner = employee.zan125,
        .baseTitle = employee.zan133,
        .dailyHours = employee.zan53,
        .allowanceKind = employee.zan64,
        .payForm = employee.zan134,
        .leaveQuota = employee.zan126 + employee.zan124,
        .sickQuota = employee.zan127,
    };
}

// Sets fundMember at once from alk27; attributes not named here keep the defaults of CardPerson.
CardPerson cardPerson(const Zanalk& contractor)
{
    return {
        .key = contractor.alk11.trimmed(),
        .name = contractor.alk12.trimmed(),
        .contractor = true,
        .pensioner = contractor.alk22,
        .fundMember = !contractor.alk27.trimmed().isEmpty(),
    };
}

// Takes the persons by value, because readSources writes into them. Each person gets a card, an
// empty one if need be, so the result matches the persons by index.
std::vector<Card> collectCards(const Rulebook& rules, const CardCatalogue& catalogue, std::vector<CardPerson> persons,
                               CardRange range, Progress& progress)
{
    const CardColumns columns(rules.db());
    std::vector<Card> cards;
    cards.reserve(persons.size());
    // A group of persons at a time: what their cards are made of goes once their cards are made, so that a large
    // company's payslips and return rows are never all held at once.
    for (std::size_t at = 0; at < persons.size(); at += personsPerGroup) {
        // With 250 persons the groups are 100, 100 and 50.
        const std::span group = std::span(persons).subspan(at, std::min(personsPerGroup, persons.size() - at));
        std::vector<CardSources> sources = readSources(rules, catalogue, group, range);
        for (std::size_t i = 0; i < group.size(); ++i) {
            progress.setDone(static_cast<qint64>(at + i), static_cast<qint64>(persons.size()));
            cards.push_back(collect(rules, catalogue, columns, group[i], range, sources[i]));
            // Frees each person's rows as soon as the card is made, before the rest of the group
            // is done.
            sources[i] = {};
        }
    }
    return cards;
}

Card collectCard(const Rulebook& rules, const CardCatalogue& catalogue, const CardPerson& person, CardRange range)
{
    SilentProgress progress;
    // The list has one person and so yields exactly one card, which makes front valid even if that
    // card is empty.
    return collectCards(rules, catalogue, {person}, range, progress).front();
}

const CardRow* cardRow(std::span<const CardRow> card, const QString& text)
{
    // Matches the whole text, unlike CardWork::row, so the text must be cut to cardTextWidth
    // beforehand. The pointer is good only while the card's rows stay in place.
    const auto found = std::ranges::find(card, text, &CardRow::jogcim);
    return found == card.end() ? nullptr : &*found;
}

} // namespace zan::lists
