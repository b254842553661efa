/*
 * Builds a whole dBase table in memory, with its memo texts in a MemoFile beside it, before
 * anything reaches the disk. storedFields() first turns the caller's fields into ones that the
 * format can hold, and the header and the records are laid out from that list, column for column
 * with the caller's table. Storing a memo text yields the block number that goes into the record,
 * so the records are encoded before the memo file is finished. writeDbase() writes the result,
 * while dbaseBytes() returns the table alone and refuses memo fields.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "files/dbase_structure.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace zan {
namespace {

using namespace dbase;

// Leaves a zero byte to close the name before the type letter at offset 11.
constexpr int longestName = 10;
constexpr int widestText = 254;
constexpr int widestNumber = 20;
constexpr int mostFields = 255;
constexpr int twoXMemoBlock = 64;

// The first of two equal names stays whole and the next gives up its tail for a number from 2 on:
// a second "megnevezes" becomes MEGNEVEZE2. `earlier` must hold names already in their stored
// form, as cutting and upper case can make two names alike.
QString distinctName(const QString& wanted, const std::vector<Field>& earlier)
{
    QString name = wanted.toUpper().left(longestName);
    for (int serial = 2; std::ranges::count(earlier, name, &Field::name) > 0; ++serial) {
        const QString suffix = QString::number(serial);
        name = wanted.toUpper().left(longestName - suffix.size()) + suffix;
    }
    return name;
}

/// The fields as the format can hold them.
std::vector<Field> storedFields(const std::vector<Field>& fields)
{
    std::vector<Field> stored;
    for (const Field& field : fields) {
        const QString name = distinctName(field.name, stored);
        // Widths are brought within the limits: an empty text column gets 1, a number of width 30
        // gets 20. Currency has no type of its own here and becomes a number of 20 with 4
        // decimals.
        if (field.type == FieldType::Memo || (field.type == FieldType::Text && field.width > widestText))
            stored.push_back({name, FieldType::Memo, 10});
        else if (field.type == FieldType::Text)
            stored.push_back({name, field.type, std::max(field.width, 1)});
        else if (field.type == FieldType::Number)
            stored.push_back({name, field.type, std::clamp(field.width, 1, widestNumber), field.decimals});
        else if (field.type == FieldType::Currency)
            stored.push_back({name, FieldType::Number, widestNumber, 4});
        else
            stored.push_back({name, field.type, field.type == FieldType::Date ? 8 : 1});
    }
    return stored;
}

// Currency has become a number in storedFields(), so 'N' is right for it too.
char letterOf(FieldType type)
{
    switch (type) {
    case FieldType::Text: return 'C';
    case FieldType::Date: return 'D';
    case FieldType::Logical: return 'L';
    case FieldType::Memo: return 'M';
    default: return 'N';
    }
}

// Grows by whole blocks. The bytes start with a header of 512 zeros and add() pads behind each
// text, so the size divided by the block size is the next free block. The first text therefore
// goes to block 1 of a plain file and to block 8 of one with 64-byte blocks.
class MemoFile {
public:
    explicit MemoFile(DbaseFormat format) : m_twoX(format == DbaseFormat::TwoX), m_bytes(memoHeaderSize, '\0') {}

    /// The number of the block at which the text begins.
    qint64 add(const QByteArray& text)
    {
        // Taken before the append moves the end of the file.
        const qint64 block = nextBlock();
        if (m_twoX) {
            // Type 1 and the length, which leaves out the prefix itself, both big-endian, as
            // memoBytes() in the reader expects.
            char prefix[memoPrefixSize] = {0, 0, 0, 1};
            qToBigEndian<quint32>(text.size(), prefix + 4);
            m_bytes.append(prefix, memoPrefixSize).append(text);
        } else {
            // An end mark within the text would cut it short.
            m_bytes.append(QByteArray(text).replace(endOfFile, ' ')).append(2, endOfFile);
        }
        // A plain text of 600 bytes with its two end marks brings the first 512 to 1114, which is
        // 90 into a block, so 422 zeros fill it up to 1536. The outer remainder adds nothing when
        // the size is already whole.
        m_bytes.append((blockSize() - m_bytes.size() % blockSize()) % blockSize(), '\0');
        return block;
    }

    // To be called after the last add(), because the header records the next free block.
    const QByteArray& finish()
    {
        if (m_twoX) {
            qToBigEndian<quint32>(nextBlock(), m_bytes.data());
            qToBigEndian<quint16>(twoXMemoBlock, m_bytes.data() + twoXBlockSizeAt);
        } else {
            qToLittleEndian<quint32>(nextBlock(), m_bytes.data());
        }
        return m_bytes;
    }

    // Only the last ending is replaced: a.b.dbf gets a.b.dbt, the name that the reader looks for.
    QString pathBeside(const QString& tablePath) const
    {
        const QFileInfo table(tablePath);
        return table.dir().filePath(table.completeBaseName() + (m_twoX ? ".fpt" : ".dbt"));
    }

private:
    int blockSize() const { return m_twoX ? twoXMemoBlock : plainMemoBlock; }
    qint64 nextBlock() const { return m_bytes.size() / blockSize(); }

    bool m_twoX;
    QByteArray m_bytes;
};

QByteArray headerOf(const std::vector<Field>& fields, qint64 records, quint8 version, CodePage page, Date lastUpdate)
{
    QByteArray header(headerSize, '\0');
    // Begins at 1 for the delete mark. Ahead of each field it is also that field's offset in the
    // record.
    int recordLength = 1;
    for (const Field& field : fields) {
        QByteArray descriptor = encode(field.name, page).leftJustified(descriptorSize, '\0');
        descriptor[typeAt] = letterOf(field.type);
        if (version == withTwoXMemo)
            qToLittleEndian<quint32>(recordLength, descriptor.data() + displacementAt);
        descriptor[widthAt] = char(field.width);
        descriptor[decimalsAt] = char(field.decimals);
        header += descriptor;
        recordLength += field.width;
    }
    header += endOfDescriptors;
    // The fixed part is filled in last, since the header's length is known only with the
    // descriptors and the end mark in place: 3 fields give 32 + 96 + 1 = 129.
    header[0] = char(version);
    header[1] = char(lastUpdate.year() - 1900);
    header[2] = char(lastUpdate.month());
    header[3] = char(lastUpdate.day());
    qToLittleEndian<quint32>(records, header.data() + recordCountAt);
    qToLittleEndian<quint16>(header.size(), header.data() + headerLengthAt);
    // At most 255 fields of 254 bytes and the delete mark make 64771, which still fits 16 bits.
    qToLittleEndian<quint16>(recordLength, header.data() + recordLengthAt);
    // Each code page used here must have an entry in codePageMarks. Cp852 has four and is written
    // as the first of them, 0x64.
    header[codePageMarkAt] = char(std::ranges::find(codePageMarks, page, &CodePageMark::page)->mark);
    return header;
}

/// Longer than the field if the value does not fit.
QByteArray bytesOf(const Value& value, const Field& field, CodePage page, MemoFile& memo)
{
    // Justifying pads but does not cut, so a value that is too long comes back longer than its
    // field and tableBytes() can refuse it.
    switch (field.type) {
    case FieldType::Text: return encode(trimRight(value.text()), page).leftJustified(field.width);
    case FieldType::Date: return value.date().toDigits().toLatin1().leftJustified(field.width);
    case FieldType::Logical: return value.logical() ? "T" : "F";
    case FieldType::Memo:
        // An empty memo takes no block; its blank pointer reads back as an empty text.
        if (value.text().isEmpty())
            return QByteArray(field.width, ' ');
        return QByteArray::number(memo.add(encode(value.text(), page))).rightJustified(field.width);
    default: return value.number().toString(field.decimals).toLatin1().rightJustified(field.width);
    }
}

} // namespace

namespace {

/// The table file's bytes; the memo texts go into `memo`.
QByteArray tableBytes(const QString& name, const DataTable& table, DbaseFormat format, CodePage codePage,
                      Date lastUpdate, MemoFile& memo, bool& hasMemo)
{
    if (table.fields.empty() || table.fields.size() > mostFields)
        throw Error(ErrorKind::Overflow, QString("%1: egy dBase állománynak 1-255 mezője lehet.").arg(name));

    const std::vector<Field> fields = storedFields(table.fields);
    // Asked of the stored fields and not of the caller's, because a wide text field has become a
    // memo by now.
    hasMemo = std::ranges::count(fields, FieldType::Memo, &Field::type) > 0;
    // Without memo fields both formats get the same first byte.
    const quint8 version = !hasMemo ? withoutMemo : format == DbaseFormat::TwoX ? withTwoXMemo : withPlainMemo;
    QByteArray bytes = headerOf(fields, std::ssize(table.rows), version, codePage, lastUpdate);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        bytes += ' ';
        for (std::size_t column = 0; column < fields.size(); ++column) {
            const QByteArray value = bytesOf(table.rows[row].at(column), fields[column], codePage, memo);
            // The message gives the caller's name for the field, as the stored one may have been
            // cut.
            if (value.size() > fields[column].width) {
                throw Error(ErrorKind::Overflow, QString("%1: a(z) %2. rekord értéke nem fér el a(z) %3 mezőben.")
                                                     .arg(name, QString::number(row + 1), table.fields[column].name));
            }
            bytes += value;
        }
    }
    bytes += endOfFile;
    return bytes;
}

} // namespace

void writeDbase(const QString& path, const DataTable& table, DbaseFormat format, CodePage codePage, Date lastUpdate)
{
    MemoFile memo(format);
    bool hasMemo = false;
    const QByteArray bytes =
        tableBytes(QDir::toNativeSeparators(path), table, format, codePage, lastUpdate, memo, hasMemo);

    // The memo file is replaced only once the table is on the disk, so that a full disk leaves the earlier pair whole.
    writeFile(path, [&](QIODevice& file) {
        // A file device buffers what it is given, so only the flush shows whether the disk took
        // it.
        auto* onDisk = qobject_cast<QFileDevice*>(&file);
        const bool written = file.write(bytes) == bytes.size() && (!onDisk || onDisk->flush());
        if (written && hasMemo)
            writeFile(memo.pathBeside(path), memo.finish());
    });
}

QByteArray dbaseBytes(const QString& name, const DataTable& table, CodePage codePage, Date lastUpdate)
{
    // tableBytes() needs somewhere to put memo texts; without memo fields this stays unused.
    MemoFile memo(DbaseFormat::ThreePlus);
    bool hasMemo = false;
    QByteArray bytes = tableBytes(name, table, DbaseFormat::ThreePlus, codePage, lastUpdate, memo, hasMemo);
    if (hasMemo)
        throw Error(ErrorKind::Overflow, QString("%1: a táblának nem lehet memó mezője.").arg(name));
    return bytes;
}

} // namespace zan
