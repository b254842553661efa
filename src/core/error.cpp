/*
 * Sorts failures by kind and builds the exception that carries them.
 */
#include "core/error.h"

namespace zan {

bool isFaultOfTheFile(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::FileMissing:
    case ErrorKind::FileAccess:
    case ErrorKind::FileInUse:
    case ErrorKind::DiskFull:
    case ErrorKind::Damaged:
    case ErrorKind::Busy: return true;
    default: return false;
    }
}

// what() must not throw, so its UTF-8 text is made here. m_message has to stay declared before
// m_utf8, which is built from it.
Error::Error(ErrorKind kind, QString message, std::source_location location)
    : m_kind(kind), m_message(std::move(message)), m_utf8(m_message.toStdString()), m_location(location)
{
}

Error::Error(QString message, std::source_location location) : Error(ErrorKind::General, std::move(message), location)
{
}

} // namespace zan
