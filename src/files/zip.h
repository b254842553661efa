#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

struct zip;

// Ordinary zip archives. Every failure is an Error that names the archive.
namespace zan {

class Progress;

struct ZipSource {
    QString path;
    QString name; ///< In the archive, with forward slashes.
};

/// Packs the files into a new archive.
void writeZip(const QString& path, const std::vector<ZipSource>& files, Progress& progress);

struct ZipMember {
    QString name; ///< With forward slashes, whichever the archive has.
    qint64 size = 0;
    QDateTime modified;
    bool isLink = false;
    quint64 index = 0;

    /// Whether extracting it by its name stays inside the target folder.
    bool isSafe() const;
};

class ZipReader {
public:
    explicit ZipReader(const QString& path);

    /// The files; entries of folders are left out.
    const std::vector<ZipMember>& members() const { return m_members; }

    /// Whether it unpacks to its size and checksum.
    bool isIntact(const ZipMember& member, Progress& progress) const;
    /// Makes the target's folder if it is missing. A damaged member leaves an earlier file whole.
    void extract(const ZipMember& member, const QString& target, Progress& progress) const;

private:
    bool unpack(const ZipMember& member, QIODevice* output, Progress& progress) const;

    QString m_path;
    std::shared_ptr<zip> m_archive;
    std::vector<ZipMember> m_members;
};

} // namespace zan
