#pragma once

#include "kit/control.h"

#include <tuple>

class QBoxLayout;
class QGridLayout;
class QTabWidget;

namespace zan {

class Pages;

/// In a row, pushes what follows it to the right; among cells, an empty one.
inline constexpr struct Gap {
} gap;

/// What can be placed: a control with its label, a text, a gap, or any widget.
struct Item {
    Item(Control& control) : control(&control) {}
    Item(Control* control) : control(control) {}
    Item(QWidget* widget) : widget(widget) {}
    Item(const QString& text);
    Item(const char* text) : Item(QString::fromUtf8(text)) {}
    Item(Gap) {}

    Control* control = nullptr;
    QWidget* widget = nullptr;
};

/// A part of a window, filled from top to bottom. Tab and Enter move in the order of placing.
class Panel : public ControlOf<Panel> {
public:
    Panel(Window& window, QWidget* widget, int margin);

    /// Side by side. The first labels of consecutive rows are aligned.
    template <class... Items>
    Panel& row(Items&&... items)
    {
        return addRow({Item(items)...});
    }
    Panel& addRow(const std::vector<Item>& items);

    /// A line of a table: each label and each input stands under that of the line before.
    template <class... Items>
    Panel& cells(Items&&... items)
    {
        return addCells({Item(items)...});
    }
    Panel& addCells(const std::vector<Item>& items);

    /// A grid or a long text, which takes the room that is left.
    Panel& fill(Item item, int stretch = 1);

    /// At the bottom, on the right.
    template <class... Items>
    Panel& buttons(Items&&... items)
    {
        return addButtons({Item(items)...});
    }
    Panel& addButtons(const std::vector<Item>& items);

    /// A framed panel under a title.
    Panel& group(const QString& title);
    /// A panel without a frame, for showing and hiding several things together.
    Panel& section();
    Pages& pages();

    /// Panels side by side, sharing the width in these proportions; 0 takes just what it needs.
    ///     auto [left, right] = body().split(1, 2);
    template <class... Shares>
    auto split(Shares... shares)
    {
        QBoxLayout* line = addLine();
        return std::tuple<Side<Shares>...>{addSide(line, shares)...};
    }

    /// Makes it take the height that is left, as it does by itself when something fills it.
    Panel& grow(int stretch = 1);

    void refresh() override;

private:
    friend class Pages;
    friend class Window;
    template <class>
    using Side = Panel&;

    QGridLayout* grid(bool ofCells);
    QBoxLayout* addLine();
    Panel& addSide(QBoxLayout* line, int share);
    Panel& nest(QWidget* widget, int margin);
    void append(QWidget* widget, int stretch = 0);

    QBoxLayout* m_layout;
    /// Where the next thing goes: above the spare room and the buttons.
    int m_next = 0;
    QGridLayout* m_grid = nullptr;
    bool m_gridOfCells = false;
    std::function<void(int stretch)> m_onGrow;
    QTabWidget* m_tabs = nullptr;
};

/// Pages behind tabs; Ctrl+PgUp and Ctrl+PgDn turn them from anywhere in the window.
class Pages : public ControlOf<Pages> {
public:
    explicit Pages(Window& window);

    /// The page's visibleIf() and enabledIf() govern its tab.
    Panel& add(const QString& title);
    Pages& onChange(Action action) { return set(m_onChange, std::move(action)); }
    /// Only the window's actions turn the pages: no tabs are shown, and Ctrl+PgUp and Ctrl+PgDn do nothing.
    Pages& withoutTabs();
    bool hasTabs() const { return m_hasTabs; }

    /// Counted from 0, hidden pages included.
    int current() const;
    bool isCurrent(const Panel& page) const;
    void setCurrent(int index);
    void setCurrent(const Panel& page);
    void turn(int step);

private:
    QTabWidget* tabs() const;

    Action m_onChange;
    bool m_hasTabs = true;
};

} // namespace zan
