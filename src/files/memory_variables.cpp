/*
 * Turns the bytes of a memory file into a map of values. One cursor steps from a head to its value
 * and on to the next head, and each length is checked against the content before it is read, so a
 * file cut short inside a variable ends in an error and not in a partial map. Reading from a path
 * only fetches the bytes and hands them on, with the path as the name for messages.
 */
#include "files/memory_variables.h"

#include "core/date.h"
#include "core/error.h"
#include "core/number.h"
#include "core/safe_file.h"

#include <QDir>

#include <bit>
#include <cstring>

namespace zan {
namespace {

// Each variable has a head of 32 bytes: its name in 11 (closed by a zero), its type letter with the high bit set,
// four bytes of no use, its length and its decimals, and 14 bytes more of no use. Its value follows.
constexpr int headSize = 32;
constexpr int nameSize = 11;
constexpr int typeAt = 11;
constexpr int lengthAt = 16;
constexpr char endMark = 0x1a;

// Needs 8 bytes, the lowest first. Shifting them in from the last down gives the same number
// whatever the byte order of the machine.
double doubleAt(QByteArrayView bytes)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
    return std::bit_cast<double>(bits);
}

// Six decimals drop the noise of binary fractions: 0.30000000000000004 comes out as 0.300000. What
// does not parse becomes 0.
Number numberOf(double value)
{
    return Number::parse(QString::number(value, 'f', 6)).value_or(Number(0));
}

} // namespace

std::map<QString, Value> parseMemoryVariables(QByteArrayView content, const QString& name, CodePage codePage)
{
    const auto damaged = [&] {
        return Error(ErrorKind::Damaged, "Hibás memóriaváltozó fájl: " + QDir::toNativeSeparators(name));
    };
    std::map<QString, Value> variables;
    qsizetype at = 0;
    // The mark counts only where a head would begin, so the same byte inside a value ends nothing.
    // A file without the mark ends with its content.
    while (at < content.size() && content[at] != endMark) {
        if (at + headSize > content.size())
            throw damaged();
        const QByteArrayView head = content.sliced(at, headSize);
        const qsizetype nameLength = std::min<qsizetype>(head.first(nameSize).indexOf('\0'), nameSize);
        const QString variable = QString::fromLatin1(head.first(nameLength < 0 ? nameSize : nameLength)).toLower();
        // 0xc3 becomes 0x43, the letter C.
        const char type = char(static_cast<unsigned char>(head[typeAt]) & 0x7f);
        at += headSize;
        qsizetype size = 0;
        Value value;
        switch (type) {
        case 'C': {
            // A text of more than 255 characters takes the byte of the decimals too.
            size = static_cast<unsigned char>(head[lengthAt]) | static_cast<unsigned char>(head[lengthAt + 1]) << 8;
            if (at + size > content.size())
                throw damaged();
            QByteArrayView text = content.sliced(at, size);
            if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
                text = text.first(zero);
            value = decode(text.toByteArray(), codePage);
            break;
        }
        case 'N':
        case 'D':
            size = 8;
            if (at + size > content.size())
                throw damaged();
            if (type == 'N') {
                value = numberOf(doubleAt(content.sliced(at, size)));
            } else {
                const double day = doubleAt(content.sliced(at, size));
                value = day > 0 ? Date::fromJulianDay(qint64(day)) : Date();
            }
            break;
        case 'L':
            size = 1;
            if (at + size > content.size())
                throw damaged();
            value = content[at] != 0;
            break;
        // An unknown type has no known size, so the next head could not be found.
        default: throw damaged();
        }
        at += size;
        // A later variable of the same name, in whatever case, replaces the earlier one.
        variables[variable] = value;
    }
    return variables;
}

std::map<QString, Value> readMemoryVariables(const QString& path, CodePage codePage)
{
    return parseMemoryVariables(readFile(path), path, codePage);
}

} // namespace zan
