/*
 * Lays out a window's parts by inserting rows, grids, lines and nested panels into one vertical
 * layout per panel. m_next marks the insertion place above a springy spacer, while button lines
 * are appended below that spacer. Consecutive rows share one grid so that their labels line up,
 * until something else is placed between them. When something is to take the spare height, grow()
 * hands the request from a nested panel to the one around it. Tabbed pages are panels too, but
 * their state is shown on the tab.
 */
#include "kit/panel.h"

#include "kit/input.h"
#include "kit/window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace zan {
namespace {

constexpr int spaceBeforeLabel = 10;

QLabel* labelOf(const Item& item)
{
    return item.control ? item.control->labelWidget() : nullptr;
}

QWidget* widgetOf(const Item& item)
{
    return item.control ? item.control->widget() : item.widget;
}

// An input decides for itself, and other widgets count as wide by their size policy. A gap has no
// widget and also counts as wide, so a row that holds one gets no further stretch at its end.
bool isWide(const Item& item)
{
    if (const auto* input = dynamic_cast<const Input*>(item.control))
        return input->isWide();
    const QWidget* widget = widgetOf(item);
    return !widget || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding;
}

void addToLine(QBoxLayout* line, const Item& item, bool withLabel)
{
    if (QLabel* label = withLabel ? labelOf(item) : nullptr) {
        // Only a label that follows something in the line is set off from it; the first stays
        // flush left.
        label->setIndent(line->count() > 0 ? spaceBeforeLabel : 0);
        line->addWidget(label);
    }
    if (QWidget* widget = widgetOf(item))
        line->addWidget(widget, isWide(item) ? 1 : 0);
    else
        line->addStretch(1);
}

} // namespace

Item::Item(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    widget = label;
}

Panel::Panel(Window& window, QWidget* widget, int margin) : ControlOf(window, widget), m_layout(new QVBoxLayout(widget))
{
    m_layout->setContentsMargins(margin, margin, margin, margin);
    // The spacer is there from the start, and since m_next begins at 0, whatever is inserted goes
    // above it. It pushes the content up and the buttons down.
    m_layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Gives the grid in progress, or starts a new one when there is none or the last was of the other
// kind. In a grid of rows, column 1 takes the spare width; in one of cells, the far column 31
// does, so that the cells keep together on the left.
QGridLayout* Panel::grid(bool ofCells)
{
    constexpr int lastColumn = 31;
    if (!m_grid || m_gridOfCells != ofCells) {
        m_grid = new QGridLayout;
        m_grid->setColumnStretch(ofCells ? lastColumn : 1, 1);
        m_gridOfCells = ofCells;
        m_layout->insertLayout(m_next++, m_grid);
    }
    return m_grid;
}

Panel& Panel::addRow(const std::vector<Item>& items)
{
    QGridLayout* rows = grid(false);
    const int row = rows->rowCount();
    auto* line = new QHBoxLayout;
    QLabel* firstLabel = items.empty() ? nullptr : labelOf(items.front());
    if (firstLabel)
        rows->addWidget(firstLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Without a first label the line begins in column 0 and spans both columns, so it starts at
    // the left edge instead of under the inputs.
    rows->addLayout(line, row, firstLabel ? 1 : 0, 1, firstLabel ? 1 : 2);
    for (const Item& item : items)
        addToLine(line, item, &item != &items.front());
    if (std::ranges::none_of(items, isWide))
        line->addStretch(1);
    return *this;
}

// Each item takes two columns, label then widget: the third item has its label in column 4 and its
// widget in column 5. An item without a label still uses up both, which keeps the lines of the
// table aligned.
Panel& Panel::addCells(const std::vector<Item>& items)
{
    QGridLayout* table = grid(true);
    const int row = table->rowCount();
    for (int column = 0; const Item& item : items) {
        if (QLabel* label = labelOf(item)) {
            label->setContentsMargins(column > 0 ? spaceBeforeLabel : 0, 0, 0, 0);
            table->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (QWidget* widget = widgetOf(item))
            table->addWidget(widget, row, column + 1, isWide(item) ? Qt::Alignment() : Qt::AlignLeft);
        column += 2;
    }
    return *this;
}

void Panel::append(QWidget* widget, int stretch)
{
    // Ends the running grid. Otherwise a row added later would join the grid above this widget and
    // appear out of order.
    m_grid = nullptr;
    m_layout->insertWidget(m_next++, widget, stretch);
}

Panel& Panel::fill(Item item, int stretch)
{
    if (QLabel* label = labelOf(item))
        append(label);
    append(widgetOf(item), stretch);
    // Stretching the widget inside this panel is not enough: the panels around it must also give
    // this one the height.
    return grow(stretch);
}

Panel& Panel::grow(int stretch)
{
    if (m_onGrow && stretch > 0)
        m_onGrow(stretch);
    return *this;
}

Panel& Panel::addButtons(const std::vector<Item>& items)
{
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 6, 0, 0);
    // Appended rather than inserted at m_next, so it stays below the spacer whatever is placed
    // afterwards.
    m_layout->addLayout(line);
    if (std::ranges::none_of(items, isWide))
        line->addStretch(1);
    for (const Item& item : items)
        addToLine(line, item, true);
    return *this;
}

Panel& Panel::nest(QWidget* widget, int margin)
{
    append(widget);
    Panel& panel = window().make<Panel>(widget, margin);
    // The nested panel knows nothing of the layout it stands in, so this callback sets its stretch
    // there and then asks the outer panel to grow as well. The chain ends at a panel without such
    // a callback.
    panel.m_onGrow = [this, widget](int stretch) {
        m_layout->setStretchFactor(widget, stretch);
        grow(stretch);
    };
    return panel;
}

Panel& Panel::group(const QString& title)
{
    return nest(new QGroupBox(title), 6);
}

Panel& Panel::section()
{
    return nest(new QWidget, 0);
}

Pages& Panel::pages()
{
    Pages& pages = window().make<Pages>();
    fill(pages);
    return pages;
}

QBoxLayout* Panel::addLine()
{
    m_grid = nullptr;
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    m_layout->insertLayout(m_next++, line);
    return line;
}

Panel& Panel::addSide(QBoxLayout* line, int share)
{
    Panel& side = window().make<Panel>(new QWidget, 0);
    line->addWidget(side.widget(), share);
    // The height belongs to the whole line, so one growing side makes its neighbours taller too.
    side.m_onGrow = [this, line](int stretch) {
        m_layout->setStretchFactor(line, stretch);
        grow(stretch);
    };
    return side;
}

// For a page of Pages, visibility, permission and label go to the tab and Control::refresh() is
// not called, as the tab widget itself shows and hides its pages. Visibility and permission are
// set only when they differ from the tab's present state.
void Panel::refresh()
{
    if (!m_tabs)
        return Control::refresh();
    const int index = m_tabs->indexOf(widget());
    if (m_tabs->isTabVisible(index) != isWanted())
        m_tabs->setTabVisible(index, isWanted());
    if (m_tabs->isTabEnabled(index) != isAllowed())
        m_tabs->setTabEnabled(index, isAllowed());
    if (m_labelFrom)
        m_tabs->setTabText(index, m_labelFrom());
}

Pages::Pages(Window& window) : ControlOf(window, new QTabWidget)
{
    setName("pages");
    connect(tabs(), &QTabWidget::currentChanged, this, [this] {
        // Adding the first tab already signals a change of page; the action must not run while the
        // window is still being built.
        if (this->window().isOpen())
            this->window().perform(m_onChange);
    });
}

QTabWidget* Pages::tabs() const
{
    return static_cast<QTabWidget*>(widget());
}

Panel& Pages::add(const QString& title)
{
    Panel& page = window().make<Panel>(new QWidget, 8);
    page.m_tabs = tabs();
    tabs()->addTab(page.widget(), title);
    return page;
}

Pages& Pages::withoutTabs()
{
    m_hasTabs = false;
    tabs()->tabBar()->hide();
    return *this;
}

int Pages::current() const
{
    return tabs()->currentIndex();
}

bool Pages::isCurrent(const Panel& page) const
{
    return tabs()->currentWidget() == page.widget();
}

void Pages::setCurrent(int index)
{
    tabs()->setCurrentIndex(index);
}

void Pages::setCurrent(const Panel& page)
{
    tabs()->setCurrentWidget(page.widget());
}

// Goes round past either end and skips pages whose tab is hidden or disabled. Adding count keeps
// the index from going negative: with 4 pages, at page 0 and a step of -1, the first try is (0 - 1
// + 4) % 4 = 3. If no other page can be shown, nothing changes.
void Pages::turn(int step)
{
    const int count = tabs()->count();
    for (int i = 1; i < count; ++i) {
        const int index = (current() + i * step + count) % count;
        if (tabs()->isTabVisible(index) && tabs()->isTabEnabled(index)) {
            setCurrent(index);
            // A page with nothing to enter leaves the focus in the rest of the window, never on the page left behind.
            if (!window().focusFirstIn(tabs()->widget(index)))
                window().focusFirstIn(&window());
            return;
        }
    }
}

} // namespace zan
