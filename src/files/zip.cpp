#include "files/zip.h"

#include "core/error.h"
#include "core/progress.h"
#include "core/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <zip.h>

namespace zan {
namespace {

constexpr int normalCompression = 6;
constexpr qsizetype pieceSize = 256 * 1024;

[[noreturn]] void throwNotWritten(zip_t* archive, const QString& path)
{
    const int cause = archive ? zip_error_code_system(zip_get_error(archive)) : 0;
    if (cause == ENOSPC || cause == EDQUOT || cause == EFBIG)
        throw Error(ErrorKind::DiskFull, "Nincs elég hely a lemezen az archívum írásához: " + path);
    throw Error(ErrorKind::FileAccess, "Az archívum nem írható: " + path);
}

[[noreturn]] void throwDamaged(const QString& path)
{
    throw Error(ErrorKind::Damaged, "Az archívum sérült, vagy nem ZIP file: " + path);
}

bool add(zip_t* archive, const ZipSource& file)
{
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file.path).constData(), 0, -1);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive, file.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
        zip_source_free(source);
    return index >= 0 && zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, normalCompression) == 0;
}

void tellProgress(zip_t*, double part, void* progress)
{
    static_cast<Progress*>(progress)->setDone(qint64(part * 1000), 1000);
}

bool isLink(zip_t* archive, zip_uint64_t index)
{
    constexpr zip_uint32_t typeBits = 0170000;
    constexpr zip_uint32_t linkType = 0120000;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    return system == ZIP_OPSYS_UNIX && (attributes >> 16 & typeBits) == linkType;
}

} // namespace

void writeZip(const QString& path, const std::vector<ZipSource>& files, Progress& progress)
{
    withdrawOthersRights(path); // the archive written anew keeps the rights of the one it replaces
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive)
        throwNotWritten(archive, path);
    auto discard = qScopeGuard([&] { zip_discard(archive); });
    for (const ZipSource& file : files) {
        if (!QFileInfo(file.path).isReadable() || !add(archive, file))
            throw Error(ErrorKind::FileAccess, "Az állomány nem tehető az archívumba: " + file.path);
    }
    zip_register_progress_callback_with_state(archive, 0.002, tellProgress, nullptr, &progress);
    if (zip_close(archive) != 0)
        throwNotWritten(archive, path);
    discard.dismiss();
}

bool ZipMember::isSafe() const
{
    const auto isPlainName = [](const QString& part) { return !part.isEmpty() && part != ".." && !part.contains(':'); };
    return !isLink && std::ranges::all_of(name.split('/'), isPlainName);
}

ZipReader::ZipReader(const QString& path) : m_path(path)
{
    if (!QFileInfo(path).isFile())
        throw Error(ErrorKind::FileMissing, path + " nem létezik");
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        throwDamaged(path);
    m_archive.reset(archive, zip_discard);

    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive, index, 0, &entry) != 0)
            throwDamaged(path);
        const QString name = QString::fromUtf8(entry.name).replace('\\', '/');
        if (!name.endsWith('/')) {
            m_members.push_back({name, qint64(entry.size), QDateTime::fromSecsSinceEpoch(entry.mtime),
                                 isLink(archive, index), entry.index});
        }
    }
}

bool ZipReader::unpack(const ZipMember& member, QIODevice* output, Progress& progress) const
{
    zip_file_t* file = zip_fopen_index(m_archive.get(), member.index, 0);
    if (!file)
        return false;
    const auto close = qScopeGuard([&] { zip_fclose(file); });
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (qint64 done = 0; done <= member.size;) {
        // The read that finds the end is the one that compares the checksum.
        const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
        if (got <= 0)
            return got == 0 && done == member.size;
        if (output)
            output->write(piece.constData(), got);
        done += got;
        progress.setDone(done, member.size);
    }
    return false;
}

bool ZipReader::isIntact(const ZipMember& member, Progress& progress) const
{
    return unpack(member, nullptr, progress);
}

void ZipReader::extract(const ZipMember& member, const QString& target, Progress& progress) const
{
    makeFolder(QFileInfo(target).path());
    writeFile(target, [&](QIODevice& output) {
        if (!unpack(member, &output, progress))
            throwDamaged(m_path);
    });
}

} // namespace zan
