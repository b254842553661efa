/*
 * Turns the bytes of a dBase table and its memo file into a DbaseFile: header first, then field
 * descriptors, then records. Each step leans on the one before it, since the header gives the
 * bounds within which descriptors and records are sliced, and the descriptors give the offsets and
 * letters by which values are decoded. A value decoder returns nothing for bytes it cannot read,
 * and the record loop turns that into the Damaged error with the place. The functions that take a
 * path load both files and go through parseDbase(); readDbase() then drops the marked records.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "files/dbase_structure.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace zan {
namespace {

using namespace dbase;

// Tells how the length of a memo is found. Plain texts run to an end mark; the other two store a
// length, little-endian and with the prefix included for Counted, big-endian and without it for
// TwoX.
enum class MemoKind { Plain, Counted, TwoX };

/// Nothing for a first byte that no table has.
std::optional<MemoKind> memoKindOf(quint8 version)
{
    switch (version) {
    case withoutMemo:
    case withPlainMemo:
    case 0x04:
    case 0x43: return MemoKind::Plain;
    case withCountedMemo: return MemoKind::Counted;
    case withTwoXMemo:
    case 0x30:
    case 0x31: return MemoKind::TwoX;
    default: return std::nullopt;
    }
}

// Kept beside the table's Field because the two sizes may differ: an 'I' field takes 4 bytes of
// the record but is shown as a number of width 11.
struct StoredField {
    char letter;
    int offset;
    int size;
};

// Good for one read(), which moves the result out. It holds only views of the table and the memo
// file, so both must outlive it.
class Reader {
public:
    Reader(QByteArrayView table, QByteArrayView memo, QString name)
        : m_bytes(table), m_memo(memo), m_name(std::move(name))
    {
    }

    DbaseFile read(CodePage unmarked)
    {
        // Also sets the code page, which textOf() needs as soon as the field names are decoded.
        readHeader(unmarked);
        readFields();
        readRecords();
        return std::move(m_file);
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        throw Error(ErrorKind::Damaged, QString("%1: sérült vagy nem dBase állomány (%2).").arg(m_name, reason));
    }

    void readHeader(CodePage unmarked)
    {
        // The fixed offsets read below all lie under 32, so this one check covers them.
        if (m_bytes.size() <= headerSize)
            fail("túl rövid");
        const auto memoKind = memoKindOf(m_bytes[0]);
        if (!memoKind)
            fail("ismeretlen típus");
        m_memoKind = *memoKind;
        m_recordCount = qFromLittleEndian<quint32>(m_bytes.data() + recordCountAt);
        m_headerLength = qFromLittleEndian<quint16>(m_bytes.data() + headerLengthAt);
        m_recordLength = qFromLittleEndian<quint16>(m_bytes.data() + recordLengthAt);
        // The shortest record is a delete mark and one byte of data. This also keeps the divisor
        // below from being zero.
        if (m_headerLength <= headerSize || m_recordLength < 2)
            fail("hibás fejléc");
        // Reckoned in qint64: fewer than 2^32 records of fewer than 2^16 bytes stay below 2^48.
        // Once this holds, the record slices and the reserve() in readRecords() are bounded by the
        // real size of the file.
        if (m_headerLength + m_recordCount * m_recordLength > m_bytes.size())
            fail("a vége hiányzik");
        // With a header of 97 bytes, 3 counted records of 20 and a file of 198 bytes, 41 bytes are
        // left over, which makes 2 whole records. A lone end mark vanishes in the division.
        m_file.uncounted = (m_bytes.size() - m_headerLength - m_recordCount * m_recordLength) / m_recordLength;

        const auto known = std::ranges::find(codePageMarks, quint8(m_bytes[codePageMarkAt]), &CodePageMark::mark);
        m_file.codePage = known != std::end(codePageMarks) ? known->page : unmarked;
    }

    void readFields()
    {
        int offset = 1; // The delete mark comes first.
        // The list ends at the end mark or, if there is none, where the descriptors fill the
        // header exactly.
        for (int at = headerSize; at < m_headerLength && m_bytes[at] != endOfDescriptors; at += descriptorSize) {
            if (at + descriptorSize > m_headerLength)
                fail("hibás mezőleírás");
            offset += readField(m_bytes.sliced(at, descriptorSize), offset);
        }
        // The fields may leave spare bytes at the end of the record but must not pass it, because
        // readRecords() slices by these offsets without checking again.
        if (m_stored.empty() || offset > m_recordLength)
            fail("a mezők nem felelnek meg a rekord hosszának");
    }

    /// Returns the bytes that the field takes in a record.
    int readField(QByteArrayView descriptor, int offset)
    {
        const char letter = descriptor[typeAt];
        const int size = quint8(descriptor[widthAt]);
        const int decimals = quint8(descriptor[decimalsAt]);
        // The name ends at its first zero byte; whatever follows within the eleven bytes is
        // dropped.
        const QString name = textOf(descriptor.first(typeAt)).section(QChar(0), 0, 0).toLower();
        if (name.isEmpty() || size == 0)
            fail("hibás mezőleírás");

        Field field{name, FieldType::Text, size};
        // The size is still returned, so that the fields after it keep their offsets.
        if (letter == '0') // The null flags of the later generation: not data.
            return size;
        // A binary letter is accepted only with the size that valueOf() reads: 4 bytes for 'I', 8
        // for 'Y' and 'T'. With another size, or a number with as many decimals as its width, the
        // chain falls through to the last branch and is refused.
        if ((letter == 'N' || letter == 'F') && decimals < size)
            field = {name, FieldType::Number, size, decimals};
        else if (letter == 'I' && size == 4)
            field = {name, FieldType::Number, 11};
        else if (letter == 'Y' && size == 8)
            field = {name, FieldType::Currency, 20, 4};
        else if ((letter == 'D' || letter == 'T') && size == 8)
            field.type = FieldType::Date;
        else if (letter == 'L')
            field.type = FieldType::Logical;
        else if (letter == 'M')
            field = {name, FieldType::Memo, 10};
        else if (letter != 'C')
            fail(QString("a(z) %1 mező típusa nem olvasható").arg(name));

        // Both lists grow together, so one index serves for either; the skipped '0' fields are in
        // neither.
        m_file.table.fields.push_back(field);
        m_stored.push_back({letter, offset, size});
        return size;
    }

    void readRecords()
    {
        m_file.table.rows.reserve(m_recordCount);
        for (qint64 index = 0; index < m_recordCount; ++index) {
            const QByteArrayView record = m_bytes.sliced(m_headerLength + index * m_recordLength, m_recordLength);
            auto& row = m_file.table.rows.emplace_back();
            row.reserve(m_stored.size());
            for (const StoredField& stored : m_stored) {
                auto value = valueOf(stored.letter, record.sliced(stored.offset, stored.size));
                // The row holds one value for each field already read, so its size is the index of
                // the current one.
                if (!value)
                    fail(QString("%1. rekord, %2 mező").arg(index + 1).arg(m_file.table.fields[row.size()].name));
                row.push_back(std::move(*value));
            }
            m_file.deleted.push_back(record[0] == deleteMark);
        }
    }

    /// Some programs fill with zero bytes instead of blanks.
    QString textOf(QByteArrayView bytes) const
    {
        while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
            bytes.chop(1);
        return decode(bytes, m_file.codePage);
    }

    /// Nothing if the bytes are no value of that type.
    std::optional<Value> valueOf(char letter, QByteArrayView bytes)
    {
        // What reaches the default is 'N' or 'F', since readField() lets no other letter through.
        switch (letter) {
        case 'C': return Value(textOf(bytes));
        case 'L': return Value(std::string_view("TtYy").find(bytes[0]) != std::string_view::npos);
        case 'I': return Value(qFromLittleEndian<qint32>(bytes.data()));
        // Stored as a count of ten-thousandths: 123456 is 12.3456.
        case 'Y': return Value(Number::scaled(qFromLittleEndian<qint64>(bytes.data()), 4));
        // Only the day number in the first four bytes is used; the time of day behind it is
        // dropped.
        case 'T': return Value(Date::fromJulianDay(qFromLittleEndian<qint32>(bytes.data())));
        case 'D': return dateOf(textOf(bytes).trimmed());
        case 'M': return memoOf(bytes);
        default: return numberOf(textOf(bytes).trimmed());
        }
    }

    // Blanks or nothing but zeros, as in 00000000, give an empty date. Other digits that yield no
    // date are an error.
    static std::optional<Value> dateOf(const QString& digits)
    {
        const Date date = Date::fromDigits(digits);
        if (date.isEmpty() && digits.count('0') != digits.size())
            return std::nullopt;
        return Value(date);
    }

    // A blank field reads as zero, not as null.
    static std::optional<Value> numberOf(const QString& text)
    {
        if (text.isEmpty() || text == ".")
            return Value(0);
        if (const auto number = Number::parse(text))
            return Value(*number);
        return std::nullopt;
    }

    // A pointer field of four bytes is taken as a binary block number, one of another width as
    // decimal digits.
    std::optional<Value> memoOf(QByteArrayView pointer)
    {
        bool valid = true;
        const QString digits = textOf(pointer).trimmed();
        const quint32 block = digits.isEmpty()      ? 0
                              : pointer.size() == 4 ? qFromLittleEndian<quint32>(pointer.data())
                                                    : digits.toUInt(&valid);
        if (!valid)
            return std::nullopt;
        if (block == 0)
            return Value(QString());
        // Raised only when a record really points to a memo, so a table whose memos are all empty
        // can be read without its memo file.
        if (m_memo.isEmpty())
            fail("a memo állomány hiányzik");
        // Records that point to the same block share one decoded text, and its bytes count once
        // towards the total.
        if (!m_memos.contains(block)) {
            const auto bytes = memoBytes(block);
            // Memos that overlap could make a small file fill the memory.
            if (!bytes || (m_memoBytesRead += bytes->size()) > m_memo.size())
                return std::nullopt;
            m_memos.insert(block, decode(*bytes, m_file.codePage));
        }
        return Value(m_memos.value(block));
    }

    std::optional<QByteArrayView> memoBytes(qint64 block) const
    {
        if (m_memo.size() < memoHeaderSize)
            return std::nullopt;
        constexpr int countedBlockSizeAt = 20;
        const qint64 blockSize = m_memoKind == MemoKind::Plain ? plainMemoBlock
                                 : m_memoKind == MemoKind::TwoX
                                     ? qFromBigEndian<quint16>(m_memo.data() + twoXBlockSizeAt)
                                     : qFromLittleEndian<quint16>(m_memo.data() + countedBlockSizeAt);
        // A block number below 2^32 times a size below 2^16 fits a qint64. A start inside the
        // header is refused, which also catches a block size of zero; with blocks of 64 bytes, the
        // first one possible is 8.
        const qint64 start = block * blockSize;
        if (start < memoHeaderSize || start >= m_memo.size())
            return std::nullopt;
        const QByteArrayView rest = m_memo.sliced(start);
        if (m_memoKind == MemoKind::Plain) {
            const qsizetype end = rest.indexOf(endOfFile);
            return end < 0 ? std::nullopt : std::optional(rest.first(end));
        }
        if (rest.size() < memoPrefixSize)
            return std::nullopt;
        // Widened before the subtraction, so that a stored length below 8 turns negative and is
        // refused instead of wrapping round. A counted length of 13 stands for a text of 5 bytes.
        const qint64 length = m_memoKind == MemoKind::TwoX
                                  ? qint64{qFromBigEndian<quint32>(rest.data() + 4)}
                                  : qint64{qFromLittleEndian<quint32>(rest.data() + 4)} - memoPrefixSize;
        if (length < 0 || length > rest.size() - memoPrefixSize)
            return std::nullopt;
        return rest.sliced(memoPrefixSize, length);
    }

    QByteArrayView m_bytes;
    QByteArrayView m_memo;
    QString m_name;
    MemoKind m_memoKind = MemoKind::Plain;
    qint64 m_recordCount = 0;
    qint64 m_headerLength = 0;
    qint64 m_recordLength = 0;
    std::vector<StoredField> m_stored;
    QHash<quint32, QString> m_memos;
    qint64 m_memoBytesRead = 0;
    DbaseFile m_file;
};

/// Empty if there is none. Files that come from DOS have their names in either case.
QByteArray readMemoFile(const QString& tablePath, QByteArrayView table)
{
    // The first byte decides whether a memo file is looked for and which ending it has. An unknown
    // one leads to .dbt here and is refused later by the reader.
    if (table.isEmpty() || quint8(table[0]) == withoutMemo)
        return {};
    const QFileInfo info(tablePath);
    const QString name = info.completeBaseName() + (memoKindOf(table[0]) == MemoKind::TwoX ? ".fpt" : ".dbt");
    const QDir folder = info.dir();
    // The exact name wins; only without it is the folder searched regardless of case.
    if (folder.exists(name))
        return readFile(folder.filePath(name));
    for (const QString& other : folder.entryList(QDir::Files)) {
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return readFile(folder.filePath(other));
    }
    return {};
}

} // namespace

DbaseFile parseDbase(QByteArrayView table, QByteArrayView memo, const QString& name, CodePage unmarked)
{
    return Reader(table, memo, name).read(unmarked);
}

DbaseFile readDbaseWithDeleted(const QString& path, CodePage unmarked)
{
    const QByteArray table = readFile(path);
    return parseDbase(table, readMemoFile(path, table), QDir::toNativeSeparators(path), unmarked);
}

DataTable readDbase(const QString& path, CodePage unmarked)
{
    DbaseFile file = readDbaseWithDeleted(path, unmarked);
    DataTable live{std::move(file.table.fields)};
    // readRecords() adds one mark for each row, so the two lists have the same length.
    for (std::size_t index = 0; index < file.deleted.size(); ++index) {
        if (!file.deleted[index])
            live.rows.push_back(std::move(file.table.rows[index]));
    }
    return live;
}

} // namespace zan
