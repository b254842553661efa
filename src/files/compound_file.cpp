#include "files/compound_file.h"

#include "files/binary_writer.h"

#include <algorithm>

namespace zan {
namespace {

constexpr qint64 sectorSize = 512;
constexpr qint64 linksPerSector = sectorSize / 4;
constexpr qint64 indexLinksInHeader = 109;
constexpr qint64 directoryEntrySize = 128;
/// A shorter stream would have to go into a second, finer allocation scheme.
constexpr qint64 shortestStream = 4096;

// What the allocation table holds in place of the number of the next sector.
constexpr qint64 unused = -1;
constexpr qint64 endOfChain = -2;
constexpr qint64 tableMark = -3;
constexpr qint64 indexMark = -4;

qint64 divideUp(qint64 amount, qint64 unit)
{
    return (amount + unit - 1) / unit;
}

/// The sectors in file order: the stream, one for the directory, the allocation table, and that part of the table's
/// index which does not fit the header.
struct Sectors {
    explicit Sectors(qint64 streamSize) : stream(divideUp(streamSize, sectorSize))
    {
        // The table also describes its own sectors.
        while (table * linksPerSector < total()) {
            ++table;
            index = divideUp(std::max<qint64>(table - indexLinksInHeader, 0), linksPerSector - 1);
        }
    }

    qint64 directory() const { return stream; }
    qint64 firstOfTable() const { return stream + 1; }
    qint64 firstOfIndex() const { return firstOfTable() + table; }
    qint64 total() const { return firstOfIndex() + index; }
    qint64 tableSector(qint64 number) const { return number < table ? firstOfTable() + number : unused; }

    qint64 stream;
    qint64 table = 0;
    qint64 index = 0;
};

void writeHeader(BinaryWriter& file, const Sectors& sectors)
{
    file.bytes("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1").padTo(24);
    file.u16(0x3e).u16(3).u16(0xfffe); // version 3, little-endian
    file.u16(9).u16(6).padTo(44);      // the sector sizes as powers of two
    file.u32(sectors.table).u32(sectors.directory()).u32(0).u32(shortestStream);
    file.u32(endOfChain).u32(0); // no short streams
    file.u32(sectors.index > 0 ? sectors.firstOfIndex() : endOfChain).u32(sectors.index);
    for (qint64 i = 0; i < indexLinksInHeader; ++i)
        file.u32(sectors.tableSector(i));
}

enum class EntryKind { Unused = 0, Stream = 2, Root = 5 };

QByteArray directoryEntry(EntryKind kind, const QString& name = {}, qint64 size = 0)
{
    BinaryWriter entry;
    for (const QChar c : name)
        entry.u16(c.unicode());
    entry.padTo(64).u16(name.isEmpty() ? 0 : 2 * (name.size() + 1));
    entry.u8(static_cast<int>(kind)).u8(kind != EntryKind::Unused);
    entry.u32(unused).u32(unused).u32(kind == EntryKind::Root ? 1 : unused); // left, right, child
    entry.padTo(116).u32(kind == EntryKind::Root ? endOfChain : 0).u32(size);
    return entry.padTo(directoryEntrySize).data();
}

void writeAllocationTable(BinaryWriter& file, const Sectors& sectors)
{
    for (qint64 sector = 0; sector < sectors.table * linksPerSector; ++sector) {
        if (sector < sectors.stream - 1)
            file.u32(sector + 1);
        else if (sector <= sectors.directory())
            file.u32(endOfChain);
        else if (sector < sectors.firstOfIndex())
            file.u32(tableMark);
        else
            file.u32(sector < sectors.total() ? indexMark : unused);
    }
}

void writeRestOfIndex(BinaryWriter& file, const Sectors& sectors)
{
    qint64 listed = indexLinksInHeader;
    for (qint64 sector = sectors.firstOfIndex(); sector < sectors.total(); ++sector) {
        for (qint64 i = 0; i < linksPerSector - 1; ++i)
            file.u32(sectors.tableSector(listed++));
        file.u32(sector + 1 < sectors.total() ? sector + 1 : endOfChain);
    }
}

} // namespace

QByteArray compoundFile(const QString& streamName, const QByteArray& stream)
{
    const qint64 size = std::max<qint64>(stream.size(), shortestStream);
    const Sectors sectors(size);

    BinaryWriter file;
    writeHeader(file, sectors);
    file.bytes(stream).padTo((1 + sectors.stream) * sectorSize);
    file.bytes(directoryEntry(EntryKind::Root, "Root Entry"));
    file.bytes(directoryEntry(EntryKind::Stream, streamName, size));
    file.bytes(directoryEntry(EntryKind::Unused)).bytes(directoryEntry(EntryKind::Unused));
    writeAllocationTable(file, sectors);
    writeRestOfIndex(file, sectors);
    return file.data();
}

} // namespace zan
