/*
 * Builds two list widgets side by side with a column of buttons between them, and keeps no record
 * of the choice apart from the lists themselves. Buttons, double clicks and drags all shift the
 * same items from one widget to the other, so a line is in one list at a time. selected() reads
 * its answer from the right-hand widget when asked, and offer() starts the whole choice again.
 */
#include "kit/mover_lists.h"

#include "kit/window.h"

#include <QBoxLayout>
#include <QListWidget>

namespace zan {
namespace {

QListWidget* listOf(const QString& name, const QStringList& lines)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    // Without this, a drag between the lists would leave a copy behind.
    list->setDefaultDropAction(Qt::MoveAction);
    list->addItems(lines);
    return list;
}

void moveLines(QListWidget* from, QListWidget* to, bool all)
{
    // The lines are gathered before the first is taken, because taking one shifts the rows below
    // it. With rows 0 and 1 marked, taking row 0 turns row 1 into row 0, so row(line) looks up
    // each place afresh.
    std::vector<QListWidgetItem*> lines;
    for (int row = 0; row < from->count(); ++row) {
        if (all || from->item(row)->isSelected())
            lines.push_back(from->item(row));
    }
    for (QListWidgetItem* line : lines)
        to->addItem(from->takeItem(from->row(line)));
}

} // namespace

MoverLists::MoverLists(Window& window, const QStringList& offered, const QStringList& selected)
    : ControlOf(window, new QWidget),
      m_source(listOf("lstSource", offered)),
      m_selected(listOf("lstSelected", selected))
{
    auto* line = new QHBoxLayout(widget());
    auto* buttons = new QVBoxLayout;
    line->setContentsMargins({});
    line->addWidget(m_source);
    line->addLayout(buttons);

    const auto addButton = [&](const QString& name, const QString& caption, QListWidget* from, QListWidget* to,
                               bool all) {
        Button& button = window.button(name, caption, [=] { moveLines(from, to, all); });
        buttons->addWidget(button.widget());
        // Activating a line moves the marked lines just as the single arrow does; the buttons that
        // move everything are left out.
        if (!all)
            connect(from, &QListWidget::itemActivated, this, [&button] { button.press(); });
    };
    buttons->addStretch();
    addButton("cmdAdd", ">", m_source, m_selected, false);
    addButton("cmdAddAll", ">>", m_source, m_selected, true);
    addButton("cmdRemove", "<", m_selected, m_source, false);
    addButton("cmdRemoveAll", "<<", m_selected, m_source, true);
    buttons->addStretch();
    // Placed last, so that Tab reaches the buttons between the lists before it.
    line->addWidget(m_selected);
}

void MoverLists::offer(const QStringList& lines)
{
    m_source->clear();
    m_selected->clear();
    m_source->addItems(lines);
    // Sorting happens once, here; a line moved back later by a button lands at the end.
    m_source->sortItems();
}

QStringList MoverLists::selected() const
{
    QStringList lines;
    for (int row = 0; row < m_selected->count(); ++row)
        lines << m_selected->item(row)->text();
    return lines;
}

} // namespace zan
