#pragma once

#include "payroll/returns/return_row.h"

#include <QSet>

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace zan::returns {

/// The codes that amounts were sent to but that name no numeric column of the year's table, so that a run can say
/// which amounts its returns lack.
class MissedCodes {
public:
    struct Entry {
        ReturnTable table;
        QString code; ///< In capitals.
        int times = 0;
        Number total;
    };

    void note(ReturnTable table, const QString& code, const Number& amount);
    bool isEmpty() const { return m_entries.empty(); }
    /// By table and code.
    std::vector<Entry> entries() const;

private:
    std::map<std::pair<ReturnTable, QString>, Entry> m_entries;
};

/// Every return table as a company's tax year has it, read once for a run over many persons.
class ReturnLayout {
public:
    explicit ReturnLayout(const Database& db);
    const ReturnColumns& columns(ReturnTable table) const { return m_columns[static_cast<int>(table)]; }

private:
    std::deque<ReturnColumns> m_columns;
};

/// Which of a person's rows of the month an update reaches; an empty filter lets every row through.
using RowFilter = std::function<bool(const ReturnRow&)>;

/// What tells a split of the relationship apart: values of the columns of the year's split key. A column that the
/// year's key lacks is not compared, and one that it has but the split leaves out must be blank.
using SplitKey = std::map<QString, Value>;

/// What becomes of a person's other splits of the month when one is found or made: a rebuild deletes them, a
/// further item of the month keeps them.
enum class OtherSplits { Delete, Keep };

/// A person's rows of one posting month in the return tables, held in memory from reading to storing. Each table has
/// one row of the person and month at most, but adjbev and adjbev2, which have one for each split; the rows that stand
/// in the way of that, duplicates left by an earlier run or made by another user meanwhile, are deleted on storing.
/// A row that it hands out stays where it is for as long as it lives.
class PersonReturns {
public:
    /// Reads the person's rows of the month, deleted ones too, from every table that the year has.
    PersonReturns(const Database& db, const QString& person, const QString& month, MissedCodes* missed = nullptr);
    PersonReturns(const PersonReturns&) = delete;
    PersonReturns& operator=(const PersonReturns&) = delete;

    const QString& person() const { return m_person; }
    const QString& month() const { return m_month; }
    const ReturnColumns& columns(ReturnTable table) const { return part(table).columns; }

    /// The person's live row of the month; null when there is none. Of a table with splits, the first split.
    ReturnRow* find(ReturnTable table);
    /// The same, made when missing: a deleted row is recalled before a new one is made, and the person's further
    /// rows of the month (of a table with splits, the other splits) will be deleted. `today` goes into a new row's
    /// `adj50` where the year has it. Null when the year lacks the table.
    ReturnRow* findOrMake(ReturnTable table, Date today);

    /// The live split of that key, if any.
    ReturnRow* findSplit(ReturnTable table, const SplitKey& key);
    /// The split of that key, recalled or made with the key's values when missing. Further live rows of the same key
    /// will be deleted in any case. Null when the year lacks the table.
    ReturnRow* findOrMakeSplit(ReturnTable table, const SplitKey& key, OtherSplits others, Date today);

    /// The live rows that the filter lets through, in stored order.
    std::vector<ReturnRow*> rows(ReturnTable table, const RowFilter& filter = {});

    /// Adds the amount to the field of the code in every live row that the filter lets through, and returns how
    /// many rows received it. A code that names no numeric column of the year's table puts nothing anywhere and
    /// is noted as missed.
    int add(ReturnTable table, const QString& code, const Number& amount, const RowFilter& filter = {});

    /// Sets the field in every live row that the filter lets through, where the year has the column, and returns how
    /// many rows it reached.
    int set(ReturnTable table, const QString& code, const Value& value, const RowFilter& filter = {});

    /// Writes every row in one transaction, which joins the caller's where one is open: new rows, changes, recalls
    /// and deletions. The person's live rows of the month that another user made meanwhile in the way of these go.
    void store(Database& db);

private:
    friend class MonthReturns;
    using Rows = std::vector<std::unique_ptr<Row>>;

    PersonReturns(const Database& db, std::shared_ptr<const ReturnLayout> layout, const QString& person,
                  const QString& month, MissedCodes* missed, bool read);
    void adopt(ReturnTable table, std::unique_ptr<Row> row);

    struct Held {
        ReturnRow row;
        std::unique_ptr<Row> stored; ///< As last read or written; null for a new row.

        bool changed() const;
    };
    struct Part {
        const ReturnColumns& columns;
        /// In stored order; new ones at the end. Rows stay where they are as more come, and a table without rows of
        /// the person holds nothing: a month of many persons has few rows in most tables.
        std::list<Held> rows;
    };

    const Part& part(ReturnTable table) const { return m_parts[static_cast<int>(table)]; }
    Part& part(ReturnTable table) { return m_parts[static_cast<int>(table)]; }
    ReturnRow* place(Part& part, const SplitKey* key, OtherSplits others, Date today);
    ReturnRow& make(Part& part, Date today);
    bool hasKey(const Part& part, const ReturnRow& row, const SplitKey& key) const;
    bool sameSplit(const Part& part, const ReturnRow& a, const ReturnRow& b) const;
    /// `current`: the person's live rows of the month in the table, as the transaction sees them. Without `keep` the
    /// part's rows go once they are stored, for an owner that stores them no more.
    void storePart(Database& db, Part& part, Rows current, bool keep = true);

    const Database* m_db;
    std::shared_ptr<const ReturnLayout> m_layout;
    QString m_person;
    QString m_month;
    MissedCodes* m_missed;
    bool m_erasesDeleted = false; ///< Of rows made afresh: a row written and deleted since goes for good.
    std::vector<Part> m_parts;
};

/// Every person's rows of one posting month, read with one query a table and stored in one transaction: for a run
/// over many persons.
class MonthReturns {
public:
    MonthReturns(const Database& db, const QString& month, MissedCodes* missed = nullptr);
    /// Rows made afresh: the month's stored rows are not read, and storing deletes every one of them for good before
    /// it writes these. For a run that rebuilds the whole month.
    struct Afresh {};
    MonthReturns(const Database& db, const QString& month, Afresh, MissedCodes* missed = nullptr);

    const QString& month() const { return m_month; }
    /// The person's rows; none yet for a person who had none.
    PersonReturns& of(const QString& person);

    /// Of rows made afresh: writes the person's rows now, in the caller's open transaction, and lets them go, so that
    /// a run over a large month holds only the persons that it is still at work on; a later of() reads them back. The
    /// month's store puts every row where one store of the month would have put it, under the number it would have
    /// given it. For a person whose rows no later phase changes: a row written and then deleted is erased again.
    void storePerson(Database& db, const QString& person);

    /// Every person's rows in one transaction, which joins the caller's where one is open. The rows go as they are
    /// stored, so that a large month is not held twice.
    void store(Database& db);

private:
    /// Of rows made afresh: the month's stored rows go for good before the first of these is written.
    void eraseStored(Database& db);
    /// Of rows made afresh: the month's rows in the order of their persons and numbered as one store of the month
    /// would have written them, whoever of them storePerson() wrote first.
    void orderByPerson(Database& db, const RowType& type);

    const Database* m_db;
    std::shared_ptr<const ReturnLayout> m_layout;
    QString m_month;
    MissedCodes* m_missed;
    bool m_afresh = false;
    bool m_erased = false;
    bool m_storedEarly = false; ///< storePerson() wrote some rows before the month's store.
    std::map<QString, std::unique_ptr<PersonReturns>> m_persons;
    QSet<QString> m_stored; ///< The persons whose rows storePerson() wrote and let go.
};

} // namespace zan::returns
