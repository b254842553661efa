/*
 * Finds free keys by reading those in use and counting upwards. Nothing is reserved: until a row
 * is stored under the new key, the same call can give that key again. When the numbers run out,
 * ujkulcs throws, and nextWorkNumber lets that error through, while the optional results come back
 * empty.
 */
#include "payroll/rules/keys.h"

#include "core/text.h"
#include "payroll/rules/persons.h"
#include "rows/berjogcm.h"
#include "rows/zankodszo.h"
#include "store/database.h"

#include <algorithm>

namespace zan {
namespace {

constexpr int highestTwoDigit = 99;
constexpr int highestPersonSerial = 999;
constexpr int birthPartLength = 7;

template <class R>
QStringList keysBeginning(Query<R> rows, QString R::*key, const QString& prefix)
{
    QStringList keys;
    for (const Value& value : rows.where(key, Is::Prefixed, prefix).values(key))
        keys << value.text();
    return keys;
}

/// Of the key that is greatest as a text, check digit apart.
int lastSerial(const QStringList& keys)
{
    QString greatest;
    for (const QString& key : keys)
        greatest = std::max(greatest, key.mid(birthPartLength, 3));
    return Number::parseLeading(greatest).toInt();
}

} // namespace

QString ujkulcs(const QString& prefix, const QStringList& keys)
{
    // Gaps are filled: with "01" and "03" taken under the prefix, the result ends in "02".
    for (int serial = 1; serial <= highestTwoDigit; ++serial) {
        const QString key = prefix + zeroPadded(serial, 2);
        if (!keys.contains(key))
            return key;
    }
    throw Error(ErrorKind::Overflow, QString("A(z) %1 kezdetű számhoz nincs több szabad alszám!").arg(trim(prefix)));
}

QString nextWorkNumber(const Database& db, const QString& personId, int month, const QString& workNumber)
{
    QStringList taken;
    for (const Zanber& item : itemsOf(db, personId, month))
        taken << item.ber13;
    // A short work number is filled up to eight characters, so the serial stands in the same place
    // in every key.
    return ujkulcs(padRight(workNumber, 8), taken);
}

std::optional<int> nextTitleCode(const Database& db)
{
    // Deleted titles count too, so that their codes are not given out again. Gaps below the
    // highest code stay unused.
    const auto last = db.from<Berjogcm>().withDeleted().orderBy(&Berjogcm::jog10, Order::Descending).first();
    const int code = last ? last->jog10 + 1 : 1;
    // 97 as the highest code gives 98; 98 as the highest gives nothing.
    return code < highestTwoDigit ? std::optional(code) : std::nullopt;
}

std::optional<int> nextItemNumber(const Database& db, const QString& dictionary)
{
    // Unlike the title codes, a gap is used: with 1, 2 and 4 taken the result is 3.
    const std::vector<Value> taken = db.from<Zankodszo>().where(&Zankodszo::kod1, dictionary).values(&Zankodszo::kod2);
    for (int number = 1; number <= highestTwoDigit; ++number) {
        if (std::ranges::find(taken, Value(number)) == taken.end())
            return number;
    }
    return {};
}

std::optional<QString> derivedPersonId(const Database& db, const QString& personId, SerialSource source)
{
    const QString birthPart = personId.left(birthPartLength);
    // Both lists include deleted rows and serve as the check for collisions, whatever the source
    // is.
    const QStringList employees = keysBeginning(db.from<Zantovar>().withDeleted(), &Zantovar::zan11, birthPart);
    const QStringList contractors = keysBeginning(db.from<Zanalk>().withDeleted(), &Zanalk::alk11, birthPart);

    // The source settles only where the count begins, not which identifiers are regarded as taken.
    const int last = source == SerialSource::LiveEmployees
                         ? lastSerial(keysBeginning(db.from<Zantovar>(), &Zantovar::zan11, birthPart))
                         : lastSerial(source == SerialSource::AllEmployees ? employees : contractors);
    // The greatest serial is found in text order, where "9" stands above "10", so the numbers
    // after it may be in use; the loop steps over them.
    for (int serial = last + 1; serial <= highestPersonSerial; ++serial) {
        const QString id = birthPart + QString::number(serial);
        if (!employees.contains(id) && !contractors.contains(id))
            return id;
    }
    return {};
}

Refusal noDerivedPersonId(const QString& personId)
{
    return {QString("A(z) %1 kezdetű személyi azonosítóhoz nincs több szabad sorszám!")
                .arg(personId.left(birthPartLength))};
}

} // namespace zan
