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

/// A person as the matching needs them, in name order.
struct Listed {
    Zantovar row;
    QString name; ///< Upper case, as a prefix test on names compares.
};

} // namespace

QString emailImportFolder(const Company& company)
{
    QString dir = company.employer().dir.trimmed();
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
        if (values.size() <= addressAt) {
            lines.unreadable << (nameAt < values.size() ? values[nameAt].trimmed().toString() : QString());
            continue;
        }
        if (!values[addressAt].contains(u'@'))
            continue;
        std::vector<Value>& row = lines.rows.addRow();
        for (int at = 0; at < int(columns.size()) && at < values.size(); ++at) {
            if (columns[at].type == FieldType::Text || columns[at].type == FieldType::Memo)
                row[at] = values[at].toString();
        }
    }
    return lines;
}

AddressMatches matchAddresses(const Database& db, int ev, const DataTable& rows, const StatusFilter& shown)
{
    std::vector<Listed> listed;
    const auto persons = db.from<Zantovar>()
                             .only(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan44, &Zantovar::zan97)
                             .orderBy(&Zantovar::zan12, Order::Hungarian)
                             .all();
    for (const Zantovar& person : persons) {
        if (shown.shows(person, ev))
            listed.push_back({person, trimRight(person.zan12).toUpper()});
    }
    const int nameAt = rows.indexOf("név");
    const int addressAt = rows.indexOf("e_mail");
    AddressMatches matches;
    for (const std::vector<Value>& row : rows.rows) {
        const QString address = row[addressAt].text().trimmed();
        if (address.isEmpty())
            continue;
        const QString name = row[nameAt].text().trimmed().toUpper();
        const auto found = name.isEmpty() ? listed.end() : std::ranges::find_if(listed, [&](const Listed& person) {
            return person.name.startsWith(name);
        });
        if (found == listed.end())
            matches.notFound << row[nameAt].text().trimmed();
        else
            matches.persons.emplace_back(found->row, address);
    }
    return matches;
}

AddressImport storeAddresses(Database& db, const AddressMatches& matches)
{
    AddressImport result;
    result.notFound = matches.notFound;
    Transaction transaction(db);
    QHash<RecNo, Zantovar> now;
    for (Zantovar& person : db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan97).all())
        now.insert(person.recno, std::move(person));
    for (const auto& [before, address] : matches.persons) {
        const auto stored = now.find(before.recno);
        if (stored == now.end() || stored->zan97 != before.zan97) {
            result.conflicting << trim(before.zan12);
            continue;
        }
        Zantovar changed = *stored;
        changed.zan97 = address;
        db.save(*stored, changed);
        *stored = changed;
        ++result.stored;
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
