/*
 * Keeps working copies of rows in memory, each beside the stored row it came from, and writes the
 * differences together. m_entries owns the copies in order of arrival, and m_stored finds those of
 * stored rows by type and record number. Rows come in through editRow(), addRow() and
 * selectRows(); the references handed out stay valid until clear(), because a copy is assigned to
 * but never replaced. save() works in one transaction: it takes in other users' changes, writes,
 * and makes the written rows the new originals. If writing fails, the copies get their pending
 * edits back.
 */
#include "store/edit_buffer.h"

#include "store/cell.h"

#include <algorithm>

namespace zan {

struct EditBuffer::Entry {
    std::unique_ptr<Row> row;
    std::unique_ptr<Row> original; ///< Null for a new row.

    bool isChanged() const
    {
        // A value changed and then changed back does not count. A new row counts until it is
        // marked deleted.
        return original ? row->deleted != original->deleted || !sameValues(*row, *original) : !row->deleted;
    }

    void reset(const Row& stored)
    {
        row->assign(stored);
        original = stored.clone();
    }

    void discard()
    {
        // A new row has no earlier state, so it is marked deleted: it no longer counts as changed
        // and write() passes over it.
        if (original)
            row->assign(*original);
        else
            row->deleted = true;
    }

    /// Puts the pending changes on top of a newer stored row.
    void rebase(const Row& stored)
    {
        // The edits must be saved before reset() overwrites them. With original a=1, b=1, edited
        // a=2 and newly stored b=5, the row becomes a=2, b=5 over an original of a=1, b=5. Where
        // both sides changed a column, the pending value wins.
        const std::unique_ptr<Row> edited = row->clone();
        const std::vector<int> columns = edited->differences(*original);
        reset(stored);
        row->deleted = edited->deleted;
        for (const int column : columns)
            row->set(column, edited->get(column));
    }
};

EditBuffer::EditBuffer(Database& db) : m_db(db) {}

EditBuffer::~EditBuffer() = default;

EditBuffer::Entry* EditBuffer::find(const Row& row) const
{
    // A caller's own copy of a stored row finds its entry by record number. New rows have none yet
    // and are known only by their address in the buffer.
    if (Entry* entry = m_stored.value({&row.type(), row.recno}))
        return entry;
    const auto found = std::ranges::find_if(m_entries, [&](const auto& entry) { return entry->row.get() == &row; });
    return found == m_entries.end() ? nullptr : found->get();
}

Row& EditBuffer::editRow(const Row& row)
{
    if (Entry* entry = find(row)) {
        // Another copy of the row refreshes an entry without edits; pending edits are never
        // overwritten.
        if (entry->row.get() != &row && !entry->isChanged())
            entry->reset(row);
        return *entry->row;
    }
    // An unstored row from outside is copied in as a new one, so passing it twice adds two rows.
    if (!row.isStored())
        return addRow(row);
    Entry* entry = m_entries.emplace_back(new Entry{row.clone(), row.clone()}).get();
    m_stored.insert({&row.type(), row.recno}, entry);
    return *entry->row;
}

Row& EditBuffer::addRow(const RowType& type)
{
    Row& row = addRow(type.blank());
    m_db.applyDefaults(row);
    return row;
}

Row& EditBuffer::addRow(const Row& values)
{
    Row& row = *m_entries.emplace_back(new Entry{values.clone(), nullptr})->row;
    // Copying a stored row this way gives a new row, to be inserted under a number of its own.
    row.recno = 0;
    row.deleted = false;
    return row;
}

void EditBuffer::remove(const Row& row)
{
    // Only the mark is set; the database hears of it in save(). A new row marked so is never
    // inserted.
    editRow(row).deleted = true;
}

/// The stored rows of the selection without a pending change, and the changed or new rows that it takes in.
std::vector<const Row*> EditBuffer::overlay(const Selection& selection,
                                            const std::vector<std::unique_ptr<Row>>& stored) const
{
    std::vector<const Row*> rows;
    for (const std::unique_ptr<Row>& row : stored) {
        // A changed row is judged by its working copy in the next loop, since an edit can take it
        // out of the selection or bring it in.
        const Entry* entry = m_stored.value({&row->type(), row->recno});
        if (!entry || !entry->isChanged())
            rows.push_back(row.get());
    }
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (selection.matches(*entry->row) && entry->isChanged())
            rows.push_back(entry->row.get());
    }
    std::ranges::stable_sort(rows, [&](const Row* a, const Row* b) { return selection.comesBefore(*a, *b); });
    return rows;
}

std::vector<Row*> EditBuffer::selectRows(const Selection& selection)
{
    // Must outlive the loop, as overlay() returns pointers into it.
    const auto stored = selection.rows();
    std::vector<Row*> rows;
    for (const Row* row : overlay(selection, stored))
        rows.push_back(&editRow(*row));
    return rows;
}

std::vector<std::unique_ptr<Row>> EditBuffer::peekRows(const Selection& selection) const
{
    const auto stored = selection.rows();
    std::vector<std::unique_ptr<Row>> rows;
    for (const Row* row : overlay(selection, stored))
        rows.push_back(row->clone());
    return rows;
}

const Row* EditBuffer::originalRow(const Row& row) const
{
    const Entry* entry = find(row);
    return entry ? entry->original.get() : nullptr;
}

Row* EditBuffer::workingCopy(const Row& stored) const
{
    const Entry* entry = m_stored.value({&stored.type(), stored.recno});
    return entry ? entry->row.get() : nullptr;
}

std::vector<Row*> EditBuffer::pendingRows(const RowType& type) const
{
    std::vector<Row*> rows;
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (&entry->row->type() == &type && entry->isChanged())
            rows.push_back(entry->row.get());
    }
    return rows;
}

void EditBuffer::reloadUnchanged(const RowType& type)
{
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (&entry->row->type() != &type || !entry->original || entry->isChanged())
            continue;
        // When the row is gone the original is marked deleted, and discard() carries that over to
        // the working copy.
        if (!m_db.reload(*entry->original))
            entry->original->deleted = true;
        entry->discard();
    }
}

bool EditBuffer::isDirty() const
{
    return std::ranges::any_of(m_entries, &Entry::isChanged);
}

bool EditBuffer::isChanged(const Row& row) const
{
    const Entry* entry = find(row);
    return entry && entry->isChanged();
}

Verdict EditBuffer::adoptOthersChanges()
{
    Verdict verdict;
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (!entry->original || (entry->original->deleted && entry->row->deleted))
            continue;
        const std::unique_ptr<Row> stored = entry->original->clone();
        if (!m_db.reload(*stored))
            stored->deleted = true;
        const bool removed = stored->deleted && !entry->original->deleted;

        // Nothing of the user's is lost here: there was no edit, or both sides deleted the row.
        if (!entry->isChanged() || (removed && entry->row->deleted)) {
            entry->reset(*stored);
        } else if (removed) {
            return Refusal{"A tételt közben egy másik felhasználó törölte, ezért a módosítás nem menthető."};
        } else if (!m_db.differences(*stored, *entry->original).empty()) {
            // The loop goes on, so one refused save rebases all such rows, and the next save
            // passes unless something changed again.
            entry->rebase(*stored);
            verdict = Refusal{changedMeanwhileText};
        }
    }
    return verdict;
}

Verdict EditBuffer::write(const Step& before, const Step& after)
{
    if (Verdict refusal = before ? before() : Verdict())
        return refusal;
    // Deletions free their keys first, then changes, and new rows come last.
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (entry->original && entry->row->deleted && !entry->original->deleted)
            m_db.remove(*entry->row);
    }
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (entry->original && !entry->row->deleted && entry->isChanged())
            m_db.update(*entry->original, *entry->row);
    }
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (!entry->original && !entry->row->deleted)
            m_db.insert(*entry->row);
    }
    return after ? after() : Verdict();
}

Verdict EditBuffer::save(const Step& before, const Step& after, const Step& adopt)
{
    // Opened before the comparison with the stored rows, so that it and the writes share one
    // transaction.
    Transaction transaction(m_db);
    Verdict refusal = adoptOthersChanges();
    // adopt runs even after a refusal, but the earlier refusal is the one reported.
    if (Verdict adopted = adopt ? adopt() : Verdict(); !refusal)
        refusal = adopted;
    if (refusal)
        return refusal;

    // Copied after the adoption, so a failed write returns to the rebased rows. Storing rounds
    // values and gives record numbers, which must not outlast a rollback.
    std::vector<std::unique_ptr<Row>> pending;
    for (const std::unique_ptr<Entry>& entry : m_entries)
        pending.push_back(entry->row->clone());
    try {
        if (Verdict refused = write(before, after)) {
            restore(pending);
            return refused;
        }
        // Within the try, because a commit can fail too and then needs the same restore.
        transaction.commit();
    } catch (const ColumnError& error) {
        restore(pending);
        return error.refusal();
    } catch (...) {
        restore(pending);
        throw;
    }

    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (entry->row->isStored()) {
            entry->original = entry->row->clone();
            // Rows just inserted have their number now and are found by it from here on.
            m_stored.insert({&entry->row->type(), entry->row->recno}, entry.get());
        }
    }
    return {};
}

/// Takes back what a failed save did to the working copies.
void EditBuffer::restore(const std::vector<std::unique_ptr<Row>>& pending)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.original)
            entry.row->recno = 0;
        // Copies are matched by position, so the steps of a save may add entries but not clear the
        // buffer. Entries added during the save have no copy and are discarded.
        if (i < pending.size())
            entry.row->assign(*pending[i]);
        else
            entry.discard();
    }
}

void EditBuffer::discard()
{
    for (const std::unique_ptr<Entry>& entry : m_entries)
        entry->discard();
}

void EditBuffer::discard(const Row& row)
{
    if (Entry* entry = find(row))
        entry->discard();
}

void EditBuffer::clear()
{
    // m_stored holds bare pointers to the entries that m_entries owns, so both are emptied
    // together.
    m_stored.clear();
    m_entries.clear();
}

} // namespace zan
