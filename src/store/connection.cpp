#include "store/connection.h"

#include "core/safe_file.h"
#include "core/text.h"
#include "store/cell.h"
#include "store/file_layer.h"

#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cmath>
#include <sqlite3.h>

namespace zan {

namespace {

constexpr int keptStatements = 1000;
constexpr int busyAttempts = 10'000;
/// What a persistent journal is cut back to after a large transaction, such as a reindex: more than a batch's.
constexpr qint64 keptJournalBytes = 16 << 20;

/// Tries often and evenly, so that a workstation gets in between the quick transactions of another one's batch.
int waitWhileBusy(void*, int attempt)
{
    sqlite3_sleep(1);
    return attempt < busyAttempts;
}

int collateHungarian(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    return compareHungarian(QStringView(static_cast<const char16_t*>(a), sizeA / 2),
                            QStringView(static_cast<const char16_t*>(b), sizeB / 2));
}

int openFlags(Database::Mode mode)
{
    switch (mode) {
    case Database::Mode::ReadOnly:
    // Even a reader must be able to roll back what a killed process left half written.
    case Database::Mode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case Database::Mode::Create: break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

} // namespace

QString quoted(const QString& identifier)
{
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

Statement::Statement(const Connection& connection, std::shared_ptr<sqlite3_stmt> statement)
    : m_connection(connection), m_statement(std::move(statement))
{
}

Statement::~Statement()
{
    sqlite3_reset(m_statement.get());
}

Statement& Statement::bind(const Value& value)
{
    if (value.isNumber())
        return bindNumber(value.number());
    if (value.isDate())
        return bindDate(value.date());
    if (value.isText())
        return bindText(value.text());
    const int position = ++m_bound;
    const int code = value.isLogical() ? sqlite3_bind_int(m_statement.get(), position, value.logical())
                                       : sqlite3_bind_null(m_statement.get(), position);
    if (code != SQLITE_OK)
        m_connection.fail(code);
    return *this;
}

Statement& Statement::bindNumber(const Number& number)
{
    sqlite3_stmt* statement = m_statement.get();
    const int position = ++m_bound;
    const int code = number.isZero()      ? sqlite3_bind_int64(statement, position, 0)
                     : number.isInteger() ? sqlite3_bind_int64(statement, position, number.toInt64())
                                          : sqlite3_bind_double(statement, position, number.toDouble());
    if (code != SQLITE_OK)
        m_connection.fail(code);
    return *this;
}

Statement& Statement::bindText(const QString& text)
{
    sqlite3_stmt* statement = m_statement.get();
    const int position = ++m_bound;
    // Most texts of a row are short and plain: they go to SQLite without a UTF-8 copy on the heap.
    constexpr qsizetype shortText = 256;
    char plain[shortText];
    const qsizetype size = text.size();
    bool ascii = size <= shortText;
    for (qsizetype i = 0; ascii && i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        ascii = unit < 0x80;
        plain[i] = static_cast<char>(unit);
    }
    int code = SQLITE_OK;
    if (ascii) {
        code = sqlite3_bind_text64(statement, position, size == 0 ? "" : plain, size,
                                   size == 0 ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        const QByteArray utf8 = text.toUtf8();
        code = sqlite3_bind_text64(statement, position, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (code != SQLITE_OK)
        m_connection.fail(code);
    return *this;
}

Statement& Statement::bindDate(Date date)
{
    if (date.isEmpty())
        return bindText({});
    // "2025-03-01", written straight into the bytes that SQLite copies.
    char iso[10];
    const auto digits = [&](int number, int at, int width) {
        for (int i = at + width - 1; i >= at; --i, number /= 10)
            iso[i] = static_cast<char>('0' + number % 10);
    };
    digits(date.year(), 0, 4);
    iso[4] = iso[7] = '-';
    digits(date.month(), 5, 2);
    digits(date.day(), 8, 2);
    const int code = sqlite3_bind_text64(m_statement.get(), ++m_bound, iso, sizeof iso, SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        m_connection.fail(code);
    return *this;
}

Statement& Statement::bindAll(const std::vector<Value>& values)
{
    for (const Value& value : values)
        bind(value);
    return *this;
}

bool Statement::next()
{
    const int code = sqlite3_step(m_statement.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        m_connection.fail(code);
    return code == SQLITE_ROW;
}

qint64 Statement::run()
{
    while (next()) {
    }
    return sqlite3_changes64(sqlite3_db_handle(m_statement.get()));
}

qint64 Statement::integer(int position) const
{
    return sqlite3_column_int64(m_statement.get(), position);
}

QString Statement::text(int position) const
{
    // The cell is looked up once for all that is read of it.
    sqlite3_value* cell = sqlite3_column_value(m_statement.get(), position);
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    const int size = sqlite3_value_bytes(cell);
    return size > 0 ? QString::fromUtf8(utf8, size) : QString();
}

Number Statement::number(int position, const Column& column) const
{
    sqlite3_value* cell = sqlite3_column_value(m_statement.get(), position);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
    case SQLITE_NULL: return sqlite3_value_int64(cell);
    case SQLITE_FLOAT: {
        const double units = sqlite3_value_double(cell) * std::pow(10.0, column.decimals);
        if (std::abs(units) < 1e18)
            return Number::scaled(std::llround(units), column.decimals);
        break;
    }
    default:
        if (isBlank(text(position)))
            return 0;
    }
    throwUnreadable(position, column);
}

Date Statement::date(int position, const Column& column) const
{
    // A stored date is ten ASCII characters: read them without a string of their own.
    const auto* ascii = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), position));
    if (sqlite3_column_bytes(m_statement.get(), position) == 10) {
        std::array<char16_t, 10> digits;
        std::copy_n(ascii, digits.size(), digits.begin());
        if (const Date date = Date::fromIso(QStringView(digits.data(), digits.size())); !date.isEmpty())
            return date;
    }
    const QString iso = text(position);
    const Date date = Date::fromIso(iso);
    if (date.isEmpty() && !iso.isEmpty())
        throwUnreadable(position, column);
    return date;
}

Value Statement::value(int position, const Column& column) const
{
    switch (column.type) {
    case FieldType::Number:
    case FieldType::Currency: return number(position, column);
    case FieldType::Date: return date(position, column);
    case FieldType::Logical: return integer(position) != 0;
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return text(position);
}

void Statement::throwUnreadable(int position, const Column& column) const
{
    throw Error(ErrorKind::Damaged, QString("Értelmezhetetlen érték (\"%1\") az adatbázis %2 mezőjében: %3")
                                        .arg(text(position).left(40), column.name, m_connection.path()));
}

void Connection::Close::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

Connection::Connection(const QString& path, Database::Mode mode) : m_path(path)
{
    const bool exists = QFileInfo::exists(path);
    if (mode == Database::Mode::Create && exists)
        throw Error(ErrorKind::FileAccess, "Az adatbázis már létezik: " + path);
    if (mode != Database::Mode::Create && !exists)
        throw Error(ErrorKind::FileMissing, "Az adatbázis nem található: " + path);

    if (exists && QFileInfo(path).isWritable()) {
        // SQLite gives the journal the rights of the database, and both keep what an earlier version gave them.
        withdrawOthersRights(path);
        withdrawOthersRights(path + "-journal");
    }
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &handle,
                                     openFlags(mode) | SQLITE_OPEN_NOMUTEX, fileLayerName());
    m_handle.reset(handle);
    if (code != SQLITE_OK)
        fail(code);

    sqlite3_busy_handler(handle, waitWhileBusy, nullptr);
    sqlite3_create_collation(handle, "hungarian", SQLITE_UTF16_ALIGNED, nullptr, collateHungarian);
    // A quoted name that is no column must be an error, not a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    setUp({}, mode);
    execute("PRAGMA cache_size = -16000");
    if (mode == Database::Mode::ReadOnly)
        execute("PRAGMA query_only = ON");
}

void Connection::setUp(const QString& schemaPrefix, Database::Mode mode) const
{
    // Company folders lie on network shares, where a write-ahead log does not work. A journal that stays saves
    // making, syncing and removing a file at every commit; its zeroed header tells that nothing is to be rolled back.
    // A new file is mostly a copy that is renamed at once, which must leave no journal behind under its first name.
    execute("PRAGMA " + schemaPrefix
            + (mode == Database::Mode::Create ? "journal_mode = DELETE" : "journal_mode = PERSIST"));
    execute(QString("PRAGMA %1journal_size_limit = %2").arg(schemaPrefix).arg(keptJournalBytes));
    execute("PRAGMA " + schemaPrefix + "synchronous = FULL");
}

void Connection::join(const QString& path)
{
    if (!m_joined.isEmpty() || inTransaction())
        throw Error("Az adatbázishoz most nem kapcsolható másik: " + path);
    if (!QFileInfo::exists(path))
        throw Error(ErrorKind::FileMissing, "Az adatbázis nem található: " + path);
    // Both journals then name a super-journal beside this file, so that SQLite commits the two or neither.
    prepare(QString("ATTACH DATABASE ? AS ") + quoted(joinedSchema)).bindText(QFileInfo(path).absoluteFilePath()).run();
    m_joined = path;
    // What was compiled before knows this file alone: a transaction begun by it would take the joined one only at
    // its first write there, after the rows that the write rests on were read.
    m_statements.clear();
    try {
        setUp(joinedPrefix(), Database::Mode::ReadWrite);
        // Its rows are read by its own connection, which a page spilt into the file before the commit would keep out
        // until then: what is written stays in memory.
        execute("PRAGMA cache_spill = OFF");
    } catch (...) {
        leave();
        throw;
    }
}

void Connection::leave() noexcept
{
    if (m_joined.isEmpty())
        return;
    // What was compiled against the joined file is of no use without it.
    m_statements.removeIf([](const auto& kept) { return kept.key().contains(joinedPrefix()); });
    abandon((QString("DETACH DATABASE ") + quoted(joinedSchema)).toUtf8().constData());
    abandon("PRAGMA cache_spill = ON");
    m_joined.clear();
}

/// Which file another user keeps us out of. A transaction is begun on this file first and committed on it first: when
/// this one is ours alone, the joined one is busy.
QString Connection::busyFile() const
{
    if (m_joined.isEmpty())
        return m_path;
    const auto fileOf = [&](const char* schema) {
        sqlite3_file* file = nullptr;
        return sqlite3_file_control(m_handle.get(), schema, SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK ? file
                                                                                                           : nullptr;
    };
    if (inTransaction()) {
        const std::optional<int> held = lockHeld(fileOf("main"));
        return held == SQLITE_LOCK_EXCLUSIVE ? m_joined : m_path;
    }
    sqlite3_file* joined = fileOf(joinedSchema);
    int reserved = 0;
    if (joined && joined->pMethods && joined->pMethods->xCheckReservedLock(joined, &reserved) == SQLITE_OK && reserved)
        return m_joined;
    return m_path;
}

Connection::~Connection() = default;

Statement Connection::prepare(const QString& sql) const
{
    const auto kept = m_statements.constFind(sql);
    if (kept != m_statements.constEnd() && kept->use_count() == 1)
        return {*this, *kept};

    sqlite3_stmt* compiled = nullptr;
    const int code = sqlite3_prepare_v2(m_handle.get(), sql.toUtf8().constData(), -1, &compiled, nullptr);
    if (code != SQLITE_OK)
        fail(code);
    const std::shared_ptr<sqlite3_stmt> statement(compiled, sqlite3_finalize);
    if (m_statements.size() >= keptStatements)
        m_statements.clear();
    m_statements.insert(sql, statement);
    return {*this, statement};
}

qint64 Connection::queryInteger(const QString& sql) const
{
    Statement statement = prepare(sql);
    return statement.next() ? statement.integer(0) : 0;
}

RecNo Connection::lastRecno() const
{
    return sqlite3_last_insert_rowid(m_handle.get());
}

qint64 Connection::totalChanges() const
{
    return sqlite3_total_changes64(m_handle.get());
}

bool Connection::inTransaction() const
{
    return !sqlite3_get_autocommit(m_handle.get());
}

void Connection::abandon(const char* sql) const noexcept
{
    sqlite3_exec(m_handle.get(), sql, nullptr, nullptr, nullptr);
}

void Connection::copyFrom(const Connection& source)
{
    sqlite3_backup* backup = sqlite3_backup_init(m_handle.get(), "main", source.m_handle.get(), "main");
    if (!backup)
        fail(sqlite3_errcode(m_handle.get()));
    const int code = sqlite3_backup_step(backup, -1) & 0xff; // unlike a statement, it gives extended codes
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        fail(code);
}

void Connection::fail(int code) const
{
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_handle.get()));
    int systemError = 0;
    sqlite3_file_control(m_handle.get(), "main", SQLITE_FCNTL_LAST_ERRNO, &systemError);
    if (code == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG))
        code = SQLITE_FULL;

    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw Error(ErrorKind::Busy, "Az adatbázist éppen más használja: " + busyFile());
    case SQLITE_FULL: throw Error(ErrorKind::DiskFull, "Nincs elég hely a lemezen az adatbázis írásához: " + m_path);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw Error(ErrorKind::Damaged, "Az adatbázis sérült, vagy nem ZANTOVAR adatbázis: " + m_path);
    case SQLITE_READONLY: throw Error(ErrorKind::FileAccess, "Az adatbázis nem írható: " + m_path);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: throw Error(ErrorKind::FileAccess, "Az adatbázis nem nyitható meg: " + m_path);
    case SQLITE_IOERR: throw Error(ErrorKind::FileAccess, "Írási vagy olvasási hiba az adatbázisban: " + m_path);
    case SQLITE_CONSTRAINT:
        if (sqlite3_extended_errcode(m_handle.get()) == SQLITE_CONSTRAINT_UNIQUE) {
            const QString key = detail.section(": ", 1);
            throw ColumnError(ErrorKind::Duplicate, QString("Ilyen azonosítójú tétel már van (%1) !").arg(key),
                              key.section('.', -1));
        }
        [[fallthrough]];
    default: throw Error(QString("Adatbázishiba (%1): %2").arg(detail, m_path));
    }
}

} // namespace zan
