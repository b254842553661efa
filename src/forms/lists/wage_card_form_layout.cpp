// What the wage card form shows.

#include "forms/lists/wage_card_form.h"

#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/rules/month_names.h"

#include <QSet>

namespace zan::lists {
namespace {

const QString previewCaption = "Nyomtatási kép:";
const QString characterCaption = "Nyomtatás: DOS";

} // namespace

void WageCardForm::addChoices(Panel& panel)
{
    panel.row(
        options(variable("optKik", m_kind), {"Főállású aktív", "Főállású kilépett", "Megbízott"}).onChange([this] {
            kindChanged();
        }));
    Spinner& start = spinner(variable("spElho", m_range.from), 1, 12);
    // The upper bound is asked for through a function, so it follows the end month as that
    // changes.
    start.bounds([this] { return std::pair(1, m_range.to); });
    start.tip("Időszak kezdete");
    start.onChange([this] { rangeChanged(); });
    // The end sets both months: a range is widened from its end backwards.
    const auto setEnd = [this](int month) {
        // Setting the end to 6 makes the range 6 to 6; lowering the start to 3 then makes it 3 to
        // 6. With the start bounded by the end, the range cannot be reversed.
        m_range.to = m_range.from = month;
        rangeChanged();
    };
    // Shows m_range.to but writes through setEnd, so a change of the end also moves the start.
    Spinner& end = monthSpinner(computed(
        "spFelho", [this] { return m_range.to; }, setEnd));
    end.tip("Időszak vége");
    panel.row(start, label("-").named("lblKötőjel"), end, gap,
              options(variable("optMind", m_whom), {"Mindenki", "Egyedi"}));
}

void WageCardForm::addCard(Panel& panel)
{
    const auto column = [this](const QString& name, const QString& heading) -> Input& {
        return field(m_cardRows.column(name)).label(heading).readOnly();
    };
    // Deleting rows is the one change that the grid allows, and keepStruckOut relies on this when
    // it compares row counts.
    Racs& grid = racs("Racs2", m_cardRows).readOnly().fixedOrder().deleting();
    grid.addColumn(column("jogcim", "Jogcím").width(24));
    // These are column names of the card table, not captions, so they must match it. The array
    // counts from 0 and the months from 1: months[0], "jan", gets the heading of hava(1).
    const QString months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 1; m <= 12; ++m)
        grid.addColumn(column(months[m - 1], hava(m).trimmed()).mask("@Z 99,999,999").width(7));
    // The total stands right and grouped, as the months do.
    Binding total = m_cardRows.column("ossz");
    // Only the reading is replaced, and the value is put together from two cells of the same row.
    // A negative item stands for no row and gives an empty value. The bindings are captured by
    // value, as the lambda outlives this method.
    total.get = [text = m_cardRows.column("jogcim"), amount = m_cardRows.column("osszesen")](int item) {
        return item < 0 ? Value() : Value(groupedTotal(text.get(item).text(), amount.get(item).number()));
    };
    grid.addColumn(field(total).label("Összesen").readOnly().alignRight().width(12));
    m_cardGrid = &grid;

    Button& collect = button("cmdRun", "!", [this] { run(); }).tip("Karton frissítés");
    collect.enabledIf([this] { return mayRun(); });
    panel.row(collect, label([this] { return m_cardRows.get("jogcim").text(); }).named("lblJogcim").bold());
    panel.fill(grid);
}

Options WageCardForm::titleLines() const
{
    // Gathers the titles of all collected cards, whoever is listed now; a title found on many
    // cards is offered once.
    QSet<QString> texts;
    for (const auto& [key, card] : m_cards) {
        for (const CardRow& row : card)
            texts.insert(row.jogcim);
    }
    QStringList sorted(texts.begin(), texts.end());
    sorted.sort();
    Options lines;
    for (const QString& text : sorted)
        lines.push_back({text, text});
    return lines;
}

Options WageCardForm::languageLines() const
{
    Options lines;
    for (const QString& name : m_workspace.printing().layouts().names("berkart")) {
        // A layout "berkart_EN" leaves "_en", then "en", while plain "berkart" leaves an empty
        // text. printCards puts the name together again from this value.
        QString language = name.mid(QStringLiteral("berkart").size()).toLower();
        if (language.startsWith(u'_'))
            language.remove(0, 1);
        lines.push_back({language, language});
    }
    return lines;
}

void WageCardForm::addPrints(Panel& panel)
{
    m_titles = &combo(variable("cboJogcim", m_title), [this] { return titleLines(); });
    m_titles->width(28).onChange([this] {
        // When the current card has no row with the chosen title, the grid goes to its first row.
        int found = 0;
        for (int row = 0; row < m_cardRows.count(); ++row) {
            if (m_cardRows.at(row, "jogcim").text() == m_title) {
                found = row;
                break;
            }
        }
        if (m_cardRows.count() > 0)
            m_cardRows.moveTo(found);
    });
    // The opposite way: the title is taken from the grid's current row.
    m_titles->onRightClick([this] {
        if (m_cardRows.hasRow()) {
            m_title = m_cardRows.get("jogcim").text();
            refresh();
        }
    });

    Button& cards = button("cmdKarton", {}, [this] { printCards(); }).icon("document-print");
    cards.tip("Bérkarton nyomtatása").status("Bérkarton nyomtatása").enabledIf([this] { return mayRun(); });
    Button& titleCard = button("cmdJogPrint", {}, [this] { printTitleCard(); }).icon("view-list-details");
    titleCard.tip("Jogcímkarton nyomtatása").status("Jogcímkarton nyomtatása");
    // Needs a title but no current person, since this print goes across all the collected cards.
    titleCard.enabledIf([this] { return !m_title.isEmpty(); });

    Input& preview = checkBox(variable("chkPreview", m_preview), {});
    preview.tip("Jobb gomb: karakteres (DOS) nyomtatás").onRightClick([this] {
        m_characters = !m_characters;
        // Turning characters on also ticks the preview; turning them off leaves the tick as it is.
        if (m_characters)
            m_preview = true;
        refresh();
    });
    Label& mode = label([this] { return m_characters ? characterCaption : previewCaption; }).named("lblPreview");

    // Decided once, when the form is built, and captured by value for the condition below. A
    // choice is offered only if the catalogue has a language and there is more than one layout.
    const bool offersLanguages =
        !m_catalogue.language().isEmpty() && m_workspace.printing().layouts().names("berkart").size() > 1;
    Combo& language = combo(variable("cboNyelv", m_language), [this] { return languageLines(); });
    language.tip("Bérkarton nyelve");
    language.visibleIf([offersLanguages] { return offersLanguages; });

    panel.row(label("Jogcím:"), *m_titles, titleCard, gap, cards, mode, preview, language);
}

void WageCardForm::addAverages(Panel& panel)
{
    Input& box = checkBox(variable("chkAtlag", m_writesAverages), "Átlagkeresetek frissítése a törzsben:");
    box.enabledIf([this] { return !listsContractors(); });
    Button& write = button("cmdAtlag", "!", [this] { writeAverages(); });
    write.tip("Negyedéves és havi átlagkeresetek frissítése a törzsben")
        .status("Negyedéves és havi átlagkeresetek frissítése a törzsben");
    // The tick has to be set before the button works, so the employee records are not rewritten by
    // a single stray click.
    write.enabledIf([this] { return m_writesAverages && !listsContractors(); });
    panel.row(box, write);
}

} // namespace zan::lists
