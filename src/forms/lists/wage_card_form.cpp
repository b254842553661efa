/*
 * Collects wage cards on demand, keeps them by person key in m_cards, and shows, prints or
 * evaluates them from there. The grid holds a copy of one card, and rows deleted in it reach
 * m_cards only through keepStruckOut, so the methods that replace, print or evaluate cards call
 * that first. Employees and contractors come from two tables, and the chosen list kind decides
 * which one is read. Running and printing cards first collect those that are missing, while the
 * title card and the averages work with what has been collected already.
 */
#include "forms/lists/wage_card_form.h"

#include "core/text.h"
#include "forms/lists/character_output.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "payroll/rules/month_names.h"
#include "rows/zanber.h"

#include <QHeaderView>
#include <QTableView>

#include <numeric>

namespace zan::lists {
namespace {

/// Those with a payment outside the monthly payroll, or a small amount.
QSet<QString> contractorsWithItems(const Database& db)
{
    // A record of either selection is enough, and the set keeps each key once however many records
    // carry it.
    QSet<QString> keys;
    for (const auto& items :
         {db.from<Zanber>().where(&Zanber::ber18, false), db.from<Zanber>().where(&Zanber::ber21, true)}) {
        for (const Value& key : items.distinctValues(&Zanber::ber11))
            keys.insert(key.text().trimmed());
    }
    return keys;
}

/// The persons that `personOf` makes of a table's records, in the order of their names and, among equal names, in
/// stored order. Only the columns named are read, into one record in turn, so that a large company's records are
/// never all held at once.
template <class R>
std::vector<CardPerson> personsByName(const Database& db, QString R::*name, const std::vector<ColumnRef>& columns,
                                      const std::function<std::optional<CardPerson>(const R&)>& personOf)
{
    std::vector<CardPerson> found;
    std::vector<QCollatorSortKey> keys;
    // The same record is refilled for every row, and only in the named columns. Whatever personOf
    // reads, and the name itself, must therefore be among the columns, or it keeps its initial
    // value.
    R record;
    Selection records = db.from<R>();
    records.only(columns);
    records.scan([&](RecNo, const std::vector<Value>& values) {
        for (std::size_t column = 0; column < columns.size(); ++column)
            columns[column].set(record, values[column]);
        if (std::optional<CardPerson> person = personOf(record)) {
            // Persons and sort keys are added together, so one index means the same person in
            // both; a rejected record adds to neither.
            found.push_back(std::move(*person));
            keys.push_back(hungarianSortKey(record.*name));
        }
    });
    // Positions are sorted instead of the persons, since the keys stand in a vector of their own.
    // Names stored as C, A, B turn the order 0, 1, 2 into 1, 2, 0. Each position occurs once, so
    // every person can be moved out.
    std::vector<std::size_t> order(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<CardPerson> persons;
    persons.reserve(found.size());
    for (const std::size_t at : order)
        persons.push_back(std::move(found[at]));
    return persons;
}

} // namespace

// The members are built in the order in which the header declares them. The catalogue takes the
// rules, and the person lists take the row sets, so those have to come first there.
WageCardForm::WageCardForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "berkart", "Bérkarton megjelenítése és nyomtatása"),
      m_workspace(workspace),
      m_rules(workspace.company()),
      m_catalogue(m_rules),
      m_contractorsWithItems(contractorsWithItems(workspace.db())),
      m_employees(rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); })),
      m_contractors(rows<Zanalk>([this] { return db().from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian); })),
      m_employeeList(*this, "Racs1", m_employees, &Zantovar::zan11, &Zantovar::zan12),
      m_contractorList(*this, "Racs3", m_contractors, &Zanalk::alk11, &Zanalk::alk12),
      m_cardRows(make<TableRows>(cardRowTable({}, {})))
{
    // The filter tests zan44, so that column is listed beside the key and the name.
    m_employees.listing(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan44);
    m_employees.filter([this](const Zantovar& employee) { return isListed(employee); });
    m_contractors.listing(&Zanalk::alk11, &Zanalk::alk12);
    m_contractors.filter(
        [this](const Zanalk& contractor) { return m_contractorsWithItems.contains(contractor.alk11); });
    m_employees.onMove([this] { showCard(); });
    m_contractors.onMove([this] { showCard(); });
    picbtns().browsingOnly();
    picbtns().cmdPrint.tip("Bérkarton nyomtatása").enabledIf([this] { return mayRun(); });
    m_employeeList.takeOverBar();
    // The two conditions exclude each other, so just one of the lists is visible at a time.
    m_employeeList.grid().visibleIf([this] { return !listsContractors(); });
    m_contractorList.grid().visibleIf([this] { return listsContractors(); });

    setPreferredSize(1360, 640);
    auto [left, right] = body().split(2, 9);
    addChoices(left);
    left.fill(m_employeeList.grid()).fill(m_contractorList.grid());
    addCard(right);
    Panel& bottom = right.section();
    addPrints(bottom);
    addAverages(bottom);
    showCard();
}

bool WageCardForm::isListed(const Zantovar& employee) const
{
    // The last day of the year still counts as active. In 2023 a zan44 of 2023-12-31 is active,
    // 2023-12-30 has left, and 2022-06-30 belongs to neither kind.
    const Date yearEnd(m_rules.ev(), 12, 31);
    if (m_kind == Active)
        return employee.zan44.isEmpty() || employee.zan44 >= yearEnd;
    return !employee.zan44.isEmpty() && employee.zan44 >= Date(m_rules.ev(), 1, 1) && employee.zan44 < yearEnd;
}

bool WageCardForm::mayRun() const
{
    return listsContractors() ? m_contractors.hasRow() : m_employees.hasRow();
}

QString WageCardForm::currentName() const
{
    if (!mayRun())
        return {};
    return (listsContractors() ? m_contractors->alk12 : m_employees->zan12).trimmed();
}

// Yields nothing for an empty list, and also when the employee's record is no longer found by its
// number.
std::optional<CardPerson> WageCardForm::currentPerson() const
{
    if (listsContractors())
        return m_contractors.hasRow() ? std::optional(cardPerson(m_contractors.row())) : std::nullopt;
    if (!m_employees.hasRow())
        return std::nullopt;
    // The list reads only the key and the name.
    const std::optional<Zantovar> whole = db().from<Zantovar>().whereRecno(m_employees->recno).first();
    return whole ? std::optional(cardPerson(*whole)) : std::nullopt;
}

// Reads the table anew instead of walking the grid. With everyKind the filter is dropped, so
// active and departed employees come together, but employees and contractors are still never
// mixed. A column that isListed or cardPerson comes to need must be added to the columns here.
std::vector<CardPerson> WageCardForm::listedPersons(bool everyKind) const
{
    if (listsContractors()) {
        return personsByName<Zanalk>(db(), &Zanalk::alk12,
                                     {&Zanalk::alk11, &Zanalk::alk12, &Zanalk::alk22, &Zanalk::alk27},
                                     [&](const Zanalk& contractor) -> std::optional<CardPerson> {
                                         if (everyKind || m_contractorsWithItems.contains(contractor.alk11))
                                             return cardPerson(contractor);
                                         return std::nullopt;
                                     });
    }
    // What the list and the cards take of an employee.
    const std::vector<ColumnRef> columns = {&Zantovar::zan11,  &Zantovar::zan12,  &Zantovar::zan44,  &Zantovar::zan53,
                                            &Zantovar::zan64,  &Zantovar::zan123, &Zantovar::zan124, &Zantovar::zan125,
                                            &Zantovar::zan126, &Zantovar::zan127, &Zantovar::zan133, &Zantovar::zan134};
    return personsByName<Zantovar>(db(), &Zantovar::zan12, columns,
                                   [&](const Zantovar& employee) -> std::optional<CardPerson> {
                                       if (everyKind || isListed(employee))
                                           return cardPerson(employee);
                                       return std::nullopt;
                                   });
}

void WageCardForm::kindChanged()
{
    const RefreshLater once(*this);
    // Must come before the list changes, while the grid still holds the card of m_shownKey.
    keepStruckOut();
    if (listsContractors()) {
        m_contractors.reload();
        // The averages are offered for employees only, so the tick does not outlive a switch to
        // contractors.
        m_writesAverages = false;
    } else {
        m_employees.refilter();
    }
    persons().takeOverBar();
    personRows().moveTo(0);
    // Also right for an empty list: there is no key then, and the grid gets an empty card.
    showCard();
}

void WageCardForm::rangeChanged()
{
    m_rangeChanged = true;
}

void WageCardForm::collect(const std::vector<CardPerson>& persons)
{
    keepStruckOut();
    // With the old key still in place, the next keepStruckOut would compare the new card with the
    // old grid and drop rows that the grid lacks.
    m_shownKey.clear(); // the grid shows the card again once it is collected
    ProgressWindow progress(windowTitle());
    std::vector<Card> cards = collectCards(m_rules, m_catalogue, persons, m_range, progress);
    // The cards come back in the order of the persons, so the index pairs them.
    for (std::size_t i = 0; i < persons.size(); ++i) {
        // An empty result removes an earlier card and is not stored, so that person counts as
        // missing again the next time.
        if (cards[i].empty())
            m_cards.erase(persons[i].key);
        else
            m_cards[persons[i].key] = std::move(cards[i]);
    }
}

// For everybody only the gaps are filled: with 50 listed and 48 cards present, two are collected,
// and the others stay as they are, struck-out rows included. The changed range matters only for a
// single person.
void WageCardForm::collectMissing(bool everybody, bool rebuildsChanged)
{
    std::vector<CardPerson> missing;
    if (everybody) {
        for (CardPerson& person : listedPersons()) {
            if (!m_cards.contains(person.key))
                missing.push_back(std::move(person));
        }
    } else if (const std::optional<CardPerson> person = currentPerson()) {
        // A run rebuilds a card once a spinner has been changed; a print takes the card as it stands.
        if (!m_cards.contains(person->key) || (rebuildsChanged && m_rangeChanged))
            missing.push_back(*person);
    }
    if (!missing.empty())
        collect(missing);
}

void WageCardForm::run()
{
    keepStruckOut();
    collectMissing(m_whom == Everybody, true);
    // The choices of the combo are drawn from the rows in m_cards, so they are reloaded only after
    // collecting.
    m_titles->reload();
    m_shownKey.clear();
    showCard();
    // Comes last, because it measures the amounts that showCard has just put into the grid.
    fitCardColumns();
}

void WageCardForm::showCard()
{
    // Has to precede the change of m_shownKey, or the deletions would be looked up under the next
    // person's key.
    keepStruckOut();
    const QString key = mayRun() ? currentKey() : QString();
    m_shownKey = key;
    const auto found = m_cards.find(key);
    // A person without a card gets an entry without rows. Otherwise the span looks into m_cards,
    // which stays untouched until the table has been made.
    const std::vector<PrintedCard> shown = {
        {key, {}, found == m_cards.end() ? std::span<const CardRow>() : std::span<const CardRow>(found->second)}};
    m_cardRows.setTable(cardRowTable(shown, {}));
    if (found != m_cards.end())
        fitAmountColumns();
}

/// Rows struck out in the grid leave the card until it is collected again.
void WageCardForm::keepStruckOut()
{
    // The key of the shown card is used, not the current one, because the list may have moved to
    // another person already.
    const auto found = m_cards.find(m_shownKey);
    if (found == m_cards.end() || !m_cardRows.isChanged())
        return;
    const DataTable kept = m_cardRows.table();
    // Rows can only be deleted in the grid, so an equal count means that nothing was struck out.
    if (kept.rows.size() == found->second.size())
        return;
    // Grid rows and card rows are matched by their jogcim text: a card of A, B, C whose grid has
    // kept A and C loses B. This relies on the texts being distinct within a card.
    QSet<QString> texts;
    for (std::size_t row = 0; row < kept.rows.size(); ++row)
        texts.insert(kept.at(row, "jogcim").text());
    std::erase_if(found->second, [&texts](const CardRow& row) { return !texts.contains(row.jogcim); });
}

void WageCardForm::refreshing()
{
    keepStruckOut();
}

void WageCardForm::fitCardColumns()
{
    // The cast gives null when the grid's widget is no QTableView, and the columns are then left
    // alone.
    auto* view = qobject_cast<QTableView*>(m_cardGrid->widget());
    if (!view)
        return;
    // Fits the columns afresh at each call, then returns how much wider the view would have to be.
    // Columns of 1100 in a view of 1000 give 60 + 1100 - 1000 = 160; zero or less means that they
    // fit.
    const auto lacking = [view] {
        view->resizeColumnsToContents();
        return 60 + view->horizontalHeader()->length() - view->width();
    };
    // The list beside the card takes its share of each widening, so a few rounds may be needed.
    constexpr int rounds = 4;
    // Ends when nothing is lacking, when widen reports false, or after four rounds.
    for (int round = 0, missing = lacking(); round < rounds && missing > 0 && widen(missing); ++round)
        missing = lacking();
    // Where the screen is too narrow, the row texts yield what it lacks: the label above shows the current one whole.
    const int over = view->horizontalHeader()->length() - view->viewport()->width();
    // The first column never shrinks below what its heading needs. At 200 wide and 50 over, it
    // goes to 150 if the heading allows.
    const int narrowest = view->horizontalHeader()->sectionSizeHint(0);
    if (over > 0)
        view->setColumnWidth(0, std::max(view->columnWidth(0) - over, narrowest));
}

/// Another person's card may hold wider amounts than the one that the columns were fitted to.
void WageCardForm::fitAmountColumns()
{
    auto* view = qobject_cast<QTableView*>(m_cardGrid->widget());
    if (!view)
        return;
    // Starts at 1, so the first column keeps the width that fitCardColumns may have cut it to.
    for (int column = 1; column < view->model()->columnCount(); ++column)
        view->resizeColumnToContents(column);
}

// The result refers to rows inside m_cards, so no card may be collected or erased while it is in
// use. Listed persons without a card are left out.
std::vector<PrintedCard> WageCardForm::printedCards(bool everybody) const
{
    std::vector<PrintedCard> cards;
    if (!everybody) {
        if (const auto found = m_cards.find(currentKey()); mayRun() && found != m_cards.end())
            cards.push_back({found->first, currentName(), found->second});
        return cards;
    }
    for (const CardPerson& person : listedPersons()) {
        if (const auto found = m_cards.find(person.key); found != m_cards.end())
            cards.push_back({person.key, person.name, found->second});
    }
    return cards;
}

void WageCardForm::print()
{
    printCards();
}

void WageCardForm::printCards()
{
    keepStruckOut();
    collectMissing(m_whom == Everybody, false);
    m_titles->reload();
    showCard();
    const std::vector<PrintedCard> cards = printedCards(m_whom == Everybody);
    if (cards.empty())
        return;
    // When the character list is not written, control falls through to the graphic layout below.
    if (m_characters) {
        const auto list = [&cards](const Rulebook& rules, const CharacterJob& job) {
            return characterCards(rules, cards, job);
        };
        if (printsOnCharacters("karton.lst", list))
            return;
    }
    // The chosen language completes the layout's name: "en" gives "berkart_en", and no language
    // gives plain "berkart".
    const QString layout = m_language.isEmpty() ? "berkart" : "berkart_" + m_language;
    printGraphic(layout, cards, m_catalogue.language());
}

void WageCardForm::printTitleCard()
{
    keepStruckOut();
    if (m_title.isEmpty())
        return;
    std::vector<PrintedCard> cards;
    // Takes employees of every kind, or all contractors, but collects nothing: only persons whose
    // card is already in m_cards can appear.
    for (const CardPerson& person : listedPersons(true)) {
        const auto found = m_cards.find(person.key);
        if (found == m_cards.end())
            continue;
        // Persons whose card lacks the title are skipped. The span covers that one row where it
        // stands in m_cards.
        if (const CardRow* row = cardRow(found->second, m_title))
            cards.push_back({person.key, person.name, std::span(row, 1)});
    }
    if (!cards.empty()) {
        const auto list = [&](const Rulebook& rules, const CharacterJob& job) {
            return characterTitleCard(rules, m_title, cards, job);
        };
        if (!m_characters || !printsOnCharacters("karton.lst", list))
            printGraphic("berjogkart", cards, {});
    }
    // Shows the list and card afresh, which also takes the list back to its first row.
    kindChanged();
}

/// False when the user has cancelled the printer's choice or turned back to the layouts: the layout prints then.
bool WageCardForm::printsOnCharacters(const QString& fileName,
                                      const std::function<QString(const Rulebook&, const CharacterJob&)>& listFor)
{
    // 16 characters an inch, landscape, letter quality.
    const CharacterSettings settings{Density::Condensed, true, true};
    if (writeCharacterList(m_workspace, fileName, settings,
                           [&](const CharacterJob& job) { return listFor(m_rules, job); })
        == CharacterOutcome::Written)
        return true;
    // The switch itself is cleared, so later prints go to the layout too until the user turns it
    // on again.
    m_characters = false;
    refresh();
    return false;
}

void WageCardForm::printGraphic(const QString& layout, std::span<const PrintedCard> cards, const QString& language)
{
    const QString current = currentName();
    ReportData data = cardReport({cards.begin(), cards.end()}, language);
    // The card's own range, whatever other forms have set meanwhile.
    data.set("elho", monthText(m_range.from)).set("felho", monthText(m_range.to));
    data.set("teljesnev", current.toUpper()).set("egy", QString()).set("jogcim", m_title);
    m_workspace.printing().run(layout, std::move(data), {.preview = m_preview});
}

void WageCardForm::writeAverages()
{
    keepStruckOut();
    std::vector<AveragesOf> persons;
    const auto add = [&](const CardPerson& person) {
        const auto found = m_cards.find(person.key);
        // A person without a card is still passed on, with a null pointer in place of the card.
        persons.push_back({person.key, person.name, found == m_cards.end() ? nullptr : &found->second});
    };
    if (m_whom == Everybody) {
        for (const CardPerson& person : listedPersons())
            add(person);
    } else if (const std::optional<CardPerson> person = currentPerson()) {
        add(*person);
    }
    ProgressWindow progress(windowTitle());
    // The qualifier is needed: inside the class the plain name would find this method instead of
    // the free function.
    lists::writeAverages(m_workspace.company(), persons, m_whom == Everybody, prompter(), progress);
    refresh();
}

void WageCardForm::activated()
{
    persons().pickUp(m_workspace.state());
}

void WageCardForm::deactivated()
{
    persons().handOn(m_workspace.state());
}

} // namespace zan::lists
