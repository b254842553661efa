#pragma once

#include <QString>

#include <ostream>

// How a failed expectation shows Qt's texts. Every test sees this through its precompiled header.

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << '"' << bytes.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]").toStdString() << '"';
}
