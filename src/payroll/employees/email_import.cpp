/*
 * Takes employees' e-mail addresses from a CSV file to the employee rows in three steps.
 * readAddressLines turns the bytes into rows of the caller's columns, matchAddresses looks for a
 * person by the beginning of the name, and storeAddresses writes the result. The persons travel
 * between the last two as they were read, so that their old `zan97` can reveal a change made in
 * between. The path functions only work out where the table and the list of unmatched names lie.
 */
#include "payroll/employees/email_import.h"

#include "core/code_page.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zan::employees {
namespace {

/// A person's place in name order, and the name as the prefix test compares it.
struct Listed {
    std::size_t place;
    QString name;
};

} // namespace

QString emailImportFolder(const Company& company)
{
    QString dir = company.employer().dir.trimmed();
    // `data` must be a whole path part followed by exactly four digits: `C:\zan\data\2025\a`
    // becomes `C:\zan\import\a`, while `mydata\2025` and `data\20255` do not match.
    static const QRegularExpression yearPart(R"((^|[\\/])data[\\/]\d{4}(?=$|[\\/]))",
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = yearPart.match(dir);
    if (!match.hasMatch())
        return {};
    dir.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + "import");
    return company.installation().resolve(dir);
}

QString emailTable(const Company& company)
{
    const QString folder = emailImportFolder(company);
    const QString path = folder + "/email_cimek.dbf";
    // Without the folder check an empty folder would lead to `/email_cimek.dbf` in the root.
    return !folder.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

QString unmatchedNamesFile(const Company& company)
{
    return company.installation().folder() + "/nemtalált.txt";
}

AddressLines readAddressLines(const QByteArray& csv, const std::vector<Field>& columns)
{
    AddressLines lines;
    lines.rows.fields = columns;
    const int nameAt = lines.rows.indexOf("név");
    const int addressAt = lines.rows.indexOf("e_mail");
    const QString text = decodeUtf8Or(csv, CodePage::Cp1250);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QList<QStringView> values = line.split(u';');
        // With `e_mail` as the second column, at position 1, a line needs two values: `Kiss Anna`
        // alone is reported by its name.
        if (values.size() <= addressAt) {
            lines.unreadable << (nameAt < values.size() ? values[nameAt].trimmed().toString() : QString());
            continue;
        }
        // A heading line such as `név;e_mail` drops out here too, without being reported.
        if (!values[addressAt].contains(u'@'))
            continue;
        std::vector<Value>& row = lines.rows.addRow();
        // Values beyond the last column are dropped. A column of another type keeps what addRow
        // gave it but still uses up its value, so the later ones do not shift.
        for (int at = 0; at < int(columns.size()) && at < values.size(); ++at) {
            if (columns[at].type == FieldType::Text || columns[at].type == FieldType::Memo)
                row[at] = values[at].toString();
        }
    }
    return lines;
}

AddressMatches matchAddresses(const Database& db, int ev, const DataTable& rows, const StatusFilter& shown)
{
    std::vector<Zantovar> listed = db.from<Zantovar>()
                                       .only(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan44, &Zantovar::zan97)
                                       .orderBy(&Zantovar::zan12, Order::Hungarian)
                                       .all();
    std::erase_if(listed, [&](const Zantovar& person) { return !shown.shows(person, ev); });
    // The names in code order find those that begin with a text at once; the smallest place in name order wins.
    std::vector<Listed> byCode;
    byCode.reserve(listed.size());
    for (std::size_t at = 0; at < listed.size(); ++at)
        byCode.push_back({at, trimRight(listed[at].zan12).toUpper()});
    // Hungarian order would not do here: lower_bound and the prefix walk need the plain comparison
    // of QString, which puts names with a common beginning side by side.
    std::ranges::sort(byCode, [](const Listed& a, const Listed& b) { return a.name < b.name; });

    const int nameAt = rows.indexOf("név");
    const int addressAt = rows.indexOf("e_mail");
    AddressMatches matches;
    for (const std::vector<Value>& row : rows.rows) {
        const QString address = row[addressAt].text().trimmed();
        if (address.isEmpty())
            continue;
        const QString name = row[nameAt].text().trimmed();
        const QString prefix = name.toUpper();
        std::optional<std::size_t> first;
        if (!prefix.isEmpty()) {
            // For `kiss` the search starts at the first name not below `KISS` and walks over `KISS
            // ANNA` and `KISSNÉ NAGY ÉVA` alike, until a name begins otherwise.
            auto at = std::ranges::lower_bound(byCode, prefix, {}, &Listed::name);
            for (; at != byCode.end() && at->name.startsWith(prefix); ++at)
                first = std::min(first.value_or(at->place), at->place);
        }
        if (first)
            matches.persons.emplace_back(listed[*first], address);
        else
            matches.notFound << name;
    }
    return matches;
}

AddressImport storeAddresses(Database& db, const AddressMatches& matches)
{
    AddressImport result;
    result.notFound = matches.notFound;
    Transaction transaction(db);
    QHash<RecNo, Zantovar> now;
    // The present addresses are read anew within the transaction, to be compared with those of the
    // match.
    for (Zantovar& person : db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan97).all())
        now.insert(person.recno, std::move(person));
    // A person named on several lines gets the last of them, written once.
    std::vector<RecNo> order;
    QHash<RecNo, QString> last;
    for (const auto& [before, address] : matches.persons) {
        // A person whose row is gone counts as conflicting, like one whose address has changed.
        const auto stored = now.constFind(before.recno);
        if (stored == now.cend() || stored->zan97 != before.zan97) {
            result.conflicting << trim(before.zan12);
            continue;
        }
        if (!last.contains(before.recno))
            order.push_back(before.recno);
        last[before.recno] = address;
        // Counts lines, not persons: two lines for one person add 2 here but lead to one save.
        ++result.stored;
    }
    for (const RecNo recno : order) {
        const Zantovar& stored = now[recno];
        Zantovar changed = stored;
        changed.zan97 = last[recno];
        db.save(stored, changed);
    }
    transaction.commit();
    return result;
}

QString unmatchedNames(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += "Nem azonosítható név: " + name + "\r\n";
    return text;
}

} // namespace zan::employees
