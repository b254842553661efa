#pragma once

#include <QByteArray>
#include <QtEndian>

#include <bit>

namespace zan {

/// Builds little-endian binary data.
class BinaryWriter {
public:
    BinaryWriter& u8(qint64 value) { return put(static_cast<quint8>(value)); }
    BinaryWriter& u16(qint64 value) { return put(static_cast<quint16>(value)); }
    BinaryWriter& u32(qint64 value) { return put(static_cast<quint32>(value)); }
    BinaryWriter& f64(double value) { return put(std::bit_cast<quint64>(value)); }

    BinaryWriter& bytes(QByteArrayView bytes)
    {
        m_data.append(bytes);
        return *this;
    }

    /// Fills with zeros up to a size.
    BinaryWriter& padTo(qsizetype size)
    {
        m_data.append(size - m_data.size(), '\0');
        return *this;
    }

    /// A type, a length and a body: what Excel and Lotus files are both made of.
    BinaryWriter& record(int type) { return u16(type).u16(0); }
    BinaryWriter& record(int type, const BinaryWriter& body) { return u16(type).u16(body.size()).bytes(body.data()); }

    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    template <typename Unsigned>
    BinaryWriter& put(Unsigned value)
    {
        char raw[sizeof value];
        qToLittleEndian(value, raw);
        return bytes({raw, sizeof raw});
    }

    QByteArray m_data;
};

} // namespace zan
