/*
 * Keeps a filtered, sorted list of item numbers and one current position in it. Reloading,
 * filtering and sorting all end in arrange(), which rebuilds the list and looks for the current
 * item again. Moves, and an arrange() that needs more than a refresh, go on to arrived(): the
 * subclass prepares the item, the followers read again, and after a move the actions run last, so
 * they see the followers' new rows.
 */
#include "kit/row_source.h"

#include "core/text.h"
#include "kit/window.h"

#include <numeric>

namespace zan {

int RowSource::liveCount() const
{
    return int(std::ranges::count_if(m_shown, [this](int item) { return !isMarked(item); }));
}

void RowSource::moveTo(int row)
{
    // The lower bound is applied first, so an empty list gives min(0, -1) = -1, which means no
    // row. With five rows, 9 becomes 4 and -3 becomes 0.
    row = std::min(std::max(row, 0), count() - 1);
    if (row != std::exchange(m_current, row))
        arrived(true);
}

bool RowSource::seekItem(const std::function<bool(int)>& test)
{
    const auto found = std::ranges::find_if(m_shown, test);
    if (found == m_shown.end())
        return false;
    moveTo(int(found - m_shown.begin()));
    return true;
}

void RowSource::deselect()
{
    if (std::exchange(m_current, -1) >= 0)
        arrived(true);
}

void RowSource::reload()
{
    const Window::RefreshLater once(m_window);
    arrange(load(currentItem()), false);
}

void RowSource::restart()
{
    // With no current item there is nothing to find again, so arrange() falls back to row 0 and
    // reports a move.
    m_current = -1;
    m_shown.clear();
    reload();
}

void RowSource::refilter()
{
    arrange(currentItem(), true);
}

void RowSource::sortBy(SortKey key, bool descending)
{
    m_sortKey = std::move(key);
    m_descending = descending;
    refilter();
}

void RowSource::sortAsStored()
{
    sortBy([this](int item) { return Value(storedPosition(item)); });
}

void RowSource::arrange(int wantedItem, bool itemsUnchanged)
{
    m_shown.clear();
    for (int item = 0; item < itemCount(); ++item) {
        if (passes(item))
            m_shown.push_back(item);
    }
    if (m_sortKey)
        sort();
    ++m_revision;

    const auto found = std::ranges::find(m_shown, wantedItem);
    const bool stayed = found != m_shown.end();
    // When the item is lost, a refilter goes to the first row, but a reload keeps the position: 4
    // becomes 3 if four rows are left.
    const int fallback = itemsUnchanged ? 0 : std::max(m_current, 0);
    m_current = stayed ? int(found - m_shown.begin()) : std::min(fallback, count() - 1);
    if (stayed && itemsUnchanged)
        m_window.refresh();
    else
        arrived(!stayed);
}

void RowSource::sort()
{
    std::vector<Value> values;
    std::vector<QCollatorSortKey> textKeys;
    for (const int item : m_shown)
        values.push_back(m_sortKey(item));
    // Collation keys are used only if every value is text; a single other value switches the whole
    // sort to compare().
    if (std::ranges::all_of(values, &Value::isText)) {
        for (const Value& value : values)
            textKeys.push_back(hungarianSortKey(value.text()));
    }

    std::vector<int> order(m_shown.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int difference = textKeys.empty() ? compare(values[a], values[b]) : textKeys[a].compare(textKeys[b]);
        return m_descending ? difference > 0 : difference < 0;
    });
    // `order` holds places in m_shown, not items: {1, 2, 0} over the items {2, 5, 7} gives {5, 7,
    // 2}.
    for (int& position : order)
        position = m_shown[position];
    m_shown = std::move(order);
}

void RowSource::arrived(bool moved)
{
    const Window::RefreshLater once(m_window);
    if (hasRow())
        arrive(currentItem());
    for (RowSource* follower : m_followers)
        moved ? follower->restart() : follower->reload();
    if (moved) {
        for (const Action& action : m_onMove)
            action();
    }
}

void RowSource::append()
{
    // Bypasses filter and sort, so the new row stays last until the next arrange().
    m_shown.push_back(appendItem());
    ++m_revision;
    moveTo(count() - 1);
    countChanged();
}

void RowSource::setDeleted(bool deleted)
{
    if (!hasRow() || deleted == isDeleted(m_current))
        return;
    mark(currentItem(), deleted);
    countChanged();
}

void RowSource::countChanged()
{
    for (const Action& action : m_onCountChange)
        action();
    m_window.refresh();
}

void RowSource::follow(RowSource& parent)
{
    m_follower = true;
    // The parent keeps a plain pointer and never drops it, so the follower must still exist
    // whenever the parent moves or reloads.
    parent.m_followers.push_back(this);
}

int RowSource::appendItem()
{
    throw Error("Ez a lista nem bővíthető.");
}

void RowSource::mark(int, bool)
{
    throw Error("Ebből a listából nem lehet törölni.");
}

} // namespace zan
