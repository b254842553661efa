#include "store/file_layer.h"
#include "store_fixture.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sqlite3.h>

namespace zan::test {
namespace {

/// A database opened straight through the layer, to drive SQLite where the store never goes.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path, const char* layer = fileLayerName())
    {
        sqlite3_open_v2(qPrintable(path), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, layer);
    }
    ~RawDatabase() { sqlite3_close(m_handle); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void execute(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << message;
        sqlite3_free(message);
    }

    QString text(const char* sql)
    {
        QString result;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_handle = nullptr;
};

TEST(FileLayerTest, FilesCopiedInTheMiddleOfATransactionThatSpilledRollBackToBeforeIt)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("t.db");
    RawDatabase db(path);
    db.execute("PRAGMA journal_mode = PERSIST; PRAGMA synchronous = FULL; PRAGMA cache_size = 40;"
               "CREATE TABLE t (n, content);"
               "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 2000)"
               "  INSERT INTO t SELECT n, printf('%0300d', n) FROM k");
    const char* const state = "SELECT sum(n) || ' ' || count(*) || ' ' || sum(length(content)) FROM t";
    const QString committed = db.text(state);

    // More pages change than the cache holds: they reach the database before the commit, behind a synced journal
    // longer than the system's layer writes at once.
    db.execute("BEGIN; UPDATE t SET n = n + 1000, content = content || 'x'");
    ASSERT_TRUE(QFile::copy(path, folder.filePath("torn.db")));
    ASSERT_TRUE(QFile::copy(path, folder.filePath("copy.db")));
    ASSERT_TRUE(QFile::copy(Database::journalPath(path), Database::journalPath(folder.filePath("copy.db"))));
    db.execute("ROLLBACK");

    EXPECT_NE(RawDatabase(folder.filePath("torn.db"), nullptr).text(state), committed); // so the journal is needed
    RawDatabase copy(folder.filePath("copy.db"), nullptr);                              // as any other program opens it
    EXPECT_EQ(copy.text(state), committed);
    EXPECT_EQ(copy.text("PRAGMA integrity_check"), "ok");
}

/// Counts what the system's own layer opens, by the call that SQLite lets a program replace.
class Opens {
public:
    Opens() : m_system(sqlite3_vfs_find("unix"))
    {
        s_counted = this;
        m_open = m_system->xGetSystemCall(m_system, "open");
        m_system->xSetSystemCall(m_system, "open", reinterpret_cast<sqlite3_syscall_ptr>(&counted));
    }
    ~Opens()
    {
        m_system->xSetSystemCall(m_system, "open", m_open);
        s_counted = nullptr;
    }
    Opens(const Opens&) = delete;
    Opens& operator=(const Opens&) = delete;

    /// How often the folder was opened since last asked: the system's layer opens it to sync it.
    int folderSyncs(const QString& folder)
    {
        const int count = int(m_opened.count(QDir(folder).canonicalPath()));
        m_opened.clear();
        return count;
    }

private:
    static int counted(const char* path, int flags, int mode)
    {
        s_counted->m_opened << QDir(QString::fromUtf8(path)).canonicalPath();
        return reinterpret_cast<int (*)(const char*, int, int)>(s_counted->m_open)(path, flags, mode);
    }

    static inline Opens* s_counted = nullptr;
    sqlite3_vfs* m_system;
    sqlite3_syscall_ptr m_open;
    QStringList m_opened;
};

class FileLayerStoreTest : public StoreTest {};

TEST_F(FileLayerStoreTest, TheFolderIsSyncedForAJournalMadeAnewAndNotForOneThatStays)
{
    Opens opens;
    Database own(path);
    const auto commit = [&] {
        Zanpot row = own.newRow<Zanpot>();
        row.pot12 = 100;
        own.insert(row);
        return opens.folderSyncs(folder.path());
    };
    const auto replaceJournal = [&] {
        ASSERT_TRUE(QFile::remove(Database::journalPath(path)));
        QFile made(Database::journalPath(path));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(QByteArray(28, '\0'));
    };

    opens.folderSyncs(folder.path());
    ASSERT_FALSE(QFile::exists(Database::journalPath(path))); // the connection that made the database left none
    EXPECT_EQ(commit(), 1);
    EXPECT_EQ(commit(), 0);
    EXPECT_EQ(commit(), 0);
    replaceJournal(); // another file under its name, whatever number the system gives it
    EXPECT_EQ(commit(), 1);
    EXPECT_EQ(commit(), 0);
    EXPECT_EQ(storedAmounts(), Amounts(5, 100));
}

} // namespace
} // namespace zan::test
