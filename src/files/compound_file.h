#pragma once

#include <QByteArray>
#include <QString>

namespace zan {

/// A compound document, the container of Excel 5.0 workbooks, that holds one stream.
/// The stream is padded with zeros to at least 4096 bytes.
QByteArray compoundFile(const QString& streamName, const QByteArray& stream);

} // namespace zan
