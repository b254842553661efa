#pragma once

#include "kit/binding.h"
#include "kit/guard.h"

#include <QObject>

namespace zan {

class Window;

/// The rows that a window works on, filtered and ordered, with one of them current. Inputs show the current row and
/// grids show them all. An item is a row's place in what was loaded; a row is its place in the list as it is shown.
class RowSource : public QObject {
public:
    using SortKey = std::function<Value(int item)>;

    int count() const { return int(m_shown.size()); }
    /// Without the rows that are marked for deletion.
    int liveCount() const;
    bool hasRow() const { return m_current >= 0; }
    /// -1 when there is none.
    int current() const { return m_current; }
    int item(int row) const { return m_shown[row]; }
    int currentItem() const { return hasRow() ? m_shown[m_current] : -1; }

    /// Beyond either end is that end.
    void moveTo(int row);
    /// Goes to the first row whose item passes; false, and no move, if none does.
    bool seekItem(const std::function<bool(int item)>& test);
    /// Makes no row current, until the next move or reload.
    void deselect();
    /// Reads the rows again and stays on the current one, or near it.
    void reload();
    /// Applies the filter again after what it looks at has changed.
    void refilter();

    void sortBy(SortKey key, bool descending = false);
    void sortAsStored();
    /// The order in which the rows were read.
    void unsort() { sortBy({}); }

    /// A new row at the end, made current.
    void append();
    /// A deleted row stays in the list, marked, until the change is stored.
    bool isDeleted(int row) const { return isMarked(item(row)); }
    void setDeleted(bool deleted);

    /// After another row has become current, and the rows that depend on it have been read.
    void onMove(Action action) { m_onMove.push_back(std::move(action)); }
    /// After a row was appended, deleted or brought back.
    void onCountChange(Action action) { m_onCountChange.push_back(std::move(action)); }
    /// These rows are read again, from their first, whenever the parent moves.
    void follow(RowSource& parent);
    bool isFollower() const { return m_follower; }

    /// Whether the current row is the only one that can be reached in edit mode.
    bool isPinnedWhileEditing() const { return m_pinned; }
    void pinWhileEditing(bool pinned = true) { m_pinned = pinned; }
    /// Changes whenever the list is put together anew.
    int revision() const { return m_revision; }
    /// Nothing if the column is of another table.
    virtual std::optional<Binding> bind(ColumnRef) { return {}; }

protected:
    explicit RowSource(Window& window) : m_window(window) {}

    /// Reads the items, and returns what has become of the one that was current: -1 if it is gone.
    virtual int load(int currentItem) = 0;
    virtual int itemCount() const = 0;
    virtual bool passes(int) const { return true; }
    /// The item is about to become current.
    virtual void arrive(int) {}
    virtual qint64 storedPosition(int item) const { return item; }
    virtual int appendItem();
    virtual bool isMarked(int) const { return false; }
    virtual void mark(int item, bool deleted);

    /// Reads the rows as a new list, and goes to the first.
    void restart();

private:
    void arrange(int wantedItem, bool itemsUnchanged);
    void sort();
    void arrived(bool moved);
    void countChanged();

    Window& m_window;
    std::vector<int> m_shown;
    int m_current = -1;
    int m_revision = 0;
    SortKey m_sortKey;
    bool m_descending = false;
    bool m_pinned = false;
    bool m_follower = false;
    std::vector<RowSource*> m_followers;
    std::vector<Action> m_onMove;
    std::vector<Action> m_onCountChange;
};

} // namespace zan
