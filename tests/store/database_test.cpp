/*
 * Runs the database layer against real SQLite files in a temporary folder and checks what ends up
 * stored, not only what the objects in memory say. A test usually writes through the `db`
 * connection and reads back through a second one opened on `path`, which stands for another user
 * and sees only what was committed. Where the stored form itself matters, the `sqlite3` shell
 * reads or alters the file without going through this layer. Tests on joined files build a second
 * company, close the creating connection, and then write both files under one transaction of `db`.
 * Rollback happens by leaving a scope without a commit, so the order of declarations and the inner
 * blocks are part of what is tested.
 */
#include "store_fixture.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "rows/arfolyam.h"
#include "rows/berjogcm.h"
#include "rows/zanber.h"
#include "rows/zankodszo.h"
#include "rows/zantovar.h"
#include "store/transaction.h"

#include <QProcess>
#include <sqlite3.h>

namespace zan::test {
namespace {

using DatabaseTest = StoreTest;

// Needs `sqlite3` on the search path. Only the standard output comes back, so a statement that
// SQLite refuses shows as empty text, not as a failure here.
QString sqliteShell(const QString& path, const QString& sql)
{
    QProcess shell;
    shell.start("sqlite3", {path, sql});
    EXPECT_TRUE(shell.waitForFinished());
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

TEST_F(DatabaseTest, StoringRoundsAndTrimsAndReadsBackExactly)
{
    auto row = db.newRow<Zanpot>();
    EXPECT_EQ(row.pot11, 1);
    row.pot12 = -1000.5_n;
    row.pot13 = Date(2025, 2, 28);
    // The exact tie matters: as a binary double 1.005 lies slightly below the half and would round
    // to 1.00, so the 1.01 expected below holds only with decimal arithmetic.
    row.pot14 = 1.005_n;
    row.pot16 = " őű'\"  ";
    db.insert(row);

    // `insert` puts the rounded and trimmed values back into the caller's row. Halves go away from
    // zero, so -1000.5 becomes -1001, and only trailing blanks are cut, while the leading one
    // stays.
    EXPECT_EQ(row.pot12, -1001);
    EXPECT_EQ(row.pot14, 1.01_n);
    EXPECT_EQ(row.pot16, " őű'\"");
    EXPECT_TRUE(sameValues(row, *Database(path).from<Zanpot>().first()));
    // Columns answer to their names in any case.
    for (const char* name : {"POT12", "Pot12", "pOT12"})
        EXPECT_EQ(row.type().indexOf(name), row.type().indexOf("pot12")) << name;
    // A name has to match as a whole: a shorter or longer one, an empty one and one that differs
    // by an accent give -1.
    for (const char* name : {"POT99", "pot1", "pot123", "", "pót12"})
        EXPECT_EQ(row.type().indexOf(name), -1) << name;
    // Folding case has to reach beyond ASCII here, since the column's name begins with an accented
    // letter. The expected index comes from the member's place in the blank row, so it does not
    // rest on the lookup by name that is being tested.
    const RowType& rates = Arfolyam::rowType();
    for (const char* name : {"árfolyam", "ÁRFOLYAM", "Árfolyam"})
        EXPECT_EQ(rates.indexOf(name), rates.indexOfMember(&static_cast<const Arfolyam&>(rates.blank()).arfolyam))
            << name;
}

TEST_F(DatabaseTest, ARowSavedAgainstHowItWasReadWritesOnlyWhatChangedSince)
{
    auto row = db.newRow<Zanpot>();
    row.pot12 = 10;
    row.pot16 = "mine";
    db.insert(row);
    // This copy has to be taken before `row` changes, because `save` finds the columns to write by
    // comparing the two. At the save `pot12` goes from 10 to 20 and `deleted` from false to true,
    // but `pot16` is "mine" in both, so the "theirs" stored meanwhile is not overwritten.
    const Zanpot asRead = row;
    Zanpot theirs = *Database(path).from<Zanpot>().first();
    theirs.pot16 = "theirs";
    Database(path).save(theirs);

    row.pot12 = 20;
    row.deleted = true;
    db.save(asRead, row);
    // The saved row is marked deleted, so without `withDeleted` the query would find nothing and
    // there would be no row to dereference.
    const Zanpot stored = *Database(path).from<Zanpot>().withDeleted().first();
    EXPECT_EQ(stored.pot12, 20);
    EXPECT_TRUE(stored.deleted);
    EXPECT_EQ(stored.pot16, "theirs"); // a column that this one left alone keeps the other user's change
}

TEST_F(DatabaseTest, AJoinedFileIsCommittedAndRolledBackWithThisOne)
{
    const QString otherPath = folder.filePath("other.db");
    {
        Database created(otherPath, Database::Mode::Create);
        created.createCompanyTables(2025);
    }
    Database other(otherPath);
    const auto addTo = [](Database& into, const Number& amount) {
        Zanpot row = into.newRow<Zanpot>();
        row.pot12 = amount;
        into.insert(row);
        return row;
    };
    addTo(db, 1);
    addTo(other, 2);
    // Opens both files anew at each call, so it shows the committed state and not what the
    // connections inside the transaction see.
    const auto both = [&] {
        return std::pair(Database(path).from<Zanpot>().first()->pot12,
                         Database(otherPath).from<Zanpot>().first()->pot12);
    };

    // The rollback has to come first: it leaves 1 and 2 in place for the second round to start
    // from, and the check in the rollback branch expects just these.
    for (const bool committed : {false, true}) {
        // A second joining after the first one ended finds the file afresh.
        JoinedDatabase joined(db, other);
        // Declared after `joined`, so it is destroyed first: a rollback runs while the other file
        // is still joined.
        Transaction transaction(db);
        const Zanpot mineAsRead = *db.from<Zanpot>().first();
        const Zanpot theirsAsRead = *other.from<Zanpot>().first();
        Zanpot mine = mineAsRead;
        Zanpot theirs = theirsAsRead;
        mine.pot12 = 10;
        theirs.pot12 = 20;
        db.save(mineAsRead, mine);
        joined.save(theirsAsRead, theirs);
        // The refused save must not spoil the transaction. The 20 written before it is still there
        // to be committed, as the check after the loop shows.
        theirs.pot12 = 1'000'000'000; // too wide for the other file's column
        EXPECT_TRUE(errorOf([&] { joined.save(theirsAsRead, theirs); }).message().contains("zanpot.pot12"));
        if (committed)
            transaction.commit();
        else
            EXPECT_EQ(both(), std::pair(Number(1), Number(2))) << "another user sees neither before the commit";
    }
    EXPECT_EQ(both(), std::pair(Number(10), Number(20)));
    EXPECT_EQ(other.problems(), QStringList());
}

TEST_F(DatabaseTest, AJoinedFileIsReadByItselfWhileMoreOfItIsWrittenThanACacheHolds)
{
    const QString otherPath = folder.filePath("other.db");
    {
        Database created(otherPath, Database::Mode::Create);
        created.createCompanyTables(2025);
        // One transaction around the loop makes a single commit out of 100'000, each of which
        // would otherwise wait for the disk.
        Transaction transaction(created);
        for (int i = 0; i < 100'000; ++i) {
            Zanpot row = created.newRow<Zanpot>();
            row.zan11 = QString::number(i);
            created.insert(row);
        }
        transaction.commit();
    }
    Database other(otherPath);
    const qint64 rows = other.from<Zanpot>().count();

    // Every row of a file of some megabytes changes, each read through the file's own connection first, as a
    // write-back over a large staff does.
    JoinedDatabase joined(db, other);
    Transaction transaction(db);
    // The count serves as the highest record number, which holds because the rows went into a new
    // table and none was removed.
    for (RecNo recno = 1; recno <= rows; ++recno) {
        // This reads through `other` while `joined` holds uncommitted changes to the same file.
        // With a rollback journal, SQLite locks readers out as soon as a full page cache spills
        // into the file, so the loop gets to its end only if the changed pages stay out of the
        // file until the commit.
        const Zanpot asRead = *other.from<Zanpot>().whereRecno(recno).first();
        Zanpot row = asRead;
        row.pot12 = 1;
        joined.save(asRead, row);
    }
    transaction.commit();
    EXPECT_EQ(other.from<Zanpot>().where(&Zanpot::pot12, 1).count(), rows);
}

TEST_F(DatabaseTest, AJoinedFileIsWrittenByNobodyElseFromTheBeginningOfTheTransaction)
{
    const QString otherPath = folder.filePath("other.db");
    {
        Database created(otherPath, Database::Mode::Create);
        created.createCompanyTables(2025);
    }
    Database other(otherPath);
    addAllowance("1", 1); // a transaction of this connection before the joining

    JoinedDatabase joined(db, other);
    // Nothing is written after this line, so the lock found below comes from the beginning of the
    // transaction alone.
    const Transaction transaction(db);
    sqlite3* anotherUser = nullptr;
    // A bare SQLite handle has no busy timeout, so the refusal comes at once. `BEGIN IMMEDIATE`
    // asks for the write lock, which one connection at a time can hold.
    ASSERT_EQ(sqlite3_open_v2(otherPath.toUtf8().constData(), &anotherUser, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(anotherUser, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(anotherUser);
}

TEST_F(DatabaseTest, AJoinedCommitThatAReaderKeepsOutNamesTheFileThatHeReads)
{
    const QString otherPath = folder.filePath("other.db");
    {
        Database created(otherPath, Database::Mode::Create);
        created.createCompanyTables(2025);
    }
    addAllowance("1", 1);
    Database other(otherPath);
    Zanpot theirs = other.newRow<Zanpot>();
    other.insert(theirs);

    // Each round ends with a failed commit, whose changes are rolled back as the scope closes. The
    // second round therefore starts from the same stored values, and setting `pot12` to 2 is again
    // a real change in both files.
    for (const QString& read : {path, otherPath}) {
        // He reads for longer than a commit waits.
        Database reader(read);
        const Snapshot reading(reader);
        // The read makes sure that the reader really holds its lock, since a deferred SQLite
        // transaction takes none before its first read.
        ASSERT_TRUE(reader.from<Zanpot>().exists());

        JoinedDatabase joined(db, other);
        Transaction transaction(db);
        Zanpot mine = *db.from<Zanpot>().first();
        mine.pot12 = 2;
        db.save(mine);
        const Zanpot asRead = *other.from<Zanpot>().first();
        Zanpot changed = asRead;
        changed.pot12 = 2;
        joined.save(asRead, changed);
        // The saves above succeed beside a reader, because SQLite needs a file to itself only when
        // the changes are written into it. That is why the error is expected from the commit, and
        // why it has to tell which of the two files was busy.
        const Error error = errorOf([&] { transaction.commit(); });
        EXPECT_EQ(error.kind(), ErrorKind::Busy);
        EXPECT_EQ(error.message(), "Az adatbázist éppen más használja: " + read);
    }
}

TEST_F(DatabaseTest, AValueTooWideIsRefusedByTheColumnsName)
{
    // The width counts the characters of the value as stored, after rounding and trimming and with
    // the sign. 999'999'999.5 rounds up to ten digits and no longer fits in nine places;
    // -99'999'999 fills the nine with its sign, and -100'000'000 needs ten. The text with two
    // trailing blanks fits because ten characters remain of it.
    const struct {
        const char* column;
        Value value;
        bool fits;
    } cases[] = {
        {"pot12", 999'999'999, true},    {"pot12", 999'999'999.5_n, false}, {"pot12", -99'999'999, true},
        {"pot12", -100'000'000, false},  {"pot14", 999.99_n, true},         {"pot14", 1000, false},
        {"pot16", "1234567890  ", true}, {"pot16", "12345678901", false},
    };
    for (const auto& [column, value, fits] : cases) {
        Zanpot row;
        row.set(column, value);
        // `check` looks at the one named column and returns a problem or nothing. It has to agree
        // with what `insert` does with the same row below.
        EXPECT_EQ(db.check(row, {row.type(), column}).has_value(), !fits) << value;
        if (fits)
            db.insert(row);
        else
            EXPECT_TRUE(errorOf([&] { db.insert(row); }).message().contains(QString("zanpot.") + column));
    }
    // The four values that fit; a refused insert leaves no row behind.
    EXPECT_EQ(db.from<Zanpot>().count(), 4);
}

TEST_F(DatabaseTest, QueriesCompareKeysExactlyAndBreakTiesByStoredOrder)
{
    addAllowance("12", 1);
    addAllowance("1", 2);
    addAllowance("12", 3);
    addAllowance("2", 4);
    const auto rows = [&] { return db.from<Zanpot>(); };

    EXPECT_EQ(amounts(rows().where(&Zanpot::zan11, "1").all()), (Amounts{2}));
    EXPECT_EQ(amounts(rows().where(&Zanpot::zan11, Is::Prefixed, "1").all()), (Amounts{1, 2, 3}));
    // Keys compare as text, so "2" comes before "12" when descending. The two rows of "12" stay in
    // stored order, 1 before 3: the direction turns the keys round but not the ties.
    EXPECT_EQ(amounts(rows().orderBy(&Zanpot::zan11, Order::Descending).all()), (Amounts{4, 1, 3, 2}));
    // Only the whole keys "1" and "2" match, which gives 2 + 4; the rows of "12" stay out.
    EXPECT_EQ(rows().whereOneOf(&Zanpot::zan11, {"1", "2"}).sum(&Zanpot::pot12), 6);
    EXPECT_EQ(rows().where(&Zanpot::pot13, Is::Less, Date(1900, 1, 1)).count(), 4);
    EXPECT_FALSE(rows().where(&Zanpot::zan11, "' OR 1 --").exists());
    // The first row has "12" in `zan11`, but a column that was not asked for stays blank in the
    // row handed back.
    EXPECT_EQ(rows().only(&Zanpot::pot12).first()->zan11, "");
}

TEST_F(DatabaseTest, RowsReadAFewAtATimeComeAsOneReadingInTheOrderOfTheirKeyWouldGiveThem)
{
    for (const auto& [person, amount] : std::vector<std::pair<QString, int>>{
             {"3", 1}, {"1", 2}, {"2", 3}, {"1", 4}, {"4", 5}, {"2", 6}, {"2", 7}, {"5", 8}})
        addAllowance(person, amount);
    // Two rows that must be neither visited nor counted: the amount 9 fails the condition below,
    // and the amount 0 would pass it but its row is deleted. The total therefore stays 8.
    addAllowance("0", 9);
    Zanpot gone = addAllowance("1", 0);
    db.remove(gone);
    // With one or two rows at a time the three rows of key "2" cannot come together, so the key
    // alone cannot tell where the next portion begins. Zero is the edge case and 100 is more than
    // there are rows; the outcome has to be the same for each size.
    for (const std::size_t atOnce : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(100)}) {
        Amounts seen;
        std::vector<qint64> counts;
        db.from<Zanpot>()
            .where(&Zanpot::pot12, Is::AtMost, Number(8))
            .eachByKey(&Zanpot::zan11, atOnce, [&](Zanpot& row, qint64 done, qint64 total) {
                seen.push_back(row.pot12);
                // Packs both counters into one number: 308 means the third of 8 rows.
                counts.push_back(done * 100 + total);
            });
        EXPECT_EQ(seen, (Amounts{2, 4, 3, 6, 7, 1, 5, 8})) << atOnce;
        EXPECT_EQ(counts, (std::vector<qint64>{108, 208, 308, 408, 508, 608, 708, 808})) << atOnce;
    }
}

TEST_F(DatabaseTest, RowsRenumberedInAnOrderCloseUpAboveTheRowsBeforeThemOrShareTheirOwnNumbersAmongOthers)
{
    addAllowance("0", 1);
    const auto numbered = [&] {
        std::vector<std::pair<RecNo, Number>> rows;
        for (const Zanpot& row : db.from<Zanpot>().withDeleted().all())
            rows.emplace_back(row.recno, row.pot12);
        return rows;
    };
    using Numbered = std::vector<std::pair<RecNo, Number>>;
    // Renumbering asks for an open transaction. The row named here exists and the call is refused
    // all the same.
    EXPECT_THROW(db.renumber(Zanpot::rowType(), {1}), Error);
    Transaction transaction(db);
    std::vector<Zanpot> written;
    for (const int amount : {2, 3, 4, 5})
        written.push_back(addAllowance("1", amount));
    db.erase(written[0]);
    db.erase(written[2]);
    // The list gives the new order by present record numbers. After the erasures rows 1, 3 and 5
    // are left; the list {5, 3} puts the amount 5 at number 2 and the amount 3 at number 3,
    // closing up behind row 1.
    db.renumber(Zanpot::rowType(), {written[3].recno, written[1].recno});
    EXPECT_EQ(numbered(), (Numbered{{1, 1}, {2, 5}, {3, 3}}));
    // A row after them keeps its number; theirs go round.
    addAllowance("2", 6);
    // Rows 2 and 3 trade places within their own two numbers, so the amount 3 moves to 2 and the
    // amount 5 to 3. Neither can simply be given its new number while the other still has it.
    db.renumber(Zanpot::rowType(), {3, 2});
    EXPECT_EQ(numbered(), (Numbered{{1, 1}, {2, 3}, {3, 5}, {4, 6}}));
    transaction.commit();
}

TEST_F(DatabaseTest, AScanReadsTheChosenColumnsAsTheRowsHaveThem)
{
    addAllowance("12", 1);
    addAllowance("7", 2);
    addAllowance("12", 3);
    const auto scanned = [](const Selection& selection) {
        std::vector<std::pair<RecNo, std::vector<Value>>> found;
        selection.scan([&](RecNo recno, const std::vector<Value>& values) { found.emplace_back(recno, values); });
        return found;
    };
    const auto chosen = [&] {
        return db.from<Zanpot>().where(&Zanpot::pot12, Is::AtLeast, Number(2)).orderBy(&Zanpot::zan11);
    };
    std::vector<std::pair<RecNo, std::vector<Value>>> expected;
    // The expected values come from whole rows read by the same query, listed in the order in
    // which `only` names the columns, not in the order of the table.
    for (const Zanpot& row : chosen().all())
        expected.push_back({row.recno, {row.pot12, row.zan11}});
    EXPECT_EQ(scanned(chosen().only(&Zanpot::pot12, &Zanpot::zan11)), expected);

    // A column stored as a number reads as the text that the row type declares; a missing one as blank.
    Column column = db.column(&Zanpot::zan11);
    column.type = FieldType::Number;
    column.width = 6;
    db.changeColumn("zanpot", column);
    Database old(folder.filePath("2015.db"), Database::Mode::Create);
    old.createCompanyTables(2015);
    Berjogcm title;
    title.jog11 = "prémium";
    old.insert(title);
    // The file now holds the number 7 for this row, while `Zanpot` still declares a text, so the
    // scan has to hand out "7".
    EXPECT_EQ(scanned(db.from<Zanpot>().where(&Zanpot::pot12, Number(2)).only(&Zanpot::zan11)).front().second,
              std::vector<Value>{"7"});
    EXPECT_EQ(scanned(old.from<Berjogcm>().only(&Berjogcm::jog34, &Berjogcm::jog11)).front().second,
              (std::vector<Value>{Berjogcm().jog34, "prémium"}));
}

TEST_F(DatabaseTest, NamesSortInHungarianOrder)
{
    for (const char* name : {"Zala", "Csaba", "Ábel", "Czigány"})
        db.append("zankodszo", {{{"KOD3"}}, {{name}}});
    // Hungarian treats "cs" as a letter of its own after "c", so Czigány comes before Csaba, and Á
    // sorts with A instead of after Z.
    EXPECT_EQ(db.from<Zankodszo>().orderBy(&Zankodszo::kod3, Order::Hungarian).values(&Zankodszo::kod3),
              (std::vector<Value>{"Ábel", "Czigány", "Csaba", "Zala"}));
}

TEST_F(DatabaseTest, ListsSortedByNameInMemoryKeepTheOrderOfSql)
{
    // Equal names, in any case and with trailing blanks, keep their stored order.
    for (const char* name : {"zala", "Csaba", "Ábel  ", "Czigány", "ÁBEL", "abel", "Zala", "Dzsenifer", "Dzsida"})
        db.append("zankodszo", {{{"KOD3"}, {"KOD2", FieldType::Number}}, {{name, db.from<Zankodszo>().count()}}});
    const auto byName = [&] { return db.from<Zankodszo>().orderBy(&Zankodszo::kod3, Order::Hungarian); };
    const std::vector<Value> inSql = byName().values(&Zankodszo::kod2);
    // Each number is the row's place in the list of names above, counted from 0. "Ábel  " (2) and
    // "ÁBEL" (4) count as equal and keep their stored order, as do "zala" (0) and "Zala" (6),
    // while "abel" (5) goes before the accented ones.
    EXPECT_EQ(inSql, (std::vector<Value>{5, 2, 4, 3, 1, 7, 8, 0, 6}));
    std::vector<Value> inMemory;
    // Only `kod2` is asked for here, yet the order depends on `kod3`, so the sort has to get its
    // key although the caller does not select it.
    for (const Zankodszo& item : byName().only(&Zankodszo::kod2).all())
        inMemory.push_back(item.kod2);
    EXPECT_EQ(inMemory, inSql);
    std::vector<Value> asRows;
    for (const std::unique_ptr<Row>& row : byName().rows())
        asRows.push_back(row->get("kod2"));
    EXPECT_EQ(asRows, inSql);
    EXPECT_EQ(byName().first()->kod2, 5);
}

TEST_F(DatabaseTest, DeletedRowsCanBeRecalledUntilPackedAndTheRestKeepTheirNumbers)
{
    Zanpot first = addAllowance("1", 1);
    Zanpot second = addAllowance("1", 2);
    const Zanpot third = addAllowance("1", 3);
    db.remove(first);
    db.remove(second);
    EXPECT_EQ(storedAmounts(), (Amounts{3}));
    db.recall(first);
    // Packing drops for good what is still marked deleted, here only the second row, since the
    // first was recalled. Neither this nor `compact` may close the gap it leaves, because
    // `third.recno` is used afterwards.
    db.pack("zanpot");
    db.compact();

    EXPECT_EQ(amounts(db.from<Zanpot>().withDeleted().all()), (Amounts{1, 3}));
    EXPECT_EQ(db.from<Zanpot>().whereRecno(third.recno).first()->pot12, 3);
}

TEST_F(DatabaseTest, UniqueKeysCoverLiveRowsOnly)
{
    db.createTable(Arfolyam::rowType().table());
    Arfolyam rate;
    rate.devizanem = "EUR";
    db.insert(rate);
    EXPECT_EQ(errorOf([&] { db.insert(unstoredCopy(rate)); }).kind(), ErrorKind::Duplicate);
    // Removing the row frees its key, so the same key can be stored again. Recalling the old row
    // would then make two live rows with one key, and is refused like a second insert.
    db.remove(rate);
    db.insert(unstoredCopy(rate));
    EXPECT_EQ(errorOf([&] { db.recall(rate); }).kind(), ErrorKind::Duplicate);
}

TEST_F(DatabaseTest, AnInnerTransactionRollsBackAloneAndAnOuterOneTakesAllWithIt)
{
    {
        Transaction outer(db);
        addAllowance("1", 1);
        {
            const Transaction inner(db);
            addAllowance("1", 2);
        }
        outer.commit();
    }
    {
        // Both scopes end together and `inner` is destroyed first, already committed. The outer
        // rollback still undoes its row and the dropped column; the last check reads `pot12`, so
        // it also shows that the column is back.
        const Transaction outer(db);
        Transaction inner(db);
        addAllowance("1", 3);
        db.dropColumn("zanpot", "pot12");
        inner.commit();
    }
    EXPECT_EQ(storedAmounts(), (Amounts{1}));
}

TEST_F(DatabaseTest, TheChangeStampMovesForWhatIsCommittedAndForNothingRolledBack)
{
    // Takes both counters before the action and expects them unmoved after it. The actions open
    // their transactions inside the lambda, so a rollback is over before the counters are read
    // again.
    const auto unchangedBy = [&](const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        const qint64 stamp = db.changeStamp(), own = db.ownChanges();
        action();
        EXPECT_EQ(db.changeStamp(), stamp);
        EXPECT_EQ(db.ownChanges(), own);
    };
    unchangedBy("a transaction rolled back", [&] {
        const Transaction transaction(db);
        addAllowance("1", 1);
        db.removeAll(db.from<Zanpot>());
    });
    // The outer transaction does commit, but the only row was written in the inner one that rolled
    // back, so nothing changed and the stamp must stay.
    unchangedBy("a commit of an inner transaction rolled back", [&] {
        Transaction outer(db);
        {
            const Transaction inner(db);
            addAllowance("1", 2);
        }
        outer.commit();
    });
    unchangedBy("an inner commit inside an outer rollback", [&] {
        const Transaction outer(db);
        Transaction inner(db);
        addAllowance("1", 3);
        inner.commit();
    });

    // What a rollback leaves out hides no commit after it, of ours or of someone else's.
    const qint64 before = db.changeStamp();
    {
        const Transaction transaction(db);
        addAllowance("1", 4);
    }
    Database otherUser(path);
    Zanpot row = otherUser.newRow<Zanpot>();
    row.pot12 = 5;
    otherUser.insert(row);
    const qint64 theirs = db.changeStamp();
    EXPECT_NE(theirs, before);
    {
        // The reverse case: an inner rollback takes the 6 away, but the 7 written after it is
        // committed, so the stamp has to move on both connections.
        Transaction outer(db);
        {
            const Transaction inner(db);
            addAllowance("1", 6);
        }
        addAllowance("1", 7);
        outer.commit();
    }
    EXPECT_NE(db.changeStamp(), theirs);
    EXPECT_NE(otherUser.changeStamp(), theirs);
    EXPECT_EQ(storedAmounts(), (Amounts{5, 7}));
}

TEST_F(DatabaseTest, AnEarlierYearLacksLaterColumnsWhichReadAsBlank)
{
    Database old(folder.filePath("2015.db"), Database::Mode::Create);
    old.createCompanyTables(2015);
    EXPECT_FALSE(old.has(&Berjogcm::jog34));
    EXPECT_TRUE(db.has(&Berjogcm::jog34));

    Zanber item;
    item.ber37 = 100;
    old.insert(item);
    // The file of 2015 has no such column, so the 100 is dropped by the insert without an error.
    // The condition and the order treat the missing column as blank, and the row is therefore
    // found by 0.
    const auto found = old.from<Zanber>().where(&Zanber::ber37, 0).orderBy(&Zanber::ber37).first();
    EXPECT_EQ(found.value().ber37, 0);
    EXPECT_TRUE(old.from<Arfolyam>().all().empty());
}

TEST_F(DatabaseTest, ChangingAColumnConvertsItsValuesAndNeverCutsOne)
{
    addAllowance("12345", 7);
    Column column = db.column(&Zanpot::zan11);
    column.width = 4;
    // "12345" does not fit into four characters, so the change is refused as a whole and the
    // column keeps its width of 11.
    EXPECT_EQ(errorOf([&] { db.changeColumn("zanpot", column); }).kind(), ErrorKind::Overflow);
    EXPECT_EQ(db.column(&Zanpot::zan11).width, 11);

    column.type = FieldType::Number;
    column.width = 6;
    db.changeColumn("zanpot", column);
    // Reads the table by its name, without the row type `Zanpot`, so the value comes as it is
    // stored, the number 12345, and not converted back to the declared text.
    const DataTable stored = Database(path).read("zanpot");
    EXPECT_EQ(stored.fields.front().name, "zan11");
    EXPECT_EQ(stored.at(0, "zan11"), Value(12345));
}

TEST_F(DatabaseTest, ACopyHoldsTheSameRowsAndCanTakeTheDatabasesPlace)
{
    addAllowance("1", 1);
    db.copyTo(folder.filePath("copy.db"));
    addAllowance("1", 2);
    db.dropTable("zanber");
    const qint64 stamp = db.changeStamp();

    db.replaceWith(Database(folder.filePath("copy.db"), Database::Mode::ReadOnly));
    EXPECT_EQ(storedAmounts(), (Amounts{1}));
    EXPECT_TRUE(db.has<Zanber>());
    // Taking over the copy counts as a change, so whoever compares stamps notices it.
    EXPECT_NE(db.changeStamp(), stamp);
}

TEST_F(DatabaseTest, TheUserVersionIsWrittenWithTheTransactionAndGoesWithACopy)
{
    EXPECT_EQ(db.userVersion(), 0);
    {
        Transaction transaction(db);
        db.setUserVersion(3);
        // This transaction is never committed, so the version and the row both go when the block
        // ends. The version set after the block is outside any transaction and holds at once.
        addAllowance("1", 1);
    }
    EXPECT_EQ(db.userVersion(), 0) << "rolled back with the row";
    db.setUserVersion(5);
    db.copyTo(folder.filePath("copy.db"));
    EXPECT_EQ(Database(folder.filePath("copy.db"), Database::Mode::ReadOnly).userVersion(), 5);
    EXPECT_EQ(sqliteShell(path, "PRAGMA user_version"), "5");
}

TEST_F(DatabaseTest, AJournalStaysZeroedBetweenCommitsAndACopyLeavesNone)
{
    const QString journal = Database::journalPath(path);
    Database own(path); // as a company is opened
    Zanpot row = own.newRow<Zanpot>();
    row.pot12 = 5;
    own.insert(row);
    // SQLite's persistent journal mode ends a commit by overwriting the journal's header with
    // zeros instead of deleting the file. A zeroed header tells the next connection that there is
    // nothing to roll back.
    ASSERT_TRUE(QFile::exists(journal));
    EXPECT_EQ(readFile(journal).left(28), QByteArray(28, '\0')); // the header that would make it hot
    EXPECT_EQ(storedAmounts(), (Amounts{5}));

    own.copyTo(folder.filePath("copy.db"));
    // The pattern would also list a journal left beside the copy.
    EXPECT_EQ(QDir(folder.path()).entryList({"copy*"}), QStringList{"copy.db"});
}

TEST_F(DatabaseTest, ATagGetsAnIndexOnlyWhereAQueryFindsRowsByIt)
{
    const auto indexes = [&] {
        return sqliteShell(path, "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema"
                                 " WHERE type = 'index' AND tbl_name = 'zanber' ORDER BY name)");
    };
    const QString used = "zanber_ho_szem zanber_jogcimkod zanber_szem_ho";
    EXPECT_EQ(indexes(), used);
    // The tag stays in the table's definition although no index is made for it, so the definition
    // alone does not tell which indexes exist.
    EXPECT_NE(std::ranges::find(db.table("zanber")->tags, "szem_fho", &Tag::name), db.table("zanber")->tags.end());

    sqliteShell(path, "CREATE INDEX zanber_szem_fho ON zanber (ber11, ber10)"); // as an earlier version made it
    // `reindex` has to remove an index that is no longer wanted as well as keep the others.
    db.reindex();
    EXPECT_EQ(indexes(), used);
}

TEST_F(DatabaseTest, TheStockShellReadsChecksAndChangesACompany)
{
    addAllowance("1", 1500);
    EXPECT_EQ(sqliteShell(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(sqliteShell(path, "SELECT pot12 FROM zanpot"), "1500");

    sqliteShell(path, "INSERT INTO zanpot (zan11, pot14, pot13) VALUES ('2', 17.35, '2025-03-01')");
    const Zanpot added = db.from<Zanpot>().where(&Zanpot::zan11, "2").first().value();
    EXPECT_EQ(added.pot14, 17.35_n);
    EXPECT_EQ(added.pot13, Date(2025, 3, 1));

    // Texts, plain or not, dates and fractions are stored as the shell and other programs read them.
    for (const auto& [person, work] : {std::pair{"3", "12/345"}, {"4", "ő"}, {"5", ""}}) {
        auto row = db.newRow<Zanpot>();
        row.zan11 = person;
        row.pot16 = work;
        row.pot13 = person == QString("3") ? Date(2025, 12, 31) : Date();
        row.pot14 = 2.5_n;
        db.insert(row);
    }
    // The `typeof` part tells an empty text from a NULL. A NULL in any part would make the whole
    // item NULL, and `group_concat` would leave that row out.
    EXPECT_EQ(sqliteShell(path, "SELECT group_concat(pot16 || ':' || typeof(pot16) || ':' || pot13 || ':' || pot14, "
                                "' ') FROM zanpot WHERE zan11 > '2'"),
              "12/345:text:2025-12-31:2.5 ő:text::2.5 :text::2.5");

    // SQLite keeps a text in a numeric column if it cannot convert it, so another program can
    // store this. Reading it has to fail as damage and not give 0.
    sqliteShell(path, "UPDATE zanpot SET pot12 = 'sok'");
    EXPECT_EQ(errorOf([&] { storedAmounts(); }).kind(), ErrorKind::Damaged);
}

TEST_F(DatabaseTest, EveryOpeningOfACompanyRunsTheIdentifierTestsOfItsFieldRules)
{
    // A null `refusal` means that the row is accepted. The check digits follow from the digits
    // weighted by their places, modulo 11: 18501011231 gives 100, which leaves 1, its last digit;
    // 8123456786 gives 248, which leaves 6, so the same number ending in 9 is refused. Seven
    // digits without a check digit are accepted, and so is an empty tax number.
    const struct {
        const char* personId;
        const char* spouseTaxId;
        const char* refusal;
    } cases[] = {
        {"1850101", "", nullptr},
        {"18501011231", "8123456786", nullptr},
        {"9850101", "", "Kérem a személyi azonosítót javítani !"},     // no such first digit
        {"1851301", "", "Kérem a személyi azonosítót javítani !"},     // no 13th month
        {"18501011232", "", "Kérem a személyi azonosítót javítani !"}, // a wrong check digit
        {"1850102", "8123456789", "Kérem a házastárs adóazonosító jelét javítani !"},
    };
    // Opened by its path alone, with no further setting up, so the rules have to come with the
    // opening itself.
    Database plain(path);
    for (const auto& [personId, spouseTaxId, refusal] : cases) {
        Zantovar person = plain.newRow<Zantovar>();
        person.zan11 = personId;
        person.zan12 = "Kiss Anna";
        person.zan148 = spouseTaxId;
        if (!refusal) {
            plain.insert(person);
            continue;
        }
        const Error error = errorOf([&] { plain.insert(person); });
        EXPECT_EQ(error.kind(), ErrorKind::Rule) << personId;
        EXPECT_EQ(error.message(), refusal) << personId;
    }
    EXPECT_EQ(db.from<Zantovar>().count(), 2);
}

TEST_F(DatabaseTest, AFileThatIsNoCompanyIsRefusedByNameAndLeftAlone)
{
    const QByteArray whole = readFile(path);
    sqliteShell(folder.filePath("foreign.db"), "CREATE TABLE t (x)");
    // An empty file, one without SQLite's header, a company cut in half, and a sound SQLite
    // database with none of a company's tables. SQLite itself would take the empty one for a new
    // database, so that refusal has to come from this layer.
    const QByteArray contents[] = {"", QByteArray(5000, 'x'), whole.left(whole.size() / 2),
                                   readFile(folder.filePath("foreign.db"))};
    const QString bad = folder.filePath("bad.db");
    for (const QByteArray& content : contents) {
        writeFile(bad, content);
        // The braces matter: `Database(bad);` would declare a new variable named `bad` instead of
        // opening the file.
        const Error error = errorOf([&] { Database{bad}; });
        EXPECT_EQ(error.kind(), ErrorKind::Damaged);
        EXPECT_TRUE(error.message().contains(bad));
        // The bytes have to be the same as before, so a refused opening may neither repair the
        // file nor begin a database in it.
        EXPECT_EQ(readFile(bad), content);
    }
    EXPECT_EQ(errorOf([&] { Database{folder.filePath("none.db")}; }).kind(), ErrorKind::FileMissing);
}

} // namespace
} // namespace zan::test
