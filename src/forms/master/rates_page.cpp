/*
 * Lays out the rates and limits of a validity row in two columns of titled groups, as
 * parameterGroups() lists them, and prints their sheet. On entry a box notes its value by record
 * number and column name. print() passes the notes of the shown row to parameterTexts() together
 * with the row itself.
 */
#include "forms/master/rates_page.h"

#include "kit/printing.h"

#include <QLabel>
#include <QLayout>

namespace zan::master {

RatesPage::RatesPage(Workspace& workspace, DataForm& form, Panel& page)
    : m_workspace(workspace), m_form(form), m_rows(form.rows<Zanparm>())
{
    m_rows.pinWhileEditing();
    auto [left, right] = page.split(1, 1);
    left.row(form.field(&Zanparm::par_modat).named("txtPar_modat").label("Paraméterek érvényességi dátuma:").readOnly(),
             form.label([this] { return QString("%1 / %2").arg(m_rows.current() + 1).arg(m_rows.count()); }));
    const std::vector<ParameterGroup> groups = parameterGroups(workspace.company());
    // The division rounds down, so of 7 groups the first 3 go to the left and 4 to the right.
    for (std::size_t index = 0; index < groups.size(); ++index)
        addGroup(index < groups.size() / 2 ? left : right, groups[index]);
}

void RatesPage::addGroup(Panel& side, const ParameterGroup& group)
{
    // Close lines and one width for the captions: the page is long, and its boxes should stand in one column.
    constexpr int lineSpacing = 2;
    constexpr int captionCharacters = 41;
    Panel& panel = side.group(group.title);
    panel.widget()->layout()->setSpacing(lineSpacing);
    for (const ParameterLine& line : group.lines) {
        std::vector<Item> inputs;
        // While the vector is still empty the box is the first of its line and takes the caption;
        // the others get an empty one.
        for (const ParameterBox& box : line.boxes)
            inputs.emplace_back(input(box).label(inputs.empty() ? line.caption : QString()));
        panel.addRow(inputs);
        // front() needs at least one box in the line.
        QLabel* caption = inputs.front().control->labelWidget();
        caption->setMinimumWidth(
            std::max(caption->sizeHint().width(), captionCharacters * caption->fontMetrics().averageCharWidth()));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setIndent(2 * lineSpacing);
    }
}

Input& RatesPage::input(const ParameterBox& box)
{
    constexpr int rateCharacters = 5;
    constexpr int amountCharacters = 9;
    const Column& column = m_form.db().column(box.column);
    Input& input = m_form.field(box.column).named(box.name).tip(column.caption).status(column.caption);
    if (!box.mask.isEmpty())
        input.mask(box.mask);
    // There are two widths: a column of 3 characters gets 5, one of 7 gets 9. Logical columns keep
    // the size of their own control.
    if (column.type != FieldType::Logical)
        input.width(column.width < rateCharacters ? rateCharacters : amountCharacters);
    // Entering the box again overwrites the note, so the value at the latest entry counts.
    return input.onEnter([this, &input, name = column.name] { m_earlier[m_rows->recno][name] = input.value(); });
}

void RatesPage::print()
{
    if (!m_rows.hasRow())
        return;
    ReportData data("sorok", parameterSheetLines(m_workspace.company()));
    data.add("zanparm", m_rows.row());
    // value() gives an empty set of notes for a row in which no box has been entered, and adds
    // nothing to the hash.
    const QHash<QString, QString> texts = parameterTexts(m_form.db(), m_rows.row(), m_earlier.value(m_rows->recno));
    for (auto text = texts.begin(); text != texts.end(); ++text)
        data.set(text.key(), text.value());
    m_workspace.printing().run("zanparm", std::move(data));
}

} // namespace zan::master
