/*
 * Lets the user define a list of their own in two steps: one page picks up to two tables, their
 * link and the fields, the other builds a condition from them. Choosing tables resets the fields
 * and fills the source lists; fields then move between those and the chosen list, and choice()
 * gathers the result. On the condition page the clicks go to a ConditionBuilder, and
 * showCondition() afterwards shows which steps it offers next. load() fills both pages from a
 * stored definition, and startCondition() goes on with the builder that load() made.
 */
#include "forms/ownlists/definition_pages.h"

#include "core/text.h"
#include "expr/scope.h"
#include "kit/panel.h"
#include "kit/window.h"
#include "store/database.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zan::ownlists {
namespace {

// Carries the value behind a caption: a table name in capitals, a field as TABLE.FIELD, an
// operand's expression or the code of a step. The program works with this and not with the
// caption, which need not be unique.
constexpr int descriptorRole = Qt::UserRole;
// Compared as written with the names the database gives, before these are put in capitals for the
// list.
const QStringList hiddenTables = {"bertel", "bernor", "zanlst"};

QListWidget* makeList(const QString& name, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(mode);
    // The shares of the page decide the widths, not the longest caption.
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    return list;
}

/// Runs an action at a right click on the widget, where it was made.
class RightClicks : public QObject {
public:
    // The widget becomes the parent, so the filter is deleted with it and needs no owner of its
    // own.
    RightClicks(QWidget* widget, std::function<void(QPoint)> action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Acts on the press and swallows it, so a right click does not reach the widget and leaves
        // the selection as it was.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        m_action(mouse->position().toPoint());
        return true;
    }

private:
    std::function<void(QPoint)> m_action;
};

/// Runs an action when a character is typed into the widget.
class KeyTyped : public QObject {
public:
    // Unlike its neighbours this filter does not install itself: the caller has to do that.
    KeyTyped(QObject* parent, QChar character, std::function<void()> action)
        : QObject(parent), m_character(character), m_action(std::move(action))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The typed text is compared, not the key, so the character is recognised wherever the
        // keyboard layout has it.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != m_character)
            return false;
        m_action();
        return true;
    }

private:
    QChar m_character;
    std::function<void()> m_action;
};

/// Runs an action when the context-menu key or Shift+F10 is pressed in the widget.
class MenuKey : public QObject {
public:
    MenuKey(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isMenuKey(*static_cast<QKeyEvent*>(event)))
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

/// Runs an action on the list's current line when Enter is pressed in it, or Space too where it says so, as a click
/// or a double click does on the line under the mouse.
class LineKeys : public QObject {
public:
    LineKeys(QListWidget* list, bool alsoSpace, std::function<void(QListWidgetItem*)> action)
        : QObject(list), m_list(list), m_alsoSpace(alsoSpace), m_action(std::move(action))
    {
        list->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool space = m_alsoSpace && key.key() == Qt::Key_Space;
        // Enter on the number pad carries the keypad modifier, which is therefore ignored. With
        // another modifier, as in Ctrl+Enter, the key goes on to the list.
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || (!isEnterKey(key) && !space))
            return false;
        // With no current line nothing runs, but the key is still swallowed.
        if (QListWidgetItem* current = m_list->currentItem())
            m_action(current);
        return true;
    }

private:
    QListWidget* m_list;
    bool m_alsoSpace;
    std::function<void(QListWidgetItem*)> m_action;
};

/// Typing a caption's first letters finds the line without touching the choice, which only Space, Enter or a click
/// changes: a list of several choices would otherwise take every line that the search passes over.
class SearchKeepsChoice : public QObject {
public:
    explicit SearchKeepsChoice(QListWidget* list) : QObject(list), m_list(list) { list->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Space is let through because it changes the choice, and so are control characters and
        // shortcuts, which are no part of a search.
        if (key.text().isEmpty() || !key.text().front().isPrint() || key.text() == u" "
            || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // The choice is noted before the search, because keyboardSearch() moves the selection
        // along with the current line. Afterwards the selection is emptied and the noted lines are
        // chosen again, while the current line stays where the search ended.
        const QList<QListWidgetItem*> chosen = m_list->selectedItems();
        m_list->keyboardSearch(key.text());
        m_list->clearSelection();
        for (QListWidgetItem* item : chosen)
            item->setSelected(true);
        return true;
    }

private:
    QListWidget* m_list;
};

/// Alt+Up and Alt+Down move the current line one place up or down, as dragging it does; its choice goes with it.
class MovedByKeys : public QObject {
public:
    explicit MovedByKeys(QListWidget* list) : QObject(list), m_list(list) { list->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Arrow keys may carry the keypad modifier on some platforms, so it is taken out before
        // the comparison with Alt.
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier
            || (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down))
            return false;
        const int row = m_list->currentRow();
        // The target counts as the place after the line has been taken out. From row 1, Alt+Down
        // gives 2: once row 1 is out, the former row 2 stands at 1, and inserting at 2 puts the
        // line behind it. From row 3, Alt+Up gives 2 and puts it before the former row 2.
        const int target = row + (key.key() == Qt::Key_Up ? -1 : 1);
        // At either end of the list, or with no current line, the key does nothing but is
        // swallowed all the same.
        if (row < 0 || target < 0 || target >= m_list->count())
            return true;
        // Noted first, because a line loses its selection when it is taken from the list.
        const bool chosen = m_list->item(row)->isSelected();
        QListWidgetItem* item = m_list->takeItem(row);
        m_list->insertItem(target, item);
        // NoUpdate makes the line current without touching the choice of the other lines.
        m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        item->setSelected(chosen);
        return true;
    }

private:
    QListWidget* m_list;
};

/// Fields dragged from the chosen list and dropped here go back to their tables.
class ReturnsDropped : public QObject {
public:
    ReturnsDropped(QListWidget* target, const QListWidget* from, std::function<void()> action)
        : QObject(target), m_from(from), m_action(std::move(action))
    {
        // An item view receives its drags and drops on the viewport, so both the permission and
        // the filter belong there, not on the list.
        target->viewport()->setAcceptDrops(true);
        target->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // The pointer tells whether the fields can be dropped here.
            drag->setAccepted(drag->source() == m_from);
            // Returning true keeps the event from the list's own handling, which would otherwise
            // decide about it again.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() != m_from)
                return true;
            // The fields are moved here, not by the list they came from.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            m_action();
            return true;
        }
        default: return false;
        }
    }

private:
    const QListWidget* m_from;
    std::function<void()> m_action;
};

/// The widget is not repainted until the hold ends.
class PaintHeld {
public:
    // The former state is kept so that holds may be nested: load() holds the window and calls
    // tablesChosen(), which holds it again. The inner hold finds the updates off and leaves them
    // off, and painting starts again when the outer one ends.
    explicit PaintHeld(QWidget* widget) : m_widget(widget), m_was(widget->updatesEnabled())
    {
        widget->setUpdatesEnabled(false);
    }
    ~PaintHeld() { m_widget->setUpdatesEnabled(m_was); }
    // A copy would turn painting on again at its own end, before the hold is over.
    PaintHeld(const PaintHeld&) = delete;
    PaintHeld& operator=(const PaintHeld&) = delete;

private:
    QWidget* m_widget;
    bool m_was;
};

// The values come in the order of the lines, so the order that the user has dragged the fields
// into is kept.
QStringList dataOf(const QListWidget* list)
{
    QStringList values;
    for (int row = 0; row < list->count(); ++row)
        values << list->item(row)->data(descriptorRole).toString();
    return values;
}

/// The step's code after its caption, all the codes of the list under one another.
QString besideCaption(const QListWidget& list, const Step& step, std::span<const Step> steps)
{
    // The font may be proportional, so widths are measured in pixels and not counted in
    // characters.
    const QFontMetrics metrics = list.fontMetrics();
    int widest = 0;
    for (const Step& other : steps)
        widest = std::max(widest, metrics.horizontalAdvance(other.caption));
    QString text = step.caption + "  ";
    // With a widest caption of 70 pixels and spaces of 4, the aim is 78. A caption of 40 starts at
    // 48 and gets 8 more spaces, ending at 80, so the codes line up to within one space.
    while (metrics.horizontalAdvance(text) < widest + metrics.horizontalAdvance("  "))
        text += ' ';
    return text + step.code.trimmed();
}

} // namespace

DefinitionPages::DefinitionPages(Window& window, const Database& db, CompanyScope& scope, Prompter& prompter)
    : m_window(window),
      m_db(db),
      m_scope(scope),
      m_prompter(prompter),
      m_tables(makeList("lstDbfiles", QAbstractItemView::MultiSelection)),
      m_source(makeList("lstSource", QAbstractItemView::ExtendedSelection)),
      m_source2(makeList("lstSource2", QAbstractItemView::ExtendedSelection)),
      m_selected(makeList("lstSelected", QAbstractItemView::ExtendedSelection)),
      m_operands(makeList("lstFields", QAbstractItemView::SingleSelection)),
      m_operations(makeList("lstOper", QAbstractItemView::SingleSelection)),
      m_comparisons(makeList("lstLogic", QAbstractItemView::SingleSelection)),
      m_links(makeList("lstLogmore", QAbstractItemView::SingleSelection))
{
    std::vector<std::pair<QString, QString>> tables;
    for (const QString& name : db.tableNames()) {
        // A table without a caption is not offered, as the user would have nothing to know it by.
        const Table* table = db.table(name);
        if (table && !table->caption.trimmed().isEmpty() && !hiddenTables.contains(name))
            tables.emplace_back(table->caption, name.toUpper());
    }
    // Sorted by caption in Hungarian order, since the caption is what the user reads.
    std::ranges::sort(tables, [](const auto& a, const auto& b) { return compareHungarian(a.first, b.first) < 0; });
    for (const auto& [caption, name] : tables) {
        auto* item = new QListWidgetItem(caption, m_tables);
        item->setData(descriptorRole, name);
    }
    // A click in a list of several choices has already switched the line when the signal comes, so
    // tablesChosen() can read the finished selection.
    onChoice(
        m_tables, [this](QListWidgetItem* item) { tablesChosen(item); }, /*byClick=*/true);
    new SearchKeepsChoice(m_tables);
    for (QListWidget* source : {m_source, m_source2})
        onChoice(source, [this, source](QListWidgetItem* item) { move(source, m_selected, item); });
    onChoice(m_selected, [this](QListWidgetItem* item) {
        // The dot belongs to the prefix: without it a first table AB would also claim the fields
        // of a table ABC.
        const bool ofFirst = item->data(descriptorRole).toString().startsWith(m_first.toUpper() + u'.');
        move(m_selected, ofFirst ? m_source : m_source2, item);
    });
    // itemEntered comes without a pressed button only if the mouse is tracked, and the hover
    // labels depend on it. The list of links has no such label.
    for (QListWidget* list : {m_tables, m_source, m_source2, m_selected, m_operands, m_operations, m_comparisons})
        list->setMouseTracking(true);
    onChoice(m_operands, [this](QListWidgetItem* item) {
        // The line number serves as an index, so the list and m_operandList must be filled
        // together, as showOperands() does.
        if (m_builder && m_builder->isEnabled(ConditionBuilder::Operands))
            m_builder->chooseOperand(m_operandList[m_operands->row(item)]);
        showCondition();
    });
    onChoice(m_operations, [this](QListWidgetItem* item) {
        // The line number counts in the operations that the builder offers at this moment. That is
        // why the handlers end with showCondition(): after a step the lines must be those of the
        // new state.
        if (m_builder && m_builder->isEnabled(ConditionBuilder::Operations))
            m_builder->chooseOperation(m_builder->offeredOperations()[m_operations->row(item)]);
        showCondition();
    });
    onChoice(m_comparisons, [this](QListWidgetItem* item) {
        if (m_builder && m_builder->isEnabled(ConditionBuilder::ComparisonList))
            m_builder->chooseComparison(comparisons()[m_comparisons->row(item)]);
        showCondition();
    });
    onChoice(m_links, [this](QListWidgetItem* item) {
        if (m_builder && m_builder->isEnabled(ConditionBuilder::Links))
            m_builder->chooseLink(links()[m_links->row(item)]);
        showCondition();
    });
    // Fields are dragged onto the chosen list, which may be put in order by dragging too, as the table list may.
    for (QListWidget* source : {m_source, m_source2}) {
        // The source lists give fields by dragging but take none by themselves; ReturnsDropped
        // answers the drops on the second one.
        source->setDragDropMode(QAbstractItemView::DragOnly);
        source->setDefaultDropAction(Qt::MoveAction);
    }
    // Fields of both tables may be dropped on the second list, since returnChosen() sends them
    // back to the list of their own table.
    new ReturnsDropped(m_source2, m_selected, [this] { returnChosen(true); });
    m_selected->setDragDropMode(QAbstractItemView::DragDrop);
    m_selected->setDefaultDropAction(Qt::MoveAction);
    // The order of the lines counts here: tablesChosen() takes the upper of two chosen tables as
    // the first.
    m_tables->setDragDropMode(QAbstractItemView::InternalMove);
    for (QListWidget* list : {m_tables, m_selected})
        new MovedByKeys(list);
    // Shift+? selects every field of the second table.
    m_source2->installEventFilter(new KeyTyped(m_source2, u'?', [this] { m_source2->selectAll(); }));
    // A right click in the chosen fields makes one the order field; on a table it toggles the table's choice.
    onRightClick(m_selected, [this](QListWidgetItem* item) {
        m_order = orderFieldOf(item->data(descriptorRole).toString(), m_first);
        m_prompter.notice("Rendezési mező: " + m_order, Prompter::refusalTime);
    });
    onRightClick(m_tables, [this](QListWidgetItem* item) {
        // The right click was swallowed before the list could act on it, so the line is switched
        // by hand. Passing the item lets tablesChosen() undo it if it is a third table.
        item->setSelected(!item->isSelected());
        tablesChosen(item);
    });
    onRightClick(m_links, [this](QListWidgetItem* item) {
        if (m_builder)
            m_builder->applyLinkToWhole(links()[m_links->row(item)]);
        showCondition();
    });
    for (const Step& step : comparisons())
        (new QListWidgetItem(besideCaption(*m_comparisons, step, comparisons()), m_comparisons))
            ->setData(descriptorRole, step.code);
    for (const Step& step : links())
        new QListWidgetItem(besideCaption(*m_links, step, links()), m_links);
}

void DefinitionPages::fillEditor(Panel& page)
{
    // Every tick asks for the key fields anew.
    const auto tick = [this](bool ticked) {
        // Set before the check, because confirmLink() does nothing for an unticked link and takes
        // the tick back when a key field is missing.
        linked = ticked;
        confirmLink();
    };
    Input& linkBox = m_window.checkBox(computed(
                                           "chkRel", [this] { return linked; }, tick),
                                       "Kapcsolat");
    linkBox.visibleIf([this] { return !m_second.isEmpty(); });
    auto [tables, fields] = page.split(2, 5);
    tables.row(m_window.label("Táblaválasztás (max.2):"));
    tables.fill(m_tables);
    tables.row(hoverLabel(m_tables, "lblTabla"));
    // linkKind is the option's number counted from 1, so 2 means 1:N; choice() and load() rely on
    // that.
    tables.row(m_window.options(variable("optReltip", linkKind), {"1:1", "1:N"}).label("Kapcsolat:").visibleIf([this] {
        return !m_second.isEmpty();
    }),
               linkBox);
    auto [sources, chosen] = fields.split(1, 1);
    sources.row(m_window.label("Mezőválasztás:"));
    sources.fill(m_source);
    sources.row(hoverLabel(m_source, "lblMezo1"));
    sources.fill(m_source2);
    sources.row(hoverLabel(m_source2, "lblMezo2"));
    chosen.row(m_window.label("Választott listamezők:"));
    chosen.fill(m_selected);
    chosen.row(hoverLabel(m_selected, "lblValasztott"));
    // The arrows are as narrow as their captions, so that the lists of the fields to choose from keep their width.
    const auto arrow = [this](const QString& name, const QString& caption, std::function<void()> action,
                              const QString& tip) -> Button& {
        Button& button = m_window.button(name, caption, std::move(action)).tip(tip);
        // One and a half times the height: a button 24 pixels high becomes 36 wide.
        button.widget()->setFixedWidth(button.widget()->sizeHint().height() * 3 / 2);
        return button;
    };
    chosen.row(arrow(
                   "cmdAddField", "›",
                   [this] {
                       const PaintHeld held(&m_window);
                       // The first table's fields are moved first, so they stand before those of
                       // the second in the chosen list.
                       moveAll(m_source, m_selected, true);
                       moveAll(m_source2, m_selected, true);
                   },
                   "A kijelölt mezők a listába"),
               arrow(
                   "cmdAddAll", "»",
                   [this] {
                       const PaintHeld held(&m_window);
                       moveAll(m_source, m_selected, false);
                       moveAll(m_source2, m_selected, false);
                   },
                   "Minden mező a listába"),
               arrow(
                   "cmdRemove", "‹", [this] { returnChosen(true); }, "A kijelölt mezők vissza"),
               arrow(
                   "cmdRemoveAll", "«", [this] { returnChosen(false); }, "Minden mező vissza"));
    chosen.row(m_window
                   .button("cmdOK", "Kész",
                           [this] {
                               const PaintHeld held(&m_window);
                               if (onDone)
                                   onDone(choice());
                           })
                   .tip("Áttérés a feltételdefiniáláshoz"));
}

void DefinitionPages::fillConditionPage(Panel& page)
{
    auto [operands, rest] = page.split(1, 2);
    operands.row(m_window.label("Mezőválasztás:"));
    operands.fill(m_operands);
    operands.row(hoverLabel(m_operands, "lblMezokif"));
    auto [operations, comparisonsAndLinks] = rest.split(2, 3);
    operations.row(m_window.label("Adat művelet:"));
    operations.fill(m_operations);
    operations.row(hoverLabel(m_operations, "lblMuvkif"));
    comparisonsAndLinks.row(m_window.label("Logikai művelet:"));
    comparisonsAndLinks.fill(m_comparisons);
    comparisonsAndLinks.row(hoverLabel(m_comparisons, "lblLogkif"));
    comparisonsAndLinks.row(m_window.label("Feltétel kapcsolás:"));
    comparisonsAndLinks.fill(m_links);
    // A right click shows the expression behind the words.
    const auto showing = [this](Control& label, std::function<QString()> expression) {
        // The expression is asked for only when there is a builder, so the functions given below
        // may use m_builder without a test of their own.
        new RightClicks(label.widget(), [this, expression](QPoint) {
            if (m_builder)
                m_prompter.notice(expression());
        });
        return &label;
    };
    page.row(
        showing(m_window.label([this] { return m_builder ? m_builder->partText() : QString(); }).named("edtFiltpart"),
                [this] { return m_builder->partExpression(); }));
    page.row(
        showing(m_window.label([this] { return m_builder ? m_builder->wholeText() : QString(); }).named("lblFeltetel"),
                [this] { return m_builder->wholeExpression(); }));
    page.row(m_window
                 .button("cmdOKFeltetel", "Kész",
                         [this] {
                             // The handler is called only if done() agrees. The lists are shown
                             // anew in either case, since the attempt may have changed the
                             // builder.
                             if (m_builder && m_builder->done() && onConditionDone)
                                 onConditionDone();
                             showCondition();
                         })
                 .tip("Feltételdefiniálás vége"),
             m_window
                 .button("cmdReturn", "Vissza",
                         [this] {
                             if (onReturn)
                                 onReturn();
                         })
                 .tip("Visszatérés a listamezők választásához"),
             m_window
                 .button("cmdDelete", "Törlés",
                         [this] {
                             if (m_builder)
                                 m_builder->clear();
                             showCondition();
                         })
                 .tip("Feltétel törlése"));
}

EditorChoice DefinitionPages::choice() const
{
    // Inside this class the table names are in capitals; they leave it in lower case, while the
    // keys and fields go out as they are held.
    EditorChoice choice{m_first.toLower(), m_second.toLower(), m_firstKey, m_secondKey, linked, linkKind == 2, m_order};
    choice.chosen = dataOf(m_selected);
    return choice;
}

void DefinitionPages::tablesChosen(QListWidgetItem* clicked)
{
    const PaintHeld held(&m_window);
    // Collected from top to bottom, not in the order of the clicks.
    QStringList chosen;
    for (int row = 0; row < m_tables->count(); ++row) {
        if (m_tables->item(row)->isSelected())
            chosen << m_tables->item(row)->data(descriptorRole).toString();
    }
    // With A and B chosen, a click on C makes three, so C is switched off again and A and B
    // remain. load() passes no clicked line, and nothing is undone then.
    if (chosen.size() > 2 && clicked) {
        clicked->setSelected(false);
        chosen.removeAll(clicked->data(descriptorRole).toString());
    }
    // value() gives an empty string where fewer than two tables are chosen, and an empty m_second
    // stands for a list of one table.
    m_first = chosen.value(0);
    m_second = chosen.value(1);
    // Keys, order field, link and chosen fields may belong to a table that is no longer chosen, so
    // they are dropped at each call, even when the same two tables remain.
    m_firstKey.clear();
    m_secondKey.clear();
    m_order.clear();
    linked = false;
    linkKind = 1;
    m_selected->clear();
    fillFields(m_source, m_first);
    fillFields(m_source2, m_second);
    // A relation of the database gives both keys when the first table is the parent.
    if (const Table* child = m_second.isEmpty() ? nullptr : m_db.table(m_second.toLower())) {
        // Walked from the end, so among several relations to the same parent the last one counts.
        // If none leads to the first table, the keys stay empty until the user marks two fields
        // and ticks the link.
        for (auto relation = child->relations.rbegin(); relation != child->relations.rend(); ++relation) {
            if (relation->parentTable.compare(m_first, Qt::CaseInsensitive) == 0) {
                m_firstKey = m_first + u'.' + relation->parentColumn.toUpper();
                m_secondKey = m_second + u'.' + relation->column.toUpper();
                linked = true;
                break;
            }
        }
    }
}

void DefinitionPages::fillFields(QListWidget* list, const QString& table, const QStringList& leaveOut)
{
    list->clear();
    const Table* found = table.isEmpty() ? nullptr : m_db.table(table.toLower());
    if (!found)
        return;
    for (const Column& column : found->columns) {
        // The names to leave out must be in this same form, TABLE.FIELD in capitals, because the
        // comparison heeds case.
        const QString qualified = table.toUpper() + u'.' + column.name.toUpper();
        if (leaveOut.contains(qualified))
            continue;
        auto* item = new QListWidgetItem(column.caption, list);
        item->setData(descriptorRole, qualified);
    }
}

Label& DefinitionPages::hoverLabel(QListWidget* list, const QString& name)
{
    // The text is shared by the label and the signal handlers, which both go on using it after
    // this function has returned.
    auto shown = std::make_shared<QString>();
    Label& label = m_window.label([shown] { return *shown; });
    label.named(name);
    const auto show = [shown, &label](const QListWidgetItem* item) {
        *shown = item ? item->data(descriptorRole).toString() : QString();
        label.refresh();
    };
    // The label's widget is the context of the connection, so the handler is dropped with the
    // label that it refreshes.
    QObject::connect(list, &QListWidget::itemEntered, label.widget(), show);
    // The line reached by the keyboard is named as well.
    QObject::connect(list, &QListWidget::currentItemChanged, label.widget(),
                     [show](const QListWidgetItem* current) { show(current); });
    return label;
}

void DefinitionPages::onRightClick(QListWidget* list, std::function<void(QListWidgetItem*)> action)
{
    const auto run = [this, action](QListWidgetItem* item) {
        // The item is null when the click falls below the last line or no line is current; nothing
        // runs then.
        if (item)
            m_window.perform([&] { action(item); });
    };
    // Mouse events arrive on the viewport, and itemAt() expects its coordinates. Keys go to the
    // list itself, so the filter for the menu key is installed there.
    new RightClicks(list->viewport(), [list, run](QPoint point) { run(list->itemAt(point)); });
    // From the keyboard it is the current line's.
    new MenuKey(list, [list, run] { run(list->currentItem()); });
}

void DefinitionPages::onChoice(QListWidget* list, std::function<void(QListWidgetItem*)> action, bool byClick)
{
    const auto run = [this, action](QListWidgetItem* item) { m_window.perform([&] { action(item); }); };
    if (byClick)
        QObject::connect(list, &QListWidget::itemClicked, run);
    else
        QObject::connect(list, &QListWidget::itemDoubleClicked, run);
    // From the keyboard it is the current line's. Where a click takes or drops the line, Space and Enter do so too;
    // elsewhere Space keeps marking lines, as the link's key fields are marked.
    new LineKeys(list, byClick, [byClick, run](QListWidgetItem* item) {
        // A key caught by the filter has not changed the selection as a click would have, so it is
        // switched here before the action reads it.
        if (byClick)
            item->setSelected(!item->isSelected());
        run(item);
    });
}

void DefinitionPages::confirmLink()
{
    if (!linked)
        return;
    const auto keyOf = [&](QListWidget* list, QString& key, const QString& message) {
        QListWidgetItem* current = list->currentItem();
        // The current line alone is not enough: it must also be marked, or a line merely passed
        // over would become the key.
        if (current && current->isSelected()) {
            key = current->data(descriptorRole).toString();
            return true;
        }
        m_prompter.refuse(message, Prompter::noticeTime);
        key.clear();
        linked = false;
        return false;
    };
    // The second key is asked for only after the first is found, so the user gets one message at a
    // time. A failure at either clears that key and the tick.
    if (keyOf(m_source, m_firstKey, "Kérem kijelölni az első tábla kapcsolómezőjét"))
        keyOf(m_source2, m_secondKey, "Kérem kijelölni a második tábla kapcsolómezőjét");
}

void DefinitionPages::moveAll(QListWidget* from, QListWidget* to, bool selectedOnly)
{
    // The row advances only when its line stays. Taking row 0 makes the former row 1 the new row
    // 0, so stepping on would skip it.
    for (int row = 0; row < from->count();) {
        if (!selectedOnly || from->item(row)->isSelected())
            to->addItem(from->takeItem(row));
        else
            ++row;
    }
}

void DefinitionPages::returnChosen(bool selectedOnly)
{
    const PaintHeld held(&m_window);
    const QString prefix = m_first.toUpper() + u'.';
    for (int row = 0; row < m_selected->count();) {
        QListWidgetItem* item = m_selected->item(row);
        if (selectedOnly && !item->isSelected()) {
            ++row;
            continue;
        }
        (item->data(descriptorRole).toString().startsWith(prefix) ? m_source : m_source2)
            ->addItem(m_selected->takeItem(row));
    }
}

void DefinitionPages::move(QListWidget* from, QListWidget* to, QListWidgetItem* item)
{
    // takeItem() hands over the ownership of the line and addItem() takes it up, so the line is
    // neither copied nor lost.
    to->addItem(from->takeItem(from->row(item)));
}

void DefinitionPages::load(const Zanlst& definition)
{
    const PaintHeld held(&m_window);
    m_tables->clearSelection();
    const EditorChoice stored = choiceOf(m_db, definition);
    for (int row = 0; row < m_tables->count(); ++row) {
        const QString name = m_tables->item(row)->data(descriptorRole).toString().toLower();
        if (!name.isEmpty() && (name == stored.firstTable || name == stored.secondTable))
            m_tables->item(row)->setSelected(true);
    }
    // This has to come before the stored values are set, because it clears the keys, the order
    // field, the link and the chosen fields.
    tablesChosen(nullptr);
    // The stored tables keep their places, whatever their order in the list.
    m_first = stored.firstTable.toUpper();
    m_second = stored.secondTable.toUpper();
    // Filled a second time, now in the stored order of the tables and without the fields already
    // chosen, so that no field stands in two lists.
    fillFields(m_source, m_first, stored.chosen);
    fillFields(m_source2, m_second, stored.chosen);
    m_selected->clear();
    for (const QString& field : stored.chosen) {
        // The line starts with the stored name as its text and gets the caption afterwards if the
        // column is found, so a field unknown to the database still shows.
        auto* item = new QListWidgetItem(field, m_selected);
        item->setData(descriptorRole, field);
        const expr::Name name = expr::Name::parse(field);
        if (const Table* table = m_db.table(name.alias); table && table->column(name.field))
            item->setText(table->column(name.field)->caption);
    }
    // The stored link replaces what tablesChosen() found among the relations. With one table there
    // is no link, and the cleared values stand.
    if (!stored.secondTable.isEmpty()) {
        m_firstKey = stored.firstKey;
        m_secondKey = stored.secondKey;
        linked = stored.linked;
        linkKind = stored.oneToMany ? 2 : 1;
    }
    m_order = stored.orderField;
    beginCondition(definition, operandsOf(m_db, m_first, m_second));
}

void DefinitionPages::startCondition(const Zanlst& definition)
{
    std::vector<Operand> operands = operandsAfterChoosing(m_db, m_first, m_second, dataOf(m_selected));
    // Without a builder there is no condition to go on with, so one is begun from the definition.
    if (!m_builder)
        return beginCondition(definition, std::move(operands));
    // The condition begun when the editing began goes on, with the lists enabled as it left them.
    m_builder->typeOn(typeOnFirstRows(m_db, m_scope, m_first, m_second));
    // The operands may have changed with the chosen fields, so their list is renewed although the
    // builder is kept.
    showOperands(std::move(operands));
    showCondition();
}

void DefinitionPages::beginCondition(const Zanlst& definition, std::vector<Operand> operands)
{
    showOperands(std::move(operands));
    // The new builder starts from the two stored texts of the definition and replaces an earlier
    // one, whose unsaved steps are lost.
    m_builder = std::make_unique<ConditionBuilder>(definition.lst30, definition.lst29,
                                                   typeOnFirstRows(m_db, m_scope, m_first, m_second), m_prompter);
    showCondition();
}

void DefinitionPages::showOperands(std::vector<Operand> operands)
{
    m_operandList = std::move(operands);
    m_operands->clear();
    for (const Operand& operand : m_operandList) {
        auto* item = new QListWidgetItem(operand.caption, m_operands);
        item->setData(descriptorRole, operand.expression);
    }
}

void DefinitionPages::showCondition()
{
    // Emptied before the test, so that no operations of an earlier condition remain when there is
    // no builder.
    m_operations->clear();
    if (!m_builder)
        return;
    for (const Step& step : m_builder->offeredOperations()) {
        auto* item = new QListWidgetItem(step.caption, m_operations);
        item->setData(descriptorRole, step.code);
    }
    // The builder alone decides which kind of step may come next; the lists just follow it.
    m_operands->setEnabled(m_builder->isEnabled(ConditionBuilder::Operands));
    m_operations->setEnabled(m_builder->isEnabled(ConditionBuilder::Operations));
    m_comparisons->setEnabled(m_builder->isEnabled(ConditionBuilder::ComparisonList));
    m_links->setEnabled(m_builder->isEnabled(ConditionBuilder::Links));
}

} // namespace zan::ownlists
