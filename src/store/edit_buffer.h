#pragma once

#include "store/database.h"

namespace zan {

/// What a save that is refused once for another user's change says.
inline constexpr const char* changedMeanwhileText = "A tételt közben egy másik felhasználó módosította.\n"
                                                    "Az ő változtatásai most már látszanak, az Önéi megmaradtak. "
                                                    "Kérem, ellenőrizze az adatokat, és mentsen újra.";

/// Pending changes to rows of any tables of one database, saved or discarded as a whole. It holds no lock.
/// The references that it hands out stay valid until clear(), also over save() and discard().
class EditBuffer {
public:
    explicit EditBuffer(Database& db);
    ~EditBuffer();

    Database& db() const { return m_db; }

    /// The working copy of a stored row (read with all its columns); the same one each time it is asked for.
    template <class R>
    R& edit(const R& row)
    {
        return static_cast<R&>(editRow(row));
    }
    /// A new row with the columns' defaults, or with the given values. Rows are stored in the order of adding.
    template <class R>
    R& add()
    {
        return static_cast<R&>(addRow(R::rowType()));
    }
    template <class R>
    R& add(const R& values)
    {
        return static_cast<R&>(addRow(values));
    }
    /// Marks a row for deletion: a working copy, or any stored row.
    void remove(const Row& row);

    /// The working copies of the rows that the query would find if the buffer were saved. Copies without a pending
    /// change are brought up to date with the database on the way.
    template <class R>
    std::vector<R*> rows(const Query<R>& query)
    {
        std::vector<R*> typed;
        for (Row* row : selectRows(query))
            typed.push_back(static_cast<R*>(row));
        return typed;
    }
    /// The same rows as values, for checks; the buffer stays as it is.
    template <class R>
    std::vector<R> peek(const Query<R>& query) const
    {
        std::vector<R> typed;
        for (const auto& row : peekRows(query))
            typed.push_back(std::move(static_cast<R&>(*row)));
        return typed;
    }

    /// A working copy as it was read; null for a new row.
    template <class R>
    const R* original(const R& row) const
    {
        return static_cast<const R*>(originalRow(row));
    }

    // The same for a row type that is known only at run time.
    Row& editRow(const Row& row);
    Row& addRow(const RowType& type);
    Row& addRow(const Row& values);
    std::vector<Row*> selectRows(const Selection& selection);
    std::vector<std::unique_ptr<Row>> peekRows(const Selection& selection) const;
    const Row* originalRow(const Row& row) const;

    /// The working copy of a stored row, if it has one.
    Row* workingCopy(const Row& stored) const;
    /// The new, changed and removed rows of one table.
    std::vector<Row*> pendingRows(const RowType& type) const;
    /// Brings that table's working copies without a pending change up to date.
    void reloadUnchanged(const RowType& type);

    bool isDirty() const;
    bool isChanged(const Row& row) const;

    /// A step of the save's transaction; its refusal calls the save off.
    using Step = std::function<Verdict()>;

    /// Stores everything in one transaction. `before` runs first (last checks, taking a new number) and may change
    /// working copies; `after` runs once the rows are written (making other rows follow), while original() still
    /// tells what they were. A refusal or an exception leaves the database and the pending changes as they were.
    ///
    /// A row that someone else has changed meanwhile is refused once: its working copy takes their values in the
    /// columns not edited here, so that saving again goes through and loses neither's work. `adopt` runs next, before
    /// anything is written, for rows that someone else has stored meanwhile in the place of a new row of the buffer:
    /// what it changes stays when it refuses, in the same way.
    [[nodiscard]] Verdict save(const Step& before = {}, const Step& after = {}, const Step& adopt = {});

    /// Takes the pending changes back. A dropped new row reads as deleted.
    void discard();
    void discard(const Row& row);
    /// Forgets every row.
    void clear();

private:
    struct Entry;

    Entry* find(const Row& row) const;
    std::vector<const Row*> overlay(const Selection& selection, const std::vector<std::unique_ptr<Row>>& stored) const;
    void restore(const std::vector<std::unique_ptr<Row>>& pending);
    Verdict adoptOthersChanges();
    Verdict write(const Step& before, const Step& after);

    Database& m_db;
    std::vector<std::unique_ptr<Entry>> m_entries;
    QHash<std::pair<const RowType*, RecNo>, Entry*> m_stored;
};

} // namespace zan
