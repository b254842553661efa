/*
 * Holds the state of the wage card form: the settings bound to its controls, the collected cards
 * by person key, and a list each for employees and contractors. m_kind picks one of the two lists,
 * and the accessors persons(), personRows() and currentKey() hide that choice from the other
 * methods. Cards stay in m_cards while the user moves between persons, and m_shownKey records
 * which of them the grid was filled from.
 */
#pragma once

#include "forms/person_list.h"
#include "kit/table_rows.h"
#include "payroll/lists/wage_card_print.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

#include <QSet>

namespace zan {
class Workspace;
}

namespace zan::lists {

/// `berkart`: collects the wage cards of a range of months, shows the current person's, prints the cards or one row
/// across persons, and writes the averages back into the employee records.
class WageCardForm : public DataForm {
public:
    explicit WageCardForm(Workspace& workspace);

private:
    // The values go into plain ints bound to option buttons, so their order has to match the
    // captions in addChoices.
    enum ListKind { Active = 1, Left, Contractors };
    enum Whom { Everybody = 1, One };

    // wage_card_form_layout.cpp
    void addChoices(Panel& panel);
    void addCard(Panel& panel);
    void addPrints(Panel& panel);
    void addAverages(Panel& panel);
    Options titleLines() const;
    Options languageLines() const;

    bool listsContractors() const { return m_kind == Contractors; }
    PersonList& persons() { return listsContractors() ? m_contractorList : m_employeeList; }
    const PersonList& persons() const { return listsContractors() ? m_contractorList : m_employeeList; }
    // The cast gives both branches the common type StoredRows&, which the conditional needs to
    // yield a reference.
    StoredRows& personRows() { return listsContractors() ? static_cast<StoredRows&>(m_contractors) : m_employees; }
    bool isListed(const Zantovar& employee) const;
    bool mayRun() const;
    QString currentKey() const { return persons().personId(); }
    QString currentName() const;
    std::optional<CardPerson> currentPerson() const;
    /// The persons of the list, in its order.
    std::vector<CardPerson> listedPersons(bool everyKind = false) const;

    void kindChanged();
    void rangeChanged();
    void collect(const std::vector<CardPerson>& persons);
    void collectMissing(bool everybody, bool rebuildsChanged);
    void run();
    void showCard();
    void keepStruckOut();
    void fitCardColumns();
    void fitAmountColumns();
    std::vector<PrintedCard> printedCards(bool everybody) const;
    void printCards();
    void printTitleCard();
    void printGraphic(const QString& layout, std::span<const PrintedCard> cards, const QString& language);
    bool printsOnCharacters(const QString& fileName,
                            const std::function<QString(const Rulebook&, const CharacterJob&)>& listFor);
    void writeAverages();

    void print() override;
    void activated() override;
    void deactivated() override;
    void refreshing() override;

    Workspace& m_workspace;
    Rulebook m_rules;
    CardCatalogue m_catalogue;
    QSet<QString> m_contractorsWithItems;

    int m_kind = Active;
    CardRange m_range;
    bool m_rangeChanged = false;
    int m_whom = One;
    bool m_preview = true;
    bool m_characters = false;
    bool m_writesAverages = false;
    QString m_title;
    QString m_language;

    // A person without an entry has not been collected or came out empty. A map keeps its elements
    // in place when others are added, which suits the pointers and spans taken into it.
    std::map<QString, Card> m_cards;
    // May differ from currentKey() for a moment, when the list has moved but the grid still holds
    // the previous card.
    QString m_shownKey;

    // Both row sets must stay declared before the person lists, which are constructed from them.
    Rows<Zantovar>& m_employees;
    Rows<Zanalk>& m_contractors;
    PersonList m_employeeList;
    PersonList m_contractorList;
    TableRows& m_cardRows;
    // This and m_titles are null until addCard and addPrints have run in the constructor.
    Racs* m_cardGrid = nullptr;
    Combo* m_titles = nullptr;
};

} // namespace zan::lists
