/*
 * Finds and reads the dBase files that define an export's fields, words the messages about them,
 * and writes the export's lines in a code page. definitionFile turns a definition's name into a
 * path, and readDefinition loads the table from it. Texts can pass through withoutLineBreaks,
 * since a break inside a value would split a line. LineWriter encodes lines into a buffer in
 * memory and hands that to the device in large pieces, the last one when it is destroyed.
 */
#include "payroll/returns/export_desk.h"

#include "core/data_table.h"
#include "core/error.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace zan::returns {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString definitionFile(const Exporting& exporting, const QString& definition)
{
    const QString name = definition.trimmed() + ".dbf";
    const Installation& installation = exporting.company.installation();
    // An absolute name has to be an existing file, or the result is empty; a relative one is
    // looked up among the shipped files.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo(installation.resolve(name)).isFile() ? installation.resolve(name) : QString();
    return installation.shippedFile(name);
}

QString shownDefinition(const QString& definition)
{
    // Backslashes become slashes first, because toNativeSeparators converts only slashes; a name
    // that mixes both is then shown in one style.
    return QDir::toNativeSeparators(QString(definition).replace('\\', '/'));
}

void tellMissingDefinition(Prompter& prompter, const QString& definition)
{
    prompter.inform("A meződefiníciós állomány (" + shownDefinition(definition) + ") hiányzik vagy fejlesztés alatt,\n"
                    + "export állomány nem készíthető !");
}

void tellEmptyDefinition(Prompter& prompter, const QString& definition)
{
    prompter.inform("A meződefiníciós állomány (" + shownDefinition(definition) + ") üres,\n"
                    + "export állomány nem készíthető !");
}

DataTable readDefinition(const QString& path, const QStringList& requiredColumns)
{
    DbaseFile file;
    try {
        file = readDbaseWithDeleted(path);
    } catch (const Error& error) {
        throw Error(ErrorKind::Damaged, "A meződefiníciós állomány nem olvasható: " + error.message());
    }
    // A header that counts none is an empty table, which the writers refuse as such; one that counts some but not
    // all would make a file of part of the form.
    if (file.uncounted > 0 && !file.table.rows.empty()) {
        // The rows read are those the header counts, and the uncounted ones come on top: with 40
        // rows and 3 uncounted the message names 40 and 43.
        throw Error(ErrorKind::Damaged, QString("A meződefiníciós állomány (%1) sérült: a fejléce szerint %2 rekordja "
                                                "van, de %3 rekord áll benne.")
                                            .arg(QDir::toNativeSeparators(path))
                                            .arg(file.table.rows.size())
                                            .arg(qint64(file.table.rows.size()) + file.uncounted));
    }
    DataTable table{std::move(file.table.fields)};
    // The deletion marks run parallel to the rows, so both are walked by one index before the
    // marked rows are left out.
    for (std::size_t row = 0; row < file.deleted.size(); ++row) {
        if (!file.deleted[row])
            table.rows.push_back(std::move(file.table.rows[row]));
    }
    for (const QString& column : requiredColumns) {
        if (table.indexOf(column) < 0)
            throw Error(ErrorKind::Damaged, "A meződefiníciós állományból (" + QDir::toNativeSeparators(path)
                                                + ") hiányzik a(z) " + column + " mező.");
    }
    return table;
}

QString definitionFlags(const DataTable& table, std::size_t row)
{
    // The table must have the column dinamikus, as a negative place cannot index the fields; it
    // therefore belongs among the required columns given to readDefinition. Padding to the field's
    // width lets a flag be read by its position even where the stored text is shorter.
    const int at = table.indexOf("dinamikus");
    return table.at(row, "dinamikus").text().leftJustified(table.fields[std::size_t(at)].width);
}

QString definitionFault(const QString& definition, const QString& row, const QString& reason)
{
    return "Hibás a meződefiníciós állomány (" + shownDefinition(definition) + ") sora: " + row + ".\n" + reason;
}

// True for any character below U+0020, a tab included, and for U+2028 and U+2029.
bool hasLineBreaks(QStringView text)
{
    // Four characters at a time: after the masks, a character that breaks a line is a lane of zero.
    constexpr quint64 control = 0xffe0'ffe0'ffe0'ffe0ULL; // leaves nothing of U+0000 to U+001F
    // Clears the lowest bit of each lane, so that U+2028 and U+2029 both become 0x2028 and the xor
    // with `separators` turns either into zero.
    constexpr quint64 separator = 0xfffe'fffe'fffe'fffeULL;
    constexpr quint64 separators = 0x2028'2028'2028'2028ULL; // U+2028 and U+2029
    constexpr quint64 ones = 0x0001'0001'0001'0001ULL;
    constexpr quint64 highs = 0x8000'8000'8000'8000ULL;
    // Subtracting one makes a zero lane borrow and sets its high bit, while ~lanes rules out lanes
    // that had that bit already. A tab masks to 0x0000 and is found; "A" masks to 0x0040, becomes
    // 0x003f and is not. A borrow can mark the neighbouring lane too, but only beside a real zero,
    // so the yes or no stays right.
    const auto anyZero = [](quint64 lanes) { return ((lanes - ones) & ~lanes & highs) != 0; };
    const char16_t* const in = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        // Copied rather than read through a cast pointer, as the text is aligned only for two-byte
        // characters.
        std::memcpy(&four, in + i, sizeof four);
        if (anyZero(four & control) || anyZero((four & separator) ^ separators))
            return true;
    }
    for (; i < size; ++i) {
        if (in[i] < 0x20 || (in[i] & 0xfffe) == 0x2028)
            return true;
    }
    return false;
}

QString withoutLineBreaks(QString text)
{
    // Most of the cost is spared when nothing is found. A tab also gets past this test, but none
    // of the replacements below touches it.
    if (!hasLineBreaks(text))
        return text;
    // The pair goes first, so that it leaves one blank and not two: "a\r\nb" becomes "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar breaking : {QChar(u'\r'), QChar(u'\n'), QChar(0x2028), QChar(0x2029), QChar(0x0b), QChar(0x0c)})
        text.replace(breaking, u' ');
    return text;
}

namespace {

/// As encodeInto(), with the parts of a line in plain ASCII, which are most and short, taken across on their own,
/// four characters at a time.
char* encodePart(QStringView part, CodePage page, char* out)
{
    const char16_t* const in = part.utf16();
    const qsizetype size = part.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, in + i, sizeof four);
        // The mask keeps bit 7 and above of each lane, so one character from U+0080 on sends this
        // group and all the rest to encodeInto; what came before is already written.
        if (four & 0xff80'ff80'ff80'ff80ULL)
            return encodeInto(part.sliced(i), page, out);
        // Takes the first character from the lowest lane, which relies on little-endian byte
        // order.
        out[0] = static_cast<char>(four);
        out[1] = static_cast<char>(four >> 16);
        out[2] = static_cast<char>(four >> 32);
        out[3] = static_cast<char>(four >> 48);
        out += 4;
    }
    for (; i < size; ++i) {
        if (in[i] >= 0x80)
            return encodeInto(part.sliced(i), page, out);
        *out++ = static_cast<char>(in[i]);
    }
    return out;
}

} // namespace

// m_out and m_end point into m_piece, so the class has to declare m_piece before them.
LineWriter::LineWriter(QIODevice& file, CodePage page)
    : m_file(file),
      m_page(page),
      m_piece(64 * 1024, Qt::Uninitialized),
      m_out(m_piece.data()),
      m_end(m_piece.data() + m_piece.size())
{
}

// Writes what is still buffered, so the writer has to go before the device is closed.
LineWriter::~LineWriter()
{
    flush();
}

void LineWriter::line(std::initializer_list<QStringView> parts)
{
    // Without the trailing blanks, which can reach back over a part that is all blanks.
    const QStringView* end = parts.end();
    QStringView last;
    // For the parts "AB ", "C  " and "   " the last is chopped to nothing and passed over, then
    // `last` becomes "C" and the line is "AB C". Blanks inside the line stay.
    while (end != parts.begin()) {
        last = end[-1];
        while (last.endsWith(u' '))
            last.chop(1);
        if (!last.isEmpty())
            break;
        --end;
    }
    const QStringView* const whole = end == parts.begin() ? end : end - 1; // the parts before `last`
    // Reckons one byte a character and two for the line end, so the encoding must not need more.
    // If all parts are blank, only the line end is written.
    qsizetype size = last.size() + 2;
    for (const QStringView* part = parts.begin(); part != whole; ++part)
        size += part->size();
    room(size);
    for (const QStringView* part = parts.begin(); part != whole; ++part)
        m_out = encodePart(*part, m_page, m_out);
    m_out = encodePart(last, m_page, m_out);
    *m_out++ = '\r';
    *m_out++ = '\n';
}

void LineWriter::line(std::initializer_list<QByteArrayView> lead, QStringView text)
{
    // Only the text loses its trailing blanks; the lead is copied byte for byte, as already
    // encoded, and keeps its own even when the text is empty.
    while (text.endsWith(u' '))
        text.chop(1);
    qsizetype size = text.size() + 2;
    for (const QByteArrayView bytes : lead)
        size += bytes.size();
    room(size);
    for (const QByteArrayView bytes : lead)
        m_out = std::copy(bytes.begin(), bytes.end(), m_out);
    m_out = encodePart(text, m_page, m_out);
    *m_out++ = '\r';
    *m_out++ = '\n';
}

void LineWriter::paddedLine(std::initializer_list<QStringView> parts, qsizetype width, char end)
{
    qsizetype filled = 0;
    for (const QStringView part : parts)
        filled += part.size();
    // Parts longer than the width are not cut: at width 10, seven characters get three blanks
    // before `end`, and twelve get none.
    const qsizetype blanks = std::max<qsizetype>(width - filled, 0);
    room(filled + blanks + 3);
    for (const QStringView part : parts)
        m_out = encodePart(part, m_page, m_out);
    m_out = std::fill_n(m_out, blanks, ' ');
    *m_out++ = end;
    *m_out++ = '\r';
    *m_out++ = '\n';
}

void LineWriter::makeRoom(qsizetype size)
{
    // Flushed first, so that the resize has nothing to preserve; it may move the buffer, which is
    // why both pointers are taken anew.
    flush();
    if (m_piece.size() < size)
        m_piece.resize(size);
    m_out = m_piece.data();
    m_end = m_out + m_piece.size();
}

void LineWriter::flush()
{
    if (m_out != m_piece.data())
        m_file.write(m_piece.data(), m_out - m_piece.data());
    m_out = m_piece.data();
}

QString plainFileName(const QString& name)
{
    return safeFileName(withoutAccents(name));
}

} // namespace zan::returns
